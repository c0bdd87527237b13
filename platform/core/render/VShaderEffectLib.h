#pragma once

#include <platform/base/VRefCounter.h>

#include <string>
#include <vector>

class TiXmlElement;
class VCompiledEffect;

// A shader library (.ShaderLib, see platform/FORMATS.md "Shader libraries"): effect descriptions by name, each
// with techniques of passes naming their shader files and pixel constants. Effects are compiled from it on demand.
class VShaderEffectLib : public VRefCounter {
public:
    struct PixelConstant {
        std::string m_name;
        int m_iRegister = 0;
        int m_iSize = 1;
    };
    struct PassDescription {
        std::string m_className;
        std::string m_vertexShader;
        std::string m_fragmentShader;
        std::vector<PixelConstant> m_constants;
    };
    struct TechniqueDescription {
        std::string m_name;
        std::vector<PassDescription> m_passes;
    };
    struct EffectDescription {
        std::string m_name;
        std::vector<TechniqueDescription> m_techniques;
    };

    explicit VShaderEffectLib(std::string filename) : m_filename(std::move(filename)) {}

    // Reads the library from the file layer. A missing file or one that is not well formed gives none and one log
    // line; unknown elements and bad entries are skipped with a log line each.
    static VShaderEffectLib* LoadFromFile(const char* szFileName);

    const char* GetFilename() const { return m_filename.c_str(); }
    const std::vector<EffectDescription>& GetEffects() const { return m_effects; }
    // The description of that name (exact, then without regard to case); none for none.
    const EffectDescription* FindEffect(const char* szName) const;
    // A new effect of that name, its passes compiled and then given the parameter string ("name=value;..."); none
    // for an unknown name.
    VCompiledEffect* CreateEffect(const char* szName, const char* szParameters) const;

private:
    void ReadEffect(const TiXmlElement& element);

    std::string m_filename;
    std::vector<EffectDescription> m_effects;
};
