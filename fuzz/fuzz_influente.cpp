// The influent file: any bytes through the reader. What it accepts has
// increasing, finite times, components at least zero and a positive flow;
// run as the dynamics of a small plant under a small bound on work, it ends
// with finite means or with the simulation's own refusal.

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>

#include "simulation/Simulazione.h"

namespace {

using namespace depuris::simulazione;

[[noreturn]] void guasto(const char* cosa) {
    std::fprintf(stderr, "fuzz_influente: %s\n", cosa);
    std::abort();
}

// One tank and an ideal settler: cheap enough for every input.
Impianto piccolo() {
    Impianto p;
    p.influente.Q = 100;
    p.influente.c = {30, 70, 50, 200, 28, 0, 0, 0, 0, 30, 7, 10, 7};
    p.vasche = {Vasca{200, std::nullopt, 2.0}};
    p.ricircolo_fanghi = 100;
    p.eta_fango = 10;
    p.sedimentatore = SedimentatoreIdeale{};
    return p;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* dati, size_t n) {
    std::istringstream in(std::string(reinterpret_cast<const char*>(dati), n));
    std::vector<CampioneInfluente> influente;
    try {
        influente = leggiInfluente(in);
    } catch (const ErroreImpianto& e) {
        const std::string m = e.what();
        if (m.find('\n') != std::string::npos) guasto("messaggio su più righe");
        for (const unsigned char b : m)
            if (b < 0x20 || b == 0x7F) guasto("byte di controllo nel messaggio");
        return 0;
    }
    if (influente.empty()) guasto("influente accettato senza campioni");
    for (size_t i = 0; i < influente.size(); ++i) {
        const CampioneInfluente& c = influente[i];
        if (!std::isfinite(c.t) || (i > 0 && !(c.t > influente[i - 1].t))) guasto("tempi non crescenti");
        if (!(c.Q > 0)) guasto("portata non positiva");
        for (double v : c.c)
            if (!(v >= 0)) guasto("componente negativo");
    }
    static const Impianto impianto = piccolo();
    static const RisultatoStazionario partenza = statoStazionario(impianto);
    OpzioniDinamica o;
    o.giorni = std::min(influente.back().t - influente.front().t, 2.0);
    o.passo_uscita = 1.0 / 24;
    o.conservaSerie = false;
    o.limite_lavoro = 20000;
    try {
        const RisultatoDinamica d = simulaDinamica(impianto, partenza.stato, influente, o);
        if (!std::isfinite(d.media_effluente.Q)) guasto("portata media non finita");
        for (double v : d.media_effluente.c)
            if (!std::isfinite(v) || v < 0) guasto("media non finita o negativa");
    } catch (const ErroreImpianto&) {
    } catch (const ErroreConvergenza&) {
    }
    return 0;
}
