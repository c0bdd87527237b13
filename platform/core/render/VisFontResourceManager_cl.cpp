/*
 * Loads fonts by name and caches them, with a built-in font standing in for files that fail.
 * LoadFont looks in the cache, then reads the file, parses it with ParseFont and loads its pages;
 * the result is cached under a normalised key either way.
 */
#include <platform/core/render/VisFontResourceManager_cl.h>

#include <platform/base/VFileHelper.h>
#include <platform/base/VFileStream.h>
#include <platform/core/app/VisEngineLog_cl.h>
#include <platform/core/app/VisFile_cl.h>

namespace {
// Font files are small; a larger one is damaged.
constexpr int64_t kMaxFontFileSize = 4 * 1024 * 1024;

bool ReadWholeFile(const char* szFileName, std::string& text) {
    IVFileInStream* pIn = VisFile_cl::Open(szFileName);
    if (!pIn)
        return false;
    const int64_t size = pIn->GetSize();
    // The size is checked before the resize, so a damaged file cannot cause a huge allocation.
    bool bRead = size >= 0 && size <= kMaxFontFileSize;
    if (bRead) {
        text.resize(static_cast<size_t>(size));
        bRead = pIn->Read(text.data(), text.size()) == text.size();
    }
    pIn->Close();
    return bRead;
}
} // namespace

VisFontResourceManager_cl& Vision::GetFonts() {
    static VisFontResourceManager_cl* pFonts = new VisFontResourceManager_cl();
    return *pFonts;
}

namespace Vision {
// Bound during static initialisation; code that runs earlier can call GetFonts() instead.
VisFontResourceManager_cl& Fonts = GetFonts();
} // namespace Vision

VSmartPtr<VisFont_cl> VisFontResourceManager_cl::ParseFont(const char* szFileName, const std::string& text,
                                                           std::string& error) {
    VSmartPtr<VisFont_cl> spFont = new VisFont_cl(szFileName ? szFileName : "");
    if (!spFont->ParseText(text, error))
        return nullptr;
    return spFont;
}

VisFont_cl* VisFontResourceManager_cl::LoadFont(const char* szFileName) {
    const std::string name = szFileName ? szFileName : "";
    const std::string key = VFileHelper::ToLowerAscii(VFileHelper::NormalizeSeparators(name));
    auto it = m_fonts.find(key);
    if (it != m_fonts.end())
        return it->second;
    // This reason stands unless ParseFont runs and replaces it.
    std::string text, error = "the file cannot be read";
    VSmartPtr<VisFont_cl> spFont;
    if (!name.empty() && ReadWholeFile(name.c_str(), text))
        spFont = ParseFont(name.c_str(), text, error);
    if (spFont) {
        spFont->LoadPages();
    } else {
        Vision::GetEngineLog().AddLine("Font '" + name + "' could not be loaded (" + error +
                                       "); using the built-in font");
        spFont = GetBuiltInFont();
    }
    // A failed name is cached too, with the built-in font, so later calls neither read the file
    // nor log again. The map's reference also keeps the returned raw pointer alive.
    m_fonts[key] = spFont;
    return spFont;
}

VisFont_cl* VisFontResourceManager_cl::GetBuiltInFont() {
    if (!m_spBuiltIn) {
        m_spBuiltIn = new VisFont_cl("<builtin>");
        m_spBuiltIn->MakeBuiltIn();
    }
    return m_spBuiltIn;
}

// Drops only the cache's references; the built-in font stays.
void VisFontResourceManager_cl::PurgeAll() { m_fonts.clear(); }
