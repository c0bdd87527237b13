/*
 * Lets a character take, carry, aim, throw, pass and drop the ball. Taking and passing come in two
 * signals: the first stores the key of the ball or receiver, the second looks it up and acts.
 * While the owner has the ball, OnPreThink moves it with the hand and OnThink sizes and colours
 * two cross entities that show the aim. OnThrowBallRelease turns the cross position and the time
 * the key was held into a target point and a speed. Throw, pass and drop all let go through
 * ReleaseHeldBall.
 */
#include "Game/Components/TL_BallHandlingComponent.h"

#include "Game/AI/Players/GoalKeeperAction.h"
#include "Game/Components/TL_BallManager.h"
#include "Game/Components/TL_PredictionComponent.h"
#include "Game/Components/ThrowMath.h"
#include "game/attributes/Attributes.h"
#include "game/core/Modules.h"
#include "game/core/WorldManager.h"
#include "game/entities/Blueprint.h"
#include "game/entities/GameEntity.h"
#include "game/signals/GenericSignalData.h"
#include "game/signals/Signals.h"
#include "game/support/MersenneTwister.h"
#include "game/support/ProblemReporter.h"
#include "game/support/StringUtils.h"

#include <platform/base/VArchive.h>
#include <platform/core/animation/VisAnimConfig_cl.h>
#include <platform/core/animation/VisAnimFinalSkeletalResult_cl.h>
#include <platform/core/app/IVisCallbackDataObject_cl.h>
#include <platform/core/app/VisCallbackManager_cl.h>
#include <platform/core/app/VisTimer_cl.h>
#include <platform/core/render/VCompiledEffect.h>
#include <platform/core/render/VisShaderManager_cl.h>
#include <platform/core/render/VisShaderSet_cl.h>
#include <platform/core/scene/VisBaseEntity_cl.h>
#include <platform/core/scene/VisGame_cl.h>
#include <platform/physics/NxActor.h>

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace QL {

V_IMPLEMENT_DYNCREATE(TL_BallHandlingComponent, IEntityComponent, &g_tlSerializeModule)

namespace {

constexpr char kSerializeVersion = 1;
constexpr int32_t kEndMarker = 0x00A1A1A1;
const char* const kShaderLibrary = "shaders/QX_Forward.ShaderLib";
const char* const kCrossEffect = "zielkreuz_t001";
const char* const kTargetColor = "TargetColor";
const char* const kHasBallTag = "hasBall";
const char* const kActiveBallTag = "activeBall";
const char* const kKeeperTag = "Keeper";
const VisVector_cl kCrossStart(0.0f, 0.0f, -500.0f);
constexpr unsigned int kCrossVisibleMask = 1u;
// The cross drifts back towards the middle and stops this close to it (cm).
constexpr float kDriftStop = 3.0f;
constexpr float kLongThrowDistance = 1500.0f;

float Length(const VisVector_cl& v) { return std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z); }

// Balls and receivers are remembered by key and looked up at the time of use, so no pointer to
// them is kept between signals. An empty key gives null without a search.
GameEntity* FindByKey(const std::string& key) {
    return !key.empty() && WorldManager::HasInstance() ? WorldManager::GetInstance()->FindEntity(key) : nullptr;
}

float ReadAttribute(const GameEntity& entity, const char* name) {
    return entity.GetFloatAttribute(AttributeId::FromName(name));
}

} // namespace

