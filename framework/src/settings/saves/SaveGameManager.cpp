/*
 * Writes and reads save games through one archive at a time and keeps a sorted list of the saves
 * on disk. RequestSave only captures the screen and records the request; ProcessRequest carries it
 * out later, and CloseArchive clears the request state. Saves are built in memory and replace the
 * file only when complete, while loads read the whole header before the scene changes. The base
 * folder must be set before the other folders, which are built from it. While m_archive is open,
 * listing and thumbnail reads are refused, because they use the same members.
 */
#include "settings/saves/SaveGameManager.h"

#include "game/core/GameManager.h"
#include "game/core/WorldManager.h"
#include "game/support/ModelManager.h"
#include "game/support/ProblemReporter.h"

#include <platform/base/Image_cl.h>
#include <platform/base/VArchive.h>
#include <platform/base/VFileHelper.h>
#include <platform/base/VMemoryOutStream.h>
#include <platform/base/VisionBase.h>
#include <platform/core/app/VisArchiveVersion.h>
#include <platform/core/app/VisError_cl.h>
#include <platform/core/app/VisFile_cl.h>
#include <platform/core/render/VisTextureManager_cl.h>
#include <platform/core/render/VisVideo_cl.h>
#include <platform/core/scene/VisGame_cl.h>
#include <platform/windows/FileSearch.h>
#include <platform/windows/Folders.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace QL {

namespace {
SaveGameManager::PersonalFolderSource g_personalFolderSource = nullptr;
SaveGameManager::TimeSource g_timeSource = nullptr;

// The shell's personal folder, without the MAX_PATH limit of SHGetSpecialFolderPathA.
std::string ShellPersonalFolder() { return GetPersonalFolder(); }

DateTime LocalTime() { return DateTime(true); }

// The smallest power of two not below the size.
int RoundUpToPowerOfTwo(int size) {
    // 300 gives 512, 256 stays 256, and 0 or less gives 1. The limit of 2^30 stops the shift
    // before it would overflow int.
    int power = 1;
    while (power < size && power < (1 << 30))
        power <<= 1;
    return power;
}

bool EndsWithSav(const std::string& name) {
    // The "*.sav" search can also match longer extensions through their short 8.3 names, so the
    // ending is checked again. A name that is just ".sav" has no stem and is refused.
    return name.size() > 4 && VFileHelper::EqualsNoCase(name.substr(name.size() - 4), ".sav");
}

const char* const kIncompatibleArchive = "Incompatible archive version!";
} // namespace

void SaveGameManager::SetPersonalFolderSource(PersonalFolderSource source) { g_personalFolderSource = source; }

void SaveGameManager::SetTimeSource(TimeSource source) { g_timeSource = source; }

SaveGameManager::SaveGameManager() = default;

SaveGameManager::~SaveGameManager() {
    if (m_archive)
        CloseArchive(CloseKind::List);
}

// No separator is added around subPath. It has to end in one, because the other setters append
// their name directly: "Game" and "Saves" would otherwise become "GameSaves".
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
    // Saves of earlier runs can be loaded at once.
    RefreshSaveList();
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

bool SaveGameManager::IsValidSaveName(const std::string& name) {
    if (name.empty() || name == "." || name == ".." || name.size() > kMaxSaveNameLength)
        return false;
    // Separators and the colon are refused so that a name cannot point to another folder or drive.
    // The cast keeps bytes from 0x80 up valid: as negative chars they would count as below 0x20.
    return std::none_of(name.begin(), name.end(), [](char c) {
        return c == '/' || c == '\\' || c == ':' || static_cast<unsigned char>(c) < 0x20;
    });
}

// An empty string is the failure answer; callers test for it before they open, write or delete
// anything.
std::string SaveGameManager::GetHostPath(const std::string& fileName) const {
    std::string path;
    if (m_saveFolder.empty() || !IsValidSaveName(fileName) || !VFileHelper::CombineBelow(m_saveFolder, fileName, path))
        return std::string();
    return path;
}

IVFileOutStream* SaveGameManager::CreateOutStream(std::vector<uint8_t>& bytes, const std::string& name) {
    return new VMemoryOutStream(bytes, name.c_str());
}

