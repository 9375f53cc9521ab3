// Hostile input on the command line, group by group, each row with the
// refusal it gets: one Italian line on the standard error, a non-zero exit,
// nothing written over what was there, no wait on a pipe or a device.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "app/Esecuzione.h"
#include "support/Supporto.h"

namespace {

namespace fs = std::filesystem;
using depuris::test::attendiErrore;
using depuris::test::esegui;
using depuris::test::Esito;

class RigaComandiOstile : public ::testing::Test {
protected:
    RigaComandiOstile() {
        cartella = fs::temp_directory_path() / ("depuris-ostile-" + std::to_string(::getpid()) + "-" +
                                                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(cartella);
        fs::create_directories(cartella);
        fs::copy_file(DEPURIS_PROGETTO_DEFAULT, p("progetto.drs"));
        fs::copy_file(std::string(DEPURIS_DATI_TEST) + "/simulation/bsm1.json", p("impianto.json"));
        scrivi("influente.txt", influente({0, 0.5, 1}));
    }
    ~RigaComandiOstile() override {
        std::error_code ec;
        fs::remove_all(cartella, ec);
    }
    std::string p(const std::string& nome) const { return (cartella / nome).string(); }
    // A path quoted for the shell.
    std::string q(const std::string& nome) const { return "'" + p(nome) + "'"; }
    void scrivi(const std::string& nome, const std::string& testo) const {
        std::ofstream(p(nome), std::ios::binary) << testo;
    }
    std::string leggi(const std::string& nome) const { return depuris::test::contenutoFile(p(nome)); }
    // The benchmark's constant influent at the given times (days) and flows.
    static std::string influente(std::initializer_list<double> tempi, double Q = 18446) {
        std::string t;
        for (double x : tempi) {
            std::ostringstream r;
            r << x << " 30 69.5 51.2 202.32 28.17 0 0 0 0 31.56 6.95 10.59 7 " << Q << "\n";
            t += r.str();
        }
        return t;
    }
    std::string simula(const std::string& altro) const {
        return "--simula " + q("impianto.json") + " --influente " + q("influente.txt") + " " + altro;
    }
    fs::path cartella;
};

// Where a file the program writes may not go: each row a target, the
// command that writes it, and what the target still is afterwards.
TEST_F(RigaComandiOstile, NessunFileScrittoSopraCioCheNonEUnFileOCheIlComandoLegge) {
    ASSERT_EQ(::mkfifo(p("tubo").c_str(), 0600), 0);
    fs::create_symlink("/dev/full", p("pieno"));
    fs::create_symlink(p("progetto.drs"), p("collegamento.drs"));
    scrivi("serie.csv", "serie dell'utente");
    const std::string progetto = leggi("progetto.drs"), impianto = leggi("impianto.json");
    const std::string kNonRegolare = "il percorso non indica un file regolare";
    const std::string kLetto = "è un file che questo comando legge: non viene sostituito";
    const struct {
        std::string argomenti;
        int stato;
        std::string messaggio;
    } casi[] = {
        {"--relazione " + q("tubo") + " " + q("progetto.drs") + " --sovrascrivi", 1, kNonRegolare},
        {"--relazione " + q("pieno") + " " + q("progetto.drs") + " --sovrascrivi", 1, kNonRegolare},
        {"--relazione " + q("progetto.drs") + " " + q("progetto.drs") + " --sovrascrivi", 1, kLetto},
        {"--relazione " + q("collegamento.drs") + " " + q("progetto.drs") + " --sovrascrivi", 1, kLetto},
        {"--studio T=10:12:1 " + q("progetto.drs") + " --csv " + q("progetto.drs"), 1, kLetto},
        {"--studio T=10:12:1 " + q("progetto.drs") + " --csv " + q("tubo"), 1, kNonRegolare},
        {simula("--csv " + q("impianto.json") + " --sovrascrivi"), 1, kLetto},
        {simula("--csv " + q("influente.txt") + " --sovrascrivi"), 1, kLetto},
        {simula("--csv " + q("tubo") + " --sovrascrivi"), 1, kNonRegolare},
        {simula("--csv " + q("pieno") + " --sovrascrivi"), 1, kNonRegolare},
        // The report's rule: an existing file only with --sovrascrivi.
        {simula("--csv " + q("serie.csv")), 1, "esiste già; usare --sovrascrivi per sostituirlo"},
        {"--simula " + q("impianto.json") + " --sovrascrivi", 2, "--sovrascrivi richiede --csv"},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.argomenti);
        attendiErrore(esegui(c.argomenti), c.stato, c.messaggio);
    }
    EXPECT_EQ(fs::symlink_status(p("tubo")).type(), fs::file_type::fifo);
    EXPECT_TRUE(fs::is_symlink(p("pieno")));
    EXPECT_EQ(fs::status("/dev/full").type(), fs::file_type::character);
    EXPECT_EQ(leggi("progetto.drs"), progetto);
    EXPECT_EQ(leggi("impianto.json"), impianto);
    EXPECT_EQ(leggi("influente.txt"), influente({0, 0.5, 1}));
    EXPECT_EQ(leggi("serie.csv"), "serie dell'utente");
    // With --sovrascrivi the user's own file is replaced, and nothing else is left.
    const Esito e = esegui(simula("--csv " + q("serie.csv") + " --sovrascrivi"));
    ASSERT_EQ(e.stato, 0) << e.errore;
    EXPECT_TRUE(leggi("serie.csv").starts_with("giorno,Q,"));
    for (const auto& v : fs::directory_iterator(cartella))
        EXPECT_FALSE(v.path().filename().string().starts_with(".depuris-")) << v.path();
}

TEST_F(RigaComandiOstile, LInfluenteSiLeggeSoloDaUnFileRegolareELimitato) {
    ASSERT_EQ(::mkfifo(p("tubo.txt").c_str(), 0600), 0);
    // Sparse: its size is seen before anything is read.
    scrivi("enorme.txt", "");
    fs::resize_file(p("enorme.txt"), (std::uintmax_t{32} << 20) + 1);
    const std::string base = "--simula " + q("impianto.json") + " --influente ";
    const struct {
        std::string influente, messaggio;
    } casi[] = {
        {q("tubo.txt"), "il percorso non indica un file regolare"},
        {"/dev/zero", "il percorso non indica un file regolare"},
        {q("manca.txt"), "il file o la cartella non esiste"},
        {q("enorme.txt"), "il file è troppo grande per essere un file dell'influente (più di 32768 KiB)"},
        {"'" + cartella.string() + "'", "il percorso indica una cartella"},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.influente);
        attendiErrore(esegui(base + c.influente), 2, "impossibile leggere l'influente");
        attendiErrore(esegui(base + c.influente), 2, c.messaggio);
    }
}

