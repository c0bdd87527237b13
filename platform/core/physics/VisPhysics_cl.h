#pragma once

class VisBaseEntity_cl;
class VisBoundingBox_cl;

// Queries of the engine's physics module.
class VisPhysics_cl {
public:
    // The entity's bounding box in its local space: its custom box when one is set, else its model's box.
    // False, and the box unchanged, for an entity with neither.
    static bool GetEntityBoundingBox(const VisBaseEntity_cl* pEntity, VisBoundingBox_cl& box);
    // That box turned by the entity's rotation and moved to its position, as an axis-aligned box in world space.
    // False, and the box unchanged, when GetEntityBoundingBox gives false.
    static bool GetEntityWorldBoundingBox(const VisBaseEntity_cl* pEntity, VisBoundingBox_cl& box);
};
