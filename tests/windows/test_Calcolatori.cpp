// The side tools that feed or read the design: the population-equivalent
// calculator, the air-flow calculator and the discharge-limit presets.
// The test design (Supporto.h): Qd 2400 m³/d, BOD 250, TKN 45, NO3 2, P 8 mg/l,
// T 15 °C, OD 2 mg/l; its Bonomo oxygen demand, 896.58 kg/d, and the air
// flows are worked by hand in support/CalcoliAMano.cpp.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "recalculation/ProgDepuris.h"
#include "windows/ManeggiaFiles.h"
#include "support/CalcoliAMano.h"
#include "support/Supporto.h"

namespace depuris {
namespace {

using enum IdFinestra;

const std::string kErroreAE = "Inserire correttamente tutti i parametri necessari per il calcolo";

class Calcolatori : public ::testing::TestWithParam<const char*> {
protected:
    Calcolatori() : a(GetParam()) { test::progettoProva(s()); }
    Stato& s() { return a.s(); }
    std::string t(const char* testo) { return test::conSeparatore(s(), testo); }
    Finestra& nd() { return s().finestra(frmProgND); }
    Finestra& bod() { return s().finestra(frmProgBOD); }
    Finestra& apriAE() {
        s().mostra(frmProgND)["mnuCalcoloAE"].clic();
        return s().finestra(frmAEin);
    }
    // The target fields of the calculator, both design windows.
    void verificaBersagli(const char* Qd, const char* BOD, const char* TKN, const char* NO3, const char* P) {
        EXPECT_EQ(nd()["Text1"].testo(), t(Qd));
        EXPECT_EQ(bod()["Text1"].testo(), t(Qd));
        EXPECT_EQ(nd()["Text2"].testo(), t(BOD));
        EXPECT_EQ(bod()["Text2"].testo(), t(BOD));
        EXPECT_EQ(nd()["Text4"].testo(), t(TKN));
        EXPECT_EQ(nd()["Text6"].testo(), t(NO3));
        EXPECT_EQ(nd()["Text30"].testo(), t(P));
    }
    test::Ambiente a;
};

// --- Population-equivalent calculator ---

TEST_P(Calcolatori, AbitantiEquivalentiPortataPrimaPoiConcentrazione) {
    Finestra& ae = apriAE();
    EXPECT_EQ(ae["Text1"].testo(), "");
    for (const char* c : {"Check1", "Check2", "Check3", "Check4", "Check5"}) EXPECT_FALSE(ae[c].selezionato());
    ae["Text1"].impostaTesto("5000");
    ae["Text6"].impostaTesto("200");
    ae["Text2"].impostaTesto("60");
    ae["Check1"].clic();
    ae["Check2"].clic();
    const long prima = s().ricalcoliND;
    const ValoriLavoro v0 = s().v;
    ae["Command3"].clic();
    // The inputs both schemes share stay this window's, not the carbon-only
    // window's (never shown, so empty): a save records them.
    EXPECT_EQ(s().v.T, v0.T);
    EXPECT_EQ(s().v.X, v0.X);
    EXPECT_EQ(s().v.Xr, v0.Xr);
    EXPECT_EQ(s().v.KpQ, v0.KpQ);
    // 5000 * 200 / 1000 = 1000 m³/d; 5000 * 60 / 1000 = 300 mg/l with the new
    // flow (the old 2400 m³/d would give 125). Unticked rows get their opening
    // values back with one decimal.
    verificaBersagli("1000.0", "300.0", "45.0", "2.0", "8.0");
    EXPECT_EQ(nd()["Text12"].testo(), t("300.0"));
    EXPECT_DOUBLE_EQ(s().v.Qmg * 24, 1000);
    EXPECT_DOUBLE_EQ(s().v.AEportata, 200);
    EXPECT_DOUBLE_EQ(s().v.AEBOD, 60);
    // Every changed field of the design window recalculated it once.
    EXPECT_EQ(s().ricalcoliND - prima, 5);
    EXPECT_TRUE(ae.visibile());
    EXPECT_TRUE(a.piattaforma.messaggi.empty());
}

TEST_P(Calcolatori, AbitantiEquivalentiSoloBODUsaLaPortataDelProgetto) {
    Finestra& ae = apriAE();
    ae["Text1"].impostaTesto("5000");
    ae["Text2"].impostaTesto("60");
    ae["Check2"].clic();
    ae["Command3"].clic();
    // 5000 * 60 / 2400 = 125 mg/l; the flow is rewritten from the snapshot.
    verificaBersagli("2400.0", "125.0", "45.0", "2.0", "8.0");
}

TEST_P(Calcolatori, AbitantiEquivalentiTuttiIRigheSpuntate) {
    Finestra& ae = apriAE();
    const struct {
        const char *casella, *campo, *valore;
    } righe[] = {{"Check1", "Text6", "250"},
                 {"Check2", "Text2", "60"},
                 {"Check3", "Text3", "12"},
                 {"Check4", "Text4", "0.5"},
                 {"Check5", "Text5", "1.8"}};
    ae["Text1"].impostaTesto("4000");
    for (const auto& r : righe) {
        ae[r.campo].impostaTesto(t(r.valore));
        ae[r.casella].clic();
    }
    ae["Command1"].clic();
    // Qd = 4000 * 250 / 1000 = 1000 m³/d; concentrations = 4000 * g / 1000.
    verificaBersagli("1000.0", "240.0", "48.0", "2.0", "7.2");
    EXPECT_FALSE(s().caricata(frmAEin));
}

TEST_P(Calcolatori, AbitantiEquivalentiSenzaSpunteRiscriveIValoriDiApertura) {
    Finestra& ae = apriAE();
    ae["Text1"].impostaTesto("5000");
    ae["Command3"].clic();
    verificaBersagli("2400.0", "250.0", "45.0", "2.0", "8.0");
    EXPECT_DOUBLE_EQ(s().v.Qmg, 100);
    EXPECT_DOUBLE_EQ(s().v.BODin, 250);
    EXPECT_DOUBLE_EQ(s().v.TKNin, 45);
}

TEST_P(Calcolatori, AbitantiEquivalentiAnnullaRipristinaIstantanee) {
    s().v.AEportata = 180;
    s().v.AEBOD = 55;
    Finestra& ae = apriAE();
    EXPECT_EQ(ae["Text6"].testo(), "180");
    ae["Text1"].impostaTesto("5000");
    ae["Text6"].impostaTesto("200");
    ae["Text2"].impostaTesto("60");
    ae["Check1"].clic();
    ae["Check2"].clic();
    ae["Command3"].clic();
    ASSERT_EQ(nd()["Text1"].testo(), t("1000.0"));
    ae["Command2"].clic();
    EXPECT_DOUBLE_EQ(s().v.AEportata, 180);
    EXPECT_DOUBLE_EQ(s().v.AEBOD, 55);
    verificaBersagli("2400.0", "250.0", "45.0", "2.0", "8.0");
    EXPECT_DOUBLE_EQ(s().v.Qmg, 100);
    EXPECT_FALSE(s().caricata(frmAEin));
}

TEST_P(Calcolatori, AbitantiEquivalentiValoriInizialiDalProgetto) {
    test::caricaProgettoDefault(s());
    Finestra& ae = apriAE();
    // Slots 46-50 of the default project.
    const struct {
        const char *campo, *testo;
        double ValoriLavoro::*valore;
    } attesi[] = {{"Text6", "200", &ValoriLavoro::AEportata},
                  {"Text2", "60", &ValoriLavoro::AEBOD},
                  {"Text3", "8", &ValoriLavoro::AETKN},
                  {"Text4", "0", &ValoriLavoro::AENO3},
                  {"Text5", "1.8", &ValoriLavoro::AEP}};
    for (const auto& c : attesi) EXPECT_EQ(ae[c.campo].testo(), t(c.testo)) << c.campo;
    ae["Text1"].impostaTesto("1000");
    for (const char* casella : {"Check1", "Check2", "Check3", "Check4", "Check5"}) ae[casella].clic();
    for (const auto& c : attesi) ae[c.campo].impostaTesto("7");
    ae["Command3"].clic();
    ASSERT_DOUBLE_EQ(s().v.AEportata, 7);
    ae["Command4"].clic();
    for (const auto& c : attesi) {
        EXPECT_EQ(ae[c.campo].testo(), t(c.testo)) << c.campo;
        EXPECT_DOUBLE_EQ(s().v.*c.valore, std::stod(c.testo)) << c.campo;
    }
    EXPECT_TRUE(ae.visibile());
}

// A count or a ticked contribution that is empty or not a number is a missing
// value under either separator: the message, the row and the rows after it
// not written, its contribution not stored. Rows before it are written as
// usual (an unticked row rewrites its opening value).
TEST_P(Calcolatori, AbitantiEquivalentiValoreMancanteNonEMaiZero) {
    struct Bersaglio {
        IdFinestra finestra;
        const char* campo;
    };
    // The design fields of each row, in table order.
    const std::vector<std::vector<Bersaglio>> bersagli = {
        {{frmProgND, "Text1"}, {frmProgBOD, "Text1"}},
        {{frmProgND, "Text2"}, {frmProgBOD, "Text2"}},
        {{frmProgND, "Text4"}},
        {{frmProgND, "Text6"}},
        {{frmProgND, "Text30"}},
    };
    const struct {
        const char* conteggio;
        int riga;  // the one ticked row
        const char* contributo;
    } casi[] = {
        {"", 0, "200"},   {"abc", 0, "200"}, {"12abc", 0, "200"}, {"  ", 0, "200"}, {"5000", 0, ""},
        {"5000", 0, "x"}, {"", 1, "60"},     {"5000", 2, ""},     {"-", 4, "1.8"},
    };
    const char* caselle[] = {"Check1", "Check2", "Check3", "Check4", "Check5"};
    const char* campiAE[] = {"Text6", "Text2", "Text3", "Text4", "Text5"};
    double ValoriLavoro::*contributi[] = {&ValoriLavoro::AEportata, &ValoriLavoro::AEBOD, &ValoriLavoro::AETKN,
                                          &ValoriLavoro::AENO3, &ValoriLavoro::AEP};
    for (const auto& c : casi) {
        SCOPED_TRACE(std::string("'") + c.conteggio + "' riga " + std::to_string(c.riga) + " contributo '" +
                     c.contributo + "'");
        test::Ambiente amb(GetParam());
        Stato& st = amb.s();
        test::progettoProva(st);
        st.v.*contributi[c.riga] = 7;
        std::vector<std::string> prima;
        for (size_t r = static_cast<size_t>(c.riga); r < bersagli.size(); ++r)
            for (const Bersaglio& b : bersagli[r]) prima.push_back(st.testo(b.finestra, b.campo));
        Finestra& ae = st.mostra(frmAEin);
        ae["Text1"].impostaTesto(c.conteggio);
        ae[campiAE[c.riga]].impostaTesto(test::conSeparatore(st, c.contributo));
        ae[caselle[c.riga]].clic();
        const long nd = st.ricalcoliND, bod = st.ricalcoliBOD;
        ae["Command3"].clic();
        ASSERT_EQ(amb.piattaforma.messaggi.size(), 1U);
        EXPECT_EQ(amb.piattaforma.messaggi[0].testo, kErroreAE);
        EXPECT_EQ(amb.piattaforma.messaggi[0].titolo, "Valore mancante");
        EXPECT_EQ(amb.piattaforma.messaggi[0].icona, IconaMessaggio::errore);
        size_t k = 0;
        for (size_t r = static_cast<size_t>(c.riga); r < bersagli.size(); ++r)
            for (const Bersaglio& b : bersagli[r]) EXPECT_EQ(st.testo(b.finestra, b.campo), prima[k++]) << b.campo;
        EXPECT_EQ(st.v.*contributi[c.riga], 7);
        if (c.riga == 0) {
            EXPECT_EQ(st.ricalcoliND, nd);
            EXPECT_EQ(st.ricalcoliBOD, bod);
        }
        EXPECT_TRUE(ae.visibile());
        EXPECT_FALSE(st.rinviaCalcolo);
        EXPECT_FALSE(st.conversioneInCorso);
    }
}

TEST(AbitantiEquivalenti, ValoreMancanteConLaVirgola) {
    test::Ambiente a(",");
    Stato& s = a.s();
    test::progettoProva(s);
    Finestra& ae = s.mostra(frmAEin);
    ae["Text2"].impostaTesto("60");
    ae["Check2"].clic();
    ae["Command3"].clic();
    ASSERT_EQ(a.piattaforma.messaggi.size(), 1U);
    EXPECT_EQ(a.piattaforma.messaggi[0].testo, kErroreAE);
    EXPECT_EQ(a.piattaforma.messaggi[0].titolo, "Valore mancante");
    EXPECT_EQ(a.piattaforma.messaggi[0].icona, IconaMessaggio::errore);
    // The flow row ran before the failing one; the rows after it did not.
    EXPECT_EQ(s.testo(frmProgND, "Text1"), "2400,0");
    EXPECT_EQ(s.testo(frmProgND, "Text2"), "250");
    EXPECT_EQ(s.testo(frmProgND, "Text4"), "45");
    EXPECT_TRUE(ae.visibile());
    // "OK" reports the same error and closes all the same.
    ae["Command1"].clic();
    EXPECT_EQ(a.piattaforma.messaggi.size(), 2U);
    EXPECT_FALSE(s.caricata(frmAEin));
}

TEST(AbitantiEquivalenti, PortataNullaFermaIlCalcoloAllaRigaSuccessiva) {
    test::Ambiente a(".");
    Stato& s = a.s();
    test::progettoProva(s);
    Finestra& ae = s.mostra(frmAEin);
    ae["Text1"].impostaTesto("5000");
    ae["Text6"].impostaTesto("0");
    ae["Text2"].impostaTesto("60");
    ae["Check1"].clic();
    ae["Check2"].clic();
    ae["Command3"].clic();
    // A zero flow is written; the BOD row then divides by it.
    EXPECT_EQ(s.testo(frmProgND, "Text1"), "0.0");
    EXPECT_EQ(s.testo(frmProgND, "Text2"), "250");
    ASSERT_EQ(a.piattaforma.messaggi.size(), 1U);
    EXPECT_EQ(a.piattaforma.messaggi[0].titolo, "Valore mancante");
    EXPECT_FALSE(s.rinviaCalcolo);
    EXPECT_FALSE(s.conversioneInCorso);
}

// --- Air-flow calculator ---

// The air-flow inputs of these tests: alpha 0.8, chlorides 1000 mg/l,
// altitude 200 m, efficiency 0.2.
constexpr test::AriaAMano kAria = {.alfa = 0.8, .cloruri = 1000, .quota = 200, .rendimento = 0.2};
void ingressiAria(Stato& s) {
    auto& v = s.v;
    v.alfaAria = kAria.alfa;
    v.cloruri = kAria.cloruri;
    v.quota = kAria.quota;
    v.rendAerazione = kAria.rendimento;
}
// The air flow for the oxygen demand of the test design (15 °C, OD 2 mg/l).
double ariaProva(double FabbO2 = test::bonomoND({}).FabbO2, const test::AriaAMano& a = kAria) {
    return test::portataAria(FabbO2, 15, 2, a);
}

class Aria : public Calcolatori {
protected:
    Aria() { ingressiAria(s()); }
    Finestra& apri() {
        s().mostra(frmProgND)["Text19"].clic();
        return s().finestra(frmAriaB);
    }
};

TEST_P(Aria, AperturaScriveGliIngressiECalcolaLaPortata) {
    const long nd = s().ricalcoliND;
    Finestra& f = apri();
    EXPECT_EQ(f["Text1"].testo(), t("0.8"));
    EXPECT_EQ(f["Text6"].testo(), "1000");
    EXPECT_EQ(f["Text3"].testo(), "200");
    EXPECT_EQ(f["Text4"].testo(), t("0.20"));
    // Salinity 1000 * 58.44277 / 35.453 = 1648.4577; beta = 0.983515;
    // Cs = 9.3175 - 0.0012113 * 200 = 9.07524; at 15 °C with OD 2:
    // 896.581 / 24 / (1.024^-5 * 0.8 * ((beta*Cs - 2) / 9.17) * 0.28 * 0.2) = 1243.11.
    EXPECT_EQ(f["Text2"].testo(), t("1648.5"));
    EXPECT_PRED_FORMAT2(test::comeAMano, s().v.portataAria, ariaProva());
    EXPECT_EQ(f["Text5"].testo(), t("1243.1"));
    EXPECT_FALSE(s().rinviaCalcolo);
    EXPECT_EQ(s().ricalcoliND, nd);
}

TEST_P(Aria, CloruriDannoLaSalinita) {
    Finestra& f = apri();
    f["Text6"].impostaTesto(t("354.53"));
    EXPECT_NEAR(s().v.salinita, 584.4277, 1e-9);
    EXPECT_EQ(f["Text2"].testo(), t("584.4"));
}

TEST_P(Aria, ZeroENonNumeriNonCambianoNulla) {
    Finestra& f = apri();
    for (const char* campo : {"Text1", "Text6", "Text3", "Text4"}) {
        SCOPED_TRACE(campo);
        for (const char* testo : {"0", "", "abc", "0.0"}) f[campo].impostaTesto(t(testo));
        EXPECT_DOUBLE_EQ(s().v.alfaAria, 0.8);
        EXPECT_DOUBLE_EQ(s().v.cloruri, 1000);
        EXPECT_DOUBLE_EQ(s().v.quota, 200);
        EXPECT_DOUBLE_EQ(s().v.rendAerazione, 0.2);
        EXPECT_EQ(f["Text2"].testo(), t("1648.5"));
        EXPECT_EQ(f["Text5"].testo(), t("1243.1"));
    }
}

TEST_P(Aria, ConRinvioGliIngressiSiRegistranoMaSoloICloruriRicalcolano) {
    Finestra& f = apri();
    s().rinviaCalcolo = true;
    f["Text3"].impostaTesto("300");
    EXPECT_DOUBLE_EQ(s().v.quota, 300);
    EXPECT_EQ(f["Text5"].testo(), t("1243.1"));
    f["Text6"].impostaTesto("2000");
    s().rinviaCalcolo = false;
    // Cs = 9.3175 - 0.0012113 * 300, salinity 3296.9154.
    EXPECT_PRED_FORMAT2(
        test::comeAMano, s().v.portataAria,
        ariaProva(test::bonomoND({}).FabbO2, {.alfa = 0.8, .cloruri = 2000, .quota = 300, .rendimento = 0.2}));
    EXPECT_EQ(f["Text5"].testo(), t("1292.9"));
}

TEST_P(Aria, UsaLOssigenoDellaFinestraDiProgettoVisibile) {
    Finestra& f = apri();
    ASSERT_EQ(f["Text5"].testo(), t("1243.1"));
    passaARimozioneBOD(s());
    ASSERT_FALSE(s().visibile(frmProgND));
    s().v.O2BODB = 1200;
    s().v.T = 15;
    s().v.OD = 2;
    f["Text4"].impostaTesto(t("0.2"));
    EXPECT_PRED_FORMAT2(test::comeAMano, s().v.portataAria, ariaProva(1200));
    EXPECT_EQ(f["Text5"].testo(), t("1663.8"));
}

TEST_P(Aria, ValoriInizialiERendimentoNulloDalProgetto) {
    test::caricaProgettoDefault(s());
    Finestra& f = apri();
    const std::string aria = f["Text5"].testo();
    f["Text1"].impostaTesto(t("0.6"));
    f["Text6"].impostaTesto("300");
    f["Text3"].impostaTesto("500");
    f["Text4"].impostaTesto(t("0.15"));
    ASSERT_NE(f["Text5"].testo(), aria);
    f["Command3"].clic();
    // Slots 4-7 of the default project: 0.8, 150, 100, 0.2.
    EXPECT_EQ(f["Text1"].testo(), t("0.8"));
    EXPECT_EQ(f["Text6"].testo(), "150");
    EXPECT_EQ(f["Text3"].testo(), "100");
    EXPECT_EQ(f["Text4"].testo(), t("0.20"));
    EXPECT_DOUBLE_EQ(s().v.quota, 100);
    EXPECT_EQ(f["Text2"].testo(), t("247.3"));  // 150 * 58.44277 / 35.453
    EXPECT_EQ(f["Text5"].testo(), aria);

    // A zero efficiency restored from the record divides by zero: the air
    // flow keeps its text.
    s().datiProgetto[7] = Elemento::doppio(0);
    f["Command3"].clic();
    EXPECT_DOUBLE_EQ(s().v.rendAerazione, 0);
    EXPECT_EQ(f["Text4"].testo(), t("0.00"));
    EXPECT_EQ(f["Text5"].testo(), aria);
    EXPECT_FALSE(s().rinviaCalcolo);
}

// Opening the window, or "Valori iniziali", shows each stored input with its
// pattern when that text reads back as the value, otherwise with the shortest
// text that does: the inputs, the project record and the air flow stay those
// of the project. Default project: T 12 °C, OD 2 mg/l, Bonomo oxygen demand
// 769.64 kg/d (test::progettoPredefinito worked by hand).
TEST_P(Aria, AprireNonArrotondaGliIngressi) {
    test::caricaProgettoDefault(s());
    const double FabbO2 = test::bonomoND(test::progettoPredefinito()).FabbO2;
    ASSERT_PRED_FORMAT2(test::comeAMano, s().v.FabbO2, FabbO2);
    const struct {
        double alfa, cloruri, quota, rendimento;
        const char *Text1, *Text6, *Text3, *Text4, *Text2, *Text5;
    } casi[] = {
        // "##0.0" and "##0.00" would show 0.9 and 0.13 and the air flow would fall to 1512.7.
        {0.85, 150, 100, 0.125, "0.85", "150", "100", "0.125", "247.3", "1665.8"},
        {0.8, 150, 100, 0.2, "0.8", "150", "100", "0.20", "247.3", "1106.2"},
        {0.8, 150.4, 99.5, 0.2, "0.8", "150.4", "99.5", "0.20", "247.9", "1106.1"},
        // Fifteen significant digits do not give these back: 16 and 17 do.
        {1.0 / 3, 150, 100, 0.2, "0.3333333333333333", "150", "100", "0.20", "247.3", "2654.9"},
        {0.1 + 0.2, 150, 100, 0.2, "0.30000000000000004", "150", "100", "0.20", "247.3", "2949.8"},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.Text1);
        auto& d = s().datiProgetto;
        d[4] = Elemento::doppio(c.alfa);
        d[5] = Elemento::doppio(c.cloruri);
        d[6] = Elemento::doppio(c.quota);
        d[7] = Elemento::doppio(c.rendimento);
        distribuisciProgetto(s());
        const long nd = s().ricalcoliND;
        auto verifica = [&](Finestra& f) {
            EXPECT_EQ(f["Text1"].testo(), t(c.Text1));
            EXPECT_EQ(f["Text6"].testo(), t(c.Text6));
            EXPECT_EQ(f["Text3"].testo(), t(c.Text3));
            EXPECT_EQ(f["Text4"].testo(), t(c.Text4));
            EXPECT_EQ(f["Text2"].testo(), t(c.Text2));
            EXPECT_EQ(s().v.alfaAria, c.alfa);
            EXPECT_EQ(s().v.cloruri, c.cloruri);
            EXPECT_EQ(s().v.quota, c.quota);
            EXPECT_EQ(s().v.rendAerazione, c.rendimento);
            const RecordProgetto r = raccogliRecord(s());
            EXPECT_EQ(r[4].numero, c.alfa);
            EXPECT_EQ(r[5].numero, c.cloruri);
            EXPECT_EQ(r[6].numero, c.quota);
            EXPECT_EQ(r[7].numero, c.rendimento);
            EXPECT_PRED_FORMAT2(test::comeAMano, s().v.portataAria,
                                test::portataAria(FabbO2, 12, 2, {c.alfa, c.cloruri, c.quota, c.rendimento}));
            EXPECT_EQ(f["Text5"].testo(), t(c.Text5));
            EXPECT_FALSE(s().rinviaCalcolo);
        };
        Finestra& f = apri();
        verifica(f);
        // Other values typed, then the project's back.
        f["Text1"].impostaTesto(t("0.6"));
        f["Text6"].impostaTesto("300");
        f["Text3"].impostaTesto("500");
        f["Text4"].impostaTesto(t("0.15"));
        ASSERT_EQ(s().v.rendAerazione, 0.15);
        f["Command3"].clic();
        verifica(f);
        EXPECT_EQ(s().ricalcoliND, nd);
        f["Command2"].clic();
    }

