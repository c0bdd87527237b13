#pragma once

#include <platform/base/VRefCounter.h>
#include <platform/core/render/VCompiledTechnique.h>

#include <string>
#include <vector>

// An effect made from a shader library's description: its techniques in order, each with compiled passes of its
// own (two effects never share a pass, so each keeps its own constants).
class VCompiledEffect : public VRefCounter {
public:
    VCompiledEffect(std::string name, std::string parameters)
        : m_name(std::move(name)), m_parameters(std::move(parameters)) {}

    const char* GetName() const { return m_name.c_str(); }
    // The parameter string it was created with.
    const char* GetParameterString() const { return m_parameters.c_str(); }

    void AddTechnique(VCompiledTechnique* pTechnique) { m_techniques.emplace_back(pTechnique); }
    int GetTechniqueCount() const { return static_cast<int>(m_techniques.size()); }
    // None outside [0, count).
    VCompiledTechnique* GetTechnique(int iIndex) const;
    // The first technique; none without one.
    VCompiledTechnique* GetDefaultTechnique() const { return GetTechnique(0); }

private:
    std::string m_name;
    std::string m_parameters;
    std::vector<VSmartPtr<VCompiledTechnique>> m_techniques;
};
