#pragma once

#include "game/signals/SignalPortTable.h"

#include <platform/physics/NxUserTriggerReport.h>

#include <map>
#include <memory>

class VisBaseEntity_cl;

namespace QL {

class SignalRegistry;

// The physics scene's trigger report: when a fore-arm part of a watched character leaves the trigger sphere of the
// ball it watches, the character gets EnablePlayerBallCollision with the ball, and the watch ends. The game ending
// ends every watch.
class TL_TriggerListener : public NxUserTriggerReport {
public:
    TL_TriggerListener();
    ~TL_TriggerListener() override;
    TL_TriggerListener(const TL_TriggerListener&) = delete;
    TL_TriggerListener& operator=(const TL_TriggerListener&) = delete;

    // Replaces an earlier entry of the trigger owner.
    void Watch(VisBaseEntity_cl* triggerOwner, VisBaseEntity_cl* character);
    void onTrigger(NxShape& triggerShape, NxShape& otherShape, NxTriggerFlag status) override;
    void OnTrigger(NxShape& triggerShape, NxShape& otherShape, unsigned int status);
    void OnGameEnded(int result);

    // Trigger owner to character; entities removed meanwhile stay in it, read as none.
    const std::map<VisBaseEntity_cl*, VisBaseEntity_cl*>& GetWatchTable() const { return m_watch; }
    const std::shared_ptr<SignalRegistry>& GetSignalTable() const { return m_signals; }

private:
    void Erase(std::map<VisBaseEntity_cl*, VisBaseEntity_cl*>::iterator entry);
    void Clear();

    std::shared_ptr<SignalRegistry> m_signals;
    SignalPortTable m_ports;
    std::shared_ptr<SignalRegistry> m_registry;
    // Both sides carry a memory hold while in the table.
    std::map<VisBaseEntity_cl*, VisBaseEntity_cl*> m_watch;
};

} // namespace QL
