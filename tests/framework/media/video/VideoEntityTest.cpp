/*
 * Checks how a VideoEntity puts its video's texture on the surfaces of a given name, gives them
 * back, and comes through saving and loading. The fixture builds a small world of static meshes
 * with such surfaces and a short silent clip, and the entities are created from strings of
 * variables. A running entity is listed in VideoManager. The scene-begin callback moves its video
 * on, while the entity's own ThinkFunction copies the position and notices the end, so tests drive
 * the two by hand.
 */
#include "media/video/VideoEntity.h"

#include "media/video/TheoraVideo.h"
#include "media/video/VideoManager.h"

#include "framework/game/EntityTestSupport.h"
#include "framework/media/video/VideoTestSupport.h"

#include <platform/base/VArchive.h>
#include <platform/base/VSerializationContext.h>
#include <platform/base/VTypeManager.h>
#include <platform/core/animation/VisModel_cl.h>
#include <platform/core/app/VisCallbackManager_cl.h>
#include <platform/core/render/VisTextureManager_cl.h>
#include <platform/core/scene/VisEntityTemplate_cl.h>
#include <platform/core/scene/VisGame_cl.h>
#include <platform/core/scene/VisVariableList_cl.h>
#include <platform/core/scene/VisWorld_cl.h>

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

using namespace QL;

namespace {

class VideoEntityTest : public gametest::EntityTest {
protected:
    void SetUp() override {
        EntityTest::SetUp();
        // The temporary folder becomes a data directory, so the entities can name the clip by its
        // path inside the data.
        m_folder = tltest::MakeTempDir("videoentity");
        ASSERT_TRUE(Vision::File.AddDataDirectory(m_folder.c_str()));
        ASSERT_EQ(0, system(("mkdir -p '" + m_folder + "/video'").c_str()));
        videogen::Options options;
        options.m_frames = 10;
        options.m_channels = 0;
        ASSERT_TRUE(videogen::WriteOgg(m_folder + "/video/clip.ogg", options));
        // The second surface, Frame, has another name and must keep its texture when VideoScreen
        // is switched.
        m_spScreenA = MakeModel("screenA", {{"VideoScreen", "a_dif.tga"}, {"Frame", ""}});
        m_spScreenB = MakeModel("screenB", {{"VideoScreen", "b_dif.tga"}});
        // Screen B has a base texture set on the surface, while screen A has only its material's.
        // Stopping a video therefore has two cases to restore: a texture to put back, and a
        // surface that had none set.
        m_spScreenB->GetSurface(0)->SetBaseTexture(m_spOwnB);
        // Two static objects share screen A's model: its surface is still taken once.
        for (VisModel_cl* pModel : {m_spScreenA.GetPtr(), m_spScreenB.GetPtr(), m_spScreenA.GetPtr()}) {
            auto spInstance = std::make_unique<VisStaticMeshInstance_cl>();
            spInstance->SetModel(pModel);
            Vision::GetWorld().AddStaticMeshInstance(std::move(spInstance));
        }
        // An instance without a model, which the search for surfaces has to pass over.
        Vision::GetWorld().AddStaticMeshInstance(std::make_unique<VisStaticMeshInstance_cl>());
        // One tick is one frame of the 25 Hz clip.
        Vision::Timer.SetFixedTimeStep(1.0f / 25.0f);
        Vision::Timer.Update(0.0f);
    }
    void TearDown() override {
        // The entities go first, while the manager that lists them and the world whose surfaces
        // they have switched still exist.
        FreeAllEntities();
        VideoManager::DestroyInstance();
        Vision::GetWorld().Empty();
        // Runs backwards because a removal shifts the entries behind it.
        for (int i = Vision::File.GetNumDataDirectories() - 1; i >= 0; --i)
            if (Vision::File.GetDataDirectory(i) == m_folder)
                Vision::File.RemoveDataDirectory(i);
        // The timer is shared by the whole process, so the step goes back to 1/60 s for the tests
        // that follow.
        Vision::Timer.SetFixedTimeStep(1.0f / 60.0f);
        EntityTest::TearDown();
    }

