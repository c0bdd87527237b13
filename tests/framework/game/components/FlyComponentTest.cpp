/*
 * Checks the fly component in two settings: alone on a bare entity with signals fired by hand, and
 * as part of the ghost, whose components come from its blueprint and are driven by injected keys
 * and mouse moves. Signals set a velocity and angles, and the pre-think pass turns them into
 * position and orientation, so tests fire first, run a frame and then compare. Displacements rest
 * on a speed of 500 units a second and frames of 0.1 s.
 */
#include "game/components/FlyComponent.h"

#include "game/attributes/Attributes.h"
#include "game/components/InputComponent.h"

#include "framework/game/components/InputComponentTestSupport.h"

#include <platform/base/VArchive.h>
#include <platform/base/VType.h>
#include <platform/base/VTypeManager.h>
#include <platform/base/VisionBase.h>
#include <platform/core/app/VisFile_cl.h>
#include <platform/core/app/VisionApp_cl.h>
#include <platform/core/render/VisNullRenderer_cl.h>
#include <platform/core/render/VisVideo_cl.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

using namespace QL;
using Trace = std::vector<std::string>;

namespace {

const std::string kSourceDir = TL_SOURCE_DIR;
// Serves both as the path to load and as the name that the set-up gives to the components it
// makes.
const char* const kGhostBlueprint = "XMLData\\blueprints\\ghost.xml";

// Counts the teleports that reach the replaced slot.
class CountingFlyComponent : public FlyComponent {
public:
    // Forwards after counting, so the entity still moves and far teleports still reset the camera.
    void OnTeleport(VisVector_cl target) override {
        ++m_iTeleports;
        FlyComponent::OnTeleport(target);
    }
    int m_iTeleports = 0;
};

class FlyComponentTest : public gametest::InputTest {
protected:
    // Data directories are global, and CreateGhost mounts one; removing them keeps later tests
    // from finding its files. This happens after the base has finished its own clean-up.
    void TearDown() override {
        gametest::InputTest::TearDown();
        Vision::File.RemoveAllDataDirectories();
    }

    // An initialised entity at the origin with a fly component, and an input component without focus that
    // provides the movement signals.
    template <class T = FlyComponent> T* MakeFlyer() {
        GameEntity* pEntity = CreateEntity("flyer", EntityBlueprint().c_str());
        Attach<InputComponent>(pEntity);
        return Attach<T>(pEntity);
    }

    // The ghost as the fly state creates it: the entity set up from its blueprint, components by class name.
    GameEntity* CreateGhost() {
        // Has to be mounted before the entity is made, since the blueprint is looked up below this
        // directory.
        EXPECT_TRUE(Vision::File.AddDataDirectory((kSourceDir + "\\data").c_str()));
        GameEntity* pEntity = NewEntity("ghost", kGhostBlueprint);
        const Blueprint* pBlueprint = GameManager::GetInstance()->FindBlueprint(kGhostBlueprint);
        EXPECT_NE(pBlueprint, nullptr);
        // The function returns a value, which rules out the fatal ASSERT macros, so it returns
        // null by hand and the callers assert on the result.
        if (!pEntity || !pBlueprint)
            return nullptr;
        EXPECT_EQ(pBlueprint->GetChildNames(), (std::vector<std::string>{"FlyComponent", "InputComponent"}));
        // Neither the blueprint nor its children carry attributes, so the ghost flies with the
        // component's built-in values, such as the speed of 500.
        EXPECT_TRUE(pBlueprint->GetAttributeNames().empty());
        for (const Blueprint* pChild : pBlueprint->GetChildren())
            EXPECT_TRUE(pChild->GetAttributeNames().empty()) << pChild->GetName();
        pEntity->InitFunction();
        // The set-up made both components by class name and named them after the blueprint.
        for (const char* szClass : {"FlyComponent", "InputComponent"}) {
            const VType* pType = Vision::GetTypeManager().GetType(szClass);
            const auto* pComponent = dynamic_cast<IEntityComponent*>(pEntity->GetComponentOfType(pType));
            EXPECT_NE(pComponent, nullptr) << szClass;
            if (pComponent) {
                EXPECT_EQ(pComponent->GetName(), kGhostBlueprint) << szClass;
            }
        }
        // Taking the reports both checks that the set-up was silent and empties the list.
        EXPECT_EQ(TakeReports(), std::vector<std::string>());
        return pEntity;
    }

