/*
 * Emulates the Windows file search on top of a directory listing. The first call splits the path
 * into folder and pattern, collects every matching entry at once and stores the list in an object
 * behind a handle. Later calls only step through that list, so changes in the folder after the
 * first call do not show up. The handle keeps the list until it is closed.
 */
#include <platform/windows/FileSearch.h>

#include <platform/base/VFileHelper.h>
#include <platform/windows/HandleTable.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

namespace {

const int64_t kSecondsFrom1601To1970 = 11644473600;

FILETIME ToFileTime(const timespec& time) {
    // Shifts the Unix time to the 1601 epoch and counts in 100 ns ticks: 1970-01-01 gives
    // 116444736000000000, split into high 0x019DB1DE and low 0xD53E8000.
    uint64_t ticks = static_cast<uint64_t>(time.tv_sec + kSecondsFrom1601To1970) * 10000000u +
                     static_cast<uint64_t>(time.tv_nsec) / 100u;
    return FILETIME{static_cast<DWORD>(ticks & 0xFFFFFFFFu), static_cast<DWORD>(ticks >> 32)};
}

class FindObject : public KernelObject {
public:
    std::vector<WIN32_FIND_DATAA> entries;
    // Index of the entry the next call hands out; equal to entries.size() once the search is
    // exhausted.
    size_t next = 0;
};

// Fills data for one name, or returns false so that the caller leaves the entry out. That happens
// when the name and its zero do not fit cFileName, or when stat fails, as it does for a dangling
// symbolic link.
bool Describe(const std::string& folder, const std::string& name, WIN32_FIND_DATAA& data) {
    struct stat info;
    if (name.size() >= MAX_PATH || stat((folder + "/" + name).c_str(), &info) != 0)
        return false;
    std::memset(&data, 0, sizeof(data));
    if (S_ISDIR(info.st_mode))
        data.dwFileAttributes = FILE_ATTRIBUTE_DIRECTORY;
    if (name[0] == '.' && name != "." && name != "..")
        data.dwFileAttributes |= FILE_ATTRIBUTE_HIDDEN;
    if (access((folder + "/" + name).c_str(), W_OK) != 0)
        data.dwFileAttributes |= FILE_ATTRIBUTE_READONLY;
    // NORMAL stands alone: it is set only if no other attribute applies.
    if (data.dwFileAttributes == 0)
        data.dwFileAttributes = FILE_ATTRIBUTE_NORMAL;
    data.ftCreationTime = ToFileTime(info.st_ctim);
    data.ftLastAccessTime = ToFileTime(info.st_atim);
    data.ftLastWriteTime = ToFileTime(info.st_mtim);
    uint64_t size = S_ISDIR(info.st_mode) ? 0 : static_cast<uint64_t>(info.st_size);
    // A 5 GiB file (0x140000000 bytes) gives high 1 and low 0x40000000.
    data.nFileSizeHigh = static_cast<DWORD>(size >> 32);
    data.nFileSizeLow = static_cast<DWORD>(size & 0xFFFFFFFFu);
    std::memcpy(data.cFileName, name.c_str(), name.size() + 1);
    return true;
}

} // namespace

bool MatchesFilePattern(const char* pattern, const char* name) {
    if (!pattern || !name)
        return false;
    return VFileHelper::MatchesPattern(name, pattern);
}

HANDLE FindFirstFileA(LPCSTR fileName, LPWIN32_FIND_DATAA findData) {
    if (!fileName || !findData || !*fileName) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return INVALID_HANDLE_VALUE;
    }
    std::string path = fileName;
    std::replace(path.begin(), path.end(), '\\', '/');
    size_t slash = path.rfind('/');
    // "save\*.sav" searches "save", "\*.sav" searches "/", and a bare "*.sav" searches the current
    // folder.
    std::string folder = slash == std::string::npos ? "." : (slash == 0 ? "/" : path.substr(0, slash));
    std::string pattern = slash == std::string::npos ? path : path.substr(slash + 1);
    // A path ending in a separator names no entry to look for.
    if (pattern.empty()) {
        SetLastError(ERROR_FILE_NOT_FOUND);
        return INVALID_HANDLE_VALUE;
    }

    std::vector<std::string> names;
    if (!VFileHelper::ReadDirectoryNames(folder, names)) {
        SetLastError(ERROR_PATH_NOT_FOUND);
        return INVALID_HANDLE_VALUE;
    }

    auto search = std::make_shared<FindObject>();
    for (const std::string& name : names) {
        WIN32_FIND_DATAA data;
        if (MatchesFilePattern(pattern.c_str(), name.c_str()) && Describe(folder, name, data))
            search->entries.push_back(data);
    }
    // No handle is created for an empty result, so a stored search has at least one entry and the
    // first one can be handed out unchecked.
    if (search->entries.empty()) {
        SetLastError(ERROR_FILE_NOT_FOUND);
        return INVALID_HANDLE_VALUE;
    }
    *findData = search->entries[search->next++];
    return HandleTable::Insert(search);
}

BOOL FindNextFileA(HANDLE find, LPWIN32_FIND_DATAA findData) {
    std::shared_ptr<FindObject> search = HandleTable::FindAs<FindObject>(find);
    if (!search || !findData) {
        SetLastError(search ? ERROR_INVALID_PARAMETER : ERROR_INVALID_HANDLE);
        return FALSE;
    }
    if (search->next >= search->entries.size()) {
        SetLastError(ERROR_NO_MORE_FILES);
        return FALSE;
    }
    *findData = search->entries[search->next++];
    return TRUE;
}

BOOL FindClose(HANDLE find) {
    // The type check keeps this call from closing a handle of another kind, such as a thread's.
    if (!HandleTable::FindAs<FindObject>(find)) {
        SetLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    return CloseHandle(find);
}
