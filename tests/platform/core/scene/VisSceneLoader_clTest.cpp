/*
 * Loads scene files through the engine and checks the resulting world, the log lines and the order
 * of callbacks. A load announces itself, reads and checks the file, replaces the old world,
 * creates the objects in document order with progress reports, and initialises the entities at the
 * end. A file that fails the first checks leaves the current world alone, while a bad element
 * costs one log line and the load goes on. Test entities and the callback log write into one
 * shared trace, so their order relative to each other can be compared. Scenes come from fixture
 * files or from text written to a temporary folder.
 */
#include "platform/core/EntityTestSupport.h"
#include "platform/core/scene/SceneTestSupport.h"

#include <platform/base/VTypeManager.h>
#include <platform/base/VisionBase.h>
#include <platform/core/animation/VisModel_cl.h>
#include <platform/core/app/VisEngineLog_cl.h>
#include <platform/core/app/VisFile_cl.h>
#include <platform/core/scene/VisBaseEntity_cl.h>
#include <platform/core/scene/VisGame_cl.h>
#include <platform/core/scene/VisSceneLoader_cl.h>
#include <platform/core/scene/VisWorld_cl.h>

#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace {

using Trace = std::vector<std::string>;

// The loader's own log lines; the fixture's entity models are placeholders, so the model cache's
// "Model load failed" lines are left out.
std::vector<std::string> LoaderLines() {
    std::vector<std::string> lines;
    // With a start position of 0, rfind can match only at the beginning of the line, so this is a
    // plain prefix test.
    for (const std::string& line : Vision::EngineLog.GetLines())
        if (line.rfind("Model load failed", 0) != 0)
            lines.push_back(line);
    return lines;
}

// Compares each component on its own, so a failure names the axis. The label is needed because the
// reported line is inside this helper and not in the test.
void ExpectNear(const VisVector_cl& actual, const VisVector_cl& expected, const char* szWhat) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f) << szWhat;
    EXPECT_NEAR(actual.y, expected.y, 1e-3f) << szWhat;
    EXPECT_NEAR(actual.z, expected.z, 1e-3f) << szWhat;
}

void ExpectBox(const VisBoundingBox_cl& box, const VisVector_cl& vMin, const VisVector_cl& vMax, const char* szWhat) {
    ExpectNear(box.m_vMin, vMin, szWhat);
    ExpectNear(box.m_vMax, vMax, szWhat);
}

// Returns the keys in index order, so comparing the whole list checks document order and the
// number of objects together.
std::vector<std::string> StaticKeys() {
    std::vector<std::string> keys;
    for (int i = 0; i < Vision::World.GetStaticMeshInstanceCount(); ++i)
        keys.push_back(Vision::World.GetStaticMeshInstance(i)->GetObjectKey());
    return keys;
}

std::vector<std::string> SceneEntityKeys() {
    std::vector<std::string> keys;
    for (VisBaseEntity_cl* pEntity : Vision::World.GetSceneEntities())
        keys.push_back(pEntity->GetObjectKey());
    return keys;
}

// Adds up the shapes of all static objects, which is enough for scenes where a skipped shape must
// leave its object in place.
int ShapeCount() {
    int iCount = 0;
    for (int i = 0; i < Vision::World.GetStaticMeshInstanceCount(); ++i)
        iCount += Vision::World.GetStaticMeshInstance(i)->GetCollisionShapeCount();
    return iCount;
}

// Gives each test an empty world, a clean log and two data folders: the fixture scenes and a
// temporary one for inline text. World, file system, log and the entity hooks are global, so
// whatever a test sets there has to be undone in TearDown.
class SceneLoaderTest : public testing::Test {
protected:
    void SetUp() override {
        // The world and the remaining entities go before the data folders are replaced and the
        // trace is attached, so leftovers from an earlier test do not write into this one.
        ClearScene();
        Vision::World.Empty();
        Vision::File.RemoveAllDataDirectories();
        ASSERT_TRUE(Vision::File.AddDataDirectory(tltest::FixturePath("scenes").c_str()));
        m_inlineDir = tltest::MakeTempDir("scenes");
        ASSERT_TRUE(Vision::File.AddDataDirectory(m_inlineDir.c_str()));
        SceneTestEntity::s_pTrace = &m_trace;
        SceneTestEntity::s_onInit = nullptr;
        // Cleared last, so lines written by the set-up do not count as loader output.
        Vision::EngineLog.Clear();
    }
    void TearDown() override {
        // The hook may hold references to locals of a test that has already returned, so it goes
        // first. The trace pointer stays until the world and the scene are emptied, because
        // de-initialised entities still write to it.
        SceneTestEntity::s_onInit = nullptr;
        Vision::World.Empty();
        ClearScene();
        SceneTestEntity::s_pTrace = nullptr;
        Vision::File.RemoveAllDataDirectories();
    }

    // A scene file whose elements start on line 3.
    void WriteInline(const std::string& elements) {
        tltest::WriteTextFile(m_inlineDir + "/Inline.vscene",
                              "<?xml version=\"1.0\" encoding=\"iso-8859-15\"?>\n<scene version=\"1\">\n" + elements +
                                  "\n</scene>\n");
    }

    // Gives null both when no entity has the key and when the one found is of another class, so
    // tests must check the result before using it.
    static SceneTestEntity* Entity(const char* szKey) {
        return dynamic_cast<SceneTestEntity*>(Vision::Game.SearchEntity(szKey));
    }

    Trace m_trace;
    std::string m_inlineDir;
};

