#pragma once

#include <platform/base/VStrList.h>
#include <platform/core/animation/VisAnimSequenceSetManager_cl.h>
#include <platform/core/app/IVisCallbackHandler_cl.h>

#include <cstdint>
#include <unordered_map>
#include <vector>

class VisAnimatedObject_cl;
class VisAnimControl_cl;
class VisTypedEngineObject_cl;
struct VisAnimPendingEvent_cl;

// The engine's animation manager (Vision::Animations): the event-name list, the sequence-set cache and the
// per-frame animation update.
class VisAnimManager_cl : public IVisCallbackHandler_cl {
public:
    // Key-event messages: paramA is kEventFlag | the name's index in the event-name list, paramB the control.
    static constexpr int kEventMessage = 0x10000;
    static constexpr uint32_t kEventFlag = 0x80000000u;

    static VisAnimSequenceSetManager_cl g_SequenceSetManager;

    VisAnimManager_cl();

    VStrList& GetEventNameList() { return m_eventNames; }

    // One frame, run in the frame phase Animation with the engine frame time: every animated object in construction
    // order that has a configuration with an input and its engine switch on advances its tree (controls, mixer
    // clocks and eases), evaluates its pose and takes its motion delta. Each node advances and evaluates at most
    // once. The events met are delivered after all objects are updated, in the order met. Then every object whose
    // configuration has a deformer stack runs its active deformers (headless too).
    void UpdateAnimations(float timeDelta);
    void RunVertexDeformers();
    uint64_t GetFrameCount() const { return m_uiFrame; }

    // Sends each event to the listeners it was met with, skipping a listener no longer registered with the
    // control and a control no longer held by any tree. Handlers may change anything.
    void DeliverEvents(std::vector<VisAnimPendingEvent_cl>& events);

    // For VisAnimatedObject_cl.
    void RegisterAnimatedObject(VisAnimatedObject_cl* object);
    void UnregisterAnimatedObject(VisAnimatedObject_cl* object);
    int GetAnimatedObjectCount() const { return static_cast<int>(m_objects.size()); }

    // For VisAnimControl_cl: a listener destroyed while registered is removed from its controls.
    void RegisterListener(VisAnimControl_cl* control, VisTypedEngineObject_cl* listener);
    void UnregisterListener(VisAnimControl_cl* control, VisTypedEngineObject_cl* listener);

    void OnHandleCallback(IVisCallbackDataObject_cl* data) override;

private:
    VStrList m_eventNames;
    std::vector<VisAnimatedObject_cl*> m_objects;
    std::unordered_map<VisTypedEngineObject_cl*, std::vector<VisAnimControl_cl*>> m_listenerControls;
    uint64_t m_uiFrame = 0;
};

namespace Vision {
VisAnimManager_cl& GetAnimations();
extern VisAnimManager_cl& Animations;
} // namespace Vision
