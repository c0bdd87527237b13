#include "settings/profile/ProfileStore.h"

#include "game/support/ProblemReporter.h"
#include "settings/profile/ScrambleScheme.h"
#include "settings/profile/ScrambledInStream.h"
#include "settings/profile/ScrambledOutStream.h"
#include "settings/profile/StringHash.h"
#include "settings/saves/SaveGameManager.h"

#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <platform/base/VDiskFileInStream.h>
#include <platform/base/VDiskFileOutStream.h>
#include <platform/windows/Time.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <iterator>
#include <string>
#include <vector>

using QL::ProfileStore;
using QL::SaveGameManager;
using QL::StringHash;

namespace {

const __time64_t kFixedTime = 0x4b9f9015;
const clock_t kFixedClock = 0x1234;
const char kFixedDigits[] = "4b9f90151234";

std::string g_personalFolder;

std::string WindowsForm(std::string path) {
    std::replace(path.begin(), path.end(), '/', '\\');
    return path;
}

// The names in the profile's folder.
std::vector<std::string> FolderNames(const std::string& file) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::path(file).parent_path()))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

std::string ReadBytes(const std::string& path) {
    std::error_code ec;
    if (!std::filesystem::exists(path, ec))
        return "<missing>";
    return tltest::ReadTextFile(path);
}

// The text of a scrambled file, read as the store reads it.
std::string Unscramble(const std::string& path) {
    QL::ScrambledInStream stream(VDiskFileInStream::Open(path));
    const size_t size = static_cast<size_t>(stream.GetSize());
    std::vector<char> buffer(size + 1, '\0');
    stream.Read(buffer.data(), size);
    return buffer.data();
}

void WriteScrambled(const std::string& path, const std::string& text) {
    auto* stream = new QL::ScrambledOutStream(VDiskFileOutStream::Create(path), 17);
    ASSERT_EQ(stream->Write(text.data(), text.size()), text.size());
    stream->Close();
}

struct Report {
    int type;
    std::string text;
};

std::vector<Report> TakeReports() {
    QL::ProblemReporter& reporter = QL::ProblemReporter::GetInstance();
    reporter.AddEntriesToVReport(0);
    std::vector<Report> reports;
    for (const auto& group : reporter.GetGroups())
        for (const std::string& entry : group.entries)
            reports.push_back({group.reportType, entry});
    reporter.ResetAll();
    return reports;
}

// A file stream that takes only the first m_limit bytes, as on a full disk.
class LimitedStream : public IVFileOutStream {
public:
    LimitedStream(IVFileOutStream* stream, size_t limit) : m_stream(stream), m_limit(limit) {}
    size_t Write(const void* pBuffer, size_t iLen) override {
        const size_t count = std::min(iLen, m_limit - m_written);
        m_written += count;
        return count ? m_stream->Write(pBuffer, count) : 0;
    }
    void Flush() override { m_stream->Flush(); }
    int64_t GetPos() override { return m_stream->GetPos(); }
    bool SetPos(int64_t iPos, int iMode) override { return m_stream->SetPos(iPos, iMode); }
    int64_t GetSize() override { return m_stream->GetSize(); }
    const char* GetFileName() override { return m_stream->GetFileName(); }
    void Close() override {
        m_stream->Close();
        delete this;
    }

private:
    IVFileOutStream* m_stream;
    size_t m_limit;
    size_t m_written = 0;
};

class LimitedWriteStore : public ProfileStore {
public:
    explicit LimitedWriteStore(size_t limit) : m_limit(limit) {}

protected:
    IVFileOutStream* CreateOutStream(std::vector<uint8_t>& bytes) override {
        IVFileOutStream* file = ProfileStore::CreateOutStream(bytes);
        return file ? new LimitedStream(file, m_limit) : nullptr;
    }

private:
    size_t m_limit;
};