TEST_F(SceneLoaderTest, BuildsStaticObjectsLightsAndFogInDocumentOrder) {
    ASSERT_TRUE(Vision::LoadWorld("Court.vscene"));
    EXPECT_EQ(LoaderLines(), std::vector<std::string>());
    EXPECT_STREQ(Vision::World.GetSceneFileName(), "Court.vscene");

    EXPECT_TRUE(Vision::World.IsLinearDepthFogEnabled());
    EXPECT_FLOAT_EQ(Vision::World.GetLinearDepthFogStart(), 500.0f);
    EXPECT_FLOAT_EQ(Vision::World.GetLinearDepthFogEnd(), 8000.0f);
    EXPECT_EQ(Vision::World.GetLinearDepthFogColor(), VColorRef(10, 20, 30));

    // The indices used below follow this order, so a change to the fixture's element order would
    // shift them.
    EXPECT_EQ(StaticKeys(), (std::vector<std::string>{"Floor", "post", "rail", "marker", "cone1", "stand"}));
    const VisStaticMeshInstance_cl* pFloor = Vision::World.GetStaticMeshInstance(0);
    EXPECT_EQ(pFloor->GetUniqueID(), 0x10u);
    EXPECT_STREQ(pFloor->GetModelFileName(), "Models\\floor.model");
    ASSERT_EQ(pFloor->GetCollisionShapeCount(), 1);
    const VisStaticCollisionShape_cl* pFloorBox = pFloor->GetCollisionShape(0);
    EXPECT_EQ(pFloorBox->GetShapeType(), VisStaticCollisionShape_cl::Box);
    ExpectNear(pFloorBox->GetSize(), VisVector_cl(400, 200, 10), "floor size");
    EXPECT_EQ(pFloorBox->GetMaterial(), 1);
    EXPECT_EQ(pFloorBox->GetCollisionGroup(), 3);
    EXPECT_EQ(pFloor->GetCollisionShape(1), nullptr);
    // The box is 400 x 200 x 10 and its top lies at z = 0, so its centre is at z = -5, below the
    // object's origin. The bounds therefore have to include the shape's own offset.
    ExpectBox(pFloor->GetBoundingBox(), VisVector_cl(-200, -100, -10), VisVector_cl(200, 100, 0), "floor box");

    // Turned by a heading of 90: local x is world +y. Shape defaults: material 0, group 0.
    const VisStaticMeshInstance_cl* pPost = Vision::World.GetStaticMeshInstance(1);
    // The largest 64-bit value has to survive loading, so the id must be read as unsigned and at
    // full width.
    EXPECT_EQ(pPost->GetUniqueID(), UINT64_MAX);
    ExpectNear(pPost->GetOrientation(), VisVector_cl(90, 0, 0), "post orientation");
    ExpectNear(pPost->GetRotationMatrix().GetColumn(0), VisVector_cl(0, 1, 0), "post direction");
    ASSERT_EQ(pPost->GetCollisionShapeCount(), 2);
    EXPECT_EQ(pPost->GetCollisionShape(0)->GetMaterial(), 0);
    EXPECT_EQ(pPost->GetCollisionShape(0)->GetCollisionGroup(), 0);
    EXPECT_EQ(pPost->GetCollisionShape(1)->GetShapeType(), VisStaticCollisionShape_cl::Sphere);
    EXPECT_FLOAT_EQ(pPost->GetCollisionShape(1)->GetRadius(), 5.0f);
    EXPECT_EQ(pPost->GetCollisionShape(1)->GetMaterial(), 2);
    EXPECT_EQ(pPost->GetCollisionShape(1)->GetCollisionGroup(), 31);
    // The bounds are taken in world space over both shapes together. After the turn by 90 an
    // extent along the object's local x shows up along y, which is why y reaches further than x
    // does around the post.
    ExpectBox(pPost->GetBoundingBox(), VisVector_cl(95, -5, 0), VisVector_cl(105, 20, 125), "post box");

    // Pitched by 90, the capsule's local z axis lies along world x.
    const VisStaticMeshInstance_cl* pRail = Vision::World.GetStaticMeshInstance(2);
    ASSERT_EQ(pRail->GetCollisionShapeCount(), 1);
    EXPECT_EQ(pRail->GetCollisionShape(0)->GetShapeType(), VisStaticCollisionShape_cl::Capsule);
    EXPECT_FLOAT_EQ(pRail->GetCollisionShape(0)->GetHeight(), 40.0f);
    // The capsule's height includes its round caps: 40 in all gives x from -20 to 20, without
    // another radius at each end. The spread of 5 on either side in y and z is the radius.
    ExpectBox(pRail->GetBoundingBox(), VisVector_cl(-20, 45, 15), VisVector_cl(20, 55, 25), "rail box");

    // Without shapes, or with a mesh only, the box is the point at the position.
    ExpectBox(Vision::World.GetStaticMeshInstance(3)->GetBoundingBox(), VisVector_cl(7, 8, 9), VisVector_cl(7, 8, 9),
              "marker box");
    const VisStaticMeshInstance_cl* pStand = Vision::World.GetStaticMeshInstance(5);
    ASSERT_EQ(pStand->GetCollisionShapeCount(), 1);
    EXPECT_EQ(pStand->GetCollisionShape(0)->GetShapeType(), VisStaticCollisionShape_cl::Mesh);
    EXPECT_EQ(pStand->GetCollisionShape(0)->GetMaterial(), 4);
    EXPECT_EQ(pStand->GetCollisionShape(0)->GetCollisionGroup(), 7);
    ExpectBox(pStand->GetBoundingBox(), VisVector_cl(0, -300, 0), VisVector_cl(0, -300, 0), "stand box");

    ASSERT_EQ(Vision::World.GetLightSourceCount(), 3);
    const VisLightSource_cl* pSun = Vision::World.GetLightSource(0);
    EXPECT_STREQ(pSun->GetObjectKey(), "Sun");
    EXPECT_EQ(pSun->GetType(), VIS_LIGHT_DIRECTED);
    // The direction is kept as written and not normalised, hence the length of 2.
    ExpectNear(pSun->GetDirection(), VisVector_cl(0, 0, -2), "sun direction");
    EXPECT_EQ(pSun->GetColor(), VColorRef(255, 250, 240));
    EXPECT_FLOAT_EQ(pSun->GetMultiplier(), 0.5f);
    EXPECT_TRUE(pSun->GetCastShadows());
    const VisLightSource_cl* pLamp = Vision::World.GetLightSource(1);
    EXPECT_EQ(pLamp->GetType(), VIS_LIGHT_POINT);
    ExpectNear(pLamp->GetPosition(), VisVector_cl(0, 0, 300), "lamp position");
    ExpectNear(pLamp->GetDirection(), VisVector_cl(0, 0, -1), "lamp direction");
    EXPECT_EQ(pLamp->GetColor(), VColorRef(255, 255, 255));
    EXPECT_FLOAT_EQ(pLamp->GetMultiplier(), 1.0f);
    EXPECT_FLOAT_EQ(pLamp->GetRadius(), 1000.0f);
    EXPECT_FLOAT_EQ(pLamp->GetProjectionAngle(), 45.0f);
    EXPECT_FALSE(pLamp->GetCastShadows());
    const VisLightSource_cl* pSpot = Vision::World.GetLightSource(2);
    EXPECT_EQ(pSpot->GetType(), VIS_LIGHT_SPOTLIGHT);
    EXPECT_FLOAT_EQ(pSpot->GetRadius(), 250.0f);
    EXPECT_FLOAT_EQ(pSpot->GetProjectionAngle(), 30.0f);
}