TL_BallHandlingComponent::TL_BallHandlingComponent() {
    // The library is loaded before the effect is created from it. If either step fails, technique
    // and pass stay null and OnHandleCallback writes no colour.
    if (VShaderEffectLib* library = Vision::Shaders.LoadShaderLibrary(kShaderLibrary)) {
        (void)library;
        VSmartPtr<VCompiledEffect> effect = Vision::Shaders.CreateEffect(kCrossEffect, nullptr);
        m_spCrossTechnique = effect ? effect->GetTechnique(0) : nullptr;
        m_spCrossPass = m_spCrossTechnique ? m_spCrossTechnique->GetShader(0) : nullptr;
    }
    Vision::GetCallbacks().OnUpdateSceneBegin.RegisterCallback(this);

    Provide<VisTypedEngineObject_cl*>(Signals::TakeBallBegin);
    Provide<void>(Signals::TakeBallEnd);
    Provide<VisTypedEngineObject_cl*>(Signals::PassBegin);
    Provide<void>(Signals::PassEnd);
    Provide<void>(Signals::DropBall);
    Provide<GoalKeeperAction>(Signals::StartKeeping);
    Provide<void>(Signals::Stop);
    Provide<void>(Signals::MakeBallDynamic);
    Provide<GenericSignalData*>(Signals::GetFuturePos);
    Provide<VisVector_cl>(Signals::PassBallOnPointUsingSpeedVec);
    Provide<VisVector_cl>(Signals::OverrideMotionDelta);
    Provide<float>(Signals::SetBallFlightTimeTimePass);

    using Self = TL_BallHandlingComponent;
    Listen<Self>(Signals::EnterGame, &Self::OnEnterGame, this);
    Listen<Self>(Signals::LeaveGame, &Self::OnLeaveGame, this);
    Listen<Self>(Signals::PreThink, &Self::OnPreThink, this);
    Listen<Self>(Signals::Think, &Self::OnThink, this);
    Listen<Self, VisVector_cl>(Signals::MoveCrossTarget, &Self::OnMoveCrossTarget, this);
    Listen<Self, VisTypedEngineObject_cl*>(Signals::TakeBallBegin, &Self::OnTakeBallBegin, this);
    Listen<Self>(Signals::TakeBallEnd, &Self::OnTakeBallEnd, this);
    Listen<Self, float>(Signals::ThrowBallRelease, &Self::OnThrowBallRelease, this);
    Listen<Self, VisTypedEngineObject_cl*>(Signals::PassBegin, &Self::OnPassBegin, this);
    Listen<Self>(Signals::PassEnd, &Self::OnPassEnd, this);
    Listen<Self>(Signals::DropBall, &Self::OnDropBall, this);
}

TL_BallHandlingComponent::~TL_BallHandlingComponent() {
    // Deregistered first, so that no scene update can reach the component while its members are
    // being released.
    Vision::GetCallbacks().OnUpdateSceneBegin.DeregisterCallback(this);
    m_spCrossPass = nullptr;
    m_spCrossTechnique = nullptr;
    // Plain engine entities: no world clear removes them.
    RemoveCrosses();
}

void TL_BallHandlingComponent::Serialize(VArchive& ar) {
    IVObjectComponent::Serialize(ar);
    // After the base's data come one version byte and a 32-bit marker. Loading reads them in the
    // order they were written, which leaves the archive at the start of the next data.
    if (ar.IsLoading()) {
        char version = 0;
        int32_t marker = 0;
        ar >> version;
        ar >> marker;
    } else {
        ar << kSerializeVersion;
        ar << kEndMarker;
    }
}

void TL_BallHandlingComponent::SetupFromBlueprint(const Blueprint& properties) {
    properties.GetFloat("initialTargetSize", m_initialTargetSize);
    // A missing key from this table is reported; the other values are read without a report.
    const std::pair<const char*, float*> required[] = {
        {"crossMovingSpeed", &m_crossMovingSpeed}, {"initialPosSideY", &m_initialPosSideY},
        {"initialPosMidY", &m_initialPosMidY},     {"initialPosUpZ", &m_initialPosUpZ},
        {"initialPosDownZ", &m_initialPosDownZ},   {"initialPosMidZ", &m_initialPosMidZ},
    };
    for (const auto& [key, field] : required) {
        const bool found = properties.GetFloat(key, *field);
        QL_REPORT_CHECK(REPORT_BAD_CONFIGURATION, found,
                        "TL_BallHandlingComponent: the blueprint '%s' gives no '%s'; 0 is used", GetName().c_str(),
                        key);
    }
    properties.GetString("innerTargetModel", m_innerTargetModel);
    properties.GetString("outerTargetModel", m_outerTargetModel);
    properties.GetFloat("minBallSpeed", m_minBallSpeed);
    properties.GetFloat("maxBallSpeed", m_maxBallSpeed);
    properties.GetFloat("minKeyTime", m_minKeyTime);
    properties.GetFloat("maxKeyTime", m_maxKeyTime);
    properties.GetFloat("conditionSpeedInfluence", m_conditionSpeedInfluence);
    properties.GetFloat("conditionTargetSizeInfluence", m_conditionTargetSizeInfluence);
    // Both influences are used as 1 - influence, a lower bound for the condition factor, so they
    // have to stay between 0 and 1.
    m_conditionSpeedInfluence = std::clamp(m_conditionSpeedInfluence, 0.0f, 1.0f);
    m_conditionTargetSizeInfluence = std::clamp(m_conditionTargetSizeInfluence, 0.0f, 1.0f);
}

