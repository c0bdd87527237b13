/*
 * Provides the default object factory, which ignores its arguments and makes nothing.
 */
#include <platform/core/physics/IVisPhysicsModule_cl.h>

IVisPhysicsObject_cl* IVisPhysicsModule_cl::CreatePhysicsObject(VisBaseEntity_cl*, bool) { return nullptr; }
