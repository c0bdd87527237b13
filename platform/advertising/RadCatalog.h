#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// The files the local ad kit reads: the catalog ("catalog.xml") and the banner images.
struct RadCatalogItem {
    std::string name;
    std::string image;
};

class RadCatalog {
public:
    static constexpr const char* kFileName = "catalog.xml";

    // Root "adcatalog" with version 1 and one "content" element per item, attributes "name" and "image".
    // Items whose name is not 1 to 63 letters, digits, "_" or "-", or whose image is not a plain file name,
    // are left out. False for a document that is not such a catalog.
    static bool Parse(const void* data, size_t size, std::vector<RadCatalogItem>& items);
    // The catalog text of the items, in the same schema.
    static std::string Write(const std::vector<RadCatalogItem>& items);

    static bool IsValidName(const std::string& name);
    // A plain file name: not empty, no separator, no "..".
    static bool IsPlainFileName(const std::string& name);

    // The image's size from its header (PNG or TGA, whatever stb_image reads): false unless both sides are
    // 1 to kRadMaxImageSide.
    static bool CheckImageHeader(const void* data, size_t size, int& width, int& height);
    // Decodes the image to R, G, B, A bytes, rows top-down, within the same bounds.
    static bool DecodeImage(const void* data, size_t size, int& width, int& height, std::vector<uint8_t>& pixels);
};