// Nothing is written yet. A width or height of 0 or less keeps the previous thumbnail size, and
// others are rounded up, so 300 by 200 becomes 512 by 256. A refused name leaves an earlier
// request as it was.
bool SaveGameManager::RequestSave(const std::string& name, int width, int height) {
    if (!QL_REPORT_CHECK(REPORT_BAD_CONFIGURATION, IsValidSaveName(name),
                         "The save name '%s' cannot be used as a file name; nothing was saved.", name.c_str()))
        return false;
    // The thumbnail shows the moment the save was asked for.
    CaptureScreen();
    m_pendingSaveName = name;
    if (width > 0)
        m_thumbnailWidth = RoundUpToPowerOfTwo(width);
    if (height > 0)
        m_thumbnailHeight = RoundUpToPowerOfTwo(height);
    m_requestState = REQUEST_SAVE;
    return true;
}

// Carries out the one recorded request. CloseArchive resets the state afterwards; a request
// refused before it gets that far, such as one with a bad index, has to reset it on the spot.
void SaveGameManager::ProcessRequest() {
    // A frame drawn inside the scene load of a running request may call this again.
    if (m_processing)
        return;
    m_processing = true;
    switch (m_requestState) {
    case REQUEST_SAVE:
        ProcessSave(m_pendingSaveName + ".sav", m_pendingSaveName);
        break;
    case REQUEST_LOAD:
        if (!QL_REPORT_CHECK(REPORT_BAD_CONFIGURATION,
                             m_selectedIndex >= 0 && m_selectedIndex < static_cast<int>(m_saveList.size()),
                             "There is no save game %d to load.", m_selectedIndex)) {
            m_selectedIndex = -1;
            m_requestState = REQUEST_NONE;
            break;
        }
        ProcessLoad(m_saveList[static_cast<size_t>(m_selectedIndex)].fileName);
        break;
    case REQUEST_NAMED:
    case REQUEST_NAMED_AUTO:
        ProcessNamedRequest();
        break;
    default:
        break;
    }
    m_processing = false;
}

// CloseArchive runs even when no archive could be created, since it also ends the request. It
// clears m_pendingSaveName, to which saveName may refer, so saveName must not be used after it.
// The refresh comes last because it does nothing while an archive is open.
void SaveGameManager::ProcessSave(const std::string& fileName, const std::string& saveName) {
    if (CreateArchive(fileName))
        WriteSaveBody(saveName);
    CloseArchive(CloseKind::Save);
    RefreshSaveList();
}

void SaveGameManager::ProcessLoad(const std::string& fileName) {
    if (OpenArchiveForReading(fileName, OpenPurpose::Request))
        ReadSaveBody();
    CloseArchive(CloseKind::Load);
}

// A waiting save file is taken before a load file. Each name is copied and cleared up front, so a
// failed attempt is not repeated. With no pending name, "quick.sav" is saved as "quick"; a file
// name without a "." is used whole.
void SaveGameManager::ProcessNamedRequest() {
    if (!m_namedSaveFile.empty()) {
        const std::string file = m_namedSaveFile;
        m_namedSaveFile.clear();
        if (!QL_REPORT_CHECK(REPORT_BAD_CONFIGURATION, IsValidSaveName(file),
                             "The save file '%s' cannot be used as a file name; nothing was saved.", file.c_str())) {
            m_pendingSaveName.clear();
            m_requestState = REQUEST_NONE;
            return;
        }
        // The quick save sets only its file: its name and preview come from the file name up to the first ".".
        const std::string saveName = m_pendingSaveName.empty() ? file.substr(0, file.find('.')) : m_pendingSaveName;
        ProcessSave(file, saveName);
    } else if (!m_namedLoadFile.empty()) {
        const std::string file = m_namedLoadFile;
        m_namedLoadFile.clear();
        if (!QL_REPORT_CHECK(REPORT_BAD_CONFIGURATION, IsValidSaveName(file),
                             "The save file '%s' cannot be used as a file name; nothing was loaded.", file.c_str())) {
            m_selectedIndex = -1;
            m_requestState = REQUEST_NONE;
            return;
        }
        ProcessLoad(file);
    }
}

