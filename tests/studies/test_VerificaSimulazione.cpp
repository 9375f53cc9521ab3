// The check of a design by simulation: the same steady state as the plant
// file run on its own, comparison rows that follow the benchmark's
// definitions and the design's targets, and the responses a process engineer
// expects of the default project's plant.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <nlohmann/json.hpp>
#include <set>

#include "recalculation/ProgDepuris.h"
#include "studies/SettimanaSimulazione.h"
#include "studies/VerificaSimulazione.h"
#include "support/Supporto.h"

namespace depuris {
namespace {

using enum SchemaImpianto;
namespace sim = simulazione;

// These checks were worked out with the ideal settler, which lets out the
// design's effluent solids: the layered one has tests of its own.
OpzioniVerifica ideale() {
    OpzioniVerifica o;
    o.sedimentatoreIdeale = true;
    return o;
}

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
        const RisultatoVerifica v = eseguiVerifica(datiDefault(schema), ideale());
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
        const RisultatoVerifica v = eseguiVerifica(dati, ideale());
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
    const RisultatoVerifica v = eseguiVerifica(dati, ideale());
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
        OpzioniVerifica o = ideale();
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
        const RisultatoVerifica tre = eseguiVerifica(dati, ideale());
        EXPECT_LT(tre.metodi[0].risultato->effluente.c[sim::SNH], v.metodi[0].risultato->effluente.c[sim::SNH]);
        EXPECT_EQ(riga(tre.metodi[0], "TKN dell'effluente").esito, EsitoConfronto::oltre);
    }
}

// The cause the check gives for the default project's Bonomo plant missing
// TKN at 12 °C, worked out here by hand. The nitrifiers' balance over the
// plant (one completely mixed tank): µA·S/(KNH+S)·SO/(KOA+SO)·f = 1/θ + bA,
// with f the aerated share of the volume; so the aerobic sludge age θ·f they
// need for an ammonia S is f/(µA·S/(KNH+S)·SO/(KOA+SO)·f − bA), and below
// f/(µA·SO/(KOA+SO)·f − bA) (S without end) they wash out. µA and bA at 12 °C
// from their values at 15 and 10 °C: 0.5 and 0.3, 0.05 and 0.03 1/d,
// k(T) = k15·(k15/k10)^((T − 15)/5). The ammonia allowed is the TKN target
// less the organic nitrogen the effluent keeps (its simulated TKN − NH4).
TEST(VerificaSimulazione, LaCausaDelTKNOltreIlLimiteELEtaAerobicaCheServeAINitrificanti) {
    const auto dati = datiDefault(nd);
    const RisultatoVerifica v = eseguiVerifica(dati, ideale());
    const VerificaMetodo& m = v.metodi[0];
    ASSERT_TRUE(m.risultato) << m.errore;
    const RigaConfronto& tkn = riga(m, "TKN dell'effluente");
    ASSERT_EQ(tkn.esito, EsitoConfronto::oltre);
    const DatiProgettoVerifica& d = m.dati;
    const double fattore = std::pow(0.5 / 0.3, (12.0 - 15) / 5);  // the same for bA: 0.05/0.03
    const double muA = 0.5 * fattore, bA = 0.05 * fattore;
    const double muEff = muA * 2 / (0.4 + 2);
    const double f = d.Vaer / (d.Vaer + d.Vden);
    const double organico = tkn.simulato - m.risultato->effluente.c[sim::SNH];
    const double S = *d.TKNoutTot - organico;
    const double serve = f / (muEff * S / (1 + S) * f - bA);
    const double minima = f / (muEff * f - bA);
    ASSERT_EQ(tkn.causa.numeri.size(), 6u);
    EXPECT_NEAR(tkn.causa.numeri[0], d.etaFango * f, 1e-9 * d.etaFango);  // the aerobic sludge age it has
    EXPECT_NEAR(tkn.causa.numeri[1], S, 1e-9);
    EXPECT_EQ(tkn.causa.numeri[2], 12);
    EXPECT_EQ(tkn.causa.numeri[3], 2);
    EXPECT_NEAR(tkn.causa.numeri[4], serve, 1e-9 * serve);
    EXPECT_NEAR(tkn.causa.numeri[5], minima, 1e-9 * minima);
    // It has less than it needs: that is why the target is missed.
    EXPECT_LT(d.etaFango * f, serve);
    EXPECT_EQ(tkn.causa.testo(","),
              "Nitrificazione: età del fango aerobica " + numeroVerifica(d.etaFango * f, ",") + " d; per N-NH4 di " +
                  numeroVerifica(S, ",") + " mg/l i nitrificanti dell'ASM1 a 12,0 °C con 2,00 mg/l di ossigeno ne "
                  "chiedono " + numeroVerifica(serve, ",") + " d (sotto " + numeroVerifica(minima, ",") +
                  " d si dilavano)");
    // The total nitrogen is within its target here: no cause on it.
    EXPECT_EQ(riga(m, "Azoto totale dell'effluente").esito, EsitoConfronto::entro);
    EXPECT_TRUE(riga(m, "Azoto totale dell'effluente").causa.empty());
}

