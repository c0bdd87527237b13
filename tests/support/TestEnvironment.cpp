#include "support/TestEnvironment.h"

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace fs = std::filesystem;

namespace tltest {

namespace {
std::string& RootStorage() {
    static std::string root;
    return root;
}

// A user folder, registry folder and working folder of their own below `folder`.
void EnterUserFolders(const std::string& folder) {
    fs::create_directories(folder + "/home/Documents");
    fs::create_directories(folder + "/config");
    fs::create_directories(folder + "/work");
    setenv("HOME", (folder + "/home").c_str(), 1);
    setenv("XDG_CONFIG_HOME", (folder + "/config").c_str(), 1);
    fs::current_path(folder + "/work");
}

} // namespace

void InitTestEnvironment() {
    std::string pattern = (fs::temp_directory_path() / "throwline-test-XXXXXX").string();
    if (!mkdtemp(pattern.data()))
        throw std::runtime_error("cannot create the test folder");
    RootStorage() = pattern;
    EnterUserFolders(pattern);
    unsetenv("XDG_DOCUMENTS_DIR");
    unsetenv("TL_MESSAGEBOX_ANSWER");
    unsetenv("TL_FAIL_PLUGIN_LOAD");
    unsetenv("TL_FAIL_FILTER_GRAPH");
    unsetenv("DISPLAY");
    unsetenv("WAYLAND_DISPLAY");
    // A test that needs another OpenAL driver starts a child process with this set; OpenAL reads its driver
    // once per process.
    const char* driver = std::getenv("TL_TEST_ALSOFT_DRIVERS");
    setenv("ALSOFT_DRIVERS", driver && *driver ? driver : "null", 1);
    setenv("SDL_VIDEODRIVER", "dummy", 1);
}

void StartTest() {
    // What an earlier test of the process left in the user folder, the registry or the working folder is not
    // seen by the next one.
    EnterUserFolders(MakeTempDir("test"));
    unsetenv("XDG_DOCUMENTS_DIR");
    unsetenv("TL_MESSAGEBOX_ANSWER");
    unsetenv("TL_FAIL_PLUGIN_LOAD");
    unsetenv("TL_FAIL_FILTER_GRAPH");
}

void CleanupTestEnvironment() {
    if (RootStorage().empty() || std::getenv("TL_KEEP_TEST_FILES"))
        return;
    std::error_code ec;
    fs::current_path(fs::temp_directory_path(), ec);
    fs::remove_all(RootStorage(), ec);
}

const std::string& TempRoot() { return RootStorage(); }

std::string MakeTempDir(const std::string& hint) {
    static std::atomic<int> counter{0};
    std::string path = RootStorage() + "/" + hint + "-" + std::to_string(++counter);
    fs::create_directories(path);
    return path;
}

std::string FixturePath(const std::string& relative) { return std::string(TL_FIXTURES_DIR) + "/" + relative; }

void WriteTextFile(const std::string& path, const std::string& text) {
    fs::path p(path);
    if (p.has_parent_path())
        fs::create_directories(p.parent_path());
    std::ofstream out(path, std::ios::binary);
    out << text;
}

std::string ReadTextFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

} // namespace tltest
