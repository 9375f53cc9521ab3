// Recirculation splits of the nitrification-denitrification scheme, run on
// working values set directly (Qin 100 m³/h in Bonomo, Qmg 100 m³/h in Vismara).

#include <gtest/gtest.h>

#include "recalculation/ProgDepuris.h"
#include "methods/Bonomo.h"
#include "methods/Vismara.h"
#include "support/Supporto.h"

namespace depuris {
namespace {

using enum IdFinestra;

const char* kFango = "Ricircolo del fango insufficiente; potrebbero verificarsi perdite nell'effluente ";

class Ricircolo : public ::testing::Test {
protected:
    explicit Ricircolo(const std::string& sep = ".") : a(sep) {
        auto& v = s().v;
        v.Qmg = 100;
        v.Qin = 100;
        v.X = 4;
        v.Xr = 8;
        v.BODin = 200;
        v.BODout = 10;
        v.TKNin = 45;
        v.TKNout = 5;
        v.NO3in = 0;
        v.NO3out = 10;
        v.sigma = 0;  // the nitrate balance then gives Qin*(45-5-10)/10 = 300
        v.SSout = 0;
        v.NO3perSS = 0;
        v.EtaTot = 0.625;
        v.K = 0.2;
        v.NO3outden = 2;
        v.R = 5.0 / 3.0;
        test::scriviBloccato(s(), frmProgND, {{"Text7", "10"}, {"Text11", "5"}, {"Text15", "10"}});
    }
    Stato& s() { return a.s(); }
    // Fills both windows from the working values, as the sizings do.
    void prepara() {
        BandieraAlzata r(s().rinviaCalcolo);
        preparaRicircoloBonomo(s());
        preparaRicircoloVismara(s());
    }
    Finestra& B() { return s().finestra(frmGestRicB); }
    Finestra& V() { return s().finestra(frmGestRicV); }
    test::Ambiente a;
};

TEST_F(Ricircolo, BonomoOpzione4EffluenteCalcolato) {
    s().v.BonEffRecCalc = true;  // Option4: nitrate control, effluent computed, Qr1 = 0 imposed
    prepara();
    ricircoloBonomoEff(s());
    EXPECT_DOUBLE_EQ(s().v.Qrtot, 300);
    EXPECT_DOUBLE_EQ(s().v.Qr2, 200);
    EXPECT_DOUBLE_EQ(s().v.QricEff, 100);
    EXPECT_EQ(B()["Text9"].testo(), "200");
    EXPECT_EQ(B()["Text8"].testo(), "100");
    EXPECT_EQ(B()["Text6"].testo(), "300");
    EXPECT_EQ(s().testo(frmProgND, "Text5"), "300");
    EXPECT_EQ(B()["Text13"].testo(), "57.5");  // (100*200 + 300*10)/400
    EXPECT_EQ(B()["avvisi"].testo(), "Questo valore di ricircolo non assicura un sufficiente apporto di BOD ");
    EXPECT_TRUE(B()["Option4"].selezionato());
}

TEST_F(Ricircolo, BonomoQr2ImpostoSottoIlBilancio) {
    s().v.BonEffRecCalc = true;
    s().v.BonQr2Fixed = true;
    s().v.Qr2 = 150;
    prepara();
    ricircoloBonomoEff(s());
    EXPECT_TRUE(s().v.BonQr2Short);
    EXPECT_DOUBLE_EQ(s().v.Qr2, 150);
    EXPECT_EQ(B()["Text9"].testo(), "150");
    EXPECT_EQ(B()["Text8"].testo(), "150");
    const std::string box = B()["avvisi"].testo();
    EXPECT_EQ(box.substr(box.size() - std::string(kFango).size()), kFango);
    EXPECT_EQ(B()["Text9"].sfondo(), colori::rosso);
    EXPECT_EQ(B()["Text9"].coloreTesto(), colori::bluMarino);
    EXPECT_EQ(B()["avvisi"].coloreTesto(), colori::bluMarino);
    // Clicking the solids field gives the flow back to the balance.
    B()["Text10"].clic();
    EXPECT_FALSE(s().v.BonQr2Fixed);
    ricircoloBonomoEff(s());
    EXPECT_FALSE(s().v.BonQr2Short);
    EXPECT_EQ(B()["Text9"].sfondo(), colori::sfondoFinestra);
}

TEST_F(Ricircolo, BonomoControlloBODPrimaDelBilancioDeiSolidi) {
    s().v.BonBODControl = true;
    s().v.BODin = 300;
    s().v.BODfisso = 150;
    s().v.X = 1;
    s().v.Xr = 21;
    prepara();
    ricircoloBonomoMisc(s());
    EXPECT_NEAR(s().v.Qrtot, 150.0 * 100 / 140, 1e-12);
    EXPECT_DOUBLE_EQ(s().v.Qr2, 5);  // (Qin + QricEff) X / (Xr - X)
    EXPECT_NEAR(s().v.Qr1, 150.0 * 100 / 140 - 5, 1e-12);
}

TEST_F(Ricircolo, BonomoBODfissoUgualeAllInfluenteAlzaIlTotaleAlFango) {
    s().v.BonBODControl = true;
    s().v.BonEffRecCalc = true;
    s().v.BODfisso = 200;
    s().v.Qr1 = 30;
    prepara();
    ricircoloBonomoEff(s());
    EXPECT_DOUBLE_EQ(s().v.Qr2, 100);  // Qin X / (Xr - X)
    EXPECT_DOUBLE_EQ(s().v.Qrtot, 100);
    EXPECT_DOUBLE_EQ(s().v.QricEff, -30);
    EXPECT_EQ(B()["Text3"].testo(), "-30");
    EXPECT_EQ(B()["Text1"].testo(), "100");
}

struct CasoAzoto {
    double BODin;
    bool forzato;
};

TEST_F(Ricircolo, SenzaAzotoDaRimuovereIlControlloBODEForzatoSopra400) {
    for (const auto& c : {CasoAzoto{400, false}, CasoAzoto{401, true}}) {
        SCOPED_TRACE(c.BODin);
        s().v.TKNout = 45;
        s().v.NO3out = 0.5;
        s().v.BODin = c.BODin;
        s().v.BonBODControl = s().v.VisBODControl = false;
        s().v.BODfisso = s().v.VisBODfisso = 300;
        prepara();
        ricircoloBonomoMisc(s());
        ricircoloVismaraEff(s());
        EXPECT_EQ(s().v.BonBODControl, c.forzato);
        EXPECT_EQ(s().v.VisBODControl, c.forzato);
        if (!c.forzato) {
            // Sludge recirculation only.
            EXPECT_DOUBLE_EQ(s().v.Qr2, 100);
            EXPECT_DOUBLE_EQ(s().v.Qrtot, 100);
            EXPECT_DOUBLE_EQ(s().v.Qr1, 0);
            EXPECT_DOUBLE_EQ(s().v.QricEff, 0);
            EXPECT_EQ(B()["Text8"].testo(), "0");
            EXPECT_DOUBLE_EQ(s().v.VisQr2, 100);
            EXPECT_DOUBLE_EQ(s().v.VisQrtot, 100);
            EXPECT_EQ(V()["Text6"].testo(), "100");
        } else {
            EXPECT_EQ(B()["Text14"].testo(), "<45.0");   // mixed liquor computed
            EXPECT_EQ(V()["Text14"].testo(), "< 45.0");  // effluent computed
        }
    }
}

TEST_F(Ricircolo, BODfissoFuoriIntervalloSostituisceIlTestoDelBox) {
    s().v.BonBODControl = true;
    s().v.BODfisso = 100;
    prepara();
    ricircoloBonomoMisc(s());
    B()["Text11"].impostaTesto("250");
    EXPECT_EQ(B()["avvisi"].testo(),
              "IL VALORE DI BOD IMPOSTO E'SUPERIORE A QUELLO DISPONIBILE NELL'EFFLUENTE; NON E'POSSIBILE DARE UN "
              "RISULTATO");
    EXPECT_EQ(B()["avvisi"].sfondo(), colori::rosso);
    EXPECT_EQ(B()["Text11"].sfondo(), colori::rosso);
    EXPECT_DOUBLE_EQ(s().v.BODfisso, 100);  // no split ran
    B()["Text11"].impostaTesto("5");
    EXPECT_EQ(B()["avvisi"].testo(),
              "IL VALORE DI BOD IMPOSTO E' INFERIORE A QUELLO DELL'EFFLUENTE; E' IMPOSSIBILE DARE UN RISULTATO");
    // An accepted value runs the split, whose checks clear the box.
    B()["Text11"].impostaTesto("120");
    EXPECT_DOUBLE_EQ(s().v.BODfisso, 120);
    EXPECT_EQ(B()["Text11"].sfondo(), colori::sfondoFinestra);
    EXPECT_EQ(B()["avvisi"].testo().find("IL VALORE"), std::string::npos);
}

TEST_F(Ricircolo, UnCampoSvuotatoTornaZeroEFaRipartireLaRipartizione) {
    s().v.QricEff = 20;
    prepara();
    ricircoloBonomoMisc(s());
    EXPECT_DOUBLE_EQ(s().v.QricEff, 20);
    B()["Text8"].impostaTesto("");
    EXPECT_EQ(B()["Text8"].testo(), "0");
    EXPECT_DOUBLE_EQ(s().v.QricEff, 0);
    EXPECT_DOUBLE_EQ(s().v.Qr2, 100);
}

TEST_F(Ricircolo, LeDueVariantiBonomoUsanoEffluentiDiversi) {
    // Effluent solids carry TKN: the mixed-liquor variant reads TKN as entered.
    test::scriviBloccato(s(), frmProgND, {{"Text11", "8"}});
    s().v.BonBODControl = true;
    s().v.BODfisso = 100;
    prepara();
    ricircoloBonomoEff(s());
    const std::string eff = B()["Text14"].testo();
    ricircoloBonomoMisc(s());
    const std::string misc = B()["Text14"].testo();
    // Qrtot = (200-100)*100/90; Qin*(45-TKNx)/(Qin+Qrtot).
    const double Qrtot = 100.0 * 100 / 90;
    EXPECT_EQ(eff, s().fmt(100 * 40 / (100 + Qrtot), "##0.0"));
    EXPECT_EQ(misc, s().fmt(100 * 37 / (100 + Qrtot), "##0.0"));
}

TEST_F(Ricircolo, VismaraPannelloInferioreEffluenteCalcolato) {
    s().v.VisEffRecCalc = true;
    s().v.VisQr1 = 50;
    prepara();
    ricircoloVismaraEff(s());
    EXPECT_NEAR(s().v.VisQrtot, 166.6666667, 1e-6);
    EXPECT_NEAR(s().v.VisQr2, 108.3333333, 1e-6);
    EXPECT_NEAR(s().v.VisQricEff, 8.3333333, 1e-6);
    EXPECT_EQ(V()["Text9"].testo(), "108");
    EXPECT_EQ(V()["Text8"].testo(), "8");
    EXPECT_EQ(V()["Text5"].testo(), "50.0");
    EXPECT_EQ(V()["Text6"].testo(), "166");  // sum of the flows shown, not 167
    EXPECT_EQ(s().testo(frmProgND, "QrTotVis"), "166");
    EXPECT_EQ(V()["Text13"].testo(), "81.3");  // 81.25
    EXPECT_EQ(V()["avvisi"].testo(), "Questo valore di ricircolo non assicura un sufficiente apporto di BOD ");
}

TEST_F(Ricircolo, VismaraMiscelaCalcolata) {
    s().v.VisQricEff = 10;
    prepara();
    ricircoloVismaraMisc(s());
    EXPECT_DOUBLE_EQ(s().v.VisQr2, 110);
    EXPECT_NEAR(s().v.VisQr1, 500.0 / 3 - 120, 1e-9);
}

TEST_F(Ricircolo, VismaraLaRelazioneDeiNitratiInverteIlRapporto) {
    // A total equal to R Qmg gives back the effluent nitrate.
    s().v.VisBODControl = true;
    prepara();
    {
        BandieraAlzata r(s().rinviaCalcolo);
        V()["Text11"].impostaTesto("81.25");  // (BODin + R BODout)/(1 + R)
    }
    ricircoloVismaraMisc(s());
    EXPECT_NEAR(s().v.VisQrtot, 500.0 / 3, 1e-9);
    EXPECT_EQ(V()["Text14"].testo(), "10.0");
    EXPECT_EQ(V()["avvisi"].testo(), "");
}

TEST_F(Ricircolo, VismaraBODInIngressoDiEsattamenteCentoNonAvvisa) {
    s().v.R = 1;
    s().v.BODin = 190;
    prepara();
    ricircoloVismaraMisc(s());
    EXPECT_EQ(V()["Text13"].testo(), "100.0");
    EXPECT_EQ(V()["avvisi"].testo(), "");
    EXPECT_EQ(V()["Text13"].sfondo(), colori::verdeChiaro);
}

TEST_F(Ricircolo, VismaraQr2ImpostoCorto) {
    s().v.VisQr2Fixed = true;
    s().v.VisQr2 = 90;
    s().v.VisQricEff = 10;
    prepara();
    ricircoloVismaraMisc(s());
    EXPECT_TRUE(s().v.VisQr2Short);  // 110 needed
    const std::string box = V()["avvisi"].testo();
    EXPECT_EQ(box.substr(box.size() - std::string(kFango).size()), kFango);
    EXPECT_EQ(V()["Text9"].sfondo(), colori::rosso);
}

TEST_F(Ricircolo, VismaraMiscelaConRinvioRifaSoloIControlli) {
    s().v.VisQricEff = 10;
    prepara();
    ricircoloVismaraMisc(s());
    V()["avvisi"].impostaTesto("vecchio");
    {
        BandieraAlzata r(s().rinviaCalcolo);
        s().v.VisQr1 = -1;
        ricircoloVismaraMisc(s());
        EXPECT_TRUE(s().rinviaCalcolo);
    }
    EXPECT_DOUBLE_EQ(s().v.VisQr1, -1);  // nothing was computed
    EXPECT_EQ(V()["avvisi"].testo(), "Questo valore di ricircolo non assicura un sufficiente apporto di BOD ");
}

TEST_F(Ricircolo, OpzioniImpostanoModoEColori) {
    prepara();
    B()["Option3"].clic();
    EXPECT_TRUE(s().v.BonBODControl);
    EXPECT_TRUE(s().v.BonEffRecCalc);
    EXPECT_EQ(B()["Text11"].sfondo(), colori::sfondoFinestra);
    EXPECT_EQ(B()["Text9"].sfondo(), colori::azzurro);
    EXPECT_EQ(B()["Text9"].coloreTesto(), colori::testoDidascaliaInattiva);
    EXPECT_EQ(B()["Text1"].sfondo(), colori::verdeChiaro);
    V()["Option2"].clic();
    EXPECT_FALSE(s().v.VisBODControl);
    EXPECT_FALSE(s().v.VisEffRecCalc);
    EXPECT_EQ(V()["Text12"].sfondo(), colori::azzurro);
    EXPECT_EQ(V()["Text12"].coloreTesto(), colori::testoFinestra);
    EXPECT_EQ(V()["Text4"].coloreTesto(), colori::testoDidascaliaInattiva);
    EXPECT_EQ(V()["Text6"].sfondo(), colori::verdeChiaro);
}

// A result beginning with "<" reads as 0 under the period, and passes; under
// the comma it does not convert, and the remaining checks are skipped.
class RicircoloMinore : public Ricircolo, public ::testing::WithParamInterface<const char*> {
protected:
    RicircoloMinore() : Ricircolo(GetParam()) {}
};

TEST_P(RicircoloMinore, IlRisultatoConMinoreNeiControlli) {
    s().v.TKNout = 45;
    s().v.NO3out = 0.5;
    s().v.BODin = 401;
    s().v.BODfisso = 300;
    s().v.BonQr2Fixed = true;
    s().v.Qr2 = 1;
    prepara();
    ricircoloBonomoEff(s());
    EXPECT_EQ(B()["Text14"].testo(), test::conSeparatore(s(), "< 45.0"));
    const bool avvisoFango = B()["avvisi"].testo().find(kFango) != std::string::npos;
    if (std::string(GetParam()) == ".") {
        EXPECT_EQ(B()["Text14"].sfondo(), colori::verdeChiaro);
        EXPECT_TRUE(avvisoFango);
    } else {
        EXPECT_FALSE(avvisoFango);
    }
}

INSTANTIATE_TEST_SUITE_P(Separatori, RicircoloMinore, ::testing::Values(".", ","),
                         [](const auto& info) { return std::string(info.param) == "." ? "punto" : "virgola"; });

}  // namespace
}  // namespace depuris
