/*
 * Runs the obstacle, mesh, event point and event cluster entities through their life in the
 * engine: variables, scene loading, think passes, editor frames, archiving and removal. Entities
 * are made bare or loaded from a scene, then driven by firing the scene-begin signal or running a
 * think pass, and judged by their getters, their managers and the debug items drawn. Spheres and
 * meshes are registered with singleton managers that can be destroyed before the entities, so
 * several checks concern what an entity still holds afterwards. Engine positions (x, y, z) appear
 * in navigation order as (x, z, y).
 */
#include "Game/AI/Navigation/EventClusterEntity.h"
#include "Game/AI/Navigation/EventPointEntity.h"
#include "Game/AI/Navigation/NavMeshEntity.h"
#include "Game/AI/Navigation/ObstacleEntity.h"
#include "Game/AI/Obstacles/TrackedSphereShape.h"
#include "Game/AI/Proximity/GridMember.h"

#include "game/AI/Navigation/NavigationTestSupport.h"
#include "game/signals/SignalRegistry.h"
#include "game/signals/Signals.h"

#include <platform/base/VTypeManager.h>
#include <platform/core/math/VisMatrix3x3_cl.h>
#include <platform/core/scene/VisEntityTemplate_cl.h>
#include <platform/core/scene/VisVariableList_cl.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

using namespace QL;
using aitest::ExpectNear;

namespace {

class NavigationEntitiesTest : public aitest::NavigationTest {
protected:
    // Stands in for the start of a scene update by firing its signal directly. The entities do
    // their editor work and debug drawing in response, so a test calls this before it looks at
    // Drawn().
    static void Frame() { SignalRegistry::GetInstance()->Fire<void>(Signals::UpdateSceneBegin); }

    static VisBaseEntity_cl* New(const char* className, const VisVector_cl& position, const char* model = nullptr) {
        VisEntityTemplate_cl entityTemplate;
        entityTemplate.m_pszClassName = className;
        entityTemplate.m_vPosition = position;
        entityTemplate.m_pszModelFile = model;
        // Creation leaves InitFunction to the caller, so that an obstacle can be connected to its
        // parent first.
        entityTemplate.m_bCallInitFunction = false;
        return Vision::Game.CreateEntity(entityTemplate);
    }

    // An obstacle under a 4 x 4 box model scaled (2, 1, 1), initialised once linked.
    static ObstacleEntity* ObstacleOnScaledBox(VisBaseEntity_cl** parentOut = nullptr) {
        VisBaseEntity_cl* parent = New("VisBaseEntity_cl", VisVector_cl(100, 200, 0), "NavBox.model");
        parent->SetScaling(VisVector_cl(2, 1, 1));
        auto* obstacle = dynamic_cast<ObstacleEntity*>(New("ObstacleEntity", VisVector_cl(100, 200, 0)));
        // The connection must precede InitFunction, since the sphere takes its place and radius
        // from the parent when there is one.
        obstacle->ModSysConnect(parent);
        obstacle->InitFunction();
        if (parentOut)
            *parentOut = parent;
        return obstacle;
    }

