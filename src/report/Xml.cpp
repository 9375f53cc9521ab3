#include "report/Xml.h"

#include <cstdint>

#include "report/Utf8.h"

namespace depuris {

std::string testoXml(std::string_view testo) {
    std::string r;
    r.reserve(testo.size());
    perOgniCarattere(testo, [&r](uint32_t cp, std::string_view byte) {
        switch (cp) {
            case '&': r += "&amp;"; break;
            case '<': r += "&lt;"; break;
            case '>': r += "&gt;"; break;
            case '"': r += "&quot;"; break;
            default: r.append(byte);
        }
    });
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
