#pragma once

#include <vector>

// The constant registers of one shader stage, four floats each, with the range written since the renderer
// last uploaded it (the dirty range, inclusive register indices).
class VShaderConstantBuffer {
public:
    static constexpr int kFloatsPerRegister = 4;

    VShaderConstantBuffer() = default;

    // Registers start at 0 and are added as they are written.
    int GetRegisterCount() const { return static_cast<int>(m_values.size()) / kFloatsPerRegister; }
    // Writes the four floats at the register and widens the dirty range to include it. False, and nothing
    // written, for a negative register.
    bool SetSingleRegisterF(int iRegister, const float* pValues);
    // The register's four floats; none outside the buffer.
    const float* GetRegisterF(int iRegister) const;

    // False when nothing was written since the last clear.
    bool GetDirtyRange(int& iFirst, int& iLast) const;
    bool IsDirty() const { return m_iDirtyFirst >= 0; }
    // For the renderer, after uploading.
    void ClearDirtyRange();

    // How often SetSingleRegisterF wrote the register since the buffer was made (a test hook; never cleared).
    int GetWriteCount(int iRegister) const;

private:
    std::vector<float> m_values;
    std::vector<int> m_writeCounts;
    int m_iDirtyFirst = -1;
    int m_iDirtyLast = -1;
};
