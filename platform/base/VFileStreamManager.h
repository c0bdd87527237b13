#pragma once

#include <platform/base/IVFileStreamManager.h>
#include <platform/base/VZipArchive.h>

#include <memory>
#include <mutex>
#include <string>
#include <vector>

// The file stream manager over host folders and zip archives (".zip", and ".v" which is a zip under
// another extension). A relative path never reaches above the data directory it is resolved in.
// Safe to use from several threads.
class VFileStreamManager : public IVFileStreamManager {
public:
    VFileStreamManager() = default;
    ~VFileStreamManager() override = default;
    VFileStreamManager(const VFileStreamManager&) = delete;
    VFileStreamManager& operator=(const VFileStreamManager&) = delete;

    IVFileInStream* Open(const char* path) override;
    IVFileOutStream* Create(const char* path) override;
    bool Exists(const char* path) override;

    // False for a missing folder, a file that is no ".zip"/".v" archive, or an archive that cannot be
    // read. Mounting a directory that is already in the list succeeds without adding it again.
    bool AddDataDirectory(const char* path) override;
    int GetNumDataDirectories() const override;
    std::string GetDataDirectory(int index) const override;
    std::string GetDataDirectoryHostPath(int index) const override;
    bool SetDataDirectory(int index, const char* path) override;
    bool RemoveDataDirectory(int index) override;
    void RemoveAllDataDirectories() override;

private:
    struct Root {
        std::string m_path;     // as given by the caller
        std::string m_hostPath; // absolute, with host spelling
        std::unique_ptr<VZipArchive> m_archive;
    };

    static bool MakeRoot(const char* path, Root& root);

    mutable std::mutex m_mutex;
    std::vector<Root> m_roots;
};