void TL_BallHandlingComponent::OnAttached() {
    // A repeated attach would otherwise overwrite the pointers to the old crosses and leave their
    // memory holds in place.
    RemoveCrosses();
    m_pInnerCross = Vision::Game.CreateEntity("VisBaseEntity_cl", kCrossStart,
                                              m_innerTargetModel.empty() ? nullptr : m_innerTargetModel.c_str());
    m_pOuterCross = Vision::Game.CreateEntity("VisBaseEntity_cl", kCrossStart,
                                              m_outerTargetModel.empty() ? nullptr : m_outerTargetModel.c_str());
    // The hold keeps the object's memory valid after the engine has removed the entity, so that
    // the getters can still ask IsAlive. RemoveCrosses gives it back.
    if (m_pInnerCross)
        m_pInnerCross->AddMemoryHold();
    if (m_pOuterCross)
        m_pOuterCross->AddMemoryHold();
    if (m_innerTargetModel.empty() || !m_pInnerCross || !m_pOuterCross)
        return;

    const VisVector_cl direction = m_pInnerCross->GetDirection();
    // A quarter turn about the z axis: (1, 0, 0) becomes (0, 1, 0), and the z part is unchanged.
    const VisVector_cl turned(-direction.y, direction.x, direction.z);
    m_pInnerCross->SetDirection(turned);
    m_pOuterCross->SetDirection(turned);

    const VisShaderSet_cl* own = m_pInnerCross->GetActiveShaderSet();
    // The technique is set on a clone, so the set the cross came with stays as it was. Both
    // crosses then share that clone, which is built from the inner cross's mesh.
    VSmartPtr<VisShaderSet_cl> shaderSet = own ? own->Clone() : new VisShaderSet_cl();
    shaderSet->SetAllSurfacesTechnique(m_pInnerCross->GetMesh(), m_spCrossTechnique);
    m_pInnerCross->SetCustomShaderSet(shaderSet);
    m_pOuterCross->SetCustomShaderSet(shaderSet);
    // A starting scale; OnThink replaces it once the owner has the ball.
    m_pInnerCross->SetScaling(VisVector_cl(3.0f, 3.0f, 3.0f));
}

void TL_BallHandlingComponent::OnDetached() {}

const char* TL_BallHandlingComponent::GetComponentName() const { return "TL_BallHandlingComponent"; }

void TL_BallHandlingComponent::RemoveCrosses() {
    for (VisBaseEntity_cl** cross : {&m_pInnerCross, &m_pOuterCross}) {
        if (!*cross)
            continue;
        // A cross that the engine has already removed skips this step but still has its hold to
        // give back. The hold goes last because the object may be freed with it, and the pointer
        // is then cleared.
        if ((*cross)->IsAlive())
            Vision::Game.RemoveEntity(*cross);
        (*cross)->RemoveMemoryHold();
        *cross = nullptr;
    }
}

VisBaseEntity_cl* TL_BallHandlingComponent::GetInnerCross() const {
    // A removed entity still has a non-null pointer because of the memory hold, so the getters
    // also test IsAlive and the rest of the class goes through them.
    return m_pInnerCross && m_pInnerCross->IsAlive() ? m_pInnerCross : nullptr;
}

VisBaseEntity_cl* TL_BallHandlingComponent::GetOuterCross() const {
    return m_pOuterCross && m_pOuterCross->IsAlive() ? m_pOuterCross : nullptr;
}

GameEntity* TL_BallHandlingComponent::GetReceiver() const { return FindByKey(m_receiverKey); }

