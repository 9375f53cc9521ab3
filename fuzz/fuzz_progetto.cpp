// The project-file reader and the road back to a file. Any bytes are read as
// a project file over the default project; what is read is distributed,
// recalculated, switched to the other scheme and back, and gathered, under
// either decimal separator. The project then written must read back and write
// the same text again, and no recalculation flag may stay raised.

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

#include "recalculation/ProgDepuris.h"
#include "core/Separatore.h"
#include "windows/ManeggiaFiles.h"

namespace {

using namespace depuris;

std::string progettoDefault;

[[noreturn]] void guasto(const char* cosa) {
    std::fprintf(stderr, "fuzz_progetto: %s\n", cosa);
    std::abort();
}

void prova(std::string_view byte, const char* separatore) {
    PiattaformaRegistrata piattaforma;
    piattaforma.separatore = separatore;
    piattaforma.migliaia = std::string(separatore) == "," ? "." : ",";
    Stato s(piattaforma);
    leggiSeparatore(s);
    // The file is read over the default project, as after start-up.
    s.datiProgetto = leggiRecord(progettoDefault, s.datiProgetto);
    try {
        s.datiProgetto = leggiRecord(byte, s.datiProgetto);
    } catch (const ErroreFile&) {
        return;  // refused: nothing else happens
    }
    distribuisciProgetto(s);
    passaARimozioneBOD(s);
    passaAPredenitrificazione(s);
    if (s.bloccaCalcolo || s.rinviaCalcolo || s.conversioneInCorso || s.caricaCostanti)
        guasto("bandiera rimasta alzata");
    RecordProgetto r;
    try {
        r = raccogliRecord(s);
    } catch (const ErroreConversione&) {
        return;  // a field holding no number: the project is not saved
    }
    const std::string primo = testoProgetto(r);
    std::string secondo;
    try {
        secondo = testoProgetto(leggiRecord(primo, s.datiProgetto));
    } catch (const ErroreFile& e) {
        std::fprintf(stderr, "%s\n", e.what());
        guasto("il progetto scritto non si rilegge");
    }
    if (secondo != primo) guasto("il progetto riletto si riscrive diverso");
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    std::ifstream in(DEPURIS_PROGETTO_DEFAULT, std::ios::binary);
    progettoDefault.assign(std::istreambuf_iterator<char>(in), {});
    if (progettoDefault.empty()) guasto("progetto di default mancante");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* dati, size_t n) {
    // The separator follows the length, so that mutations try both.
    prova(std::string_view(reinterpret_cast<const char*>(dati), n), n % 2 == 0 ? "." : ",");
    return 0;
}
