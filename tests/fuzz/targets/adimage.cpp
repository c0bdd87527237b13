// The ad kit's banner images: the header check of rad_refresh_cache and the decode of rad_load_content.
#include "fuzz/FuzzTarget.h"

#include <platform/advertising/RadCatalog.h>
#include <platform/advertising/RadSdk.h>

TL_FUZZ_TARGET(adimage) {
    int width = 0, height = 0;
    if (!RadCatalog::CheckImageHeader(data, size, width, height))
        return 0;
    std::vector<uint8_t> pixels;
    int decodedWidth = 0, decodedHeight = 0;
    if (RadCatalog::DecodeImage(data, size, decodedWidth, decodedHeight, pixels) &&
        (decodedWidth > kRadMaxImageSide || decodedHeight > kRadMaxImageSide ||
         pixels.size() != static_cast<size_t>(decodedWidth) * decodedHeight * 4))
        __builtin_trap();
    return 0;
}
