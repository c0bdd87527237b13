/*
 * Feeds injected key, button and wheel events to an input component and checks the signals its
 * entity fires in return. An event is first queued, then a frame updates the devices, the input
 * mapper and the mouse manager, which set bits in the component, and the pre-think turns those
 * bits into signals. Only a component that is listening takes part, which normally follows the
 * input focus. Keys stay down until released, so tests that loop over cases release them and run
 * one more frame before the next case.
 */
#include "game/components/InputComponent.h"

#include "game/attributes/Attributes.h"
#include "game/input/InputActionEvent.h"

#include "framework/game/components/InputComponentTestSupport.h"

#include <platform/base/VArchive.h>
#include <platform/base/VType.h>
#include <platform/base/VTypeManager.h>
#include <platform/base/VisionBase.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

using namespace QL;
using Trace = std::vector<std::string>;

namespace {

// Adds entity creation and key helpers to the shared input fixture.
class InputComponentTest : public gametest::InputTest {
protected:
    // An initialised entity with an input component, focused unless told otherwise.
    InputComponent* Make(const char* szKey, bool bFocus = true) {
        GameEntity* pEntity = CreateEntity(szKey, EntityBlueprint().c_str());
        InputComponent* pComponent = Attach<InputComponent>(pEntity);
        // Without the focus the component does not listen, and injected input leaves it untouched.
        if (bFocus)
            Focus(pEntity);
        return pComponent;
    }

    // Only injects the events; they take effect with the next frame, and the keys remain held
    // until Release.
    static void Press(std::initializer_list<int> keys) {
        for (int iKey : keys)
            VInputInjection::KeyDown(iKey);
    }
    static void Release(std::initializer_list<int> keys) {
        for (int iKey : keys)
            VInputInjection::KeyUp(iKey);
    }
};

TEST_F(InputComponentTest, IsRegisteredInTheAuxiliaryModuleAndCreatedByName) {
    const VType* pType = Vision::GetTypeManager().GetType("InputComponent");
    ASSERT_NE(pType, nullptr);
    EXPECT_EQ(pType->GetModule(), &g_qlAuxiliaryModule);
    EXPECT_STREQ(pType->GetBaseClass()->GetClassName(), "IEntityComponent");
    // The cast gives null if the type creates another class; the smart pointer takes over the new
    // instance.
    VSmartPtr<InputComponent> spComponent = dynamic_cast<InputComponent*>(pType->CreateInstance());
    EXPECT_NE(spComponent.GetPtr(), nullptr);
}

TEST_F(InputComponentTest, StartsWithHalfZoomAllInputEnabledAndTheDefaultKeysBound) {
    // Bound before the component exists, to show that the defaults do not replace an existing
    // binding. Run therefore stays on 70 here, while other tests reach it with 68.
    InputMapper::GetInstance()->AddAction("Run", 70);
    InputComponent* pComponent = Make("player", false);
    EXPECT_EQ(pComponent->GetInputBits(), 0);
    EXPECT_FLOAT_EQ(pComponent->GetZoom(), 0.5f);
    // Three bits, one for each group of input: 1 for the camera, 2 for movement and 4 for
    // interaction.
    EXPECT_EQ(pComponent->GetEnableMask(), 7);
    EXPECT_FALSE(pComponent->IsListening());

    struct Row {
        const char* szName;
        int iKey;
        int iBit;
    };
    // An action and its "Alt" twin share one bit, so the component cannot tell which of the two
    // keys is held.
    const Row rows[] = {{"WalkForward", 94, 0x1},      {"WalkForwardAlt", 153, 0x1}, {"WalkBackward", 95, 0x2},
                        {"WalkBackwardAlt", 149, 0x2}, {"TurnLeft", 96, 0x4},        {"TurnLeftAlt", 131, 0x4},
                        {"TurnRight", 97, 0x8},        {"TurnRightAlt", 134, 0x8},   {"Run", 70, 0x10},
                        {"RunAlt", 69, 0x10},          {"Interaction", 98, 0x100},   {"Crouch", 72, 0x200}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.szName);
        EXPECT_EQ(InputMapper::GetInstance()->GetActionKey(row.szName), row.iKey);
        EXPECT_EQ(InputComponent::GetActionBit(row.szName), row.iBit);
    }
    // A name without a bit gives 0, which sets nothing.
    EXPECT_EQ(InputComponent::GetActionBit("Jump"), 0);
    EXPECT_EQ(pComponent->GetOwner()->GetIntAttribute(Attributes::Moving), 0);
    EXPECT_FALSE(pComponent->GetOwner()->GetBoolAttribute(Attributes::Looking));
}

