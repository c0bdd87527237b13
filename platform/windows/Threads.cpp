/*
 * Maps Windows threads, mutexes and critical sections onto the standard library. Threads and
 * mutexes are kernel objects reached through HandleTable, each with its own lock and condition
 * variable behind Wait. Critical sections have no handle: a recursive mutex is built directly in
 * the caller's storage, so initialization must come before entering and deletion must come last.
 * CreateThread and _beginthreadex share StartThread and differ in how they report errors.
 */
#include <platform/windows/Threads.h>

#include <platform/windows/HandleTable.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <new>
#include <thread>

namespace {

// Valid only between InitializeCriticalSection, which constructs the mutex in these bytes, and
// DeleteCriticalSection, which destroys it. std::launder is needed to reach that object through a
// pointer to the raw storage.
std::recursive_mutex& MutexOf(LPCRITICAL_SECTION section) {
    return *std::launder(reinterpret_cast<std::recursive_mutex*>(section->storage));
}

// Ids are counted within this process, starting at 1, and are not the system's thread ids. The
// atomic counter keeps threads started at the same moment from sharing one.
DWORD NextThreadId() {
    static std::atomic<DWORD> lastId{0};
    return ++lastId;
}

class ThreadObject : public KernelObject {
public:
    DWORD GetId() const { return m_id; }

    // Sets the flag under the lock, so a waiter cannot miss the signal between testing the flag
    // and going to sleep. It wakes every waiter because the end of a thread is a lasting state.
    void Finish() {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_ended = true;
        m_condition.notify_all();
    }

    // The flag is never reset, so a wait after the end returns at once. A timeout of 0 just tests
    // it.
    DWORD Wait(DWORD milliseconds) override {
        std::unique_lock<std::mutex> lock(m_mutex);
        auto ended = [this] { return m_ended; };
        if (milliseconds == INFINITE)
            m_condition.wait(lock, ended);
        else if (!m_condition.wait_for(lock, std::chrono::milliseconds(milliseconds), ended))
            return WAIT_TIMEOUT;
        return WAIT_OBJECT_0;
    }

private:
    const DWORD m_id = NextThreadId();
    std::mutex m_mutex;
    std::condition_variable m_condition;
    bool m_ended = false;
};

// The thread owns a reference to its object, so the handle may be closed while it runs.
HANDLE StartThread(std::function<DWORD()> body, DWORD* threadId) {
    auto object = std::make_shared<ThreadObject>();
    try {
        // Finish runs after the body has returned, so a successful wait means its work is done.
        // The result of the body is not kept.
        std::thread([object, body = std::move(body)] {
            body();
            object->Finish();
        }).detach();
    } catch (...) {
        return nullptr;
    }
    if (threadId)
        *threadId = object->GetId();
    return HandleTable::Insert(object);
}

// Ownership is recorded as a thread and a count, while m_mutex is held just long enough to read or
// change them. An owner that waits twice has a count of 2 and must release twice before another
// thread gets in.
class MutexObject : public KernelObject {
public:
    explicit MutexObject(bool initialOwner) {
        if (initialOwner) {
            m_owner = std::this_thread::get_id();
            m_count = 1;
        }
    }

    DWORD Wait(DWORD milliseconds) override {
        const std::thread::id self = std::this_thread::get_id();
        std::unique_lock<std::mutex> lock(m_mutex);
        // The owner is let in before the wait below; otherwise it would block on a count that only
        // it can bring down.
        if (m_count > 0 && m_owner == self) {
            ++m_count;
            return WAIT_OBJECT_0;
        }
        auto free = [this] { return m_count == 0; };
        if (milliseconds == INFINITE)
            m_condition.wait(lock, free);
        else if (!m_condition.wait_for(lock, std::chrono::milliseconds(milliseconds), free))
            return WAIT_TIMEOUT;
        m_owner = self;
        m_count = 1;
        return WAIT_OBJECT_0;
    }

    bool Release() {
        std::lock_guard<std::mutex> lock(m_mutex);
        // Refuses a thread that does not own the mutex and leaves the count unchanged.
        if (m_count == 0 || m_owner != std::this_thread::get_id())
            return false;
        if (--m_count == 0) {
            m_owner = std::thread::id();
            // Waking one waiter is enough, since only one can take the mutex.
            m_condition.notify_one();
        }
        return true;
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_condition;
    std::thread::id m_owner;
    unsigned m_count = 0;
};

} // namespace

void InitializeCriticalSection(LPCRITICAL_SECTION section) { new (section->storage) std::recursive_mutex(); }

void EnterCriticalSection(LPCRITICAL_SECTION section) { MutexOf(section).lock(); }

BOOL TryEnterCriticalSection(LPCRITICAL_SECTION section) { return MutexOf(section).try_lock() ? TRUE : FALSE; }

void LeaveCriticalSection(LPCRITICAL_SECTION section) { MutexOf(section).unlock(); }

void DeleteCriticalSection(LPCRITICAL_SECTION section) { MutexOf(section).~recursive_mutex(); }

HANDLE CreateThread(LPSECURITY_ATTRIBUTES security, SIZE_T stackSize, LPTHREAD_START_ROUTINE start, LPVOID parameter,
                    DWORD creationFlags, LPDWORD threadId) {
    (void)security;
    (void)stackSize;
    if (!start || (creationFlags & CREATE_SUSPENDED)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    HANDLE thread = StartThread([start, parameter] { return start(parameter); }, threadId);
    if (!thread)
        SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    return thread;
}

uintptr_t _beginthreadex(void* security, unsigned stackSize, unsigned(__stdcall* start)(void*), void* argument,
                         unsigned initFlag, unsigned* threadId) {
    (void)security;
    (void)stackSize;
    if (!start || (initFlag & CREATE_SUSPENDED)) {
        errno = EINVAL;
        return 0;
    }
    // Uses a local because StartThread expects a DWORD pointer; the caller's pointer is optional.
    DWORD id = 0;
    HANDLE thread = StartThread([start, argument] { return static_cast<DWORD>(start(argument)); }, &id);
    if (!thread) {
        errno = EAGAIN;
        return 0;
    }
    if (threadId)
        *threadId = id;
    return reinterpret_cast<uintptr_t>(thread);
}

HANDLE CreateMutexA(LPSECURITY_ATTRIBUTES security, BOOL initialOwner, LPCSTR name) {
    (void)security;
    if (name) {
        SetLastError(ERROR_NOT_SUPPORTED);
        return nullptr;
    }
    // On Windows callers read the last error after a successful call to learn whether the mutex
    // already existed, so an old error must not remain.
    SetLastError(ERROR_SUCCESS);
    return HandleTable::Insert(std::make_shared<MutexObject>(initialOwner != FALSE));
}

BOOL ReleaseMutex(HANDLE mutex) {
    std::shared_ptr<MutexObject> object = HandleTable::FindAs<MutexObject>(mutex);
    if (!object) {
        SetLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    if (!object->Release()) {
        SetLastError(ERROR_NOT_OWNER);
        return FALSE;
    }
    return TRUE;
}

void Sleep(DWORD milliseconds) {
    if (milliseconds == 0) {
        std::this_thread::yield();
        return;
    }
    // INFINITE taken as a number of milliseconds would run out in the end, so the sleep is
    // repeated without limit.
    if (milliseconds == INFINITE)
        for (;;)
            std::this_thread::sleep_for(std::chrono::hours(24));
    std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}
