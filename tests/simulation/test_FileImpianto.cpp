// The plant file: every key checked, the offending one named in one Italian
// line; unknown keys refused; hostile files (out of the plant's range,
// numbers beyond double precision, repeated keys, keys that are escape
// sequences) refused by name and quoted inert.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <sstream>

#include "simulation/Simulazione.h"

using namespace depuris::simulazione;
using nlohmann::json;

namespace {

json valido() {
    return json::parse(R"({
      "temperatura": 15,
      "parametri": { "muH": 4.0 },
      "influente": { "Q": 18446, "SI": 30, "SS": 69.5, "XI": 51.2, "XS": 202.32, "XBH": 28.17, "XBA": 0, "XP": 0,
                     "SO": 0, "SNO": 0, "SNH": 31.56, "SND": 6.95, "XND": 10.59, "SALK": 7 },
      "vasche": [ { "volume": 1000, "kla": 0 }, { "volume": 1333, "od": 2.0 } ],
      "ricircolo_interno": { "da": 2, "portata": 55338 },
      "ricircolo_fanghi": 18446,
      "ricircolo_effluente": 0,
      "spurgo": 385,
      "sedimentatore": { "tipo": "takacs", "area": 1500, "altezza": 4, "strati": 10, "strato_alimentazione": 6,
                         "v0max": 250, "v0": 474, "rh": 0.000576, "rp": 0.00286, "fns": 0.00228, "Xt": 3000 } })");
}

std::string errore(const std::string& testo) {
    try {
        leggiImpianto(testo);
    } catch (const ErroreImpianto& e) {
        return e.what();
    }
    return "(accettato)";
}

json vasche(int n, double volume) {
    json v = json::array();
    for (int i = 0; i < n; ++i) v.push_back({{"volume", volume}, {"kla", 240}});
    return v;
}

}  // namespace

TEST(FileImpianto, IlFileDEsempioELeSueChiaviTornanoUguali) {
    const Impianto a = leggiImpianto(valido().dump());
    EXPECT_EQ(a.vasche.size(), 2u);
    EXPECT_EQ(a.ricircolo_interno_da, 2);
    EXPECT_EQ(*a.vasche[1].od, 2.0);
    EXPECT_EQ(a.influente.c[SNH], 31.56);
    // Written back and read again, the same plant.
    const json scritto = impiantoJson(a);
    EXPECT_EQ(impiantoJson(impiantoDaJson(scritto)), scritto);
    EXPECT_EQ(scritto["sedimentatore"]["strato_alimentazione"], 6);
    EXPECT_EQ(scritto["parametri"]["KNH"], 1.0);
}

