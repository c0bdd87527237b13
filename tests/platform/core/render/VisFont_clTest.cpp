/*
 * Parses a BMFont text description held in memory, then checks text measuring, glyph layout and
 * the refusal of malformed input. The last test asks a font manager for a file that does not exist
 * and follows the built-in replacement through to the text item it leaves in the null renderer's
 * 2D draw list.
 */
#include "support/TestEnvironment.h"

#include <platform/core/app/VisEngineLog_cl.h>
#include <platform/core/app/VisFile_cl.h>
#include <platform/core/render/IVRender2DInterface.h>
#include <platform/core/render/VisFontResourceManager_cl.h>
#include <platform/core/render/VisNullRenderer_cl.h>
#include <platform/core/render/VisRenderLoopHelper_cl.h>

#include <gtest/gtest.h>

namespace {

// The 64 x 32 page holds three glyphs: 65 is 'A' with advance 11, 8364 the euro sign with 9, and
// 63 '?' with 7. The expected sizes below are built from these advances and the line height of 26.
const char* const kFont = "info face=\"Test\" size=22 bold=0\n"
                          "common lineHeight=26 base=21 scaleW=64 scaleH=32 pages=1 packed=0\n"
                          "page id=0 file=\"Test_22_0.png\"\n"
                          "chars count=3\n"
                          "char id=65 x=0 y=0 width=10 height=12 xoffset=1 yoffset=2 xadvance=11 page=0 chnl=15\n"
                          "char id=8364 x=10 y=0 width=8 height=12 xoffset=0 yoffset=2 xadvance=9 page=0 chnl=15\n"
                          "char id=63 x=20 y=0 width=6 height=12 xoffset=0 yoffset=2 xadvance=7 page=0 chnl=15\n"
                          "kernings count=0\n";

TEST(VisFontTest, ParsesBMFontTextAndMeasuresLatin9Bytes) {
    std::string error;
    VSmartPtr<VisFont_cl> spFont = VisFontResourceManager_cl::ParseFont("gui\\fonts\\Test_22.fnt", kFont, error);
    ASSERT_TRUE(spFont) << error;
    EXPECT_EQ(spFont->GetSize(), 22);
    EXPECT_EQ(spFont->GetLineHeight(), 26);
    ASSERT_EQ(spFont->GetPageNames().size(), 1u);
    EXPECT_EQ(spFont->GetPageNames()[0], "Test_22_0.png");
    VRectanglef size;
    // 0xA4 is the euro sign in ISO-8859-15; an unknown byte falls back to '?'.
    ASSERT_TRUE(spFont->GetTextDimension("A\xA4Z", size));
    // 'A' adds 11, the euro sign 9, and 'Z', which has no glyph, the 7 of '?': 27 in all.
    EXPECT_EQ(size.GetSizeX(), 11.0f + 9.0f + 7.0f);
    EXPECT_EQ(size.GetSizeY(), 26.0f);
    ASSERT_TRUE(spFont->GetTextDimension("AA\nA", size));
    // The width is that of the widest line, 2 * 11 = 22, and the height counts both lines, 2 * 26
    // = 52.
    EXPECT_EQ(size.GetSizeX(), 22.0f);
    EXPECT_EQ(size.GetSizeY(), 52.0f);
    ASSERT_TRUE(spFont->GetTextDimension("AAAA", size, 1));
    // The third argument limits how many characters are measured, so one 'A' of the four counts.
    EXPECT_EQ(size.GetSizeX(), 11.0f);
    EXPECT_FALSE(spFont->GetTextDimension(nullptr, size));

    std::vector<VisFont_cl::PlacedGlyph> glyphs;
    spFont->LayoutText("AA", 100, 50, 2.0f, glyphs);
    ASSERT_EQ(glyphs.size(), 2u);
    // At scale 2 the first advance moves the pen by 11 * 2 = 22 and the glyph's xoffset adds 1 *
    // 2, giving 124.
    EXPECT_EQ(glyphs[1].m_x1, 100 + 22 + 2);
    EXPECT_EQ(glyphs[0].m_y1, 54);
    // Texture coordinates ignore the scale: the glyph's right edge at pixel 10 is divided by the
    // page width of 64.
    EXPECT_EQ(glyphs[0].m_u2, 10.0f / 64.0f);
}

TEST(VisFontTest, RefusesDamagedFiles) {
    // Each row pairs a broken text with a fragment of the expected error. With pages=1 only page 0
    // exists, so page=3 is refused, and a page file may neither climb out with ".." nor be an
    // absolute path.
    const struct {
        const char* m_text;
        const char* m_reason;
    } cases[] = {
        {"info size=10\n", "no common line"},
        {"common lineHeight=10 scaleW=8 scaleH=8 pages=0\n", "bad common line"},
        {"common lineHeight=10 scaleW=8 scaleH=8 pages=1\nchar id=65 x=0 y=0 width=1 height=1 page=3\n",
         "bad char line"},
        {"common lineHeight=10 scaleW=8 scaleH=8 pages=1\npage id=0 file=\"../../etc/x.png\"\n", "outside"},
        {"common lineHeight=10 scaleW=8 scaleH=8 pages=1\npage id=0 file=\"/x.png\"\n", "outside"},
        {"common lineHeight=10 scaleW=8 scaleH=8 pages=1\n", "a page has no file"},
        {"common lineHeight=x scaleW=8 scaleH=8 pages=1\n", "bad common line"},
        {"common lineHeight=\"10 scaleW=8\n", "key=value"},
    };
    for (const auto& c : cases) {
        std::string error;
        EXPECT_FALSE(VisFontResourceManager_cl::ParseFont("bad.fnt", c.m_text, error)) << c.m_text;
        EXPECT_NE(error.find(c.m_reason), std::string::npos) << c.m_text << " gave: " << error;
    }
}

TEST(VisFontTest, AFontThatCannotBeLoadedIsTheBuiltInOneWithOneLogLineAndPrintsAsFontText) {
    Vision::GetEngineLog().Clear();
    // A manager of its own starts with no memory of earlier requests, so the count of log lines
    // below is exact.
    VisFontResourceManager_cl fonts;
    VisFont_cl* pFont = fonts.LoadFont("gui\\fonts\\Missing_22.fnt");
    EXPECT_EQ(pFont, fonts.GetBuiltInFont());
    // Case and slash direction do not matter in a font path: this is the same request again, so it
    // gives the same font and adds no second log line.
    EXPECT_EQ(fonts.LoadFont("GUI/fonts/missing_22.fnt"), pFont);
    ASSERT_EQ(Vision::GetEngineLog().GetLines().size(), 1u);
    EXPECT_NE(Vision::GetEngineLog().GetLines()[0].find("Font 'gui\\fonts\\Missing_22.fnt' could not be loaded"),
              std::string::npos);
    VRectanglef size;
    ASSERT_TRUE(pFont->GetTextDimension("Hi", size));
    EXPECT_GT(size.GetSizeX(), 0.0f);

    VisDrawList_cl& list = VisNullRenderer_cl::GetInstance().GetCurrentDrawList();
    // The list is shared and may already hold items, so the check is for one more than before, not
    // for a total.
    const size_t before = list.Get2D().size();
    const VRectanglef clip(0, 0, 5, 5);
    pFont->PrintText(VisRenderLoopHelper_cl::BeginOverlayRendering(), hkvVec2(3, 4), "Hi", VColorRef(1, 2, 3),
                     VSimpleRenderState_t(VIS_TRANSP_ALPHA), 2.0f, &clip);
    VisRenderLoopHelper_cl::EndOverlayRendering();
    ASSERT_EQ(list.Get2D().size(), before + 1);
    const VisDrawList_cl::Item2D& item = list.Get2D().back();
    EXPECT_EQ(item.m_kind, "fonttext");
    EXPECT_EQ(item.m_text, "Hi");
    EXPECT_EQ(item.m_texture, "<builtin>");
    EXPECT_EQ(item.m_x1, 3.0f);
    // The right edge is the start x plus the measured width times the scale of 2.
    EXPECT_EQ(item.m_x2, 3.0f + size.GetSizeX() * 2.0f);
    EXPECT_TRUE(item.m_bClipped);
    EXPECT_EQ(item.m_clip[2], 5.0f);
    // Renders the frame so that the text item does not stay in the current list for later tests.
    VisNullRenderer_cl::GetInstance().RenderFrame();
}

} // namespace
