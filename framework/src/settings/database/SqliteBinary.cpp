/*
 * Turns bytes into text without zero bytes or quotes and back, in one buffer that holds either
 * form. m_encoded tells which form it is, and GetEncoded and GetBinary convert on demand, so a
 * pointer from one no longer holds once the other has converted. The binary length is known only
 * in the binary form, so GetBinaryLength decodes first. Failed allocations and malformed text
 * throw the wrapper's exception.
 */
#include "settings/database/SqliteBinary.h"

#include "settings/database/CppSQLite3Exception.h"

#include <climits>
#include <cstdlib>
#include <cstring>

namespace QL {

namespace {

const unsigned char kEscape = 0x01;
const unsigned char kQuote = 0x27;
const unsigned char kEmptyMarker = 'x';

// The offset needing the fewest escapes (the lowest on a tie) and the number of escapes it needs.
unsigned char ChooseOffset(const unsigned char* in, int length, int& escapes) {
    if (length <= 0) {
        escapes = 0;
        return kEmptyMarker;
    }
    int counts[256] = {};
    for (int i = 0; i < length; ++i)
        ++counts[in[i]];
    unsigned char best = 1;
    int fewest = INT_MAX;
    for (int offset = 1; offset < 256; ++offset) {
        if (offset == kQuote)
            continue;
        // A byte needs an escape when subtracting the offset gives 0x00, 0x01 or 0x27, so these
        // three counts are the cost; the mask wraps offset 255 round to byte 0. For the bytes 01
        // 02, offset 1 costs 2, offset 2 costs 1 and offset 3 costs 0, so 3 is chosen.
        const int needed = counts[offset] + counts[(offset + 1) & 0xFF] + counts[(offset + kQuote) & 0xFF];
        if (needed < fewest) {
            fewest = needed;
            best = static_cast<unsigned char>(offset);
            if (fewest == 0)
                break;
        }
    }
    escapes = fewest;
    return best;
}

void ThrowNoMemory() { throw CppSQLite3Exception(CppSQLite3Exception::kWrapperError, "Cannot allocate memory"); }

} // namespace

SqliteBinary::~SqliteBinary() { Clear(); }

int SqliteBinary::EncodedSize(const unsigned char* in, int length) {
    int escapes = 0;
    ChooseOffset(in, length, escapes);
    // The 2 stands for the offset byte and the terminating zero. The sum is taken in long long,
    // because a long input can push it past INT_MAX.
    const long long size = 2LL + (length > 0 ? length : 0) + escapes;
    return size > INT_MAX ? -1 : static_cast<int>(size);
}

int SqliteBinary::Encode(const unsigned char* in, int length, unsigned char* out) {
    int escapes = 0;
    const unsigned char offset = ChooseOffset(in, length, escapes);
    int written = 0;
    out[written++] = offset;
    for (int i = 0; i < length; ++i) {
        // The subtraction wraps modulo 256: with offset 3, byte 01 becomes FE, and Decode's
        // addition brings it back.
        const unsigned char c = static_cast<unsigned char>(in[i] - offset);
        if (c == 0x00 || c == kEscape || c == kQuote) {
            out[written++] = kEscape;
            out[written++] = static_cast<unsigned char>(c + 1);
        } else {
            out[written++] = c;
        }
    }
    out[written] = 0;
    return written;
}

int SqliteBinary::Decode(const unsigned char* in, unsigned char* out) {
    const unsigned char offset = in[0];
    if (offset == 0)
        return -1;
    // Checked whole first, so a decode in place never leaves a half-decoded buffer behind.
    for (int read = 1; in[read] != 0; ++read) {
        if (in[read] == kEscape) {
            // An escape at the very end reads the terminating zero here, which is none of the
            // three values, so the loop returns before passing the end.
            const unsigned char escaped = in[++read];
            if (escaped != 0x00 + 1 && escaped != kEscape + 1 && escaped != kQuote + 1)
                return -1;
        }
    }
    int written = 0;
    // The offset byte is skipped and each pass reads at least as much as it writes, so written
    // stays behind read even when out is in.
    for (int read = 1; in[read] != 0; ++read) {
        unsigned char c = in[read];
        if (c == kEscape)
            c = static_cast<unsigned char>(in[++read] - 1);
        out[written++] = static_cast<unsigned char>(c + offset);
    }
    return written;
}

unsigned char* SqliteBinary::AllocBuffer(int length) {
    Clear();
    if (length < 0)
        ThrowNoMemory();
    // Never a null buffer, so the empty blob reads as an empty byte range.
    m_buffer = static_cast<unsigned char*>(std::malloc(length > 0 ? length : 1));
    if (!m_buffer)
        ThrowNoMemory();
    m_binaryLength = length;
    m_encoded = false;
    return m_buffer;
}

void SqliteBinary::SetBinary(const unsigned char* data, int length) {
    unsigned char* buffer = AllocBuffer(length);
    if (length > 0)
        std::memcpy(buffer, data, length);
}

// The text is only copied; malformed text shows up later, in GetBinary. It must not point into
// this object's own buffer, which is freed first.
void SqliteBinary::SetEncoded(const unsigned char* text) {
    Clear();
    const size_t length = text ? std::strlen(reinterpret_cast<const char*>(text)) : 0;
    if (length >= static_cast<size_t>(INT_MAX))
        ThrowNoMemory();
    m_buffer = static_cast<unsigned char*>(std::malloc(length + 1));
    if (!m_buffer)
        ThrowNoMemory();
    if (length > 0)
        std::memcpy(m_buffer, text, length);
    m_buffer[length] = 0;
    m_encoded = true;
}

const unsigned char* SqliteBinary::GetEncoded() {
    if (!m_encoded) {
        const int size = EncodedSize(m_buffer, m_binaryLength);
        if (size < 0)
            ThrowNoMemory();
        unsigned char* encoded = static_cast<unsigned char*>(std::malloc(size));
        if (!encoded)
            ThrowNoMemory();
        // The old buffer goes only after the new one was allocated, so a failed allocation leaves
        // the binary form intact.
        Encode(m_buffer, m_binaryLength, encoded);
        Clear();
        m_buffer = encoded;
        m_encoded = true;
    }
    return m_buffer;
}

const unsigned char* SqliteBinary::GetBinary() {
    if (m_encoded) {
        // On malformed text Decode has changed nothing and the object stays encoded, so the next
        // call throws again.
        const int length = Decode(m_buffer, m_buffer);
        if (length < 0)
            throw CppSQLite3Exception(CppSQLite3Exception::kWrapperError, "Cannot decode binary");
        m_binaryLength = length;
        m_encoded = false;
    }
    return m_buffer;
}

int SqliteBinary::GetBinaryLength() {
    GetBinary();
    return m_binaryLength;
}

void SqliteBinary::Clear() {
    std::free(m_buffer);
    m_buffer = nullptr;
    m_binaryLength = 0;
    m_encoded = false;
}

} // namespace QL
