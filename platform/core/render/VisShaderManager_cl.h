#pragma once

#include <platform/base/VRefCounter.h>
#include <platform/core/render/VShaderEffectLib.h>

#include <map>
#include <string>

class VCompiledEffect;

// The shader service (Vision::Shaders): loaded shader libraries by file name, and effects made from them.
class VisShaderManager_cl {
public:
    VisShaderManager_cl() = default;
    VisShaderManager_cl(const VisShaderManager_cl&) = delete;
    VisShaderManager_cl& operator=(const VisShaderManager_cl&) = delete;

    // Loads through the file layer once per name (compared as data paths: separators and letter case do not
    // matter); none, with one log line, when it cannot be read.
    VShaderEffectLib* LoadShaderLibrary(const char* szFileName);
    // A new effect from the first loaded library that describes it (in load order); none and one log line when
    // no library does.
    VCompiledEffect* CreateEffect(const char* szEffectName, const char* szParameters = nullptr);
    int GetShaderLibraryCount() const { return static_cast<int>(m_order.size()); }
    // Forgets every library (effects already made stay alive while held).
    void UnloadAll();

private:
    static std::string MakeKey(const char* szName);

    std::map<std::string, VSmartPtr<VShaderEffectLib>> m_libraries;
    std::vector<VShaderEffectLib*> m_order;
};

namespace Vision {
VisShaderManager_cl& GetShaders();
extern VisShaderManager_cl& Shaders;
} // namespace Vision
