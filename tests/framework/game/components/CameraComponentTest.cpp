/*
 * Drives a camera component through signals and compares what its strategies, the main camera and
 * the renderer end up with. Most tests build an entity with CreateHolder, give it the focus
 * through the global signal registry, fire SceneFinished to trigger a placement, and then read the
 * probe's counters or the camera. The main camera and render context are global, so TearDown puts
 * them back before the next test. The last tests feed hand-built and freshly written archives to a
 * plain CameraComponent to pin down the serialised layout.
 */
#include "game/components/CameraComponent.h"

#include "game/components/camera/ChaseCameraStrategy.h"
#include "game/components/camera/StaticAnimatedCameraStrategy.h"
#include "game/components/camera/StaticFocusCameraStrategy.h"
#include "game/entities/Blueprint.h"

#include "framework/game/components/MovementTestSupport.h"

#include <platform/base/VArchive.h>
#include <platform/core/math/VisMath_cl.h>
#include <platform/core/render/VisCamera_cl.h>
#include <platform/core/render/VisNullRenderer_cl.h>
#include <platform/core/render/VisRenderContext_cl.h>

#include <gtest/gtest.h>

using namespace QL;

namespace {

// Counts what the component asks of it.
class ProbeStrategy : public CameraStrategy {
public:
    using CameraStrategy::CameraStrategy;
    void Enter() override { ++m_enters; }
    void Leave() override { ++m_leaves; }
    void Configure(const Blueprint&) override { ++m_configures; }
    void Update() override { ++m_updates; }
    void Zoom(float value) override { m_zoom = value; }
    // The strategy receives two floats, so z is filled with 0: a FreeLook signal of (3, 4, 5) is
    // recorded as (3, 4, 0).
    void FreeLook(float x, float y) override { m_freeLook = VisVector_cl(x, y, 0); }
    void Reset() override { ++m_resets; }

    int m_enters = 0, m_leaves = 0, m_configures = 0, m_updates = 0, m_resets = 0;
    // Starts at 0, which lets a test tell a Zoom of 2 that was held back from one that was
    // forwarded.
    float m_zoom = 0.0f;
    VisVector_cl m_freeLook;
};

// Puts the probe beside the three real strategies. The default is picked by name, so a test can
// start on the probe or on a real strategy without loading a blueprint.
class TestCameraComponent : public CameraComponent {
public:
    explicit TestCameraComponent(const char* defaultStrategy = "Probe") {
        m_probe = new ProbeStrategy(this);
        AddStrategy("Probe", m_probe);
        AddStrategy("ChaseCam", new ChaseCameraStrategy(this));
        AddStrategy("StaticFocus", new StaticFocusCameraStrategy(this));
        AddStrategy("StaticAnimated", new StaticAnimatedCameraStrategy(this));
        SetDefaultStrategy(defaultStrategy);
    }
    // Plain pointer to an object the strategy container also holds through a smart pointer; use it
    // only while the component is alive.
    ProbeStrategy* m_probe;
};

class CameraComponentTest : public gametest::FrameTest {
protected:
    // The focus is dropped first, while the holders still exist, so that no component is active
    // when the camera and field of view are reset. The 90 degrees matter to the field of view
    // test, which expects that value before any component has the focus.
    void TearDown() override {
        Focus(nullptr);
        VisCamera_cl::GetMainCamera()->Set(VisMatrix3x3_cl(), VisVector_cl());
        VisRenderContext_cl::GetMainRenderContext()->SetFOV(90.0f, 0.0f);
        gametest::FrameTest::TearDown();
    }

    // The component is added before InitFunction, so the entity's set-up runs with the camera
    // already in place. The returned pointer belongs to a component that has no focus yet.
    TestCameraComponent* CreateHolder(const char* key, const VisVector_cl& position = VisVector_cl(),
                                      const char* defaultStrategy = "Probe") {
        GameEntity* entity = NewEntity(key);
        entity->SetPosition(position);
        auto* camera = new TestCameraComponent(defaultStrategy);
        EXPECT_TRUE(entity->AddComponent(camera));
        entity->InitFunction();
        return camera;
    }

