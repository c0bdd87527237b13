/*
 * Finds engine files through an ordered list of mounted roots, each a host folder or a zip
 * archive. Absolute paths bypass the list and go straight to the host. Relative paths are split
 * into components, which rejects those that climb too high, and reads then try the roots in list
 * order, so an earlier root hides the same file in a later one. Writes go to the first folder
 * root. One mutex guards the list, and a new root is fully built before it is taken.
 */
#include <platform/base/VFileStreamManager.h>

#include <platform/base/VDiskFileInStream.h>
#include <platform/base/VDiskFileOutStream.h>
#include <platform/base/VFileHelper.h>
#include <platform/base/VMemoryFileInStream.h>

#include <filesystem>

namespace {

// Makes missing parent folders first. The error code form keeps create_directories from throwing;
// its outcome is not examined, so success rests on opening the file alone.
IVFileOutStream* CreateHostFile(const std::string& hostPath) {
    const std::string parent = VFileHelper::GetParent(hostPath);
    if (!parent.empty()) {
        std::error_code ec;
        std::filesystem::create_directories(parent, ec);
    }
    return VDiskFileOutStream::Create(hostPath);
}

} // namespace

// Works on the caller's Root only and so needs no lock. On false the Root may be partly filled,
// which is why callers pass a local one and drop it.
bool VFileStreamManager::MakeRoot(const char* path, Root& root) {
    if (!path || !*path)
        return false;
    std::error_code ec;
    // The absolute form keeps the root valid if the working folder changes later, and this
    // normalised text is what AddDataDirectory compares to detect a duplicate.
    const std::string hostPath =
        VFileHelper::NormalizeSeparators(std::filesystem::absolute(VFileHelper::ResolvePath(path), ec).string());
    if (ec)
        return false;
    root.m_path = path;
    root.m_hostPath = hostPath;
    root.m_archive.reset();
    if (VFileHelper::ExistsDir(hostPath.c_str()))
        return true;
    // Folders were accepted above, so a folder named "x.v" mounts as a folder. Lower-casing lets
    // "PACK.ZIP" count as an archive.
    const std::string extension = VFileHelper::ToLowerAscii(VFileHelper::GetExtension(hostPath));
    if (!VFileHelper::Exists(hostPath.c_str()) || (extension != "zip" && extension != "v"))
        return false;
    root.m_archive = VZipArchive::Open(hostPath);
    return root.m_archive != nullptr;
}

bool VFileStreamManager::AddDataDirectory(const char* path) {
    Root root;
    if (!MakeRoot(path, root))
        return false;
    std::lock_guard<std::mutex> lock(m_mutex);
    // A duplicate leaves the existing root at its place in the search order.
    for (const Root& existing : m_roots)
        if (existing.m_hostPath == root.m_hostPath)
            return true;
    m_roots.push_back(std::move(root));
    return true;
}

int VFileStreamManager::GetNumDataDirectories() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return static_cast<int>(m_roots.size());
}

std::string VFileStreamManager::GetDataDirectoryHostPath(int index) const {
    std::lock_guard<std::mutex> lock(m_mutex);
    // An archive root gives the same empty string as a bad index, since it has no host folder to
    // offer.
    if (index < 0 || index >= static_cast<int>(m_roots.size()) || m_roots[static_cast<size_t>(index)].m_archive)
        return std::string();
    return m_roots[static_cast<size_t>(index)].m_hostPath;
}

std::string VFileStreamManager::GetDataDirectory(int index) const {
    std::lock_guard<std::mutex> lock(m_mutex);
    if (index < 0 || index >= static_cast<int>(m_roots.size()))
        return "";
    return m_roots[index].m_path;
}

bool VFileStreamManager::SetDataDirectory(int index, const char* path) {
    Root root;
    if (!MakeRoot(path, root))
        return false;
    std::lock_guard<std::mutex> lock(m_mutex);
    if (index < 0 || index >= static_cast<int>(m_roots.size()))
        return false;
    // Replacing in place keeps the index and thus the search priority. A path that cannot be
    // mounted has already returned, leaving the old root untouched.
    m_roots[index] = std::move(root);
    return true;
}

bool VFileStreamManager::RemoveDataDirectory(int index) {
    std::lock_guard<std::mutex> lock(m_mutex);
    if (index < 0 || index >= static_cast<int>(m_roots.size()))
        return false;
    // Later roots move down by one: after removing index 0, the former index 1 answers to 0.
    m_roots.erase(m_roots.begin() + index);
    return true;
}

void VFileStreamManager::RemoveAllDataDirectories() {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_roots.clear();
}

// The caller owns the returned stream and ends it with Close().
IVFileInStream* VFileStreamManager::Open(const char* path) {
    if (!path || !*path)
        return nullptr;
    if (VFileHelper::IsAbsolute(path)) {
        const std::string hostPath = VFileHelper::ResolvePath(path);
        return VFileHelper::Exists(hostPath.c_str()) ? VDiskFileInStream::Open(hostPath) : nullptr;
    }
    std::vector<std::string> components;
    // A path such as "a/.." leaves no components; it names the root itself, not a file.
    if (!VFileHelper::SplitRelativePath(path, components) || components.empty())
        return nullptr;
    // Held through the whole search so that no other thread can remove a root or its archive
    // during a read.
    std::lock_guard<std::mutex> lock(m_mutex);
    for (Root& root : m_roots) {
        if (root.m_archive) {
            std::vector<char> data;
            std::string name;
            // The entry's bytes move into the stream, which therefore outlives the removal of its
            // root.
            if (root.m_archive->ReadEntry(components, data, &name))
                return new VMemoryFileInStream(root.m_hostPath + "/" + name, std::move(data));
            continue;
        }
        std::string hostPath;
        // A file that is found but cannot be opened does not end the search; the next root is
        // tried.
        if (VFileHelper::FindBelow(root.m_hostPath, components, VFileHelper::EntryKind::File, hostPath))
            if (IVFileInStream* stream = VDiskFileInStream::Open(hostPath))
                return stream;
    }
    return nullptr;
}

bool VFileStreamManager::Exists(const char* path) {
    if (!path || !*path)
        return false;
    if (VFileHelper::IsAbsolute(path))
        return VFileHelper::Exists(path);
    std::vector<std::string> components;
    if (!VFileHelper::SplitRelativePath(path, components) || components.empty())
        return false;
    std::lock_guard<std::mutex> lock(m_mutex);
    for (const Root& root : m_roots) {
        std::string hostPath;
        if (root.m_archive
                ? root.m_archive->Contains(components)
                : VFileHelper::FindBelow(root.m_hostPath, components, VFileHelper::EntryKind::File, hostPath))
            return true;
    }
    return false;
}

IVFileOutStream* VFileStreamManager::Create(const char* path) {
    if (!path || !*path)
        return nullptr;
    if (VFileHelper::IsAbsolute(path))
        return CreateHostFile(VFileHelper::ResolvePath(path));
    std::vector<std::string> components;
    if (!VFileHelper::SplitRelativePath(path, components) || components.empty())
        return nullptr;
    // Stays empty when no folder is mounted, which gives null below.
    std::string hostPath;
    {
        // The lock covers only the choice of path; hostPath is a copy, so the file is created
        // without holding up other threads.
        std::lock_guard<std::mutex> lock(m_mutex);
        for (const Root& root : m_roots) {
            if (!root.m_archive) {
                // The first folder takes the file even if a later root already holds one of that
                // name.
                hostPath = VFileHelper::ResolveForWriting(root.m_hostPath, components);
                break;
            }
        }
    }
    return hostPath.empty() ? nullptr : CreateHostFile(hostPath);
}
