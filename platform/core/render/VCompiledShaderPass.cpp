/*
 * Implements a shader pass that stays in a process-wide list while it lives, so that a constant's
 * value can be found by name across passes. The constant table maps names to registers and the
 * buffer holds the values; parameter text goes through the first into the second. Clone and
 * IsEqual use the table but ignore the buffer's values.
 */
#include <platform/core/render/VCompiledShaderPass.h>

#include <platform/base/VModule.h>

#include <algorithm>
#include <cstdio>
#include <cstring>

V_IMPLEMENT_DYNCREATE(VCompiledShaderPass, VTypedObject, &g_vBaseModule)

namespace {
// Live passes in the order they were made.
std::vector<VCompiledShaderPass*>& LivePasses() {
    // Never deleted, so a pass destroyed during static destruction can still take itself out of
    // the list.
    static std::vector<VCompiledShaderPass*>* pPasses = new std::vector<VCompiledShaderPass*>();
    return *pPasses;
}
} // namespace

VCompiledShaderPass::VCompiledShaderPass() { LivePasses().push_back(this); }

VCompiledShaderPass::~VCompiledShaderPass() {
    std::vector<VCompiledShaderPass*>& passes = LivePasses();
    passes.erase(std::remove(passes.begin(), passes.end(), this), passes.end());
}

bool VCompiledShaderPass::FindSharedPixelConstant(const char* szName, float* pValues) {
    const std::vector<VCompiledShaderPass*>& passes = LivePasses();
    // Walks from the newest pass to the oldest. A pass that declares the name but whose buffer
    // does not reach the register yet gives null here, and the search goes on.
    for (auto it = passes.rbegin(); it != passes.rend(); ++it) {
        const VShaderConstantTable* pTable = (*it)->GetPixelShaderConstantTable();
        const int iRegister = pTable && szName ? pTable->FindByName(szName) : -1;
        const float* pRegister = iRegister >= 0 ? (*it)->m_pixelBuffer.GetRegisterF(iRegister) : nullptr;
        if (pRegister) {
            std::copy_n(pRegister, VShaderConstantBuffer::kFloatsPerRegister, pValues);
            return true;
        }
    }
    return false;
}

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
    // sscanf stops at the first component it cannot read and leaves the zeros in place: "0.5,1"
    // writes 0.5, 1, 0, 0. The whole register is replaced, not just the components given.
    if (szValue)
        std::sscanf(szValue, "%f,%f,%f,%f", &values[0], &values[1], &values[2], &values[3]);
    return m_pixelBuffer.SetSingleRegisterF(iRegister, values);
}

bool VCompiledShaderPass::IsEqual(const VCompiledShaderPass& other) const {
    if (GetTypeId() != other.GetTypeId() || m_sourceName != other.m_sourceName)
        return false;
    // Two passes without a table match; one with and one without do not. Tables compare entry by
    // entry, so the order of declaration counts.
    if (!m_spPixelConstants || !other.m_spPixelConstants)
        return !m_spPixelConstants && !other.m_spPixelConstants;
    return *m_spPixelConstants == *other.m_spPixelConstants;
}

VCompiledShaderPass* VCompiledShaderPass::Clone() const {
    // Creating through the type id gives the clone the derived class of this pass, not just the
    // base class.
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
    // Runs last, so that compile hooks of a derived class find the names and the table in place.
    // Register values are not copied.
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
