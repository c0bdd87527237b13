// Writes the game's bitmap fonts: for every ".fnt" name of the list, a BMFont text file and its one page image
// (white, coverage in alpha) beside it, rendered with FreeType from a TrueType face at the pixel size in the name.
// Names ending in "_bold" take the bold face. The output is the same, byte for byte, on every run.
//
// usage: tl_fontgen FONTS.txt REGULAR.ttf BOLD.ttf DATA_DIR

#include <ft2build.h>
#include FT_FREETYPE_H

#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#if defined(__GNUC__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#endif
#include <stb_image_write.h>

#include <platform/base/Latin9.h>
#if defined(__GNUC__)
#pragma GCC diagnostic pop
#endif

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Each usable list line is parsed into a font name and a size, and the matching one of two faces,
// opened once in main, renders it. The glyphs are collected in memory, sorted, placed on a square
// page that doubles until they fit, and then drawn into one RGBA image. The PNG is encoded in
// memory before either output file is opened. The faces are shared between lines and keep the
// pixel size last set, so MakeFont must set it before reading metrics or loading glyphs. A line
// that fails is reported and makes the exit status 1, but the lines after it still run.
constexpr int kMinSize = 4;
constexpr int kMaxSize = 256;
// Pages start at 64 pixels and double, so they are powers of two, and 4096 itself is still tried.
constexpr int kMaxPage = 4096;
// Empty pixels between glyphs, so that filtering never reaches a neighbour.
constexpr int kSpacing = 2;

// Filled by ParseName, which may have set the path, page file and bold flag already when it fails
// on the size; use it only after a true result.
struct FontName {
    std::string m_path;     // below the data folder, with forward slashes
    std::string m_pageFile; // beside it
    int m_iSize = 0;
    bool m_bBold = false;
};

// Only the text is lowered, so the ending must be passed in lower case. The cast is needed because
// tolower is undefined for negative char values other than EOF.
bool EndsWithNoCase(const std::string& text, const std::string& end) {
    if (text.size() < end.size())
        return false;
    for (size_t i = 0; i < end.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(text[text.size() - end.size() + i])) != end[i])
            return false;
    return true;
}

// "gui\fonts\Futura_T_OT_Demi_32_bold.fnt": 32 pixels, bold. False for a name without a size.
bool ParseName(const std::string& line, FontName& name, std::string& error) {
    std::string path = line;
    // Slashes are unified first, so that the checks below catch a leading backslash as well. The
    // search for ".." refuses two dots in a row anywhere, even inside a file name.
    std::replace(path.begin(), path.end(), '\\', '/');
    if (path.empty() || path[0] == '/' || path.find("..") != std::string::npos || !EndsWithNoCase(path, ".fnt")) {
        error = "'" + line + "' is no .fnt name below the data folder";
        return false;
    }
    std::string stem = path.substr(0, path.size() - 4);
    const size_t slash = stem.rfind('/');
    std::string base = slash == std::string::npos ? stem : stem.substr(slash + 1);
    name.m_path = path;
    // The page name is built before "_bold" is cut from the base, so a regular and a bold font of
    // one size get different images: "Demi_32_0.png" and "Demi_32_bold_0.png".
    name.m_pageFile = base + "_0.png";
    name.m_bBold = EndsWithNoCase(base, "_bold");
    if (name.m_bBold)
        base.resize(base.size() - 5);
    // After the cut, "Futura_T_OT_Demi_32" yields "32". A name without an underscore yields an
    // empty number and fails the next check.
    const size_t underscore = base.rfind('_');
    const std::string number = underscore == std::string::npos ? std::string() : base.substr(underscore + 1);
    // Three digits at most keep atoi far from overflow, and the digit test rules out signs and
    // spaces. The range is checked afterwards.
    if (number.empty() || number.size() > 3 ||
        !std::all_of(number.begin(), number.end(), [](char c) { return c >= '0' && c <= '9'; })) {
        error = "'" + line + "' has no pixel size in its name";
        return false;
    }
    name.m_iSize = std::atoi(number.c_str());
    if (name.m_iSize < kMinSize || name.m_iSize > kMaxSize) {
        error = "'" + line + "' asks for a size outside " + std::to_string(kMinSize) + ".." + std::to_string(kMaxSize);
        return false;
    }
    return true;
}

