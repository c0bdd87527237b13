/*
 * Plays a clip through a DirectShow filter graph and copies its pictures into an engine texture.
 * Open builds the graph, joins source to renderer and makes the texture; Play, Pause and Stop then
 * steer the graph through its control interface and return false while there is none. The graph's
 * streaming thread leaves frames in the renderer's mailbox. Update, on the caller's thread, drains
 * the graph's events and has UploadPendingFrame empty that mailbox.
 */
#include "media/video/DirectShowVideo.h"

#include "media/video/ComInitializer.h"
#include "media/video/TextureRenderer.h"

#include <platform/core/app/VisFile_cl.h>
#include <platform/core/render/VisTextureManager_cl.h>
#include <platform/windows/Window.h>

#include <cctype>
#include <cstdio>
#include <vector>

namespace QL {

namespace {

// Window class names must be unique within the process, so each Open that gets this far takes the
// next number.
int s_iWindowClassCounter = 1;

// Nulling the pointer makes a second release harmless, and the null check lets the destructor run
// after an Open that stopped halfway.
template <class T> void ReleaseInterface(T*& p) {
    if (p)
        p->Release();
    p = nullptr;
}

// A data path that stays below the data folder: not absolute, and no ".." that climbs out.
bool StaysBelowData(const char* szFile) {
    if (!szFile || !*szFile || szFile[0] == '/' || szFile[0] == '\\' ||
        (std::isalpha(static_cast<unsigned char>(szFile[0])) && szFile[1] == ':'))
        return false;
    // Depth counts the folders entered so far. "a/../b" runs 1, 0, 1 and passes; "a/../../b" runs
    // 1, 0, -1 and is refused at the second "..".
    int depth = 0;
    std::string component;
    for (const char* p = szFile;; ++p) {
        // The terminating zero counts as a separator, so the last component is checked as well.
        if (*p == '/' || *p == '\\' || *p == '\0') {
            if (component == "..") {
                if (--depth < 0)
                    return false;
            } else if (!component.empty() && component != ".") {
                ++depth;
            }
            component.clear();
            if (*p == '\0')
                break;
        } else {
            component += *p;
        }
    }
    return true;
}

} // namespace

// COM must be initialised before Open calls CoCreateInstance.
DirectShowVideo::DirectShowVideo() { ComInitializer::GetInstance(); }

DirectShowVideo::~DirectShowVideo() {
    // The window goes first, because a class cannot be unregistered while a window of it exists.
    if (m_window)
        DestroyWindow(m_window);
    if (!m_windowClass.empty())
        UnregisterClassA(m_windowClass.c_str(), nullptr);
    // This releases the renderer too: m_pRenderer is the same object and holds no reference of its
    // own.
    ReleaseInterface(m_pRendererFilter);
    ReleaseInterface(m_pSource);
    ReleaseInterface(m_pRendererPin);
    ReleaseInterface(m_pSourcePin);
    ReleaseInterface(m_pControl);
    ReleaseInterface(m_pPosition);
    ReleaseInterface(m_pEvent);
    ReleaseInterface(m_pVideoWindow);
    // The graph's last reference stops its streaming thread before the filters go.
    ReleaseInterface(m_pGraph);
}

// The unnamed parameter is bToTexture, which is ignored: a texture is made in either case. A
// failing step returns false at once and leaves the interfaces gained so far to the destructor.
bool DirectShowVideo::Open(const char* szFile, bool bLoop, bool, bool bMuted, int iWidth, int iHeight, bool bEmbedded) {
    m_bLoop = bLoop;
    m_bMuted = bMuted;
    m_bEmbedded = bEmbedded;
    if (FAILED(CoCreateInstance(CLSID_FilterGraph, nullptr, CLSCTX_INPROC_SERVER, IID_IGraphBuilder,
                                reinterpret_cast<void**>(&m_pGraph)))) {
        std::printf("Can't create DirectShow filter graph! (DirectX 9.1 is required!)\n");
        std::fflush(stdout);
        return false;
    }
    HRESULT hr = S_OK;
    m_pRenderer = new TextureRenderer(nullptr, &hr);
    // A new filter starts with a count of 0; this query takes the first reference, which
    // m_pRendererFilter owns.
    if (FAILED(m_pRenderer->NonDelegatingQueryInterface(IID_IBaseFilter, reinterpret_cast<void**>(&m_pRendererFilter))))
        return false;
    if (FAILED(m_pGraph->AddFilter(m_pRendererFilter, u"TEXTURERENDERER")))
        return false;

    if (!StaysBelowData(szFile))
        return false;
    const std::string dataFolder = VisFile_cl::FindDataDirectoryHostPath("data");
    if (dataFolder.empty())
        return false;
    const std::string path = dataFolder + "\\" + szFile;
    const int units = MultiByteToWideChar(CP_ACP, 0, path.c_str(), -1, nullptr, 0);
    // With a length of -1 the count includes the terminator. If the conversion fails, the single
    // zero element still forms a terminated, empty name.
    std::vector<WCHAR> wide(static_cast<size_t>(units > 0 ? units : 1), 0);
    MultiByteToWideChar(CP_ACP, 0, path.c_str(), -1, wide.data(), units);
    if (FAILED(m_pGraph->AddSourceFilter(wide.data(), u"SOURCE", &m_pSource)))
        return false;
    if (FAILED(m_pRendererFilter->FindPin(u"In", &m_pRendererPin)) ||
        FAILED(m_pSource->FindPin(u"Output", &m_pSourcePin)))
        return false;
    // Connect joins only the renderer's branch, so a muted clip gets no sound output. Render
    // completes all streams of the pin, and finds the texture renderer already in the graph for
    // the picture.
    hr = m_bMuted ? m_pGraph->Connect(m_pSourcePin, m_pRendererPin) : m_pGraph->Render(m_pSourcePin);
    if (FAILED(hr))
        return false;
    if (FAILED(m_pGraph->QueryInterface(IID_IMediaControl, reinterpret_cast<void**>(&m_pControl))) ||
        FAILED(m_pGraph->QueryInterface(IID_IMediaPosition, reinterpret_cast<void**>(&m_pPosition))) ||
        FAILED(m_pGraph->QueryInterface(IID_IMediaEventEx, reinterpret_cast<void**>(&m_pEvent))) ||
        FAILED(m_pGraph->QueryInterface(IID_IVideoWindow, reinterpret_cast<void**>(&m_pVideoWindow))))
        return false;

    m_windowClass = "TL Video Window " + std::to_string(s_iWindowClassCounter++);
    WNDCLASSA windowClass{};
    windowClass.style = CS_OWNDC | CS_HREDRAW | CS_VREDRAW;
    windowClass.lpfnWndProc = &DefWindowProcA;
    windowClass.hbrBackground = reinterpret_cast<HBRUSH>(GetStockObject(BLACK_BRUSH));
    windowClass.lpszClassName = m_windowClass.c_str();
    RegisterClassA(&windowClass);
    m_window = CreateWindowA(m_windowClass.c_str(), "DirectShow", 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr);
    // The clip still opens without a window. Clearing the name keeps the destructor from
    // unregistering the class again.
    if (!m_window) {
        UnregisterClassA(m_windowClass.c_str(), nullptr);
        m_windowClass.clear();
    }

    // The renderer learns the frame size when its pin is connected, so it can be read only after
    // the graph is built.
    m_iFrameWidth = m_pRenderer->GetFrameWidth();
    m_iFrameHeight = m_pRenderer->GetFrameHeight();
    return CreateTexture(iWidth, iHeight);
}

bool DirectShowVideo::Play(float fPosition) {
    if (!m_pControl)
        return false;
    // Seeking before Run makes playback begin at the new place: 0 starts over, while -1 resumes
    // where the graph stands.
    if (fPosition >= 0.0f)
        m_pPosition->put_CurrentPosition(fPosition);
    if (FAILED(m_pControl->Run()))
        return false;
    m_bPaused = false;
    m_bFinished = false;
    return true;
}

bool DirectShowVideo::Pause() {
    if (!m_pControl)
        return false;
    m_bPaused = true;
    // SUCCEEDED also accepts S_FALSE, which the graph returns while the change of state is still
    // under way.
    return SUCCEEDED(m_pControl->Pause());
}

bool DirectShowVideo::Stop() {
    if (!m_pControl)
        return false;
    // A stopped player reports itself as paused. The graph stays built, so Play can run it again.
    m_bPaused = true;
    return SUCCEEDED(m_pControl->Stop());
}

float DirectShowVideo::GetPosition() {
    REFTIME position = 0.0;
    if (m_pPosition)
        m_pPosition->get_CurrentPosition(&position);
    return static_cast<float>(position);
}

void DirectShowVideo::Update() {
    if (m_pEvent) {
        LONG code = 0;
        LONG_PTR p1 = 0, p2 = 0;
        // A timeout of 0 makes GetEvent fail at once on an empty queue, so the loop drains it
        // without blocking.
        while (SUCCEEDED(m_pEvent->GetEvent(&code, &p1, &p2, 0))) {
            if (code == EC_COMPLETE) {
                if (m_bLoop) {
                    // The graph is still running after its completion event, so a seek to the
                    // start is enough to loop.
                    m_pPosition->put_CurrentPosition(0.0);
                } else {
                    m_pControl->Stop();
                    m_bPaused = true;
                    m_bFinished = true;
                }
            }
            // Event parameters may own memory and must be handed back after each successful
            // GetEvent.
            m_pEvent->FreeEventParams(code, p1, p2);
        }
    }
    if (m_pRenderer && m_pRenderer->IsFramePending())
        UploadPendingFrame();
}

void DirectShowVideo::UploadPendingFrame() {
    if (!m_pRenderer->IsFramePending())
        return;
    const int width = m_pRenderer->GetPendingWidth();
    const int height = m_pRenderer->GetPendingHeight();
    const int pitch = m_pRenderer->GetPendingPitch();
    if (width > 0 && height > 0 && !m_pixels.empty()) {
        const std::vector<uint8_t>& frame = m_pRenderer->GetFrame();
        for (int i = 0; i < height; ++i) {
            // The source is stored bottom line first: with a height of 240, source row 0 goes to
            // row 239. Rows below the texture's edge are skipped, not scaled.
            const int row = height - 1 - i;
            if (row >= m_iTextureHeight)
                continue;
            const uint8_t* pSource = frame.data() + static_cast<size_t>(i) * pitch;
            // Target rows are packed at three bytes a pixel, while source rows follow the pitch
            // with its padding.
            uint8_t* pTarget = m_pixels.data() + static_cast<size_t>(row) * m_iTextureWidth * 3;
            for (int j = 0; j < width && j < m_iTextureWidth; ++j) {
                // The source holds blue first, so bytes 0 and 2 change places.
                pTarget[j * 3 + 0] = pSource[j * 3 + 2];
                pTarget[j * 3 + 1] = pSource[j * 3 + 1];
                pTarget[j * 3 + 2] = pSource[j * 3 + 0];
            }
        }
    }
    // From here the streaming thread may overwrite the frame, so the flag is cleared only after
    // the copy; the upload reads m_pixels alone.
    m_pRenderer->ClearFramePending();
    if (width > 0 && height > 0 && m_spTexture && !m_pixels.empty())
        Vision::TextureManager.UploadTexture2D(m_spTexture, m_pixels.data(), VTextureLoader_R8G8B8);
}

} // namespace QL