TEST_F(SceneLoaderTest, FindsStaticObjectsAndLightsByKeyAndId) {
    ASSERT_TRUE(Vision::LoadWorld("Court.vscene"));
    VisWorld_cl& world = Vision::World;
    // Static objects and lights are found without regard to case, unlike entities, whose keys must
    // match exactly. Keys without a match and a null key both give null.
    EXPECT_EQ(world.SearchStaticMeshInstance("FLOOR"), world.GetStaticMeshInstance(0));
    EXPECT_EQ(world.SearchStaticMeshInstance("CONE1"), world.GetStaticMeshInstance(4));
    EXPECT_EQ(world.SearchStaticMeshInstance("cone2"), nullptr);
    EXPECT_EQ(world.SearchStaticMeshInstance(nullptr), nullptr);
    EXPECT_EQ(world.FindStaticMeshInstance(0x10), world.GetStaticMeshInstance(0));
    EXPECT_EQ(world.FindStaticMeshInstance(UINT64_MAX), world.GetStaticMeshInstance(1));
    EXPECT_EQ(world.FindStaticMeshInstance(12), world.GetStaticMeshInstance(4));
    EXPECT_EQ(world.FindStaticMeshInstance(0), nullptr);
    EXPECT_EQ(world.FindStaticMeshInstance(13), nullptr);
    // Six objects were loaded, so 5 is the last valid index; -1 and 6 give null on either side of
    // it.
    EXPECT_EQ(world.GetStaticMeshInstance(-1), nullptr);
    EXPECT_EQ(world.GetStaticMeshInstance(6), nullptr);
    EXPECT_EQ(world.SearchLightSource("sun"), world.GetLightSource(0));
    EXPECT_EQ(world.SearchLightSource("LAMP"), world.GetLightSource(1));
    EXPECT_EQ(world.SearchLightSource("moon"), nullptr);
    EXPECT_EQ(world.GetLightSource(3), nullptr);

    // The game set-up configures the first shape after loading.
    VisStaticCollisionShape_cl* pShape = world.SearchStaticMeshInstance("floor")->GetCollisionShape(0);
    pShape->SetMaterial(5);
    EXPECT_TRUE(pShape->SetCollisionGroup(0));
    EXPECT_TRUE(pShape->SetCollisionGroup(31));
    // A group must lie between 0 and 31. A refused call changes nothing, so the 31 set before it
    // is still there at the end, and reading it through the world shows that the shape itself was
    // changed and not a copy.
    EXPECT_FALSE(pShape->SetCollisionGroup(32));
    EXPECT_FALSE(pShape->SetCollisionGroup(-1));
    EXPECT_EQ(world.GetStaticMeshInstance(0)->GetCollisionShape(0)->GetMaterial(), 5);
    EXPECT_EQ(world.GetStaticMeshInstance(0)->GetCollisionShape(0)->GetCollisionGroup(), 31);
}

TEST_F(SceneLoaderTest, CreatesEveryEntityBeforeInitialisingThemParentsFirst) {
    std::vector<std::string> missingAtInit;
    // The hook runs inside each entity's init call. It looks up all four keys every time, so an
    // entity created only after the first init would be reported as missing.
    SceneTestEntity::s_onInit = [&](SceneTestEntity* pEntity) {
        for (const char* szKey : {"home", "home_cap", "home_cap_pin", "away"})
            if (!Vision::Game.SearchEntity(szKey))
                missingAtInit.push_back(std::string(pEntity->GetObjectKey()) + " misses " + szKey);
        if (pEntity->GetParent())
            m_trace.push_back(std::string(pEntity->GetObjectKey()) + ".parent " +
                              static_cast<VisObject3D_cl*>(pEntity->GetParent())->GetObjectKey());
        m_trace.push_back(std::string(pEntity->GetObjectKey()) + ".blueprint " + pEntity->m_szBlueprint);
    };
    ASSERT_TRUE(Vision::LoadWorld("Court.vscene"));

    // The order is depth first, a parent before its children and siblings as in the document. The
    // parent link and the variables are already in place when init runs, which the ".parent" and
    // ".blueprint" entries show.
    EXPECT_EQ(m_trace, (Trace{"home.init", "home.blueprint Player", "home_cap.init", "home_cap.parent home",
                              "home_cap.blueprint Cap", "home_cap_pin.init", "home_cap_pin.parent home_cap",
                              "home_cap_pin.blueprint ", "away.init", "away.blueprint Player"}))
        << "variables are written before InitFunction and without VIS_MSG_VARIABLE_CHANGED";
    // The message is built only when the check fails, so front() is not called on an empty list.
    EXPECT_TRUE(missingAtInit.empty()) << missingAtInit.front();
    EXPECT_EQ(SceneEntityKeys(), (std::vector<std::string>{"home", "home_cap", "home_cap_pin", "away"}));

    SceneTestEntity* pHome = Entity("home");
    ASSERT_NE(pHome, nullptr);
    EXPECT_EQ(pHome->m_iInitCount, 1);
    EXPECT_EQ(pHome->m_team, "home");
    EXPECT_STREQ(pHome->GetModelFileName(), "Models\\arrow\\x.model");
    ExpectNear(pHome->GetPosition(), VisVector_cl(100, 0, 0), "home position");

    // Nested placements are relative to the parent: heading 90 turns local x to world +y.
    SceneTestEntity* pCap = Entity("home_cap");
    ASSERT_NE(pCap, nullptr);
    EXPECT_EQ(pCap->GetParent(), pHome);
    ExpectNear(pCap->GetLocalPosition(), VisVector_cl(10, 0, 5), "cap local position");
    ExpectNear(pCap->GetLocalOrientation(), VisVector_cl(10, 0, 0), "cap local orientation");
    // The parent stands at (100, 0, 0) with a heading of 90, so the local offset (10, 0, 5)
    // becomes (0, 10, 5) in the world and the sum is (100, 10, 5). The headings add up to 90 + 10
    // = 100.
    ExpectNear(pCap->GetPosition(), VisVector_cl(100, 10, 5), "cap position");
    ExpectNear(pCap->GetOrientation(), VisVector_cl(100, 0, 0), "cap orientation");
    SceneTestEntity* pPin = Entity("home_cap_pin");
    ASSERT_NE(pPin, nullptr);
    EXPECT_EQ(pPin->GetParent(), pCap);
    // One unit above the cap: the pin's placement goes through two parents.
    ExpectNear(pPin->GetPosition(), VisVector_cl(100, 10, 6), "pin position");
    EXPECT_EQ(Entity("away")->GetParent(), nullptr);

    // The hierarchy stays live: moving the parent carries the children.
    pHome->SetPosition(VisVector_cl(200, 0, 0));
    // The root moved by 100 along x, and the pin, two levels below, has to move by the same
    // amount.
    ExpectNear(pPin->GetPosition(), VisVector_cl(200, 10, 6), "pin after the parent moved");
}

