#include <platform/core/render/VCompiledShaderPass.h>

#include <platform/base/VModule.h>

#include <cstdio>
#include <cstring>

V_IMPLEMENT_DYNCREATE(VCompiledShaderPass, VTypedObject, &g_vBaseModule)

VCompiledShaderPass::VCompiledShaderPass() = default;

VCompiledShaderPass::~VCompiledShaderPass() = default;

void VCompiledShaderPass::Compile() {
    PreCompileFunction();
    PostCompile();
}

void VCompiledShaderPass::PreCompileFunction() {}

void VCompiledShaderPass::PostCompile() {}

bool VCompiledShaderPass::UpdateShaderParam(const char* szName, const char* szValue) {
    const int iRegister = m_spPixelConstants ? m_spPixelConstants->FindByName(szName) : -1;
    if (iRegister < 0)
        return false;
    float values[VShaderConstantBuffer::kFloatsPerRegister] = {0.0f, 0.0f, 0.0f, 0.0f};
    if (szValue)
        std::sscanf(szValue, "%f,%f,%f,%f", &values[0], &values[1], &values[2], &values[3]);
    return m_pixelBuffer.SetSingleRegisterF(iRegister, values);
}

bool VCompiledShaderPass::IsEqual(const VCompiledShaderPass& other) const {
    if (GetTypeId() != other.GetTypeId() || m_sourceName != other.m_sourceName)
        return false;
    if (!m_spPixelConstants || !other.m_spPixelConstants)
        return !m_spPixelConstants && !other.m_spPixelConstants;
    return *m_spPixelConstants == *other.m_spPixelConstants;
}

VCompiledShaderPass* VCompiledShaderPass::Clone() const {
    VTypedObject* pObject = GetTypeId()->CreateInstance();
    auto* pClone = dynamic_cast<VCompiledShaderPass*>(pObject);
    if (!pClone) {
        delete pObject;
        return nullptr;
    }
    pClone->m_sourceName = m_sourceName;
    pClone->m_vertexShader = m_vertexShader;
    pClone->m_fragmentShader = m_fragmentShader;
    if (m_spPixelConstants)
        pClone->SetPixelShaderConstantTable(*m_spPixelConstants);
    pClone->Compile();
    return pClone;
}

void VCompiledShaderPass::GetDependencies(std::vector<std::string>& dependencies) const {
    if (!m_sourceName.empty())
        dependencies.push_back(m_sourceName);
}

void VCompiledShaderPass::SetPixelShaderConstantTable(const VShaderConstantTable& table) {
    m_spPixelConstants = std::make_unique<VShaderConstantTable>(table);
}
