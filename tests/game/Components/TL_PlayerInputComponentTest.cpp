/*
 * Checks how polled keys and stick positions become signals on the player that owns the input
 * component. The fixture maps extra keys, turns the camera to a known direction and hangs ports on
 * the player; each port appends a line of text to one shared trace, as do the pass probe and the
 * global player selection. A test injects input, runs one Frame and compares the trace taken since
 * the last look, so both the signals and their order count. Most of the rules stand in one table
 * of steps, where a key stays down until a later step releases it.
 */
#include "Game/Components/TL_PlayerInputComponent.h"

#include "game/attributes/Attributes.h"
#include "game/signals/GenericSignalData.h"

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

// Keys of the controls that the default bindings leave free, mapped by the test.
constexpr int kKeyForward = CT_KB_A + 8; // I
constexpr int kKeyLeft = CT_KB_A + 9;    // J
constexpr int kKeyBack = CT_KB_A + 10;   // K
constexpr int kKeyRight = CT_KB_A + 11;  // L
constexpr int kKeySelect = CT_KB_A + 16; // Q
// The default bindings: arrows (axes 32 and 33), W jump (a press hit), Left Shift run, D throw, S pass (a hit).
constexpr int kKeyJump = CT_KB_W;
constexpr int kKeyRun = CT_KB_LSHIFT;
constexpr int kKeyThrow = CT_KB_D;
constexpr int kKeyPass = CT_KB_S;

// The w is written just for the cross signal, so the expected texts have three numbers for a move
// and four for the cross.
std::string Vector(const VisVector_cl& v, bool withW) {
    std::string text = gametest::Number(v.x) + " " + gametest::Number(v.y) + " " + gametest::Number(v.z);
    return withW ? text + " " + gametest::Number(v.w) : text;
}

// Answers the pass query as the game logic would, recording the flag it was asked with.
class GameLogicProbe : public IEntityComponent {
public:
    // The trace is held by reference and has to outlive the probe. Provide declares the signal on
    // the entity and Listen ties it to OnPass.
    explicit GameLogicProbe(Trace& trace) : m_trace(trace) {
        Provide<GenericSignalData*>(Signals::CustomPassHandling);
        Listen<GameLogicProbe, GenericSignalData*>(Signals::CustomPassHandling, &GameLogicProbe::OnPass, this);
    }
    void SetupFromBlueprint(const Blueprint&) override {}
    void OnAttached() override {}
    void OnDetached() override {}

private:
    // Writes 1 or 0 for the flag carried by the query, and "none" when the query is null, so a
    // missing query shows up in the trace instead of crashing.
    void OnPass(GenericSignalData* query) {
        m_trace.push_back(std::string("CustomPassHandling ") +
                          (query ? (query->GetBool(Attributes::GetCustomPassKeyHandling) ? "1" : "0") : "none"));
    }
    Trace& m_trace;
};

