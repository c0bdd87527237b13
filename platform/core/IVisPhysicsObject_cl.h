#pragma once

#include <platform/base/VRefCounter.h>

// The physics object of an entity (VisBaseEntity_cl::SetPhysicsObject). The physics back-ends derive
// their objects from it; the entity holds a reference.
class IVisPhysicsObject_cl : public VRefCounter {
public:
    ~IVisPhysicsObject_cl() override = default;
};
