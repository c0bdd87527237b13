#pragma once

#include <platform/base/VFileStream.h>

#include <string>
#include <vector>

// A read stream over bytes held in memory, such as a file unpacked from a mounted archive.
class VMemoryFileInStream : public IVFileInStream {
public:
    VMemoryFileInStream(std::string name, std::vector<char> data);

    size_t Read(void* pBuffer, size_t iLen) override;
    bool SetPos(int64_t iPos, int iMode = VFS_SETPOS_SET) override;
    int64_t GetPos() override;
    int64_t GetSize() override;
    const char* GetFileName() override;
    void Close() override;

private:
    std::string m_name;
    std::vector<char> m_data;
    size_t m_pos = 0;
};
