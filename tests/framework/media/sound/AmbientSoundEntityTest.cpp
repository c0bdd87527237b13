/*
 * Drives ambient sound entities through their life: creation from a variable string, think steps,
 * volume signals, archiving and freeing. Creation already starts a first source when the group can
 * be played; later think steps add an overlapping source or drop stopped ones. Engine time comes
 * from the tests, whereas playback advances in the audio back-end, so waiting for a sound to end
 * needs polling instead of think steps. Sources are held through shared pointers, which lets a
 * test look at one after the entity has let go of it.
 */
#include "media/sound/AmbientSoundEntity.h"

#include "game/signals/SignalRegistry.h"
#include "game/signals/Signals.h"
#include "media/sound/AudioDevice.h"
#include "media/sound/SoundSource.h"
#include "media/sound/SoundType.h"

#include "framework/media/sound/SoundEntityTestSupport.h"

#include <platform/core/scene/VisVariableList_cl.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace QL;
using soundtest::WaitUntil;

namespace {

class AmbientSoundEntityTest : public soundtest::SoundEntityTest {
protected:
    // One think step of the given engine time, then the back-end's update.
    static void Think(AmbientSoundEntity* entity, float seconds) {
        // The frame time must be set before the think call, which adds it to the entity's elapsed
        // time. The device update follows so that the back-end handles what the think step has
        // just changed.
        SetFrameTime(seconds);
        entity->ThinkFunction();
        AudioDevice::Update();
    }
};

} // namespace

// The declared defaults and the constructor's values are separate: the list says "100000" for
// MaxDistance, while an entity created without variables has 10000. Changing one does not change
// the other.
TEST_F(AmbientSoundEntityTest, TheVariablesAreTheEditorsAndARunTimeEntityKeepsTheConstructorValues) {
    const VisVariableList_cl* list = VisVariableList_cl::GetListForType(AmbientSoundEntity::GetClassTypeId());
    ASSERT_NE(list, nullptr);
    const struct {
        const char* name;
        const char* description;
        int type;
        const char* defaultValue;
    } variables[] = {
        {"GroupID", "Sound File", VisVariable_cl::kTypeString, ""},
        {"RollOfFactor", "rolloff factor", VisVariable_cl::kTypeFloat, "1.0"},
        {"MaxDistance", "max distance", VisVariable_cl::kTypeFloat, "100000"},
        {"ReferenceDistance", "reference distance", VisVariable_cl::kTypeFloat, "1.0"},
    };
    for (const auto& v : variables) {
        SCOPED_TRACE(v.name);
        const VisVariable_cl* variable = list->Find(v.name);
        ASSERT_NE(variable, nullptr);
        EXPECT_STREQ(variable->GetDescription(), v.description);
        EXPECT_EQ(variable->GetType(), v.type);
        EXPECT_STREQ(variable->GetDefaultValue(), v.defaultValue);
    }
    // Of these 256 characters one is needed for the terminator, which matches the 255 characters
    // kept from an overlong name in the archive test.
    EXPECT_EQ(list->Find("GroupID")->GetMaxLength(), 256);
    // Looping cannot be set as a variable; it follows from the number of sounds in the group, as
    // the single-file test shows.
    EXPECT_EQ(list->Find("Looping"), nullptr);

    AmbientSoundEntity* entity = Create<AmbientSoundEntity>(nullptr);
    ASSERT_NE(entity, nullptr);
    EXPECT_FLOAT_EQ(entity->GetMaxDistance(), 10000.0f);
    EXPECT_FLOAT_EQ(entity->GetRolloff(), 1.0f);
    EXPECT_FLOAT_EQ(entity->GetReferenceDistance(), 1.0f);
    EXPECT_EQ(entity->GetSoundCount(), 0);
    EXPECT_TRUE(entity->GetSources().empty());
}