// Writes the archive version as the very first value, where OpenArchiveForReading expects it. On
// failure m_archive stays null, so CloseArchive replaces no file. m_writeHostPath is kept until
// then because it names the file to replace.
bool SaveGameManager::CreateArchive(const std::string& fileName) {
    m_writeHostPath = GetHostPath(fileName);
    m_writeBytes.clear();
    m_outStream = m_writeHostPath.empty() ? nullptr : CreateOutStream(m_writeBytes, m_writeHostPath);
    if (!QL_REPORT_CHECK(REPORT_BAD_CONFIGURATION, m_outStream, "The save game '%s%s' cannot be created.",
                         m_saveFolder.c_str(), fileName.c_str()))
        return false;
    m_archive = std::make_unique<VArchive>("Save", m_outStream, &Vision::GetTypeManager(), kArchiveBufferSize);
    *m_archive << static_cast<int32_t>(Vision::GetArchiveVersion());
    return true;
}

// The stored version is set as the loading version before IsValidArchive looks at the archive. A
// false answer can leave the archive and its stream open, so CloseArchive must follow in every
// case.
bool SaveGameManager::OpenArchiveForReading(const std::string& fileName, OpenPurpose purpose) {
    const std::string hostPath = GetHostPath(fileName);
    m_inStream = hostPath.empty() ? nullptr : Vision::File.Open(hostPath.c_str());
    if (!QL_REPORT_CHECK(REPORT_BAD_CONFIGURATION, m_inStream, "The save game '%s%s' cannot be opened.",
                         m_saveFolder.c_str(), fileName.c_str()))
        return false;
    m_archive = std::make_unique<VArchive>("Load", m_inStream, &Vision::GetTypeManager(), kArchiveBufferSize);
    int32_t version = 0;
    *m_archive >> version;
    m_archive->SetLoadingVersion(version);
    if (Vision::IsValidArchive(*m_archive) && !m_archive->IsError())
        return true;
    // A mismatch in a requested load goes to FatalError; during listing it is only reported, and
    // the loop goes on to the next file.
    if (purpose == OpenPurpose::Request)
        Vision::GetError().FatalError(kIncompatibleArchive);
    else
        QL_REPORT_CHECK(REPORT_BAD_CONFIGURATION, false, "%s (%s)", kIncompatibleArchive, fileName.c_str());
    return false;
}

// May be called whether or not an archive was opened. The kind only decides which request fields
// are cleared; it has no say in whether a file is replaced, which depends on the out stream.
void SaveGameManager::CloseArchive(CloseKind kind) {
    if (m_archive) {
        m_archive->Close();
        // Asked only after Close, so that an error raised while closing counts too. The text is
        // copied because reset destroys the archive that supplied it.
        const bool failed = m_archive->IsError();
        const std::string reason = m_archive->GetErrorText();
        m_archive.reset();
        if (m_outStream && !m_writeHostPath.empty()) {
            // The file is replaced only by a whole save: a failed one leaves the previous file as it was.
            std::string why = failed ? "not every byte could be written (" + reason + ")" : "";
            if (why.empty() &&
                !VFileHelper::ReplaceFileAtomically(m_writeHostPath, m_writeBytes.data(), m_writeBytes.size()))
                why = std::strerror(errno);
            QL_REPORT_CHECK(REPORT_BAD_CONFIGURATION, why.empty(), "The save game %s could not be written: %s.",
                            m_writeHostPath.c_str(), why.c_str());
        }
    }
    // The streams go after the archive that used them. The pointers are dropped at once, since an
    // engine stream destroys itself in Close.
    if (m_outStream) {
        m_outStream->Close();
        m_outStream = nullptr;
    }
    if (m_inStream) {
        m_inStream->Close();
        m_inStream = nullptr;
    }
    m_writeHostPath.clear();
    m_writeBytes.clear();
    // Listing clears only its own field, so a save or load that is still waiting survives a list
    // refresh or a thumbnail read.
    switch (kind) {
    case CloseKind::Save:
        m_pendingSaveName.clear();
        m_requestState = REQUEST_NONE;
        break;
    case CloseKind::Load:
        m_selectedIndex = -1;
        m_requestState = REQUEST_NONE;
        break;
    case CloseKind::List:
        m_listedFile.clear();
        break;
    }
}

