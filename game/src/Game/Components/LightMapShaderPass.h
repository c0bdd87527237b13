#pragma once

#include <platform/core/app/IVisCallbackHandler_cl.h>
#include <platform/core/render/VCompiledShaderPass.h>

#include <string>
#include <vector>

namespace QL {

// The ambient colour every light-map pass feeds to its pixel shader: red, green, blue, alpha. One colour for all
// passes, (0, 0, 0, 1) at program start.
extern float LightMapAmbientColor[4];

// A shader pass that shader effects name through the type registry. Each scene-update begin it writes the
// shared ambient colour into the pixel-shader constant "AmbientColor", when the shader declares one.
class LightMapShaderPass : public VCompiledShaderPass, public IVisCallbackHandler_cl {
    V_DECLARE_DYNCREATE(LightMapShaderPass)

public:
    // Registers with the scene-update-begin callback.
    LightMapShaderPass();
    ~LightMapShaderPass() override;

    void GetDependencies(std::vector<std::string>& dependencies) const override;
    // Keeps the pixel-shader register of "AmbientColor", or -1.
    void PostCompile() override;
    // "AmbientColor", in any letter case, reads "%f,%f,%f,%f" into the shared colour (fewer numbers change the
    // leading components only) and is taken; other names go to the engine's pass.
    bool UpdateShaderParam(const char* szName, const char* szValue) override;
    // The engine's comparison: the colour is shared, so it does not tell passes apart.
    bool IsEqual(const VCompiledShaderPass& other) const override;

    void OnHandleCallback(IVisCallbackDataObject_cl* pData) override;

    int GetAmbientColorRegister() const { return m_iAmbientColorRegister; }

private:
    int m_iAmbientColorRegister = -1;
};

} // namespace QL
