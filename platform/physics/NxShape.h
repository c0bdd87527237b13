#pragma once

#include <platform/core/math/VisVector_cl.h>

#include <string>

class NxActor;
class VisStaticCollisionShape_cl;
class VisTypedEngineObject_cl;
class btCollisionObject;
class btCollisionShape;
class btStridingMeshInterface;

// Shape flags. The trigger bits are also the status bits of the trigger report.
enum NxShapeFlag : unsigned int {
    NX_TRIGGER_ON_ENTER = 1,
    NX_TRIGGER_ON_LEAVE = 2,
    NX_TRIGGER_ON_STAY = 4,
    NX_TRIGGER_ENABLE = NX_TRIGGER_ON_ENTER | NX_TRIGGER_ON_LEAVE | NX_TRIGGER_ON_STAY,
    NX_SF_VISUALIZATION = 8,
};

// What every new shape has unless its description says otherwise.
constexpr unsigned int NX_SF_DEFAULT = NX_SF_VISUALIZATION;

// Shape-pair flags (NxScene::setShapePairFlags).
enum NxContactPairFlag : unsigned int {
    NX_IGNORE_PAIR = 1,
};

enum NxShapeType { NX_SHAPE_SPHERE, NX_SHAPE_BOX, NX_SHAPE_CAPSULE, NX_SHAPE_MESH, NX_SHAPE_CONVEX };

// A sphere shape for NxActor::createShape (world units).
struct NxSphereShapeDesc {
    float radius = 1.0f;
    unsigned int shapeFlags = NX_SF_DEFAULT;
    float mass = 0.0f;
    float density = 1.0f;
    VisTypedEngineObject_cl* userData = nullptr;
    std::string name;
};

// One shape of an actor: the record that a Bullet object's user pointer leads to. A shape of a static scene object
// is the same record as that object's collision shape: group and material are read from and written to it, so a
// change on either side reaches the filter and the material combine at the next step.
class NxShape {
public:
    NxShapeType getType() const { return m_type; }
    NxActor& getActor() const { return *m_pActor; }

    // 0 .. 31. A change takes effect on the next step, also for bodies that overlap already. A group outside the
    // range is refused with a log line.
    int getGroup() const;
    void setGroup(int group);
    // An index that names no material combines as material 0.
    int getMaterial() const;
    void setMaterial(int material);

    VisTypedEngineObject_cl* getUserData() const { return m_pUserData; }
    void setUserData(VisTypedEngineObject_cl* pUserData) { m_pUserData = pUserData; }
    const char* getName() const { return m_name.c_str(); }
    void setName(const char* szName) { m_name = szName ? szName : ""; }

    unsigned int getFlags() const { return m_flags; }
    bool getFlag(NxShapeFlag flag) const { return (m_flags & flag) != 0; }
    bool isTrigger() const { return (m_flags & NX_TRIGGER_ENABLE) != 0; }

    // Sphere shapes (world units).
    float getRadius() const { return m_radius; }
    float getMass() const { return m_mass; }
    float getDensity() const { return m_density; }

    // True once GenerateActorCCDSkeletons switched continuous collision on for the shape.
    bool hasCCDSkeleton() const { return m_bCCD; }

    // The static scene shape this record stands for; none for the shapes of moving actors.
    VisStaticCollisionShape_cl* getStaticShape() const { return m_pStaticShape; }
    // The Bullet object that carries the shape: the actor's body for its first solid shape, a static object per
    // shape of a static actor, a ghost for a trigger.
    btCollisionObject* getCollisionObject() const { return m_pObject; }

private:
    friend class NxActor;
    friend class NxScene;
    friend void GenerateActorCCDSkeletons(NxActor* pActor, float shrink, int maxVertices);

    NxShape(NxActor& actor, NxShapeType type) : m_pActor(&actor), m_type(type) {}

    NxActor* m_pActor;
    NxShapeType m_type;
    int m_group = 0;
    int m_material = 0;
    VisTypedEngineObject_cl* m_pUserData = nullptr;
    std::string m_name;
    unsigned int m_flags = NX_SF_DEFAULT;
    float m_radius = 0.0f;
    float m_mass = 0.0f;
    float m_density = 1.0f;
    bool m_bCCD = false;
    VisStaticCollisionShape_cl* m_pStaticShape = nullptr;
    btCollisionObject* m_pObject = nullptr;
    // Owned here for trigger ghosts and static objects, with their Bullet shapes.
    btCollisionShape* m_pBulletShape = nullptr;
    btStridingMeshInterface* m_pMeshData = nullptr;
    bool m_bOwnsObject = false;
};