TEST_F(AmbientSoundEntityTest, SeveralFilesOverlapByOneSecondAndTheStoppedOneIsDropped) {
    AmbientSoundEntity* entity = Create<AmbientSoundEntity>(
        "GroupID=\"AMBIENT_HALL\" RollOfFactor=\"0.5\" MaxDistance=\"3000\" ReferenceDistance=\"200\"",
        VisVector_cl(100.0f, -50.0f, 25.0f));
    ASSERT_NE(entity, nullptr);
    ASSERT_EQ(entity->GetSources().size(), 1u);
    // The count is the number of sounds in the group, not of sources: three sounds are available
    // while one source plays.
    EXPECT_EQ(entity->GetSoundCount(), 3);
    const std::shared_ptr<SoundSource> first = entity->GetSources().front();
    EXPECT_EQ(first->GetType(), SOUND);
    EXPECT_EQ(first->GetPriority(), 0);
    EXPECT_FALSE(first->IsLooping());
    EXPECT_FLOAT_EQ(first->GetRolloff(), 0.5f);
    EXPECT_FLOAT_EQ(first->GetMaxDistance(), 3000.0f);
    EXPECT_FLOAT_EQ(first->GetReferenceDistance(), 200.0f);
    // OpenAL's axes differ from the engine's: x stays, the engine's z becomes y, and the negated
    // engine y becomes z. So (100, -50, 25) must arrive as (100, 25, 50).
    float position[3] = {};
    alGetSource3f(first->GetALSource(), AL_POSITION, &position[0], &position[1], &position[2]);
    EXPECT_EQ(position[0], 100.0f);
    EXPECT_EQ(position[1], 25.0f);
    EXPECT_EQ(position[2], 50.0f);
    ASSERT_FLOAT_EQ(first->GetTotalTime(), 2.0f);

    // Files of 2 s: the next starts once 1 s of engine time has passed.
    for (int frame = 0; frame < 3; ++frame) {
        // Three steps of 0.25 s make 0.75 s, still short of the 2 - 1 = 1 s after which the next
        // file is due.
        Think(entity, 0.25f);
        EXPECT_EQ(entity->GetSources().size(), 1u) << frame;
    }
    // The fourth step reaches exactly 1 s, so the limit itself already counts. A quarter is exact
    // in binary, and the sum carries no rounding error.
    Think(entity, 0.25f);
    ASSERT_EQ(entity->GetSources().size(), 2u);
    // Elapsed time starts again at zero with the new source, because the next overlap is measured
    // from its start.
    EXPECT_FLOAT_EQ(entity->GetElapsed(), 0.0f);
    const std::shared_ptr<SoundSource> second = entity->GetSources().back();
    EXPECT_TRUE(second->IsPlaying());
    EXPECT_EQ(entity->GetSources().front(), first);

    // Kept while it plays, dropped once it has stopped.
    ASSERT_TRUE(WaitUntil([&] {
        AudioDevice::Update();
        return !first->IsPlaying();
    }));
    // A step of 0.01 s is far too short to start a third source, so the list can shrink to the
    // second one.
    Think(entity, 0.01f);
    ASSERT_EQ(entity->GetSources().size(), 1u);
    EXPECT_EQ(entity->GetSources().front(), second);
}

TEST_F(AmbientSoundEntityTest, OneFileLoopsAndNeverLayers) {
    AmbientSoundEntity* entity = Create<AmbientSoundEntity>("GroupID=\"AMBIENT_HUM\"");
    ASSERT_EQ(entity->GetSources().size(), 1u);
    const std::shared_ptr<SoundSource> source = entity->GetSources().front();
    EXPECT_TRUE(source->IsLooping());
    EXPECT_EQ(entity->GetSoundCount(), 1);
    // Forty steps of 0.5 s are 20 s of engine time, many times the overlap limit, and still no
    // second source may appear.
    for (int frame = 0; frame < 40; ++frame)
        Think(entity, 0.5f);
    ASSERT_EQ(entity->GetSources().size(), 1u);
    EXPECT_EQ(entity->GetSources().front(), source);
    EXPECT_TRUE(source->IsPlaying());
    // Its thinking stays on.
    EXPECT_TRUE(entity->GetThinkFunctionStatus());

    // Freeing the entity must stop the sound and clear its loop flag. The test's own shared
    // pointer keeps the source alive for these checks.
    entity->Free();
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_FALSE(source->IsLooping());
}

