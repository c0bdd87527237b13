/*
 * Checks the encoding that turns any bytes into text without zero bytes or single quotes, so that
 * it fits between quotes in an SQL statement. Encoded text starts with an offset byte. Each data
 * byte follows with the offset subtracted modulo 256, and a result of 0x00, 0x01 or 0x27 is
 * written as 0x01 and then the result plus one. SetBinary or AllocBuffer with GetEncoded is the
 * way in, SetEncoded with GetBinary the way back.
 */
#include "settings/database/SqliteBinary.h"

#include "framework/settings/database/DatabaseTestSupport.h"
#include "settings/database/SqliteBuffer.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace QL {
namespace {

using tltest::ExpectSqliteError;

typedef std::vector<unsigned char> Bytes;

// Reads up to the first zero byte, so a zero inside the encoding would cut the text short; the
// round trip test compares the length with EncodedSize to notice that.
std::string EncodedText(SqliteBinary& binary) { return reinterpret_cast<const char*>(binary.GetEncoded()); }

Bytes Decoded(const std::string& text) {
    SqliteBinary binary;
    binary.SetEncoded(reinterpret_cast<const unsigned char*>(text.c_str()));
    const unsigned char* data = binary.GetBinary();
    return Bytes(data, data + binary.GetBinaryLength());
}

// The short inputs are built from the byte values that need escapes when they come out of the
// subtraction. The long ones use every value once, every value twice (512 bytes), one value 300
// times, and noise.
std::vector<Bytes> TrickyInputs() {
    std::vector<Bytes> inputs = {{}, {0x00}, {0x01}, {0x27}, {0x00, 0x01, 0x27}, {0x27, 0x27, 0x27, 0x00}};
    Bytes every;
    for (int value = 0; value < 256; ++value)
        every.push_back(static_cast<unsigned char>(value));
    inputs.push_back(every);
    Bytes twice = every;
    twice.insert(twice.end(), every.rbegin(), every.rend());
    inputs.push_back(twice);
    inputs.push_back(Bytes(300, 0x00));
    // The fixed seed makes the noise the same on each run, so a failure can be repeated.
    std::mt19937 random(20240601);
    Bytes noise(4096);
    for (unsigned char& byte : noise)
        byte = static_cast<unsigned char>(random());
    inputs.push_back(noise);
    return inputs;
}

TEST(SqliteBinaryTest, RoundTripsAnyBytesThroughQuoteFreeText) {
    for (const Bytes& input : TrickyInputs()) {
        SCOPED_TRACE(input.size());
        SqliteBinary binary;
        binary.SetBinary(input.data(), static_cast<int>(input.size()));
        const std::string text = EncodedText(binary);
        EXPECT_EQ(std::string::npos, text.find('\''));
        // EncodedSize counts the closing zero byte as well, hence the one added to the text
        // length. For all 256 values once it is 1 + 256 + 3 + 1 = 261.
        EXPECT_EQ(static_cast<size_t>(SqliteBinary::EncodedSize(input.data(), static_cast<int>(input.size()))),
                  text.size() + 1); // no zero byte inside the text
        EXPECT_EQ(input, Decoded(text));
        // The same object decodes its own encoding back.
        EXPECT_EQ(static_cast<int>(input.size()), binary.GetBinaryLength());
        const unsigned char* data = binary.GetBinary();
        EXPECT_EQ(input, Bytes(data, data + input.size()));
    }
}

TEST(SqliteBinaryTest, PicksTheOffsetNeedingFewestEscapes) {
    SqliteBinary binary;
    binary.SetBinary(nullptr, 0);
    // Empty input still gives one byte of text, since a text with no offset byte is refused when
    // decoding.
    EXPECT_EQ("x", EncodedText(binary));

    // 0x01 needs an escape under offsets 1 and 0xDA; offset 2 needs none.
    const unsigned char one[] = {0x01};
    binary.SetBinary(one, 1);
    // Under offset 1 the byte becomes 0x00, and under 0xDA it becomes 0x01 - 0xDA = 0x27, both of
    // which need an escape. Offset 2 gives 0x01 - 0x02 = 0xFF, which stands as it is.
    EXPECT_EQ("\x02\xFF", EncodedText(binary));

    // With every byte once, each offset needs three escapes: the lowest offset wins, and the escapes are
    // 0x01 followed by 0x01, 0x02 and 0x28.
    Bytes every;
    for (int value = 0; value < 256; ++value)
        every.push_back(static_cast<unsigned char>(value));
    binary.SetBinary(every.data(), 256);
    const std::string text = EncodedText(binary);
    ASSERT_EQ(1u + 256u + 3u, text.size());
    EXPECT_EQ('\x01', text[0]);
    EXPECT_EQ("\xFF\x01\x01\x01\x02\x02", text.substr(1, 6));
    // Byte 0x27 sits after the offset byte, 0x27 earlier bytes and two earlier escapes, so at 0x27
    // + 3. It is written as 0x26; then 0x28 becomes 0x27 and is escaped as 0x01 0x28, and 0x29
    // becomes a plain 0x28.
    EXPECT_EQ("\x26\x01\x28\x28", text.substr(0x27 + 3, 4));
}

TEST(SqliteBinaryTest, RefusesTextThatIsNoEncoding) {
    const char* const cannotDecode = "CPPSQLITE_ERROR[1000]: Cannot decode binary";
    // In turn: no offset byte, an escape with nothing after it, an escape followed by a value that
    // is none of 0x01, 0x02 and 0x28, and the same kind of bad escape after a byte that decodes
    // well.
    for (const char* text : {"", "\x05\x01", "\x05\x01\x04", "\x05\x03\x01\x7F"}) {
        SqliteBinary binary;
        binary.SetEncoded(reinterpret_cast<const unsigned char*>(text));
        ExpectSqliteError([&] { binary.GetBinary(); }, 1000, cannotDecode);
        // Refused whole: the text is still there as given.
        EXPECT_STREQ(text, reinterpret_cast<const char*>(binary.GetEncoded()));
    }
    SqliteBinary binary;
    ExpectSqliteError([&] { binary.AllocBuffer(-1); }, 1000, "CPPSQLITE_ERROR[1000]: Cannot allocate memory");
}

TEST(SqliteBinaryTest, AllocatedBufferIsEncodedAsFilled) {
    SqliteBinary binary;
    unsigned char* buffer = binary.AllocBuffer(3);
    buffer[0] = 0x27;
    buffer[1] = 0x00;
    buffer[2] = 0x80;
    const std::string text = EncodedText(binary);
    EXPECT_EQ((Bytes{0x27, 0x00, 0x80}), Decoded(text));
    binary.Clear();
    EXPECT_EQ(0, binary.GetBinaryLength());
}

using SqliteBinaryInDatabaseTest = tltest::ScratchDatabaseTest;

TEST_F(SqliteBinaryInDatabaseTest, BinaryTextSurvivesAnSqlLiteral) {
    const Bytes input = {0x00, 0x27, 0x01, 0x27, 0xFF, 0x00};
    SqliteBinary binary;
    binary.SetBinary(input.data(), static_cast<int>(input.size()));
    SqliteBuffer sql;
    // The plain %s doubles no quotes, so the statement only parses because the encoding holds
    // none, although the input has 0x27 twice.
    m_database.Execute(sql.Format("insert into T (ID, NAME) values (7, '%s')", binary.GetEncoded()));
    SqliteQuery row = m_database.Query("select NAME from T where ID = 7");
    EXPECT_EQ(input, Decoded(row.GetText(0)));
}

} // namespace
} // namespace QL
