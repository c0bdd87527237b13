#pragma once

#include <platform/base/VRefCounter.h>
#include <platform/core/math/VisMatrix3x3_cl.h>
#include <platform/core/math/VisVector_cl.h>
#include <platform/core/scene/VisObject3D_cl.h>

class VisBaseEntity_cl;

// The camera of a render context: a placed 3D object that looks along its direction (the first column
// of its rotation matrix, the third column up), with a horizontal field of view in degrees (90 unless set).
// The renderer draws the main camera with the main context's field of view (VisRenderContext_cl::SetFOV).
class VisContextCamera_cl : public VisObject3D_cl, public VRefCounter {
    V_DECLARE_DYNCREATE(VisContextCamera_cl)

public:
    VisContextCamera_cl() = default;
    ~VisContextCamera_cl() override;

    void SetFOV(float fDegrees) { m_fFOV = fDegrees; }
    float GetFOV() const { return m_fFOV; }

    // Places and turns the camera at once; an attachment ends.
    void Set(const VisMatrix3x3_cl& rotation, const VisVector_cl& position);

    // From now until it is detached (or the entity is freed) the camera follows the entity: it stands at the
    // entity's position plus the entity's rotation times the offset, turned by the entity's rotation times the
    // given rotation (identity when none is given). It is placed at once and again before every rendered frame.
    void AttachToEntity(VisBaseEntity_cl* pEntity, const VisVector_cl& offset,
                        const VisMatrix3x3_cl* pRotation = nullptr);
    void DetachFromEntity();
    // None when not attached, or once the entity has been freed.
    VisBaseEntity_cl* GetAttachedEntity() const;
    // Re-places an attached camera; detaches from a freed entity.
    void UpdateAttachment();

    // Asks the renderer to rebuild the visible set before the next frame; the calls are counted.
    void ReComputeVisibility() override { ++m_uiVisibilityRequests; }
    unsigned int GetReComputeVisibilityCount() const { return m_uiVisibilityRequests; }

private:
    float m_fFOV = 90.0f;
    // The camera holds the entity's memory while attached, never a reference (releasing that could free it).
    VisBaseEntity_cl* m_pAttachedEntity = nullptr;
    VisVector_cl m_attachOffset;
    VisMatrix3x3_cl m_attachRotation;
    unsigned int m_uiVisibilityRequests = 0;
};
