/*
 * Indexes a zip archive once at opening and later unpacks entries by jumping to their recorded
 * directory positions. Open walks the whole directory and fills a map keyed by lower-cased path.
 * Contains consults only that map, while ReadEntry moves the one minizip handle that all reads
 * share.
 */
#include <platform/base/VZipArchive.h>

#include <platform/base/VFileHelper.h>

#include <minizip/unzip.h>

std::unique_ptr<VZipArchive> VZipArchive::Open(const std::string& hostPath) {
    unzFile handle = unzOpen64(hostPath.c_str());
    if (!handle)
        return nullptr;
    // The archive owns the handle from here on, so each early return below closes it through the
    // destructor.
    std::unique_ptr<VZipArchive> archive(new VZipArchive(handle));
    int result = unzGoToFirstFile(handle);
    while (result == UNZ_OK) {
        unz_file_info64 info;
        char name[4096];
        if (unzGetCurrentFileInfo64(handle, &info, name, sizeof(name), nullptr, 0, nullptr, 0) != UNZ_OK)
            return nullptr;
        std::vector<std::string> components;
        const std::string stored = name;
        const bool isDirectory = !stored.empty() && (stored.back() == '/' || stored.back() == '\\');
        // An entry whose name would climb out of the archive is never served.
        if (!isDirectory && VFileHelper::SplitRelativePath(stored, components) && !components.empty()) {
            unz64_file_pos pos;
            if (unzGetFilePos64(handle, &pos) != UNZ_OK)
                return nullptr;
            // emplace keeps the first entry when two names give the same key, as "Data/a.txt" and
            // "data/A.TXT" do.
            archive->m_entries.emplace(MakeKey(components), Entry{VFileHelper::NormalizeSeparators(stored),
                                                                  pos.pos_in_zip_directory, pos.num_of_file});
        }
        result = unzGoToNextFile(handle);
    }
    // The loop stops on any code but UNZ_OK; only the end-of-list code proves that the index is
    // complete.
    if (result != UNZ_END_OF_LIST_OF_FILE)
        return nullptr;
    return archive;
}

VZipArchive::VZipArchive(void* handle) : m_handle(handle) {}

VZipArchive::~VZipArchive() { unzClose(static_cast<unzFile>(m_handle)); }

std::string VZipArchive::MakeKey(const std::vector<std::string>& components) {
    std::string key;
    for (const std::string& component : components) {
        if (!key.empty())
            key += '/';
        key += VFileHelper::ToLowerAscii(component);
    }
    return key;
}

bool VZipArchive::Contains(const std::vector<std::string>& components) const {
    return m_entries.count(MakeKey(components)) != 0;
}

bool VZipArchive::ReadEntry(const std::vector<std::string>& components, std::vector<char>& data,
                            std::string* storedName) {
    data.clear();
    auto found = m_entries.find(MakeKey(components));
    if (found == m_entries.end())
        return false;
    unzFile handle = static_cast<unzFile>(m_handle);
    unz64_file_pos pos{found->second.m_headerOffset, found->second.m_fileNumber};
    unz_file_info64 info;
    // The info call describes the entry the handle stands on, so it must follow the seek.
    if (unzGoToFilePos64(handle, &pos) != UNZ_OK ||
        unzGetCurrentFileInfo64(handle, &info, nullptr, 0, nullptr, 0, nullptr, 0) != UNZ_OK)
        return false;
    const unsigned long kEncryptedFlag = 1;
    if ((info.flag & kEncryptedFlag) != 0 || unzOpenCurrentFile(handle) != UNZ_OK)
        return false;
    // The stored size is only a hint: a damaged directory must not make us reserve gigabytes.
    const unsigned long long kMaxReserve = 64ull << 20;
    data.reserve(static_cast<size_t>(info.uncompressed_size < kMaxReserve ? info.uncompressed_size : kMaxReserve));
    char chunk[16384];
    int read = 0;
    while ((read = unzReadCurrentFile(handle, chunk, sizeof(chunk))) > 0)
        data.insert(data.end(), chunk, chunk + read);
    const bool intact = unzCloseCurrentFile(handle) == UNZ_OK;
    // minizip reports a checksum mismatch only when a fully read entry is closed, so the verdict
    // waits until after the close. On failure the caller gets empty data and storedName stays
    // untouched.
    if (read < 0 || !intact || data.size() != info.uncompressed_size) {
        data.clear();
        return false;
    }
    if (storedName)
        *storedName = found->second.m_name;
    return true;
}
