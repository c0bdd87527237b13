/*
 * Checks how GameEntity is written to and read from a VArchive, with round trips, hand-written
 * records of older versions, and damaged data that has to be refused. A record holds the version,
 * the blueprint name and the attributes, then, depending on the version, the parent, the tags and
 * the inactive flag, and last the data of the engine's base class. Reading creates the objects,
 * but they are initialised only when the loading archive is closed. Failed reads set the archive's
 * error state and leave reports, which the tests collect with TakeReports.
 */
#include "game/entities/GameEntity.h"

#include "game/attributes/AttributeContainer.h"
#include "game/entities/EntityRegistry.h"
#include "game/entities/SkinnedEntity.h"
#include "game/signals/SignalPortT.h"
#include "game/signals/Signals.h"

#include "framework/game/EntityTestSupport.h"

#include <platform/base/VArchive.h>

#include <gmock/gmock.h>

using namespace QL;
using testing::ElementsAre;
using Bytes = std::vector<uint8_t>;

namespace {

// Stands before an object whose class name and data follow in the stream; a zero in the same place
// means a null pointer.
constexpr uint32_t kNewObject = 0xFFFFFFFFu;

class GameEntityArchiveTest : public gametest::EntityTest {
protected:
    static EntityRegistry& World() { return *WorldManager::GetInstance()->GetEntityRegistry(); }

    // Writing through a VTypedObject pointer stores a full object record with its class name, from
    // which the reader can create an object of the right class. Calling Serialize directly, as the
    // tests of older versions do, leaves that header out.
    static Bytes Save(VTypedObject* object) {
        Bytes bytes;
        VArchive ar("save", bytes);
        ar << object;
        ar.Close();
        return bytes;
    }

    // Writes the start of a GameEntity object record, its version and blueprint name.
    static void BeginRecord(VArchive& ar, int32_t version, const std::string& blueprint) {
        // The loader reads these fields in exactly this order. The class name must be that of a
        // class the reader accepts, or the load would fail before it reached the field under test.
        ar << kNewObject;
        ar.WriteStringBinary("GameEntity");
        ar << version;
        ar.WriteStringBinary(blueprint);
    }

    static void WriteAttributes(VArchive& ar) {
        // Writes a well-formed attribute block, so that a reader gets past it to the fields
        // behind. The version tests expect exactly these values: 3 for Moving and "keeper" for the
        // label.
        AttributeContainer attributes;
        attributes.SetInt(AttributeId(kAttributeInt, "Moving"), 3);
        attributes.SetString(AttributeId(kAttributeString, "TestArchiveLabel"), "keeper");
        attributes.Serialize(ar);
    }

