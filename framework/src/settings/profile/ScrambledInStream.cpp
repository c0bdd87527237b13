/*
 * Turns a scrambled profile back into text: the constructor loads the state words from the 20-byte
 * header, and Read then draws the same keys as the writer and drops the filler bytes. The state
 * carries over between Read calls, so the raw bytes have to be read in order from the header on;
 * SetPos moves only the wrapped stream.
 */
#include "settings/profile/ScrambledInStream.h"

#include <vector>

namespace QL {

ScrambledInStream::ScrambledInStream(IVFileInStream* stream) : m_stream(stream) {
    using namespace ScrambleScheme;
    if (!m_stream)
        return;
    m_stream->SetPos(0);
    uint8_t header[kHeaderSize];
    m_hasHeader = m_stream->Read(header, sizeof(header)) == sizeof(header);
    if (!m_hasHeader)
        return;
    m_state.s = LoadWord(header);
    for (int i = 0; i < kStateWords; ++i)
        m_state.t[i] = LoadWord(header + 4 + 4 * i);
    m_position = static_cast<int64_t>(kHeaderSize);
    m_totalSize = m_stream->GetSize();
    m_state.chain = 0;
}

ScrambledInStream::~ScrambledInStream() {
    if (m_stream)
        m_stream->Close();
}

size_t ScrambledInStream::Read(void* pBuffer, size_t iLen) {
    if (iLen < 1 || !pBuffer)
        return 0;
    uint8_t* output = static_cast<uint8_t*>(pBuffer);
    if (!m_hasHeader) {
        output[0] = 0;
        return 0;
    }
    std::vector<uint8_t> raw(iLen);
    const size_t rawCount = m_stream->Read(raw.data(), iLen);
    size_t used = 0;
    size_t produced = 0;
    while (produced < iLen && used < rawCount && m_position < m_totalSize) {
        // A filler is no text, but the writer chained through it, so it becomes the chain byte for
        // the next one.
        if (m_fillerPending) {
            m_state.chain = raw[used++];
            ++m_position;
            m_fillerPending = false;
            continue;
        }
        const uint8_t key = m_state.NextKey();
        const uint8_t r = raw[used++];
        output[produced++] = static_cast<uint8_t>(m_state.chain ^ r ^ key);
        m_state.chain = r;
        ++m_position;
        if (m_position >= m_totalSize)
            break;
        // A filler whose raw byte is not read yet is skipped by the next Read.
        if (m_state.FillerFollows()) {
            // The drawn value is not needed; the draw steps t[2] as the writer did, or later keys
            // from t[2] would differ.
            m_state.NextFiller();
            m_fillerPending = true;
        }
    }
    // Fillers shorten the text: 10 raw bytes with 3 fillers give 7 characters and a zero at index
    // 7.
    if (produced < iLen)
        output[produced] = 0;
    return iLen;
}

bool ScrambledInStream::SetPos(int64_t iPos, int iMode) { return m_stream && m_stream->SetPos(iPos, iMode); }

int64_t ScrambledInStream::GetPos() { return m_stream ? m_stream->GetPos() : 0; }

int64_t ScrambledInStream::GetSize() { return m_stream ? m_stream->GetSize() : 0; }

const char* ScrambledInStream::GetFileName() { return m_stream ? m_stream->GetFileName() : ""; }

} // namespace QL
