// The dynamics: a step in the influent, or in its temperature, ends at the
// steady state of the new influent; cancelling stops the run.

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <nlohmann/json.hpp>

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
