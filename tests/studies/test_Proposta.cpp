// What each design needs, found by simulation.

#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>

#include "recalculation/ProgDepuris.h"
#include "studies/Proposta.h"
#include "support/Supporto.h"

namespace depuris {
namespace {

using enum SchemaImpianto;
namespace sim = simulazione;

// The default project with some inputs of the main window typed, designed
// by both methods of a scheme.
std::array<DatiProgettoVerifica, 2> dati(SchemaImpianto schema,
                                         std::initializer_list<std::pair<const char*, const char*>> campi = {}) {
    test::Ambiente a(".");
    test::caricaProgettoDefault(a.s());
    for (const auto& [campo, testo] : campi) a.s().scrivi(IdFinestra::frmProgND, campo, testo);
    if (schema == bod) passaARimozioneBOD(a.s());
    return datiProgettoVerifica(a.s(), schema);
}

// The proposals were worked out on the ideal settler, which lets out the
// design's effluent solids: the clarifier sized for the design's plant is not
// the proposal's.
OpzioniVerifica ideale() {
    OpzioniVerifica o;
    o.sedimentatoreIdeale = true;
    return o;
}

std::array<std::optional<PropostaMetodo>, 2> proposte(const std::array<DatiProgettoVerifica, 2>& d,
                                                      const OpzioniVerifica& o = ideale()) {
    return proponi(eseguiVerifica(d, o));
}

double solidiMedi(const sim::Impianto& p, const sim::Istantanea& r) {
    double massa = 0, volume = 0;
    for (size_t k = 0; k < p.vasche.size(); ++k) {
        massa += sim::SST(r.vasche[k]) * p.vasche[k].volume;
        volume += p.vasche[k].volume;
    }
    return massa / volume / 1000;
}

// The effluent quantities of a plant's steady state that the targets bound.
struct Uscita {
    double BOD5, TKN, NO3, TN;
};
Uscita uscita(const sim::Impianto& p, const sim::Istantanea& r) {
    const sim::Concentrazioni& e = r.effluente.c;
    return {sim::BOD5(e, p.parametri), sim::TKN(e, p.parametri), e[sim::SNO], sim::TN(e, p.parametri)};
}

// A plant run on its own, from no earlier state, with its wastage set again
// so that the tanks' mean solids are X (a fixed point: the age times the
// ratio of X to the solids found, as the solids grow with the age).
std::pair<sim::RisultatoStazionario, sim::Impianto> conX(sim::Impianto p, double X) {
    sim::RisultatoStazionario r = sim::statoStazionario(p);
    for (int i = 0; i < 30 && std::abs(solidiMedi(p, r) / X - 1) > 1e-4; ++i) {
        p.eta_fango = *p.eta_fango * X / solidiMedi(p, r);
        r = sim::statoStazionario(p);
    }
    return {r, p};
}

// Each proposal's plant, run on its own from nothing, meets every target
// reduced by the margin, with the tanks' solids at X: the default project
// at 12 and 20 °C and at two flows, both schemes.
TEST(Proposta, OgniImpiantoPropostoRispettaDaSoloILimitiRidotti) {
    const struct Caso {
        const char* nome;
        SchemaImpianto schema;
        std::initializer_list<std::pair<const char*, const char*>> campi;
    } casi[] = {
        {"predefinito", nd, {}},
        {"20 °C", nd, {{"Text8", "20"}}},
        {"4000 m³/d", nd, {{"Text1", "4000"}}},
        {"solo carbonio", bod, {}},
        {"solo carbonio a 20 °C e 4000 m³/d", bod, {{"Text8", "20"}, {"Text1", "4000"}}},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        const auto d = dati(c.schema, c.campi);
        const auto p = proposte(d);
        for (size_t m = 0; m < 2; ++m) {
            ASSERT_TRUE(p[m]);
            const PropostaMetodo& q = *p[m];
            SCOPED_TRACE(nomeMetodo(q.metodo));
            ASSERT_TRUE(q.possibile) << q.motivo.testo(".");
            const sim::RisultatoStazionario r = sim::statoStazionario(q.impianto);
            EXPECT_NEAR(solidiMedi(q.impianto, r), d[m].X, 2e-3 * d[m].X);
            const Uscita u = uscita(q.impianto, r);
            const double k = 0.8 * (1 + 1e-6);
            EXPECT_LE(u.BOD5, d[m].BODoutTot * k);
            if (c.schema == nd) {
                EXPECT_LE(u.TKN, *d[m].TKNoutTot * k);
                EXPECT_LE(u.NO3, *d[m].NO3outTot * k);
                EXPECT_LE(u.TN, (*d[m].TKNoutTot + *d[m].NO3outTot) * k);
            }
            // The verdicts on the proposal are the check's, against the targets themselves.
            for (const RigaConfronto& riga : q.confronto)
                EXPECT_NE(riga.esito, EsitoConfronto::oltre) << riga.grandezza;
            EXPECT_LT(q.stazionari, 400);
        }
    }
}

// Each volume the search set is the smallest: 5 % less breaks the target
// that set it (the proposal names it); the others hold.
TEST(Proposta, OgniVolumeCercatoEIlMinimo) {
    for (SchemaImpianto schema : {nd, bod}) {
        const auto d = dati(schema);
        const auto p = proposte(d);
        for (size_t m = 0; m < 2; ++m) {
            const PropostaMetodo& q = *p[m];
            SCOPED_TRACE(nomeMetodo(q.metodo));
            ASSERT_TRUE(q.possibile);
            const struct {
                const std::string& limitante;
                size_t primo, ultimo;  // the tanks that volume fills
            } volumi[] = {{q.limitanteAerato, schema == nd ? 1u : 0u, q.impianto.vasche.size()},
                          {q.limitanteAnossico, 0u, schema == nd ? 1u : 0u}};
            for (const auto& v : volumi) {
                if (v.primo == v.ultimo) continue;
                if (v.limitante.empty() || v.limitante == "età del fango minima") continue;
                sim::Impianto piccolo = q.impianto;
                for (size_t k = v.primo; k < v.ultimo; ++k) piccolo.vasche[k].volume *= 0.95;
                const auto [r, impianto] = conX(piccolo, d[m].X);
                const Uscita u = uscita(impianto, r);
                double valore = 0, limite = 0;
                if (v.limitante == "TKN dell'effluente") valore = u.TKN, limite = *d[m].TKNoutTot;
                if (v.limitante == "N-NO3 dell'effluente") valore = u.NO3, limite = *d[m].NO3outTot;
                if (v.limitante == "Azoto totale dell'effluente")
                    valore = u.TN, limite = *d[m].TKNoutTot + *d[m].NO3outTot;
                if (v.limitante == "BOD5 dell'effluente") valore = u.BOD5, limite = d[m].BODoutTot;
                ASSERT_GT(limite, 0) << v.limitante;
                EXPECT_GT(valore, 0.8 * limite) << v.limitante;
            }
        }
    }
}

// What a process engineer expects: colder water, a larger margin or less
// oxygen ask for more aerated volume; more nitrogen, for a larger plant.
TEST(Proposta, PiuFreddoPiuAzotoPiuMargineMenoOssigenoPiuVolume) {
    const PropostaMetodo base = *proposte(dati(nd))[0];
    const PropostaMetodo freddo = *proposte(dati(nd, {{"Text8", "10"}}))[0];
    const PropostaMetodo ossigeno = *proposte(dati(nd, {{"Text10", "1"}}))[0];
    OpzioniVerifica margine = ideale();
    margine.margine = 0.35;
    const PropostaMetodo largo = *proposte(dati(nd), margine)[0];
    // The same plant of the method with more TKN in: the nitrate to denitrify grows.
    auto azoto = dati(nd);
    for (DatiProgettoVerifica& d : azoto) d.TKNin = 50;
    const PropostaMetodo piu = *proposte(azoto)[0];
    for (const PropostaMetodo* p : {&base, &freddo, &ossigeno, &largo, &piu}) ASSERT_TRUE(p->possibile);
    EXPECT_GT(freddo.volumeAerato, base.volumeAerato);
    EXPECT_GT(ossigeno.volumeAerato, base.volumeAerato);
    EXPECT_GT(largo.volumeAerato, base.volumeAerato);
    // More nitrate to denitrify asks for more anoxic volume. (The aerated
    // volume may then shrink a little: at the design's X a larger plant holds
    // its sludge longer, the heterotrophs decaying in the anoxic tank too.)
    EXPECT_GT(piu.volumeAnossico, base.volumeAnossico);
    EXPECT_FALSE(piu.limitanteAnossico.empty());
}

// With the layered settler the design sized, Vismara's plant of the default
// project overloads it at its own sludge age (its mixed liquor settles at
// some 6 kg/m³ against the design's 4) and the check has no steady state for
// it; its proposal, which holds X, still comes, and its plant holds X.
// A search started from the last edit's proposals ends on the same sizes
// within the search's tolerance.
TEST(Proposta, ConIlSedimentatoreAStratiEDallUltimaProposta) {
    const auto d = dati(nd);
    const RisultatoVerifica r = eseguiVerifica(d, {});
    ASSERT_FALSE(r.metodi[1].risultato);
    EXPECT_EQ(r.metodi[1].errore.rfind("sedimentatore sovraccarico", 0), 0u) << r.metodi[1].errore;
    const auto fresche = proponi(r);
    ASSERT_TRUE(fresche[1]);
    ASSERT_TRUE(fresche[1]->possibile) << fresche[1]->motivo.testo(".");
    EXPECT_NEAR(solidiMedi(fresche[1]->impianto, *fresche[1]->risultato), d[1].X, 2e-3 * d[1].X);
    // The settler sized for the design lets out more solids than the target
    // (37 mg/l against 30 at the default project): the tanks do not change
    // that, and the sentence says so rather than seem to meet every target.
    for (const auto& q : fresche) {
        const std::string frase = q->frase.testo(",");
        EXPECT_NE(frase.find("; resta oltre il limite di 30,0 mg/l: solidi sospesi dell'effluente "), std::string::npos)
            << frase;
        EXPECT_NE(frase.find("dipendono dal sedimentatore («Sedimentazione finale»)"), std::string::npos) << frase;
    }
    // From proposals of another flow, as after an edit.
    auto altro = dati(nd, {{"Text1", "2100"}});
    const auto prima = proponi(eseguiVerifica(altro, {}));
    const auto seguite = proponi(r, nullptr, &prima);
    for (size_t m = 0; m < 2; ++m) {
        SCOPED_TRACE(m);
        ASSERT_TRUE(fresche[m] && seguite[m]);
        ASSERT_EQ(fresche[m]->possibile, seguite[m]->possibile);
        if (!fresche[m]->possibile) continue;
        EXPECT_NEAR(seguite[m]->volumeAerato, fresche[m]->volumeAerato, 2 * kTolleranzaVolume * fresche[m]->volumeAerato);
        EXPECT_NEAR(seguite[m]->volumeAnossico, fresche[m]->volumeAnossico,
                    2 * kTolleranzaVolume * fresche[m]->volumeAnossico);
        // Fewer steady states from a close start (Vismara's at 2100 m³/d has
        // none: its effluent solids' nitrogen leaves the ammonia too little).
        if (prima[m] && prima[m]->possibile) {
            EXPECT_LT(seguite[m]->stazionari, fresche[m]->stazionari);
        }
    }
}

// No plant within the bounds: the proposal says so and why. Nitrifiers at
// 5 °C (µA 0.5·(0.3/0.5)^2 = 0.18, bA 0.018 1/d) with 0.05 mg/l of oxygen
// grow at 0.18·0.05/0.45 = 0.020 1/d where aerated and decay everywhere: with
// the aerated share f of the plant they hold only where 0.020·f > 0.018, and
// even at ten times the aerated volume (f above 0.9) they leave at least
// KNH·bA/(0.020·f − bA), tens of mg/l of ammonia, at any sludge age; with
// 0.1 mg/l they would need far more than ten times the aerated volume.
// Little carbon for much nitrogen cannot reach a nitrate target of 1 mg/l.
// (With 0.5 mg/l the model nitrifies in 4.7 times Bonomo's aerated volume:
// not impossible.)
TEST(Proposta, ICasiImpossibiliSonoDettiColPerche) {
    for (const auto& [od, perche] :
         {std::pair{0.05, "con qualsiasi età del fango i nitrificanti dell'ASM1 a 5,00 °C con 0,050 mg/l di ossigeno "
                          "lasciano almeno"},
          std::pair{0.1, "Nitrificazione"}}) {
        SCOPED_TRACE(od);
        auto gelo = dati(nd);
        for (DatiProgettoVerifica& d : gelo) {
            d.T = 5;
            d.OD = od;
        }
        for (const auto& q : proposte(gelo)) {
            ASSERT_TRUE(q);
            EXPECT_FALSE(q->possibile);
            const std::string motivo = q->motivo.testo(",");
            EXPECT_EQ(motivo.rfind("Nessun volume aerato fino a 10 volte quello di ", 0), 0u) << motivo;
            EXPECT_NE(motivo.find(perche), std::string::npos) << motivo;
        }
    }
    auto carbonio = dati(nd);
    for (DatiProgettoVerifica& d : carbonio) {
        d.BODin = 100;
        d.TKNin = 60;
        d.NO3outTot = 1;
    }
    for (const auto& q : proposte(carbonio)) {
        ASSERT_TRUE(q);
        EXPECT_FALSE(q->possibile);
        const std::string motivo = q->motivo.testo(",");
        EXPECT_NE(motivo.find("Denitrificazione: servirebbe ridurre"), std::string::npos) << motivo;
        EXPECT_NE(motivo.find("la COD biodegradabile dell'influente"), std::string::npos) << motivo;
    }
}

}  // namespace
}  // namespace depuris
