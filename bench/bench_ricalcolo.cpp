// Speed of one full recalculation of each scheme on the default project.

#include <benchmark/benchmark.h>

#include "recalculation/ProgDepuris.h"
#include "windows/ManeggiaFiles.h"

namespace {

using namespace depuris;

void BM_ricalcolaND(benchmark::State& st) {
    PiattaformaRegistrata p;
    Stato s(p);
    leggiProgetto(s, DEPURIS_PROGETTO_DEFAULT);
    for (auto _ : st) {
        ricalcolaND(s);
        benchmark::DoNotOptimize(s.v.Vn);
    }
}
BENCHMARK(BM_ricalcolaND);

void BM_ricalcolaBOD(benchmark::State& st) {
    PiattaformaRegistrata p;
    Stato s(p);
    leggiProgetto(s, DEPURIS_PROGETTO_DEFAULT);
    passaARimozioneBOD(s);
    for (auto _ : st) {
        ricalcolaBOD(s);
        benchmark::DoNotOptimize(s.v.VossB);
    }
}
BENCHMARK(BM_ricalcolaBOD);

// An edit of the daily flow: seven load conversions and one recalculation.
void BM_modificaPortata(benchmark::State& st) {
    PiattaformaRegistrata p;
    Stato s(p);
    leggiProgetto(s, DEPURIS_PROGETTO_DEFAULT);
    int i = 0;
    for (auto _ : st) {
        s.scrivi(IdFinestra::frmProgND, "Text1", (i++ % 2) ? "2000" : "2100");
        benchmark::DoNotOptimize(s.v.Vn);
    }
}
BENCHMARK(BM_modificaPortata);

// Reading the default project: parse, distribute, recalculate.
void BM_leggiProgetto(benchmark::State& st) {
    PiattaformaRegistrata p;
    Stato s(p);
    for (auto _ : st) leggiProgetto(s, DEPURIS_PROGETTO_DEFAULT);
}
BENCHMARK(BM_leggiProgetto);

}  // namespace

namespace {

// Reading the default project into a state just created, as at start-up: the
// windows it reaches are built on the way.
void BM_leggiProgettoStatoNuovo(benchmark::State& st) {
    PiattaformaRegistrata p;
    for (auto _ : st) {
        Stato s(p);
        leggiProgetto(s, DEPURIS_PROGETTO_DEFAULT);
        benchmark::DoNotOptimize(s.v.Vn);
    }
}
BENCHMARK(BM_leggiProgettoStatoNuovo);

}  // namespace
