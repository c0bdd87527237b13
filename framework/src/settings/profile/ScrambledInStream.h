#pragma once

#include "settings/profile/ScrambleScheme.h"

#include <platform/base/VFileStream.h>

#include <cstdint>

namespace QL {

// Reads back what ScrambledOutStream wrote. It serves one whole-document read: the loader asks for
// the size (that of the wrapped file, header and fillers included), reads that many bytes at once and
// parses up to the zero byte that follows the text.
// Destroying the wrapper closes the wrapped stream; Close() itself does nothing.
class ScrambledInStream : public IVFileInStream {
public:
    // Takes over the stream and reads the header from its start.
    explicit ScrambledInStream(IVFileInStream* stream);
    ~ScrambledInStream() override;
    ScrambledInStream(const ScrambledInStream&) = delete;
    ScrambledInStream& operator=(const ScrambledInStream&) = delete;

    // False when the stream is shorter than the header; Read then produces nothing.
    bool HasHeader() const { return m_hasHeader; }

    // Returns iLen (0 for a stream without header). When fewer bytes were produced, a zero byte
    // follows the last one.
    size_t Read(void* pBuffer, size_t iLen) override;
    bool SetPos(int64_t iPos, int iMode = VFS_SETPOS_SET) override;
    int64_t GetPos() override;
    int64_t GetSize() override;
    const char* GetFileName() override;
    void Close() override {}

private:
    IVFileInStream* m_stream;
    ScrambleScheme::State m_state;
    int64_t m_position = 0;
    int64_t m_totalSize = 0;
    bool m_hasHeader = false;
    bool m_fillerPending = false;
};

} // namespace QL
