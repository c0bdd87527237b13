/*
 * Checks from small tables how a folder and a file are joined below "XMLData" and "Scripts". A
 * null part is printed as "(none)" on failure, because a null char pointer must not be streamed.
 */
#include "game/core/DataPaths.h"

#include <gtest/gtest.h>

namespace {

TEST(DataPathsTest, MakeBasePathPutsOneSeparatorBeforeEachGivenPart) {
    struct Case {
        const char* folder;
        const char* file;
        const char* expected;
    };
    // Null and empty folders give the same result, and a part that brings its own separator gets
    // no second one: "\\a" and "b" become XMLData\a\b.
    const Case cases[] = {
        {nullptr, "gamestates.xml", "XMLData\\gamestates.xml"},
        {"\\a", "b", "XMLData\\a\\b"},
        {"", "b", "XMLData\\b"},
        {nullptr, "\\b", "XMLData\\b"},
        {"models", "ModelConfigs.xml", "XMLData\\models\\ModelConfigs.xml"},
        {nullptr, nullptr, "XMLData"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.expected, QL::MakeBasePath(c.folder, c.file))
            << (c.folder ? c.folder : "(none)") << " + " << (c.file ? c.file : "(none)");
}

} // namespace

namespace {

// The script path always separates a part, even one that begins with a separator; the file layer folds the pair.
TEST(DataPathsTest, MakeScriptPathPutsASeparatorBeforeEveryGivenPart) {
    struct Case {
        const char* folder;
        const char* file;
        const char* expected;
    };
    // An empty folder adds no separator of its own, and parent steps stay in the path unresolved.
    const Case cases[] = {
        {nullptr, "x.lua", "Scripts\\x.lua"},
        {nullptr, "\\x.lua", "Scripts\\\\x.lua"},
        {"", "x.lua", "Scripts\\x.lua"},
        {"AI", "keeper.lua", "Scripts\\AI\\keeper.lua"},
        {nullptr, "..\\..\\x.lua", "Scripts\\..\\..\\x.lua"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.expected, QL::MakeScriptPath(c.folder, c.file))
            << (c.folder ? c.folder : "(none)") << " + " << (c.file ? c.file : "(none)");
}

} // namespace
