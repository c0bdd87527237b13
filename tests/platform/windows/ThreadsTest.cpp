/*
 * Checks critical sections, mutex handles and thread handles made through Win32-style calls by
 * letting several threads compete for them. A Gate holds a worker back until the test opens it,
 * and short helper threads are joined at once, so each question about who may enter is answered at
 * a known point. Threads and mutexes share WaitForSingleObject and CloseHandle, and failures are
 * told apart through GetLastError.
 */
#include <platform/windows/Threads.h>

#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <thread>
#include <vector>

namespace {

// A gate a worker waits at until the test opens it.
struct Gate {
    std::mutex mutex;
    std::condition_variable condition;
    // Read and written under the mutex. Pass tests it before sleeping, so an Open that comes
    // before the worker arrives isn't lost.
    bool open = false;
    // Atomic because the tests read it without taking the mutex.
    std::atomic<bool> passed{false};

    void Open() {
        std::lock_guard<std::mutex> lock(mutex);
        open = true;
        condition.notify_all();
    }
    void Pass() {
        std::unique_lock<std::mutex> lock(mutex);
        condition.wait(lock, [this] { return open; });
        passed = true;
    }
};

// _beginthreadex and CreateThread expect different function types, so each gets its own entry
// point to the same wait.
unsigned __stdcall PassGate(void* argument) {
    static_cast<Gate*>(argument)->Pass();
    return 0;
}

DWORD WINAPI PassGateWin(LPVOID argument) {
    static_cast<Gate*>(argument)->Pass();
    return 0;
}

} // namespace

TEST(CriticalSectionTest, IsRecursiveAndExcludesOtherThreads) {
    CRITICAL_SECTION section;
    InitializeCriticalSection(&section);
    EnterCriticalSection(&section);
    EXPECT_TRUE(TryEnterCriticalSection(&section));

    // Needs a thread of its own, since the owning thread would simply enter again. A successful
    // try leaves at once, so the section ends up as it was.
    auto tryFromOtherThread = [&] {
        bool entered = false;
        std::thread([&] {
            entered = TryEnterCriticalSection(&section);
            if (entered)
                LeaveCriticalSection(&section);
        }).join();
        return entered;
    };
    // The section has been entered twice, so one leave must still keep others out and only the
    // second lets them in.
    EXPECT_FALSE(tryFromOtherThread());
    LeaveCriticalSection(&section);
    EXPECT_FALSE(tryFromOtherThread());
    LeaveCriticalSection(&section);
    EXPECT_TRUE(tryFromOtherThread());
    DeleteCriticalSection(&section);
}

TEST(CriticalSectionTest, GuardsSharedData) {
    CRITICAL_SECTION section;
    InitializeCriticalSection(&section);
    long counter = 0;
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([&] {
            // The counter is a plain long, so updates lost through missing exclusion would leave
            // it below 4 * 10000 = 40000. Entering twice also tests the nested count under
            // contention.
            for (int i = 0; i < 10000; ++i) {
                EnterCriticalSection(&section);
                EnterCriticalSection(&section);
                ++counter;
                LeaveCriticalSection(&section);
                LeaveCriticalSection(&section);
            }
        });
    for (std::thread& thread : threads)
        thread.join();
    EXPECT_EQ(counter, 40000);
    DeleteCriticalSection(&section);
}

TEST(ThreadTest, WaitEndsWhenTheThreadFunctionReturns) {
    Gate gate;
    unsigned id = 0;
    HANDLE thread = reinterpret_cast<HANDLE>(_beginthreadex(nullptr, 0, &PassGate, &gate, 0, &id));
    ASSERT_NE(thread, nullptr);
    EXPECT_NE(id, 0u);
    // The gate is still closed, so both the immediate check and the 20 ms wait have to time out.
    EXPECT_EQ(WaitForSingleObject(thread, 0), WAIT_TIMEOUT);
    EXPECT_EQ(WaitForSingleObject(thread, 20), WAIT_TIMEOUT);
    gate.Open();
    EXPECT_EQ(WaitForSingleObject(thread, INFINITE), WAIT_OBJECT_0);
    EXPECT_TRUE(gate.passed);
    // A finished thread stays signaled, so waiting again succeeds at once until the handle is
    // closed.
    EXPECT_EQ(WaitForSingleObject(thread, 0), WAIT_OBJECT_0);
    EXPECT_TRUE(CloseHandle(thread));
    EXPECT_EQ(WaitForSingleObject(thread, 0), WAIT_FAILED);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_HANDLE));
}

TEST(ThreadTest, ClosingTheHandleLeavesTheThreadRunning) {
    Gate gate;
    HANDLE thread = CreateThread(nullptr, 0, &PassGateWin, &gate, 0, nullptr);
    ASSERT_NE(thread, nullptr);
    EXPECT_TRUE(CloseHandle(thread));
    gate.Open();
    // With the handle closed there is nothing to wait on, so the flag set by the worker shows that
    // the thread went on running.
    while (!gate.passed)
        std::this_thread::yield();
}

