/*
 * Tests the sound entity from creation through playback to its archive record. Entities are
 * created by the engine from a string of variables, and the source each one holds is then
 * inspected for settings, state and gain. Playback runs on the real audio device code, so tests
 * poll it with updates until a state is reached. Records for the loading test are put together
 * byte by byte, which pins the stored layout. Outside the editor an entity has a source even if it
 * has nothing to play; inside it has none.
 */
#include "media/sound/SoundEntity.h"

#include "game/signals/SignalRegistry.h"
#include "game/signals/Signals.h"
#include "media/sound/AudioDevice.h"
#include "media/sound/SoundSource.h"
#include "media/sound/SoundType.h"

#include "framework/media/sound/SoundEntityTestSupport.h"

#include <platform/core/scene/VisVariableList_cl.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

using namespace QL;
using soundtest::WaitUntil;

namespace {

// TEST_F needs a plain identifier as its fixture name, so the shared fixture is derived here
// without additions.
class SoundEntityTest : public soundtest::SoundEntityTest {};

// One entry in the form the entity's variable string expects; tests append further ones after a
// blank.
constexpr const char* kClip = "SoundFilename=\"\\sound\\sfx\\blip_1.ogg\"";

// Updates the device before asking, so a loop that polls this drives the playback itself.
bool Plays(SoundSource& source) {
    AudioDevice::Update();
    return source.IsPlaying();
}

} // namespace

TEST_F(SoundEntityTest, TheVariablesAreTheEditorsAndARunTimeEntityKeepsTheConstructorValues) {
    const VisVariableList_cl* list = VisVariableList_cl::GetListForType(SoundEntity::GetClassTypeId());
    ASSERT_NE(list, nullptr);
    // The names are also the keys in the variable strings below, so a changed spelling breaks
    // both.
    const struct {
        const char* name;
        const char* description;
        int type;
        const char* defaultValue;
    } variables[] = {
        {"SoundFilename", "Sound File", VisVariable_cl::kTypeString, ""},
        {"Looping", "Looping", VisVariable_cl::kTypeBool, "TRUE"},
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
        EXPECT_STREQ(variable->GetCategory(), "");
    }
    // The same limit shows in the archive test, where a name of 300 bytes ends up with 255.
    EXPECT_EQ(list->Find("SoundFilename")->GetMaxLength(), 256);

    // Created without a variable string, the entity doesn't get the defaults listed above: its
    // maximum distance is 10000 and not 100000, and it doesn't loop.
    SoundEntity* entity = Create<SoundEntity>(nullptr);
    ASSERT_NE(entity, nullptr);
    EXPECT_FLOAT_EQ(entity->GetMaxDistance(), 10000.0f);
    EXPECT_FLOAT_EQ(entity->GetRolloff(), 1.0f);
    EXPECT_FLOAT_EQ(entity->GetReferenceDistance(), 1.0f);
    EXPECT_FALSE(entity->GetLooping());
    EXPECT_STREQ(entity->GetSoundFilename(), "");
    // Without a file it holds a silent source of its own.
    ASSERT_NE(entity->GetSource(), nullptr);
    EXPECT_FALSE(entity->GetSource()->IsPlaying());
    EXPECT_TRUE(SoundSystem::GetInstance()->GetInstances().empty());
    // It never thinks.
    entity->ThinkFunction();
    EXPECT_FALSE(entity->GetThinkFunctionStatus());
}

TEST_F(SoundEntityTest, WithoutLoopingItPlaysOnceAndWithLoopingUntilItIsDeInitialised) {
    SoundEntity* once = Create<SoundEntity>(
        (std::string(kClip) + " Looping=\"0\" RollOfFactor=\"0.5\" MaxDistance=\"2500\" ReferenceDistance=\"50\"")
            .c_str(),
        VisVector_cl(10.0f, 20.0f, 30.0f));
    ASSERT_NE(once, nullptr);
    // Holding the source by shared pointer keeps it alive on its own, whatever the entity does
    // with it.
    std::shared_ptr<SoundSource> source = once->GetSource();
    ASSERT_NE(source, nullptr);
    EXPECT_EQ(source->GetType(), VOICE);
    EXPECT_EQ(source->GetPriority(), 0);
    EXPECT_FLOAT_EQ(source->GetRolloff(), 0.5f);
    EXPECT_FLOAT_EQ(source->GetMaxDistance(), 2500.0f);
    EXPECT_FLOAT_EQ(source->GetReferenceDistance(), 50.0f);
    float position[3] = {};
    alGetSource3f(source->GetALSource(), AL_POSITION, &position[0], &position[1], &position[2]);
    // The engine's z axis is up, OpenAL's is y: (10, 20, 30) becomes (10, 30, -20), with the
    // engine's y negated as the new z.
    EXPECT_EQ(position[0], 10.0f);
    EXPECT_EQ(position[1], 30.0f);
    EXPECT_EQ(position[2], -20.0f);
    EXPECT_TRUE(source->IsPlaying());
    EXPECT_FALSE(source->IsLooping());
    ASSERT_TRUE(WaitUntil([&] { return !Plays(*source); }));
    // Twenty more updates after the end must not start the clip again.
    for (int i = 0; i < 20; ++i)
        EXPECT_FALSE(Plays(*source));

    SoundEntity* looping = Create<SoundEntity>((std::string(kClip) + " Looping=\"TRUE\"").c_str());
    std::shared_ptr<SoundSource> loop = looping->GetSource();
    ASSERT_NE(loop, nullptr);
    EXPECT_TRUE(loop->IsLooping());
    // Longer than the clip: it plays on.
    const SoundData* first = loop->GetCurrentData();
    ASSERT_NE(first, nullptr);
    // Forty steps of at least 10 ms cover 400 ms or more, with the state checked at each step so
    // that a gap between two rounds would show.
    for (int i = 0; i < 40; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        EXPECT_TRUE(Plays(*loop));
    }
    // The local shared pointer lets the source be checked after the entity is gone; it must have
    // been stopped, not merely released.
    looping->Free();
    EXPECT_FALSE(loop->IsPlaying());
    EXPECT_FALSE(loop->IsLooping());
}