// Coverage holds one byte per pixel in rows of exactly m_iWidth bytes, without padding. A blank
// glyph such as the space has no coverage but keeps its entry for the advance.
struct Glyph {
    uint32_t m_uiId = 0;
    int m_iWidth = 0, m_iHeight = 0;
    int m_iXOffset = 0, m_iYOffset = 0, m_iXAdvance = 0;
    int m_iX = 0, m_iY = 0;
    std::vector<uint8_t> m_coverage;
};

// Shelves left to right, top to bottom, in code-point order; false when the page is too small.
bool Pack(std::vector<Glyph>& glyphs, int iPage) {
    // Every attempt starts afresh and overwrites the positions, so the same glyphs can be packed
    // again on a larger page. On a 64 pixel page, a first glyph 30 wide sits at x = 2 and moves x
    // to 34; a second one would need 34 + 30 + 2 = 66, so it opens a new shelf.
    int x = kSpacing, y = kSpacing, shelf = 0;
    for (Glyph& g : glyphs) {
        // A new shelf cannot help a glyph wider than the page, so this is tested before wrapping.
        if (g.m_iWidth + 2 * kSpacing > iPage)
            return false;
        if (x + g.m_iWidth + kSpacing > iPage) {
            x = kSpacing;
            y += shelf + kSpacing;
            shelf = 0;
        }
        g.m_iX = x;
        g.m_iY = y;
        x += g.m_iWidth + kSpacing;
        shelf = std::max(shelf, g.m_iHeight);
    }
    // The height needs testing only once, because y never decreases and the last shelf includes
    // its tallest glyph.
    return y + shelf + kSpacing <= iPage;
}

// Callback for stb_image_write; the context is the string that collects the PNG, and appending
// lets the data arrive in several pieces.
void WritePng(void* context, void* data, int size) {
    static_cast<std::string*>(context)->append(static_cast<const char*>(data), static_cast<size_t>(size));
}

bool WriteFile(const std::filesystem::path& path, const std::string& bytes, std::string& error) {
    std::error_code ec;
    // The error code is not looked at here: if the folder cannot be made, opening the file fails
    // and the stream test below reports it.
    std::filesystem::create_directories(path.parent_path(), ec);
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // Closing before the test matters, since buffered bytes may reach the disk only now and a
    // failure then sets the stream's state.
    out.close();
    if (!out) {
        error = "cannot write " + path.string();
        return false;
    }
    return true;
}

