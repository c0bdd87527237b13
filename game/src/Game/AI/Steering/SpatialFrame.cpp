/*
 * Keeps three axes and a position, and converts points and directions between that frame and the
 * world by dot products and weighted sums. The two directions of conversion undo each other only
 * while the axes are perpendicular and of unit length, which the setters do not check. The Align
 * methods rebuild side, then up, from a new forward.
 */
#include "Game/AI/Steering/SpatialFrame.h"

namespace QL {

// Virtual calls during construction reach this class's versions, so a derived ResetFrame is not
// run here.
SpatialFrame::SpatialFrame() { ResetFrame(); }

SpatialFrame::~SpatialFrame() = default;

SteerVector SpatialFrame::GetSide() const { return m_side; }

SteerVector SpatialFrame::SetSide(float x, float y, float z) { return m_side = SteerVector(x, y, z); }

SteerVector SpatialFrame::GetUp() const { return m_up; }

SteerVector SpatialFrame::SetUp(float x, float y, float z) { return m_up = SteerVector(x, y, z); }

SteerVector SpatialFrame::GetForward() const { return m_forward; }

SteerVector SpatialFrame::SetForward(float x, float y, float z) { return m_forward = SteerVector(x, y, z); }

SteerVector SpatialFrame::GetPosition() const { return m_position; }

SteerVector SpatialFrame::SetPosition(float x, float y, float z) { return m_position = SteerVector(x, y, z); }

bool SpatialFrame::IsRightHanded() const { return false; }

void SpatialFrame::ResetFrame() {
    SetForward(0.0f, 0.0f, 1.0f);
    // Gives (1, 0, 0), which equals up cross forward for the axes set here.
    const SteerVector side = LocalSideOf(GetForward());
    SetSide(side.x, side.y, side.z);
    SetUp(0.0f, 1.0f, 0.0f);
    SetPosition(0.0f, 0.0f, 0.0f);
}

SteerVector SpatialFrame::ToLocalDirection(const SteerVector& d) const {
    return SteerVector(d.Dot(GetSide()), d.Dot(GetUp()), d.Dot(GetForward()));
}

SteerVector SpatialFrame::ToLocalPoint(const SteerVector& p) const { return ToLocalDirection(p - GetPosition()); }

SteerVector SpatialFrame::ToWorldPoint(const SteerVector& p) const { return GetPosition() + ToWorldDirection(p); }

SteerVector SpatialFrame::ToWorldDirection(const SteerVector& d) const {
    return GetSide() * d.x + GetUp() * d.y + GetForward() * d.z;
}

void SpatialFrame::RebuildSide() {
    const SteerVector side = IsRightHanded() ? GetForward().Cross(GetUp()) : GetUp().Cross(GetForward());
    // Up need not be perpendicular to forward, so the product can be shorter than 1. If the two
    // are parallel, it is zero and the side becomes zero.
    const SteerVector unit = side.Normalised();
    SetSide(unit.x, unit.y, unit.z);
}

void SpatialFrame::AlignToUnitForward(const SteerVector& forward) {
    SetForward(forward.x, forward.y, forward.z);
    // Still uses the old up; the cross product below then makes up perpendicular to both other
    // axes.
    RebuildSide();
    const SteerVector up = IsRightHanded() ? GetSide().Cross(GetForward()) : GetForward().Cross(GetSide());
    SetUp(up.x, up.y, up.z);
}

void SpatialFrame::AlignToForwardAndUp(const SteerVector& forward, const SteerVector& up) {
    // Must come first, as RebuildSide reads it. The given up only settles the roll and is then
    // replaced by a perpendicular one.
    SetUp(up.x, up.y, up.z);
    AlignToForward(forward.Normalised());
}

void SpatialFrame::AlignToForward(const SteerVector& forward) { AlignToUnitForward(forward.Normalised()); }

SteerVector SpatialFrame::LocalSideOf(const SteerVector& v) const {
    return IsRightHanded() ? SteerVector(-v.z, v.y, v.x) : SteerVector(v.z, v.y, v.x);
}

SteerVector SpatialFrame::WorldSideOf(const SteerVector& v) const {
    return ToWorldDirection(LocalSideOf(ToLocalDirection(v)));
}

} // namespace QL
