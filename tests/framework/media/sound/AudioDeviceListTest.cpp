/*
 * Checks the list of audio devices against a stub OpenAL library whose devices are described by
 * environment variables. The list is filled during construction, so the variables have to be set
 * before a list is created. Filters then narrow the selection step by step until they are reset,
 * and a walk over the selected devices uses a position kept inside the list. The device count
 * serves as the end value of such a walk.
 */
#include "media/sound/AudioDeviceList.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

using namespace QL;

namespace {

// name, whether it opens, the name the opened device reports, version, EAX-RAM.
const char kDevices[] = "Alpha,ok,Alpha,1,0,0;"
                        "Broken,fail,,1,1,0;"
                        "Nameless,ok,,1,1,0;"
                        "Echo,ok,Alpha,1,1,1;"
                        "Gamma,ok,Gamma,1,1,1;"
                        "Delta,ok,Delta,2,0,0";

class AudioDeviceListTest : public testing::Test {
protected:
    void SetUp() override {
        setenv("TL_STUB_AL_DEVICES", kDevices, 1);
        setenv("TL_STUB_AL_DEFAULT", "Gamma", 1);
        unsetenv("TL_STUB_AL_NO_ENUMERATION");
    }
    // The environment belongs to the whole process, so anything left here would reach tests that
    // run later.
    void TearDown() override {
        unsetenv("TL_STUB_AL_DEVICES");
        unsetenv("TL_STUB_AL_DEFAULT");
        unsetenv("TL_STUB_AL_NO_ENUMERATION");
    }

    // Collects the selected indices in order. The list remembers the current position itself, so
    // two walks over the same list cannot be interleaved.
    static std::vector<int> Filtered(AudioDeviceList& list) {
        std::vector<int> indices;
        for (int i = list.GetFirstFilteredDevice(); i < list.GetDeviceCount(); i = list.GetNextFilteredDevice())
            indices.push_back(i);
        return indices;
    }
};

} // namespace

TEST_F(AudioDeviceListTest, ListsEachOpenedDeviceOnceUnderItsOwnName) {
    AudioDeviceList list(TL_OPENAL_STUB);
    // Three of the six entries are left out: Broken does not open, Nameless reports no name, and
    // Echo opens as Alpha, which is already listed.
    ASSERT_EQ(list.GetDeviceCount(), 3);
    const struct {
        const char* name;
        int major;
        int minor;
        bool extraMemory;
    } expected[] = {{"Alpha", 1, 0, false}, {"Gamma", 1, 1, true}, {"Delta", 2, 0, false}};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(list.GetDeviceName(i), expected[i].name);
        int major = -1;
        int minor = -1;
        list.GetDeviceVersion(i, &major, &minor);
        EXPECT_EQ(major, expected[i].major);
        EXPECT_EQ(minor, expected[i].minor);
        EXPECT_EQ(list.HasExtraMemory(i), expected[i].extraMemory);
    }
    // The position counts the failed, nameless and repeated names before it.
    EXPECT_EQ(list.GetDefaultDevice(), 4);

    // Indices outside the list, here 3 and -1, give an empty name and version 0.0. Starting both
    // numbers at -1 proves that they are written.
    EXPECT_EQ(list.GetDeviceName(3), "");
    int major = -1;
    int minor = -1;
    list.GetDeviceVersion(-1, &major, &minor);
    EXPECT_EQ(major, 0);
    EXPECT_EQ(minor, 0);
}

TEST_F(AudioDeviceListTest, FiltersSelectByVersionAndExtension) {
    AudioDeviceList list(TL_OPENAL_STUB);
    EXPECT_EQ(Filtered(list), (std::vector<int>{0, 1, 2}));

    list.FilterByMinVersion(1, 1);
    EXPECT_EQ(Filtered(list), (std::vector<int>{1, 2}));
    // Filters add up: the minimum has removed Alpha with 1.0, and the maximum now removes Delta
    // with 2.0, leaving Gamma.
    list.FilterByMaxVersion(1, 1);
    EXPECT_EQ(Filtered(list), (std::vector<int>{1}));

    list.ResetFilters();
    list.FilterByMaxVersion(1, 0);
    EXPECT_EQ(Filtered(list), (std::vector<int>{0}));

    list.ResetFilters();
    list.FilterByExtension();
    EXPECT_EQ(list.GetFirstFilteredDevice(), 1);
    // After the last match the walk returns the device count, 3, and with nothing selected it does
    // so from the first call.
    EXPECT_EQ(list.GetNextFilteredDevice(), 3);

    list.ResetFilters();
    list.FilterByMinVersion(3, 0);
    EXPECT_EQ(list.GetFirstFilteredDevice(), 3);
    EXPECT_EQ(list.GetNextFilteredDevice(), 3);
}

TEST_F(AudioDeviceListTest, StaysEmptyWithoutTheLibraryOrItsEnumeration) {
    {
        AudioDeviceList missing("/nonexistent/libopenal-missing.so");
        EXPECT_EQ(missing.GetDeviceCount(), 0);
        EXPECT_EQ(missing.GetDefaultDevice(), 0);
        EXPECT_EQ(missing.GetFirstFilteredDevice(), 0);
    }
    {
        // A library that lacks an entry point is treated like a missing one, and the list stays
        // empty.
        AudioDeviceList incomplete(TL_OPENAL_STUB_INCOMPLETE);
        EXPECT_EQ(incomplete.GetDeviceCount(), 0);
    }
    setenv("TL_STUB_AL_NO_ENUMERATION", "1", 1);
    AudioDeviceList withoutEnumeration(TL_OPENAL_STUB);
    EXPECT_EQ(withoutEnumeration.GetDeviceCount(), 0);
    EXPECT_EQ(withoutEnumeration.GetDefaultDevice(), 0);
}
