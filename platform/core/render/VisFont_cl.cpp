/*
 * Turns a text font description into glyph records and page names, then measures text, lays it out
 * or records it for drawing. ParseText has to succeed before LoadPages, which turns the page names
 * into textures; MakeBuiltIn fills the same fields without a file. Text bytes are read as Latin-9
 * and mapped to code points, and measuring and layout share GetGlyph, so both treat missing
 * characters alike. PrintText adds a single item to the null renderer's current draw list, while
 * LayoutText produces the separate glyph quads.
 */
#include <platform/core/render/VisFont_cl.h>

#include <platform/base/Latin9.h>

#include <platform/base/VFileHelper.h>
#include <platform/core/render/IVRender2DInterface.h>
#include <platform/core/render/VisDrawList_cl.h>
#include <platform/core/render/VisNullRenderer_cl.h>
#include <platform/core/render/VisTextureManager_cl.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <sstream>

#if defined(__GNUC__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#endif
#include <stb_easy_font.h>
#if defined(__GNUC__)
#pragma GCC diagnostic pop
#endif

namespace {
// Bounds that no real font comes near; they keep a damaged file from asking for absurd amounts.
constexpr int kMaxPages = 64;
// Sums such as m_iX + m_iWidth therefore stay at or below 32768, far from int overflow.
constexpr int kMaxCoordinate = 16384;
constexpr uint32_t kMaxCodePoint = 0x10FFFF;

// key=value pairs of one line after its tag; values may be quoted.
bool ParsePairs(const std::string& line, size_t start, std::map<std::string, std::string>& pairs) {
    size_t i = start;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t' || line[i] == '\r'))
            ++i;
        if (i >= line.size())
            break;
        const size_t keyStart = i;
        while (i < line.size() && line[i] != '=' && line[i] != ' ' && line[i] != '\t')
            ++i;
        const std::string key = line.substr(keyStart, i - keyStart);
        // The '=' has to follow the key directly: "id=5" passes, while "id =5" or a bare word
        // fails the line.
        if (i >= line.size() || line[i] != '=')
            return false;
        ++i;
        std::string value;
        if (i < line.size() && line[i] == '"') {
            // Quoted values may contain blanks, so file="my font.png" stays one value. There is no
            // escape for a quote inside.
            const size_t end = line.find('"', i + 1);
            if (end == std::string::npos)
                return false;
            value = line.substr(i + 1, end - i - 1);
            i = end + 1;
        } else {
            const size_t valueStart = i;
            while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r')
                ++i;
            value = line.substr(valueStart, i - valueStart);
        }
        // A repeated key keeps its last value. An empty value such as "x=" is stored and later
        // refused by Number.
        pairs[key] = value;
    }
    return true;
}

bool Number(const std::map<std::string, std::string>& pairs, const char* szKey, int iMin, int iMax, int& value,
            bool bRequired = true) {
    auto it = pairs.find(szKey);
    // A missing optional key counts as success and leaves value untouched, so the caller's default
    // survives. A key that is present but malformed fails even when it is optional.
    if (it == pairs.end())
        return !bRequired;
    const char* text = it->second.c_str();
    char* end = nullptr;
    // strtol sets errno on overflow but never resets it, so an older error would otherwise reject
    // a good number.
    errno = 0;
    const long parsed = std::strtol(text, &end, 10);
    // Refuses text without digits, trailing characters as in "12px", overflow of long and values
    // outside iMin to iMax.
    if (end == text || *end != '\0' || errno != 0 || parsed < iMin || parsed > iMax)
        return false;
    value = static_cast<int>(parsed);
    return true;
}
} // namespace

// The leading :: picks the free function; without it this member would call itself endlessly.
uint32_t VisFont_cl::CodePointOfLatin9(unsigned char c) { return ::CodePointOfLatin9(c); }

