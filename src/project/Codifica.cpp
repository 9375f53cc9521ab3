#include "project/Codifica.h"

#include <array>
#include <cstdint>

#include "core/Utf8.h"

namespace depuris {

namespace {

// Code points of bytes 0x80-0x9F; the rest of the page matches Latin-1.
constexpr std::array<char32_t, 32> kAlti = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

// Decodes one UTF-8 character at i; nothing on a malformed sequence.
std::optional<char32_t> prossimo(std::string_view s, size_t& i) {
    const auto b0 = static_cast<unsigned char>(s[i]);
    int n = 0;
    char32_t c = 0;
    if (b0 < 0x80) {
        ++i;
        return b0;
    } else if ((b0 & 0xE0) == 0xC0) {
        n = 1;
        c = b0 & 0x1F;
    } else if ((b0 & 0xF0) == 0xE0) {
        n = 2;
        c = b0 & 0x0F;
    } else if ((b0 & 0xF8) == 0xF0) {
        n = 3;
        c = b0 & 0x07;
    } else {
        return std::nullopt;
    }
    for (int k = 1; k <= n; ++k) {
        if (i + static_cast<size_t>(k) >= s.size()) return std::nullopt;
        const auto b = static_cast<unsigned char>(s[i + static_cast<size_t>(k)]);
        if ((b & 0xC0) != 0x80) return std::nullopt;
        c = (c << 6) | (b & 0x3F);
    }
    // Overlong forms, surrogates and values beyond Unicode are malformed.
    static constexpr char32_t kMinimo[] = {0, 0x80, 0x800, 0x10000};
    if (c < kMinimo[n] || (c >= 0xD800 && c <= 0xDFFF) || c > 0x10FFFF) return std::nullopt;
    i += static_cast<size_t>(n) + 1;
    return c;
}

}  // namespace

std::string daWindows1252(std::string_view byte) {
    std::string out;
    out.reserve(byte.size());
    size_t i = 0;
    while (i < byte.size()) {
        // Runs of ASCII, the bulk of any project, go across as they are.
        size_t fine = i;
        while (fine < byte.size() && static_cast<unsigned char>(byte[fine]) < 0x80) ++fine;
        out.append(byte.substr(i, fine - i));
        if (fine == byte.size()) break;
        const auto b = static_cast<unsigned char>(byte[fine]);
        aggiungiUtf8(out, b < 0xA0 ? kAlti[b - 0x80] : b);
        i = fine + 1;
    }
    return out;
}

std::optional<std::string> aWindows1252(std::string_view utf8) {
    std::string out;
    out.reserve(utf8.size());
    size_t i = 0;
    while (i < utf8.size()) {
        const auto c = prossimo(utf8, i);
        if (!c) return std::nullopt;
        if (*c < 0x80 || (*c >= 0xA0 && *c <= 0xFF)) {
            out.push_back(static_cast<char>(*c));
            continue;
        }
        bool trovato = false;
        for (size_t k = 0; k < kAlti.size(); ++k) {
            if (kAlti[k] == *c) {
                out.push_back(static_cast<char>(0x80 + k));
                trovato = true;
                break;
            }
        }
        if (!trovato) return std::nullopt;
    }
    return out;
}

bool utf8Valido(std::string_view testo) {
    size_t i = 0;
    while (i < testo.size())
        if (!prossimo(testo, i)) return false;
    return true;
}

std::string utf8Riparato(std::string_view testo) {
    std::string out;
    out.reserve(testo.size());
    size_t i = 0;
    while (i < testo.size()) {
        const size_t inizio = i;
        const auto c = prossimo(testo, i);
        if (!c || *c == 0) {
            aggiungiUtf8(out, 0xFFFD);
            i = inizio + 1;
        } else {
            out.append(testo.substr(inizio, i - inizio));
        }
    }
    return out;
}

}  // namespace depuris
