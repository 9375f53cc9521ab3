// The command line, run as a program on project files.

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

namespace {

namespace fs = std::filesystem;

struct Esito {
    int stato = -1;
    std::string uscita;
    std::string errore;
};

// Runs the program with its standard error captured in a file.
Esito esegui(const std::string& argomenti, const std::string& ambiente = "LC_ALL=C") {
    // One file per run: ctest runs the tests of this file in parallel.
    static int progressivo = 0;
    const fs::path err = fs::temp_directory_path() /
                         ("depuris-cli-" + std::to_string(::getpid()) + "-" + std::to_string(progressivo++) + ".txt");
    const std::string comando =
        ambiente + " '" + std::string(DEPURIS_PROGRAMMA) + "' " + argomenti + " 2>'" + err.string() + "'";
    Esito e;
    FILE* p = popen(comando.c_str(), "r");
    if (p == nullptr) return e;
    std::array<char, 4096> buf{};
    size_t n = 0;
    while ((n = fread(buf.data(), 1, buf.size(), p)) > 0) e.uscita.append(buf.data(), n);
    const int st = pclose(p);
    e.stato = WIFEXITED(st) ? WEXITSTATUS(st) : -1;
    {
        std::ifstream in(err);
        e.errore.assign(std::istreambuf_iterator<char>(in), {});
    }
    fs::remove(err);
    return e;
}

const std::string kDefault = std::string("'") + DEPURIS_PROGETTO_DEFAULT + "'";

TEST(RigaComandi, JsonDelProgettoDiDefault) {
    const Esito e = esegui("--calcola " + kDefault + " --json --separatore ,");
    ASSERT_EQ(e.stato, 0) << e.errore;
    const auto j = nlohmann::json::parse(e.uscita);
    for (const char* f : {"frmProgND", "frmGestRicB", "frmGestRicV", "frmProgBOD", "frmGestRicBODB"})
        ASSERT_TRUE(j.contains(f)) << f;
    // Every text field, avvisi included; no labels.
    EXPECT_TRUE(j["frmProgND"].contains("avvisi"));
    EXPECT_TRUE(j["frmGestRicB"].contains("Text14"));
    EXPECT_FALSE(j["frmGestRicB"].contains("LabelAlto"));
    EXPECT_EQ(j["frmProgND"]["Text1"], "2000,0");
    EXPECT_EQ(j["frmProgND"]["Text32"], "Impianto tipo 10000 AE");
    EXPECT_EQ(j["frmProgND"]["avvisi"], "");
    EXPECT_EQ(j["frmProgBOD"]["avvisi"], "");
    // The default project is a valid design in both schemes.
    for (const char* v : {"Text24", "Text25", "VdVis", "VnVis"})
        EXPECT_GT(std::stod(j["frmProgND"][v].get<std::string>()), 0) << v;
    std::string fs = j["frmProgND"]["Text28"];
    fs[fs.find(',')] = '.';
    EXPECT_GE(std::stod(fs), 1.5);
    for (const char* v : {"VossB", "VossMas"}) {
        std::string x = j["frmProgBOD"][v];
        if (x.find(',') != std::string::npos) x[x.find(',')] = '.';
        EXPECT_GT(std::stod(x), 0) << v;
    }
    // Menus of both design windows with their marks.
    EXPECT_EQ(j["frmProgND"]["menu"], (nlohmann::json{{"urbs", false}, {"supf", false}, {"fogn", false}}));
    EXPECT_EQ(j["frmProgBOD"]["menu"]["urbs"], true);
}

TEST(RigaComandi, RiepilogoLeggibile) {
    const Esito e = esegui("--calcola " + kDefault + " --separatore .");
    ASSERT_EQ(e.stato, 0) << e.errore;
    for (const char* riga : {"Predenitrificazione e nitrificazione", "Bonomo (EPA)", "Vismara (1998)",
                             "Rimozione del solo substrato carbonioso", "Masotti", "Volume denitrificazione: ", "m³",
                             "Volume della vasca di ossidazione: ", "Avvisi"})
        EXPECT_NE(e.uscita.find(riga), std::string::npos) << riga;
    EXPECT_EQ(e.uscita.find("Portata media giornaliera"), std::string::npos) << "inputs are not results";
}

TEST(RigaComandi, IlSeparatoreVieneDalLocaleSeNonIndicato) {
    const Esito e = esegui("--calcola " + kDefault + " --json");
    ASSERT_EQ(e.stato, 0) << e.errore;
    EXPECT_EQ(nlohmann::json::parse(e.uscita)["frmProgND"]["Text1"], "2000.0");
}

TEST(RigaComandi, ErroriInUnaRigaEStatoDiversoDaZero) {
    const fs::path troppi = fs::temp_directory_path() / ("depuris-cli-troppi-" + std::to_string(::getpid()) + ".drs");
    {
        std::ofstream out(troppi, std::ios::binary);
        for (int i = 0; i < 150; ++i) out << "0\r\n";
    }
    const struct {
        std::string argomenti;
        int stato;
        const char* messaggio;
    } casi[] = {
        {"--calcola /non/esiste.drs", 1, "non esiste"},
        {"--calcola '" + troppi.string() + "'", 1, "più di 141 elementi"},
        {"--calcola " + kDefault + " --separatore ';'", 2, "--separatore"},
        {"--json", 2, "opzioni non valide"},
        {"--sconosciuta", 2, "opzioni non valide"},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.argomenti);
        const Esito e = esegui(c.argomenti);
        EXPECT_EQ(e.stato, c.stato);
        EXPECT_EQ(e.uscita, "");
        EXPECT_NE(e.errore.find(c.messaggio), std::string::npos) << e.errore;
        EXPECT_EQ(std::count(e.errore.begin(), e.errore.end(), '\n'), 1) << e.errore;
    }
    fs::remove(troppi);
}

}  // namespace