    // Returns the displacement, not the path length. At 0.1 s a frame, 10 frames make one second,
    // so the result can be read directly as units per second.
    static VisVector_cl FlyFor(GameEntity* pEntity, int iFrames) {
        const VisVector_cl start = pEntity->GetPosition();
        for (int i = 0; i < iFrames; ++i)
            Frame();
        return pEntity->GetPosition() - start;
    }
};

TEST_F(FlyComponentTest, IsRegisteredForSerialisationAndNamesItself) {
    const VType* pType = Vision::GetTypeManager().GetType("FlyComponent");
    ASSERT_NE(pType, nullptr);
    EXPECT_EQ(pType->GetModule(), &g_tlSerializeModule);
    EXPECT_STREQ(pType->GetBaseClass()->GetClassName(), "IEntityComponent");
    // The type system hands out a new instance by class name; the smart pointer keeps it for the
    // test and releases it afterwards.
    VSmartPtr<FlyComponent> spComponent = dynamic_cast<FlyComponent*>(pType->CreateInstance());
    ASSERT_NE(spComponent.GetPtr(), nullptr);
    EXPECT_STREQ(spComponent->GetComponentName(), "FlyComponent");
    EXPECT_FLOAT_EQ(spComponent->GetSpeed(), 500.0f);
    EXPECT_FALSE(spComponent->IsSlow());
    EXPECT_TRUE(spComponent->GetAngles().IsZero());
}

// Walking covers 500 * 0.1 = 50 units in a frame, running four times as much, and crouching
// divides the speed by four. WalkBack with Turn- and Crouch thus gives (-50, 50) / 4 = (-12.5,
// 12.5). Moving is 4 while a turn is in force, whatever the walking signal was.
TEST_F(FlyComponentTest, MovementSignalsSetTheVelocityAndTheMovingAttribute) {
    FlyComponent* pFly = MakeFlyer();
    GameEntity* pEntity = pFly->GetOwner();
    struct Case {
        const char* szSignals;
        VisVector_cl offset;
        int iMoving;
    };
    // One frame of 0.1 s for each case, from the origin, after Stop and TurnStop.
    const Case cases[] = {
        {"Walk", VisVector_cl(0, -50, 0), 1},
        {"WalkBack", VisVector_cl(0, 50, 0), 2},
        {"Run", VisVector_cl(0, -200, 0), 3},
        {"Walk Turn+", VisVector_cl(50, -50, 0), 4},
        {"Turn-", VisVector_cl(-50, 0, 0), 4},
        {"Run Crouch", VisVector_cl(0, -50, 0), 3},
        {"WalkBack Turn- Crouch", VisVector_cl(-12.5f, 12.5f, 0), 4},
        {"Walk Turn+ TurnStop", VisVector_cl(0, -50, 0), 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.szSignals);
        // The cases share one entity, so velocity, sideways motion, crouching and position are
        // cleared before each of them.
        pEntity->Fire<void>(Signals::Stop);
        pEntity->Fire<void>(Signals::TurnStop);
        pEntity->Fire<bool>(Signals::Crouch, false);
        pEntity->SetPosition(VisVector_cl(0, 0, 0));
        const std::string text = c.szSignals;
        // WalkBack contains Walk, so the longer name has to be tested first.
        if (text.find("WalkBack") != std::string::npos)
            pEntity->Fire<void>(Signals::WalkBack);
        else if (text.find("Walk") != std::string::npos)
            pEntity->Fire<void>(Signals::Walk);
        if (text.find("Run") != std::string::npos)
            pEntity->Fire<void>(Signals::Run);
        // The strength of the turn does not count, only its sign: 0.5 moves +50 to the side and -3
        // moves -50, both at full speed.
        if (text.find("Turn+") != std::string::npos)
            pEntity->Fire<float>(Signals::Turn, 0.5f);
        if (text.find("Turn-") != std::string::npos)
            pEntity->Fire<float>(Signals::Turn, -3.0f);
        if (text.find("Crouch") != std::string::npos)
            pEntity->Fire<bool>(Signals::Crouch, true);
        // Fired last, it removes the sideways part and sets Moving to 0, while the forward
        // velocity from Walk goes on and still gives -50.
        if (text.find("TurnStop") != std::string::npos)
            pEntity->Fire<void>(Signals::TurnStop);
        EXPECT_EQ(pEntity->GetIntAttribute(Attributes::Moving), c.iMoving);
        // The timer runs with a fixed step, so an update by 0 still yields a frame of 0.1 s.
        Vision::GetTimer().Update(0.0f);
        Vision::Game.RunPreThinkPass();
        EXPECT_TRUE(pEntity->GetPosition().IsEqual(c.offset, 1e-3f))
            << pEntity->GetPosition().x << " " << pEntity->GetPosition().y << " " << pEntity->GetPosition().z;
    }

    pEntity->Fire<void>(Signals::Walk);
    pEntity->SetPosition(VisVector_cl(1, 2, 3));
    // A reset without an update leaves the frame time at 0, so the velocity set by Walk adds
    // nothing to the position.
    Vision::GetTimer().Reset();
    Vision::Game.RunPreThinkPass();
    EXPECT_EQ(pEntity->GetPosition(), VisVector_cl(1, 2, 3)) << "a frame without time moves nothing";

    // Moving is -1 outside the game and returns to 0 on entering, even though Walk had set it to 1
    // before.
    pEntity->Fire<void>(Signals::LeaveGame);
    EXPECT_EQ(pEntity->GetIntAttribute(Attributes::Moving), -1);
    pEntity->Fire<void>(Signals::EnterGame);
    EXPECT_EQ(pEntity->GetIntAttribute(Attributes::Moving), 0);
}

// The first component is subtracted from the heading, the second is added to the tilt and the
// third is ignored: (30, 20, 7) gives (-30, 0, 20). The tilt is clamped when it is stored, so 20 +
// 500 becomes 89, and the next move of -1000 starts from 89 and ends at -89.
TEST_F(FlyComponentTest, FreeLookTurnsTheHeadingAndTiltsWithinEightyNineDegrees) {
    FlyComponent* pFly = MakeFlyer();
    GameEntity* pEntity = pFly->GetOwner();
    pEntity->Fire<VisVector_cl>(Signals::FreeLook, VisVector_cl(30, 20, 7));
    EXPECT_TRUE(pFly->GetAngles().IsEqual(VisVector_cl(-30, 0, 20), 1e-6f));
    pEntity->Fire<VisVector_cl>(Signals::FreeLook, VisVector_cl(0, 500, 0));
    EXPECT_FLOAT_EQ(pFly->GetAngles().z, 89.0f);
    pEntity->Fire<VisVector_cl>(Signals::FreeLook, VisVector_cl(0, -1000, 0));
    EXPECT_FLOAT_EQ(pFly->GetAngles().z, -89.0f);

    // The orientation is compared after a pre-think pass, the step in which the component moves
    // its entity.
    Vision::GetTimer().Update(0.0f);
    Vision::Game.RunPreThinkPass();
    EXPECT_TRUE(pEntity->GetOrientation().IsEqual(pFly->GetAngles(), 1e-6f)) << "the angles become the orientation";
}

// The override must take the place of the base handler without adding a second listener; a double
// connection would count two teleports for one signal.
TEST_F(FlyComponentTest, AnEntityTeleportReachesTheSlotOnceAndFarOnesResetTheCamera) {
    CountingFlyComponent* pFly = MakeFlyer<CountingFlyComponent>();
    GameEntity* pEntity = pFly->GetOwner();
    gametest::SignalRecorder recorder(pEntity);
    pEntity->Fire<VisVector_cl>(Signals::Teleport, VisVector_cl(100, 0, 0));
    EXPECT_EQ(pFly->m_iTeleports, 1);
    EXPECT_EQ(pEntity->GetPosition(), VisVector_cl(100, 0, 0));
    EXPECT_TRUE(recorder.Take().empty()) << "exactly 100 units";
    // From (100, 0, 0) this is a jump of 101 units, just past the limit. The distance is measured
    // from the current position, not from the origin.
    pEntity->Fire<VisVector_cl>(Signals::Teleport, VisVector_cl(100, 101, 0));
    EXPECT_EQ(pFly->m_iTeleports, 2);
    EXPECT_EQ(recorder.Take(), (Trace{"ResetCamera"}));

    pFly->GetSignalRegistry()->Fire<VisVector_cl>(Signals::Teleport, VisVector_cl(0, 0, 0));
    EXPECT_EQ(pFly->m_iTeleports, 3) << "the component's own port is heard once as well";

    pEntity->Fire<VisVector_cl>(Signals::Align, VisVector_cl(45, 0, 10));
    EXPECT_TRUE(pEntity->GetOrientation().IsEqual(VisVector_cl(45, 0, 10), 1e-5f));
}

// The component adds a single byte, the version 0, to what its base writes. Speed and angles are
// therefore not saved, and a new field would need a higher version and a change to the size
// expected here.
TEST_F(FlyComponentTest, TheArchiveHoldsTheBaseAndAVersionByte) {
    FlyComponent* pFly = MakeFlyer();
    std::vector<uint8_t> base, full;
    {
        VArchive ar("base", base);
        pFly->IVObjectComponent::Serialize(ar);
        ar.Close();
    }
    {
        VArchive ar("full", full);
        pFly->Serialize(ar);
        ar.Close();
    }
    ASSERT_EQ(full.size(), base.size() + 1);
    EXPECT_EQ(full.back(), 0);
    VSmartPtr<FlyComponent> spLoaded = new FlyComponent();
    VArchive ar("load", full.data(), full.size());
    spLoaded->Serialize(ar);
    EXPECT_FALSE(ar.IsError());
    ar.Close();
}

// The message is queued twice within one frame, before and after the engine starts, to show that
// its place follows the video width: x is 0 without a video and half the default width with one.
TEST_F(FlyComponentTest, ShowActiveMessagePrintsAtTheTopCentre) {
    FlyComponent* pFly = MakeFlyer();
    VisNullRenderer_cl& renderer = VisNullRenderer_cl::GetInstance();
    // Flushes what earlier code may have drawn, so the next frame holds exactly the two messages.
    renderer.RenderFrame();
    pFly->ShowActiveMessage();
    VSmartPtr<VisionApp_cl> spApp = new VisionApp_cl();
    Vision::SetApplication(spApp);
    ASSERT_TRUE(spApp->InitEngine());
    pFly->ShowActiveMessage();
    spApp->DeInitEngine();
    Vision::SetApplication(nullptr);
    renderer.RenderFrame();
    const auto& items = renderer.GetLastFrameDrawList().Get2D();
    // A fatal check, because the lines below index both items.
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[0].m_text, "Debug FlyCam is Active!");
    EXPECT_FLOAT_EQ(items[0].m_x1, 0.0f) << "no video yet";
    EXPECT_FLOAT_EQ(items[1].m_x1, float(VisVideo_cl::kDefaultXRes / 2));
    EXPECT_FLOAT_EQ(items[1].m_y1, 10.0f);
}

