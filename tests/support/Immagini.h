#pragma once

// Pictures for the tests, good and hostile, made by the libraries that read
// them (libpng, libjpeg-turbo).

#include <cstdint>
#include <string>

namespace depuris::test {

// A real PNG of the given size (grey, 8 bits).
std::string png(uint32_t larghezza, uint32_t altezza);
// A real JPEG of the given size (colour, baseline).
std::string jpeg(uint16_t larghezza, uint16_t altezza);
// A real small picture whose header claims another size, a PNG's CRC made
// right: what a hostile file looks like to a reader of its header only.
std::string pngCheDice(uint32_t larghezza, uint32_t altezza);
std::string jpegCheDice(uint16_t larghezza, uint16_t altezza);

}  // namespace depuris::test
