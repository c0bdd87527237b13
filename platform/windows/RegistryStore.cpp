/*
 * Keeps registry keys as text files below the user's configuration folder. A key is a list of
 * parts: the first must be SOFTWARE and has no folder of its own, the middle ones are folders and
 * the last names the file, so SOFTWARE\A\B is A/B.reg. Names are matched without regard to ASCII
 * case against what is on disk. Reads go through a snapshot that is parsed again only when the
 * file's stamp changes. Writes lock the folder, read the file, change one value and replace the
 * file whole; Escape and Unescape keep each value on one line.
 */
#include <platform/base/VFileHelper.h>
#include <platform/windows/RegistryStore.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <mutex>
#include <sstream>

#include <fcntl.h>
#include <pwd.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const char* const kRootName = "HKEY_CURRENT_USER";
const char* const kSoftware = "SOFTWARE";
// The suffix lets a key's file and the folder of its subkeys stand side by side, as A.reg and A.
const char* const kSuffix = ".reg";

// Folds ASCII letters only and ignores the locale, so a name matches the same way in every
// environment; other bytes must be equal.
char FoldCase(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

bool EqualsNoCase(const std::string& a, const std::string& b) {
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (FoldCase(a[i]) != FoldCase(b[i]))
            return false;
    return true;
}

bool IsKind(const std::string& path, bool folder) {
    struct stat info;
    if (stat(path.c_str(), &info) != 0)
        return false;
    return folder ? S_ISDIR(info.st_mode) : S_ISREG(info.st_mode);
}

// The name of the entry of the folder that matches name case-insensitively, the exact spelling first;
// name itself when there is none yet.
std::string ResolveEntry(const std::string& folder, const std::string& name, bool wantFolder) {
    // The file system may tell case apart where registry names do not. A hit on the exact spelling
    // saves reading the folder and wins over entries that differ in case. An entry of the wrong
    // kind is passed over, so a file never stands in for a folder.
    if (IsKind(folder + "/" + name, wantFolder))
        return name;
    std::vector<std::string> names;
    VFileHelper::ReadDirectoryNames(folder, names);
    for (const std::string& entryName : names)
        if (EqualsNoCase(entryName, name) && IsKind(folder + "/" + entryName, wantFolder))
            return entryName;
    return name;
}

bool IsBelowSoftware(const std::vector<std::string>& key) { return key.size() >= 2 && EqualsNoCase(key[0], kSoftware); }

// The folder holding the key's file (its parent key's folder), resolved part by part.
std::string ParentFolder(const std::vector<std::string>& key) {
    std::string folder = RegistryStore::ConfigFolder();
    // Starts at 1 to skip SOFTWARE and stops before the last part, which names the file.
    // SOFTWARE\A therefore gives the configuration folder itself, and SOFTWARE\A\B gives its
    // folder A. Each step resolves inside the folder found so far, so the order cannot change.
    for (size_t i = 1; i + 1 < key.size(); ++i)
        folder += "/" + ResolveEntry(folder, key[i], true);
    return folder;
}

// Creates the path one prefix at a time: "/a/b" tries "/a", then "/a/b". EEXIST is accepted
// because another process may create the folder between the check and mkdir; the last check still
// fails when the name belongs to something other than a folder.
bool MakeFolders(const std::string& path) {
    std::string current;
    size_t pos = 0;
    while (pos != std::string::npos) {
        size_t next = path.find('/', pos + 1);
        current = path.substr(0, next);
        if (!current.empty() && !IsKind(current, true) && mkdir(current.c_str(), 0700) != 0 && errno != EEXIST)
            return false;
        pos = next;
    }
    return IsKind(path, true);
}

enum class FileState { Missing, Good, Damaged };

// A stamp that changes whenever the file is replaced or edited; empty for a missing file.
std::string FileStamp(const std::string& path) {
    struct stat info;
    if (path.empty() || stat(path.c_str(), &info) != 0)
        return "";
    // Size and modification time can both survive an edit, so the inode and the change time are
    // part of the stamp as well.
    return std::to_string(info.st_dev) + ":" + std::to_string(info.st_ino) + ":" + std::to_string(info.st_size) + ":" +
           std::to_string(info.st_mtim.tv_sec) + "." + std::to_string(info.st_mtim.tv_nsec) + ":" +
           std::to_string(info.st_ctim.tv_sec) + "." + std::to_string(info.st_ctim.tv_nsec);
}

// Reads the key's file whole; the reason says why a file that exists is damaged.
FileState ReadKeyFile(const std::vector<std::string>& key, const std::string& path, std::string& text,
                      std::string& reason) {
    text.clear();
    struct stat info;
    if (path.empty() || stat(path.c_str(), &info) != 0)
        return FileState::Missing;
    // Checked before reading, so that a huge file is not loaded into memory. The check after
    // reading covers a file that grew in between.
    if (static_cast<uintmax_t>(info.st_size) > RegistryStore::kMaxFileSize) {
        reason = "it is larger than " + std::to_string(RegistryStore::kMaxFileSize) + " bytes";
        return FileState::Damaged;
    }
    std::ifstream in(path, std::ios::binary);
    std::ostringstream content;
    if (in)
        content << in.rdbuf();
    if (!in || in.bad()) {
        reason = "it cannot be read";
        return FileState::Damaged;
    }
    if (content.str().size() > RegistryStore::kMaxFileSize) {
        reason = "it is larger than " + std::to_string(RegistryStore::kMaxFileSize) + " bytes";
        return FileState::Damaged;
    }
    text = content.str();
    if (!RegistryStore::HasHeader(key, text)) {
        reason = "its first line is not the key's header";
        return FileState::Damaged;
    }
    return FileState::Good;
}

// A reader never sees a half-written file.
bool WriteFileAtomically(const std::string& folder, const std::string& fileName, const std::string& text) {
    return VFileHelper::ReplaceFileAtomically(folder + "/" + fileName, text.data(), text.size(), 0600);
}

// Serialises writers of one folder: threads through the mutex, other processes through flock.
class FolderLock {
public:
    // The mutex is taken first and, as a member, released last, after the destructor body has
    // closed the descriptor. It is shared by all folders, so threads of this process write one at
    // a time. The flock is on the folder because the key's file may not exist yet.
    explicit FolderLock(const std::string& folder) : m_lock(Mutex()) {
        m_fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (m_fd >= 0)
            while (flock(m_fd, LOCK_EX) != 0 && errno == EINTR) {
            }
    }
    ~FolderLock() {
        if (m_fd >= 0)
            close(m_fd); // releases the flock
    }
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

private:
    static std::recursive_mutex& Mutex() {
        static std::recursive_mutex mutex;
        return mutex;
    }
    std::lock_guard<std::recursive_mutex> m_lock;
    int m_fd = -1;
};

int HexDigit(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    c = FoldCase(c);
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return -1;
}

std::string LowerCase(std::string text) {
    for (char& c : text)
        c = FoldCase(c);
    return text;
}

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r'; }

// Lines of the text without their line feed and a carriage return before it.
template <class Visit> void ForEachLine(const std::string& text, Visit visit) {
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos)
            end = text.size();
        size_t length = end - start;
        if (length > 0 && text[start + length - 1] == '\r')
            --length;
        if (!visit(start, length))
            return;
        start = end + 1;
    }
}

