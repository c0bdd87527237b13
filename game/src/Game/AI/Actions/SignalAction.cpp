/*
 * Does its work inside Reset, without waiting for a tick: the sender fires and the outcome becomes
 * the status at once.
 */
#include "Game/AI/Actions/SignalAction.h"

#include "game/core/Modules.h"

namespace QL {

V_IMPLEMENT_DYNAMIC(SignalAction, IAction, &g_tlSerializeModule)

SignalAction::SignalAction(SignalSender* sender, bool start, bool silentCancel)
    : IAction(start), m_spSender(sender), m_bSilentCancel(silentCancel) {}

bool SignalAction::InvokeSender() const { return m_spSender && m_spSender->Invoke(); }

void SignalAction::Reset(ActionQueue& queue) {
    IAction::Reset(queue);
    // Set after the sender returns, so it replaces a status that a receiver set during the signal.
    SetStatus(InvokeSender() ? kActionDone : kActionFailed);
}

void SignalAction::Cancel(ActionQueue&) {
    if (!m_bSilentCancel)
        InvokeSender();
    SetStatus(kActionDone);
}

} // namespace QL
