/*
 * Starts programs as child processes and lets callers wait for them and read how they ended
 * through a handle. ShellExecuteExA checks the request, splits the parameters, hands an argument
 * vector to SpawnProgram and wraps the new pid in a ProcessObject. While that object lives,
 * waiting and reading the exit code both go through its Poll, which collects the child's status
 * once and remembers it. If the last reference goes while the child still runs, a detached thread
 * takes over the reaping.
 */
#include <platform/windows/Shell.h>

#include <platform/windows/HandleTable.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstring>
#include <mutex>
#include <thread>

#include <spawn.h>
#include <strings.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace {

// Cannot be mistaken for a normal exit: WEXITSTATUS yields 0 to 255. For the same reason a
// finished child never reports STILL_ACTIVE (259).
const DWORD kSignalledExitCode = 0xFFFFFFFFu;

// Called from a destructor, so a failure to start the thread must not escape as an exception. The
// pid is captured by value because the object that held it is going away.
void ReapInBackground(pid_t pid) {
    try {
        std::thread([pid] {
            int status = 0;
            // Without WNOHANG this blocks until the child ends; a signal that interrupts the wait
            // only restarts it.
            while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
            }
        }).detach();
    } catch (...) {
        // No thread to spare: the child stays a zombie until this process ends.
    }
}

// Owns the duty to reap one child. The pid stays reserved by the system until the child is reaped,
// so waitpid must not be called on it again afterwards; m_ended guards that.
class ProcessObject : public KernelObject {
public:
    explicit ProcessObject(pid_t pid) : m_pid(pid) {}
    ~ProcessObject() override {
        if (!Poll())
            ReapInBackground(m_pid);
    }

    pid_t GetPid() const { return m_pid; }

    // True once the child has ended; reaps it the first time.
    bool Poll() {
        // Several threads may wait on the same handle. The lock makes sure one of them reaps the
        // child and the others find the stored result.
        std::lock_guard<std::mutex> lock(m_mutex);
        if (m_ended)
            return true;
        int status = 0;
        pid_t result;
        do {
            result = waitpid(m_pid, &status, WNOHANG);
        } while (result < 0 && errno == EINTR);
        // With WNOHANG, 0 means the child exists but has not ended yet.
        if (result == 0)
            return false;
        // An error from waitpid also counts as ended. Otherwise a child that can no longer be
        // waited for would keep Wait looping forever with INFINITE.
        m_ended = true;
        if (result == m_pid && WIFEXITED(status))
            m_exitCode = static_cast<DWORD>(WEXITSTATUS(status));
        else
            m_exitCode = kSignalledExitCode; // killed, or reaped by someone else
        return true;
    }

    DWORD GetExitCode() {
        if (!Poll())
            return STILL_ACTIVE;
        // Poll has released the lock by now, so it is taken again here. The code no longer changes
        // once m_ended is set.
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_exitCode;
    }

    // Polls with growing pauses instead of blocking in waitpid, which has no timeout. The pauses
    // run 1, 2, 4, 8, then 10 ms, so a short-lived child is noticed quickly and a long wait costs
    // little. The lock is held inside Poll only, not during the sleep.
    DWORD Wait(DWORD milliseconds) override {
        using Clock = std::chrono::steady_clock;
        const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(milliseconds);
        std::chrono::milliseconds step(1);
        for (;;) {
            if (Poll())
                return WAIT_OBJECT_0;
            Clock::time_point now = Clock::now();
            // Checked after Poll, so a timeout of 0 still tests the child once and returns without
            // sleeping.
            if (milliseconds != INFINITE && now >= deadline)
                return WAIT_TIMEOUT;
            Clock::duration pause = step;
            // Cuts the last pause to the time left: with 3 ms to go and a step of 8, it sleeps 3.
            if (milliseconds != INFINITE)
                pause = std::min<Clock::duration>(pause, deadline - now);
            std::this_thread::sleep_for(pause);
            step = std::min(step * 2, std::chrono::milliseconds(10));
        }
    }

private:
    std::mutex m_mutex;
    const pid_t m_pid;
    bool m_ended = false;
    DWORD m_exitCode = STILL_ACTIVE;
};