// Formats with two decimals, as the trace does, so percentages can be compared as text: one step
// of twelve gives "8.33".
std::string Percent(float fPercentage) {
    char szPercent[32];
    std::snprintf(szPercent, sizeof(szPercent), "%.2f", fPercentage);
    return szPercent;
}

TEST_F(SceneLoaderTest, ReportsProgressAroundTheLoadAndInitialisesBeforeTheEnd) {
    // The log shares m_trace with the test entities, so the callbacks and the init calls land in a
    // single sequence. It has to exist before the load starts, or the first entries would be lost.
    SceneCallbackLog log(m_trace);
    VisSceneLoader_cl loader;
    ASSERT_TRUE(loader.LoadScene("Court.vscene"));

    Trace expected{"before:Court.vscene", "progress:1:0.00"};
    // fog, six static objects, three lights, two top-level entities
    const int iTopLevel = 12;
    // Each top-level element reports once it is done, i / 12 of the way; children of an entity do
    // not count. The last step already reads 100.00, yet the inits still follow it, and status 4
    // comes after them.
    for (int i = 1; i <= iTopLevel; ++i)
        expected.push_back("progress:2:" + Percent(100.0f * static_cast<float>(i) / iTopLevel));
    for (const char* szKey : {"home", "home_cap", "home_cap_pin", "away"})
        expected.push_back(std::string(szKey) + ".init");
    expected.push_back("progress:4:100.00");
    expected.push_back("after:Court.vscene");
    EXPECT_EQ(m_trace, expected);
    EXPECT_EQ(log.m_iWrongSenders, 0);
}

// One file that must be refused, with the beginning of the reason expected in the log.
struct RefusedScene {
    const char* m_szFile;
    // Written into the inline folder first when set.
    const char* m_szText;
    const char* m_szReason;
};

TEST_F(SceneLoaderTest, RefusesABrokenFileAndLeavesTheWorldAsItWas) {
    // The paths mix both slashes, a doubled slash and different case on purpose: the file must
    // still be found, since the expected reason comes from its content, while the log and the
    // callbacks repeat the name exactly as it was passed. Two reasons stop at "(line " because the
    // position and the parser's text follow.
    const RefusedScene cases[] = {
        {"Broken\\WrongRoot.vscene", nullptr, "the root element is 'level', not 'scene'"},
        {"broken//wrongversion.VSCENE", nullptr, "the scene version is '2', not 1"},
        {"Broken/Malformed.vscene", nullptr, "not well-formed XML (line "},
        {"Broken\\Missing.vscene", nullptr, "the file cannot be opened"},
        {"NoVersion.vscene", "<scene><static key=\"x\"/></scene>", "the scene has no version"},
        {"Empty.vscene", "", "not well-formed XML (line "},
    };
    // A good scene is loaded first, otherwise there would be nothing to show that a refusal leaves
    // the world alone. The callback log is attached afterwards and so does not see this load.
    ASSERT_TRUE(Vision::LoadWorld("Court.vscene"));
    SceneCallbackLog log(m_trace);
    for (const RefusedScene& scene : cases) {
        SCOPED_TRACE(scene.m_szFile);
        if (scene.m_szText)
            tltest::WriteTextFile(m_inlineDir + "/" + scene.m_szFile, scene.m_szText);
        // Trace and log are compared as a whole in each round, so both must be emptied before the
        // next load.
        m_trace.clear();
        Vision::EngineLog.Clear();

        EXPECT_FALSE(Vision::LoadWorld(scene.m_szFile));

        ASSERT_EQ(LoaderLines().size(), 1u);
        const std::string prefix = "Scene '" + std::string(scene.m_szFile) + "' could not be loaded: ";
        EXPECT_EQ(LoaderLines()[0].rfind(prefix + scene.m_szReason, 0), 0u) << LoaderLines()[0];
        // The end code balances a listener's count of starts.
        EXPECT_EQ(m_trace, (Trace{"before:" + std::string(scene.m_szFile), "progress:1:0.00", "progress:4:100.00"}));
        EXPECT_STREQ(Vision::World.GetSceneFileName(), "Court.vscene");
        EXPECT_EQ(Vision::World.GetStaticMeshInstanceCount(), 6);
        EXPECT_EQ(Vision::World.GetLightSourceCount(), 3);
        EXPECT_TRUE(Vision::World.IsLinearDepthFogEnabled());
        EXPECT_EQ(SceneEntityKeys(), (std::vector<std::string>{"home", "home_cap", "home_cap_pin", "away"}));
        // The old entities were not de-initialised, which means the checks of the root element and
        // the version must come before the old world is emptied.
        EXPECT_EQ(Entity("home")->m_iDeInitCount, 0);
    }
}