TEST_F(FlyComponentTest, TheGhostFliesOnTheKeysAtFiveHundredUnitsASecond) {
    GameEntity* pGhost = CreateGhost();
    ASSERT_NE(pGhost, nullptr);
    ASSERT_NE(pGhost->GetComponentOfType<InputComponent>(), nullptr);
    ASSERT_NE(pGhost->GetComponentOfType<FlyComponent>(), nullptr);
    // Key input reaches the entity that has the input focus, so without this the injected keys
    // would not move the ghost.
    Focus(pGhost);
    EXPECT_TRUE(pGhost->HasTag("InputFocus"));

    struct Case {
        std::vector<int> keys;
        float fDistance;
    };
    // Ten frames are one second. Key 94 alone gives 500, adding 68 multiplies it by four, and
    // adding 72 divides it by four: 2000 / 4 = 500 and 500 / 4 = 125.
    const Case cases[] = {{{94}, 500.0f}, {{94, 68}, 2000.0f}, {{94, 68, 72}, 500.0f}, {{94, 72}, 125.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fDistance);
        for (int iKey : c.keys)
            VInputInjection::KeyDown(iKey);
        const VisVector_cl moved = FlyFor(pGhost, 10);
        EXPECT_NEAR(moved.x, 0.0f, 1e-3f);
        EXPECT_NEAR(moved.z, 0.0f, 1e-3f);
        EXPECT_LT(moved.y, 0.0f);
        // One frame either way: the first PreThink may come before the first Walk.
        EXPECT_NEAR(-moved.y, c.fDistance, c.fDistance / 10.0f + 1e-3f);
        for (int iKey : c.keys)
            VInputInjection::KeyUp(iKey);
        // Two frames give the released keys time to take effect before the standstill is measured.
        Frame();
        Frame();
        EXPECT_TRUE(FlyFor(pGhost, 3).IsZero(1e-4f)) << "stops when the keys are up";
    }
}

