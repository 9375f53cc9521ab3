#pragma once

// A picture the report carries (the firm's logo), decoded pixel by pixel by
// libpng or libjpeg-turbo before it is accepted: a file that only looks like
// a PNG or a JPEG, a truncated or corrupt one, or one whose size would cost
// the word processor the memory of a photograph album is refused with its
// reason.

#include <cstdint>
#include <optional>
#include <span>
#include <string>

namespace depuris {

// A logo of 4096 × 4096 pixels is already sharp printed a metre wide; the
// report prints it 3.5 cm wide. A word processor holds a picture as 4 bytes
// a pixel: 64 MB at this bound, a thousand at the 30000 × 30000 that a
// 1 MB file can claim.
inline constexpr std::int64_t kMassimiPixelImmagine = std::int64_t{4096} * 4096;
inline constexpr std::int64_t kMassimoLatoImmagine = 16384;

struct ImmagineDecodificata {
    std::string estensione;  // "png" or "jpeg"
    int larghezza = 0, altezza = 0;
};

// The picture in `dati` when it is a whole PNG or JPEG within the bounds
// above; otherwise nothing, and `motivo` says why in Italian.
std::optional<ImmagineDecodificata> decodificaImmagine(std::span<const unsigned char> dati, std::string& motivo);

}  // namespace depuris
