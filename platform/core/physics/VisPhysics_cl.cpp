/*
 * Finds an entity's bounding box in local space and, from that, its axis-aligned box in world
 * space. The world query calls the local one, so both pick the same source box and fail for the
 * same entities. The caller's box is written only once success is certain.
 */
#include <platform/core/physics/VisPhysics_cl.h>

#include <platform/core/animation/VisModel_cl.h>
#include <platform/core/scene/VisBaseEntity_cl.h>

#include <algorithm>

bool VisPhysics_cl::GetEntityBoundingBox(const VisBaseEntity_cl* pEntity, VisBoundingBox_cl& box) {
    if (!pEntity)
        return false;
    // A valid custom box wins even when the model has one too.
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

bool VisPhysics_cl::GetEntityWorldBoundingBox(const VisBaseEntity_cl* pEntity, VisBoundingBox_cl& box) {
    VisBoundingBox_cl local;
    if (!GetEntityBoundingBox(pEntity, local))
        return false;
    const VisVector_cl& lo = local.GetMin();
    const VisVector_cl& hi = local.GetMax();
    VisVector_cl worldMin, worldMax;
    // The bits of the counter pick the maximum per axis: corner 5 (binary 101) takes hi.x, lo.y
    // and hi.z. All eight are needed, since after a rotation any corner may be the outermost.
    for (int corner = 0; corner < 8; ++corner) {
        const VisVector_cl point((corner & 1) ? hi.x : lo.x, (corner & 2) ? hi.y : lo.y, (corner & 4) ? hi.z : lo.z);
        const VisVector_cl world = pEntity->GetPosition() + pEntity->GetRotationMatrix() * point;
        // The first corner seeds both extremes; otherwise the origin, their starting value, would
        // be drawn into the box.
        if (corner == 0) {
            worldMin = worldMax = world;
            continue;
        }
        worldMin.Set(std::min(worldMin.x, world.x), std::min(worldMin.y, world.y), std::min(worldMin.z, world.z));
        worldMax.Set(std::max(worldMax.x, world.x), std::max(worldMax.y, world.y), std::max(worldMax.z, world.z));
    }
    box.Set(worldMin, worldMax);
    return true;
}
