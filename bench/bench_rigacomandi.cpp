// The command line over many projects in one process, as batch use runs it.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <iostream>
#include <streambuf>
#include <string>
#include <vector>

#include "app/RigaComandi.h"

namespace {

namespace fs = std::filesystem;

// Swallows what the program prints.
class Scarico : public std::streambuf {
protected:
    int overflow(int c) override { return c; }
    std::streamsize xsputn(const char*, std::streamsize n) override { return n; }
};

// The default project and the command line's test projects, ten times over.
std::vector<std::string> progetti() {
    std::vector<std::string> p;
    for (int volta = 0; volta < 10; ++volta) {
        p.push_back(DEPURIS_PROGETTO_DEFAULT);
        for (const auto& voce : fs::directory_iterator(DEPURIS_PROGETTI_PROVA)) p.push_back(voce.path().string());
    }
    return p;
}

void BM_rigaComandi(benchmark::State& st, bool json) {
    std::vector<std::string> argomenti = {"depuris", "--calcola"};
    const auto elenco = progetti();
    argomenti.insert(argomenti.end(), elenco.begin(), elenco.end());
    if (json) argomenti.push_back("--json");
    argomenti.insert(argomenti.end(), {"--separatore", ","});
    std::vector<char*> argv;
    for (auto& a : argomenti) argv.push_back(a.data());

    Scarico scarico;
    std::streambuf* prima = std::cout.rdbuf(&scarico);
    for (auto _ : st) benchmark::DoNotOptimize(depuris::eseguiRigaComandi(static_cast<int>(argv.size()), argv.data()));
    std::cout.rdbuf(prima);
    st.SetItemsProcessed(st.iterations() * static_cast<int64_t>(elenco.size()));
    st.counters["progetti"] = static_cast<double>(elenco.size());
}
BENCHMARK_CAPTURE(BM_rigaComandi, riepilogo, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_rigaComandi, json, true)->Unit(benchmark::kMillisecond);

}  // namespace