class ProfileStoreTest : public testing::Test {
protected:
    void SetUp() override {
        g_personalFolder = tltest::MakeTempDir("personal");
        SaveGameManager::SetPersonalFolderSource([] { return g_personalFolder; });
        SaveGameManager::DestroyInstance();
        SaveGameManager::GetInstance()->SetBaseFolder("\\quillon games\\Throwline\\");
        ProfileStore::DestroyInstance();
        SetFixedTime64(&kFixedTime);
        SetFixedProcessClock(&kFixedClock);
        QL::ProblemReporter::GetInstance().ResetAll();
        m_file = g_personalFolder + "/quillon games/Throwline/throwline.profile.cfg";
        m_backup = m_file + ".bak";
    }
    void TearDown() override {
        ProfileStore::DestroyInstance();
        SaveGameManager::DestroyInstance();
        SaveGameManager::SetPersonalFolderSource(nullptr);
        SetFixedTime64(nullptr);
        SetFixedProcessClock(nullptr);
        QL::ProblemReporter::GetInstance().ResetAll();
    }

    static ProfileStore* Store() { return ProfileStore::GetInstance(); }

    // A fresh store that loads the file, as at the next start.
    static bool Restart() {
        ProfileStore::DestroyInstance();
        return Store()->Load();
    }

    // An active user with a nick, so that Save writes it.
    static int32_t AddUser(const char* nick) {
        const int32_t id = Store()->CreateUserId(nick, true);
        Store()->SetSection("data");
        Store()->SetValue("nick", nick);
        return id;
    }

    void CopyFixture(const char* name) {
        tltest::WriteTextFile(m_file, tltest::ReadTextFile(tltest::FixturePath(std::string("profiles/") + name)));
    }

    std::string m_file;
    std::string m_backup;
};

TEST(StringHashTest, IsTheElfHashOverSignedBytes) {
    const struct {
        const char* text;
        uint32_t hash;
    } cases[] = {
        {"", 0},
        {"a", 97},
        {"Throwline", 158234293},
        {"\x47\x72\xFC\xDF\x65", 5118549},
    };
    for (const auto& c : cases)
        EXPECT_EQ(StringHash(c.text), c.hash) << c.text;
    EXPECT_EQ(StringHash(std::string("Throwline")), 158234293u);
    EXPECT_EQ(StringHash(nullptr), 0u);
    std::string longText;
    for (int i = 0; i < 300; ++i)
        longText += static_cast<char>(0x80 + i % 128);
    EXPECT_EQ(StringHash(longText) & 0xF0000000u, 0u);
}

TEST_F(ProfileStoreTest, FilePathIsTheBaseFolderWithADoubledSeparator) {
    EXPECT_EQ(Store()->GetFilePath(),
              WindowsForm(g_personalFolder) + "\\quillon games\\Throwline\\\\throwline.profile.cfg");
    EXPECT_EQ(Store()->GetActiveUserId(), 0);
    EXPECT_TRUE(Store()->GetUserIds().empty());
}

TEST_F(ProfileStoreTest, UserIdsComeFromNickTimeAndClock) {
    const int32_t max = Store()->CreateUserId("Max", false);
    EXPECT_EQ(max, static_cast<int32_t>(StringHash(std::string("Max") + kFixedDigits)));
    EXPECT_EQ(Store()->GetActiveUserId(), 0);
    const int32_t anonymous = Store()->CreateUserId(nullptr, true);
    EXPECT_EQ(anonymous, static_cast<int32_t>(StringHash(kFixedDigits)));
    EXPECT_EQ(Store()->GetActiveUserId(), anonymous);
    EXPECT_EQ(Store()->CreateUserId("Max", false), max) << "the same text gives the same id";
    EXPECT_EQ(Store()->GetUserIds(), (std::vector<int32_t>{max, anonymous}));

    // A nick too long for the 255 characters is cut; the digits stay whole.
    const std::string longNick(300, 'n');
    const std::string expected = std::string(255 - std::strlen(kFixedDigits), 'n') + kFixedDigits;
    EXPECT_EQ(Store()->CreateUserId(longNick.c_str(), false), static_cast<int32_t>(StringHash(expected)));

    const __time64_t wide = 0x123456789a;
    SetFixedTime64(&wide);
    EXPECT_EQ(Store()->CreateUserId("Max", false),
              static_cast<int32_t>(StringHash(std::string("Max") + "123456789a" + "1234")));
}