// Mouse moves add up: 90 to the side sets the heading to -90, and the later vertical moves leave
// it there. Five frames are half a second, hence 250 units.
TEST_F(FlyComponentTest, TheGhostTurnsAndSinksWithTheMouseAndStopsLookingAtEightyNine) {
    GameEntity* pGhost = CreateGhost();
    ASSERT_NE(pGhost, nullptr);
    Focus(pGhost);
    VInputInjection::KeyDown(94);
    VInputInjection::MouseButtonDown(39);
    VInputInjection::MouseMove(90, 0);
    // These frames let the key, the button and the turn take effect, so the measured stretch is
    // flown entirely on the new heading.
    Frame();
    Frame();
    VisVector_cl moved = FlyFor(pGhost, 5);
    EXPECT_NEAR(moved.x, -250.0f, 1e-2f) << "heading -90: the flight goes to -x";
    EXPECT_NEAR(moved.y, 0.0f, 1e-2f);
    EXPECT_NEAR(moved.z, 0.0f, 1e-2f);

    VInputInjection::MouseMove(0, 30);
    Frame();
    moved = FlyFor(pGhost, 5);
    EXPECT_LT(moved.x, 0.0f);
    // The sine of 30 degrees is 0.5, so 250 units of flight sink by 125; the rest stays in the
    // horizontal part along -x.
    EXPECT_NEAR(moved.z, -250.0f * 0.5f, 1e-1f) << "tilted by 30: it sinks as it flies";

    VInputInjection::MouseMove(0, 5000);
    Frame();
    FlyComponent* pFly = pGhost->GetComponentOfType<FlyComponent>();
    EXPECT_FLOAT_EQ(pFly->GetAngles().z, 89.0f);
    EXPECT_FLOAT_EQ(pFly->GetAngles().x, -90.0f);
}