bool MakeFont(FT_Face face, const char* szFaceName, const FontName& name, const std::filesystem::path& dataDir,
              std::string& error) {
    // A width of 0 means the same as the height. The metrics below belong to the size set here.
    if (FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(name.m_iSize)) != 0) {
        error = "the face has no size " + std::to_string(name.m_iSize);
        return false;
    }
    // FreeType gives these in 64ths of a pixel; adding 63 before the shift rounds up, so 80 (1.25
    // pixels) becomes 143 >> 6 = 2.
    const int iBase = static_cast<int>((face->size->metrics.ascender + 63) >> 6);
    const int iLineHeight = static_cast<int>((face->size->metrics.height + 63) >> 6);
    std::vector<Glyph> glyphs;
    for (unsigned int byte = 0x20; byte <= 0xFF; ++byte) {
        // Skips DEL and the control codes 0x80 to 0x9F, which have no picture.
        if (byte >= 0x7F && byte < 0xA0)
            continue;
        const uint32_t uiCodePoint = CodePointOfLatin9(static_cast<unsigned char>(byte));
        // Index 0 is the face's missing-glyph picture; such characters are left out of the font
        // instead of getting that box.
        if (FT_Get_Char_Index(face, uiCodePoint) == 0)
            continue;
        if (FT_Load_Char(face, uiCodePoint, FT_LOAD_RENDER | FT_LOAD_TARGET_NORMAL) != 0) {
            error = "glyph " + std::to_string(uiCodePoint) + " cannot be rendered";
            return false;
        }
        // The slot belongs to the face and is overwritten by the next FT_Load_Char, so the pixels
        // are copied into the Glyph within this pass.
        const FT_GlyphSlot slot = face->glyph;
        const FT_Bitmap& bitmap = slot->bitmap;
        if (bitmap.pixel_mode != FT_PIXEL_MODE_GRAY && bitmap.rows > 0) {
            error = "glyph " + std::to_string(uiCodePoint) + " is not a grey bitmap";
            return false;
        }
        Glyph g;
        g.m_uiId = uiCodePoint;
        g.m_iWidth = static_cast<int>(bitmap.width);
        g.m_iHeight = static_cast<int>(bitmap.rows);
        g.m_iXOffset = slot->bitmap_left;
        // bitmap_top counts upwards from the baseline, while the file wants the distance down from
        // the top of the line: base 26 and top 20 give 6.
        g.m_iYOffset = iBase - slot->bitmap_top;
        // The advance is rounded to the nearest pixel: 672 (10.5 pixels) becomes 704 >> 6 = 11.
        g.m_iXAdvance = static_cast<int>((slot->advance.x + 32) >> 6);
        g.m_coverage.resize(static_cast<size_t>(g.m_iWidth) * static_cast<size_t>(g.m_iHeight));
        // Copied row by row because the bitmap's pitch can be larger than its width.
        for (int row = 0; row < g.m_iHeight; ++row)
            std::copy_n(bitmap.buffer + static_cast<ptrdiff_t>(row) * bitmap.pitch, g.m_iWidth,
                        g.m_coverage.begin() + static_cast<ptrdiff_t>(row) * g.m_iWidth);
        glyphs.push_back(std::move(g));
    }
    // Byte order is not code-point order: Latin-9 has the euro sign, U+20AC, at byte 0xA4. The
    // sort fixes both the packing order and the order of the char lines.
    std::sort(glyphs.begin(), glyphs.end(), [](const Glyph& a, const Glyph& b) { return a.m_uiId < b.m_uiId; });
    int iPage = 64;
    while (!Pack(glyphs, iPage)) {
        iPage *= 2;
        if (iPage > kMaxPage) {
            error = "the glyphs do not fit on one page";
            return false;
        }
    }

    // White everywhere, so that filtered edges keep the text's colour; the coverage is the alpha.
    std::vector<uint8_t> pixels(static_cast<size_t>(iPage) * static_cast<size_t>(iPage) * 4, 0);
    for (size_t i = 0; i < pixels.size(); i += 4)
        pixels[i] = pixels[i + 1] = pixels[i + 2] = 255;
    // Only the alpha byte is written. On a 64 pixel page, the pixel at x = 2, y = 2 has its alpha
    // at (2 * 64 + 2) * 4 + 3 = 523.
    for (const Glyph& g : glyphs)
        for (int row = 0; row < g.m_iHeight; ++row)
            for (int col = 0; col < g.m_iWidth; ++col)
                pixels[(static_cast<size_t>(g.m_iY + row) * static_cast<size_t>(iPage) + static_cast<size_t>(g.m_iX) +
                        static_cast<size_t>(col)) *
                           4 +
                       3] =
                    g.m_coverage[static_cast<size_t>(row) * static_cast<size_t>(g.m_iWidth) + static_cast<size_t>(col)];
    std::string png;
    if (!stbi_write_png_to_func(WritePng, &png, iPage, iPage, 4, pixels.data(), iPage * 4)) {
        error = "the page image cannot be encoded";
        return false;
    }

    std::ostringstream fnt;
    fnt << "info face=\"" << szFaceName << "\" size=" << name.m_iSize << " bold=" << (name.m_bBold ? 1 : 0)
        << " italic=0 charset=\"\" unicode=1 stretchH=100 smooth=1 aa=1 padding=0,0,0,0 spacing=" << kSpacing << ","
        << kSpacing << "\n";
    fnt << "common lineHeight=" << iLineHeight << " base=" << iBase << " scaleW=" << iPage << " scaleH=" << iPage
        << " pages=1 packed=0\n";
    fnt << "page id=0 file=\"" << name.m_pageFile << "\"\n";
    fnt << "chars count=" << glyphs.size() << "\n";
    for (const Glyph& g : glyphs)
        fnt << "char id=" << g.m_uiId << " x=" << g.m_iX << " y=" << g.m_iY << " width=" << g.m_iWidth
            << " height=" << g.m_iHeight << " xoffset=" << g.m_iXOffset << " yoffset=" << g.m_iYOffset
            << " xadvance=" << g.m_iXAdvance << " page=0 chnl=15\n";

    const std::filesystem::path fntPath = dataDir / name.m_path;
    return WriteFile(fntPath, fnt.str(), error) && WriteFile(fntPath.parent_path() / name.m_pageFile, png, error);
}

