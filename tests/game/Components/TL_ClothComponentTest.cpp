/*
 * Runs the goal net cloth against a real physics scene: loading a collection, hanging the cloth on
 * its holders, detecting the ball, deforming the render mesh and releasing it all. Net creates a
 * render entity and a cloth entity, then fires InitClothComponent with the path of the collection,
 * which makes the component load its cloth. ActiveBall adds a tagged ball with a probe that
 * records the collision signals. From there the tests either call CheckBallInNet directly or run
 * frames, in which the deformer calls it. Entities must be freed before the managers are
 * destroyed.
 */
#include "Game/Components/TL_ClothComponent.h"
#include "Game/Components/ClothNetDeformer.h"
#include "Game/Components/CollisionGroups.h"
#include "Game/Components/TL_BallManager.h"
#include "Game/Components/TL_ClothManager.h"
#include "game/attributes/Attributes.h"
#include "game/signals/GenericSignalData.h"
#include "game/signals/Signals.h"

#include "BallCourtTestSupport.h"

#include <platform/core/animation/VisAnimConfig_cl.h>
#include <platform/core/animation/VisVertexDeformerStack_cl.h>
#include <platform/core/app/VisEngineLog_cl.h>
#include <platform/core/app/VisFramePhases_cl.h>
#include <platform/core/scene/VisGame_cl.h>
#include <platform/physics/NxCloth.h>
#include <platform/physics/NxScene.h>
#include <platform/physics/NxuStream.h>

#include <gmock/gmock.h>

#include <string>
#include <vector>

using namespace QL;
using testing::HasSubstr;

namespace {

// Records the net collisions that reach the ball, as the ball watch would hear them.
class NetProbe : public IEntityComponent {
public:
    // The probe both provides and listens to the signal, so the ball has it even if no other
    // component declares it.
    NetProbe() {
        Provide<float>(Signals::BallNet_Collision);
        Listen<NetProbe, float>(Signals::BallNet_Collision, &NetProbe::OnNet, this);
    }
    void SetupFromBlueprint(const Blueprint&) override {}
    void OnAttached() override {}
    void OnDetached() override {}
    void OnNet(float speed) { m_speeds.push_back(speed); }

    std::vector<float> m_speeds;
};

class TL_ClothComponentTest : public gametest::BallCourtTest {
protected:
    void SetUp() override {
        BallCourtTest::SetUp();
        m_generated = std::string(TL_BINARY_DIR) + "/game/data";
        // Two data directories are searched: the build output with the good cloth files, and a
        // temporary one into which the faulty files are written.
        ASSERT_TRUE(VisFile_cl::AddDataDirectory(m_generated.c_str()));
        m_faulty = tltest::MakeTempDir("clothfiles");
        ASSERT_TRUE(VisFile_cl::AddDataDirectory(m_faulty.c_str()));
    }
    void TearDown() override {
        // Entities go before the two managers, so that components are torn down while the
        // singletons still exist.
        FreeAllEntities();
        TL_ClothManager::DestroyInstance();
        TL_BallManager::DestroyInstance();
        // Walks backwards because removing a directory shifts the later indices down.
        for (int i = VisFile_cl::GetNumDataDirectories() - 1; i >= 0; --i)
            if (VisFile_cl::GetDataDirectory(i) == m_generated || VisFile_cl::GetDataDirectory(i) == m_faulty)
                VisFile_cl::RemoveDataDirectory(i);
        BallCourtTest::TearDown();
    }

