/*
 * Serves reads and seeks from bytes moved in at construction. The position stays between zero and
 * the data size, because SetPos refuses other targets and Read clips its count.
 */
#include <platform/base/VMemoryFileInStream.h>

#include <algorithm>
#include <cstring>
#include <utility>

VMemoryFileInStream::VMemoryFileInStream(std::string name, std::vector<char> data)
    : m_name(std::move(name)), m_data(std::move(data)) {}

size_t VMemoryFileInStream::Read(void* pBuffer, size_t iLen) {
    if (!pBuffer)
        return 0;
    // With 10 bytes and position 8, a request for 5 copies 2. The subtraction cannot wrap while
    // the position stays within the data.
    const size_t count = std::min(iLen, m_data.size() - m_pos);
    if (count > 0)
        std::memcpy(pBuffer, m_data.data() + m_pos, count);
    m_pos += count;
    return count;
}

bool VMemoryFileInStream::SetPos(int64_t iPos, int iMode) {
    int64_t target = iPos;
    if (iMode == VFS_SETPOS_CURRENT)
        target += static_cast<int64_t>(m_pos);
    else if (iMode == VFS_SETPOS_END)
        target += static_cast<int64_t>(m_data.size());
    else if (iMode != VFS_SETPOS_SET)
        return false;
    // A target equal to the size is valid and means end of data.
    if (target < 0 || target > static_cast<int64_t>(m_data.size()))
        return false;
    m_pos = static_cast<size_t>(target);
    return true;
}

int64_t VMemoryFileInStream::GetPos() { return static_cast<int64_t>(m_pos); }

int64_t VMemoryFileInStream::GetSize() { return static_cast<int64_t>(m_data.size()); }

const char* VMemoryFileInStream::GetFileName() { return m_name.c_str(); }

// Requires an object made with new, as VFileStreamManager::Open does.
void VMemoryFileInStream::Close() { delete this; }
