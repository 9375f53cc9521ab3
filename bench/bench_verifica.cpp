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
// The default project; with `ampio`, clarifiers of two tanks of 12 m, on which
// the Vismara plant settles too (on the 8.5 m proposed for it the layered
// settler is overloaded and its check fails after its search).
void progetto(Stato& s, bool ampio) {
    leggiProgetto(s, DEPURIS_PROGETTO_DEFAULT);
    if (ampio) {
        s.blocco = {{"sedimentatore.diametro", "12"}};
        ricalcolaNDSilenzioso(s);
    }
}

void modificaEVerifica(benchmark::State& st, SchemaImpianto schema, bool ampio = false) {
    PiattaformaRegistrata p;
    Stato s(p);
    progetto(s, ampio);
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
void BM_modificaEVerificaNDAmpio(benchmark::State& st) { modificaEVerifica(st, SchemaImpianto::nd, true); }
BENCHMARK(BM_modificaEVerificaNDAmpio)->Unit(benchmark::kMillisecond);
void BM_modificaEVerificaBOD(benchmark::State& st) { modificaEVerifica(st, SchemaImpianto::bod); }
BENCHMARK(BM_modificaEVerificaBOD)->Unit(benchmark::kMillisecond);

// The check from no earlier steady state.
void verificaAFreddo(benchmark::State& st, bool ampio) {
    PiattaformaRegistrata p;
    Stato s(p);
    progetto(s, ampio);
    const auto dati = datiProgettoVerifica(s, SchemaImpianto::nd);
    for (auto _ : st) benchmark::DoNotOptimize(eseguiVerifica(dati, {}));
}
void BM_verificaAFreddoND(benchmark::State& st) { verificaAFreddo(st, false); }
BENCHMARK(BM_verificaAFreddoND)->Unit(benchmark::kMillisecond);
void BM_verificaAFreddoNDAmpio(benchmark::State& st) { verificaAFreddo(st, true); }
BENCHMARK(BM_verificaAFreddoNDAmpio)->Unit(benchmark::kMillisecond);

// Seven days, both methods (the time per method is half); on the default
// project only the Bonomo plant has a steady state to start from.
void settimana(benchmark::State& st, bool ampio) {
    PiattaformaRegistrata p;
    Stato s(p);
    progetto(s, ampio);
    const RisultatoVerifica v = eseguiVerifica(datiProgettoVerifica(s, SchemaImpianto::nd), {});
    for (auto _ : st) benchmark::DoNotOptimize(simulaSettimana(v));
}
void BM_settimanaND(benchmark::State& st) { settimana(st, false); }
BENCHMARK(BM_settimanaND)->Unit(benchmark::kMillisecond);
void BM_settimanaNDAmpio(benchmark::State& st) { settimana(st, true); }
BENCHMARK(BM_settimanaNDAmpio)->Unit(benchmark::kMillisecond);

}  // namespace