    // A net as the game set-up makes one: its render entity from the scene, the cloth entity, and the query.
    static GameEntity* Net(const char* side, const char* key, bool withRenderEntity = true) {
        const std::string name = std::string("goalnet_") + side;
        if (withRenderEntity) {
            // The render entity has to exist before Init, since the component looks for it while
            // loading. Its key equals the file's base name: side "right" gives "goalnet_right" for
            // the key, the model and the .nxb file.
            VisBaseEntity_cl* render = Vision::Game.CreateEntity("VisBaseEntity_cl", VisVector_cl(0, 0, 0),
                                                                 ("Models\\goal\\" + name + ".model").c_str());
            render->SetObjectKey(name.c_str());
        }
        GameEntity* net = CreateEntity(key, "XMLData\\blueprints\\goalnet.xml");
        Init(net, "ClothFiles\\" + name + ".nxb");
        return net;
    }
    static void Init(GameEntity* net, const std::string& path) {
        // The query lives on the stack and is passed by pointer, so it is valid only while Fire
        // runs.
        GenericSignalData query;
        query.SetString(Attributes::GetPhysXCollectionPath, path);
        net->Fire<GenericSignalData*>(Signals::InitClothComponent, &query);
    }
    static TL_ClothComponent* Cloth(GameEntity* net) { return net->GetComponentOfType<TL_ClothComponent>(); }

    GameEntity* ActiveBall(const VisVector_cl& position) {
        // Creates the manager before the ball gets its tag. The component acts only on a ball
        // tagged "activeBall", as the end of the entry test shows.
        TL_BallManager::GetInstance();
        GameEntity* ball = NewBall(position);
        ball->AddTag("activeBall");
        m_probe = new NetProbe();
        ball->AddComponent(m_probe);
        return ball;
    }

    static int ActorsNamed(const std::string& name) {
        int count = 0;
        for (int i = 0; i < gScene->getNbActors(); ++i)
            count += name == gScene->getActors()[i]->getName() ? 1 : 0;
        return count;
    }

