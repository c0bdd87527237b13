#pragma once

#include "game/support/SingletonGuard.h"

#include <string>

namespace QL {

// The user folders: a base folder below the user's personal folder and its sub-folders for save games,
// caches and screenshots. Every folder string uses "\" and ends in one; the file layer maps it to the host.
class SaveGameManager : public Singleton<SaveGameManager> {
    friend class Singleton<SaveGameManager>;

public:
    // Base folder = personal folder + subPath (program entry passes "\quillon games\Throwline\").
    void SetBaseFolder(const char* subPath);
    // Folder = base folder + name + "\".
    void SetSaveFolder(const char* name);
    void SetCacheFolder(const char* name);
    void SetScreenshotFolder(const char* name);

    // Every "/" becomes "\"; the folder is created with its missing parents. A folder that cannot be
    // created is not reported: later file operations in it fail.
    static std::string MakeFolder(const std::string& path);

    const std::string& GetSaveFolder() const { return m_saveFolder; }
    const std::string& GetCacheFolder() const { return m_cacheFolder; }
    const std::string& GetScreenshotFolder() const { return m_screenshotFolder; }
    const std::string& GetBaseFolder() const { return m_baseFolder; }

    // The lookup of the personal folder ("" when there is none); tests replace it. nullptr restores the
    // shell's.
    using PersonalFolderSource = std::string (*)();
    static void SetPersonalFolderSource(PersonalFolderSource source);

protected:
    SaveGameManager() = default;
    virtual ~SaveGameManager() = default;

private:
    std::string m_saveFolder;
    std::string m_cacheFolder;
    std::string m_screenshotFolder;
    std::string m_baseFolder;
};

} // namespace QL
