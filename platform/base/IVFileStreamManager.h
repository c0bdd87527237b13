#pragma once

#include <platform/base/VFileStream.h>

#include <string>

// The engine's file stream manager: opens data files by searching an ordered list of data directories
// (folders and mounted archives) and creates files in the first folder among them.
// Paths are data paths (relative, either separator, any letter case) or absolute host paths.
class IVFileStreamManager {
public:
    virtual ~IVFileStreamManager() = default;

    // Null when the file is found nowhere. Close() the stream when done.
    virtual IVFileInStream* Open(const char* path) = 0;
    // Null when the file cannot be created. Missing parent folders are created.
    virtual IVFileOutStream* Create(const char* path) = 0;
    virtual bool Exists(const char* path) = 0;

    // Data directories, searched in list order. A path is kept as given and returned as given.
    virtual bool AddDataDirectory(const char* path) = 0;
    virtual int GetNumDataDirectories() const = 0;
    // Empty for an index outside the list.
    virtual std::string GetDataDirectory(int index) const = 0;
    // The absolute host path a folder entry was resolved to at mount; "" for an archive or an index outside.
    virtual std::string GetDataDirectoryHostPath(int) const { return std::string(); }
    // Replaces entry index; false (and the entry is kept) when the index is outside the list or the new
    // path cannot be mounted.
    virtual bool SetDataDirectory(int index, const char* path) = 0;
    virtual bool RemoveDataDirectory(int index) = 0;
    virtual void RemoveAllDataDirectories() = 0;
};
