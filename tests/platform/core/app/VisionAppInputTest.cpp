/*
 * Checks that a frame updates the input before the scene update begins, and that the main window
 * remembers its title and icons. The first test runs a real application for three frames with a
 * callback handler that notes the input update count; the second goes through the Windows-style
 * window calls.
 */
#include <platform/base/input/VInputDeviceManagerPC.h>
#include <platform/core/app/IVisCallbackDataObject_cl.h>
#include <platform/core/app/IVisCallbackHandler_cl.h>
#include <platform/core/app/VisCallbackManager_cl.h>
#include <platform/core/app/VisionApp_cl.h>
#include <platform/core/render/VisVideo_cl.h>
#include <platform/windows/Window.h>

#include <gtest/gtest.h>

#include <vector>

namespace {

// Notes the input update count each time the scene update begins.
class UpdateCountAtBegin : public IVisCallbackHandler_cl {
public:
    void OnHandleCallback(IVisCallbackDataObject_cl*) override {
        m_counts.push_back(VInputDeviceManagerPC::GetUpdateCount());
    }
    std::vector<unsigned int> m_counts;
};

TEST(VisionAppInputTest, EveryFrameUpdatesTheInputBeforeTheSceneUpdateBegins) {
    VisRunConfig_cl config;
    config.m_fFixedTimeStep = 0.1f;
    Vision::SetRunConfig(config);
    VSmartPtr<VisionApp_cl> app = new VisionApp_cl();
    ASSERT_TRUE(app->InitEngine());
    UpdateCountAtBegin recorder;
    Vision::GetCallbacks().OnUpdateSceneBegin.RegisterCallback(&recorder);
    // The count belongs to the process and may already be above zero, so the test compares against
    // this start value.
    const unsigned int before = VInputDeviceManagerPC::GetUpdateCount();
    for (int frame = 0; frame < 3; ++frame)
        ASSERT_TRUE(app->Run());
    // Starting from 10, the handler must see 11, 12 and 13. If the input were updated after the
    // callback, it would see 10 first.
    EXPECT_EQ(recorder.m_counts, (std::vector<unsigned int>{before + 1, before + 2, before + 3}));
    // The handler lives on the stack, so it has to be deregistered before it goes out of scope.
    Vision::GetCallbacks().OnUpdateSceneBegin.DeregisterCallback(&recorder);
    app->DeInitEngine();
    Vision::SetRunConfig(VisRunConfig_cl());
}

TEST(VisionAppInputTest, TheMainWindowKeepsItsTitleAndIcons) {
    const HWND window = Vision::GetVideo().GetWindowHandle();
    // Asking again must give the same window and not a new one.
    EXPECT_EQ(Vision::GetVideo().GetWindowHandle(), window);
    ASSERT_TRUE(SetWindowTextA(window, "Throwline"));
    const HICON icon = LoadIconA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(110));
    SendMessageA(window, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(icon));
    WindowRecord record;
    ASSERT_TRUE(GetWindowRecord(window, record));
    EXPECT_EQ(record.title, "Throwline");
    EXPECT_EQ(record.smallIconId, 110);
    // Only the small icon was sent, so the big one keeps the id 0.
    EXPECT_EQ(record.bigIconId, 0);
}

} // namespace
