#include "support/Supporto.h"

#include "core/Separatore.h"
#include "project/ManeggiaFiles.h"

namespace depuris::test {

Ambiente::Ambiente(const std::string& separatore) {
    piattaforma.separatore = separatore;
    piattaforma.migliaia = separatore == "," ? "." : ",";
    stato = std::make_unique<Stato>(piattaforma);
    leggiSeparatore(*stato);
}

std::string datoTest(const std::string& relativo) { return std::string(DEPURIS_DATI_TEST) + "/" + relativo; }

std::string conSeparatore(const Stato& s, std::string testo) {
    const std::string sep = std::string(separatoreEffettivo(s.reg));
    for (char& c : testo)
        if (c == '.') c = sep[0];
    return testo;
}

void caricaProgettoDefault(Stato& s) { leggiProgetto(s, DEPURIS_PROGETTO_DEFAULT); }

}  // namespace depuris::test
