#include "support/Immagini.h"

#include <png.h>
// jpeglib.h wants the standard types first.
#include <cstdio>
#include <cstdlib>
#include <jpeglib.h>
#include <zlib.h>

#include <string_view>
#include <vector>

namespace depuris::test {

namespace {

// A PNG chunk's check value covers its type and data: zlib's CRC-32.
uint32_t crcPng(std::string_view byte) {
    return static_cast<uint32_t>(
        ::crc32(0, reinterpret_cast<const Bytef*>(byte.data()), static_cast<uInt>(byte.size())));
}

void grandeEndian(std::string& d, size_t dove, uint32_t v, int byte) {
    for (int k = 0; k < byte; ++k) d[dove + static_cast<size_t>(k)] = static_cast<char>(v >> (8 * (byte - 1 - k)) & 0xFF);
}

}  // namespace

// A real PNG of the given size (grey, 8 bits), written by libpng.
std::string png(uint32_t larghezza, uint32_t altezza) {
    std::string d;
    png_structp w = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(w);
    png_set_write_fn(
        w, &d, [](png_structp p, png_bytep b, png_size_t n) {
            static_cast<std::string*>(png_get_io_ptr(p))->append(reinterpret_cast<const char*>(b), n);
        },
        nullptr);
    png_set_IHDR(w, info, larghezza, altezza, 8, PNG_COLOR_TYPE_GRAY, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    png_write_info(w, info);
    std::vector<png_byte> riga(larghezza);
    for (uint32_t y = 0; y < altezza; ++y) {
        for (uint32_t x = 0; x < larghezza; ++x) riga[x] = static_cast<png_byte>((x * 7 + y * 13) & 0xFF);
        png_write_row(w, riga.data());
    }
    png_write_end(w, nullptr);
    png_destroy_write_struct(&w, &info);
    return d;
}

// A real JPEG of the given size (colour, baseline), written by libjpeg.
std::string jpeg(uint16_t larghezza, uint16_t altezza) {
    jpeg_compress_struct c{};
    jpeg_error_mgr e{};
    c.err = jpeg_std_error(&e);
    jpeg_create_compress(&c);
    unsigned char* uscita = nullptr;
    unsigned long n = 0;
    jpeg_mem_dest(&c, &uscita, &n);
    c.image_width = larghezza;
    c.image_height = altezza;
    c.input_components = 3;
    c.in_color_space = JCS_RGB;
    jpeg_set_defaults(&c);
    jpeg_start_compress(&c, TRUE);
    std::vector<JSAMPLE> riga(static_cast<size_t>(larghezza) * 3);
    while (c.next_scanline < c.image_height) {
        for (size_t x = 0; x < riga.size(); ++x) riga[x] = static_cast<JSAMPLE>((x * 5 + c.next_scanline * 3) & 0xFF);
        JSAMPROW r[] = {riga.data()};
        jpeg_write_scanlines(&c, r, 1);
    }
    jpeg_finish_compress(&c);
    std::string d(reinterpret_cast<const char*>(uscita), n);
    jpeg_destroy_compress(&c);
    std::free(uscita);
    return d;
}

std::string pngCheDice(uint32_t larghezza, uint32_t altezza) {
    std::string d = png(8, 8);
    grandeEndian(d, 16, larghezza, 4);
    grandeEndian(d, 20, altezza, 4);
    grandeEndian(d, 29, crcPng(std::string_view(d).substr(12, 17)), 4);
    return d;
}

std::string jpegCheDice(uint16_t larghezza, uint16_t altezza) {
    std::string d = jpeg(16, 16);
    const size_t sof = d.find("\xFF\xC0");
    grandeEndian(d, sof + 5, altezza, 2);
    grandeEndian(d, sof + 7, larghezza, 2);
    return d;
}

}  // namespace depuris::test