TEST_F(InputComponentTest, HeldKeysBecomeTheSignalsOfEachPreThink) {
    gametest::SignalRecorder recorder(Make("player")->GetOwner());
    struct Case {
        std::vector<int> keys;
        Trace expected;
    };
    // A frame sends a walking, a turning and a crouching signal even when no key is down. The
    // pairs show the precedence: forward wins over back, left wins over right, and run has no
    // effect on walking backward.
    const Case cases[] = {
        {{}, {"Stop", "TurnStop", "Crouch 0"}},       {{94}, {"Walk", "TurnStop", "Crouch 0"}},
        {{94, 95}, {"Walk", "TurnStop", "Crouch 0"}}, {{153, 68}, {"Run", "TurnStop", "Crouch 0"}},
        {{95}, {"WalkBack", "TurnStop", "Crouch 0"}}, {{95, 69}, {"WalkBack", "TurnStop", "Crouch 0"}},
        {{96}, {"Stop", "Turn 36", "Crouch 0"}},      {{96, 97}, {"Stop", "Turn 36", "Crouch 0"}},
        {{134}, {"Stop", "Turn -36", "Crouch 0"}},    {{72, 149, 131}, {"WalkBack", "Turn 36", "Crouch 1"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected.front() + " with " + std::to_string(c.keys.size()) + " keys");
        for (int iKey : c.keys)
            VInputInjection::KeyDown(iKey);
        Frame();
        EXPECT_EQ(recorder.Take(), c.expected);
        // No new event arrives in this frame, so the signals must come from the held state and not
        // from the key press.
        Frame();
        EXPECT_EQ(recorder.Take(), c.expected) << "held for a second frame";
        for (int iKey : c.keys)
            VInputInjection::KeyUp(iKey);
        // Lets the releases take effect and discards their signals, so the next case starts with
        // no key held.
        Frame();
        recorder.Take();
    }
}

TEST_F(InputComponentTest, AFrameWithoutTimeTurnsByAThousandthOfASecond) {
    GameEntity* pEntity = Make("player")->GetOwner();
    gametest::SignalRecorder recorder(pEntity);
    Press({96});
    Frame(true);
    // The turn is 0.36 instead of the usual 36, so a frame without time still turns a little.
    // Taking that frame as 0.001 s gives a rate of 360 per second.
    EXPECT_EQ(recorder.Take(), (Trace{"Stop", "Turn 0.36", "Crouch 0"}));
}

TEST_F(InputComponentTest, AnInteractionPressFiresOnceHoweverLongItIsHeld) {
    GameEntity* pEntity = Make("player")->GetOwner();
    gametest::SignalRecorder recorder(pEntity);
    // Taking the lines empties the recorder, so each call counts only what was fired since the
    // previous one.
    const auto interactions = [&recorder] {
        int iCount = 0;
        for (const std::string& line : recorder.Take())
            iCount += line == "Interaction" ? 1 : 0;
        return iCount;
    };
    Press({98});
    for (int i = 0; i < 10; ++i)
        Frame();
    EXPECT_EQ(interactions(), 1);
    Release({98});
    // The release needs a frame of its own; otherwise the mapper would not see the key go up
    // before it goes down again.
    Frame();
    Press({98});
    Frame();
    EXPECT_EQ(interactions(), 1) << "a second press fires again";
}

TEST_F(InputComponentTest, TheThirdButtonWalksAndSteersByTheSignOfTheMouseMovement) {
    GameEntity* pEntity = Make("player")->GetOwner();
    gametest::SignalRecorder recorder(pEntity);
    VInputInjection::MouseButtonDown(41);
    Frame();
    EXPECT_EQ(recorder.Take(), (Trace{"Walk", "TurnStop", "Crouch 0"}));
    // Moving right by 3 turns by -18, and the vertical 50 plays no part. TurnStop follows because
    // no turn key is held.
    VInputInjection::MouseMove(3, 50);
    Frame();
    EXPECT_EQ(recorder.Take(), (Trace{"Walk", "Turn -18", "TurnStop", "Crouch 0"}));
    // Moving left by 250 gives just 18, so only the direction counts and not the distance. The
    // held turn key adds its own signal of 36 after the one from the mouse.
    VInputInjection::MouseMove(-250, 0);
    Press({68, 131});
    Frame();
    EXPECT_EQ(recorder.Take(), (Trace{"Run", "Turn 18", "Turn 36", "Crouch 0"}));
    VInputInjection::MouseButtonUp(41);
    Release({68, 131});
    Frame();
    EXPECT_EQ(recorder.Take(), (Trace{"Stop", "TurnStop", "Crouch 0"}));
}

TEST_F(InputComponentTest, TheLeftButtonLooksWithTheFramesMovement) {
    GameEntity* pEntity = Make("player")->GetOwner();
    gametest::SignalRecorder recorder(pEntity);
    VInputInjection::MouseButtonDown(39);
    VInputInjection::MouseMove(12, -7);
    Frame();
    EXPECT_EQ(recorder.Take(), (Trace{"Stop", "TurnStop", "Crouch 0", "FreeLook 12 -7 0"}));
    EXPECT_TRUE(pEntity->GetBoolAttribute(Attributes::Looking));
    // The button is still down but the mouse did not move, so the look signal goes on with zeros:
    // movement is not carried over from the previous frame.
    Frame();
    EXPECT_EQ(recorder.Take(), (Trace{"Stop", "TurnStop", "Crouch 0", "FreeLook 0 0 0"}));
    VInputInjection::MouseButtonUp(39);
    Frame();
    EXPECT_EQ(recorder.Take(), (Trace{"Stop", "TurnStop", "Crouch 0"}));
    EXPECT_FALSE(pEntity->GetBoolAttribute(Attributes::Looking));
}

TEST_F(InputComponentTest, ZoomKeepsFiringUntilAMouseEventWithoutWheelMovement) {
    InputComponent* pComponent = Make("player");
    gametest::SignalRecorder recorder(pComponent->GetOwner());
    // Picks out the zoom signals, since each frame also fires walking, turning and crouching. It
    // empties the recorder as well.
    const auto zooms = [&recorder] {
        Trace zoom;
        for (const std::string& line : recorder.Take()) {
            if (line.compare(0, 4, "Zoom") == 0)
                zoom.push_back(line);
        }
        return zoom;
    };
    // One step of the wheel moves the zoom by 0.1 from its start: 0.5 - 0.1 = 0.4.
    VInputInjection::MouseWheel(1);
    Frame();
    EXPECT_EQ(zooms(), (Trace{"Zoom 0.4"}));
    // Two frames without any mouse event repeat the signal twice, but the value stays at 0.4.
    Frame();
    Frame();
    EXPECT_EQ(zooms(), (Trace{"Zoom 0.4", "Zoom 0.4"}));
    // A mouse event without wheel movement is what ends the repetition.
    VInputInjection::MouseMove(1, 0);
    Frame();
    EXPECT_TRUE(zooms().empty());

    // The zoom is kept between 0 and 1: 0.4 + 3.0 would be 3.4 and ends at 1, then 1 - 3.0 would
    // be -2 and ends at 0.
    VInputInjection::MouseWheel(-30);
    Frame();
    EXPECT_EQ(zooms(), (Trace{"Zoom 1"}));
    VInputInjection::MouseWheel(30);
    Frame();
    EXPECT_EQ(zooms(), (Trace{"Zoom 0"}));
    EXPECT_FLOAT_EQ(pComponent->GetZoom(), 0.0f);
}

TEST_F(InputComponentTest, ChangeInputFocusMovesTheTagAndTheListening) {
    InputComponent* pFirst = Make("first");
    InputComponent* pSecond = Make("second", false);
    // Asked in lower case here and as "InputFocus" further down; both spellings must find the tag.
    EXPECT_TRUE(pFirst->GetOwner()->HasTag("inputfocus"));
    EXPECT_TRUE(pFirst->IsListening());
    EXPECT_FALSE(pSecond->IsListening());
    EXPECT_TRUE(MouseManager::GetInstance()->HasListener(pFirst));

    Press({94});
    Frame();
    EXPECT_EQ(pFirst->GetInputBits(), InputComponent::INPUT_WALK_FORWARD);
    // The forward key is still held when the focus moves. The component losing it must drop its
    // bits, or it would keep a key whose release it never hears about.
    Focus(pSecond->GetOwner());
    EXPECT_FALSE(pFirst->GetOwner()->HasTag("InputFocus"));
    EXPECT_FALSE(pFirst->IsListening());
    EXPECT_EQ(pFirst->GetInputBits(), 0);
    EXPECT_TRUE(pSecond->GetOwner()->HasTag("InputFocus"));
    EXPECT_TRUE(pSecond->IsListening());
    EXPECT_FALSE(MouseManager::GetInstance()->HasListener(pFirst));
    EXPECT_TRUE(MouseManager::GetInstance()->HasListener(pSecond));
    // The focus has to move in both places: the mouse manager's listeners and the mapper's table
    // of action listeners.
    EXPECT_FALSE(InputMapper::GetInstance()->GetActionListenerTable().Contains("WalkForward", pFirst));
    EXPECT_TRUE(InputMapper::GetInstance()->GetActionListenerTable().Contains("Crouch", pSecond));

    gametest::SignalRecorder first(pFirst->GetOwner());
    Release({94});
    Press({95});
    Frame();
    EXPECT_TRUE(first.Take().empty()) << "an entity without focus fires nothing";
    EXPECT_EQ(pSecond->GetInputBits(), InputComponent::INPUT_WALK_BACKWARD);

    // Null takes the focus away without giving it to another entity.
    Focus(nullptr);
    EXPECT_FALSE(pSecond->IsListening());
    EXPECT_FALSE(pSecond->GetOwner()->HasTag("InputFocus"));
}

TEST_F(InputComponentTest, MovementComesBackAfterReEnablingOnlyForTheForwardKey) {
    GameEntity* pEntity = Make("player")->GetOwner();
    gametest::SignalRecorder recorder(pEntity);
    struct Case {
        int iKey;
        Trace afterEnable;
    };
    // Both keys stay down from before the disabling until after the enabling. Disabling movement
    // leaves the forward bit set but clears the backward one, so walking resumes by itself only
    // for key 94.
    const Case cases[] = {{94, {"Walk", "TurnStop", "Crouch 0"}}, {95, {"Stop", "TurnStop", "Crouch 0"}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.iKey);
        VInputInjection::KeyDown(c.iKey);
        Frame();
        recorder.Take();
        pEntity->Fire<void>(Signals::DisableMovementInput);
        Frame();
        // Not even Stop or TurnStop is fired while movement is disabled.
        EXPECT_TRUE(recorder.Take().empty());
        pEntity->Fire<void>(Signals::EnableMovementInput);
        Frame();
        EXPECT_EQ(recorder.Take(), c.afterEnable);
        VInputInjection::KeyUp(c.iKey);
        Frame();
        recorder.Take();
    }
}

TEST_F(InputComponentTest, TheEnableSignalsSwitchTheirPartsAndClearTheirBits) {
    InputComponent* pComponent = Make("player");
    GameEntity* pEntity = pComponent->GetOwner();
    struct Case {
        const SignalId* pDisable;
        const SignalId* pEnable;
        int iMaskAfterDisable;
        int iBitsAfterDisable;
    };
    // Held: forward, back, run, crouch, interaction (pressed this frame), look and walk buttons, wheel.
    const int iAll = 0x1 | 0x2 | 0x10 | 0x200 | 0x100 | 0x20 | 0x80 | 0x40;
    // Each row gives the mask and the bits left after disabling one group. For movement the mask
    // is 7 without 2, which is 5, and forward, interaction, look and wheel stay set. The camera
    // row drops look and wheel, the interaction row a single bit, and the last row everything.
    const Case cases[] = {
        {&Signals::DisableMovementInput, &Signals::EnableMovementInput, 0x5, 0x1 | 0x100 | 0x20 | 0x40},
        {&Signals::DisableCameraInput, &Signals::EnableCameraInput, 0x6, iAll & ~(0x20 | 0x40)},
        {&Signals::DisableInteractionInput, &Signals::EnableInteractionInput, 0x3, iAll & ~0x100},
        {&Signals::DisableInput, &Signals::EnableInput, 0x0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pDisable->GetName());
        // Stopping clears the bits left over from the previous case, and starting registers the
        // component again.
        pComponent->StopListening();
        pComponent->StartListening();
        Press({94, 95, 68, 72, 98});
        VInputInjection::MouseButtonDown(39);
        VInputInjection::MouseButtonDown(41);
        VInputInjection::MouseWheel(1);
        // The updates are called one by one, devices first, instead of through a frame. This way
        // the bits can be read before a pre-think acts on them.
        VInputDeviceManagerPC::Update();
        InputMapper::GetInstance()->Update();
        MouseManager::GetInstance()->Update(true);
        ASSERT_EQ(pComponent->GetInputBits(), iAll);
        pEntity->Fire<void>(*c.pDisable);
        EXPECT_EQ(pComponent->GetEnableMask(), c.iMaskAfterDisable);
        EXPECT_EQ(pComponent->GetInputBits(), c.iBitsAfterDisable);
        pEntity->Fire<void>(*c.pEnable);
        EXPECT_EQ(pComponent->GetEnableMask(), 7);
        Release({94, 95, 68, 72, 98});
        VInputInjection::MouseButtonUp(39);
        VInputInjection::MouseButtonUp(41);
        Frame();
    }
}

TEST_F(InputComponentTest, TheArchiveKeepsTheMaskFromVersionOneOn) {
    InputComponent* pComponent = Make("player");
    // Turns the mask into 6, which differs from the 7 of a new component, so the loaded value must
    // stem from the archive.
    pComponent->GetOwner()->Fire<void>(Signals::DisableCameraInput);
    std::vector<uint8_t> bytes;
    {
        VArchive ar("save", bytes);
        pComponent->Serialize(ar);
        ar.Close();
    }
    VSmartPtr<InputComponent> spLoaded = new InputComponent();
    {
        VArchive ar("load", bytes.data(), bytes.size());
        spLoaded->Serialize(ar);
        EXPECT_FALSE(ar.IsError());
        ar.Close();
    }
    EXPECT_EQ(spLoaded->GetEnableMask(), 6);

    std::vector<uint8_t> old;
    {
        VArchive ar("old", old);
        VSmartPtr<InputComponent> spWriter = new InputComponent();
        // Builds a version 0 archive by hand: the base class part, then a version byte of 0 and
        // nothing after it.
        spWriter->IVObjectComponent::Serialize(ar);
        ar << char(0);
        ar.Close();
    }
    {
        VArchive ar("load", old.data(), old.size());
        // Loaded into the component that already holds 6. Reading must leave that value as it is
        // and must not run past the end of the data.
        spLoaded->Serialize(ar);
        EXPECT_FALSE(ar.IsError());
        ar.Close();
    }
    EXPECT_EQ(spLoaded->GetEnableMask(), 6) << "version 0 has no mask";
}

TEST_F(InputComponentTest, LeavingDetachingAndDestructionStopTheListening) {
    InputComponent* pComponent = Make("player");
    GameEntity* pEntity = pComponent->GetOwner();
    pEntity->Fire<void>(Signals::LeaveGame);
    EXPECT_FALSE(pComponent->IsListening());
    pEntity->Fire<void>(Signals::EnterGame);
    EXPECT_TRUE(pComponent->IsListening());

    {
        // Keeps the component alive while it belongs to no entity.
        VSmartPtr<InputComponent> spHeld = pComponent;
        pEntity->RemoveComponent(pComponent);
        EXPECT_FALSE(pComponent->IsListening());
        // Detaching clears the whole mask, not just the listening.
        EXPECT_EQ(pComponent->GetEnableMask(), 0);
        pEntity->AddComponent(pComponent);
        EXPECT_TRUE(pComponent->IsListening()) << "attached to the focused entity again";
    }

    // The tag goes first, as when a script strips it: destruction still unregisters.
    pEntity->RemoveTag("InputFocus");
    {
        // Holds the component beyond its removal, so its state can still be read inside the block.
        VSmartPtr<InputComponent> spHeld = pComponent;
        pEntity->RemoveAllComponents();
        // Detaching goes by the focus tag, which is already gone, so the component goes on
        // listening until it is destroyed at the end of this block.
        EXPECT_TRUE(pComponent->IsListening());
    }
    // The component no longer exists here; its address serves only as a key for the lookups and
    // must not be dereferenced.
    EXPECT_FALSE(MouseManager::GetInstance()->HasListener(pComponent));
    EXPECT_FALSE(InputMapper::GetInstance()->GetActionListenerTable().Contains("WalkForward", pComponent));
    // Sends one mouse and one key event through a full frame, which would call into the destroyed
    // component if it were still registered anywhere.
    VInputInjection::MouseMove(5, 5);
    Press({94});
    Frame();
}

} // namespace
