/*
 * Puts the two goal nets into the global physics scene and takes them out again, finding them by
 * actor name in both directions. Loading marks their first shape with the goal-net collision
 * group, and releasing searches the scene afresh, so no actor pointers are kept between the calls.
 */
#include "Game/Components/TL_ClothManager.h"

#include "Game/Components/CollisionGroups.h"
#include "game/support/ProblemReporter.h"

#include <platform/physics/NxActor.h>
#include <platform/physics/NxPhysicsSDK.h>
#include <platform/physics/NxScene.h>
#include <platform/physics/NxuStream.h>

#include <cstring>
#include <vector>

namespace QL {

namespace {

bool IsNetActor(const char* szName) {
    return std::strcmp(szName, TL_ClothManager::kLeftNet) == 0 || std::strcmp(szName, TL_ClothManager::kRightNet) == 0;
}

} // namespace

void TL_ClothManager::LoadGoalNets() {
    if (!QL_REPORT_CHECK(REPORT_PROGRAMMER_WARNING, gScene && gPhysicsSDK,
                         "The goal nets need the physics plug-in to be initialised."))
        return;
    NxuPhysicsCollection* collection = loadCollection(kGoalNetFile, FT_BINARY);
    if (!QL_REPORT_CHECK(REPORT_BAD_CONFIGURATION, collection, "The goal-net collection '%s' could not be loaded.",
                         kGoalNetFile))
        return;
    instantiateCollection(collection, *gPhysicsSDK, gScene);
    releaseCollection(collection);
    for (int i = 0; i < gScene->getNbActors(); ++i) {
        NxActor* actor = gScene->getActors()[i];
        // Unnamed actors are skipped before the name comparison, and an actor without shapes has
        // no shape 0 to put into the group.
        if (*actor->getName() && IsNetActor(actor->getName()) && actor->getNbShapes() > 0)
            actor->getShape(0)->setGroup(CollisionGroup::kGoalNet);
    }
}

void TL_ClothManager::ReleaseGoalNets() {
    if (!gScene)
        return;
    // The nets are gathered first because releasing an actor changes the scene's actor array,
    // which would upset a loop still walking it by index.
    std::vector<NxActor*> nets;
    for (int i = 0; i < gScene->getNbActors(); ++i) {
        NxActor* actor = gScene->getActors()[i];
        if (*actor->getName() && IsNetActor(actor->getName()))
            nets.push_back(actor);
    }
    for (NxActor* actor : nets)
        gScene->releaseActor(*actor);
}

} // namespace QL