// Little carbon for much nitrogen: BOD5 100 and TKN 60 mg/l with a nitrate
// target of 1 mg/l. The influent's biodegradable COD (SS + XS) can reduce at
// most (1 − YH)/2.86 g of nitrate-N per gram (the heterotrophs' anoxic
// yield, YH 0.67, 2.86 g O₂ per g N), so the cause is the carbon, not the
// tanks: worked out here from the characterisation.
TEST(VerificaSimulazione, LaCausaDeiNitratiOltreIlLimiteEIlCarbonioDellInfluente) {
    auto dati = datiDefault(nd);
    for (DatiProgettoVerifica& d : dati) {
        d.BODin = 100;
        d.TKNin = 60;
        d.NO3outTot = 1;
    }
    const RisultatoVerifica v = eseguiVerifica(dati, ideale());
    const Caratterizzazione c = Caratterizzazione::predefinita();
    const double COD = 100 * c.CODsuBOD;
    const double biodegradabile = COD * (c.fSS + (1 - c.fSI - c.fSS - c.fXI - c.fXBH));
    const double codBio = dati[0].Qd * biodegradabile / 1000;  // kg COD/d
    const double massimo = codBio * (1 - 0.67) / 2.86;          // kg N/d
    for (const VerificaMetodo& m : v.metodi) {
        SCOPED_TRACE(nomeMetodo(m.metodo));
        ASSERT_TRUE(m.risultato) << m.errore;
        const RigaConfronto& no3 = riga(m, "N-NO3 dell'effluente");
        ASSERT_EQ(no3.esito, EsitoConfronto::oltre);
        ASSERT_EQ(no3.causa.modello.rfind("Denitrificazione: servirebbe ridurre {} kg N/d", 0), 0u) << no3.causa.modello;
        ASSERT_EQ(no3.causa.numeri.size(), 4u);
        EXPECT_NEAR(no3.causa.numeri[1], codBio, 1e-9 * codBio);
        EXPECT_NEAR(no3.causa.numeri[3], massimo, 1e-9 * massimo);
        EXPECT_GT(no3.causa.numeri[0], massimo);
        // The nitrate removed is all the carbon can do, or less: never more.
        const double rimosso = dati[0].Qd * (60 + dati[0].NO3in - sim::TN(m.risultato->effluente.c, m.impianto.parametri)) / 1000;
        EXPECT_LE(rimosso, massimo + dati[0].Qd * 60 / 1000);
    }
}

// What the simulation imposes has no verdict, and the week compares each
// quantity with its own target as the steady state does.
TEST(VerificaSimulazione, ImpostiSenzaVerdettoEOgniGrandezzaColSuoLimite) {
    const RisultatoVerifica v = eseguiVerifica(datiDefault(nd), ideale());
    EXPECT_EQ(testoImposti(v),
              "Imposti dalla simulazione, senza verdetto: l'età del fango (lo spurgo la tiene a quella del metodo) e i "
              "solidi sospesi dell'effluente (il sedimentatore ideale li lascia uscire al valore di progetto).");
    const nlohmann::json j = verificaJson(v);
    for (const auto& [chiave, metodo] : j["metodi"].items())
        for (const nlohmann::json& r : metodo["confronto"]) {
            const std::string g = r["grandezza"];
            if (g == "Età del fango" || g == "Solidi sospesi dell'effluente") {
                EXPECT_EQ(r["esito"], "imposto") << g;
            }
            if (g == "N-NH4 dell'effluente") {
                EXPECT_EQ(r["esito"], "confronto");
            }
        }
    OpzioniSettimana o;
    o.giorni = 1;
    const auto w = simulaSettimana(v, o);
    for (size_t m = 0; m < 2; ++m) {
        const DatiProgettoVerifica& d = v.metodi[m].dati;
        EXPECT_EQ(w[m].serie[sTKN].limite, d.TKNoutTot);
        EXPECT_FALSE(w[m].serie[sNH4].limite);
        EXPECT_EQ(w[m].serie[sNO3].limite, d.NO3outTot);
        EXPECT_TRUE(w[m].serie[sSST].imposto);
        EXPECT_FALSE(w[m].serie[sSST].limite);
        // The steady state over the TKN target: the week, around it, over it at least some hours.
        const bool oltre = riga(v.metodi[m], "TKN dell'effluente").esito == EsitoConfronto::oltre;
        EXPECT_EQ(w[m].serie[sTKN].oreOltre > 0, oltre) << nomeMetodo(v.metodi[m].metodo);
    }
}

