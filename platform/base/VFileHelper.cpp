#include <platform/base/VFileHelper.h>

#include <platform/base/VFileStream.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <filesystem>
#include <random>
#include <set>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace {

char LowerAscii(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

bool IsDotComponent(const std::string& component) { return component == "." || component == ".."; }

std::string Join(const std::string& dir, const std::string& component) {
    if (dir.empty())
        return component;
    if (dir.back() == '/')
        return dir + component;
    return dir + "/" + component;
}

bool StatPath(const std::string& path, struct stat& st) { return ::stat(path.empty() ? "." : path.c_str(), &st) == 0; }

bool IsKind(const std::string& path, VFileHelper::EntryKind kind) {
    struct stat st;
    if (!StatPath(path, st))
        return false;
    switch (kind) {
    case VFileHelper::EntryKind::File:
        return !S_ISDIR(st.st_mode);
    case VFileHelper::EntryKind::Directory:
        return S_ISDIR(st.st_mode);
    default:
        return true;
    }
}

// The names in dir that equal component without regard to case but are spelled differently, sorted so
// that the choice among several variants does not depend on the order the file system lists them.
std::vector<std::string> CaseVariants(const std::string& dir, const std::string& component) {
    std::vector<std::string> variants;
    if (IsDotComponent(component))
        return variants;
    std::vector<std::string> names;
    VFileHelper::ReadDirectoryNames(dir, names);
    for (std::string& name : names)
        if (name != component && VFileHelper::EqualsNoCase(name, component))
            variants.push_back(std::move(name));
    return variants;
}

bool FindFrom(const std::string& dir, const std::vector<std::string>& components, size_t index,
              VFileHelper::EntryKind kind, std::string& hostPath) {
    const bool last = index + 1 == components.size();
    const VFileHelper::EntryKind wanted = last ? kind : VFileHelper::EntryKind::Directory;
    auto tryCandidate = [&](const std::string& name) {
        std::string path = Join(dir, name);
        if (!IsKind(path, wanted))
            return false;
        if (last) {
            hostPath = path;
            return true;
        }
        return FindFrom(path, components, index + 1, kind, hostPath);
    };
    if (tryCandidate(components[index]))
        return true;
    for (const std::string& variant : CaseVariants(dir, components[index]))
        if (tryCandidate(variant))
            return true;
    return false;
}

std::vector<std::string> SplitRaw(const std::string& normalized) {
    std::vector<std::string> components;
    size_t start = 0;
    while (start <= normalized.size()) {
        size_t end = normalized.find('/', start);
        if (end == std::string::npos)
            end = normalized.size();
        if (end > start)
            components.push_back(normalized.substr(start, end - start));
        start = end + 1;
    }
    return components;
}

void ListInto(const std::string& dir, const std::string& prefix, const std::string& pattern, bool recursive,
              std::set<std::pair<dev_t, ino_t>>& visiting, std::vector<VFileEntry>& entries) {
    std::vector<std::string> names;
    if (!VFileHelper::ReadDirectoryNames(dir, names))
        return;
    for (const std::string& name : names) {
        if (IsDotComponent(name))
            continue;
        const std::string path = Join(dir, name);
        struct stat st;
        const bool isDirectory = StatPath(path, st) && S_ISDIR(st.st_mode);
        if (pattern.empty() || VFileHelper::MatchesPattern(name, pattern))
            entries.push_back(VFileEntry{prefix + name, isDirectory});
        // Linked folders can form cycles; a folder already on the current descent is not entered again.
        if (recursive && isDirectory && visiting.insert({st.st_dev, st.st_ino}).second) {
            ListInto(path, prefix + name + "/", pattern, recursive, visiting, entries);
            visiting.erase({st.st_dev, st.st_ino});
        }
    }
}

} // namespace

std::string VFileHelper::NormalizeSeparators(const std::string& path) {
    std::string result;
    result.reserve(path.size());
    for (char c : path) {
        if (c == '\\')
            c = '/';
        if (c == '/' && !result.empty() && result.back() == '/')
            continue;
        result.push_back(c);
    }
    if (result.size() > 1 && result.back() == '/')
        result.pop_back();
    return result;
}

bool VFileHelper::IsAbsolute(const std::string& path) { return !path.empty() && (path[0] == '/' || path[0] == '\\'); }

bool VFileHelper::SplitRelativePath(const std::string& path, std::vector<std::string>& components) {
    components.clear();
    const std::string normalized = NormalizeSeparators(path);
    if (IsAbsolute(normalized))
        return false;
    for (std::string& component : SplitRaw(normalized)) {
        if (component == ".")
            continue;
        if (component == "..") {
            if (components.empty())
                return false;
            components.pop_back();
            continue;
        }
        components.push_back(std::move(component));
    }
    return true;
}

std::string VFileHelper::ResolvePath(const std::string& path) {
    const std::string normalized = NormalizeSeparators(path);
    struct stat st;
    if (normalized.empty() || StatPath(normalized, st))
        return normalized;
    return ResolveForWriting(IsAbsolute(normalized) ? "/" : "", SplitRaw(normalized));
}

