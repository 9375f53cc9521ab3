// Speed of the check by simulation on the default project: an edit of the
// design to the check of both methods shown (the window open, each check
// starting from the last steady states), and a week of dynamics.

#include <benchmark/benchmark.h>

#include "recalculation/ProgDepuris.h"
#include "windows/frmVerifica.h"
#include "windows/ManeggiaFiles.h"
#include "studies/SettimanaSimulazione.h"

namespace {

using namespace depuris;

// The daily flow typed in turn, the window open: recalculation of the
// scheme and check of both methods, as the desktop shows it (here on one
// thread: the time the worker thread takes).
void modificaEVerifica(benchmark::State& st, SchemaImpianto schema) {
    PiattaformaRegistrata p;
    Stato s(p);
    leggiProgetto(s, DEPURIS_PROGETTO_DEFAULT);
    const IdFinestra f = schema == SchemaImpianto::nd ? IdFinestra::frmProgND : IdFinestra::frmProgBOD;
    if (schema == SchemaImpianto::bod) passaARimozioneBOD(s);
    apriVerifica(s, schema);
    int i = 0;
    for (auto _ : st) {
        s.scrivi(f, "Text1", (++i % 2) != 0 ? "2100" : "2000");
        benchmark::DoNotOptimize(s.campi<DatiVerifica>().applicate);
    }
    // One check shown per edit.
    st.counters["verifiche_per_modifica"] =
        static_cast<double>(s.campi<DatiVerifica>().applicate - 1) / static_cast<double>(st.iterations());
}
void BM_modificaEVerificaND(benchmark::State& st) { modificaEVerifica(st, SchemaImpianto::nd); }
BENCHMARK(BM_modificaEVerificaND)->Unit(benchmark::kMillisecond);
void BM_modificaEVerificaBOD(benchmark::State& st) { modificaEVerifica(st, SchemaImpianto::bod); }
BENCHMARK(BM_modificaEVerificaBOD)->Unit(benchmark::kMillisecond);

// The check from no earlier steady state.
void BM_verificaAFreddoND(benchmark::State& st) {
    PiattaformaRegistrata p;
    Stato s(p);
    leggiProgetto(s, DEPURIS_PROGETTO_DEFAULT);
    const auto dati = datiProgettoVerifica(s, SchemaImpianto::nd);
    for (auto _ : st) benchmark::DoNotOptimize(eseguiVerifica(dati, {}));
}
BENCHMARK(BM_verificaAFreddoND)->Unit(benchmark::kMillisecond);

// Seven days, both methods (the time per method is half).
void BM_settimanaND(benchmark::State& st) {
    PiattaformaRegistrata p;
    Stato s(p);
    leggiProgetto(s, DEPURIS_PROGETTO_DEFAULT);
    const RisultatoVerifica v = eseguiVerifica(datiProgettoVerifica(s, SchemaImpianto::nd), {});
    for (auto _ : st) benchmark::DoNotOptimize(simulaSettimana(v));
}
BENCHMARK(BM_settimanaND)->Unit(benchmark::kMillisecond);

}  // namespace
