#pragma once

#include <platform/base/VRefCounter.h>
#include <platform/core/render/VCompiledShaderPass.h>

#include <string>
#include <vector>

// One way to draw with an effect: its shader passes, in the order they are drawn.
class VCompiledTechnique : public VRefCounter {
public:
    explicit VCompiledTechnique(std::string name = "") : m_name(std::move(name)) {}

    const char* GetName() const { return m_name.c_str(); }

    void AddShader(VCompiledShaderPass* pPass) { m_passes.emplace_back(pPass); }
    int GetShaderCount() const { return static_cast<int>(m_passes.size()); }
    // None outside [0, count).
    VCompiledShaderPass* GetShader(int iIndex) const;

private:
    std::string m_name;
    std::vector<VSmartPtr<VCompiledShaderPass>> m_passes;
};