// Values in file order, the last line of a name winning, with their index by lower-case name.
void ParseValues(const std::string& text, std::vector<RegistryStore::Value>& values,
                 std::unordered_map<std::string, size_t>& index) {
    values.clear();
    index.clear();
    ForEachLine(text, [&](size_t start, size_t length) {
        const char first = length ? text[start] : '\0';
        // The header and comments are skipped by their first character. Escape writes these
        // characters as hex in names, so no saved value is mistaken for one.
        if (length == 0 || first == '[' || first == ';' || first == '#')
            return true;
        // The search may run on into later lines, hence the check against the end of this one. The
        // first equals sign splits the line, as those inside a name are escaped: "a=b=c" is the
        // name "a" with the data "b=c".
        const size_t equals = text.find('=', start);
        if (equals == std::string::npos || equals >= start + length)
            return true;
        RegistryStore::Value value{RegistryStore::Unescape(text.substr(start, equals - start)),
                                   RegistryStore::Unescape(text.substr(equals + 1, start + length - equals - 1))};
        // The size before the push is the position the new value will take. A repeated name keeps
        // its first position and spelling but takes the later data: "A=1" then "a=2" leaves one
        // value A holding 2.
        auto [it, added] = index.emplace(LowerCase(value.name), values.size());
        if (added)
            values.push_back(std::move(value));
        else
            values[it->second].data = std::move(value.data);
        return true;
    });
}

} // namespace

