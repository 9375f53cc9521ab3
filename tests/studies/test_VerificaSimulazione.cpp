// The check of a design by simulation: the same steady state as the plant
// file run on its own, comparison rows that follow the benchmark's
// definitions and the design's targets, and the responses a process engineer
// expects of the default project's plant.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <set>

#include "recalculation/ProgDepuris.h"
#include "studies/VerificaSimulazione.h"
#include "support/Supporto.h"

namespace depuris {
namespace {

using enum SchemaImpianto;
namespace sim = simulazione;

std::array<DatiProgettoVerifica, 2> datiDefault(SchemaImpianto schema) {
    test::Ambiente a(".");
    test::caricaProgettoDefault(a.s());
    if (schema == bod) passaARimozioneBOD(a.s());
    return datiProgettoVerifica(a.s(), schema);
}

const RigaConfronto& riga(const VerificaMetodo& m, const std::string& grandezza) {
    for (const RigaConfronto& r : m.confronto)
        if (r.grandezza == grandezza) return r;
    throw std::runtime_error("nessuna riga " + grandezza);
}

TEST(VerificaSimulazione, LoStatoStazionarioEQuelloDellImpiantoSimulatoDaSolo) {
    for (SchemaImpianto schema : {nd, bod}) {
        const RisultatoVerifica v = eseguiVerifica(datiDefault(schema), {});
        for (const VerificaMetodo& m : v.metodi) {
            ASSERT_TRUE(m.risultato) << nomeMetodo(m.metodo) << ": " << m.errore;
            // The plant file as written out and read back, run on its own.
            const sim::Impianto imp = sim::leggiImpianto(sim::impiantoJson(m.impianto).dump());
            EXPECT_EQ(sim::risultatoJson(imp, sim::statoStazionario(imp)), m.risultatoJson) << nomeMetodo(m.metodo);
        }
    }
}

TEST(VerificaSimulazione, LeRigheSeguonoLeDefinizioniEIlimitiDelProgetto) {
    for (SchemaImpianto schema : {nd, bod}) {
        const auto dati = datiDefault(schema);
        const RisultatoVerifica v = eseguiVerifica(dati, {});
        for (const VerificaMetodo& m : v.metodi) {
            ASSERT_TRUE(m.risultato) << m.errore;
            const std::string qui = nomeMetodo(m.metodo);
            const sim::Concentrazioni& e = m.risultato->effluente.c;
            // The benchmark's definitions with fP 0.08, iXB 0.08, iXP 0.06, by hand.
            const double BOD5 = 0.25 * (e[sim::SS] + e[sim::XS] + 0.92 * (e[sim::XBH] + e[sim::XBA]));
            const double TKN = e[sim::SNH] + e[sim::SND] + e[sim::XND] + 0.08 * (e[sim::XBH] + e[sim::XBA]) +
                               0.06 * (e[sim::XP] + e[sim::XI]);
            EXPECT_NEAR(riga(m, "BOD5 dell'effluente").simulato, BOD5, 1e-9) << qui;
            EXPECT_EQ(riga(m, "BOD5 dell'effluente").progetto, m.dati.BODoutTot) << qui;
            EXPECT_NEAR(riga(m, "TKN dell'effluente").simulato, TKN, 1e-9) << qui;
            EXPECT_NEAR(riga(m, "Azoto totale dell'effluente").simulato, TKN + e[sim::SNO], 1e-9) << qui;
            EXPECT_EQ(riga(m, "N-NH4 dell'effluente").simulato, e[sim::SNH]) << qui;
            // The ideal settler lets out exactly the design's solids, and the
            // wastage holds the design's sludge age: both imposed, no verdict.
            EXPECT_NEAR(riga(m, "Solidi sospesi dell'effluente").simulato, m.dati.SSout, 1e-6) << qui;
            EXPECT_EQ(riga(m, "Solidi sospesi dell'effluente").esito, EsitoConfronto::imposto) << qui;
            EXPECT_NEAR(riga(m, "Età del fango").simulato, m.dati.etaFango, 1e-6 * m.dati.etaFango) << qui;
            EXPECT_EQ(riga(m, "Età del fango").esito, EsitoConfronto::imposto) << qui;
            // Every other row by its kind: a target met or missed (a rounding
            // error of 1e-9 over it is not over it), a value of the method
            // within 15 % or beyond, or the two side by side.
            ASSERT_EQ(m.confronto.size(), 7 + m.impianto.vasche.size() + 3) << qui;
            const std::set<std::string> limiti = {"BOD5 dell'effluente", "TKN dell'effluente", "N-NO3 dell'effluente",
                                                  "Azoto totale dell'effluente"};
            for (const RigaConfronto& r : m.confronto) {
                SCOPED_TRACE(qui + " " + r.grandezza);
                if (r.grandezza == "Solidi sospesi dell'effluente" || r.grandezza == "Età del fango") continue;
                if (!r.progetto) {
                    EXPECT_EQ(r.esito, EsitoConfronto::confronto);
                } else if (limiti.contains(r.grandezza)) {
                    const bool entro = r.simulato <= *r.progetto * (1 + 1e-9);
                    EXPECT_EQ(r.esito, entro ? EsitoConfronto::entro : EsitoConfronto::oltre);
                    EXPECT_EQ(!r.causa.empty(), !entro);
                } else {
                    const bool vicino = std::abs(r.simulato - *r.progetto) <= 0.15 * *r.progetto;
                    EXPECT_EQ(r.esito, vicino ? EsitoConfronto::inTolleranza : EsitoConfronto::fuoriTolleranza);
                    EXPECT_EQ(!r.causa.empty(), !vicino);
                }
            }
            if (schema == nd) {
                EXPECT_EQ(riga(m, "Azoto totale dell'effluente").progetto, *m.dati.TKNoutTot + *m.dati.NO3outTot);
                EXPECT_EQ(riga(m, "SST in vasca 4 (aerata)").progetto, m.dati.X) << qui;
            } else {
                EXPECT_FALSE(riga(m, "TKN dell'effluente").progetto) << qui;
                EXPECT_EQ(riga(m, "TKN dell'effluente").esito, EsitoConfronto::confronto) << qui;
            }
        }
    }
}

// One value of the Bonomo pre-denitrification plant changed, everything else as designed.
double effluente(const std::function<void(DatiProgettoVerifica&)>& cambia, int componente) {
    auto dati = datiDefault(nd);
    cambia(dati[0]);
    const RisultatoVerifica v = eseguiVerifica(dati, {});
    EXPECT_TRUE(v.metodi[0].risultato) << v.metodi[0].errore;
    return v.metodi[0].risultato ? v.metodi[0].risultato->effluente.c[componente] : NAN;
}

// The default project's Bonomo plant does not meet its TKN target of 5 mg/l
// under the model's nitrifier kinetics: at 12 °C its aerated share of the
// sludge age is too short. With one aerated tank the nitrifiers' balance over
// the plant gives the ammonia by hand: growth only where aerated, decay
// everywhere, the rest wasted at the sludge age θ:
//   µA·SNH/(KNH+SNH)·SO/(KOA+SO)·Vaer/Vtot = 1/θ + bA
// with µA and bA at T from their values at 15 and 10 °C (0.5 and 0.3,
// 0.05 and 0.03 1/d: µA(T) = 0.5·(0.5/0.3)^((T − 15)/5)), KNH 1, KOA 0.4,
// SO 2 g/m³. Beside the design's 12 °C, the same plant at 20 °C, and at
// 10 °C, where the design's θ leaves the nitrifiers just short of what they
// need (the left side cannot reach the right), with twice that age.
TEST(VerificaSimulazione, LAmmoniacaDelProgettoBonomoPredefinitoEQuellaCheLEtaDelFangoAerataConsente) {
    const struct { double T, fattoreEta; } casi[] = {{12, 1}, {10, 2}, {20, 1}};
    for (const auto& c : casi) {
        SCOPED_TRACE(testing::Message() << c.T << " °C, età del fango per " << c.fattoreEta);
        auto dati = datiDefault(nd);
        ASSERT_EQ(dati[0].T, 12);
        ASSERT_EQ(dati[0].OD, 2);
        dati[0].T = c.T;
        dati[0].etaFango *= c.fattoreEta;
        const DatiProgettoVerifica& d = dati[0];
        OpzioniVerifica o;
        o.aerobiche = 1;
        const RisultatoVerifica v = eseguiVerifica(dati, o);
        ASSERT_TRUE(v.metodi[0].risultato) << v.metodi[0].errore;
        const double muA = 0.5 * std::pow(0.5 / 0.3, (c.T - 15) / 5), bA = 0.05 * std::pow(0.05 / 0.03, (c.T - 15) / 5);
        const double aerata = d.Vaer / (d.Vaer + d.Vden);
        const double M = (1 / d.etaFango + bA) / (muA * 2 / 2.4 * aerata);
        ASSERT_LT(M, 1);
        const double SNH = M / (1 - M);
        EXPECT_NEAR(v.metodi[0].risultato->effluente.c[sim::SNH], SNH, 0.05 * SNH);
        if (c.T != 12) continue;
        // Over the target by the ammonia alone; three tanks in series do a little better, not enough.
        EXPECT_EQ(riga(v.metodi[0], "TKN dell'effluente").esito, EsitoConfronto::oltre);
        const RisultatoVerifica tre = eseguiVerifica(dati, {});
        EXPECT_LT(tre.metodi[0].risultato->effluente.c[sim::SNH], v.metodi[0].risultato->effluente.c[sim::SNH]);
        EXPECT_EQ(riga(tre.metodi[0], "TKN dell'effluente").esito, EsitoConfronto::oltre);
    }
}

TEST(VerificaSimulazione, UnEtaDelFangoPiuLungaAbbassaLAmmoniaca) {
    double prima = INFINITY;
    for (double fattore : {0.6, 1.0, 2.0}) {
        const double SNH = effluente([&](DatiProgettoVerifica& d) { d.etaFango *= fattore; }, sim::SNH);
        EXPECT_LT(SNH, prima) << fattore;
        prima = SNH;
    }
}

TEST(VerificaSimulazione, A8GradiLaNitrificazionePeggioraRispettoA20) {
    const double a8 = effluente([](DatiProgettoVerifica& d) { d.T = 8; }, sim::SNH);
    const double a20 = effluente([](DatiProgettoVerifica& d) { d.T = 20; }, sim::SNH);
    EXPECT_GT(a8, a20 * 1.5);
}

TEST(VerificaSimulazione, PiuRicircoloInternoAbbassaINitratiFinoAQuandoMancaIlCarbonio) {
    std::vector<double> SNO;
    const double fattori[] = {0.25, 0.5, 1, 2, 4, 8, 16, 32};
    for (double f : fattori) SNO.push_back(effluente([&](DatiProgettoVerifica& d) { d.Qr1 *= f; }, sim::SNO));
    // Falling from the smallest recirculation; the anoxic tank then runs
    // short of carbon and oxygen carried back: the fall flattens or turns.
    EXPECT_LT(SNO[2], SNO[0]);
    EXPECT_LT(SNO[3], SNO[1]);
    const double primoCalo = SNO[0] - SNO[1], ultimoCalo = SNO[6] - SNO[7];
    EXPECT_LT(ultimoCalo, primoCalo / 4);
}

TEST(VerificaSimulazione, ConUnAvvioVicinoLaPartenzaERisultatoSonoGliStessi) {
    auto dati = datiDefault(nd);
    std::array<sim::StatoImpianto, 2> partenze;
    eseguiVerifica(dati, {}, &partenze);
    ASSERT_FALSE(partenze[0].y.empty());
    dati[0].Qd *= 1.05;
    dati[1].Qd *= 1.05;
    const RisultatoVerifica caldo = eseguiVerifica(dati, {}, &partenze);
    const RisultatoVerifica freddo = eseguiVerifica(dati, {});
    for (size_t i = 0; i < 2; ++i) {
        ASSERT_TRUE(caldo.metodi[i].risultato && freddo.metodi[i].risultato);
        for (size_t k = 0; k < caldo.metodi[i].confronto.size(); ++k) {
            const double a = caldo.metodi[i].confronto[k].simulato, b = freddo.metodi[i].confronto[k].simulato;
            EXPECT_NEAR(a, b, 1e-5 * std::max(1.0, std::abs(b))) << caldo.metodi[i].confronto[k].grandezza;
        }
    }
}

TEST(VerificaSimulazione, JsonETestoPortanoImpiantoRisultatoConfrontoECaratterizzazione) {
    const RisultatoVerifica v = eseguiVerifica(datiDefault(bod), {});
    const nlohmann::json j = verificaJson(v);
    EXPECT_EQ(j["schema"], "bod");
    EXPECT_EQ(j["caratterizzazione"], caratterizzazioneJson(Caratterizzazione::predefinita()));
    for (const char* metodo : {"bonomo", "masotti"}) {
        ASSERT_TRUE(j["metodi"].contains(metodo)) << metodo;
        const nlohmann::json& m = j["metodi"][metodo];
        EXPECT_TRUE(m["impianto"].contains("eta_fango")) << metodo;
        EXPECT_TRUE(m["risultato"].contains("effluente")) << metodo;
        for (const nlohmann::json& r : m["confronto"])
            for (const char* k : {"grandezza", "progetto", "simulato", "esito"}) EXPECT_TRUE(r.contains(k)) << k;
    }
    const std::string t = verificaTesto(v, ",");
    for (const char* atteso : {"Bonomo\n", "Masotti\n", "BOD5 dell'effluente (mg/l)", "Rapporto COD/BOD5", "1,9697"})
        EXPECT_NE(t.find(atteso), std::string::npos) << atteso << "\n" << t;
}

TEST(VerificaSimulazione, NumeriConIlSeparatoreEMenoDecimaliAlCrescere) {
    const std::tuple<double, const char*, const char*> casi[] = {
        {1234.4, ".", "1234"},  {12.34, ",", "12,3"},    {1.234, ",", "1,23"},
        {0.1234, ".", "0.123"}, {-0.0001, ".", "0.000"}, {-2.5, ",", "-2,50"},
    };
    for (const auto& [x, sep, atteso] : casi) EXPECT_EQ(numeroVerifica(x, sep), atteso) << x;
}

}  // namespace
}  // namespace depuris
