// Hostile plants and influents: each refused by name before a solver runs,
// or run to a result or to "non converge" within the bound on work; the
// series of a long run never held in memory.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "simulation/Simulazione.h"

using namespace depuris::simulazione;
using nlohmann::json;

namespace {

// The benchmark's plant (Alex et al., 2008), its settler layered.
json bsm1() {
    return json::parse(R"({
      "influente": { "Q": 18446, "SI": 30, "SS": 69.5, "XI": 51.2, "XS": 202.32, "XBH": 28.17, "XBA": 0, "XP": 0,
                     "SO": 0, "SNO": 0, "SNH": 31.56, "SND": 6.95, "XND": 10.59, "SALK": 7 },
      "vasche": [ { "volume": 1000, "kla": 0 }, { "volume": 1000, "kla": 0 },
                  { "volume": 1333, "kla": 240 }, { "volume": 1333, "kla": 240 }, { "volume": 1333, "kla": 84 } ],
      "ricircolo_interno": { "da": 5, "portata": 55338 },
      "ricircolo_fanghi": 18446,
      "spurgo": 385,
      "sedimentatore": { "tipo": "takacs" } })");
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

TEST(Ostile, UnImpiantoFuoriDalCampoFisicoSiRifiutaPerNome) {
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
        json file = bsm1();
        file.merge_patch(c.modifiche);
        EXPECT_EQ(errore(file.dump()), c.messaggio) << c.modifiche.dump().substr(0, 200);
    }
}

TEST(Ostile, NumeriOltreLaDoppiaPrecisioneEChiaviRipetuteNelTesto) {
    const std::string inizio = bsm1().dump().substr(1);  // the plant's keys, without the opening brace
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
TEST(Ostile, IlTestoDelFileSiCitaInBreveEInnocuo) {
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
        json file = bsm1();
        file["parametri"][c.chiave] = 1;
        const std::string e = errore(file.dump());
        EXPECT_EQ(e, "parametri." + c.citata + ": chiave sconosciuta");
        innocuo(e);
    }
    std::istringstream binario("0 \x1b[31m\xff\x01 1 2 3 4 5 6 7 8 9 10 11 12 13\n");
    try {
        leggiInfluente(binario);
        ADD_FAILURE() << "accettato";
    } catch (const ErroreImpianto& e) {
        EXPECT_STREQ(e.what(), "influente, riga 1: \"\\x1B[31m\\xFF\\x01\" non è un numero");
        innocuo(e.what());
    }
}

TEST(Ostile, UnInfluenteFuoriCampoSiRifiutaPerCampione) {
    const Impianto imp = impiantoDaJson(bsm1());
    const Concentrazioni c = imp.influente.c;
    auto due = [&](double t1, double Q1 = 18446) {
        return std::vector<CampioneInfluente>{{0, 18446, c}, {t1, Q1, c}};
    };
    std::vector<CampioneInfluente> ammoniaca = due(1);
    ammoniaca[1].c[SNH] = 1e7;
    const struct {
        std::vector<CampioneInfluente> influente;
        double giorni;
        const char* messaggio;
    } casi[] = {
        // A week in seconds, in milliseconds; two lines 100 000 days apart.
        {due(604800), 604800, "giorni: la simulazione dinamica copre al massimo 3650 giorni (10 anni), non 604800; i tempi dell'influente vanno in giorni"},
        {due(6.048e8), 6.048e8, "giorni: la simulazione dinamica copre al massimo 3650 giorni (10 anni), non 6.048e+08; i tempi dell'influente vanno in giorni"},
        {due(1e5), 1e5, "giorni: la simulazione dinamica copre al massimo 3650 giorni (10 anni), non 100000; i tempi dell'influente vanno in giorni"},
        // Less than one sample of the series.
        {due(1e-6), 1e-6, "giorni: la simulazione dinamica deve coprire almeno un passo di uscita (15 minuti)"},
        {due(0.5, 300), 0.5,
         "influente, campione 2 (giorno 0.5): la portata, 300 m³/d, non supera lo spurgo (385 m³/d)"},
        {due(0.5, 385), 0.5,
         "influente, campione 2 (giorno 0.5): la portata, 385 m³/d, non supera lo spurgo (385 m³/d)"},
        {due(1, 1e9), 1, "influente, campione 2 (giorno 1): la portata deve essere positiva e al massimo 1e+08 m³/d"},
        {ammoniaca, 1, "influente, campione 2 (giorno 1): SNH deve essere tra 0 e 1e+06"},
        {due(0), 1, "influente, campione 2 (giorno 0): i tempi devono crescere"},
    };
    // Every refusal comes before the steady state is needed.
    const StatoImpianto nessuno;
    for (const auto& k : casi) {
        OpzioniDinamica o;
        o.giorni = k.giorni;
        try {
            simulaDinamica(imp, nessuno, k.influente, o);
            ADD_FAILURE() << k.messaggio;
        } catch (const ErroreImpianto& e) {
            EXPECT_STREQ(e.what(), k.messaggio);
        }
    }
}

