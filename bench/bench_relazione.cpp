// Speed of the report of the default project, every section and the logo:
// the document model alone, the Word package and the PDF in memory, and the
// whole report written into a file as "Stampa" and "Salva relazione come
// PDF…" do. "Every section" is what the command line prints by default (the
// design basis, both schemes' volumes, recirculation and plant parameters,
// the warnings in force); the argument 1 adds the two printed only when
// asked, the secondary clarifier and the check by simulation.

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>

#include "recalculation/ProgDepuris.h"
#include "windows/ManeggiaFiles.h"
#include "report/Docx.h"
#include "report/ModuloPdf.h"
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

void conVerifica(Progetto& pr, const benchmark::State& st) {
    pr.s.stampa.stampaSedimentatore = pr.s.stampa.stampaVerifica = st.range(0) != 0;
}

void BM_creaRelazione(benchmark::State& st) {
    Progetto pr;
    conVerifica(pr, st);
    for (auto _ : st) benchmark::DoNotOptimize(creaRelazione(pr.s, pr.s.stampa));
}
BENCHMARK(BM_creaRelazione)->Unit(benchmark::kMillisecond)->Arg(0)->Arg(1);

void BM_pacchettoDocx(benchmark::State& st) {
    Progetto pr;
    conVerifica(pr, st);
    for (auto _ : st) benchmark::DoNotOptimize(pacchettoDocx(creaRelazione(pr.s, pr.s.stampa)));
}
BENCHMARK(BM_pacchettoDocx)->Unit(benchmark::kMillisecond)->Arg(0)->Arg(1);

// The model and its PDF, by the module beside the program as the program
// writes it; the first PDF of a process also pays for loading the module
// and fontconfig's start (docs/performance.md gives that figure apart).
void BM_documentoPdf(benchmark::State& st) {
    Progetto pr;
    conVerifica(pr, st);
    benchmark::DoNotOptimize(documentoPdfDalModulo(creaRelazione(pr.s, pr.s.stampa), pr.s.cartellaProgramma));
    for (auto _ : st)
        benchmark::DoNotOptimize(documentoPdfDalModulo(creaRelazione(pr.s, pr.s.stampa), pr.s.cartellaProgramma));
}
BENCHMARK(BM_documentoPdf)->Unit(benchmark::kMillisecond)->Arg(0)->Arg(1);

// "Salva relazione come PDF…": both schemes brought up to date, the model,
// the PDF and the file replaced.
void BM_salvaRelazionePdf(benchmark::State& st) {
    Progetto pr;
    const fs::path file = fs::temp_directory_path() / ("depuris-bench-" + std::to_string(::getpid()) + ".pdf");
    for (auto _ : st)
        if (!salvaRelazioneIn(pr.s, file.string(), FormatoRelazione::pdf)) st.SkipWithError("relazione non scritta");
    fs::remove(file);
}
BENCHMARK(BM_salvaRelazionePdf)->Unit(benchmark::kMillisecond)->Repetitions(9)->ReportAggregatesOnly(true);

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