bool VFileHelper::FindBelow(const std::string& root, const std::vector<std::string>& components, EntryKind kind,
                            std::string& hostPath) {
    if (components.empty()) {
        if (!IsKind(root, kind))
            return false;
        hostPath = root;
        return true;
    }
    return FindFrom(root, components, 0, kind, hostPath);
}

std::string VFileHelper::ResolveForWriting(const std::string& root, const std::vector<std::string>& components) {
    std::string path;
    if (FindBelow(root, components, EntryKind::Any, path))
        return path;
    path = root;
    size_t index = 0;
    for (; index + 1 < components.size(); ++index) {
        const std::string& component = components[index];
        std::string next = Join(path, component);
        if (!IsDotComponent(component) && !IsKind(next, EntryKind::Directory)) {
            next.clear();
            for (const std::string& variant : CaseVariants(path, component)) {
                if (IsKind(Join(path, variant), EntryKind::Directory)) {
                    next = Join(path, variant);
                    break;
                }
            }
            if (next.empty())
                break;
        }
        path = std::move(next);
    }
    for (; index < components.size(); ++index)
        path = Join(path, components[index]);
    return path;
}

bool VFileHelper::CombineBelow(const std::string& root, const std::string& relative, std::string& path) {
    std::vector<std::string> components;
    if (!SplitRelativePath(relative, components))
        return false;
    path = ResolveForWriting(ResolvePath(root), components);
    return true;
}

std::string VFileHelper::CombinePath(const std::string& first, const std::string& second) {
    if (first.empty() || IsAbsolute(second))
        return NormalizeSeparators(second);
    if (second.empty())
        return NormalizeSeparators(first);
    return NormalizeSeparators(first + "/" + second);
}

std::string VFileHelper::GetFileName(const std::string& path) {
    const size_t slash = path.find_last_of("/\\");
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string VFileHelper::GetParent(const std::string& path) {
    const std::string normalized = NormalizeSeparators(path);
    const size_t slash = normalized.find_last_of('/');
    if (slash == std::string::npos)
        return "";
    return slash == 0 ? "/" : normalized.substr(0, slash);
}

std::string VFileHelper::GetExtension(const std::string& path) {
    const std::string name = GetFileName(path);
    const size_t dot = name.find_last_of('.');
    if (dot == std::string::npos || dot == 0)
        return "";
    return name.substr(dot + 1);
}

bool VFileHelper::MatchesPattern(const std::string& name, const std::string& pattern) {
    if (pattern == "*.*")
        return true;
    size_t n = 0, p = 0;
    size_t starPattern = std::string::npos, starName = 0;
    while (n < name.size()) {
        if (p < pattern.size() && pattern[p] == '*') {
            starPattern = p++;
            starName = n;
        } else if (p < pattern.size() && (pattern[p] == '?' || LowerAscii(pattern[p]) == LowerAscii(name[n]))) {
            ++n;
            ++p;
        } else if (starPattern != std::string::npos) {
            p = starPattern + 1;
            n = ++starName;
        } else {
            return false;
        }
    }
    while (p < pattern.size() && pattern[p] == '*')
        ++p;
    return p == pattern.size();
}

bool VFileHelper::EqualsNoCase(const std::string& a, const std::string& b) {
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (LowerAscii(a[i]) != LowerAscii(b[i]))
            return false;
    return true;
}

std::string VFileHelper::ToLowerAscii(std::string text) {
    for (char& c : text)
        c = LowerAscii(c);
    return text;
}

bool VFileHelper::Exists(const char* path) { return path && *path && IsKind(ResolvePath(path), EntryKind::File); }

bool VFileHelper::ExistsDir(const char* path) {
    return path && *path && IsKind(ResolvePath(path), EntryKind::Directory);
}

bool VFileHelper::MkDirRecursive(const char* path) {
    if (!path || !*path)
        return false;
    const std::string resolved = ResolvePath(path);
    std::error_code ec;
    std::filesystem::create_directories(resolved, ec);
    return IsKind(resolved, EntryKind::Directory);
}

bool VFileHelper::Delete(const char* path) {
    if (!path || !*path)
        return false;
    const std::string resolved = ResolvePath(path);
    return IsKind(resolved, EntryKind::File) && ::unlink(resolved.c_str()) == 0;
}

bool VFileHelper::ListDirectory(const char* folder, const char* pattern, std::vector<VFileEntry>& entries,
                                bool recursive) {
    entries.clear();
    if (!folder || !*folder)
        return false;
    const std::string resolved = ResolvePath(folder);
    struct stat st;
    if (!StatPath(resolved, st) || !S_ISDIR(st.st_mode))
        return false;
    std::set<std::pair<dev_t, ino_t>> visiting{{st.st_dev, st.st_ino}};
    ListInto(resolved, "", pattern ? pattern : "", recursive, visiting, entries);
    return true;
}

bool VFileHelper::ReadDirectoryNames(const std::string& hostFolder, std::vector<std::string>& names) {
    names.clear();
    DIR* handle = ::opendir(hostFolder.empty() ? "." : hostFolder.c_str());
    if (!handle)
        return false;
    while (dirent* entry = ::readdir(handle))
        names.emplace_back(entry->d_name);
    ::closedir(handle);
    std::sort(names.begin(), names.end());
    return true;
}

bool VFileHelper::ReadAll(IVFileInStream* stream, std::vector<char>& data) {
    data.clear();
    if (!stream)
        return false;
    const int64_t remaining = stream->GetSize() - stream->GetPos();
    if (remaining > 0)
        data.reserve(static_cast<size_t>(remaining));
    char chunk[16384];
    while (size_t read = stream->Read(chunk, sizeof(chunk)))
        data.insert(data.end(), chunk, chunk + read);
    return true;
}

namespace {

constexpr char kTemporaryLetters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
constexpr size_t kTemporaryLetterCount = 6;

// ".<name>." followed by six letters or digits: the temporary files of ReplaceFileAtomically, mkstemp's form.
bool IsTemporaryOf(const std::string& entry, const std::string& name) {
    const std::string prefix = "." + name + ".";
    if (entry.size() != prefix.size() + kTemporaryLetterCount || entry.compare(0, prefix.size(), prefix) != 0)
        return false;
    for (size_t i = prefix.size(); i < entry.size(); ++i)
        if (!std::strchr(kTemporaryLetters, entry[i]) || entry[i] == '\0')
            return false;
    return true;
}

// A new, unique temporary file in the folder, opened for writing; -1 when none can be made.
int CreateTemporary(const std::string& folder, const std::string& name, unsigned mode, std::string& path) {
    static thread_local std::mt19937 random{std::random_device{}()};
    std::uniform_int_distribution<size_t> letter(0, sizeof(kTemporaryLetters) - 2);
    for (int attempt = 0; attempt < 100; ++attempt) {
        path = folder + "/." + name + ".";
        for (size_t i = 0; i < kTemporaryLetterCount; ++i)
            path += kTemporaryLetters[letter(random)];
        const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, static_cast<mode_t>(mode));
        if (fd >= 0 || errno != EEXIST)
            return fd;
    }
    return -1;
}

bool WriteAll(int fd, const char* bytes, size_t size) {
    size_t done = 0;
    while (done < size) {
        const ssize_t written = ::write(fd, bytes + done, size - done);
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return false;
        done += static_cast<size_t>(written);
    }
    return true;
}

} // namespace

