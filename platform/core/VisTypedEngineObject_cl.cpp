/*
 * Numbers engine objects as they are created and announces their destruction through a global
 * callback.
 */
#include <platform/core/VisTypedEngineObject_cl.h>

#include <platform/base/VModule.h>
#include <platform/core/IVisCallbackDataObject_cl.h>
#include <platform/core/VisCallbackManager_cl.h>

#include <atomic>

V_IMPLEMENT_DYNAMIC(VisTypedEngineObject_cl, VTypedObject, &g_vBaseModule)

namespace {
std::atomic<uint64_t> s_creationCounter{0};
}

// The atomic pre-increment gives the first object number 1 and keeps numbers unique across
// threads.
VisTypedEngineObject_cl::VisTypedEngineObject_cl() : m_uiCreationNumber(++s_creationCounter) {}

// Derived parts are already destroyed when handlers run, so they must treat the pointer as this
// base class only.
VisTypedEngineObject_cl::~VisTypedEngineObject_cl() {
    VisCallback_cl& destroyed = Vision::GetCallbacks().OnObjectDestroyed;
    VisObjectDestroyedDataObject_cl data(&destroyed, this);
    destroyed.TriggerCallbacks(&data);
}

void VisTypedEngineObject_cl::MessageFunction(int, intptr_t, intptr_t) {}
