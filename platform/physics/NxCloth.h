#pragma once

#include <platform/core/math/VisVector_cl.h>
#include <platform/physics/NxActorDesc.h>

#include <memory>
#include <string>
#include <vector>

class NxScene;
class NxShape;
class btCollisionObject;
class btSoftBody;
struct btSoftBodyWorldInfo;

// Cloth flags. Only these bits have a meaning; others are kept and ignored.
enum NxClothFlag : unsigned int {
    NX_CLF_PRESSURE = 0x1,
    NX_CLF_GRAVITY = 0x20,
    NX_CLF_DAMPING = 0x100,
    NX_CLF_COLLISION_TWOWAY = 0x200,
};

// How addDirectedForceAtPos acts on the nodes within its radius.
enum NxForceMode {
    NX_FORCE = 0,        // a force (mass · cm/s²), divided by each node's mass
    NX_ACCELERATION = 5, // an acceleration (cm/s²), whatever the node's mass
};

// An axis-aligned box in world units.
struct NxBounds3 {
    VisVector_cl min{0.0f, 0.0f, 0.0f};
    VisVector_cl max{0.0f, 0.0f, 0.0f};
    void set(const VisVector_cl& minimum, const VisVector_cl& maximum) {
        min = minimum;
        max = maximum;
    }
};

// The receive buffers a cloth writes after every frame's steps: node positions (world centimetres) and normals as
// three floats each at their byte strides, the triangle indices as 32-bit values at theirs, and the two counts.
// Nothing is written past maxVertices or maxIndices; a null pointer is skipped.
struct NxMeshData {
    void* verticesPosBegin = nullptr;
    void* verticesNormalBegin = nullptr;
    int verticesPosByteStride = 0;
    int verticesNormalByteStride = 0;
    unsigned int maxVertices = 0;
    unsigned int* numVerticesPtr = nullptr;
    void* indicesBegin = nullptr;
    int indicesByteStride = 0;
    unsigned int maxIndices = 0;
    unsigned int* numIndicesPtr = nullptr;
};

// A cloth of the scene: a Bullet soft body built from a triangle mesh, node i at vertex i. Parameters, their
// mapping onto the soft body and their defaults are in FORMATS.md ("Cloth"). Values are world units at the API.
// The scene owns it; release it through NxScene::releaseCloth.
class NxCloth {
public:
    static constexpr float kDefaultStretchingStiffness = 1.0f;
    static constexpr float kDefaultBendingStiffness = 1.0f;
    static constexpr float kDefaultCollisionResponseCoefficient = 0.2f;
    static constexpr float kDefaultDampingCoefficient = 0.5f;
    static constexpr int kDefaultSolverIterations = 5;
    static constexpr float kDefaultThickness = 1.0f;
    static constexpr float kDefaultFriction = 0.5f;
    static constexpr float kDefaultPressure = 1.0f;
    static constexpr float kDefaultAttachmentResponseCoefficient = 0.2f;
    static constexpr float kDefaultSleepLinearVelocity = 15.0f;
    static constexpr unsigned int kDefaultFlags = NX_CLF_GRAVITY;

    ~NxCloth();
    NxCloth(const NxCloth&) = delete;
    NxCloth& operator=(const NxCloth&) = delete;

    NxScene& getScene() const { return *m_pScene; }
    // The string is copied.
    const char* getName() const { return m_name.c_str(); }
    void setName(const char* szName) { m_name = szName ? szName : ""; }

    // Ties every node inside the shape, or within the cloth's thickness of it, to the shape: nodes on a static shape
    // stay where they are, nodes on a moving one follow it. The cloth no longer collides with that shape's object.
    // The flags are kept and have no meaning.
    void attachToShape(const NxShape* pShape, unsigned int attachmentFlags);

    void setFlags(unsigned int flags);
    unsigned int getFlags() const { return m_flags; }

