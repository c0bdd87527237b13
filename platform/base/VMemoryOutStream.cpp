/*
 * Writes straight into the caller's vector, overwriting at the position and growing it only past
 * the end.
 */
#include <platform/base/VMemoryOutStream.h>

#include <cstring>

VMemoryOutStream::VMemoryOutStream(std::vector<uint8_t>& target, const char* name)
    : m_target(target), m_name(name ? name : "") {
    m_target.clear();
}

size_t VMemoryOutStream::Write(const void* pBuffer, size_t iLen) {
    if (!pBuffer || iLen == 0)
        return 0;
    // With 10 bytes held and position 8, writing 5 grows the vector to 13 and replaces bytes 8 and
    // 9. Growth may invalidate pointers into the vector.
    if (m_pos + iLen > m_target.size())
        m_target.resize(m_pos + iLen);
    std::memcpy(m_target.data() + m_pos, pBuffer, iLen);
    m_pos += iLen;
    return iLen;
}

bool VMemoryOutStream::SetPos(int64_t iPos, int iMode) {
    int64_t origin = iMode == VFS_SETPOS_CURRENT ? GetPos() : iMode == VFS_SETPOS_END ? GetSize() : 0;
    int64_t target = origin + iPos;
    if (target < 0 || target > GetSize())
        return false;
    m_pos = static_cast<size_t>(target);
    return true;
}
