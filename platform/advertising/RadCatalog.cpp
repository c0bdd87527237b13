/*
 * Reads and writes the XML catalog that pairs content names with image files, and checks and
 * decodes those images. Parse passes on only entries that satisfy both validators, so callers can
 * join the image name to a folder path. Write escapes its values but does not validate them.
 * DecodeImage runs CheckImageHeader first, so an oversized image is refused before its pixels are
 * decoded.
 */
#include <platform/advertising/RadCatalog.h>

#include <platform/advertising/RadSdk.h>
#include <platform/base/VisBitmap_cl.h>
#include <platform/base/XMLHelper.h>

#include <stb_image.h>

#include <climits>
#include <cstdint>
#include <cstring>

namespace {

// Matches the image readers' cut-TGA rule loosely: a TGA header needs 18 bytes.
constexpr size_t kMinImageSize = 18;

// A plain file name may still hold quotes, ampersands and angle brackets, and the cache's catalog must read back.
std::string EscapeAttribute(const std::string& value) {
    std::string escaped;
    for (char c : value) {
        switch (c) {
        case '&':
            escaped += "&amp;";
            break;
        case '<':
            escaped += "&lt;";
            break;
        case '>':
            escaped += "&gt;";
            break;
        case '"':
            escaped += "&quot;";
            break;
        case '\'':
            escaped += "&apos;";
            break;
        default:
            escaped += c;
        }
    }
    return escaped;
}

} // namespace

// The limit of 63 leaves room for the terminator in RadCell::name, which has 64 bytes.
bool RadCatalog::IsValidName(const std::string& name) {
    if (name.empty() || name.size() > 63)
        return false;
    for (char c : name) {
        const bool ok =
            (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
        if (!ok)
            return false;
    }
    return true;
}

// Without separators and ".." a joined path stays inside its folder; a harmless name such as
// "a..b.png" is refused too. A zero byte is refused because c_str() users would see a shorter
// name.
bool RadCatalog::IsPlainFileName(const std::string& name) {
    return !name.empty() && name.find_first_of("/\\") == std::string::npos && name.find("..") == std::string::npos &&
           name.find('\0') == std::string::npos;
}

bool RadCatalog::Parse(const void* data, size_t size, std::vector<RadCatalogItem>& items) {
    // Emptied first, so a failed parse leaves no old items behind.
    items.clear();
    if (!data || size == 0)
        return false;
    std::vector<char> input = XMLHelper::ParserInput(static_cast<const char*>(data), size);
    TiXmlDocument doc;
    doc.Parse(input.data(), nullptr, TIXML_ENCODING_LEGACY);
    if (doc.Error())
        return false;
    const TiXmlElement* root = doc.RootElement();
    if (!root || std::strcmp(root->Value(), "adcatalog") != 0)
        return false;
    const char* version = root->Attribute("version");
    if (!version || std::strcmp(version, "1") != 0)
        return false;
    // A bad entry is skipped without failing the catalog, so the result can be true with an empty
    // list. Duplicates are kept.
    for (const TiXmlElement* element = root->FirstChildElement("content"); element;
         element = element->NextSiblingElement("content")) {
        const char* name = element->Attribute("name");
        const char* image = element->Attribute("image");
        if (!name || !image || !IsValidName(name) || !IsPlainFileName(image))
            continue;
        items.push_back({name, image});
    }
    return true;
}

std::string RadCatalog::Write(const std::vector<RadCatalogItem>& items) {
    std::string text = "<?xml version=\"1.0\" encoding=\"iso-8859-15\"?>\n<adcatalog version=\"1\">\n";
    for (const RadCatalogItem& item : items)
        text += "    <content name=\"" + EscapeAttribute(item.name) + "\" image=\"" + EscapeAttribute(item.image) +
                "\"/>\n";
    text += "</adcatalog>\n";
    return text;
}

bool RadCatalog::CheckImageHeader(const void* data, size_t size, int& width, int& height) {
    width = height = 0;
    // stb_image takes the length as an int, so a larger size must not reach the cast.
    if (!data || size < kMinImageSize || size > static_cast<size_t>(INT_MAX))
        return false;
    int w = 0, h = 0, channels = 0;
    if (!stbi_info_from_memory(static_cast<const stbi_uc*>(data), static_cast<int>(size), &w, &h, &channels))
        return false;
    if (w < 1 || h < 1 || w > kRadMaxImageSide || h > kRadMaxImageSide)
        return false;
    width = w;
    height = h;
    return true;
}

bool RadCatalog::DecodeImage(const void* data, size_t size, int& width, int& height, std::vector<uint8_t>& pixels) {
    pixels.clear();
    int headerWidth = 0, headerHeight = 0;
    // The header's size goes to local variables: on failure the caller's width and height keep
    // their values, while pixels is empty.
    if (!CheckImageHeader(data, size, headerWidth, headerHeight) ||
        !VisBitmap_cl::PngChunksFit(static_cast<const uint8_t*>(data), size))
        return false;
    int w = 0, h = 0, channels = 0;
    // The final 4 asks for R, G, B, A whatever the file holds, so a 2 x 3 image gives 24 bytes.
    stbi_uc* decoded =
        stbi_load_from_memory(static_cast<const stbi_uc*>(data), static_cast<int>(size), &w, &h, &channels, 4);
    if (!decoded)
        return false;
    // The bounds are checked again on the decoded size, which is what the copy below relies on.
    // The decoder's buffer is freed whether or not it fits.
    const bool fits = w >= 1 && h >= 1 && w <= kRadMaxImageSide && h <= kRadMaxImageSide;
    if (fits) {
        pixels.assign(decoded, decoded + static_cast<size_t>(w) * h * 4);
        width = w;
        height = h;
    }
    stbi_image_free(decoded);
    return fits;
}