TEST_F(AmbientSoundEntityTest, AMissingGroupPlaysNothingAndIsTriedEveryFrame) {
    for (const char* variables : {"GroupID=\"NO_SUCH_GROUP\"", "", "GroupID=\"AMBIENT_HALL\""}) {
        SCOPED_TRACE(variables);
        // The opening GroupID=" takes nine characters, so index 9 is the first letter of the
        // group's name. Editor mode is thus on for AMBIENT_HALL alone, a group that would
        // otherwise play. Testing for 'G' first keeps the empty string from being read past its
        // end.
        Vision::Editor.SetInEditor(*variables == 'G' && variables[9] == 'A');
        AmbientSoundEntity* entity = Create<AmbientSoundEntity>(variables);
        EXPECT_TRUE(entity->GetSources().empty());
        entity->Free();
    }
    // Editor mode is global and must be off again, or the think steps below could not show the
    // run-time behaviour.
    Vision::Editor.SetInEditor(false);
    AmbientSoundEntity* entity = Create<AmbientSoundEntity>("GroupID=\"NO_SUCH_GROUP\"");
    Think(entity, 0.1f);
    EXPECT_TRUE(entity->GetSources().empty());
    // Named later, the next think starts it.
    ASSERT_TRUE(entity->SetVariable("GroupID", "AMBIENT_HUM"));
    Think(entity, 0.1f);
    EXPECT_EQ(entity->GetSources().size(), 1u);
}

// Ambient sources have priority 0, and a full pool refuses those instead of evicting another
// source. Filling all slots first therefore forces the entity's start to fail.
TEST_F(AmbientSoundEntityTest, AStartRefusedByAFullPoolIsKeptSilentAndLeaksNothing) {
    SoundSystem* sound = SoundSystem::GetInstance();
    for (int i = 0; i < AudioDevice::kMaxActiveSources; ++i)
        ASSERT_GE(sound->PlaySound("SOUND_SET_AUDIENCE", "CROWD_BED", nullptr, true), 0);
    AmbientSoundEntity* entity = Create<AmbientSoundEntity>("GroupID=\"AMBIENT_HALL\"");
    ASSERT_EQ(entity->GetSources().size(), 1u);
    EXPECT_FALSE(entity->GetSources().front()->IsPlaying());
    // The source stays in the entity's list, but its sound data must already be gone after the
    // refusal.
    EXPECT_EQ(entity->GetSources().front()->GetCurrentData(), nullptr);
    // Dropped at the next think, and another start tried.
    const SoundSource* refused = entity->GetSources().front().get();
    Think(entity, 0.1f);
    ASSERT_FALSE(entity->GetSources().empty());
    EXPECT_NE(entity->GetSources().back().get(), refused);
}

TEST_F(AmbientSoundEntityTest, ItsSourcesFollowTheSoundVolume) {
    AmbientSoundEntity* entity = Create<AmbientSoundEntity>("GroupID=\"AMBIENT_HUM\"");
    // The voice volume is set first to a different value, which would show in the gain if the
    // source had the wrong type.
    SignalRegistry::GetInstance()->Fire<float>(Signals::SetVoiceVolume, 0.1f);
    SignalRegistry::GetInstance()->Fire<float>(Signals::SetSoundVolume, 0.4f);
    EXPECT_FLOAT_EQ(entity->GetSources().front()->GetGain(), 0.4f);
    SignalRegistry::GetInstance()->Fire<float>(Signals::SetMasterVolume, 0.5f);
    // The gain is the product of both volumes: 0.4 * 0.5 = 0.2.
    EXPECT_FLOAT_EQ(entity->GetSources().front()->GetGain(), 0.2f);
}

