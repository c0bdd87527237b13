/*
 * Creates no physics object: both arguments are ignored and callers get null.
 */
#include <platform/core/IVisPhysicsModule_cl.h>

IVisPhysicsObject_cl* IVisPhysicsModule_cl::CreatePhysicsObject(VisBaseEntity_cl*, bool) { return nullptr; }
