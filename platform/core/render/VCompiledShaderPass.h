#pragma once

#include <platform/base/VRefCounter.h>
#include <platform/base/VTypedObject.h>
#include <platform/core/render/VShaderConstantBuffer.h>
#include <platform/core/render/VShaderConstantTable.h>

#include <memory>
#include <string>
#include <vector>

// One compiled pass of a shader effect. Shader effects name a pass class through the type registry; the class
// may override the compile hooks and the parameter handling. The pass carries the pixel shader's constant
// table (none until the shader declares constants) and its constant buffer, which the null renderer keeps and
// a renderer drawing the pass uploads. Shader libraries (VShaderEffectLib) make passes with their shader files.
class VCompiledShaderPass : public VTypedObject, public VRefCounter {
    V_DECLARE_DYNCREATE(VCompiledShaderPass)

public:
    VCompiledShaderPass();
    ~VCompiledShaderPass() override;

    // The effect library or file the pass was compiled from.
    void SetSourceName(const char* szName) { m_sourceName = szName ? szName : ""; }
    const char* GetSourceName() const { return m_sourceName.c_str(); }

    // The GLSL files a windowed renderer draws the pass with, as data paths; "" for none.
    void SetShaderFiles(const char* szVertexShader, const char* szFragmentShader) {
        m_vertexShader = szVertexShader ? szVertexShader : "";
        m_fragmentShader = szFragmentShader ? szFragmentShader : "";
    }
    const char* GetVertexShaderFile() const { return m_vertexShader.c_str(); }
    const char* GetFragmentShaderFile() const { return m_fragmentShader.c_str(); }

    // Runs PreCompileFunction, then PostCompile.
    void Compile();
    virtual void PreCompileFunction();
    // The hook after PreCompileFunction, when the constant tables are known.
    virtual void PostCompile();

    // Sets a parameter given as text. The engine's form writes up to four comma-separated numbers into the
    // pixel-shader constant of that name (missing components 0); false when the pass has no such constant.
    virtual bool UpdateShaderParam(const char* szName, const char* szValue);
    // The same class, source and constant tables.
    virtual bool IsEqual(const VCompiledShaderPass& other) const;
    // A new pass of the same class with the source and the constant table, compiled.
    virtual VCompiledShaderPass* Clone() const;
    // Appends the resources the pass needs: its source.
    virtual void GetDependencies(std::vector<std::string>& dependencies) const;

    // The pixel shader's constants: the table (none when the shader declares none) and the buffer.
    void SetPixelShaderConstantTable(const VShaderConstantTable& table);
    const VShaderConstantTable* GetPixelShaderConstantTable() const { return m_spPixelConstants.get(); }
    VShaderConstantBuffer& GetPixelShaderConstantBuffer() { return m_pixelBuffer; }
    const VShaderConstantBuffer& GetPixelShaderConstantBuffer() const { return m_pixelBuffer; }

    // The value of a pixel constant that passes share (such as the light-map passes' "AmbientColor"): the
    // register of the most recently made live pass that declares the constant and has written it; false for none.
    static bool FindSharedPixelConstant(const char* szName, float* pValues);

private:
    std::string m_sourceName;
    std::string m_vertexShader;
    std::string m_fragmentShader;
    std::unique_ptr<VShaderConstantTable> m_spPixelConstants;
    VShaderConstantBuffer m_pixelBuffer;
};
