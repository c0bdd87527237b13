/*
 * Tests the global editor state: a flag for being in the editor, and a mode that triggers
 * OnEditorModeChanged whenever it is set. ModeRecorder listens to that callback and notes the
 * sender, the mode in the data and the mode the editor itself reports at that moment.
 */
#include <platform/core/app/IVisCallbackDataObject_cl.h>
#include <platform/core/app/IVisCallbackHandler_cl.h>
#include <platform/core/app/VisCallbackManager_cl.h>
#include <platform/core/app/VisEditorManager_cl.h>

#include <gtest/gtest.h>

#include <vector>

namespace {

class ModeRecorder : public IVisCallbackHandler_cl {
public:
    void OnHandleCallback(IVisCallbackDataObject_cl* pData) override {
        m_senders.push_back(pData->m_pSender);
        // The cast relies on this handler being registered only with OnEditorModeChanged, whose
        // data has this type.
        m_modes.push_back(static_cast<VisEditorModeChangedDataObject_cl*>(pData)->m_iNewMode);
        m_modesSeenByEditor.push_back(Vision::GetEditor().GetMode());
    }

    std::vector<VisCallback_cl*> m_senders;
    std::vector<int> m_modes;
    std::vector<int> m_modesSeenByEditor;
};

class VisEditorManagerTest : public testing::Test {
protected:
    void TearDown() override {
        // Deregistered first, so that the reset to mode 0 no longer reaches the recorder.
        Vision::GetCallbacks().OnEditorModeChanged.DeregisterCallback(&m_recorder);
        Vision::GetEditor().SetMode(0);
        Vision::GetEditor().SetInEditor(false);
    }

    ModeRecorder m_recorder;
};

TEST_F(VisEditorManagerTest, TheGameIsNotInTheEditorUntilTestsSaySo) {
    EXPECT_FALSE(Vision::Editor.IsInEditor());
    Vision::Editor.SetInEditor(true);
    EXPECT_TRUE(Vision::GetEditor().IsInEditor());
}

TEST_F(VisEditorManagerTest, SettingTheModeTriggersEditorModeChangedWithIt) {
    VisCallback_cl& callback = Vision::GetCallbacks().OnEditorModeChanged;
    callback.RegisterCallback(&m_recorder);
    Vision::GetEditor().SetInEditor(true);
    // The repeated 0 shows that setting the current mode again still triggers, so four calls give
    // four records.
    for (int iMode : {VisEditorManager_cl::kModePlayingGame, 1, 0, 0})
        Vision::GetEditor().SetMode(iMode);

    EXPECT_EQ(m_recorder.m_modes, (std::vector<int>{3, 1, 0, 0}));
    // Equal lists mean that the editor stores the new mode before it calls the handlers.
    EXPECT_EQ(m_recorder.m_modesSeenByEditor, m_recorder.m_modes);
    EXPECT_EQ(m_recorder.m_senders, (std::vector<VisCallback_cl*>(4, &callback)));
    EXPECT_EQ(Vision::GetEditor().GetMode(), 0);
}

} // namespace
