/*
 * Keeps the weighted inputs of an animation blend and moves their weights with timed eases.
 * UpdateState steps the whole tree below the node, inputs first, and delivers the collected events
 * only once stepping is done. Eases run on the mixer's own clock, which Step advances. Derived
 * mixers read the inputs, bone maps and effective weights to blend the poses.
 */
#include <platform/core/animation/IVisAnimMixerNode_cl.h>

#include <platform/core/animation/VisAnimFrameContext_cl.h>
#include <platform/core/animation/VisAnimManager_cl.h>

#include <algorithm>

IVisAnimMixerNode_cl::IVisAnimMixerNode_cl(VisSkeleton_cl* skeleton) : IVisAnimResultGenerator_cl(skeleton) {}

IVisAnimMixerNode_cl::~IVisAnimMixerNode_cl() { CleanUp(); }

int IVisAnimMixerNode_cl::AddMixerInput(IVisAnimResultGenerator_cl* generator, float weight) {
    if (!generator)
        return -1;
    Input input;
    input.m_spGenerator = generator;
    input.m_fValue = weight;
    // The bone map is built once, here. An input without a skeleton gets -1 for every bone, and a
    // mixer without one leaves the map empty; AnimatedInputBone gives -1 in both cases.
    if (GetSkeleton() && generator->GetSkeleton())
        GetSkeleton()->BuildBoneMap(*generator->GetSkeleton(), input.m_boneMap);
    else if (GetSkeleton())
        input.m_boneMap.assign(GetSkeleton()->GetBoneCount(), -1);
    // Each AddParent is paired with one RemoveParent, in RemoveMixerInput or CleanUp.
    generator->AddParent();
    // A free slot is reused; the indices of the others never change.
    for (size_t i = 0; i < m_inputs.size(); ++i) {
        if (!m_inputs[i].m_spGenerator) {
            m_inputs[i] = std::move(input);
            return static_cast<int>(i);
        }
    }
    m_inputs.push_back(std::move(input));
    return static_cast<int>(m_inputs.size()) - 1;
}

bool IVisAnimMixerNode_cl::RemoveMixerInput(int index) {
    Input* input = Find(index);
    if (!input)
        return false;
    // Clearing the slot drops its reference, so this one keeps the generator alive until
    // RemoveParent has run.
    VSmartPtr<IVisAnimResultGenerator_cl> generator = input->m_spGenerator;
    *input = Input();
    generator->RemoveParent();
    // Only empty slots at the end are dropped, which leaves the remaining indices valid. With
    // slots 0 to 2, removing 1 keeps the count at 3; removing 2 then brings it down to 1.
    while (!m_inputs.empty() && !m_inputs.back().m_spGenerator)
        m_inputs.pop_back();
    return true;
}

IVisAnimResultGenerator_cl* IVisAnimMixerNode_cl::GetMixerInput(int index) const {
    const Input* input = Find(index);
    return input ? input->m_spGenerator.GetPtr() : nullptr;
}

void IVisAnimMixerNode_cl::SetInputWeight(int index, float weight) {
    if (Input* input = Find(index)) {
        input->m_fValue = weight;
        input->m_easeIn = Ease();
        input->m_easeOut = Ease();
    }
}

float IVisAnimMixerNode_cl::GetEaseValue(int index) const {
    const Input* input = Find(index);
    return input ? input->m_fValue : 0.0f;
}

// With fromCurrent the ease starts at the present weight, which avoids a jump; otherwise the
// weight drops to 0 at once.
void IVisAnimMixerNode_cl::EaseIn(int index, float time, bool fromCurrent) {
    SetEaseIn(index, 1, 0.0f, time, fromCurrent ? GetEaseValue(index) : 0.0f, 1.0f);
}

void IVisAnimMixerNode_cl::EaseOut(int index, float time, bool fromCurrent) {
    SetEaseOut(index, 1, 0.0f, time, fromCurrent ? GetEaseValue(index) : 1.0f, 0.0f);
}

