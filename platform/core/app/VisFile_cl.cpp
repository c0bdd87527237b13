/*
 * Forwards file and data directory calls to the file stream manager. Open, Create and Exists first
 * build one path with MakePath, and an empty path ends the call with null or false before the
 * manager is asked. FindDataDirectoryHostPath adds a search of its own over the data directories.
 */
#include <platform/core/app/VisFile_cl.h>

#include <strings.h>

#include <platform/base/VFileHelper.h>
#include <platform/base/VFileStreamManager.h>
#include <platform/base/VisionBase.h>

namespace Vision {
// The constexpr constructor and the lack of data members mean no run-time initialisation, so other
// static initialisers may use this object.
VisFile_cl File;
}

namespace {

std::string MakePath(const char* file, const char* folder) {
    // A missing file name gives an empty path even when a folder is named, so the folder alone is
    // not passed on as a file.
    if (!file || !*file)
        return "";
    if (!folder || !*folder)
        return file;
    return VFileHelper::CombinePath(folder, file);
}

} // namespace

IVFileStreamManager* VisFile_cl::GetManager() { return &Vision::GetFileStreamManager(); }

IVFileInStream* VisFile_cl::Open(const char* file, const char* folder) {
    const std::string path = MakePath(file, folder);
    return path.empty() ? nullptr : GetManager()->Open(path.c_str());
}

IVFileOutStream* VisFile_cl::Create(const char* file, const char* folder) {
    const std::string path = MakePath(file, folder);
    return path.empty() ? nullptr : GetManager()->Create(path.c_str());
}

bool VisFile_cl::Exists(const char* file, const char* folder) {
    const std::string path = MakePath(file, folder);
    return !path.empty() && GetManager()->Exists(path.c_str());
}

bool VisFile_cl::AddDataDirectory(const char* path) { return GetManager()->AddDataDirectory(path); }

int VisFile_cl::GetNumDataDirectories() { return GetManager()->GetNumDataDirectories(); }

std::string VisFile_cl::GetDataDirectory(int index) { return GetManager()->GetDataDirectory(index); }

std::string VisFile_cl::GetDataDirectoryHostPath(int index) { return GetManager()->GetDataDirectoryHostPath(index); }

std::string VisFile_cl::FindDataDirectoryHostPath(const char* szLastComponent) {
    const std::string wanted = szLastComponent ? szLastComponent : "";
    for (int i = 0; i < GetNumDataDirectories(); ++i) {
        std::string path = GetDataDirectoryHostPath(i);
        // A trailing slash would leave the last component empty. The root path "/" keeps its
        // single slash.
        while (path.size() > 1 && path.back() == '/')
            path.pop_back();
        // For "/srv/Data" this yields "Data". Without a slash, find_last_of returns npos, and npos
        // + 1 wraps to 0, so the whole path is compared.
        const std::string last = path.substr(path.find_last_of('/') + 1);
        // An archive has an empty host path, which would otherwise match an empty name.
        if (!path.empty() && strcasecmp(last.c_str(), wanted.c_str()) == 0)
            return path;
    }
    return std::string();
}

bool VisFile_cl::SetDataDirectory(int index, const char* path) { return GetManager()->SetDataDirectory(index, path); }

bool VisFile_cl::RemoveDataDirectory(int index) { return GetManager()->RemoveDataDirectory(index); }

void VisFile_cl::RemoveAllDataDirectories() { GetManager()->RemoveAllDataDirectories(); }
