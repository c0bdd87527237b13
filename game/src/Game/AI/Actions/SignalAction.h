#pragma once

#include "Game/AI/Actions/IAction.h"
#include "Game/AI/Actions/SignalSender.h"

namespace QL {

// Fires its sender when started; an empty sender counts as not fired.
class SignalAction : public IAction {
    V_DECLARE_DYNAMIC(SignalAction)

public:
    SignalAction(SignalSender* sender, bool start, bool silentCancel);

    // Done when the sender fired, else failed.
    void Reset(ActionQueue& queue) override;
    // Fires the sender again unless the cancel is silent; done.
    void Cancel(ActionQueue& queue) override;

    bool IsSilentCancel() const { return m_bSilentCancel; }

protected:
    bool InvokeSender() const;
    // The task actions build their sender once their typed part exists.
    void SetSender(SignalSender* sender) { m_spSender = sender; }

private:
    SignalSenderPtr m_spSender;
    bool m_bSilentCancel;
};

} // namespace QL