// A null path becomes "", which the callers treat as not given.
std::string WithSlashes(const char* path) {
    std::string text = path ? path : "";
    std::replace(text.begin(), text.end(), '\\', '/');
    return text;
}

bool IsFolder(const std::string& path) {
    struct stat info;
    return stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

// Reports one failure in both places a caller may look, hInstApp and the last error, and returns
// FALSE so that a check can return it directly.
BOOL Fail(SHELLEXECUTEINFOA* info, DWORD error, int code) {
    info->hInstApp = reinterpret_cast<HINSTANCE>(static_cast<ULONG_PTR>(code));
    SetLastError(error);
    return FALSE;
}

} // namespace

// Quotes are dropped and only switch blank handling, even inside a word: a"b c" gives the one word
// ab c. A back-slash is an ordinary character, and an unclosed quote runs to the end of the text.
std::vector<std::string> SplitParameters(const char* parameters) {
    std::vector<std::string> words;
    if (!parameters)
        return words;
    std::string word;
    bool inWord = false;
    bool inQuotes = false;
    for (const char* p = parameters; *p; ++p) {
        if (*p == '"') {
            inQuotes = !inQuotes;
            // Marks a word as begun even if nothing follows, so "" yields an empty argument
            // instead of vanishing.
            inWord = true;
        } else if ((*p == ' ' || *p == '\t') && !inQuotes) {
            if (inWord)
                words.push_back(word);
            word.clear();
            inWord = false;
        } else {
            word += *p;
            inWord = true;
        }
    }
    if (inWord)
        words.push_back(word);
    return words;
}

pid_t SpawnProgram(const std::string& program, const std::vector<std::string>& arguments, const std::string& folder,
                   int* errorNumber) {
    // The folder change happens in the child before the program is looked up, so a relative
    // program path must not be read from there.
    std::string path = program;
    if (!path.empty() && path[0] != '/') {
        char* current = getcwd(nullptr, 0);
        if (!current) {
            if (errorNumber)
                *errorNumber = errno;
            return -1;
        }
        path = std::string(current) + "/" + path;
        free(current);
    }

    // The pointers lead into the caller's strings, which must stay unchanged until posix_spawn
    // returns. The list ends with a null pointer, as posix_spawn requires.
    std::vector<char*> argv;
    for (const std::string& argument : arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
    if (argv.empty())
        argv.push_back(const_cast<char*>(program.c_str()));
    argv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (!folder.empty())
        posix_spawn_file_actions_addchdir_np(&actions, folder.c_str());
    // As on Windows, the child inherits no open files of the game beyond the standard streams.
    posix_spawn_file_actions_addclosefrom_np(&actions, 3);

    // The child starts with no blocked signals and the default action for those a game may ignore
    // or catch.
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    sigset_t signals;
    sigemptyset(&signals);
    // The set is still empty here, and the call copies it. The same variable can therefore be
    // filled afterwards for the default actions.
    posix_spawnattr_setsigmask(&attributes, &signals);
    sigaddset(&signals, SIGPIPE);
    sigaddset(&signals, SIGINT);
    sigaddset(&signals, SIGTERM);
    sigaddset(&signals, SIGHUP);
    sigaddset(&signals, SIGCHLD);
    posix_spawnattr_setsigdefault(&attributes, &signals);
    // Without these flags posix_spawn ignores the mask and the default set stored above.
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);

    pid_t pid = -1;
    int result = posix_spawn(&pid, path.c_str(), &actions, &attributes, argv.data(), environ);
    posix_spawnattr_destroy(&attributes);
    posix_spawn_file_actions_destroy(&actions);
    // posix_spawn returns the error number itself, so errno is not consulted.
    if (result != 0) {
        if (errorNumber)
            *errorNumber = result;
        return -1;
    }
    return pid;
}

