// BMFont text files (".fnt") read by VisFontResourceManager_cl::LoadFont, with their page names; measured and laid
// out as the GUI does.
#include "fuzz/GameFuzzSupport.h"

#include <platform/core/render/VisFontResourceManager_cl.h>

#include <cstdlib>
#include <vector>

TL_FUZZ_TARGET(font) {
    static const std::string folder = tlfuzz::MakeTempDir("font");
    {
        tlfuzz::MountedFile file(folder, "gui/fonts/Fuzz_22.fnt", data, size);
        VisFont_cl* pFont = Vision::Fonts.LoadFont("gui\\fonts\\Fuzz_22.fnt");
        if (!pFont)
            std::abort();
        VRectanglef dimension;
        pFont->GetTextDimension("A\xA4 z?\n\xBE", dimension);
        std::vector<VisFont_cl::PlacedGlyph> glyphs;
        pFont->LayoutText("Throwline \xA4\xBC", 0.0f, 0.0f, 1.0f, glyphs);
    }
    // One instance per name: the next input must be read again.
    Vision::Fonts.PurgeAll();
    return 0;
}
