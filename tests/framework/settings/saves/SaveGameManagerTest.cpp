/*
 * Drives SaveGameManager's folder handling against temporary folders on the real file system. The
 * fixture points XDG_DOCUMENTS_DIR at a fresh folder and destroys the singleton, so the first
 * GetInstance in a test builds a new manager. Tests then set the base folder before the
 * subfolders, because the subfolder paths are built on it. Results are checked twice: the stored
 * strings use backslashes, while the folders on disk are looked up with forward slashes.
 */
#include "settings/saves/SaveGameManager.h"

#include "game/support/ProblemReporter.h"

#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <platform/windows/Folders.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <optional>

using QL::SaveGameManager;

namespace {

// Turns an expected host path into the stored form, for example "/tmp/d" into "\tmp\d". Only
// separators change; no trailing one is added.
std::string WindowsForm(std::string path) {
    std::replace(path.begin(), path.end(), '/', '\\');
    return path;
}

class SaveGameManagerTest : public testing::Test {
protected:
    void SetUp() override {
        // An unset variable leaves the optional empty, which TearDown must tell apart from one set
        // to an empty string.
        if (const char* value = std::getenv("XDG_DOCUMENTS_DIR"))
            m_savedDocuments = std::string(value);
        m_documents = tltest::MakeTempDir("documents");
        setenv("XDG_DOCUMENTS_DIR", m_documents.c_str(), 1);
        // Tests compare absolute entry counts, so entries from earlier tests have to be gone.
        QL::ProblemReporter::GetInstance().ResetAll();
        SaveGameManager::DestroyInstance();
    }
    void TearDown() override {
        SaveGameManager::DestroyInstance();
        // One test installs its own source; clearing it here keeps that from reaching the next
        // test.
        SaveGameManager::SetPersonalFolderSource(nullptr);
        if (m_savedDocuments)
            setenv("XDG_DOCUMENTS_DIR", m_savedDocuments->c_str(), 1);
        else
            unsetenv("XDG_DOCUMENTS_DIR");
        QL::ProblemReporter::GetInstance().ResetAll();
    }

