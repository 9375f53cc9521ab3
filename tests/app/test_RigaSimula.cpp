// The process simulation from the command line, run as a program.

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "app/Esecuzione.h"

namespace {

namespace fs = std::filesystem;
using depuris::test::esegui;
using depuris::test::Esito;

const std::string kBenchmark = std::string("'") + DEPURIS_DATI_TEST + "/simulation/bsm1.json'";

fs::path fileTemporaneo(const std::string& nome, const std::string& testo) {
    const fs::path p = fs::temp_directory_path() / ("depuris-simula-" + std::to_string(::getpid()) + "-" + nome);
    std::ofstream(p) << testo;
    return p;
}

std::string leggi(const fs::path& p) {
    std::ifstream f(p);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
}

}  // namespace

// The benchmark plant's steady state as JSON: every key the output promises,
// and the effluent the benchmark publishes (its last tank's solubles).
TEST(RigaSimula, StatoStazionarioComeJson) {
    const Esito e = esegui("--simula " + kBenchmark);
    ASSERT_EQ(e.stato, 0) << e.errore;
    EXPECT_EQ(e.errore, "");
    const auto j = nlohmann::json::parse(e.uscita);
    ASSERT_EQ(j["vasche"].size(), 5u);
    EXPECT_TRUE(j["vasche"][0].contains("SST"));
    for (const char* c : {"effluente", "sottoflusso"})
        for (const char* k : {"SI", "SS", "XI", "XS", "XBH", "XBA", "XP", "SO", "SNO", "SNH", "SND", "XND", "SALK", "Q",
                              "SST", "COD", "BOD5", "TKN", "TN"})
            EXPECT_TRUE(j[c].contains(k)) << c << "." << k;
    EXPECT_NEAR(j["effluente"]["SNH"].get<double>(), 1.7333, 1.7333e-3);
    EXPECT_NEAR(j["effluente"]["SNO"].get<double>(), 10.4152, 10.4152e-3);
    EXPECT_EQ(j["portate"]["effluente"].get<double>(), 18446 - 385);
    EXPECT_EQ(j["portate"]["spurgo"].get<double>(), 385);
    EXPECT_EQ(j["strati"].size(), 10u);
    // From the top layer down: clear water over thickened sludge.
    EXPECT_LT(j["strati"][0].get<double>(), j["strati"][9].get<double>());
    for (const char* k : {"eta_fango", "ossigeno", "fango_prodotto"}) EXPECT_GT(j[k].get<double>(), 0) << k;
}

// A day of constant influent in the 15-column layout: the series in CSV with
// the chosen decimal mark, the day's mean in the JSON equal to the steady state.
TEST(RigaSimula, DinamicaConSerieCsv) {
    const std::string riga = " 30 69.5 51.2 202.32 28.17 0 0 0 0 31.56 6.95 10.59 7 18446\n";
    const fs::path influente = fileTemporaneo("inf.txt", "0" + riga + "2" + riga);
    for (const char* sep : {".", ","}) {
        SCOPED_TRACE(sep);
        // A new file: an existing one is replaced only with --sovrascrivi.
        const fs::path csv = fileTemporaneo(std::string("serie") + sep + ".csv", "");
        fs::remove(csv);
        const Esito e = esegui("--simula " + kBenchmark + " --influente '" + influente.string() +
                               "' --giorni 1 --csv '" + csv.string() + "' --separatore " + sep);
        ASSERT_EQ(e.stato, 0) << e.errore;
        const auto j = nlohmann::json::parse(e.uscita);
        EXPECT_NEAR(j["dinamica"]["media_effluente"]["SNH"].get<double>(), j["effluente"]["SNH"].get<double>(),
                    1e-4 * j["effluente"]["SNH"].get<double>());
        const std::string testo = leggi(csv);
        const char campo = std::string(sep) == "," ? ';' : ',';
        EXPECT_EQ(testo.substr(0, testo.find('\n')),
                  std::string("giorno") + campo + "Q" + campo + "SI" + campo + "SS" + campo + "XI" + campo + "XS" +
                      campo + "XBH" + campo + "XBA" + campo + "XP" + campo + "SO" + campo + "SNO" + campo + "SNH" +
                      campo + "SND" + campo + "XND" + campo + "SALK" + campo + "SST" + campo + "COD" + campo + "BOD5" +
                      campo + "TKN" + campo + "TN");
        // A sample every 15 minutes, both ends included.
        EXPECT_EQ(std::count(testo.begin(), testo.end(), '\n'), 1 + 97);
        EXPECT_NE(testo.find(std::string("\n0") + campo + "18061" + campo + "30" + campo), std::string::npos);
        if (std::string(sep) == ",") {
            EXPECT_EQ(testo.find('.'), std::string::npos);
        }
        fs::remove(csv);
    }
    fs::remove(influente);
}

