/*
 * Checks how engine objects announce their destruction, hold components, survive a save and load,
 * and expose member variables by name. The helper components and owner report attaching, detaching
 * and removal into a trace reached through a global pointer, so a test can compare the exact order
 * of calls; a second global counts destroyed components. The ComponentTest fixture connects both
 * globals before a test and disconnects the trace before it clears the scene. The archive tests
 * write an entity into a byte vector, close the writer, then read a second entity from those bytes
 * and compare it with what was saved.
 */
#include "platform/core/EntityTestSupport.h"

#include <platform/base/VArchive.h>
#include <platform/base/VModule.h>
#include <platform/core/app/Vision.h>

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace {

using Trace = std::vector<std::string>;

class Probe : public VisTypedEngineObject_cl {};

class DestroyedRecorder : public IVisCallbackHandler_cl {
public:
    void OnHandleCallback(IVisCallbackDataObject_cl* data) override {
        // The pointer is kept only to compare addresses. It must not be dereferenced later,
        // because the object is being destroyed when the callback arrives.
        seen.push_back(static_cast<VisObjectDestroyedDataObject_cl*>(data)->m_pObject);
    }
    std::vector<VisTypedEngineObject_cl*> seen;
};

// While this is null, SetOwner and RemoveComponent do their normal work and record nothing.
Trace* g_pComponentTrace = nullptr;
int g_iComponentsDestroyed = 0;

// Refuses owners whose key is "refuse" (for 3D objects) and records its owner changes.
class RecordingComponent : public IVObjectComponent {
    V_DECLARE_DYNCREATE(RecordingComponent)

public:
    // Leaves m_name empty. A component recreated from an archive gets its name only when Serialize
    // reads it.
    RecordingComponent() = default;
    explicit RecordingComponent(const char* szName, int iFlags = 0) : IVObjectComponent(0, iFlags), m_name(szName) {}
    ~RecordingComponent() override { ++g_iComponentsDestroyed; }

    void SetOwner(VisTypedEngineObject_cl* pOwner) override {
        // The name is read at the moment of the call, so the trace also shows whether m_name was
        // already restored when an owner is set during loading.
        if (g_pComponentTrace)
            g_pComponentTrace->push_back(m_name + (pOwner ? ".attached" : ".detached"));
        IVObjectComponent::SetOwner(pOwner);
    }
    bool CanAttachToObject(VisTypedEngineObject_cl* pObject, std::string& errorText) override {
        // An owner that is not a VisObject3D_cl makes the cast yield null and is accepted; only 3D
        // objects can refuse.
        auto* pObject3D = dynamic_cast<VisObject3D_cl*>(pObject);
        if (pObject3D && pObject3D->HasObjectKey("refuse")) {
            errorText = "not on this one";
            return false;
        }
        return true;
    }
    void Serialize(VArchive& ar) override {
        // The base data comes first and the name after it, in both directions. Reading must follow
        // the order of writing, or the name would be taken from the wrong bytes.
        IVObjectComponent::Serialize(ar);
        if (ar.IsSaving())
            ar << m_name;
        else
            ar >> m_name;
    }

    std::string m_name;
};
V_IMPLEMENT_DYNCREATE(RecordingComponent, IVObjectComponent, &g_vBaseModule)

class OtherComponent : public RecordingComponent {
    V_DECLARE_DYNCREATE(OtherComponent)

public:
    // The flags stay at their default of 0, so unlike a component created with the no-serialize
    // flag this one is saved with its owner.
    OtherComponent() : RecordingComponent("other") {}
};
V_IMPLEMENT_DYNCREATE(OtherComponent, RecordingComponent, &g_vBaseModule)

// An owner whose RemoveComponent override records each removal, as a game entity's does.
class RecordingOwner : public VisObject3D_cl {
public:
    bool RemoveComponent(IVObjectComponent* pComponent) override {
        // The static_cast requires that only RecordingComponent or classes derived from it are
        // added to this owner. The entry is written before the base call, so "remove c" precedes
        // "c.detached".
        if (g_pComponentTrace && pComponent)
            g_pComponentTrace->push_back("remove " + static_cast<RecordingComponent*>(pComponent)->m_name);
        return VisObject3D_cl::RemoveComponent(pComponent);
    }
};

// An entity class with its own variable table over a character buffer and a string.
class VariableEntity : public TraceEntity {
    V_DECLARE_DYNCREATE(VariableEntity)
    V_DECLARE_VARTABLE(VariableEntity)

public:
    // The size must agree with the 256 passed for "blueprint" in BuildVarList, since that limit is
    // what keeps a write inside the buffer.
    char m_szBlueprint[256] = "";
    std::string m_team = "home";
};
V_IMPLEMENT_DYNCREATE(VariableEntity, TraceEntity, &g_vBaseModule)
V_IMPLEMENT_VARTABLE(VariableEntity, "VariableEntity")

void VariableEntity::BuildVarList(VisVariableList_cl* pList) {
    // The active category is shared static state, applied to variables added afterwards. Clearing
    // it keeps a category left by another list from reaching "blueprint".
    VisVariable_cl::ClearActiveCategory();
    VisBaseEntity_cl::BuildVarList(pList);
    pList->Add(VisVariable_cl::String("blueprint", "Blueprint type", "", 256, &VariableEntity::m_szBlueprint));
    // Set after "blueprint" has been added, so only "team" falls under this category.
    VisVariable_cl::SetActiveCategory("Game");
    // The limit counts the terminating zero, even for a std::string member: 8 admits "guests!"
    // with 7 characters and refuses "visitors" with 8.
    pList->Add(VisVariable_cl::String("team", "Team name", "home", 8, &VariableEntity::m_team));
}

// Declares no variable table of its own, so a lookup for this type ends at the list of
// VariableEntity.
class DerivedVariableEntity : public VariableEntity {
    V_DECLARE_DYNCREATE(DerivedVariableEntity)
};
V_IMPLEMENT_DYNCREATE(DerivedVariableEntity, VariableEntity, &g_vBaseModule)

class ComponentTest : public testing::Test {
protected:
    void SetUp() override {
        g_pComponentTrace = &m_trace;
        g_iComponentsDestroyed = 0;
    }
    void TearDown() override {
        // The trace is a member of the fixture and dies with it, so the global must not keep
        // pointing there. Owner changes made from here on go unrecorded.
        g_pComponentTrace = nullptr;
        ClearScene();
    }
    Trace m_trace;
};

} // namespace

