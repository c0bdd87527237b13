/*
 * Calls the three script functions of the sound system from a real Lua state and looks at the
 * sound instances they leave behind. The fixture registers the functions on a fresh state for each
 * test; script code runs from a file or from a string, and a Lua error comes back as text instead
 * of ending the test. Lua and C++ meet in the one sound system behind m_sound, so a test runs
 * script code first and then inspects the instances.
 */
#include "media/sound/SoundSystem.h"

#include "framework/media/sound/SoundTestSupport.h"

#include <gtest/gtest.h>
#include <lua.hpp>

#include <cstring>
#include <string>
#include <vector>

using namespace QL;

namespace {

class SoundScriptLibraryTest : public soundtest::SoundSystemFixture {
protected:
    void SetUp() override {
        SoundSystemFixture::SetUp();
        L = luaL_newstate();
        luaL_openlibs(L);
        SoundSystem::RegisterScriptFunctions(L);
    }
    void TearDown() override {
        // Lua goes first, so the state with the registered functions does not outlive the sound
        // system they play through.
        lua_close(L);
        SoundSystemFixture::TearDown();
    }

    // Runs a fixture script; its error text, or "" when it ran.
    std::string RunScript(const char* name) {
        const std::string path = tltest::FixturePath(std::string("soundsystem/Scripts/") + name);
        if (luaL_dofile(L, path.c_str()) == 0)
            return "";
        // Copied before the pop: the pointer from lua_tostring is only good while the value is on
        // the stack.
        std::string error = lua_tostring(L, -1);
        lua_pop(L, 1);
        return error;
    }
    // Works on the same state as RunScript, so globals that a script file set, such as results and
    // calls, can be used in the code.
    std::string Run(const std::string& code) {
        if (luaL_dostring(L, code.c_str()) == 0)
            return "";
        std::string error = lua_tostring(L, -1);
        lua_pop(L, 1);
        return error;
    }

    lua_State* L = nullptr;
};

} // namespace

TEST_F(SoundScriptLibraryTest, TheTableHoldsTheThreeFunctionsAndLeavesTheStackAsItWas) {
    EXPECT_EQ(lua_gettop(L), 0);
    lua_getglobal(L, "SoundSystem");
    ASSERT_TRUE(lua_istable(L, -1));
    for (const char* name : {"PlaySound", "PlaySound3D", "PlayMusic"}) {
        lua_getfield(L, -1, name);
        EXPECT_TRUE(lua_iscfunction(L, -1)) << name;
        lua_pop(L, 1);
    }
    lua_pop(L, 1);
}

TEST_F(SoundScriptLibraryTest, CorrectCallsPlayAndReturnNothing) {
    ASSERT_EQ(RunScript("SoundCalls.lua"), "");
    for (int i = 1; i <= 4; ++i)
        EXPECT_EQ(Run("assert(results[" + std::to_string(i) + "] == 0)"), "") << i;
    const std::vector<SoundInstance>& instances = m_sound->GetInstances();
    ASSERT_EQ(instances.size(), 3u);
    EXPECT_EQ(instances[0].m_group, "ONE");
    EXPECT_FALSE(instances[0].m_source->IsLooping());
    EXPECT_EQ(instances[1].m_group, "TWO");
    // Engine z becomes OpenAL y, and engine y becomes OpenAL z with its sign flipped, so (10, 20,
    // 30) arrives as (10, 30, -20).
    float x = 0.0f, y = 0.0f, z = 0.0f;
    alGetSource3f(instances[1].m_source->GetALSource(), AL_POSITION, &x, &y, &z);
    EXPECT_EQ(x, 10.0f);
    EXPECT_EQ(y, 30.0f);
    EXPECT_EQ(z, -20.0f);
    EXPECT_EQ(instances[2].m_set, "SOUND_SET_MUSIC");
    EXPECT_EQ(instances[2].m_group, "TRACK_A");
    EXPECT_TRUE(instances[2].m_source->IsLooping());
}