// Reads the description line by line, writing straight into the members. After a false return the
// font may be half filled, so it should be dropped, as ParseFont does.
bool VisFont_cl::ParseText(const std::string& text, std::string& error) {
    std::istringstream lines(text);
    std::string line;
    bool bCommon = false;
    int iPageCount = 0;
    int iLine = 0;
    m_glyphs.clear();
    m_pageNames.clear();
    while (std::getline(lines, line)) {
        // Counted before blank lines are skipped, so the numbers in error messages match the file.
        ++iLine;
        const size_t tagEnd = line.find_first_of(" \t\r");
        const std::string tag = line.substr(0, tagEnd);
        // The tag has to start in the first column; a line that is empty or begins with a blank is
        // ignored.
        if (tag.empty())
            continue;
        std::map<std::string, std::string> pairs;
        // Pairs are parsed before the tag is looked at, so a malformed line fails the file even
        // under a tag that is not used.
        if (tagEnd != std::string::npos && !ParsePairs(line, tagEnd, pairs)) {
            error = "line " + std::to_string(iLine) + " is not a list of key=value pairs";
            return false;
        }
        const std::string where = "line " + std::to_string(iLine) + ": ";
        if (tag == "info") {
            int iSize = 0;
            if (!Number(pairs, "size", -kMaxCoordinate, kMaxCoordinate, iSize, false)) {
                error = where + "bad size";
                return false;
            }
            // The size may be given as negative; size=-16 is stored as 16.
            m_iSize = std::abs(iSize);
        } else if (tag == "common") {
            // The texture sizes start at 1 because LayoutText divides by them.
            if (!Number(pairs, "lineHeight", 0, kMaxCoordinate, m_iLineHeight) ||
                !Number(pairs, "base", 0, kMaxCoordinate, m_iBase, false) ||
                !Number(pairs, "scaleW", 1, kMaxCoordinate, m_iScaleW) ||
                !Number(pairs, "scaleH", 1, kMaxCoordinate, m_iScaleH) ||
                !Number(pairs, "pages", 1, kMaxPages, iPageCount)) {
                error = where + "bad common line";
                return false;
            }
            // One empty slot per page, to be filled by the page lines. That is why common has to
            // come before any page or char line.
            m_pageNames.assign(static_cast<size_t>(iPageCount), std::string());
            bCommon = true;
        } else if (tag == "page") {
            int iId = 0;
            auto file = pairs.find("file");
            // The id range keeps the index into m_pageNames valid: with pages=2 only 0 and 1 pass.
            if (!bCommon || !Number(pairs, "id", 0, iPageCount - 1, iId) || file == pairs.end() ||
                file->second.empty()) {
                error = where + "bad page line";
                return false;
            }
            // The normalised name is the one tested and stored. The test for ".." is broad and
            // also refuses a name like "a..b.png".
            const std::string name = VFileHelper::NormalizeSeparators(file->second);
            // Pages lie beside the font: no absolute names, no way up.
            if (name[0] == '/' || name.find("..") != std::string::npos) {
                error = where + "page file '" + file->second + "' is outside the font's folder";
                return false;
            }
            m_pageNames[static_cast<size_t>(iId)] = name;
        } else if (tag == "char") {
            int iId = 0;
            Glyph glyph;
            if (!bCommon || !Number(pairs, "id", 0, static_cast<int>(kMaxCodePoint), iId) ||
                !Number(pairs, "x", 0, kMaxCoordinate, glyph.m_iX) ||
                !Number(pairs, "y", 0, kMaxCoordinate, glyph.m_iY) ||
                !Number(pairs, "width", 0, kMaxCoordinate, glyph.m_iWidth) ||
                !Number(pairs, "height", 0, kMaxCoordinate, glyph.m_iHeight) ||
                !Number(pairs, "xoffset", -kMaxCoordinate, kMaxCoordinate, glyph.m_iXOffset, false) ||
                !Number(pairs, "yoffset", -kMaxCoordinate, kMaxCoordinate, glyph.m_iYOffset, false) ||
                !Number(pairs, "xadvance", -kMaxCoordinate, kMaxCoordinate, glyph.m_iXAdvance, false) ||
                !Number(pairs, "page", 0, iPageCount - 1, glyph.m_iPage, false)) {
                error = where + "bad char line";
                return false;
            }
            // When an id appears twice, the later char line replaces the earlier one.
            m_glyphs[static_cast<uint32_t>(iId)] = glyph;
        }
        // Other tags (chars, kernings, kerning) carry nothing drawn here.
    }
    if (!bCommon) {
        error = "no common line";
        return false;
    }
    // Page lines may come in any order, so gaps show only at the end: pages=2 with just page 0
    // leaves slot 1 empty and fails.
    for (const std::string& name : m_pageNames)
        if (name.empty()) {
            error = "a page has no file";
            return false;
        }
    return true;
}