// The simulation's hostile inputs as a user meets them: each refused by
// name, or ended by the bound on work, never a silent zero with exit 0.
TEST_F(RigaComandiOstile, LaSimulazioneRifiutaCioCheNonPuoCalcolare) {
    // A week sampled every 15 minutes, its times in seconds and in milliseconds.
    std::string secondi, millisecondi;
    for (int k = 0; k <= 7 * 96; ++k) {
        secondi += influente({k * 900.0});
        millisecondi += influente({k * 900000.0});
    }
    scrivi("secondi.txt", secondi);
    scrivi("millisecondi.txt", millisecondi);
    scrivi("secoli.txt", influente({0, 100000}));
    scrivi("istante.txt", influente({0, 1e-6}));
    // The wastage of the benchmark is 385 m³/d.
    scrivi("magro.txt", influente({0, 0.5}) + influente({1}, 300));
    nlohmann::json piano = nlohmann::json::parse(leggi("impianto.json"));
    piano["vasche"] = nlohmann::json::array();
    for (int i = 0; i < 5000; ++i) piano["vasche"].push_back({{"volume", 1000}, {"kla", 240}});
    piano.erase("ricircolo_interno");
    scrivi("cinquemila.json", piano.dump());
    std::string testo = leggi("impianto.json");
    scrivi("enorme.json", "{\"temperatura\": 1e400, " + testo.substr(testo.find('{') + 1));
    scrivi("doppio.json", "{\"spurgo\": 400, " + testo.substr(testo.find('{') + 1));
    piano = nlohmann::json::parse(testo);
    piano["vasche"][0]["volume"] = 1e-300;
    scrivi("minuscola.json", piano.dump());
    const auto con = [&](const std::string& impianto, const std::string& influenteFile) {
        return "--simula " + q(impianto) + (influenteFile.empty() ? "" : " --influente " + q(influenteFile));
    };
    const std::string kSpan = "giorni: la simulazione dinamica copre al massimo 3650 giorni (10 anni), non ";
    const struct {
        std::string argomenti;
        std::string messaggio;
    } casi[] = {
        {con("impianto.json", "secondi.txt"), kSpan + "604800; i tempi dell'influente vanno in giorni"},
        {con("impianto.json", "millisecondi.txt"), kSpan + "6.048e+08; i tempi dell'influente vanno in giorni"},
        {con("impianto.json", "secoli.txt"), kSpan + "100000; i tempi dell'influente vanno in giorni"},
        {con("impianto.json", "istante.txt"),
         "giorni: la simulazione dinamica deve coprire almeno un passo di uscita (15 minuti)"},
        {con("impianto.json", "magro.txt"),
         "influente, campione 3 (giorno 1): la portata, 300 m³/d, non supera lo spurgo (385 m³/d)"},
        {con("cinquemila.json", ""), "vasche: al massimo 20 vasche"},
        {con("minuscola.json", ""), "vasche[1].volume: deve essere un numero tra 0.001 e 1e+06"},
        {con("enorme.json", ""), "file dell'impianto: numero oltre la doppia precisione alla riga 1"},
        {con("doppio.json", ""), "file dell'impianto: la chiave \"spurgo\" è ripetuta"},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.argomenti);
        attendiErrore(esegui(c.argomenti), 2, "depuris: " + c.messaggio + "\n");
    }
}

