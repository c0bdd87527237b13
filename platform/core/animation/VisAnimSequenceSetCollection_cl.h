#pragma once

#include <platform/base/VRefCounter.h>
#include <platform/core/animation/VisAnimSequenceSet_cl.h>

#include <vector>

// An ordered list of sequence sets; a model's collection starts with the model's own set when it has one.
class VisAnimSequenceSetCollection_cl {
public:
    bool Contains(const VisAnimSequenceSet_cl* set) const;
    // Appends the set and takes one reference; null is ignored.
    void Add(VisAnimSequenceSet_cl* set);
    int GetCount() const { return static_cast<int>(m_sets.size()); }
    VisAnimSequenceSet_cl* GetSequenceSet(int index) const;
    // The first sequence of exactly that name and type in set order; only the skeletal type finds anything.
    VisAnimSequence_cl* GetSequence(const char* name, int type) const;
    void Clear() { m_sets.clear(); }

private:
    std::vector<VSmartPtr<VisAnimSequenceSet_cl>> m_sets;
};