TEST_F(ProfileStoreTest, ActiveUserChangesOnlyToKnownIds) {
    const int32_t a = Store()->CreateUserId("a", false);
    const int32_t b = Store()->CreateUserId("b", false);
    const int32_t c = Store()->CreateUserId("c", true);
    EXPECT_TRUE(Store()->SetActiveUser(b));
    EXPECT_EQ(Store()->GetActiveUserId(), b);
    EXPECT_FALSE(Store()->SetActiveUser(12345));
    EXPECT_FALSE(Store()->SetActiveUser(0));
    EXPECT_EQ(Store()->GetActiveUserId(), b);

    // Deleting the active user makes the first other one in list order active.
    EXPECT_TRUE(Store()->DeleteUser(b));
    EXPECT_EQ(Store()->GetActiveUserId(), a);
    EXPECT_EQ(Store()->GetUserIds(), (std::vector<int32_t>{a, c}));
    EXPECT_FALSE(Store()->DeleteUser(b));
    EXPECT_TRUE(Store()->DeleteUser(c));
    EXPECT_EQ(Store()->GetActiveUserId(), a) << "another user's deletion keeps the active one";
    EXPECT_TRUE(Store()->DeleteUser(a));
    EXPECT_EQ(Store()->GetActiveUserId(), 0);
    EXPECT_TRUE(Store()->GetUserIds().empty());
}

TEST_F(ProfileStoreTest, ValuesGoToTheActiveUsersCurrentSection) {
    const int32_t a = Store()->CreateUserId("a", true);
    Store()->SetSection("data");
    Store()->SetValue("credits", "250");
    Store()->SetValue("", "ignored");
    Store()->SetSection("stats");
    Store()->SetValue("goals", "3");
    EXPECT_EQ(Store()->GetValue("goals"), "3");
    EXPECT_EQ(Store()->GetValue("credits"), "") << "another section";
    EXPECT_EQ(Store()->GetValue(""), "");
    EXPECT_EQ(Store()->GetUserValue(a, "data", "credits"), "250");
    EXPECT_EQ(Store()->GetUserValue(a, "data", ""), "");
    EXPECT_EQ(Store()->GetUserValue(99, "data", "credits"), "");
}

TEST_F(ProfileStoreTest, WithoutActiveUserValuesStayInMemory) {
    Store()->SetSection("data");
    Store()->SetValue("nick", "Nobody");
    EXPECT_EQ(Store()->GetValue("nick"), "Nobody");
    EXPECT_EQ(Store()->GetUserValue(0, "data", "nick"), "Nobody");
    EXPECT_FALSE(Store()->Save());
    EXPECT_EQ(ReadBytes(m_file), "<missing>");

    // An existing file is left as it was.
    const int32_t id = AddUser("Max");
    ASSERT_TRUE(Store()->Save());
    const std::string saved = ReadBytes(m_file);
    ASSERT_TRUE(Restart());
    EXPECT_EQ(Store()->GetActiveUserId(), id);
    ProfileStore::DestroyInstance();
    Store()->SetSection("data");
    Store()->SetValue("nick", "Other");
    EXPECT_FALSE(Store()->Save());
    EXPECT_EQ(ReadBytes(m_file), saved);
}

