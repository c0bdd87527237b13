/*
 * Feeds injected key, pad and camera values to a TL_KeeperInputComponent and checks which signals
 * come out. A test makes a keeper, sets device values and runs a frame; ports on the keeper and on
 * the global registry append a line for each signal to one trace, which the test then empties and
 * compares. Since both kinds of port share that trace, the order between their signals is checked
 * too. The table test plays short frame scripts, while the other tests look at registration,
 * focus, a tilted camera and the enable mask.
 */
#include "Game/Components/TL_KeeperInputComponent.h"

#include "framework/game/components/InputComponentTestSupport.h"

#include <platform/base/VArchive.h>
#include <platform/base/VType.h>
#include <platform/base/VTypeManager.h>
#include <platform/base/VisionBase.h>
#include <platform/base/input/VInputCodes.h>
#include <platform/core/math/VisMath_cl.h>
#include <platform/core/render/VisCamera_cl.h>
#include <platform/core/render/VisContextCamera_cl.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

using namespace QL;
using Trace = std::vector<std::string>;

namespace {

// A key the default bindings leave free, mapped to the select control by the test.
constexpr int kKeySelect = CT_KB_A + 16; // Q

class TL_KeeperInputComponentTest : public gametest::InputTest {
protected:
    // The camera rotation is global, so it is saved before being replaced and put back in
    // TearDown. Both mappings follow ApplyBindings so that they are laid over the default
    // bindings.
    void SetUp() override {
        InputTest::SetUp();
        m_camera = Vision::Camera.GetRotationMatrix();
        // Level, looking along +x.
        Vision::Camera.SetRotationMatrix(VisMatrix3x3_cl());
        GameInputMap& map = ControlsConfig::GetInstance()->GetInputMap();
        ControlsConfig::GetInstance()->ApplyBindings();
        map.MapInputDeviceControlValue(TL_KeeperInputComponent::CONTROL_SELECT_NEXT, -1,
                                       VInputDeviceManagerPC::GetKeyboard(), kKeySelect, 0.0f);
        // The pad stick without the default dead zone, so that half a push reads as it is.
        map.MapInputDeviceControlAxis(TL_KeeperInputComponent::CONTROL_AXIS_FORWARD, 7,
                                      VInputDeviceManagerPC::GetPad(0), CT_PAD_LEFT_THUMB_STICK_UP,
                                      CT_PAD_LEFT_THUMB_STICK_DOWN, 0.0f);
        // SelectNextPlayer is heard on the global registry, unlike Stop and MoveTo, which the
        // ports made in Keeper() hear on the keeper entity.
        m_selectPort = std::make_shared<SignalPortT<void>>(Signals::SelectNextPlayer,
                                                           [this] { m_trace.push_back("SelectNextPlayer"); });
        SignalRegistry::GetInstance()->RegisterPort(m_selectPort);
        VInputInjection::PadConnect(0, 0x045e028e);
    }

    void TearDown() override {
        // The port's callback captures this fixture, so it has to leave the global registry before
        // the fixture is destroyed.
        SignalRegistry::GetInstance()->UnregisterPort(m_selectPort);
        m_ports.clear();
        Vision::Camera.SetRotationMatrix(m_camera);
        InputTest::TearDown();
    }

    // A keeper with the component and a probe on the signals it fires.
    TL_KeeperInputComponent* Keeper(bool focus = true) {
        GameEntity* keeper = CreateEntity("keeper", EntityBlueprint().c_str());
        auto* component = Attach<TL_KeeperInputComponent>(keeper);
        if (focus)
            Focus(keeper);
        auto stop = std::make_shared<SignalPortT<void>>(Signals::Stop, [this] { m_trace.push_back("Stop"); });
        auto move = std::make_shared<SignalPortT<VisVector_cl>>(Signals::MoveTo, [this](VisVector_cl v) {
            m_trace.push_back("MoveTo " + gametest::Number(v.x) + " " + gametest::Number(v.y) + " " +
                              gametest::Number(v.z));
            // Keeps the vector itself for range checks, which the text in the trace cannot serve.
            m_lastMove = v;
        });
        for (const SignalPortPtr& port : {SignalPortPtr(stop), SignalPortPtr(move)}) {
            keeper->Listen(port);
            m_ports.push_back(port);
        }
        return component;
    }

    // Swapping empties m_trace, so the next call returns only what was fired in between.
    Trace Take() {
        Trace trace;
        trace.swap(m_trace);
        return trace;
    }

