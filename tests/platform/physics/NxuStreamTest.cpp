/*
 * Tests the path from a collection file through its description to live actors and cloths. The
 * fixture writes XML into a temporary folder registered as a data directory; loadCollection parses
 * it into scene descriptions, instantiateCollection builds objects from them in gScene, and
 * releaseCollection frees the description. Faulty files must fail at loading, with one log line
 * and no change to the scene.
 */
#include "PhysicsTestSupport.h"

#include <platform/physics/NxCloth.h>
#include <platform/physics/NxPhysicsSDK.h>
#include <platform/physics/NxuStream.h>

#include <memory>
#include <string>
#include <vector>

namespace physicstest {
namespace {

// Two actors share the name "post" on purpose, to test lookup by name, and the empty second scene
// must still count as a scene.
const char kCollection[] = R"(<?xml version="1.0"?>
<physicscollection version="1">
  <scene>
    <actor name="post" type="static" position="100 0 0" orientation="90 0 0">
      <box position="0 0 50" size="10 20 100" group="8" material="2"/>
      <sphere position="0 0 120" radius="5"/>
    </actor>
    <actor name="arm" type="kinematic" position="0 0 100" density="2">
      <capsule p0="0 0 0" p1="30 0 0" radius="4" group="12"/>
    </actor>
    <actor name="post" type="dynamic" position="0 300 0">
      <sphere radius="10"/>
    </actor>
    <cloth name="sheet">
      <vertices>0 0 0, 10 0 0, 0 10 0, 10 10 0</vertices>
      <triangles>0 1 3 0 3 2</triangles>
    </cloth>
  </scene>
  <scene/>
</physicscollection>
)";

class NxuStreamTest : public PhysicsTest {
protected:
    void SetUp() override {
        PhysicsTest::SetUp();
        m_folder = tltest::MakeTempDir("collections");
        ASSERT_TRUE(VisFile_cl::AddDataDirectory(m_folder.c_str()));
        Write("PhysX/test.nxb", kCollection);
    }
    void TearDown() override {
        // Runs backwards because a removal shifts the entries after it.
        for (int i = VisFile_cl::GetNumDataDirectories() - 1; i >= 0; --i)
            if (VisFile_cl::GetDataDirectory(i) == m_folder)
                VisFile_cl::RemoveDataDirectory(i);
        PhysicsTest::TearDown();
    }
    void Write(const std::string& relative, const std::string& text) {
        tltest::WriteTextFile(m_folder + "/" + relative, text);
    }
    static int LinesContaining(const std::string& text) {
        int count = 0;
        for (const std::string& line : Vision::EngineLog.GetLines())
            count += line.find(text) != std::string::npos ? 1 : 0;
        return count;
    }

