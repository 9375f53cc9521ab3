// Speed of a parametric study of 1,000 values on the default project, from the
// copy of the design to the finished table.

#include <benchmark/benchmark.h>

#include "recalculation/ProgDepuris.h"
#include "windows/ManeggiaFiles.h"
#include "studies/StudioParametrico.h"

namespace {

using namespace depuris;

void studio(benchmark::State& st, SchemaImpianto schema, const char* nome, double da, double passo) {
    PiattaformaRegistrata p;
    Stato s(p);
    leggiProgetto(s, DEPURIS_PROGETTO_DEFAULT);
    if (schema == SchemaImpianto::bod) passaARimozioneBOD(s);
    const std::vector<double> valori = valoriIntervallo(da, da + 999 * passo, passo);
    const GrandezzaStudio& g = *grandezzaPerNome(schema, nome);
    for (auto _ : st) {
        const TabellaStudio t = eseguiStudio(s, schema, g, valori);
        benchmark::DoNotOptimize(t.righe.back().testi.data());
    }
    st.counters["valori"] = static_cast<double>(valori.size());
}

// T from 5 to 29.975 °C.
void BM_studio1000TemperaturaND(benchmark::State& st) { studio(st, SchemaImpianto::nd, "T", 5, 0.025); }
BENCHMARK(BM_studio1000TemperaturaND)->Unit(benchmark::kMillisecond);

// The daily flow, whose cascade rewrites seven loads at every value.
void BM_studio1000PortataND(benchmark::State& st) { studio(st, SchemaImpianto::nd, "Qd", 1000, 5); }
BENCHMARK(BM_studio1000PortataND)->Unit(benchmark::kMillisecond);

void BM_studio1000TemperaturaBOD(benchmark::State& st) { studio(st, SchemaImpianto::bod, "T", 5, 0.025); }
BENCHMARK(BM_studio1000TemperaturaBOD)->Unit(benchmark::kMillisecond);

// The same table as CSV.
void BM_csv1000(benchmark::State& st) {
    PiattaformaRegistrata p;
    Stato s(p);
    leggiProgetto(s, DEPURIS_PROGETTO_DEFAULT);
    const TabellaStudio t = eseguiStudio(s, SchemaImpianto::nd, *grandezzaPerNome(SchemaImpianto::nd, "T"),
                                         valoriIntervallo(5, 29.975, 0.025));
    for (auto _ : st) benchmark::DoNotOptimize(csvStudio(t));
}
BENCHMARK(BM_csv1000)->Unit(benchmark::kMillisecond);

}  // namespace
