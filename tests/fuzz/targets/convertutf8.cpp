// Localization::ConvertUtf8, which turns every text of a language file into the game's code page.
#include "fuzz/FuzzTarget.h"

#include "settings/localization/Localization.h"

#include <cstdlib>

TL_FUZZ_TARGET(convertutf8) {
    const std::string text = QL::Localization::ConvertUtf8(reinterpret_cast<const char*>(data), size, "ISO-8859-15");
    // One byte per character at most.
    if (text.size() > size)
        std::abort();
    return 0;
}
