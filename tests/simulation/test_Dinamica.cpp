// The dynamics: a step in the influent, or in its temperature, ends at the
// steady state of the new influent; cancelling stops the run; hostile
// influents are refused by sample, a run beyond its bound on work ends, and a
// long run's series is handed out without being kept.

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "simulation/Simulazione.h"

using namespace depuris::simulazione;

namespace {

Impianto benchmark(const char* sedimentatore) {
    auto j = nlohmann::json::parse(R"({
      "influente": { "Q": 18446, "SI": 30, "SS": 69.5, "XI": 51.2, "XS": 202.32, "XBH": 28.17, "XBA": 0, "XP": 0,
                     "SO": 0, "SNO": 0, "SNH": 31.56, "SND": 6.95, "XND": 10.59, "SALK": 7 },
      "vasche": [ { "volume": 1000, "kla": 0 }, { "volume": 1000, "kla": 0 },
                  { "volume": 1333, "kla": 240 }, { "volume": 1333, "od": 2 }, { "volume": 1333, "kla": 84 } ],
      "ricircolo_interno": { "da": 5, "portata": 55338 },
      "ricircolo_fanghi": 18446,
      "spurgo": 385 })");
    j["sedimentatore"] = nlohmann::json::parse(sedimentatore);
    return impiantoDaJson(j);
}

// A run from the steady state r0 that ends at the steady state r1, visibly
// another one.
void finisceNelloStazionario(const RisultatoDinamica& d, const RisultatoStazionario& r0,
                             const RisultatoStazionario& r1) {
    ASSERT_FALSE(d.serie.empty());
    EXPECT_FALSE(d.annullata);
    const Campione& inizio = d.serie.front();
    const Campione& fine = d.serie.back();
    EXPECT_EQ(inizio.vasche[4][SNH], r0.vasche[4][SNH]);
    EXPECT_GT(std::abs(r1.vasche[4][SNH] - r0.vasche[4][SNH]), 0.1);
    for (int k = 0; k < 5; ++k)
        for (int i = 0; i < kComponenti; ++i)
            EXPECT_NEAR(fine.vasche[k][i], r1.vasche[k][i], std::max(1e-3 * std::abs(r1.vasche[k][i]), 1e-3))
                << "vasca " << k + 1 << " " << kNomiComponenti[i];
    EXPECT_NEAR(fine.effluente.Q, r1.effluente.Q, 1e-9 * r1.effluente.Q);
    EXPECT_NEAR(SST(fine.effluente.c), SST(r1.effluente.c), 1e-3 * SST(r1.effluente.c));
    EXPECT_NEAR(fine.ossigeno, r1.ossigeno, 1e-3 * r1.ossigeno);
    // Held constant over the last week, the flow-weighted mean is the value.
    EXPECT_NEAR(d.media_effluente.c[SNO], r1.effluente.c[SNO], 1e-3 * r1.effluente.c[SNO]);
    EXPECT_NEAR(d.media_effluente.Q, r1.effluente.Q, 1e-6 * r1.effluente.Q);
}

}  // namespace

TEST(Dinamica, UnGradinoNellInfluenteFinisceNelNuovoStatoStazionario) {
    for (const char* sedimentatore : {R"({"tipo": "takacs"})", R"({"tipo": "ideale", "SST_effluente": 10})"}) {
        SCOPED_TRACE(sedimentatore);
        const Impianto prima = benchmark(sedimentatore);
        Impianto dopo = prima;
        dopo.influente.Q *= 1.25;
        dopo.influente.c[SNH] *= 1.2;
        dopo.influente.c[XS] *= 0.9;
        const RisultatoStazionario r0 = statoStazionario(prima);
        const RisultatoStazionario r1 = statoStazionario(dopo);
        // The new influent from the start, held for the whole run.
        const std::vector<CampioneInfluente> gradino = {{0, dopo.influente.Q, dopo.influente.c},
                                                        {200, dopo.influente.Q, dopo.influente.c}};
        OpzioniDinamica o;
        o.giorni = 150;
        o.passo_uscita = 10;
        const RisultatoDinamica d = simulaDinamica(prima, r0.stato, gradino, o);
        EXPECT_EQ(d.serie.size(), 16u);
        finisceNelloStazionario(d, r0, r1);
    }
}

// An influent at another temperature takes the whole plant there: 300 days
// at 12 or 20 °C from the steady state at 15 °C end at the steady state of
// the plant at that temperature, the rates, the saturation and the KLa of
// the aerated tanks all changed.
TEST(Dinamica, UnInfluenteAUnAltraTemperaturaPortaLImpiantoAlloStazionarioDiQuella) {
    for (double T : {12.0, 20.0}) {
        SCOPED_TRACE(T);
        const Impianto a15 = benchmark(R"({"tipo": "takacs"})");
        Impianto aT = a15;
        aT.temperatura = T;
        const RisultatoStazionario r0 = statoStazionario(a15);
        const RisultatoStazionario r1 = statoStazionario(aT);
        const std::vector<CampioneInfluente> influente = {{0, a15.influente.Q, a15.influente.c, T},
                                                          {400, a15.influente.Q, a15.influente.c, T}};
        OpzioniDinamica o;
        o.giorni = 300;
        o.passo_uscita = 20;
        finisceNelloStazionario(simulaDinamica(a15, r0.stato, influente, o), r0, r1);
    }
}

// The progress reaches the end; a cancel request stops the run at the next
// sample, the series so far kept.
TEST(Dinamica, AvanzamentoEAnnullamento) {
    const Impianto imp = benchmark(R"({"tipo": "ideale", "SST_effluente": 10})");
    const RisultatoStazionario r = statoStazionario(imp);
    const std::vector<CampioneInfluente> costante = {{0, imp.influente.Q, imp.influente.c},
                                                     {2, imp.influente.Q, imp.influente.c}};
    std::vector<double> frazioni;
    OpzioniDinamica o;
    o.giorni = 2;
    o.passo_uscita = 0.25;
    o.progresso = [&](double f) { frazioni.push_back(f); };
    const RisultatoDinamica tutta = simulaDinamica(imp, r.stato, costante, o);
    EXPECT_EQ(tutta.serie.size(), 9u);
    ASSERT_EQ(frazioni.size(), 8u);
    EXPECT_DOUBLE_EQ(frazioni.back(), 1.0);

    std::atomic<bool> annulla{false};
    o.annulla = &annulla;
    o.progresso = [&](double f) {
        if (f >= 0.5) annulla = true;
    };
    const RisultatoDinamica parte = simulaDinamica(imp, r.stato, costante, o);
    EXPECT_TRUE(parte.annullata);
    EXPECT_EQ(parte.serie.size(), 5u);
}

TEST(Dinamica, UnInfluenteFuoriCampoSiRifiutaPerCampione) {
    const Impianto imp = benchmark(R"({"tipo": "takacs"})");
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

// A run that the solver cannot finish within its bound on work says so,
// both ways; a run within it is not touched by it.
TEST(Dinamica, IlLimiteDiLavoroFermaOgniCalcolo) {
    const Impianto imp = benchmark(R"({"tipo": "takacs"})");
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
TEST(Dinamica, LaSerieSiConsegnaSenzaTenerla) {
    const Impianto imp = benchmark(R"({"tipo": "takacs"})");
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
