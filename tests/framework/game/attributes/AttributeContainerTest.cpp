/*
 * Checks the attribute container in memory and through its archive format, including archives put
 * together by hand. A record has a name, the type code of its id and a value whose kind may differ
 * from that code; lookups go by name, and the code decides what is saved. Loading also consults
 * the process-wide type registry, so a known name keeps its registered code and a new one is
 * added. A readable archive replaces all records, while a damaged one must change nothing and
 * leave one report.
 */
#include "game/attributes/AttributeContainer.h"

#include "game/attributes/AttributeTypeRegistry.h"
#include "game/attributes/Attributes.h"
#include "game/support/ProblemReporter.h"

#include <platform/base/VArchive.h>
#include <platform/core/scene/VisTypedEngineObject_cl.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <limits>

using namespace QL;
using Bytes = std::vector<uint8_t>;

namespace {

class AttributeContainerTest : public testing::Test {
protected:
    void SetUp() override { ProblemReporter::GetInstance().ResetAll(); }
    void TearDown() override {
        ProblemReporter::GetInstance().ResetAll();
        // The type registry outlives the container, and loading can add names to it. The names
        // used here are removed so that one test's registrations cannot change the result of
        // another.
        for (const char* name : {"Test.Loaded", "Test.Odd", "Test.Zero", "Test.Unknown", ""})
            AttributeTypeRegistry::Remove(name);
    }

    // Takes a non-const container because Serialize handles both directions; the way the archive
    // is constructed decides which one runs.
    static Bytes Save(AttributeContainer& container) {
        Bytes bytes;
        VArchive ar("attributes", bytes);
        container.Serialize(ar);
        ar.Close();
        return bytes;
    }

    // Loads and reports whether the archive is still good.
    static bool Load(AttributeContainer& container, const Bytes& bytes) {
        VArchive ar("attributes", bytes.data(), bytes.size());
        container.Serialize(ar);
        // The error state is read before the archive is closed.
        const bool ok = !ar.IsError();
        ar.Close();
        return ok;
    }

    // Builds archives the container itself would not write, such as unknown type codes or false
    // counts.
    static Bytes Craft(const std::function<void(VArchive&)>& write) {
        Bytes bytes;
        VArchive ar("crafted", bytes);
        write(ar);
        ar.Close();
        return bytes;
    }

    // Names in the order in which GetAll delivers the records, which the ordering tests rely on.
    static std::vector<std::string> Names(const AttributeContainer& container) {
        std::vector<AttributeRecord> records;
        container.GetAll(records);
        std::vector<std::string> names;
        for (const AttributeRecord& r : records)
            names.push_back(r.GetName());
        return names;
    }

