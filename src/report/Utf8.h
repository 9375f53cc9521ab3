#pragma once

// The characters of a report's text as every writer takes them: UTF-8 read
// strictly, an invalid byte as U+FFFD, and none of the characters that no
// document may hold (controls other than tab and line breaks, U+FFFE and
// U+FFFF). The Word and PDF writers print the same text because both read
// it here.

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace depuris {

// Length of the UTF-8 sequence starting at t[i], or 0 when it is not valid
// (overlong forms, surrogates and values past U+10FFFF included).
inline size_t sequenzaUtf8(std::string_view t, size_t i, uint32_t& cp) {
    const auto b = [&](size_t k) { return static_cast<unsigned char>(t[k]); };
    const unsigned char c = b(i);
    size_t n = 0;
    if (c < 0x80) {
        cp = c;
        return 1;
    }
    if (c >= 0xC2 && c <= 0xDF) {
        n = 2;
        cp = c & 0x1Fu;
    } else if (c >= 0xE0 && c <= 0xEF) {
        n = 3;
        cp = c & 0x0Fu;
    } else if (c >= 0xF0 && c <= 0xF4) {
        n = 4;
        cp = c & 0x07u;
    } else {
        return 0;
    }
    if (i + n > t.size()) return 0;
    for (size_t k = 1; k < n; ++k) {
        if ((b(i + k) & 0xC0u) != 0x80u) return 0;
        cp = (cp << 6) | (b(i + k) & 0x3Fu);
    }
    const uint32_t minimo[] = {0, 0, 0x80, 0x800, 0x10000};
    if (cp < minimo[n] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0;
    return n;
}

// Calls `carattere(cp, byte)` for each character of the text that a document
// holds, in order, with its UTF-8 bytes.
template <class F>
void perOgniCarattere(std::string_view testo, F&& carattere) {
    for (size_t i = 0; i < testo.size();) {
        uint32_t cp = 0;
        const size_t n = sequenzaUtf8(testo, i, cp);
        if (n == 0) {
            carattere(uint32_t{0xFFFD}, std::string_view("\xEF\xBF\xBD"));
            ++i;
            continue;
        }
        if ((cp >= 0x20 || cp == '\t' || cp == '\n' || cp == '\r') && cp != 0xFFFE && cp != 0xFFFF)
            carattere(cp, testo.substr(i, n));
        i += n;
    }
}

}  // namespace depuris