// Appends to parts, so a caller can pass a parent key's parts to extend them. Doubled and trailing
// backslashes add nothing: "A\\B\" gives A and B. A null path adds nothing and succeeds. On
// failure, parts may already hold the pieces before the bad one.
bool RegistryStore::SplitKeyPath(const char* path, std::vector<std::string>& parts) {
    if (!path)
        return true;
    std::string part;
    for (const char* p = path;; ++p) {
        if (*p == '\\' || *p == '\0') {
            // Parts become names of files and folders, so those that would step to another folder
            // are refused.
            if (part == "." || part == ".." || part.find('/') != std::string::npos)
                return false;
            if (!part.empty())
                parts.push_back(part);
            part.clear();
            if (*p == '\0')
                return true;
        } else {
            part += *p;
        }
    }
}

// Relative paths are passed over, since they would make the place depend on the working directory.
// The result is empty when no source gives an absolute path, and callers must test for that before
// building a path on it.
std::string RegistryStore::ConfigFolder() {
    const char* config = std::getenv("XDG_CONFIG_HOME");
    if (config && config[0] == '/')
        return config;
    const char* home = std::getenv("HOME");
    if (home && home[0] == '/')
        return std::string(home) + "/.config";
    if (const passwd* user = getpwuid(getuid()))
        if (user->pw_dir && user->pw_dir[0] == '/')
            return std::string(user->pw_dir) + "/.config";
    return "";
}

// Gives a path even when the file does not exist yet. It is empty for keys that cannot have a
// file: the root, SOFTWARE itself and whatever lies outside SOFTWARE.
std::string RegistryStore::KeyFile(const std::vector<std::string>& key) {
    if (!IsBelowSoftware(key) || ConfigFolder().empty())
        return "";
    std::string folder = ParentFolder(key);
    return folder + "/" + ResolveEntry(folder, key.back() + kSuffix, false);
}

bool RegistryStore::KeyExists(const std::vector<std::string>& key) {
    if (key.empty() || (key.size() == 1 && EqualsNoCase(key[0], kSoftware)))
        return true;
    if (!IsBelowSoftware(key) || ConfigFolder().empty())
        return false;
    std::string folder = ParentFolder(key);
    // A folder counts as well as a file: creating SOFTWARE\A\B makes the folder A and A/B.reg but
    // no A.reg, and SOFTWARE\A must still be found.
    return IsKind(folder + "/" + ResolveEntry(folder, key.back() + kSuffix, false), false) ||
           IsKind(folder + "/" + ResolveEntry(folder, key.back(), true), true);
}

bool RegistryStore::CreateKey(const std::vector<std::string>& key) {
    if (key.empty() || (key.size() == 1 && EqualsNoCase(key[0], kSoftware)))
        return true;
    if (!IsBelowSoftware(key) || ConfigFolder().empty())
        return false;
    std::string folder = ParentFolder(key);
    // The folder must exist before FolderLock can open it.
    if (!MakeFolders(folder))
        return false;
    FolderLock lock(folder);
    // Resolved under the lock, so a file that another writer has just created, perhaps in another
    // letter case, is found. An existing file is left alone and keeps its values.
    std::string fileName = ResolveEntry(folder, key.back() + kSuffix, false);
    if (IsKind(folder + "/" + fileName, false))
        return true;
    return WriteFileAtomically(folder, fileName, Format(key, {}));
}

