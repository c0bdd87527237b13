#include "settings/profile/ScrambleScheme.h"
#include "settings/profile/ScrambledInStream.h"
#include "settings/profile/ScrambledOutStream.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

using QL::ScrambledInStream;
using QL::ScrambledOutStream;
namespace Scheme = QL::ScrambleScheme;

namespace {

// Collects the bytes written; shared counters outlive the stream, which Close destroys.
struct OutRecord {
    std::string data;
    int flushes = 0;
    int closes = 0;
    size_t limit = std::string::npos; // total bytes the stream takes
};

class RecordingOutStream : public IVFileOutStream {
public:
    explicit RecordingOutStream(OutRecord& record) : m_record(record) {}
    size_t Write(const void* pBuffer, size_t iLen) override {
        const size_t room = m_record.limit == std::string::npos ? iLen : m_record.limit - m_record.data.size();
        const size_t count = std::min(iLen, room);
        m_record.data.append(static_cast<const char*>(pBuffer), count);
        return count;
    }
    void Flush() override { ++m_record.flushes; }
    int64_t GetPos() override { return static_cast<int64_t>(m_record.data.size()) + 1000; }
    bool SetPos(int64_t iPos, int) override { return iPos == 7; }
    int64_t GetSize() override { return static_cast<int64_t>(m_record.data.size()) + 2000; }
    const char* GetFileName() override { return "out.cfg"; }
    void Close() override {
        ++m_record.closes;
        delete this;
    }

private:
    OutRecord& m_record;
};

struct InRecord {
    int closes = 0;
    std::vector<size_t> reads;
};

class RecordingInStream : public IVFileInStream {
public:
    RecordingInStream(InRecord& record, std::string data) : m_record(record), m_data(std::move(data)) {}
    size_t Read(void* pBuffer, size_t iLen) override {
        m_record.reads.push_back(iLen);
        const size_t count = std::min(iLen, m_data.size() - m_pos);
        std::memcpy(pBuffer, m_data.data() + m_pos, count);
        m_pos += count;
        return count;
    }
    bool SetPos(int64_t iPos, int) override {
        if (iPos < 0 || static_cast<size_t>(iPos) > m_data.size())
            return false;
        m_pos = static_cast<size_t>(iPos);
        return true;
    }
    int64_t GetPos() override { return static_cast<int64_t>(m_pos); }
    int64_t GetSize() override { return static_cast<int64_t>(m_data.size()); }
    const char* GetFileName() override { return "in.cfg"; }
    void Close() override {
        ++m_record.closes;
        delete this;
    }

private:
    InRecord& m_record;
    std::string m_data;
    size_t m_pos = 0;
};

std::string Scramble(const std::vector<std::string>& pieces, uint32_t seed) {
    OutRecord record;
    auto* stream = new ScrambledOutStream(new RecordingOutStream(record), seed);
    for (const std::string& piece : pieces)
        EXPECT_EQ(stream->Write(piece.data(), piece.size()), piece.size());
    stream->Close();
    return record.data;
}

std::string Scramble(const std::string& text, uint32_t seed) { return Scramble(std::vector<std::string>{text}, seed); }

// The whole-document read the XML loader makes: the file's size, into a buffer one byte longer.
std::string Unscramble(const std::string& file) {
    InRecord record;
    ScrambledInStream stream(new RecordingInStream(record, file));
    const size_t size = static_cast<size_t>(stream.GetSize());
    std::vector<char> buffer(size + 1, '\x55');
    EXPECT_EQ(stream.Read(buffer.data(), size), size);
    buffer[size] = '\0';
    return std::string(buffer.data());
}

std::string SampleText(size_t length) {
    std::string text(length, ' ');
    uint32_t state = 12345;
    for (char& c : text) {
        state = state * 1103515245u + 12345u;
        c = static_cast<char>(1 + (state >> 16) % 255); // every byte but zero
    }
    return text;
}

// A seed for which the writer puts a filler right after the last byte of the text.
uint32_t SeedWithTrailingFiller(const std::string& text) {
    for (uint32_t seed = 1; seed < 1000; ++seed)
        if (Scramble(text, seed).size() == Scramble(text.substr(0, text.size() - 1), seed).size() + 2)
            return seed;
    ADD_FAILURE() << "no seed found";
    return 0;
}

TEST(ScrambledStreamTest, TextsRoundTrip) {
    const struct {
        const char* name;
        std::string text;
    } cases[] = {
        {"empty", ""},
        {"one byte", "<"},
        {"document", "<?xml version=\"1.0\" ?><profiles version=\"1.1\"><active>7</active></profiles>"},
        {"10 KB", SampleText(10 * 1024)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        for (uint32_t seed : {0u, 1u, 0xDEADBEEFu}) {
            const std::string file = Scramble(c.text, seed);
            ASSERT_GE(file.size(), Scheme::kHeaderSize + c.text.size());
            EXPECT_LE(file.size(), Scheme::kHeaderSize + 2 * c.text.size());
            EXPECT_EQ(Unscramble(file), c.text);
        }
    }
}

TEST(ScrambledStreamTest, PiecesGiveTheSameFileAsOneWrite) {
    const std::string text = SampleText(3000);
    const std::vector<std::string> pieces = {text.substr(0, 1), text.substr(1, 0), text.substr(1, 999),
                                             text.substr(1000, 1), text.substr(1001)};
    const std::string whole = Scramble(text, 99);
    EXPECT_EQ(Scramble(pieces, 99), whole);
    EXPECT_NE(Scramble(text, 100), whole);
    EXPECT_EQ(whole.find(text.substr(0, 16)), std::string::npos);
}

TEST(ScrambledStreamTest, FillerAfterTheLastByteIsSkipped) {
    for (const std::string& text : {std::string("x"), std::string("<profiles version=\"1.1\"/>")}) {
        SCOPED_TRACE(text);
        const uint32_t seed = SeedWithTrailingFiller(text);
        const std::string file = Scramble(text, seed);
        EXPECT_EQ(Unscramble(file), text);
        // Without its trailing filler the file still yields the whole text.
        EXPECT_EQ(Unscramble(file.substr(0, file.size() - 1)), text);
    }
}

TEST(ScrambledStreamTest, HeaderHoldsTheStateInTheClear) {
    for (uint32_t seed = 0; seed < 300; ++seed) {
        const std::string file = Scramble("abc", seed);
        const auto* bytes = reinterpret_cast<const uint8_t*>(file.data());
        const uint32_t s = Scheme::LoadWord(bytes);
        uint32_t previous = s;
        for (int i = 0; i < Scheme::kStateWords; ++i) {
            const uint32_t t = Scheme::LoadWord(bytes + 4 + 4 * i);
            EXPECT_EQ(t, Scheme::Draw(previous));
            previous = t;
        }
        const uint8_t first = bytes[0];
        EXPECT_TRUE(first != '<' && first != ' ' && (first < '\t' || first > '\r') && first != 0xEF)
            << "seed " << seed << " starts like a document";
    }
}

TEST(ScrambledStreamTest, FormatStaysFixed) {
    // Stored profiles depend on these bytes: the generator, K and the filler pattern.
    const std::string file = Scramble("<profiles version=\"1.1\"/>", 1);
    std::string hex;
    for (unsigned char c : file) {
        char digits[3];
        std::snprintf(digits, sizeof(digits), "%02x", c);
        hex += digits;
    }
    EXPECT_EQ(hex, "72172d5e40692fe313aecf9b0b669557b58835fc"
                   "e42eb00f137aa07fdc867ab63f4d84b6ba70f2ccb988c38d19d19b7be0c3");
}

TEST(ScrambledStreamTest, WriteCountsTheInputBytesTaken) {
    const std::string text = SampleText(200);
    OutRecord record;
    {
        ScrambledOutStream stream(new RecordingOutStream(record), 5);
        EXPECT_EQ(stream.Write(text.data(), text.size()), text.size()) << "not the emitted count";
        EXPECT_EQ(stream.Write(text.data(), 0), 0u);
    }
    const size_t full = record.data.size();
    ASSERT_GT(full, Scheme::kHeaderSize + text.size());

    // A stream that takes only part of the bytes: the count of input bytes whose output got out.
    OutRecord partial;
    partial.limit = Scheme::kHeaderSize + 50;
    {
        ScrambledOutStream stream(new RecordingOutStream(partial), 5);
        const size_t taken = stream.Write(text.data(), text.size());
        EXPECT_LT(taken, text.size());
        EXPECT_GE(taken, 25u);
        EXPECT_LE(taken, 50u);
        EXPECT_EQ(Unscramble(record.data.substr(0, partial.limit)).substr(0, taken), text.substr(0, taken));
    }

    // A stream that did not take the header takes nothing.
    OutRecord noHeader;
    noHeader.limit = 10;
    ScrambledOutStream stream(new RecordingOutStream(noHeader), 5);
    EXPECT_EQ(stream.Write(text.data(), text.size()), 0u);
}

TEST(ScrambledStreamTest, OutWrapperClosesTheWrappedStreamOnce) {
    OutRecord closed;
    auto* stream = new ScrambledOutStream(new RecordingOutStream(closed), 1);
    stream->Close();
    EXPECT_EQ(closed.closes, 1);
    EXPECT_EQ(closed.flushes, 1);

    OutRecord destroyed;
    delete new ScrambledOutStream(new RecordingOutStream(destroyed), 1);
    EXPECT_EQ(destroyed.closes, 1);
}

TEST(ScrambledStreamTest, QueriesAreForwarded) {
    OutRecord record;
    {
        ScrambledOutStream out(new RecordingOutStream(record), 1);
        EXPECT_EQ(out.GetPos(), 1000 + static_cast<int64_t>(Scheme::kHeaderSize));
        EXPECT_EQ(out.GetSize(), 2000 + static_cast<int64_t>(Scheme::kHeaderSize));
        EXPECT_TRUE(out.SetPos(7));
        EXPECT_FALSE(out.SetPos(8));
        EXPECT_STREQ(out.GetFileName(), "out.cfg");
    }
    InRecord inRecord;
    ScrambledInStream in(new RecordingInStream(inRecord, record.data));
    EXPECT_EQ(in.GetPos(), static_cast<int64_t>(Scheme::kHeaderSize));
    EXPECT_EQ(in.GetSize(), static_cast<int64_t>(record.data.size()));
    EXPECT_STREQ(in.GetFileName(), "in.cfg");
    EXPECT_TRUE(in.SetPos(0));
    EXPECT_EQ(in.GetPos(), 0);
}

TEST(ScrambledStreamTest, InWrapperClosesOnlyWhenDestroyed) {
    InRecord record;
    {
        ScrambledInStream stream(new RecordingInStream(record, Scramble("abc", 3)));
        stream.Close();
        stream.Close();
        EXPECT_EQ(record.closes, 0);
    }
    EXPECT_EQ(record.closes, 1);
}

TEST(ScrambledStreamTest, StreamShorterThanTheHeaderGivesNothing) {
    for (size_t length : {0u, 1u, 19u}) {
        SCOPED_TRACE(length);
        InRecord record;
        ScrambledInStream stream(new RecordingInStream(record, std::string(length, 'a')));
        EXPECT_FALSE(stream.HasHeader());
        char buffer[8];
        std::memset(buffer, 'x', sizeof(buffer));
        EXPECT_EQ(stream.Read(buffer, sizeof(buffer)), 0u);
        EXPECT_EQ(buffer[0], '\0');
        EXPECT_EQ(record.reads.size(), 1u) << "only the header read";
    }
    InRecord record;
    ScrambledInStream stream(new RecordingInStream(record, Scramble("", 4)));
    EXPECT_TRUE(stream.HasHeader());
    char buffer[4] = {'x', 'x', 'x', 'x'};
    EXPECT_EQ(stream.Read(buffer, sizeof(buffer)), sizeof(buffer));
    EXPECT_EQ(buffer[0], '\0');
    EXPECT_EQ(stream.Read(buffer, 0), 0u);
}

TEST(ScrambledStreamTest, ReadInPiecesGivesTheText) {
    const std::string text = SampleText(500);
    const std::string file = Scramble(text, SeedWithTrailingFiller(text.substr(0, 1)));
    InRecord record;
    ScrambledInStream stream(new RecordingInStream(record, file));
    std::string read;
    for (size_t piece : {1u, 1u, 7u, 100u, 1000u}) {
        std::vector<char> buffer(piece + 1, '\0');
        stream.Read(buffer.data(), piece);
        buffer[piece] = '\0';
        read += buffer.data();
    }
    EXPECT_EQ(read, text);
}

} // namespace