TEST(ThreadTest, SuspendedStartsAreRefused) {
    Gate gate;
    // Failure is 0 from _beginthreadex but a null handle from CreateThread. The last call isn't
    // suspended and fails for its missing start function.
    EXPECT_EQ(_beginthreadex(nullptr, 0, &PassGate, &gate, CREATE_SUSPENDED, nullptr), 0u);
    EXPECT_EQ(CreateThread(nullptr, 0, &PassGateWin, &gate, CREATE_SUSPENDED, nullptr), nullptr);
    EXPECT_EQ(CreateThread(nullptr, 0, nullptr, &gate, 0, nullptr), nullptr);
}

TEST(MutexTest, OwnershipIsRecursiveAndPerThread) {
    HANDLE mutex = CreateMutexA(nullptr, FALSE, nullptr);
    ASSERT_NE(mutex, nullptr);
    // Two successful waits by the same thread count as two acquisitions and need two releases:
    // after the first the other thread still times out, and a third release fails.
    EXPECT_EQ(WaitForSingleObject(mutex, 0), WAIT_OBJECT_0);
    EXPECT_EQ(WaitForSingleObject(mutex, INFINITE), WAIT_OBJECT_0);

    auto fromOtherThread = [&](auto&& body) { std::thread(body).join(); };
    fromOtherThread([&] {
        EXPECT_EQ(WaitForSingleObject(mutex, 10), WAIT_TIMEOUT);
        EXPECT_FALSE(ReleaseMutex(mutex));
        EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_NOT_OWNER));
    });
    EXPECT_TRUE(ReleaseMutex(mutex));
    fromOtherThread([&] { EXPECT_EQ(WaitForSingleObject(mutex, 0), WAIT_TIMEOUT); });
    EXPECT_TRUE(ReleaseMutex(mutex));
    EXPECT_FALSE(ReleaseMutex(mutex));

    fromOtherThread([&] {
        EXPECT_EQ(WaitForSingleObject(mutex, 0), WAIT_OBJECT_0);
        EXPECT_TRUE(ReleaseMutex(mutex));
    });
    EXPECT_TRUE(CloseHandle(mutex));
}

TEST(MutexTest, GuardsAQueueBetweenTwoThreads) {
    HANDLE mutex = CreateMutexA(nullptr, FALSE, nullptr);
    std::vector<int> queue;
    std::vector<int> taken;
    std::thread worker([&] {
        // Only the worker touches this list until it is joined, so its size can be read without
        // the mutex; the queue is shared and needs it.
        while (taken.size() < 1000) {
            ASSERT_EQ(WaitForSingleObject(mutex, INFINITE), WAIT_OBJECT_0);
            if (!queue.empty()) {
                taken.push_back(queue.front());
                queue.erase(queue.begin());
            }
            ReleaseMutex(mutex);
        }
    });
    for (int i = 0; i < 1000; ++i) {
        ASSERT_EQ(WaitForSingleObject(mutex, INFINITE), WAIT_OBJECT_0);
        queue.push_back(i);
        ReleaseMutex(mutex);
    }
    worker.join();
    // One thread appends at the back and one takes from the front, so the numbers must come out in
    // the order they went in.
    for (int i = 0; i < 1000; ++i)
        ASSERT_EQ(taken[i], i);
    CloseHandle(mutex);
}

TEST(MutexTest, InitialOwnerAndNames) {
    // TRUE makes the creating thread the owner without a wait, so a single release is enough to
    // give the mutex up.
    HANDLE owned = CreateMutexA(nullptr, TRUE, nullptr);
    std::thread([&] { EXPECT_EQ(WaitForSingleObject(owned, 0), WAIT_TIMEOUT); }).join();
    EXPECT_TRUE(ReleaseMutex(owned));
    CloseHandle(owned);

    EXPECT_EQ(CreateMutexA(nullptr, FALSE, "Global\\Throwline"), nullptr);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_NOT_SUPPORTED));
}

TEST(HandleTest, UnknownHandlesFail) {
    // Neither null nor INVALID_HANDLE_VALUE, but a number that no create call in this test
    // returned, so rejecting the two special values alone wouldn't be enough.
    const HANDLE made = reinterpret_cast<HANDLE>(static_cast<ULONG_PTR>(0x7FFFFFF0));
    for (HANDLE handle : {static_cast<HANDLE>(nullptr), INVALID_HANDLE_VALUE, made}) {
        EXPECT_EQ(WaitForSingleObject(handle, 0), WAIT_FAILED);
        EXPECT_FALSE(CloseHandle(handle));
        EXPECT_FALSE(ReleaseMutex(handle));
    }
}
