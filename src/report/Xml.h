#pragma once

// The one way text reaches the report's markup: a small XML writer that
// escapes every text and attribute value.

#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace depuris {

// Text made safe for XML content and attribute values: & < > " escaped,
// control characters other than tab and line breaks dropped, valid UTF-8
// passed through; an invalid byte becomes U+FFFD so the markup stays readable.
std::string testoXml(std::string_view testo);

// Writes one XML document element by element. Elements close in reverse
// order; an element with no content closes as <nome/>.
class ScrittoreXml {
public:
    // Starts with the XML declaration (UTF-8, standalone).
    ScrittoreXml();

    ScrittoreXml& apri(std::string_view nome);
    // An attribute of the element just opened.
    ScrittoreXml& attributo(std::string_view nome, std::string_view valore);
    ScrittoreXml& attributo(std::string_view nome, long long valore);
    ScrittoreXml& testo(std::string_view t);
    ScrittoreXml& chiudi();
    // An element with attributes only: apri, attributi, chiudi.
    ScrittoreXml& vuoto(std::string_view nome,
                        std::initializer_list<std::pair<std::string_view, std::string_view>> attr);

    // The document, every element closed.
    std::string risultato();

private:
    void finisciApertura();

    std::string out_;
    std::vector<std::string> aperti_;
    bool aperturaInCorso_ = false;
};

}  // namespace depuris
