#pragma once

namespace QL {

// Bytes kept in a text column. The encoded form starts with an offset byte and holds each byte minus that
// offset; the three results 0x00, 0x01 and 0x27 (') are escaped as 0x01 followed by the result plus one.
// The offset is the one that needs the fewest escapes and is never 0x00 or 0x27, so the encoded text has
// neither a zero byte nor a quote. The empty blob encodes as "x".
class SqliteBinary {
public:
    SqliteBinary() = default;
    SqliteBinary(const SqliteBinary&) = delete;
    SqliteBinary& operator=(const SqliteBinary&) = delete;
    ~SqliteBinary();

    void SetBinary(const unsigned char* data, int length);
    void SetEncoded(const unsigned char* text);

    // Zero-terminated text.
    const unsigned char* GetEncoded();
    const unsigned char* GetBinary();
    int GetBinaryLength();

    // A buffer of the length for the caller to fill with binary data.
    unsigned char* AllocBuffer(int length);
    void Clear();

    // The encoded length of the input, without the terminating zero; out needs room for EncodedSize bytes.
    static int Encode(const unsigned char* in, int length, unsigned char* out);
    static int EncodedSize(const unsigned char* in, int length);
    // Decodes in place or into out (which may be in); -1 for text that is not an encoded blob.
    static int Decode(const unsigned char* in, unsigned char* out);

private:
    unsigned char* m_buffer = nullptr;
    int m_binaryLength = 0;
    bool m_encoded = false;
};

} // namespace QL
