#pragma once

#include <platform/base/VRefCounter.h>
#include <platform/core/scene/VisTypedEngineObject_cl.h>

namespace QL {

class ActionQueue;

// Action status codes. kKeepStatus is no status: given to the queue's insert operations it leaves every status
// as it is.
enum ActionStatus {
    kActionCreated = 0,
    kActionRunning = 1,
    kActionFailed = 2,
    kActionCancelRequested = 3,
    kActionCancelling = 4,
    kActionCancelled = 5,
    kActionDone = 6,
    kActionKeepStatus = 7,
};

// A small counted object that does one thing over one or more frames and reports its progress through its
// status. Its typed engine part travels as the object argument of task signals; receivers get back to the
// action through FromObject.
class IAction : public VRefCounter, public VisTypedEngineObject_cl {
    V_DECLARE_DYNAMIC(IAction)

public:
    // Status 1 with the start flag, else 0.
    explicit IAction(bool start);
    ~IAction() override;

    // The action whose typed part the object is; none for an object that is no action.
    static IAction* FromObject(VisTypedEngineObject_cl* object);

    virtual void SetStatus(int status);
    // Clears the elapsed time and the tick count; derived classes start their work here.
    virtual void Reset(ActionQueue& queue);
    // Adds the seconds and counts the tick; returns the new tick count.
    virtual int Tick(ActionQueue& queue, float seconds);
    // Called once when the action is done.
    virtual void Notify(ActionQueue& queue);
    virtual void Cancel(ActionQueue& queue) = 0;

    int GetStatus() const { return m_status; }
    float GetElapsedTime() const { return m_elapsedTime; }
    int GetTickCount() const { return m_tickCount; }

    // The part handed to signal receivers.
    VisTypedEngineObject_cl* GetObjectPart() { return this; }

private:
    int m_status;
    int m_tickCount = 0;
    float m_elapsedTime = 0.0f;
};

typedef VSmartPtr<IAction> IActionPtr;

} // namespace QL
