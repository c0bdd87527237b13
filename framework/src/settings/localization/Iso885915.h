#pragma once

namespace QL {

// ISO-8859-15: Latin-1 with eight positions replaced (A4 euro, A6/A8 S with caron, B4/B8 Z with caron,
// BC/BD ligature OE, BE Y with diaeresis). False when the character has no byte in it.
bool EncodeIso885915(unsigned int character, unsigned char& byte);

} // namespace QL
