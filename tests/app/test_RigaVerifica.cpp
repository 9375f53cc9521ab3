// The check by simulation from the command line, run as a program: the plant
// of every method from the design the same program prints, as text or JSON,
// and the options and designs it refuses in one line.

#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <regex>
#include <string>

#include "app/Esecuzione.h"

namespace {

using depuris::test::esegui;
using depuris::test::Esito;
using depuris::test::kDefault;

// The default project with clarifiers of two tanks of 12 m: on the 8.5 m the
// design proposes, the Vismara plant's 22 days of sludge age overload the
// layered settler (studies/test_VerificaSimulazione.cpp).
const std::string& ampio() {
    static const std::string percorso = [] {
        namespace fs = std::filesystem;
        const fs::path p = fs::temp_directory_path() / ("depuris-sedimentatore-" + std::to_string(::getpid()) + ".drs");
        std::ifstream in(DEPURIS_PROGETTO_DEFAULT, std::ios::binary);
        std::ofstream(p, std::ios::binary) << std::string(std::istreambuf_iterator<char>(in), {})
                                            << "[Depuris]\r\nsedimentatore.diametro=12\r\n";
        return "'" + p.string() + "'";
    }();
    return percorso;
}

// A number of a field as `--calcola --json` prints it.
double campo(const nlohmann::json& calcolo, const char* finestra, const char* nome) {
    std::string t = calcolo[finestra][nome].get<std::string>();
    for (char& c : t)
        if (c == ',') c = '.';
    return std::stod(t);
}

TEST(RigaVerifica, OgniMetodoConImpiantoRisultatoEConfrontoDalProgettoStampato) {
    struct Caso {
        const char* schema;
        const char* finestra;
        const char* metodi[2];
        const char* volumi[2];
    };
    const Caso casi[] = {
        {"nd", "frmProgND", {"bonomo", "vismara"}, {"Text25", "VnVis"}},
        {"bod", "frmProgBOD", {"bonomo", "masotti"}, {"VossB", "VossMas"}},
    };
    for (const Caso& c : casi) {
        for (const std::string sep : {".", ","}) {
            const Esito e = esegui(std::string("--verifica ") + ampio() + " --json --aerobiche 2 --schema " +
                                   c.schema + " --separatore " + sep);
            ASSERT_EQ(e.stato, 0) << e.errore;
            const nlohmann::json j = nlohmann::json::parse(e.uscita);
            const nlohmann::json calcolo =
                nlohmann::json::parse(esegui("--calcola " + ampio() + " --json --separatore " + sep).uscita);
            EXPECT_EQ(j["schema"], c.schema);
            EXPECT_EQ(j["caratterizzazione"].size(), 8u);
            ASSERT_EQ(j["metodi"].size(), 2u);
            for (int i = 0; i < 2; ++i) {
                const nlohmann::json& m = j["metodi"][c.metodi[i]];
                const nlohmann::json& imp = m["impianto"];
                // The window shows the volume rounded to the cubic metre.
                double volume = 0;
                for (const nlohmann::json& v : imp["vasche"])
                    if (v.contains("od")) volume += v["volume"].get<double>();
                EXPECT_NEAR(volume, campo(calcolo, c.finestra, c.volumi[i]), 0.5) << c.metodi[i];
                EXPECT_EQ(imp["influente"]["Q"].get<double>(), campo(calcolo, c.finestra, "Text1"));
                EXPECT_EQ(imp["temperatura"].get<double>(), campo(calcolo, c.finestra, "Text8"));
                EXPECT_TRUE(imp.contains("eta_fango"));
                EXPECT_EQ(m["risultato"]["vasche"].size(), imp["vasche"].size());
                EXPECT_NEAR(m["risultato"]["eta_fango"].get<double>(), imp["eta_fango"].get<double>(),
                            1e-6 * imp["eta_fango"].get<double>());
                ASSERT_FALSE(m["confronto"].empty());
                const nlohmann::json& bod = m["confronto"][0];
                EXPECT_EQ(bod["grandezza"], "BOD5 dell'effluente");
                EXPECT_EQ(bod["progetto"].get<double>(), campo(calcolo, c.finestra, "Text7"));
                EXPECT_EQ(bod["simulato"], m["risultato"]["effluente"]["BOD5"]);
                EXPECT_EQ(bod["esito"],
                          bod["simulato"].get<double>() <= bod["progetto"].get<double>() ? "ok" : "superato");
            }
        }
    }
}

TEST(RigaVerifica, LoStatoStazionarioEQuelloDiSimulaSulSuoImpianto) {
    namespace fs = std::filesystem;
    for (const char* schema : {"nd", "bod"}) {
        const Esito e = esegui("--verifica " + ampio() + " --json --schema " + schema);
        ASSERT_EQ(e.stato, 0) << e.errore;
        const nlohmann::json j = nlohmann::json::parse(e.uscita);
        for (const auto& [metodo, m] : j["metodi"].items()) {
            const fs::path file = fs::temp_directory_path() /
                                  ("depuris-verifica-" + std::to_string(::getpid()) + "-" + schema + metodo + ".json");
            std::ofstream(file) << m["impianto"].dump();
            const Esito simula = esegui("--simula '" + file.string() + "'");
            fs::remove(file);
            ASSERT_EQ(simula.stato, 0) << simula.errore;
            EXPECT_EQ(nlohmann::json::parse(simula.uscita), m["risultato"]) << schema << " " << metodo;
        }
    }
}

// The default project with some of its items replaced (1-based, as the file
// counts them), in a file of this process.
std::string variante(const std::map<int, std::string>& voci, const std::string& nome) {
    namespace fs = std::filesystem;
    std::ifstream in(DEPURIS_PROGETTO_DEFAULT, std::ios::binary);
    std::string testo((std::istreambuf_iterator<char>(in)), {}), out;
    int riga = 1;
    for (size_t inizio = 0; inizio < testo.size(); ++riga) {
        size_t fine = testo.find('\n', inizio);
        fine = fine == std::string::npos ? testo.size() : fine + 1;
        std::string linea = testo.substr(inizio, fine - inizio);
        if (const auto v = voci.find(riga); v != voci.end())
            linea = v->second + (linea.ends_with("\r\n") ? "\r\n" : "\n");
        out += linea;
        inizio = fine;
    }
    const fs::path file = fs::temp_directory_path() / ("depuris-" + std::to_string(::getpid()) + "-" + nome + ".drs");
    // The proposals were worked out on the ideal settler, which lets out the
    // design's effluent solids: the clarifier sized for the design's plant
    // is not the proposal's.
    std::ofstream(file, std::ios::binary) << out << "[Depuris]\r\nverifica.sedimentatore_ideale=1\r\n";
    return file.string();
}

// Each proposal's plant, run alone by --simula, meets every target reduced by
// the margin: the searched ones (nitrogen, or BOD5 in the carbon-only scheme)
// with the margin, the others as they stand; at 12 and 20 °C, at the default
// flow and twice it, in both schemes.
TEST(RigaVerifica, LImpiantoDiOgniPropostaRispettaDaSoloILimitiRidotti) {
    namespace fs = std::filesystem;
    struct Progetto {
        const char* nome;
        std::map<int, std::string> voci;  // item 10: the hourly flow, item 30: the temperature
    };
    const Progetto progetti[] = {
        {"default", {}}, {"venti-gradi", {{30, "20"}}}, {"doppia-portata", {{10, "166.666666666667"}}}};
    for (const Progetto& pr : progetti) {
        const std::string file = variante(pr.voci, pr.nome);
        for (const char* schema : {"nd", "bod"}) {
            SCOPED_TRACE(std::string(pr.nome) + " " + schema);
            const Esito e = esegui("--verifica '" + file + "' --json --margine 0.25 --schema " + schema);
            ASSERT_EQ(e.stato, 0) << e.errore;
            const nlohmann::json j = nlohmann::json::parse(e.uscita);
            EXPECT_EQ(j["margine"], 0.25);
            for (const auto& [metodo, m] : j["metodi"].items()) {
                SCOPED_TRACE(metodo);
                const nlohmann::json& p = m["proposta"];
                ASSERT_EQ(p["esito"], "ok") << p.dump();
                for (const char* chiave : {"impianto", "risultato", "volumi", "rapporti", "limitante"})
                    EXPECT_TRUE(p.contains(chiave)) << chiave;
                const double aerato = p["volumi"]["aerato"], rapporto = p["rapporti"]["aerato"];
                EXPECT_GT(aerato, 0);
                EXPECT_GT(rapporto, 0);
                const fs::path impianto =
                    fs::temp_directory_path() /
                    ("depuris-proposta-" + std::to_string(::getpid()) + "-" + pr.nome + schema + metodo + ".json");
                std::ofstream(impianto) << p["impianto"].dump();
                const Esito simula = esegui("--simula '" + impianto.string() + "'");
                fs::remove(impianto);
                ASSERT_EQ(simula.stato, 0) << simula.errore;
                const nlohmann::json effluente = nlohmann::json::parse(simula.uscita)["effluente"];
                const bool nd = std::string(schema) == "nd";
                // The targets, as the check compares them, by the quantity they bound.
                const std::map<std::string, std::pair<const char*, bool>> limitati = {
                    {"BOD5 dell'effluente", {"BOD5", !nd}},
                    {"TKN dell'effluente", {"TKN", nd}},
                    {"N-NO3 dell'effluente", {"SNO", nd}},
                    {"Azoto totale dell'effluente", {"TN", nd}}};
                for (const nlohmann::json& riga : m["confronto"]) {
                    const auto l = limitati.find(riga["grandezza"].get<std::string>());
                    if (l == limitati.end() || riga["progetto"].is_null()) continue;
                    const double limite = riga["progetto"].get<double>() * (l->second.second ? 0.75 : 1.0);
                    EXPECT_LE(effluente[l->second.first].get<double>(), limite * (1 + 1e-6)) << l->first;
                }
            }
        }
        fs::remove(file);
    }
}

TEST(RigaVerifica, TabellaLeggibileConIlSeparatoreScelto) {
    const Esito virgola = esegui("--verifica " + ampio() + " --separatore ,");
    ASSERT_EQ(virgola.stato, 0) << virgola.errore;
    for (const char* atteso : {"Bonomo (EPA)\n", "Vismara (1998)\n", "TKN dell'effluente (mg/l)", "oltre il limite",
                               "Rapporto COD/BOD5 dell'influente: 1,9697", "Vasche aerate in serie: 3"})
        EXPECT_NE(virgola.uscita.find(atteso), std::string::npos) << atteso << "\n" << virgola.uscita;
    const Esito punto = esegui("--verifica " + ampio() + " --separatore .");
    EXPECT_NE(punto.uscita.find("1.9697"), std::string::npos);
    // The same table but for the decimal mark (the full stops of its sentences stay).
    const std::string convertito = std::regex_replace(punto.uscita, std::regex("([0-9])\\.([0-9])"), "$1,$2");
    EXPECT_EQ(convertito, virgola.uscita);
}

TEST(RigaVerifica, LaSettimanaAggiungeLeStatisticheDiOgniMetodo) {
    const Esito e = esegui("--verifica " + ampio() + " --json --settimana --schema bod");
    ASSERT_EQ(e.stato, 0) << e.errore;
    const nlohmann::json j = nlohmann::json::parse(e.uscita);
    for (const char* metodo : {"bonomo", "masotti"}) {
        const nlohmann::json& w = j["settimana"][metodo];
        EXPECT_EQ(w["annullata"], false);
        // TKN, NH4-N, NO3-N, TN, effluent and tank solids, oxygen, the layered
        // settler's blanket: each with its unit, the carbon-only scheme's
        // nitrogen without targets, the effluent solids against theirs.
        ASSERT_EQ(w["statistiche"].size(), 8u) << metodo;
        EXPECT_EQ(w["statistiche"][0]["grandezza"], "TKN dell'effluente");
        EXPECT_EQ(w["statistiche"][0]["esito"], "confronto");
        EXPECT_EQ(w["statistiche"][4]["limite"], 30.0);
        EXPECT_EQ(w["statistiche"][4]["esito"], w["statistiche"][4]["ore_oltre"].get<double>() > 0 ? "superato" : "ok");
        EXPECT_EQ(w["statistiche"][6]["unita"], "kg O2/d");
        EXPECT_EQ(w["statistiche"][7]["grandezza"], "Letto di fango nel sedimentatore");
        EXPECT_EQ(w["statistiche"][7]["unita"], "m");
        EXPECT_TRUE(w["sst_alla_punta"].is_number()) << metodo;
        for (const nlohmann::json& r : w["statistiche"]) {
            EXPECT_LE(r["media"].get<double>(), r["massimo"].get<double>() + 1e-12) << r["grandezza"];
            EXPECT_LE(r["percentile_95"].get<double>(), r["massimo"].get<double>() + 1e-12) << r["grandezza"];
        }
    }
    const Esito testo = esegui("--verifica " + ampio() + " --settimana --separatore ,");
    EXPECT_NE(testo.uscita.find("95° percentile"), std::string::npos) << testo.uscita;
}

TEST(RigaVerifica, OpzioniEProgettiRifiutatiInUnaRiga) {
    struct Caso {
        std::string argomenti;
        int stato;
        const char* messaggio;
    };
    const Caso casi[] = {
        {"--verifica " + ampio() + " --aerobiche 0", 2, "--aerobiche accetta"},
        {"--verifica " + ampio() + " --aerobiche 7", 2, "--aerobiche accetta"},
        {"--verifica " + ampio() + " --aerobiche tre", 2, "--aerobiche accetta"},
        {"--verifica " + ampio() + " --schema xyz", 2, "--schema accetta"},
        {"--verifica " + ampio() + " --margine 0.9", 2, "--margine accetta una frazione da 0 a meno di 0.9"},
        {"--verifica " + ampio() + " --margine -0.1", 2, "--margine accetta"},
        {"--verifica " + ampio() + " --margine 20%", 2, "--margine accetta"},
        {"--verifica " + ampio() + " --margine nan", 2, "--margine accetta"},
        {"--verifica " + ampio() + " --separatore ';'", 2, "--separatore accetta"},
        {"--verifica", 2, "opzioni non valide"},
        {"--verifica /nessuna/cartella/progetto.drs", 1, "progetto.drs"},
        {"--verifica '" + std::string(DEPURIS_DATI_TEST) + "/app/progetti/guasto-vismara.drs'", 1,
         "verifica impossibile: Il calcolo del progetto non è stato completato"},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.argomenti);
        depuris::test::attendiErrore(esegui(c.argomenti), c.stato, c.messaggio);
    }
    // A characterisation file that is not one.
    namespace fs = std::filesystem;
    const fs::path dir = fs::temp_directory_path() / ("depuris-caratterizzazione-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    const struct {
        const char* nome;
        const char* testo;
        const char* messaggio;
    } file[] = {
        {"rotto.json", "{\"COD_BOD5\": ", "non è JSON valido"},
        {"ignota.json", "{\"fXX\": 0.1}", "caratterizzazione.fXX: chiave sconosciuta"},
        {"testo.json", "{\"fSI\": \"0.1\"}", "caratterizzazione.fSI: deve essere un numero"},
        {"basso.json", "{\"COD_BOD5\": 0.5}", "deve essere almeno 1"},
    };
    for (const auto& f : file) {
        SCOPED_TRACE(f.nome);
        std::ofstream(dir / f.nome) << f.testo;
        const Esito e = esegui("--verifica " + ampio() + " --caratterizzazione '" + (dir / f.nome).string() + "'");
        EXPECT_NE(e.errore.find(f.messaggio), std::string::npos) << e.errore;
        EXPECT_NE(e.stato, 0);
        EXPECT_EQ(e.uscita, "");
    }
    depuris::test::attendiErrore(esegui("--verifica " + ampio() + " --caratterizzazione '" +
                                        (dir / "manca.json").string() + "'"),
                                 2, "impossibile leggere la caratterizzazione");
    // Too large: named for what it is, its name quoted with its control bytes escaped.
    const std::string grande = (dir / "grande\x1b[2J.json").string();
    std::ofstream(grande) << std::string(64 * 1024 + 1, ' ');
    const Esito troppo = esegui("--verifica " + ampio() + " --caratterizzazione '" + grande + "'");
    depuris::test::attendiErrore(troppo, 2, "troppo grande per essere una caratterizzazione");
    EXPECT_NE(troppo.errore.find("grande\\x1B[2J.json"), std::string::npos) << troppo.errore;
    fs::remove_all(dir);
}

