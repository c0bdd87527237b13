/*
 * Caches shader libraries by normalised name and makes effects by searching them in load order.
 * The map holds the references, while m_order holds plain pointers to the same objects, so both
 * must change together.
 */
#include <platform/core/render/VisShaderManager_cl.h>

#include <platform/base/VFileHelper.h>
#include <platform/core/app/VisEngineLog_cl.h>
#include <platform/core/render/VCompiledEffect.h>

// Spellings that differ only in case or separators share one key; null counts as an empty name.
std::string VisShaderManager_cl::MakeKey(const char* szName) {
    return VFileHelper::ToLowerAscii(VFileHelper::NormalizeSeparators(szName ? szName : ""));
}

VShaderEffectLib* VisShaderManager_cl::LoadShaderLibrary(const char* szFileName) {
    const std::string key = MakeKey(szFileName);
    auto it = m_libraries.find(key);
    if (it != m_libraries.end())
        return it->second;
    VShaderEffectLib* library = VShaderEffectLib::LoadFromFile(szFileName);
    // A failure is not cached, so the next call tries the file again.
    if (!library)
        return nullptr;
    m_libraries[key] = library;
    m_order.push_back(library);
    return library;
}

VCompiledEffect* VisShaderManager_cl::CreateEffect(const char* szEffectName, const char* szParameters) {
    // The first library that knows the name decides the result, even if its CreateEffect returns
    // null.
    for (const VShaderEffectLib* library : m_order)
        if (library->FindEffect(szEffectName))
            return library->CreateEffect(szEffectName, szParameters);
    Vision::GetEngineLog().AddLine(std::string("Shader effect not found: ") + (szEffectName ? szEffectName : ""));
    return nullptr;
}

void VisShaderManager_cl::UnloadAll() {
    m_order.clear();
    m_libraries.clear();
}

VisShaderManager_cl& Vision::GetShaders() {
    static VisShaderManager_cl* pShaders = new VisShaderManager_cl();
    return *pShaders;
}

namespace Vision {
VisShaderManager_cl& Shaders = GetShaders();
} // namespace Vision