TEST_F(AmbientSoundEntityTest, TheArchiveRecordRoundTripsAndVersionZeroKeepsTheFields) {
    AmbientSoundEntity* saved = Create<AmbientSoundEntity>(
        "GroupID=\"AMBIENT_HALL\" RollOfFactor=\"0.75\" MaxDistance=\"4000\" ReferenceDistance=\"150\"");
    std::vector<uint8_t> bytes;
    {
        VArchive out("ambient", bytes);
        saved->Serialize(out);
        out.Close();
    }
    // The second entity starts without variables, so the values checked below must come from the
    // archive.
    AmbientSoundEntity* loaded = Create<AmbientSoundEntity>(nullptr);
    {
        VArchive in("ambient", bytes.data(), bytes.size());
        loaded->Serialize(in);
        EXPECT_FALSE(in.IsError());
        // No bytes may remain: loading has to consume exactly what saving wrote, or whatever
        // follows in the archive would be misread.
        EXPECT_EQ(in.GetRemainingBytes(), 0);
    }
    EXPECT_STREQ(loaded->GetGroupID(), "AMBIENT_HALL");
    EXPECT_EQ(loaded->GetSoundCount(), 3);
    EXPECT_FLOAT_EQ(loaded->GetRolloff(), 0.75f);
    EXPECT_FLOAT_EQ(loaded->GetMaxDistance(), 4000.0f);
    EXPECT_FLOAT_EQ(loaded->GetReferenceDistance(), 150.0f);

    // A version 0 record carries no fields after its version number. Loading it must leave the
    // values from the previous load, such as 4000, in place.
    std::vector<uint8_t> old = BaseRecord();
    Append(old, int32_t(0));
    Append(old, VArchive::kEndMarker);
    VArchive in("ambient", old.data(), old.size());
    loaded->Serialize(in);
    EXPECT_FALSE(in.IsError());
    EXPECT_EQ(in.GetRemainingBytes(), 0);
    EXPECT_STREQ(loaded->GetGroupID(), "AMBIENT_HALL");
    EXPECT_FLOAT_EQ(loaded->GetMaxDistance(), 4000.0f);

    // Version 1 holds the name, the sound count and three floats, with the maximum distance
    // second. The name is cut from 300 to 255 characters, yet all 300 must be consumed; otherwise
    // the count of 2 behind it would be read from the name's bytes.
    std::vector<uint8_t> longName = BaseRecord();
    Append(longName, int32_t(1));
    Append(longName, std::string(300, 'g'));
    Append(longName, int32_t(2));
    for (float value : {1.0f, 10.0f, 1.0f})
        Append(longName, value);
    Append(longName, VArchive::kEndMarker);
    VArchive cut("ambient", longName.data(), longName.size());
    loaded->Serialize(cut);
    EXPECT_FALSE(cut.IsError());
    EXPECT_EQ(std::string(loaded->GetGroupID()), std::string(255, 'g'));
    EXPECT_EQ(loaded->GetSoundCount(), 2);

    // This record promises a name of 5000 characters and then ends.
    std::vector<uint8_t> truncated = BaseRecord();
    Append(truncated, int32_t(1));
    Append(truncated, int32_t(5000));
    VArchive bad("ambient", truncated.data(), truncated.size());
    // Earlier reports are taken away first, so the single one counted below belongs to this load.
    TakeReports();
    loaded->Serialize(bad);
    EXPECT_TRUE(bad.IsError());
    EXPECT_EQ(TakeReports().size(), 1u);
    // The 10 comes from the previous record: a failed read does not overwrite the maximum
    // distance.
    EXPECT_FLOAT_EQ(loaded->GetMaxDistance(), 10.0f);
}