    // Stiffnesses and coefficients are clamped to 0 .. 1, iterations to 1 .. 100; a value that is not finite is
    // refused with a log line.
    void setStretchingStiffness(float stiffness);
    float getStretchingStiffness() const { return m_stretchingStiffness; }
    void setBendingStiffness(float stiffness);
    float getBendingStiffness() const { return m_bendingStiffness; }
    void setCollisionResponseCoefficient(float coefficient);
    float getCollisionResponseCoefficient() const { return m_collisionResponse; }
    void setDampingCoefficient(float coefficient);
    float getDampingCoefficient() const { return m_damping; }
    void setSolverIterations(int iterations);
    int getSolverIterations() const { return m_solverIterations; }
    // Centimetres, not below 0.
    void setThickness(float thickness);
    float getThickness() const { return m_thickness; }
    void setFriction(float friction);
    float getFriction() const { return m_friction; }
    // Inert while NX_CLF_PRESSURE is clear. Not below 0.
    void setPressure(float pressure);
    float getPressure() const { return m_pressure; }
    void setAttachmentResponseCoefficient(float coefficient);
    float getAttachmentResponseCoefficient() const { return m_attachmentResponse; }
    // cm/s, not below 0.
    void setSleepLinearVelocity(float velocity);
    float getSleepLinearVelocity() const { return m_sleepLinearVelocity; }

    // 0 .. 31; a group outside the range is refused with a log line.
    void setGroup(int group);
    int getGroup() const { return m_group; }

    // A sleeping cloth does not move until a dynamic body touches it or a force is applied; it falls asleep again
    // after NX_SLEEP_INTERVAL with every node below its sleep velocity.
    void putToSleep();
    void wakeUp();
    bool isSleeping() const;

    int getNumberOfParticles() const { return static_cast<int>(m_vertexCount); }
    int getNumberOfTriangles() const { return static_cast<int>(m_triangles.size() / 3); }

    // Kept and written at once, then after every frame's steps.
    void setMeshData(const NxMeshData& meshData);
    const NxMeshData& getMeshData() const { return m_meshData; }

    // The triangles that overlap the box (exact separating-axis test), by index, in mesh order; false for none.
    // The indices stay valid until the next call.
    bool overlapAABBTriangles(const NxBounds3& bounds, unsigned int& nb, const unsigned int*& indices) const;

    // Every node within the radius of the position gets the force or acceleration for the next step, at full
    // strength; the others are untouched. Wakes the cloth.
    void addDirectedForceAtPos(const VisVector_cl& position, const VisVector_cl& force, float radius,
                               NxForceMode mode = NX_FORCE);

    // The layer's own operations: node positions (world centimetres).
    VisVector_cl GetNodePosition(int node) const;
    btSoftBody* GetSoftBody() const { return m_pBody; }
    bool IsAttachedTo(const btCollisionObject* pObject) const;

private:
    friend class NxScene;

    NxCloth(NxScene& scene, const NxClothDesc& desc, btSoftBody* pBody, std::unique_ptr<btSoftBodyWorldInfo> info);
    void ApplyGravity();
    void ApplyConfiguration();
    void PrepareStep();
    // After a step: wakes on a dynamic body's contact; drops contacts a sleeping cloth would keep.
    void CheckContacts();
    void FinishFrame(float frameTime);
    void WriteMeshData();
    void ForgetObject(const btCollisionObject* pObject);
    bool Refuse(const char* szWhat, bool bFinite) const;

    NxScene* m_pScene;
    std::string m_name;
    std::unique_ptr<btSoftBodyWorldInfo> m_pWorldInfo;
    btSoftBody* m_pBody;
    unsigned int m_vertexCount;
    std::vector<unsigned int> m_triangles;
    unsigned int m_flags = kDefaultFlags;
    float m_stretchingStiffness = kDefaultStretchingStiffness;
    float m_bendingStiffness = kDefaultBendingStiffness;
    float m_collisionResponse = kDefaultCollisionResponseCoefficient;
    float m_damping = kDefaultDampingCoefficient;
    int m_solverIterations = kDefaultSolverIterations;
    float m_thickness = kDefaultThickness;
    float m_friction = kDefaultFriction;
    float m_pressure = kDefaultPressure;
    float m_attachmentResponse = kDefaultAttachmentResponseCoefficient;
    float m_sleepLinearVelocity = kDefaultSleepLinearVelocity;
    int m_group = 0;
    NxMeshData m_meshData;
    // Objects the cloth is tied to, which it does not collide with.
    std::vector<const btCollisionObject*> m_attachedObjects;
    // Per node, the acceleration (Bullet units) for the next step.
    std::vector<VisVector_cl> m_pendingAcceleration;
    bool m_bHasPendingForce = false;
    float m_slowTime = 0.0f;
    mutable std::vector<unsigned int> m_overlaps;
};
