#pragma once

#include <platform/core/animation/VisModel_cl.h>

#include <map>
#include <string>

// Loads models through the file layer and keeps one instance per resolved file. The cache holds a reference to
// every model it loaded until it is purged.
class VisModelManager_cl {
public:
    static VisModelManager_cl& GlobalManager();

    // The model of the file (either separator, any letter case), or null and one line in the engine log when the
    // file is missing or refused.
    VisModel_cl* LoadModel(const char* file);

    int GetModelCount() const { return static_cast<int>(m_models.size()); }
    // Drops the models nothing else references.
    void PurgeUnused();
    void UnloadAll() { m_models.clear(); }

private:
    std::map<std::string, VSmartPtr<VisModel_cl>> m_models;
};