TEST_F(SoundScriptLibraryTest, TheFirstArgumentOfTheWrongKindIsReportedOneAboveItsPosition) {
    ASSERT_EQ(RunScript("SoundBadArguments.lua"), "");
    // Set, group and position count as arguments 2, 3 and 4 in these texts, not 1, 2 and 3.
    const char* const expected[] = {
        "bad argument #2 to 'PlaySound' (Expected const char*)",
        "bad argument #3 to 'PlaySound' (Expected const char*)",
        "bad argument #2 to 'PlaySound3D' (Expected const char*)",
        "bad argument #3 to 'PlaySound3D' (Expected const char*)",
        "bad argument #4 to 'PlaySound3D' (Expected VisVector_cl)",
        "bad argument #2 to 'PlayMusic' (Expected const char*)",
        "bad argument #3 to 'PlayMusic' (Expected const char*)",
    };
    for (int i = 0; i < 7; ++i) {
        SCOPED_TRACE(expected[i]);
        // pcall catches the script error, and error with level 0 raises it again without adding a
        // position, so Run returns the message as it was. Lua counts from 1, hence i + 1.
        const std::string code =
            "local ok, message = pcall(calls[" + std::to_string(i + 1) + "]); assert(not ok); error(message, 0)";
        // Raised after the native body returned, with the calling script line in front.
        const std::string error = Run(code);
        ASSERT_GE(error.size(), std::strlen(expected[i]));
        // Only the end is compared, as the front holds the script's path and line; the size check
        // above keeps the subtraction from wrapping.
        EXPECT_EQ(error.substr(error.size() - std::strlen(expected[i])), expected[i]);
        EXPECT_NE(error.find("SoundBadArguments.lua:"), std::string::npos);
    }
    EXPECT_TRUE(m_sound->GetInstances().empty());
}

TEST_F(SoundScriptLibraryTest, PlayMusicLeavesARunningTrackAndSwitchesToAnotherOne) {
    ASSERT_EQ(Run("SoundSystem.PlayMusic('SOUND_SET_MUSIC', 'TRACK_A')"), "");
    ASSERT_EQ(m_sound->GetInstances().size(), 1u);
    ASSERT_EQ(Run("SoundSystem.PlayMusic('SOUND_SET_MUSIC', 'TRACK_A')"), "");
    EXPECT_EQ(m_sound->GetInstances().size(), 1u);
    EXPECT_EQ(m_sound->CountPlaying("SOUND_SET_MUSIC", "TRACK_A"), 1);

    ASSERT_EQ(Run("SoundSystem.PlayMusic('SOUND_SET_MUSIC', 'TRACK_B')"), "");
    EXPECT_EQ(m_sound->CountPlaying("SOUND_SET_MUSIC", "TRACK_A"), 0);
    EXPECT_EQ(m_sound->CountPlaying("SOUND_SET_MUSIC", "TRACK_B"), 1);
    // The entry of TRACK_A stays in the list after it stops. No check has marked it finished, so
    // TRACK_B gets a new entry at index 1.
    ASSERT_EQ(m_sound->GetInstances().size(), 2u);
    EXPECT_TRUE(m_sound->GetInstances()[1].m_source->IsLooping());
    EXPECT_EQ(m_sound->GetTrackName(), "Fast Break");
}

TEST_F(SoundScriptLibraryTest, AnUnknownSetOrGroupPlaysNothingAndRaisesNoError) {
    EXPECT_EQ(Run("SoundSystem.PlaySound('SOUND_SET_SFX', 'NO_SUCH_GROUP')"), "");
    EXPECT_EQ(Run("SoundSystem.PlaySound3D('NO_SET', 'ONE', {x = 1, y = 2, z = 3})"), "");
    EXPECT_EQ(Run("SoundSystem.PlayMusic('NO_SET', 'NO_GROUP')"), "");
    EXPECT_TRUE(m_sound->GetInstances().empty());
}