TEST(VisTypedEngineObjectTest, AnnouncesDestructionAndCountsCreation) {
    DestroyedRecorder recorder;
    Vision::Callbacks.OnObjectDestroyed.RegisterCallback(&recorder);
    auto* first = new Probe;
    auto* second = new Probe;
    EXPECT_LT(first->GetCreationNumber(), second->GetCreationNumber());
    EXPECT_TRUE(first->IsOfType(VisTypedEngineObject_cl::GetClassTypeId()));
    VisTypedEngineObject_cl* firstAddress = first;
    delete first;
    ASSERT_EQ(recorder.seen.size(), 1u);
    EXPECT_EQ(recorder.seen[0], firstAddress);
    // The recorder lives on the stack and has to be deregistered before it goes out of scope.
    // Deleting the second probe afterwards shows that no further call arrives.
    Vision::Callbacks.OnObjectDestroyed.DeregisterCallback(&recorder);
    delete second;
    EXPECT_EQ(recorder.seen.size(), 1u);
}

TEST_F(ComponentTest, AddComponentRefusesNullOwnedAndRefusingComponents) {
    VisObject3D_cl owner, other;
    VisObject3D_cl refusing;
    refusing.SetObjectKey("refuse");
    VSmartPtr<RecordingComponent> spComponent = new RecordingComponent("c");

    EXPECT_FALSE(owner.AddComponent(nullptr));
    EXPECT_FALSE(refusing.AddComponent(spComponent));
    EXPECT_EQ(spComponent->GetOwner(), nullptr);
    ASSERT_TRUE(owner.AddComponent(spComponent));
    EXPECT_EQ(spComponent->GetOwner(), &owner);
    // One reference belongs to spComponent, the other to the owner's collection.
    EXPECT_EQ(spComponent->GetRefCount(), 2);
    EXPECT_FALSE(other.AddComponent(spComponent));
    EXPECT_FALSE(owner.AddComponent(spComponent));
    EXPECT_EQ(owner.Components().Count(), 1);
    // The refused attempts left no entry, so a refusal happens before SetOwner is called. Adding
    // the component again to its present owner is refused too.
    EXPECT_EQ(m_trace, (Trace{"c.attached"}));

    EXPECT_FALSE(other.RemoveComponent(spComponent));
    EXPECT_TRUE(owner.RemoveComponent(spComponent));
    EXPECT_EQ(spComponent->GetOwner(), nullptr);
    EXPECT_EQ(spComponent->GetRefCount(), 1);
    EXPECT_FALSE(owner.RemoveComponent(spComponent));
    EXPECT_EQ(m_trace, (Trace{"c.attached", "c.detached"}));
}

