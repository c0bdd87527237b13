#pragma once

#include <string>
#include <vector>

class IVFileInStream;

// One entry of a directory listing. For a recursive listing the name is relative to the listed folder.
struct VFileEntry {
    std::string m_name;
    bool m_isDirectory = false;
};

// Host file system helpers and the path rules shared by the whole file layer.
// Paths may use either separator and repeated separators. A path that does not exist as spelled is
// resolved component by component without regard to ASCII letter case, so "XMLdata\X.XML" finds
// "XMLData/x.xml".
class VFileHelper {
public:
    // Back-slashes become slashes, runs of separators fold into one, a trailing separator is dropped.
    static std::string NormalizeSeparators(const std::string& path);
    static bool IsAbsolute(const std::string& path);

    // Splits a relative path into its components, dropping "." and applying ".." to the component
    // before it. False when the path is absolute or a ".." would climb above the start.
    static bool SplitRelativePath(const std::string& path, std::vector<std::string>& components);

    // The host spelling of a path: as given when it exists, else each component matched without regard
    // to case as far as matching entries exist, the rest as given.
    static std::string ResolvePath(const std::string& path);

    // Looks for root/components... matching each component exactly or else without regard to case.
    // Case variants of one folder are all searched, the exact spelling first. Returns the host path found.
    enum class EntryKind { Any, File, Directory };
    static bool FindBelow(const std::string& root, const std::vector<std::string>& components, EntryKind kind,
                          std::string& hostPath);

    // The host path for writing root/components...: an existing file in any case variant, else the
    // existing folders matched without regard to case and the rest as given.
    static std::string ResolveForWriting(const std::string& root, const std::vector<std::string>& components);

    // root + relative for paths that must stay inside root (save names, cache entries). False when
    // relative is absolute or climbs above root.
    static bool CombineBelow(const std::string& root, const std::string& relative, std::string& path);

    static std::string CombinePath(const std::string& first, const std::string& second);
    static std::string GetFileName(const std::string& path);
    static std::string GetParent(const std::string& path);
    // The text after the last "." of the file name, without the dot; empty when there is none.
    static std::string GetExtension(const std::string& path);

    // Windows wildcard match ("*", "?") without regard to ASCII case; "*.*" matches every name.
    static bool MatchesPattern(const std::string& name, const std::string& pattern);
    static bool EqualsNoCase(const std::string& a, const std::string& b);
    static std::string ToLowerAscii(std::string text);

    static bool Exists(const char* path);
    static bool ExistsDir(const char* path);
    // Creates the folder and every missing parent; true when the folder exists afterwards.
    static bool MkDirRecursive(const char* path);
    static bool RecursiveMakeDir(const char* path) { return MkDirRecursive(path); }
    // Deletes a file (never a folder).
    static bool Delete(const char* path);

    // The entries of a folder whose names match the pattern (every entry for an empty pattern), sorted by
    // name; "." and ".." are left out. A recursive listing descends into every sub-folder, matching or not.
    // False when the folder does not exist.
    static bool ListDirectory(const char* folder, const char* pattern, std::vector<VFileEntry>& entries,
                              bool recursive = false);

    // Every name of the host folder as the system lists it, "." and ".." included, sorted by name; the one
    // directory walk of the platform. False when the folder cannot be opened.
    static bool ReadDirectoryNames(const std::string& hostFolder, std::vector<std::string>& names);

    // Reads the stream from its current position to its end.
    static bool ReadAll(IVFileInStream* stream, std::vector<char>& data);

    // Replaces the host file with the bytes so that a reader never sees a half-written file and a failure
    // leaves the old file byte-identical: a temporary file with a unique name (".<name>.XXXXXX") beside the
    // target, flushed to disk, renamed over it, then the folder flushed. The replacement keeps the old file's
    // permissions; a new file gets newFileMode less the umask. The temporary file is removed on failure, and
    // temporary files of the target left behind by an interrupted rewrite are removed after a success. On
    // failure errno tells why.
    static bool ReplaceFileAtomically(const std::string& hostPath, const void* data, size_t size,
                                      unsigned newFileMode = 0666);
    // Keeps the host file's present bytes under the backup path as well (a hard link, else a copy), in place
    // of an older backup. True when the backup holds them.
    static bool KeepAsBackup(const std::string& hostPath, const std::string& backupHostPath);
};