void IVisAnimMixerNode_cl::SetEaseIn(int index, int, float delay, float duration, float from, float to) {
    StartEase(index, true, delay, duration, from, to);
}

void IVisAnimMixerNode_cl::SetEaseOut(int index, int, float delay, float duration, float from, float to) {
    StartEase(index, false, delay, duration, from, to);
}

// Shared by both kinds of ease. The other kind is left running; while both are active, the
// ease-out decides the value because Step applies it last.
void IVisAnimMixerNode_cl::StartEase(int index, bool easeIn, float delay, float duration, float from, float to) {
    Input* input = Find(index);
    if (!input)
        return;
    Ease& ease = easeIn ? input->m_easeIn : input->m_easeOut;
    // Written as a negated comparison so that a NaN duration also completes at once.
    if (!(duration > 0.0f)) {
        input->m_fValue = to;
        ease = Ease();
        return;
    }
    // The clock starts at 0 and never runs backwards, and the delay is clamped, so a start time
    // can never equal the -1 that marks an idle ease.
    ease.m_dStart = m_dClock + std::max(delay, 0.0f);
    ease.m_dEnd = ease.m_dStart + duration;
    ease.m_fFrom = from;
    ease.m_fTo = to;
    // The start value applies immediately, even while the delay is still running.
    input->m_fValue = from;
}

void IVisAnimMixerNode_cl::RemoveEaseIn(int index) {
    if (Input* input = Find(index))
        input->m_easeIn = Ease();
}

void IVisAnimMixerNode_cl::RemoveEaseOut(int index) {
    if (Input* input = Find(index))
        input->m_easeOut = Ease();
}

bool IVisAnimMixerNode_cl::IsEasingIn(int index) const { return GetEaseInState(index).IsActive(); }

bool IVisAnimMixerNode_cl::IsEasingOut(int index) const { return GetEaseOutState(index).IsActive(); }

// Times are on the mixer's clock, not relative to now; an idle ease yields the default state of
// all -1.
VisAnimEaseState_cl IVisAnimMixerNode_cl::StateOf(const Ease& ease) {
    VisAnimEaseState_cl state;
    if (ease.IsActive()) {
        state.m_fStartTime = static_cast<float>(ease.m_dStart);
        state.m_fEndTime = static_cast<float>(ease.m_dEnd);
        state.m_fStartValue = ease.m_fFrom;
        state.m_fEndValue = ease.m_fTo;
    }
    return state;
}

VisAnimEaseState_cl IVisAnimMixerNode_cl::GetEaseInState(int index) const {
    const Input* input = Find(index);
    return input ? StateOf(input->m_easeIn) : VisAnimEaseState_cl();
}

VisAnimEaseState_cl IVisAnimMixerNode_cl::GetEaseOutState(int index) const {
    const Input* input = Find(index);
    return input ? StateOf(input->m_easeOut) : VisAnimEaseState_cl();
}

void IVisAnimMixerNode_cl::ApplyPerBoneWeightingMask(int index, int boneCount, const float* weights) {
    Input* input = Find(index);
    if (!input || boneCount < 0 || (boneCount > 0 && !weights))
        return;
    // A count of 0 empties the mask, which puts every bone back to a factor of 1.
    input->m_mask.assign(weights, weights + boneCount);
    for (float& w : input->m_mask)
        w = std::min(std::max(w, 0.0f), 1.0f);
}

float IVisAnimMixerNode_cl::GetEffectiveWeight(int index, int bone) const {
    const Input* input = Find(index);
    if (!input)
        return 0.0f;
    // Bones outside the mask, negative ones included, count as 1. A value of 0.5 with a mask entry
    // of 0.4 gives 0.2.
    const float mask = bone >= 0 && bone < static_cast<int>(input->m_mask.size()) ? input->m_mask[bone] : 1.0f;
    return input->m_fValue * mask;
}

