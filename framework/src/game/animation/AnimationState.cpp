/*
 * Switches the sequences of a state on and off together. Activate makes the state's sequence set
 * known to the model and then lets each sequence create its control; Deactivate releases the
 * controls but leaves the set in the model's collection. The map shares ownership of the
 * sequences, which point back to the state without owning it.
 */
#include "game/animation/AnimationState.h"

#include <platform/core/animation/VisAnimManager_cl.h>
#include <platform/core/animation/VisModel_cl.h>

namespace QL {

AnimationState::AnimationState(const std::string& name, const std::string& defaultSequence, const std::string& file)
    : m_name(name), m_default(defaultSequence), m_file(file) {}

AnimationState::~AnimationState() {
    // A sequence may outlive its state in the hands of its component.
    for (auto& entry : m_sequences)
        entry.second->SetState(nullptr);
}

bool AnimationState::Activate(VisModel_cl* model) {
    m_active = true;
    // Must come before the controls are created, since CreateControl searches the model's
    // collection by sequence name.
    if (!m_file.empty() && model) {
        VisAnimSequenceSet_cl* set = VisAnimManager_cl::g_SequenceSetManager.LoadAnimSequenceSet(m_file.c_str());
        VisAnimSequenceSetCollection_cl* collection = model->GetSequenceSetCollection();
        if (set && !collection->Contains(set))
            collection->Add(set);
    }
    // The loop goes on after a failure, so the other sequences still get controls and the state
    // counts as active even when false is returned.
    bool all = true;
    for (auto& entry : m_sequences) {
        if (!entry.second->CreateControl(model))
            all = false;
    }
    return all;
}

void AnimationState::Deactivate() {
    m_active = false;
    for (auto& entry : m_sequences)
        entry.second->ReleaseControl();
}

AnimationSequence* AnimationState::FindSequence(const std::string& name) const {
    if (name.empty())
        return nullptr;
    auto it = m_sequences.find(name);
    return it == m_sequences.end() ? nullptr : it->second.GetPtr();
}

bool AnimationState::AddSequence(AnimationSequence* sequence) {
    if (!sequence || m_sequences.count(sequence->GetName()))
        return false;
    // The map's smart pointer takes a reference to the sequence.
    m_sequences.emplace(sequence->GetName(), sequence);
    sequence->SetState(this);
    return true;
}

} // namespace QL
