/*
 * Unlinks a dying handler from the callbacks that still list it, and gives handlers a default sort
 * key of 0.
 */
#include <platform/core/app/IVisCallbackHandler_cl.h>

#include <platform/core/app/VisCallback_cl.h>

IVisCallbackHandler_cl::~IVisCallbackHandler_cl() {
    // Deregistering edits m_registeredWith, so work from a copy.
    const std::vector<VisCallback_cl*> callbacks = m_registeredWith;
    for (VisCallback_cl* pCallback : callbacks)
        pCallback->DeregisterCallback(this);
}

int IVisCallbackHandler_cl::GetCallbackSortingKey(VisCallback_cl*) { return 0; }