void VisFont_cl::LoadPages() {
    m_pages.clear();
    std::string folder = VFileHelper::NormalizeSeparators(m_filename);
    const size_t slash = folder.rfind('/');
    // Keeps the trailing slash: "fonts/ui/a.fnt" gives "fonts/ui/", and a bare "a.fnt" gives an
    // empty folder.
    folder = slash == std::string::npos ? std::string() : folder.substr(0, slash + 1);
    // Pages are added in id order, so a glyph's m_iPage indexes m_pages directly.
    for (const std::string& name : m_pageNames)
        m_pages.push_back(Vision::TextureManager.Load2DTexture((folder + name).c_str()));
}

void VisFont_cl::MakeBuiltIn() {
    // A 16 x 6 grid of 8 x 12 cells for the bytes 32 .. 127.
    constexpr int kCellW = 8, kCellH = 12, kColumns = 16, kRows = 6;
    m_iScaleW = kCellW * kColumns;
    m_iScaleH = kCellH * kRows;
    m_iSize = 12;
    m_iLineHeight = kCellH;
    m_iBase = 9;
    // 128 x 72 pixels of four bytes, all zero, so whatever no quad covers stays transparent.
    std::vector<uint8_t> pixels(static_cast<size_t>(m_iScaleW) * m_iScaleH * 4, 0);
    for (int c = 32; c < 128; ++c) {
        // 'A' is 65, which is index 33: column 1 and row 2, so its cell starts at (8, 24).
        const int cellX = ((c - 32) % kColumns) * kCellW;
        const int cellY = ((c - 32) / kColumns) * kCellH;
        // Code 127 has no printable shape, so its cell shows a question mark.
        char text[2] = {static_cast<char>(c == 127 ? '?' : c), 0};
        unsigned char white[4] = {255, 255, 255, 255};
        // Room for 16 quads of four vertices with four floats each; stb_easy_font_print is given
        // the size and stops when the buffer is full.
        float vertices[4 * 4 * 16];
        const int quads = stb_easy_font_print(0.0f, 0.0f, text, white, vertices, sizeof(vertices));
        for (int q = 0; q < quads; ++q) {
            // Each vertex: x, y, z and a packed colour.
            const float* v = &vertices[q * 16];
            // Floats 0 and 1 are the first vertex, 8 and 9 the third, which is the opposite corner
            // of the quad.
            const int x1 = static_cast<int>(v[0]), y1 = static_cast<int>(v[1]);
            const int x2 = static_cast<int>(v[8]), y2 = static_cast<int>(v[9]);
            // Clipping to the cell keeps a shape from spilling into its neighbours in the grid.
            for (int y = std::max(0, y1); y < std::min(kCellH, y2); ++y)
                for (int x = std::max(0, x1); x < std::min(kCellW, x2); ++x)
                    std::memset(&pixels[((static_cast<size_t>(cellY + y) * m_iScaleW) + cellX + x) * 4], 255, 4);
        }
        Glyph glyph;
        glyph.m_iX = cellX;
        glyph.m_iY = cellY;
        glyph.m_iWidth = kCellW;
        glyph.m_iHeight = kCellH;
        // One pixel of extra spacing; the lower bound makes every character move the pen.
        glyph.m_iXAdvance = std::max(1, stb_easy_font_width(text)) + 1;
        m_glyphs[static_cast<uint32_t>(c)] = glyph;
    }
    VTextureObject* pPage = new VTextureObject("<builtin font>", m_iScaleW, m_iScaleH, 1, VTextureLoader_R8G8B8A8);
    pPage->UploadDataMipmap(0, pixels.data());
    m_pages.assign(1, pPage);
    m_pageNames.assign(1, "<builtin font>");
}