    std::string m_folder;
};

TEST_F(NxuStreamTest, ACollectionDescribesItsActorsAndClothsInFileOrderAndEachInstantiationMakesFreshOnes) {
    // The path differs from the written file in case and in its slash, yet must find it. The
    // content is XML although FT_BINARY is passed.
    NxuPhysicsCollection* collection = loadCollection("physx\\TEST.nxb", FT_BINARY);
    ASSERT_NE(collection, nullptr);
    ASSERT_EQ(collection->getSceneCount(), 2);
    const NxuSceneDesc& scene = *collection->getScene(0);
    ASSERT_EQ(scene.actors.size(), 3u);
    EXPECT_EQ(scene.actors[0].name, "post");
    EXPECT_EQ(scene.actors[1].name, "arm");
    EXPECT_EQ(scene.actors[2].bodyType, NX_ACTOR_DYNAMIC);
    const NxShapeDesc& box = scene.actors[0].shapes[0];
    EXPECT_EQ(box.type, NX_SHAPE_BOX);
    // Sizes in the file are full edges and the description holds halves: 10 20 100 becomes 5 10
    // 50.
    EXPECT_TRUE(box.dimensions.IsEqual(VisVector_cl(5.0f, 10.0f, 50.0f), 1e-5f));
    EXPECT_EQ(box.group, 8);
    EXPECT_EQ(box.materialIndex, 2);
    const NxShapeDesc& capsule = scene.actors[1].shapes[0];
    // The capsule runs from p0 at 0 to p1 at 30 along x, so its centre is 15 and its half height
    // 15, without the radius. Its own axis is z, so the local orientation must turn z onto x.
    EXPECT_TRUE(capsule.localPosition.IsEqual(VisVector_cl(15.0f, 0.0f, 0.0f), 1e-5f));
    EXPECT_FLOAT_EQ(capsule.halfHeight, 15.0f);
    EXPECT_TRUE((capsule.localOrientation * VisVector_cl(0.0f, 0.0f, 1.0f)).IsEqual(VisVector_cl(1, 0, 0), 1e-5f));
    ASSERT_EQ(scene.cloths.size(), 1u);
    EXPECT_EQ(scene.cloths[0].vertices.size(), 4u);
    EXPECT_EQ(scene.cloths[0].triangles, (std::vector<unsigned int>{0, 1, 3, 0, 3, 2}));

    const int before = gScene->getNbActors();
    // Instantiating twice gives 2 × 3 actors and two separate cloths. The collection is released
    // before the checks, so what it created must live on without it.
    ASSERT_TRUE(instantiateCollection(collection, *gPhysicsSDK, gScene));
    ASSERT_TRUE(instantiateCollection(collection, *gPhysicsSDK, gScene));
    releaseCollection(collection);
    ASSERT_EQ(gScene->getNbActors(), before + 6);
    ASSERT_EQ(gScene->getNbCloths(), 2);
    EXPECT_NE(gScene->getCloths()[0], gScene->getCloths()[1]);
    EXPECT_STREQ(gScene->getCloths()[1]->getName(), "sheet");

    NxActor* const* actors = gScene->getActors() + before;
    // Four actors are called "post" by now, two from each instantiation, and the lookup returns
    // the first one made.
    EXPECT_EQ(FindSceneActorByName(gScene, "post"), actors[0]);
    EXPECT_EQ(FindSceneActorByName(gScene, "nothing"), nullptr);
    EXPECT_FALSE(actors[0]->isDynamic());
    EXPECT_TRUE(actors[0]->getGlobalPosition().IsEqual(VisVector_cl(100.0f, 0.0f, 0.0f), 1e-4f));
    EXPECT_EQ(actors[0]->getNbShapes(), 2);
    EXPECT_EQ(actors[0]->getShape(0)->getGroup(), 8);
    EXPECT_TRUE(actors[1]->readBodyFlag(NX_BF_KINEMATIC));
    EXPECT_EQ(actors[1]->getShape(0)->getGroup(), 12);
    EXPECT_TRUE(actors[2]->isDynamic());
    EXPECT_FALSE(actors[2]->readBodyFlag(NX_BF_KINEMATIC));
    EXPECT_GT(actors[2]->getMass(), 0.0f);
    // The box turns with its actor: its 20 cm edge lies along x.
    NxActor* ball = Ball(VisVector_cl(109.0f, 0.0f, 50.0f), 2.0f);
    Frames(1);
    EXPECT_TRUE(Touching(ball->getBody(), actors[0]->getShape(0)->getCollisionObject()));
}

TEST_F(NxuStreamTest, AKinematicCollectionActorPushesTheBallItMovesInto) {
    Write("PhysX/part.nxb", R"(<physicscollection version="1"><scene>
        <actor name="Hips" type="kinematic" position="-30 0 0"><box size="20 20 20"/></actor>
        </scene></physicscollection>)");
    NxuPhysicsCollection* collection = loadCollection("PhysX//part.nxb", FT_BINARY);
    ASSERT_NE(collection, nullptr);
    instantiateCollection(collection, *gPhysicsSDK, gScene);
    releaseCollection(collection);
    NxActor* part = FindSceneActorByName(gScene, "Hips");
    ASSERT_NE(part, nullptr);
    NxActor* ball = Ball(VisVector_cl(0.0f, 0.0f, 0.0f));
    for (int frame = 1; frame <= 30; ++frame) {
        // The target must be set anew before each frame. Moving 2 cm per 1/60 s amounts to 120
        // cm/s, the velocity checked below, and the last target is -30 + 60 = 30.
        part->moveGlobalPosition(VisVector_cl(-30.0f + 2.0f * frame, 0.0f, 0.0f));
        Frames(1);
    }
    EXPECT_NEAR(part->getGlobalPosition().x, 30.0f, 1e-3f);
    EXPECT_NEAR(part->getLinearVelocity().x, 120.0f, 1.0f);
    // The box's front face ends at 40, so a ball that had been passed through would still be near
    // 0.
    EXPECT_GT(ball->getGlobalPosition().x, 20.0f);
    EXPECT_GT(ball->getLinearVelocity().x, 60.0f);
}

TEST_F(NxuStreamTest, EveryFaultyCollectionIsRefusedWithOneLogLineNamingTheFile) {
    const std::string full = kCollection;
    // One fault per entry; empty content means that no file is written. In the cloth entries,
    // "index" uses vertex 3 of 0 to 2, "unused" has a fourth vertex in no triangle, and "triple"
    // lists 8 numbers, which do not divide into points of three.
    struct Case {
        const char* path;
        std::string content;
    } cases[] = {
        {"PhysX/missing.nxb", ""},
        {"../PhysX/test.nxb", ""},
        {"PhysX/../../x.nxb", ""},
        {"/etc/passwd", ""},
        {"PhysX/truncated.nxb", full.substr(0, full.size() / 2)},
        {"PhysX/notxml.nxb", "\x01\x02 this is no XML"},
        {"PhysX/root.nxb", "<collection version=\"1\"><scene/></collection>"},
        {"PhysX/version.nxb", "<physicscollection version=\"2\"><scene/></physicscollection>"},
        {"PhysX/noscene.nxb", "<physicscollection version=\"1\"/>"},
        {"PhysX/element.nxb", "<physicscollection version=\"1\"><scene><joint/></scene></physicscollection>"},
        {"PhysX/noshape.nxb",
         "<physicscollection version=\"1\"><scene><actor name=\"a\" type=\"static\"/></scene></physicscollection>"},
        {"PhysX/type.nxb", "<physicscollection version=\"1\"><scene><actor name=\"a\" type=\"soft\"><sphere "
                           "radius=\"1\"/></actor></scene></physicscollection>"},
        {"PhysX/nan.nxb", "<physicscollection version=\"1\"><scene><actor name=\"a\" type=\"static\" position=\"0 "
                          "nan 0\"><sphere radius=\"1\"/></actor></scene></physicscollection>"},
        {"PhysX/group.nxb", "<physicscollection version=\"1\"><scene><actor name=\"a\" type=\"static\"><sphere "
                            "radius=\"1\" group=\"32\"/></actor></scene></physicscollection>"},
        {"PhysX/size.nxb", "<physicscollection version=\"1\"><scene><actor name=\"a\" type=\"static\"><box size=\"1 "
                           "0 1\"/></actor></scene></physicscollection>"},
        {"PhysX/index.nxb", "<physicscollection version=\"1\"><scene><cloth name=\"c\"><vertices>0 0 0 1 0 0 0 1 "
                            "0</vertices><triangles>0 1 3</triangles></cloth></scene></physicscollection>"},
        {"PhysX/unused.nxb", "<physicscollection version=\"1\"><scene><cloth name=\"c\"><vertices>0 0 0 1 0 0 0 1 0 "
                             "5 5 5</vertices><triangles>0 1 2</triangles></cloth></scene></physicscollection>"},
        {"PhysX/triple.nxb", "<physicscollection version=\"1\"><scene><cloth name=\"c\"><vertices>0 0 0 1 0 0 0 "
                             "1</vertices><triangles>0 1 2</triangles></cloth></scene></physicscollection>"},
    };
    for (const Case& c : cases) {
        if (!c.content.empty())
            Write(c.path, c.content);
        // Cleared for each case, so the count of one covers this load alone and catches both a
        // silent failure and a doubled message.
        Vision::EngineLog.Clear();
        const int actors = gScene->getNbActors();
        EXPECT_EQ(loadCollection(c.path, FT_XML), nullptr) << c.path;
        EXPECT_EQ(Vision::EngineLog.GetLines().size(), 1u) << c.path;
        EXPECT_EQ(LinesContaining(std::string("'") + c.path + "'"), 1) << c.path;
        EXPECT_EQ(gScene->getNbActors(), actors);
    }
    // Null is accepted by both calls: instantiation reports false and the release has nothing to
    // do.
    EXPECT_FALSE(instantiateCollection(nullptr, *gPhysicsSDK, gScene));
    releaseCollection(nullptr);
}

} // namespace
} // namespace physicstest
