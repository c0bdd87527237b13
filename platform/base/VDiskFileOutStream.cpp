#include <platform/base/VDiskFileOutStream.h>

#include <sys/stat.h>
#include <utility>

VDiskFileOutStream* VDiskFileOutStream::Create(const std::string& hostPath) {
    std::FILE* file = std::fopen(hostPath.c_str(), "wb");
    if (!file)
        return nullptr;
    return new VDiskFileOutStream(file, hostPath);
}

VDiskFileOutStream::VDiskFileOutStream(std::FILE* file, std::string name) : m_file(file), m_name(std::move(name)) {}

VDiskFileOutStream::~VDiskFileOutStream() {
    if (m_file)
        std::fclose(m_file);
}

size_t VDiskFileOutStream::Write(const void* pBuffer, size_t iLen) {
    if (!pBuffer || iLen == 0)
        return 0;
    return std::fwrite(pBuffer, 1, iLen, m_file);
}

void VDiskFileOutStream::Flush() { std::fflush(m_file); }

int64_t VDiskFileOutStream::GetPos() { return static_cast<int64_t>(::ftello(m_file)); }

bool VDiskFileOutStream::SetPos(int64_t iPos, int iMode) {
    int64_t target = iPos;
    if (iMode == VFS_SETPOS_CURRENT)
        target += GetPos();
    else if (iMode == VFS_SETPOS_END)
        target += GetSize();
    else if (iMode != VFS_SETPOS_SET)
        return false;
    if (target < 0)
        return false;
    return ::fseeko(m_file, static_cast<off_t>(target), SEEK_SET) == 0;
}

int64_t VDiskFileOutStream::GetSize() {
    std::fflush(m_file);
    struct stat st;
    if (::fstat(fileno(m_file), &st) != 0)
        return 0;
    return static_cast<int64_t>(st.st_size);
}

const char* VDiskFileOutStream::GetFileName() { return m_name.c_str(); }

void VDiskFileOutStream::Close() { delete this; }