// A failed write to the standard output is the command's failure.
TEST_F(RigaComandiOstile, UnUscitaStandardCheNonPrendeNullaEUnErrore) {
    const std::string progetto = q("progetto.drs");
    for (const std::string& comando :
         {"--simula " + q("impianto.json"), "--verifica " + progetto, "--verifica " + progetto + " --json",
          "--studio T=10:12:1 " + progetto, "--calcola " + progetto, "--calcola " + progetto + " --json",
          "--calcola " + progetto + " " + progetto + " --json", std::string("--help")}) {
        SCOPED_TRACE(comando);
        const Esito e = esegui(comando + " >/dev/full");
        EXPECT_EQ(e.stato, 1);
        EXPECT_EQ(e.errore, "depuris: impossibile scrivere sull'uscita standard: spazio su disco esaurito\n");
    }
}

// What a message quotes of the input reaches the terminal short and inert.
TEST_F(RigaComandiOstile, LeRigheDErroreCitanoLInputInBreveEInnocuo) {
    const std::string esc = "\x1b]0;titolo\x07\x1b[2J";
    scrivi(esc + ".drs", "");
    nlohmann::json piano = nlohmann::json::parse(leggi("impianto.json"));
    piano["parametri"] = {{esc + std::string(100000, 'k'), 1}};
    scrivi("chiave.json", piano.dump());
    scrivi("binario.txt", "0 \x1b[31m\xff 1 2 3 4 5 6 7 8 9 10 11 12 13\n");
    for (const std::string& comando :
         {"--calcola " + q(esc + ".drs"), "--simula " + q("chiave.json"),
          "--simula " + q("impianto.json") + " --influente " + q("binario.txt"),
          "--studio '" + esc + "=1:2:1' " + q("progetto.drs"), "--relazione x.docx " + q("progetto.drs") +
                                                                   " --sezioni '" + esc + "'"}) {
        SCOPED_TRACE(comando);
        const Esito e = esegui(comando);
        EXPECT_NE(e.stato, 0);
        ASSERT_FALSE(e.errore.empty());
        EXPECT_LT(e.errore.size(), 700u) << e.errore.substr(0, 700);
        EXPECT_EQ(std::count(e.errore.begin(), e.errore.end(), '\n'), 1);
        for (const unsigned char b : e.errore.substr(0, e.errore.size() - 1))
            ASSERT_TRUE(b >= 0x20 && b != 0x7F) << "byte " << static_cast<int>(b) << " in: " << e.errore;
        EXPECT_NE(e.errore.find("\\x1B"), std::string::npos) << e.errore;
    }
}

}  // namespace