GameEntity* TL_BallHandlingComponent::GetBallToTake() const { return FindByKey(m_ballToTakeKey); }

int TL_BallHandlingComponent::GetSide() const {
    const GameEntity* owner = GetOwner();
    return owner ? owner->GetIntAttribute(AttributeId::FromName("Side")) : 0;
}

void TL_BallHandlingComponent::SetCrossesVisible(bool visible) {
    for (VisBaseEntity_cl* cross : {GetInnerCross(), GetOuterCross()})
        if (cross)
            cross->SetVisibleBitmask(visible ? kCrossVisibleMask : 0u);
}

void TL_BallHandlingComponent::ResetTargetCross() {
    // The next OnMoveCrossTarget will jump to a preset position instead of shifting the cross.
    m_firstCrossMovePending = true;
    m_keyTime = 0.0f;
    m_throwSpeed = 0.0f;
    SetCrossesVisible(false);
    PlaceTargetCross(VisVector_cl(0.0f, 0.0f, 0.0f));
    // Tells OnThink that the reset is done, so it does not repeat it on each think without aiming.
    m_crossResetDone = true;
}

void TL_BallHandlingComponent::PlaceTargetCross(const VisVector_cl& v) {
    // The signs of v.y and v.z pick among the presets and their size does not count. With side -1
    // and m_initialPosSideY 120, a positive v.y puts the cross at y = -120 and a negative one at y
    // = 120.
    const float side = static_cast<float>(GetSide());
    const float z = v.z < 0.0f ? m_initialPosDownZ : (v.z > 0.0f ? m_initialPosUpZ : m_initialPosMidZ);
    // The presets mirror by side; the middle does not.
    const float y = v.y < 0.0f ? -side * m_initialPosSideY : (v.y > 0.0f ? side * m_initialPosSideY : m_initialPosMidY);
    if (VisBaseEntity_cl* inner = GetInnerCross())
        inner->SetPosition(VisVector_cl(side * kCrossPlaneX, y, z));
    if (VisBaseEntity_cl* outer = GetOuterCross())
        outer->SetPosition(VisVector_cl(side * kOuterCrossPlaneX, y, z));
}

void TL_BallHandlingComponent::MoveCross(VisBaseEntity_cl* cross, const VisVector_cl& d, float planeX) {
    if (!cross)
        return;
    const VisVector_cl current = cross->GetPosition();
    VisVector_cl position(current.x + d.x, current.y + d.y, current.z + d.z);
    // The move is applied first and then limited, so a large step ends exactly on the border of
    // the aiming area.
    if (position.z < m_initialPosDownZ)
        position.z = m_initialPosDownZ;
    else if (position.z > m_initialPosUpZ)
        position.z = m_initialPosUpZ;
    if (position.y < -m_initialPosSideY)
        position.y = -m_initialPosSideY;
    else if (position.y > m_initialPosSideY)
        position.y = m_initialPosSideY;
    // The x position is set afresh from the side, so d.x has no effect and the cross stays in its
    // plane.
    position.x = static_cast<float>(GetSide()) * planeX;
    cross->SetPosition(position);
}

void TL_BallHandlingComponent::MoveInnerCross(const VisVector_cl& d) { MoveCross(GetInnerCross(), d, kCrossPlaneX); }

void TL_BallHandlingComponent::MoveOuterCross(const VisVector_cl& d) {
    MoveCross(GetOuterCross(), d, kOuterCrossPlaneX);
}

void TL_BallHandlingComponent::OnEnterGame() { ResetTargetCross(); }

void TL_BallHandlingComponent::OnLeaveGame() {}

void TL_BallHandlingComponent::OnMoveCrossTarget(VisVector_cl v) {
    const GameEntity* owner = GetOwner();
    if (!owner || !owner->GetBoolAttribute(Attributes::allowTargeting))
        return;
    // The first move after a reset selects a preset by direction; later ones shift the cross
    // gradually.
    if (m_firstCrossMovePending) {
        PlaceTargetCross(v);
        m_firstCrossMovePending = false;
        return;
    }
    const float dt = Vision::Timer.GetTimeDifference();
    const float side = static_cast<float>(GetSide());
    // Sideways motion is mirrored by the side, vertical motion is not. With speed 200, a time step
    // of 0.02 and v.y = 1, the cross moves 4 units in y on side 1 and -4 on side -1.
    const VisVector_cl d(0.0f, side * (m_crossMovingSpeed * (dt * v.y)), v.z * dt * m_crossMovingSpeed);
    MoveOuterCross(d);
    MoveInnerCross(d);
}