// One faulty scene with the single log line it must cause and the objects that must remain.
// Exactly one of m_szElements and m_szFile is set in each case.
struct SkippedElement {
    const char* m_szName;
    // Inline elements (from line 3 of "Inline.vscene"), or none for a fixture file.
    const char* m_szElements;
    const char* m_szFile;
    const char* m_szLogLine;
    std::vector<std::string> m_statics;
    int m_iShapes;
    int m_iLights;
    std::vector<std::string> m_entities;
};

// How much is lost depends on the fault. An unknown element or attribute is dropped by itself and
// its owner stays. A bad value drops the element that carries it, so a bad shape costs the shape
// but not its object. An entity with a bad variable goes together with its children, while a bad
// child entity leaves its parent in place.
TEST_F(SceneLoaderTest, SkipsUnknownNamesAndBadValuesWithOneLineEach) {
    // Several cases sit right at a limit: colour 256 is one above 255, group 32 one above 31, a
    // capsule of height 9 is below twice its radius of 5, "visitors" has 8 characters where 7 fit,
    // and 0x10000000000000000 is 2 to the power of 64, one more than 64 bits can hold. In "unknown
    // variable" the first variable is fine and the second is not; e and its child c are lost, f is
    // kept, and there is still just one line.
    const SkippedElement cases[] = {
        {"unknown element",
         nullptr,
         "Broken\\UnknownElement.vscene",
         "Broken\\UnknownElement.vscene(4): unknown element 'path' skipped",
         {"floor"},
         0,
         1,
         {}},
        {"unknown class",
         nullptr,
         "Broken\\UnknownClass.vscene",
         "Broken\\UnknownClass.vscene(3): 'entity' skipped: unknown entity class 'NoSuchEntity'",
         {},
         0,
         0,
         {"kept"}},
        {"bad vector",
         nullptr,
         "Broken\\BadVector.vscene",
         "Broken\\BadVector.vscene(3): 'static' skipped: attribute 'position' needs three numbers",
         {"kept"},
         0,
         0,
         {}},
        {"unknown attribute",
         "<static key=\"a\" colour=\"red\"><box size=\"1 1 1\"/></static>",
         nullptr,
         "Inline.vscene(3): unknown attribute 'colour' of 'static' skipped",
         {"a"},
         1,
         0,
         {}},
        {"unknown shape",
         "<static key=\"a\"><cylinder radius=\"1\"/><box size=\"1 1 1\"/></static>",
         nullptr,
         "Inline.vscene(3): unknown element 'cylinder' skipped",
         {"a"},
         1,
         0,
         {}},
        {"child of a light",
         "<light key=\"l\"><shadow/></light>",
         nullptr,
         "Inline.vscene(3): unknown element 'shadow' skipped",
         {},
         0,
         1,
         {}},
        {"unknown child of an entity",
         "<entity class=\"SceneTestEntity\" key=\"e\"><component/></entity>",
         nullptr,
         "Inline.vscene(3): unknown element 'component' skipped",
         {},
         0,
         0,
         {"e"}},
        {"vector with four numbers",
         "<light position=\"1 2 3 4\"/><light/>",
         nullptr,
         "Inline.vscene(3): 'light' skipped: attribute 'position' needs three numbers",
         {},
         0,
         1,
         {}},
        {"vector with text",
         "<entity class=\"SceneTestEntity\" orientation=\"1 2 z\"/>",
         nullptr,
         "Inline.vscene(3): 'entity' skipped: attribute 'orientation' needs three numbers",
         {},
         0,
         0,
         {}},
        {"unknown light type",
         "<light key=\"l\" type=\"laser\"/>",
         nullptr,
         "Inline.vscene(3): 'light' skipped: unknown light type 'laser'",
         {},
         0,
         0,
         {}},
        {"bad colour",
         "<light color=\"0 0 256\"/>",
         nullptr,
         "Inline.vscene(3): 'light' skipped: attribute 'color' needs three whole numbers from 0 to 255",
         {},
         0,
         0,
         {}},
        {"light radius",
         "<light radius=\"0\"/>",
         nullptr,
         "Inline.vscene(3): 'light' skipped: attribute 'radius' needs a number greater than 0",
         {},
         0,
         0,
         {}},
        {"box size not positive",
         "<static key=\"a\"><box size=\"10 0 10\"/><box size=\"1 1 1\"/></static>",
         nullptr,
         "Inline.vscene(3): 'box' skipped: attribute 'size' needs three numbers greater than 0",
         {"a"},
         1,
         0,
         {}},
        {"box without size",
         "<static key=\"a\"><box/></static>",
         nullptr,
         "Inline.vscene(3): 'box' skipped: missing attribute 'size'",
         {"a"},
         0,
         0,
         {}},
        {"sphere radius",
         "<static key=\"a\"><sphere radius=\"-1\"/></static>",
         nullptr,
         "Inline.vscene(3): 'sphere' skipped: attribute 'radius' needs a number greater than 0",
         {"a"},
         0,
         0,
         {}},
        {"short capsule",
         "<static key=\"a\"><capsule radius=\"5\" height=\"9\"/></static>",
         nullptr,
         "Inline.vscene(3): 'capsule' skipped: attribute 'height' needs a number of at least twice the radius",
         {"a"},
         0,
         0,
         {}},
        {"group out of range",
         "<static key=\"a\"><box size=\"1 1 1\" group=\"32\"/><sphere radius=\"1\"/></static>",
         nullptr,
         "Inline.vscene(3): 'box' skipped: attribute 'group' needs a whole number from 0 to 31",
         {"a"},
         1,
         0,
         {}},
        {"mesh without model",
         "<static key=\"a\"><mesh/></static>",
         nullptr,
         "Inline.vscene(3): 'mesh' skipped: a mesh shape needs the object's model",
         {"a"},
         0,
         0,
         {}},
        {"negative id",
         "<static key=\"a\" id=\"-3\"/><static key=\"b\"/>",
         nullptr,
         "Inline.vscene(3): 'static' skipped: attribute 'id' needs a 64-bit number (decimal or 0x hexadecimal)",
         {"b"},
         0,
         0,
         {}},
        {"id beyond 64 bits",
         "<static key=\"a\" id=\"0x10000000000000000\"/>",
         nullptr,
         "Inline.vscene(3): 'static' skipped: attribute 'id' needs a 64-bit number (decimal or 0x hexadecimal)",
         {},
         0,
         0,
         {}},
        {"fog flag",
         "<fog enabled=\"yes\"/>",
         nullptr,
         "Inline.vscene(3): 'fog' skipped: attribute 'enabled' needs 0 or 1",
         {},
         0,
         0,
         {}},
        {"entity without class",
         "<entity key=\"e\"/>",
         nullptr,
         "Inline.vscene(3): 'entity' skipped: missing attribute 'class'",
         {},
         0,
         0,
         {}},
        {"class that is no entity",
         "<entity class=\"VisObject3D_cl\" key=\"e\"/>",
         nullptr,
         "Inline.vscene(3): 'entity' skipped: class 'VisObject3D_cl' is not a creatable entity class",
         {},
         0,
         0,
         {}},
        {"unknown variable",
         "<entity class=\"SceneTestEntity\" key=\"e\"><var name=\"blueprint\" value=\"x\"/>"
         "<var name=\"colour\" value=\"red\"/><entity class=\"SceneTestEntity\" key=\"c\"/></entity>"
         "<entity class=\"SceneTestEntity\" key=\"f\"/>",
         nullptr,
         "Inline.vscene(3): 'entity' skipped: unknown variable 'colour' of class 'SceneTestEntity'",
         {},
         0,
         0,
         {"f"}},
        {"variable too long",
         "<entity class=\"SceneTestEntity\" key=\"e\"><var name=\"team\" value=\"visitors\"/></entity>",
         nullptr,
         "Inline.vscene(3): 'entity' skipped: the value of variable 'team' is longer than 7 characters",
         {},
         0,
         0,
         {}},
        {"nested entity",
         "<entity class=\"SceneTestEntity\" key=\"e\"><entity class=\"Nope\"/></entity>",
         nullptr,
         "Inline.vscene(3): 'entity' skipped: unknown entity class 'Nope'",
         {},
         0,
         0,
         {"e"}},
    };
    for (const SkippedElement& element : cases) {
        SCOPED_TRACE(element.m_szName);
        // Cases with inline text replace Inline.vscene; the others name a fixture file and leave
        // it untouched.
        if (element.m_szElements)
            WriteInline(element.m_szElements);
        Vision::EngineLog.Clear();

        // Skipped elements do not make the load fail, so the return value is true in every case
        // and the log is the only sign of them.
        ASSERT_TRUE(Vision::LoadWorld(element.m_szFile ? element.m_szFile : "Inline.vscene"));

        EXPECT_EQ(LoaderLines(), std::vector<std::string>{element.m_szLogLine});
        EXPECT_EQ(StaticKeys(), element.m_statics);
        EXPECT_EQ(ShapeCount(), element.m_iShapes);
        EXPECT_EQ(Vision::World.GetLightSourceCount(), element.m_iLights);
        EXPECT_EQ(SceneEntityKeys(), element.m_entities);
        // The game's own count must match the scene's list. It would be higher if an entity of a
        // skipped element had been created and left behind, or if one from the previous round had
        // survived the change of scene.
        EXPECT_EQ(Vision::Game.GetEntityCount(), static_cast<int>(element.m_entities.size()));
    }
}