bool RegistryStore::Snapshot::Find(const std::string& name, std::string& data) const {
    // The index is keyed by lower-case name. On a miss, data is left as it was.
    auto it = m_index.find(LowerCase(name));
    if (it == m_index.end())
        return false;
    data = m_values[it->second].data;
    return true;
}

void RegistryStore::Refresh(const std::vector<std::string>& key, Snapshot& snapshot) {
    const std::string file = KeyFile(key);
    // Taken before the file is read. If the file is replaced in between, the snapshot keeps the
    // older stamp, so the next call sees a difference and reads again.
    const std::string stamp = FileStamp(file);
    // A missing file has an empty stamp, so m_read is needed to tell a snapshot never filled from
    // one that found no file.
    if (snapshot.m_read && stamp == snapshot.m_stamp)
        return;
    std::string text;
    std::string reason;
    const FileState state = ReadKeyFile(key, file, text, reason);
    snapshot.m_read = true;
    snapshot.m_stamp = stamp;
    if (state == FileState::Good) {
        ParseValues(text, snapshot.m_values, snapshot.m_index);
    } else {
        // A missing or damaged file reads as a key without values. Nothing on disk is touched
        // here; only WriteValue moves on to a backup.
        snapshot.m_values.clear();
        snapshot.m_index.clear();
    }
}

std::vector<RegistryStore::Value> RegistryStore::ReadValues(const std::vector<std::string>& key) {
    Snapshot snapshot;
    Refresh(key, snapshot);
    return snapshot.m_values;
}

// Uses a fresh snapshot, so the file is parsed on each call; a caller that asks repeatedly keeps
// its own snapshot and calls Refresh.
bool RegistryStore::FindValue(const std::vector<std::string>& key, const std::string& name, std::string& data) {
    Snapshot snapshot;
    Refresh(key, snapshot);
    return snapshot.Find(name, data);
}

bool RegistryStore::WriteValue(const std::vector<std::string>& key, const std::string& name, const std::string& data) {
    if (!IsBelowSoftware(key) || ConfigFolder().empty())
        return false;
    std::string folder = ParentFolder(key);
    if (!MakeFolders(folder))
        return false;
    // Held from reading to replacing. Otherwise two writers could start from the same content, and
    // the later one would drop the other's value.
    FolderLock lock(folder);
    std::string fileName = ResolveEntry(folder, key.back() + kSuffix, false);
    const std::string file = folder + "/" + fileName;
    std::string text;
    std::string reason;
    std::vector<Value> values;
    std::unordered_map<std::string, size_t> index;
    const FileState state = ReadKeyFile(key, file, text, reason);
    if (state == FileState::Good) {
        ParseValues(text, values, index);
    } else if (state == FileState::Damaged) {
        const std::string backup = file + kBackupSuffix;
        // Without a backup the write is given up, so the damaged content is not overwritten.
        if (!VFileHelper::KeepAsBackup(file, backup)) {
            std::fprintf(stderr, "Registry file %s is damaged (%s) and cannot be kept as %s: it is left as it is.\n",
                         file.c_str(), reason.c_str(), backup.c_str());
            return false;
        }
        std::fprintf(stderr, "Registry file %s is damaged (%s): it is kept as %s and its values start afresh.\n",
                     file.c_str(), reason.c_str(), backup.c_str());
    }
    // A name already present, in any letter case, keeps its position and spelling and only its
    // data changes. For a missing or damaged file the list starts empty.
    auto [it, added] = index.emplace(LowerCase(name), values.size());
    if (added)
        values.push_back({name, data});
    else
        values[it->second].data = data;
    // The file is built anew from the parsed values, so comments and lines without an equals sign
    // do not carry over.
    return WriteFileAtomically(folder, fileName, Format(key, values));
}

