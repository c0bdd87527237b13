/*
 * Checks that each successful registration or unregistration of a module adds one line to the
 * engine log, whichever manager it goes through, and that refused calls add none.
 */
#include <platform/base/VActionManager.h>
#include <platform/base/VModule.h>
#include <platform/base/VTypeManager.h>
#include <platform/base/VisionBase.h>
#include <platform/core/app/VisEngineLog_cl.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {
VModule g_logTypesModule("Log Test Types", "Throwline tests", "a type module");
VModule g_logActionsModule("Log Test Actions", "Throwline tests", "an action module");
} // namespace

TEST(VisEngineLogModuleTest, EveryModuleRegistrationAndUnregistrationIsOneLine) {
    VisEngineLog_cl& log = Vision::GetEngineLog();
    // The log is shared and may hold lines from earlier work, which would upset the exact
    // comparison at the end.
    log.Clear();
    ASSERT_TRUE(Vision::RegisterModule(&g_logTypesModule));
    EXPECT_FALSE(Vision::RegisterModule(&g_logTypesModule)); // refused: no line
    ASSERT_TRUE(Vision::GetActionManager().RegisterModule(&g_logActionsModule));
    ASSERT_TRUE(Vision::GetActionManager().UnregisterModule(&g_logActionsModule));
    ASSERT_TRUE(Vision::GetTypeManager().UnregisterModule(&g_logTypesModule));
    // The type manager has already let the module go, so this call is refused: six calls in all
    // leave four lines.
    EXPECT_FALSE(Vision::UnregisterModule(&g_logTypesModule));
    EXPECT_EQ(log.GetLines(), (std::vector<std::string>{
                                  "Module registered: Log Test Types",
                                  "Module registered: Log Test Actions",
                                  "Module unregistered: Log Test Actions",
                                  "Module unregistered: Log Test Types",
                              }));
}