TEST_F(ComponentTest, RemoveAllComponentsGoesLastToFirstThroughTheVirtualRemove) {
    RecordingOwner owner;
    for (const char* szName : {"a", "b", "c"})
        ASSERT_TRUE(owner.AddComponent(new RecordingComponent(szName)));
    // Drops the three "attached" entries, leaving only what the removal produces.
    m_trace.clear();
    owner.RemoveAllComponents();
    EXPECT_EQ(m_trace, (Trace{"remove c", "c.detached", "remove b", "b.detached", "remove a", "a.detached"}));
    EXPECT_EQ(owner.Components().Count(), 0);
    // The collection held the only references.
    EXPECT_EQ(g_iComponentsDestroyed, 3);
}

TEST_F(ComponentTest, GetComponentOfTypeMatchesTheExactTypeAndIndexedAccessWalks) {
    RecordingOwner owner;
    auto* base = new RecordingComponent("base");
    auto* derived = new OtherComponent();
    // The derived component goes in first on purpose: a lookup that also accepted derived types
    // would return it for RecordingComponent, and the first expectation below would fail.
    owner.AddComponent(derived);
    owner.AddComponent(base);
    EXPECT_EQ(owner.GetComponentOfType(RecordingComponent::GetClassTypeId()), base);
    EXPECT_EQ(owner.GetComponentOfType<OtherComponent>(), derived);
    // Both components derive from IVObjectComponent, but neither has exactly that type.
    EXPECT_EQ(owner.GetComponentOfType(IVObjectComponent::GetClassTypeId()), nullptr);
    EXPECT_EQ(owner.Components().GetAt(0), derived);
    EXPECT_EQ(owner.Components().GetAt(1), base);
    EXPECT_EQ(owner.Components().GetAt(2), nullptr);
    EXPECT_EQ(owner.Components().GetAt(-1), nullptr);
}

TEST_F(ComponentTest, ADestroyedOwnerLeavesItsComponentsWithoutOwner) {
    VSmartPtr<RecordingComponent> spComponent = new RecordingComponent("c");
    {
        // The inner scope destroys the owner while spComponent keeps the component alive, so its
        // owner pointer and reference count can be inspected afterwards.
        RecordingOwner owner;
        owner.AddComponent(spComponent);
    }
    EXPECT_EQ(spComponent->GetOwner(), nullptr);
    EXPECT_EQ(spComponent->GetRefCount(), 1);
    // A message to a component reaches its own handler only (empty here) and changes nothing.
    Vision::Game.SendMsg(spComponent, 10003, 0, 0);
}

