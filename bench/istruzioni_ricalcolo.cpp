// Runs one recalculation driver N times on a project, for instruction counts
// under callgrind: the cost of one run is the difference between two values
// of N divided by their difference. The decimal separator is "." unless
// DEPURIS_SEPARATORE says otherwise.
//   istruzioni_ricalcolo nd|bod N [progetto.drs]

#include <cstdlib>
#include <iostream>
#include <string>

#include "recalculation/ProgDepuris.h"
#include "core/Separatore.h"
#include "windows/ManeggiaFiles.h"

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
    for (long i = 0; i < volte; ++i) {
        if (schema == "bod")
            ricalcolaBOD(s);
        else
            ricalcolaND(s);
    }
    std::cout << s.ricalcoliND << ' ' << s.ricalcoliBOD << '\n';
    return 0;
}
