/*
 * Finds the user's personal folder from the environment, with the password database as fallback,
 * and reports the current folder. The two shell calls share one helper for the folder lookup and
 * optional creation, then copy the result into the caller's fixed-size buffer. The functions
 * returning std::string have no MAX_PATH limit and signal failure with an empty string.
 */
#include <platform/windows/Folders.h>

#include <platform/windows/Handles.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <system_error>

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

bool IsFolder(const std::string& path) {
    struct stat info;
    return stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

std::string WithoutTrailingSlash(std::string path) {
    // Stops at one character so that the root "/" survives.
    while (path.size() > 1 && path.back() == '/')
        path.pop_back();
    return path;
}

std::string HomeFolder() {
    const char* home = std::getenv("HOME");
    // An unset or relative HOME is passed over in favour of the home folder in the user's password
    // entry.
    if (home && home[0] == '/')
        return WithoutTrailingSlash(home);
    if (const passwd* user = getpwuid(getuid()))
        if (user->pw_dir && user->pw_dir[0] == '/')
            return WithoutTrailingSlash(user->pw_dir);
    return "";
}

// Shared by both shell calls: the folder, created when asked.
bool PersonalFolderFor(int folder, bool create, std::string& path) {
    // The create flag is masked out before comparing: 0x8005 becomes 0x0005 and is accepted.
    if ((folder & ~CSIDL_FLAG_CREATE) != CSIDL_PERSONAL)
        return false;
    path = GetPersonalFolder();
    if (path.empty())
        return false;
    // GetPersonalFolder returns $HOME/Documents only if it exists, so creation matters for an
    // XDG_DOCUMENTS_DIR or a home folder that is missing; it does not add a Documents folder to an
    // existing home.
    if (create && !IsFolder(path)) {
        std::error_code error;
        std::filesystem::create_directories(path, error);
    }
    return true;
}

} // namespace

std::string GetPersonalFolder() {
    const char* documents = std::getenv("XDG_DOCUMENTS_DIR");
    if (documents && documents[0] == '/')
        return WithoutTrailingSlash(documents);
    std::string home = HomeFolder();
    if (home.empty())
        return "";
    // A home of "/" is replaced by nothing, giving "/Documents" and not "//Documents".
    std::string inHome = (home == "/" ? "" : home) + "/Documents";
    return IsFolder(inHome) ? inHome : home;
}

HRESULT SHGetFolderPathA(HWND owner, int folder, HANDLE token, DWORD flags, LPSTR path) {
    (void)owner;
    (void)token;
    (void)flags;
    if (!path)
        return E_INVALIDARG;
    // From here on, a failing call leaves the caller with an empty string.
    path[0] = '\0';
    std::string personal;
    // Checked here as well as in the helper, so that an unsupported folder id yields E_INVALIDARG
    // while a failed lookup yields E_FAIL.
    if ((folder & ~CSIDL_FLAG_CREATE) != CSIDL_PERSONAL)
        return E_INVALIDARG;
    if (!PersonalFolderFor(folder, (folder & CSIDL_FLAG_CREATE) != 0, personal) || personal.size() >= MAX_PATH)
        return E_FAIL;
    std::memcpy(path, personal.c_str(), personal.size() + 1);
    return S_OK;
}

BOOL SHGetSpecialFolderPathA(HWND owner, LPSTR path, int folder, BOOL create) {
    (void)owner;
    if (!path)
        return FALSE;
    path[0] = '\0';
    std::string personal;
    if (!PersonalFolderFor(folder, create || (folder & CSIDL_FLAG_CREATE), personal) || personal.size() >= MAX_PATH)
        return FALSE;
    std::memcpy(path, personal.c_str(), personal.size() + 1);
    return TRUE;
}

std::string GetCurrentFolder() {
    // With a null buffer and size 0, getcwd allocates as much as the path needs; the memory must
    // be freed here.
    char* current = getcwd(nullptr, 0);
    if (!current)
        return "";
    std::string path = current;
    free(current);
    return path;
}

DWORD GetCurrentDirectoryA(DWORD bufferLength, LPSTR buffer) {
    std::string path = GetCurrentFolder();
    if (path.empty()) {
        SetLastError(ERROR_PATH_NOT_FOUND);
        return 0;
    }
    // For "/home", a 6-byte buffer is filled and 5 is returned; a 5-byte buffer is left untouched
    // and 6 is returned.
    if (!buffer || bufferLength < path.size() + 1)
        return static_cast<DWORD>(path.size() + 1);
    std::memcpy(buffer, path.c_str(), path.size() + 1);
    return static_cast<DWORD>(path.size());
}

char* _getcwd(char* buffer, int maxLength) {
    if (buffer && maxLength <= 0) {
        errno = EINVAL;
        return nullptr;
    }
    // Without a buffer maxLength is ignored, and the caller must free the allocated result.
    return getcwd(buffer, buffer ? static_cast<size_t>(maxLength) : 0);
}
