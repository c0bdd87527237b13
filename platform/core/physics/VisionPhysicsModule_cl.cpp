/*
 * Moves entities by their animation's motion, without simulating forces or contacts. A step copies
 * the entity list, takes a memory hold on each entry, applies rotation and motion, then releases
 * the holds. The frame time is unused, because the motion delta is applied whole.
 */
#include <platform/core/physics/VisionPhysicsModule_cl.h>

#include <platform/core/physics/VisionPhysicsObject_cl.h>
#include <platform/core/scene/VisBaseEntity_cl.h>
#include <platform/core/scene/VisGame_cl.h>

#include <vector>

// The initialiser runs once, on the first call; later calls return the same pointer.
VisionPhysicsModule_cl* VisionPhysicsModule_cl::GetBuiltInModule() {
    // The reference taken here is never given back.
    static VisionPhysicsModule_cl* pModule = [] {
        auto* pNew = new VisionPhysicsModule_cl();
        pNew->AddRef();
        return pNew;
    }();
    return pModule;
}

void VisionPhysicsModule_cl::OnRunPhysics(float) {
    // A copy of the list, so entities created or removed during the step cannot disturb the loops.
    const std::vector<VisBaseEntity_cl*> entities = Vision::Game.GetEntities();
    // All holds come before the first move, so a pointer whose entity dies during the step can
    // still be asked IsAlive.
    for (VisBaseEntity_cl* pEntity : entities)
        pEntity->AddMemoryHold();
    for (VisBaseEntity_cl* pEntity : entities) {
        if (!pEntity->IsAlive())
            continue;
        // This comes before the stop test, so a stopped entity still turns, and the matrix read
        // below includes the turn.
        pEntity->ApplyRotationDelta();
        const IVisPhysicsObject_cl* pObject = pEntity->GetPhysicsObject();
        if (!pEntity->HasMotionDelta() || (pObject && (pObject->IsStopped() || pObject->TakesPoseFromSimulation())))
            continue;
        // Turns the delta from object to world space: under a matrix that takes x to y, (10, 0, 0)
        // moves the entity by (0, 10, 0).
        const VisMatrix3x3_cl& rotation = pEntity->GetRotationMatrix();
        pEntity->IncPosition(rotation * pEntity->GetMotionDelta());
        // Heading changes after the move, so this step's translation still uses the old heading.
        if (pEntity->GetMotionDeltaHeading() != 0.0f)
            pEntity->SetOrientation(pEntity->GetOrientation() +
                                    VisVector_cl(pEntity->GetMotionDeltaHeading(), 0.0f, 0.0f));
    }
    // Covers the skipped entities too, since each of them was given a hold.
    for (VisBaseEntity_cl* pEntity : entities)
        pEntity->RemoveMemoryHold();
}

IVisPhysicsObject_cl* VisionPhysicsModule_cl::CreatePhysicsObject(VisBaseEntity_cl*, bool) {
    return new VisionPhysicsObject_cl();
}
