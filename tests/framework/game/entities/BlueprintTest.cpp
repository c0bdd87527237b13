/*
 * Loads small XML documents into Blueprint nodes and checks what can be read back: names,
 * attributes, children and values of several types. A load fills a tree. Dotted paths then walk
 * down it child by child, and for attribute lookups the last part names an attribute. Getters
 * report success through their return value and write the result through a reference, so the tests
 * check both. The engine's file layer is global state shared by all tests, which is why its data
 * directories are emptied around each one.
 */
#include "game/entities/Blueprint.h"

#include <platform/core/app/VisFile_cl.h>

#include "platform/base/TestZip.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

using namespace QL;
using Names = std::vector<std::string>;

namespace {

// Vision::File outlives a single test, so a directory left mounted could let a later test resolve
// a path it should not find. Emptying the list in SetUp covers mounts made elsewhere, and emptying
// it in TearDown covers tests that stop at a failed ASSERT.
class BlueprintTest : public testing::Test {
protected:
    void SetUp() override { Vision::File.RemoveAllDataDirectories(); }
    void TearDown() override { Vision::File.RemoveAllDataDirectories(); }

    static std::string Fixture(const char* name) { return tltest::FixturePath(std::string("blueprints/") + name); }

    // The node type is a template parameter so that vectors of const and of non-const node
    // pointers both fit. Each element is then read through a const pointer. Order and duplicates
    // are kept, which the list tests rely on.
    template <class Node> static Names NamesOf(const std::vector<Node*>& nodes) {
        Names names;
        for (const Blueprint* node : nodes)
            names.push_back(node->GetName());
        return names;
    }