void IVisAnimMixerNode_cl::UpdateState(float timeDelta) {
    std::vector<VisAnimPendingEvent_cl> events;
    // Holds a reference until delivery ends, so an event handler that releases the mixer cannot
    // destroy it in the middle of this call.
    VSmartPtr<IVisAnimMixerNode_cl> keepAlive(this);
    StepTree(timeDelta, events);
    Vision::GetAnimations().DeliverEvents(events);
}

void IVisAnimMixerNode_cl::CleanUp() {
    std::vector<Input> inputs;
    // The list is emptied before any parent is removed, so the node already shows no inputs during
    // those calls. The generators are released when the local list goes out of scope.
    inputs.swap(m_inputs);
    for (Input& input : inputs)
        if (input.m_spGenerator)
            input.m_spGenerator->RemoveParent();
}

void IVisAnimMixerNode_cl::StepTree(float timeDelta, std::vector<VisAnimPendingEvent_cl>& events) {
    for (size_t i = 0; i < m_inputs.size(); ++i) {
        // The local reference and the size check on each pass keep the loop valid if the inputs
        // change while one is being stepped.
        VSmartPtr<IVisAnimResultGenerator_cl> generator = m_inputs[i].m_spGenerator;
        if (generator)
            generator->StepTree(timeDelta, events);
    }
    Step(timeDelta, events);
}

void IVisAnimMixerNode_cl::UpdateInputsForFrame(VisAnimFrameContext_cl& context) {
    for (const Input& input : m_inputs)
        if (input.m_spGenerator)
            input.m_spGenerator->UpdateForFrame(context);
}

void IVisAnimMixerNode_cl::Step(float timeDelta, std::vector<VisAnimPendingEvent_cl>&) {
    // A zero or negative step leaves the clock alone, but the eases are still evaluated.
    if (timeDelta > 0.0f)
        m_dClock += timeDelta;
    for (Input& input : m_inputs) {
        AdvanceEase(input, input.m_easeIn);
        AdvanceEase(input, input.m_easeOut);
    }
}

void IVisAnimMixerNode_cl::AdvanceEase(Input& input, Ease& ease) {
    if (!ease.IsActive())
        return;
    // Ends exactly on the target value, whatever the step size, and marks the ease idle.
    if (m_dClock >= ease.m_dEnd) {
        input.m_fValue = ease.m_fTo;
        ease = Ease();
        return;
    }
    // Progress is negative during the delay and is clamped to hold the start value. For an ease
    // from 0 to 1 started at clock 2 with delay 0.5 and duration 2, clock 3.5 gives (3.5 - 2.5) /
    // 2 = 0.5.
    const double progress = std::max(0.0, (m_dClock - ease.m_dStart) / (ease.m_dEnd - ease.m_dStart));
    input.m_fValue = static_cast<float>(ease.m_fFrom + (ease.m_fTo - ease.m_fFrom) * progress);
}

int IVisAnimMixerNode_cl::AnimatedInputBone(const Input& input, int bone) {
    if (!input.m_spGenerator || bone < 0 || bone >= static_cast<int>(input.m_boneMap.size()))
        return -1;
    const int inputBone = input.m_boneMap[bone];
    const VisSkeletalAnimResult_cl& pose = input.m_spGenerator->GetCurrentResult();
    // The pose's own bone count is checked too, since the map was made from the skeleton and not
    // from this result.
    if (inputBone < 0 || inputBone >= pose.GetBoneCount() || !pose.IsBoneAnimated(inputBone))
        return -1;
    return inputBone;
}

// The one check for usable indices: out of range and emptied slots both give null. The pointer
// goes stale once m_inputs grows or shrinks, so it must not be kept.
IVisAnimMixerNode_cl::Input* IVisAnimMixerNode_cl::Find(int index) {
    if (index < 0 || index >= static_cast<int>(m_inputs.size()) || !m_inputs[index].m_spGenerator)
        return nullptr;
    return &m_inputs[index];
}

const IVisAnimMixerNode_cl::Input* IVisAnimMixerNode_cl::Find(int index) const {
    // Casting away const is sound because the other overload modifies nothing, and the result is
    // const again.
    return const_cast<IVisAnimMixerNode_cl*>(this)->Find(index);
}
