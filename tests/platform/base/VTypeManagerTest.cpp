#include <platform/base/VModule.h>
#include <platform/base/VTypeManager.h>
#include <platform/base/VTypedObject.h>
#include <platform/base/VisionBase.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace {

int g_pluginStandIn = 0;
VModule g_moduleM("Test Module M", "Test Author", "Holds the animals",
                  reinterpret_cast<IVisPlugin_cl*>(&g_pluginStandIn));
VModule g_moduleN("Test Module N", "Other Author", "Holds a second TmDog");

class TmAnimal : public VTypedObject {
    V_DECLARE_DYNAMIC(TmAnimal)
    virtual const char* Sound() const = 0;
};

class TmDog : public TmAnimal {
    V_DECLARE_DYNCREATE(TmDog)
    const char* Sound() const override { return "woof"; }
};

class TmPuppy : public TmDog {
    V_DECLARE_DYNCREATE(TmPuppy)
    const char* Sound() const override { return "yip"; }
};

class TmStone : public VTypedObject {
    V_DECLARE_DYNCREATE(TmStone)
};

V_IMPLEMENT_DYNAMIC(TmAnimal, VTypedObject, &g_moduleM)
V_IMPLEMENT_DYNCREATE(TmDog, TmAnimal, &g_moduleM)
V_IMPLEMENT_DYNCREATE(TmPuppy, TmDog, &g_moduleM)
V_IMPLEMENT_DYNCREATE(TmStone, VTypedObject, &g_moduleN)

} // namespace

// A class of the same registered name in another module.
namespace other {
class TmDog : public VTypedObject {
    V_DECLARE_DYNCREATE(TmDog)
};
V_IMPLEMENT_DYNCREATE(TmDog, VTypedObject, &g_moduleN)
} // namespace other