class TL_PlayerInputComponentTest : public gametest::InputTest {
protected:
    void SetUp() override {
        InputTest::SetUp();
        // The camera belongs to the whole process, so its rotation is kept for TearDown. With the
        // identity matrix forward is +x and left is +y, which the expected vectors of the table
        // rely on.
        m_camera = Vision::Camera.GetRotationMatrix();
        Vision::Camera.SetRotationMatrix(VisMatrix3x3_cl());
        GameInputMap& map = ControlsConfig::GetInstance()->GetInputMap();
        // The defaults are applied first and the test's own keys come on top, so arrows and
        // letters work side by side.
        ControlsConfig::GetInstance()->ApplyBindings();
        IVInputDevice& keyboard = VInputDeviceManagerPC::GetKeyboard();
        map.MapInputDeviceControlValue(TL_PlayerInputComponent::CONTROL_SELECT_NEXT, -1, keyboard, kKeySelect, 0.0f);
        map.MapInputDeviceControlValue(TL_PlayerInputComponent::CONTROL_LEFT, -1, keyboard, kKeyLeft, 0.0f);
        map.MapInputDeviceControlValue(TL_PlayerInputComponent::CONTROL_RIGHT, -1, keyboard, kKeyRight, 0.0f);
        map.MapInputDeviceControlValue(TL_PlayerInputComponent::CONTROL_FORWARD, -1, keyboard, kKeyForward, 0.0f);
        map.MapInputDeviceControlValue(TL_PlayerInputComponent::CONTROL_BACK, -1, keyboard, kKeyBack, 0.0f);
        // The pad stick without the default dead zone, so that a slight push counts.
        map.MapInputDeviceControlAxis(TL_PlayerInputComponent::CONTROL_AXIS_FORWARD, 7,
                                      VInputDeviceManagerPC::GetPad(0), CT_PAD_LEFT_THUMB_STICK_UP,
                                      CT_PAD_LEFT_THUMB_STICK_DOWN, 0.0f);
        // The selection is announced through the global registry and not on the player, so it
        // needs a port of its own. Its callback captures the fixture and must be unregistered
        // before the fixture goes.
        m_selectPort = std::make_shared<SignalPortT<void>>(Signals::SelectNextPlayer,
                                                           [this] { m_trace.push_back("SelectNextPlayer"); });
        SignalRegistry::GetInstance()->RegisterPort(m_selectPort);
    }

    void TearDown() override {
        SignalRegistry::GetInstance()->UnregisterPort(m_selectPort);
        m_ports.clear();
        Vision::Camera.SetRotationMatrix(m_camera);
        InputTest::TearDown();
    }

    // A focused player with the component and a probe on its signals.
    TL_PlayerInputComponent* Player(bool focus = true) {
        GameEntity* player = CreateEntity("player", EntityBlueprint().c_str());
        auto* component = Attach<TL_PlayerInputComponent>(player);
        if (focus)
            Focus(player);
        // Plain signals add just their name to the trace. The name is copied into the callback,
        // because the loop variable is gone when the signal fires.
        for (const SignalId* id : {&Signals::Stop, &Signals::Jump, &Signals::ThrowBegin}) {
            const std::string name = id->GetName();
            Listen(player, std::make_shared<SignalPortT<void>>(*id, [this, name] { m_trace.push_back(name); }));
        }
        for (const SignalId* id : {&Signals::MoveTo, &Signals::RunTo, &Signals::MoveCrossTarget}) {
            const std::string name = id->GetName();
            // Compares addresses: the list holds pointers to the signal constants themselves.
            const bool withW = id == &Signals::MoveCrossTarget;
            Listen(player, std::make_shared<SignalPortT<VisVector_cl>>(*id, [this, name, withW](VisVector_cl v) {
                       m_trace.push_back(name + " " + Vector(v, withW));
                   }));
        }
        return component;
    }

    void GameLogic() {
        GameEntity* logic = CreateEntity("logic", EntityBlueprint().c_str());
        // The tag comes from the component under test. Without an entity like this one a pass key
        // has nobody to ask and leaves no trace.
        logic->AddTag(TL_PlayerInputComponent::kGameLogicTag);
        logic->AddComponent(new GameLogicProbe(m_trace));
    }

    // The fixture shares ownership of the port, which keeps it alive until TearDown clears the
    // list.
    void Listen(GameEntity* entity, const SignalPortPtr& port) {
        entity->Listen(port);
        m_ports.push_back(port);
    }

    // The swap leaves the trace empty, so the next comparison sees just the signals fired after
    // this one.
    Trace Take() {
        Trace trace;
        trace.swap(m_trace);
        return trace;
    }

    VisMatrix3x3_cl m_camera;
    Trace m_trace;
    SignalPortPtr m_selectPort;
    std::vector<SignalPortPtr> m_ports;
};

