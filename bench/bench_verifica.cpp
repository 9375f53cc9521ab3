// Speed of the check by simulation on the default project: an edit of the
// design to the check and the proposals of both methods shown (the window
// open, each starting from the last steady states), the proposals alone, and
// a week of dynamics.

#include <benchmark/benchmark.h>

#include "recalculation/ProgDepuris.h"
#include "studies/Proposta.h"
#include "studies/SettimanaSimulazione.h"
#include "windows/ManeggiaFiles.h"
#include "windows/frmVerifica.h"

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
    const DatiVerifica& d = s.campi<DatiVerifica>();
    st.counters["verifiche_per_modifica"] = static_cast<double>(d.applicate - 1) / static_cast<double>(st.iterations());
    for (size_t m = 0; m < 2; ++m)
        if (d.proposte[m]) st.counters["stazionari_proposta_" + std::to_string(m + 1)] = d.proposte[m]->stazionari;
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

// The proposals of both methods alone, the flow changing in turn as in the
// window, each search from the last one's steady states; and from none.
void proposte(benchmark::State& st, SchemaImpianto schema, bool calde, bool settimana) {
    PiattaformaRegistrata p;
    Stato s(p);
    leggiProgetto(s, DEPURIS_PROGETTO_DEFAULT);
    if (schema == SchemaImpianto::bod) passaARimozioneBOD(s);
    OpzioniVerifica o;
    o.propostaSettimana = settimana;
    const IdFinestra f = schema == SchemaImpianto::nd ? IdFinestra::frmProgND : IdFinestra::frmProgBOD;
    std::array<RisultatoVerifica, 2> verifiche;
    for (int k = 0; k < 2; ++k) {
        s.scrivi(f, "Text1", k == 0 ? "2100" : "2000");
        verifiche[static_cast<size_t>(k)] = eseguiVerifica(datiProgettoVerifica(s, schema), o);
    }
    std::array<simulazione::StatoImpianto, 2> partenze;
    std::array<std::optional<PropostaMetodo>, 2> precedenti;
    int i = 0;
    double stazionari = 0;
    for (auto _ : st) {
        if (!calde) partenze = {}, precedenti = {};
        auto q = proponi(verifiche[static_cast<size_t>(++i % 2)], &partenze, &precedenti);
        for (const auto& m : q)
            if (m) stazionari += m->stazionari;
        precedenti = std::move(q);
        benchmark::DoNotOptimize(precedenti);
    }
    st.counters["stazionari_per_proposta"] = stazionari / 2 / static_cast<double>(st.iterations());
}
void BM_proposteCaldeND(benchmark::State& st) { proposte(st, SchemaImpianto::nd, true, false); }
BENCHMARK(BM_proposteCaldeND)->Unit(benchmark::kMillisecond);
void BM_proposteFreddeND(benchmark::State& st) { proposte(st, SchemaImpianto::nd, false, false); }
BENCHMARK(BM_proposteFreddeND)->Unit(benchmark::kMillisecond);
void BM_proposteCaldeBOD(benchmark::State& st) { proposte(st, SchemaImpianto::bod, true, false); }
BENCHMARK(BM_proposteCaldeBOD)->Unit(benchmark::kMillisecond);
void BM_proposteSettimanaND(benchmark::State& st) { proposte(st, SchemaImpianto::nd, true, true); }
BENCHMARK(BM_proposteSettimanaND)->Unit(benchmark::kMillisecond);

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
