#pragma once

#include "game/animation/AnimationConfigManager.h"
#include "game/core/GameManager.h"
#include "game/core/Modules.h"
#include "game/core/WorldManager.h"
#include "game/entities/GameEntity.h"
#include "game/entities/IEntityComponent.h"
#include "game/support/LayeredTexture.h"
#include "game/support/ModelManager.h"
#include "game/support/ProblemReporter.h"
#include "media/sound/SoundSystem.h"

#include <platform/base/VisionBase.h>
#include <platform/core/animation/VisAnimManager_cl.h>
#include <platform/core/animation/VisModelManager_cl.h>
#include <platform/core/render/VisTextureManager_cl.h>
#include <platform/core/scene/VisEntityTemplate_cl.h>
#include <platform/core/scene/VisGame_cl.h>

#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace gametest {

// Registers the game modules for the test, and leaves no entity, manager, cached model or report behind.
class EntityTest : public testing::Test {
protected:
    void SetUp() override {
        // A model loaded by an earlier test keeps the sequence sets its animation states added to it.
        UnloadCaches();
        Vision::RegisterModule(&QL::g_qlBaseModule);
        Vision::RegisterModule(&QL::g_qlAuxiliaryModule);
        QL::ProblemReporter::GetInstance().ResetAll();
    }

    void TearDown() override {
        FreeAllEntities();
        QL::GameManager::DestroyInstance();
        QL::WorldManager::DestroyInstance();
        UnloadCaches();
        Vision::UnregisterModule(&QL::g_qlAuxiliaryModule);
        Vision::UnregisterModule(&QL::g_qlBaseModule);
        QL::ProblemReporter::GetInstance().ResetAll();
    }

    static void UnloadCaches() {
        QL::AnimationConfigManager::DestroyInstance();
        // A scene's sound entity creates the sound system on first use, with the sound data mounted then.
        QL::SoundSystem::DestroyInstance();
        // Kit tests compose layers of the same names from different folders.
        QL::ModelManager::DestroyInstance();
        QL::LayeredTexture::SetCacheFolder("");
        QL::LayeredTexture::ClearBoundingBoxCache();
        Vision::TextureManager.PurgeAll();
        VisModelManager_cl::GlobalManager().UnloadAll();
        VisAnimManager_cl::g_SequenceSetManager.UnloadAll();
    }

    static void FreeAllEntities() {
        for (VisBaseEntity_cl* entity : Vision::Game.GetEntities())
            entity->Free();
        Vision::Game.FreeRemovedEntities();
    }

    // A game entity in the scene, not initialised.
    static QL::GameEntity* NewEntity(const char* key, const char* blueprint = nullptr) {
        VisEntityTemplate_cl entityTemplate;
        entityTemplate.m_pszClassName = "GameEntity";
        entityTemplate.m_pszKey = key;
        const std::string variables = blueprint ? std::string("blueprint=\"") + blueprint + "\"" : std::string();
        entityTemplate.m_pszVarString = blueprint ? variables.c_str() : nullptr;
        entityTemplate.m_bCallInitFunction = false;
        return dynamic_cast<QL::GameEntity*>(Vision::Game.CreateEntity(entityTemplate));
    }

    // A game entity that has run its InitFunction.
    static QL::GameEntity* CreateEntity(const char* key, const char* blueprint = nullptr) {
        QL::GameEntity* entity = NewEntity(key, blueprint);
        if (entity)
            entity->InitFunction();
        return entity;
    }

    // The blueprint that every game entity of these tests may use: tags and no components.
    static std::string EntityBlueprint() { return tltest::FixturePath("blueprints/Entity.xml"); }

    static int PendingReports() { return QL::ProblemReporter::GetInstance().GetPendingEntryCount(); }

    // The texts of the reports collected so far; the collection is emptied.
    static std::vector<std::string> TakeReports() {
        QL::ProblemReporter& reporter = QL::ProblemReporter::GetInstance();
        reporter.AddEntriesToVReport(0);
        std::vector<std::string> texts;
        for (const VReportMessage::Group& group : reporter.GetGroups())
            texts.insert(texts.end(), group.entries.begin(), group.entries.end());
        reporter.ResetAll();
        return texts;
    }
};

} // namespace gametest