TEST_F(ProfileStoreTest, SaveWritesTheScrambledDocumentInOrder) {
    const int32_t max = Store()->CreateUserId("Max", true);
    Store()->SetSection("stats");
    Store()->SetValue("goals", "12");
    Store()->SetValue("kept", "");
    Store()->SetSection("data");
    Store()->SetValue("nick", "Gr\xFC\xDF"
                              "e <&>");
    Store()->SetValue("credits", "250");
    Store()->GetValue("missing");
    Store()->SetSection("achievements");
    Store()->GetValue("GOAL_GETTER_1");
    const int32_t lena = Store()->CreateUserId("Lena", true);
    Store()->SetSection("data");
    Store()->SetValue("nick", "Lena");
    Store()->CreateUserId("Untouched", false);
    ASSERT_TRUE(Store()->SetActiveUser(max));
    ASSERT_TRUE(Store()->Save());

    const std::string bytes = ReadBytes(m_file);
    ASSERT_GT(bytes.size(), QL::ScrambleScheme::kHeaderSize);
    EXPECT_EQ(bytes.find("<profiles"), std::string::npos);
    EXPECT_EQ(bytes.find("Lena"), std::string::npos);

    const int32_t first = std::min(max, lena);
    const int32_t second = std::max(max, lena);
    auto userText = [&](int32_t id) {
        if (id == max)
            return "    <user id=\"" + std::to_string(id) +
                   "\">\n"
                   "        <achievements />\n"
                   "        <data>\n"
                   "            <credits>\n"
                   "                <![CDATA[250]]>\n"
                   "</credits>\n"
                   "            <nick>\n"
                   "                <![CDATA[Gr\xFC\xDF"
                   "e <&>]]>\n"
                   "</nick>\n"
                   "        </data>\n"
                   "        <stats>\n"
                   "            <goals>\n"
                   "                <![CDATA[12]]>\n"
                   "</goals>\n"
                   "        </stats>\n"
                   "    </user>\n";
        return "    <user id=\"" + std::to_string(id) +
               "\">\n"
               "        <data>\n"
               "            <nick>\n"
               "                <![CDATA[Lena]]>\n"
               "</nick>\n"
               "        </data>\n"
               "    </user>\n";
    };
    EXPECT_EQ(Unscramble(m_file), "<?xml version=\"1.0\" encoding=\"iso-8859-15\" standalone=\"yes\" ?>\n"
                                  "<!--Quillon games profile. Do not edit.-->\n"
                                  "<profiles version=\"1.1\">\n"
                                  "    <active>" +
                                      std::to_string(max) + "</active>\n" + userText(first) + userText(second) +
                                      "</profiles>\n");
    EXPECT_EQ(Store()->GetUserIds(), (std::vector<int32_t>{first, second})) << "the untouched user drops out";
    EXPECT_EQ(FolderNames(m_file), std::vector<std::string>{"throwline.profile.cfg"}) << "no temporary file left";

    ASSERT_TRUE(Restart());
    EXPECT_EQ(Store()->GetActiveUserId(), max);
    EXPECT_EQ(Store()->GetUserIds(), (std::vector<int32_t>{first, second}));
    EXPECT_EQ(Store()->GetUserValue(max, "data", "nick"), "Gr\xFC\xDF"
                                                          "e <&>");
    EXPECT_EQ(Store()->GetUserValue(lena, "data", "nick"), "Lena");
    EXPECT_EQ(Store()->GetUserValue(max, "stats", "goals"), "12");
}

TEST_F(ProfileStoreTest, PlainProfileLoadsAndIsSavedScrambled) {
    CopyFixture("version11.profile.cfg");
    ASSERT_TRUE(Store()->Load());
    EXPECT_EQ(Store()->GetUserIds(), (std::vector<int32_t>{1001, 2002})) << "any element name, first attribute";
    EXPECT_EQ(Store()->GetActiveUserId(), 1001);
    EXPECT_EQ(Store()->GetUserValue(1001, "data", "nick"), "Gr\xFC\xDF"
                                                           "e");
    EXPECT_EQ(Store()->GetUserValue(1001, "stats", "goals"), "12");
    EXPECT_EQ(Store()->GetUserValue(2002, "data", "nick"), "Anna");
    EXPECT_TRUE(TakeReports().empty());

    ASSERT_TRUE(Store()->Save());
    const std::string bytes = ReadBytes(m_file);
    EXPECT_EQ(bytes.find("<profiles"), std::string::npos);
    const std::string text = Unscramble(m_file);
    EXPECT_NE(text.find("<profiles version=\"1.1\">"), std::string::npos);
    EXPECT_EQ(text.find("<club"), std::string::npos) << "a key without text is not read";
    EXPECT_EQ(text.find("<note"), std::string::npos);
    ASSERT_TRUE(Restart());
    EXPECT_EQ(Store()->GetUserIds(), (std::vector<int32_t>{1001, 2002}));
    EXPECT_EQ(Store()->GetUserValue(2002, "data", "nick"), "Anna");
}

