#pragma once

// The characters of a report's text as every writer takes them: UTF-8 read
// strictly, an invalid byte as U+FFFD, and none of the characters that no
// document may hold (controls other than tab and line breaks, U+FFFE and
// U+FFFF). The Word and PDF writers print the same text because both read
// it here.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "core/Utf8.h"

namespace depuris {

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