BOOL ShellExecuteExA(SHELLEXECUTEINFOA* info) {
    if (!info) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    // Cleared first, so that a failed call or one without SEE_MASK_NOCLOSEPROCESS leaves no stale
    // handle behind.
    info->hProcess = nullptr;
    if (info->lpVerb && *info->lpVerb && strcasecmp(info->lpVerb, "open") != 0)
        return Fail(info, ERROR_NO_ASSOCIATION, SE_ERR_NOASSOC);
    if (!info->lpFile || !*info->lpFile)
        return Fail(info, ERROR_FILE_NOT_FOUND, SE_ERR_FNF);

    const std::string file = WithSlashes(info->lpFile);
    const std::string folder = WithSlashes(info->lpDirectory);
    // Folder "data" and file "bin\tool" give "data/bin/tool"; an absolute file ignores the folder.
    const std::string path = (file[0] == '/' || folder.empty()) ? file : folder + "/" + file;
    // Tested before the file, since a missing folder would otherwise be reported as a missing
    // file.
    if (!folder.empty() && !IsFolder(folder))
        return Fail(info, ERROR_PATH_NOT_FOUND, SE_ERR_PNF);
    struct stat fileInfo;
    if (stat(path.c_str(), &fileInfo) != 0 || !S_ISREG(fileInfo.st_mode))
        return Fail(info, ERROR_FILE_NOT_FOUND, SE_ERR_FNF);
    if (access(path.c_str(), X_OK) != 0)
        return Fail(info, ERROR_ACCESS_DENIED, SE_ERR_ACCESSDENIED);

    // The child sees its name as the caller gave it, with slashes turned, not the path joined with
    // the folder.
    std::vector<std::string> arguments{file};
    for (std::string& word : SplitParameters(info->lpParameters))
        arguments.push_back(std::move(word));
    int error = 0;
    pid_t pid = SpawnProgram(path, arguments, folder, &error);
    if (pid < 0) {
        if (error == ENOENT)
            return Fail(info, ERROR_FILE_NOT_FOUND, SE_ERR_FNF);
        if (error == EACCES || error == EPERM)
            return Fail(info, ERROR_ACCESS_DENIED, SE_ERR_ACCESSDENIED);
        if (error == ENOMEM || error == EAGAIN)
            return Fail(info, ERROR_NOT_ENOUGH_MEMORY, SE_ERR_OOM);
        return Fail(info, ERROR_BAD_FORMAT, SE_ERR_NOASSOC);
    }

    // Without SEE_MASK_NOCLOSEPROCESS this is the only reference. It ends on return, and the
    // destructor then sees to the reaping.
    auto process = std::make_shared<ProcessObject>(pid);
    if (info->fMask & SEE_MASK_NOCLOSEPROCESS)
        info->hProcess = HandleTable::Insert(process);
    info->hInstApp = reinterpret_cast<HINSTANCE>(static_cast<ULONG_PTR>(33));
    return TRUE;
}

BOOL GetExitCodeProcess(HANDLE process, LPDWORD exitCode) {
    std::shared_ptr<ProcessObject> object = HandleTable::FindAs<ProcessObject>(process);
    if (!object || !exitCode) {
        SetLastError(object ? ERROR_INVALID_PARAMETER : ERROR_INVALID_HANDLE);
        return FALSE;
    }
    *exitCode = object->GetExitCode();
    return TRUE;
}

DWORD GetProcessId(HANDLE process) {
    std::shared_ptr<ProcessObject> object = HandleTable::FindAs<ProcessObject>(process);
    if (!object) {
        SetLastError(ERROR_INVALID_HANDLE);
        return 0;
    }
    // The id is kept after the child ended, when the system may already have given it to another
    // process.
    return static_cast<DWORD>(object->GetPid());
}
