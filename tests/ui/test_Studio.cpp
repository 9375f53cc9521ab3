// The parametric-study window on the desktop: the input chosen from its list,
// the range typed, "Calcola" pressed; the charts drawn with Qt Charts are the
// study's table, and their picture holds every chart.

#include <gtest/gtest.h>

#include <QAction>
#include <QChart>
#include <QChartView>
#include <QCheckBox>
#include <QComboBox>
#include <QImage>
#include <QLineEdit>
#include <QLineSeries>
#include <QPushButton>
#include <QScatterSeries>
#include <QTemporaryDir>
#include <QTest>

#include "Banco.h"
#include "windows/frmStudio.h"
#include "ui/GraficiStudio.h"

namespace depuris::test {
namespace {

using enum IdFinestra;

// X from -1 to 4 kg/m³ by 0.5, chosen and typed as the user does, every
// result followed: at X = 0 the recalculation breaks, so do the lines.
TEST(Studio, IGraficiSonoLaTabellaDelloStudio) {
    Banco b(",");
    b.avviaConProgettoDefault();
    b.widget<QAction>(frmProgND, "mnuStudio")->trigger();
    QWidget* w = b.modulo(frmStudio);
    ASSERT_NE(w, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w));

    auto* combo = b.widget<QComboBox>(frmStudio, "Grandezza");
    const int voce = combo->findText(QStringLiteral("SST in ossidazione (kg/m³)"));
    ASSERT_GE(voce, 0);
    combo->setCurrentIndex(voce);
    emit combo->activated(voce);
    for (auto [campo, testo] : {std::pair{"Da", "-1"}, {"A", "4"}, {"Passo", "0,5"}}) {
        auto* le = b.widget<QLineEdit>(frmStudio, campo);
        le->selectAll();
        QTest::keyClicks(le, testo);
    }
    Finestra& f = b.s().finestra(frmStudio);
    for (int i = 1; i <= kRisultatiStudio; ++i) {
        auto* casella = b.widget<QCheckBox>(frmStudio, ("Risultato" + std::to_string(i)).c_str());
        // On its box: a short caption leaves the middle of the widget empty.
        if (!casella->isHidden() && !casella->isChecked())
            QTest::mouseClick(casella, Qt::LeftButton, {}, QPoint(8, casella->height() / 2));
    }
    QTest::mouseClick(b.widget<QPushButton>(frmStudio, "Command1"), Qt::LeftButton);

    const DatiStudio& d = b.s().campi<DatiStudio>();
    ASSERT_TRUE(d.tabella.has_value());
    const TabellaStudio& t = *d.tabella;
    ASSERT_EQ(t.righe.size(), 11u);
    EXPECT_EQ(t.righe[2].testo, "0");
    EXPECT_EQ(t.righe[2].esito, EsitoRiga::interrotto);
    auto* grafici = w->findChild<ui::GraficiStudio*>(QStringLiteral("Grafici"));
    ASSERT_NE(grafici, nullptr);
    const QList<QChartView*> viste = grafici->findChildren<QChartView*>();
    ASSERT_EQ(static_cast<size_t>(viste.size()), d.risultati.size());

    for (size_t g = 0; g < d.risultati.size(); ++g) {
        const GraficoStudio& risultato = d.risultati[g];
        QChart* chart = viste[static_cast<qsizetype>(g)]->chart();
        SCOPED_TRACE(risultato.titolo);
        EXPECT_EQ(chart->title().toStdString(), risultato.titolo);
        std::vector<QLineSeries*> linee;
        std::vector<QScatterSeries*> segni;
        for (QAbstractSeries* serie : chart->series()) {
            if (auto* sc = qobject_cast<QScatterSeries*>(serie))
                segni.push_back(sc);
            else if (auto* l = qobject_cast<QLineSeries*>(serie))
                linee.push_back(l);
        }
        // Per method: a line per run of completed rows, then its marks.
        size_t linea = 0, segno = 0;
        for (size_t m = 0; m < risultato.colonne.size(); ++m) {
            if (risultato.colonne[m] < 0) continue;
            const auto colonna = static_cast<size_t>(risultato.colonne[m]);
            const QString metodo = QString::fromStdString(t.metodi[m]);
            std::vector<std::vector<QPointF>> tratti;
            std::vector<QPointF> avvisi;
            bool aperto = false;
            for (const RigaStudio& r : t.righe) {
                if (r.esito != EsitoRiga::completo) {
                    aperto = false;
                    continue;
                }
                if (!aperto) tratti.emplace_back();
                aperto = true;
                const QPointF p(b.s().regionale(r.testo), b.s().regionale(r.testi[colonna]));
                tratti.back().push_back(p);
                if (t.conAvvisi(r, static_cast<int>(m))) avvisi.push_back(p);
            }
            EXPECT_EQ(tratti.size(), 2u) << metodo.toStdString();
            for (const auto& tratto : tratti) {
                ASSERT_LT(linea, linee.size());
                QLineSeries* l = linee[linea++];
                EXPECT_EQ(l->name(), metodo);
                const QList<QPointF> punti = l->points();
                EXPECT_EQ(std::vector<QPointF>(punti.begin(), punti.end()), tratto);
            }
            if (avvisi.empty()) continue;
            ASSERT_LT(segno, segni.size());
            QScatterSeries* sc = segni[segno++];
            EXPECT_EQ(sc->name(), metodo + QStringLiteral(": avvisi"));
            const QList<QPointF> punti = sc->points();
            EXPECT_EQ(std::vector<QPointF>(punti.begin(), punti.end()), avvisi);
        }
        EXPECT_EQ(linea, linee.size());
        EXPECT_EQ(segno, segni.size());
    }

    // The picture holds every chart, also those scrolled out of sight.
    QTemporaryDir cartella;
    const std::string percorso = cartella.filePath(QStringLiteral("grafici.png")).toStdString();
    ASSERT_TRUE(b.s().salvaImmagine);
    ASSERT_TRUE(b.s().salvaImmagine(f["Grafici"], percorso));
    const QImage immagine(QString::fromStdString(percorso));
    ASSERT_FALSE(immagine.isNull());
    EXPECT_GE(immagine.height() / immagine.devicePixelRatio(),
              static_cast<double>(d.risultati.size() * ui::GraficiStudio::kAltezzaGrafico));
    EXPECT_FALSE(b.s().salvaImmagine(b.s().finestra(frmProgND)["Text1"], "/percorso/che/non/esiste/x.png"));
}

}  // namespace
}  // namespace depuris::test