// A file that ends one sample short of the days asked for (as the
// benchmark's 14 days at 15 minutes end at 13.98958, times rounded): its last
// sample is held to the end, and the JSON says from when; one more sample
// short is refused. Held constant, the day's mean is the steady state's.
TEST(RigaSimula, LUltimoCampioneTenutoFinoAllaFineSeMancaUnPasso) {
    const std::string riga = " 30 69.5 51.2 202.32 28.17 0 0 0 0 31.56 6.95 10.59 7 18446\n";
    std::string testo;
    for (const char* t : {"0", "0.33333", "0.66667"}) testo += t + riga;
    const fs::path influente = fileTemporaneo("corto-di-un-passo.txt", testo);
    const Esito e = esegui("--simula " + kBenchmark + " --influente '" + influente.string() + "' --giorni 1");
    ASSERT_EQ(e.stato, 0) << e.errore;
    const auto j = nlohmann::json::parse(e.uscita);
    const auto& p = j["dinamica"]["influente_prolungato"];
    EXPECT_EQ(p["da"].get<double>(), 0.66667);
    EXPECT_EQ(p["a"].get<double>(), 1.0);
    EXPECT_NEAR(j["dinamica"]["media_effluente"]["SNH"].get<double>(), j["effluente"]["SNH"].get<double>(),
                1e-4 * j["effluente"]["SNH"].get<double>());
    // The span of the file itself needs nothing held.
    const Esito proprio = esegui("--simula " + kBenchmark + " --influente '" + influente.string() + "'");
    ASSERT_EQ(proprio.stato, 0) << proprio.errore;
    EXPECT_FALSE(nlohmann::json::parse(proprio.uscita)["dinamica"].contains("influente_prolungato"));
    depuris::test::attendiErrore(
        esegui("--simula " + kBenchmark + " --influente '" + influente.string() + "' --giorni 1.34"), 2,
        "--giorni: il file dell'influente copre soltanto 0.66667 giorni");
    fs::remove(influente);
}

// The benchmark's later layout, its 17th column the temperature: 300 days of
// the constant influent at 20 °C end where the same plant stands at 20 °C
// (its steady state, from a plant file that says 20), well away from the
// 15 °C of the plant file run; the same file without that column stays there.
TEST(RigaSimula, LaTemperaturaDellaColonna17PortaLImpiantoAQuellaTemperatura) {
    const std::string riga = " 30 69.5 51.2 202.32 28.17 0 0 0 0 31.56 6.95 10.59 7 211.3 18446";
    const fs::path a20 = fileTemporaneo("inf20.txt", "0" + riga + " 20\n300" + riga + " 20\n");
    const fs::path senza = fileTemporaneo("inf16.txt", "0" + riga + "\n300" + riga + "\n");
    auto file = nlohmann::json::parse(leggi(fs::path(DEPURIS_DATI_TEST) / "simulation" / "bsm1.json"));
    file["temperatura"] = 20;
    const fs::path impianto20 = fileTemporaneo("bsm1-20.json", file.dump());

    const Esito stazionario20 = esegui("--simula '" + impianto20.string() + "'");
    const Esito caldo = esegui("--simula " + kBenchmark + " --influente '" + a20.string() + "'");
    const Esito uguale = esegui("--simula " + kBenchmark + " --influente '" + senza.string() + "'");
    for (const Esito* e : {&stazionario20, &caldo, &uguale}) ASSERT_EQ(e->stato, 0) << e->errore;
    const auto atteso = nlohmann::json::parse(stazionario20.uscita)["effluente"];
    const auto j = nlohmann::json::parse(caldo.uscita), k = nlohmann::json::parse(uguale.uscita);
    for (const char* c : {"SNH", "SO", "XS", "SST", "TN"}) {
        SCOPED_TRACE(c);
        const double a15 = j["effluente"][c].get<double>(), a20 = atteso[c].get<double>();
        EXPECT_GT(std::abs(a20 - a15), 0.01 * a15);
        EXPECT_NEAR(j["dinamica"]["media_effluente"][c].get<double>(), a20, 1e-4 * a20);
        EXPECT_NEAR(k["dinamica"]["media_effluente"][c].get<double>(), a15, 1e-4 * a15);
    }
    for (const fs::path& p : {a20, senza, impianto20}) fs::remove(p);
}