TEST_F(ComponentTest, EntityRecordRoundTripsAndReattachesSerialisableComponents) {
    VisBaseEntity_cl* saved = Vision::Game.CreateEntity("VisBaseEntity_cl", VisVector_cl(1, 2, 3), "Models\\a.model");
    saved->SetObjectKey("ball");
    saved->SetOrientation(VisVector_cl(45, 10, 0));
    saved->SetVisibleBitmask(0x5);
    saved->AddComponent(new RecordingComponent("kept"));
    saved->AddComponent(new RecordingComponent("skipped", VIS_OBJECTCOMPONENTFLAG_NOSERIALIZE));
    saved->AddComponent(new OtherComponent());

    std::vector<uint8_t> bytes;
    {
        VArchive ar("entity", bytes, &Vision::GetTypeManager());
        ar << static_cast<VTypedObject*>(saved);
        ar.Close();
    }
    // Removes the entries made while the saved entity was being built, so the trace checked at the
    // end covers loading alone.
    m_trace.clear();
    VArchive ar("entity", bytes.data(), bytes.size(), &Vision::GetTypeManager());
    auto* loaded = ar.ReadObject<VisBaseEntity_cl>();
    ar.Close();
    ASSERT_FALSE(ar.IsError()) << ar.GetErrorText();
    ASSERT_NE(loaded, nullptr);
    EXPECT_STREQ(loaded->GetObjectKey(), "ball");
    EXPECT_EQ(loaded->GetPosition(), VisVector_cl(1, 2, 3));
    EXPECT_TRUE(loaded->GetOrientation().IsEqual(VisVector_cl(45, 10, 0), 1e-4f));
    EXPECT_STREQ(loaded->GetModelFileName(), "Models\\a.model");
    EXPECT_EQ(loaded->GetVisibleBitmask(), 0x5u);
    // Three components were attached, but the one flagged VIS_OBJECTCOMPONENTFLAG_NOSERIALIZE is
    // not in the record.
    ASSERT_EQ(loaded->Components().Count(), 2);
    EXPECT_EQ(static_cast<RecordingComponent*>(loaded->Components().GetAt(0))->m_name, "kept");
    EXPECT_EQ(loaded->Components().GetAt(1)->GetTypeId(), OtherComponent::GetClassTypeId());
    EXPECT_EQ(loaded->Components().GetAt(0)->GetOwner(), loaded);
    // Seeing "kept.attached" rather than ".attached" proves that the name was read before the
    // owner was set.
    EXPECT_EQ(m_trace, (Trace{"kept.attached", "other.attached"}));
}

TEST_F(ComponentTest, ATruncatedEntityRecordFailsTheArchive) {
    VisBaseEntity_cl* saved = Vision::Game.CreateEntity("VisBaseEntity_cl", VisVector_cl());
    saved->AddComponent(new RecordingComponent("kept"));
    std::vector<uint8_t> bytes;
    {
        VArchive ar("entity", bytes, &Vision::GetTypeManager());
        ar << static_cast<VTypedObject*>(saved);
        ar.Close();
    }
    // Cuts off the end of the record so that the reader runs out of data. The subtraction is
    // unsigned, so the record must be longer than 12 bytes.
    bytes.resize(bytes.size() - 12);
    VArchive ar("entity", bytes.data(), bytes.size(), &Vision::GetTypeManager());
    VisBaseEntity_cl* loaded = ar.ReadObject<VisBaseEntity_cl>();
    ar.Close();
    EXPECT_TRUE(ar.IsError());
    // The test leaves open whether a failed read returns null or a partly read entity; delete
    // accepts both.
    delete loaded;
}

TEST_F(ComponentTest, VariablesAreFoundByExactNameAndInheritedByDerivedClasses) {
    VisVariableList_cl* pList = VisVariableList_cl::GetListForType(VariableEntity::GetClassTypeId());
    ASSERT_NE(pList, nullptr);
    EXPECT_STREQ(pList->GetName(), "VariableEntity");
    ASSERT_EQ(pList->GetCount(), 2);
    const VisVariable_cl* pBlueprint = pList->Find("blueprint");
    ASSERT_NE(pBlueprint, nullptr);
    EXPECT_EQ(pBlueprint->GetType(), 8);
    EXPECT_EQ(pBlueprint->GetDisplayHint(), 8);
    EXPECT_STREQ(pBlueprint->GetDescription(), "Blueprint type");
    EXPECT_STREQ(pBlueprint->GetDefaultValue(), "");
    EXPECT_EQ(pBlueprint->GetMaxLength(), 256);
    EXPECT_STREQ(pBlueprint->GetCategory(), "");
    EXPECT_STREQ(pList->Find("team")->GetCategory(), "Game");
    EXPECT_EQ(pList->Find("Blueprint"), nullptr);
    // The same list object is returned, not a copy made for the derived class.
    EXPECT_EQ(VisVariableList_cl::GetListForType(DerivedVariableEntity::GetClassTypeId()), pList);
    EXPECT_STREQ(VisVariableList_cl::GetListForType(TraceEntity::GetClassTypeId())->GetName(), "VisBaseEntity_cl");
    EXPECT_EQ(VisVariableList_cl::GetListForType(VisObject3D_cl::GetClassTypeId()), nullptr);
}