    std::string m_generated;
    std::string m_faulty;
    // A plain pointer to a component on the ball, set by ActiveBall. It must not be used before
    // that call or once the ball has been freed.
    NetProbe* m_probe = nullptr;
};

TEST_F(TL_ClothComponentTest, TheBlueprintGivesTheParametersAndTheNetHangsOnItsRenamedHolders) {
    GameEntity* right = Net("right", "cloth_right");
    GameEntity* left = Net("left", "cloth_left");
    EXPECT_EQ(OtherReports(), std::vector<std::string>());
    TL_ClothComponent* component = Cloth(right);
    EXPECT_FLOAT_EQ(component->GetBoundingBoxHalfSize(), 12.0f);
    EXPECT_FLOAT_EQ(component->GetNetCollisionBallSpeed(), 0.3f);
    NxCloth* cloth = component->GetCloth();
    ASSERT_NE(cloth, nullptr);
    EXPECT_STREQ(cloth->getName(), "goalnet_right");
    EXPECT_EQ(cloth->getFlags(), 0x320u);
    EXPECT_EQ(cloth->getGroup(), CollisionGroup::kNetCloth);
    EXPECT_TRUE(cloth->isSleeping());
    EXPECT_FLOAT_EQ(cloth->getStretchingStiffness(), 0.9f);
    EXPECT_EQ(cloth->getSolverIterations(), 6);
    EXPECT_FLOAT_EQ(cloth->getThickness(), 1.5f);
    EXPECT_FLOAT_EQ(cloth->getSleepLinearVelocity(), 10.0f);

    // Both files name their holders alike; each net has its own, named after its entity.
    ASSERT_EQ(component->GetAttachedActors().size(), 4u);
    ASSERT_EQ(Cloth(left)->GetAttachedActors().size(), 4u);
    for (size_t i = 0; i < 4; ++i) {
        const std::string rightName = component->GetAttachedActors()[i]->getName();
        const std::string leftName = Cloth(left)->GetAttachedActors()[i]->getName();
        // "cloth_right" has 11 characters and "cloth_left" has 10. Cutting them off must leave the
        // same holder name on both sides, such as "net_crossbar" from "net_crossbarcloth_right".
        EXPECT_EQ(rightName.substr(rightName.size() - 11), "cloth_right");
        EXPECT_EQ(leftName.substr(leftName.size() - 10), "cloth_left");
        EXPECT_EQ(rightName.substr(0, rightName.size() - 11), leftName.substr(0, leftName.size() - 10));
        EXPECT_NE(component->GetAttachedActors()[i], Cloth(left)->GetAttachedActors()[i]);
        EXPECT_EQ(component->GetAttachedActors()[i]->getShape(0)->getGroup(), CollisionGroup::kClothHolder);
    }
    // No actor may keep the bare name from the file, or the holders of the two nets could not be
    // told apart by name.
    EXPECT_EQ(ActorsNamed("net_crossbar"), 0);
    EXPECT_STREQ(component->GetAttachedActors()[2]->getName(), "net_crossbarcloth_right");
    // The border nodes hang on the holders: the cloth keeps its shape while it sleeps and once woken.
    cloth->wakeUp();
    Frames(30);
    // Node 0 is a border node. If it were not attached, thirty frames of gravity would pull it
    // away from its height of 0.
    EXPECT_NEAR(cloth->GetNodePosition(0).x, 2095.0f, 0.5f);
    EXPECT_NEAR(cloth->GetNodePosition(0).z, 0.0f, 0.5f);
}

TEST_F(TL_ClothComponentTest, OneEntryOfTheBallGivesOnePushOneSlowDownAndOneCollisionWithTheSpeedBefore) {
    GameEntity* net = Net("right", "cloth_right");
    TL_ClothComponent* component = Cloth(net);
    NxCloth* cloth = component->GetCloth();
    // Starts outside the net, so the first check must leave the flag false and the next one sees a
    // real entry.
    GameEntity* ball = ActiveBall(VisVector_cl(2000.0f, 0.0f, 100.0f));
    NxActor* actor = Actor(ball);
    ASSERT_NE(actor, nullptr);
    component->CheckBallInNet();
    EXPECT_FALSE(component->IsBallInNet());

    actor->setGlobalPosition(VisVector_cl(2090.0f, 0.0f, 100.0f));
    // The speed is the root of 600² + 800², so 1000. The signal must carry this value from before
    // the slow-down, while the velocity is then scaled by 0.3 to (180, 0, -240).
    actor->setLinearVelocity(VisVector_cl(600.0f, 0.0f, -800.0f));
    component->CheckBallInNet();
    EXPECT_TRUE(component->IsBallInNet());
    EXPECT_THAT(m_probe->m_speeds, testing::ElementsAre(testing::FloatNear(1000.0f, 0.01f)));
    EXPECT_TRUE(actor->getLinearVelocity().IsEqual(VisVector_cl(180.0f, 0.0f, -240.0f), 0.01f));
    // The cloth was asleep after loading, so being awake here shows that the entry pushed it.
    EXPECT_FALSE(cloth->isSleeping());

    // Staying in the net: nothing more.
    for (int i = 0; i < 5; ++i)
        component->CheckBallInNet();
    EXPECT_EQ(m_probe->m_speeds.size(), 1u);
    EXPECT_TRUE(actor->getLinearVelocity().IsEqual(VisVector_cl(180.0f, 0.0f, -240.0f), 0.01f));

    // Out and in again.
    actor->setGlobalPosition(VisVector_cl(2000.0f, 0.0f, 100.0f));
    // A check outside the net is needed to clear the flag. Without it the next position would
    // count as staying in, and no second signal would come.
    component->CheckBallInNet();
    EXPECT_FALSE(component->IsBallInNet());
    actor->setGlobalPosition(VisVector_cl(2090.0f, 0.0f, 100.0f));
    component->CheckBallInNet();
    EXPECT_EQ(m_probe->m_speeds.size(), 2u);
    // Nothing has changed the velocity since the first entry, so the second one reports the root
    // of 180² + 240², which is 300.
    EXPECT_NEAR(m_probe->m_speeds[1], 300.0f, 0.01f);

    // Without an active ball nothing changes.
    ball->RemoveTag("activeBall");
    // Position x = 2000 cleared the flag earlier. Without the tag the check has no ball to look
    // at, so the flag keeps its last value, true.
    actor->setGlobalPosition(VisVector_cl(2000.0f, 0.0f, 100.0f));
    component->CheckBallInNet();
    EXPECT_TRUE(component->IsBallInNet());
}

TEST_F(TL_ClothComponentTest, TheDeformerCopiesParticlesAndFirstTwinsEveryFrameAndRunsTheNetCheck) {
    GameEntity* net = Net("right", "cloth_right");
    TL_ClothComponent* component = Cloth(net);
    const ClothNetDeformer* deformer = component->GetDeformer();
    ASSERT_NE(deformer, nullptr);
    VisBaseEntity_cl* render = component->GetRenderEntity();
    ASSERT_NE(render, nullptr);
    ASSERT_NE(render->GetAnimConfig(), nullptr);
    EXPECT_EQ(render->GetAnimConfig()->GetVertexDeformerStack()->GetDeformerCount(), 1);
    NxCloth* cloth = component->GetCloth();
    const int particles = cloth->getNumberOfParticles();
    const int vertices = render->GetMesh()->GetNumOfVertices();
    EXPECT_LE(particles, 600);
    // The mesh has more vertices than the cloth has particles: seam vertices share a position but
    // are stored separately. Those after the particle range follow a twin inside it.
    EXPECT_GT(vertices, particles);
    for (int i = particles; i < vertices; ++i) {
        ASSERT_FALSE(deformer->GetTwinMap()[size_t(i)].empty()) << i;
        // The lists are ordered so that the first twin is a particle. The deformer copies from
        // that entry, so an index past the particles would give a position the cloth did not
        // write.
        EXPECT_LT(deformer->GetTwinMap()[size_t(i)].front(), particles) << i;
    }

    GameEntity* ball = ActiveBall(VisVector_cl(2040.0f, 0.0f, 100.0f));
    // The ball starts short of the net and flies into it during the frames below. CheckBallInNet
    // is not called here, so a recorded speed proves that the deformer runs the check.
    Actor(ball)->setLinearVelocity(VisVector_cl(1500.0f, 0.0f, 0.0f));
    cloth->wakeUp();
    bool bulged = false;
    for (int frame = 0; frame < 20; ++frame) {
        Frames(1);
        const std::vector<VisVector_cl>& deformed = render->GetDeformedPositions();
        ASSERT_EQ(deformed.size(), size_t(vertices));
        for (int i = 0; i < particles; ++i)
            ASSERT_TRUE(deformed[size_t(i)].IsEqual(cloth->GetNodePosition(i), 1e-3f)) << i;
        for (int i = particles; i < vertices; ++i)
            ASSERT_TRUE(deformed[size_t(i)].IsEqual(deformed[size_t(deformer->GetTwinMap()[size_t(i)].front())], 0.0f));
        // Collected over all frames, since the net may have swung back by the last one.
        for (int i = 0; i < particles; ++i)
            bulged = bulged || deformed[size_t(i)].x > 2097.0f;
    }
    // One entry over twenty frames. The wide tolerance leaves room for what the simulation does to
    // the speed before the check sees the ball.
    EXPECT_THAT(m_probe->m_speeds, testing::ElementsAre(testing::FloatNear(1500.0f, 60.0f)));
    EXPECT_TRUE(bulged);
    EXPECT_EQ(deformer->GetVertexCountReceived(), unsigned(particles));
    // Three indices for each cloth triangle.
    EXPECT_EQ(deformer->GetIndexCountReceived(), unsigned(3 * cloth->getNumberOfTriangles()));
}

TEST_F(TL_ClothComponentTest, SeamVerticesWithoutATwinAmongTheParticlesKeepTheirOwnPlace) {
    // A model of five vertices over a cloth of three particles: vertex 3 is a twin of 1, vertex 4 has none.
    VisModel_cl* model = new VisModel_cl("seams.model");
    // Holds a reference to the model for the length of the test, because the deformer is given it
    // by reference.
    VSmartPtr<VisModel_cl> keep(model);
    VisMeshData_cl mesh;
    mesh.m_positions = {{0, 0, 0}, {10, 0, 0}, {0, 10, 0}, {10, 0, 0}, {50, 50, 50}};
    mesh.m_normals.assign(5, VisVector_cl(0, 0, 1));
    mesh.m_indices = {0, 1, 2, 3, 4, 2};
    model->SetMeshData(mesh);
    NxClothDesc desc;
    desc.name = "seams";
    // The particles lie 100 further along x than the model's vertices, so a written position can
    // be told from one left alone.
    desc.vertices = {{100, 0, 0}, {110, 0, 0}, {100, 10, 0}};
    desc.triangles = {0, 1, 2};
    NxCloth* cloth = gScene->CreateCloth(desc);
    ASSERT_NE(cloth, nullptr);
    // No InitClothComponent is fired, so this component has no cloth of its own. The deformers
    // below are built by hand around the small one.
    GameEntity* owner = CreateEntity("seam_owner", "XMLData\\blueprints\\goalnet.xml");
    VSmartPtr<VisVertexDeformerStack_cl> stack = new VisVertexDeformerStack_cl();
    ClothNetDeformer deformer(stack, Cloth(owner), 5, 3, *model, *cloth);
    // Vertices 1 and 3 both lie at (10, 0, 0), so each lists the other. Vertex 4 at (50, 50, 50)
    // matches none and its list stays empty.
    EXPECT_EQ(deformer.GetTwinMap()[1], std::vector<int>{3});
    EXPECT_EQ(deformer.GetTwinMap()[3], std::vector<int>{1});
    EXPECT_TRUE(deformer.GetTwinMap()[4].empty());
    std::vector<VisVector_cl> positions = mesh.m_positions, normals = mesh.m_normals;
    EXPECT_TRUE(deformer.UpdateDeformer(positions.data(), normals.data(), 5));
    EXPECT_TRUE(positions[0].IsEqual(VisVector_cl(100, 0, 0), 1e-4f));
    // Vertex 3 lies past the three particles, so it takes the position of its first twin: particle
    // 1 at (110, 0, 0).
    EXPECT_TRUE(positions[3].IsEqual(VisVector_cl(110, 0, 0), 1e-4f));
    EXPECT_TRUE(positions[4].IsEqual(VisVector_cl(50, 50, 50), 0.0f));
    // More particles than model vertices: only the model's are written.
    ClothNetDeformer wide(stack, Cloth(owner), 2, 3, *model, *cloth);
    // The arrays hold exactly two elements, so writing the third particle would run past their
    // end.
    std::vector<VisVector_cl> two(2, VisVector_cl(-1, -1, -1)), twoNormals(2);
    EXPECT_TRUE(wide.UpdateDeformer(two.data(), twoNormals.data(), 2));
    EXPECT_TRUE(two[1].IsEqual(VisVector_cl(110, 0, 0), 1e-4f));
    // The cloth stays in the scene when the test ends, but the deformers are locals. Empty mesh
    // data takes the receive buffers away from the cloth before they are destroyed.
    cloth->setMeshData(NxMeshData());
}

TEST_F(TL_ClothComponentTest, LeaveGameReleasesTheHoldersThenTheClothAndTheDeformerNeverOutlivesIt) {
    GameEntity* right = Net("right", "cloth_right");
    VisBaseEntity_cl* render = Cloth(right)->GetRenderEntity();
    // Counted after loading, so the four holders are included and must be gone from the number
    // after the release.
    const int actors = gScene->getNbActors();
    right->DeInitFunction();
    EXPECT_EQ(gScene->getNbCloths(), 0);
    EXPECT_EQ(gScene->getNbActors(), actors - 4);
    EXPECT_EQ(render->GetAnimConfig()->GetVertexDeformerStack()->GetDeformerCount(), 0);
    // The render entity is still in the scene, so these frames draw it with an empty deformer
    // stack.
    Frames(2);

    // The cloth entity freed while the render entity is still drawn.
    GameEntity* left = Net("left", "cloth_left");
    VisBaseEntity_cl* leftRender = Cloth(left)->GetRenderEntity();
    left->Free();
    // Free only marks the entity. This call completes the removal, so the counts are checked after
    // it.
    Vision::Game.FreeRemovedEntities();
    EXPECT_EQ(leftRender->GetAnimConfig()->GetVertexDeformerStack()->GetDeformerCount(), 0);
    EXPECT_EQ(gScene->getNbCloths(), 0);
    Frames(2);

    // The render entity freed first.
    GameEntity* again = Net("left", "cloth_again");
    Vision::Game.SearchEntity("goalnet_left")->Free();
    Frames(2);
    again->Free();
    Vision::Game.FreeRemovedEntities();
    Frames(1);
    EXPECT_EQ(gScene->getNbCloths(), 0);
}

TEST_F(TL_ClothComponentTest, TheGoalNetsLoadIntoTheNetGroupAndReleaseCompletely) {
    TL_ClothManager* manager = TL_ClothManager::GetInstance();
    manager->LoadGoalNets();
    manager->LoadGoalNets();
    // After both loads each side has two actors of its name, and the single release below must
    // take them all away.
    EXPECT_EQ(ActorsNamed("torleft_net"), 2);
    EXPECT_EQ(ActorsNamed("torright_net"), 2);
    for (int i = 0; i < gScene->getNbActors(); ++i)
        if (std::string(gScene->getActors()[i]->getName()) == "torright_net") {
            EXPECT_EQ(gScene->getActors()[i]->getNbShapes(), 4);
            EXPECT_EQ(gScene->getActors()[i]->getShape(0)->getGroup(), CollisionGroup::kGoalNet);
        }
    manager->ReleaseGoalNets();
    EXPECT_EQ(ActorsNamed("torleft_net"), 0);
    EXPECT_EQ(ActorsNamed("torright_net"), 0);
    EXPECT_EQ(OtherReports(), std::vector<std::string>());
}

TEST_F(TL_ClothComponentTest, AFaultyCollectionGivesOneLogLineAndAReportAndNoCloth) {
    const std::string whole = tltest::ReadTextFile(m_generated + "/ClothFiles/goalnet_right.nxb");
    // Cutting at a third of the length breaks the file in the middle of its content, while the
    // next one is short but lacks its closing tags.
    tltest::WriteTextFile(m_faulty + "/ClothFiles/truncated.nxb", whole.substr(0, whole.size() / 3));
    tltest::WriteTextFile(m_faulty + "/ClothFiles/malformed.nxb", "<physicscollection version=\"1\"><scene><cloth/>");
    tltest::WriteTextFile(m_faulty + "/ClothFiles/nocloth.nxb",
                          "<physicscollection version=\"1\"><scene><actor name=\"a\" type=\"static\"><box size=\"1 1 "
                          "1\"/></actor></scene></physicscollection>");
    // The last path climbs out of the data directory and must fail in the same way as a missing or
    // broken file.
    const char* const paths[] = {"ClothFiles\\missing.nxb", "ClothFiles\\truncated.nxb", "ClothFiles\\malformed.nxb",
                                 "..\\ClothFiles\\goalnet_right.nxb"};
    GameEntity* net = CreateEntity("cloth_right", "XMLData\\blueprints\\goalnet.xml");
    // Takes away the reports from creating the entity. OtherReports empties what it returns, so
    // each later call sees only the newest ones.
    OtherReports();
    for (const char* path : paths) {
        // The log must hold exactly one line per failed path, so the lines of the previous round
        // have to go.
        Vision::EngineLog.Clear();
        Init(net, path);
        EXPECT_EQ(Vision::EngineLog.GetLines().size(), 1u) << path;
        const std::vector<std::string> reports = OtherReports();
        ASSERT_EQ(reports.size(), 1u) << path;
        EXPECT_THAT(reports[0], HasSubstr(path));
        EXPECT_EQ(Cloth(net)->GetCloth(), nullptr);
    }
    // This file is well formed and has an actor, but without a cloth it is reported and nothing is
    // created.
    Init(net, "ClothFiles\\nocloth.nxb");
    const std::vector<std::string> reports = OtherReports();
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_THAT(reports[0], HasSubstr("holds no cloth"));
    EXPECT_EQ(gScene->getNbCloths(), 0);
    // A cloth without its render entity: the cloth hangs, nothing deforms, one report.
    Init(net, "ClothFiles\\goalnet_right.nxb");
    EXPECT_NE(Cloth(net)->GetCloth(), nullptr);
    EXPECT_EQ(Cloth(net)->GetDeformer(), nullptr);
    const std::vector<std::string> missing = OtherReports();
    ASSERT_EQ(missing.size(), 1u);
    EXPECT_THAT(missing[0], HasSubstr("goalnet_right"));
}

} // namespace
