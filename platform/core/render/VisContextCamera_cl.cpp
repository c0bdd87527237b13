/*
 * Keeps a camera placed either by hand or by following an entity. Attaching takes a memory hold on
 * the entity, and UpdateAttachment then derives the pose from it until the camera is detached or
 * the entity is found freed.
 */
#include <platform/core/render/VisContextCamera_cl.h>

#include <platform/base/VModule.h>
#include <platform/core/scene/VisBaseEntity_cl.h>

V_IMPLEMENT_DYNCREATE(VisContextCamera_cl, VisObject3D_cl, &g_vBaseModule)

VisContextCamera_cl::~VisContextCamera_cl() { DetachFromEntity(); }

void VisContextCamera_cl::Set(const VisMatrix3x3_cl& rotation, const VisVector_cl& position) {
    // An attachment left in place would overwrite this pose at the next UpdateAttachment.
    DetachFromEntity();
    SetRotationMatrix(rotation);
    SetPosition(position);
}

void VisContextCamera_cl::AttachToEntity(VisBaseEntity_cl* pEntity, const VisVector_cl& offset,
                                         const VisMatrix3x3_cl* pRotation) {
    // Attaching to the same entity again keeps the one hold and changes only the offset and
    // rotation.
    if (pEntity != m_pAttachedEntity) {
        DetachFromEntity();
        if (pEntity && !pEntity->IsFreed()) {
            pEntity->AddMemoryHold();
            m_pAttachedEntity = pEntity;
        }
    }
    m_attachOffset = offset;
    m_attachRotation = pRotation ? *pRotation : VisMatrix3x3_cl();
    UpdateAttachment();
}

void VisContextCamera_cl::DetachFromEntity() {
    if (!m_pAttachedEntity)
        return;
    VisBaseEntity_cl* pEntity = m_pAttachedEntity;
    // Cleared before the hold is released, because the entity's memory may go with it.
    m_pAttachedEntity = nullptr;
    pEntity->RemoveMemoryHold();
}

VisBaseEntity_cl* VisContextCamera_cl::GetAttachedEntity() const {
    return m_pAttachedEntity && !m_pAttachedEntity->IsFreed() ? m_pAttachedEntity : nullptr;
}

void VisContextCamera_cl::UpdateAttachment() {
    if (!m_pAttachedEntity)
        return;
    if (m_pAttachedEntity->IsFreed()) {
        DetachFromEntity();
        return;
    }
    const VisMatrix3x3_cl& rotation = m_pAttachedEntity->GetRotationMatrix();
    SetPosition(m_pAttachedEntity->GetPosition() + rotation * m_attachOffset);
    SetRotationMatrix(rotation * m_attachRotation);
}