void TL_BallHandlingComponent::OnThink() {
    GameEntity* owner = GetOwner();
    if (!owner)
        return;
    const bool aiming = owner->GetBoolAttribute(Attributes::allowTargeting);
    if (aiming) {
        SetCrossesVisible(true);
        // Arms the reset, so the first think after aiming ends hides the crosses and puts them
        // back in the middle.
        m_crossResetDone = false;
    } else if (!m_crossResetDone) {
        ResetTargetCross();
    }
    if (!owner->HasTag(kHasBallTag))
        return;

    // Turns the condition from percent into a fraction: 80 becomes 0.8.
    const float cond = ReadAttribute(*owner, "CurrentCondition") * 0.01f;
    const float dt = Vision::Timer.GetTimeDifference();
    VisBaseEntity_cl* inner = GetInnerCross();
    VisBaseEntity_cl* outer = GetOuterCross();
    if (aiming) {
        // The time grows while one of the two throw keys is down, and OnThrowBallRelease turns it
        // into the ball's speed. ResetTargetCross sets it back to zero.
        if (owner->GetBoolAttribute(Attributes::ThrowKeyPressed) ||
            owner->GetBoolAttribute(Attributes::BashThrowKeyPressed))
            m_keyTime += dt;
        if (outer) {
            const VisVector_cl position = outer->GetPosition();
            // Points from the cross to the middle, within the plane of the goal.
            VisVector_cl m(0.0f, m_initialPosMidY - position.y, m_initialPosMidZ - position.z);
            const float distance = Length(m);
            if (distance > kDriftStop) {
                // Back to the middle faster than the player can push: 1.5 times the moving speed at 100 cm.
                const float f = distance * 0.005f + 1.0f;
                // At distance 100, speed 200 and a time step of 0.02, f is 1.5 and the step is 6
                // units. The division by distance below cannot hit zero because kDriftStop has
                // been passed.
                const float step = dt * m_crossMovingSpeed * f;
                m = VisVector_cl(m.x / distance * step, m.y / distance * step, m.z / distance * step);
                MoveOuterCross(m);
                MoveInnerCross(m);
            }
        }
    }

    const VisVector_cl outerPosition = outer ? outer->GetPosition() : VisVector_cl(0.0f, 0.0f, 0.0f);
    const VisVector_cl ownerPosition = owner->GetPosition();
    // The factor 0.01 gives the distance in hundreds of units: 1500 becomes 15. Without an outer
    // cross it is measured to the origin.
    const float dm = Length(VisVector_cl(outerPosition.x - ownerPosition.x, outerPosition.y - ownerPosition.y,
                                         outerPosition.z - ownerPosition.z)) *
                     0.01f;
    // A better condition gives a smaller cross, and the influence limits the effect. With
    // influence 0.3, p stays at 0.7 or more, so poor condition enlarges the cross by at most a
    // factor of 1.3 over p = 1.
    const float p = std::max(1.0f - m_conditionTargetSizeInfluence, cond);
    m_crossSize = std::max(std::pow(dm, 1.4f) * (m_initialTargetSize * 0.4f) * (2.0f - p), kMinCrossSize);
    if (inner) {
        const float innerScale = m_crossSize * 0.7f;
        inner->SetScaling(VisVector_cl(innerScale, innerScale, innerScale));
        // The tilt falls by 3 degrees per unit of size, from 60 down to 0 at size 20 and beyond.
        inner->SetOrientation(90.0f, std::max(60.0f - m_crossSize * 3.0f, 0.0f), 0.0f);
    }
    if (outer)
        outer->SetScaling(VisVector_cl(m_crossSize, m_crossSize, m_crossSize));
    // The colour shifts from green to red with distance. At dm = 15, red is 0.7 and green 0.3; red
    // reaches 1 at about 17, where green stays at its floor of 0.2.
    const float r = std::clamp((dm - 10.0f) * 0.14f, 0.2f, 1.0f);
    m_crossColor[0] = r;
    m_crossColor[1] = std::max(1.0f - r, 0.2f);
    m_crossColor[2] = 0.2f;
}

