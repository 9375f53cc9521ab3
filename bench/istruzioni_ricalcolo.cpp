// Runs one recalculation driver N times on a project, for instruction counts
// under callgrind: the cost of one run is the difference between two values
// of N divided by their difference. The decimal separator is "." unless
// DEPURIS_SEPARATORE says otherwise. DEPURIS_SEDIMENTATORE=1 opens the
// clarifier window first (it follows every recalculation of its scheme);
// DEPURIS_MODIFICA=1 makes each run an edit of the daily flow (two values in
// turn) instead of a recalculation of the same inputs.
//   istruzioni_ricalcolo nd|bod N [progetto.drs]

#include <cstdlib>
#include <iostream>
#include <string>

#include "recalculation/ProgDepuris.h"
#include "core/Separatore.h"
#include "windows/ManeggiaFiles.h"
#include "windows/frmSedimentatore.h"

int main(int argc, char** argv) {
    using namespace depuris;
    if (argc < 3) {
        std::cerr << "uso: [DEPURIS_SEPARATORE=,] istruzioni_ricalcolo nd|bod N [progetto.drs]\n";
        return 2;
    }
    const std::string schema = argv[1];
    const long volte = std::strtol(argv[2], nullptr, 10);
    const std::string progetto = argc > 3 ? argv[3] : DEPURIS_PROGETTO_DEFAULT;

    PiattaformaRegistrata p;
    if (const char* sep = std::getenv("DEPURIS_SEPARATORE")) {
        p.separatore = sep;
        p.migliaia = std::string(sep) == "," ? "." : ",";
    }
    Stato s(p);
    leggiSeparatore(s);
    leggiProgetto(s, progetto);
    // The carbon-only scheme takes its inputs as the menu switch copies them.
    if (schema == "bod") passaARimozioneBOD(s);
    const IdFinestra finestra = schema == "bod" ? IdFinestra::frmProgBOD : IdFinestra::frmProgND;
    if (const char* f = std::getenv("DEPURIS_SEDIMENTATORE"); f != nullptr && std::string(f) == "1")
        apriSedimentatore(s, schema == "bod" ? SchemaImpianto::bod : SchemaImpianto::nd);
    const char* modifica = std::getenv("DEPURIS_MODIFICA");
    const bool modifiche = modifica != nullptr && std::string(modifica) == "1";
    const std::string portate[2] = {s.testo(finestra, "Text1"), s.testo(finestra, "Text1") + "1"};
    for (long i = 0; i < volte; ++i) {
        if (modifiche)
            s.scrivi(finestra, "Text1", portate[(i + 1) % 2]);
        else if (schema == "bod")
            ricalcolaBOD(s);
        else
            ricalcolaND(s);
    }
    std::cout << s.ricalcoliND << ' ' << s.ricalcoliBOD << '\n';
    return 0;
}
