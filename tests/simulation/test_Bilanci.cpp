// Steady states checked by balances over the whole plant and by cases with
// an answer known without the program.

#include <gtest/gtest.h>

#include <cmath>
#include <nlohmann/json.hpp>

#include "simulation/Modello.h"
#include "simulation/Simulazione.h"

using namespace depuris::simulazione;
using nlohmann::json;

namespace {

// The benchmark plant, as a file, to vary.
json benchmark() {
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

struct Caso {
    const char* nome;
    json modifiche;  // merged into the benchmark plant
};

// Electron equivalents of a stream per m³: organic COD, less oxygen, less
// nitrate at 4.57 g O₂/g N (the oxygen that would make it from ammonia).
double equivalenti(const Concentrazioni& c) { return COD(c) - c[SO] - 4.57 * c[SNO]; }

}  // namespace

// COD and nitrogen over the whole plant: what comes in leaves with the
// effluent and the wastage, or is oxidised by the oxygen transferred, or
// leaves as nitrogen gas (every g N denitrified took 2.86 g O₂-equivalents of
// COD: its electron equivalents go from −4.57 as nitrate to −1.71 as N₂).
// Inert solubles and particulates pass through unchanged.
TEST(Bilanci, CODAzotoEInertiSiChiudonoSuImpiantiDiversi) {
    const Caso casi[] = {
        {"benchmark, Takács", json::object()},
        // The benchmark as published at 10 and 20 °C: its KLa tanks transfer
        // at the saturation and KLa of that temperature.
        {"benchmark, Takács, 10 °C", {{"temperatura", 10}}},
        {"benchmark, Takács, 20 °C", {{"temperatura", 20}}},
        {"sedimentatore ideale, 8 °C, età del fango",
         {{"temperatura", 8},
          {"spurgo", nullptr},
          {"eta_fango", 12},
          {"sedimentatore", {{"tipo", "ideale"}, {"SST_effluente", 10}}}}},
        {"ossigeno imposto, ricircolo di effluente, 25 °C",
         {{"temperatura", 25},
          {"ricircolo_effluente", 5000},
          {"vasche",
           {{{"volume", 1500}, {"kla", 0}}, {{"volume", 1500}, {"od", 2.0}}, {{"volume", 2000}, {"od", 1.5}}}},
          {"ricircolo_interno", {{"da", 3}, {"portata", 40000}}}}},
        {"ideale, ossigeno imposto, ricircolo di effluente, 20 °C, ricircolo interno da una vasca intermedia",
         {{"temperatura", 20},
          {"ricircolo_effluente", 3000},
          {"vasche",
           {{{"volume", 1200}, {"kla", 0}},
            {{"volume", 2000}, {"od", 2.0}},
            {{"volume", 1000}, {"kla", 120}},
            {{"volume", 800}, {"kla", 0}}}},
          {"ricircolo_interno", {{"da", 3}, {"portata", 30000}}},
          {"sedimentatore", {{"tipo", "ideale"}, {"SST_effluente", 15}}}}},
        {"benchmark, Takács, età del fango tenuta a 8 d, 10 °C",
         {{"temperatura", 10}, {"spurgo", nullptr}, {"eta_fango", 8}}},
        {"una sola vasca aerata, 12 °C",
         {{"temperatura", 12},
          {"vasche", {{{"volume", 6000}, {"od", 2.0}}}},
          {"ricircolo_interno", nullptr},
          {"spurgo", nullptr},
          {"eta_fango", 15},
          {"sedimentatore", {{"tipo", "ideale"}, {"SST_effluente", 5}}}}},
    };
    for (const Caso& caso : casi) {
        SCOPED_TRACE(caso.nome);
        json file = benchmark();
        file.merge_patch(caso.modifiche);
        const Impianto imp = impiantoDaJson(file);
        const RisultatoStazionario r = statoStazionario(imp);
        const ParametriASM1& p = imp.parametri;
        const Corrente in{imp.influente.Q, imp.influente.c};
        const Corrente& e = r.effluente;
        const Corrente w{r.portate.spurgo, r.sottoflusso.c};

        // Nitrogen gas is what of the total nitrogen neither the effluent nor
        // the wastage carries.
        const double N2 = in.Q * TN(in.c, p) - e.Q * TN(e.c, p) - w.Q * TN(w.c, p);
        EXPECT_GE(N2, 0);
        const double entra = in.Q * equivalenti(in.c);
        const double esce = e.Q * equivalenti(e.c) + w.Q * equivalenti(w.c) + 1000 * r.ossigeno - 1.71 * N2;
        EXPECT_NEAR(esce, entra, 1e-6 * entra);

        EXPECT_NEAR(e.Q * e.c[SI] + w.Q * w.c[SI], in.Q * in.c[SI], 1e-6 * in.Q * in.c[SI]);
        EXPECT_NEAR(e.Q * e.c[XI] + w.Q * w.c[XI], in.Q * in.c[XI], 1e-6 * in.Q * in.c[XI]);
        // Water: what enters leaves.
        EXPECT_NEAR(e.Q + w.Q, in.Q, 1e-9 * in.Q);
        for (const Concentrazioni& c : r.vasche)
            for (double v : c) EXPECT_GE(v, 0);
        if (imp.eta_fango) {
            double massa = 0;
            for (size_t k = 0; k < imp.vasche.size(); ++k) massa += imp.vasche[k].volume * SST(r.vasche[k]);
            EXPECT_NEAR(massa / (w.Q * SST(w.c) + e.Q * SST(e.c)), *imp.eta_fango, 1e-6 * *imp.eta_fango);
        }
    }
}

// The ideal settler lets out exactly its stated solids; the rest goes down.
// The wastage flow that holds a sludge age gives exactly that age, recomputed
// here from the tanks' solids and the streams that leave.
TEST(Bilanci, SedimentatoreIdealeEdEtaDelFango) {
    for (double eta : {4.0, 10.0, 25.0}) {
        SCOPED_TRACE(eta);
        json file = benchmark();
        file.merge_patch({{"spurgo", nullptr},
                          {"eta_fango", eta},
                          {"sedimentatore", {{"tipo", "ideale"}, {"SST_effluente", 12.5}}}});
        const Impianto imp = impiantoDaJson(file);
        const RisultatoStazionario r = statoStazionario(imp);
        EXPECT_NEAR(SST(r.effluente.c), 12.5, 1e-9);
        double massa = 0;
        for (size_t k = 0; k < imp.vasche.size(); ++k) massa += imp.vasche[k].volume * SST(r.vasche[k]);
        const double esce = r.portate.spurgo * SST(r.sottoflusso.c) + r.effluente.Q * SST(r.effluente.c);
        EXPECT_NEAR(massa / esce, eta, 1e-6 * eta);
        EXPECT_NEAR(r.eta_fango, eta, 1e-6 * eta);
        // Solids into the settler = solids out of it, both ways.
        const Concentrazioni& ultima = r.vasche.back();
        const double Qf = imp.influente.Q + imp.ricircolo_fanghi;
        EXPECT_NEAR(Qf * SST(ultima), r.sottoflusso.Q * SST(r.sottoflusso.c) + (Qf - r.sottoflusso.Q) * 12.5,
                    1e-9 * Qf * SST(ultima));
        EXPECT_NEAR(r.fango_prodotto, r.portate.spurgo * SST(r.sottoflusso.c) / 1000, 1e-9 * r.fango_prodotto);
    }
}

// One tank with no electron acceptor and (practically) no flow: heterotrophs
// only decay, XBH(t) = XBH(0)·exp(−bH·t), and a fraction fP of what decays
// stays as XP. At 20 °C bH is 0.45 1/d: 0.3 at 15 °C, and from 10 to 15 °C it
// rose from 0.2 to 0.3, the same factor again.
TEST(Bilanci, DecadimentoDellaBiomassaInUnaVascaChiusa) {
    Impianto imp;
    imp.temperatura = 20;
    imp.influente.Q = 1e-9;
    imp.vasche = {Vasca{1000, 0.0, std::nullopt}};
    imp.ricircolo_fanghi = 0;
    imp.spurgo = 0;
    imp.sedimentatore = SedimentatoreIdeale{};
    const Modello m(imp);
    StatoImpianto partenza{std::vector<double>(kComponenti, 0.0), m.forma()};
    partenza.y[XBH] = 2000;
    partenza.y[SNH] = 10;
    std::vector<CampioneInfluente> influente = {{0, 1e-9, {}}, {10, 1e-9, {}}};
    OpzioniDinamica o;
    o.giorni = 3;
    o.passo_uscita = 0.5;
    const RisultatoDinamica d = simulaDinamica(imp, partenza, influente, o);
    for (const Campione& c : d.serie) {
        const double atteso = 2000 * std::exp(-0.45 * c.t);
        // Within the integrator's accuracy (relative tolerance 10⁻⁵ a step).
        EXPECT_NEAR(c.vasche[0][XBH], atteso, 2e-4 * atteso) << c.t;
        EXPECT_NEAR(c.vasche[0][XP], 0.08 * (2000 - atteso), 2e-4 * 2000) << c.t;
    }
}

// Documented from 2 to 100 layers: the ends and the middle reach their
// steady state, and the settler's solids balance (fed = effluent + underflow)
// holds at it, to the rounding of its flux (10⁻⁶).
TEST(Bilanci, IlSedimentatoreAStratiConvergeDaDueACentoStrati) {
    for (const int strati : {2, 50, 100}) {
        SCOPED_TRACE(strati);
        json file = benchmark();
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
