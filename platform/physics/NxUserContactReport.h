#pragma once

#include <platform/core/math/VisVector_cl.h>

class NxActor;

// One record of a rigid actor pair whose touching state changed in the last step. Actor 0 is the one created first.
// A deleted actor's entry is none and its flag is set.
struct NxContactPair {
    NxActor* actors[2] = {nullptr, nullptr};
    bool isDeletedActor[2] = {false, false};
    // On actor 0, in the layer's force unit (mass · cm/s²); zero in an end-of-touch record.
    VisVector_cl sumNormalForce{0.0f, 0.0f, 0.0f};
};

// The scene's user contact report (NxScene::setUserContactReport): called after each step, on the main thread.
class NxUserContactReport {
public:
    virtual ~NxUserContactReport() = default;
    // events: NX_NOTIFY_ON_START_TOUCH or NX_NOTIFY_ON_END_TOUCH.
    virtual void onContactNotify(NxContactPair& pair, unsigned int events) = 0;
};