namespace {

class VTypeManagerTest : public ::testing::Test {
protected:
    void TearDown() override {
        Vision::GetTypeManager().UnregisterModule(&g_moduleM);
        Vision::GetTypeManager().UnregisterModule(&g_moduleN);
    }
    VTypeManager& Types() { return Vision::GetTypeManager(); }
};

TEST_F(VTypeManagerTest, ClassIsFoundAndCreatedByNameOnlyWhileItsModuleIsRegistered) {
    EXPECT_EQ(Types().GetType("TmDog"), nullptr);
    EXPECT_EQ(Types().CreateInstance("TmDog"), nullptr);

    ASSERT_TRUE(Types().RegisterModule(&g_moduleM));
    VType* type = Types().GetType("TmDog");
    ASSERT_EQ(type, TmDog::GetClassTypeId());
    EXPECT_STREQ(type->GetClassName(), "TmDog");
    EXPECT_EQ(type->GetModule(), &g_moduleM);
    EXPECT_EQ(type->GetBaseClass(), TmAnimal::GetClassTypeId());
    EXPECT_FALSE(type->IsBad());
    std::unique_ptr<VTypedObject> dog(type->CreateInstance());
    ASSERT_NE(dog, nullptr);
    EXPECT_EQ(dog->GetTypeId(), TmDog::GetClassTypeId());
    EXPECT_STREQ(dynamic_cast<TmDog*>(dog.get())->Sound(), "woof");

    ASSERT_TRUE(Types().UnregisterModule(&g_moduleM));
    EXPECT_EQ(Types().GetType("TmDog"), nullptr);
    EXPECT_EQ(Types().GetType("TmPuppy"), nullptr);
    EXPECT_EQ(Types().CreateInstance("TmDog"), nullptr);
}

TEST_F(VTypeManagerTest, ModuleRegistrationResults) {
    EXPECT_FALSE(Types().RegisterModule(nullptr));
    EXPECT_FALSE(Types().UnregisterModule(&g_moduleM));
    EXPECT_TRUE(Vision::RegisterModule(&g_moduleM));
    EXPECT_TRUE(Types().IsModuleRegistered(&g_moduleM));
    EXPECT_FALSE(Types().RegisterModule(&g_moduleM));
    EXPECT_TRUE(Vision::UnregisterModule(&g_moduleM));
    EXPECT_FALSE(Vision::UnregisterModule(&g_moduleM));
    EXPECT_FALSE(Types().UnregisterModule(&g_vBaseModule));
    EXPECT_TRUE(Types().IsModuleRegistered(&g_vBaseModule));
}

TEST_F(VTypeManagerTest, ModuleDeclarationKeepsItsTexts) {
    EXPECT_STREQ(g_moduleM.GetName(), "Test Module M");
    EXPECT_STREQ(g_moduleM.GetAuthor(), "Test Author");
    EXPECT_STREQ(g_moduleM.GetDescription(), "Holds the animals");
    EXPECT_EQ(g_moduleM.GetPlugin(), reinterpret_cast<IVisPlugin_cl*>(&g_pluginStandIn));
    EXPECT_EQ(g_moduleN.GetPlugin(), nullptr);
}

TEST_F(VTypeManagerTest, UnknownOrEmptyNameGivesNone) {
    Types().RegisterModule(&g_moduleM);
    for (const char* name : {"TmCat", "", "TmDo", "TmDogs"})
        EXPECT_EQ(Types().GetType(name), nullptr) << name;
    EXPECT_EQ(Types().GetType(nullptr), nullptr);
}

TEST_F(VTypeManagerTest, NameLookupIgnoresCase) {
    Types().RegisterModule(&g_moduleM);
    EXPECT_EQ(Types().GetType("tmpuppy"), TmPuppy::GetClassTypeId());
    EXPECT_EQ(Types().GetType("VTYPEDOBJECT"), VTypedObject::GetClassTypeId());
}

TEST_F(VTypeManagerTest, AbstractClassIsFoundButCannotBeCreated) {
    Types().RegisterModule(&g_moduleM);
    VType* type = Types().GetType("TmAnimal");
    ASSERT_EQ(type, TmAnimal::GetClassTypeId());
    EXPECT_TRUE(type->IsBad());
    EXPECT_EQ(type->CreateInstance(), nullptr);
    EXPECT_EQ(Types().CreateInstance("TmAnimal"), nullptr);
    EXPECT_TRUE(VTypedObject::GetClassTypeId()->IsBad());
}

TEST_F(VTypeManagerTest, IsOfTypeWorksThroughTwoLevelsOfBases) {
    TmPuppy puppy;
    TmStone stone;
    struct Case {
        const VTypedObject* object;
        VType* type;
        bool expected;
    } cases[] = {
        {&puppy, TmPuppy::GetClassTypeId(), true},
        {&puppy, TmDog::GetClassTypeId(), true},
        {&puppy, TmAnimal::GetClassTypeId(), true},
        {&puppy, VTypedObject::GetClassTypeId(), true},
        {&puppy, TmStone::GetClassTypeId(), false},
        {&puppy, other::TmDog::GetClassTypeId(), false},
        {&stone, TmAnimal::GetClassTypeId(), false},
        {&stone, VTypedObject::GetClassTypeId(), true},
        {&puppy, nullptr, false},
    };
    for (const Case& c : cases) {
        const char* name = c.type ? c.type->GetClassName() : "null";
        EXPECT_EQ(c.object->IsOfType(c.type), c.expected) << c.object->GetTypeId()->GetClassName() << " / " << name;
    }
    EXPECT_FALSE(TmAnimal::GetClassTypeId()->IsDerivedFrom(TmDog::GetClassTypeId()));
}

TEST_F(VTypeManagerTest, WalkingTheRecordAndItsBasesReadsEachName) {
    TmPuppy puppy;
    const VTypedObject& object = puppy;
    std::vector<std::string> names;
    for (const VType* type = object.GetTypeId(); type; type = type->GetBaseClass())
        names.emplace_back(type->GetClassName());
    EXPECT_EQ(names, (std::vector<std::string>{"TmPuppy", "TmDog", "TmAnimal", "VTypedObject"}));
}

TEST_F(VTypeManagerTest, SameNameInTwoModulesResolvesInRegistrationOrder) {
    Types().RegisterModule(&g_moduleN);
    Types().RegisterModule(&g_moduleM);
    EXPECT_EQ(Types().GetType("TmDog"), other::TmDog::GetClassTypeId());
    Types().UnregisterModule(&g_moduleN);
    EXPECT_EQ(Types().GetType("TmDog"), TmDog::GetClassTypeId());
    Types().RegisterModule(&g_moduleN);
    EXPECT_EQ(Types().GetType("TmDog"), TmDog::GetClassTypeId());
}

TEST_F(VTypeManagerTest, EveryStaticRegistrationIsEntered) {
    const std::vector<VType*>& types = Types().GetTypes();
    for (VType* expected : {VTypedObject::GetClassTypeId(), TmAnimal::GetClassTypeId(), TmDog::GetClassTypeId(),
                            TmPuppy::GetClassTypeId(), TmStone::GetClassTypeId(), other::TmDog::GetClassTypeId()})
        EXPECT_NE(std::find(types.begin(), types.end(), expected), types.end()) << expected->GetClassName();
}

} // namespace
