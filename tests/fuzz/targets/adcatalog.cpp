// The ad kit's catalog ("catalog.xml" of the source and the cache), read by rad_refresh_cache and at selection.
#include "fuzz/FuzzTarget.h"

#include <platform/advertising/RadCatalog.h>

TL_FUZZ_TARGET(adcatalog) {
    std::vector<RadCatalogItem> items;
    if (RadCatalog::Parse(data, size, items)) {
        for (const RadCatalogItem& item : items)
            if (!RadCatalog::IsValidName(item.name) || !RadCatalog::IsPlainFileName(item.image))
                __builtin_trap();
        // What the kit writes back to its cache must read back the same.
        const std::string written = RadCatalog::Write(items);
        std::vector<RadCatalogItem> again;
        if (!RadCatalog::Parse(written.data(), written.size(), again) || again.size() != items.size())
            __builtin_trap();
    }
    return 0;
}
