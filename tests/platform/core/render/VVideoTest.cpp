/*
 * Covers the video settings a game asks for: the list of display modes, the multisample check, the
 * change of resolution, and texture uploads. Modes come from the active window back-end if it
 * reports some, otherwise from a headless list that can be replaced. The mode list, active
 * back-end, sample count and texture manager are shared between tests, so a test that changes one
 * puts it back or empties it before it ends.
 */
#include <platform/core/render/IDirect3D9.h>
#include <platform/core/render/IVisRenderBackend_cl.h>
#include <platform/core/render/VTextureObject.h>
#include <platform/core/render/VVideo.h>
#include <platform/core/render/VisNullRenderer_cl.h>
#include <platform/core/render/VisTextureManager_cl.h>
#include <platform/core/render/VisVideo_cl.h>

#include <gtest/gtest.h>

#include <vector>

namespace {

TEST(VVideoTest, TheHeadlessModesAreTheDefaultListUnlessATestSetsItsOwn) {
    VVideoMode modes[8];
    // The result is the number of modes written, limited by the last argument: 7 with room for 8,
    // but 2 with room for 2.
    ASSERT_EQ(VVideo::EnumAdapterModes(0, VVideo::GetDefaultBPP(), modes, 8), 7);
    EXPECT_EQ(modes[3].m_iXRes, 1024);
    EXPECT_EQ(modes[3].m_iRefreshRate, 75);
    EXPECT_EQ(VVideo::EnumAdapterModes(0, 32, modes, 2), 2);
    VVideo::SetHeadlessModes({{640, 480, 60, 32}});
    EXPECT_EQ(VVideo::EnumAdapterModes(0, 32, modes, 8), 1);
    // An empty list brings the default modes back; it does not mean that there are none.
    VVideo::SetHeadlessModes({});
    EXPECT_EQ(VVideo::EnumAdapterModes(0, 32, modes, 8), 7);
}

// A window back-end reporting the modes of its display.
class ModesBackend : public IVisRenderBackend_cl {
public:
    void RenderFrame() override {}
    bool ReadScreen(int, int, int, int, uint8_t*) const override { return false; }
    bool IsWindowed() const override { return true; }
    // Reports success even when the list is empty, which lets a test play a display that names no
    // mode.
    bool GetDisplayModes(std::vector<VVideoMode>& modes) const override {
        modes = m_modes;
        return true;
    }
    std::vector<VVideoMode> m_modes;
};

TEST(VVideoTest, InAWindowTheModesAreTheDisplaysOfTheColourDepthAsked) {
    ModesBackend backend;
    backend.m_modes = {{1280, 720, 60, 32}, {800, 600, 60, 16}, {1920, 1080, 50, 32}};
    IVisRenderBackend_cl::SetActive(&backend);
    VVideoMode modes[8];
    const int iCount = VVideo::EnumAdapterModes(0, 32, modes, 8);
    // Each call gets its own part of the array: slots 0 to 3, slot 4, then 6 and 7. The results
    // can therefore be checked together afterwards.
    const int iCapped = VVideo::EnumAdapterModes(0, 32, modes + 4, 1);
    // A display that reports no mode leaves the headless list.
    backend.m_modes.clear();
    const int iEmpty = VVideo::EnumAdapterModes(0, 32, modes + 6, 2);
    // Unset before the first assertion, because a failing ASSERT returns at once and would leave
    // the global pointer aimed at a destroyed local object.
    IVisRenderBackend_cl::SetActive(nullptr);
    // Of the three modes the 16-bit one is dropped, and the others keep their order.
    ASSERT_EQ(iCount, 2);
    EXPECT_EQ(modes[0].m_iXRes, 1280);
    EXPECT_EQ(modes[1].m_iXRes, 1920);
    EXPECT_EQ(modes[1].m_iRefreshRate, 50);
    EXPECT_EQ(iCapped, 1);
    EXPECT_EQ(iEmpty, 2);
    EXPECT_EQ(modes[6].m_iXRes, 640);
    EXPECT_EQ(VVideo::EnumAdapterModes(0, 32, modes, 8), 7);
}

TEST(VVideoTest, TheMultisampleCheckAnswersFromTheRenderersSampleCount) {
    IDirect3D9* d3d = VVideo::GetD3DInstance();
    ASSERT_EQ(d3d, VVideo::GetD3DInstance());
    const auto check = [d3d](D3DMULTISAMPLE_TYPE type) {
        return d3d->CheckDeviceMultiSampleType(D3DADAPTER_DEFAULT, D3DDEVTYPE_HAL, D3DFMT_A16B16G16R16F, true, type,
                                               nullptr);
    };
    EXPECT_EQ(check(D3DMULTISAMPLE_4_SAMPLES), D3D_OK);
    EXPECT_NE(check(D3DMULTISAMPLE_8_SAMPLES), D3D_OK);
    VisNullRenderer_cl::GetInstance().SetMaxSampleCount(0);
    EXPECT_NE(check(D3DMULTISAMPLE_2_SAMPLES), D3D_OK);
    // Restores the limit the first checks rely on. It also means the refusal below comes from
    // adapter index 1, as two samples are allowed again.
    VisNullRenderer_cl::GetInstance().SetMaxSampleCount(4);
    EXPECT_EQ(d3d->CheckDeviceMultiSampleType(1, D3DDEVTYPE_HAL, D3DFMT_A16B16G16R16F, true, D3DMULTISAMPLE_2_SAMPLES,
                                              nullptr),
              D3DERR_INVALIDCALL);
}

TEST(VVideoTest, ChangeScreenResolutionRecordsTheModeAndRefusesEmptySizes) {
    VisVideo_cl video;
    EXPECT_FALSE(video.ChangeScreenResolution(0, 600, true, 60));
    EXPECT_TRUE(video.GetModeChanges().empty());
    EXPECT_TRUE(video.ChangeScreenResolution(800, 600, true, 60));
    // One entry shows that the refused call with width 0 was not recorded.
    ASSERT_EQ(video.GetModeChanges().size(), 1u);
    EXPECT_TRUE(video.IsFullscreen());
    EXPECT_EQ(video.GetRefreshRate(), 60);
}

TEST(VVideoTest, AnRgbUploadIsFormatThreeAndAThumbnailNameNeedNotBeUnique) {
    VSmartPtr<VTextureObject> first = Vision::TextureManager.CreateEmpty2DTextureObject("<thumb>", 2, 1);
    VSmartPtr<VTextureObject> second = Vision::TextureManager.CreateEmpty2DTextureObject("<thumb>", 2, 1);
    EXPECT_NE(first.GetPtr(), second.GetPtr());
    // Two pixels in one row at three bytes each make the six bytes.
    const uint8_t pixels[6] = {1, 2, 3, 4, 5, 6};
    EXPECT_TRUE(Vision::TextureManager.UploadTexture2D(first, pixels, 3));
    EXPECT_EQ(first->GetTextureFormat(), 3);
    EXPECT_EQ(VTextureObject::GetColorDepthFromTextureFormat(3), 24);
    EXPECT_EQ(first->GetLevelData(0), (std::vector<uint8_t>{1, 2, 3, 4, 5, 6}));
    // Not every format number is accepted; an upload with 9 is refused.
    EXPECT_FALSE(Vision::TextureManager.UploadTexture2D(second, pixels, 9));
    first->SetResourceFlag(0x200);
    EXPECT_EQ(first->GetResourceFlags(), 0x200u);
    Vision::TextureManager.PurgeAll();
}

} // namespace