// The order and widths of these values are the file format. ReadHeader takes them back in the same
// order, the date as six 16-bit values, so a change here needs the same change there.
void SaveGameManager::WriteSaveBody(const std::string& saveName) {
    VArchive& ar = *m_archive;
    const DateTime now = (g_timeSource ? g_timeSource : LocalTime)();
    const std::string sceneName = WorldManager::HasInstance() ? WorldManager::GetInstance()->GetSceneName() : "";
    ar << kSaveFormatVersion << sceneName << saveName;
    ar << now.GetYear() << now.GetMonth() << now.GetDay() << now.GetHour() << now.GetMinute() << now.GetSecond();

    Image_cl thumbnail(m_capturedWidth, m_capturedHeight, m_capturedPixels.data());
    if (m_thumbnailWidth != m_capturedWidth || m_thumbnailHeight != m_capturedHeight)
        thumbnail.Scale(m_thumbnailWidth, m_thumbnailHeight);
    ar << static_cast<int32_t>(thumbnail.GetWidth()) << static_cast<int32_t>(thumbnail.GetHeight());
    ar.Write(thumbnail.GetPixels(), thumbnail.GetByteCount());

    // Neither result is checked here: CloseArchive asks the archive for its error, and
    // WritePreview reports its own failures without making the save fail.
    SerializeSections();
    WritePreview(saveName);
}

// The section version comes first because ReadSaveBody decides by it which of the following parts
// to read.
bool SaveGameManager::SerializeSections() {
    VArchive& ar = *m_archive;
    ar << kSectionVersion;
    ar << *ModelManager::GetInstance();
    WriteWorldManager(ar);
    WriteGameManager(ar);
    return !ar.IsError();
}

// The picture is encoded into memory first and replaces the old file only when that worked, so a
// failed encoding leaves the previous preview in place.
bool SaveGameManager::WritePreview(const std::string& stem) {
    const std::string hostPath = GetHostPath(stem + ".jpg");
    Image_cl preview(m_capturedWidth, m_capturedHeight, m_capturedPixels.data());
    preview.Scale(kPreviewWidth, kPreviewHeight);
    std::vector<uint8_t> bytes;
    IVFileOutStream* stream = hostPath.empty() ? nullptr : CreateOutStream(bytes, hostPath);
    bool written = stream && preview.SaveJPEG(stream, kPreviewQuality);
    if (stream)
        stream->Close();
    std::string why = written ? "" : "the picture could not be encoded";
    if (written && !VFileHelper::ReplaceFileAtomically(hostPath, bytes.data(), bytes.size()))
        why = std::strerror(errno);
    return QL_REPORT_CHECK(REPORT_BAD_CONFIGURATION, why.empty(), "The preview %s%s.jpg could not be written: %s.",
                           m_saveFolder.c_str(), stem.c_str(), why.c_str());
}

// Every false answer comes with a reason. The header is filled as far as reading got, and callers
// still look at its formatVersion after a failure to tell a damaged save from a file that is none.
bool SaveGameManager::ReadHeader(Header& header, bool withThumbnail, std::string& reason) {
    VArchive& ar = *m_archive;
    ar >> header.formatVersion;
    if (ar.IsError() || header.formatVersion <= 0) {
        reason = ar.IsError() ? "the file is too short" : "it holds no save game";
        return false;
    }
    if (!ar.ReadStringBinary(header.sceneName, kMaxStoredString) ||
        !ar.ReadStringBinary(header.saveName, kMaxStoredString)) {
        reason = "a name is damaged or too long";
        return false;
    }
    uint16_t fields[6] = {};
    for (uint16_t& field : fields)
        ar >> field;
    header.saveTime = DateTime(fields[0], fields[1], fields[2], fields[3], fields[4], fields[5]);
    if (ar.IsError()) {
        reason = "the save time is cut off";
        return false;
    }
    if (!withThumbnail)
        return true;
    ar >> header.thumbnailWidth >> header.thumbnailHeight;
    if (ar.IsError() || header.thumbnailWidth < 1 || header.thumbnailHeight < 1) {
        reason = "the thumbnail size does not fit the file";
        return false;
    }
    // Both sizes lie in 1..2^31 - 1, so the product times 3 fits 64 unsigned bits.
    const uint64_t size = uint64_t(header.thumbnailWidth) * uint64_t(header.thumbnailHeight) * 3u;
    // Checked before the resize, so a damaged size cannot demand a huge buffer: 512 by 256 needs
    // 393216 bytes, which must still lie ahead in the file. Without the max, a negative count
    // would turn into a huge unsigned one.
    if (size > static_cast<uint64_t>(std::max<int64_t>(ar.GetRemainingBytes(), 0))) {
        reason = "the thumbnail size does not fit the file";
        return false;
    }
    header.thumbnail.resize(static_cast<size_t>(size));
    if (ar.Read(header.thumbnail.data(), header.thumbnail.size()) != header.thumbnail.size() || ar.IsError()) {
        reason = "the thumbnail is cut off";
        return false;
    }
    return true;
}