    VisMatrix3x3_cl m_camera;
    Trace m_trace;
    VisVector_cl m_lastMove;
    SignalPortPtr m_selectPort;
    std::vector<SignalPortPtr> m_ports;
};

TEST_F(TL_KeeperInputComponentTest, IsRegisteredInTheSerializeModuleOverTheInputComponent) {
    const VType* type = Vision::GetTypeManager().GetType("TL_KeeperInputComponent");
    ASSERT_NE(type, nullptr);
    EXPECT_EQ(type->GetModule(), &g_tlSerializeModule);
    EXPECT_STREQ(type->GetBaseClass()->GetClassName(), "InputComponent");
    VSmartPtr<TL_KeeperInputComponent> component = dynamic_cast<TL_KeeperInputComponent*>(type->CreateInstance());
    ASSERT_TRUE(component);
    EXPECT_STREQ(component->GetComponentName(), "TL_KeeperInputComponent");
    EXPECT_FALSE(component->IsMoving());
    EXPECT_EQ(component->GetEnableMask(), InputComponent::ENABLE_ALL);
    // The signals it declares, in their order.
    std::vector<std::string> declared;
    for (const auto& entry : *component->GetSignalRegistry())
        declared.push_back(entry.second->GetName());
    for (const char* name : {"TurnFinished", "Turn90", "MoveTo", "SelectNextPlayer"})
        EXPECT_NE(std::find(declared.begin(), declared.end(), name), declared.end()) << name;
}

TEST_F(TL_KeeperInputComponentTest, TheFocusRegistersOnlyTheMouseListenerAndBindsNoActions) {
    TL_KeeperInputComponent* component = Keeper();
    EXPECT_TRUE(component->IsListening());
    EXPECT_TRUE(MouseManager::GetInstance()->HasListener(component));
    // These actions get neither this listener nor a key; -1 is the key reported for an action
    // without one.
    for (const char* action : {"WalkForward", "Run", "Interaction"}) {
        EXPECT_FALSE(InputMapper::GetInstance()->GetActionListenerTable().Contains(action, component)) << action;
        EXPECT_EQ(InputMapper::GetInstance()->GetActionKey(action), -1) << action;
    }
    // Giving the focus to another entity takes it from the keeper, which must drop the mouse
    // listener as well.
    GameEntity* other = CreateEntity("other", EntityBlueprint().c_str());
    Focus(other);
    EXPECT_FALSE(component->IsListening());
    EXPECT_FALSE(MouseManager::GetInstance()->HasListener(component));
}

// One frame of a case. Keys stay down over the following steps until an up list names them. The
// expected trace is complete and in order, so an empty one means that no signal may be fired.
struct Step {
    float stick;           // the forward-and-back axis: up reads negative, down positive
    std::vector<int> down; // keys pressed before the frame
    std::vector<int> up;   // keys released before the frame
    Trace expected;
};

struct InputCase {
    const char* name;
    bool focus;
    std::vector<Step> steps;
};

void PrintTo(const InputCase& c, std::ostream* os) { *os << c.name; }

class TL_KeeperInputTableTest : public TL_KeeperInputComponentTest, public testing::WithParamInterface<InputCase> {};

TEST_P(TL_KeeperInputTableTest, ControlsBecomeTheKeepersSignals) {
    const InputCase& c = GetParam();
    Keeper(c.focus);
    int index = 0;
    for (const Step& step : c.steps) {
        SCOPED_TRACE("step " + std::to_string(index++));
        for (int key : step.down)
            VInputInjection::KeyDown(key);
        for (int key : step.up)
            VInputInjection::KeyUp(key);
        // The half of the stick not in use is set to zero first, so nothing remains of the step
        // before. With stick -0.5, down gets 0 and up gets 0.5; with 0, both halves get 0.
        VInputInjection::PadControl(0, step.stick < 0.0f ? CT_PAD_LEFT_THUMB_STICK_DOWN : CT_PAD_LEFT_THUMB_STICK_UP,
                                    0.0f);
        VInputInjection::PadControl(0, step.stick < 0.0f ? CT_PAD_LEFT_THUMB_STICK_UP : CT_PAD_LEFT_THUMB_STICK_DOWN,
                                    step.stick < 0.0f ? -step.stick : step.stick);
        Frame();
        EXPECT_EQ(Take(), step.expected);
    }
}

// A half push of -0.5 gives a vector of length one, so the strength does not scale the move. A
// sideways key fires no MoveTo, yet its release fires one Stop, so it counts as movement. The
// select signal comes before the move of the same frame, and a frame at rest after the Stop stays
// silent.
INSTANTIATE_TEST_SUITE_P(
    Controls, TL_KeeperInputTableTest,
    testing::Values(
        InputCase{"ForwardMovesAlongTheCameraEveryFrameAndTheReleaseStopsOnce",
                  true,
                  {{-0.5f, {}, {}, {"MoveTo 1 0 0"}},
                   {-0.5f, {}, {}, {"MoveTo 1 0 0"}},
                   {0.0f, {}, {}, {"Stop"}},
                   {0.0f, {}, {}, {}}}},
        InputCase{"BackMovesAgainstTheCamera",
                  true,
                  {{0.5f, {}, {}, {"MoveTo -1 0 0"}}, {0.5f, {}, {}, {"MoveTo -1 0 0"}}, {0.0f, {}, {}, {"Stop"}}}},
        InputCase{
            "SidewaysAloneStandsAndStopsOnRelease",
            true,
            {{0.0f, {CT_KB_LEFT}, {}, {}}, {0.0f, {}, {}, {}}, {0.0f, {}, {CT_KB_LEFT}, {"Stop"}}, {0.0f, {}, {}, {}}}},
        InputCase{"NoStopWithoutAMovementBefore", true, {{0.0f, {}, {}, {}}, {0.0f, {}, {}, {}}}},
        InputCase{"SelectGoesOutEveryFrameItIsHeld",
                  true,
                  {{0.0f, {kKeySelect}, {}, {"SelectNextPlayer"}},
                   {-0.5f, {}, {}, {"SelectNextPlayer", "MoveTo 1 0 0"}},
                   {0.0f, {}, {kKeySelect}, {"Stop"}}}},
        InputCase{"WithoutTheFocusNothing",
                  false,
                  {{-0.5f, {kKeySelect, CT_KB_LEFT}, {}, {}}, {0.0f, {}, {kKeySelect, CT_KB_LEFT}, {}}}}),
    [](const testing::TestParamInfo<InputCase>& info) { return std::string(info.param.name); });

TEST_F(TL_KeeperInputComponentTest, APitchedCameraGivesAFlatMoveShorterThanOne) {
    Keeper();
    // Tilted by 30 degrees, the forward vector keeps about cos 30 = 0.87 of its length in the
    // plane. The limit of 0.99 tells this from a vector stretched back to length one.
    Vision::Camera.SetRotationMatrix(VisMath_cl::EulerToMatrix(VisVector_cl(0, -30, 0)));
    VInputInjection::PadControl(0, CT_PAD_LEFT_THUMB_STICK_UP, 0.5f);
    Frame();
    // m_lastMove means something only once a MoveTo has come in, so the test ends here without
    // one.
    ASSERT_EQ(Take().size(), 1u);
    EXPECT_EQ(m_lastMove.z, 0.0f);
    EXPECT_GT(m_lastMove.x, 0.0f);
    EXPECT_LT(m_lastMove.GetLength(), 0.99f);
}

TEST_F(TL_KeeperInputComponentTest, TheMovementSwitchesAreTheBasesAndTheArchiveKeepsTheMask) {
    TL_KeeperInputComponent* component = Keeper();
    component->GetOwner()->Fire<void>(Signals::DisableMovementInput);
    EXPECT_EQ(component->GetEnableMask(), InputComponent::ENABLE_ALL & ~InputComponent::ENABLE_MOVEMENT);
    EXPECT_EQ(component->GetInputBits() & InputComponent::INPUT_WALK_BUTTON, 0);
    std::vector<uint8_t> bytes;
    {
        VArchive ar("save", bytes);
        component->Serialize(ar);
        // The writer is closed before its bytes are handed to the reader below.
        ar.Close();
    }
    VSmartPtr<TL_KeeperInputComponent> loaded = new TL_KeeperInputComponent();
    {
        VArchive ar("load", bytes.data(), bytes.size());
        loaded->Serialize(ar);
        EXPECT_FALSE(ar.IsError());
        ar.Close();
    }
    // The number 5 pins the stored bits, binary 101, where the check before saving goes by the
    // names of the flags.
    EXPECT_EQ(loaded->GetEnableMask(), 5);
    // The mask does not gate the poll.
    VInputInjection::PadControl(0, CT_PAD_LEFT_THUMB_STICK_UP, 0.5f);
    Frame();
    // Movement is still switched off at this point, and the stick moves the keeper all the same.
    EXPECT_EQ(Take(), (Trace{"MoveTo 1 0 0"}));
    component->GetOwner()->Fire<void>(Signals::EnableMovementInput);
    EXPECT_EQ(component->GetEnableMask(), InputComponent::ENABLE_ALL);
}

} // namespace