    // The model gets one surface per material, in the same order, which is what GetSurface(0) and
    // GetSurface(1) rely on. The caller must put the result into a smart pointer.
    static VisModel_cl* MakeModel(const char* name, std::vector<VisMeshData_cl::Material> materials) {
        VisModel_cl* model = new VisModel_cl(name);
        VisMeshData_cl mesh;
        mesh.m_materials = std::move(materials);
        model->SetMeshData(std::move(mesh));
        return model;
    }
    // The variables are written as name="value" pairs separated by spaces. The game keeps the
    // entity; the pointer is only borrowed and is null if the class is not a VideoEntity.
    static VideoEntity* Create(const std::string& variables) {
        return dynamic_cast<VideoEntity*>(
            Vision::Game.CreateEntity("VideoEntity", VisVector_cl(), nullptr, variables.c_str()));
    }
    VisSurface_cl* SurfaceA() const { return m_spScreenA->GetSurface(0); }
    VisSurface_cl* SurfaceB() const { return m_spScreenB->GetSurface(0); }
    // Compares by identity, so a second entity with the same variables does not count.
    static bool Listed(VideoEntity* entity) {
        for (const VSmartPtr<VideoEntity>& sp : VideoManager::GetInstance()->GetVideoEntities())
            if (sp.GetPtr() == entity)
                return true;
        return false;
    }

