#pragma once

#include <platform/physics/NxShape.h>

// The trigger statuses are the shape's trigger bits: NX_TRIGGER_ON_ENTER 1, NX_TRIGGER_ON_LEAVE 2,
// NX_TRIGGER_ON_STAY 4.
typedef NxShapeFlag NxTriggerFlag;

// The scene's user trigger report (NxScene::setUserTriggerReport): called after each step, after the contact
// records, on the main thread.
class NxUserTriggerReport {
public:
    virtual ~NxUserTriggerReport() = default;
    virtual void onTrigger(NxShape& triggerShape, NxShape& otherShape, NxTriggerFlag status) = 0;
};
