/*
 * Decides each frame what a computer-controlled goalkeeper does and sends that as one
 * GoalKeeperAction signal. The state machine picks a state function, which resets the order and
 * tries blocks in its own priority: answer a threat, follow a held ball, return home, or hold. The
 * deciding block fills m_action, SendAction fires it, and SeekBall gives the agent a steering
 * target that the base class applies later in the same OnThink. m_action.kind outlives the frame,
 * because StateCatching continues the step begun before. Shots are read by ReadShot, which also
 * leaves its predictions and frames for the debug drawing.
 */
#include "Game/AI/Players/TL_AIKeeperComponent.h"

#include "Game/AI/Steering/AIAgent.h"
#include "Game/Components/TL_BallManager.h"
#include "Game/Components/TL_PredictionComponent.h"
#include "Game/States/TL_SelectionLogic.h"

#include "game/attributes/Attributes.h"
#include "game/core/Modules.h"
#include "game/entities/GameEntity.h"
#include "game/signals/Signals.h"
#include "game/support/CRand.h"
#include "game/support/MersenneTwister.h"

#include <platform/core/math/VisMath_cl.h>
#include <platform/core/render/VColorRef.h>
#include <platform/core/scene/VisGame_cl.h>

#include <algorithm>
#include <cmath>

namespace QL {

V_IMPLEMENT_DYNCREATE(TL_AIKeeperComponent, TL_AIBaseComponent, &g_tlSerializeModule)

namespace {

// The numbers must match the positions in the name tables of FSM.cpp, through which the debug text
// prints them.
enum : int { kStateInit = 0, kStateIdle = 12, kStateTraceBall = 34, kStateRecenter = 35, kStateCatching = 36 };
enum : int { kInputInit = 0, kInputWait = 6, kInputTraceBall = 24, kInputRecenter = 25, kInputCatch = 26 };

constexpr float kPi = 3.14159265358979f;

const AttributeId kReaction(kAttributeFloat, "Reaction");
const AttributeId kEye(kAttributeFloat, "Eye");
// Positions are multiplied by this value, so GuardPoint and Recenter depend on -1 for the negative
// half and 1 for the positive one.
const AttributeId kSide(kAttributeInt, "Side");
const AttributeId kTeam(kAttributeString, "Team");

float Length(const VisVector_cl& v) { return std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z); }

float Dot(const VisVector_cl& a, const VisVector_cl& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }

VisVector_cl Difference(const VisVector_cl& a, const VisVector_cl& b) {
    return VisVector_cl(a.x - b.x, a.y - b.y, a.z - b.z, 1.0f);
}

float Distance(const VisVector_cl& a, const VisVector_cl& b) { return Length(Difference(a, b)); }

// A zero vector stays zero.
VisVector_cl Unit(const VisVector_cl& v) {
    const float length = Length(v);
    if (length == 0.0f)
        return VisVector_cl(0.0f, 0.0f, 0.0f, 1.0f);
    return VisVector_cl(v.x / length, v.y / length, v.z / length, 1.0f);
}

VisVector_cl Scaled(const VisVector_cl& v, float f) { return VisVector_cl(v.x * f, v.y * f, v.z * f, 1.0f); }

// About z by the angle in radians.
VisVector_cl TurnedAboutZ(const VisVector_cl& v, float angle) {
    // A positive angle turns counter-clockwise: (1, 0) turned by π/2 becomes (0, 1). z is kept.
    const float c = std::cos(angle);
    const float s = std::sin(angle);
    return VisVector_cl(v.x * c - v.y * s, v.x * s + v.y * c, v.z, 1.0f);
}

bool IsFinite(const VisVector_cl& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

bool IsJumpShooter(const GameEntity* holder) { return holder->GetBoolAttribute(Attributes::IsInTheAir); }

} // namespace

// A reaction of 80 with a draw of 0.5 gives (100 - 80) × 0.5 / 100 = 0.1; a reaction of 100 gives
// no delay whatever the draw.
float ReactionDelay(float reaction, float draw) { return (100.0f - reaction) * draw / 100.0f; }

TL_AIKeeperComponent::TL_AIKeeperComponent() : m_fsm(this) {
    // The struct's defaults are 0, and a kind of 0 would survive ResetAction. Three times -1 is
    // the empty order.
    m_action.kind = -1;
    m_action.direction = -1;
    m_action.variant = -1;

    using Self = TL_AIKeeperComponent;
    // Both handlers are virtual, so the call through the base pointer reaches the override below
    // and EnterGame also builds the state table.
    Listen<TL_AIBaseComponent>(Signals::EnterGame, &TL_AIBaseComponent::OnEnterGame, this);
    Listen<TL_AIBaseComponent>(Signals::LeaveGame, &TL_AIBaseComponent::OnLeaveGame, this);
    Listen<Self, int>(Signals::ToggleDebugDisplay, &Self::OnToggleDebugDisplay, this);
    Listen<Self, VisVector_cl>(Signals::ThrowToGoalRegion, &Self::OnThrowToGoalRegion, this);
    Listen<Self, std::string>(Signals::AnimationEnded, &Self::OnAnimationEnded, this);
    Listen<Self, std::string>(Signals::AnimationStarted, &Self::OnAnimationStarted, this);
    Listen<Self>(Signals::NewRound, &Self::OnNewRound, this);
    Listen<Self, int>(Signals::MiniGameEvent, &Self::OnMiniGameEvent, this);

    Provide<VisVector_cl>(Signals::MoveTo);
    Provide<int>(Signals::ToggleDebugDisplay);
    Provide<VisVector_cl>(Signals::ThrowToGoalRegion);
    Provide<VisVector_cl>(Signals::ShootBallToPoint);
    Provide<GoalKeeperAction>(Signals::DoGoalKeeperAction);
    Provide<GoalKeeperAction>(Signals::StartKeeping);
    Provide<VisVector_cl>(Signals::Teleport);
}

TL_AIKeeperComponent::~TL_AIKeeperComponent() = default;

void TL_AIKeeperComponent::Serialize(VArchive& ar) {
    TL_AIBaseComponent::Serialize(ar);
    SerializeTail(ar);
}

bool TL_AIKeeperComponent::UpdateFSM() { return RunFSM(m_fsm); }

void TL_AIKeeperComponent::StartFSM() { StartMachine(m_fsm); }

void TL_AIKeeperComponent::OnEnterGame() {
    // The base call registers and initialises the agent first, because BuildStateTable ends by
    // starting the machine.
    TL_AIBaseComponent::OnEnterGame();
    BuildStateTable();
}

void TL_AIKeeperComponent::OnThink() {
    // Drawing comes after thinking, so it shows the predictions and targets of this frame. It also
    // runs while the AI is disabled, with the values stored last.
    TL_AIBaseComponent::OnThink();
    if (m_debugDraw)
        DrawDebug();
}

const char* TL_AIKeeperComponent::GetComponentName() const { return "TL_AIKeeperComponent"; }

void TL_AIKeeperComponent::BuildStateTable() {
    using Self = TL_AIKeeperComponent;
    // The functions are stored as members of the base class, which is valid here because the
    // machine's owner is this keeper object.
    const struct {
        int state;
        FsmStateFunction function;
    } states[] = {
        {kStateInit, static_cast<FsmStateFunction>(&Self::StateInit)},
        {kStateIdle, static_cast<FsmStateFunction>(&Self::StateIdle)},
        {kStateTraceBall, static_cast<FsmStateFunction>(&Self::StateTraceBall)},
        {kStateRecenter, static_cast<FsmStateFunction>(&Self::StateRecenter)},
        {kStateCatching, static_cast<FsmStateFunction>(&Self::StateCatching)},
    };
    // Each of the five states gets the same five transitions, so an answer leads to the same state
    // wherever it is given. AddState copies the record, which is why the transitions go in first.
    for (const auto& row : states) {
        FsmStateRecord record;
        record.stateId = row.state;
        record.function = row.function;
        m_fsm.AddTransition(record, kInputInit, kStateInit);
        m_fsm.AddTransition(record, kInputWait, kStateIdle);
        m_fsm.AddTransition(record, kInputTraceBall, kStateTraceBall);
        m_fsm.AddTransition(record, kInputRecenter, kStateRecenter);
        m_fsm.AddTransition(record, kInputCatch, kStateCatching);
        m_fsm.AddState(record);
    }
    StartFSM();
}

// ---- states ----

int TL_AIKeeperComponent::StateInit() {
    // Clears the steering, puts the agent where the entity stands, and answers WAIT, so the next
    // step runs StateIdle.
    AIAgent* agent = GetAgent();
    agent->GetParameters().ResetBehaviours();
    agent->PlaceAgent(GetEntityPosition(), GetEntityFacing());
    return kInputWait;
}

int TL_AIKeeperComponent::ThreatBlock(bool& decided) {
    // `decided` tells the caller whether the answer counts; the -1 returned with false is not an
    // input to pass on.
    decided = AssessThreat();
    if (!decided)
        return -1;
    // The steering target changes only when the order really went out.
    if (SendAction())
        SeekBall();
    // A step leads to CATCHING, where FollowUp continues it. A save or block leads back to IDLE,
    // and it does not matter that SendAction may have turned kind 3 into 2.
    return m_action.kind == 0 || m_action.kind == 1 ? kInputCatch : kInputWait;
}

int TL_AIKeeperComponent::TraceBlock(bool& decided) {
    decided = TraceBall();
    if (!decided)
        return -1;
    if (SendAction())
        SeekBall();
    return kInputTraceBall;
}

int TL_AIKeeperComponent::RecenterBlock(bool& decided) {
    decided = Recenter();
    if (!decided)
        return -1;
    // No SeekBall here: Recenter succeeds only while no ball in play is held, so there is no
    // holder to watch.
    SendAction();
    return kInputRecenter;
}

int TL_AIKeeperComponent::HoldBlock() {
    Hold();
    return kInputWait;
}

int TL_AIKeeperComponent::IdleDecision() {
    bool decided = false;
    int input = -1;
    // The order of the blocks is the priority. A shot or a jump-shooter comes before guarding, and
    // guarding before the way home; with the ball out of play only the last two blocks remain.
    if (IsBallInPlay()) {
        input = ThreatBlock(decided);
        if (decided)
            return input;
        input = TraceBlock(decided);
        if (decided)
            return input;
    }
    input = RecenterBlock(decided);
    if (decided)
        return input;
    return HoldBlock();
}

int TL_AIKeeperComponent::StateIdle() {
    ResetAction();
    return IdleDecision();
}

int TL_AIKeeperComponent::StateTraceBall() {
    ResetAction();
    GameEntity* ball = GetActiveBall();
    GameEntity* selected =
        TL_SelectionLogic::HasInstance() ? TL_SelectionLogic::GetInstance()->GetSelectedPlayer() : nullptr;
    // A free ball has no holder and so also differs from the selected player. The keeper then
    // holds for one step, and StateIdle judges the shot on the next.
    if (ball && selected && GetBallHolder(ball) != selected)
        return HoldBlock();
    return IdleDecision();
}

int TL_AIKeeperComponent::StateRecenter() {
    ResetAction();
    bool decided = false;
    // Here the way home is tried before the threat, unlike in IdleDecision. A free ball is
    // therefore judged only once the keeper is near home, while a held ball in play makes Recenter
    // decline at once.
    int input = RecenterBlock(decided);
    if (decided)
        return input;
    if (IsBallInPlay()) {
        input = ThreatBlock(decided);
        if (decided)
            return input;
        input = TraceBlock(decided);
        if (decided)
            return input;
    }
    return HoldBlock();
}

int TL_AIKeeperComponent::StateCatching() {
    ResetAction();
    if (IsBallInPlay()) {
        // FollowUp reads the kind left by the previous frame. When it declines it has set the kind
        // to -1, and guarding, recentering and holding are tried in turn.
        if (FollowUp()) {
            if (SendAction())
                SeekBall();
            if (m_action.kind == 0 || m_action.kind == 1)
                return kInputCatch;
            if (m_action.kind == 2 || m_action.kind == 3)
                return kInputWait;
        }
        bool decided = false;
        int input = TraceBlock(decided);
        if (decided)
            return input;
        input = RecenterBlock(decided);
        if (decided)
            return input;
    }
    return HoldBlock();
}

// ---- decisions ----

void TL_AIKeeperComponent::ResetAction() {
    // Kinds 0 and 1 are steps in progress and must survive, since FollowUp chooses its branch by
    // them. Direction and pace are worked out anew each frame.
    if (m_action.kind != 0 && m_action.kind != 1)
        m_action.kind = -1;
    m_action.direction = -1;
    m_action.variant = -1;
    m_recenterPoint.x = 0.0f;
    m_recenterPoint.y = 0.0f;
    m_recenterPoint.z = 0.0f;
}

GameEntity* TL_AIKeeperComponent::GetActiveBall() const {
    // A missing ball manager counts as having no ball, no holder and nothing held, so the
    // decisions need no separate test for it.
    return TL_BallManager::HasInstance() ? TL_BallManager::GetInstance()->GetActiveBall() : nullptr;
}

GameEntity* TL_AIKeeperComponent::GetBallHolder(const GameEntity* ball) const {
    return ball && TL_BallManager::HasInstance() ? TL_BallManager::GetInstance()->GetBallHolder(ball) : nullptr;
}

bool TL_AIKeeperComponent::IsBallHeld(const GameEntity* ball) const {
    return ball && TL_BallManager::HasInstance() && TL_BallManager::GetInstance()->IsBallHeld(ball);
}

VisVector_cl TL_AIKeeperComponent::GetPosition() const {
    const GameEntity* owner = GetOwner();
    if (!owner)
        return VisVector_cl(0.0f, 0.0f, 0.0f, 1.0f);
    const VisVector_cl& p = owner->GetPosition();
    return VisVector_cl(p.x, p.y, p.z, 1.0f);
}

VisVector_cl TL_AIKeeperComponent::GetFlatFacing() const {
    const GameEntity* owner = GetOwner();
    if (!owner)
        return VisVector_cl(0.0f, 0.0f, 0.0f, 1.0f);
    const VisVector_cl column = owner->GetRotationMatrix().GetColumn(1);
    // Dropping z leaves the vector shorter than 1 when the entity is tilted, so callers normalise
    // it or use only its angle.
    return VisVector_cl(-column.x, -column.y, 0.0f, 1.0f);
}

bool TL_AIKeeperComponent::IsBallInPlay() {
    GameEntity* ball = GetActiveBall();
    if (!ball)
        return false;
    const VisVector_cl& position = ball->GetPosition();
    // Coordinates that are not finite would spoil every distance computed from them. The ball is
    // sent to a fixed place, and for this call it counts as out of play.
    if (!IsFinite(position)) {
        ball->Fire<VisVector_cl>(Signals::Teleport, VisVector_cl(-1650.0f, 0.0f, 30.0f, 1.0f));
        return false;
    }
    return std::fabs(position.x) <= kFieldX && std::fabs(position.y) <= kFieldY;
}

bool TL_AIKeeperComponent::AssessThreat() {
    const GameEntity* owner = GetOwner();
    GameEntity* ball = GetActiveBall();
    const GameEntity* holder = GetBallHolder(ball);
    // Only an opponent counts: the holder is someone else, of another team, and in the air. The
    // null test has to stay first because the later ones read the holder.
    if (holder && holder != owner && holder->GetStringAttribute(kTeam) != owner->GetStringAttribute(kTeam) &&
        IsJumpShooter(holder)) {
        const VisVector_cl holderPosition = holder->GetPosition();
        const float d = Distance(holderPosition, GetPosition());
        // The nearer limit is tested first, so a holder inside both distances is blocked and not
        // approached. A block needs no direction and keeps the -1 of the reset.
        if (d < kBlockDistance) {
            m_action.kind = 3;
            m_action.variant = 2;
            return true;
        }
        if (d < kApproachDistance) {
            m_action.kind = 1;
            MoveTowards(holderPosition);
            // Set after MoveTowards, which may end in ChoosePace and overwrite the pace.
            m_action.variant = 2;
            return true;
        }
    }
    // A held ball is no shot, so the prediction is read only when the selection logic reports the
    // ball as free.
    if (!TL_SelectionLogic::HasInstance() || !TL_SelectionLogic::GetInstance()->IsBallFree())
        return false;
    const ShotZone zone = ReadShot();
    // The negated comparison also turns away a time that is not a number.
    if (!zone.seen || !(zone.prediction.timeToPlane < kLongestShot))
        return false;
    ReactToShot(zone);
    // ReactToShot sets kind -1 when the crossing time is not above 0, and that makes this false.
    return m_action.kind == 1 || m_action.kind == 2;
}

bool TL_AIKeeperComponent::FollowUp() {
    const GameEntity* owner = GetOwner();
    // A step towards a shot goes on only while the ball is free and the fresh reading still shows
    // a crossing soon enough. ReactToShot may then turn the step into a save.
    if (m_action.kind == 1) {
        if (TL_SelectionLogic::HasInstance() && TL_SelectionLogic::GetInstance()->IsBallFree()) {
            const ShotZone zone = ReadShot();
            // The zone is stored before it is tested, so an order sent after a lost shot carries
            // the empty zone and not the old one.
            m_action.zone = zone;
            if (zone.seen && zone.prediction.timeToPlane < kLongestShot) {
                ReactToShot(zone);
                return m_action.kind == 1 || m_action.kind == 2;
            }
        }
    } else if (m_action.kind == 0) {
        GameEntity* ball = GetActiveBall();
        const GameEntity* holder = GetBallHolder(ball);
        if (ball && !holder) {
            m_action.kind = 3;
            m_action.variant = 2;
            return true;
        }
        if (holder && holder != owner && holder->GetIntAttribute(kSide) != owner->GetIntAttribute(kSide) &&
            IsJumpShooter(holder)) {
            const VisVector_cl holderPosition = holder->GetPosition();
            const float d = Distance(holderPosition, GetPosition());
            if (d < kCatchingBlockDistance) {
                m_action.kind = 3;
                m_action.variant = 2;
                return true;
            }
            if (d < kCatchingApproachDistance) {
                m_action.kind = 0;
                MoveTowards(holderPosition);
                m_action.variant = 2;
                return true;
            }
        }
    }
    // Paths that found nothing to continue end here, which stops the old step from being taken up
    // again in the next frame.
    m_action.kind = -1;
    return false;
}

ShotZone TL_AIKeeperComponent::ReadShot() {
    GameEntity* ball = GetActiveBall();
    const VisVector_cl position = GetPosition();
    // Only distances from x = 0 are compared: a keeper at 1900 reads a ball at 1500 or at -1500,
    // but not one at 1950 behind him.
    if (!ball || !(std::fabs(position.x) > std::fabs(ball->GetPosition().x)))
        return ShotZone();
    const auto* prediction = ball->GetComponentOfType<TL_PredictionComponent>();
    if (!prediction)
        return ShotZone();

    const bool positive = position.x > 0.0f;
    ThrowInfo plane;
    // The first plane is the goal line of the half the keeper stands in. Its side axis flips with
    // the half, so columns mirror between the two goals.
    plane.upAxis = VisVector_cl(0.0f, 0.0f, 1.0f, 1.0f);
    plane.sideAxis = VisVector_cl(0.0f, positive ? -1.0f : 1.0f, 0.0f, 1.0f);
    plane.origin = VisVector_cl(positive ? kGoalLineX : -kGoalLineX, 0.0f, 0.0f, 1.0f);
    // The goal-line prediction uses a spread of 0 and only filters shots; the prediction on the
    // keeper's own frame below uses the Eye attribute.
    m_goalPrediction = prediction->PredictShot(plane, 0.0f);

    std::vector<size_t> candidates;
    const VisVector_cl& seen = m_goalPrediction.seenPoint;
    const bool onTarget = m_goalPrediction.valid && m_goalPrediction.timeToPlane > 0.0f &&
                          std::fabs(seen.y) < kOnTargetY && seen.z < kOnTargetZ;
    if (!onTarget) {
        m_frames.clear();
        m_seenPoints.clear();
        m_crossPoints.clear();
    } else {
        // One frame is built, in the keeper's own plane. The loops below take any number of
        // frames, with the lists sharing one index.
        m_frames = BuildFrames(1);
        const VisVector_cl zero(0.0f, 0.0f, 0.0f, 1.0f);
        m_seenPoints.assign(m_frames.size(), zero);
        m_crossPoints.assign(m_frames.size(), zero);
        m_zones.assign(m_frames.size(), ShotZone());
        // An Eye of 70 gives a spread of 0.3, and an Eye of 100 gives 0 like the goal-line
        // prediction.
        const float spread = (100.0f - GetOwner()->GetFloatAttribute(kEye)) / 100.0f;
        for (size_t i = 0; i < m_frames.size(); ++i) {
            const ShotPrediction shot = prediction->PredictShot(m_frames[i], spread);
            // Stored before the validity test, because DrawDebug uses the flag in it to skip this
            // zone. Only valid shots become candidates.
            m_zones[i].prediction = shot;
            if (!shot.valid)
                continue;
            m_seenPoints[i] = shot.seenPoint;
            m_crossPoints[i] = shot.crossPoint;
            const std::pair<int, int> cell = ComputeGoalZone(shot.seenPoint, m_frames[i]);
            m_zones[i].column = cell.first;
            m_zones[i].row = cell.second;
            candidates.push_back(i);
        }
    }

    const VisVector_cl facing = Unit(GetFlatFacing());
    // Starting at 0 with a strict comparison rules out frames that lie sideways to the keeper or
    // behind him.
    float best = 0.0f;
    const ShotZone* chosen = nullptr;
    for (size_t i : candidates) {
        // For facing (1, 0) the heading is (0, -1) and the normal (1, 0), so the single frame
        // scores 1.
        const float score = Dot(facing, m_frames[i].normal);
        if (score > best) {
            best = score;
            chosen = &m_zones[i];
        }
    }
    if (!chosen)
        return ShotZone();
    // A copy is marked as seen; the entries in m_zones keep seen at false.
    ShotZone result = *chosen;
    result.seen = true;
    return result;
}

void TL_AIKeeperComponent::RebuildOwnFrame() {
    // The heading is the facing turned by -90 degrees about z.
    const VisVector_cl facing = GetFlatFacing();
    const VisVector_cl heading = Unit(VisVector_cl(facing.y, -facing.x, 0.0f, 1.0f));
    // The side axis is one column long, so a multiple of it is a number of columns.
    m_ownFrame.sideAxis = Scaled(heading, kColumnWidth);
    m_ownFrame.yaw = std::atan(m_ownFrame.sideAxis.y / m_ownFrame.sideAxis.x);
    m_ownFrame.origin = GetPosition();
}

std::vector<ThrowInfo> TL_AIKeeperComponent::BuildFrames(int count) {
    RebuildOwnFrame();
    const VisVector_cl heading = Unit(m_ownFrame.sideAxis);
    VisVector_cl origin = GetPosition();
    // Frames for predictions stand on the ground, while m_ownFrame keeps the keeper's own height.
    origin.z = 0.0f;
    std::vector<ThrowInfo> frames;
    for (int i = 0; i < count; ++i) {
        // The frames are spread evenly over a full turn: a count of 4 gives 0, 90, 180 and 270
        // degrees, and a count of 1 gives only the heading.
        const float angle = static_cast<float>(i) * 2.0f * kPi / static_cast<float>(count);
        VisVector_cl turned = TurnedAboutZ(heading, angle);
        turned.z = 0.0f;
        turned = Unit(turned);
        ThrowInfo frame;
        frame.upAxis = VisVector_cl(0.0f, 0.0f, kRowHeight, 1.0f);
        frame.sideAxis = Scaled(turned, kColumnWidth);
        frame.normal = TurnedAboutZ(turned, kPi / 2.0f);
        frame.yaw = angle + m_ownFrame.yaw;
        frame.origin = origin;
        frames.push_back(frame);
    }
    return frames;
}

void TL_AIKeeperComponent::ReactToShot(const ShotZone& zone) {
    m_action.zone = zone;
    const ShotPrediction& shot = zone.prediction;
    // Without a crossing ahead the order and the drawn target are emptied, and the callers see
    // this by kind -1.
    if (!(shot.timeToPlane > 0.0f)) {
        m_action.kind = -1;
        m_shotTarget = VisVector_cl(0.0f, 0.0f, 0.0f, 1.0f);
        return;
    }
    m_shotTarget = shot.seenPoint;
    // The delay is drawn again on each call, so the moment of the save varies. A Reaction of 60
    // shortens the dive window by 0.4 times the draw.
    const float delay = ReactionDelay(GetOwner()->GetFloatAttribute(kReaction), RandomFloat(0.0f, kLargestDelay));
    // A save needs both a column within reach and little time left. Until then the keeper steps,
    // and later frames ask again.
    if (std::abs(zone.column) <= kDiveColumns && shot.timeToPlane < kDiveTime - delay) {
        m_action.kind = 2;
        m_action.variant = 2;
        return;
    }
    m_action.kind = 1;
    // For a high shot he heads for the crossing on the goal line at the fastest pace, set last
    // because MoveTowards may choose another.
    if (shot.seenPoint.z > kHighShot || zone.row > 2) {
        MoveTowards(m_goalPrediction.seenPoint);
        m_action.variant = 2;
    } else {
        const VisVector_cl& side = shot.frame.sideAxis;
        const float column = static_cast<float>(zone.column);
        MoveTowards(VisVector_cl(shot.seenPoint.x - side.x * column, shot.seenPoint.y - side.y * column, 0.0f, 1.0f));
    }
}

void TL_AIKeeperComponent::MoveTowards(const VisVector_cl& target) {
    const VisVector_cl position = GetPosition();
    const VisVector_cl offset = Difference(target, position);
    // Close enough means standing. ChoosePace is skipped, so the pace keeps the value it had
    // before the call.
    if (Length(offset) < kNearTarget) {
        m_action.direction = 0;
        return;
    }
    const VisVector_cl facing = GetFlatFacing();
    // The angle is in degrees and has no sign, so the sign of c tells right from left.
    const float a = VisMath_cl::AngleBetweenVectors(offset, facing);
    // With facing (0, 1) and offset (1, 1) the angle is 45 and c is 1, which gives direction 2,
    // front right. Offset (-1, 0) gives 90 and c = -1, so direction 5, left.
    const float c = offset.x * facing.y - offset.y * facing.x;
    if (std::fabs(a) < 15.0f)
        m_action.direction = 3;
    else if (a < 60.0f)
        m_action.direction = c > 0.0f ? 2 : 4;
    else if (a < 100.0f)
        m_action.direction = c > 0.0f ? 1 : 5;
    else if (a < 150.0f)
        m_action.direction = c > 0.0f ? 8 : 6;
    else
        m_action.direction = 7;
    ChoosePace();
}

void TL_AIKeeperComponent::ChoosePace() {
    GameEntity* ball = GetActiveBall();
    // This test also rules out a null ball, which the distance below relies on.
    if (!IsBallInPlay()) {
        m_action.variant = -1;
        return;
    }
    // A held ball calls for the fastest pace at any distance; the bands below are for a loose
    // ball.
    if (IsBallHeld(ball)) {
        m_action.variant = 2;
        return;
    }
    const float d = Distance(GetPosition(), ball->GetPosition());
    // The limits belong to the faster class: 2000 gives 0, 1800 gives 0, 1500 gives 1 and 1000
    // gives 2.
    if (d > 2000.0f)
        m_action.variant = -1;
    else if (d > 1600.0f)
        m_action.variant = 0;
    else if (d > 1000.0f)
        m_action.variant = 1;
    else
        m_action.variant = 2;
}

bool TL_AIKeeperComponent::TraceBall() {
    GameEntity* ball = GetActiveBall();
    if (!IsBallInPlay() || !IsBallHeld(ball))
        return false;
    const VisVector_cl position = GetPosition();
    const VisVector_cl ballPosition = ball->GetPosition();
    const bool keeperPositive = position.x > 0.0f;
    const bool ballPositive = ballPosition.x > 0.0f;
    // Guarding is for a ball held in the keeper's own half; x = 0 counts as the negative half.
    if (keeperPositive != ballPositive)
        return false;
    // Converted to radians, the unit in which kGuardFacing is compared.
    const float a = VisMath_cl::AngleBetweenVectors(GetFlatFacing(), Difference(ballPosition, position)) * kPi / 180.0f;
    const VisVector_cl target = GuardPoint(ballPosition.y);
    // A keeper who is well placed but faces away also gets an order. Its direction may be 0, but
    // the answer is true, so TraceBlock goes on to SeekBall and the agent gets the ball as its
    // target.
    if (Distance(position, target) > kGuardPosition || a > kGuardFacing) {
        MoveTowards(target);
        return true;
    }
    return false;
}

VisVector_cl TL_AIKeeperComponent::GuardPoint(float ballY) const {
    const float s = static_cast<float>(GetOwner()->GetIntAttribute(kSide));
    const float g = s < 0.0f ? -kGoalLineX : kGoalLineX;
    // The clamp keeps f within the half-width; beyond it the root below would be taken of a
    // negative number.
    const float y = std::min(std::max(ballY, -kGuardBallY), kGuardBallY);
    const float f = y * kGuardHalfWidth / kGuardBallY;
    // The guard points form a half ellipse in front of the goal. A ball at y = 0 puts the keeper
    // the full depth out, one at half of kGuardBallY about 0.87 of it, and one at the limit or
    // beyond puts him on the goal line.
    return VisVector_cl(g - s * kGuardDepth * std::sqrt(1.0f - f * f / (kGuardHalfWidth * kGuardHalfWidth)), f, 0.0f,
                        1.0f);
}

bool TL_AIKeeperComponent::Recenter() {
    const float s = static_cast<float>(GetOwner()->GetIntAttribute(kSide));
    const VisVector_cl home(s * kHomeX, 0.0f, 0.0f, 1.0f);
    // Already at home: declining lets the caller go on to its next block.
    if (Distance(GetPosition(), home) < kNearTarget)
        return false;
    if (IsBallInPlay() && IsBallHeld(GetActiveBall()))
        return false;
    // Kept for the debug cube only until ResetAction zeroes it at the start of the next state
    // function.
    m_recenterPoint.x = home.x;
    m_recenterPoint.y = home.y;
    m_recenterPoint.z = home.z;
    MoveTowards(home);
    // ChoosePace answers -1 for a distant ball or one out of play. The way home still needs a
    // pace, so the slowest is used.
    if (m_action.variant == -1)
        m_action.variant = 0;
    return true;
}

void TL_AIKeeperComponent::Hold() {
    AIAgentData& data = GetAgent()->GetData();
    data.m_bMoving = false;
    data.m_fSpeedScale = 1.0f;
    m_action.kind = -1;
    m_action.direction = 0;
    // Called directly because no MoveTowards runs here to set the pace.
    ChoosePace();
    if (SendAction())
        SeekBall();
}

bool TL_AIKeeperComponent::SendAction() {
    if (!GetAgent()->GetData().m_bAiEnabled)
        return false;
    // In these three states no order goes out, and callers that test the answer leave the steering
    // target alone.
    const int state = GetOwner()->GetIntAttribute(Attributes::KeeperState);
    if (state == 2 || state == 3 || state == 4)
        return false;
    // A share of the blocks becomes saves: with a limit of 69, the remainders 70 to 99 would do
    // so. The change stays in m_action, where the callers read it when choosing their answer.
    if (m_action.kind == 3 && CRand::Next() % 100 > kBlockAsDive)
        m_action.kind = 2;
    Fire<GoalKeeperAction>(Signals::DoGoalKeeperAction, m_action);
    return true;
}

void TL_AIKeeperComponent::SeekBall() {
    GameEntity* ball = GetActiveBall();
    // With no held ball in play the target falls back to the origin, midway between the two goal
    // lines.
    if (!IsBallInPlay() || !IsBallHeld(ball)) {
        StopSeekingBall();
        return;
    }
    BehaviourParameters& parameters = GetAgent()->GetParameters();
    // Other behaviours are reset first, so seeking is the one wish the agent follows. The target
    // is converted because agent vectors have y and z swapped.
    parameters.ResetBehaviours();
    parameters.EnableBehaviour(SEEKFORTARGET_BEHAVIOR, 0.01f);
    parameters.m_target.m_targetPoint = ToSteer(ball->GetPosition());
}

void TL_AIKeeperComponent::StopSeekingBall() {
    BehaviourParameters& parameters = GetAgent()->GetParameters();
    parameters.ResetBehaviours();
    parameters.EnableBehaviour(SEEKFORTARGET_BEHAVIOR, 0.01f);
    parameters.m_target.m_targetPoint = kSteerZero;
}

void TL_AIKeeperComponent::OnToggleDebugDisplay(int value) { m_debugDraw = value > 0; }

void TL_AIKeeperComponent::OnThrowToGoalRegion(VisVector_cl v) {
    RebuildOwnFrame();
    // The shot goes at the goal of the keeper's half. The sign mirrors the columns too: v.x = 1
    // means y = -kColumnWidth at the positive goal and +kColumnWidth at the negative one.
    const float s = GetPosition().x > 0.0f ? 1.0f : -1.0f;
    GameEntity* ball = GetActiveBall();
    if (!ball)
        return;
    ball->Fire<VisVector_cl>(Signals::ShootBallToPoint,
                             VisVector_cl(s * kGoalLineX, -kColumnWidth * s * v.x, kRowHeight * v.z, 100.0f));
}

// ---- debug display ----

void TL_AIKeeperComponent::DrawRect(const VisVector_cl& a, const VisVector_cl& b, float bottom, float top,
                                    unsigned char red, unsigned char green, unsigned char blue) const {
    // The corners run around the rectangle, so joining each to the next, and the last to the
    // first, closes it.
    const VisVector_cl corners[4] = {VisVector_cl(a.x, a.y, bottom), VisVector_cl(b.x, b.y, bottom),
                                     VisVector_cl(b.x, b.y, top), VisVector_cl(a.x, a.y, top)};
    for (int i = 0; i < 4; ++i)
        Vision::Game.DrawSingleLine(corners[i], corners[(i + 1) % 4], red, green, blue);
}

void TL_AIKeeperComponent::DrawDebug() {
    // Green marks the last shot target and magenta the way home; either lies at the origin after
    // it has been zeroed.
    Vision::Game.DrawCube(m_shotTarget, 15.0f, VColorRef(0, 255, 0, 255));
    Vision::Game.DrawCube(m_recenterPoint, 15.0f, VColorRef(255, 0, 255, 255));
    RebuildOwnFrame();
    // RebuildOwnFrame leaves the up axis alone, so it is set here.
    m_ownFrame.upAxis = VisVector_cl(0.0f, 0.0f, kRowHeight, 1.0f);

    const VisVector_cl position = GetPosition();
    const float goalX = position.x > 0.0f ? kGoalLineX : (position.x < 0.0f ? -kGoalLineX : 0.0f);
    DrawRect(VisVector_cl(goalX, -200.0f, 0.0f), VisVector_cl(goalX, 200.0f, 0.0f), 0.0f, 250.0f, 0, 0, 255);

    const VisVector_cl& side = m_ownFrame.sideAxis;
    auto cellCorner = [&](const VisVector_cl& origin, const VisVector_cl& axis, float columns) {
        return VisVector_cl(origin.x + axis.x * columns, origin.y + axis.y * columns, origin.z);
    };
    for (int row = 0; row < 3; ++row)
        for (int column = 0; column < 5; ++column) {
            // Left edges run from -2.5 to 1.5 columns, which centres column 0 on the keeper.
            const float left = -2.5f + static_cast<float>(column);
            DrawRect(cellCorner(position, side, left), cellCorner(position, side, left + 1.0f),
                     position.z + kRowHeight * static_cast<float>(row),
                     position.z + kRowHeight * static_cast<float>(row + 1), 220, 220, 220);
        }

    // The rest shows a shot, so it is left out while no crossing of the goal line lies ahead.
    if (!m_goalPrediction.valid || !(m_goalPrediction.timeToPlane > 0.0f))
        return;
    for (const ThrowInfo& frame : m_frames)
        DrawRect(cellCorner(frame.origin, frame.sideAxis, -1.5f), cellCorner(frame.origin, frame.sideAxis, 1.5f),
                 frame.origin.z, frame.origin.z + 3.0f * frame.upAxis.z, 220, 220, 220);
    for (const ShotZone& zone : m_zones) {
        if (!zone.prediction.valid)
            continue;
        const ThrowInfo& frame = zone.prediction.frame;
        // Green marks rows 0 to 2 in columns -2 to 2, grey the other cells. These limits are
        // literals and do not follow kDiveColumns.
        const bool diveable = zone.row >= 0 && zone.row <= 2 && std::abs(zone.column) < 3;
        const float left = static_cast<float>(zone.column) - 0.5f;
        const float bottom = frame.origin.z + frame.upAxis.z * static_cast<float>(zone.row);
        DrawRect(cellCorner(frame.origin, frame.sideAxis, left), cellCorner(frame.origin, frame.sideAxis, left + 1.0f),
                 bottom, bottom + frame.upAxis.z, diveable ? 0 : 220, diveable ? 255 : 220, diveable ? 0 : 220);
    }
    const VisVector_cl half5(5.0f, 5.0f, 5.0f);
    // Grey boxes are perceived crossings, the blue ones below computed crossings. A frame without
    // a valid shot has its boxes at the origin.
    for (const VisVector_cl& point : m_seenPoints)
        Vision::Game.DrawSimpleBox(point - half5, point + half5, VColorRef(220, 220, 220, 128));
    for (const VisVector_cl& point : m_crossPoints)
        Vision::Game.DrawSimpleBox(point - half5, point + half5, VColorRef(0, 0, 255, 255));
    const VisVector_cl half8(8.0f, 8.0f, 8.0f);
    const VisVector_cl& seen = m_goalPrediction.seenPoint;
    // The larger yellow box is the perceived crossing of the goal line.
    Vision::Game.DrawSimpleBox(seen - half8, seen + half8, VColorRef(255, 255, 0, 255));
}

} // namespace QL
