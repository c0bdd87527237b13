#pragma once

#include <platform/base/VFileStream.h>

#include <cstdio>
#include <string>

// A file of the host file system created (or truncated) for writing.
class VDiskFileOutStream : public IVFileOutStream {
public:
    // Null when the host path cannot be created; the parent folder must exist.
    static VDiskFileOutStream* Create(const std::string& hostPath);
    ~VDiskFileOutStream() override;

    size_t Write(const void* pBuffer, size_t iLen) override;
    void Flush() override;
    int64_t GetPos() override;
    bool SetPos(int64_t iPos, int iMode = VFS_SETPOS_SET) override;
    int64_t GetSize() override;
    const char* GetFileName() override;
    void Close() override;

private:
    VDiskFileOutStream(std::FILE* file, std::string name);

    std::FILE* m_file;
    std::string m_name;
};
