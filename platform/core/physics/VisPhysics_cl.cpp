#include <platform/core/physics/VisPhysics_cl.h>

#include <platform/core/scene/VisBaseEntity_cl.h>

bool VisPhysics_cl::GetEntityBoundingBox(const VisBaseEntity_cl* pEntity, VisBoundingBox_cl& box) {
    if (!pEntity || !pEntity->GetCustomBoundingBox().IsValid())
        return false;
    box = pEntity->GetCustomBoundingBox();
    return true;
}