TEST_F(SceneLoaderTest, HandlersMayFreeAndCreateEntitiesAndRunFramesDuringTheLoad) {
    SceneCallbackLog log(m_trace);
    VisBaseEntity_cl* pCreatedByHandler = nullptr;
    // Runs for each callback of the load, so it must pick out the right one: other data objects
    // give null in the cast, and other status values return early.
    log.m_onCall = [&](IVisCallbackDataObject_cl* pData) {
        auto* pProgress = dynamic_cast<VisProgressDataObject_cl*>(pData);
        if (!pProgress || pProgress->m_iStatus != VisSceneLoader_cl::kStatusProgress)
            return;
        // Just after the first entity element: free it, make one of our own, and end a frame.
        if (VisBaseEntity_cl* pHome = Vision::Game.SearchEntity("home"); pHome && !pCreatedByHandler) {
            pHome->Free();
            pCreatedByHandler = Vision::Game.CreateEntity("SceneTestEntity", VisVector_cl());
            pCreatedByHandler->SetObjectKey("loading_screen");
            // The same release point a frame would reach. The loader still has entities to create
            // and initialise, and it has to finish although one of those it made is gone.
            Vision::Game.FreeRemovedEntities();
        }
    };
    ASSERT_TRUE(Vision::LoadWorld("Court.vscene"));

    // home was freed before its initialisation came; its children were unlinked and go on.
    EXPECT_EQ(std::count(m_trace.begin(), m_trace.end(), "home.init"), 0);
    EXPECT_EQ(std::count(m_trace.begin(), m_trace.end(), "home.deinit"), 1);
    EXPECT_EQ(std::count(m_trace.begin(), m_trace.end(), "home_cap.init"), 1);
    EXPECT_EQ(Entity("home_cap")->GetParent(), nullptr);
    // The entity made by the handler is not in this list, since it did not come from the scene
    // file; home has dropped out of it.
    EXPECT_EQ(SceneEntityKeys(), (std::vector<std::string>{"home_cap", "home_cap_pin", "away"}));

    // Loading null counts as success and empties the world. The handler's entity lives on because
    // the world removes only the entities of its scene.
    EXPECT_TRUE(Vision::LoadWorld(nullptr));
    EXPECT_EQ(Vision::Game.SearchEntity("loading_screen"), pCreatedByHandler);
}