    std::string m_folder;
    VSmartPtr<VisModel_cl> m_spScreenA;
    VSmartPtr<VisModel_cl> m_spScreenB;
    // Made together with the fixture object, so it is ready when SetUp puts it on screen B.
    VSmartPtr<VTextureObject> m_spOwnB = Vision::TextureManager.CreateEmpty2DTextureObject("own_b", 4, 4);
};

// Starts at once and muted. There is no space at the end, so text added to it must begin with one.
// The path has a backslash although SetUp writes the file with a slash, so opening it also depends
// on the path being converted.
const char kPlaying[] = "m_csSurfaceName=\"VideoScreen\" m_csVideoFilename=\"video\\clip.ogg\" "
                        "m_bStartImmediately=\"TRUE\" m_bMuted=\"TRUE\"";

TEST_F(VideoEntityTest, TheVariablesFollowTheBaseEntitysWithTheirDefaults) {
    const VisVariableList_cl* list =
        VisVariableList_cl::GetListForType(Vision::GetTypeManager().GetType("VideoEntity"));
    ASSERT_NE(nullptr, list);
    struct Expected {
        const char* name;
        const char* description;
        int type;
        const char* defaultValue;
    };
    const Expected expected[] = {{"m_csSurfaceName", "Surface Name", VisVariable_cl::kTypeString, ""},
                                 {"m_csVideoFilename", "Video Filename", VisVariable_cl::kTypeString, ""},
                                 {"m_iTexWidth", "Texture width", VisVariable_cl::kTypeInt, "512"},
                                 {"m_iTexHeight", "Texture height", VisVariable_cl::kTypeInt, "512"},
                                 {"m_bLooping", "Looping", VisVariable_cl::kTypeBool, "TRUE"},
                                 {"m_bStartImmediately", "Start immediately", VisVariable_cl::kTypeBool, "FALSE"},
                                 {"m_bMuted", "Disable Sound", VisVariable_cl::kTypeBool, "FALSE"},
                                 {"m_bStayPaused", "Currently paused", VisVariable_cl::kTypeBool, "FALSE"},
                                 {"m_fCurrentPos", "Start position in seconds", VisVariable_cl::kTypeFloat, "0.0"}};
    const int count = list->GetCount();
    // Counted from the end of the list, so the test holds however many variables the base entity
    // puts in front. With nine expected entries, the first is at count - 9.
    const int first = count - static_cast<int>(std::size(expected));
    for (int i = 0; i < static_cast<int>(std::size(expected)); ++i) {
        const VisVariable_cl* variable = list->GetAt(first + i);
        SCOPED_TRACE(expected[i].name);
        EXPECT_STREQ(expected[i].name, variable->GetName());
        EXPECT_STREQ(expected[i].description, variable->GetDescription());
        EXPECT_EQ(expected[i].type, variable->GetType());
        EXPECT_STREQ(expected[i].defaultValue, variable->GetDefaultValue());
    }
    VideoEntity* entity = Create("m_csVideoFilename=\"video\\clip.ogg\"");
    // A number must be whole and take up the entire text: neither trailing letters nor a fraction
    // is cut off silently.
    EXPECT_FALSE(entity->SetVariable("m_iTexWidth", "12x"));
    EXPECT_FALSE(entity->SetVariable("m_iTexWidth", "1.5"));
    EXPECT_TRUE(entity->SetVariable("m_iTexWidth", "256"));
    EXPECT_EQ(256, entity->GetTextureWidth());
    // 63 characters are the longest name accepted, as fits a field of 64 bytes with its closing
    // zero; a longer one is refused and not shortened.
    EXPECT_FALSE(entity->SetVariable("m_csSurfaceName", std::string(64, 's').c_str()));
    EXPECT_TRUE(entity->SetVariable("m_csSurfaceName", std::string(63, 's').c_str()));
}

TEST_F(VideoEntityTest, StartSwitchesEverySurfaceOfTheNameAndStopGivesEachItsOwnBack) {
    // Read before the entity exists, since creating it already switches the surface.
    VTextureObject* ownA = SurfaceA()->GetBaseTextureObject();
    VideoEntity* entity = Create(kPlaying);
    ASSERT_FALSE(entity->IsFailed());
    ASSERT_NE(nullptr, entity->GetVideo());
    EXPECT_EQ(2, entity->GetReplacedSurfaceCount());
    VTextureObject* videoTexture = entity->GetVideo()->GetTexture();
    EXPECT_EQ(videoTexture, SurfaceA()->GetBaseTextureObject());
    EXPECT_EQ(videoTexture, SurfaceB()->GetBaseTextureObject());
    EXPECT_NE(videoTexture, m_spScreenA->GetSurface(1)->GetBaseTextureObject());
    EXPECT_EQ(512, videoTexture->GetTextureWidth());
    EXPECT_TRUE(Listed(entity));

    EXPECT_TRUE(entity->Stop());
    // Both checks are needed: setting screen A's old texture explicitly would pass the first, but
    // would leave the surface marked as having one set, which it did not have before.
    EXPECT_EQ(ownA, SurfaceA()->GetBaseTextureObject());
    EXPECT_FALSE(SurfaceA()->HasBaseTextureSet());
    EXPECT_EQ(m_spOwnB.GetPtr(), SurfaceB()->GetBaseTextureObject());
    EXPECT_FALSE(Listed(entity));
}

TEST_F(VideoEntityTest, WithoutStartImmediatelyTheSurfacesKeepTheirTextures) {
    // The clip is opened here but not started: the entity has not failed, yet it has switched no
    // surface and is not listed.
    VideoEntity* entity = Create("m_csSurfaceName=\"VideoScreen\" m_csVideoFilename=\"video\\clip.ogg\"");
    EXPECT_FALSE(entity->IsFailed());
    EXPECT_EQ(m_spOwnB.GetPtr(), SurfaceB()->GetBaseTextureObject());
    EXPECT_FALSE(SurfaceA()->HasBaseTextureSet());
    EXPECT_FALSE(Listed(entity));

    // The file is opened when the entity is created, so a missing one shows as a failure even
    // without a start.
    VideoEntity* broken = Create("m_csSurfaceName=\"VideoScreen\" m_csVideoFilename=\"video\\missing.ogg\"");
    EXPECT_TRUE(broken->IsFailed());
    EXPECT_EQ(nullptr, broken->GetVideo());
}

TEST_F(VideoEntityTest, CurrentlyPausedStartsSwapsAndPausesAtTheStartPosition) {
    VideoEntity* entity = Create(std::string(kPlaying) + " m_bStayPaused=\"TRUE\"");
    ASSERT_NE(nullptr, entity->GetVideo());
    EXPECT_TRUE(entity->IsPaused());
    EXPECT_TRUE(entity->GetVideo()->IsPaused());
    EXPECT_EQ(entity->GetVideo()->GetTexture(), SurfaceA()->GetBaseTextureObject());
    EXPECT_FLOAT_EQ(entity->GetVideo()->GetPosition(), entity->GetCurrentPosition());
    const float position = entity->GetVideo()->GetPosition();
    // A paused entity stays listed and is skipped.
    EXPECT_TRUE(Listed(entity));
    // This callback moves the videos of the listed entities on. The position must stay the same
    // because the entity is paused, although it is in the list.
    Vision::Callbacks.OnUpdateSceneBegin.TriggerCallbacks();
    EXPECT_FLOAT_EQ(position, entity->GetVideo()->GetPosition());
    // Pausing twice is refused with false.
    EXPECT_FALSE(entity->Pause());
}

TEST_F(VideoEntityTest, AnEndedClipIsStoppedByTheNextThink) {
    VideoEntity* entity = Create(std::string(kPlaying) + " m_bLooping=\"FALSE\"");
    ASSERT_NE(nullptr, entity->GetVideo());
    // Ten frames at one per round end well before 40 rounds, which only limit a clip that never
    // ends.
    for (int i = 0; i < 40 && !entity->GetVideo()->IsPaused(); ++i) {
        entity->ThinkFunction();
        // Think copies the video's position, so the two agree until the callback below moves the
        // video on.
        EXPECT_FLOAT_EQ(entity->GetVideo()->GetPosition(), entity->GetCurrentPosition());
        Vision::Callbacks.OnUpdateSceneBegin.TriggerCallbacks();
    }
    ASSERT_TRUE(entity->GetVideo()->IsPaused());
    // The end pauses the video alone. The entity stays listed and keeps the surfaces until its
    // next think, which stops it, gives the textures back and sets the position to zero.
    EXPECT_TRUE(Listed(entity));
    entity->ThinkFunction();
    EXPECT_FALSE(Listed(entity));
    EXPECT_FALSE(SurfaceA()->HasBaseTextureSet());
    EXPECT_EQ(m_spOwnB.GetPtr(), SurfaceB()->GetBaseTextureObject());
    EXPECT_FLOAT_EQ(0.0f, entity->GetCurrentPosition());
}

TEST_F(VideoEntityTest, AReloadedEntityTakesItsSurfacesAgainAndStartsAtItsStoredPosition) {
    // The DirectShow player seeks to the start position (the Theora player plays from where it is).
    const std::string data = m_folder + "/data";
    ASSERT_EQ(0, system(("mkdir -p '" + data + "/video'").c_str()));
    videogen::Options options;
    // Fifty frames are 2 s at 25 Hz, so the start position of 1.2 s lies inside the clip.
    options.m_frames = 50;
    options.m_channels = 0;
    ASSERT_TRUE(videogen::WriteAv(data + "/video/clip.avi", options, videogen::Container::kLosslessAvi));
    ASSERT_TRUE(Vision::File.AddDataDirectory(data.c_str()));

    VideoEntity* saved = Create("m_csSurfaceName=\"VideoScreen\" m_csVideoFilename=\"video\\clip.avi\" "
                                "m_bStartImmediately=\"TRUE\" m_bMuted=\"TRUE\" m_bLooping=\"FALSE\"");
    ASSERT_NE(nullptr, saved->GetVideo());
    // Saved straight away with no think in between, as a think would overwrite the value with the
    // video's own position.
    saved->SetVariable("m_fCurrentPos", "1.2");
    std::vector<uint8_t> bytes;
    {
        VArchive out("entity", bytes);
        saved->Serialize(out);
        out.Close();
    }
    saved->Free();
    // Freeing takes effect here. The surfaces must be back to normal before the loaded entity
    // takes them, or it would remember the old video's texture as their own.
    Vision::Game.FreeRemovedEntities();
    EXPECT_FALSE(SurfaceA()->HasBaseTextureSet());

    VisEntityTemplate_cl entityTemplate;
    entityTemplate.m_pszClassName = "VideoEntity";
    // Without the init call the entity has no video yet, as when a saved scene is loaded.
    // Serialize fills in the variables, and the callback after it opens and starts the video.
    entityTemplate.m_bCallInitFunction = false;
    VideoEntity* loaded = dynamic_cast<VideoEntity*>(Vision::Game.CreateEntity(entityTemplate));
    ASSERT_NE(nullptr, loaded);
    EXPECT_EQ(nullptr, loaded->GetVideo());
    VArchive in("entity", bytes.data(), bytes.size());
    loaded->Serialize(in);
    ASSERT_FALSE(in.IsError());
    loaded->OnDeserializationCallback(VSerializationContext());

    ASSERT_NE(nullptr, loaded->GetVideo());
    EXPECT_TRUE(Listed(loaded));
    EXPECT_FALSE(loaded->GetVideo()->IsPaused());
    EXPECT_EQ(loaded->GetVideo()->GetTexture(), SurfaceA()->GetBaseTextureObject());
    EXPECT_EQ(loaded->GetVideo()->GetTexture(), SurfaceB()->GetBaseTextureObject());
    // The clip is already running when it is read, so only a lower limit can be checked, with 1 ms
    // for rounding.
    EXPECT_GE(loaded->GetVideo()->GetPosition(), 1.2f - 1e-3f);
    loaded->Free();
    Vision::Game.FreeRemovedEntities();
    // TearDown removes only m_folder, so this second directory is taken out here, after the entity
    // using the clip has gone.
    for (int i = Vision::File.GetNumDataDirectories() - 1; i >= 0; --i)
        if (Vision::File.GetDataDirectory(i) == data)
            Vision::File.RemoveDataDirectory(i);
}

TEST_F(VideoEntityTest, TheArchiveRoundTripsAndVersionZeroKeepsEveryVariable) {
    VideoEntity* saved = Create(std::string(kPlaying) +
                                " m_iTexWidth=\"256\" m_iTexHeight=\"128\" m_bLooping=\"FALSE\" m_fCurrentPos=\"0.5\"");
    saved->Stop();
    // Stop has set the position back to zero, so it is set again for the archive.
    saved->SetVariable("m_fCurrentPos", "0.5");
    std::vector<uint8_t> bytes;
    {
        VArchive out("entity", bytes);
        saved->Serialize(out);
        out.Close();
    }
    // Created with the defaults, 512 x 512 and looping, so the values checked below can only come
    // from the archive.
    VideoEntity* loaded = Create("");
    VArchive in("entity", bytes.data(), bytes.size());
    loaded->Serialize(in);
    EXPECT_FALSE(in.IsError());
    // Nothing left over means that reading takes exactly the bytes that writing produced.
    EXPECT_EQ(0, in.GetRemainingBytes());
    EXPECT_STREQ("VideoScreen", loaded->GetSurfaceName());
    EXPECT_STREQ("video\\clip.ogg", loaded->GetVideoFilename());
    EXPECT_FALSE(loaded->IsLooping());
    EXPECT_TRUE(loaded->IsStartImmediately());
    EXPECT_TRUE(loaded->IsMuted());
    EXPECT_FLOAT_EQ(0.5f, loaded->GetCurrentPosition());
    EXPECT_EQ(256, loaded->GetTextureWidth());
    EXPECT_EQ(128, loaded->GetTextureHeight());

    // Version 0: the engine entity's record, the version, the marker.
    std::vector<uint8_t> base;
    {
        VisBaseEntity_cl* plain = Vision::Game.CreateEntity("VisBaseEntity_cl", VisVector_cl());
        VArchive out("base", base);
        plain->Serialize(out);
        out.Close();
        plain->Free();
    }
    // Each value is added as its four bytes in memory. With version 0 no variables follow, so the
    // entity must keep those of the previous load.
    for (int32_t value : {0, 0x00A1A1A1}) {
        const uint8_t* p = reinterpret_cast<const uint8_t*>(&value);
        base.insert(base.end(), p, p + 4);
    }
    VArchive old("entity", base.data(), base.size());
    loaded->Serialize(old);
    EXPECT_FALSE(old.IsError());
    EXPECT_EQ(0, old.GetRemainingBytes());
    EXPECT_STREQ("VideoScreen", loaded->GetSurfaceName());
    EXPECT_EQ(256, loaded->GetTextureWidth());

    // A text longer than the bytes left fails the load and leaves the fields.
    std::vector<uint8_t> broken(base.begin(), base.end() - 8);
    for (int32_t value : {1, 1000})
        broken.insert(broken.end(), reinterpret_cast<const uint8_t*>(&value),
                      reinterpret_cast<const uint8_t*>(&value) + 4);
    // Empties the list of reports, so the count below covers only the failed load.
    TakeReports();
    VArchive bad("entity", broken.data(), broken.size());
    loaded->Serialize(bad);
    EXPECT_TRUE(bad.IsError());
    EXPECT_EQ(1u, TakeReports().size());
    EXPECT_STREQ("video\\clip.ogg", loaded->GetVideoFilename());
}

} // namespace