// Outside the constants' 10–20 °C and outside the usual COD/BOD5, a note;
// a COD/BOD5 below 1 is no wastewater.
TEST(VerificaSimulazione, NoteFuoriTaraturaERapportiImpossibili) {
    auto dati = datiDefault(nd);
    struct Caso {
        double T, CODsuBOD;
        std::vector<std::string> note;
    };
    const Caso casi[] = {
        {12, 1.9697, {}},
        {8, 1.9697, {"Temperatura di 8,00 °C fuori dall'intervallo di taratura delle costanti (10,0–20,0 °C): i "
                     "parametri dell'ASM1 vi sono estrapolati"}},
        {22, 1.2, {"Temperatura di 22,0 °C fuori dall'intervallo di taratura delle costanti (10,0–20,0 °C): i "
                   "parametri dell'ASM1 vi sono estrapolati",
                   "Rapporto COD/BOD5 dell'influente 1,20 fuori dai valori consueti dei liquami urbani (1,25–3,33)"}},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.T);
        for (auto& d : dati) d.T = c.T;
        OpzioniVerifica o = ideale();
        o.caratterizzazione.CODsuBOD = c.CODsuBOD;
        const RisultatoVerifica v = eseguiVerifica(dati, o);
        std::vector<std::string> note;
        for (const Frase& n : v.note) note.push_back(n.testo(","));
        EXPECT_EQ(note, c.note);
    }
    OpzioniVerifica o = ideale();
    o.caratterizzazione.CODsuBOD = 0.5;
    try {
        eseguiVerifica(dati, o);
        ADD_FAILURE() << "COD/BOD5 0,5 accettato";
    } catch (const ErroreVerifica& e) {
        EXPECT_STREQ(e.what(), "Rapporto COD/BOD5 dell'influente: deve essere almeno 1 (la COD comprende la BOD5)");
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
    eseguiVerifica(dati, ideale(), &partenze);
    ASSERT_FALSE(partenze[0].y.empty());
    dati[0].Qd *= 1.05;
    dati[1].Qd *= 1.05;
    const RisultatoVerifica caldo = eseguiVerifica(dati, ideale(), &partenze);
    const RisultatoVerifica freddo = eseguiVerifica(dati, ideale());
    for (size_t i = 0; i < 2; ++i) {
        ASSERT_TRUE(caldo.metodi[i].risultato && freddo.metodi[i].risultato);
        for (size_t k = 0; k < caldo.metodi[i].confronto.size(); ++k) {
            const double a = caldo.metodi[i].confronto[k].simulato, b = freddo.metodi[i].confronto[k].simulato;
            EXPECT_NEAR(a, b, 1e-5 * std::max(1.0, std::abs(b))) << caldo.metodi[i].confronto[k].grandezza;
        }
    }
}

