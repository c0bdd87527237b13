/*
 * Checks the rules of the static registry that maps attribute names to type codes. Names enter it
 * through Register or through constructing an AttributeKey, and in both cases the first type stays
 * until Remove is called. Lookups by name, through GetKey or AttributeId::FromName, read the same
 * table and don't add to it.
 */
#include "game/attributes/AttributeTypeRegistry.h"

#include "game/attributes/AttributeId.h"
#include "game/attributes/AttributeKey.h"

#include <gtest/gtest.h>

using namespace QL;

namespace {

class AttributeTypeRegistryTest : public testing::Test {
protected:
    // The registry outlives each test, so names left behind would break the next run in the same
    // process. The whole list is removed after every test, so Remove must accept names that were
    // not registered.
    void TearDown() override {
        for (const char* name : {"Test.First", "Test.Key", "Test.Unknown", ""})
            AttributeTypeRegistry::Remove(name);
    }
};

TEST_F(AttributeTypeRegistryTest, TheFirstRegistrationOfANameStays) {
    EXPECT_FALSE(AttributeTypeRegistry::Contains("Test.First"));
    AttributeTypeRegistry::Register("Test.First", kAttributeInt);
    AttributeTypeRegistry::Register("Test.First", kAttributeBool);
    EXPECT_TRUE(AttributeTypeRegistry::Contains("Test.First"));
    EXPECT_TRUE(AttributeTypeRegistry::HasType("Test.First", kAttributeInt));
    EXPECT_FALSE(AttributeTypeRegistry::HasType("Test.First", kAttributeBool));
    EXPECT_EQ(AttributeId::FromName("Test.First"), AttributeId(kAttributeInt, "Test.First"));
    // Names are case-sensitive: the lower-case spelling is a different, unregistered name.
    EXPECT_FALSE(AttributeTypeRegistry::Contains("test.first"));

    AttributeTypeRegistry::Remove("Test.First");
    EXPECT_FALSE(AttributeTypeRegistry::Contains("Test.First"));
    AttributeTypeRegistry::Register("Test.First", kAttributeBool);
    EXPECT_TRUE(AttributeTypeRegistry::HasType("Test.First", kAttributeBool));
}

TEST_F(AttributeTypeRegistryTest, AKeyRegistersItsNameUnlessRegistered) {
    const AttributeKey key("Test.Key", kAttributeFloat);
    EXPECT_TRUE(AttributeTypeRegistry::HasType("Test.Key", kAttributeFloat));
    const AttributeKey again("Test.Key", kAttributeString);
    // The second key keeps the type it was built with, while the registry keeps float, so a key
    // and the registry can disagree about one name.
    EXPECT_EQ(again.GetType(), kAttributeString);
    EXPECT_TRUE(AttributeTypeRegistry::HasType("Test.Key", kAttributeFloat));
    EXPECT_EQ(AttributeTypeRegistry::GetKey("Test.Key").GetType(), kAttributeFloat);
    EXPECT_EQ(AttributeTypeRegistry::GetKey("Test.Key").GetName(), "Test.Key");
    // Built-in names cannot be taken over.
    const AttributeKey keeper("KeeperState", kAttributeBool);
    EXPECT_TRUE(AttributeTypeRegistry::HasType("KeeperState", kAttributeInt));
}

TEST_F(AttributeTypeRegistryTest, AnUnknownNameGivesTypeCodeZeroAndStaysUnknown) {
    EXPECT_EQ(AttributeTypeRegistry::GetKey("Test.Unknown").GetType(), kAttributeNone);
    EXPECT_EQ(AttributeId::FromName("Test.Unknown"), AttributeId(kAttributeNone, "Test.Unknown"));
    // Checked after both lookups, to show that asking for a name doesn't register it. HasType is
    // false even for kAttributeNone, which tells an unknown name from a registered one with code
    // 0.
    EXPECT_FALSE(AttributeTypeRegistry::Contains("Test.Unknown"));
    EXPECT_FALSE(AttributeTypeRegistry::HasType("Test.Unknown", kAttributeNone));
}

} // namespace
