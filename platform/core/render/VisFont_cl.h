#pragma once

#include <platform/base/VRefCounter.h>
#include <platform/core/math/hkvVec2.h>
#include <platform/core/render/IVRenderInterface.h>
#include <platform/core/render/VColorRef.h>
#include <platform/core/render/VTextureObject.h>

#include <cstdint>
#include <map>
#include <string>
#include <vector>

class IVRender2DInterface;

// A bitmap font: a BMFont text file (".fnt") and its page images, or the built-in font. Texts are ISO-8859-15
// bytes; each byte is mapped to its Unicode code point, the font's char ids.
class VisFont_cl : public VRefCounter {
public:
    struct Glyph {
        int m_iX = 0, m_iY = 0, m_iWidth = 0, m_iHeight = 0;
        int m_iXOffset = 0, m_iYOffset = 0, m_iXAdvance = 0;
        int m_iPage = 0;
    };
    // One glyph placed on the screen, with its page's texture coordinates.
    struct PlacedGlyph {
        float m_x1, m_y1, m_x2, m_y2;
        float m_u1, m_v1, m_u2, m_v2;
        int m_iPage;
    };

    explicit VisFont_cl(std::string filename) : m_filename(std::move(filename)) {}

    const char* GetFilename() const { return m_filename.c_str(); }

    // Parses a BMFont text file. The page names are kept relative to the file's folder; the pages are loaded by
    // LoadPages. False, with the reason, for a file that is no BMFont text.
    bool ParseText(const std::string& text, std::string& error);
    // Page images through the texture manager (the white texture, and its log line, for one that is missing).
    void LoadPages();
    // The built-in font: printable ASCII drawn from stb_easy_font's strokes, other bytes as '?'.
    void MakeBuiltIn();

    // The size of the text (the first iCharCount bytes, all for -1) at scale 1: its widest line, and the line
    // height times the lines. False for a null text.
    bool GetTextDimension(const char* szText, VRectanglef& dimension, int iCharCount = -1) const;
    // Prints through the 2D interface (a "fonttext" item with the text, the font's file name and the rectangle
    // it covers), at the top left position, scaled, clipped to the rectangle when one is given.
    void PrintText(IVRender2DInterface* pRenderer, const hkvVec2& position, const char* szText, VColorRef color,
                   const VSimpleRenderState_t& state = VSimpleRenderState_t(VIS_TRANSP_ALPHA), float fScale = 1.0f,
                   const VRectanglef* pClipRect = nullptr) const;

    // For the renderers: the glyphs of the text placed from the top left position.
    void LayoutText(const char* szText, float fX, float fY, float fScale, std::vector<PlacedGlyph>& glyphs) const;
    int GetPageCount() const { return static_cast<int>(m_pages.size()); }
    VTextureObject* GetPageTexture(int iPage) const;
    const std::vector<std::string>& GetPageNames() const { return m_pageNames; }
    int GetLineHeight() const { return m_iLineHeight; }
    int GetSize() const { return m_iSize; }
    const Glyph* GetGlyph(uint32_t uiCodePoint) const;

    // The Unicode code point of an ISO-8859-15 byte.
    static uint32_t CodePointOfLatin9(unsigned char c);

private:
    std::string m_filename;
    int m_iSize = 0;
    int m_iLineHeight = 0;
    int m_iBase = 0;
    int m_iScaleW = 1, m_iScaleH = 1;
    std::vector<std::string> m_pageNames;
    std::vector<VSmartPtr<VTextureObject>> m_pages;
    std::map<uint32_t, Glyph> m_glyphs;
};