void TL_BallHandlingComponent::OnHandleCallback(IVisCallbackDataObject_cl* pData) {
    if (!pData || pData->m_pSender != &Vision::GetCallbacks().OnUpdateSceneBegin)
        return;
    const GameEntity* owner = GetOwner();
    if (!owner || !owner->HasTag(kHasBallTag) || !GetInnerCross() || !m_spCrossPass)
        return;
    // Carries the colour worked out in OnThink to the shader. The register is looked up on each
    // update, and -1 skips the write.
    const VShaderConstantTable* table = m_spCrossPass->GetPixelShaderConstantTable();
    const int reg = table ? table->FindByName(kTargetColor) : -1;
    if (reg >= 0)
        m_spCrossPass->GetPixelShaderConstantBuffer().SetSingleRegisterF(reg, m_crossColor);
}

VisVector_cl TL_BallHandlingComponent::GetBallHandPosition() const {
    const GameEntity* owner = GetOwner();
    if (!owner)
        return VisVector_cl(0.0f, 0.0f, 0.0f);
    // Without a skeleton, the bone or its transformation, the offset stays zero and the hand
    // position falls back to the owner's own position.
    VisVector_cl bone(0.0f, 0.0f, 0.0f);
    const VisAnimConfig_cl* config = owner->GetAnimConfig();
    const VisAnimFinalSkeletalResult_cl* result = config ? config->GetFinalResult() : nullptr;
    const VisSkeleton_cl* skeleton = result ? result->GetSkeleton() : nullptr;
    const int index = skeleton ? skeleton->GetBoneIndexByName("Bone_Ball") : -1;
    if (index >= 0) {
        VisQuaternion_cl rotation;
        if (!result->GetBoneCurrentObjectSpaceTransformation(index, bone, rotation))
            bone = VisVector_cl(0.0f, 0.0f, 0.0f);
    }
    const VisMatrix3x3_cl& matrix = owner->GetRotationMatrix();
    // The bone position is in object space, so it is rotated first and then moved to the owner's
    // position.
    VisVector_cl hand = owner->GetPosition() + matrix * bone;
    if (owner->GetIntAttribute(Attributes::CurrentConditionState) == 1) {
        VisVector_cl facing = -matrix.GetColumn(1);
        const float length = Length(facing);
        // A zero-length axis is left as it is, which avoids a division by zero.
        if (length > 0.0f)
            facing = VisVector_cl(facing.x / length, facing.y / length, facing.z / length);
        hand = VisVector_cl(hand.x + 2.5f * facing.x, hand.y + 2.5f * facing.y, hand.z + 2.5f * facing.z - 4.5f);
    }
    hand.w = 1.0f;
    return hand;
}

void TL_BallHandlingComponent::OnTakeBallBegin(VisTypedEngineObject_cl* ball) {
    const auto* entity = dynamic_cast<const GameEntity*>(ball);
    // An object that is no GameEntity empties the key, and OnTakeBallEnd then finds no ball and
    // does nothing.
    m_ballToTakeKey = entity ? entity->GetObjectKey() : "";
}

void TL_BallHandlingComponent::OnTakeBallEnd() {
    GameEntity* owner = GetOwner();
    GameEntity* ball = GetBallToTake();
    // An owner who already has the ball tag takes no second ball, so a repeated end signal has no
    // effect.
    if (!owner || !ball || owner->HasTag(kHasBallTag))
        return;
    // The holder is registered before the signals go out, so a handler that asks the ball manager
    // already finds the new one.
    TL_BallManager::GetInstance()->SetBallHolder(owner, ball);
    ball->Fire<VisVector_cl>(Signals::Teleport, GetBallHandPosition());
    ball->Fire<void>(Signals::MakeBallKinematic);
    owner->Fire<VisTypedEngineObject_cl*>(Signals::DisablePlayerBallCollision, ball);
    // Keepers are told when someone other than a keeper takes the active ball; other catches end
    // here.
    if (!ball->HasTag(kActiveBallTag) || owner->HasTag(kKeeperTag) || !WorldManager::HasInstance())
        return;
    for (GameEntity* keeper : WorldManager::GetInstance()->FindEntitiesByTag(kKeeperTag))
        keeper->Fire<VisTypedEngineObject_cl*>(Signals::PlayerAquiresBall, owner);
}

