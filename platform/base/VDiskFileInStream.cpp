#include <platform/base/VDiskFileInStream.h>

#include <sys/stat.h>
#include <utility>

VDiskFileInStream* VDiskFileInStream::Open(const std::string& hostPath) {
    std::FILE* file = std::fopen(hostPath.c_str(), "rb");
    if (!file)
        return nullptr;
    struct stat st;
    if (::fstat(fileno(file), &st) != 0 || S_ISDIR(st.st_mode)) {
        std::fclose(file);
        return nullptr;
    }
    return new VDiskFileInStream(file, hostPath, static_cast<int64_t>(st.st_size));
}

VDiskFileInStream::VDiskFileInStream(std::FILE* file, std::string name, int64_t size)
    : m_file(file), m_name(std::move(name)), m_size(size) {}

VDiskFileInStream::~VDiskFileInStream() {
    if (m_file)
        std::fclose(m_file);
}

size_t VDiskFileInStream::Read(void* pBuffer, size_t iLen) {
    if (!pBuffer || iLen == 0)
        return 0;
    return std::fread(pBuffer, 1, iLen, m_file);
}

bool VDiskFileInStream::SetPos(int64_t iPos, int iMode) {
    int64_t target = iPos;
    if (iMode == VFS_SETPOS_CURRENT)
        target += GetPos();
    else if (iMode == VFS_SETPOS_END)
        target += m_size;
    else if (iMode != VFS_SETPOS_SET)
        return false;
    if (target < 0 || target > m_size)
        return false;
    return ::fseeko(m_file, static_cast<off_t>(target), SEEK_SET) == 0;
}

int64_t VDiskFileInStream::GetPos() { return static_cast<int64_t>(::ftello(m_file)); }

int64_t VDiskFileInStream::GetSize() { return m_size; }

const char* VDiskFileInStream::GetFileName() { return m_name.c_str(); }

void VDiskFileInStream::Close() { delete this; }