// Documented from 2 to 100 layers: the ends and the middle reach their
// steady state, and the settler's solids balance (fed = effluent + underflow)
// holds at it, to the rounding of its flux (10⁻⁶).
TEST(Ostile, IlSedimentatoreAStratiConvergeDaDueACentoStrati) {
    for (const int strati : {2, 50, 100}) {
        SCOPED_TRACE(strati);
        json file = bsm1();
        file["sedimentatore"]["strati"] = strati;
        file["sedimentatore"]["strato_alimentazione"] = strati * 6 / 10;
        const Impianto imp = impiantoDaJson(file);
        const RisultatoStazionario r = statoStazionario(imp);
        ASSERT_EQ(r.strati.size(), static_cast<size_t>(strati));
        const double Qf = imp.influente.Q + imp.ricircolo_fanghi;
        const double alimentati = Qf * SST(r.vasche.back());
        const double usciti = r.effluente.Q * SST(r.effluente.c) + r.sottoflusso.Q * SST(r.sottoflusso.c);
        EXPECT_NEAR(usciti, alimentati, 1e-6 * alimentati);
        // Clarified at the top, thickened at the bottom.
        EXPECT_LT(r.strati.front(), 0.2 * SST(r.vasche.back()));
        EXPECT_GT(r.strati.back(), 1.5 * SST(r.vasche.back()));
    }
}

// A run that the solver cannot finish within its bound on work says so,
// both ways; a run within it is not touched by it.
TEST(Ostile, IlLimiteDiLavoroFermaOgniCalcolo) {
    const Impianto imp = impiantoDaJson(bsm1());
    OpzioniStazionario os;
    os.limite_lavoro = 50;
    try {
        statoStazionario(imp, nullptr, os);
        ADD_FAILURE() << "nessun limite";
    } catch (const ErroreConvergenza& e) {
        EXPECT_STREQ(e.what(),
                     "lo stato stazionario non è stato raggiunto: il calcolo non converge entro il limite di lavoro "
                     "(50 valutazioni del modello)");
    }
    const RisultatoStazionario r = statoStazionario(imp);
    const std::vector<CampioneInfluente> influente = {{0, 18446, imp.influente.c}, {1, 25000, imp.influente.c}};
    OpzioniDinamica od;
    od.giorni = 1;
    od.limite_lavoro = 200;
    try {
        simulaDinamica(imp, r.stato, influente, od);
        ADD_FAILURE() << "nessun limite";
    } catch (const ErroreConvergenza& e) {
        EXPECT_NE(std::string(e.what()).find("il calcolo non converge entro il limite di lavoro (200 valutazioni"),
                  std::string::npos)
            << e.what();
    }
}

// Without the series kept, each sample still reaches the caller and the
// week's means are those of the kept series: nothing of a long run stays.
TEST(Ostile, LaSerieSiConsegnaSenzaTenerla) {
    const Impianto imp = impiantoDaJson(bsm1());
    const RisultatoStazionario r = statoStazionario(imp);
    std::vector<CampioneInfluente> influente;
    for (int h = 0; h <= 24 * 9; ++h)
        influente.push_back({h / 24.0, 18446 * (1 + 0.3 * (h % 24 < 12 ? 1 : -1)), imp.influente.c});
    OpzioniDinamica o;
    o.giorni = 9;
    const RisultatoDinamica tenuta = simulaDinamica(imp, r.stato, influente, o);
    std::vector<double> tempi;
    o.conservaSerie = false;
    o.suCampione = [&](const Campione& c) { tempi.push_back(c.t); };
    const RisultatoDinamica consegnata = simulaDinamica(imp, r.stato, influente, o);
    EXPECT_TRUE(consegnata.serie.empty());
    // 9 days of 15 minutes, both ends.
    ASSERT_EQ(tempi.size(), 9u * 96 + 1);
    ASSERT_EQ(tenuta.serie.size(), tempi.size());
    EXPECT_EQ(tempi.back(), 9);
    EXPECT_EQ(consegnata.giorni, 9);
    EXPECT_EQ(consegnata.media_effluente.Q, tenuta.media_effluente.Q);
    EXPECT_EQ(consegnata.media_effluente.c, tenuta.media_effluente.c);
    // The influent flow is 1.3 and 0.7 times 18446 for twelve hours each,
    // linear across each hour between them: over whole days its mean is
    // 18446, and the trapezoid rule on the quarter hours is exact for it. The
    // effluent carries it less the wastage, 385.
    EXPECT_NEAR(consegnata.media_effluente.Q, 18446 - 385, 1e-6 * 18061);
}
