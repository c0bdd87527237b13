/*
 * Checks file access through the list of data directories: reading, existence tests, creation, and
 * changes to the list. The list is static and shared by the process, so the fixture empties it on
 * both sides of a test, which also lets the tests rely on fixed indexes.
 */
#include <platform/core/app/VisFile_cl.h>

#include <platform/base/VFileHelper.h>
#include <platform/base/XMLHelper.h>

#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

namespace {

using tltest::FixturePath;
using tltest::MakeTempDir;
using tltest::ReadTextFile;

class VisFileTest : public ::testing::Test {
protected:
    void SetUp() override { Vision::File.RemoveAllDataDirectories(); }
    void TearDown() override { Vision::File.RemoveAllDataDirectories(); }
};

TEST_F(VisFileTest, OpensDataFilesByFileAndFolder) {
    ASSERT_TRUE(Vision::File.AddDataDirectory(FixturePath("data").c_str()));
    EXPECT_EQ(VisFile_cl::GetNumDataDirectories(), 1);
    EXPECT_EQ(VisFile_cl::GetDataDirectory(0), FixturePath("data"));

    // The folder on disk is spelled XMLData, so this lookup has to ignore case.
    IVFileInStream* stream = Vision::File.Open("x.xml", "xmldata");
    ASSERT_NE(stream, nullptr);
    std::vector<char> data;
    VFileHelper::ReadAll(stream, data);
    stream->Close();
    EXPECT_EQ(std::string(data.begin(), data.end()), ReadTextFile(FixturePath("data/XMLData/x.xml")));

    EXPECT_TRUE(VisFile_cl::Exists("Models\\arrow\\x.MODEL"));
    EXPECT_TRUE(VisFile_cl::Exists("X.MODEL", "models\\ARROW"));
    // The file lies in models/arrow; a lookup in the parent folder does not search subfolders.
    EXPECT_FALSE(VisFile_cl::Exists("x.model", "models"));
    EXPECT_EQ(VisFile_cl::Open(nullptr), nullptr);
    EXPECT_EQ(VisFile_cl::Open("", "XMLData"), nullptr);

    TiXmlDocument doc;
    EXPECT_TRUE(XMLHelper::LoadDocument(doc, "XMLData\\x.xml", Vision::File.GetManager()));
    EXPECT_EQ(Vision::File.GetManager(), VisFile_cl::GetManager());
}

TEST_F(VisFileTest, CreatesInTheFolderBelowTheFirstWritableDirectory) {
    const std::string root = MakeTempDir("visfile");
    // The temporary folder is added first so that Create writes there and not into the fixture
    // data.
    ASSERT_TRUE(VisFile_cl::AddDataDirectory(root.c_str()));
    ASSERT_TRUE(VisFile_cl::AddDataDirectory(FixturePath("data").c_str()));

    // The test makes none of these three nested folders, so Create has to build them.
    IVFileOutStream* out = Vision::File.Create("configs.bin", "models\\characters\\constructionkit");
    ASSERT_NE(out, nullptr);
    EXPECT_EQ(out->Write("cfg", 3), 3u);
    out->Close();
    EXPECT_EQ(ReadTextFile(root + "/models/characters/constructionkit/configs.bin"), "cfg");

    IVFileInStream* in = VisFile_cl::Open("configs.bin", "Models\\Characters\\ConstructionKit");
    ASSERT_NE(in, nullptr);
    EXPECT_EQ(in->GetSize(), 3);
    in->Close();

    const std::string absolute = MakeTempDir("absolute") + "\\dialogs.bin";
    // An absolute path wins over the folder argument, which is then left unused.
    out = VisFile_cl::Create(absolute.c_str(), "ignored\\folder");
    ASSERT_NE(out, nullptr);
    out->Close();
    EXPECT_TRUE(VFileHelper::Exists(absolute.c_str()));

    // Index 0 was the temporary root and index 1 the fixture data. Replacing the first and
    // removing the second leaves only fixture data, so configs.bin can no longer be found.
    ASSERT_TRUE(VisFile_cl::SetDataDirectory(0, FixturePath("data").c_str()));
    ASSERT_TRUE(VisFile_cl::RemoveDataDirectory(1));
    EXPECT_FALSE(VisFile_cl::Exists("configs.bin", "models\\characters\\constructionkit"));
}

} // namespace
