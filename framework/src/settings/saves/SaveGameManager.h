#pragma once

#include "game/support/DateTime.h"
#include "game/support/SingletonGuard.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class IVFileInStream;
class IVFileOutStream;
class VArchive;
class VTextureObject;

namespace QL {

// The user folders (a base folder below the user's personal folder and its sub-folders for save games, caches
// and screenshots) and the save games: an engine archive per save with its scene, name, time, thumbnail and
// the state of the model, world and game managers, a JPEG preview beside it, and the list of saves found in the
// save folder, newest first. Every folder string uses "\" and ends in one; the file layer maps it to the host.
class SaveGameManager : public Singleton<SaveGameManager> {
    friend class Singleton<SaveGameManager>;

public:
    enum RequestState {
        REQUEST_NONE = 0,
        REQUEST_SAVE = 1,
        REQUEST_LOAD = 2,
        REQUEST_NAMED = 3,
        REQUEST_NAMED_AUTO = 4,
    };

    struct SaveEntry {
        std::string fileName;
        std::string saveName;
        std::string sceneName;
        DateTime saveTime{0, 0, 0, 0, 0, 0};
    };

    static constexpr int32_t kSaveFormatVersion = 1;
    static constexpr int32_t kSectionVersion = 2;
    static constexpr int kArchiveBufferSize = 4096;
    static constexpr int kPreviewWidth = 300;
    static constexpr int kPreviewHeight = 225;
    static constexpr int kPreviewQuality = 75;
    static constexpr size_t kMaxStoredString = 1024;
    static constexpr size_t kMaxSaveNameLength = 200;
    static constexpr const char* kQuickSaveFile = "auto.sav";
    static constexpr const char* kThumbnailTextureName = "<SaveGameScreenshot>";

    // Base folder = personal folder + subPath (program entry passes "\quillon games\Throwline\").
    void SetBaseFolder(const char* subPath);
    // Folder = base folder + name + "\". Setting the save folder lists the saves in it.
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

    // A save name is usable as a file stem: not empty, "." or "..", no "/", "\", ":" or byte below 0x20, at most
    // 200 bytes.
    static bool IsValidSaveName(const std::string& name);

    // Captures the screen, then sets up a save under the name; a width or height above 0 becomes the thumbnail's,
    // rounded up to a power of two. A refused name is reported and sets up nothing (false).
    bool RequestSave(const std::string& name, int width, int height);
    // Runs the request set up (state 1 to 4); one at a time, so a call made while one runs returns at once.
    void ProcessRequest();
    // The current screen into the capture buffer, RGB with the top row first; 0 x 0 without video.
    void CaptureScreen();

    // Set directly by the game flow before ProcessRequest.
    int GetRequestState() const { return m_requestState; }
    void SetRequestState(int state) { m_requestState = state; }
    int GetSelectedIndex() const { return m_selectedIndex; }
    void SetSelectedIndex(int index) { m_selectedIndex = index; }
    const std::string& GetNamedSaveFile() const { return m_namedSaveFile; }
    void SetNamedSaveFile(const std::string& file) { m_namedSaveFile = file; }
    const std::string& GetNamedLoadFile() const { return m_namedLoadFile; }
    void SetNamedLoadFile(const std::string& file) { m_namedLoadFile = file; }
    const std::string& GetPendingSaveName() const { return m_pendingSaveName; }
    int GetScreenshotCounter() const { return m_screenshotCounter; }
    void SetScreenshotCounter(int counter) { m_screenshotCounter = counter; }
    const std::string& GetLastScreenshotPath() const { return m_lastScreenshotPath; }
    void SetLastScreenshotPath(const std::string& path) { m_lastScreenshotPath = path; }
    int GetThumbnailWidth() const { return m_thumbnailWidth; }
    int GetThumbnailHeight() const { return m_thumbnailHeight; }
    int GetCapturedWidth() const { return m_capturedWidth; }
    int GetCapturedHeight() const { return m_capturedHeight; }
    const std::vector<uint8_t>& GetCapturedPixels() const { return m_capturedPixels; }

    // Lists the readable saves of the save folder, newest first (equal times by file name).
    void RefreshSaveList();
    const std::vector<SaveEntry>& GetSaveList() const { return m_saveList; }
    // Deletes the entry's ".sav" and lists again; false for an index outside the list or a failed delete.
    bool DeleteSave(int index);
    // The entry's thumbnail as a new texture; none for an index outside the list or an unreadable file.
    VTextureObject* GetSaveThumbnail(int index);

    // The lookup of the personal folder ("" when there is none); tests replace it. nullptr restores the
    // shell's.
    using PersonalFolderSource = std::string (*)();
    static void SetPersonalFolderSource(PersonalFolderSource source);
    // The clock of the save times; tests replace it. nullptr restores the local time.
    using TimeSource = DateTime (*)();
    static void SetTimeSource(TimeSource source);

protected:
    SaveGameManager();
    virtual ~SaveGameManager();

    // The stream a save file or preview is written through before it replaces the file: by default into the
    // bytes.
    virtual IVFileOutStream* CreateOutStream(std::vector<uint8_t>& bytes, const std::string& name);

private:
    // What a close resets besides the archive and its stream.
    enum class CloseKind { Save, Load, List };
    // What a read archive is opened for: a request reports a refused version as a fatal error.
    enum class OpenPurpose { Request, List };
    struct Header {
        int32_t formatVersion = 0;
        std::string sceneName;
        std::string saveName;
        DateTime saveTime{0, 0, 0, 0, 0, 0};
        int32_t thumbnailWidth = 0;
        int32_t thumbnailHeight = 0;
        std::vector<uint8_t> thumbnail;
    };

    void ProcessSave(const std::string& fileName, const std::string& saveName);
    void ProcessLoad(const std::string& fileName);
    void ProcessNamedRequest();
    bool CreateArchive(const std::string& fileName);
    bool OpenArchiveForReading(const std::string& fileName, OpenPurpose purpose);
    void CloseArchive(CloseKind kind);
    void WriteSaveBody(const std::string& saveName);
    bool SerializeSections();
    bool WritePreview(const std::string& stem);
    bool ReadSaveBody();
    // Reads the header up to the save time, or with the thumbnail too; false with the reason for a damaged one.
    bool ReadHeader(Header& header, bool withThumbnail, std::string& reason);
    std::string GetHostPath(const std::string& fileName) const;

    std::unique_ptr<VArchive> m_archive;
    IVFileOutStream* m_outStream = nullptr;
    IVFileInStream* m_inStream = nullptr;
    int m_requestState = REQUEST_NONE;
    std::string m_saveFolder;
    std::string m_cacheFolder;
    std::string m_screenshotFolder;
    std::string m_lastScreenshotPath;
    std::string m_baseFolder;
    std::string m_namedSaveFile;
    std::string m_namedLoadFile;
    std::string m_pendingSaveName;
    std::string m_listedFile;
    int m_screenshotCounter = 0;
    int m_thumbnailWidth = 512;
    int m_thumbnailHeight = 512;
    int m_selectedIndex = -1;
    int m_capturedWidth = 0;
    int m_capturedHeight = 0;
    std::vector<uint8_t> m_capturedPixels;
    std::vector<SaveEntry> m_saveList;

    // The save being written: its host path and bytes, which replace the file when the archive closes cleanly.
    std::string m_writeHostPath;
    std::vector<uint8_t> m_writeBytes;
    bool m_processing = false;
};

} // namespace QL
