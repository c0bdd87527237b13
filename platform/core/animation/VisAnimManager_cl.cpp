/*
 * Drives animation once per frame: the registered objects update against one shared frame context,
 * the events gathered in it go to their listeners, and the vertex deformers run last. Objects join
 * and leave the list as they are constructed and destroyed. A second table maps a listener to the
 * controls it is registered with, so that its destruction can be passed on to them.
 */
#include <platform/core/animation/VisAnimManager_cl.h>

#include <platform/core/animation/VisAnimControl_cl.h>
#include <platform/core/animation/VisAnimFrameContext_cl.h>
#include <platform/core/animation/VisAnimatedObject_cl.h>
#include <platform/core/app/IVisCallbackDataObject_cl.h>
#include <platform/core/app/VisCallbackManager_cl.h>
#include <platform/core/app/VisFramePhases_cl.h>
#include <platform/core/app/VisTimer_cl.h>
#include <platform/core/scene/VisTypedEngineObject_cl.h>

#include <algorithm>

VisAnimSequenceSetManager_cl VisAnimManager_cl::g_SequenceSetManager;

VisAnimManager_cl& Vision::GetAnimations() {
    // Never destroyed: controls and animated objects may outlive any static.
    static VisAnimManager_cl* pManager = new VisAnimManager_cl();
    return *pManager;
}

namespace Vision {
// Bound when this file's statics are initialised. Static initialisers elsewhere should call
// GetAnimations() instead, which creates the manager on first use.
VisAnimManager_cl& Animations = GetAnimations();
}

namespace {
// The constant exists for its initialiser, which hooks the update into the frame.
const int s_iAnimationPhase = Vision::GetFramePhases().Add(
    VisFramePhase::Animation, [] { Vision::GetAnimations().UpdateAnimations(Vision::GetTimer().GetTimeDifference()); });
} // namespace

VisAnimManager_cl::VisAnimManager_cl() { Vision::GetCallbacks().OnObjectDestroyed.RegisterCallback(this); }

void VisAnimManager_cl::UpdateAnimations(float timeDelta) {
    // The counter rises before it is used, so the first update is frame 1.
    VisAnimFrameContext_cl context(++m_uiFrame, timeDelta);
    // No game code runs during the update itself, so the list cannot change under it.
    for (VisAnimatedObject_cl* object : m_objects)
        object->UpdateAnimationForFrame(context);
    DeliverEvents(context.GetEvents());
    RunVertexDeformers();
}

void VisAnimManager_cl::RunVertexDeformers() {
    // Deformers run game code, which may create or destroy animated objects.
    const std::vector<VisAnimatedObject_cl*> objects = m_objects;
    // An earlier deformer may have destroyed this object, so the copied pointer is looked up in
    // the live list before it is used.
    for (VisAnimatedObject_cl* object : objects)
        if (std::find(m_objects.begin(), m_objects.end(), object) != m_objects.end())
            object->RunVertexDeformers();
}

void VisAnimManager_cl::DeliverEvents(std::vector<VisAnimPendingEvent_cl>& events) {
    std::vector<VisAnimPendingEvent_cl> pending;
    // Emptying the caller's vector first means that events added to it by a handler cannot disturb
    // this loop.
    pending.swap(events);
    for (VisAnimPendingEvent_cl& event : pending) {
        VisAnimControl_cl* control = event.m_spControl;
        // The index keeps its low 31 bits and the top bit is set: index 5 becomes 0x80000005.
        const intptr_t paramA =
            static_cast<intptr_t>(kEventFlag | (static_cast<uint32_t>(event.m_iEventId) & ~kEventFlag));
        for (VisTypedEngineObject_cl* listener : event.m_listeners) {
            // Tested for each listener anew, since the handler just called may have detached the
            // control or the next listener.
            if (control->GetParentCount() <= 0 || !control->HasEventListener(listener))
                continue;
            listener->MessageFunction(kEventMessage, paramA, reinterpret_cast<intptr_t>(control));
        }
    }
}

void VisAnimManager_cl::RegisterAnimatedObject(VisAnimatedObject_cl* object) { m_objects.push_back(object); }

void VisAnimManager_cl::UnregisterAnimatedObject(VisAnimatedObject_cl* object) {
    m_objects.erase(std::remove(m_objects.begin(), m_objects.end(), object), m_objects.end());
}

void VisAnimManager_cl::RegisterListener(VisAnimControl_cl* control, VisTypedEngineObject_cl* listener) {
    // Registering the same pair twice makes two entries; UnregisterListener removes both at once.
    m_listenerControls[listener].push_back(control);
}

void VisAnimManager_cl::UnregisterListener(VisAnimControl_cl* control, VisTypedEngineObject_cl* listener) {
    auto it = m_listenerControls.find(listener);
    if (it == m_listenerControls.end())
        return;
    std::vector<VisAnimControl_cl*>& controls = it->second;
    controls.erase(std::remove(controls.begin(), controls.end(), control), controls.end());
    if (controls.empty())
        m_listenerControls.erase(it);
}

void VisAnimManager_cl::OnHandleCallback(IVisCallbackDataObject_cl* data) {
    auto* destroyed = dynamic_cast<VisObjectDestroyedDataObject_cl*>(data);
    if (!destroyed)
        return;
    auto it = m_listenerControls.find(destroyed->m_pObject);
    if (it == m_listenerControls.end())
        return;
    // The list is moved out and its entry erased before the controls are told, so a call back into
    // UnregisterListener finds nothing and cannot change the vector being walked.
    const std::vector<VisAnimControl_cl*> controls = std::move(it->second);
    m_listenerControls.erase(it);
    for (VisAnimControl_cl* control : controls)
        control->ForgetEventListener(destroyed->m_pObject);
}
