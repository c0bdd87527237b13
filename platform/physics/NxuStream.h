#pragma once

#include <platform/physics/NxActorDesc.h>

#include <string>
#include <vector>

class NxActor;
class NxPhysicsSDK;
class NxScene;
struct NxMat34;
class NXU_userNotify;

// The physics stream kit.

// Switches Bullet's continuous collision on for every solid sphere shape of the actor: the swept sphere is
// shrink × the radius, and the sweep starts once the body moves more than half its radius in one step. The vertex
// limit has no use for a sphere.
void GenerateActorCCDSkeletons(NxActor* pActor, float shrink = 0.9f, int maxVertices = 16);

// The file types of the SDK's collections. Our collections are XML text whatever the type says (FORMATS.md,
// "Physics collections").
enum NXU_FileType { FT_BINARY, FT_XML, FT_COLLADA };

// One scene of a collection: its actors and cloths in file order.
struct NxuSceneDesc {
    std::vector<NxActorDesc> actors;
    std::vector<NxClothDesc> cloths;
};

// A loaded physics collection: a description only; instantiating it creates the objects.
class NxuPhysicsCollection {
public:
    const std::string& getPath() const { return m_path; }
    int getSceneCount() const { return static_cast<int>(m_scenes.size()); }
    // None for an index outside the list.
    const NxuSceneDesc* getScene(int index) const;

private:
    friend NxuPhysicsCollection* loadCollection(const char* path, NXU_FileType type);
    std::string m_path;
    std::vector<NxuSceneDesc> m_scenes;
};

// Reads the collection through the file layer. None, with one engine-log line naming the file, for a path that is
// absolute or climbs with "..", a missing, oversized, malformed or truncated file, or any value out of its bounds.
NxuPhysicsCollection* loadCollection(const char* path, NXU_FileType type);
// Creates the first scene's actors and cloths afresh, appended to the scene's lists in file order. The pose and the
// notification are not supported: pass none. False when the scene is missing or an object was refused.
bool instantiateCollection(NxuPhysicsCollection* pCollection, NxPhysicsSDK& sdk, NxScene* pScene,
                           const NxMat34* pRootNode = nullptr, NXU_userNotify* pNotify = nullptr);
// Frees the description; instantiated objects stay.
void releaseCollection(NxuPhysicsCollection* pCollection);

// The first actor of the scene (creation order) with exactly that name, or none.
NxActor* FindSceneActorByName(const NxScene* pScene, const char* szName);
