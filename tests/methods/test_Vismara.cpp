// Vismara sizing of the nitrification-denitrification scheme.

#include <gtest/gtest.h>

#include "recalculation/ProgDepuris.h"
#include "support/Supporto.h"

namespace depuris {
namespace {

using enum IdFinestra;

TEST(VismaraND, CasoRisolto) {
    test::Ambiente a;
    Stato& s = a.s();
    test::casoRisoltoVismara(s);
    const auto& v = s.v;
    EXPECT_NEAR(v.MLVSS, 2.8, 1e-12);
    EXPECT_NEAR(v.EtaTot, 0.625, 1e-12);
    EXPECT_NEAR(v.R, 1.6667, 1e-4);
    EXPECT_NEAR(v.EtaD, 0.68, 1e-12);
    EXPECT_NEAR(v.ThetaN, 24.158, 1e-3);
    EXPECT_NEAR(v.VD, 214.10, 1e-2);
    EXPECT_NEAR(v.VD / 2400, 0.089209, 1e-6);
    EXPECT_NEAR(v.VnVis, 956.47, 1e-2);
    EXPECT_NEAR(v.ThetaTot, 44.348, 1e-3);
    Finestra& nd = s.finestra(frmProgND);
    EXPECT_EQ(nd["VdVis"].testo(), "214");
    EXPECT_EQ(nd["VnVis"].testo(), "956");
    EXPECT_EQ(nd["thetaNVis"].testo(), "24.2");
    EXPECT_EQ(nd["ThetaTotVis"].testo(), "44.3");
    EXPECT_EQ(nd["EtaTotNVis"].testo(), "0.63");
    EXPECT_EQ(nd["EtaTotDenVis"].testo(), "0.68");
}

TEST(VismaraND, FattoriDiSicurezzaEdEffettoDelVolumeDiDenitrificazione) {
    test::Ambiente a;
    Stato& s = a.s();
    test::casoRisoltoVismara(s);
    const double VD = s.v.VD, Vn = s.v.VnVis;
    s.scrivi(frmProgND, "FSdVis", "2.4");
    EXPECT_NEAR(s.v.VD, 2 * VD, 1e-9);
    EXPECT_LT(s.v.VnVis, Vn);  // a longer tD lowers the synthesis term
    // At 20 °C every temperature factor drops out: ThetaN = 1/(vN20 * 5/6 * 0.8).
    s.scrivi(frmProgND, "Text8", "20");
    EXPECT_NEAR(s.v.ThetaN, 1 / (0.1 * 5.0 / 6.0 * 0.8), 1e-9);
}

TEST(VismaraND, NitratiInUscitaDallaDenitrificazioneNulliFermanoIlCalcolo) {
    test::Ambiente a;
    Stato& s = a.s();
    test::casoRisoltoVismara(s);
    Finestra& nd = s.finestra(frmProgND);
    const std::string VD = nd["VdVis"].testo(), Vn = nd["VnVis"].testo(), eta = nd["EtaTotNVis"].testo();
    s.scrivi(frmProgND, "NO3outdenVis", "0");
    EXPECT_EQ(nd["VdVis"].testo(), VD);
    EXPECT_EQ(nd["VnVis"].testo(), Vn);
    EXPECT_EQ(nd["EtaTotNVis"].testo(), eta);
    EXPECT_DOUBLE_EQ(s.v.R, 10.0 * (0.625 - 0.2) / 0.375 / 10.0);  // computed before the fault
    EXPECT_FALSE(s.rinviaCalcolo);
}

TEST(VismaraND, RendimentoSottoKDaRapportoPiccolo) {
    // EtaTot below K: R follows the formula with a negative first term, unclamped.
    test::Ambiente a;
    Stato& s = a.s();
    test::casoRisoltoVismara(s);
    s.scrivi(frmCostVis, "KVis", "0.7");
    EXPECT_NEAR(s.v.R, ((0.625 - 0.7) * 10 / 0.375 + 2) / 8, 1e-12);
}

}  // namespace
}  // namespace depuris