TEST_F(SoundEntityTest, AFileNameThatLeavesTheDataFoldersPlaysNothing) {
    // A path that climbs out of the folder, an absolute one, and one of the usual form with
    // nothing to play behind it. All three still give an entity with a source, but one without
    // data.
    for (const char* name : {"..\\..\\x.ogg", "/etc/passwd", "\\sound\\sfx\\none.ogg"}) {
        SCOPED_TRACE(name);
        SoundEntity* entity = Create<SoundEntity>((std::string("SoundFilename=\"") + name + "\"").c_str());
        ASSERT_NE(entity, nullptr);
        ASSERT_NE(entity->GetSource(), nullptr);
        EXPECT_FALSE(entity->GetSource()->IsPlaying());
        EXPECT_EQ(entity->GetSource()->GetCurrentData(), nullptr);
        entity->Free();
    }
}

TEST_F(SoundEntityTest, ItFollowsTheVoiceVolume) {
    SoundEntity* entity = Create<SoundEntity>((std::string(kClip) + " Looping=\"1\"").c_str());
    // A voice from its first volume change on: the sound volume leaves it alone.
    SignalRegistry::GetInstance()->Fire<float>(Signals::SetMasterVolume, 0.5f);
    SignalRegistry::GetInstance()->Fire<float>(Signals::SetSoundVolume, 0.2f);
    // Master 0.5 times voice 1.0. If the sound volume counted, this would be 0.1.
    EXPECT_FLOAT_EQ(entity->GetSource()->GetGain(), 0.5f);
    SignalRegistry::GetInstance()->Fire<float>(Signals::SetVoiceVolume, 0.6f);
    // 0.5 * 0.6 = 0.3.
    EXPECT_FLOAT_EQ(entity->GetSource()->GetGain(), 0.3f);
}

TEST_F(SoundEntityTest, TheArchiveRecordRoundTripsAndTheSoundStartsAgainFromTheBeginning) {
    SoundEntity* saved = Create<SoundEntity>(
        (std::string(kClip) + " Looping=\"1\" RollOfFactor=\"0.25\" MaxDistance=\"800\" ReferenceDistance=\"40\"")
            .c_str());
    // Waits until the clip has moved past its start, because the stored play time is later
    // expected to be above 0.
    ASSERT_TRUE(WaitUntil([&] { return Plays(*saved->GetSource()) && saved->GetSource()->GetTime() > 0.0f; }));
    std::vector<uint8_t> bytes;
    {
        // The archive is closed and destroyed within this block, so the bytes are complete before
        // they are read.
        VArchive out("entity", bytes);
        saved->Serialize(out);
        out.Close();
    }

    // Created without variables, so that the values checked below can come from the record alone.
    SoundEntity* loaded = Create<SoundEntity>(nullptr);
    VArchive in("entity", bytes.data(), bytes.size());
    loaded->Serialize(in);
    EXPECT_FALSE(in.IsError());
    EXPECT_EQ(in.GetRemainingBytes(), 0);
    EXPECT_STREQ(loaded->GetSoundFilename(), "\\sound\\sfx\\blip_1.ogg");
    EXPECT_TRUE(loaded->GetLooping());
    EXPECT_FLOAT_EQ(loaded->GetRolloff(), 0.25f);
    EXPECT_FLOAT_EQ(loaded->GetMaxDistance(), 800.0f);
    EXPECT_FLOAT_EQ(loaded->GetReferenceDistance(), 40.0f);
    EXPECT_GT(loaded->GetPlayTime(), 0.0f);
    // The deserialisation callback's InitFunction starts the file over.
    loaded->InitFunction();
    ASSERT_NE(loaded->GetSource(), nullptr);
    EXPECT_TRUE(loaded->GetSource()->IsLooping());
    SoundEntity* fresh = Create<SoundEntity>((std::string(kClip) + " Looping=\"1\"").c_str());
    // The fresh entity has just started. An equal time means that the loaded one started over too
    // and did not jump to its stored play time.
    EXPECT_FLOAT_EQ(loaded->GetSource()->GetTime(), fresh->GetSource()->GetTime());

    // Inside the editor, or without a source, the play time is 0.
    Vision::Editor.SetInEditor(true);
    std::vector<uint8_t> editorBytes;
    {
        VArchive out("entity", editorBytes);
        saved->Serialize(out);
        out.Close();
    }
    Vision::Editor.SetInEditor(false);
    float playTime = -1.0f;
    // The record ends with the play time as a float and the four-byte end marker, so the time
    // starts eight bytes before the end. It is copied because that position need not be aligned
    // for a float.
    std::memcpy(&playTime, editorBytes.data() + editorBytes.size() - 8, sizeof(playTime));
    EXPECT_EQ(playTime, 0.0f);
}

