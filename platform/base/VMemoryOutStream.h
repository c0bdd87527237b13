#pragma once

#include <platform/base/VFileStream.h>

#include <cstdint>
#include <string>
#include <vector>

// An output stream into a caller's byte vector, which it empties first and which must outlive it.
// Create it with new: Close() destroys it.
class VMemoryOutStream : public IVFileOutStream {
public:
    explicit VMemoryOutStream(std::vector<uint8_t>& target, const char* name = "<memory>");

    size_t Write(const void* pBuffer, size_t iLen) override;
    void Flush() override {}
    int64_t GetPos() override { return static_cast<int64_t>(m_pos); }
    bool SetPos(int64_t iPos, int iMode = VFS_SETPOS_SET) override;
    int64_t GetSize() override { return static_cast<int64_t>(m_target.size()); }
    const char* GetFileName() override { return m_name.c_str(); }
    void Close() override { delete this; }

private:
    std::vector<uint8_t>& m_target;
    size_t m_pos = 0;
    std::string m_name;
};