TEST(RigaSimula, Aiuto) {
    const Esito aiuto = esegui("--simula --help");
    EXPECT_EQ(aiuto.stato, 0);
    for (const char* o : {"IMPIANTO.json", "--influente", "--giorni", "--csv", "--separatore"})
        EXPECT_NE(aiuto.uscita.find(o), std::string::npos) << o;
    EXPECT_NE(esegui("--help").uscita.find("depuris --simula IMPIANTO.json"), std::string::npos);
}

TEST(RigaSimula, ErroriInUnaRiga) {
    const fs::path negativo =
        fileTemporaneo("negativo.json", R"({"influente": {"Q": 100, "SI": 30, "SS": 69.5, "XI": 51.2, "XS": 202.32,
        "XBH": 28.17, "XBA": 0, "XP": 0, "SO": 0, "SNO": 0, "SNH": 31.56, "SND": 6.95, "XND": 10.59, "SALK": 7},
        "vasche": [{"volume": 1000, "kla": 0}, {"volume": -1, "kla": 10}], "ricircolo_fanghi": 100, "spurgo": 5,
        "sedimentatore": {"tipo": "ideale", "SST_effluente": 10}})");
    // No return sludge: every Qw wastes all that settles, the age cannot be chosen.
    const fs::path irraggiungibile =
        fileTemporaneo("eta.json", R"({"influente": {"Q": 100, "SI": 30, "SS": 69.5, "XI": 51.2, "XS": 202.32,
        "XBH": 28.17, "XBA": 0, "XP": 0, "SO": 0, "SNO": 0, "SNH": 31.56, "SND": 6.95, "XND": 10.59, "SALK": 7},
        "vasche": [{"volume": 1000, "od": 2}], "ricircolo_fanghi": 0, "eta_fango": 30,
        "sedimentatore": {"tipo": "ideale", "SST_effluente": 10}})");
    const fs::path corto = fileTemporaneo("corto.txt", "0 30 69.5 51.2 202.32 28.17 0 0 0 0 31.56 6.95 10.59 7\n");
    const fs::path unGiorno = fileTemporaneo("giorno.txt",
                                             "0 30 69.5 51.2 202.32 28.17 0 0 0 0 31.56 6.95 10.59 7 18446\n"
                                             "1 30 69.5 51.2 202.32 28.17 0 0 0 0 31.56 6.95 10.59 7 18446\n");
    const struct {
        std::string argomenti;
        int stato;
        const char* messaggio;
    } casi[] = {
        {"--simula '" + negativo.string() + "'", 2, "vasche[2].volume: deve essere un numero positivo"},
        {"--simula '" + irraggiungibile.string() + "'", 1, "simulazione non riuscita: eta_fango:"},
        {"--simula /non/esiste.json", 2, "impossibile leggere l'impianto \"/non/esiste.json\": il file o la cartella"},
        {"--simula " + kBenchmark + " --giorni 3", 2, "richiedono --influente"},
        {"--simula " + kBenchmark + " --influente '" + corto.string() + "'", 2,
         "influente, riga 1: servono almeno 15 colonne, ne ha 14"},
        {"--simula " + kBenchmark + " --influente '" + unGiorno.string() + "' --giorni 3", 2,
         "--giorni: il file dell'influente copre soltanto 1 giorni"},
        {"--simula " + kBenchmark + " --influente '" + unGiorno.string() + "' --separatore ';'", 2, "--separatore"},
        {"--simula", 2, "opzioni non valide"},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.argomenti);
        depuris::test::attendiErrore(esegui(c.argomenti), c.stato, c.messaggio);
    }
    for (const fs::path& p : {negativo, irraggiungibile, corto, unGiorno}) fs::remove(p);
}
