/*
 * Reads from a private byte buffer, clipping each request to what remains after the position.
 */
#include <platform/base/VMemoryInStream.h>

#include <algorithm>
#include <cstring>

// Null data gives an empty stream whatever the size says.
VMemoryInStream::VMemoryInStream(const void* data, size_t size, const char* name)
    : m_data(static_cast<const uint8_t*>(data), static_cast<const uint8_t*>(data) + (data ? size : 0)),
      m_name(name ? name : "") {}

VMemoryInStream::VMemoryInStream(std::vector<uint8_t> data, const char* name)
    : m_data(std::move(data)), m_name(name ? name : "") {}

size_t VMemoryInStream::Read(void* pBuffer, size_t iLen) {
    size_t count = std::min(iLen, m_data.size() - m_pos);
    if (count > 0 && pBuffer) {
        std::memcpy(pBuffer, m_data.data() + m_pos, count);
        m_pos += count;
    }
    // A null buffer reports 0 and leaves the position alone.
    return pBuffer ? count : 0;
}

bool VMemoryInStream::SetPos(int64_t iPos, int iMode) {
    // An unknown mode counts from the start here, whereas VMemoryFileInStream refuses it.
    int64_t origin = iMode == VFS_SETPOS_CURRENT ? GetPos() : iMode == VFS_SETPOS_END ? GetSize() : 0;
    int64_t target = origin + iPos;
    if (target < 0 || target > GetSize())
        return false;
    m_pos = static_cast<size_t>(target);
    return true;
}
