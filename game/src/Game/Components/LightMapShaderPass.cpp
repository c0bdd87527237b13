/*
 * Feeds one ambient colour, shared by the passes of this class, into a pixel-shader constant.
 * UpdateShaderParam changes the colour, PostCompile finds the constant's register, and the
 * scene-update callback copies the colour there, so a change reaches the shader at the next
 * callback.
 */
#include "Game/Components/LightMapShaderPass.h"

#include <platform/base/VModule.h>
#include <platform/core/app/IVisCallbackDataObject_cl.h>
#include <platform/core/app/VisCallbackManager_cl.h>

#include <cstdio>
#include <strings.h>

namespace QL {

// Registered with the engine's classes, not the game's modules, so shader effects find it like the engine's own
// pass classes.
V_IMPLEMENT_DYNCREATE(LightMapShaderPass, VCompiledShaderPass, &g_vBaseModule)

float LightMapAmbientColor[4] = {0.0f, 0.0f, 0.0f, 1.0f};

LightMapShaderPass::LightMapShaderPass() { Vision::GetCallbacks().OnUpdateSceneBegin.RegisterCallback(this); }

// Pairs with the constructor's registration; without it the callback list would keep a pointer to
// a destroyed pass.
LightMapShaderPass::~LightMapShaderPass() { Vision::GetCallbacks().OnUpdateSceneBegin.DeregisterCallback(this); }

void LightMapShaderPass::GetDependencies(std::vector<std::string>& dependencies) const {
    VCompiledShaderPass::GetDependencies(dependencies);
}

void LightMapShaderPass::PostCompile() {
    const VShaderConstantTable* table = GetPixelShaderConstantTable();
    // The register belongs to the compiled shader, so it is looked up again after a compile; -1
    // makes OnHandleCallback skip the write.
    m_iAmbientColorRegister = table ? table->FindByName("AmbientColor") : -1;
}

bool LightMapShaderPass::UpdateShaderParam(const char* szName, const char* szValue) {
    if (szName && strcasecmp(szName, "AmbientColor") == 0) {
        // A null value leaves the colour as it is, yet the parameter still counts as handled.
        if (szValue)
            std::sscanf(szValue, "%f,%f,%f,%f", &LightMapAmbientColor[0], &LightMapAmbientColor[1],
                        &LightMapAmbientColor[2], &LightMapAmbientColor[3]);
        return true;
    }
    return VCompiledShaderPass::UpdateShaderParam(szName, szValue);
}

bool LightMapShaderPass::IsEqual(const VCompiledShaderPass& other) const { return VCompiledShaderPass::IsEqual(other); }

void LightMapShaderPass::OnHandleCallback(IVisCallbackDataObject_cl* pData) {
    if (!pData || pData->m_pSender != &Vision::GetCallbacks().OnUpdateSceneBegin || m_iAmbientColorRegister < 0)
        return;
    GetPixelShaderConstantBuffer().SetSingleRegisterF(m_iAmbientColorRegister, LightMapAmbientColor);
}

} // namespace QL
