#pragma once

#include <platform/core/math/VisBoundingBox_cl.h>
#include <platform/core/math/VisMatrix3x3_cl.h>
#include <platform/core/math/VisVector_cl.h>

// One collision shape of a static scene object, in the object's frame. Its geometry is fixed when
// it is made; its material index and collision group can be changed after loading (the game set-up
// gives each court object's first shape its physics material and group).
class VisStaticCollisionShape_cl {
public:
    enum ShapeType_e { Box, Sphere, Capsule, Mesh };

    // Collision groups are 0 .. kMaxCollisionGroup.
    static constexpr int kMaxCollisionGroup = 31;

    // size: the box's full extents along the object's axes.
    static VisStaticCollisionShape_cl MakeBox(const VisVector_cl& center, const VisVector_cl& size);
    static VisStaticCollisionShape_cl MakeSphere(const VisVector_cl& center, float fRadius);
    // A capsule along the object's z axis; the height is the total length, caps included.
    static VisStaticCollisionShape_cl MakeCapsule(const VisVector_cl& center, float fRadius, float fHeight);
    // The triangles of the object's model.
    static VisStaticCollisionShape_cl MakeMesh();

    ShapeType_e GetShapeType() const { return m_eType; }
    const VisVector_cl& GetCenter() const { return m_center; }
    // Box only: the full extents.
    const VisVector_cl& GetSize() const { return m_size; }
    // Sphere and capsule.
    float GetRadius() const { return m_fRadius; }
    // Capsule: the total length along the object's z axis.
    float GetHeight() const { return m_fHeight; }

    int GetMaterial() const { return m_iMaterial; }
    void SetMaterial(int iMaterial);
    int GetCollisionGroup() const { return m_iCollisionGroup; }
    // False, and the group unchanged, outside 0 .. kMaxCollisionGroup.
    bool SetCollisionGroup(int iGroup);

    // Called after every change of a shape's material or group, for the physics back-end that simulates the
    // shape (the core may not know it). None by default.
    using ChangeHook = void (*)(const VisStaticCollisionShape_cl* pShape);
    static void SetChangeHook(ChangeHook hook);

    // The world-space box around the shape of an object at the position with the rotation. Invalid
    // for a mesh, whose extent comes from the model.
    VisBoundingBox_cl GetWorldBoundingBox(const VisVector_cl& position, const VisMatrix3x3_cl& rotation) const;

private:
    VisStaticCollisionShape_cl(ShapeType_e eType, const VisVector_cl& center) : m_eType(eType), m_center(center) {}

    ShapeType_e m_eType;
    VisVector_cl m_center;
    VisVector_cl m_size;
    float m_fRadius = 0.0f;
    float m_fHeight = 0.0f;
    int m_iMaterial = 0;
    int m_iCollisionGroup = 0;
};
