#pragma once

// Whether the game runs inside the scene editor, and the editor's mode. The stand-alone game is never
// in the editor; tests play the editor by setting both.
class VisEditorManager_cl {
public:
    // The mode in which the editor runs the game.
    static constexpr int kModePlayingGame = 3;

    VisEditorManager_cl() = default;
    VisEditorManager_cl(const VisEditorManager_cl&) = delete;
    VisEditorManager_cl& operator=(const VisEditorManager_cl&) = delete;

    bool IsInEditor() const { return m_bInEditor; }
    void SetInEditor(bool bInEditor) { m_bInEditor = bInEditor; }

    int GetMode() const { return m_iMode; }
    // Every call triggers the editor-mode-changed callback with the new mode.
    void SetMode(int iMode);

private:
    bool m_bInEditor = false;
    int m_iMode = 0;
};

namespace Vision {
VisEditorManager_cl& GetEditor();
extern VisEditorManager_cl& Editor;
} // namespace Vision
