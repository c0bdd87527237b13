#include "settings/saves/SaveGameManager.h"

#include "game/support/ProblemReporter.h"

#include <platform/base/VFileHelper.h>
#include <platform/windows/Folders.h>

#include <algorithm>

namespace QL {

namespace {
SaveGameManager::PersonalFolderSource g_personalFolderSource = nullptr;

// The shell's personal folder, without the MAX_PATH limit of SHGetSpecialFolderPathA.
std::string ShellPersonalFolder() { return GetPersonalFolder(); }
} // namespace

void SaveGameManager::SetPersonalFolderSource(PersonalFolderSource source) { g_personalFolderSource = source; }

void SaveGameManager::SetBaseFolder(const char* subPath) {
    std::string personal = (g_personalFolderSource ? g_personalFolderSource : ShellPersonalFolder)();
    // Without a personal folder the root would be used, which is not writable: game.cfg and the profile
    // would silently never persist. The working folder keeps them.
    if (!QL_REPORT_CHECK(REPORT_BAD_CONFIGURATION, !personal.empty(),
                         "The personal folder is unavailable; the user folder is placed in the working folder."))
        personal = GetCurrentFolder();
    if (personal.empty())
        personal = ".";
    if (personal == "/")
        personal.clear();
    m_baseFolder = MakeFolder(personal + (subPath ? subPath : ""));
}

void SaveGameManager::SetSaveFolder(const char* name) {
    m_saveFolder = MakeFolder(m_baseFolder + (name ? name : "") + "\\");
}

void SaveGameManager::SetCacheFolder(const char* name) {
    m_cacheFolder = MakeFolder(m_baseFolder + (name ? name : "") + "\\");
}

void SaveGameManager::SetScreenshotFolder(const char* name) {
    m_screenshotFolder = MakeFolder(m_baseFolder + (name ? name : "") + "\\");
}

std::string SaveGameManager::MakeFolder(const std::string& path) {
    std::string folder = path;
    std::replace(folder.begin(), folder.end(), '/', '\\');
    if (!VFileHelper::ExistsDir(folder.c_str()))
        VFileHelper::RecursiveMakeDir(folder.c_str());
    return folder;
}

} // namespace QL
