/*
 * Checks the run-time type system against a table of the game's classes: each name must lead to a
 * type with the right base, module and ability to create instances. Further tests cover what
 * happens to lookups when modules are unregistered, the texts the modules report, and the variable
 * lists of the entity classes. The type manager is shared by the process and finds a class only
 * while its module is registered, so the fixture registers the modules around each test.
 */
#include "game/core/Modules.h"
#include "game/entities/BaseEntity.h"
#include "game/entities/GameEntity.h"
#include "game/entities/IEntityComponent.h"
#include "game/entities/Locator.h"
#include "game/entities/SkinnedEntity.h"

#include "framework/game/EntityTestSupport.h"

#include <platform/base/VModule.h>
#include <platform/base/VType.h>
#include <platform/base/VTypeManager.h>
#include <platform/base/VisionBase.h>
#include <platform/core/scene/IVObjectComponent.h>
#include <platform/core/scene/VisBaseEntity_cl.h>
#include <platform/core/scene/VisGame_cl.h>
#include <platform/core/scene/VisVariableList_cl.h>

#include <gtest/gtest.h>

#include <cstring>
#include <memory>

using namespace QL;

namespace {

// Every class the game registers, with its base and module. Classes of later subsystems join this table.
struct RegisteredClass {
    const char* name;
    // The direct base, not just any ancestor: TL_CameraComponent is listed under CameraComponent,
    // which has its own row under IEntityComponent.
    const char* base;
    const VModule* module;
    // False for a type that can be looked up but not instantiated: IsBad() is true and
    // CreateInstance() returns null.
    bool creatable;
};

// The rows are independent of each other, so their order does not matter. A new class needs a row
// here to be covered; one that is left out does not make the test fail.
const RegisteredClass kRegisteredClasses[] = {
    {"VisBaseEntity_cl", "VisObject3D_cl", &g_vBaseModule, true},
    {"BaseEntity", "VisBaseEntity_cl", &g_qlBaseModule, true},
    {"GameEntity", "BaseEntity", &g_qlBaseModule, true},
    {"IEntityComponent", "IVObjectComponent", &g_qlBaseModule, false},
    {"SkinnedEntity", "BaseEntity", &g_qlAuxiliaryModule, true},
    {"GraphicsComponent", "IEntityComponent", &g_qlAuxiliaryModule, true},
    {"CharacterGraphicsComponent", "GraphicsComponent", &g_qlAuxiliaryModule, true},
    {"AmbientSoundEntity", "BaseEntity", &g_qlAuxiliaryModule, true},
    {"SoundEntity", "BaseEntity", &g_qlAuxiliaryModule, true},
    {"VideoEntity", "BaseEntity", &g_qlAuxiliaryModule, true},
    {"InputComponent", "IEntityComponent", &g_qlAuxiliaryModule, true},
    {"FlyComponent", "IEntityComponent", &g_tlSerializeModule, true},
    {"TL_WatchComponent", "IEntityComponent", &g_tlSerializeModule, true},
    {"Locator", "BaseEntity", &g_tlSerializeModule, true},
    {"LocatorComponent", "IEntityComponent", &g_tlSerializeModule, true},
    {"LinkComponent", "IEntityComponent", &g_tlSerializeModule, true},
    {"RespawnComponent", "IEntityComponent", &g_tlSerializeModule, true},
    {"LabelComponent", "IEntityComponent", &g_tlSerializeModule, true},
    {"AnimationComponent", "IEntityComponent", &g_qlAuxiliaryModule, true},
    {"CameraComponent", "IEntityComponent", &g_qlAuxiliaryModule, true},
    {"MovementComponent", "IEntityComponent", &g_qlAuxiliaryModule, true},
    {"TL_CameraComponent", "CameraComponent", &g_tlSerializeModule, true},
    {"TL_BallPhysicComponent", "IEntityComponent", &g_tlSerializeModule, true},
    {"TL_ClothComponent", "IEntityComponent", &g_tlSerializeModule, true},
    {"TL_PlayerMovementComponent", "MovementComponent", &g_tlSerializeModule, true},
    {"TL_PlayerInfoComponent", "IEntityComponent", &g_tlSerializeModule, true},
    {"TL_PlayerBallCollisionComponent", "IEntityComponent", &g_tlSerializeModule, true},
    {"TL_DebugBallComponent", "IEntityComponent", &g_tlSerializeModule, true},
    {"TL_SoundEffectComponent", "IEntityComponent", &g_tlSerializeModule, true},
    {"TL_PlayerInputComponent", "InputComponent", &g_tlSerializeModule, true},
    {"TL_KeeperInputComponent", "InputComponent", &g_tlSerializeModule, true},
    {"TL_KeeperMovementComponent", "MovementComponent", &g_tlSerializeModule, true},
    {"TL_AIBaseComponent", "IEntityComponent", &g_tlSerializeModule, false},
    {"TL_AIKeeperComponent", "TL_AIBaseComponent", &g_tlSerializeModule, true},
    {"TL_AIPlayerComponent", "TL_AIBaseComponent", &g_tlSerializeModule, true},
    {"TL_BallWatchComponent", "IEntityComponent", &g_tlSerializeModule, true},
    {"TL_AnimationComponent", "AnimationComponent", &g_tlSerializeModule, true},
    {"LightMapShaderPass", "VCompiledShaderPass", &g_vBaseModule, true},
    {"VBlobShadow", "IVObjectComponent", &g_vBaseModule, true},
    {"IAction", "VisTypedEngineObject_cl", &g_qlAuxiliaryModule, false},
    {"CreateSequenceAction", "IAction", &g_qlAuxiliaryModule, false},
    {"SignalAction", "IAction", &g_tlSerializeModule, false},
    {"AnimationAction", "SignalAction", &g_tlSerializeModule, false},
    {"AIAction", "SignalAction", &g_tlSerializeModule, false},
    {"GoToAction", "AIAction", &g_tlSerializeModule, false},
    {"TurnToAction", "AIAction", &g_tlSerializeModule, false},
    {"FindPathToLocatorAction", "AIAction", &g_tlSerializeModule, false},
    {"FindPathToPositionAction", "AIAction", &g_tlSerializeModule, false},
    {"IWaitAction", "IAction", &g_tlSerializeModule, false},
    {"WaitForGameStateAction", "IWaitAction", &g_tlSerializeModule, false},
    {"GameLogicAction", "IAction", &g_tlSerializeModule, false},
    {"NavMeshEntity", "BaseEntity", &g_qlAuxiliaryModule, true},
    {"EventPointEntity", "BaseEntity", &g_qlAuxiliaryModule, true},
    {"EventClusterEntity", "BaseEntity", &g_qlAuxiliaryModule, true},
    {"ObstacleEntity", "BaseEntity", &g_qlAuxiliaryModule, true},
    {"ClothEntity_cl", "VisBaseEntity_cl", &g_vBaseModule, true},
};

class ClassRegistrationTest : public gametest::EntityTest {
protected:
    // The base fixture registers the two QL modules first. This module's classes derive from
    // theirs, as Locator does from BaseEntity.
    void SetUp() override {
        gametest::EntityTest::SetUp();
        Vision::RegisterModule(&g_tlSerializeModule);
    }
    // Undoes SetUp in reverse order. The base frees leftover entities only after this module is
    // gone, so a test frees its own entities of these classes itself.
    void TearDown() override {
        Vision::UnregisterModule(&g_tlSerializeModule);
        gametest::EntityTest::TearDown();
    }
};

TEST_F(ClassRegistrationTest, EveryGameClassIsFoundByNameWithItsBaseAndModule) {
    for (const RegisteredClass& expected : kRegisteredClasses) {
        // Adds the class name to each failure message, since all rows share the same checks. A
        // failed ASSERT ends the test, so the rows after it are not checked.
        SCOPED_TRACE(expected.name);
        const VType* type = Vision::GetTypeManager().GetType(expected.name);
        ASSERT_NE(type, nullptr);
        EXPECT_STREQ(type->GetClassName(), expected.name);
        ASSERT_NE(type->GetBaseClass(), nullptr);
        EXPECT_STREQ(type->GetBaseClass()->GetClassName(), expected.base);
        EXPECT_EQ(type->GetModule(), expected.module);
        // The flag must agree with what the branches below find when they create an object:
        // GameEntity takes the first, InputComponent the second and IAction the last.
        EXPECT_EQ(type->IsBad(), !expected.creatable);
        if (expected.creatable && type->IsDerivedFrom(VisBaseEntity_cl::GetClassTypeId())) {
            // Entities enter the scene on construction: created and freed through the game service.
            VisBaseEntity_cl* entity = Vision::Game.CreateEntity(expected.name, VisVector_cl());
            ASSERT_NE(entity, nullptr);
            // The created object must be of exactly this class. A class that inherited its base's
            // type id by mistake would fail here.
            EXPECT_EQ(entity->GetTypeId(), type);
            entity->Free();
        } else if (expected.creatable) {
            // Owns the object, so it is deleted at the end of the branch and also when the ASSERT
            // below leaves the test early.
            std::unique_ptr<VTypedObject> object(type->CreateInstance());
            ASSERT_NE(object, nullptr);
            EXPECT_EQ(object->GetTypeId(), type);
        } else {
            // Creating such a type yields null rather than an object of some base class.
            EXPECT_EQ(type->CreateInstance(), nullptr);
        }
    }
    // Completes the Free() calls of the loop, the same pairing that FreeAllEntities uses.
    Vision::Game.FreeRemovedEntities();
}

// Takes the modules out one at a time, in the reverse of the order they were registered. After the
// first step SkinnedEntity is gone while GameEntity, from the other module, can still be found.
// TearDown unregisters the same modules again, so UnregisterModule must accept one that is already
// out.
TEST_F(ClassRegistrationTest, GameClassesAreHiddenWhileTheirModuleIsNotRegistered) {
    Vision::UnregisterModule(&g_qlAuxiliaryModule);
    EXPECT_EQ(Vision::GetTypeManager().GetType("SkinnedEntity"), nullptr);
    EXPECT_NE(Vision::GetTypeManager().GetType("GameEntity"), nullptr);
    Vision::UnregisterModule(&g_qlBaseModule);
    EXPECT_EQ(Vision::GetTypeManager().GetType("GameEntity"), nullptr);
    // Creation by class name depends on the same lookup and returns null, without falling back to
    // a base class.
    EXPECT_EQ(Vision::Game.CreateEntity("GameEntity", VisVector_cl()), nullptr);
}

// The texts are compared exactly, so a change of wording in a module must be repeated here. The
// author is the same for all three and therefore not part of the table.
TEST_F(ClassRegistrationTest, TheModulesNameThemselves) {
    struct Module {
        const VModule* module;
        const char* name;
        const char* description;
    };
    const Module modules[] = {
        {&g_qlBaseModule, "QL Base Module", "provides the QL base classes"},
        {&g_qlAuxiliaryModule, "QL Auxiliary Module", "provides the QL auxiliary classes"},
        {&g_tlSerializeModule, "TL Serialize", "Contains Throwline serialization info"},
    };
    for (const Module& m : modules) {
        SCOPED_TRACE(m.name);
        EXPECT_STREQ(m.module->GetName(), m.name);
        EXPECT_STREQ(m.module->GetDescription(), m.description);
        EXPECT_STREQ(m.module->GetAuthor(), "Quillon Games");
        // For the third module this relies on the SetUp of this fixture; the base registers only
        // the first two.
        EXPECT_TRUE(Vision::GetTypeManager().IsModuleRegistered(m.module));
    }
}

// Looks up the list by type and compares the list's own name, which shows whether a class has
// variables of its own or uses those of its base.
TEST_F(ClassRegistrationTest, EachEntityClassHasItsVariableList) {
    struct List {
        const char* className;
        // Differs from the class name where a class has no list of its own: EventPointEntity and
        // EventClusterEntity get the list of BaseEntity.
        const char* listName;
        // True for GameEntity alone. The other classes, SkinnedEntity among them, must not offer a
        // blueprint variable.
        bool hasBlueprint;
    };
    const List lists[] = {{"BaseEntity", "BaseEntity", false},
                          {"GameEntity", "GameEntity", true},
                          {"SkinnedEntity", "SkinnedEntity", false},
                          {"Locator", "Locator", false},
                          {"NavMeshEntity", "NavMeshEntity", false},
                          {"ObstacleEntity", "ObstacleEntity", false},
                          {"EventPointEntity", "BaseEntity", false},
                          {"EventClusterEntity", "BaseEntity", false},
                          {"AmbientSoundEntity", "AmbientSoundEntity", false},
                          {"SoundEntity", "SoundEntity", false},
                          {"VideoEntity", "VideoEntity", false}};
    for (const List& l : lists) {
        SCOPED_TRACE(l.className);
        const VisVariableList_cl* list =
            VisVariableList_cl::GetListForType(Vision::GetTypeManager().GetType(l.className));
        // Must come before the two checks below, which use the pointer.
        ASSERT_NE(list, nullptr);
        EXPECT_STREQ(list->GetName(), l.listName);
        EXPECT_EQ(list->Find("blueprint") != nullptr, l.hasBlueprint);
    }
}

} // namespace
