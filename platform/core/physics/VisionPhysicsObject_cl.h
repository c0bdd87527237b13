#pragma once

#include <platform/core/math/VisBoundingBox_cl.h>
#include <platform/core/physics/IVisPhysicsObject_cl.h>

// The engine's built-in physics object (made by VisionPhysicsModule_cl): a kinematic stand-in. The entity
// moves by its animation's motion delta in the frame's physics step unless the object is stopped; there is
// no collision response. The collision settings are kept as given, for the game and for tests.
class VisionPhysicsObject_cl : public IVisPhysicsObject_cl {
public:
    VisionPhysicsObject_cl() = default;

    // Boxes in the entity's local space.
    void SetCustomObjectCollisionBoundingBox(const VisBoundingBox_cl& box) { m_objectBox = box; }
    const VisBoundingBox_cl& GetCustomObjectCollisionBoundingBox() const { return m_objectBox; }
    void SetCustomWorldCollisionBoundingBox(const VisBoundingBox_cl& box) { m_worldBox = box; }
    const VisBoundingBox_cl& GetCustomWorldCollisionBoundingBox() const { return m_worldBox; }

    // Object-collision accuracy, world-collision accuracy and rotation behaviour, as the game numbers them.
    void SetCollision(int iObjectCollision, int iWorldCollision, int iRotation);
    int GetObjectCollision() const { return m_iObjectCollision; }
    int GetWorldCollision() const { return m_iWorldCollision; }
    int GetRotationCollision() const { return m_iRotationCollision; }
    // Recorded: the built-in physics has no actor to make static.
    virtual void SetStatic() { m_bStatic = true; }
    bool IsStatic() const { return m_bStatic; }
    void SetPhysFlags(int iFlags) { m_iPhysFlags = iFlags; }
    int GetPhysFlags() const { return m_iPhysFlags; }

    // Lowers the entity until the bottom of the object box rests on the highest static collision surface of
    // the loaded scene below the box's footprint. With none below (or without an entity) nothing moves.
    void DropToFloor();

    // Stop drops pending motion and holds the entity at rest until Revive.
    void Stop() { m_bStopped = true; }
    void Revive() { m_bStopped = false; }
    bool IsStopped() const override { return m_bStopped; }

    // The 12 edges of a box as lines of the frame's 3D debug draw list (VisGame_cl::DrawSingleLine): the
    // object box follows the entity's position and rotation, the world box stands axis-aligned at its
    // position. Nothing without an entity or for an empty box.
    void DrawObjectPhysicsBBox(unsigned char r, unsigned char g, unsigned char b, float fWidth) const;
    void DrawWorldPhysicsBBox(unsigned char r, unsigned char g, unsigned char b, float fWidth) const;

private:
    VisBoundingBox_cl m_objectBox;
    VisBoundingBox_cl m_worldBox;
    int m_iObjectCollision = 0;
    int m_iWorldCollision = 0;
    int m_iRotationCollision = 0;
    int m_iPhysFlags = 0;
    bool m_bStopped = false;
    bool m_bStatic = false;
};
