#pragma once

#include <platform/directshow/streams.h>

#include <atomic>
#include <cstdint>
#include <vector>

namespace QL {

// The video renderer filter that ends the player's graph: it takes 24-bit RGB video-info frames on the streaming
// thread and hands each to the main thread through a one-frame mailbox guarded by the frame-pending flag only.
class TextureRenderer : public CBaseVideoRenderer {
public:
    static const CLSID kClassId;

    TextureRenderer(IUnknown* outer, HRESULT* phr);
    ~TextureRenderer() override = default;

    DECLARE_IUNKNOWN

    HRESULT CheckMediaType(const CMediaType* pmt) override;
    HRESULT SetMediaType(const CMediaType* pmt) override;
    // A sample shorter than the agreed frame, or one that arrives while a frame is pending, is dropped.
    HRESULT DoRenderSample(IMediaSample* pSample) override;

    int GetFrameWidth() const { return m_iFrameWidth; }
    int GetFrameHeight() const { return m_iFrameHeight; }
    int GetRowPitch() const { return m_iRowPitch; }

    // The mailbox, for the main thread: read only while IsFramePending (acquire), then ClearFramePending.
    bool IsFramePending() const { return m_bFramePending.load(std::memory_order_acquire); }
    void ClearFramePending() { m_bFramePending.store(false, std::memory_order_release); }
    const std::vector<uint8_t>& GetFrame() const { return m_frame; }
    int GetPendingWidth() const { return m_iPendingWidth; }
    int GetPendingHeight() const { return m_iPendingHeight; }
    int GetPendingPitch() const { return m_iPendingPitch; }

private:
    int m_iFrameWidth = 0;
    int m_iFrameHeight = 0;
    int m_iRowPitch = 0;
    VIDEOINFOHEADER m_format{};
    std::vector<uint8_t> m_frame;
    // The frame's size travels with it; written before the flag is set.
    int m_iPendingWidth = 0;
    int m_iPendingHeight = 0;
    int m_iPendingPitch = 0;
    std::atomic<bool> m_bFramePending{false};
};

} // namespace QL
