// The plant file: every key checked, the offending one named in one Italian
// line; unknown keys refused.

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
