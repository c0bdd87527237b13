/*
 * Checks the fonts found in the build's data folder by loading them through a font manager, and
 * checks their generator by running it as a separate process. The fixture mounts that folder and
 * empties the shared engine log, so log lines seen later come from the test itself. File names
 * come from the same list the generator reads, which ties what was asked for to what can be
 * loaded. The last test needs no mounted folder: it feeds the generator bad lists and reads its
 * error output.
 */
#include "support/TestEnvironment.h"

#include <platform/core/app/VisEngineLog_cl.h>
#include <platform/core/app/VisFile_cl.h>
#include <platform/core/render/VisFontResourceManager_cl.h>
#include <platform/core/render/VisTextureManager_cl.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

// The fonts the build generates into the working folder from tools/fontgen/fonts.txt.
class GeneratedFontsTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_data = std::string(TL_BINARY_DIR) + "/game/data";
        ASSERT_TRUE(VisFile_cl::AddDataDirectory(m_data.c_str()));
        Vision::GetEngineLog().Clear();
    }

    void TearDown() override {
        m_fonts.PurgeAll();
        // Runs from the last index down, because removing an entry shifts those behind it, and
        // this way the indexes still to visit stay valid.
        for (int i = VisFile_cl::GetNumDataDirectories() - 1; i >= 0; --i)
            if (VisFile_cl::GetDataDirectory(i) == m_data)
                VisFile_cl::RemoveDataDirectory(i);
    }

    // Skips empty lines and lines whose first character is '#'. A list that can't be opened gives
    // an empty vector, not an error, so callers must check for names they expect.
    static std::vector<std::string> ListedFonts() {
        std::ifstream list(std::string(TL_SOURCE_DIR) + "/tools/fontgen/fonts.txt");
        std::vector<std::string> names;
        std::string line;
        while (std::getline(list, line))
            if (!line.empty() && line[0] != '#')
                names.push_back(line);
        return names;
    }

    std::string m_data;
    VisFontResourceManager_cl m_fonts;
};

// A missing file reads as an empty string, so two missing files would compare equal. Binary mode
// keeps line ends as they are on disk.
std::string ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

TEST_F(GeneratedFontsTest, EveryListedFontLoadsAtTheSizeInItsNameWithItsPage) {
    const std::vector<std::string> names = ListedFonts();
    // Without these names an empty list would let the loop over the names below pass without
    // loading anything.
    for (const char* required :
         {"gui\\fonts\\Arial_22.fnt", "fonts\\Arial_22.fnt", "gui\\fonts\\Futura_T_OT_Demi_60_bold.fnt"})
        EXPECT_NE(std::find(names.begin(), names.end(), required), names.end()) << required;
    // The expected sizes are written out by hand. The size is the number in the name even when a
    // suffix follows it: "Demi_32_bold" gives 32.
    const struct {
        const char* m_name;
        int m_iSize;
    } sizes[] = {{"gui\\fonts\\Arial_22.fnt", 22},
                 {"fonts\\Arial_22.fnt", 22},
                 {"gui\\fonts\\Futura_T_OT_Demi_25.fnt", 25},
                 {"gui\\fonts\\Futura_T_OT_Demi_32_bold.fnt", 32}};
    for (const auto& c : sizes)
        EXPECT_EQ(m_fonts.LoadFont(c.m_name)->GetSize(), c.m_iSize) << c.m_name;
    for (const std::string& name : names) {
        VisFont_cl* pFont = m_fonts.LoadFont(name.c_str());
        // Getting the built-in font back counts as a failed load. The page count is asserted
        // before page 0 is used.
        ASSERT_NE(pFont, m_fonts.GetBuiltInFont()) << name;
        ASSERT_EQ(pFont->GetPageCount(), 1) << name;
        EXPECT_NE(pFont->GetPageTexture(0), Vision::TextureManager.GetPlainWhiteTexture()) << name;
        EXPECT_GT(pFont->GetPageTexture(0)->GetTextureWidth(), 1) << name;
        EXPECT_GT(pFont->GetLineHeight(), pFont->GetSize()) << name;
    }
    EXPECT_TRUE(Vision::GetEngineLog().GetLines().empty());
}