    // What the user types is stored as typed.
    Finestra& f = apri();
    f["Text1"].impostaTesto(t("0.85"));
    f["Text4"].impostaTesto(t("0.125"));
    EXPECT_EQ(s().v.alfaAria, 0.85);
    EXPECT_EQ(s().v.rendAerazione, 0.125);
    EXPECT_EQ(f["Text1"].testo(), t("0.85"));
    EXPECT_EQ(f["Text5"].testo(), t("1665.8"));
}

// While the window is open, every completed recalculation of the scheme whose
// oxygen demand it uses shows the air flow again, without a recalculation of
// its own and without touching the inputs. Doubling the daily flow doubles
// the oxygen demand of either scheme (every term goes with the flow): 896.58
// to 1793.16 kg/d, and for the carbon-only scheme (Kp 1.2, VossB 264.14 m³)
// 443.19 to 886.38 kg/d.
TEST_P(Aria, LaPortataSegueOgniRicalcoloCompiuto) {
    using Azione = std::function<void(Stato&)>;
    const Azione niente = [](Stato&) {};
    const Azione apriDaND = [](Stato& st) { st.mostra(frmProgND)["Text19"].clic(); };
    const struct {
        const char* caso;
        Azione prepara, apri, modifica;
        const char *prima, *dopo;
        double aria;
        long ricalcoliND, ricalcoliBOD;
    } casi[] = {
        {"portata raddoppiata", niente, apriDaND, [](Stato& st) { st.scrivi(frmProgND, "Text1", "4800"); }, "1243.1",
         "2486.2", ariaProva(test::bonomoND({.Qd = 4800}).FabbO2), 1, 0},
        // Xr equal to X: the recirculation split divides by zero after the
        // oxygen demand, and the design window keeps its previous results too.
        {"ricalcolo interrotto",
         [](Stato& st) {
             st.mostra(frmProgND)["Text5"].clic();
             st.scrivi(frmGestRicB, "Text10", test::conSeparatore(st, "3.5"));
         },
         apriDaND, [](Stato& st) { st.scrivi(frmProgND, "Text1", "4800"); }, "1243.1", "1243.1", ariaProva(), 1, 0},
        // A chart that cannot draw does not hold the air flow back.
        {"grafico con scala nulla",
         [](Stato& st) {
             st.mostra(frmProgND)["mnuGrafici"].clic();
             st.scrivi(frmGrafici, "ScalaIn", "0");
         },
         apriDaND, [](Stato& st) { st.scrivi(frmProgND, "Text1", "4800"); }, "1243.1", "2486.2",
         ariaProva(test::bonomoND({.Qd = 4800}).FabbO2), 1, 0},
        {"solo carbonio", [](Stato& st) { st.mostra(frmProgND)["mnuSchemaBOD"].clic(); },
         [](Stato& st) { st.finestra(frmProgBOD)["O2BODB"].clic(); },
         [](Stato& st) { st.scrivi(frmProgBOD, "Text1", "4800"); }, "614.5", "1229.0",
         ariaProva(test::carbonio({.Qd = 4800}).O2BODB), 0, 1},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.caso);
        test::Ambiente amb(GetParam());
        Stato& st = amb.s();
        test::progettoProva(st);
        ingressiAria(st);
        c.prepara(st);
        c.apri(st);
        Finestra& f = st.finestra(frmAriaB);
        ASSERT_TRUE(f.visibile());
        EXPECT_EQ(f["Text5"].testo(), test::conSeparatore(st, c.prima));
        const long nd = st.ricalcoliND, bod = st.ricalcoliBOD;
        c.modifica(st);
        EXPECT_EQ(f["Text5"].testo(), test::conSeparatore(st, c.dopo));
        EXPECT_PRED_FORMAT2(test::comeAMano, st.v.portataAria, c.aria);
        EXPECT_EQ(st.ricalcoliND - nd, c.ricalcoliND);
        EXPECT_EQ(st.ricalcoliBOD - bod, c.ricalcoliBOD);
        EXPECT_EQ(st.v.alfaAria, 0.8);
        EXPECT_EQ(st.v.cloruri, 1000);
        EXPECT_EQ(st.v.quota, 200);
        EXPECT_EQ(st.v.rendAerazione, 0.2);
        EXPECT_FALSE(st.rinviaCalcolo);
        EXPECT_FALSE(st.bloccaCalcolo);
        EXPECT_FALSE(st.conversioneInCorso);
    }
}

