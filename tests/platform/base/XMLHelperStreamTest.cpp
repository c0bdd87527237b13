#include <platform/base/XMLHelper.h>

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

// Serves its bytes and records every call the loader makes.
class RecordingInStream : public IVFileInStream {
public:
    explicit RecordingInStream(std::string data, size_t claimedRead = std::string::npos)
        : m_data(std::move(data)), m_claimedRead(claimedRead) {}

    size_t Read(void* pBuffer, size_t iLen) override {
        m_reads.push_back(iLen);
        const size_t count = std::min(iLen, m_data.size() - m_pos);
        std::memcpy(pBuffer, m_data.data() + m_pos, count);
        m_pos += count;
        return m_claimedRead == std::string::npos ? count : m_claimedRead;
    }
    bool SetPos(int64_t iPos, int) override {
        ++m_setPosCalls;
        m_pos = static_cast<size_t>(iPos);
        return true;
    }
    int64_t GetPos() override { return static_cast<int64_t>(m_pos); }
    int64_t GetSize() override {
        ++m_sizeQueries;
        return static_cast<int64_t>(m_data.size());
    }
    const char* GetFileName() override { return "recorded.xml"; }
    void Close() override { ++m_closeCalls; }

    std::string m_data;
    size_t m_claimedRead;
    size_t m_pos = 0;
    std::vector<size_t> m_reads;
    int m_sizeQueries = 0;
    int m_setPosCalls = 0;
    int m_closeCalls = 0;
};

// Keeps what it is given, taking at most m_limit bytes per write when a limit is set.
class RecordingOutStream : public IVFileOutStream {
public:
    size_t Write(const void* pBuffer, size_t iLen) override {
        const size_t count = std::min(iLen, m_limit);
        m_writes.push_back(iLen);
        m_data.append(static_cast<const char*>(pBuffer), count);
        return count;
    }
    void Flush() override {}
    int64_t GetPos() override { return static_cast<int64_t>(m_data.size()); }
    bool SetPos(int64_t, int) override { return false; }
    int64_t GetSize() override { return static_cast<int64_t>(m_data.size()); }
    const char* GetFileName() override { return "recorded.xml"; }
    void Close() override { ++m_closeCalls; }

    std::string m_data;
    size_t m_limit = std::string::npos;
    std::vector<size_t> m_writes;
    int m_closeCalls = 0;
};

const char kDocument[] = "<?xml version=\"1.0\" encoding=\"iso-8859-15\" standalone=\"yes\" ?>\n"
                         "<profiles version=\"1.1\">\n    <active>42</active>\n</profiles>\n";

TEST(XMLHelperStreamTest, WholeDocumentLoadAsksTheSizeOnceAndReadsOnce) {
    RecordingInStream stream(kDocument);
    TiXmlDocument doc;
    ASSERT_TRUE(XMLHelper::LoadWholeDocument(doc, &stream));
    EXPECT_EQ(stream.m_sizeQueries, 1);
    EXPECT_EQ(stream.m_reads, std::vector<size_t>{std::strlen(kDocument)});
    EXPECT_EQ(stream.m_setPosCalls, 0);
    EXPECT_EQ(stream.m_closeCalls, 0) << "the stream stays open";
    ASSERT_NE(doc.FirstChildElement("profiles"), nullptr);
    EXPECT_STREQ(doc.FirstChildElement("profiles")->FirstChildElement("active")->GetText(), "42");
}

TEST(XMLHelperStreamTest, WholeDocumentLoadParsesUpToTheFirstZeroWhateverReadReturns) {
    // A decoding wrapper claims the full count and ends its text with a zero; what follows is ignored.
    std::string data = std::string(kDocument) + '\0' + "<garbage";
    data.resize(data.size() + 20, '\x7F');
    RecordingInStream claimsAll(data, data.size());
    TiXmlDocument doc;
    ASSERT_TRUE(XMLHelper::LoadWholeDocument(doc, &claimsAll));
    EXPECT_EQ(doc.FirstChildElement("profiles")->NextSiblingElement(), nullptr);

    // A stream without a zero byte is terminated by the loader, also when Read claims nothing.
    RecordingInStream claimsNothing(kDocument, 0);
    ASSERT_TRUE(XMLHelper::LoadWholeDocument(doc, &claimsNothing));
    EXPECT_EQ(claimsNothing.m_reads.size(), 1u);
}

TEST(XMLHelperStreamTest, WholeDocumentLoadFailsOnEmptyAndMalformedText) {
    const struct {
        const char* name;
        std::string data;
    } cases[] = {
        {"empty", ""},
        {"zero first", std::string("\0<a/>", 5)},
        {"malformed", "<profiles><active>"},
        {"binary", "\x91\x13\xFE\x01"},
        {"cut character", "<?xml version=\"1.0\"?><a/>\xE6"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        RecordingInStream stream(c.data);
        TiXmlDocument doc;
        EXPECT_FALSE(XMLHelper::LoadWholeDocument(doc, &stream));
        EXPECT_TRUE(doc.Error());
        EXPECT_EQ(stream.m_sizeQueries, 1);
        EXPECT_EQ(stream.m_reads.size(), 1u);
    }
    TiXmlDocument doc;
    EXPECT_FALSE(XMLHelper::LoadWholeDocument(doc, nullptr));
}

TEST(XMLHelperStreamTest, WholeDocumentLoadKeepsHighBytes) {
    RecordingInStream stream("<?xml version=\"1.0\" encoding=\"iso-8859-15\" ?><nick>Gr\xFC\xDF"
                             "e</nick>");
    TiXmlDocument doc;
    ASSERT_TRUE(XMLHelper::LoadWholeDocument(doc, &stream));
    EXPECT_STREQ(doc.FirstChildElement("nick")->GetText(), "Gr\xFC\xDF"
                                                           "e");
}

TEST(XMLHelperStreamTest, SaveWritesThePrintedDocumentAndNeverCloses) {
    TiXmlDocument source;
    source.Parse(kDocument);
    ASSERT_FALSE(source.Error());
    RecordingOutStream stream;
    ASSERT_TRUE(XMLHelper::SaveDocument(source, &stream));
    EXPECT_FALSE(stream.m_writes.empty());
    EXPECT_EQ(stream.m_closeCalls, 0);

    RecordingInStream back(stream.m_data);
    TiXmlDocument doc;
    ASSERT_TRUE(XMLHelper::LoadWholeDocument(doc, &back));
    EXPECT_STREQ(doc.FirstChildElement("profiles")->Attribute("version"), "1.1");
}

TEST(XMLHelperStreamTest, SaveFailsWhenAWriteTakesFewerBytes) {
    TiXmlDocument source;
    source.Parse(kDocument);
    RecordingOutStream stream;
    stream.m_limit = 10;
    EXPECT_FALSE(XMLHelper::SaveDocument(source, &stream));
    EXPECT_EQ(stream.m_closeCalls, 0);
    EXPECT_FALSE(XMLHelper::SaveDocument(source, static_cast<IVFileOutStream*>(nullptr)));
}

} // namespace
