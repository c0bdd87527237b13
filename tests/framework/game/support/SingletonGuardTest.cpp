/*
 * Checks when Singleton creates and destroys its instance, on request and at the end of the
 * process. Three small managers differ in whether their constructor arms the guard and whether
 * they are destroyed by hand; their destructors report to shared counters and, if a path is set,
 * to a log file. Behaviour at exit needs a process that really ends, so that test runs it in a
 * child and reads the log afterwards.
 */
#include "game/support/SingletonGuard.h"

#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

using namespace QL;

namespace {

// While this is empty, destructions are only counted; the forked child sets it for its own
// process.
std::string g_destructionLog;
int g_constructed = 0;
int g_destroyed = 0;

void NoteDestruction(const char* name) {
    ++g_destroyed;
    if (g_destructionLog.empty())
        return;
    // Opened for appending and closed each time, so the lines keep the order of destruction.
    if (std::FILE* file = std::fopen(g_destructionLog.c_str(), "ab")) {
        std::fprintf(file, "%s\n", name);
        std::fclose(file);
    }
}

// Never arms its guard, so it is not destroyed at exit.
class PlainManager : public Singleton<PlainManager> {
    friend class Singleton<PlainManager>;
    PlainManager() { ++g_constructed; }
    ~PlainManager() { NoteDestruction("plain"); }

public:
    int m_value = 0;
};

// Like Localization: destroyed at exit when nobody destroyed it before.
class ArmedManager : public Singleton<ArmedManager> {
    friend class Singleton<ArmedManager>;
    ArmedManager() { ArmSingletonGuard(); }
    ~ArmedManager() { NoteDestruction("armed"); }

public:
    static bool IsArmed() { return IsSingletonGuardArmed(); }
};

// Like MouseManager: armed, but destroyed explicitly before exit.
class ExplicitlyDestroyedManager : public Singleton<ExplicitlyDestroyedManager> {
    friend class Singleton<ExplicitlyDestroyedManager>;
    ExplicitlyDestroyedManager() { ArmSingletonGuard(); }
    ~ExplicitlyDestroyedManager() { NoteDestruction("explicit"); }
};

} // namespace

TEST(SingletonGuardTest, GetInstanceCreatesOnceAndDestroyInstanceTwiceIsHarmless) {
    g_constructed = g_destroyed = 0;
    EXPECT_FALSE(PlainManager::HasInstance());
    PlainManager* first = PlainManager::GetInstance();
    first->m_value = 7;
    EXPECT_EQ(PlainManager::GetInstance(), first);
    EXPECT_EQ(g_constructed, 1);

    PlainManager::DestroyInstance();
    PlainManager::DestroyInstance();
    EXPECT_EQ(g_destroyed, 1);
    EXPECT_FALSE(PlainManager::HasInstance());

    // The value 7 is gone, so this is a new object and not the old one.
    EXPECT_EQ(PlainManager::GetInstance()->m_value, 0);
    EXPECT_EQ(g_constructed, 2);
    PlainManager::DestroyInstance();
}

TEST(SingletonGuardTest, GuardStartsDisarmedAndOnlyTheConstructorArmsIt) {
    SingletonGuard<PlainManager> guard;
    EXPECT_EQ(guard.m_instance, nullptr);
    EXPECT_FALSE(guard.m_armed);
    // Removes any earlier instance, so that the constructor runs in the next call and does the
    // arming.
    ArmedManager::DestroyInstance();
    ArmedManager::GetInstance();
    EXPECT_TRUE(ArmedManager::IsArmed());
    ArmedManager::DestroyInstance();
}

TEST(SingletonGuardTest, AtExitOnlyArmedLiveSingletonsAreDestroyed) {
    const std::string log = tltest::MakeTempDir("guard") + "/destroyed.txt";
    pid_t child = fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
        g_destructionLog = log;
        PlainManager::GetInstance();
        ArmedManager::GetInstance();
        ExplicitlyDestroyedManager::GetInstance();
        ExplicitlyDestroyedManager::DestroyInstance();
        // exit runs the static destructors, on which the guard depends; _exit would skip them.
        std::exit(0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    // The explicit one appears once, before exit, and is not destroyed again; "plain" is absent.
    EXPECT_EQ(tltest::ReadTextFile(log), "explicit\narmed\n");
}