    static int Reports() { return ProblemReporter::GetInstance().GetPendingEntryCount(); }
};

TEST_F(AttributeContainerTest, StoringAgainKeepsOneRecordAndItsTypeCode) {
    AttributeContainer container;
    EXPECT_FALSE(container.IsDirty());
    container.SetInt(Attributes::KeeperState, 3);
    EXPECT_TRUE(container.IsDirty());
    // Cleared in between, so the second store has to set the flag by itself.
    container.ClearDirty();
    container.SetInt(Attributes::KeeperState, 5);
    EXPECT_TRUE(container.IsDirty());
    EXPECT_EQ(container.GetInt(Attributes::KeeperState), 5);
    EXPECT_EQ(Names(container), std::vector<std::string>{"KeeperState"});

    // The lookup goes by name; a value of another kind keeps the record's code.
    container.SetString(AttributeId(kAttributeString, "KeeperState"), "sulking");
    std::vector<AttributeRecord> records;
    container.GetAll(records);
    ASSERT_EQ(records.size(), 1u);
    // The record now has two types: the id still says int, from the first store, while the value
    // is a string. Reading it as an int gives 0, because "sulking" does not convert.
    EXPECT_EQ(records[0].GetId(), AttributeId(kAttributeInt, "KeeperState"));
    EXPECT_EQ(records[0].GetValueType(), kAttributeString);
    EXPECT_EQ(container.GetString(Attributes::KeeperState), "sulking");
    EXPECT_EQ(container.GetInt(Attributes::KeeperState), 0);
    // The type in the id passed plays no part in the lookup.
    EXPECT_TRUE(container.Contains(AttributeId(kAttributeBool, "KeeperState")));

    container.ClearDirty();
    container.Clear();
    EXPECT_TRUE(container.IsDirty());
    EXPECT_FALSE(container.Contains(Attributes::KeeperState));
}

TEST_F(AttributeContainerTest, RecordsAreInByteOrderOfTheirNames) {
    AttributeContainer container;
    container.SetBool(Attributes::blockInput, true);
    // Bytes above 0x7F must sort after the ASCII letters. Compared as signed characters, 0xE9
    // would be negative and this name would come first.
    container.SetString(AttributeId(kAttributeString, "\xE9t\xE9"), "summer");
    container.SetBool(Attributes::allowTargeting, false);
    container.SetInt(Attributes::KeeperState, 1);
    container.SetFloat(Attributes::ThrowStrength, 0.5f);
    EXPECT_EQ(Names(container),
              (std::vector<std::string>{"KeeperState", "ThrowStrength", "allowTargeting", "blockInput", "\xE9t\xE9"}));

    // GetAll appends.
    std::vector<AttributeRecord> records(1);
    container.GetAll(records);
    // One default record, named "Void", was there before the call and stays in front: 1 + 5 = 6.
    ASSERT_EQ(records.size(), 6u);
    EXPECT_EQ(records[0].GetName(), "Void");
    EXPECT_EQ(records[1].GetName(), "KeeperState");
}

TEST_F(AttributeContainerTest, MissingAttributesReadAsZero) {
    const AttributeContainer container;
    EXPECT_FALSE(container.Contains(Attributes::Looking));
    EXPECT_FALSE(container.GetBool(Attributes::Looking));
    EXPECT_EQ(container.GetInt(Attributes::Moving), 0);
    EXPECT_EQ(container.GetFloat(Attributes::RespawnTime), 0.0f);
    EXPECT_EQ(container.GetString(Attributes::Location), "");
    EXPECT_EQ(container.GetVector(Attributes::GetFuturePosAttrib), VisVector_cl(0, 0, 0));
    EXPECT_EQ(container.GetObject(Attributes::GetPhysicActorAttrib), nullptr);
    // Reading an attribute that is absent is normal use and must not be reported.
    EXPECT_EQ(Reports(), 0);
}

TEST_F(AttributeContainerTest, LoadingReplacesTheRecordsWithTheSavedOnes) {
    VisTypedEngineObject_cl actor;
    AttributeContainer saved;
    saved.SetBool(Attributes::IsJumping, true);
    saved.SetInt(Attributes::Moving, -1);
    saved.SetFloat(Attributes::ThrowStrength, 0.75f);
    // The length is given because the text contains a zero byte: 6 + 1 + 3 = 10. Without it the
    // string would end at "Keeper".
    saved.SetString(Attributes::CharacterModel, std::string("Keeper\0Red", 10));
    saved.SetVector(Attributes::GetFuturePosAttrib, VisVector_cl(1.5f, -2.0f, 300.0f));
    saved.SetObject(Attributes::GetPhysicActorAttrib, &actor);

    AttributeContainer loaded;
    // One record the archive lacks and one it holds with another value, to tell replacing from
    // merging.
    loaded.SetInt(Attributes::KeeperState, 4);
    loaded.SetBool(Attributes::IsJumping, false);
    loaded.ClearDirty();
    ASSERT_TRUE(Load(loaded, Save(saved)));

    EXPECT_TRUE(loaded.IsDirty());
    EXPECT_EQ(Names(loaded), (std::vector<std::string>{"CharacterModel", "GetFuturePosAttrib", "GetPhysicActorAttrib",
                                                       "IsJumping", "Moving", "ThrowStrength"}));
    EXPECT_FALSE(loaded.Contains(Attributes::KeeperState));
    EXPECT_TRUE(loaded.GetBool(Attributes::IsJumping));
    EXPECT_EQ(loaded.GetInt(Attributes::Moving), -1);
    EXPECT_EQ(loaded.GetFloat(Attributes::ThrowStrength), 0.75f);
    EXPECT_EQ(loaded.GetString(Attributes::CharacterModel), std::string("Keeper\0Red", 10));
    EXPECT_EQ(loaded.GetVector(Attributes::GetFuturePosAttrib), VisVector_cl(1.5f, -2.0f, 300.0f));

    std::vector<AttributeRecord> records;
    loaded.GetAll(records);
    // Third in byte order, after "CharacterModel" and "GetFuturePosAttrib".
    const AttributeRecord& object = records[2];
    EXPECT_EQ(object.GetId(), AttributeId(kAttributeObject, "GetPhysicActorAttrib"));
    EXPECT_EQ(object.GetValueType(), kAttributeObject);
    // A pointer means nothing after loading, so the record survives with its type but without the
    // object.
    EXPECT_EQ(object.GetObject(), nullptr);
    for (const AttributeRecord& r : records)
        EXPECT_EQ(r.GetValueType(), r.GetType()) << r.GetName();
    EXPECT_EQ(Reports(), 0);
}

TEST_F(AttributeContainerTest, ArchiveLayout) {
    AttributeContainer container;
    container.SetInt(Attributes::KeeperState, 0x01020304);
    const Bytes expected = Craft([](VArchive& ar) {
        // The layout is a version, a record count, the records and a closing end marker. Each
        // record is a name, a type code, the value and an end marker of its own; code 2 stands for
        // int.
        ar << int32_t(1) << uint32_t(1);
        ar.WriteStringBinary("KeeperState");
        ar << int32_t(2) << int32_t(0x01020304) << VArchive::kEndMarker;
        ar << VArchive::kEndMarker;
    });
    EXPECT_EQ(Save(container), expected);

    const Bytes vector = Craft([](VArchive& ar) {
        ar << int32_t(1) << uint32_t(1);
        ar.WriteStringBinary("GetFuturePosAttrib");
        ar << int32_t(5) << 1.0f << 2.0f << 3.0f << VArchive::kEndMarker << VArchive::kEndMarker;
    });
    container.Clear();
    // The fourth component, 9, must not reach the archive: a vector is stored as three floats
    // under code 5.
    container.SetVector(Attributes::GetFuturePosAttrib, VisVector_cl(1, 2, 3, 9));
    EXPECT_EQ(Save(container), vector);
}

TEST_F(AttributeContainerTest, VersionZeroLoadsEmpty) {
    AttributeContainer container;
    container.SetInt(Attributes::KeeperState, 2);
    container.ClearDirty();
    // In version 0 no record count follows the version. Loading still succeeds, and it empties the
    // container.
    const Bytes bytes = Craft([](VArchive& ar) { ar << int32_t(0) << VArchive::kEndMarker; });
    ASSERT_TRUE(Load(container, bytes));
    EXPECT_TRUE(Names(container).empty());
    EXPECT_TRUE(container.IsDirty());
}

TEST_F(AttributeContainerTest, LoadingRegistersNewNamesAndTakesRegisteredCodes) {
    const Bytes bytes = Craft([](VArchive& ar) {
        // Six records are counted and two are kept. The dropped ones must still be read to their
        // end markers, or the reader would lose its place before the records that follow.
        ar << int32_t(1) << uint32_t(6);
        // A new name is registered with the code read.
        ar.WriteStringBinary("Test.Loaded");
        ar << int32_t(3) << 1.25f << VArchive::kEndMarker;
        // A known name keeps its registered code; the value read converts on use.
        ar.WriteStringBinary("KeeperState");
        // The archive says bool, but the registry says int for this name. The record takes code
        // int, and the stored true reads as 1.
        ar << int32_t(1) << true << VArchive::kEndMarker;
        // Dropped: an empty name, type code 0, a code the game never writes, a registered code 0.
        ar.WriteStringBinary("");
        ar << int32_t(2) << int32_t(7) << VArchive::kEndMarker;
        ar.WriteStringBinary("Test.Zero");
        ar << int32_t(0) << VArchive::kEndMarker;
        ar.WriteStringBinary("Test.Odd");
        // Neither code 0 nor the unknown code 9 has a value behind it, so the end marker follows
        // at once.
        ar << int32_t(9) << VArchive::kEndMarker;
        ar.WriteStringBinary("Void");
        // "Void" is registered with code 0, and the int code in the archive must not replace that.
        ar << int32_t(2) << int32_t(1) << VArchive::kEndMarker;
        ar << VArchive::kEndMarker;
    });
    AttributeContainer container;
    ASSERT_TRUE(Load(container, bytes));
    EXPECT_EQ(Names(container), (std::vector<std::string>{"KeeperState", "Test.Loaded"}));
    EXPECT_TRUE(AttributeTypeRegistry::HasType("Test.Loaded", kAttributeFloat));
    EXPECT_EQ(container.GetFloat(AttributeId::FromName("Test.Loaded")), 1.25f);

    std::vector<AttributeRecord> records;
    container.GetAll(records);
    EXPECT_EQ(records[0].GetId(), AttributeId(kAttributeInt, "KeeperState"));
    EXPECT_EQ(container.GetInt(Attributes::KeeperState), 1);
    EXPECT_TRUE(AttributeTypeRegistry::HasType("KeeperState", kAttributeInt));

    for (const char* name : {"", "Test.Zero", "Test.Odd"})
        EXPECT_FALSE(AttributeTypeRegistry::Contains(name)) << name;
    EXPECT_TRUE(AttributeTypeRegistry::HasType("Void", kAttributeNone));
}

TEST_F(AttributeContainerTest, AValueOfAnotherKindIsSavedAsTheKindOfItsCode) {
    VisTypedEngineObject_cl object;
    AttributeContainer container;
    // Every value here differs in kind from its id. Saving converts to the id's kind: the text
    // becomes 0, 3.9 is cut to 3, 2 becomes true, the object an empty string, true becomes 1.0 and
    // the 5 a zero vector.
    container.SetString(Attributes::KeeperState, "not a number");
    container.SetFloat(Attributes::Moving, 3.9f);
    container.SetInt(Attributes::IsJumping, 2);
    container.SetObject(Attributes::CharacterModel, &object);
    container.SetBool(Attributes::ThrowStrength, true);
    container.SetInt(Attributes::GetFuturePosAttrib, 5);
    // This name has no registered type, so there is no kind to save it as. The record works in
    // memory but is left out of the archive.
    container.SetString(AttributeId::FromName("Test.Unknown"), "in memory only");
    EXPECT_EQ(container.GetString(AttributeId::FromName("Test.Unknown")), "in memory only");

    AttributeContainer loaded;
    ASSERT_TRUE(Load(loaded, Save(container)));
    std::vector<AttributeRecord> records;
    loaded.GetAll(records);
    // Seven were stored, less "Test.Unknown".
    ASSERT_EQ(records.size(), 6u);
    for (const AttributeRecord& r : records)
        EXPECT_EQ(r.GetValueType(), r.GetType()) << r.GetName();
    EXPECT_EQ(loaded.GetInt(Attributes::KeeperState), 0);
    EXPECT_EQ(loaded.GetInt(Attributes::Moving), 3);
    EXPECT_TRUE(loaded.GetBool(Attributes::IsJumping));
    EXPECT_EQ(loaded.GetString(Attributes::CharacterModel), "");
    EXPECT_EQ(loaded.GetFloat(Attributes::ThrowStrength), 1.0f);
    EXPECT_EQ(loaded.GetVector(Attributes::GetFuturePosAttrib), VisVector_cl(0, 0, 0));
    EXPECT_FALSE(loaded.Contains(AttributeId::FromName("Test.Unknown")));
    EXPECT_FALSE(AttributeTypeRegistry::Contains("Test.Unknown"));
}

TEST_F(AttributeContainerTest, ACountStoredAboveTheSignedRangeReadsNoRecord) {
    // As a signed 32-bit number this count is -1, so no record is read. That is no error: the load
    // succeeds and the old record is gone.
    const Bytes bytes = Craft([](VArchive& ar) { ar << int32_t(1) << uint32_t(0xFFFFFFFFu) << VArchive::kEndMarker; });
    AttributeContainer container;
    container.SetInt(Attributes::KeeperState, 2);
    ASSERT_TRUE(Load(container, bytes));
    EXPECT_TRUE(Names(container).empty());
}

TEST_F(AttributeContainerTest, AnArchiveThatCannotBeReadLeavesTheContainerAsItWas) {
    // An intact archive, used twice: cut short as one of the failing cases, and whole at the end.
    const Bytes good = Craft([](VArchive& ar) {
        ar << int32_t(1) << uint32_t(1);
        ar.WriteStringBinary("Moving");
        ar << int32_t(2) << int32_t(3) << VArchive::kEndMarker << VArchive::kEndMarker;
    });
    struct Case {
        const char* label;
        Bytes bytes;
    };
    const Case cases[] = {
        {"count beyond the data",
         Craft([](VArchive& ar) { ar << int32_t(1) << uint32_t(0x7FFFFFFF) << VArchive::kEndMarker; })},
        {"more records counted than stored", Craft([](VArchive& ar) {
             // The first record is complete, and the failure comes only at the second. "Moving"
             // must still not show up, so records cannot go into the container as they are read.
             ar << int32_t(1) << uint32_t(3);
             ar.WriteStringBinary("Moving");
             ar << int32_t(2) << int32_t(3) << VArchive::kEndMarker << VArchive::kEndMarker;
         })},
        {"name longer than the data", Craft([](VArchive& ar) {
             // The number after the count stands where the length of the name belongs and goes far
             // beyond the data.
             ar << int32_t(1) << uint32_t(1) << int32_t(0x7FFFFFF0) << int32_t(2) << int32_t(3);
             ar << VArchive::kEndMarker << VArchive::kEndMarker;
         })},
        {"string value longer than the data", Craft([](VArchive& ar) {
             ar << int32_t(1) << uint32_t(1);
             ar.WriteStringBinary("Name");
             // Code 4 is a string, whose length comes before its characters; here a million are
             // promised and none follow.
             ar << int32_t(4) << int32_t(1000000) << VArchive::kEndMarker << VArchive::kEndMarker;
         })},
        {"negative string length", Craft([](VArchive& ar) {
             ar << int32_t(1) << uint32_t(1);
             ar.WriteStringBinary("Name");
             ar << int32_t(4) << int32_t(-5) << VArchive::kEndMarker << VArchive::kEndMarker;
         })},
        {"cut short", Bytes(good.begin(), good.end() - 6)},
        {"empty", Bytes()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // Reset for each case, so that exactly one report per failed load can be expected.
        ProblemReporter::GetInstance().ResetAll();
        AttributeContainer container;
        container.SetInt(Attributes::KeeperState, 2);
        // With the flag cleared, the check below also shows that a failed load does not mark the
        // container as changed.
        container.ClearDirty();
        EXPECT_FALSE(Load(container, c.bytes));
        EXPECT_EQ(Names(container), std::vector<std::string>{"KeeperState"});
        EXPECT_EQ(container.GetInt(Attributes::KeeperState), 2);
        EXPECT_FALSE(container.IsDirty());
        EXPECT_EQ(Reports(), 1);
    }

    AttributeContainer container;
    // The same bytes load when they are complete, so the cut case fails because of the cut alone.
    ASSERT_TRUE(Load(container, good));
    EXPECT_EQ(container.GetInt(Attributes::Moving), 3);
}

} // namespace
