/*
 * Stores the registers in one flat float array that grows on writing, and tracks what has to be
 * uploaded. Each write widens a single inclusive range, which a renderer reads with GetDirtyRange
 * and resets with ClearDirtyRange once it has uploaded.
 */
#include <platform/core/render/VShaderConstantBuffer.h>

#include <algorithm>

bool VShaderConstantBuffer::SetSingleRegisterF(int iRegister, const float* pValues) {
    if (iRegister < 0 || !pValues)
        return false;
    const size_t first = static_cast<size_t>(iRegister) * kFloatsPerRegister;
    // Register 2 starts at float 8, so the array needs 12 floats; registers skipped on the way are
    // filled with zeros.
    if (m_values.size() < first + kFloatsPerRegister)
        m_values.resize(first + kFloatsPerRegister, 0.0f);
    std::copy(pValues, pValues + kFloatsPerRegister, m_values.begin() + static_cast<std::ptrdiff_t>(first));
    if (m_writeCounts.size() <= static_cast<size_t>(iRegister))
        m_writeCounts.resize(static_cast<size_t>(iRegister) + 1, 0);
    ++m_writeCounts[static_cast<size_t>(iRegister)];
    if (m_iDirtyFirst < 0) {
        m_iDirtyFirst = m_iDirtyLast = iRegister;
    } else {
        // Writing register 1 and then 5 marks 1 to 5, the untouched ones between included.
        m_iDirtyFirst = std::min(m_iDirtyFirst, iRegister);
        m_iDirtyLast = std::max(m_iDirtyLast, iRegister);
    }
    return true;
}

const float* VShaderConstantBuffer::GetRegisterF(int iRegister) const {
    if (iRegister < 0 || iRegister >= GetRegisterCount())
        return nullptr;
    // Points into the vector, so a later write that grows the buffer can invalidate it.
    return m_values.data() + static_cast<size_t>(iRegister) * kFloatsPerRegister;
}

bool VShaderConstantBuffer::GetDirtyRange(int& iFirst, int& iLast) const {
    if (m_iDirtyFirst < 0)
        return false;
    iFirst = m_iDirtyFirst;
    iLast = m_iDirtyLast;
    return true;
}

void VShaderConstantBuffer::ClearDirtyRange() { m_iDirtyFirst = m_iDirtyLast = -1; }

int VShaderConstantBuffer::GetWriteCount(int iRegister) const {
    return iRegister >= 0 && static_cast<size_t>(iRegister) < m_writeCounts.size()
               ? m_writeCounts[static_cast<size_t>(iRegister)]
               : 0;
}
