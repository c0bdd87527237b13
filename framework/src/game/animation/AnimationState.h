#pragma once

#include "game/animation/AnimationSequence.h"

#include <platform/base/VRefCounter.h>

#include <map>
#include <string>

class VisModel_cl;

namespace QL {

// A named set of animations that may play together, with the one played on entering the state and the sequence-set
// file its sequences come from. The sequences get their engine controls while the state is active.
class AnimationState : public VRefCounter {
public:
    using SequenceMap = std::map<std::string, VSmartPtr<AnimationSequence>>;

    AnimationState(const std::string& name, const std::string& defaultSequence, const std::string& file);
    ~AnimationState() override;

    const std::string& GetName() const { return m_name; }
    const std::string& GetDefault() const { return m_default; }
    const std::string& GetFile() const { return m_file; }
    bool IsActive() const { return m_active; }

    // Appends the state's sequence set to the model's collection unless it is there, then creates a control for
    // every sequence in name order. True only when every sequence found its engine sequence.
    bool Activate(VisModel_cl* model);
    // Releases every control.
    void Deactivate();

    // Null for an empty name or one the state does not have.
    AnimationSequence* FindSequence(const std::string& name) const;
    // False (and nothing changed) when the state has a sequence of that name.
    bool AddSequence(AnimationSequence* sequence);
    AnimationSequence* GetDefaultSequence() const { return FindSequence(m_default); }
    // In name order (byte order).
    const SequenceMap& GetSequences() const { return m_sequences; }

private:
    SequenceMap m_sequences;
    std::string m_name;
    std::string m_default;
    std::string m_file;
    bool m_active = false;
};

using AnimationStateMap = std::map<std::string, VSmartPtr<AnimationState>>;

} // namespace QL
