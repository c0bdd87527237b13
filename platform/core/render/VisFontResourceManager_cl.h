#pragma once

#include <platform/core/render/VisFont_cl.h>

#include <map>
#include <string>

// The engine's fonts: one instance per file name (compared without regard to case or separator).
class VisFontResourceManager_cl {
public:
    VisFontResourceManager_cl() = default;
    VisFontResourceManager_cl(const VisFontResourceManager_cl&) = delete;
    VisFontResourceManager_cl& operator=(const VisFontResourceManager_cl&) = delete;

    // The font of a ".fnt" file through the file layer; a file that cannot be read or parsed gives the built-in
    // font and one log line per name.
    VisFont_cl* LoadFont(const char* szFileName);
    // From text already read (the file name only names it); null and the reason when it does not parse. The
    // pages are not loaded.
    static VSmartPtr<VisFont_cl> ParseFont(const char* szFileName, const std::string& text, std::string& error);
    VisFont_cl* GetBuiltInFont();
    void PurgeAll();

private:
    std::map<std::string, VSmartPtr<VisFont_cl>> m_fonts;
    VSmartPtr<VisFont_cl> m_spBuiltIn;
};

namespace Vision {
VisFontResourceManager_cl& GetFonts();
extern VisFontResourceManager_cl& Fonts;
} // namespace Vision