void TL_BallHandlingComponent::OnPreThink() {
    GameEntity* owner = GetOwner();
    if (!owner || !owner->HasTag(kHasBallTag))
        return;
    // Keeps the kinematic ball in the hand as the animation moves the bone.
    if (GameEntity* ball = TL_BallManager::GetInstance()->GetHeldBall(owner))
        ball->Fire<VisVector_cl>(Signals::MoveKinematicBall, GetBallHandPosition());
}

void TL_BallHandlingComponent::ReleaseHeldBall() {
    GameEntity* owner = GetOwner();
    // The ball is looked up through the manager, so a second call after a release finds nothing to
    // do. Callers that signal the ball afterwards hold their own pointer to it.
    GameEntity* ball = owner ? TL_BallManager::GetInstance()->GetHeldBall(owner) : nullptr;
    if (!ball)
        return;
    // The ball becomes dynamic before the manager gives it up, and the owner is then told to wait
    // for collision with this same ball.
    ball->Fire<void>(Signals::MakeBallDynamic);
    TL_BallManager::GetInstance()->ReleaseBall(owner, ball);
    owner->Fire<VisTypedEngineObject_cl*>(Signals::WaitForColActivation, ball);
}

void TL_BallHandlingComponent::OnThrowBallRelease(float) {
    GameEntity* owner = GetOwner();
    if (!owner)
        return;
    GameEntity* ball = TL_BallManager::GetInstance()->GetHeldBall(owner);
    if (ball && owner->HasTag(kHasBallTag) && owner->GetBoolAttribute(Attributes::allowTargeting)) {
        // The inner max keeps the upper limit from falling below the lower one, for which
        // std::clamp is undefined.
        m_keyTime = std::clamp(m_keyTime, m_minKeyTime, std::max(m_minKeyTime, m_maxKeyTime));
        // A blueprint without a key-time range throws at full strength once the key was held that long.
        float k = m_maxKeyTime > m_minKeyTime ? (m_keyTime - m_minKeyTime) / (m_maxKeyTime - m_minKeyTime) : 1.0f;
        const float cond = ReadAttribute(*owner, "CurrentCondition") * 0.01f;
        // With a key range of 0.2 to 1.2 and 0.7 held, k is 0.5. Condition 0.6 and influence 0.3
        // give the factor 0.7, so k becomes 0.35, and speeds from 1000 to 3000 give 1700.
        k *= std::max(cond, 1.0f - m_conditionSpeedInfluence);
        m_throwSpeed = m_minBallSpeed + (m_maxBallSpeed - m_minBallSpeed) * k;

        // The scatter grows with the cross: size 2 gives up to 8 units either way, drawn
        // separately for y and z.
        const float s = m_crossSize * 4.0f;
        const float ry = RandomFloat(-s, s);
        const float rz = RandomFloat(-s, s);
        const VisBaseEntity_cl* inner = GetInnerCross();
        const VisBaseEntity_cl* outer = GetOuterCross();
        const VisVector_cl innerPosition = inner ? inner->GetPosition() : VisVector_cl(0.0f, 0.0f, 0.0f);
        VisVector_cl aim(innerPosition.x, innerPosition.y + ry, innerPosition.z + rz);
        const VisVector_cl ownerPosition = owner->GetPosition();
        const VisVector_cl outerPosition = outer ? outer->GetPosition() : innerPosition;
        const float distance = Length(VisVector_cl(outerPosition.x - ownerPosition.x, outerPosition.y - ownerPosition.y,
                                                   outerPosition.z - ownerPosition.z));
        // From far away the throw goes at the middle of the goal, whatever the cross shows.
        if (distance > kLongThrowDistance && -m_initialPosSideY < aim.y && aim.y < m_initialPosSideY &&
            aim.z < 1.2f * m_initialPosUpZ)
            aim = VisVector_cl(aim.x, m_initialPosMidY, m_initialPosMidZ);
        // Scatter can push a low aim below zero height, so it is lifted back to z = 0.
        if (aim.z < 0.0f)
            aim.z = 0.0f;
        // The fourth component carries the speed along with the target point in one signal.
        aim.w = m_throwSpeed;
        // The ball is let go before the throw signal, so the throw acts on a dynamic ball that has
        // no holder.
        ReleaseHeldBall();
        ball->Fire<VisVector_cl>(Signals::ThrowBallToPoint, aim);
    }
    // Aiming ends here even when no ball was thrown. The reset comes last because it clears the
    // key time and speed and moves the crosses that the aim was read from.
    owner->SetBoolAttribute(Attributes::allowTargeting, false);
    ResetTargetCross();
}