// The jump from z 100 to z 201 is 101 units, so height counts towards the distance like any other
// direction.
TEST_F(FlyComponentTest, GhostTeleportsResetTheCameraOnlyBeyondAHundredUnits) {
    GameEntity* pGhost = CreateGhost();
    ASSERT_NE(pGhost, nullptr);
    gametest::SignalRecorder recorder(pGhost);
    pGhost->SetPosition(VisVector_cl(0, 0, 0));
    pGhost->Fire<VisVector_cl>(Signals::Teleport, VisVector_cl(0, 0, 100));
    EXPECT_TRUE(recorder.Take().empty());
    pGhost->Fire<VisVector_cl>(Signals::Teleport, VisVector_cl(0, 0, 201));
    EXPECT_EQ(recorder.Take(), (Trace{"ResetCamera"}));
    EXPECT_EQ(pGhost->GetPosition(), VisVector_cl(0, 0, 201));

    Focus(pGhost);
    VInputInjection::KeyDown(94);
    Frame();
    Frame(true);
    // Sampled after one frame without time, so the comparison spans exactly one more such frame,
    // with the key still held down.
    const VisVector_cl before = pGhost->GetPosition();
    Frame(true);
    EXPECT_EQ(pGhost->GetPosition(), before) << "a frame time of 0 leaves the position unchanged";
}

} // namespace
