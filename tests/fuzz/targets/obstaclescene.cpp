// Obstacle scene files, read by ObstacleManager::ReadSceneFile with their MATRIX texts.
#include "fuzz/GameFuzzSupport.h"

#include "Game/AI/Obstacles/ObstacleManager.h"
#include "Game/AI/Obstacles/ObstacleShape.h"
#include "Game/AI/Proximity/NeighbourGrid.h"

TL_FUZZ_TARGET(obstaclescene) {
    static const std::string folder = tlfuzz::MakeTempDir("obstaclescene");
    {
        // The inner scope ends the mount before the managers are destroyed below.
        tlfuzz::MountedFile file(folder, "Scenes/fuzz.xml", data, size);
        QL::ObstacleManager* manager = QL::ObstacleManager::GetInstance();
        manager->ReadSceneFile("Scenes\\fuzz.xml");
        manager->DebugDraw();
    }
    // Both instances outlive a single run, so they are destroyed here; otherwise obstacles from
    // one input would still be there for the next.
    QL::ObstacleManager::DestroyInstance();
    QL::NeighbourGrid::DestroyInstance();
    return 0;
}
