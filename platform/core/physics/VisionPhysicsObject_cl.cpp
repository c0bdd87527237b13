/*
 * Keeps an entity's collision settings, lowers the entity onto static geometry and draws its two
 * boxes as debug lines. The dropping and drawing work through the owner entity and do nothing
 * without one. Both the drop and the drawing build box corners with the same helper and place them
 * by the entity's pose.
 */
#include <platform/core/physics/VisionPhysicsObject_cl.h>

#include <platform/core/scene/VisBaseEntity_cl.h>
#include <platform/core/scene/VisGame_cl.h>
#include <platform/core/scene/VisStaticMeshInstance_cl.h>
#include <platform/core/scene/VisWorld_cl.h>

namespace {

// The eight corners, bit 0 choosing x, bit 1 y and bit 2 z from the maximum.
VisVector_cl Corner(const VisBoundingBox_cl& box, int i) {
    // For example, i = 5 (binary 101) gives maximum x, minimum y and maximum z.
    return VisVector_cl((i & 1) ? box.m_vMax.x : box.m_vMin.x, (i & 2) ? box.m_vMax.y : box.m_vMin.y,
                        (i & 4) ? box.m_vMax.z : box.m_vMin.z);
}

// Corners are placed first, then joined. An edge is drawn only from the end whose bit is clear, so
// none is drawn twice: 8 corners times 3 bits, halved, makes 12 lines. Corner 1, for instance,
// joins 3 and 5.
void DrawBox(const VisBoundingBox_cl& box, const VisVector_cl& position, const VisMatrix3x3_cl& rotation,
             unsigned char r, unsigned char g, unsigned char b, float fWidth) {
    if (!box.IsValid())
        return;
    VisVector_cl corners[8];
    for (int i = 0; i < 8; ++i)
        corners[i] = position + rotation * Corner(box, i);
    // Each edge joins two corners that differ in one bit.
    for (int i = 0; i < 8; ++i)
        for (int bit = 1; bit < 8; bit <<= 1)
            if ((i & bit) == 0)
                Vision::Game.DrawSingleLine(corners[i], corners[i | bit], r, g, b, fWidth);
}

} // namespace

// The values are stored unchecked; DropToFloor does not consult them.
void VisionPhysicsObject_cl::SetCollision(int iObjectCollision, int iWorldCollision, int iRotation) {
    m_iObjectCollision = iObjectCollision;
    m_iWorldCollision = iWorldCollision;
    m_iRotationCollision = iRotation;
}

// Looks for the highest surface top that is not above the object's bottom. With the bottom at 120
// and overlapping tops at 0, 100 and 150, the 150 is skipped, 100 wins and the entity moves by -20
// in z.
void VisionPhysicsObject_cl::DropToFloor() {
    VisBaseEntity_cl* pEntity = GetOwnerEntity();
    if (!pEntity)
        return;
    const VisVector_cl position = pEntity->GetPosition();
    const VisMatrix3x3_cl& rotation = pEntity->GetRotationMatrix();
    // The object box as it stands in the world; an entity without one drops its origin.
    VisBoundingBox_cl footprint;
    // All eight corners are turned, because a tilted box can have any of them lowest.
    if (m_objectBox.IsValid()) {
        for (int i = 0; i < 8; ++i)
            footprint.AddPoint(position + rotation * Corner(m_objectBox, i));
    } else {
        footprint.AddPoint(position);
    }
    const float bottom = footprint.m_vMin.z;

    bool found = false;
    float highest = 0.0f;
    VisWorld_cl& world = Vision::GetWorld();
    for (int i = 0; i < world.GetStaticMeshInstanceCount(); ++i) {
        const VisStaticMeshInstance_cl* pInstance = world.GetStaticMeshInstance(i);
        for (int s = 0; s < pInstance->GetCollisionShapeCount(); ++s) {
            // Each shape counts as its world-space box, so a sloping surface is taken at the
            // height of its highest point.
            const VisBoundingBox_cl surface = pInstance->GetCollisionShape(s)->GetWorldBoundingBox(
                pInstance->GetPosition(), pInstance->GetRotationMatrix());
            if (!surface.IsValid())
                continue;
            // The comparisons are inclusive: boxes that merely touch overlap, and a footprint of a
            // single point can still match.
            const bool overlaps = surface.m_vMin.x <= footprint.m_vMax.x && surface.m_vMax.x >= footprint.m_vMin.x &&
                                  surface.m_vMin.y <= footprint.m_vMax.y && surface.m_vMax.y >= footprint.m_vMin.y;
            // A top level with the bottom is kept, and then the final test finds nothing to move.
            if (!overlaps || surface.m_vMax.z > bottom)
                continue;
            // The found flag lets the first match in whatever its height; against the initial 0
            // alone, a floor at -50 would never be taken.
            if (!found || surface.m_vMax.z > highest)
                highest = surface.m_vMax.z;
            found = true;
        }
    }
    // The difference is negative here, so the entity is only ever lowered.
    if (found && highest < bottom)
        pEntity->IncPosition(VisVector_cl(0.0f, 0.0f, highest - bottom));
}

void VisionPhysicsObject_cl::DrawObjectPhysicsBBox(unsigned char r, unsigned char g, unsigned char b,
                                                   float fWidth) const {
    if (const VisBaseEntity_cl* pEntity = GetOwnerEntity())
        DrawBox(m_objectBox, pEntity->GetPosition(), pEntity->GetRotationMatrix(), r, g, b, fWidth);
}

void VisionPhysicsObject_cl::DrawWorldPhysicsBBox(unsigned char r, unsigned char g, unsigned char b,
                                                  float fWidth) const {
    if (const VisBaseEntity_cl* pEntity = GetOwnerEntity())
        DrawBox(m_worldBox, pEntity->GetPosition(), VisMatrix3x3_cl(), r, g, b, fWidth);
}