TEST(FileImpianto, ErroriInUnaRigaCheNominaLaChiave) {
    struct Caso {
        json modifiche;
        const char* messaggio;
    };
    const Caso casi[] = {
        {{{"vasche", {{{"volume", 1000}, {"kla", 0}}, {{"volume", -3}, {"kla", 10}}}}},
         "vasche[2].volume: deve essere un numero positivo"},
        {{{"vasche", {{{"volume", 1000}, {"kla", 0}}, {{"volume", "tanto"}, {"kla", 10}}}}},
         "vasche[2].volume: deve essere un numero"},
        {{{"vasche", {{{"volume", 1000}}}}}, "vasche[1]: indicare kla oppure od"},
        {{{"vasche", {{{"volume", 1000}, {"kla", 1}, {"od", 2}}}}}, "vasche[1]: indicare kla oppure od"},
        {{{"vasche", {{{"volume", 1000}, {"kls", 1}}}}}, "vasche[1].kls: chiave sconosciuta"},
        {{{"vasche", json::array()}}, "vasche: deve contenere almeno una vasca"},
        {{{"vasche", {{{"volume", 1000}, {"od", 9}}}}}, "vasche[1].od: deve essere minore della saturazione"},
        // Below 8 g/m³, above the saturation at 20 °C.
        {{{"temperatura", 20}, {"vasche", {{{"volume", 1000}, {"od", 7.5}}}}},
         "vasche[1].od: deve essere minore della saturazione (7.26 g/m³ a 20 °C)"},
        {{{"vasca", 1}}, "vasca: chiave sconosciuta"},
        {{{"parametri", {{"muh", 4}}}}, "parametri.muh: chiave sconosciuta"},
        {{{"parametri", {{"YH", 1.2}}}}, "parametri.YH: deve essere un numero tra 0 e 1"},
        {{{"parametri", {{"KS", 0}}}}, "parametri.KS: deve essere un numero positivo"},
        {{{"temperatura", 60}}, "temperatura: deve essere un numero tra 0 e 40"},
        {{{"influente", {{"Q", 0}}}}, "influente.Q: deve essere un numero positivo"},
        {{{"influente", {{"SNH", -1}}}}, "influente.SNH: deve essere un numero non negativo"},
        {{{"influente", {{"SNH", nullptr}}}}, "influente.SNH: valore mancante"},
        {{{"influente", {{"TSS", 10}}}}, "influente.TSS: chiave sconosciuta"},
        {{{"ricircolo_interno", {{"da", 3}, {"portata", 100}}}},
         "ricircolo_interno.da: deve essere il numero di una vasca"},
        {{{"ricircolo_interno", {{"da", 1.5}, {"portata", 100}}}},
         "ricircolo_interno.da: deve essere il numero di una vasca"},
        {{{"ricircolo_interno", {{"da", 1}, {"portata", -1}}}},
         "ricircolo_interno.portata: deve essere un numero non negativo"},
        {{{"ricircolo_fanghi", nullptr}}, "ricircolo_fanghi: valore mancante"},
        {{{"ricircolo_effluente", -5}}, "ricircolo_effluente: deve essere un numero non negativo"},
        {{{"spurgo", nullptr}}, "spurgo: valore mancante (oppure eta_fango)"},
        {{{"eta_fango", 10}}, "spurgo: indicare spurgo oppure eta_fango, non entrambi"},
        {{{"spurgo", nullptr}, {"eta_fango", 0}}, "eta_fango: deve essere un numero positivo"},
        {{{"spurgo", 20000}}, "spurgo: deve essere minore della portata influente"},
        {{{"sedimentatore", {{"tipo", "circolare"}}}}, "sedimentatore.tipo: deve essere \"takacs\" oppure \"ideale\""},
        {{{"sedimentatore", {{"strato_alimentazione", 11}}}},
         "sedimentatore.strato_alimentazione: deve essere un intero da 1 a strati"},
        {{{"sedimentatore", {{"strati", 2.5}}}}, "sedimentatore.strati: deve essere un intero"},
        {{{"sedimentatore", {{"area", 0}}}}, "sedimentatore.area: deve essere un numero positivo"},
        {{{"sedimentatore", {{"SST_effluente", 10}}}}, "sedimentatore.SST_effluente: chiave sconosciuta"},
        {{{"sedimentatore", {{"tipo", "ideale"}}}}, "sedimentatore.Xt: chiave sconosciuta"},
        {{{"sedimentatore", nullptr}}, "sedimentatore: valore mancante"},
    };
    for (const Caso& c : casi) {
        json file = valido();
        file.merge_patch(c.modifiche);
        const std::string e = errore(file.dump());
        EXPECT_EQ(e.rfind(c.messaggio, 0), 0u) << c.modifiche.dump() << " → " << e;
        EXPECT_EQ(e.find('\n'), std::string::npos);
    }
    EXPECT_EQ(errore("{ \"temperatura\": 15,\n  \"vasche\": [ }"), "file dell'impianto: JSON non valido alla riga 2");
    EXPECT_EQ(errore("[1, 2]"), "file dell'impianto: deve essere un oggetto JSON");
}