TEST_F(ComponentTest, SetVariableWritesThenSendsTheChangeMessageWithTheName) {
    // Creating the derived class makes each write below go through the inherited variable list.
    auto* entity = static_cast<VariableEntity*>(Vision::Game.CreateEntity("DerivedVariableEntity", VisVector_cl()));
    ASSERT_NE(entity, nullptr);
    // With a limit of 256, 255 characters plus the terminating zero just fit, and 256 characters
    // are one too many.
    const std::string fits(255, 'x');
    const std::string tooLong(256, 'x');

    struct Case {
        const char* szName;
        std::string value;
        bool bAccepted;
    };
    const Case cases[] = {
        {"blueprint", "player", true},  {"blueprint", fits, true}, {"blueprint", tooLong, false},
        {"Blueprint", "keeper", false}, {"unknown", "x", false},   {"team", "guests!", true},
        {"team", "visitors", false},
    };
    for (const Case& c : cases) {
        // Captures both members, so a refused write is caught even if it changed the other
        // variable. After the 255-character case, for example, the too long value must leave those
        // 255 characters in place.
        const std::string before = std::string(entity->m_szBlueprint) + "|" + entity->m_team;
        // Without this, messages from earlier cases would remain and the check for exactly one
        // name would fail.
        entity->m_changedVariables.clear();
        EXPECT_EQ(entity->SetVariable(c.szName, c.value.c_str()), c.bAccepted) << c.szName << " " << c.value;
        std::string value;
        if (c.bAccepted) {
            ASSERT_TRUE(entity->GetVariableValue(c.szName, value));
            EXPECT_EQ(value, c.value);
            ASSERT_EQ(entity->m_changedVariables, (std::vector<std::string>{c.szName}));
        } else {
            EXPECT_EQ(std::string(entity->m_szBlueprint) + "|" + entity->m_team, before);
            EXPECT_TRUE(entity->m_changedVariables.empty());
        }
    }
}

TEST_F(ComponentTest, AVariableStringWritesWithoutTheChangeMessage) {
    auto* entity = static_cast<VariableEntity*>(
        Vision::Game.CreateEntity("VariableEntity", VisVector_cl(), nullptr, "blueprint=\"Player\"  team=\"away\""));
    ASSERT_NE(entity, nullptr);
    EXPECT_STREQ(entity->m_szBlueprint, "Player");
    EXPECT_EQ(entity->m_team, "away");
    EXPECT_TRUE(entity->m_changedVariables.empty());
    EXPECT_EQ(entity->m_lastParamA, 0);

    // The unknown name makes the result false, yet the pairs after it are still applied: "team"
    // becomes "x".
    EXPECT_FALSE(entity->ApplyVariableString("nosuch=\"1\" team=\"x\""));
    EXPECT_EQ(entity->m_team, "x");
    // A value without its closing quote is not written, so "team" keeps the "x" from the call
    // before.
    EXPECT_FALSE(entity->ApplyVariableString("team=\"unterminated"));
    EXPECT_EQ(entity->m_team, "x");
    EXPECT_TRUE(entity->ApplyVariableString(""));
    EXPECT_TRUE(entity->m_changedVariables.empty());
}

TEST_F(ComponentTest, AComponentTheLoadedOwnerRefusesIsReleasedAtTheNextSafePoint) {
    VisBaseEntity_cl* saved = Vision::Game.CreateEntity("VisBaseEntity_cl", VisVector_cl());
    // Has to come before the key is set, because CanAttachToObject would otherwise refuse the
    // component here already.
    saved->AddComponent(new RecordingComponent("orphan"));
    saved->SetObjectKey("refuse"); // a loaded owner with this key refuses the component
    std::vector<uint8_t> bytes;
    {
        VArchive ar("entity", bytes, &Vision::GetTypeManager());
        ar << static_cast<VTypedObject*>(saved);
        ar.Close();
    }
    VArchive ar("entity", bytes.data(), bytes.size(), &Vision::GetTypeManager());
    auto* loaded = ar.ReadObject<VisBaseEntity_cl>();
    ar.Close();
    ASSERT_FALSE(ar.IsError()) << ar.GetErrorText();
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded->Components().Count(), 0);
    // The refused component has no owner but still exists after loading. Only FreeRemovedEntities
    // destroys it, raising the count to 1; the component on the saved entity stays attached and is
    // not counted.
    EXPECT_EQ(g_iComponentsDestroyed, 0);
    Vision::Game.FreeRemovedEntities();
    EXPECT_EQ(g_iComponentsDestroyed, 1);
}