const VisFont_cl::Glyph* VisFont_cl::GetGlyph(uint32_t uiCodePoint) const {
    auto it = m_glyphs.find(uiCodePoint);
    if (it != m_glyphs.end())
        return &it->second;
    // Characters the font lacks are shown as '?'. The built-in font has no glyph above 127, so an
    // accented letter ends up here. The result is null only when '?' is missing as well.
    it = m_glyphs.find('?');
    return it != m_glyphs.end() ? &it->second : nullptr;
}

VTextureObject* VisFont_cl::GetPageTexture(int iPage) const {
    // Null also covers a font whose pages have not been loaded yet, since m_pages is then empty.
    return iPage >= 0 && iPage < static_cast<int>(m_pages.size()) ? m_pages[static_cast<size_t>(iPage)].GetPtr()
                                                                  : nullptr;
}

bool VisFont_cl::GetTextDimension(const char* szText, VRectanglef& dimension, int iCharCount) const {
    if (!szText)
        return false;
    // A negative count measures the whole string; otherwise strnlen stops at the count or the
    // terminator, whichever comes first.
    const size_t length = iCharCount < 0 ? std::strlen(szText) : strnlen(szText, static_cast<size_t>(iCharCount));
    float fWidest = 0.0f, fLine = 0.0f;
    int iLines = 1;
    for (size_t i = 0; i < length; ++i) {
        const unsigned char c = static_cast<unsigned char>(szText[i]);
        if (c == '\n') {
            fWidest = std::max(fWidest, fLine);
            fLine = 0.0f;
            ++iLines;
            continue;
        }
        // The width is the sum of the advances, not of the glyph boxes, and is unscaled.
        if (const Glyph* pGlyph = GetGlyph(CodePointOfLatin9(c)))
            fLine += static_cast<float>(pGlyph->m_iXAdvance);
    }
    fWidest = std::max(fWidest, fLine);
    // With advances 7 and 7 on the first line, 6 on the second and a line height of 12, the result
    // is 14 x 24. An empty string still has the height of one line.
    dimension = VRectanglef(0.0f, 0.0f, fWidest, static_cast<float>(m_iLineHeight * iLines));
    return true;
}

