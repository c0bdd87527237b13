/*
 * Builds box, sphere, capsule and mesh shapes in an object's frame and computes the world-space
 * box around one. The Make functions fill only the fields their type uses, and GetWorldBoundingBox
 * reads those same fields by type. The two setters report each accepted change through a single
 * hook shared by all shapes.
 */
#include <platform/core/scene/VisStaticCollisionShape_cl.h>

#include <cmath>

VisStaticCollisionShape_cl VisStaticCollisionShape_cl::MakeBox(const VisVector_cl& center, const VisVector_cl& size) {
    VisStaticCollisionShape_cl shape(Box, center);
    shape.m_size = size;
    return shape;
}

VisStaticCollisionShape_cl VisStaticCollisionShape_cl::MakeSphere(const VisVector_cl& center, float fRadius) {
    VisStaticCollisionShape_cl shape(Sphere, center);
    shape.m_fRadius = fRadius;
    return shape;
}

VisStaticCollisionShape_cl VisStaticCollisionShape_cl::MakeCapsule(const VisVector_cl& center, float fRadius,
                                                                   float fHeight) {
    VisStaticCollisionShape_cl shape(Capsule, center);
    shape.m_fRadius = fRadius;
    shape.m_fHeight = fHeight;
    return shape;
}

VisStaticCollisionShape_cl VisStaticCollisionShape_cl::MakeMesh() { return VisStaticCollisionShape_cl(Mesh, {}); }

namespace {
// One hook for the whole process: setting another replaces it, and null turns notification off.
VisStaticCollisionShape_cl::ChangeHook s_changeHook = nullptr;
} // namespace

void VisStaticCollisionShape_cl::SetChangeHook(ChangeHook hook) { s_changeHook = hook; }

void VisStaticCollisionShape_cl::SetMaterial(int iMaterial) {
    m_iMaterial = iMaterial;
    if (s_changeHook)
        s_changeHook(this);
}

bool VisStaticCollisionShape_cl::SetCollisionGroup(int iGroup) {
    // A refused group returns before the hook, so the hook hears only of groups that were stored.
    if (iGroup < 0 || iGroup > kMaxCollisionGroup)
        return false;
    m_iCollisionGroup = iGroup;
    if (s_changeHook)
        s_changeHook(this);
    return true;
}

VisBoundingBox_cl VisStaticCollisionShape_cl::GetWorldBoundingBox(const VisVector_cl& position,
                                                                  const VisMatrix3x3_cl& rotation) const {
    const VisVector_cl center = position + rotation * m_center;
    // Half extents in world space: each world axis collects |R(row, col)| of the local half extents.
    VisVector_cl local;
    switch (m_eType) {
    case Box:
        local = m_size * 0.5f;
        break;
    case Sphere:
        return VisBoundingBox_cl(center - VisVector_cl(m_fRadius, m_fRadius, m_fRadius),
                                 center + VisVector_cl(m_fRadius, m_fRadius, m_fRadius));
    // With radius 1 and height 6 the cap centres lie 6 * 0.5 - 1 = 2 from the middle. Upright, the
    // reach along z is 2 + 1 = 3, half the total height.
    case Capsule: {
        // The segment between the cap centres, widened by the radius on every axis.
        const VisVector_cl axis = rotation.GetColumn(2) * (m_fHeight * 0.5f - m_fRadius);
        const VisVector_cl reach(std::fabs(axis.x) + m_fRadius, std::fabs(axis.y) + m_fRadius,
                                 std::fabs(axis.z) + m_fRadius);
        return VisBoundingBox_cl(center - reach, center + reach);
    }
    case Mesh:
        // VisStaticMeshInstance_cl::GetBoundingBox tests IsValid and skips this box.
        return VisBoundingBox_cl();
    }
    VisVector_cl extent;
    for (int iRow = 0; iRow < 3; ++iRow) {
        const VisVector_cl row = rotation.GetRow(iRow);
        // A 2 x 2 x 2 box turned 45 degrees about z has half extents of 1, so x reaches 0.707 +
        // 0.707 = 1.414 while z stays 1. Without the absolute values, terms of opposite sign would
        // cancel and the box would come out too small.
        extent[iRow] = std::fabs(row.x) * local.x + std::fabs(row.y) * local.y + std::fabs(row.z) * local.z;
    }
    return VisBoundingBox_cl(center - extent, center + extent);
}
