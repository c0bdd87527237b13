#pragma once

#include <platform/base/VRefCounter.h>
#include <platform/core/animation/VisAnimSequence_cl.h>

#include <string>
#include <vector>

// The sequences of one file (a model's own animations or a ".anim" file), in file order.
class VisAnimSequenceSet_cl : public VRefCounter {
public:
    explicit VisAnimSequenceSet_cl(std::string filename = std::string()) : m_filename(std::move(filename)) {}

    const char* GetFilename() const { return m_filename.c_str(); }

    // False (and nothing added) when a sequence of that name is already in the set.
    bool AddSequence(VisAnimSequence_cl* sequence);
    int GetSequenceCount() const { return static_cast<int>(m_sequences.size()); }
    VisAnimSequence_cl* GetSequence(int index) const;
    // The sequence of exactly that name and type, or null.
    VisAnimSequence_cl* GetSequence(const char* name, VisModelAnimType_e type) const;

private:
    std::string m_filename;
    std::vector<VSmartPtr<VisAnimSequence_cl>> m_sequences;
};
