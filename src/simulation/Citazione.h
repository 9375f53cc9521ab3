#pragma once

// How a message quotes what came from outside (a file's key or field, an
// argument, a path): at most a short excerpt, and every byte that is not
// printable text escaped, so that a terminal shows it as it is and never
// acts on it (escape sequences, binary, a key a megabyte long). On the lowest
// floor because the plant file's messages quote with it; every floor above
// quotes with the same.

#include <cstddef>
#include <cstdio>
#include <string>
#include <string_view>

namespace depuris {

// The excerpt of at most `massimo` characters, "…" after it when the text
// goes on: printable ASCII and printable UTF-8 as they are; control
// characters, invalid UTF-8, C1 controls and the characters that turn the
// writing direction as \xNN or \u{NNNN}; the backslash doubled.
inline std::string citazione(std::string_view testo, std::size_t massimo = 60) {
    std::string out;
    std::size_t caratteri = 0;
    auto esadecimale = [&](const char* forma, unsigned v) {
        char b[16];
        std::snprintf(b, sizeof b, forma, v);
        out += b;
    };
    for (std::size_t i = 0; i < testo.size();) {
        if (caratteri == massimo) {
            out += "…";
            break;
        }
        ++caratteri;
        const auto c = static_cast<unsigned char>(testo[i]);
        if (c >= 0x20 && c < 0x7F) {
            if (c == '\\') out += '\\';
            out += static_cast<char>(c);
            ++i;
            continue;
        }
        // A UTF-8 sequence: its length, its code point, and whether it is
        // the shortest form of a character.
        const std::size_t n = c >= 0xF0 && c < 0xF5 ? 4 : c >= 0xE0 && c < 0xF0 ? 3 : c >= 0xC2 && c < 0xE0 ? 2 : 0;
        unsigned punto = n == 4 ? c & 0x07u : n == 3 ? c & 0x0Fu : c & 0x1Fu;
        bool valido = n > 0 && i + n <= testo.size();
        for (std::size_t k = 1; valido && k < n; ++k) {
            const auto s = static_cast<unsigned char>(testo[i + k]);
            valido = (s & 0xC0) == 0x80;
            punto = punto << 6 | (s & 0x3Fu);
        }
        valido = valido && !(n == 3 && punto < 0x800) && !(n == 4 && (punto < 0x10000 || punto > 0x10FFFF)) &&
                 !(punto >= 0xD800 && punto <= 0xDFFF);
        if (!valido) {
            esadecimale("\\x%02X", c);
            ++i;
            continue;
        }
        const bool controllo = punto < 0xA0 || (punto >= 0x200E && punto <= 0x200F) ||
                               (punto >= 0x2028 && punto <= 0x202E) || (punto >= 0x2066 && punto <= 0x2069) ||
                               punto == 0xFEFF;
        if (controllo)
            esadecimale("\\u{%04X}", punto);
        else
            out.append(testo.substr(i, n));
        i += n;
    }
    return out;
}

// A path as a message quotes it: longer than other texts, as paths are.
inline std::string citazionePercorso(std::string_view percorso) { return citazione(percorso, 200); }

// A number a message of the simulation names (a bound, a day, a flow): six
// significant digits, a point for decimals whatever the locale's mark.
inline std::string numeroMessaggio(double x) {
    char t[32];
    std::snprintf(t, sizeof t, "%.6g", x);
    return t;
}

}  // namespace depuris
