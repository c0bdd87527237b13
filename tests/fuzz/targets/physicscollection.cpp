// Physics collections (.nxb): read with loadCollection, then instantiated into the physics scene, stepped once and
// released again.
#include "fuzz/GameFuzzSupport.h"

#include <platform/physics/NxCloth.h>
#include <platform/physics/NxPhysicsSDK.h>
#include <platform/physics/NxScene.h>
#include <platform/physics/NxuStream.h>
#include <platform/physics/vPhysXPlugin_cl.h>

#include <vector>

TL_FUZZ_TARGET(physicscollection) {
    static const std::string folder = tlfuzz::MakeTempDir("physicscollection");
    tlfuzz::MountedFile file(folder, "ClothFiles/fuzz.nxb", data, size);
    NxuPhysicsCollection* collection = loadCollection("ClothFiles\\fuzz.nxb", FT_BINARY);
    if (!collection)
        return 0;
    vPhysXPlugin_cl::GetInstance().InitEnginePlugin();
    instantiateCollection(collection, *gPhysicsSDK, gScene);
    releaseCollection(collection);
    gScene->Step(1.0f / 60.0f, 0, 1);
    gScene->FinishFrame();
    while (gScene->getNbCloths() > 0)
        gScene->releaseCloth(*gScene->getCloths()[0]);
    const std::vector<NxActor*> actors(gScene->getActors(), gScene->getActors() + gScene->getNbActors());
    for (NxActor* actor : actors)
        gScene->releaseActor(*actor);
    vPhysXPlugin_cl::GetInstance().DeInitEnginePlugin();
    return 0;
}

// The goal nets' collection, as committed, one generated net and the generated body parts.
TL_FUZZ_SEEDS(physicscollection) {
    return {tlfuzz::ReadSourceFile("data/ClothFiles/tore_brevanox.nxb"),
            tlfuzz::ReadBuildFile("game/data/ClothFiles/goalnet_left.nxb"),
            tlfuzz::ReadBuildFile("game/data/PhysX/body.nxb")};
}
