#pragma once

#include "game/core/Modules.h"
#include "game/entities/Blueprint.h"
#include "game/entities/GameEntity.h"
#include "game/entities/IEntityComponent.h"
#include "game/signals/SignalRegistry.h"
#include "game/signals/Signals.h"

#include "framework/game/EntityTestSupport.h"

#include <platform/base/VArchive.h>
#include <platform/base/VisionBase.h>
#include <platform/core/animation/VisModelManager_cl.h>
#include <platform/core/app/VisEditorManager_cl.h>
#include <platform/core/app/VisFile_cl.h>
#include <platform/core/app/VisTimer_cl.h>

#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace gametest {

// Entity tests with the game's serialisation module, the committed data and the locator fixtures mounted, a
// fixed frame time, and the editor switched off again afterwards.
class ComponentTest : public EntityTest {
protected:
    static constexpr float kFrameTime = 0.1f;

    void SetUp() override {
        EntityTest::SetUp();
        Vision::RegisterModule(&QL::g_tlSerializeModule);
        m_directories = {std::string(TL_SOURCE_DIR) + "/data", tltest::FixturePath("locators")};
        for (const std::string& directory : m_directories)
            ASSERT_TRUE(VisFile_cl::AddDataDirectory(directory.c_str()));
        Vision::Timer.SetFixedTimeStep(kFrameTime);
        Vision::Timer.Update(0.0f);
    }

    void TearDown() override {
        Vision::Editor.SetInEditor(false);
        EntityTest::TearDown();
        Vision::UnregisterModule(&QL::g_tlSerializeModule);
        VisModelManager_cl::GlobalManager().UnloadAll();
        for (int i = VisFile_cl::GetNumDataDirectories() - 1; i >= 0; --i)
            for (const std::string& directory : m_directories)
                if (VisFile_cl::GetDataDirectory(i) == directory) {
                    VisFile_cl::RemoveDataDirectory(i);
                    break;
                }
    }

    // Game entities with the plain test blueprint, so their set-up reports nothing.
    static QL::GameEntity* NewEntity(const char* key) {
        static const std::string blueprint = EntityBlueprint();
        return EntityTest::NewEntity(key, blueprint.c_str());
    }
    static QL::GameEntity* CreateEntity(const char* key) {
        QL::GameEntity* entity = NewEntity(key);
        if (entity)
            entity->InitFunction();
        return entity;
    }

    // Game entities with the given blueprint, which the set-up gives its components (the locator fixtures are
    // found by file name alone).
    static QL::GameEntity* NewEntity(const char* key, const char* blueprint) {
        return EntityTest::NewEntity(key, blueprint);
    }
    static QL::GameEntity* CreateEntity(const char* key, const char* blueprint) {
        return EntityTest::CreateEntity(key, blueprint);
    }

    // Sets the component up from the child of the fixture blueprint named like it.
    static void Setup(QL::IEntityComponent& component, const char* blueprintFile, const char* componentName) {
        QL::Blueprint blueprint;
        ASSERT_TRUE(blueprint.LoadFile(blueprintFile));
        const QL::Blueprint* properties = blueprint.GetChild(componentName);
        ASSERT_NE(properties, nullptr);
        component.SetName(blueprint.GetName());
        component.SetupFromBlueprint(*properties);
    }

    // One pre-think pass at the fixed frame time.
    static void PreThinkFrame() {
        Vision::Timer.Update(0.0f);
        Vision::Game.RunPreThinkPass();
    }

    static void FireGlobal(const QL::SignalId& id) { QL::SignalRegistry::GetInstance()->Fire<void>(id); }

    template <class Save> static std::vector<uint8_t> Archive(Save save) {
        std::vector<uint8_t> bytes;
        {
            VArchive ar("test", bytes);
            save(ar);
            ar.Close();
        }
        return bytes;
    }

    std::vector<std::string> m_directories;
};

// Records what reaches an entity's Teleport, Align, ResetCamera and Moved, and counts its Respawn signals. It
// provides ResetCamera, as the movement component does, and EnableRespawn and DisableRespawn, as game logic does.
class ProbeComponent : public QL::IEntityComponent {
public:
    ProbeComponent() {
        Provide<void>(QL::Signals::ResetCamera);
        Provide<void>(QL::Signals::EnableRespawn);
        Provide<void>(QL::Signals::DisableRespawn);
        Listen<ProbeComponent, VisVector_cl>(QL::Signals::Teleport, &ProbeComponent::OnTeleport, this);
        Listen<ProbeComponent, VisVector_cl>(QL::Signals::Align, &ProbeComponent::OnAlign, this);
        Listen<ProbeComponent>(QL::Signals::ResetCamera, &ProbeComponent::OnResetCamera, this);
        Listen<ProbeComponent>(QL::Signals::Moved, &ProbeComponent::OnMoved, this);
        Listen<ProbeComponent>(QL::Signals::Respawn, &ProbeComponent::OnRespawn, this);
    }
    void SetupFromBlueprint(const QL::Blueprint&) override {}
    void OnAttached() override {}
    void OnDetached() override {}

    void OnTeleport(VisVector_cl v) { m_teleports.push_back(v); }
    void OnAlign(VisVector_cl v) { m_aligns.push_back(v); }
    void OnResetCamera() { m_trace->push_back(GetOwner()->GetObjectKey() + std::string(".ResetCamera")); }
    void OnMoved() { m_trace->push_back(GetOwner()->GetObjectKey() + std::string(".Moved")); }
    void OnRespawn() { ++m_respawns; }

    std::vector<VisVector_cl> m_teleports;
    std::vector<VisVector_cl> m_aligns;
    std::shared_ptr<std::vector<std::string>> m_trace = std::make_shared<std::vector<std::string>>();
    int m_respawns = 0;
};

} // namespace gametest
