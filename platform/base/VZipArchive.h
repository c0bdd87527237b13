#pragma once

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

// A zip archive mounted as a data directory (".v" archives are zip archives under another name).
// Entry names are looked up without regard to ASCII case; either separator may appear in stored names.
// Not safe for concurrent use: the owner serialises access.
class VZipArchive {
public:
    // Null when the file is missing or is not a readable zip archive.
    static std::unique_ptr<VZipArchive> Open(const std::string& hostPath);
    ~VZipArchive();
    VZipArchive(const VZipArchive&) = delete;
    VZipArchive& operator=(const VZipArchive&) = delete;

    // components: a relative path split by VFileHelper::SplitRelativePath.
    bool Contains(const std::vector<std::string>& components) const;
    // Unpacks the whole entry; false when it is missing, encrypted or damaged (checksum included).
    // storedName receives the entry's name as the archive spells it.
    bool ReadEntry(const std::vector<std::string>& components, std::vector<char>& data,
                   std::string* storedName = nullptr);

    int GetNumEntries() const { return static_cast<int>(m_entries.size()); }

private:
    struct Entry {
        std::string m_name;
        unsigned long long m_headerOffset = 0;
        unsigned long long m_fileNumber = 0;
    };

    explicit VZipArchive(void* handle);
    static std::string MakeKey(const std::vector<std::string>& components);

    void* m_handle;
    std::unordered_map<std::string, Entry> m_entries;
};