std::string RegistryStore::Escape(const std::string& bytes, bool isName) {
    static const char* const kHex = "0123456789ABCDEF";
    std::string text;
    for (size_t i = 0; i < bytes.size(); ++i) {
        unsigned char c = static_cast<unsigned char>(bytes[i]);
        bool edgeBlank = c == ' ' && (i == 0 || i + 1 == bytes.size());
        // In a name an equals sign would end it early, and a bracket, semicolon or hash at the
        // start would turn the line into a header or comment. "a=b" becomes "a\x3Db"; in data
        // these characters stay as they are.
        bool special = isName && (c == '=' || c == '[' || c == ']' || c == ';' || c == '#');
        if (c == '\\') {
            text += "\\\\";
        } else if (c == '\n') {
            text += "\\n";
        } else if (c == '\r') {
            text += "\\r";
        } else if (c == '\t') {
            text += "\\t";
        } else if (c < 0x20 || c >= 0x7F || edgeBlank || special) {
            text += "\\x";
            text += kHex[c >> 4];
            text += kHex[c & 0xF];
        } else {
            text += static_cast<char>(c);
        }
    }
    return text;
}

std::string RegistryStore::Unescape(const std::string& text) {
    std::string bytes;
    for (size_t i = 0; i < text.size(); ++i) {
        // A backslash at the very end has nothing to escape and is kept.
        if (text[i] != '\\' || i + 1 == text.size()) {
            bytes += text[i];
            continue;
        }
        char next = text[i + 1];
        if (next == '\\' || next == 'n' || next == 'r' || next == 't') {
            bytes += next == 'n' ? '\n' : next == 'r' ? '\r' : next == 't' ? '\t' : '\\';
            ++i;
        } else if (next == 'x' && i + 3 < text.size() && HexDigit(text[i + 2]) >= 0 && HexDigit(text[i + 3]) >= 0) {
            bytes += static_cast<char>(HexDigit(text[i + 2]) * 16 + HexDigit(text[i + 3]));
            i += 3;
        } else {
            // An unknown escape keeps its backslash, and the next character is read as ordinary
            // text, so a hand-written "\q" stays "\q".
            bytes += '\\';
        }
    }
    return bytes;
}

// SOFTWARE\A with the value n holding v gives "[HKEY_CURRENT_USER\SOFTWARE\A]" and then "n=v",
// each ended by a line feed. With no values it is the header line alone, which CreateKey writes
// and HasHeader compares with.
std::string RegistryStore::Format(const std::vector<std::string>& key, const std::vector<Value>& values) {
    std::string text = "[";
    text += kRootName;
    for (const std::string& part : key)
        text += "\\" + Escape(part, true);
    text += "]\n";
    for (const Value& value : values)
        text += Escape(value.name, true) + "=" + Escape(value.data, false) + "\n";
    return text;
}

std::vector<RegistryStore::Value> RegistryStore::Parse(const std::string& text) {
    std::vector<Value> values;
    std::unordered_map<std::string, size_t> index;
    ParseValues(text, values, index);
    return values;
}

bool RegistryStore::HasHeader(const std::vector<std::string>& key, const std::string& text) {
    const std::string header = Format(key, {});
    // Drops the line feed, since ForEachLine passes lines without theirs.
    const std::string expected = header.substr(0, header.size() - 1);
    bool found = false;
    bool decided = false;
    ForEachLine(text, [&](size_t start, size_t length) {
        size_t begin = start;
        size_t end = start + length;
        while (begin < end && IsBlank(text[begin]))
            ++begin;
        while (end > begin && IsBlank(text[end - 1]))
            --end;
        if (begin == end || text[begin] == ';' || text[begin] == '#')
            return true;
        // The first line that is neither blank nor a comment decides. Case is ignored because a
        // key may be opened in another spelling than the one that created its file.
        found = EqualsNoCase(text.substr(begin, end - begin), expected);
        decided = true;
        return false;
    });
    // A file without any line of its own (empty, or comments alone) holds nothing to lose.
    return found || !decided;
}
