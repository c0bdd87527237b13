#pragma once

#include <platform/core/render/IVisRenderBackend_cl.h>
#include <platform/core/render/VisNullRenderer_cl.h>

#include <memory>
#include <string>
#include <vector>

struct SDL_Window;
class SDLInputTranslator;

// The windowed back-end: an SDL2 window with an OpenGL 3.3 core context. Each frame is first recorded by the null
// renderer (so both back-ends see the same calls), then drawn from its records: every rendered context into its
// target (render targets as framebuffer objects), the main context to the screen, 3D before 2D. The frame is drawn
// into an off-screen buffer that is shown and kept for the screen read-back.
class VisGLRenderer_cl : public IVisRenderBackend_cl {
public:
    struct Options {
        int m_iWidth = 1024;
        int m_iHeight = 768;
        bool m_bFullscreen = false;
        bool m_bVSync = true;
    };

    // Opens the window and its context; null and the reason when no OpenGL 3.3 core context can be had.
    static std::unique_ptr<VisGLRenderer_cl> Create(const Options& options, std::string& error);
    ~VisGLRenderer_cl() override;
    VisGLRenderer_cl(const VisGLRenderer_cl&) = delete;
    VisGLRenderer_cl& operator=(const VisGLRenderer_cl&) = delete;

    void RenderFrame() override;
    bool ReadScreen(int iX, int iY, int iWidth, int iHeight, uint8_t* pBGR) const override;
    bool IsWindowed() const override { return true; }

    // The display modes of the window's display, as SDL reports them (24-bit colour counted as 32).
    bool GetDisplayModes(std::vector<VVideoMode>& modes) const override;
    // Desktop-sized fullscreen or the window; Vision::Video reports the new size.
    bool SetFullscreen(bool bFullscreen);
    // Both at once, for VisVideo_cl::ChangeScreenResolution.
    bool ChangeVideoMode(int iWidth, int iHeight, bool bFullscreen) override;
    bool IsFullscreen() const { return m_bFullscreen; }
    // A new window size (windowed) or display mode (fullscreen).
    bool ChangeSize(int iWidth, int iHeight);
    SDL_Window* GetWindow() const { return m_pWindow; }

private:
    struct Resources;

    VisGLRenderer_cl() = default;
    void ProcessWindowEvents();
    void ApplyWindowRecord();
    void UpdateSize();
    void DrawContext(const VisNullRenderer_cl::RenderedContext& record, const VisDrawList_cl& list, bool bMain);
    void Present();

    SDL_Window* m_pWindow = nullptr;
    void* m_pContext = nullptr;
    bool m_bFullscreen = false;
    bool m_bOwnsVideo = false;
    int m_iWidth = 0;
    int m_iHeight = 0;
    std::string m_title;
    int m_iShowCommand = -1;
    std::unique_ptr<Resources> m_spResources;
    std::unique_ptr<SDLInputTranslator> m_spInput;
};
