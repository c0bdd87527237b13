/*
 * Keeps the status, elapsed time and tick count that actions build on; Reset clears the two
 * counters but leaves the status alone.
 */
#include "Game/AI/Actions/IAction.h"

#include "game/core/Modules.h"

namespace QL {

V_IMPLEMENT_DYNAMIC(IAction, VisTypedEngineObject_cl, &g_qlAuxiliaryModule)

IAction::IAction(bool start) : m_status(start ? kActionRunning : kActionCreated) {}

IAction::~IAction() = default;

IAction* IAction::FromObject(VisTypedEngineObject_cl* object) {
    if (!object || !object->IsOfType(IAction::GetClassTypeId()))
        return nullptr;
    // The type check must come first: static_cast verifies nothing, it only shifts the pointer
    // from the second base to the whole action.
    return static_cast<IAction*>(object);
}

void IAction::SetStatus(int status) { m_status = status; }

void IAction::Reset(ActionQueue&) {
    m_elapsedTime = 0.0f;
    m_tickCount = 0;
}

int IAction::Tick(ActionQueue&, float seconds) {
    m_elapsedTime += seconds;
    return ++m_tickCount;
}

void IAction::Notify(ActionQueue&) {}

} // namespace QL
