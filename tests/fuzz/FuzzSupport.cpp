/*
 * Keeps the table of fuzz targets and gives the process a private place on disk to run them in.
 * Registration objects fill the table, pairing an input function with a seed function by name.
 * InitEnvironment creates the temporary root that MakeTempDir builds on, so it has to run first;
 * the root is deleted at normal exit. Both public read functions share one loader, which throws
 * when a file cannot be opened.
 */
#include "fuzz/FuzzTarget.h"

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace fs = std::filesystem;

// Leaks inside the libraries we call, which no caller can free. libvorbisfile 1.3.7 keeps 8 bytes when
// ov_open_callbacks refuses a stream whose later headers are damaged (OV_EBADHEADER); ov_clear cannot free them,
// and the library carries no symbols, so it is named whole.
extern "C" const char* __lsan_default_suppressions() { return "leak:libvorbisfile.so.3\n"; }

namespace tlfuzz {

namespace {
std::string& Root() {
    static std::string root;
    return root;
}

// Leaves the working folder before deleting the tree around it. Errors go to ec, because an
// exception leaving an exit handler would terminate the process.
void RemoveRoot() {
    std::error_code ec;
    fs::current_path(fs::temp_directory_path(), ec);
    fs::remove_all(Root(), ec);
}
} // namespace

// A function-local static, so the table exists as soon as the first Registration in another source
// file needs it, whatever the order of static initialization.
std::vector<Target>& Targets() {
    static std::vector<Target> targets;
    return targets;
}

namespace {
Target& Find(const char* name) {
    for (Target& target : Targets())
        if (std::string(target.name) == name)
            return target;
    // Whichever half of a target registers first creates the entry; the other finds it and fills
    // its own pointer. The returned reference holds only until the next push_back.
    Targets().push_back({name, nullptr, nullptr});
    return Targets().back();
}
} // namespace

Registration::Registration(const char* name, TestOneInput run) { Find(name).run = run; }

Registration::Registration(const char* name, SeedFunction seeds) { Find(name).seeds = seeds; }

void InitEnvironment() {
    if (!Root().empty())
        return;
    std::string pattern = (fs::temp_directory_path() / "throwline-fuzz-XXXXXX").string();
    if (!mkdtemp(pattern.data()))
        throw std::runtime_error("cannot create the fuzz folder");
    Root() = pattern;
    fs::create_directories(pattern + "/home/Documents");
    fs::create_directories(pattern + "/config");
    fs::create_directories(pattern + "/work");
    setenv("HOME", (pattern + "/home").c_str(), 1);
    setenv("XDG_CONFIG_HOME", (pattern + "/config").c_str(), 1);
    unsetenv("XDG_DOCUMENTS_DIR");
    unsetenv("DISPLAY");
    unsetenv("WAYLAND_DISPLAY");
    setenv("TL_MESSAGEBOX_ANSWER", "NO", 1);
    setenv("ALSOFT_DRIVERS", "null", 1);
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    fs::current_path(pattern + "/work");
    // Registered after Root() has built its string, so at exit RemoveRoot runs before that string
    // is destroyed.
    std::atexit(RemoveRoot);
}

std::string MakeTempDir(const std::string& hint) {
    static std::atomic<int> counter{0};
    // One counter serves all hints: "a" and then "b" give a-1 and b-2.
    const std::string path = Root() + "/" + hint + "-" + std::to_string(++counter);
    fs::create_directories(path);
    return path;
}

void WriteFile(const std::string& path, const uint8_t* data, size_t size) {
    const fs::path p(path);
    if (p.has_parent_path())
        fs::create_directories(p.parent_path());
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
}

void WriteFile(const std::string& path, const std::string& text) {
    WriteFile(path, reinterpret_cast<const uint8_t*>(text.data()), text.size());
}

namespace {
std::string ReadSeedFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in)
        throw std::runtime_error("missing seed file " + path);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}
} // namespace

std::string ReadSourceFile(const std::string& relative) {
    return ReadSeedFile(std::string(TL_SOURCE_DIR) + "/" + relative);
}

std::string ReadBuildFile(const std::string& relative) {
    return ReadSeedFile(std::string(TL_BINARY_DIR) + "/" + relative);
}

} // namespace tlfuzz