    // Saves an entity as an object reference and reads it back as a new one.
    template <class T> static T* Reload(T* entity) {
        // The object is written through a reference, so the archive records its class and the read
        // creates a second entity beside the first. The result can be null if reading fails, which
        // callers check before using it.
        const std::vector<uint8_t> bytes = Archive([entity](VArchive& ar) { ar.WriteObject(entity); });
        VArchive ar("entity", bytes.data(), bytes.size());
        T* loaded = nullptr;
        ar >> loaded;
        EXPECT_FALSE(ar.IsError());
        ar.Close();
        return loaded;
    }
};

TEST_F(NavigationEntitiesTest, EnumerationVariablesAreTheTablesRows) {
    struct Row {
        const char* className;
        const char* name;
        const char* description;
        const char* defaultValue;
        std::vector<std::string> items;
    };
    // The order of the items matters as well as their names, because an entity holds the position
    // of the chosen item: HIDE_MESH is 0 and SHOW_MESH is 1. Swapping two items would turn the
    // meaning of the stored numbers round.
    const Row rows[] = {
        {"ObstacleEntity", "drawObstacle", "Draw the Obstacle.", "DRAW_OBSTACLE", {"HIDE_OBSTACLE", "DRAW_OBSTACLE"}},
        {"NavMeshEntity", "drawMesh", "Draw the Mesh.", "SHOW_MESH", {"HIDE_MESH", "SHOW_MESH"}},
        {"NavMeshEntity",
         "drawCellCenter",
         "Draw the CellCenter",
         "SHOW_CELLCENTER",
         {"HIDE_CELLCENTER", "SHOW_CELLCENTER"}},
        {"NavMeshEntity", "drawMeshID", "Draw the MeshID", "SHOW_MESHID", {"HIDE_MESHID", "SHOW_MESHID"}},
        {"NavMeshEntity",
         "drawEventPoints",
         "Draw the EventPoints.",
         "SHOW_EVENTPOINT",
         {"HIDE_EVENTPOINT", "SHOW_EVENTPOINT"}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const VisVariableList_cl* list =
            VisVariableList_cl::GetListForType(Vision::GetTypeManager().GetType(row.className));
        ASSERT_NE(list, nullptr);
        const VisVariable_cl* variable = list->Find(row.name);
        ASSERT_NE(variable, nullptr);
        EXPECT_EQ(variable->GetType(), VisVariable_cl::kTypeEnum);
        EXPECT_STREQ(variable->GetDescription(), row.description);
        EXPECT_STREQ(variable->GetDefaultValue(), row.defaultValue);
        EXPECT_EQ(variable->GetEnumItems(), row.items);
    }
    NavMeshEntity* mesh = dynamic_cast<NavMeshEntity*>(New("NavMeshEntity", VisVector_cl()));
    // A new entity starts from the default item of each variable, here the second, hence 1. A mesh
    // number of -1 means that no mesh has been given yet.
    EXPECT_EQ(mesh->GetDrawMesh(), 1);
    EXPECT_EQ(mesh->GetDrawEventPoints(), 1);
    EXPECT_EQ(mesh->GetMeshID(), -1);
    EXPECT_TRUE(mesh->SetVariable("drawMesh", "HIDE_MESH"));
    EXPECT_EQ(mesh->GetDrawMesh(), 0);
}

TEST_F(NavigationEntitiesTest, TheSceneSetsKeysVariablesAndSpheres) {
    ASSERT_TRUE(Vision::LoadWorld("NavTest.vscene"));
    NavMeshEntity* floor = dynamic_cast<NavMeshEntity*>(Vision::Game.SearchEntity("NAVMESH"));
    ASSERT_NE(floor, nullptr);
    // The scene switches these two off against their defaults of 1, while drawMesh stays on.
    EXPECT_EQ(floor->GetDrawCellCenter(), 0);
    EXPECT_EQ(floor->GetDrawMeshID(), 0);
    EXPECT_EQ(floor->GetDrawMesh(), 1);
    EXPECT_EQ(floor->GetTraceAccuracy(), 7);
    // Loading a scene creates the mesh entity but no mesh; that takes LoadSceneMeshes or an editor
    // frame.
    EXPECT_EQ(floor->GetMesh(), nullptr);
    std::vector<VisBaseEntity_cl*> found;
    EXPECT_EQ(Vision::Game.SearchEntity("EVENTCLUSTER", found), 1);
    EXPECT_EQ(Vision::Game.SearchEntity("EVENTPOINT", found), 2);
    EXPECT_EQ(dynamic_cast<EventPointEntity*>(found[1])->GetPoint().m_fRadius, 90.0f);
    // Emptied so that indexes 0 and 1 can only be the two obstacles.
    found.clear();
    ASSERT_EQ(Vision::Game.SearchEntity("OBSTACLE", found), 2);
    // The crate's box is 4 x 4 at scaling 1: radius 2 at the crate, in navigation order.
    const TrackedSphereShape* crate = dynamic_cast<ObstacleEntity*>(found[0])->GetSphere();
    ASSERT_NE(crate, nullptr);
    EXPECT_FLOAT_EQ(crate->GetRadius(), 2.0f);
    EXPECT_EQ(crate->GetCentre(), SteerVector(50, 0, 50));
    // Without a parent: its own place and scaling.
    const TrackedSphereShape* post = dynamic_cast<ObstacleEntity*>(found[1])->GetSphere();
    ASSERT_NE(post, nullptr);
    EXPECT_EQ(post->GetRadius(), 1.0f);
    EXPECT_EQ(post->GetCentre(), SteerVector(-50, 0, -50));
}

TEST_F(NavigationEntitiesTest, TheObstacleRadiusTiesGoOppositeWaysForTheSphereAndTheOutline) {
    ObstacleEntity* obstacle = ObstacleOnScaledBox();
    ASSERT_NE(obstacle->GetSphere(), nullptr);
    // The scaled box measures 8 by 4, so its half sides are 4 and 2. The sphere takes the smaller,
    // 2, and the outline drawn in the editor takes the larger, 4; the two numbers are meant to
    // differ.
    EXPECT_FLOAT_EQ(obstacle->GetSphere()->GetRadius(), 2.0f);
    EXPECT_STREQ(obstacle->GetObjectKey(), "OBSTACLE");
    // A second init keeps the one sphere.
    obstacle->InitFunction();
    EXPECT_EQ(ObstacleManager::GetInstance()->GetShapes().size(), 1u);

    Frame();
    // Outside the editor nothing is drawn, even though drawObstacle is on by default.
    EXPECT_TRUE(Drawn().empty());
    Vision::Editor.SetInEditor(true);
    Frame();
    const std::vector<VisDrawList_cl::Item3D> items = Drawn();
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(items[0].m_kind, "sphere");
    EXPECT_FLOAT_EQ(items[0].m_fRadius, 4.0f);
    EXPECT_EQ(items[0].m_color, VColorRef(0, 255, 0, 255));
    EXPECT_EQ(items[0].m_iSegments[0], 14);
    // The outline is drawn in engine order, unlike the sphere's own centre.
    EXPECT_EQ(items[0].m_position, VisVector_cl(100, 200, 0));
    EXPECT_TRUE(obstacle->SetVariable("drawObstacle", "HIDE_OBSTACLE"));
    Frame();
    EXPECT_TRUE(Drawn().empty());

    // An obstacle with a model of its own is none.
    VisBaseEntity_cl* modelled = New("ObstacleEntity", VisVector_cl(), "NavBox.model");
    modelled->InitFunction();
    // An obstacle describes its parent or a bare spot, so one that carries a model itself gets no
    // sphere.
    EXPECT_EQ(dynamic_cast<ObstacleEntity*>(modelled)->GetSphere(), nullptr);
    obstacle->DeInitFunction();
    Frame();
    EXPECT_TRUE(Drawn().empty());
}

TEST_F(NavigationEntitiesTest, TheSphereFollowsItsParentInTheThinkPass) {
    VisBaseEntity_cl* parent = nullptr;
    ObstacleEntity* obstacle = ObstacleOnScaledBox(&parent);
    // Only the parent is moved; the obstacle has to pick up the new place by itself when it
    // thinks. Engine (300, -40, 10) becomes (300, 10, -40) in navigation order.
    parent->SetPosition(VisVector_cl(300, -40, 10));
    Vision::Game.RunThinkPass();
    const TrackedSphereShape* sphere = obstacle->GetSphere();
    EXPECT_EQ(sphere->GetCentre(), SteerVector(300, 10, -40));
    EXPECT_EQ(sphere->GetPosition(), SteerVector(300, 10, -40));
    // The neighbour grid keeps its own copy of the position, which must move along with the sphere
    // or proximity searches would look in the old place.
    const BinEntry& entry = sphere->GetGridMember()->GetEntry();
    EXPECT_EQ(SteerVector(entry.m_position[0], entry.m_position[1], entry.m_position[2]), SteerVector(300, 10, -40));
    // Thinking must stay switched on after a pass, or the sphere would follow its parent only
    // once.
    EXPECT_TRUE(obstacle->GetThinkFunctionStatus());
    Vision::Game.RunThinkPass();
    EXPECT_TRUE(obstacle->GetThinkFunctionStatus());
}

TEST_F(NavigationEntitiesTest, EntitiesForgetObjectsOfADestroyedManager) {
    VisBaseEntity_cl* parent = nullptr;
    ObstacleEntity* obstacle = ObstacleOnScaledBox(&parent);
    // The sphere goes with its manager while the entity lives on. The next think pass must neither
    // touch the old sphere nor bring the manager back, which is why HasInstance is asked:
    // GetInstance would create one.
    ObstacleManager::DestroyInstance();
    parent->SetPosition(VisVector_cl(1, 2, 3));
    Vision::Game.RunThinkPass();
    EXPECT_EQ(obstacle->GetSphere(), nullptr);
    EXPECT_FALSE(ObstacleManager::HasInstance());

    NavMeshEntity* first =
        dynamic_cast<NavMeshEntity*>(Vision::Game.CreateEntity("NavMeshEntity", VisVector_cl(), "NavFloor.model"));
    NavMeshManager::GetInstance()->LoadSceneMeshes();
    ASSERT_NE(first->GetMesh(), nullptr);
    NavMeshManager::DestroyInstance();
    EXPECT_EQ(first->GetMesh(), nullptr);
    // A new manager builds the entity a new mesh; another entity's mesh is never removed by the first.
    NavMeshManager::GetInstance()->LoadSceneMeshes();
    NavMesh* rebuilt = first->GetMesh();
    ASSERT_NE(rebuilt, nullptr);
    NavMeshManager::DestroyInstance();
    // This mesh belongs to no entity and takes index 0 in a new manager. Freeing the first entity,
    // whose own mesh went with the previous manager, must leave it in place.
    NavMesh* other = NavMeshManager::GetInstance()->BuildMesh(*aitest::MakeModel("Models/other.model", {}, {}),
                                                              VisVector_cl(), VisMatrix3x3_cl());
    first->Free();
    EXPECT_EQ(NavMeshManager::GetInstance()->GetMeshIndex(other), 0);
    EXPECT_FALSE(NavMeshManager::HasInstance() && NavMeshManager::GetInstance()->GetMeshCount() != 1);

    // A live mesh goes with its entity.
    NavMeshEntity* second =
        dynamic_cast<NavMeshEntity*>(Vision::Game.CreateEntity("NavMeshEntity", VisVector_cl(), "NavFloor.model"));
    NavMeshManager::GetInstance()->LoadSceneMeshes();
    ASSERT_NE(second->GetMesh(), nullptr);
    // The two are the mesh built by hand and the new entity's; the freed entity gets none.
    EXPECT_EQ(NavMeshManager::GetInstance()->GetMeshCount(), 2);
    second->Free();
    EXPECT_EQ(NavMeshManager::GetInstance()->GetMeshCount(), 1);
    Vision::Game.FreeRemovedEntities();
}

TEST_F(NavigationEntitiesTest, InTheEditorTheMeshEntityShowsOrHidesItsEventPoints) {
    ASSERT_TRUE(Vision::LoadWorld("NavTest.vscene"));
    NavMeshEntity* floor = dynamic_cast<NavMeshEntity*>(Vision::Game.SearchEntity("NAVMESH"));
    std::vector<VisBaseEntity_cl*> points;
    Vision::Game.SearchEntity("EVENTPOINT", points);
    ASSERT_EQ(points.size(), 2u);
    Vision::Editor.SetInEditor(true);
    // Given a value of its own so that hiding is a visible change to 0. Showing later writes all
    // bits and does not bring this 3 back.
    points[0]->SetVisibleBitmask(3);
    EXPECT_TRUE(floor->SetVariable("drawEventPoints", "HIDE_EVENTPOINT"));
    // A scene file is no archive: the stored model name is empty, so the first editor frame builds the mesh, then
    // rebuilds it for drawing: 8 cells, three sides each.
    EXPECT_EQ(floor->GetStoredModelFileName(), "");
    Frame();
    ASSERT_NE(floor->GetMesh(), nullptr);
    EXPECT_EQ(floor->GetMeshID(), 0);
    EXPECT_FALSE(floor->GetStoredModelFileName().empty());
    for (VisBaseEntity_cl* point : points)
        EXPECT_EQ(point->GetVisibleBitmask(), 0u);
    // The two obstacles draw their outlines too.
    std::vector<VisDrawList_cl::Item3D> items = Drawn();
    // Each cell draws its own three sides, so a side shared by two cells is counted twice: 8 x 3 =
    // 24. The scene has cell centres and mesh numbers switched off.
    EXPECT_EQ(std::count_if(items.begin(), items.end(), [](const auto& item) { return item.m_kind == "line"; }), 24);
    EXPECT_EQ(std::count_if(items.begin(), items.end(), [](const auto& item) { return item.m_kind == "sphere"; }), 2);

    EXPECT_TRUE(floor->SetVariable("drawEventPoints", "SHOW_EVENTPOINT"));
    EXPECT_TRUE(floor->SetVariable("drawMesh", "HIDE_MESH"));
    dynamic_cast<EventPointEntity*>(points[1])->GetPoint().m_occupants[0] = 2;
    Frame();
    for (VisBaseEntity_cl* point : points)
        EXPECT_EQ(point->GetVisibleBitmask(), 0xFFFFFFFFu);
    items = Drawn();
    // The obstacles' outlines are still drawn in this frame and are taken out, so that the count
    // below covers the rest; the mesh itself is hidden.
    items.erase(std::remove_if(items.begin(), items.end(), [](const auto& item) { return item.m_kind == "sphere"; }),
                items.end());
    ASSERT_EQ(items.size(), 5u);
    EXPECT_EQ(items[0].m_text, "EP:-1");
    // The editor keeps the point at its entity.
    EXPECT_EQ(dynamic_cast<EventPointEntity*>(points[0])->GetPoint().m_position, SteerVector(300, 0, 200));
}

TEST_F(NavigationEntitiesTest, AModelChangeInTheEditorBuildsAMesh) {
    Vision::Editor.SetInEditor(true);
    NavMeshEntity* floor = dynamic_cast<NavMeshEntity*>(New("NavMeshEntity", VisVector_cl()));
    floor->InitFunction();
    floor->SetVariable("drawMesh", "HIDE_MESH");
    // Without a model there is nothing to build from, and the frame must pass without making an
    // empty mesh.
    Frame();
    EXPECT_EQ(floor->GetMesh(), nullptr);
    // The change is noticed in the next editor frame, which builds the mesh and records the
    // model's name. Until then the stored name is the older one.
    floor->SetModelFileName("NavFloor.model");
    Frame();
    ASSERT_NE(floor->GetMesh(), nullptr);
    EXPECT_EQ(floor->GetMeshID(), 0);
    EXPECT_FALSE(floor->GetStoredModelFileName().empty());
    // Built in the editor, the mesh is not linked.
    EXPECT_EQ(floor->GetMesh()->GetCell(0)->GetLink(0), nullptr);
    // Cell centres and mesh numbers are still at their defaults, which show them, so hiding the
    // mesh hides these too.
    EXPECT_TRUE(Drawn().empty());
}

TEST_F(NavigationEntitiesTest, SceneArchivesStoreVersionFieldsAndMarker) {
    ASSERT_TRUE(Vision::LoadWorld("NavTest.vscene"));
    NavMeshManager::GetInstance()->LoadSceneMeshes();
    NavMeshEntity* floor = dynamic_cast<NavMeshEntity*>(Vision::Game.SearchEntity("NAVMESH"));
    // Neither the default -1 nor the 0 a first mesh gets, so a 3 after reading can only come from
    // the archive.
    floor->SetMeshID(3);
    NavMeshEntity* loadedFloor = Reload(floor);
    ASSERT_NE(loadedFloor, nullptr);
    EXPECT_STREQ(loadedFloor->GetObjectKey(), "NAVMESH");
    EXPECT_EQ(loadedFloor->GetMeshID(), 3);
    // The number and the model name are archived but the mesh is not, so a loaded entity has none
    // until one is built for it.
    EXPECT_EQ(loadedFloor->GetMesh(), nullptr);
    EXPECT_FALSE(loadedFloor->GetStoredModelFileName().empty());

    EventPointEntity* point = dynamic_cast<EventPointEntity*>(Vision::Game.SearchEntity("EVENTPOINT"));
    point->GetPoint().m_iId = 9;
    EventPointEntity* loadedPoint = Reload(point);
    ASSERT_NE(loadedPoint, nullptr);
    EXPECT_STREQ(loadedPoint->GetObjectKey(), "EVENTPOINT");
    // A loaded event point starts invisible; the editor frame of a mesh entity that shows event
    // points sets its bits again.
    EXPECT_EQ(loadedPoint->GetVisibleBitmask(), 0u);
    EXPECT_EQ(loadedPoint->GetPoint().m_iId, 9);

    ObstacleEntity* obstacle = dynamic_cast<ObstacleEntity*>(Vision::Game.SearchEntity("OBSTACLE"));
    ObstacleEntity* loadedObstacle = Reload(obstacle);
    ASSERT_NE(loadedObstacle, nullptr);
    EXPECT_STREQ(loadedObstacle->GetObjectKey(), "OBSTACLE");

    EventClusterEntity* cluster = dynamic_cast<EventClusterEntity*>(Vision::Game.SearchEntity("EVENTCLUSTER"));
    cluster->GetCluster().m_iStoredNumber = 12;
    EventClusterEntity* loadedCluster = Reload(cluster);
    ASSERT_NE(loadedCluster, nullptr);
    EXPECT_STREQ(loadedCluster->GetObjectKey(), "EVENTCLUSTER");
    EXPECT_EQ(loadedCluster->GetCluster().m_iStoredNumber, 12);

    // Another class reads as none and fails the archive.
    const std::vector<uint8_t> bytes = Archive([obstacle](VArchive& ar) { ar.WriteObject(obstacle); });
    VArchive ar("entity", bytes.data(), bytes.size());
    // Starts as a valid pointer so that the null afterwards is known to be written by the failed
    // read.
    NavMeshEntity* wrong = floor;
    ar >> wrong;
    EXPECT_EQ(wrong, nullptr);
    EXPECT_TRUE(ar.IsError());
}

} // namespace
