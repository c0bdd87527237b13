/*
 * Estimates where an entity will be shortly and where a shot crosses a plane. At each
 * PhysicsUpdateBegin the component records the owner's position and, for animated motion, a
 * world-space delta with its frame time. GetVelocity turns that history into an average, or asks
 * the physics actor when the owner is tagged as a ball, and GetFuturePositions and PredictShot
 * extrapolate from it. Positions are in centimetres, so the ballistic parts scale velocity down by
 * 100 to work in metres and scale the result back. ComputeGoalZone stands apart and turns a point
 * into a column and row.
 */
#include "Game/Components/TL_PredictionComponent.h"

#include "game/attributes/Attributes.h"
#include "game/core/Modules.h"
#include "game/core/TimeManager.h"
#include "game/entities/GameEntity.h"
#include "game/signals/GenericSignalData.h"
#include "game/signals/Signals.h"
#include "game/support/MersenneTwister.h"

#include <platform/base/VArchive.h>
#include <platform/core/scene/VisGame_cl.h>
#include <platform/physics/NxActor.h>

#include <cmath>
#include <cstdint>

namespace QL {

V_IMPLEMENT_DYNCREATE(TL_PredictionComponent, IEntityComponent, &g_tlSerializeModule)

namespace {

constexpr char kSerializeVersion = 1;
constexpr float kStopThreshold = 0.0001f;
// Half of 9.81 m/s², so the drop after t seconds is kHalfGravity * t * t metres.
constexpr float kHalfGravity = 4.905f;
// Rounded forms of pi/2 and pi; each computation keeps the one it was tuned with.
constexpr float kHeadingQuarterTurn = 1.5707645f;
constexpr float kHeadingHalfTurn = 3.141529f;
constexpr float kFlightQuarterTurn = 1.57075f;
constexpr float kShotQuarterTurn = 1.570796325f;
constexpr float kZoneRowHeight = 66.666664f;
constexpr float kZoneColumnSnap = 30.0f;
constexpr int kDebugCubes = 15;

float Dot(const VisVector_cl& a, const VisVector_cl& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }

float Length(const VisVector_cl& v) { return std::sqrt(Dot(v, v)); }

// A zero vector stays zero; w is 1.
VisVector_cl Unit(const VisVector_cl& v) {
    const float length = Length(v);
    if (length == 0.0f)
        return VisVector_cl(0.0f, 0.0f, 0.0f, 1.0f);
    return VisVector_cl(v.x / length, v.y / length, v.z / length, 1.0f);
}

VisVector_cl Cross(const VisVector_cl& a, const VisVector_cl& b) {
    return VisVector_cl(a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x, 1.0f);
}

// Drops the oldest entries from both queues together. The size of deltas alone drives the loop, so
// callers must push to both queues before trimming or the pairs drift apart.
void TrimTo(std::deque<VisVector_cl>& deltas, std::deque<float>& times, size_t size) {
    while (deltas.size() > size) {
        deltas.pop_front();
        times.pop_front();
    }
}

} // namespace

TL_PredictionComponent::TL_PredictionComponent() {
    Provide<GenericSignalData*>(Signals::GetFuturePos);
    // Declared only: the ball handling of a passer reaches a receiver's turning through it.
    Provide<VisVector_cl>(Signals::StartTurningForPass);

    using Self = TL_PredictionComponent;
    Listen<Self>(Signals::Think, &Self::OnThink, this);
    Listen<Self>(Signals::PhysicsUpdateBegin, &Self::OnPhysicsUpdateBegin, this);
    Listen<Self, GenericSignalData*>(Signals::GetFuturePos, &Self::OnGetFuturePos, this);
    Listen<Self, int>(Signals::ToggleDebugDisplay, &Self::OnToggleDebugDisplay, this);
    Listen<Self>(Signals::ClearMotionQue, &Self::OnClearMotionQue, this);
}

TL_PredictionComponent::~TL_PredictionComponent() = default;

void TL_PredictionComponent::Serialize(VArchive& ar) {
    VisTypedEngineObject_cl::Serialize(ar);
    if (ar.IsLoading()) {
        char version = 0;
        // Nothing depends on the value, but the byte has to be consumed so that whatever follows
        // in the archive is read from the right place.
        ar >> version;
    } else {
        ar << kSerializeVersion;
    }
}

void TL_PredictionComponent::SetupFromBlueprint(const Blueprint&) {}

// OnPhysicsUpdateBegin is what checks this flag. Detaching stops new samples but keeps the old
// ones, so position queries would still answer from the last recorded state.
void TL_PredictionComponent::OnAttached() { m_active = true; }

void TL_PredictionComponent::OnDetached() { m_active = false; }

const char* TL_PredictionComponent::GetComponentName() const { return "TL_PredictionComponent"; }

bool TL_PredictionComponent::IsBall() const {
    const GameEntity* owner = GetOwner();
    return owner && owner->HasTag("ball");
}

// Result is in world units per second. For a non-ball, three deltas of (2, 0, 0) at 0.02 s each
// give 6 / 0.06 = 100 along x. An empty queue means standing still and gives zero.
VisVector_cl TL_PredictionComponent::GetVelocity() const {
    if (IsBall()) {
        GenericSignalData query;
        GetOwner()->Fire<GenericSignalData*>(Signals::GetPhysicActor, &query);
        // An unanswered query or an object of another type makes the cast null, and the ball then
        // falls back to the averaged motion deltas below.
        if (const auto* actor = dynamic_cast<const NxActor*>(query.GetObject(Attributes::GetPhysicActorAttrib))) {
            const VisVector_cl velocity = actor->getLinearVelocity();
            return VisVector_cl(velocity.x, velocity.y, velocity.z, 1.0f);
        }
    }
    if (m_motionDeltas.empty())
        return VisVector_cl(0.0f, 0.0f, 0.0f, 1.0f);
    VisVector_cl sum(0.0f, 0.0f, 0.0f, 1.0f);
    float timeSum = 0.0f;
    for (size_t i = 0; i < m_motionDeltas.size(); ++i) {
        sum.x += m_motionDeltas[i].x;
        sum.y += m_motionDeltas[i].y;
        sum.z += m_motionDeltas[i].z;
        timeSum += m_frameTimes[i];
    }
    // With no TimeManager every recorded frame time is 0; the bare sum is returned then instead of
    // dividing by zero.
    if (timeSum > 0.0f) {
        const float inverse = 1.0f / timeSum;
        return VisVector_cl(sum.x * inverse, sum.y * inverse, sum.z * inverse, 1.0f);
    }
    return sum;
}

void TL_PredictionComponent::OnThink() {}

void TL_PredictionComponent::OnPhysicsUpdateBegin() {
    GameEntity* owner = GetOwner();
    if (!m_active || !owner)
        return;
    const float frameTime = TimeManager::HasInstance() ? TimeManager::GetInstance()->m_scaledFrameTime : 0.0f;
    // Shifts the window by one so that the last slot always holds the newest sample, which
    // GetFuturePositions uses as its origin.
    for (int k = 0; k + 1 < kTrackedFrames; ++k)
        m_samples[k] = m_samples[k + 1];
    VisVector_cl position = owner->GetPosition();
    position.w = 1.0f;
    m_samples[kTrackedFrames - 1] = Sample{position, frameTime, true};

    if (owner->HasMotionDelta()) {
        const VisVector_cl d = owner->GetMotionDelta();
        const VisVector_cl facing = -owner->GetRotationMatrix().GetColumn(1);
        // Negating the matrix gives -0 for a character facing ±y; +0 keeps atan's ±infinity on the right side.
        const float ax = facing.x + 0.0f;
        // The motion delta is local, with forward along -y, and this angle rotates it into the
        // world. Facing (0, -1) gives atan(-infinity) + pi/2, about 0, so the delta stays as it
        // is; facing (1, 0) gives about pi/2 and turns a local (0, -1) into (1, 0). atan covers
        // only half the circle, hence the extra half turn for negative x.
        float angle = std::atan(facing.y / ax) + kHeadingQuarterTurn;
        if (ax < 0.0f)
            angle += kHeadingHalfTurn;
        const float c = std::cos(angle);
        const float s = std::sin(angle);
        const VisVector_cl world(d.x * c - d.y * s, d.x * s + d.y * c, d.z, 1.0f);
        // The threshold applies to the distance moved in one frame on each axis, not to a speed.
        const bool stopped = std::fabs(world.x) <= kStopThreshold && std::fabs(world.y) <= kStopThreshold &&
                             std::fabs(world.z) <= kStopThreshold;
        // Standing still starts the average afresh, with this zero delta.
        if (stopped && !m_motionDeltas.empty())
            OnClearMotionQue();
        m_motionDeltas.push_back(world);
        m_frameTimes.push_back(frameTime);
        TrimTo(m_motionDeltas, m_frameTimes, kTrackedFrames);
    } else if (owner->GetIntAttribute(Attributes::Moving) != 0) {
        // The owner counts as moving but supplied no delta this frame: a zero entry lets the
        // average fade rather than drop at once. An empty queue already reads as zero velocity and
        // is left empty.
        if (!m_motionDeltas.empty()) {
            m_motionDeltas.push_back(VisVector_cl(0.0f, 0.0f, 0.0f, 1.0f));
            m_frameTimes.push_back(frameTime);
            TrimTo(m_motionDeltas, m_frameTimes, kTrackedFrames);
        }
    } else {
        OnClearMotionQue();
    }

    if (m_debugDisplay) {
        const float timeFactor = TimeManager::HasInstance() ? TimeManager::GetInstance()->m_timeScale : 1.0f;
        const std::vector<VisVector_cl> positions = GetFuturePositions(timeFactor * 4.0f, kDebugCubes);
        for (size_t i = 0; i < positions.size(); ++i)
            Vision::Game.DrawCube(positions[i], 12.0f - static_cast<float>(i), VColorRef(255, 255, 255));
    }
}

// Entry k - 1 lies k * step seconds ahead, so the last one is exactly timeSpan away. The result is
// empty for a count below 1 and for a ball at rest, so callers must check before using it.
std::vector<VisVector_cl> TL_PredictionComponent::GetFuturePositions(float timeSpan, int count) const {
    if (count < 1)
        return {};
    std::vector<VisVector_cl> positions(static_cast<size_t>(count), VisVector_cl(0.0f, 0.0f, 0.0f, 1.0f));
    const float step = timeSpan / static_cast<float>(count);
    const VisVector_cl origin = m_samples[kTrackedFrames - 1].position;
    VisVector_cl v = GetVelocity();

    if (IsBall()) {
        v = VisVector_cl(v.x / 100.0f, v.y / 100.0f, v.z / 100.0f, 1.0f);
        const float speed = Length(v);
        if (speed == 0.0f)
            return {};
        // Splits the speed into a climb angle and a horizontal part. A velocity of (300, 0, 400)
        // becomes (3, 0, 4) m/s with speed 5, sine 0.8 and horizontal speed 3; after 0.5 s the
        // ball is 150 cm further along x and (-1.226 + 2) * 100, about 77 cm, higher.
        const float elevation = kFlightQuarterTurn - std::acos(v.z / speed);
        float horizontalSpeed = speed * std::cos(elevation);
        if (horizontalSpeed == 0.0f)
            horizontalSpeed = 0.0001f;
        const VisVector_cl direction = Unit(VisVector_cl(v.x, v.y, 0.0f));
        for (int k = 1; k <= count; ++k) {
            const float t = static_cast<float>(k) * step;
            positions[static_cast<size_t>(k - 1)] =
                VisVector_cl(direction.x * t * horizontalSpeed * 100.0f + origin.x,
                             direction.y * t * horizontalSpeed * 100.0f + origin.y,
                             (-kHalfGravity * t * t + speed * t * std::sin(elevation)) * 100.0f + origin.z, 1.0f);
        }
        return positions;
    }
    for (int k = 1; k <= count; ++k) {
        const float t = step * static_cast<float>(k);
        positions[static_cast<size_t>(k - 1)] =
            VisVector_cl(origin.x + v.x * t, origin.y + v.y * t, origin.z + v.z * t, 1.0f);
    }
    return positions;
}

void TL_PredictionComponent::OnGetFuturePos(GenericSignalData* query) {
    // One step of 0.5 s yields a single position half a second ahead. For a ball at rest the list
    // is empty and the query gets no vector.
    const std::vector<VisVector_cl> positions = GetFuturePositions(0.5f, 1);
    if (query && !positions.empty())
        query->SetVector(Attributes::GetFuturePosAttrib, positions.back());
}

void TL_PredictionComponent::OnToggleDebugDisplay(int value) { m_debugDisplay = value > 0; }

void TL_PredictionComponent::OnClearMotionQue() {
    m_motionDeltas.clear();
    m_frameTimes.clear();
}

// Intersects the owner's flight with the plane spanned by the frame's up and side axes. On every
// early return valid is false and seenPoint stays at the frame's origin, so check valid before
// using crossPoint or timeToPlane.
ShotPrediction TL_PredictionComponent::PredictShot(const ThrowInfo& frame, float spread) const {
    ShotPrediction prediction;
    prediction.seenPoint = frame.origin;
    prediction.frame = frame;
    prediction.valid = false;
    const GameEntity* owner = GetOwner();
    if (!owner)
        return prediction;

    const VisVector_cl n = Unit(Cross(frame.upAxis, frame.sideAxis));
    const float dist = Dot(frame.origin, n);
    // The crossing is solved in the ground plane first, so the height is set aside here and added
    // back for crossPoint.z. Leaving z out of approachRate suits an upright plane.
    VisVector_cl p = owner->GetPosition();
    const float height = p.z;
    p.z = 0.0f;
    p.w = 1.0f;
    VisVector_cl v = GetVelocity();
    v = VisVector_cl(v.x * 0.01f, v.y * 0.01f, v.z * 0.01f, 1.0f);
    const float vz = v.z;
    const float r = Length(v);
    v.z = 0.0f;
    const float approachRate = n.x * v.x + n.y * v.y;
    // Without speed there is no flight direction, and with no approach rate the path runs parallel
    // to the plane; both would divide by zero further down.
    if (r == 0.0f || approachRate == 0.0f)
        return prediction;

    prediction.approach = Unit(VisVector_cl(p.x - frame.origin.x, p.y - frame.origin.y, p.z - frame.origin.z));
    // Centimetres over metres per second, so m is in hundredths of a second. A plane 1000 cm away
    // approached at 20 m/s gives m = 50, and v * m is again 1000 cm. Flipping n changes both signs
    // and leaves m the same.
    const float m = (dist - n.x * p.x - n.y * p.y) / approachRate;
    // The crossing lies behind a ball moving away from the plane: it never happens.
    if (m < 0.0f)
        return prediction;
    prediction.crossPoint.x = p.x + v.x * m;
    prediction.crossPoint.y = p.y + v.y * m;

    // Back to metres and seconds: with those numbers q is 10 m and s is 0.5 s. If the ball also
    // climbs at 5 m/s, it crosses (-1.226 + 2.5) * 100, about 127 cm, above its present height.
    // The ground is not considered, so crossPoint.z can be negative.
    const float q = Length(VisVector_cl(v.x * m / 100.0f, v.y * m / 100.0f, 0.0f));
    const float elevation = kShotQuarterTurn - std::acos(vz / r);
    const float s = q / (r * std::cos(elevation));
    prediction.crossPoint.z = height + (-kHalfGravity * s * s + r * s * std::sin(elevation)) * 100.0f;
    prediction.timeToPlane = s;
    prediction.valid = true;

    if (spread > 0.0f) {
        // One random value moves the point along the side axis and another along its height. Only
        // seenPoint is blurred; crossPoint keeps the exact result.
        const float r1 = RandomFloat(-spread, spread);
        const float r2 = RandomFloat(-spread, spread);
        prediction.seenPoint.x = prediction.crossPoint.x + frame.sideAxis.x * r1;
        prediction.seenPoint.y = prediction.crossPoint.y + frame.sideAxis.y * r1;
        prediction.seenPoint.z = prediction.crossPoint.z + frame.upAxis.z * r2;
    } else {
        prediction.seenPoint = prediction.crossPoint;
    }
    return prediction;
}

std::pair<int, int> ComputeGoalZone(const VisVector_cl& point, const ThrowInfo& frame) {
    const float z = point.z;
    int row = 0;
    if (z >= 0.0f)
        row = static_cast<int>(std::trunc(std::trunc(z) / kZoneRowHeight));
    else
        row = -1 - static_cast<int>(std::trunc(std::trunc(std::fabs(z)) / kZoneRowHeight));
    // Near misses count as the edge rows. A z of -20 first gives row -1 and becomes 0, while -40
    // stays -1; a z of 210 gives 210 / 66.67, row 3, and becomes 2, while 230 stays 3.
    if (row == -1 && z > -30.0f)
        row = 0;
    else if (row == 3 && z < 230.0f)
        row = 2;

    const VisVector_cl offset(point.x - frame.origin.x, point.y - frame.origin.y, 0.0f);
    int column = 0;
    float best = 0.0f;
    bool first = true;
    // Tries moving the point by whole side axes and keeps the shift that brings it closest to the
    // origin, so one column is as wide as sideAxis is long. The column is the opposite of that
    // shift and ranges from -5 to 6; on a tie the higher column wins, because it is tried first.
    for (int d = -6; d <= 5; ++d) {
        const float distance = Length(VisVector_cl(offset.x + frame.sideAxis.x * static_cast<float>(d),
                                                   offset.y + frame.sideAxis.y * static_cast<float>(d),
                                                   offset.z + frame.sideAxis.z * static_cast<float>(d)));
        if (first || distance < best) {
            best = distance;
            column = -d;
            first = false;
        }
    }
    // With a sideAxis 60 long, an offset of 170 along it is nearest to 180: column 3 at a distance
    // of 10, which is pulled in to column 2.
    if (column == 3 && best < kZoneColumnSnap)
        column = 2;
    else if (column == -3 && best < kZoneColumnSnap)
        column = -2;
    return {column, row};
}

} // namespace QL