    // Refused loads may leave entity objects behind in the engine, so the tests look for
    // initialised ones instead of expecting none at all. The cast skips entities of other classes.
    static std::vector<GameEntity*> InitialisedEntities() {
        std::vector<GameEntity*> initialised;
        for (VisBaseEntity_cl* entity : Vision::Game.GetEntities()) {
            auto* gameEntity = dynamic_cast<GameEntity*>(entity);
            if (gameEntity && gameEntity->IsInitialised())
                initialised.push_back(gameEntity);
        }
        return initialised;
    }
};

TEST_F(GameEntityArchiveTest, AVersion4RoundTripRestoresTheEntity) {
    GameEntity* parent = CreateEntity("parent", EntityBlueprint().c_str());
    // A blueprint with tags would set them again when the loaded entity is initialised.
    const std::string untagged = tltest::FixturePath("blueprints/Untagged.xml");
    GameEntity* child = CreateEntity("child", untagged.c_str());
    child->SetPosition(100.0f, 20.0f, 0.0f);
    parent->AttachChild(child);
    child->SetIntAttribute(AttributeId(kAttributeInt, "Moving"), 2);
    child->SetStringAttribute(AttributeId(kAttributeString, "TestArchiveLabel"), "wing");
    child->SetNumericId(4);
    // The tags are set after the numeric id, and the id's own tag must survive that: the loaded
    // set is expected to hold "id:4" beside "player" and "wing".
    child->SetTags({"Player", "Wing"});
    child->Deactivate();
    const Bytes bytes = Save(child);
    // The saved entities have to go before loading. Their keys would otherwise still be taken, and
    // the registry refuses a second entity with the same key.
    FreeAllEntities();

    VArchive ar("load", bytes.data(), bytes.size());
    GameEntity* loaded = nullptr;
    ar >> loaded;
    ASSERT_NE(loaded, nullptr);
    ASSERT_FALSE(ar.IsError()) << ar.GetErrorText();
    std::vector<std::string> linked;
    // The listener has to be added between the read and Close: before the read there is no entity,
    // and during Close the signal is sent.
    loaded->Listen(std::make_shared<SignalPortT<void>>(Signals::Linked, [&linked] { linked.push_back("Linked"); }));
    // Initialised by the deserialisation callbacks only.
    EXPECT_FALSE(loaded->IsInitialised());
    ar.Close();

    EXPECT_TRUE(loaded->IsInitialised());
    EXPECT_EQ(loaded->GetBlueprintName(), untagged);
    EXPECT_STREQ(loaded->GetObjectKey(), "child");
    EXPECT_EQ(loaded->GetIntAttribute(AttributeId(kAttributeInt, "Moving")), 2);
    EXPECT_EQ(loaded->GetStringAttribute(AttributeId(kAttributeString, "TestArchiveLabel")), "wing");
    EXPECT_EQ(loaded->GetTags(), (std::set<std::string>{"id:4", "player", "wing"}));
    // The inactive state must come back along with its effect, so both think functions are off as
    // well.
    EXPECT_TRUE(loaded->IsInactive());
    EXPECT_FALSE(loaded->GetThinkFunctionStatus());
    EXPECT_FALSE(loaded->GetPreThinkFunctionStatus());
    EXPECT_THAT(linked, ElementsAre("Linked"));

    // Only the child was saved explicitly. Its reference brought the parent into the archive, and
    // the parent is restored and initialised with it.
    GameEntity* loadedParent = loaded->GetParentEntity();
    ASSERT_NE(loadedParent, nullptr);
    EXPECT_STREQ(loadedParent->GetObjectKey(), "parent");
    EXPECT_TRUE(loadedParent->IsInitialised());
    EXPECT_TRUE(loaded->GetPosition().IsEqual(VisVector_cl(100.0f, 20.0f, 0.0f), 1e-3f));
    EXPECT_EQ(World().FindByKey("child"), loaded);
    EXPECT_THAT(World().FindByTag("wing"), ElementsAre(loaded));
    EXPECT_EQ(PendingReports(), 0);
}

TEST_F(GameEntityArchiveTest, AVersion1RecordLeavesTheLaterFieldsAtTheirDefaults) {
    Bytes bytes;
    {
        VArchive ar("old", bytes);
        // The record starts at the version, without object tag or class name, because Serialize is
        // called directly below.
        ar << static_cast<int32_t>(1);
        ar.WriteStringBinary("old.xml");
        WriteAttributes(ar);
        // A plain engine entity writes the base-class part of the record. Its key and position are
        // the ones the loaded entity must take over.
        VisBaseEntity_cl* base = Vision::Game.CreateEntity("VisBaseEntity_cl", VisVector_cl(5.0f, 6.0f, 7.0f));
        base->SetObjectKey("veteran");
        base->Serialize(ar);
        base->Free();
        // Serialize has to consume this marker too, since the next value read after it must be
        // 777.
        ar << VArchive::kEndMarker;
        // A known number behind the record shows that reading stopped at the right byte. One field
        // too many or too few for this version would shift the position and give another value.
        ar << static_cast<int32_t>(777);
        ar.Close();
    }
    Vision::Game.FreeRemovedEntities();

    // Created with an empty key, so "veteran" can only come from the record.
    GameEntity* entity = NewEntity("");
    VArchive ar("old", bytes.data(), bytes.size());
    entity->Serialize(ar);
    int32_t after = 0;
    ar >> after;
    ASSERT_FALSE(ar.IsError()) << ar.GetErrorText();
    EXPECT_EQ(after, 777);
    EXPECT_STREQ(entity->GetBlueprintName(), "old.xml");
    EXPECT_EQ(entity->GetIntAttribute(AttributeId(kAttributeInt, "Moving")), 3);
    EXPECT_EQ(entity->GetStringAttribute(AttributeId(kAttributeString, "TestArchiveLabel")), "keeper");
    EXPECT_EQ(entity->GetParent(), nullptr);
    EXPECT_TRUE(entity->GetTags().empty());
    EXPECT_FALSE(entity->IsInactive());
    EXPECT_STREQ(entity->GetObjectKey(), "veteran");
    EXPECT_TRUE(entity->GetPosition().IsEqual(VisVector_cl(5.0f, 6.0f, 7.0f), 0.0f));
}

TEST_F(GameEntityArchiveTest, AVersion3RecordInsertsItsTagsUnchangedWithoutReindexing) {
    Bytes bytes;
    {
        VArchive ar("v3", bytes);
        ar << static_cast<int32_t>(3);
        ar.WriteStringBinary("v3.xml");
        WriteAttributes(ar);
        ar << static_cast<uint32_t>(0); // no parent
        // Tags are stored as a count followed by that many strings.
        ar << static_cast<uint32_t>(2) << std::string("MiXed") << std::string("id:9");
        // No inactive flag before version 4.
        VisBaseEntity_cl* base = Vision::Game.CreateEntity("VisBaseEntity_cl", VisVector_cl(1.0f, 2.0f, 3.0f));
        base->SetObjectKey("tagged");
        base->Serialize(ar);
        base->Free();
        ar << VArchive::kEndMarker;
        ar << static_cast<int32_t>(555);
        ar.Close();
    }
    Vision::Game.FreeRemovedEntities();

    GameEntity* entity = NewEntity("");
    VArchive ar("v3", bytes.data(), bytes.size());
    entity->Serialize(ar);
    int32_t after = 0;
    ar >> after;
    ASSERT_FALSE(ar.IsError()) << ar.GetErrorText();
    EXPECT_EQ(after, 555);
    // Tags from the record go in as stored, so "MiXed" keeps its capitals, whereas tags set
    // through SetTags are turned into lower case.
    EXPECT_EQ(entity->GetTags(), (std::set<std::string>{"MiXed", "id:9"}));
    EXPECT_FALSE(entity->IsInactive());
    EXPECT_STREQ(entity->GetObjectKey(), "tagged");
    // Loading alone does not enter the entity in the world's registry.
    EXPECT_EQ(World().GetCount(), 0u);
    EXPECT_TRUE(World().FindByTag("id:9").empty());
}

TEST_F(GameEntityArchiveTest, AnOverlongBlueprintNameFailsTheLoad) {
    // The longest accepted name has 255 characters, as the next test shows, so 256 is the first
    // length that must fail.
    for (size_t length : {size_t(256), size_t(300)}) {
        SCOPED_TRACE(length);
        Bytes bytes;
        {
            VArchive ar("crafted", bytes);
            BeginRecord(ar, 4, std::string(length, 'b'));
            WriteAttributes(ar);
            ar.Close();
        }
        VArchive ar("crafted", bytes.data(), bytes.size());
        GameEntity* loaded = nullptr;
        ar >> loaded;
        EXPECT_TRUE(ar.IsError());
        ar.Close();
        // Even after Close, a refused record may leave neither an initialised entity nor a
        // registry entry behind.
        EXPECT_TRUE(InitialisedEntities().empty());
        EXPECT_EQ(World().GetCount(), 0u);
        const std::vector<std::string> reports = TakeReports();
        ASSERT_EQ(reports.size(), 1u);
        EXPECT_NE(reports[0].find("GameEntity: the blueprint name in archive \"crafted\" cannot be read"),
                  std::string::npos)
            << reports[0];
        // Clears away what the failed read created, so that the next length starts from an empty
        // world.
        FreeAllEntities();
    }
}

TEST_F(GameEntityArchiveTest, A255CharacterBlueprintNameLoads) {
    Bytes bytes;
    {
        GameEntity* entity = NewEntity("e");
        // The checks run before the archive is closed, so the entity is not initialised yet and
        // the name need not belong to an existing file.
        ASSERT_TRUE(entity->SetVariable("blueprint", std::string(255, 'n').c_str()));
        bytes = Save(entity);
    }
    VArchive ar("load", bytes.data(), bytes.size());
    GameEntity* loaded = nullptr;
    ar >> loaded;
    ASSERT_FALSE(ar.IsError()) << ar.GetErrorText();
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(std::string(loaded->GetBlueprintName()), std::string(255, 'n'));
}

TEST_F(GameEntityArchiveTest, CraftedTagCountsFailTheLoadBeforeAllocating) {
    // The two large counts promise far more tags than the remaining bytes could hold, so they must
    // be refused before memory is reserved for them. A count of 3 is plausible in itself, but only
    // one string follows and the data runs out.
    for (uint32_t count : {0x7FFFFFFFu, 0xFFFFFFFFu, 3u}) {
        SCOPED_TRACE(count);
        Bytes bytes;
        {
            VArchive ar("crafted", bytes);
            BeginRecord(ar, 4, "x.xml");
            WriteAttributes(ar);
            ar << static_cast<uint32_t>(0); // no parent
            ar << count;
            ar << std::string("one");
            ar.Close();
        }
        VArchive ar("crafted", bytes.data(), bytes.size());
        GameEntity* loaded = nullptr;
        ar >> loaded;
        EXPECT_TRUE(ar.IsError());
        ar.Close();
        EXPECT_TRUE(InitialisedEntities().empty());
        EXPECT_GE(TakeReports().size(), 1u);
        FreeAllEntities();
    }
}

TEST_F(GameEntityArchiveTest, AParentOfAnotherClassLeavesTheEntityUnlinked) {
    VisBaseEntity_cl* plain = Vision::Game.CreateEntity("VisBaseEntity_cl", VisVector_cl());
    plain->SetObjectKey("plain");
    GameEntity* child = NewEntity("child");
    // Links the two at engine level, which gives the child a parent that is not a GameEntity.
    child->ModSysConnect(plain);
    const Bytes bytes = Save(child);
    FreeAllEntities();

    VArchive ar("load", bytes.data(), bytes.size());
    GameEntity* loaded = nullptr;
    ar >> loaded;
    ASSERT_FALSE(ar.IsError()) << ar.GetErrorText();
    ASSERT_NE(loaded, nullptr);
    // The unsuitable parent is dropped without failing the load, so callers must be prepared for a
    // null parent even when the archive reports no error.
    EXPECT_EQ(loaded->GetParent(), nullptr);
    // Everything was freed before loading, so this entity was created from the archive: the parent
    // object is still read, only the link is not made.
    EXPECT_NE(Vision::Game.SearchEntity("plain"), nullptr);
}

TEST_F(GameEntityArchiveTest, ReferenceReadersTakeTheirOwnClassOnly) {
    VisEntityTemplate_cl skinnedTemplate;
    skinnedTemplate.m_pszClassName = "SkinnedEntity";
    // The object is needed only as something to save, so it is created without running its init
    // function.
    skinnedTemplate.m_bCallInitFunction = false;
    VisBaseEntity_cl* skinned = Vision::Game.CreateEntity(skinnedTemplate);
    GameEntity* game = NewEntity("game");
    const Bytes skinnedBytes = Save(skinned);
    const Bytes gameBytes = Save(game);

    {
        VArchive ar("load", skinnedBytes.data(), skinnedBytes.size());
        // Starts out non-null, so the null result proves that the reader overwrites the pointer
        // when the class does not fit.
        GameEntity* asGame = game;
        ar >> asGame;
        EXPECT_EQ(asGame, nullptr);
        EXPECT_TRUE(ar.IsError());
    }
    {
        VArchive ar("load", skinnedBytes.data(), skinnedBytes.size());
        SkinnedEntity* asSkinned = nullptr;
        ar >> asSkinned;
        EXPECT_NE(asSkinned, nullptr);
        EXPECT_FALSE(ar.IsError());
    }
    {
        VArchive ar("load", gameBytes.data(), gameBytes.size());
        SkinnedEntity* asSkinned = nullptr;
        ar >> asSkinned;
        EXPECT_EQ(asSkinned, nullptr);
    }
    {
        VArchive ar("load", gameBytes.data(), gameBytes.size());
        BaseEntity* asBase = nullptr;
        // A reader for a base class accepts derived classes, and the object created still has the
        // class named in the record.
        ar >> asBase;
        EXPECT_NE(dynamic_cast<GameEntity*>(asBase), nullptr);
        EXPECT_FALSE(ar.IsError());
    }
    // The refused reads above leave reports, which are taken here so that none stay pending.
    TakeReports();
}

TEST_F(GameEntityArchiveTest, EntityListsRoundTripAndRefuseCraftedCounts) {
    GameEntity* first = NewEntity("first");
    GameEntity* second = NewEntity("second");
    Bytes bytes;
    {
        VArchive ar("list", bytes);
        // A list is a count followed by one object per slot. A null entry is valid and keeps its
        // place, so three slots come back with the null in the middle.
        ar << static_cast<uint32_t>(3);
        // The casts select the operator that writes whole object records, and they give the null
        // pointer a type to select it by.
        ar << static_cast<VTypedObject*>(first) << static_cast<VTypedObject*>(nullptr)
           << static_cast<VTypedObject*>(second);
        ar.Close();
    }
    {
        VArchive ar("list", bytes.data(), bytes.size());
        std::vector<GameEntity*> entities;
        ar >> entities;
        ASSERT_FALSE(ar.IsError()) << ar.GetErrorText();
        ASSERT_EQ(entities.size(), 3u);
        EXPECT_STREQ(entities[0]->GetObjectKey(), "first");
        EXPECT_EQ(entities[1], nullptr);
        EXPECT_STREQ(entities[2]->GetObjectKey(), "second");
    }
    // The entities read initialise without a blueprint.
    EXPECT_EQ(TakeReports().size(), 2u);

    Bytes crafted;
    {
        VArchive ar("crafted", crafted);
        // The count claims billions of entries while only four bytes follow, so it has to be
        // refused before the vector is sized to it.
        ar << static_cast<uint32_t>(0xFFFFFFF0u);
        ar << static_cast<uint32_t>(0);
        ar.Close();
    }
    VArchive ar("crafted", crafted.data(), crafted.size());
    // Starts with one element to show that a failed read empties the list and does not leave the
    // old content in place.
    std::vector<GameEntity*> entities{first};
    ar >> entities;
    EXPECT_TRUE(ar.IsError());
    EXPECT_TRUE(entities.empty());
    const std::vector<std::string> reports = TakeReports();
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_NE(reports[0].find("GameEntity: the entity list in archive \"crafted\" cannot be read"), std::string::npos);
}

} // namespace