TEST_P(Aria, FormuleMostraLeCostantiEOKChiude) {
    Finestra& f = apri();
    f["Command1"].clic();
    EXPECT_TRUE(s().visibile(frmCostB));
    f["Command2"].clic();
    EXPECT_FALSE(s().caricata(frmAriaB));
}

// --- Discharge-limit presets ---

TEST_P(Calcolatori, LimitiDiScaricoUnRicalcoloPerCampoScritto) {
    Finestra& f = s().mostra(frmProgND);
    const std::string P = f["Text21"].testo(), SS = f["SSetext"].testo(), Pkg = f["Text20"].testo();
    const struct {
        const char* voce;
        const char *BOD, *TKN, *NO3, *BODkg;
        long ricalcoli;  // fields whose text changed
        double BODout;
    } casi[] = {
        // From 25 / 8 / 12: all three change. BODout = 250 - 0.4 * 20.
        {"fogn", "250", "30", "30", "600.0", 3, 242},
        {"urbs", "25", "15", "20", "60.0", 3, 17},
        {"supf", "40", "15", "20", "96.0", 1, 32},
        {"supf", "40", "15", "20", "96.0", 0, 32},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.voce);
        const long prima = s().ricalcoliND, primaBOD = s().ricalcoliBOD;
        f[c.voce].clic();
        EXPECT_EQ(s().ricalcoliND - prima, c.ricalcoli);
        EXPECT_EQ(s().ricalcoliBOD, primaBOD);
        EXPECT_EQ(f["Text7"].testo(), c.BOD);
        EXPECT_EQ(f["Text11"].testo(), c.TKN);
        EXPECT_EQ(f["Text15"].testo(), c.NO3);
        EXPECT_EQ(f["Text16"].testo(), t(c.BODkg));
        EXPECT_DOUBLE_EQ(s().v.BODout, c.BODout);
        for (const char* voce : {"urbs", "supf", "fogn"})
            EXPECT_EQ(f[voce].selezionato(), std::string(voce) == c.voce) << voce;
        EXPECT_EQ(f["Text21"].testo(), P);
        EXPECT_EQ(f["SSetext"].testo(), SS);
        EXPECT_EQ(f["Text20"].testo(), Pkg);
    }
    // Moving a target off the preset clears the mark.
    f["Text11"].impostaTesto("16");
    for (const char* voce : {"urbs", "supf", "fogn"}) EXPECT_FALSE(f[voce].selezionato()) << voce;
}