TEST_F(ProfileStoreTest, EveryValueReadsBackByteForByteAfterASaveAndAFreshLoad) {
    const char* const values[] = {"  two  blanks ",
                                  "   ",
                                  "\t",
                                  " \n ",
                                  "line\nbreak",
                                  "a]]>b",
                                  "]]>",
                                  "]]]]>>",
                                  "x]]",
                                  "<![CDATA[",
                                  "&amp; <&>",
                                  "Gr\xFC\xDF"
                                  "e \xA4"};
    const int32_t id = AddUser("Max");
    Store()->SetSection("texts");
    for (size_t i = 0; i < std::size(values); ++i)
        Store()->SetValue("value" + std::to_string(i), values[i]);
    ASSERT_TRUE(Store()->Save());

    ASSERT_TRUE(Restart());
    for (size_t i = 0; i < std::size(values); ++i)
        EXPECT_EQ(Store()->GetUserValue(id, "texts", "value" + std::to_string(i)), values[i]) << i;
    EXPECT_EQ(Store()->GetUserValue(id, "data", "nick"), "Max");
    EXPECT_TRUE(TakeReports().empty());
}

TEST_F(ProfileStoreTest, UsersWhoseIdReadsAsZeroAreReadToo) {
    tltest::WriteTextFile(m_file, "<profiles version=\"1.1\"><active>5</active>"
                                  "<user id=\"5\"><data><nick>a</nick></data></user>"
                                  "<user id=\"0\"><data><nick>zero</nick></data></user>"
                                  "<user id=\"none\"><stats><goals>3</goals></stats></user></profiles>");
    ASSERT_TRUE(Store()->Load());
    EXPECT_EQ(Store()->GetUserIds(), (std::vector<int32_t>{5, 0}));
    EXPECT_EQ(Store()->GetActiveUserId(), 5);
    EXPECT_EQ(Store()->GetUserValue(0, "data", "nick"), "zero");
    EXPECT_EQ(Store()->GetUserValue(0, "stats", "goals"), "3");
    EXPECT_EQ(Store()->GetUserValue(5, "data", "nick"), "a");
}

TEST_F(ProfileStoreTest, ActiveIdOfNoUserLeavesTheLastUserReadActive) {
    tltest::WriteTextFile(m_file, "<profiles version=\"1.1\"><active>77</active>"
                                  "<user id=\"5\"><data><nick>a</nick></data></user>"
                                  "<user id=\"3\"><data><nick>b</nick></data></user></profiles>");
    ASSERT_TRUE(Store()->Load());
    EXPECT_EQ(Store()->GetUserIds(), (std::vector<int32_t>{5, 3}));
    EXPECT_EQ(Store()->GetActiveUserId(), 3);
}

TEST_F(ProfileStoreTest, LegacyProfileGetsNewIdsAndIsConverted) {
    CopyFixture("version10.profile.cfg");
    ASSERT_TRUE(Store()->Load());
    const int32_t max = static_cast<int32_t>(StringHash(std::string("Max") + kFixedDigits));
    const int32_t lena = static_cast<int32_t>(StringHash(std::string("Lena") + kFixedDigits));
    EXPECT_EQ(Store()->GetUserIds(), (std::vector<int32_t>{max, lena}));
    EXPECT_EQ(Store()->GetActiveUserId(), lena) << "the stored active nick matches no new id";
    EXPECT_EQ(Store()->GetUserValue(max, "data", "nick"), "Max");
    EXPECT_EQ(Store()->GetUserValue(max, "data", "credits"), "100");
    EXPECT_EQ(Store()->GetUserValue(lena, "data", "nick"), "Lena");
    EXPECT_EQ(Store()->GetUserValue(lena, "stats", "goals"), "3");

    ASSERT_TRUE(Store()->Save());
    const std::string text = Unscramble(m_file);
    EXPECT_NE(text.find("<profiles version=\"1.1\">"), std::string::npos);
    EXPECT_NE(text.find("<active>" + std::to_string(lena) + "</active>"), std::string::npos);
    ASSERT_TRUE(Restart());
    EXPECT_EQ(Store()->GetUserValue(max, "data", "credits"), "100");
}

