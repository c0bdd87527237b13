#pragma once

#include "Game/AI/Steering/SteerVector.h"

#include "game/support/SingletonGuard.h"

#include <string>
#include <vector>

namespace QL {

class ObstacleShape;
class TrackedSphereShape;

// Owns every obstacle shape of the scene. Shapes are never removed one by one; holders of a shape keep a
// CheckedHandle<T, ObstacleManager>, which reads as gone once the manager that owned the shape is destroyed.
class ObstacleManager : public Singleton<ObstacleManager> {
    friend class Singleton<ObstacleManager>;

public:
    ObstacleManager(const ObstacleManager&) = delete;
    ObstacleManager& operator=(const ObstacleManager&) = delete;

    // A grid-tracked sphere at (x, height, z) in navigation space, appended and returned.
    TrackedSphereShape* AddSphere(float x, float height, float z, float radius);
    // ReadSceneFile, then AddPhysicsBoxes.
    void LoadSceneFile(const std::string& fileName);
    // The boxes and rectangles of an obstacle scene file (platform/FORMATS.md, "Obstacle scene files"). A file
    // that cannot be loaded, or has no "SCENE" root, adds nothing; a malformed object is skipped with a log line.
    void ReadSceneFile(const std::string& fileName);
    // A box for a name containing "box" or "Box", else a rectangle for "plane" or "Plane"; otherwise nothing.
    // The columns are the navigation-order axes (their lengths are the sizes, never zero) and the translation.
    void AddShapeFromNode(const std::string& name, const SteerVector columns[4]);
    // A static box for every entity keyed "OBSTACLE" that has a bounding box.
    void AddPhysicsBoxes();
    // Boxes, rectangles and spheres into the frame's debug draw list, in world order.
    void DebugDraw() const;
    // One shape as DebugDraw draws its kind.
    static void DrawShape(const ObstacleShape& shape);

    const std::vector<ObstacleShape*>& GetShapes() const { return m_shapes; }
    // Distinguishes this instance from every other one the process created.
    unsigned int GetSerial() const { return m_uiSerial; }

private:
    ObstacleManager();
    // Deletes every shape; tracked shapes leave the grid.
    ~ObstacleManager();

    std::vector<ObstacleShape*> m_shapes;
    unsigned int m_uiSerial;
};

} // namespace QL
