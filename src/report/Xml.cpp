#include "report/Xml.h"

#include <cstdint>

namespace depuris {

namespace {

// Length of the UTF-8 sequence starting at t[i], or 0 when it is not valid
// (overlong forms, surrogates and values past U+10FFFF included).
size_t sequenzaUtf8(std::string_view t, size_t i, uint32_t& cp) {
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

}  // namespace

std::string testoXml(std::string_view testo) {
    std::string r;
    r.reserve(testo.size());
    for (size_t i = 0; i < testo.size();) {
        uint32_t cp = 0;
        const size_t n = sequenzaUtf8(testo, i, cp);
        if (n == 0) {
            r += "\xEF\xBF\xBD";
            ++i;
            continue;
        }
        switch (cp) {
            case '&': r += "&amp;"; break;
            case '<': r += "&lt;"; break;
            case '>': r += "&gt;"; break;
            case '"': r += "&quot;"; break;
            default:
                // XML has no place for other controls, nor for U+FFFE and U+FFFF.
                if ((cp < 0x20 && cp != '\t' && cp != '\n' && cp != '\r') || cp == 0xFFFE || cp == 0xFFFF) break;
                r.append(testo.substr(i, n));
        }
        i += n;
    }
    return r;
}

ScrittoreXml::ScrittoreXml() { out_ = "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\r\n"; }

void ScrittoreXml::finisciApertura() {
    if (aperturaInCorso_) out_ += '>';
    aperturaInCorso_ = false;
}

ScrittoreXml& ScrittoreXml::apri(std::string_view nome) {
    finisciApertura();
    out_ += '<';
    out_ += nome;
    aperti_.emplace_back(nome);
    aperturaInCorso_ = true;
    return *this;
}

ScrittoreXml& ScrittoreXml::attributo(std::string_view nome, std::string_view valore) {
    out_ += ' ';
    out_ += nome;
    out_ += "=\"";
    out_ += testoXml(valore);
    out_ += '"';
    return *this;
}

ScrittoreXml& ScrittoreXml::attributo(std::string_view nome, long long valore) {
    return attributo(nome, std::to_string(valore));
}

ScrittoreXml& ScrittoreXml::testo(std::string_view t) {
    finisciApertura();
    out_ += testoXml(t);
    return *this;
}

ScrittoreXml& ScrittoreXml::chiudi() {
    if (aperti_.empty()) return *this;
    if (aperturaInCorso_) {
        out_ += "/>";
        aperturaInCorso_ = false;
    } else {
        out_ += "</";
        out_ += aperti_.back();
        out_ += '>';
    }
    aperti_.pop_back();
    return *this;
}

ScrittoreXml& ScrittoreXml::vuoto(std::string_view nome,
                                  std::initializer_list<std::pair<std::string_view, std::string_view>> attr) {
    apri(nome);
    for (const auto& [n, v] : attr) attributo(n, v);
    return chiudi();
}

std::string ScrittoreXml::risultato() {
    while (!aperti_.empty()) chiudi();
    return out_;
}

}  // namespace depuris