std::string FaceName(FT_Face face) {
    // Either name may be null in FreeType. "Book" and "Regular" are dropped, while a style such as
    // "Bold" is appended after a space.
    std::string family = face->family_name ? face->family_name : "";
    const std::string style = face->style_name ? face->style_name : "";
    if (!style.empty() && style != "Book" && style != "Regular")
        family += " " + style;
    // Quotes would end the info line's value.
    family.erase(std::remove(family.begin(), family.end(), '"'), family.end());
    return family;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 5) {
        std::fprintf(stderr, "usage: tl_fontgen FONTS.txt REGULAR.ttf BOLD.ttf DATA_DIR\n");
        return 2;
    }
    std::ifstream list(argv[1]);
    if (!list) {
        std::fprintf(stderr, "tl_fontgen: cannot read %s\n", argv[1]);
        return 1;
    }
    FT_Library library = nullptr;
    if (FT_Init_FreeType(&library) != 0) {
        std::fprintf(stderr, "tl_fontgen: FreeType cannot start\n");
        return 1;
    }
    // Index 0 is the regular face and 1 the bold one, in the order of the arguments.
    FT_Face faces[2] = {nullptr, nullptr};
    for (int i = 0; i < 2; ++i)
        if (FT_New_Face(library, argv[2 + i], 0, &faces[i]) != 0) {
            std::fprintf(stderr, "tl_fontgen: cannot open the face %s\n", argv[2 + i]);
            // Closing the library also releases a face that was opened before the failure.
            FT_Done_FreeType(library);
            return 1;
        }
    const std::string faceNames[2] = {FaceName(faces[0]), FaceName(faces[1])};
    int status = 0;
    std::string line;
    int iLine = 0;
    while (std::getline(list, line)) {
        ++iLine;
        line.erase(std::remove(line.begin(), line.end(), '\r'), line.end());
        const size_t first = line.find_first_not_of(" \t");
        if (first == std::string::npos || line[first] == '#')
            continue;
        line = line.substr(first, line.find_last_not_of(" \t") - first + 1);
        FontName name;
        std::string error;
        // The face is touched only when the name parsed, and error holds the message of whichever
        // step failed.
        if (!ParseName(line, name, error) ||
            !MakeFont(faces[name.m_bBold ? 1 : 0], faceNames[name.m_bBold ? 1 : 0].c_str(), name,
                      std::filesystem::path(argv[4]), error)) {
            std::fprintf(stderr, "tl_fontgen: %s line %d: %s\n", argv[1], iLine, error.c_str());
            status = 1;
        }
    }
    FT_Done_Face(faces[0]);
    FT_Done_Face(faces[1]);
    FT_Done_FreeType(library);
    return status;
}
