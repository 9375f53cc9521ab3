// Parametric studies from the command line, run as a program.

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "app/Esecuzione.h"

namespace {

namespace fs = std::filesystem;
using depuris::test::esegui;
using depuris::test::Esito;
using depuris::test::kDefault;

// CSV lines into fields: CR LF line ends, quoted fields may hold the separator.
std::vector<std::vector<std::string>> leggiCsv(const std::string& testo, char sep) {
    std::vector<std::vector<std::string>> righe(1, std::vector<std::string>(1));
    bool virgolette = false;
    for (size_t i = 0; i < testo.size(); ++i) {
        const char c = testo[i];
        if (virgolette) {
            if (c == '"' && i + 1 < testo.size() && testo[i + 1] == '"')
                righe.back().back() += testo[++i];
            else if (c == '"')
                virgolette = false;
            else
                righe.back().back() += c;
        } else if (c == '"') {
            virgolette = true;
        } else if (c == sep) {
            righe.back().emplace_back();
        } else if (c == '\r' && i + 1 < testo.size() && testo[i + 1] == '\n') {
            ++i;
            if (i + 1 < testo.size()) righe.emplace_back(1);
        } else {
            righe.back().back() += c;
        }
    }
    return righe;
}

// The results of the design window, in the order of the study's columns.
const char* const kRisultatiND[] = {"Text24",    "Text25",      "Text26",     "Text29",       "Text27",
                                    "Text28",    "Text19",      "Text5",      "VdVis",        "VnVis",
                                    "thetaNVis", "ThetaTotVis", "EtaTotNVis", "EtaTotDenVis", "QrTotVis"};

TEST(RigaStudio, TemperaturaComeCsvConISeparatoriDelLocale) {
    const struct {
        std::string opzioni;
        char campo;
        std::vector<std::string> valori;
    } casi[] = {
        {"--studio T=10:14:2", ',', {"10", "12", "14"}},
        {"--studio T=10:14:2 --separatore .", ',', {"10", "12", "14"}},
        {"--studio T=10:14:2 --separatore ,", ';', {"10", "12", "14"}},
        {"--separatore , --studio T=11,5:12,5:0.5", ';', {"11,5", "12", "12,5"}},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.opzioni);
        const Esito e = esegui(c.opzioni + " " + kDefault);
        ASSERT_EQ(e.stato, 0) << e.errore;
        EXPECT_EQ(e.errore, "");
        const auto righe = leggiCsv(e.uscita, c.campo);
        ASSERT_EQ(righe.size(), 4u);
        const auto& intestazione = righe[0];
        ASSERT_EQ(intestazione.size(), 2u + 15u + 3u);
        EXPECT_EQ(intestazione[0], "Temperatura (°C)");
        EXPECT_EQ(intestazione[1], "Esito");
        EXPECT_EQ(intestazione[2], "Bonomo (EPA): Volume denitrificazione (m³)");
        EXPECT_EQ(intestazione[11], "Vismara (1998): Volume nitrificazione (m³)");
        EXPECT_EQ(intestazione[17], "Avvisi: Progetto");
        for (size_t i = 1; i < righe.size(); ++i) {
            ASSERT_EQ(righe[i].size(), intestazione.size());
            EXPECT_EQ(righe[i][0], c.valori[i - 1]);
            EXPECT_EQ(righe[i][1], "completo");
        }
        // T = 12 is the default project's: the row is what --calcola prints.
        const std::string sep = c.campo == ';' ? "," : ".";
        const Esito calcolo = esegui("--calcola " + kDefault + " --json --separatore " + sep);
        const auto j = nlohmann::json::parse(calcolo.uscita)["frmProgND"];
        for (size_t k = 0; k < std::size(kRisultatiND); ++k)
            EXPECT_EQ(righe[2][2 + k], j[kRisultatiND[k]].get<std::string>()) << kRisultatiND[k];
    }
}

TEST(RigaStudio, CarbonioConUnGuastoScrittoInUnFile) {
    const fs::path csv = fs::temp_directory_path() / ("depuris-studio-" + std::to_string(::getpid()) + ".csv");
    const Esito e =
        esegui("--studio X=-1:1:1 " + kDefault + " --schema bod --separatore , --csv '" + csv.string() + "'");
    ASSERT_EQ(e.stato, 0) << e.errore;
    EXPECT_EQ(e.uscita, "");
    std::ifstream in(csv, std::ios::binary);
    std::ostringstream letto;
    letto << in.rdbuf();
    fs::remove(csv);
    const std::string bom = "\xEF\xBB\xBF";
    ASSERT_EQ(letto.str().substr(0, 3), bom);
    const auto righe = leggiCsv(letto.str().substr(3), ';');
    ASSERT_EQ(righe.size(), 4u);
    EXPECT_EQ(righe[0][0], "SST in ossidazione (kg/m³)");
    EXPECT_EQ(righe[0][2], "Bonomo: Volume della vasca di ossidazione (m³)");
    EXPECT_EQ(righe[0].back(), "Avvisi: Progetto");
    // X = 0 divides by zero: the row says so and holds no number.
    EXPECT_EQ(righe[2][0], "0");
    EXPECT_EQ(righe[2][1], "interrotto");
    ASSERT_EQ(righe[2].size(), righe[0].size());
    for (size_t k = 2; k < righe[2].size(); ++k) EXPECT_EQ(righe[2][k], "") << righe[0][k];
    EXPECT_EQ(righe[3][1], "completo");
    EXPECT_NE(righe[3][2], "");
}

TEST(RigaStudio, AiutoEdErroriInUnaRiga) {
    const Esito aiuto = esegui("--studio --help");
    EXPECT_EQ(aiuto.stato, 0);
    EXPECT_NE(aiuto.uscita.find("GRANDEZZA=DA:A:PASSO"), std::string::npos);
    EXPECT_NE(aiuto.uscita.find("--schema"), std::string::npos);
    EXPECT_NE(esegui("--help").uscita.find("--studio GRANDEZZA=DA:A:PASSO"), std::string::npos);

    const struct {
        std::string argomenti;
        int stato;
        const char* messaggio;
    } casi[] = {
        {"--studio Tx=1:2:1 " + kDefault, 2, "si possono studiare: Qd, KpQ, T,"},
        {"--studio CfMas=0.1:0.3:0.1 " + kDefault, 2, "grandezza sconosciuta per lo schema nd"},
        {"--studio T=1:2 " + kDefault, 2, "GRANDEZZA=DA:A:PASSO"},
        {"--studio =1:2:1 " + kDefault, 2, "GRANDEZZA=DA:A:PASSO"},
        {"--studio T=1:x:1 " + kDefault, 2, "\"x\" non è un numero"},
        {"--studio T=1:2:0 " + kDefault, 2, "il passo non può essere zero"},
        {"--studio T=2:1:1 " + kDefault, 2, "invertire il segno"},
        {"--studio T=0:1000000:1 " + kDefault, 2, "troppi valori"},
        {"--studio T=1:2:1", 2, "FILE.drs"},
        {"--studio T=1:2:1 /non/esiste.drs", 1, "non esiste"},
        {"--studio T=1:2:1 " + kDefault + " --schema xy", 2, "--schema"},
        {"--studio T=1:2:1 " + kDefault + " --separatore ';'", 2, "--separatore"},
        {"--studio T=1:2:1 " + kDefault + " --csv /non/esiste/studio.csv", 1, "impossibile scrivere"},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.argomenti);
        depuris::test::attendiErrore(esegui(c.argomenti), c.stato, c.messaggio);
    }
}

}  // namespace
