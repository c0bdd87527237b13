/*
 * Checks the loader that opens an OpenAL library and fills a table of its functions, slot by slot.
 * A null path selects the default library, and stub libraries stand in for special cases. The
 * loader keeps one library handle for the whole process, so each test unloads it at the end and
 * clears the recorded debug output at the start.
 */
#include "media/sound/OpenALFunctionTable.h"

#include <platform/windows/Debug.h>

#include <gtest/gtest.h>

#include <dlfcn.h>

#include <string>
#include <vector>

using namespace QL;

namespace {

class OpenALFunctionTableTest : public testing::Test {
protected:
    void SetUp() override { ClearDebugOutputRecords(); }
    void TearDown() override { UnloadOpenAL(); }

    static bool IsStubLoaded() {
        // RTLD_NOLOAD returns a handle only if the library is already loaded, but it also raises
        // the reference count. Without the dlclose the check itself would keep the stub loaded.
        void* handle = dlopen(TL_OPENAL_STUB, RTLD_NOW | RTLD_NOLOAD);
        if (handle)
            dlclose(handle);
        return handle != nullptr;
    }
};

} // namespace

TEST_F(OpenALFunctionTableTest, ResolvesAllSlotsInOrderFromTheRealLibrary) {
    OpenALFunctionTable table;
    ASSERT_TRUE(LoadOpenAL(nullptr, &table));
    for (int slot = 0; slot < OpenALFunctionTable::kSlotCount; ++slot)
        EXPECT_NE(table.GetSlot(slot), nullptr) << OpenALFunctionTable::GetSlotName(slot);
    EXPECT_STREQ(OpenALFunctionTable::GetSlotName(0), "alEnable");
    EXPECT_STREQ(OpenALFunctionTable::GetSlotName(24), "alGenSources");
    EXPECT_STREQ(OpenALFunctionTable::GetSlotName(50), "alcGetString");
    EXPECT_STREQ(OpenALFunctionTable::GetSlotName(64), "alcGetEnumValue");
    // Numbered slots and named members must refer to the same entries; the first and the last slot
    // tested show that the order agrees.
    EXPECT_EQ(table.GetSlot(0), reinterpret_cast<const void*>(table.alEnable));
    EXPECT_EQ(table.GetSlot(64), reinterpret_cast<const void*>(table.alcGetEnumValue));
    EXPECT_TRUE(GetDebugOutputRecords().empty());
}

TEST_F(OpenALFunctionTableTest, StopsAtTheFirstMissingEntryPointAndReportsIt) {
    OpenALFunctionTable table;
    EXPECT_FALSE(LoadOpenAL(TL_OPENAL_STUB_INCOMPLETE, &table));
    EXPECT_EQ(GetDebugOutputRecords(),
              std::vector<std::string>{"Failed to retrieve 'alcGetEnumValue' function address\n"});
    // Slots before the missing one stay filled although the call fails, so callers have to go by
    // the return value, not by the table's content.
    for (int slot = 0; slot < 64; ++slot)
        EXPECT_NE(table.GetSlot(slot), nullptr) << OpenALFunctionTable::GetSlotName(slot);
    EXPECT_EQ(table.GetSlot(64), nullptr);
}

TEST_F(OpenALFunctionTableTest, RefusesWhatCannotBeLoaded) {
    OpenALFunctionTable table;
    // The value 1 is a marker for comparison and must not be called.
    table.alEnable = reinterpret_cast<LPALENABLE>(1);
    EXPECT_FALSE(LoadOpenAL(nullptr, nullptr));
    EXPECT_FALSE(LoadOpenAL("/nonexistent/libopenal-missing.so", &table));
    EXPECT_FALSE(LoadOpenAL("soft_oal.dll", &table));
    // Nothing is touched before the library loads.
    EXPECT_EQ(table.alEnable, reinterpret_cast<LPALENABLE>(1));
    EXPECT_TRUE(GetDebugOutputRecords().empty());
}

TEST_F(OpenALFunctionTableTest, KeepsOneLibraryHandleAtATime) {
    OpenALFunctionTable table;
    ASSERT_TRUE(LoadOpenAL(TL_OPENAL_STUB, &table));
    // dlopen counts references, so a second load that kept the first handle open would leave the
    // stub loaded after a single unload.
    ASSERT_TRUE(LoadOpenAL(TL_OPENAL_STUB, &table));
    EXPECT_TRUE(IsStubLoaded());
    UnloadOpenAL();
    EXPECT_FALSE(IsStubLoaded());
    // Unloading again with nothing loaded must have no effect.
    UnloadOpenAL();
    EXPECT_FALSE(IsStubLoaded());
}
