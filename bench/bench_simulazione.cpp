// The simulation's time budgets: the benchmark plant's steady state from
// nothing and from a nearby converged state, and 14 days of dynamics, with
// and without the influent's temperature.

#include <benchmark/benchmark.h>

#include <cmath>

#include "Simulazione.h"

using namespace depuris::simulazione;

namespace {

void BM_statoStazionarioDaZero(benchmark::State& state) {
    const Impianto imp = depuris::bench::impiantoBenchmark();
    for (auto _ : state) benchmark::DoNotOptimize(statoStazionario(imp));
}
BENCHMARK(BM_statoStazionarioDaZero)->Unit(benchmark::kMillisecond);

// The user changed one input: the last aerated tank's KLa, 84 → 90 1/d.
void BM_statoStazionarioVicino(benchmark::State& state) {
    const Impianto imp = depuris::bench::impiantoBenchmark();
    const RisultatoStazionario prima = statoStazionario(imp);
    Impianto modificato = imp;
    modificato.vasche[4].kla = 90;
    for (auto _ : state) benchmark::DoNotOptimize(statoStazionario(modificato, &prima.stato));
}
BENCHMARK(BM_statoStazionarioVicino)->Unit(benchmark::kMillisecond);

void BM_dinamica14Giorni(benchmark::State& state) {
    const Impianto imp = depuris::bench::impiantoBenchmark();
    const RisultatoStazionario r = statoStazionario(imp);
    const auto influente = depuris::bench::influenteGiornaliero(imp);
    OpzioniDinamica o;
    o.giorni = 14;
    for (auto _ : state) benchmark::DoNotOptimize(simulaDinamica(imp, r.stato, influente, o));
}
BENCHMARK(BM_dinamica14Giorni)->Unit(benchmark::kMillisecond);

// The same with the influent's temperature (the 17th column of the
// benchmark's later layout), 12 to 18 °C over the day: the rates, saturation
// and KLa worked out again at every evaluation.
void BM_dinamica14GiorniConTemperatura(benchmark::State& state) {
    const Impianto imp = depuris::bench::impiantoBenchmark();
    const RisultatoStazionario r = statoStazionario(imp);
    auto influente = depuris::bench::influenteGiornaliero(imp);
    for (CampioneInfluente& c : influente) c.temperatura = 15 + 3 * std::sin(2 * M_PI * c.t);
    OpzioniDinamica o;
    o.giorni = 14;
    for (auto _ : state) benchmark::DoNotOptimize(simulaDinamica(imp, r.stato, influente, o));
}
BENCHMARK(BM_dinamica14GiorniConTemperatura)->Unit(benchmark::kMillisecond);

}  // namespace