TEST_F(TL_PlayerInputComponentTest, IsRegisteredInTheSerializeModuleOverTheInputComponent) {
    const VType* type = Vision::GetTypeManager().GetType("TL_PlayerInputComponent");
    ASSERT_NE(type, nullptr);
    EXPECT_EQ(type->GetModule(), &g_tlSerializeModule);
    EXPECT_STREQ(type->GetBaseClass()->GetClassName(), "InputComponent");
    // Created through its registered type, by name and not by new, which also proves that the type
    // has a working factory.
    VSmartPtr<TL_PlayerInputComponent> component = dynamic_cast<TL_PlayerInputComponent*>(type->CreateInstance());
    ASSERT_TRUE(component);
    EXPECT_STREQ(component->GetComponentName(), "TL_PlayerInputComponent");
    EXPECT_FALSE(component->HasMovedLastFrame());
    EXPECT_TRUE(component->GetCrossMove().IsEqual(VisVector_cl(0, 0, 0), 0.0f));
    // The w is checked apart from the zero vector: it starts at 1, while the cross moves sent
    // later carry 0.
    EXPECT_EQ(component->GetCrossMove().w, 1.0f);
    EXPECT_EQ(component->GetEnableMask(), InputComponent::ENABLE_ALL);
}

TEST_F(TL_PlayerInputComponentTest, TheFocusRegistersOnlyTheMouseListenerAndBindsNoActions) {
    const ActionListenerTable before = InputMapper::GetInstance()->GetActionListenerTable();
    TL_PlayerInputComponent* component = Player();
    EXPECT_TRUE(component->IsListening());
    EXPECT_TRUE(MouseManager::GetInstance()->HasListener(component));
    // The controls are polled each frame, so gaining the focus must leave these actions without a
    // listener and without a key, shown by -1.
    for (const char* action : {"WalkForward", "Run", "Interaction"}) {
        EXPECT_FALSE(InputMapper::GetInstance()->GetActionListenerTable().Contains(action, component)) << action;
        EXPECT_EQ(InputMapper::GetInstance()->GetActionKey(action), -1) << action;
    }
    // Focus elsewhere: the base's focus loss.
    GameEntity* other = CreateEntity("other", EntityBlueprint().c_str());
    Focus(other);
    EXPECT_FALSE(component->IsListening());
    EXPECT_FALSE(MouseManager::GetInstance()->HasListener(component));
    EXPECT_FALSE(component->HasInputFocus());
}

// One frame of input: the keys of down are pressed, then those of up released, then the stick is
// set. The expected trace is exact, so an empty one demands silence.
struct Step {
    std::vector<int> down;
    std::vector<int> up;
    Trace expected;
    float stickUp = 0.0f;
};

struct InputCase {
    const char* name;
    bool focus = true;
    // Holds back MoveTo, RunTo and Stop; jump, throw, pass and selection still get through.
    bool blockInput = false;
    // Directions steer the cross, left on y and forward on z, so forward with left gives "0 1 1
    // 0". Unless the input is also blocked, the player gets a zero MoveTo in the same frame.
    bool targeting = false;
    bool gameLogic = true;
    std::vector<Step> steps;
};

// GoogleTest finds this by argument lookup and prints the case's name instead of its raw bytes.
void PrintTo(const InputCase& c, std::ostream* os) { *os << c.name; }

class TL_PlayerInputTableTest : public TL_PlayerInputComponentTest, public testing::WithParamInterface<InputCase> {};

TEST_P(TL_PlayerInputTableTest, ControlsBecomeTheOwnersSignals) {
    const InputCase& c = GetParam();
    TL_PlayerInputComponent* component = Player(c.focus);
    GameEntity* player = component->GetOwner();
    player->SetBoolAttribute(Attributes::blockInput, c.blockInput);
    player->SetBoolAttribute(Attributes::allowTargeting, c.targeting);
    if (c.gameLogic)
        GameLogic();
    VInputInjection::PadConnect(0, 0x045e028e);
    int index = 0;
    for (const Step& step : c.steps) {
        SCOPED_TRACE("step " + std::to_string(index++));
        for (int key : step.down)
            VInputInjection::KeyDown(key);
        for (int key : step.up)
            VInputInjection::KeyUp(key);
        // Written on each step, so a push lasts one step unless the next one repeats it.
        VInputInjection::PadControl(0, CT_PAD_LEFT_THUMB_STICK_UP, step.stickUp);
        Frame();
        EXPECT_EQ(Take(), step.expected);
    }
}