// The project's characterisation is the project's: a file that carries one
// is checked with it, the same numbers the window shows for it, unless the
// command line names other ratios.
TEST(RigaVerifica, LaCaratterizzazioneEQuellaDelProgettoODelFileIndicato) {
    namespace fs = std::filesystem;
    const fs::path dir = fs::temp_directory_path() / ("depuris-blocco-cli-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    std::string progetto;
    {
        std::ifstream in(DEPURIS_PROGETTO_DEFAULT, std::ios::binary);
        progetto.assign(std::istreambuf_iterator<char>(in), {});
    }
    std::ofstream(dir / "con-blocco.drs", std::ios::binary)
        << progetto << "[Depuris]\r\nsedimentatore.diametro=12\r\nverifica.COD_BOD5=2.3\r\nverifica.vasche_aerate=2\r\n";
    const std::string conBlocco = "'" + (dir / "con-blocco.drs").string() + "'";
    const nlohmann::json j = nlohmann::json::parse(esegui("--verifica " + conBlocco + " --json").uscita);
    EXPECT_EQ(j["caratterizzazione"]["COD_BOD5"], 2.3);
    EXPECT_EQ(j["vasche_aerate"], 2);
    // The default project checked with the same ratios from a file gives the same plant and results.
    std::ofstream(dir / "c.json") << "{\"caratterizzazione\": {\"COD_BOD5\": 2.3}}";
    const nlohmann::json k = nlohmann::json::parse(
        esegui("--verifica " + ampio() + " --json --aerobiche 2 --caratterizzazione '" + (dir / "c.json").string() +
               "'")
            .uscita);
    EXPECT_EQ(k["metodi"], j["metodi"]);
    // Named on the command line, they win over the project's.
    const nlohmann::json m = nlohmann::json::parse(
        esegui("--verifica " + conBlocco + " --json --caratterizzazione '" + (dir / "c.json").string() + "'").uscita);
    EXPECT_EQ(m["caratterizzazione"]["COD_BOD5"], 2.3);
    // A value of the block that does not read: the default, and a word on standard error.
    std::ofstream(dir / "guasto.drs", std::ios::binary) << progetto << "[Depuris]\r\nsedimentatore.diametro=12\r\nverifica.fSI=molto\r\n";
    const Esito g = esegui("--verifica '" + (dir / "guasto.drs").string() + "' --json");
    EXPECT_EQ(g.stato, 0);
    EXPECT_NE(g.errore.find("«verifica.fSI=molto» non è un valore valido: vale il predefinito"), std::string::npos)
        << g.errore;
    fs::remove_all(dir);
}

// Each plant's settler is the layered one the design sized: two tanks of
// 12 m, 2·π·12²/4 = 226.2 m², 3.5 m deep, with the effluent solids' verdict;
// with the default project's proposed 8.5 m the Vismara plant's settler is
// overloaded, and the JSON says so as that method's error.
TEST(RigaVerifica, IlSedimentatoreAStratiDelProgetto) {
    const nlohmann::json j = nlohmann::json::parse(esegui("--verifica " + ampio() + " --json").uscita);
    for (const char* metodo : {"bonomo", "vismara"}) {
        const nlohmann::json& s = j["metodi"][metodo]["impianto"]["sedimentatore"];
        EXPECT_EQ(s["tipo"], "takacs") << metodo;
        EXPECT_NEAR(s["area"].get<double>(), 2 * M_PI * 144 / 4, 1e-9) << metodo;
        EXPECT_EQ(s["altezza"], 3.5) << metodo;
        bool trovata = false;
        for (const nlohmann::json& r : j["metodi"][metodo]["confronto"]) {
            if (r["grandezza"] != "Solidi sospesi dell'effluente") continue;
            trovata = true;
            EXPECT_EQ(r["progetto"], 30.0);
            EXPECT_EQ(r["esito"], r["simulato"].get<double>() <= 30 ? "ok" : "superato") << metodo;
        }
        EXPECT_TRUE(trovata) << metodo;
    }
    const nlohmann::json d = nlohmann::json::parse(esegui("--verifica " + kDefault + " --json").uscita);
    EXPECT_NE(d["metodi"]["vismara"]["errore"].get<std::string>().find("sedimentatore sovraccarico"),
              std::string::npos);
}

}  // namespace
