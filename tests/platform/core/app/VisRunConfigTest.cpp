/*
 * Checks when a run counts as headless: on request, or when neither DISPLAY nor WAYLAND_DISPLAY
 * names a display.
 */
#include <platform/core/app/VisRunConfig_cl.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <utility>

namespace {

TEST(VisRunConfigTest, ARunIsHeadlessWhenAskedOrWithoutADisplay) {
    // A null entry means the variable is unset and "" means it is set but empty; the last row
    // shows that empty counts as no display.
    const struct {
        bool asked;
        const char* display;
        const char* wayland;
        bool headless;
    } cases[] = {
        {true, ":1", "wayland-0", true},      {false, nullptr, nullptr, true}, {false, ":1", nullptr, false},
        {false, nullptr, "wayland-0", false}, {false, "", "", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.asked ? "asked " : "") + (c.display ? c.display : "-") + " " +
                     (c.wayland ? c.wayland : "-"));
        // Both variables are set or removed for each row, so no value is left over from the row
        // before.
        for (const auto& [name, value] : {std::pair{"DISPLAY", c.display}, std::pair{"WAYLAND_DISPLAY", c.wayland}}) {
            if (value)
                setenv(name, value, 1);
            else
                unsetenv(name);
        }
        EXPECT_EQ(VisRunConfig_cl::IsHeadlessRun(c.asked), c.headless);
    }
    // The test environment runs without a display.
    unsetenv("DISPLAY");
    unsetenv("WAYLAND_DISPLAY");
}

} // namespace