bool SaveGameManager::ReadSaveBody() {
    VArchive& ar = *m_archive;
    Header header;
    std::string reason;
    // Nothing of the world changes until the whole header has been read.
    if (!ReadHeader(header, true, reason)) {
        // A version that was read but is 0 or less means this is no save game; the load then ends
        // without a report.
        if (header.formatVersion <= 0 && !ar.IsError())
            return false;
        return QL_REPORT_CHECK(REPORT_BAD_CONFIGURATION, false, "The save game is damaged (%s); nothing was loaded.",
                               reason.c_str());
    }
    std::vector<std::string> components;
    if (!QL_REPORT_CHECK(REPORT_BAD_CONFIGURATION,
                         !header.sceneName.empty() && VFileHelper::SplitRelativePath(header.sceneName, components),
                         "The save game names the scene '%s', which is not a data path; nothing was loaded.",
                         header.sceneName.c_str()))
        return false;
    WorldManager* world = WorldManager::GetInstance();
    if (!world->LoadScene(header.sceneName))
        return false;
    // The saved sections are read into a scene emptied of its entities. Nothing below undoes the
    // scene change when one of them fails.
    world->RemoveAllEntities();

    int32_t sectionVersion = 0;
    ar >> sectionVersion;
    // Version 1 holds the world and game parts, version 2 and up has the models in front of them,
    // and with 0 or less nothing more is read.
    if (sectionVersion > 1)
        ar >> *ModelManager::GetInstance();
    bool read = !ar.IsError();
    if (read && sectionVersion >= 1)
        read = ReadWorldManager(ar) && ReadGameManager(ar);
    return QL_REPORT_CHECK(REPORT_BAD_CONFIGURATION, read && !ar.IsError(), "The save game could not be read: %s.",
                           ar.IsError() ? ar.GetErrorText() : "a section was refused");
}

// Leaves the screen in m_capturedPixels, three bytes per pixel without row padding; thumbnail and
// preview are both made from it. Negative sizes count as 0, since the cast to size_t would make
// them huge.
void SaveGameManager::CaptureScreen() {
    m_capturedWidth = std::max(Vision::Video.GetXRes(), 0);
    m_capturedHeight = std::max(Vision::Video.GetYRes(), 0);
    // Zero-filled: a failed read leaves black, never stale memory.
    m_capturedPixels.assign(static_cast<size_t>(m_capturedWidth) * m_capturedHeight * 3, 0);
    if (m_capturedPixels.empty())
        return;
    Vision::Game.WriteScreenToBuffer(0, 0, m_capturedWidth, m_capturedHeight, m_capturedPixels.data(), 0);
    const size_t rowBytes = static_cast<size_t>(m_capturedWidth) * 3;
    // Turns the picture upside down by swapping rows in pairs: at height 1080, row 0 trades places
    // with row 1079, and 540 swaps do it. With an odd height the middle row stays.
    for (int row = 0; row < m_capturedHeight / 2; ++row)
        std::swap_ranges(m_capturedPixels.begin() + row * rowBytes, m_capturedPixels.begin() + (row + 1) * rowBytes,
                         m_capturedPixels.begin() + (m_capturedHeight - 1 - row) * rowBytes);
    // Swaps the first and third byte of each pixel, which gives the order that GetSaveThumbnail
    // uploads as R8G8B8.
    for (size_t i = 0; i + 2 < m_capturedPixels.size(); i += 3)
        std::swap(m_capturedPixels[i], m_capturedPixels[i + 2]);
}

