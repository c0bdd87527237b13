#pragma once

#include <platform/base/IVFileStreamManager.h>
#include <platform/base/VFileStream.h>

#include <string>

// The engine's file services (Vision::File): data directories and file streams through the one file
// stream manager of the process. The operations are static, so they work before any engine
// initialisation and through Vision::File alike. A folder, when given, is put before the file name.
class VisFile_cl {
public:
    constexpr VisFile_cl() = default;

    static IVFileInStream* Open(const char* file, const char* folder = nullptr);
    static IVFileOutStream* Create(const char* file, const char* folder = nullptr);
    static bool Exists(const char* file, const char* folder = nullptr);

    static IVFileStreamManager* GetManager();

    static bool AddDataDirectory(const char* path);
    static int GetNumDataDirectories();
    static std::string GetDataDirectory(int index);
    // The absolute host path of a mounted folder entry; "" for an archive or an index outside.
    static std::string GetDataDirectoryHostPath(int index);
    // The host path of the first mounted folder whose last component is the name (letter case ignored); "".
    static std::string FindDataDirectoryHostPath(const char* szLastComponent);
    static bool SetDataDirectory(int index, const char* path);
    static bool RemoveDataDirectory(int index);
    static void RemoveAllDataDirectories();
};

namespace Vision {
extern VisFile_cl File;
}
