#pragma once

#include <platform/core/scene/VisBaseEntity_cl.h>

// The physics plug-in's cloth entity class. Its type record is all the game uses of it: the nets are plain entities
// whose cloth a component drives.
class ClothEntity_cl : public VisBaseEntity_cl {
    V_DECLARE_DYNCREATE(ClothEntity_cl)

public:
    ClothEntity_cl() = default;
    ~ClothEntity_cl() override = default;
};
