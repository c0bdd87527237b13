#include <platform/core/physics/VisPhysics_cl.h>

#include <platform/core/animation/VisModel_cl.h>
#include <platform/core/scene/VisBaseEntity_cl.h>

bool VisPhysics_cl::GetEntityBoundingBox(const VisBaseEntity_cl* pEntity, VisBoundingBox_cl& box) {
    if (!pEntity)
        return false;
    if (pEntity->GetCustomBoundingBox().IsValid()) {
        box = pEntity->GetCustomBoundingBox();
        return true;
    }
    const VisModel_cl* pModel = pEntity->GetMesh();
    if (!pModel || !pModel->GetBoundingBox().IsValid())
        return false;
    box = pModel->GetBoundingBox();
    return true;
}