TEST(VerificaSimulazione, JsonETestoPortanoImpiantoRisultatoConfrontoECaratterizzazione) {
    const RisultatoVerifica v = eseguiVerifica(datiDefault(bod), ideale());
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

// The default project with the clarifier's inputs of `blocco` in its block.
std::array<DatiProgettoVerifica, 2> datiSedimentatore(const BloccoProgetto& blocco, double KpQ = 0) {
    test::Ambiente a(".");
    test::caricaProgettoDefault(a.s());
    if (KpQ > 0) a.s().scrivi(IdFinestra::frmProgND, "Text3", std::to_string(KpQ));
    a.s().blocco = blocco;
    return datiProgettoVerifica(a.s(), nd);
}

// With the layered settler the default project's effluent solids are the
// simulation's own, with a verdict; its Bonomo plant lets out more than the
// 30 mg/l target, and the solids and the blanket rise as the sludge settles
// worse (SVI 100, 120, 150, the surface the same: the solids loading governs
// it at these SVI).
TEST(VerificaSimulazione, ConIlSedimentatoreAStratiISolidiSospesiSonoSimulati) {
    double ss = 0, letto = 0, superficie = 0;
    for (const char* SVI : {"100", "120", "150"}) {
        const auto dati = datiSedimentatore({{"sedimentatore.SVI", SVI}});
        const RisultatoVerifica v = eseguiVerifica(dati, {});
        const VerificaMetodo& m = v.metodi[0];
        ASSERT_TRUE(m.risultato) << SVI << ": " << m.errore;
        const RigaConfronto& solidi = riga(m, "Solidi sospesi dell'effluente");
        EXPECT_NE(solidi.esito, EsitoConfronto::imposto);
        EXPECT_GT(std::abs(solidi.simulato - 30), 1) << SVI;
        EXPECT_EQ(solidi.esito, solidi.simulato <= 30 ? EsitoConfronto::entro : EsitoConfronto::oltre);
        if (solidi.esito == EsitoConfronto::oltre) {
            EXPECT_TRUE(solidi.causa.testo(".").starts_with("Sedimentatore di "));
        }
        const RigaConfronto& l = riga(m, "Letto di fango nel sedimentatore");
        EXPECT_DOUBLE_EQ(*l.progetto, 5 * 3.5 / 10);  // the feed's inlet, under the sixth of ten layers
        EXPECT_EQ(riga(m, "SST del ricircolo dei fanghi").progetto, 8.0);
        if (superficie > 0) {
            EXPECT_EQ(dati[0].areaSedimentatore, superficie);
            EXPECT_GT(solidi.simulato, ss) << SVI;
            EXPECT_GT(l.simulato, letto) << SVI;
        }
        superficie = dati[0].areaSedimentatore;
        ss = solidi.simulato;
        letto = l.simulato;
        EXPECT_EQ(testoImposti(v).find("sedimentatore ideale"), std::string::npos);
    }
}

// The default Vismara plant holds 22 days of sludge age: at that age the
// simulated mixed liquor is well above the design's 4 kg/m³, and the
// clarifier sized for 4 lets out more solids than the age lets go. The check
// says so instead of a bare failure.
TEST(VerificaSimulazione, UnSedimentatoreSovraccaricoLoDice) {
    const RisultatoVerifica v = eseguiVerifica(datiSedimentatore({}), {});
    const VerificaMetodo& m = v.metodi[1];
    ASSERT_FALSE(m.risultato);
    EXPECT_NE(m.errore.find("sedimentatore sovraccarico"), std::string::npos) << m.errore;
    // Twice the surface carries it.
    const auto dati = datiSedimentatore({{"sedimentatore.diametro", "12"}});
    EXPECT_TRUE(eseguiVerifica(dati, {}).metodi[1].risultato);
}

// A week on the same clarifier (two tanks of 9 m) at a higher peak: the
// solids at the daily peak and the highest blanket rise with it.
TEST(VerificaSimulazione, LaPuntaAlzaISolidiEIlLettoDellaSettimana) {
    double ss = 0, letto = 0;
    for (double KpQ : {1.5, 2.0}) {
        const RisultatoVerifica v = eseguiVerifica(datiSedimentatore({{"sedimentatore.diametro", "9"}}, KpQ), {});
        ASSERT_TRUE(v.metodi[0].risultato) << v.metodi[0].errore;
        OpzioniSettimana o;
        o.giorni = 3;
        const auto w = simulaSettimana(v, o);
        ASSERT_TRUE(w[0].errore.empty()) << w[0].errore;
        ASSERT_TRUE(w[0].SSTPunta);
        ASSERT_EQ(w[0].serie.size(), static_cast<size_t>(kSerieSettimana));
        const SerieSettimana& l = w[0].serie[sLetto];
        EXPECT_EQ(l.limite, 1.75);
        EXPECT_EQ(w[0].serie[sSST].limite, 30.0);
        if (ss > 0) {
            EXPECT_GT(*w[0].SSTPunta, ss) << KpQ;
            EXPECT_GT(l.massimo, letto) << KpQ;
        }
        ss = *w[0].SSTPunta;
        letto = l.massimo;
    }
}

}  // namespace
}  // namespace depuris