// Appends to glyphs without clearing it, so several texts can be gathered in one vector.
void VisFont_cl::LayoutText(const char* szText, float fX, float fY, float fScale,
                            std::vector<PlacedGlyph>& glyphs) const {
    if (!szText)
        return;
    float x = fX, y = fY;
    for (const char* p = szText; *p; ++p) {
        const unsigned char c = static_cast<unsigned char>(*p);
        if (c == '\n') {
            x = fX;
            y += static_cast<float>(m_iLineHeight) * fScale;
            continue;
        }
        const Glyph* pGlyph = GetGlyph(CodePointOfLatin9(c));
        if (!pGlyph)
            continue;
        // A glyph without area, such as a blank, yields no quad but still moves the pen below.
        if (pGlyph->m_iWidth > 0 && pGlyph->m_iHeight > 0) {
            PlacedGlyph placed;
            placed.m_x1 = x + static_cast<float>(pGlyph->m_iXOffset) * fScale;
            placed.m_y1 = y + static_cast<float>(pGlyph->m_iYOffset) * fScale;
            placed.m_x2 = placed.m_x1 + static_cast<float>(pGlyph->m_iWidth) * fScale;
            placed.m_y2 = placed.m_y1 + static_cast<float>(pGlyph->m_iHeight) * fScale;
            // Texture coordinates are fractions of the page size: the built-in 'A' at x 8 with
            // width 8 on a 128 wide page runs from 0.0625 to 0.125.
            placed.m_u1 = static_cast<float>(pGlyph->m_iX) / static_cast<float>(m_iScaleW);
            placed.m_v1 = static_cast<float>(pGlyph->m_iY) / static_cast<float>(m_iScaleH);
            placed.m_u2 = static_cast<float>(pGlyph->m_iX + pGlyph->m_iWidth) / static_cast<float>(m_iScaleW);
            placed.m_v2 = static_cast<float>(pGlyph->m_iY + pGlyph->m_iHeight) / static_cast<float>(m_iScaleH);
            placed.m_iPage = pGlyph->m_iPage;
            glyphs.push_back(placed);
        }
        x += static_cast<float>(pGlyph->m_iXAdvance) * fScale;
    }
}

void VisFont_cl::PrintText(IVRender2DInterface* pRenderer, const hkvVec2& position, const char* szText, VColorRef color,
                           const VSimpleRenderState_t& state, float fScale, const VRectanglef* pClipRect) const {
    if (!szText)
        return;
    VRectanglef size;
    // The result can be ignored because only null text makes it false, and that has been ruled
    // out.
    GetTextDimension(szText, size);
    VisDrawList_cl::Item2D item;
    item.m_kind = "fonttext";
    item.m_x1 = position.x;
    item.m_y1 = position.y;
    item.m_x2 = position.x + size.GetSizeX() * fScale;
    item.m_y2 = position.y + size.GetSizeY() * fScale;
    // Packed as 0xAARRGGBB. The unsigned casts matter because an alpha of 255 shifted by 24 does
    // not fit a signed int.
    item.m_color = (unsigned(color.a) << 24) | (unsigned(color.r) << 16) | (unsigned(color.g) << 8) | color.b;
    item.m_texture = m_filename;
    item.m_text = szText;
    item.m_iTransparency = state.m_iTransparency;
    item.m_iFlags = state.m_iFlags;
    // A plain pointer that takes no reference, so the font has to outlive any use of the item.
    item.m_pFont = this;
    item.m_fScale = fScale;
    VRectanglef clip;
    bool bClipped = pRenderer && pRenderer->GetScissorRect(clip);
    if (pClipRect) {
        // The text is limited to the overlap of both rectangles: a scissor from 0 to 100 and a
        // clip from 50 to 200 leave 50 to 100.
        clip = bClipped ? VRectanglef(std::max(clip.m_vMin.x, pClipRect->m_vMin.x),
                                      std::max(clip.m_vMin.y, pClipRect->m_vMin.y),
                                      std::min(clip.m_vMax.x, pClipRect->m_vMax.x),
                                      std::min(clip.m_vMax.y, pClipRect->m_vMax.y))
                        : *pClipRect;
        bClipped = true;
    }
    if ((item.m_bClipped = bClipped)) {
        item.m_clip[0] = clip.m_vMin.x;
        item.m_clip[1] = clip.m_vMin.y;
        // Rectangles that do not overlap give a maximum below the minimum: 0 to 10 against 20 to
        // 30 yields 20 and 10. Raising the maximum to 20 stores an empty rectangle instead of an
        // inverted one.
        item.m_clip[2] = std::max(clip.m_vMin.x, clip.m_vMax.x);
        item.m_clip[3] = std::max(clip.m_vMin.y, clip.m_vMax.y);
    }
    VisNullRenderer_cl::GetInstance().GetCurrentDrawList().Add2D(std::move(item));
}
