/*
 * Finds the ISO-8859-15 byte of a Unicode character: values up to 0xFF map to themselves except at
 * the replaced positions.
 */
#include "settings/localization/Iso885915.h"

namespace QL {

namespace {
struct Replacement {
    unsigned char byte;
    unsigned int character;
};
constexpr Replacement kReplacements[] = {
    {0xA4, 0x20AC}, {0xA6, 0x0160}, {0xA8, 0x0161}, {0xB4, 0x017D},
    {0xB8, 0x017E}, {0xBC, 0x0152}, {0xBD, 0x0153}, {0xBE, 0x0178},
};
} // namespace

bool EncodeIso885915(unsigned int character, unsigned char& byte) {
    // Each entry works both ways: 0x20AC yields byte 0xA4, while character 0xA4 is refused.
    for (const Replacement& replacement : kReplacements) {
        if (replacement.character == character) {
            byte = replacement.byte;
            return true;
        }
        if (replacement.byte == character)
            return false; // the Latin-1 character that gave up its place
    }
    if (character > 0xFF)
        return false;
    byte = static_cast<unsigned char>(character);
    return true;
}

} // namespace QL
