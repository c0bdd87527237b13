/*
 * Keeps sequence sets in the order they were added and searches them by name in that order, so a
 * sequence in an earlier set hides one of the same name in a later set.
 */
#include <platform/core/animation/VisAnimSequenceSetCollection_cl.h>

bool VisAnimSequenceSetCollection_cl::Contains(const VisAnimSequenceSet_cl* set) const {
    for (const VSmartPtr<VisAnimSequenceSet_cl>& s : m_sets)
        if (s.GetPtr() == set)
            return true;
    return false;
}

void VisAnimSequenceSetCollection_cl::Add(VisAnimSequenceSet_cl* set) {
    // A set added twice is stored twice; a caller that minds can ask Contains first.
    if (set)
        m_sets.emplace_back(set);
}

VisAnimSequenceSet_cl* VisAnimSequenceSetCollection_cl::GetSequenceSet(int index) const {
    if (index < 0 || index >= GetCount())
        return nullptr;
    return m_sets[index];
}

VisAnimSequence_cl* VisAnimSequenceSetCollection_cl::GetSequence(const char* name, int type) const {
    if (type != VIS_MODELANIM_SKELETAL)
        return nullptr;
    for (const VSmartPtr<VisAnimSequenceSet_cl>& s : m_sets)
        if (VisAnimSequence_cl* sequence = s->GetSequence(name, VIS_MODELANIM_SKELETAL))
            return sequence;
    return nullptr;
}
