#pragma once

#include "settings/profile/ScrambleScheme.h"

#include <platform/base/VFileStream.h>

#include <cstdint>

namespace QL {

// Writes the profile text scrambled into a file stream: the header (S, T0..T3) in the clear, then one
// scrambled byte per text byte with filler bytes interleaved. The state carries across Write calls, so
// a text written in pieces gives the same bytes as written at once.
// Close() flushes and closes the wrapped stream and destroys the wrapper, as every engine stream does:
// create it with new. Destroying a wrapper that was not closed closes the wrapped stream.
class ScrambledOutStream : public IVFileOutStream {
public:
    // Takes over the stream; the state is seeded from the process clock.
    explicit ScrambledOutStream(IVFileOutStream* stream);
    // A chosen seed gives a repeatable file.
    ScrambledOutStream(IVFileOutStream* stream, uint32_t seed);
    ~ScrambledOutStream() override;
    ScrambledOutStream(const ScrambledOutStream&) = delete;
    ScrambledOutStream& operator=(const ScrambledOutStream&) = delete;

    // Returns the count of input bytes taken: n when the wrapped stream took every byte emitted for
    // them, less otherwise (0 when the header did not reach the stream).
    size_t Write(const void* pBuffer, size_t iLen) override;
    void Flush() override;
    int64_t GetPos() override;
    bool SetPos(int64_t iPos, int iMode = VFS_SETPOS_SET) override;
    int64_t GetSize() override;
    const char* GetFileName() override;
    void Close() override;

private:
    void WriteHeader(uint32_t seed);

    IVFileOutStream* m_stream;
    ScrambleScheme::State m_state;
    bool m_headerWritten = false;
    bool m_closed = false;
};

} // namespace QL
