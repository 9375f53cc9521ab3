// Bonomo sizing of the nitrification-denitrification scheme. Expected values
// come from the hand calculation of the method's formulas in
// support/CalcoliAMano.cpp, each formula with the help page it is taken from,
// for the test design (Qmg 100 m³/h, Qin 150 m³/h, BOD 250 -> 17, TKN 45 -> 6,
// NO3 2 -> 12 mg/l dissolved, T 15 °C, X 3.5 kg/m³, OD 2 mg/l, Kp 1.2) and
// for that design with one input changed.

#include <gtest/gtest.h>

#include "recalculation/ProgDepuris.h"
#include "support/CalcoliAMano.h"
#include "support/Supporto.h"

namespace depuris {
namespace {

using enum IdFinestra;
using test::comeAMano;

class BonomoND : public ::testing::Test {
protected:
    BonomoND() { test::progettoProva(s()); }
    Stato& s() { return a.s(); }
    Finestra& nd() { return s().finestra(frmProgND); }
    test::Ambiente a;
};

TEST_F(BonomoND, ProgettoRealistico) {
    const auto& v = s().v;
    const test::BonomoNDAMano b = test::bonomoND({});
    EXPECT_PRED_FORMAT2(comeAMano, v.Vd, b.Vd);          // 621.47 m³
    EXPECT_PRED_FORMAT2(comeAMano, v.Vn, b.Vn);          // 410.83 m³
    EXPECT_PRED_FORMAT2(comeAMano, v.FabbO2, b.FabbO2);  // 896.58 kg/d
    EXPECT_PRED_FORMAT2(comeAMano, v.Cf, b.Cf);          // 0.1661
    EXPECT_PRED_FORMAT2(comeAMano, v.Pfango, b.Pfango);  // 436.65 kg SS/d
    EXPECT_PRED_FORMAT2(comeAMano, v.ThetaB, b.ThetaB);  // 8.274 d
    EXPECT_PRED_FORMAT2(comeAMano, v.FS, b.FS);          // 2.197
    EXPECT_EQ(nd()["Text24"].testo(), "621");
    EXPECT_EQ(nd()["Text25"].testo(), "411");
    EXPECT_EQ(nd()["Text26"].testo(), "437");
    EXPECT_EQ(nd()["Text29"].testo(), "0.17");
    EXPECT_EQ(nd()["Text27"].testo(), "8.3");
    EXPECT_EQ(nd()["Text28"].testo(), "2.20");
    EXPECT_EQ(nd()["Text19"].testo(), "896.6");
    // Nitrate control, mixed liquor computed ("Ricircoli", at the peak flow
    // and without the influent nitrate): Qrtot = (-0.05*0.8*100*233 +
    // 150*39 - 150*12)/12 = 259.8, Qr2 = 150*3.5/(7-3.5) = 150, Qr1 = 109.8;
    // the total shown is the sum of the whole numbers shown.
    EXPECT_EQ(nd()["Text5"].testo(), "260");
}

TEST_F(BonomoND, IRisultatiSeguonoIlSeparatore) {
    test::Ambiente b(",");
    test::progettoProva(b.s());
    Finestra& f = b.s().finestra(frmProgND);
    EXPECT_EQ(f["Text29"].testo(), "0,17");
    EXPECT_EQ(f["Text19"].testo(), "896,6");
    EXPECT_PRED_FORMAT2(comeAMano, b.s().v.Vd, test::bonomoND({}).Vd);
}

TEST_F(BonomoND, OssigenoSenzaAzotoDaRimuovere) {
    // TKN 28 + NO3 25 dissolved exceed 45 + 2: endogenous and BOD terms only,
    // 353.04 kg/d.
    nd()["Text11"].impostaTesto("30");
    nd()["Text15"].impostaTesto("25");
    const test::BonomoNDAMano b = test::bonomoND({.TKNscarico = 30, .NO3scarico = 25});
    EXPECT_PRED_FORMAT2(comeAMano, s().v.FabbO2, b.endogena + b.rimozioneBOD);
    EXPECT_EQ(nd()["Text19"].testo(), "353.0");
    // The volumes still follow their formulas, a negative one included:
    // -326.17 and 269.04 m³.
    EXPECT_PRED_FORMAT2(comeAMano, s().v.Vd, b.Vd);
    EXPECT_PRED_FORMAT2(comeAMano, s().v.Vn, b.Vn);
    EXPECT_EQ(nd()["Text24"].testo(), "-326");
    EXPECT_EQ(nd()["Text25"].testo(), "269");
}

TEST_F(BonomoND, IlCoefficienteDiPuntaDelBODRaddoppiaSoloIlSuoTermine) {
    const auto prima = s().v;
    s().scrivi(frmProgBOD, "PuntaBODB", "2.4");  // edits the carbon-only scheme only
    EXPECT_EQ(nd()["Text19"].testo(), "896.6");
    nd()["Text10"].impostaTesto("2.0");  // any edit of this window recalculates
    // The BOD-removal term a'*Kp*Qd*(BODin-BODout)/1000 once more:
    // 0.55*(2.4-1.2)*2400*233/1000 = 369.072 kg/d.
    const test::ProgettoAMano p;
    EXPECT_NEAR(s().v.FabbO2 - prima.FabbO2, p.aPrimo * (2.4 - p.Kp) * p.Qd * (p.BODin - p.BODout()) / 1000, 1e-9);
    EXPECT_DOUBLE_EQ(s().v.Vd, prima.Vd);
    EXPECT_DOUBLE_EQ(s().v.Vn, prima.Vn);
    EXPECT_DOUBLE_EQ(s().v.Pfango, prima.Pfango);
    EXPECT_DOUBLE_EQ(s().v.FS, prima.FS);
}

TEST_F(BonomoND, A20GradiIFattoriDiTemperaturaSpariscono) {
    nd()["Text8"].impostaTesto("20");
    const auto& v = s().v;
    const test::BonomoNDAMano b = test::bonomoND({.T = 20});
    EXPECT_PRED_FORMAT2(comeAMano, v.Vd, b.Vd);          // 403.91 m³
    EXPECT_PRED_FORMAT2(comeAMano, v.Vn, b.Vn);          // 255.09 m³
    EXPECT_PRED_FORMAT2(comeAMano, v.FabbO2, b.FabbO2);  // 883.69 kg/d
    EXPECT_PRED_FORMAT2(comeAMano, v.Pfango, b.Pfango);  // 500.32 kg SS/d
    EXPECT_PRED_FORMAT2(comeAMano, v.FS, b.FS);          // 2.046
}

TEST_F(BonomoND, MetodoSolidiBiologiciLeggeSSNVinArrotondatoDallaFinestra) {
    // The choice window is created by the sizing's read of its field, and its
    // creation shows SSNVin with one decimal: 40.04 is used as 40.0.
    s().v.SSNVin = 40.04;
    s().v.fangoSolidiBio = true;
    s().v.fangoEmpirico = false;
    ASSERT_FALSE(s().caricata(frmFangoB));
    nd()["Text10"].impostaTesto("2.0");
    EXPECT_TRUE(s().caricata(frmFangoB));
    EXPECT_FALSE(s().visibile(frmFangoB));
    EXPECT_EQ(s().testo(frmFangoB, "Combo1"), "metodo solidi biologici");
    EXPECT_DOUBLE_EQ(s().v.SSNVin, 40);
    // 250.87 kg SS/d, age 14.40 d, safety factor 3.823.
    const test::BonomoNDAMano b = test::bonomoND({.solidiBiologici = true, .SSNVin = 40});
    EXPECT_PRED_FORMAT2(comeAMano, s().v.Pfango, b.Pfango);
    EXPECT_PRED_FORMAT2(comeAMano, s().v.ThetaB, b.ThetaB);
    EXPECT_EQ(nd()["Text27"].testo(), "14.4");
    EXPECT_EQ(nd()["Text28"].testo(), "3.82");
}

TEST_F(BonomoND, SceltaDelMetodoDiProduzioneDelFango) {
    nd()["Text26"].clic();
    Finestra& fango = s().finestra(frmFangoB);
    EXPECT_TRUE(fango.visibile());
    EXPECT_EQ(fango["Combo1"].testo(), "metodo empirico");
    EXPECT_FALSE(fango["Text1"].visibile());

    fango["Combo1"].impostaTesto("metodo solidi biologici");
    EXPECT_TRUE(fango["Text1"].visibile());
    EXPECT_TRUE(fango["Label2"].visibile());
    fango["Text1"].impostaTesto("40");
    EXPECT_EQ(nd()["Text26"].testo(), "251");

    // A typed value: SSNVin is no longer read; age and safety factor follow
    // it: 3613.06/500 = 7.23 d, 7.23*(0.306558 - 0.0410964) = 1.92.
    fango["Combo1"].impostaTesto("500");
    EXPECT_TRUE(s().v.fangoUtente);
    EXPECT_FALSE(fango["Text1"].visibile());
    EXPECT_EQ(nd()["Text26"].testo(), "500");
    EXPECT_EQ(nd()["Text27"].testo(), "7.2");
    EXPECT_EQ(nd()["Text28"].testo(), "1.92");

    // Text that is not a number changes nothing.
    const long prima = s().ricalcoliND;
    fango["Combo1"].impostaTesto("cinquecento");
    EXPECT_TRUE(s().v.fangoUtente);
    EXPECT_EQ(s().ricalcoliND, prima);
}

TEST_F(BonomoND, UnValoreUtenteRiapertoDiventaIntero) {
    s().finestra(frmFangoB)["Combo1"].impostaTesto("499.6");
    EXPECT_DOUBLE_EQ(s().v.Pfango, 499.6);
    s().chiudi(frmFangoB);
    const long prima = s().ricalcoliND;
    nd()["Text26"].clic();
    EXPECT_EQ(s().testo(frmFangoB, "Combo1"), "500");
    EXPECT_DOUBLE_EQ(s().v.Pfango, 500);
    EXPECT_GE(s().ricalcoliND - prima, 1);
}

TEST_F(BonomoND, UnDenominatoreNulloLasciaIRisultatiPrecedenti) {
    const char* risultati[] = {"Text24", "Text25", "Text26", "Text29", "Text27", "Text28", "Text19", "Text5"};
    std::vector<std::string> prima;
    for (const char* r : risultati) prima.push_back(nd()[r].testo());
    const std::string avvisiPrima = nd()["avvisi"].testo();
    struct Caso {
        IdFinestra finestra;
        const char* campo;
        const char* testo;
    };
    // Zero effluent nitrate (Monod term), zero X, zero effluent BOD, Xr = X in the split.
    const Caso casi[] = {{frmProgND, "Text15", "0"}, {frmProgND, "Text9", "0"}, {frmProgND, "Text7", "8"}};
    for (const auto& c : casi) {
        SCOPED_TRACE(c.campo);
        test::progettoProva(s());
        s().scrivi(c.finestra, c.campo, c.testo);
        for (size_t i = 0; i < std::size(risultati); ++i) EXPECT_EQ(nd()[risultati[i]].testo(), prima[i]);
        EXPECT_FALSE(s().rinviaCalcolo);
    }
    // A fault inside the recirculation split: the results are not written either.
    test::progettoProva(s());
    s().scrivi(frmGestRicB, "Text10", "3.5");
    s().scrivi(frmProgND, "Text2", "260");
    for (size_t i = 0; i < std::size(risultati); ++i) EXPECT_EQ(nd()[risultati[i]].testo(), prima[i]);
    EXPECT_EQ(nd()["avvisi"].testo(), avvisiPrima);
}

TEST_F(BonomoND, ProduzioneNullaFermaIlCalcoloAllEtaDelFango) {
    const std::string eta = nd()["Text27"].testo();
    s().finestra(frmFangoB)["Combo1"].impostaTesto("0");
    EXPECT_DOUBLE_EQ(s().v.Pfango, 0);
    EXPECT_EQ(nd()["Text27"].testo(), eta);
    EXPECT_EQ(nd()["Text26"].testo(), "437");
}

}  // namespace
}  // namespace depuris