void TL_BallHandlingComponent::OnPassBegin(VisTypedEngineObject_cl* receiver) {
    const auto* entity = dynamic_cast<const GameEntity*>(receiver);
    // As with the ball, an object that is no GameEntity empties the key, and PassBall then returns
    // early.
    m_receiverKey = entity ? entity->GetObjectKey() : "";
}

void TL_BallHandlingComponent::OnPassEnd() {
    GameEntity* owner = GetOwner();
    // Without an owner or a held ball this passes null, which PassBall tests.
    PassBall(owner ? TL_BallManager::GetInstance()->GetHeldBall(owner) : nullptr);
}

void TL_BallHandlingComponent::PassBall(GameEntity* ball) {
    GameEntity* receiver = GetReceiver();
    if (!ball || !receiver)
        return;
    // A receiver without motion records counts as standing still.
    const TL_PredictionComponent* prediction = receiver->GetComponentOfType<TL_PredictionComponent>();
    const VisVector_cl receiverVelocity = prediction ? prediction->GetVelocity() : VisVector_cl(0.0f, 0.0f, 0.0f);
    VisVector_cl velocity;
    VisVector_cl catchPoint;
    double flightTime = 0.0;
    // The interception is worked out before the ball is let go, so when there is no solution it
    // stays in the hand.
    if (!FindPassInterception(ball->GetPosition(), receiver->GetPosition(), receiverVelocity, kPassLead, velocity,
                              catchPoint, flightTime))
        return;
    ReleaseHeldBall();
    // The receiver learns the flight time and the ball before the ball starts. TakeBallBegin
    // stores the ball's key in the receiver's own component, where its later TakeBallEnd looks it
    // up.
    receiver->Fire<float>(Signals::SetBallFlightTimeTimePass, static_cast<float>(flightTime));
    receiver->Fire<VisTypedEngineObject_cl*>(Signals::TakeBallBegin, ball);
    ball->Fire<VisVector_cl>(Signals::PassBallOnPointUsingSpeedVec, velocity);
    // Hands the receiver the same velocity the interception was computed with, since the catch
    // point fits that motion.
    receiver->Fire<VisVector_cl>(Signals::OverrideMotionDelta, receiverVelocity);
    receiver->Fire<VisVector_cl>(Signals::StartTurningForPass, catchPoint);
    m_passTarget = catchPoint;
}

void TL_BallHandlingComponent::OnDropBall() {
    GameEntity* owner = GetOwner();
    GameEntity* ball = owner ? TL_BallManager::GetInstance()->GetHeldBall(owner) : nullptr;
    if (!ball || !owner->HasTag(kHasBallTag))
        return;
    // The query is a local object that the ball's side fills during Fire, and the answer is read
    // directly afterwards. If no actor comes back, the cast gives null and the ball is still
    // released.
    GenericSignalData query;
    ball->Fire<GenericSignalData*>(Signals::GetPhysicActor, &query);
    if (auto* actor = dynamic_cast<NxActor*>(query.GetObject(Attributes::GetPhysicActorAttrib)))
        actor->setLinearVelocity(VisVector_cl(0.0f, 0.0f, 0.0f));
    ReleaseHeldBall();
}

} // namespace QL
