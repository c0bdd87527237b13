/*
 * Scrambles text on its way into a wrapped stream. Construction writes the state words as a
 * header; Write then XORs each byte with a drawn key and the previously emitted byte, and the
 * state tells when a filler follows. Since every output byte feeds the next one, the order of the
 * bytes in the file must not change.
 */
#include "settings/profile/ScrambledOutStream.h"

#include <platform/windows/Time.h>

#include <vector>

namespace QL {

namespace {

// The first byte of a scrambled file is kept from looking like the start of an XML document, so the
// plain reader that is tried first can never take a scrambled profile for a document.
bool CouldStartDocument(uint32_t seedWord) {
    const uint8_t first = static_cast<uint8_t>(seedWord);
    return first == '<' || first == 0xEF || first == ' ' || (first >= '\t' && first <= '\r');
}

} // namespace

ScrambledOutStream::ScrambledOutStream(IVFileOutStream* stream)
    : ScrambledOutStream(stream, static_cast<uint32_t>(ProcessClock())) {}

ScrambledOutStream::ScrambledOutStream(IVFileOutStream* stream, uint32_t seed) : m_stream(stream) { WriteHeader(seed); }

ScrambledOutStream::~ScrambledOutStream() {
    if (!m_closed && m_stream)
        m_stream->Close();
}

void ScrambledOutStream::WriteHeader(uint32_t seed) {
    using namespace ScrambleScheme;
    m_state.s = Draw(seed);
    // StoreWord puts the low byte of S first in the file, so S is redrawn until that byte passes.
    while (CouldStartDocument(m_state.s))
        m_state.s = Draw(m_state.s);
    uint32_t previous = m_state.s;
    // Each word is drawn from the one before it, starting at S, so one seed fixes the whole
    // header.
    for (uint32_t& word : m_state.t) {
        word = Draw(previous);
        previous = word;
    }
    m_state.chain = 0;

    uint8_t header[kHeaderSize];
    StoreWord(header, m_state.s);
    for (int i = 0; i < kStateWords; ++i)
        StoreWord(header + 4 + 4 * i, m_state.t[i]);
    m_headerWritten = m_stream && m_stream->Write(header, sizeof(header)) == sizeof(header);
}

size_t ScrambledOutStream::Write(const void* pBuffer, size_t iLen) {
    if (!m_headerWritten || !pBuffer || iLen == 0)
        return 0;
    const uint8_t* input = static_cast<const uint8_t*>(pBuffer);
    std::vector<uint8_t> output;
    // At most one filler follows a byte, so twice the input length is the upper bound.
    output.reserve(2 * iLen);
    // ends[i]: the count of emitted bytes once input byte i and its filler are out.
    std::vector<size_t> ends(iLen);
    for (size_t i = 0; i < iLen; ++i) {
        const uint8_t y = static_cast<uint8_t>(m_state.chain ^ input[i] ^ m_state.NextKey());
        output.push_back(y);
        m_state.chain = y;
        if (m_state.FillerFollows()) {
            const uint8_t filler = m_state.NextFiller();
            output.push_back(filler);
            m_state.chain = filler;
        }
        ends[i] = output.size();
    }
    const size_t written = m_stream->Write(output.data(), output.size());
    if (written == output.size())
        return iLen;
    // If a filler follows the first of two bytes, ends is {2, 3}: with 2 bytes written one input
    // byte counts as taken, with 1 written none does.
    size_t taken = 0;
    while (taken < iLen && ends[taken] <= written)
        ++taken;
    return taken;
}

void ScrambledOutStream::Flush() {
    if (m_stream)
        m_stream->Flush();
}

int64_t ScrambledOutStream::GetPos() { return m_stream ? m_stream->GetPos() : 0; }

bool ScrambledOutStream::SetPos(int64_t iPos, int iMode) { return m_stream && m_stream->SetPos(iPos, iMode); }

int64_t ScrambledOutStream::GetSize() { return m_stream ? m_stream->GetSize() : 0; }

const char* ScrambledOutStream::GetFileName() { return m_stream ? m_stream->GetFileName() : ""; }

void ScrambledOutStream::Close() {
    if (!m_closed && m_stream) {
        m_stream->Flush();
        m_stream->Close();
    }
    // Set before the delete, so that the destructor does not close the wrapped stream again. No
    // member may be touched after Close.
    m_closed = true;
    delete this;
}

} // namespace QL
