/*
 * Drives entities by injected input and records the signals they get back. A test derives from
 * InputTest, attaches a component, gives it the input focus, injects device input and calls Frame,
 * which carries that input through the mapper and the mouse manager to the pre-think pass.
 * SignalRecorder listens on the entity meanwhile and turns what arrives into text. The mapper,
 * mouse manager and controls configuration are singletons shared by the whole process, so they are
 * dropped before and after each test.
 */
#pragma once

#include "game/core/Modules.h"
#include "game/entities/Blueprint.h"
#include "game/entities/GameEntity.h"
#include "game/input/InputMapper.h"
#include "game/input/MouseManager.h"
#include "game/signals/SignalPortT.h"
#include "game/signals/SignalRegistry.h"
#include "game/signals/Signals.h"
#include "settings/config/ControlsConfig.h"

#include "framework/game/EntityTestSupport.h"

#include <platform/base/input/VInputDeviceManagerPC.h>
#include <platform/base/input/VInputInjection.h>
#include <platform/core/app/VisTimer_cl.h>
#include <platform/core/scene/VisGame_cl.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace gametest {

// Six significant digits, as the traces show numbers.
inline std::string Number(float fValue) {
    // "%g" keeps at most six significant digits and drops trailing zeros, so 36.0f gives "36" and
    // 0.1f gives "0.1"; even a long exponent form fits in 32 characters.
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%g", double(fValue));
    return buffer;
}

// Entities steered by injected input: one call of Frame is one frame of the fly state (devices, timer, key scan,
// mouse, pre-think pass).
class InputTest : public EntityTest {
protected:
    // The keys the fly state watches.
    static constexpr int kFlyStateKeys[] = {153, 131, 149, 134, 94,  95,  96,  97, 68, 69,
                                            98,  93,  79,  72,  176, 179, 133, 70, 136};

    void SetUp() override {
        EntityTest::SetUp();
        Vision::RegisterModule(&QL::g_tlSerializeModule);
        // Must come before the WatchKey calls below: it destroys the mapper, and with it the keys
        // watched so far.
        ResetInput();
        // Each timed frame lasts a tenth of a second, so a rate of 50 per second shows up as 5 in
        // one frame.
        Vision::GetTimer().SetFixedTimeStep(0.1f);
        Vision::GetTimer().Reset();
        for (int iCode : kFlyStateKeys)
            QL::InputMapper::GetInstance()->WatchKey(iCode);
    }

    void TearDown() override {
        // The entities go while the input singletons and the module still exist; the base fixture
        // is torn down last.
        FreeAllEntities();
        ResetInput();
        Vision::GetTimer().SetFixedTimeStep(1.0f / 60.0f);
        Vision::GetTimer().Reset();
        Vision::UnregisterModule(&QL::g_tlSerializeModule);
        EntityTest::TearDown();
    }

    static void ResetInput() {
        QL::InputMapper::DestroyInstance();
        QL::MouseManager::DestroyInstance();
        QL::ControlsConfig::DestroyInstance();
        VInputInjection::Reset();
    }

    // One frame; with bZeroTime the frame takes no time.
    static void Frame(bool bZeroTime = false) {
        // The order matters: devices and time are brought up to date before the mapper and the
        // mouse manager run, and pre-think comes last so that entities act on this frame's input.
        VInputDeviceManagerPC::Update();
        if (bZeroTime)
            Vision::GetTimer().Reset();
        else
            Vision::GetTimer().Update(0.0f);
        QL::InputMapper::GetInstance()->Update();
        QL::MouseManager::GetInstance()->Update(true);
        Vision::Game.RunPreThinkPass();
    }

    static void Focus(QL::GameEntity* pEntity) {
        // The type is spelled out because deduction would give GameEntity*, not the base pointer
        // the signal is fired with.
        QL::SignalRegistry::GetInstance()->Fire<VisTypedEngineObject_cl*>(QL::Signals::ChangeInputFocus, pEntity);
    }

    // Creates the component, sets it up from an empty properties node and attaches it.
    template <class T> static T* Attach(QL::GameEntity* pEntity) {
        T* pComponent = new T();
        QL::Blueprint properties;
        pComponent->SetupFromBlueprint(properties);
        pEntity->AddComponent(pComponent);
        return pComponent;
    }
};

// Records the movement and camera signals that reach an entity, as "Walk", "Turn 36", "FreeLook 3 -2 0", ...
class SignalRecorder {
public:
    // The port handlers capture this, so a recorder must stay where it was built and not be copied
    // or moved.
    explicit SignalRecorder(QL::GameEntity* pEntity) : m_pEntity(pEntity) {
        using namespace QL;
        for (const SignalId* pId : {&Signals::Walk, &Signals::WalkBack, &Signals::Run, &Signals::Stop,
                                    &Signals::TurnStop, &Signals::Interaction, &Signals::ResetCamera}) {
            const std::string name = pId->GetName();
            Add(std::make_shared<SignalPortT<void>>(*pId, [this, name] { m_trace.push_back(name); }));
        }
        Add(std::make_shared<SignalPortT<bool>>(
            Signals::Crouch, [this](bool b) { m_trace.push_back(std::string("Crouch ") + (b ? "1" : "0")); }));
        Add(std::make_shared<SignalPortT<float>>(Signals::Turn,
                                                 [this](float f) { m_trace.push_back("Turn " + Number(f)); }));
        Add(std::make_shared<SignalPortT<float>>(Signals::Zoom,
                                                 [this](float f) { m_trace.push_back("Zoom " + Number(f)); }));
        Add(std::make_shared<SignalPortT<VisVector_cl>>(Signals::FreeLook, [this](VisVector_cl v) {
            m_trace.push_back("FreeLook " + Number(v.x) + " " + Number(v.y) + " " + Number(v.z));
        }));
    }
    ~SignalRecorder() {
        // The entity must still exist here, so destroy the recorder before freeing it.
        for (const QL::SignalPortPtr& port : m_ports)
            m_pEntity->Unlisten(port);
    }

    std::vector<std::string> Take() {
        std::vector<std::string> trace;
        // The swap leaves the trace empty, so each call returns just what arrived since the last
        // one.
        trace.swap(m_trace);
        return trace;
    }

private:
    void Add(const QL::SignalPortPtr& port) {
        m_ports.push_back(port);
        m_pEntity->Listen(port);
    }

    QL::GameEntity* m_pEntity;
    std::vector<QL::SignalPortPtr> m_ports;
    std::vector<std::string> m_trace;
};

} // namespace gametest
