// The report's text escaping: any text through testoXml, and as the content
// and an attribute value of an element written by ScrittoreXml. What comes out
// is valid UTF-8 and holds no markup character outside one of the four
// entities and no character XML refuses, so no text of a project can break
// the report's markup.

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "project/Codifica.h"
#include "report/Xml.h"

namespace {

using namespace depuris;

[[noreturn]] void guasto(const char* cosa, const std::string& testo) {
    std::fprintf(stderr, "fuzz_relazione: %s: \"%s\"\n", cosa, testo.c_str());
    std::abort();
}

void controllaEscape(const std::string& x) {
    if (!utf8Valido(x)) guasto("UTF-8 non valido", x);
    for (size_t i = 0; i < x.size(); ++i) {
        const auto c = static_cast<unsigned char>(x[i]);
        if (c == '<' || c == '>' || c == '"') guasto("carattere di markup", x);
        if (c < 0x20 && c != '\t' && c != '\n' && c != '\r') guasto("carattere di controllo", x);
        if (c == '&') {
            const std::string_view resto = std::string_view(x).substr(i);
            if (!resto.starts_with("&amp;") && !resto.starts_with("&lt;") && !resto.starts_with("&gt;") &&
                !resto.starts_with("&quot;"))
                guasto("& fuori da un'entità", x);
        }
        // U+FFFE and U+FFFF are no XML characters.
        if (c == 0xEF && i + 2 < x.size() && static_cast<unsigned char>(x[i + 1]) == 0xBF &&
            (static_cast<unsigned char>(x[i + 2]) & 0xFE) == 0xBE)
            guasto("carattere non ammesso", x);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* dati, size_t n) {
    const std::string_view testo(reinterpret_cast<const char*>(dati), n);
    const std::string x = testoXml(testo);
    controllaEscape(x);
    // Text already escaped stays as it is but for its ampersands.
    std::string atteso;
    for (char c : x) atteso += c == '&' ? std::string("&amp;") : std::string(1, c);
    if (testoXml(x) != atteso) guasto("un secondo escape cambia altro che le &", x);

    ScrittoreXml w;
    w.apri("w:t").attributo("xml:space", testo).testo(testo);
    const std::string documento = w.risultato();
    const std::string atteso2 = "<w:t xml:space=\"" + x + "\">" + x + "</w:t>";
    if (!documento.ends_with(atteso2)) guasto("elemento scritto male", documento);
    return 0;
}
