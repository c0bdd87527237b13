#pragma once

#include <platform/core/math/VisMatrix3x3_cl.h>
#include <platform/core/math/VisVector_cl.h>
#include <platform/physics/NxShape.h>

#include <string>
#include <vector>

class VisTypedEngineObject_cl;

// The description of one shape of a collection actor, in the actor's frame (world units). Boxes are given by their
// half edges, spheres by their radius, capsules by the half length of the segment between the centres of their caps
// (along the local z axis) and their radius.
struct NxShapeDesc {
    NxShapeType type = NX_SHAPE_BOX;
    VisVector_cl localPosition{0.0f, 0.0f, 0.0f};
    VisMatrix3x3_cl localOrientation;
    VisVector_cl dimensions{1.0f, 1.0f, 1.0f};
    float radius = 1.0f;
    float halfHeight = 0.0f;
    int group = 0;
    int materialIndex = 0;
};

enum NxActorBodyType { NX_ACTOR_STATIC, NX_ACTOR_KINEMATIC, NX_ACTOR_DYNAMIC };

// The description of an actor: of a physics collection (NxScene::CreateCollectionActor), or of an actor that takes
// its boxes one by one (NxScene::createActor, which reads the name, body type, position, density and user data).
struct NxActorDesc {
    std::string name;
    NxActorBodyType bodyType = NX_ACTOR_STATIC;
    VisVector_cl globalPosition{0.0f, 0.0f, 0.0f};
    VisMatrix3x3_cl globalOrientation;
    float density = 1.0f;
    std::vector<NxShapeDesc> shapes;
    VisTypedEngineObject_cl* userData = nullptr;
};

// The description of a cloth: vertices in world centimetres and triangles as index triples. Node i is vertex i.
struct NxClothDesc {
    std::string name;
    std::vector<VisVector_cl> vertices;
    std::vector<unsigned int> triangles;
};
