/*
 * Checks the paths that MakeBasePath builds below XMLData from an optional folder and file.
 */
#include "game/DataPaths.h"

#include <gtest/gtest.h>

namespace {

TEST(DataPathsTest, MakeBasePathPutsOneSeparatorBeforeEachGivenPart) {
    struct Case {
        const char* folder;
        const char* file;
        const char* expected;
    };
    // A null part adds nothing, and a leading backslash is not doubled.
    const Case cases[] = {
        {nullptr, "gamestates.xml", "XMLData\\gamestates.xml"},
        {"\\a", "b", "XMLData\\a\\b"},
        {"", "b", "XMLData\\b"},
        {nullptr, "\\b", "XMLData\\b"},
        {"models", "ModelConfigs.xml", "XMLData\\models\\ModelConfigs.xml"},
        {nullptr, nullptr, "XMLData"},
    };
    // The message replaces null parts, since a null char pointer must not be streamed.
    for (const Case& c : cases)
        EXPECT_EQ(c.expected, QL::MakeBasePath(c.folder, c.file))
            << (c.folder ? c.folder : "(none)") << " + " << (c.file ? c.file : "(none)");
}

} // namespace