TEST_F(SoundEntityTest, StoredRecordsAreReadByVersionLengthAndBounds) {
    SoundEntity* entity = Create<SoundEntity>("SoundFilename=\"keep.ogg\" MaxDistance=\"123\"");
    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
        bool error;
        std::string fileName;
        float maxDistance;
    };
    std::vector<Case> cases;
    {
        // Layout of version 0: the engine entity's own record, the version and directly after it
        // the marker, with no fields in between.
        std::vector<uint8_t> bytes = BaseRecord();
        Append(bytes, int32_t(0));
        Append(bytes, VArchive::kEndMarker);
        cases.push_back({"version 0 keeps the fields and consumes the marker", bytes, false, "keep.ogg", 123.0f});
    }
    {
        // Layout of version 1: after the version come the name with its length in front, an
        // integer, four floats and the marker. The second float is the maximum distance, here 555,
        // and the last one the play time.
        std::vector<uint8_t> bytes = BaseRecord();
        Append(bytes, int32_t(1));
        Append(bytes, std::string(300, 'f'));
        Append(bytes, int32_t(0));
        for (float value : {1.0f, 555.0f, 1.0f, 0.0f})
            Append(bytes, value);
        // Some other number in place of the marker. It is read, since no bytes remain afterwards,
        // but it raises no error.
        Append(bytes, int32_t(12345));
        cases.push_back(
            {"a 300-byte name is cut to 255; the marker is not checked", bytes, false, std::string(255, 'f'), 555.0f});
    }
    {
        std::vector<uint8_t> bytes = BaseRecord();
        Append(bytes, int32_t(1));
        // Promises 1000 bytes where 12 follow. The load must fail before it changes the name or
        // the distance.
        Append(bytes, int32_t(1000));
        bytes.insert(bytes.end(), 12, 'x');
        cases.push_back({"a length beyond the archive fails the load", bytes, true, "keep.ogg", 123.0f});
    }
    {
        std::vector<uint8_t> bytes = BaseRecord();
        Append(bytes, int32_t(1));
        Append(bytes, std::string());
        Append(bytes, int32_t(1));
        for (float value : {1.0f, 9.0f, 1.0f, 0.0f})
            Append(bytes, value);
        Append(bytes, VArchive::kEndMarker);
        cases.push_back({"an empty name reads as empty", bytes, false, "", 9.0f});
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The entity is shared by all cases. Without this reset the third one would find the
        // 255-byte name and the 555 of the second instead of the values it expects to be kept.
        entity->SetVariable("SoundFilename", "keep.ogg");
        entity->SetVariable("MaxDistance", "123");
        // Drops earlier reports, so the count below belongs to this load: one for a failure, none
        // otherwise.
        TakeReports();
        VArchive in("entity", c.bytes.data(), c.bytes.size());
        entity->Serialize(in);
        EXPECT_EQ(in.IsError(), c.error);
        EXPECT_EQ(entity->GetSoundFilename(), c.fileName);
        EXPECT_FLOAT_EQ(entity->GetMaxDistance(), c.maxDistance);
        EXPECT_EQ(TakeReports().size(), c.error ? 1u : 0u);
        if (!c.error) {
            EXPECT_EQ(in.GetRemainingBytes(), 0);
        }
    }
}

TEST_F(SoundEntityTest, InsideTheEditorItMakesNoSource) {
    Vision::Editor.SetInEditor(true);
    SoundEntity* entity = Create<SoundEntity>(kClip);
    // Null, unlike the silent source that an entity without a file gets outside the editor. Free
    // must cope with that as well.
    EXPECT_EQ(entity->GetSource(), nullptr);
    entity->Free();
}