TEST(FileImpianto, InfluenteNeiDueFormatiEdErrori) {
    // 15 columns: t, the 13 components, Q; 16 and more: t, components, TSS, Q,
    // then the temperature and others.
    std::istringstream quindici(
        "0 30 69.5 51.2 202.32 28.17 0 0 0 0 31.56 6.95 10.59 7 18446\n"
        "0.5 30 70 51 200 28 0 0 0 0 30 7 10 7 20000\n");
    const auto a = leggiInfluente(quindici);
    ASSERT_EQ(a.size(), 2u);
    EXPECT_EQ(a[1].t, 0.5);
    EXPECT_EQ(a[1].Q, 20000);
    EXPECT_EQ(a[0].c[SNH], 31.56);
    EXPECT_FALSE(a[0].temperatura);
    // The benchmark's later layout: the temperature in the 17th column.
    std::istringstream diciotto(
        "0 30 69.5 51.2 202.32 28.17 0 0 0 0 31.56 6.95 10.59 7 211.3 18446 15 0\n"
        "1 30 69.5 51.2 202.32 28.17 0 0 0 0 31.56 6.95 10.59 7 211.3 18446 12.5 0\n");
    const auto b = leggiInfluente(diciotto);
    EXPECT_EQ(b[0].Q, 18446);
    EXPECT_EQ(b[0].c[SALK], 7);
    EXPECT_EQ(b[0].temperatura, 15);
    EXPECT_EQ(b[1].temperatura, 12.5);
    std::istringstream sedici("0 30 69.5 51.2 202.32 28.17 0 0 0 0 31.56 6.95 10.59 7 211.3 18446\n");
    EXPECT_FALSE(leggiInfluente(sedici)[0].temperatura);

    struct Caso {
        const char* testo;
        const char* messaggio;
    };
    const Caso casi[] = {
        {"0 1 2 3\n", "influente, riga 1: servono almeno 15 colonne, ne ha 4"},
        {"0 30 69.5 51.2 202.32 28.17 0 0 0 0 31.56 6.95 10.59 7 18446\n0 30 x 51.2 202.32 28.17 0 0 0 0 31.56 6.95 "
         "10.59 7 18446\n",
         "influente, riga 2: \"x\" non è un numero"},
        {"1 30 69.5 51.2 202.32 28.17 0 0 0 0 31.56 6.95 10.59 7 18446\n0.5 30 69.5 51.2 202.32 28.17 0 0 0 0 31.56 "
         "6.95 10.59 7 18446\n",
         "influente, riga 2: il tempo deve crescere"},
        {"0 30 69.5 51.2 202.32 28.17 0 0 0 0 31.56 6.95 10.59 7 0\n",
         "influente, riga 1: la portata deve essere positiva"},
        {"\n\n", "influente: il file non contiene dati"},
        {"0 30 69.5 51.2 202.32 28.17 0 0 0 0 31.56 6.95 10.59 7 211.3 18446 45\n",
         "influente, riga 1: la temperatura (colonna 17) deve essere tra 0 e 40 °C"},
    };
    for (const Caso& c : casi) {
        std::istringstream in(c.testo);
        try {
            leggiInfluente(in);
            ADD_FAILURE() << c.testo;
        } catch (const ErroreImpianto& e) {
            EXPECT_STREQ(e.what(), c.messaggio);
        }
    }
}

TEST(FileImpianto, UnImpiantoFuoriDalCampoFisicoSiRifiutaPerNome) {
    const struct {
        json modifiche;
        const char* messaggio;
    } casi[] = {
        {{{"vasche", vasche(21, 1000)}, {"ricircolo_interno", nullptr}}, "vasche: al massimo 20 vasche"},
        {{{"vasche", vasche(5000, 1000)}, {"ricircolo_interno", nullptr}}, "vasche: al massimo 20 vasche"},
        {{{"vasche", vasche(1, 1e-300)}, {"ricircolo_interno", nullptr}},
         "vasche[1].volume: deve essere un numero tra 0.001 e 1e+06"},
        {{{"vasche", vasche(1, 2e6)}, {"ricircolo_interno", nullptr}},
         "vasche[1].volume: deve essere un numero tra 0.001 e 1e+06"},
        {{{"vasche", {{{"volume", 1000}, {"kla", 1e5}}}}, {"ricircolo_interno", nullptr}},
         "vasche[1].kla: deve essere un numero tra 0 e 10000"},
        {{{"influente", {{"Q", 1e9}}}}, "influente.Q: deve essere un numero tra 0 e 1e+08"},
        {{{"influente", {{"SNH", 1e7}}}}, "influente.SNH: deve essere un numero tra 0 e 1e+06"},
        {{{"ricircolo_fanghi", 1e300}}, "ricircolo_fanghi: deve essere un numero tra 0 e 1e+08"},
        {{{"ricircolo_interno", {{"portata", 1e9}}}}, "ricircolo_interno.portata: deve essere un numero tra 0 e 1e+08"},
        {{{"spurgo", nullptr}, {"eta_fango", 1e5}}, "eta_fango: deve essere un numero tra 0 e 10000"},
        {{{"parametri", {{"muH", 1e5}}}}, "parametri.muH: deve essere un numero tra 0 e 10000"},
        {{{"sedimentatore", {{"area", 1e-300}}}}, "sedimentatore.area: deve essere un numero tra 0.001 e 1e+06"},
        {{{"sedimentatore", {{"altezza", 1000}}}}, "sedimentatore.altezza: deve essere un numero tra 0.01 e 100"},
        {{{"sedimentatore", {{"v0", 1e6}}}}, "sedimentatore.v0: deve essere un numero tra 0 e 100000"},
        {{{"sedimentatore", {{"rp", 2}}}}, "sedimentatore.rp: deve essere un numero tra 0 e 1"},
        {{{"sedimentatore", {{"Xt", 1e7}}}}, "sedimentatore.Xt: deve essere un numero tra 0 e 1e+06"},
    };
    for (const auto& c : casi) {
        json file = valido();
        file.merge_patch(c.modifiche);
        EXPECT_EQ(errore(file.dump()), c.messaggio) << c.modifiche.dump().substr(0, 200);
    }
}