TEST_F(ProfileStoreTest, UnknownVersionIsLegacyOnlyWhenScrambled) {
    const std::string text = "<?xml version=\"1.0\" encoding=\"iso-8859-15\" standalone=\"yes\" ?>\n"
                             "<profiles version=\"2.0\"><active>Max</active>"
                             "<user nick=\"Max\"><stats><goals>4</goals></stats></user></profiles>\n";
    WriteScrambled(m_file, text);
    ASSERT_TRUE(Store()->Load());
    const int32_t max = static_cast<int32_t>(StringHash(std::string("Max") + kFixedDigits));
    EXPECT_EQ(Store()->GetUserIds(), std::vector<int32_t>{max});
    EXPECT_EQ(Store()->GetUserValue(max, "stats", "goals"), "4");

    ProfileStore::DestroyInstance();
    tltest::WriteTextFile(m_file, text);
    EXPECT_FALSE(Store()->Load());
    EXPECT_TRUE(Store()->GetUserIds().empty());
}

TEST_F(ProfileStoreTest, AScrambledLoadAddsToTheStoreWhileAPlainLoadReplacesIt) {
    const std::string text = "<profiles version=\"1.1\"><active>5</active>"
                             "<user id=\"5\"><data><nick>b</nick></data></user></profiles>";
    const int32_t max = AddUser("Max");
    WriteScrambled(m_file, text);
    ASSERT_TRUE(Store()->Load());
    EXPECT_EQ(Store()->GetUserIds(), (std::vector<int32_t>{max, 5}));
    EXPECT_EQ(Store()->GetActiveUserId(), 5);
    EXPECT_EQ(Store()->GetUserValue(max, "data", "nick"), "Max");
    EXPECT_EQ(Store()->GetUserValue(5, "data", "nick"), "b");

    tltest::WriteTextFile(m_file, text);
    ASSERT_TRUE(Store()->Load());
    EXPECT_EQ(Store()->GetUserIds(), std::vector<int32_t>{5});
    EXPECT_EQ(Store()->GetUserValue(max, "data", "nick"), "");
}

TEST_F(ProfileStoreTest, DocumentsWithoutProfilesOrActiveDoNotLoad) {
    const char* const texts[] = {
        "<other version=\"1.1\"><active>1</active></other>",
        "<profiles version=\"1.1\"><user id=\"1\"><data><nick>a</nick></data></user></profiles>",
        "<profiles version=\"1.1\"><active/><user id=\"1\"><data><nick>a</nick></data></user></profiles>",
        "<profiles version=\"1.0\"><user nick=\"a\"/></profiles>",
        "<profiles><active>1</active></profiles>",
    };
    for (const char* text : texts) {
        SCOPED_TRACE(text);
        for (bool scrambled : {false, true}) {
            if (scrambled && std::strstr(text, "<active>1</active></profiles>"))
                continue; // a scrambled document without version is read as legacy
            ProfileStore::DestroyInstance();
            if (scrambled)
                WriteScrambled(m_file, text);
            else
                tltest::WriteTextFile(m_file, text);
            EXPECT_FALSE(Store()->Load());
            EXPECT_TRUE(Store()->GetUserIds().empty());
        }
    }
}