TEST_F(SceneLoaderTest, RefusesALoadStartedInsideAnother) {
    SceneCallbackLog log(m_trace);
    // Starts as true, so a false at the end can only come from the nested load.
    bool bNestedResult = true;
    log.m_onCall = [&](IVisCallbackDataObject_cl* pData) {
        // The load counts as running from the first callback on. Without that, a handler of the
        // start callback could begin a second load that replaces the world underneath the first
        // one.
        if (pData->m_pSender == &Vision::Callbacks.OnBeforeSceneLoaded && VisSceneLoader_cl::IsLoading()) {
            log.m_onCall = nullptr;
            bNestedResult = Vision::LoadWorld("Broken\\UnknownClass.vscene");
        }
    };
    ASSERT_TRUE(Vision::LoadWorld("Court.vscene"));
    EXPECT_FALSE(bNestedResult);
    EXPECT_FALSE(VisSceneLoader_cl::IsLoading());
    EXPECT_EQ(LoaderLines(),
              std::vector<std::string>{
                  "Scene 'Broken\\UnknownClass.vscene' could not be loaded: another scene is being loaded"});
    // The nested call is refused before it announces itself, so listeners never see its name, and
    // the outer load carries on to its normal end.
    EXPECT_EQ(std::count(m_trace.begin(), m_trace.end(), "before:Broken\\UnknownClass.vscene"), 0);
    EXPECT_STREQ(Vision::World.GetSceneFileName(), "Court.vscene");
}

TEST_F(SceneLoaderTest, LoadsTheTestCourt) {
    // The fixture folders are swapped for the project's data folder, so the scene and its models
    // are read from there and not from a test file with the same path.
    Vision::File.RemoveAllDataDirectories();
    ASSERT_TRUE(Vision::File.AddDataDirectory((std::string(TL_SOURCE_DIR) + "/data").c_str()));
    ASSERT_TRUE(Vision::LoadWorld("Scenes\\TestCourt.vscene"));

    // The list is built in document order: floor and goals, eleven walls, two cones and the video
    // wall.
    std::vector<std::string> expected{"floor", "goal1", "goal2"};
    for (int i = 1; i <= 11; ++i)
        expected.push_back("wall" + std::to_string(i));
    expected.push_back("cone1");
    expected.push_back("cone2");
    expected.push_back("video_wall");
    EXPECT_EQ(StaticKeys(), expected);
    // The video wall's model is loaded with its screen surface.
    const VisModel_cl* pWallModel = Vision::World.SearchStaticMeshInstance("video_wall")->GetModel();
    ASSERT_NE(pWallModel, nullptr);
    EXPECT_NE(pWallModel->GetSurfaceByName("VideoScreen"), nullptr);
    for (int i = 0; i < Vision::World.GetStaticMeshInstanceCount(); ++i) {
        const VisStaticMeshInstance_cl* pInstance = Vision::World.GetStaticMeshInstance(i);
        SCOPED_TRACE(pInstance->GetObjectKey());
        // Each object of the court needs at least one shape to be solid, and the loop expects
        // plain boxes with the default material 0 and group 0.
        ASSERT_GE(pInstance->GetCollisionShapeCount(), 1);
        for (int j = 0; j < pInstance->GetCollisionShapeCount(); ++j) {
            EXPECT_EQ(pInstance->GetCollisionShape(j)->GetShapeType(), VisStaticCollisionShape_cl::Box);
            EXPECT_EQ(pInstance->GetCollisionShape(j)->GetMaterial(), 0);
            EXPECT_EQ(pInstance->GetCollisionShape(j)->GetCollisionGroup(), 0);
        }
    }
    // The two goals stand at opposite ends of the x axis, goal1 on the negative side.
    EXPECT_LT(Vision::World.SearchStaticMeshInstance("goal1")->GetBoundingBox().GetCenter().x, -2000.0f);
    EXPECT_GT(Vision::World.SearchStaticMeshInstance("goal2")->GetBoundingBox().GetCenter().x, 2000.0f);
    ASSERT_EQ(Vision::World.GetLightSourceCount(), 2);
    EXPECT_EQ(Vision::World.GetLightSource(0)->GetType(), VIS_LIGHT_DIRECTED);
    EXPECT_EQ(Vision::World.GetLightSource(1)->GetType(), VIS_LIGHT_POINT);
    EXPECT_FALSE(Vision::World.IsLinearDepthFogEnabled());

    // The seven ad banners are engine entities, so they load without the game's classes too. Each stands just
    // inside a wall with its board's thin side towards the court.
    std::vector<std::string> banners;
    for (const std::string& key : SceneEntityKeys())
        if (key.rfind("AdBanner", 0) == 0)
            banners.push_back(key);
    EXPECT_EQ(banners, (std::vector<std::string>{"AdBanner00", "AdBanner01", "AdBanner02", "AdBanner03", "AdBanner04",
                                                 "AdBanner05", "AdBanner06"}));
    for (const std::string& key : banners) {
        SCOPED_TRACE(key);
        VisBaseEntity_cl* pBanner = Vision::Game.SearchEntity(key.c_str());
        ASSERT_NE(pBanner, nullptr);
        ASSERT_NE(pBanner->GetMesh(), nullptr);
        EXPECT_GE(pBanner->GetMesh()->GetSurfaceIndex("iga_surface"), 0);
        const VisBoundingBox_cl box = pBanner->GetWorldBoundingBox();
        const VisVector_cl size = box.GetMax() - box.GetMin();
        // A board that is thinner in y than in x runs along one of the long sides; otherwise it
        // stands at an end of the court. The smaller of the two extents is its thickness and must
        // stay below 10.
        const bool alongSide = size.y < size.x;
        EXPECT_LT(alongSide ? size.y : size.x, 10.0f);
        if (alongSide) {
            EXPECT_LT(std::fabs(box.GetMax().y), 1000.0f);
            EXPECT_GT(std::fabs(box.GetMin().y), 990.0f);
        } else {
            // The larger absolute value is the outer face and the smaller one the inner face,
            // whichever end the board stands at. A board from x = -2098 to -2092 gives 2098 and
            // 2092, so it lies between 2090 and 2100.
            EXPECT_LT(std::max(std::fabs(box.GetMin().x), std::fabs(box.GetMax().x)), 2100.0f);
            EXPECT_GT(std::min(std::fabs(box.GetMin().x), std::fabs(box.GetMax().x)), 2090.0f);
        }
        EXPECT_GE(box.GetMin().z, 0.0f);
    }

    // The markers, the character and the hall's ambience are entities of classes the framework registers, and the
    // light cones are the engine plug-in's, which is not loaded here; without the framework these are the only
    // lines, one per top-level entity and cone.
    std::vector<std::string> loaderLines;
    // Keeps the lines that name this scene with a line number and drops those about models or
    // other files.
    for (const std::string& line : Vision::EngineLog.GetLines())
        if (line.rfind("Scenes\\TestCourt.vscene(", 0) == 0)
            loaderLines.push_back(line);
    const std::vector<std::string> coneLines{"Scenes\\TestCourt.vscene(95): unknown element 'lightcone' skipped",
                                             "Scenes\\TestCourt.vscene(96): unknown element 'lightcone' skipped"};
    // Whether the game's classes are registered depends on what is linked into the test program,
    // so both outcomes are accepted. The two cone lines appear in either case, and without the
    // classes the entity lines stand around them in document order.
    if (Vision::GetTypeManager().GetType("GameEntity"))
        EXPECT_EQ(loaderLines, coneLines);
    else
        EXPECT_EQ(loaderLines,
                  (std::vector<std::string>{
                      "Scenes\\TestCourt.vscene(72): 'entity' skipped: unknown entity class 'GameEntity'",
                      "Scenes\\TestCourt.vscene(78): 'entity' skipped: unknown entity class 'GameEntity'",
                      "Scenes\\TestCourt.vscene(83): 'entity' skipped: unknown entity class 'GameEntity'",
                      "Scenes\\TestCourt.vscene(88): 'entity' skipped: unknown entity class 'AmbientSoundEntity'",
                      coneLines[0], coneLines[1],
                      "Scenes\\TestCourt.vscene(102): 'entity' skipped: unknown entity class 'VideoEntity'"}));
}

} // namespace