TEST(FileImpianto, NumeriOltreLaDoppiaPrecisioneEChiaviRipetuteNelTesto) {
    const std::string inizio = valido().dump().substr(1);  // the plant's keys, without the opening brace
    const struct {
        std::string testo;
        std::string messaggio;
    } casi[] = {
        {"{\n  \"temperatura\": 1e400,\n" + inizio, "file dell'impianto: numero oltre la doppia precisione alla riga 2"},
        {"{\n\"temperatura\": -1e999, " + inizio, "file dell'impianto: numero oltre la doppia precisione alla riga 2"},
        {"{\"spurgo\": 100, " + inizio, "file dell'impianto: la chiave \"spurgo\" è ripetuta"},
        {"{\"sedimentatore\": {\"tipo\": \"ideale\", \"tipo\": \"takacs\"}, " + inizio,
         "file dell'impianto: la chiave \"tipo\" è ripetuta"},
    };
    for (const auto& c : casi) EXPECT_EQ(errore(c.testo), c.messaggio) << c.testo.substr(0, 80);
}

// A key that is a terminal's escape sequence (JSON writes control
// characters as \u escapes), or a megabyte long; a field of binary in the
// influent: the message quotes a short excerpt with every such byte escaped.
TEST(FileImpianto, IlTestoDelFileSiCitaInBreveEInnocuo) {
    const struct {
        std::string chiave, citata;
    } casi[] = {
        {"\x1b]0;pwned\x07\x1b[2J", "\\x1B]0;pwned\\x07\\x1B[2J"},
        {"a\\b", "a\\\\b"},
        {"\xc2\x9b" "31m\xe2\x80\xae", "\\u{009B}31m\\u{202E}"},
        {"città", "città"},
        {std::string(1 << 20, 'k'), std::string(60, 'k') + "…"},
    };
    auto innocuo = [](const std::string& e) {
        for (const unsigned char b : e) EXPECT_TRUE(b >= 0x20 && b != 0x7F) << "byte di controllo nel messaggio";
    };
    for (const auto& c : casi) {
        json file = valido();
        file["parametri"][c.chiave] = 1;
        const std::string e = errore(file.dump());
        EXPECT_EQ(e, "parametri." + c.citata + ": chiave sconosciuta");
        innocuo(e);
    }
    // Bytes F5 to FF lead no UTF-8 character: each is escaped, not let
    // through with the two bytes after it.
    const struct {
        std::string campo, citato;
    } binari[] = {
        {"\x1b[31m\xff\x01", "\\x1B[31m\\xFF\\x01"},
        {"\xf8\x80\x80", "\\xF8\\x80\\x80"},
        {"\xf5\xbf\xbf", "\\xF5\\xBF\\xBF"},
    };
    for (const auto& b : binari) {
        std::istringstream binario("0 " + b.campo + " 1 2 3 4 5 6 7 8 9 10 11 12 13\n");
        try {
            leggiInfluente(binario);
            ADD_FAILURE() << "accettato";
        } catch (const ErroreImpianto& e) {
            EXPECT_EQ(std::string(e.what()), "influente, riga 1: \"" + b.citato + "\" non è un numero");
            innocuo(e.what());
        }
    }
}
