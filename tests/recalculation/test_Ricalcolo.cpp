// The change cascade of the nitrification-denitrification window and the
// derived working values of its driver.

#include <gtest/gtest.h>

#include "recalculation/ProgDepuris.h"
#include "windows/Finestre.h"
#include "support/Supporto.h"

namespace depuris {
namespace {

using enum IdFinestra;

class CascataND : public ::testing::TestWithParam<const char*> {
protected:
    CascataND() : a(GetParam()) { test::progettoProva(a.s()); }
    std::string t(const char* testo) { return test::conSeparatore(a.s(), testo); }
    Finestra& nd() { return a.s().finestra(frmProgND); }
    test::Ambiente a;
};

TEST_P(CascataND, LaPortataRicalcolaNoveCarichiEUnaSolaVolta) {
    Stato& s = a.s();
    const long prima = s.ricalcoliND;
    nd()["Text1"].impostaTesto("1200");
    EXPECT_EQ(s.ricalcoliND - prima, 1);
    EXPECT_EQ(nd()["Text12"].testo(), t("300.0"));  // 250 mg/l
    EXPECT_EQ(nd()["Text14"].testo(), t("54.0"));
    EXPECT_EQ(nd()["Text13"].testo(), t("2.4"));
    EXPECT_EQ(nd()["Text31"].testo(), t("9.6"));
    EXPECT_EQ(nd()["Text16"].testo(), t("30.0"));
    EXPECT_EQ(nd()["Text17"].testo(), t("9.6"));
    EXPECT_EQ(nd()["Text18"].testo(), t("14.4"));
    // The effluent phosphorus and solids follow as well: 2 and 20 mg/l at 1200 m³/d.
    EXPECT_EQ(nd()["Text20"].testo(), t("2.4"));
    EXPECT_EQ(nd()["Text33"].testo(), t("24.0"));
    EXPECT_DOUBLE_EQ(s.v.Qmg, 50);
    EXPECT_FALSE(s.rinviaCalcolo);
    EXPECT_FALSE(s.conversioneInCorso);
}

TEST_P(CascataND, UnCaricoDaLaConcentrazioneSenzaDecimali) {
    Stato& s = a.s();
    nd()["Text1"].impostaTesto("1000");
    const long prima = s.ricalcoliND;
    nd()["Text12"].impostaTesto("240");
    EXPECT_EQ(nd()["Text2"].testo(), "240");
    EXPECT_EQ(s.ricalcoliND - prima, 1);
    EXPECT_DOUBLE_EQ(s.v.BODin, 240);
    nd()["Text14"].impostaTesto(t("40.4"));
    EXPECT_EQ(nd()["Text4"].testo(), "40");
    nd()["Text2"].impostaTesto(t("0.25"));
    EXPECT_EQ(nd()["Text12"].testo(), t("0.3"));  // 0.25 kg/d shown with one decimal
}

TEST_P(CascataND, ConPortataNullaIlCaricoNonCambiaNulla) {
    Stato& s = a.s();
    nd()["Text1"].impostaTesto("0");
    const long prima = s.ricalcoliND;
    nd()["Text12"].impostaTesto("240");
    EXPECT_EQ(nd()["Text2"].testo(), "250");
    EXPECT_EQ(s.ricalcoliND, prima);
    EXPECT_FALSE(s.conversioneInCorso);
    // A concentration with no flow gives a zero load.
    nd()["Text4"].impostaTesto("50");
    EXPECT_EQ(nd()["Text14"].testo(), t("0.0"));
}

TEST_P(CascataND, UnCampoVuotoONonNumericoNonAvviaNulla) {
    Stato& s = a.s();
    const std::string volume = nd()["Text24"].testo();
    const long prima = s.ricalcoliND;
    for (const char* campo : {"Text1", "Text2", "Text12", "Text3", "Text9", "FSdVis"}) {
        nd()[campo].impostaTesto("");
        nd()[campo].impostaTesto("-");
        nd()[campo].impostaTesto("abc");
    }
    EXPECT_EQ(s.ricalcoliND, prima);
    EXPECT_EQ(nd()["Text24"].testo(), volume);
}

TEST_P(CascataND, ParametriEIngressiVismaraRicalcolano) {
    Stato& s = a.s();
    for (const char* campo : {"Text3", "Text8", "Text9", "Text10", "FSdVis", "FSnVis", "SSVVis", "NO3outdenVis"}) {
        SCOPED_TRACE(campo);
        const long prima = s.ricalcoliND;
        nd()[campo].impostaTesto(t("1.7"));
        EXPECT_EQ(s.ricalcoliND - prima, 1);
    }
    // The date and the plant name trigger nothing.
    const long prima = s.ricalcoliND;
    nd()["Text23"].impostaTesto("3/3/2026");
    nd()["Text32"].impostaTesto("Nord");
    EXPECT_EQ(s.ricalcoliND, prima);
}

TEST_P(CascataND, IlFlussoRicalcolaAncheConRinvioAlzato) {
    Stato& s = a.s();
    s.rinviaCalcolo = true;
    const long prima = s.ricalcoliND;
    nd()["Text1"].impostaTesto("1800");
    EXPECT_EQ(s.ricalcoliND - prima, 1);
    EXPECT_FALSE(s.rinviaCalcolo);
    // Other inputs respect the flag.
    s.rinviaCalcolo = true;
    nd()["Text3"].impostaTesto("2");
    nd()["Text2"].impostaTesto("300");
    EXPECT_EQ(s.ricalcoliND - prima, 1);
    EXPECT_EQ(nd()["Text12"].testo(), t("540.0"));
    s.rinviaCalcolo = false;
}

TEST_P(CascataND, SolidiSospesiAbbassanoGliEffluentiDisciolti) {
    Stato& s = a.s();
    test::scriviBloccato(s, frmCostB, {{"Text6", "0.5"}, {"Text7", "0.1"}, {"Text8", "0.02"}});
    nd()["SSetext"].impostaTesto("0");
    EXPECT_DOUBLE_EQ(s.v.BODout, 25);
    EXPECT_DOUBLE_EQ(s.v.TKNout, 8);
    EXPECT_DOUBLE_EQ(s.v.NO3out, 12);
    nd()["SSetext"].impostaTesto("30");
    EXPECT_DOUBLE_EQ(s.v.BODout, 10);
    EXPECT_DOUBLE_EQ(s.v.TKNout, 5);
    EXPECT_DOUBLE_EQ(s.v.NO3out, 11.4);
    // A negative dissolved value reaches the methods unchanged.
    nd()["SSetext"].impostaTesto("100");
    EXPECT_DOUBLE_EQ(s.v.BODout, -25);
}

TEST_P(CascataND, EffluenteUgualeAllInfluenteAlzaLInfluenteDiUnPicco) {
    Stato& s = a.s();
    nd()["SSetext"].impostaTesto("0");
    nd()["Text11"].impostaTesto("45");
    EXPECT_EQ(s.v.TKNin, 45 + 1e-12);
    EXPECT_EQ(nd()["Text4"].testo(), "45");
    nd()["Text15"].impostaTesto("2");
    EXPECT_EQ(s.v.NO3in, 2 + 1e-12);
    nd()["Text7"].impostaTesto("250");
    EXPECT_EQ(s.v.BODin, 250 + 1e-12);
}

TEST_P(CascataND, GuastoAritmeticoNonLasciaBandiereAlzate) {
    Stato& s = a.s();
    const std::string volume = nd()["Text24"].testo();
    const long avviati = s.ricalcoliND, completati = s.ricalcoliCompletatiND;
    // X = 0 divides by zero in the Bonomo volume.
    nd()["Text9"].impostaTesto("0");
    EXPECT_EQ(nd()["Text24"].testo(), volume);
    // The run started but did not reach its end.
    EXPECT_EQ(s.ricalcoliND - avviati, 1);
    EXPECT_EQ(s.ricalcoliCompletatiND, completati);
    EXPECT_EQ(s.interruzioneND, "divisione per zero");
    EXPECT_FALSE(s.rinviaCalcolo);
    EXPECT_FALSE(s.conversioneInCorso);
    EXPECT_FALSE(s.bloccaCalcolo);
    // The fault came from a cascade: the flags are down after it too.
    nd()["Text1"].impostaTesto("3000");
    EXPECT_FALSE(s.rinviaCalcolo);
    EXPECT_FALSE(s.conversioneInCorso);
    EXPECT_EQ(nd()["Text12"].testo(), t("750.0"));
    // And a later valid edit recalculates again.
    nd()["Text9"].impostaTesto(t("3.5"));
    EXPECT_NE(nd()["Text24"].testo(), volume);
    EXPECT_EQ(s.ricalcoliCompletatiND - completati, s.ricalcoliND - avviati - 2);
    EXPECT_EQ(s.interruzioneND, std::nullopt);
}

INSTANTIATE_TEST_SUITE_P(Separatori, CascataND, ::testing::Values(".", ","),
                         [](const auto& info) { return std::string(info.param) == "." ? "punto" : "virgola"; });

TEST(RicalcoloND, BloccoFermaIlDriver) {
    test::Ambiente a;
    Stato& s = a.s();
    test::progettoProva(s);
    const long prima = s.ricalcoliND;
    {
        BandieraAlzata blocco(s.bloccaCalcolo);
        s.scrivi(frmProgND, "Text2", "300");
        ricalcolaND(s);
    }
    EXPECT_EQ(s.ricalcoliND, prima);
    EXPECT_EQ(s.testo(frmProgND, "Text12"), "720.0");
}

// Both kinds of driver record the same fault; only the plain one passes it on.
TEST(Ricalcolo, IlGuastoPassaSoloDalDriverCheLoPropaga) {
    struct Caso {
        IdFinestra finestra;
        void (*propaga)(Stato&);
        void (*assorbe)(Stato&);
        std::optional<std::string> Stato::*interruzione;
        long Stato::*avviati;
        long Stato::*completati;
    };
    const Caso casi[] = {
        {frmProgND, ricalcolaND, ricalcolaNDSilenzioso, &Stato::interruzioneND, &Stato::ricalcoliND,
         &Stato::ricalcoliCompletatiND},
        {frmProgBOD, ricalcolaBOD, ricalcolaBODSilenzioso, &Stato::interruzioneBOD, &Stato::ricalcoliBOD,
         &Stato::ricalcoliCompletatiBOD},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(std::string(nomeFinestra(c.finestra)));
        test::Ambiente a;
        Stato& s = a.s();
        test::progettoProva(s);
        if (c.finestra == frmProgBOD) passaARimozioneBOD(s);
        // X = 0 divides by zero; written without running the handlers.
        test::scriviBloccato(s, c.finestra, {{"Text9", "0"}});
        const long avviati = s.*c.avviati, completati = s.*c.completati;
        EXPECT_THROW(c.propaga(s), ErroreAritmetico);
        EXPECT_EQ(s.*c.interruzione, "divisione per zero");
        (s.*c.interruzione).reset();
        EXPECT_NO_THROW(c.assorbe(s));
        EXPECT_EQ(s.*c.interruzione, "divisione per zero");
        EXPECT_EQ(s.*c.avviati - avviati, 2);
        EXPECT_EQ(s.*c.completati, completati);
        test::scriviBloccato(s, c.finestra, {{"Text9", "3.5"}});
        c.assorbe(s);
        EXPECT_EQ(s.*c.interruzione, std::nullopt);
        EXPECT_EQ(s.*c.completati - completati, 1);
    }
}

TEST(RicalcoloND, ConLaVirgolaUnCampoIllegibileFermaIlRicalcolo) {
    test::Ambiente a(",");
    Stato& s = a.s();
    test::progettoProva(s);
    const std::string volume = s.testo(frmProgND, "Text24");
    // A constant the comma conversion rejects ends the run at its read.
    test::scriviBloccato(s, frmCostB, {{"Text13", "x"}});
    s.scrivi(frmProgND, "Text2", "300");
    EXPECT_EQ(s.testo(frmProgND, "Text24"), volume);
    // It names the field holding the text.
    EXPECT_EQ(s.interruzioneND, "testo non numerico: \"x\" in " + didascaliaCampo(s.finestra(frmCostB)["Text13"]));
    EXPECT_FALSE(s.rinviaCalcolo);
}

}  // namespace
}  // namespace depuris