bool VFileHelper::ReplaceFileAtomically(const std::string& hostPath, const void* data, size_t size,
                                        unsigned newFileMode) {
    const std::string target = NormalizeSeparators(hostPath);
    const size_t slash = target.find_last_of('/');
    const std::string folder = slash == std::string::npos ? "." : (slash == 0 ? "/" : target.substr(0, slash));
    const std::string name = slash == std::string::npos ? target : target.substr(slash + 1);
    if (name.empty())
        return false;
    struct stat old;
    const bool replacing = ::stat(target.c_str(), &old) == 0;
    std::string temp;
    const int fd = CreateTemporary(folder, name, newFileMode, temp);
    if (fd < 0)
        return false;
    bool ok = WriteAll(fd, static_cast<const char*>(data), size);
    // The replacement keeps the mode of the file it replaces; a new file gets the mode asked for, less the umask.
    if (ok && replacing)
        ok = ::fchmod(fd, old.st_mode & 07777) == 0;
    ok = ok && ::fsync(fd) == 0;
    ok = ::close(fd) == 0 && ok;
    ok = ok && ::rename(temp.c_str(), target.c_str()) == 0;
    if (!ok) {
        const int error = errno;
        ::unlink(temp.c_str());
        errno = error;
        return false;
    }
    const int folderFd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folderFd >= 0) {
        ::fsync(folderFd);
        ::close(folderFd);
    }
    // Temporary files of a rewrite that never finished (the process was killed) go with the next one that does.
    std::vector<std::string> names;
    ReadDirectoryNames(folder, names);
    for (const std::string& entry : names)
        if (IsTemporaryOf(entry, name))
            ::unlink(Join(folder, entry).c_str());
    return true;
}

bool VFileHelper::KeepAsBackup(const std::string& hostPath, const std::string& backupHostPath) {
    const std::string source = NormalizeSeparators(hostPath);
    const std::string backup = NormalizeSeparators(backupHostPath);
    struct stat st;
    if (::lstat(backup.c_str(), &st) == 0 && (S_ISDIR(st.st_mode) || ::unlink(backup.c_str()) != 0))
        return false;
    if (::link(source.c_str(), backup.c_str()) == 0)
        return true;
    std::error_code ec;
    return std::filesystem::copy_file(source, backup, std::filesystem::copy_options::overwrite_existing, ec) && !ec;
}