    // The signal goes to the global registry, so every registered camera component hears it and
    // compares the entity with its own owner. Null matches no owner and takes the focus from
    // whoever has it.
    static void Focus(GameEntity* entity) {
        SignalRegistry::GetInstance()->Fire<VisTypedEngineObject_cl*>(Signals::ChangeCameraFocus, entity);
    }
    static void SceneFinished() { SignalRegistry::GetInstance()->Fire<void>(Signals::UpdateSceneFinished); }
    static float MainFOV() { return VisRenderContext_cl::GetMainRenderContext()->GetFOVX(); }
    // A running counter, so tests take its value before a step and compare the difference rather
    // than an absolute number.
    static unsigned int Visibility() { return VisCamera_cl::GetMainCamera()->GetReComputeVisibilityCount(); }
};

// Focus is exclusive: handing it to b deactivates a and moves the CameraFocus tag along. The
// update counters show that a scene end reaches the active component alone, since a stays at 1
// while b goes from 0 to 1.
TEST_F(CameraComponentTest, TheFocusMovesToTheNamedEntity) {
    TestCameraComponent* a = CreateHolder("a");
    TestCameraComponent* b = CreateHolder("b");
    EXPECT_FALSE(a->IsActive());
    EXPECT_EQ(a->GetCamera(), VisCamera_cl::GetMainCamera());

    Focus(a->GetOwner());
    EXPECT_TRUE(a->IsActive());
    EXPECT_TRUE(a->GetOwner()->HasTag("CameraFocus"));
    EXPECT_EQ(a->GetCurrentStrategyName(), "Probe");
    EXPECT_EQ(a->m_probe->m_enters, 1);
    // Taking the focus also resets the strategy once; later tests include this reset in their
    // totals.
    EXPECT_EQ(a->m_probe->m_resets, 1);
    SceneFinished();
    EXPECT_EQ(a->m_probe->m_updates, 1);

    Focus(b->GetOwner());
    EXPECT_FALSE(a->IsActive());
    EXPECT_FALSE(a->GetOwner()->HasTag("CameraFocus"));
    // Losing the focus does not clear the strategy, so a still names the probe as its current one
    // although it is inactive.
    EXPECT_EQ(a->GetCurrentStrategy(), a->m_probe);
    EXPECT_TRUE(b->IsActive());
    EXPECT_TRUE(b->GetOwner()->HasTag("CameraFocus"));
    EXPECT_EQ(b->m_probe->m_enters, 1);
    SceneFinished();
    EXPECT_EQ(a->m_probe->m_updates, 1);
    EXPECT_EQ(b->m_probe->m_updates, 1);

    // Naming the focused entity again changes nothing.
    const unsigned int visibility = Visibility();
    Focus(b->GetOwner());
    EXPECT_EQ(b->m_probe->m_enters, 1);
    EXPECT_EQ(b->m_probe->m_leaves, 0);
    EXPECT_EQ(b->m_probe->m_resets, 1);
    EXPECT_EQ(Visibility(), visibility);

    Focus(nullptr);
    EXPECT_FALSE(b->IsActive());
    EXPECT_FALSE(b->GetOwner()->HasTag("CameraFocus"));
}

// The signal is global and is stored by an inactive component too: 30 is kept while the renderer
// stays at 90, and gaining the focus pushes the stored 30 out. Once active, a new value such as 50
// goes straight through.
TEST_F(CameraComponentTest, TheFieldOfViewReachesTheRendererOnlyWhileActive) {
    TestCameraComponent* a = CreateHolder("a");
    SignalRegistry::GetInstance()->Fire<float>(Signals::ChangeCameraFOV, 30.0f);
    EXPECT_FLOAT_EQ(a->GetFOV(), 30.0f);
    EXPECT_FLOAT_EQ(MainFOV(), 90.0f);
    Focus(a->GetOwner());
    EXPECT_FLOAT_EQ(MainFOV(), 30.0f);
    SignalRegistry::GetInstance()->Fire<float>(Signals::ChangeCameraFOV, 50.0f);
    EXPECT_FLOAT_EQ(MainFOV(), 50.0f);
}

// The signal sets 30 at once, but the chase camera's update at the end of the scene writes its own
// 60 back, both to the renderer and to the component's stored value.
TEST_F(CameraComponentTest, UnderTheChaseCameraANewFieldOfViewLastsOneFrame) {
    TestCameraComponent* a = CreateHolder("a", VisVector_cl(), "ChaseCam");
    Focus(a->GetOwner());
    SignalRegistry::GetInstance()->Fire<float>(Signals::ChangeCameraFOV, 30.0f);
    EXPECT_FLOAT_EQ(MainFOV(), 30.0f);
    SceneFinished();
    EXPECT_FLOAT_EQ(MainFOV(), 60.0f);
    EXPECT_FLOAT_EQ(a->GetFOV(), 60.0f);
}

// With heading 0 the owner faces -y, so behind is +y. From (100, 0, 0) the camera stands 250 back
// and 200 up, at (100, 250, 200), and looks at a point 100 above the owner.
TEST_F(CameraComponentTest, TheChaseCameraStandsBehindAndAboveTheOwner) {
    TestCameraComponent* a = CreateHolder("a", VisVector_cl(100, 0, 0), "ChaseCam");
    Focus(a->GetOwner());
    SceneFinished();
    // The view is read from the last rendered frame, so a frame has to be drawn after the camera
    // was placed.
    VisNullRenderer_cl::GetInstance().RenderFrame();
    const VisNullRenderer_cl::View& view = VisNullRenderer_cl::GetInstance().GetLastFrameView();
    EXPECT_TRUE(view.m_position.IsEqual(VisVector_cl(100, 250, 200), 1e-4f));
    const VisVector_cl toTarget = (VisVector_cl(100, 0, 100) - view.m_position).GetNormalized();
    // Column 0 of the rotation is the viewing direction, here (0, -250, -100) normalised.
    EXPECT_TRUE(view.m_rotation.GetColumn(0).IsEqual(toTarget, 1e-5f));
    EXPECT_FLOAT_EQ(view.m_fFovX, 60.0f);

    // Turned to heading 90 (facing +x), the camera moves behind it to -x.
    a->GetOwner()->SetOrientation(90, 0, 0);
    SceneFinished();
    // The owner's x of 100 minus the distance of 250 gives -150; the height stays at 200.
    EXPECT_TRUE(a->GetCamera()->GetPosition().IsEqual(VisVector_cl(-150, 0, 200), 1e-3f));
}

// The moment of the update depends on whether the owner has a physics object. Without one,
// PhysicsUpdateBegin is ignored and the scene end updates; with one it is the other way round, so
// a full frame adds exactly one update in both cases.
TEST_F(CameraComponentTest, AnOwnerWithAPhysicsObjectIsPlacedBeforeThePhysicsStepOnly) {
    TestCameraComponent* a = CreateHolder("a");
    Focus(a->GetOwner());
    a->GetOwner()->Fire<void>(Signals::PhysicsUpdateBegin);
    EXPECT_EQ(a->m_probe->m_updates, 0);
    SceneFinished();
    EXPECT_EQ(a->m_probe->m_updates, 1);

    a->GetOwner()->CreatePhysicsObject(false);
    SceneFinished();
    EXPECT_EQ(a->m_probe->m_updates, 1);
    // A full frame includes the physics step, which takes the count from 1 to 2; a second update
    // at the scene end would make it 3.
    RunFrames(1);
    EXPECT_EQ(a->m_probe->m_updates, 2);
}

// A failed change is not a plain no-op: the strategy is neither left nor entered, but it is reset
// and visibility is recomputed once.
TEST_F(CameraComponentTest, AnUnknownStrategyKeepsTheCurrentOneAndResetsIt) {
    TestCameraComponent* a = CreateHolder("a");
    Focus(a->GetOwner());
    const unsigned int visibility = Visibility();
    a->GetOwner()->Fire<std::string>(Signals::ChangeCameraState, "nope");
    EXPECT_EQ(a->GetCurrentStrategyName(), "Probe");
    EXPECT_EQ(a->m_probe->m_enters, 1);
    // One reset came from gaining the focus, the second from the unknown name.
    EXPECT_EQ(a->m_probe->m_resets, 2);
    EXPECT_EQ(Visibility(), visibility + 1);

    // A known name enters anew, even the current one; inactive components switch too.
    a->ChangeStrategy("Probe");
    EXPECT_EQ(a->m_probe->m_leaves, 1);
    EXPECT_EQ(a->m_probe->m_enters, 2);
    // The state signal is fired on the entity itself, so it still arrives after the focus is gone.
    Focus(nullptr);
    a->GetOwner()->Fire<std::string>(Signals::ChangeCameraState, "StaticFocus");
    EXPECT_EQ(a->GetCurrentStrategyName(), "StaticFocus");
}

TEST_F(CameraComponentTest, CameraSignalsReachTheStrategyOnlyWhileActive) {
    TestCameraComponent* a = CreateHolder("a");
    std::vector<std::string> trace;
    a->GetOwner()->AddComponent(new gametest::DriverComponent(trace));
    // Changing the strategy resets it even while inactive, which accounts for the one reset
    // expected below; the Zoom and ResetCamera signals add nothing.
    a->ChangeStrategy("Probe");
    a->GetOwner()->Fire<float>(Signals::Zoom, 2.0f);
    a->GetOwner()->Fire<void>(Signals::ResetCamera);
    EXPECT_FLOAT_EQ(a->m_probe->m_zoom, 0.0f);
    EXPECT_EQ(a->m_probe->m_resets, 1);

    Focus(a->GetOwner());
    a->GetOwner()->Fire<float>(Signals::Zoom, 2.0f);
    a->GetOwner()->Fire<VisVector_cl>(Signals::FreeLook, VisVector_cl(3, 4, 5));
    // Sampled after the focus change, so that the difference of 1 comes from ResetCamera alone.
    const unsigned int visibility = Visibility();
    a->GetOwner()->Fire<void>(Signals::ResetCamera);
    EXPECT_FLOAT_EQ(a->m_probe->m_zoom, 2.0f);
    EXPECT_EQ(a->m_probe->m_freeLook, VisVector_cl(3, 4, 0));
    // One reset from ChangeStrategy, one from the focus and one from the signal.
    EXPECT_EQ(a->m_probe->m_resets, 3);
    EXPECT_EQ(Visibility(), visibility + 1);
}

// LeaveGame disconnects the component from the global registry, so a focus signal sent meanwhile
// is lost, not queued; it has to be sent again after EnterGame.
TEST_F(CameraComponentTest, LeavingTheGameStopsTheGlobalSignals) {
    TestCameraComponent* a = CreateHolder("a");
    a->GetOwner()->Fire<void>(Signals::LeaveGame);
    Focus(a->GetOwner());
    EXPECT_FALSE(a->IsActive());
    a->GetOwner()->Fire<void>(Signals::EnterGame);
    Focus(a->GetOwner());
    EXPECT_TRUE(a->IsActive());
    // Registering again keeps one connection.
    a->GetOwner()->Fire<void>(Signals::EnterGame);
    EXPECT_EQ(a->m_probe->m_enters, 2);
    SceneFinished();
    // A second connection from the repeated EnterGame would show up here as two updates for one
    // scene end.
    EXPECT_EQ(a->m_probe->m_updates, 1);
}

// The offset is added to the owner's position raised by the top of its bounding box: (10, 20, 0)
// becomes (10, 20, 180), and adding (0, -300, 0) gives (10, -280, 180). The camera then looks
// level along +y.
TEST_F(CameraComponentTest, TheStaticFocusLooksAtTheOwnerRaisedByItsHeight) {
    TestCameraComponent* a = CreateHolder("a", VisVector_cl(10, 20, 0));
    a->GetOwner()->SetCustomBoundingBox(VisBoundingBox_cl(VisVector_cl(-10, -10, 0), VisVector_cl(10, 10, 180)));
    // Sent before the focus and before the change of strategy, so the offset has to outlast both.
    a->GetOwner()->Fire<VisVector_cl>(Signals::ChangeCameraOffset, VisVector_cl(0, -300, 0));
    Focus(a->GetOwner());
    a->ChangeStrategy("StaticFocus");
    SceneFinished();
    EXPECT_EQ(a->GetCamera()->GetPosition(), VisVector_cl(10, -280, 180));
    EXPECT_TRUE(a->GetCamera()->GetDirection().IsEqual(VisVector_cl(0, 1, 0), 1e-6f));
    EXPECT_TRUE(a->GetCamera()->GetRotationMatrix().GetColumn(2).IsEqual(VisVector_cl(0, 0, 1), 1e-6f));
}

// Without a skeleton there is no bone to follow: the anchor index stays -1 and the update leaves
// the camera at the position it had before the focus.
TEST_F(CameraComponentTest, TheStaticAnimatedCameraWithoutASkeletonStaysWhereItIs) {
    TestCameraComponent* a = CreateHolder("a", VisVector_cl(10, 20, 0));
    VisCamera_cl::GetMainCamera()->SetPosition(VisVector_cl(1, 2, 3));
    Focus(a->GetOwner());
    a->ChangeStrategy("StaticAnimated");
    SceneFinished();
    EXPECT_EQ(a->GetCamera()->GetPosition(), VisVector_cl(1, 2, 3));
    auto* strategy = dynamic_cast<StaticAnimatedCameraStrategy*>(a->GetCurrentStrategy());
    ASSERT_NE(strategy, nullptr);
    EXPECT_EQ(strategy->GetAnchorBone(), -1);
}

TEST_F(CameraComponentTest, TheBlueprintConfiguresTheNamedStrategiesAndTheDefault) {
    Blueprint blueprint;
    ASSERT_TRUE(blueprint.LoadFile(tltest::FixturePath("blueprints/CameraStrategies.xml")));
    const Blueprint* properties = blueprint.GetChild("CameraComponent");
    ASSERT_NE(properties, nullptr);
    TestCameraComponent* a = CreateHolder("a");
    // Discards reports gathered so far, so that the final count covers the blueprint set-up alone.
    TakeReports();
    a->SetupFromBlueprint(*properties);
    EXPECT_EQ(a->GetDefaultStrategy(), "ChaseCam");
    // Checks that the set-up leaves the probe unconfigured while the two strategies below take
    // their values.
    EXPECT_EQ(a->m_probe->m_configures, 0);
    const auto& states = a->GetStrategies().GetStates();
    auto* focus = dynamic_cast<StaticFocusCameraStrategy*>(states.at("StaticFocus").GetPtr());
    auto* animated = dynamic_cast<StaticAnimatedCameraStrategy*>(states.at("StaticAnimated").GetPtr());
    ASSERT_TRUE(focus && animated);
    EXPECT_FLOAT_EQ(focus->GetDistance(), 350.0f);
    EXPECT_FLOAT_EQ(focus->GetFOV(), 45.0f);
    EXPECT_EQ(animated->GetAnchorBoneName(), "head");
    EXPECT_EQ(animated->GetTargetBoneName(), "hand");
    EXPECT_FLOAT_EQ(animated->GetFOV(), 30.0f);
    EXPECT_EQ(PendingReports(), 0);
}

// The component's part after the component base, as each version wrote it.
std::vector<uint8_t> CameraArchive(int version, VTypedObject* target) {
    std::vector<uint8_t> bytes;
    VArchive ar("camera", bytes);
    VSmartPtr<CameraComponent> base = new CameraComponent();
    // The qualified call bypasses virtual dispatch and writes the base part without the camera's
    // own fields.
    base->IVObjectComponent::Serialize(ar);
    ar << static_cast<unsigned char>(version);
    ar << std::string("ChaseCam");
    ar << static_cast<VTypedObject*>(nullptr);
    if (version >= 2) {
        ar << 1.0f << 2.0f << 3.0f;
        const VisMatrix3x3_cl rotation = VisMath_cl::EulerToMatrix(VisVector_cl(90, 0, 0));
        for (int i = 0; i < 9; ++i)
            ar << rotation.GetFloatArray()[i];
    } else {
        ar << target;
    }
    if (version >= 3)
        ar << true;
    if (version >= 4)
        ar << 33.0f;
    ar << VArchive::kEndMarker;
    ar.Close();
    return bytes;
}

// Fields an old version lacks fall back to defaults: version 3 has no field of view and gives 60,
// and version 2 also lacks the flag and comes back inactive. The pose is applied to the main
// camera in all three cases.
TEST_F(CameraComponentTest, OlderArchivesRestoreWhatTheyHold) {
    struct Case {
        int version;
        float fov;
        bool active;
    };
    for (const Case& c : {Case{4, 33.0f, true}, Case{3, 60.0f, true}, Case{2, 60.0f, false}}) {
        SCOPED_TRACE(c.version);
        const std::vector<uint8_t> bytes = CameraArchive(c.version, nullptr);
        VSmartPtr<CameraComponent> read = new CameraComponent();
        VArchive ar("camera", bytes.data(), bytes.size());
        read->Serialize(ar);
        EXPECT_FALSE(ar.IsError());
        // No bytes left over means that the reader consumed exactly the fields of that version,
        // end marker included.
        EXPECT_EQ(ar.GetRemainingBytes(), 0);
        EXPECT_FLOAT_EQ(read->GetFOV(), c.fov);
        EXPECT_EQ(read->IsActive(), c.active);
        EXPECT_EQ(read->GetCurrentStrategyName(), "");
        EXPECT_EQ(VisCamera_cl::GetMainCamera()->GetPosition(), VisVector_cl(1, 2, 3));
        EXPECT_TRUE(VisCamera_cl::GetMainCamera()->GetDirection().IsEqual(VisVector_cl(0, 1, 0), 1e-6f));
    }
}

TEST_F(CameraComponentTest, AVersionOneArchiveAttachesTheCameraToTheStoredEntity) {
    VisBaseEntity_cl* target = Vision::Game.CreateEntity("VisBaseEntity_cl", VisVector_cl(7, 8, 9));
    target->SetObjectKey("target");
    const std::vector<uint8_t> bytes = CameraArchive(1, target);
    VSmartPtr<CameraComponent> read = new CameraComponent();
    VArchive ar("camera", bytes.data(), bytes.size());
    read->Serialize(ar);
    EXPECT_FALSE(ar.IsError());
    VisBaseEntity_cl* attached = VisCamera_cl::GetMainCamera()->GetAttachedEntity();
    ASSERT_NE(attached, nullptr);
    // The entity was written into the archive as an object, so reading makes a second one. The key
    // and position identify it as the copy of the target.
    EXPECT_NE(attached, target);
    EXPECT_STREQ(attached->GetObjectKey(), "target");
    EXPECT_EQ(VisCamera_cl::GetMainCamera()->GetPosition(), VisVector_cl(7, 8, 9));
    EXPECT_FLOAT_EQ(read->GetFOV(), 60.0f);
    // The main camera outlives the test and must not stay attached to an entity of this one.
    VisCamera_cl::GetMainCamera()->DetachFromEntity();
}

TEST_F(CameraComponentTest, TheArchiveRoundTripsTheCameraAndTheOwner) {
    TestCameraComponent* a = CreateHolder("a");
    Focus(a->GetOwner());
    a->SetFOV(42.0f);
    VisCamera_cl::GetMainCamera()->Set(VisMath_cl::EulerToMatrix(VisVector_cl(45, 0, 0)), VisVector_cl(5, 6, 7));
    std::vector<uint8_t> bytes;
    {
        VArchive ar("camera", bytes);
        // The owner goes in ahead of the component and is read back in the same order, so the
        // component's reference can resolve to the entity already restored.
        ar << static_cast<VTypedObject*>(a->GetOwner());
        a->Serialize(ar);
        ar.Close();
    }
    // Moves the camera away, so that (5, 6, 7) below can come only from the archive.
    VisCamera_cl::GetMainCamera()->Set(VisMatrix3x3_cl(), VisVector_cl());
    VSmartPtr<CameraComponent> read = new CameraComponent();
    {
        VArchive ar("camera", bytes.data(), bytes.size());
        GameEntity* owner = nullptr;
        ar >> owner;
        read->Serialize(ar);
        EXPECT_FALSE(ar.IsError());
        EXPECT_EQ(read->GetOwnerEntity(), owner);
        ar.Close();
    }
    EXPECT_TRUE(read->IsActive());
    EXPECT_FLOAT_EQ(read->GetFOV(), 42.0f);
    EXPECT_EQ(VisCamera_cl::GetMainCamera()->GetPosition(), VisVector_cl(5, 6, 7));
}

} // namespace