// A frame without input sends Stop. The first one after a move is the exception and sends nothing.
const Trace kIdle = {"Stop"};

// Axes add up without normalising, so up with left gives "1 1 0". Forward beats back and left
// beats right while both are held. A stick at 0.2 counts as a full 1. Jump, throw, pass and
// selection react to the press and not to the holding. Jump and throw are followed by a zero cross
// move while the player stands, but not in a frame with a direction. A selection swallows the jump
// pressed with it, and holding that jump key on does not make up for it.
INSTANTIATE_TEST_SUITE_P(
    Controls, TL_PlayerInputTableTest,
    testing::Values(
        InputCase{"ForwardAndLeftOfTheArrowsAlongTheCamera",
                  true,
                  false,
                  false,
                  true,
                  {{{CT_KB_UP, CT_KB_LEFT}, {}, {"MoveTo 1 1 0"}},
                   {{}, {CT_KB_LEFT}, {"MoveTo 1 0 0"}},
                   {{CT_KB_RIGHT}, {}, {"MoveTo 1 -1 0"}},
                   {{kKeyRun}, {CT_KB_UP}, {"RunTo 0 -1 0"}}}},
        InputCase{"ForwardWinsOverBackAndLeftOverRight",
                  true,
                  false,
                  false,
                  true,
                  {{{kKeyForward, kKeyBack}, {}, {"MoveTo 1 0 0"}},
                   {{kKeyLeft, kKeyRight}, {kKeyForward}, {"MoveTo -1 1 0"}},
                   {{}, {kKeyLeft}, {"MoveTo -1 -1 0"}}}},
        InputCase{"ASlightPushOfTheStickIsAFullForward", true, false, false, true, {{{}, {}, {"MoveTo 1 0 0"}, 0.2f}}},
        InputCase{"StopOnlyFromTheSecondIdleFrame",
                  true,
                  false,
                  false,
                  true,
                  {{{kKeyForward}, {}, {"MoveTo 1 0 0"}}, {{}, {kKeyForward}, {}}, {{}, {}, kIdle}, {{}, {}, kIdle}}},
        InputCase{"BlockedInputKeepsJumpThrowCrossPassAndSelect",
                  true,
                  true,
                  false,
                  true,
                  {{{kKeyForward}, {}, {}},
                   {{}, {kKeyForward}, {}},
                   {{}, {}, {}},
                   {{kKeyPass, kKeyThrow}, {}, {"CustomPassHandling 0", "ThrowBegin", "MoveCrossTarget 0 0 0 0"}},
                   {{kKeyJump}, {kKeyPass, kKeyThrow}, {"Jump", "MoveCrossTarget 0 0 0 0"}},
                   {{kKeySelect}, {kKeyJump}, {"SelectNextPlayer"}}}},
        InputCase{"TargetingMovesTheCrossAndHoldsThePlayer",
                  true,
                  true,
                  true,
                  true,
                  {{{kKeyForward, kKeyLeft}, {}, {"MoveCrossTarget 0 1 1 0"}},
                   {{}, {kKeyForward, kKeyLeft}, {}},
                   {{kKeyBack, kKeyRight}, {}, {"MoveCrossTarget 0 -1 -1 0"}}}},
        InputCase{"TargetingWithoutBlockSendsAZeroMove",
                  true,
                  false,
                  true,
                  true,
                  {{{kKeyForward}, {}, {"MoveCrossTarget 0 0 1 0", "MoveTo 0 0 0"}}}},
        InputCase{"WithoutTheFocusNothing",
                  false,
                  false,
                  false,
                  true,
                  {{{kKeyForward, kKeyPass, kKeyJump, kKeyThrow}, {}, {}}, {{kKeySelect}, {kKeyForward}, {}}}},
        InputCase{"AHeldThrowFiresOncePerPress",
                  true,
                  false,
                  false,
                  true,
                  {{{kKeyThrow}, {}, {"Stop", "ThrowBegin", "MoveCrossTarget 0 0 0 0"}},
                   {{}, {}, kIdle},
                   {{}, {kKeyThrow}, kIdle},
                   {{kKeyThrow}, {}, {"Stop", "ThrowBegin", "MoveCrossTarget 0 0 0 0"}},
                   {{kKeyForward}, {}, {"MoveTo 1 0 0"}},
                   {{}, {kKeyThrow}, {"MoveTo 1 0 0"}},
                   {{kKeyThrow}, {}, {"MoveTo 1 0 0", "ThrowBegin"}}}},
        InputCase{"APassWithoutGameLogicDoesNothing", true, false, false, false, {{{kKeyPass}, {}, kIdle}}},
        InputCase{"APassAsksTheGameLogicOncePerPress",
                  true,
                  false,
                  false,
                  true,
                  {{{kKeyPass}, {}, {"Stop", "CustomPassHandling 0"}}, {{}, {}, kIdle}}},
        InputCase{"SelectingSkipsTheJumpOfItsFrame",
                  true,
                  false,
                  false,
                  true,
                  {{{kKeySelect, kKeyJump}, {}, {"Stop", "SelectNextPlayer"}},
                   {{}, {kKeySelect}, kIdle},
                   {{}, {kKeyJump}, kIdle},
                   {{kKeyJump}, {}, {"Stop", "Jump", "MoveCrossTarget 0 0 0 0"}},
                   {{kKeyForward}, {kKeyJump}, {"MoveTo 1 0 0"}},
                   {{kKeyJump}, {}, {"MoveTo 1 0 0", "Jump"}}}}),
    [](const testing::TestParamInfo<InputCase>& info) { return std::string(info.param.name); });

