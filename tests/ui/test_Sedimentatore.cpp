// The clarifier window on the desktop: opened from the design window's menu,
// an SVI typed into its field moves its results and its warnings, and the
// state-point diagram draws what the model holds.

#include <gtest/gtest.h>

#include <QAction>
#include <QChart>
#include <QChartView>
#include <QLineEdit>
#include <QLineSeries>
#include <QPlainTextEdit>
#include <QScatterSeries>
#include <QTest>

#include "Banco.h"
#include "windows/frmSedimentatore.h"

namespace depuris::test {
namespace {

using enum IdFinestra;

TEST(Sedimentatore, UnoSVIDigitatoMuoveRisultatiAvvisiEDiagramma) {
    Banco b(",");
    b.avviaConProgettoDefault();
    b.widget<QAction>(frmProgND, "mnuSedimentazione")->trigger();
    QWidget* w = b.modulo(frmSedimentatore);
    ASSERT_NE(w, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w));
    EXPECT_EQ(b.widget<QLineEdit>(frmSedimentatore, "A1")->text(), "127,2");
    auto* diagramma = b.widget<QWidget>(frmSedimentatore, "Diagramma");
    auto viste = diagramma->findChildren<QChartView*>();
    ASSERT_EQ(viste.size(), 1);
    // The flux curve, then per method its overflow line, underflow line and state point.
    QChart* c = viste.front()->chart();
    ASSERT_EQ(c->series().size(), 7);
    auto* curva = qobject_cast<QLineSeries*>(c->series()[0]);
    ASSERT_NE(curva, nullptr);
    // X·v0·e^(−kX) at SVI 120 (k = 0.355 l/g): at 2 kg/m³, 2·6.495·e^(−0.710) = 6.38.
    for (const QPointF& p : curva->points()) {
        if (std::abs(p.x() - 2) < 0.02) {
            EXPECT_NEAR(p.y(), p.x() * std::exp(1.871 - 0.35492 * p.x()), 1e-9);
        }
    }
    // Bonomo's state point at the peak: X = 4 kg/m³ under 125 m³/h on 127.2 m².
    auto* punto = qobject_cast<QScatterSeries*>(c->series()[3]);
    ASSERT_NE(punto, nullptr);
    EXPECT_NEAR(punto->at(0).x(), 4, 1e-12);
    EXPECT_NEAR(punto->at(0).y(), 4 * 125 / (2 * M_PI * 81 / 4), 1e-9);

    auto* svi = b.widget<QLineEdit>(frmSedimentatore, "SVI");
    svi->selectAll();
    QTest::keyClicks(svi, "250");
    EXPECT_EQ(b.s().blocco, (BloccoProgetto{{"sedimentatore.SVI", "250"}}));
    // At 250 ml/g (k = 0.561 l/g) k·X·(Qp + Qr)/Qr = 0.561·4·2 = 4.49: the
    // underflow line cuts the flux curve below z2 = (4.49 + √(4.49² − 4·4.49))/2
    // = 2.985, so the state point asks 125/(6.495·e^(−2.985)·1.985) = 192 m²,
    // two tanks of 11.05 m, 11.5 m proposed.
    EXPECT_EQ(b.widget<QLineEdit>(frmSedimentatore, "A16")->text(), "0,561");
    EXPECT_EQ(b.widget<QLineEdit>(frmSedimentatore, "A12")->text(), "stato limite");
    EXPECT_EQ(b.widget<QLineEdit>(frmSedimentatore, "A13")->text(), "11,5");
    EXPECT_TRUE(b.widget<QPlainTextEdit>(frmSedimentatore, "avvisi")->toPlainText().contains("Xr di 8,00 kg/m³"));
    viste = diagramma->findChildren<QChartView*>();
    ASSERT_EQ(viste.size(), 1);
    EXPECT_TRUE(viste.front()->chart()->title().contains("SVI 250"));
}

}  // namespace
}  // namespace depuris::test
