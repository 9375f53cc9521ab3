// Speed of the report of the default project, every section and the logo:
// the document model alone, the Word package in memory, and the whole report
// written into a new file as "Stampa" does.

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>

#include "recalculation/ProgDepuris.h"
#include "windows/ManeggiaFiles.h"
#include "report/Docx.h"
#include "report/Stampe.h"

namespace {

using namespace depuris;
namespace fs = std::filesystem;

struct Progetto {
    Progetto() : s(p) {
        s.cartellaProgramma = DEPURIS_CARTELLA_PROGRAMMA;
        leggiProgetto(s, DEPURIS_PROGETTO_DEFAULT);
        passaARimozioneBOD(s);
        s.noteAggiuntive = "Vasca di ossidazione esistente da riutilizzare.\r\nVerificare le portate di punta.";
        s.stampa = tutteLeSezioni();
    }
    PiattaformaRegistrata p;
    Stato s;
};

void BM_creaRelazione(benchmark::State& st) {
    Progetto pr;
    for (auto _ : st) benchmark::DoNotOptimize(creaRelazione(pr.s, pr.s.stampa));
}
BENCHMARK(BM_creaRelazione)->Unit(benchmark::kMillisecond);

void BM_pacchettoDocx(benchmark::State& st) {
    Progetto pr;
    for (auto _ : st) benchmark::DoNotOptimize(pacchettoDocx(creaRelazione(pr.s, pr.s.stampa)));
}
BENCHMARK(BM_pacchettoDocx)->Unit(benchmark::kMillisecond);

// The whole report as "Stampa" writes it: model, package and the design's copy
// replaced on disk.
void BM_relazioneCompleta(benchmark::State& st) {
    Progetto pr;
    const fs::path cartella = fs::temp_directory_path() / ("depuris-bench-" + std::to_string(::getpid()));
    fs::create_directories(cartella);
    for (auto _ : st) {
        const auto percorso = stampaRelazioneIn(pr.s, cartella.string());
        st.PauseTiming();
        if (!percorso) st.SkipWithError("relazione non scritta");
        fs::remove_all(cartella);
        fs::create_directories(cartella);
        pr.p.documentiAperti.clear();
        st.ResumeTiming();
    }
    fs::remove_all(cartella);
}
BENCHMARK(BM_relazioneCompleta)->Unit(benchmark::kMillisecond)->Repetitions(9)->ReportAggregatesOnly(true);

}  // namespace
