// The plant file: any bytes through the reader. A plant it accepts is
// written back and read again to the same plant, and run to its steady
// state under a small bound on work: the run ends with a result whose
// concentrations are finite and at least zero, or with the simulation's own
// refusal; nothing else may come out of it.

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <nlohmann/json.hpp>
#include <string>

#include "simulation/Simulazione.h"

namespace {

using namespace depuris::simulazione;

[[noreturn]] void guasto(const char* cosa) {
    std::fprintf(stderr, "fuzz_impianto: %s\n", cosa);
    std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* dati, size_t n) {
    const std::string testo(reinterpret_cast<const char*>(dati), n);
    Impianto impianto;
    try {
        impianto = leggiImpianto(testo);
    } catch (const ErroreImpianto& e) {
        if (std::string(e.what()).find('\n') != std::string::npos) guasto("messaggio su più righe");
        return 0;
    }
    const nlohmann::json scritto = impiantoJson(impianto);
    try {
        if (impiantoJson(leggiImpianto(scritto.dump())) != scritto) guasto("l'impianto riscritto non è lo stesso");
    } catch (const ErroreImpianto& e) {
        guasto("l'impianto riscritto non si rilegge");
    }
    OpzioniStazionario o;
    o.limite_lavoro = 20000;
    try {
        const RisultatoStazionario r = statoStazionario(impianto, nullptr, o);
        for (const Concentrazioni& c : r.vasche)
            for (double v : c)
                if (!std::isfinite(v) || v < 0) guasto("concentrazione non finita o negativa");
        if (!std::isfinite(r.effluente.Q) || !std::isfinite(r.ossigeno)) guasto("risultato non finito");
        (void)risultatoJson(impianto, r).dump();
    } catch (const ErroreConvergenza&) {
    } catch (const ErroreImpianto&) {
    }
    return 0;
}
