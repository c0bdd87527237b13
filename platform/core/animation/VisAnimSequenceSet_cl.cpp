/*
 * Stores the sequences of a set in the order they were added and finds them by index or by a
 * linear search over name and type.
 */
#include <platform/core/animation/VisAnimSequenceSet_cl.h>

#include <cstring>

bool VisAnimSequenceSet_cl::AddSequence(VisAnimSequence_cl* sequence) {
    if (!sequence)
        return false;
    // The type is not compared, so one name cannot be used for two types; letter case counts.
    for (const VSmartPtr<VisAnimSequence_cl>& s : m_sequences)
        if (std::strcmp(s->GetName(), sequence->GetName()) == 0)
            return false;
    m_sequences.emplace_back(sequence);
    return true;
}

VisAnimSequence_cl* VisAnimSequenceSet_cl::GetSequence(int index) const {
    if (index < 0 || index >= GetSequenceCount())
        return nullptr;
    return m_sequences[index];
}

VisAnimSequence_cl* VisAnimSequenceSet_cl::GetSequence(const char* name, VisModelAnimType_e type) const {
    // strcmp needs a real string, so a null name ends here.
    if (!name)
        return nullptr;
    for (const VSmartPtr<VisAnimSequence_cl>& s : m_sequences)
        if (s->GetType() == type && std::strcmp(s->GetName(), name) == 0)
            return s;
    return nullptr;
}
