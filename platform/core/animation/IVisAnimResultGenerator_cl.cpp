/*
 * Drives one node of an animation tree through a frame: inputs first, then time and events, then
 * the pose. A node shared by several parents advances for the first one that asks; the rest find
 * its pose ready.
 */
#include <platform/core/animation/IVisAnimResultGenerator_cl.h>

#include <platform/core/animation/VisAnimFrameContext_cl.h>

IVisAnimResultGenerator_cl::IVisAnimResultGenerator_cl(VisSkeleton_cl* skeleton) : m_spSkeleton(skeleton) {
    if (skeleton)
        m_result.SetToRestPose(*skeleton);
}

void IVisAnimResultGenerator_cl::UpdateForFrame(VisAnimFrameContext_cl& context) {
    if (m_uiLastFrame == context.GetFrame())
        return;
    // Stored before the inputs run, so a repeated request for this frame returns early.
    m_uiLastFrame = context.GetFrame();
    UpdateInputsForFrame(context);
    Step(context.GetTimeDelta(), context.GetEvents());
    Evaluate(m_result);
}

void IVisAnimResultGenerator_cl::StepTree(float timeDelta, std::vector<VisAnimPendingEvent_cl>& events) {
    Step(timeDelta, events);
}

void IVisAnimResultGenerator_cl::UpdateInputsForFrame(VisAnimFrameContext_cl&) {}
