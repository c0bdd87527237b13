#pragma once

#include <platform/base/VFileStream.h>

#include <cstdio>
#include <string>

// A file of the host file system opened for reading.
class VDiskFileInStream : public IVFileInStream {
public:
    // Null when the host path cannot be opened as a file.
    static VDiskFileInStream* Open(const std::string& hostPath);
    ~VDiskFileInStream() override;

    size_t Read(void* pBuffer, size_t iLen) override;
    bool SetPos(int64_t iPos, int iMode = VFS_SETPOS_SET) override;
    int64_t GetPos() override;
    int64_t GetSize() override;
    const char* GetFileName() override;
    void Close() override;

private:
    VDiskFileInStream(std::FILE* file, std::string name, int64_t size);

    std::FILE* m_file;
    std::string m_name;
    int64_t m_size;
};
