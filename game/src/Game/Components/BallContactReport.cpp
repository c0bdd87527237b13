/*
 * Turns physics contacts of the ball into signals broadcast on the ball entity. Each actor is
 * classed by the collision group of its first shape, and the group of the other party decides the
 * kind of signal. Contacts with characters carry the character entity, those with surfaces the
 * size of the contact force, and both are sent only when a touch starts. SlerpVectors is a
 * separate helper that uses none of the report's state.
 */
#include "Game/Components/BallContactReport.h"

#include "Game/Components/CollisionGroups.h"
#include "game/entities/GameEntity.h"
#include "game/signals/SignalRegistry.h"
#include "game/signals/Signals.h"

#include <platform/core/math/VisVector_cl.h>
#include <platform/core/scene/VisEntityKeepAlive_cl.h>
#include <platform/physics/NxActor.h>
#include <platform/physics/NxShape.h>

#include <cmath>

namespace QL {

namespace {

// An actor with several shapes is classed by the first alone; one without shapes gives -1.
int FirstShapeGroup(const NxActor* actor) {
    const NxShape* shape = actor->getNbShapes() > 0 ? actor->getShapes()[0] : nullptr;
    return shape ? shape->getGroup() : -1;
}

bool IsCharacterGroup(int group) {
    return group == CollisionGroup::kFieldPlayerPart || group == CollisionGroup::kKeeperPart;
}

GameEntity* EntityOf(const NxActor* actor) {
    VisTypedEngineObject_cl* data = actor->getUserData();
    // The type test must come first, because static_cast checks nothing at run time.
    return IsGameEntity(data) ? static_cast<GameEntity*>(data) : nullptr;
}

} // namespace

// The payload types match the broadcasts in onContactNotify: a float for surfaces, an object
// pointer for characters.
BallContactReport::BallContactReport() : m_signals(std::make_shared<SignalRegistry>()) {
    m_signals->AddSignal<float>(Signals::BallWorld_Collision);
    m_signals->AddSignal<VisTypedEngineObject_cl*>(Signals::BallKeeper_Collision);
    m_signals->AddSignal<VisTypedEngineObject_cl*>(Signals::BallPlayer_Collision);
    m_signals->AddSignal<float>(Signals::BallGoal_Collision);
    m_signals->AddSignal<float>(Signals::BallFloor_Collision);
    m_signals->AddSignal<float>(Signals::BallWall_Collision);
}

// The registry is shared, so clearing it also empties it for any other holder of the pointer.
BallContactReport::~BallContactReport() { m_signals->Clear(); }

void BallContactReport::onContactNotify(NxContactPair& pair, unsigned int events) {
    // Checked before anything else because the shapes and user data of both actors are read below.
    if (pair.isDeletedActor[0] || pair.isDeletedActor[1] || !pair.actors[0] || !pair.actors[1])
        return;
    const int g0 = FirstShapeGroup(pair.actors[0]);
    const int g1 = FirstShapeGroup(pair.actors[1]);
    if (g0 != CollisionGroup::kBall && g1 != CollisionGroup::kBall)
        return;
    GameEntity* ball = EntityOf(g0 == CollisionGroup::kBall ? pair.actors[0] : pair.actors[1]);
    if (!ball)
        return;
    const bool started = (events & NX_NOTIFY_ON_START_TOUCH) != 0;

    if (IsCharacterGroup(g0) || IsCharacterGroup(g1)) {
        if (!started)
            return;
        GameEntity* character = EntityOf(IsCharacterGroup(g0) ? pair.actors[0] : pair.actors[1]);
        if (!character)
            return;
        // Handlers may free either entity.
        VisEntityKeepAlive_cl keepBall(ball);
        VisEntityKeepAlive_cl keepCharacter(character);
        // The entity's tag picks the signal, not the collision group that led here.
        const SignalId& signal =
            character->HasTag("Keeper") ? Signals::BallKeeper_Collision : Signals::BallPlayer_Collision;
        ball->Broadcast<VisTypedEngineObject_cl*>(signal, character);
        return;
    }

    const auto either = [g0, g1](int group) { return g0 == group || g1 == group; };
    const SignalId* signal = nullptr;
    if (either(CollisionGroup::kGoalFrame))
        signal = &Signals::BallGoal_Collision;
    else if (either(CollisionGroup::kFloor))
        signal = &Signals::BallFloor_Collision;
    else if (either(CollisionGroup::kWall))
        signal = &Signals::BallWall_Collision;
    else if (either(CollisionGroup::kWorld))
        signal = &Signals::BallWorld_Collision;
    // Stays null when the other actor is in none of the four surface groups; such contacts are not
    // reported.
    if (!signal || !started)
        return;
    const VisVector_cl& force = pair.sumNormalForce;
    // The length of the summed normal force; its direction is dropped, so (3, 4, 0) is sent as 5.
    const float value = std::sqrt(force.x * force.x + force.y * force.y + force.z * force.z);
    VisEntityKeepAlive_cl keepBall(ball);
    ball->Broadcast<float>(*signal, value);
}

// Interpolates along the arc between a and b without normalising them. The weights are computed
// first and each component is read before it is written, so result may be the same object as a or
// b.
VisVector_cl& SlerpVectors(VisVector_cl& result, const VisVector_cl& a, const VisVector_cl& b, float t) {
    const float dot = a.x * b.x + a.y * b.y + a.z * b.z;
    const float lengths = std::sqrt(a.x * a.x + a.y * a.y + a.z * a.z) * std::sqrt(b.x * b.x + b.y * b.y + b.z * b.z);
    float c = dot / lengths;
    // A zero vector makes this 0 / 0; treating it as parallel leads to the linear branch.
    if (std::isnan(c))
        c = 1.0f;
    c = std::fmax(-1.0f, std::fmin(1.0f, c));
    const float angle = std::acos(c);
    // The sine of a zero angle would be the divisor below, so parallel vectors are blended
    // linearly.
    if (angle == 0.0f) {
        result.x = a.x + (b.x - a.x) * t;
        result.y = a.y + (b.y - a.y) * t;
        result.z = a.z + (b.z - a.z) * t;
        return result;
    }
    // For perpendicular unit vectors and t = 0.5 both weights are about 0.707, which keeps the
    // result at unit length.
    const float wa = std::sin((1.0f - t) * angle) / std::sin(angle);
    const float wb = std::sin(t * angle) / std::sin(angle);
    result.x = a.x * wa + b.x * wb;
    result.y = a.y * wa + b.y * wb;
    result.z = a.z * wa + b.z * wb;
    return result;
}

} // namespace QL