TEST_F(ProfileStoreTest, InvalidNamesAreSkippedWithAReport) {
    const int32_t id = Store()->CreateUserId("Max", true);
    Store()->SetSection("stats");
    for (const char* key : {"goals", "two words", "1st", "_kept", "x.y-z",
                            "Gr\xFC\xDF"
                            "e",
                            "a<b"})
        Store()->SetValue(key, "1");
    Store()->SetSection("3 Throws");
    Store()->SetValue("TutorialSeen", "1");
    ASSERT_TRUE(Store()->Save());

    std::vector<std::string> named;
    for (const Report& report : TakeReports()) {
        EXPECT_EQ(report.type, QL::REPORT_PROGRAMMER_WARNING);
        named.push_back(report.text);
    }
    ASSERT_EQ(named.size(), 4u);
    auto mentions = [&](const std::string& name) {
        return std::any_of(named.begin(), named.end(),
                           [&](const std::string& text) { return text.find("'" + name + "'") != std::string::npos; });
    };
    EXPECT_TRUE(mentions("3 Throws"));
    EXPECT_TRUE(mentions("two words"));
    EXPECT_TRUE(mentions("1st"));
    EXPECT_TRUE(mentions("a<b"));

    ASSERT_TRUE(Restart());
    for (const char* key : {"goals", "_kept", "x.y-z",
                            "Gr\xFC\xDF"
                            "e"})
        EXPECT_EQ(Store()->GetUserValue(id, "stats", key), "1") << key;
    EXPECT_EQ(Store()->GetUserValue(id, "stats", "two words"), "");
    EXPECT_EQ(Store()->GetUserValue(id, "stats", "1st"), "");
    EXPECT_EQ(Store()->GetUserValue(id, "3 Throws", "TutorialSeen"), "");
}

TEST_F(ProfileStoreTest, FailedWriteLeavesTheOldFileIntact) {
    const int32_t id = AddUser("Max");
    ASSERT_TRUE(Store()->Save());
    const std::string saved = ReadBytes(m_file);
    Store()->SetValue("credits", "9999");
    Store()->CreateUserId("Untouched", false);
    const std::vector<int32_t> ids = Store()->GetUserIds();

    for (size_t limit : {0u, 10u, 20u, 60u}) {
        SCOPED_TRACE(limit);
        LimitedWriteStore store(limit);
        EXPECT_FALSE(store.Save()) << "no active user in a fresh store";
        store.CreateUserId("Max", true);
        store.SetSection("data");
        store.SetValue("credits", "1");
        testing::internal::CaptureStderr();
        EXPECT_FALSE(store.Save());
        EXPECT_EQ(testing::internal::GetCapturedStderr(),
                  "The profile could not be saved to " + m_file + " (not every byte could be written).\n");
        EXPECT_EQ(ReadBytes(m_file), saved);
        EXPECT_EQ(FolderNames(m_file), std::vector<std::string>{"throwline.profile.cfg"});
    }

    // A file that cannot be replaced (a folder in its place) changes nothing either.
    std::filesystem::rename(m_file, m_file + ".saved");
    std::filesystem::create_directory(m_file);
    testing::internal::CaptureStderr();
    EXPECT_FALSE(Store()->Save());
    // Reported with the path as the system writes it, on standard error and in Report.log at once.
    const std::string message = "The profile could not be saved to " + m_file + " (Is a directory).";
    EXPECT_EQ(testing::internal::GetCapturedStderr(), message + "\n");
    const std::string report = ReadBytes("Report.log");
    EXPECT_EQ(report.rfind("Save report...", 0), 0u) << report;
    EXPECT_NE(report.find(message), std::string::npos) << report;
    std::filesystem::remove("Report.log");
    EXPECT_EQ(Store()->GetUserIds(), ids);
    EXPECT_EQ(FolderNames(m_file), (std::vector<std::string>{"throwline.profile.cfg", "throwline.profile.cfg.saved"}));
    std::filesystem::remove(m_file);
    std::filesystem::rename(m_file + ".saved", m_file);

    ASSERT_TRUE(Restart());
    EXPECT_EQ(Store()->GetUserValue(id, "data", "nick"), "Max");
    EXPECT_EQ(Store()->GetUserValue(id, "data", "credits"), "");
}

