/*
 * Plays an entity's skeletal animations: a configuration supplies states, sequences and layers,
 * and a mixer graph blends the layers into the final pose. Entering a state starts its immediate
 * sequences, and signals start, blend or end others. A sequence moves from m_running to m_ended
 * when it ends and is really stopped at the next flush, so handlers can still bring it back. The
 * mixer must exist before a state is entered, and the state must be left before the mixer goes.
 * Signal handlers may call back into the component, which is why loops run over copies and recheck
 * membership.
 */
#include "game/components/AnimationComponent.h"

#include "game/animation/AnimationConfigManager.h"
#include "game/core/Modules.h"
#include "game/entities/Blueprint.h"
#include "game/entities/GameEntity.h"
#include "game/signals/Signals.h"
#include "game/support/ProblemReporter.h"

#include <platform/base/VArchive.h>
#include <platform/core/animation/VisAnimConfig_cl.h>

#include <algorithm>

namespace QL {

V_IMPLEMENT_DYNCREATE(AnimationComponent, IEntityComponent, &g_qlAuxiliaryModule)

namespace {

// A sequence counts as faded out at or below this weight.
constexpr float kFadedOut = 1e-7f;

using SequenceList = std::vector<VSmartPtr<AnimationSequence>>;

// Matches by object identity, not by name, since different states may hold sequences of the same
// name.
SequenceList::iterator Find(SequenceList& list, const AnimationSequence* sequence) {
    return std::find_if(list.begin(), list.end(),
                        [sequence](const VSmartPtr<AnimationSequence>& entry) { return entry.GetPtr() == sequence; });
}

bool Contains(const SequenceList& list, const AnimationSequence* sequence) {
    return std::any_of(list.begin(), list.end(),
                       [sequence](const VSmartPtr<AnimationSequence>& entry) { return entry.GetPtr() == sequence; });
}

} // namespace

// Connects the lifecycle, per-frame and control signals to their handlers. The type given to
// Listen is the payload the handler takes, so both have to change together.
AnimationComponent::AnimationComponent() : m_eventReceiver(std::make_unique<AnimationEventReceiver>(this)) {
    Listen<AnimationComponent>(Signals::EnterGame, &AnimationComponent::OnEnterGame, this);
    Listen<AnimationComponent>(Signals::LeaveGame, &AnimationComponent::OnLeaveGame, this);
    Listen<AnimationComponent>(Signals::PreThink, &AnimationComponent::OnPreThink, this);
    Listen<AnimationComponent>(Signals::Think, &AnimationComponent::OnThink, this);
    Listen<AnimationComponent>(Signals::EnterLimbo, &AnimationComponent::OnEnterLimbo, this);
    Listen<AnimationComponent>(Signals::LeaveLimbo, &AnimationComponent::OnLeaveLimbo, this);
    Listen<AnimationComponent>(Signals::ModelChanged, &AnimationComponent::OnModelChanged, this);
    Listen<AnimationComponent, std::string>(Signals::SetAnimation, &AnimationComponent::OnSetAnimation, this);
    Listen<AnimationComponent, std::string>(Signals::SetAnimationState, &AnimationComponent::OnSetAnimationState, this);
    Listen<AnimationComponent, float>(Signals::SetAnimationSpeed, &AnimationComponent::OnSetAnimationSpeed, this);
    Listen<AnimationComponent>(Signals::StopAllAnimations, &AnimationComponent::OnStopAllAnimations, this);
    Listen<AnimationComponent, std::string>(Signals::StopAllLayerAnimations,
                                            &AnimationComponent::OnStopAllLayerAnimations, this);
    Listen<AnimationComponent, std::string>(Signals::BlendOutAllLayerAnimations,
                                            &AnimationComponent::OnBlendOutAllLayerAnimations, this);
    Listen<AnimationComponent, float>(Signals::GameTimeFactorChanged, &AnimationComponent::OnGameTimeFactorChanged,
                                      this);

    Provide<std::string>(Signals::SetAnimation);
    Provide<std::string>(Signals::SetAnimationState);
    Provide<void>(Signals::StopAllAnimations);
    Provide<std::string>(Signals::StopAllLayerAnimations);
    Provide<std::string>(Signals::BlendOutAllLayerAnimations);
    Provide<std::string>(Signals::AnimationStarted);
    Provide<std::string>(Signals::AnimationEnded);
    Provide<std::string>(Signals::AnimationEvent);
}

AnimationComponent::~AnimationComponent() {
    // Ended sequences still carry the listener until they are flushed, so both lists are walked.
    // The receiver dies with this component, while a sequence may live on through other
    // references.
    for (const SequenceList* list : {&m_running, &m_ended}) {
        for (const VSmartPtr<AnimationSequence>& sequence : *list)
            sequence->RemoveEventListener(m_eventReceiver.get());
    }
    m_running.clear();
    m_ended.clear();
}

// ---- set-up and lifetime ----

void AnimationComponent::SetupFromBlueprint(const Blueprint& properties) {
    properties.GetString("start_state", m_startState);
    std::string config;
    properties.GetString("config", config, std::string());
    // The same configuration name rebuilds nothing. A new start state alone takes effect the next
    // time a state has to be chosen from scratch.
    if (config != m_configName)
        Reconfigure(config);
}

// Swaps the configuration. The old state and mixer are taken down first, because that work needs
// the old layers and sequences, which Load replaces. A component that was not set up only gets the
// new data.
void AnimationComponent::Reconfigure(const std::string& configName) {
    const bool wasSetUp = m_setUp;
    if (wasSetUp) {
        LeaveState();
        DestroyMixer();
    }
    // The old state belongs to the previous configuration; with none set, EnterState picks the
    // start state from the new one.
    m_pCurrentState = nullptr;
    m_configName = configName;
    AnimationConfigManager::GetInstance()->Load(m_configName, m_states, m_layers);
    if (wasSetUp) {
        CreateMixer();
        EnterState();
    }
}

void AnimationComponent::OnAttached() {
    // The mixer comes first, because StartSequence gives up without a top mixer.
    CreateMixer();
    EnterState();
}

void AnimationComponent::OnDetached() {
    LeaveState();
    DestroyMixer();
}

// Builds the graph from the layers up to the final result. Each early return leaves m_setUp false,
// so OnEnterGame tries again, for instance when the entity had no mesh on attachment.
void AnimationComponent::CreateMixer() {
    GameEntity* owner = GetOwner();
    VisModel_cl* mesh = owner ? owner->GetMesh() : nullptr;
    VisSkeleton_cl* skeleton = mesh ? mesh->GetSkeleton() : nullptr;
    if (!skeleton)
        return;

    VisAnimFinalSkeletalResult_cl* finalResult = nullptr;
    VSmartPtr<VisAnimConfig_cl> config = VisAnimConfig_cl::CreateSkeletalConfig(mesh, &finalResult);
    if (!config || !finalResult)
        return;
    config->SetFlags(config->GetFlags() ^ VIS_ANIMCONFIG_FLAG8);
    owner->SetAnimConfig(config);

    m_spTopMixer = new VisAnimLayerMixerNode_cl(skeleton);
    finalResult->SetSkeletalAnimInput(m_spTopMixer);

    for (const VSmartPtr<AnimationLayer>& layer : m_layers) {
        layer->CreateMixer(mesh);
        // Base layers contribute fully from the start; the others begin at weight 0 and stay
        // without effect until they are eased in.
        const int input = m_spTopMixer->AddMixerInput(layer->GetMixer(), layer->IsBase() ? 1.0f : 0.0f);
        layer->SetInputIndex(input);
        layer->SetParentMixer(m_spTopMixer);
        // An empty mask or an unknown bone name gives -1, and the layer then gets no bone mask.
        // Otherwise the named bone and those below it weigh 1 and the rest stay at 0.
        const int bone = layer->GetMask().empty() ? -1 : skeleton->GetBoneIndexByName(layer->GetMask().c_str());
        if (bone != -1) {
            std::vector<float> weights(static_cast<size_t>(skeleton->GetBoneCount()), 0.0f);
            skeleton->SetBoneWeightRecursive(1.0f, bone, weights.data());
            m_spTopMixer->ApplyPerBoneWeightingMask(input, skeleton->GetBoneCount(), weights.data());
        }
    }
    m_setUp = true;
}

// Resets the layers before releasing the top mixer, which they were given as their parent. Callers
// leave the state first, so that no sequence still plays in the graph.
void AnimationComponent::DestroyMixer() {
    for (const VSmartPtr<AnimationLayer>& layer : m_layers)
        layer->Reset();
    if (m_spTopMixer) {
        m_spTopMixer->CleanUp();
        m_spTopMixer = nullptr;
    }
    m_setUp = false;
}

// ---- states ----

AnimationState* AnimationComponent::FindState(const std::string& name) const {
    auto it = m_states.find(name);
    return it == m_states.end() ? nullptr : it->second.GetPtr();
}

// Falls back to the configured start state. The result may still be null when the configuration
// has no state of that name.
void AnimationComponent::EnsureState() {
    if (!m_pCurrentState)
        m_pCurrentState = FindState(m_startState);
}

// Gives a state without immediate sequences something to play by marking its default one. A single
// immediate sequence is enough to leave the state as configured.
void AnimationComponent::MarkDefaultSequence() {
    if (!m_pCurrentState)
        return;
    for (const auto& entry : m_pCurrentState->GetSequences()) {
        if (entry.second->IsImmediate())
            return;
    }
    if (AnimationSequence* sequence = m_pCurrentState->GetDefaultSequence())
        sequence->SetImmediate(true);
}

// Activates the current or start state and starts its immediate sequences. Without a skeleton it
// returns before choosing a state, so a later call can still do so.
void AnimationComponent::EnterState() {
    GameEntity* owner = GetOwner();
    VisModel_cl* mesh = owner ? owner->GetMesh() : nullptr;
    if (!mesh || !mesh->GetSkeleton())
        return;
    EnsureState();
    MarkDefaultSequence();
    // The local reference keeps the state alive while handlers run, even if one of them switches
    // to another state.
    VSmartPtr<AnimationState> state = m_pCurrentState;
    if (!state)
        return;
    if (!state->IsActive())
        state->Activate(mesh);
    // Collected beforehand, because starting a sequence runs handlers that may touch the state's
    // sequences.
    SequenceList immediate;
    for (const auto& entry : state->GetSequences()) {
        if (entry.second->IsImmediate())
            immediate.push_back(entry.second);
    }
    for (const VSmartPtr<AnimationSequence>& sequence : immediate) {
        // A handler of AnimationStarted may have changed the state.
        if (m_pCurrentState != state.GetPtr())
            break;
        // Checked again, since an earlier start or its handlers may have cleared the mark.
        if (sequence->IsImmediate())
            StartSequence(sequence);
    }
}

void AnimationComponent::LeaveState() {
    // Handlers of AnimationEnded may start sequences while the state is left: they are ended in a second round, and
    // whatever a second round of handlers starts is stopped without further signals.
    for (int round = 0; round < 2 && !m_running.empty(); ++round) {
        EndAllSequences();
        FlushEndedSequences();
    }
    // Takes the leftovers out of the member list first and stops them directly, so AnimationEnded
    // is not fired for them.
    SequenceList left;
    left.swap(m_running);
    for (const VSmartPtr<AnimationSequence>& sequence : left) {
        sequence->Stop();
        sequence->RemoveEventListener(m_eventReceiver.get());
    }
    if (m_pCurrentState) {
        if (m_pCurrentState->IsActive())
            m_pCurrentState->Deactivate();
        m_pCurrentState = nullptr;
    }
}

// Leaves the current state and enters the named one; naming the current state restarts it. An
// unknown name finds no state, and EnterState then falls back to the start state.
void AnimationComponent::ChangeState(const std::string& name) {
    LeaveState();
    m_pCurrentState = FindState(name);
    MarkDefaultSequence();
    EnterState();
}

// ---- sequences ----

bool AnimationComponent::IsRunning(const AnimationSequence* sequence) const { return Contains(m_running, sequence); }

bool AnimationComponent::IsEnded(const AnimationSequence* sequence) const { return Contains(m_ended, sequence); }

// Searches only the current state, so a sequence of another state cannot be played by name until
// that state is entered.
AnimationSequence* AnimationComponent::FindSequence(const std::string& name) const {
    return (m_pCurrentState && !name.empty()) ? m_pCurrentState->FindSequence(name) : nullptr;
}

void AnimationComponent::PlaySequenceByName(const std::string& name) {
    if (AnimationSequence* sequence = FindSequence(name))
        StartSequence(sequence);
}

// Starts a sequence, or revives one that is ending, and fades out its rivals on the same layer.
// Signals go out only for a fresh start; a sequence already in the mixer is turned back up without
// AnimationStarted.
void AnimationComponent::StartSequence(AnimationSequence* sequence) {
    if (!sequence)
        return;
    if (!QL_REPORT_CHECK(REPORT_BAD_CONFIGURATION, sequence->HasControl(),
                         "AnimationComponent: the sequence '%s' (engine sequence '%s') of configuration '%s' is not "
                         "in the model; it is not started",
                         sequence->GetName().c_str(), sequence->GetSequenceName().c_str(), m_configName.c_str()))
        return;
    if (!m_spTopMixer)
        return;
    // Holds a reference, because handlers may make the lists or the configuration drop theirs.
    VSmartPtr<AnimationSequence> keep = sequence;

    // A sequence ended since the last flush is still in the mixer. Taking it off m_ended keeps the
    // next flush from stopping it, and it simply counts as running again.
    auto ended = Find(m_ended, sequence);
    if (ended != m_ended.end()) {
        m_ended.erase(ended);
        if (!IsRunning(sequence))
            m_running.push_back(sequence);
    }

    // An input of -1 marks a sequence that has no place in the mixer yet. The signal goes out
    // before the start, so handlers see it while it is not yet playing.
    if (sequence->GetMixerInput() == -1) {
        OnSequenceStarted(sequence);
        // The handlers may have left the state, torn the graph down or started the sequence themselves.
        if (!sequence->HasControl() || !m_spTopMixer)
            return;
        // If a handler has started this same sequence, it has an input by now, and a second start
        // would add the listener again.
        if (sequence->GetMixerInput() == -1) {
            sequence->Start();
            sequence->EaseIn(sequence->GetBlendTime());
            sequence->AddEventListener(m_eventReceiver.get());
            m_spTopMixer->UpdateState(0.0f);
            if (!IsRunning(sequence))
                m_running.push_back(sequence);
        }
    } else {
        // Turns a fade-out around with the sequence's own blend time; one that is already easing
        // in is left alone.
        if (sequence->GetEaseValue() <= 1.0f && !sequence->IsEasingIn())
            sequence->EaseIn(sequence->GetBlendTime());
        if (sequence->GetControl()->IsPaused())
            sequence->Play();
    }

    // Cross-fades within the layer: the others lose weight over the time the new one gains it.
    // They stay in m_running until OnThink finds them faded out and ends them.
    const SequenceList others = m_running;
    for (const VSmartPtr<AnimationSequence>& other : others) {
        if (other.GetPtr() != sequence && other->GetLayer() == sequence->GetLayer() && IsRunning(other))
            other->EaseOut(sequence->GetBlendTime());
    }
}

// Books the end and tells the listeners, but does not stop the sequence; FlushEndedSequences does
// that. A sequence that is not running is ignored, so ending it twice fires AnimationEnded once.
void AnimationComponent::EndSequence(AnimationSequence* sequence) {
    auto it = Find(m_running, sequence);
    if (it == m_running.end())
        return;
    VSmartPtr<AnimationSequence> keep = sequence;
    // Booked before the handlers run, so that one restarting or ending the sequence sees where it stands.
    m_running.erase(it);
    if (!IsEnded(sequence))
        m_ended.push_back(sequence);
    OnSequenceEnded(sequence);
    OnSequenceFinished(sequence);
}

void AnimationComponent::EndSequenceByName(const std::string& name) {
    if (AnimationSequence* sequence = FindSequence(name))
        EndSequence(sequence);
}

void AnimationComponent::EndAllSequences() {
    // Works on a copy, because EndSequence erases from m_running.
    const SequenceList running = m_running;
    for (const VSmartPtr<AnimationSequence>& sequence : running)
        EndSequence(sequence);
}

// Carries out the ends booked by EndSequence. The list is swapped out first, so anything ended
// during the loop waits for the next flush.
void AnimationComponent::FlushEndedSequences() {
    SequenceList ended;
    ended.swap(m_ended);
    for (const VSmartPtr<AnimationSequence>& sequence : ended) {
        sequence->Stop();
        sequence->RemoveEventListener(m_eventReceiver.get());
    }
}

// ---- hooks ----

void AnimationComponent::OnSequenceStarted(AnimationSequence* sequence) {
    Fire<std::string>(Signals::AnimationStarted, sequence->GetName());
}

void AnimationComponent::OnSequenceEnded(AnimationSequence* sequence) {
    Fire<std::string>(Signals::AnimationEnded, sequence->GetName());
}

// Does nothing here. EndSequence calls it after AnimationEnded, and OnThink calls it for a
// persistent sequence that stands at its end.
void AnimationComponent::OnSequenceFinished(AnimationSequence*) {}

void AnimationComponent::FireAnimationEvent(const std::string& name) {
    Fire<std::string>(Signals::AnimationEvent, name);
}

// Sequences ended since the previous PreThink are stopped now; until this point a restart could
// still rescue them.
void AnimationComponent::OnPreThink() { FlushEndedSequences(); }

// Ends what has faded out and starts the fade of one-shot sequences near their end. Layers come
// first, so that the second pass skips sequences that went down with their layer.
void AnimationComponent::OnThink() {
    if (m_spTopMixer) {
        const AnimationLayerList layers = m_layers;
        for (const VSmartPtr<AnimationLayer>& layer : layers) {
            // A layer that is neither fading nor above 1e-7 is silent, and its sequences are ended
            // with it. Base layers are exempt.
            if (layer->IsBase() || layer->IsEasingIn() || layer->IsEasingOut() || layer->GetEaseValue() > kFadedOut)
                continue;
            const SequenceList running = m_running;
            for (const VSmartPtr<AnimationSequence>& sequence : running) {
                if (sequence->GetLayer() == layer.GetPtr())
                    EndSequence(sequence);
            }
        }
    }

    const SequenceList running = m_running;
    for (const VSmartPtr<AnimationSequence>& sequence : running) {
        // The handlers of an earlier end may have ended this one too, while the copy still lists
        // it.
        if (!IsRunning(sequence))
            continue;
        VisSkeletalAnimControl_cl* control = sequence->GetControl();
        if (!control)
            continue;
        const float speed = control->GetSpeed();
        const float time = control->GetCurrentSequenceTime();
        const float length = control->GetSequenceLength();
        const float blendTime = sequence->GetBlendTime();
        // Not easing in is part of the test, because a freshly started sequence also begins near
        // weight 0 and would be ended at once.
        if (!sequence->IsEasingIn() && sequence->GetEaseValue() <= kFadedOut) {
            EndSequence(sequence);
        } else if (sequence->GetType() == AnimationSequence::kOneShot) {
            // The fade begins one blend time before the end. With length 2.0 and blend time 0.25
            // it starts at time 1.75 playing forwards and at 0.25 playing backwards; at speed 0 it
            // does not start. A fade already under way on the sequence or its layer is left alone.
            if (!sequence->IsEasingOut() && !sequence->GetLayer()->IsEasingOut() &&
                ((speed > 0.0f && time >= length - blendTime) || (speed < 0.0f && time <= blendTime)))
                sequence->EaseOut(blendTime);
        } else if (sequence->GetType() == AnimationSequence::kPersistent) {
            // A persistent sequence is not ended here. The hook is called at every think for as
            // long as the time stays at or past the end.
            if ((speed > 0.0f && time >= length) || (speed < 0.0f && time <= 0.0f))
                OnSequenceFinished(sequence);
        }
    }
}

// ---- signal handlers ----

void AnimationComponent::SetOwnerEngineSwitch(bool on) {
    if (GameEntity* owner = GetOwner())
        owner->SetAnimationEngineSwitch(on);
}

void AnimationComponent::OnEnterGame() {
    // Covers an attachment that could not build the mixer, and a return after OnLeaveGame has torn
    // it down.
    if (!m_setUp) {
        CreateMixer();
        EnterState();
    }
    // An entity still in limbo enters the game with its animation switched off; OnLeaveLimbo turns
    // it on.
    SetOwnerEngineSwitch(!m_inLimbo);
}

void AnimationComponent::OnLeaveGame() {
    if (m_setUp) {
        LeaveState();
        DestroyMixer();
    }
}

void AnimationComponent::OnEnterLimbo() {
    m_inLimbo = true;
    SetOwnerEngineSwitch(false);
}

void AnimationComponent::OnLeaveLimbo() {
    m_inLimbo = false;
    SetOwnerEngineSwitch(true);
}

void AnimationComponent::OnModelChanged() {
    // Without a set-up there is nothing to rebuild, and OnEnterGame will use the new model.
    if (!m_setUp)
        return;
    // The graph was built for the old model's skeleton, so everything is taken down and built
    // again. LeaveState clears the current state, hence the start state is entered, not the one
    // that was playing.
    LeaveState();
    DestroyMixer();
    CreateMixer();
    EnterState();
}

void AnimationComponent::OnSetAnimation(std::string name) { PlaySequenceByName(name); }

void AnimationComponent::OnSetAnimationState(std::string name) { ChangeState(name); }

// Sets the given speed on running sequences only and ignores their configured speeds. It lasts
// until the next change of the game time factor overwrites it.
void AnimationComponent::OnSetAnimationSpeed(float speed) {
    const SequenceList running = m_running;
    for (const VSmartPtr<AnimationSequence>& sequence : running) {
        if (IsRunning(sequence))
            sequence->SetSpeed(speed);
    }
}

void AnimationComponent::OnStopAllAnimations() { EndAllSequences(); }

// Fades with no duration instead of ending directly; the end and its signal follow in OnThink,
// once the weight is down.
void AnimationComponent::OnStopAllLayerAnimations(std::string layer) {
    const SequenceList running = m_running;
    for (const VSmartPtr<AnimationSequence>& sequence : running) {
        if (IsRunning(sequence) && sequence->GetLayer()->GetName() == layer)
            sequence->EaseOut(0.0f);
    }
}

// Fades the layer as a whole, using the blend time of its first running sequence, and stops
// looking after that one. A layer without running sequences is left alone.
void AnimationComponent::OnBlendOutAllLayerAnimations(std::string layer) {
    for (const VSmartPtr<AnimationSequence>& sequence : m_running) {
        if (sequence->GetLayer()->GetName() != layer)
            continue;
        if (!sequence->GetLayer()->IsEasingOut())
            sequence->GetLayer()->EaseOut(sequence->GetBlendTime());
        return;
    }
}

// Covers all states, so that a sequence started later also has the right speed. Starting from the
// configured speed keeps factors from piling up: 1.5 at factor 0.5 gives 0.75, and factor 1
// restores 1.5.
void AnimationComponent::OnGameTimeFactorChanged(float factor) {
    for (const auto& state : m_states) {
        for (const auto& entry : state.second->GetSequences()) {
            if (entry.second->HasControl())
                entry.second->SetSpeed(entry.second->GetConfiguredSpeed() * factor);
        }
    }
}

// ---- archive ----

void AnimationComponent::Serialize(VArchive& ar) {
    IEntityComponent::Serialize(ar);
    if (ar.IsSaving()) {
        ar << static_cast<int32_t>(kArchiveVersion);
        ar << m_configName;
        ar << (m_pCurrentState ? m_pCurrentState->GetName() : std::string());
        ar << static_cast<uint32_t>(m_running.size());
        for (const VSmartPtr<AnimationSequence>& sequence : m_running) {
            // The state's name is stored with each sequence, because loading looks up the state
            // first and then the sequence inside it.
            ar << (sequence->GetState() ? sequence->GetState()->GetName() : std::string());
            ar << sequence->GetName();
            ar << sequence->GetNormalizedTime();
            ar << sequence->GetEaseValue();
        }
        ar << m_inLimbo;
        ar << static_cast<int32_t>(VArchive::kEndMarker);
        return;
    }

    if (ar.IsError())
        return;
    // Holds what is read until the whole archive has proved readable; only then is it applied to
    // the sequences.
    struct Entry {
        std::string state;
        std::string sequence;
        float time = 0.0f;
    };
    int32_t version = 0;
    ar >> version;
    // Archives before version 4 carry no configuration name, so the present one stays and counts
    // as unchanged.
    std::string configName = m_configName;
    if (version >= 4)
        ar.ReadStringBinary(configName, kMaxArchiveString);
    std::string stateName;
    ar.ReadStringBinary(stateName, kMaxArchiveString);
    uint32_t count = 0;
    // Each entry holds at least two string lengths and two floats.
    ar.ReadCount(count, 16);
    std::vector<Entry> entries(count);
    for (Entry& entry : entries) {
        // The stored weight is read only to reach the next entry; a restored sequence eases in
        // afresh.
        float ease = 0.0f;
        ar.ReadStringBinary(entry.state, kMaxArchiveString);
        ar.ReadStringBinary(entry.sequence, kMaxArchiveString);
        ar >> entry.time;
        ar >> ease;
    }
    // Archives before version 5 lack this flag, and the current limbo state is kept for them.
    bool inLimbo = m_inLimbo;
    if (version >= 5)
        ar >> inLimbo;
    int32_t endMarker = 0;
    ar >> endMarker;
    if (ar.IsError()) {
        ReportProblem(REPORT_BAD_CONFIGURATION, "!ar.IsError()", __FILE__, __LINE__,
                      QualifiedFunctionName(__PRETTY_FUNCTION__),
                      FormatString("AnimationComponent: the archive '%s' is damaged (%s); the component is left as "
                                   "it was",
                                   ar.GetName(), ar.GetErrorText()));
        return;
    }

    // Nothing starts while reading. A set-up component with the same configuration keeps playing its state; the
    // stored start positions wait for the next entry of their state. Only another configuration, which needs a
    // mixer of its own, makes a set-up component leave what it plays and enter the restored state.
    const bool wasSetUp = m_setUp;
    const bool newConfig = configName != m_configName;
    if (newConfig) {
        if (wasSetUp) {
            LeaveState();
            DestroyMixer();
        }
        m_pCurrentState = nullptr;
        m_configName = configName;
        AnimationConfigManager::GetInstance()->Load(m_configName, m_states, m_layers);
        if (wasSetUp)
            CreateMixer();
    }
    // A name the configuration does not know leaves the state null, and the next EnterState takes
    // the start state.
    if (!wasSetUp || newConfig)
        m_pCurrentState = FindState(stateName);
    for (const Entry& entry : entries) {
        AnimationState* state = FindState(entry.state);
        AnimationSequence* sequence = state ? state->FindSequence(entry.sequence) : nullptr;
        if (!sequence)
            continue;
        // Marking the sequence immediate makes the next entry of its state start it, from the
        // stored normalized time. Entries whose state or sequence no longer exists are skipped.
        sequence->SetImmediate(true);
        sequence->SetStartPosition(entry.time);
    }
    if (version >= 5)
        m_inLimbo = inLimbo;
    // A component that is not set up enters the restored state later, through OnAttached or
    // OnEnterGame, once its mixer exists.
    if (wasSetUp && newConfig)
        EnterState();
}

} // namespace QL