    std::string m_documents;
    std::optional<std::string> m_savedDocuments;
};

TEST_F(SaveGameManagerTest, StartsWithEmptyFoldersAndIsDestroyedOnRequest) {
    SaveGameManager* manager = SaveGameManager::GetInstance();
    EXPECT_EQ(manager, SaveGameManager::GetInstance());
    EXPECT_EQ("", manager->GetBaseFolder());
    EXPECT_EQ("", manager->GetSaveFolder());
    EXPECT_EQ("", manager->GetCacheFolder());
    EXPECT_EQ("", manager->GetScreenshotFolder());
    SaveGameManager::DestroyInstance();
    EXPECT_FALSE(SaveGameManager::HasInstance());
}

TEST_F(SaveGameManagerTest, TheExitGuardIsNotArmed) {
    // Program entry destroys the manager itself; it must not be destroyed a second time at exit.
    struct Probe : SaveGameManager {
        // Probe is never instantiated. Deriving it only lets the static function call
        // IsSingletonGuardArmed from inside the class hierarchy.
        static bool Armed() { return IsSingletonGuardArmed(); }
    };
    SaveGameManager::GetInstance()->SetBaseFolder("\\quillon games\\Throwline\\");
    EXPECT_FALSE(Probe::Armed());
}

TEST_F(SaveGameManagerTest, ProgramEntryFoldersAreCreatedBelowThePersonalFolderWithBackslashes) {
    SaveGameManager* manager = SaveGameManager::GetInstance();
    manager->SetBaseFolder("\\quillon games\\Throwline\\");
    manager->SetSaveFolder("save");
    manager->SetCacheFolder("cache");
    manager->SetScreenshotFolder("screenshot");

    const std::string base = WindowsForm(m_documents) + "\\quillon games\\Throwline\\";
    EXPECT_EQ(base, manager->GetBaseFolder());
    EXPECT_EQ(base + "save\\", manager->GetSaveFolder());
    EXPECT_EQ(base + "cache\\", manager->GetCacheFolder());
    EXPECT_EQ(base + "screenshot\\", manager->GetScreenshotFolder());
    // The empty name checks the base folder itself, the other three its subfolders.
    for (const char* folder : {"", "save", "cache", "screenshot"})
        EXPECT_TRUE(std::filesystem::is_directory(m_documents + "/quillon games/Throwline/" + folder)) << folder;
    EXPECT_EQ(0, QL::ProblemReporter::GetInstance().GetPendingEntryCount());
}

TEST_F(SaveGameManagerTest, HomeDocumentsIsThePersonalFolderWithoutXdgSetting) {
    // Must come before SetBaseFolder, since the fixture has already set the variable and the
    // fallback to HOME would not be reached.
    unsetenv("XDG_DOCUMENTS_DIR");
    const std::string home = std::getenv("HOME");
    std::filesystem::create_directories(home + "/Documents");
    SaveGameManager* manager = SaveGameManager::GetInstance();
    manager->SetBaseFolder("\\quillon games\\Throwline\\");
    EXPECT_EQ(WindowsForm(home) + "\\Documents\\quillon games\\Throwline\\", manager->GetBaseFolder());
    EXPECT_TRUE(std::filesystem::is_directory(home + "/Documents/quillon games/Throwline"));
}

TEST_F(SaveGameManagerTest, FolderPathsGivenWithSlashesAreStoredWithBackslashes) {
    SaveGameManager* manager = SaveGameManager::GetInstance();
    manager->SetBaseFolder("/quillon games/Throwline/");
    manager->SetSaveFolder("save/slots");
    const std::string base = WindowsForm(m_documents) + "\\quillon games\\Throwline\\";
    EXPECT_EQ(base, manager->GetBaseFolder());
    EXPECT_EQ(base + "save\\slots\\", manager->GetSaveFolder());
    // Covers the slash inside "save/slots" as well as those in the personal folder's own path.
    EXPECT_EQ(std::string::npos, manager->GetSaveFolder().find('/'));
    EXPECT_TRUE(std::filesystem::is_directory(m_documents + "/quillon games/Throwline/save/slots"));
}

TEST_F(SaveGameManagerTest, MakeFolderCreatesMissingParentsAndKeepsAnExistingFolder) {
    const std::string root = tltest::MakeTempDir("make");
    const std::string nested = root + "/a/b/c";
    // The returned path ends as the argument did: no backslash is added here, and the one passed
    // in below is kept.
    EXPECT_EQ(WindowsForm(nested), SaveGameManager::MakeFolder(nested));
    EXPECT_TRUE(std::filesystem::is_directory(nested));
    // The file's content shows that the second MakeFolder call leaves an existing folder and what
    // it holds alone.
    tltest::WriteTextFile(nested + "/keep.txt", "x");
    EXPECT_EQ(WindowsForm(nested) + "\\", SaveGameManager::MakeFolder(WindowsForm(nested) + "\\"));
    EXPECT_EQ("x", tltest::ReadTextFile(nested + "/keep.txt"));
}

TEST_F(SaveGameManagerTest, AFolderThatCannotBeCreatedIsReturnedUnreported) {
    const std::string root = tltest::MakeTempDir("blocked");
    // A regular file stands where a parent folder would be needed, so "sub" cannot be created.
    // MakeFolder still returns the converted path and adds no report entry, so callers cannot
    // learn of the failure from either.
    tltest::WriteTextFile(root + "/file", "x");
    const std::string below = root + "/file/sub";
    EXPECT_EQ(WindowsForm(below), SaveGameManager::MakeFolder(below));
    EXPECT_FALSE(std::filesystem::exists(below));
    EXPECT_EQ(0, QL::ProblemReporter::GetInstance().GetPendingEntryCount());
}

TEST_F(SaveGameManagerTest, WithoutAPersonalFolderTheWorkingFolderIsUsedWithOneReport) {
    // An empty string from the source stands for having no personal folder.
    SaveGameManager::SetPersonalFolderSource([] { return std::string(); });
    SaveGameManager* manager = SaveGameManager::GetInstance();
    manager->SetBaseFolder("\\quillon games\\Throwline\\");
    const std::string working = GetCurrentFolder();
    EXPECT_EQ(WindowsForm(working) + "\\quillon games\\Throwline\\", manager->GetBaseFolder());
    EXPECT_TRUE(std::filesystem::is_directory(working + "/quillon games/Throwline"));
    const auto& reporter = QL::ProblemReporter::GetInstance();
    ASSERT_EQ(1, reporter.GetPendingEntryCount());
    // The pending count is checked before the entries are handed on, and the groups are read
    // afterwards to get at the report type.
    QL::ProblemReporter::GetInstance().AddEntriesToVReport(0);
    auto groups = QL::ProblemReporter::GetInstance().GetGroups();
    ASSERT_EQ(1u, groups.size());
    EXPECT_EQ(QL::REPORT_BAD_CONFIGURATION, groups[0].reportType);
}

} // namespace