TEST_F(TL_PlayerInputComponentTest, TheDirectionFollowsTheCameraAndStaysFlat) {
    Player();
    // Looking along +y and down: forward is +y, left is -x; the slope of the view does not lift the move.
    Vision::Camera.SetRotationMatrix(VisMath_cl::EulerToMatrix(VisVector_cl(90, -30, 0)));
    VInputInjection::KeyDown(kKeyForward);
    VInputInjection::KeyDown(kKeyLeft);
    Frame();
    // The view slopes 30 degrees, so the flat part of forward is cos 30 = 0.866025; z is dropped
    // and the rest is not scaled back to 1. Left has no slope and stays a full -1 along x.
    EXPECT_EQ(Take(), (Trace{"MoveTo -1 0.866025 0"}));
}

TEST_F(TL_PlayerInputComponentTest, TheArchiveRoundTripsTheMask) {
    TL_PlayerInputComponent* component = Player();
    // Takes the movement bit out of the full mask: 7 without 2 leaves 5.
    component->GetOwner()->Fire<void>(Signals::DisableMovementInput);
    EXPECT_EQ(component->GetEnableMask(), 5);
    std::vector<uint8_t> bytes;
    {
        // The writer is closed and destroyed before the bytes are read, so the reader below gets
        // the finished archive.
        VArchive ar("save", bytes);
        component->Serialize(ar);
        ar.Close();
    }
    VSmartPtr<TL_PlayerInputComponent> loaded = new TL_PlayerInputComponent();
    {
        VArchive ar("load", bytes.data(), bytes.size());
        loaded->Serialize(ar);
        EXPECT_FALSE(ar.IsError());
        ar.Close();
    }
    // A new component starts with the full mask, so 5 can have come from the archive alone.
    EXPECT_EQ(loaded->GetEnableMask(), 5);
    // The mask does not gate the poll.
    VInputInjection::KeyDown(kKeyForward);
    // The player's own component still has mask 5 here and yet sends the move.
    Frame();
    EXPECT_EQ(Take(), (Trace{"MoveTo 1 0 0"}));
    component->GetOwner()->Fire<void>(Signals::EnableMovementInput);
    EXPECT_EQ(component->GetEnableMask(), 7);
}

} // namespace