TEST_F(ProfileStoreTest, UnreadableProfileIsKeptAsBackup) {
    const std::string damaged = std::string("\x13\x37 damaged \0 profile", 19);
    tltest::WriteTextFile(m_file, damaged);
    tltest::WriteTextFile(m_backup, "older backup");
    EXPECT_FALSE(Store()->Load());
    const std::vector<Report> reports = TakeReports();
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].type, QL::REPORT_BAD_CONFIGURATION);
    EXPECT_NE(reports[0].text.find(Store()->GetFilePath()), std::string::npos);

    const int32_t id = AddUser("Max");
    ASSERT_TRUE(Store()->Save());
    EXPECT_EQ(ReadBytes(m_backup), damaged);
    Store()->SetValue("credits", "5");
    ASSERT_TRUE(Store()->Save());
    EXPECT_EQ(ReadBytes(m_backup), damaged) << "only the unreadable file goes to the backup";

    ASSERT_TRUE(Restart());
    EXPECT_EQ(Store()->GetUserValue(id, "data", "credits"), "5");
    EXPECT_TRUE(TakeReports().empty());
}

TEST_F(ProfileStoreTest, MissingFileIsNoProblem) {
    EXPECT_FALSE(Store()->Load());
    EXPECT_TRUE(TakeReports().empty());
    AddUser("Max");
    ASSERT_TRUE(Store()->Save());
    EXPECT_EQ(ReadBytes(m_backup), "<missing>");
}

TEST_F(ProfileStoreTest, DeletingTheOnlyProfileIsSaved) {
    const int32_t id = AddUser("Max");
    ASSERT_TRUE(Store()->Save());
    ASSERT_TRUE(Restart());
    ASSERT_TRUE(Store()->DeleteUser(id));
    EXPECT_EQ(Store()->GetActiveUserId(), 0);
    ASSERT_TRUE(Store()->Save());
    EXPECT_NE(Unscramble(m_file).find("<active>0</active>"), std::string::npos);
    EXPECT_FALSE(Store()->Save()) << "nothing deleted since the last save";

    ASSERT_TRUE(Restart());
    EXPECT_TRUE(Store()->GetUserIds().empty());
    EXPECT_EQ(Store()->GetActiveUserId(), 0);

    // Deleting the active one of two users keeps the other for good.
    const int32_t b = AddUser("b");
    const int32_t a = AddUser("a");
    ASSERT_TRUE(Store()->Save());
    ASSERT_TRUE(Restart());
    ASSERT_EQ(Store()->GetActiveUserId(), a);
    ASSERT_TRUE(Store()->DeleteUser(a));
    EXPECT_EQ(Store()->GetActiveUserId(), b);
    ASSERT_TRUE(Store()->Save());
    ASSERT_TRUE(Restart());
    EXPECT_EQ(Store()->GetUserIds(), std::vector<int32_t>{b});
}

TEST_F(ProfileStoreTest, ShortScrambledFileIsRefusedWithoutChange) {
    const int32_t id = AddUser("Max");
    for (size_t length : {0u, 1u, 19u}) {
        SCOPED_TRACE(length);
        tltest::WriteTextFile(m_file, std::string(length, '\x81'));
        EXPECT_FALSE(Store()->Load());
        EXPECT_EQ(Store()->GetUserIds(), std::vector<int32_t>{id});
        EXPECT_EQ(Store()->GetUserValue(id, "data", "nick"), "Max");
    }
    // A bare header decodes to nothing.
    WriteScrambled(m_file, "");
    EXPECT_FALSE(Store()->Load());
    EXPECT_EQ(Store()->GetUserIds(), std::vector<int32_t>{id});
}

TEST_F(ProfileStoreTest, SavingLeavesTheProgramsRandomSequenceAlone) {
    AddUser("Max");
    std::srand(77);
    std::vector<int> expected;
    for (int i = 0; i < 6; ++i)
        expected.push_back(std::rand());

    std::srand(77);
    std::vector<int> drawn;
    for (int i = 0; i < 3; ++i)
        drawn.push_back(std::rand());
    ASSERT_TRUE(Store()->Save());
    ASSERT_TRUE(Restart());
    for (int i = 0; i < 3; ++i)
        drawn.push_back(std::rand());
    EXPECT_EQ(drawn, expected);
}

} // namespace
