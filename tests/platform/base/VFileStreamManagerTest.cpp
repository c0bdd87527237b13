/*
 * Tests a file manager that looks a relative path up in an ordered list of mounted roots, which
 * may be folders or zip archives. Each test mounts roots, opens or creates streams through the
 * manager and compares the bytes with what lies on disk. The order of the mounts decides which
 * file wins a read, while writes go to the first folder. Paths ignore case and separator style,
 * may not climb out of a root, and bypass the roots when absolute.
 */
#include <platform/base/VFileHelper.h>
#include <platform/base/VFileStreamManager.h>

#include "platform/base/TestZip.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <memory>

namespace {

using tltest::FixturePath;
using tltest::MakeTempDir;
using tltest::ReadTextFile;
using tltest::WriteTextFile;

// Reads the whole file through the manager; "<none>" when it cannot be opened.
std::string ReadThrough(IVFileStreamManager& manager, const char* path) {
    // Open() hands out a raw pointer that is null on failure. Close() is the last call made on it,
    // and no test deletes a stream itself.
    IVFileInStream* stream = manager.Open(path);
    if (!stream)
        return "<none>";
    std::vector<char> data;
    VFileHelper::ReadAll(stream, data);
    stream->Close();
    return std::string(data.begin(), data.end());
}

void WriteThrough(IVFileStreamManager& manager, const char* path, const std::string& text) {
    IVFileOutStream* stream = manager.Create(path);
    // A failed ASSERT leaves only this helper, not the test that called it. The test goes on, and
    // its own check of the written file then fails too.
    ASSERT_NE(stream, nullptr) << path;
    EXPECT_EQ(stream->Write(text.data(), text.size()), text.size());
    stream->Close();
}

// googletest builds a new fixture object for each test, so every test starts with no roots
// mounted. Tests that compare mount orders create further managers of their own.
class VFileStreamManagerTest : public ::testing::Test {
protected:
    VFileStreamManager m_manager;
};

TEST_F(VFileStreamManagerTest, WindowsStylePathsInAnyCaseOpenTheSameFile) {
    ASSERT_TRUE(m_manager.AddDataDirectory(FixturePath("data").c_str()));
    const std::string expected = ReadTextFile(FixturePath("data/XMLData/x.xml"));
    // Guards the comparisons below: with an empty fixture, a stream that delivered nothing would
    // pass as correct.
    ASSERT_FALSE(expected.empty());
    for (const char* path : {"XMLData\\x.xml", "xmldata/X.XML", "XMLdata//x.xml", "XMLData\\\\x.xml", "./XMLData/x.xml",
                             "Models\\..\\XMLData\\x.xml"})
        EXPECT_EQ(ReadThrough(m_manager, path), expected) << path;
    EXPECT_EQ(ReadThrough(m_manager, "Models//arrow//x.model"), "arrow model\n");
    EXPECT_TRUE(m_manager.Exists("MODELS\\Arrow\\X.Model"));
    // Exists() answers for files only, so a folder that is really there gives false.
    EXPECT_FALSE(m_manager.Exists("Models\\arrow"));
    EXPECT_EQ(ReadThrough(m_manager, "XMLData\\missing.xml"), "<none>");
}

TEST_F(VFileStreamManagerTest, FilesInsideZipAndVArchivesOpenLikeFolderFiles) {
    const std::string dir = MakeTempDir("zip");
    // The entries cover the odd names an archive can hold: a pure folder entry, a name stored with
    // backslashes, and one that climbs out of the root. The last must not become reachable under
    // its bare name either.
    ASSERT_TRUE(tltest::WriteZip(dir + "/gfx.zip", {{"XMLData/", ""},
                                                    {"XMLData/inzip.xml", "<inzip/>"},
                                                    {"Textures\\Wall.TGA", "wall"},
                                                    {"../escape.txt", "outside"}}));
    // The same bytes under another extension, later mounted in lower case. This shows that both
    // the archive's path and its extension are matched without regard to case.
    std::filesystem::copy_file(dir + "/gfx.zip", dir + "/Sfx.V");
    ASSERT_TRUE(m_manager.AddDataDirectory((dir + "/gfx.zip").c_str()));
    for (const char* path : {"XMLData\\inzip.xml", "xmldata/INZIP.XML", "XMLdata//inzip.xml"})
        EXPECT_EQ(ReadThrough(m_manager, path), "<inzip/>") << path;
    EXPECT_EQ(ReadThrough(m_manager, "textures/wall.tga"), "wall");
    EXPECT_TRUE(m_manager.Exists("TEXTURES\\WALL.tga"));
    EXPECT_FALSE(m_manager.Exists("XMLData"));
    EXPECT_FALSE(m_manager.Exists("escape.txt"));

    // A separate manager makes sure the file comes from this archive and not from the zip mounted
    // above.
    VFileStreamManager vOnly;
    ASSERT_TRUE(vOnly.AddDataDirectory((dir + "\\sfx.v").c_str()));
    EXPECT_EQ(ReadThrough(vOnly, "XMLData\\inzip.xml"), "<inzip/>");
}

TEST_F(VFileStreamManagerTest, EarlierMountWinsForTheSameName) {
    const std::string first = MakeTempDir("first");
    const std::string second = MakeTempDir("second");
    WriteTextFile(first + "/XMLData/same.xml", "first");
    WriteTextFile(second + "/xmldata/SAME.xml", "second");
    WriteTextFile(second + "/xmldata/only.xml", "only in second");
    const std::string zip = MakeTempDir("zip") + "/dat.zip";
    ASSERT_TRUE(tltest::WriteZip(zip, {{"XMLData/same.xml", "zip"}}));

    ASSERT_TRUE(m_manager.AddDataDirectory(first.c_str()));
    ASSERT_TRUE(m_manager.AddDataDirectory(second.c_str()));
    ASSERT_TRUE(m_manager.AddDataDirectory(zip.c_str()));
    EXPECT_EQ(ReadThrough(m_manager, "XMLData\\same.xml"), "first");
    // The first root has no such file, so the search moves on to the second.
    EXPECT_EQ(ReadThrough(m_manager, "XMLData\\only.xml"), "only in second");

    // Removing index 0 moves the later roots up, so the second folder now comes before the archive
    // and supplies the file.
    ASSERT_TRUE(m_manager.RemoveDataDirectory(0));
    EXPECT_EQ(ReadThrough(m_manager, "XMLData\\same.xml"), "second");

    // The archive is mounted ahead of the folder and wins, so position alone decides and not the
    // kind of root.
    VFileStreamManager zipFirst;
    ASSERT_TRUE(zipFirst.AddDataDirectory(zip.c_str()));
    ASSERT_TRUE(zipFirst.AddDataDirectory(first.c_str()));
    EXPECT_EQ(ReadThrough(zipFirst, "XMLData\\same.xml"), "zip");
}

TEST_F(VFileStreamManagerTest, MissingFoldersAndBrokenArchivesAreRefused) {
    const std::string dir = MakeTempDir("refused");
    WriteTextFile(dir + "/garbage.zip", "this is not a zip archive at all");
    WriteTextFile(dir + "/empty.v", "");
    WriteTextFile(dir + "/notes.txt", "text");
    ASSERT_TRUE(tltest::WriteZip(dir + "/good.zip", {{"a.txt", std::string(2000, 'a')}}));
    const std::string good = ReadTextFile(dir + "/good.zip");
    // The zip format keeps its central directory at the end of the file, so half an archive has
    // lost the index needed to find its entries.
    WriteTextFile(dir + "/truncated.v", good.substr(0, good.size() / 2));

    for (const std::string& path : {dir + "/missing", dir + "/missing.zip", dir + "/garbage.zip", dir + "/empty.v",
                                    dir + "/notes.txt", dir + "/truncated.v", std::string()})
        EXPECT_FALSE(m_manager.AddDataDirectory(path.c_str())) << path;
    EXPECT_FALSE(m_manager.AddDataDirectory(nullptr));
    // A refused root must leave no trace in the list, or later indexes would be shifted.
    EXPECT_EQ(m_manager.GetNumDataDirectories(), 0);
}

TEST_F(VFileStreamManagerTest, DamagedEntryFailsToOpen) {
    const std::string zip = MakeTempDir("damaged") + "/dat.zip";
    ASSERT_TRUE(tltest::WriteZip(zip, {{"intact.txt", "INTACT"}, {"damaged.txt", "PAYLOAD-TO-DAMAGE"}}, 0));
    std::string bytes = ReadTextFile(zip);
    // The payload must lie in the archive as plain bytes to be found, which the next assertion
    // confirms.
    const size_t at = bytes.find("PAYLOAD-TO-DAMAGE");
    ASSERT_NE(at, std::string::npos);
    // Changing one byte in place keeps all sizes and offsets valid, so the archive still mounts.
    // Only the checksum that zip stores for the entry can reveal the damage. Open() must therefore
    // check the content before it returns a stream, and the other entry stays readable.
    bytes[at] = 'X';
    WriteTextFile(zip, bytes);

    ASSERT_TRUE(m_manager.AddDataDirectory(zip.c_str()));
    EXPECT_EQ(ReadThrough(m_manager, "intact.txt"), "INTACT");
    EXPECT_EQ(ReadThrough(m_manager, "damaged.txt"), "<none>");
}

TEST_F(VFileStreamManagerTest, DataDirectoryListIsOrderedAndEditable) {
    const std::string base = MakeTempDir("list");
    for (const char* name : {"data", "language", "language/de", "language/en"})
        std::filesystem::create_directories(base + "/" + name);
    WriteTextFile(base + "/language/de/XMLData/i18n.xml", "de");
    WriteTextFile(base + "/language/en/XMLData/i18n.xml", "en");
    const std::string data = base + "\\data";
    const std::string language = base + "\\language";
    const std::string german = language + "\\de";
    const std::string english = language + "\\en";

    // An index outside the list gives an empty string, here with nothing mounted yet.
    EXPECT_EQ(m_manager.GetDataDirectory(0), "");
    ASSERT_TRUE(m_manager.AddDataDirectory(data.c_str()));
    ASSERT_TRUE(m_manager.AddDataDirectory(language.c_str()));
    ASSERT_TRUE(m_manager.AddDataDirectory(german.c_str()));
    // The same folder in another case, with other separators and a trailing slash, is recognised.
    // The call succeeds but adds nothing, so the count stays at 3.
    EXPECT_TRUE(m_manager.AddDataDirectory((base + "/DATA/").c_str())) << "already mounted";
    ASSERT_EQ(m_manager.GetNumDataDirectories(), 3);
    EXPECT_EQ(m_manager.GetDataDirectory(0), data) << "kept as given";
    EXPECT_EQ(m_manager.GetDataDirectory(2), german);
    EXPECT_EQ(ReadThrough(m_manager, "XMLData\\i18n.xml"), "de");

    // The root is exchanged at its own index. The two roots before it hold no such file, so the
    // same path now gives the English text instead of the German.
    ASSERT_TRUE(m_manager.SetDataDirectory(2, english.c_str()));
    EXPECT_EQ(m_manager.GetDataDirectory(2), english);
    EXPECT_EQ(ReadThrough(m_manager, "XMLData\\i18n.xml"), "en");

    // The new folder does not exist, and the old root must survive the failed exchange.
    EXPECT_FALSE(m_manager.SetDataDirectory(2, (language + "\\fr").c_str()));
    EXPECT_EQ(m_manager.GetDataDirectory(2), english);
    // Index 3 equals the count and is already out of range, so this call cannot be used to append.
    EXPECT_FALSE(m_manager.SetDataDirectory(3, german.c_str()));
    EXPECT_FALSE(m_manager.SetDataDirectory(-1, german.c_str()));
    EXPECT_FALSE(m_manager.RemoveDataDirectory(3));

    ASSERT_TRUE(m_manager.RemoveDataDirectory(0));
    EXPECT_EQ(m_manager.GetDataDirectory(0), language);
    m_manager.RemoveAllDataDirectories();
    EXPECT_EQ(m_manager.GetNumDataDirectories(), 0);
    EXPECT_EQ(ReadThrough(m_manager, "XMLData\\i18n.xml"), "<none>");
}

TEST_F(VFileStreamManagerTest, RelativePathsNeverLeaveTheirRoot) {
    const std::string base = MakeTempDir("escape");
    WriteTextFile(base + "/secret.txt", "secret");
    WriteTextFile(base + "/root/XMLData/x.txt", "inside");
    ASSERT_TRUE(m_manager.AddDataDirectory((base + "/root").c_str()));

    for (const char* path :
         {"..\\secret.txt", "XMLData\\..\\..\\secret.txt", "XMLData/../../secret.txt", "./../secret.txt", ".."}) {
        EXPECT_EQ(ReadThrough(m_manager, path), "<none>") << path;
        EXPECT_FALSE(m_manager.Exists(path)) << path;
    }
    EXPECT_EQ(m_manager.Create("..\\evil.txt"), nullptr);
    EXPECT_EQ(m_manager.Create("XMLData\\..\\..\\evil.txt"), nullptr);
    EXPECT_FALSE(std::filesystem::exists(base + "/evil.txt"));
    // A ".." that stays inside the root is applied and not refused outright.
    EXPECT_EQ(ReadThrough(m_manager, "XMLData\\..\\XMLData\\x.txt"), "inside");
}

TEST_F(VFileStreamManagerTest, AbsoluteHostPathsAreUsedAsGiven) {
    const std::string dir = MakeTempDir("absolute");
    WriteTextFile(dir + "/Save/game.sav", "saved");
    // Mixes slashes with single and doubled backslashes. No root is mounted in this test, so the
    // path can only be resolved against the host.
    const std::string windowsForm = VFileHelper::NormalizeSeparators(dir) + "\\Save\\\\game.sav";
    EXPECT_EQ(ReadThrough(m_manager, windowsForm.c_str()), "saved");
    EXPECT_TRUE(m_manager.Exists(windowsForm.c_str()));

    // The folder "new" does not exist yet; Create() makes it on the way.
    WriteThrough(m_manager, (dir + "\\Save\\new\\profile.xml").c_str(), "written");
    EXPECT_EQ(ReadTextFile(dir + "/Save/new/profile.xml"), "written");
}

TEST_F(VFileStreamManagerTest, CreateWritesIntoTheFirstFolderRoot) {
    const std::string zip = MakeTempDir("zip") + "/gui.zip";
    ASSERT_TRUE(tltest::WriteZip(zip, {{"XMLData/x.xml", "zip"}}));
    const std::string first = MakeTempDir("first");
    const std::string second = MakeTempDir("second");
    std::filesystem::create_directories(first + "/XMLData");

    EXPECT_EQ(m_manager.Create("XMLData\\new.xml"), nullptr) << "no folder mounted";
    ASSERT_TRUE(m_manager.AddDataDirectory(zip.c_str()));
    EXPECT_EQ(m_manager.Create("XMLData\\new.xml"), nullptr) << "archives are read-only";
    ASSERT_TRUE(m_manager.AddDataDirectory(first.c_str()));
    // The list now holds the archive, then the two folders. Writing skips the archive although it
    // comes first and stops at the first folder, so the second stays untouched.
    ASSERT_TRUE(m_manager.AddDataDirectory(second.c_str()));

    WriteThrough(m_manager, "xmldata\\new.xml", "new");
    // None of these folders exist, so they are created with the spelling given.
    WriteThrough(m_manager, "models\\characters\\constructionkit\\configs.bin", "configs");
    EXPECT_EQ(ReadTextFile(first + "/XMLData/new.xml"), "new") << "existing folder reused in its own case";
    EXPECT_EQ(ReadTextFile(first + "/models/characters/constructionkit/configs.bin"), "configs");
    EXPECT_FALSE(std::filesystem::exists(second + "/models"));

    // Another spelling must hit the file already there. Creating NEW.XML beside it would leave two
    // files that a lookup without case cannot tell apart.
    WriteThrough(m_manager, "XMLDATA\\NEW.XML", "replaced");
    EXPECT_EQ(ReadTextFile(first + "/XMLData/new.xml"), "replaced") << "an existing file is overwritten";
    EXPECT_FALSE(std::filesystem::exists(first + "/XMLData/NEW.XML"));
}

// The same checks over a disk stream and a stream unpacked from an archive.
TEST_F(VFileStreamManagerTest, InStreamsReadSeekAndReportSize) {
    const std::string content = "0123456789abcdef";
    const std::string folder = MakeTempDir("folder");
    WriteTextFile(folder + "/stream.bin", content);
    const std::string zip = MakeTempDir("zip") + "/stream.zip";
    ASSERT_TRUE(tltest::WriteZip(zip, {{"stream.bin", content}}));

    for (const std::string& root : {folder, zip}) {
        SCOPED_TRACE(root);
        VFileStreamManager manager;
        ASSERT_TRUE(manager.AddDataDirectory(root.c_str()));
        IVFileInStream* stream = manager.Open("STREAM.BIN");
        ASSERT_NE(stream, nullptr);
        EXPECT_EQ(stream->GetSize(), 16);
        // The stream was opened as STREAM.BIN but reports the stored spelling. A search is used
        // instead of equality, so the name may carry a folder in front.
        EXPECT_NE(std::string(stream->GetFileName()).find("stream.bin"), std::string::npos);
        char buffer[8] = {};
        EXPECT_EQ(stream->Read(buffer, 4), 4u);
        EXPECT_EQ(std::string(buffer, 4), "0123");
        EXPECT_EQ(stream->GetPos(), 4);
        // Three before the end of 16 bytes is position 13, so the read of 8 returns just the 3
        // bytes left.
        EXPECT_TRUE(stream->SetPos(-3, VFS_SETPOS_END));
        EXPECT_EQ(stream->Read(buffer, 8), 3u);
        EXPECT_EQ(std::string(buffer, 3), "def");
        EXPECT_TRUE(stream->IsEOF());
        EXPECT_EQ(stream->Read(buffer, 8), 0u);
        EXPECT_TRUE(stream->SetPos(10));
        // Position 10 less 2 gives 8, and reading one byte moves on to 9. The two refused seeks
        // that follow must leave it there; 17 lies one past the size, which is the last valid
        // position.
        EXPECT_TRUE(stream->SetPos(-2, VFS_SETPOS_CURRENT));
        EXPECT_EQ(stream->Read(buffer, 1), 1u);
        EXPECT_EQ(buffer[0], '8');
        EXPECT_FALSE(stream->SetPos(-1));
        EXPECT_FALSE(stream->SetPos(17));
        EXPECT_EQ(stream->GetPos(), 9);
        stream->Close();
    }
}

TEST_F(VFileStreamManagerTest, OutStreamWritesSeeksAndFlushes) {
    const std::string root = MakeTempDir("out");
    ASSERT_TRUE(m_manager.AddDataDirectory(root.c_str()));
    IVFileOutStream* stream = m_manager.Create("sub\\file.bin");
    ASSERT_NE(stream, nullptr);
    EXPECT_EQ(stream->Write("abcdef", 6), 6u);
    EXPECT_EQ(stream->GetPos(), 6);
    EXPECT_EQ(stream->GetSize(), 6);
    // Writing in the middle overwrites without cutting off the rest: abcdef becomes aXYdef. The
    // seek to the end then places the "!" at position 6.
    EXPECT_TRUE(stream->SetPos(1));
    EXPECT_EQ(stream->Write("XY", 2), 2u);
    EXPECT_TRUE(stream->SetPos(0, VFS_SETPOS_END));
    EXPECT_EQ(stream->Write("!", 1), 1u);
    EXPECT_FALSE(stream->SetPos(-1));
    // The file is read while the stream is still open, so the bytes must have left the stream's
    // buffer by now; Close() cannot be what delivers them.
    stream->Flush();
    EXPECT_EQ(ReadTextFile(root + "/sub/file.bin"), "aXYdef!");
    stream->Close();
    EXPECT_EQ(ReadThrough(m_manager, "SUB/FILE.BIN"), "aXYdef!");
}

TEST_F(VFileStreamManagerTest, PathsLongerThanWindowsLimitsWork) {
    const std::string root = MakeTempDir("long");
    ASSERT_TRUE(m_manager.AddDataDirectory(root.c_str()));
    std::string path;
    for (int i = 0; i < 12; ++i)
        path += "folder_with_a_rather_long_name_" + std::to_string(i) + "\\";
    path += "file.txt";
    // The path has 406 characters, well beyond the classic Windows limit of 260, so a fixed buffer
    // of that size would cut it off.
    ASSERT_GT(path.size(), 300u);
    WriteThrough(m_manager, path.c_str(), "deep");
    std::string upper = path;
    for (char& c : upper)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    // In upper case none of the twelve folders matches exactly, so each level has to be found by a
    // search without case.
    EXPECT_EQ(ReadThrough(m_manager, upper.c_str()), "deep");
}

} // namespace