TEST_P(Calcolatori, LimitiDiScaricoNelloSchemaSoloCarbonio) {
    passaARimozioneBOD(s());
    Finestra& f = bod();
    const std::string TKN = nd()["Text11"].testo();
    const long primaND = s().ricalcoliND, prima = s().ricalcoliBOD;
    f["fogn"].clic();
    EXPECT_EQ(s().ricalcoliBOD - prima, 1);
    EXPECT_EQ(s().ricalcoliND, primaND);
    EXPECT_EQ(f["Text7"].testo(), "250");
    EXPECT_EQ(f["Text16"].testo(), t("600.0"));
    EXPECT_TRUE(f["fogn"].selezionato());
    EXPECT_FALSE(f["urbs"].selezionato());
    EXPECT_EQ(nd()["Text11"].testo(), TKN);
    f["urbs"].clic();
    EXPECT_EQ(f["Text7"].testo(), "25");
    EXPECT_TRUE(f["urbs"].selezionato());
    EXPECT_FALSE(f["fogn"].selezionato());
}

INSTANTIATE_TEST_SUITE_P(Separatori, Calcolatori, ::testing::Values(".", ","),
                         [](const auto& info) { return std::string(info.param) == "." ? "punto" : "virgola"; });
INSTANTIATE_TEST_SUITE_P(Separatori, Aria, ::testing::Values(".", ","),
                         [](const auto& info) { return std::string(info.param) == "." ? "punto" : "virgola"; });

}  // namespace
}  // namespace depuris
