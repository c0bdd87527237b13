#pragma once

#include <platform/base/VFileStream.h>

#include <cstdint>
#include <string>
#include <vector>

// An input stream over its own copy of a byte buffer. Create it with new: Close() destroys it.
class VMemoryInStream : public IVFileInStream {
public:
    VMemoryInStream(const void* data, size_t size, const char* name = "<memory>");
    explicit VMemoryInStream(std::vector<uint8_t> data, const char* name = "<memory>");

    size_t Read(void* pBuffer, size_t iLen) override;
    bool SetPos(int64_t iPos, int iMode = VFS_SETPOS_SET) override;
    int64_t GetPos() override { return static_cast<int64_t>(m_pos); }
    int64_t GetSize() override { return static_cast<int64_t>(m_data.size()); }
    const char* GetFileName() override { return m_name.c_str(); }
    void Close() override { delete this; }

private:
    std::vector<uint8_t> m_data;
    size_t m_pos = 0;
    std::string m_name;
};