void SaveGameManager::RefreshSaveList() {
    // Not while a request holds the archive (a frame drawn inside its scene load).
    if (m_archive)
        return;
    m_saveList.clear();
    if (m_saveFolder.empty())
        return;
    std::vector<std::string> names;
    WIN32_FIND_DATAA found;
    HANDLE search = FindFirstFileA((m_saveFolder + "*.sav").c_str(), &found);
    if (search == INVALID_HANDLE_VALUE)
        return;
    do {
        const std::string name = found.cFileName;
        if (name == "." || name == ".." || (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0)
            continue;
        if (EndsWithSav(name) && IsValidSaveName(name))
            names.push_back(name);
    } while (FindNextFileA(search, &found));
    FindClose(search);

    for (const std::string& name : names) {
        m_listedFile = name;
        Header header;
        std::string reason;
        bool listed = OpenArchiveForReading(name, OpenPurpose::List) && ReadHeader(header, false, reason);
        // The reason is still empty when opening failed, and that was already reported, so only a
        // damaged header is reported here.
        if (!listed && !reason.empty() && header.formatVersion > 0)
            QL_REPORT_CHECK(REPORT_BAD_CONFIGURATION, false, "The save game %s is damaged (%s).", name.c_str(),
                            reason.c_str());
        // Needed for failed files too: the next open would overwrite m_inStream without closing
        // it.
        CloseArchive(CloseKind::List);
        if (listed)
            m_saveList.push_back({name, header.saveName, header.sceneName, header.saveTime});
    }
    // Newest first, equal times by file name. Both time comparisons are needed: without the
    // second, two entries could each claim to come before the other, which a sort does not allow.
    std::stable_sort(m_saveList.begin(), m_saveList.end(), [](const SaveEntry& a, const SaveEntry& b) {
        if (b.saveTime.IsEarlierThan(a.saveTime))
            return true;
        if (a.saveTime.IsEarlierThan(b.saveTime))
            return false;
        return a.fileName < b.fileName;
    });
}

bool SaveGameManager::DeleteSave(int index) {
    if (index < 0 || index >= static_cast<int>(m_saveList.size()))
        return false;
    const std::string hostPath = GetHostPath(m_saveList[static_cast<size_t>(index)].fileName);
    if (hostPath.empty() || !VFileHelper::Delete(hostPath.c_str()))
        return false;
    RefreshSaveList();
    return true;
}

// The m_archive check protects a running request, whose archive and stream this call would
// replace. Each successful call creates a new texture; null means a bad index, a busy archive or a
// file that could not be read.
VTextureObject* SaveGameManager::GetSaveThumbnail(int index) {
    if (index < 0 || index >= static_cast<int>(m_saveList.size()) || m_archive)
        return nullptr;
    const std::string name = m_saveList[static_cast<size_t>(index)].fileName;
    m_listedFile = name;
    Header header;
    std::string reason;
    const bool read = OpenArchiveForReading(name, OpenPurpose::List) && ReadHeader(header, true, reason);
    if (!read && !reason.empty())
        QL_REPORT_CHECK(REPORT_BAD_CONFIGURATION, false, "The save game %s is damaged (%s).", name.c_str(),
                        reason.c_str());
    CloseArchive(CloseKind::List);
    if (!read)
        return nullptr;
    VTextureObject* texture = Vision::TextureManager.CreateEmpty2DTextureObject(
        kThumbnailTextureName, header.thumbnailWidth, header.thumbnailHeight);
    Vision::TextureManager.UploadTexture2D(texture, header.thumbnail.data(), VTextureLoader_R8G8B8);
    texture->SetResourceFlag(VRESOURCEFLAG_ISLOADED_FROM_MEMORY);
    return texture;
}

} // namespace QL