namespace {

TEST_F(SceneLoaderTest, VectorsAreExactlyThreeNumbersAsTheSharedXmlReaderReadsThem) {
    // Blanks, tabs and commas all separate numbers, and a sign, an exponent or a missing leading
    // zero is fine: "+2e1" is 20 and ".25" is 0.25. Hexadecimal, inf and nan are refused, and so
    // is 1e39, which is beyond the largest float of about 3.4e38.
    const struct {
        const char* m_szValue;
        bool m_bAccepted;
        VisVector_cl m_vPosition;
    } cases[] = {
        {"1 2 3", true, VisVector_cl(1, 2, 3)},
        {"1,2,3", true, VisVector_cl(1, 2, 3)},
        {" -1.5 ,\t+2e1, .25 ", true, VisVector_cl(-1.5f, 20.0f, 0.25f)},
        {"1 2 3 4", false, {}},
        {"1 2", false, {}},
        {"0x10 0 0", false, {}},
        {"1 2 z", false, {}},
        {"inf 0 0", false, {}},
        {"nan 0 0", false, {}},
        {"1e39 0 0", false, {}},
        {"", false, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.m_szValue);
        // The value goes into a real scene file, so the whole path from the XML attribute to the
        // entity's position is tested and not just the number parser.
        WriteInline(std::string("<entity class=\"SceneTestEntity\" key=\"e\" position=\"") + c.m_szValue + "\"/>");
        Vision::EngineLog.Clear();
        ASSERT_TRUE(Vision::LoadWorld("Inline.vscene"));
        SceneTestEntity* pEntity = Entity("e");
        if (c.m_bAccepted) {
            ASSERT_NE(pEntity, nullptr);
            ExpectNear(pEntity->GetPosition(), c.m_vPosition, c.m_szValue);
            EXPECT_TRUE(LoaderLines().empty());
        } else {
            // A refused vector costs the whole entity; it is not created at the origin instead.
            EXPECT_EQ(pEntity, nullptr);
            EXPECT_EQ(LoaderLines(),
                      std::vector<std::string>{
                          "Inline.vscene(3): 'entity' skipped: attribute 'position' needs three numbers"});
        }
    }
}

TEST_F(SceneLoaderTest, SingleNumbersAreOneNumberAsTheSharedXmlReaderReadsThem) {
    // Blanks around the number are allowed, but a second number is not: "4,5" reads as two numbers
    // and not as a decimal comma. An attribute that is present but empty is an error too and does
    // not fall back to the default.
    const struct {
        const char* m_szValue;
        bool m_bAccepted;
    } cases[] = {
        {"4", true}, {" 4 ", true}, {"4.5", true}, {"4,5", false}, {"4 5", false}, {"four", false}, {"", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.m_szValue);
        WriteInline(std::string("<light key=\"l\" intensity=\"") + c.m_szValue + "\"/>");
        Vision::EngineLog.Clear();
        ASSERT_TRUE(Vision::LoadWorld("Inline.vscene"));
        // An accepted value leaves one light and no log line. A refused one leaves no light and at
        // least one line, so both checks follow from the same flag.
        EXPECT_EQ(Vision::World.GetLightSourceCount(), c.m_bAccepted ? 1 : 0);
        EXPECT_EQ(LoaderLines().empty(), c.m_bAccepted);
    }
}

} // namespace
