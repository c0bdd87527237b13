#pragma once

#include <platform/core/animation/VisAnimSequenceSet_cl.h>

#include <map>
#include <string>

// Loads ".anim" sequence sets through the file layer and keeps one instance per resolved file, with a reference
// held until it is purged.
class VisAnimSequenceSetManager_cl {
public:
    // The set of the file (either separator, any letter case), or null and one line in the engine log when the file
    // is missing or refused.
    VisAnimSequenceSet_cl* LoadAnimSequenceSet(const char* file);

    int GetSequenceSetCount() const { return static_cast<int>(m_sets.size()); }
    // Drops the sets nothing else references.
    void PurgeUnused();
    void UnloadAll() { m_sets.clear(); }

private:
    std::map<std::string, VSmartPtr<VisAnimSequenceSet_cl>> m_sets;
};