namespace {

std::string leggiFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

const fs::path kProgetti = fs::path(DEPURIS_DATI_TEST) / "app" / "progetti";
const fs::path kAttesi = fs::path(DEPURIS_DATI_TEST) / "app" / "attesi";

// The printed results of a set of projects, byte for byte, as the program
// printed them before its speed work: any change in what a design shows, in
// a warning, in a rounding or in the order of the fields shows up here. Each
// project departs from the default one in a few slots:
//   controllo-bod, effluente-calcolato, fango-imposto: the recirculation modes;
//   solidi-biologici, fango-utente: the sludge-production choices;
//   senza-azoto, senza-azoto-bod-alto: nothing to denitrify, with BOD at or over 400;
//   avvisi, fosforo-eccessivo, limiti-superficiali: warnings and the preset marks;
//   solidi-nulli, portata-nulla, guasto-vismara, masotti-nullo: arithmetic
//   faults that stop a recalculation part-way;
//   carbonio-ricircoli: the carbon-only recirculation with given flows;
//   grande-impianto: large flows, a quoted name, notes, other temperatures.
TEST(RigaComandi, UscitaInvariataSuUnaSerieDiProgetti) {
    std::vector<fs::path> progetti = {DEPURIS_PROGETTO_DEFAULT};
    for (const auto& voce : fs::directory_iterator(kProgetti)) progetti.push_back(voce.path());
    ASSERT_GE(progetti.size(), 17u);
    for (const fs::path& p : progetti) {
        const std::string nome = p == fs::path(DEPURIS_PROGETTO_DEFAULT) ? "default" : p.stem().string();
        const struct {
            const char* opzioni;
            std::string atteso;
        } uscite[] = {{" --separatore ,", nome + ".txt"}, {" --separatore . --json", nome + ".json"}};
        for (const auto& u : uscite) {
            SCOPED_TRACE(nome + u.opzioni);
            const Esito e = esegui("--calcola '" + p.string() + "'" + u.opzioni);
            EXPECT_EQ(e.stato, 0) << e.errore;
            EXPECT_EQ(e.uscita, leggiFile(kAttesi / u.atteso));
        }
    }
    // The default project under the other separator of each form.
    EXPECT_EQ(esegui("--calcola " + kDefault + " --separatore .").uscita, leggiFile(kAttesi / "default-punto.txt"));
    EXPECT_EQ(esegui("--calcola " + kDefault + " --separatore , --json").uscita,
              leggiFile(kAttesi / "default-virgola.json"));
}

}  // namespace

namespace {

// Several projects in one run: each is designed as if it were alone (a state
// left by the one before would show in the next one's results), in order,
// and a file that cannot be read is reported and skipped.
TEST(RigaComandi, PiuProgettiInUnaSolaEsecuzione) {
    const std::vector<std::string> nomi = {"fango-utente", "default", "solidi-nulli", "controllo-bod", "default"};
    auto percorso = [](const std::string& nome) {
        return nome == "default" ? std::string(DEPURIS_PROGETTO_DEFAULT) : (kProgetti / (nome + ".drs")).string();
    };
    std::string argomenti = "--calcola";
    std::string attesoTesto;
    for (const auto& n : nomi) {
        argomenti += " '" + percorso(n) + "'";
        attesoTesto += (attesoTesto.empty() ? "" : "\n") + leggiFile(kAttesi / (n + ".txt"));
    }
    const Esito testo = esegui(argomenti + " --separatore ,");
    EXPECT_EQ(testo.stato, 0) << testo.errore;
    EXPECT_EQ(testo.uscita, attesoTesto);

    // With an unreadable file in the middle: its error line, null in its place.
    const Esito json = esegui(argomenti + " /non/esiste.drs '" + percorso("avvisi") + "' --json --separatore .");
    EXPECT_EQ(json.stato, 1);
    EXPECT_NE(json.errore.find("/non/esiste.drs"), std::string::npos) << json.errore;
    EXPECT_EQ(std::count(json.errore.begin(), json.errore.end(), '\n'), 1) << json.errore;
    const auto elenco = nlohmann::json::parse(json.uscita);
    ASSERT_TRUE(elenco.is_array());
    ASSERT_EQ(elenco.size(), nomi.size() + 2);
    for (size_t i = 0; i < nomi.size(); ++i)
        EXPECT_EQ(elenco[i], nlohmann::json::parse(leggiFile(kAttesi / (nomi[i] + ".json")))) << nomi[i];
    EXPECT_TRUE(elenco[nomi.size()].is_null());
    EXPECT_EQ(elenco[nomi.size() + 1], nlohmann::json::parse(leggiFile(kAttesi / "avvisi.json")));
}

}  // namespace