    // Gives an empty string both for a null node and for a missing attribute, because the result
    // of GetString is ignored. A failed lookup therefore shows up as a mismatch in the calling
    // test and not as a crash.
    static std::string AttributeOf(const Blueprint* node, const char* attribute) {
        std::string value;
        if (node)
            node->GetString(attribute, value);
        return value;
    }
};

TEST_F(BlueprintTest, ReadsTheTreeOfAnEntityBlueprint) {
    Blueprint bp;
    ASSERT_TRUE(bp.LoadFile(Fixture("Camera.xml")));
    EXPECT_EQ(bp.GetName(), "Player");
    EXPECT_EQ(bp.GetFileName(), Fixture("Camera.xml"));
    EXPECT_EQ(bp.GetAttributeNames(), (Names{"script", "tags"}));
    // Components come out in ascending order of their names, whatever the document order.
    EXPECT_EQ(bp.GetChildNames(), (Names{"AnimationComponent", "CameraComponent"}));
    EXPECT_EQ(NamesOf(bp.GetChildren()), (Names{"AnimationComponent", "CameraComponent"}));
    // The ordered list keeps document order, so CameraComponent comes first here although it is
    // second by name.
    EXPECT_EQ(NamesOf(bp.GetOrderedChildren()), (Names{"CameraComponent", "AnimationComponent"}));

    const Blueprint* strategies = bp.GetChild("CameraComponent.strategies");
    ASSERT_NE(strategies, nullptr);
    EXPECT_EQ(strategies->GetName(), "strategies");
    const Blueprint* orbit = strategies->GetChild("orbit");
    ASSERT_NE(orbit, nullptr);
    // Nested nodes carry the file name of the document they came from, just as the root does.
    EXPECT_EQ(orbit->GetFileName(), Fixture("Camera.xml"));
    // Pointers are compared, not contents: walking in two steps and walking the full path must end
    // at the very same node of the tree.
    EXPECT_EQ(orbit, bp.GetChild("CameraComponent.strategies.orbit"));
    EXPECT_TRUE(orbit->GetChildren().empty());

    // Text content and comments are not part of the tree.
    EXPECT_EQ(bp.GetChild("CameraComponent")->GetAttributeNames(), (Names{"default"}));
    EXPECT_EQ(bp.GetChild("CameraComponent")->GetOrderedChildren().size(), 1u);

    float distance = 0.0f;
    EXPECT_TRUE(bp.GetFloat("CameraComponent.strategies.orbit.distance", distance));
    // An exact comparison is fine because 300 has an exact float representation.
    EXPECT_EQ(distance, 300.0f);
}

TEST_F(BlueprintTest, DottedPaths) {
    Blueprint bp;
    ASSERT_TRUE(bp.LoadFile(Fixture("Camera.xml")));
    // The value is only looked at where found is true; the other rows leave it empty.
    struct Case {
        const char* path;
        bool found;
        const char* value;
    };
    // For "CameraComponent.strategies.orbit.distance" the walk passes three children and then
    // reads the attribute distance, giving "300". One trailing dot is ignored, but an empty part
    // at the start or in the middle fails the lookup. Names are case-sensitive, and a path that
    // names only a child, such as "CameraComponent", is not an attribute.
    const Case cases[] = {
        {"tags", true, "Player, Camera"},
        {"CameraComponent.default", true, "orbit"},
        {"CameraComponent . default", true, "orbit"},
        {" CameraComponent.default ", true, "orbit"},
        {"CameraComponent.default.", true, "orbit"},
        {"tags.", true, "Player, Camera"},
        {"\tCameraComponent\t.default", true, "orbit"}, // parts walked through are trimmed
        {"CameraComponent.default\t", false, ""},       // the attribute part is not
        {"Camera Component.default", true, "orbit"},    // every blank goes
        {"CameraComponent..default", false, ""},
        {"CameraComponent.strategies.orbit.distance", true, "300"},
        {"CameraComponent.strategies.orbit.height", true, "1 2 3"},
        {"CameraComponent.missing", false, ""},
        {"Missing.default", false, ""},
        {"cameracomponent.default", false, ""},
        {"CameraComponent", false, ""},
        {".tags", false, ""},
        {"", false, ""},
        {" \t\r\n", false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(bp.Has(c.path), c.found);
        // The marker text shows that the form without a default leaves the output alone when the
        // lookup fails.
        std::string value = "unchanged";
        EXPECT_EQ(bp.GetString(c.path, value), c.found);
        EXPECT_EQ(value, c.found ? c.value : "unchanged");
        // The form with a default still returns false on failure, so a caller can tell a default
        // from a value that was read. On failure the output must change here from "unchanged" to
        // "default".
        EXPECT_EQ(bp.GetString(c.path, value, "default"), c.found);
        EXPECT_EQ(value, c.found ? c.value : "default");
    }
}

TEST_F(BlueprintTest, ChildPaths) {
    Blueprint bp;
    ASSERT_TRUE(bp.LoadFile(Fixture("Camera.xml")));
    const Blueprint* camera = bp.GetChild("CameraComponent");
    const Blueprint* strategies = camera->GetChild("strategies");
    struct Case {
        const char* path;
        const Blueprint* expected;
    };
    // Every part is a child name here, so tabs and line ends are trimmed from the last part too,
    // unlike in attribute paths. A path that ends in an attribute finds no child, and an empty or
    // blank path gives null rather than the node itself.
    const Case cases[] = {
        {"CameraComponent", camera},
        {"CameraComponent.", camera},
        {" CameraComponent . strategies ", strategies},
        {"CameraComponent\t.\tstrategies\r\n", strategies},
        {"CameraComponent.strategies", strategies},
        {"CameraComponent..strategies", nullptr},
        {"CameraComponent.default", nullptr},
        {"CameraComponent.strategies.orbit.distance", nullptr},
        {"", nullptr},
        {"  ", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(bp.GetChild(c.path), c.expected);
    }
    // The non-const form walks the same way.
    Blueprint& mutableBp = bp;
    EXPECT_EQ(mutableBp.GetChild("CameraComponent.strategies"), strategies);
}

// Lookup by name and the ordered list treat repeated names differently. The document has four
// children but three distinct names: both member nodes stay in the ordered list, while by name the
// later one wins, so GetChild gives "second".
TEST_F(BlueprintTest, SameNamedChildrenAndLists) {
    Blueprint bp;
    ASSERT_TRUE(bp.LoadFile(Fixture("Lists.xml")));
    EXPECT_EQ(bp.GetChildNames(), (Names{"list_players", "member", "team_list_players"}));
    EXPECT_EQ(AttributeOf(bp.GetChild("member"), "name"), "second");
    ASSERT_EQ(bp.GetOrderedChildren().size(), 4u);
    EXPECT_EQ(AttributeOf(bp.GetOrderedChildren()[0], "name"), "first");
    EXPECT_EQ(AttributeOf(bp.GetOrderedChildren()[1], "name"), "second");

    const Blueprint* players = bp.GetChild("list_players");
    ASSERT_NE(players, nullptr);
    // A list node keeps its children in the ordered list alone. That lets two children called
    // player stand side by side, but it also means that dotted paths cannot pass through the node,
    // as the null results below show.
    EXPECT_TRUE(players->GetChildren().empty());
    EXPECT_TRUE(players->GetChildNames().empty());
    EXPECT_EQ(NamesOf(players->GetOrderedChildren()), (Names{"player", "player", "keeper"}));
    EXPECT_EQ(AttributeOf(players->GetOrderedChildren()[0], "name"), "Anna");
    EXPECT_EQ(AttributeOf(players->GetOrderedChildren()[1], "name"), "Ben");
    EXPECT_EQ(bp.GetChild("list_players.player"), nullptr);
    EXPECT_EQ(bp.GetChild("list_players.keeper"), nullptr);
    EXPECT_FALSE(bp.Has("list_players.player.name"));
    // Only a name that begins with the prefix makes a list.
    EXPECT_EQ(AttributeOf(bp.GetChild("team_list_players.player"), "name"), "Dora");
}

TEST_F(BlueprintTest, ACloneIsADeepCopyOfTheWholeTree) {
    Blueprint bp;
    ASSERT_TRUE(bp.LoadFile(Fixture("Lists.xml")));
    // The caller owns the clone and everything below it.
    const std::unique_ptr<Blueprint> copy = bp.Clone();
    EXPECT_EQ(copy->GetName(), "Team");
    EXPECT_EQ(copy->GetFileName(), bp.GetFileName());
    EXPECT_EQ(copy->GetChildNames(), bp.GetChildNames());
    EXPECT_EQ(AttributeOf(copy->GetChild("member"), "name"), "second");
    // The list node must be copied as a list: three entries in document order, with the repeated
    // name kept.
    EXPECT_EQ(NamesOf(copy->GetChild("list_players")->GetOrderedChildren()), (Names{"player", "player", "keeper"}));
    EXPECT_EQ(AttributeOf(copy->GetChild("team_list_players.player"), "name"), "Dora");

    // Changing the copy leaves the original as read.
    copy->GetChild("member")->Clear();
    // If the clone shared child nodes with its source, this write would also show up when bp is
    // read below.
    copy->GetChild("member")->SetAttribute("name", "changed");
    // Checks the root's own attributes in the same way, since they are copied separately from the
    // children.
    copy->SetAttribute("extra", "1");
    EXPECT_EQ(AttributeOf(copy->GetChild("member"), "name"), "changed");
    EXPECT_EQ(AttributeOf(bp.GetChild("member"), "name"), "second");
    EXPECT_FALSE(bp.Has("extra"));
    EXPECT_NE(copy->GetChild("member"), bp.GetChild("member"));
}

TEST_F(BlueprintTest, TypedGetters) {
    Blueprint bp;
    ASSERT_TRUE(bp.LoadFile(Fixture("Values.xml")));

    struct BoolCase {
        const char* path;
        bool ok;
        bool value;
    };
    // A number is not a truth value: "int" holds 42 and is refused. For rows that are not ok the
    // value column is ignored.
    const BoolCase boolCases[] = {
        {"yes", true, true},   {"true", true, true},   {"off", false, false},
        {"int", false, false}, {"word", false, false}, {"missing", false, false},
    };
    for (const BoolCase& c : boolCases) {
        SCOPED_TRACE(c.path);
        // Both starting values are needed, because a getter that always wrote false on failure
        // would pass unnoticed with a start of false alone.
        for (bool start : {false, true}) {
            bool out = start;
            EXPECT_EQ(bp.GetBool(c.path, out), c.ok);
            EXPECT_EQ(out, c.ok ? c.value : start);
            // The output starts as the opposite of the default, so the default must really be
            // written. For "missing" with start true, out goes from false to true while the call
            // returns false.
            out = !start;
            EXPECT_EQ(bp.GetBool(c.path, out, start), c.ok);
            EXPECT_EQ(out, c.ok ? c.value : start);
        }
    }

    struct NumberCase {
        const char* path;
        bool ok;
        float value;
    };
    // Reading takes the leading number and ignores what follows: "three" holds several numbers and
    // gives 1, "numberThenWord" gives 8. Text without a leading number and empty text both fail
    // like a missing attribute.
    const NumberCase numberCases[] = {
        {"int", true, 42},           {"negative", true, -7}, {"float", true, 2.5f}, {"three", true, 1},
        {"numberThenWord", true, 8}, {"word", false, 0},     {"empty", false, 0},   {"missing", false, 0},
    };
    for (const NumberCase& c : numberCases) {
        SCOPED_TRACE(c.path);
        // Neither -1 nor the default 9 occurs among the expected values, so an untouched output, a
        // default and a value that was read can be told apart.
        float f = -1.0f;
        EXPECT_EQ(bp.GetFloat(c.path, f), c.ok);
        EXPECT_EQ(f, c.ok ? c.value : -1.0f);
        EXPECT_EQ(bp.GetFloat(c.path, f, 9.0f), c.ok);
        EXPECT_EQ(f, c.ok ? c.value : 9.0f);
        if (std::string(c.path) == "float")
            continue; // the integer reader's reading of "2.5" is the number syntax's business
        int i = -1;
        EXPECT_EQ(bp.GetInt(c.path, i), c.ok);
        // With "float" skipped, the remaining expected values are whole numbers, so the cast loses
        // nothing.
        EXPECT_EQ(i, c.ok ? static_cast<int>(c.value) : -1);
        EXPECT_EQ(bp.GetInt(c.path, i, 9), c.ok);
        EXPECT_EQ(i, c.ok ? static_cast<int>(c.value) : 9);
    }
}

TEST_F(BlueprintTest, VectorGetters) {
    Blueprint bp;
    ASSERT_TRUE(bp.LoadFile(Fixture("Values.xml")));
    // All components of start and fallback differ, so each component of a result shows where it
    // came from.
    const VisVector_cl start(-1, -2, -3, -4);
    const VisVector_cl fallback(10, 20, 30, 40);
    // Compares w as well, since the handling of w is what separates the two GetVector3 forms.
    auto same = [](const VisVector_cl& a, const VisVector_cl& b) {
        return a.x == b.x && a.y == b.y && a.z == b.z && a.w == b.w;
    };

    struct Case {
        const char* path;
        bool ok3;
        VisVector_cl value3; // w: what the vector had before
        bool ok4;
        VisVector_cl value4;
    };
    // Surplus numbers are accepted but missing ones are not: "four" gives GetVector3 its first
    // three numbers, while "three" is too short for GetVector4. The empty vectors in rows that
    // fail are never compared.
    const Case cases[] = {
        {"two", false, {}, false, {}},
        {"three", true, {1, 2, 3}, false, {}},
        {"four", true, {4, 5, 6}, true, {4, 5, 6, 7}},
        {"word", false, {}, false, {}},
        {"missing", false, {}, false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        VisVector_cl v = start;
        EXPECT_EQ(bp.GetVector3(c.path, v), c.ok3);
        // On success only x, y and z are written. For "three" the result is (1, 2, 3, -4), with w
        // still from start.
        EXPECT_TRUE(same(v, c.ok3 ? VisVector_cl(c.value3.x, c.value3.y, c.value3.z, start.w) : start));
        v = start;
        EXPECT_EQ(bp.GetVector3(c.path, v, fallback), c.ok3);
        // With a fallback, w comes from the fallback even on success: "three" gives (1, 2, 3, 40),
        // not -4.
        EXPECT_TRUE(same(v, c.ok3 ? VisVector_cl(c.value3.x, c.value3.y, c.value3.z, fallback.w) : fallback));

        v = start;
        EXPECT_EQ(bp.GetVector4(c.path, v), c.ok4);
        EXPECT_TRUE(same(v, c.ok4 ? c.value4 : start));
        v = start;
        EXPECT_EQ(bp.GetVector4(c.path, v, fallback), c.ok4);
        // A failed read must not leave a mix. "three" has numbers for three components, yet the
        // whole fallback is returned.
        EXPECT_TRUE(same(v, c.ok4 ? c.value4 : fallback));
    }
}

// The same node goes through all three failures, so each of them must leave the tree intact for
// the next. A LoadFile that emptied the node before it had parsed the new document would fail
// here.
TEST_F(BlueprintTest, AFailedLoadKeepsTheNode) {
    Blueprint bp;
    ASSERT_TRUE(bp.LoadFile(Fixture("Camera.xml")));
    // The empty path is spelled std::string() because the elements of the braced list must share
    // one type for the loop to deduce it.
    for (const std::string& path : {Fixture("Missing.xml"), Fixture("Malformed.xml"), std::string()}) {
        SCOPED_TRACE(path);
        EXPECT_FALSE(bp.LoadFile(path));
        EXPECT_EQ(bp.GetName(), "Player");
        EXPECT_EQ(bp.GetFileName(), Fixture("Camera.xml"));
        EXPECT_TRUE(bp.Has("tags"));
        EXPECT_NE(bp.GetChild("CameraComponent.strategies.orbit"), nullptr);
    }
}

// A second load replaces and does not merge: nothing of the first tree may remain, neither
// attributes nor children.
TEST_F(BlueprintTest, ASuccessfulLoadReplacesTheNode) {
    Blueprint bp;
    ASSERT_TRUE(bp.LoadFile(Fixture("Camera.xml")));
    ASSERT_TRUE(bp.LoadFile(Fixture("Lists.xml")));
    EXPECT_EQ(bp.GetName(), "Team");
    EXPECT_EQ(bp.GetFileName(), Fixture("Lists.xml"));
    EXPECT_FALSE(bp.Has("tags"));
    EXPECT_EQ(bp.GetChild("CameraComponent"), nullptr);
    EXPECT_EQ(bp.GetOrderedChildren().size(), 4u);

    // Clear must empty both views of the children, the one by name and the ordered one.
    bp.Clear();
    EXPECT_TRUE(bp.GetAttributeNames().empty());
    EXPECT_TRUE(bp.GetChildren().empty());
    EXPECT_TRUE(bp.GetOrderedChildren().empty());
}

TEST_F(BlueprintTest, ADocumentWithoutRootElementLeavesTheNodeEmpty) {
    const std::string dir = tltest::MakeTempDir("blueprint");
    tltest::WriteTextFile(dir + "/NoRoot.xml", "<?xml version=\"1.0\"?>\n<!-- nothing else -->\n");
    Blueprint bp;
    ASSERT_TRUE(bp.LoadFile(Fixture("Camera.xml")));
    // This counts as success, unlike a missing or malformed file, so the old tree is dropped. A
    // true result therefore does not promise a named node, and callers that need a root have to
    // check the name.
    EXPECT_TRUE(bp.LoadFile(dir + "/NoRoot.xml"));
    EXPECT_EQ(bp.GetName(), "");
    EXPECT_EQ(bp.GetFileName(), "");
    EXPECT_TRUE(bp.GetAttributeNames().empty());
    EXPECT_TRUE(bp.GetOrderedChildren().empty());
}

TEST_F(BlueprintTest, LoadsThroughTheFileLayer) {
    // Mounted folder: either separator, any letter case.
    ASSERT_TRUE(Vision::File.AddDataDirectory(tltest::FixturePath("").c_str()));
    Blueprint fromFolder;
    ASSERT_TRUE(fromFolder.LoadFile("BLUEPRINTS\\camera.xml"));
    // The node stores the path as the caller spelled it, not the name found on disk, and nested
    // nodes do the same.
    EXPECT_EQ(fromFolder.GetFileName(), "BLUEPRINTS\\camera.xml");
    EXPECT_EQ(fromFolder.GetChild("CameraComponent . strategies")->GetFileName(), "BLUEPRINTS\\camera.xml");
    EXPECT_TRUE(fromFolder.Has("CameraComponent.strategies.orbit.distance"));
    // The folder is unmounted so that only the archive can answer the lookups that follow.
    Vision::File.RemoveAllDataDirectories();

    // Mounted archive.
    const std::string zip = tltest::MakeTempDir("blueprint") + "/dat.zip";
    ASSERT_TRUE(
        tltest::WriteZip(zip, {{"XMLData/Blueprints/Ball.xml", "<Ball tags=\"ball\"><Physics mass=\"0.4\"/></Ball>"}}));
    ASSERT_TRUE(Vision::File.AddDataDirectory(zip.c_str()));
    Blueprint fromArchive;
    // The doubled slash, the mixed separators and the different letter case must all still lead to
    // the entry XMLData/Blueprints/Ball.xml.
    ASSERT_TRUE(fromArchive.LoadFile("xmldata//blueprints\\ball.XML"));
    float mass = 0.0f;
    EXPECT_TRUE(fromArchive.GetFloat("Physics.mass", mass));
    // 0.4 has no exact binary form, so the comparison allows for rounding.
    EXPECT_FLOAT_EQ(mass, 0.4f);
    EXPECT_FALSE(fromArchive.LoadFile("XMLData\\Blueprints\\Missing.xml"));
    EXPECT_EQ(fromArchive.GetName(), "Ball");
}

} // namespace
