#pragma once

#include <platform/base/VRefCounter.h>
#include <platform/core/animation/VisSkeletalAnimResult_cl.h>
#include <platform/core/animation/VisSkeleton_cl.h>

#include <cstdint>
#include <vector>

class VisAnimFrameContext_cl;
struct VisAnimPendingEvent_cl;

// Every control and mixer: a node of an animation tree that produces a local pose over its skeleton.
class IVisAnimResultGenerator_cl : public VRefCounter {
public:
    explicit IVisAnimResultGenerator_cl(VisSkeleton_cl* skeleton);

    VisSkeleton_cl* GetSkeleton() const { return m_spSkeleton; }

    // The pose of the last animation update; before the first one every bone is at rest and none is animated.
    const VisSkeletalAnimResult_cl& GetCurrentResult() const { return m_result; }

    // The frame update: at most once per frame, the inputs in index order, then the node's own state (time,
    // events, eases), then its pose.
    void UpdateForFrame(VisAnimFrameContext_cl& context);
    // Advances the node and everything below it by the time step without evaluating poses; events met are
    // appended to the list.
    virtual void StepTree(float timeDelta, std::vector<VisAnimPendingEvent_cl>& events);

    // How many mixers and final results hold this node as an input; events of a node held by none are dropped.
    int GetParentCount() const { return m_iParentCount; }
    void AddParent() { ++m_iParentCount; }
    void RemoveParent() { --m_iParentCount; }

protected:
    virtual void UpdateInputsForFrame(VisAnimFrameContext_cl& context);
    virtual void Step(float timeDelta, std::vector<VisAnimPendingEvent_cl>& events) = 0;
    virtual void Evaluate(VisSkeletalAnimResult_cl& result) = 0;

private:
    VSmartPtr<VisSkeleton_cl> m_spSkeleton;
    VisSkeletalAnimResult_cl m_result;
    uint64_t m_uiLastFrame = 0;
    int m_iParentCount = 0;
};