// The glyph of '?' stands for a missing character, so a character counts as present when its glyph
// pointer differs from that one.
TEST_F(GeneratedFontsTest, EveryLatin9CharacterHasItsOwnGlyph) {
    VisFont_cl* pFont = m_fonts.LoadFont("gui\\fonts\\Arial_22.fnt");
    const VisFont_cl::Glyph* pQuestion = pFont->GetGlyph('?');
    ASSERT_NE(pQuestion, nullptr);
    // The counter is wider than a byte, since an unsigned char would wrap from 0xFF to 0 and never
    // end the loop.
    for (unsigned int byte = 0x20; byte <= 0xFF; ++byte) {
        // Leaves out '?' itself and the control codes 0x7F to 0x9F, so 190 of the 224 values are
        // checked.
        if (byte == '?' || (byte >= 0x7F && byte < 0xA0))
            continue;
        const uint32_t uiCodePoint = VisFont_cl::CodePointOfLatin9(static_cast<unsigned char>(byte));
        EXPECT_NE(pFont->GetGlyph(uiCodePoint), pQuestion) << "byte " << byte;
    }
    // The euro sign, not the Latin-1 currency sign, at 0xA4.
    EXPECT_NE(pFont->GetGlyph(0x20AC), pQuestion);
    VRectanglef regular, bold;
    ASSERT_TRUE(m_fonts.LoadFont("gui\\fonts\\Futura_T_OT_Demi_24.fnt")->GetTextDimension("Throwline", regular));
    ASSERT_TRUE(m_fonts.LoadFont("gui\\fonts\\Futura_T_OT_Demi_24_bold.fnt")->GetTextDimension("Throwline", bold));
    // Nine letters must measure more than 72, an average above 8 each, which a text measured as
    // empty would not reach.
    EXPECT_GT(regular.GetSizeX(), 24.0f * 3);
    EXPECT_GT(bold.GetSizeX(), regular.GetSizeX()) << "the bold face is wider";
}

TEST_F(GeneratedFontsTest, TheGeneratorWritesTheSameBytesOnEveryRun) {
    const std::string out = tltest::MakeTempDir("fontgen");
    const std::string command = std::string(TL_FONTGEN) + " '" + TL_SOURCE_DIR + "/tools/fontgen/fonts.txt' " +
                                TL_FONT_REGULAR + " " + TL_FONT_BOLD + " '" + out + "'";
    ASSERT_EQ(std::system(command.c_str()), 0);
    for (const char* file : {"gui/fonts/Arial_22.fnt", "gui/fonts/Arial_22_0.png",
                             "gui/fonts/Futura_T_OT_Demi_60_bold.fnt", "gui/fonts/Futura_T_OT_Demi_60_bold_0.png"}) {
        // The new copy must not be empty, or a file absent from both folders would pass as equal.
        const std::string bytes = ReadBytes(out + "/" + file);
        EXPECT_FALSE(bytes.empty()) << file;
        EXPECT_EQ(bytes, ReadBytes(m_data + "/" + file)) << file;
    }
}

TEST(FontGeneratorTest, RefusesNamesWithoutASizeOrOutsideTheDataFolder) {
    const std::string dir = tltest::MakeTempDir("fontgenbad");
    const struct {
        const char* m_line;
        const char* m_reason;
    } cases[] = {
        {"gui\\fonts\\Arial.fnt", "has no pixel size"},
        {"gui\\fonts\\Arial_2.fnt", "outside 4..256"},
        {"..\\Arial_22.fnt", "below the data folder"},
        {"gui\\fonts\\Arial_22.png", "below the data folder"},
    };
    for (const auto& c : cases) {
        {
            // The inner block closes the stream, so the list is fully written before the generator
            // opens it.
            std::ofstream list(dir + "/fonts.txt");
            list << "# comment\n\n" << c.m_line << "\n";
        }
        // The generator's error stream goes to a file, which the shell truncates for each case, so
        // no earlier message can satisfy a later check.
        const std::string command = std::string(TL_FONTGEN) + " '" + dir + "/fonts.txt' " + TL_FONT_REGULAR + " " +
                                    TL_FONT_BOLD + " '" + dir + "/out' 2> '" + dir + "/err'";
        EXPECT_NE(std::system(command.c_str()), 0) << c.m_line;
        const std::string error = tltest::ReadTextFile(dir + "/err");
        EXPECT_NE(error.find("line 3"), std::string::npos) << error;
        EXPECT_NE(error.find(c.m_reason), std::string::npos) << c.m_line << " gave: " << error;
    }
}

} // namespace
