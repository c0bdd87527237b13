#pragma once

class VisBaseEntity_cl;
class VisBoundingBox_cl;

// Queries of the engine's physics module.
class VisPhysics_cl {
public:
    // The entity's bounding box in its local space: its custom box when one is set, else its model's box.
    // False, and the box unchanged, for an entity with neither.
    static bool GetEntityBoundingBox(const VisBaseEntity_cl* pEntity, VisBoundingBox_cl& box);
};
