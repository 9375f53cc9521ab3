// The parametric-study window on the desktop: the input chosen from its list,
// the range typed, "Calcola" pressed; the charts drawn with Qt Charts are the
// study's table, and their picture holds every chart.

#include <gtest/gtest.h>

#include <QAction>
#include <QChart>
#include <QLegendMarker>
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
#include <QToolTip>
#include <algorithm>
#include <climits>
#include <map>
#include <set>

#include "Banco.h"
#include "windows/frmStudio.h"
#include "ui/GraficiStudio.h"

namespace depuris::test {
namespace {

using enum IdFinestra;

// The study window opened from the main window, the input chosen by its
// caption (the temperature without one) and its range typed as the user
// does, every result followed, "Calcola" pressed.
QWidget* studioCalcolato(Banco& b, const char* grandezza, const char* da, const char* a, const char* passo) {
    b.widget<QAction>(frmProgND, "mnuStudio")->trigger();
    QWidget* w = b.modulo(frmStudio);
    if (w == nullptr || !QTest::qWaitForWindowExposed(w)) return nullptr;
    if (grandezza != nullptr) {
        auto* combo = b.widget<QComboBox>(frmStudio, "Grandezza");
        const int voce = combo->findText(QString::fromUtf8(grandezza));
        if (voce < 0) return nullptr;
        combo->setCurrentIndex(voce);
        emit combo->activated(voce);
    }
    for (auto [campo, testo] : {std::pair{"Da", da}, {"A", a}, {"Passo", passo}}) {
        auto* le = b.widget<QLineEdit>(frmStudio, campo);
        le->selectAll();
        QTest::keyClicks(le, testo);
    }
    for (int i = 1; i <= kRisultatiStudio; ++i) {
        auto* casella = b.widget<QCheckBox>(frmStudio, ("Risultato" + std::to_string(i)).c_str());
        // On its box: a short caption leaves the middle of the widget empty.
        if (!casella->isHidden() && !casella->isChecked())
            QTest::mouseClick(casella, Qt::LeftButton, {}, QPoint(8, casella->height() / 2));
    }
    QTest::mouseClick(b.widget<QPushButton>(frmStudio, "Command1"), Qt::LeftButton);
    return w;
}

// X from -1 to 4 kg/m³ by 0.5: at X = 0 the recalculation breaks, so do the lines.
TEST(Studio, IGraficiSonoLaTabellaDelloStudio) {
    Banco b(",");
    b.avviaConProgettoDefault();
    QWidget* w = studioCalcolato(b, "SST in ossidazione (kg/m³)", "-1", "4", "0,5");
    ASSERT_NE(w, nullptr);
    Finestra& f = b.s().finestra(frmStudio);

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

    // Each method keeps one colour in every chart, whichever methods a chart shows.
    std::map<QString, QColor> colori;
    int conAvvisi = 0;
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
        // Per method a line per run of completed rows; then one set of marks
        // per warning text, named by it, on whichever method's line it falls.
        std::vector<std::pair<QString, std::vector<QPointF>>> avvisi;
        size_t linea = 0;
        for (size_t m = 0; m < risultato.colonne.size(); ++m) {
            if (risultato.colonne[m] < 0) continue;
            const auto colonna = static_cast<size_t>(risultato.colonne[m]);
            const QString metodo = QString::fromStdString(t.metodi[m]);
            std::vector<std::vector<QPointF>> tratti;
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
                QStringList messaggi;
                for (const std::string& a : t.avvisiDi(r, static_cast<int>(m))) messaggi << QString::fromStdString(a);
                if (messaggi.isEmpty()) continue;
                const QString testo = messaggi.join(QStringLiteral("; "));
                auto a = std::ranges::find(avvisi, testo, &std::pair<QString, std::vector<QPointF>>::first);
                if (a == avvisi.end()) a = avvisi.insert(avvisi.end(), {testo, {}});
                a->second.push_back(p);
            }
            EXPECT_EQ(tratti.size(), 2u) << metodo.toStdString();
            for (const auto& tratto : tratti) {
                ASSERT_LT(linea, linee.size());
                QLineSeries* l = linee[linea++];
                EXPECT_EQ(l->name(), metodo);
                const QList<QPointF> punti = l->points();
                EXPECT_EQ(std::vector<QPointF>(punti.begin(), punti.end()), tratto);
                const auto [c, nuovo] = colori.emplace(metodo, l->pen().color());
                EXPECT_EQ(l->pen().color(), c->second) << metodo.toStdString();
            }
        }
        EXPECT_EQ(linea, linee.size());
        ASSERT_EQ(segni.size(), avvisi.size());
        for (size_t k = 0; k < avvisi.size(); ++k) {
            EXPECT_EQ(segni[k]->name(), avvisi[k].first);
            const QList<QPointF> punti = segni[k]->points();
            EXPECT_EQ(std::vector<QPointF>(punti.begin(), punti.end()), avvisi[k].second);
            // In the legend, under its text.
            ASSERT_EQ(chart->legend()->markers(segni[k]).size(), 1);
            EXPECT_EQ(chart->legend()->markers(segni[k]).front()->label(), avvisi[k].first);
            ++conAvvisi;
        }
    }
    EXPECT_EQ(colori.size(), t.metodi.size());
    std::set<QRgb> diversi;
    for (const auto& [metodo, colore] : colori) diversi.insert(colore.rgb());
    EXPECT_EQ(diversi.size(), colori.size()) << "two methods share a colour";
    EXPECT_GT(conAvvisi, 0) << "no warning in the study: the marks go untested";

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

// The temperature from 8 to 12 °C on the default project: at 8 °C Bonomo's
// empirical sludge production warns. Its mark tells the method and the
// warning under the pointer; in the picture the charts are saved as, each
// method's line has the same colour in every chart.
TEST(Studio, IlSegnoDellAvvisoLoDiceEIColoriRestanoNelPng) {
    Banco b(",");
    b.avviaConProgettoDefault();
    // Every result: charts with both methods and with one only.
    QWidget* w = studioCalcolato(b, nullptr, "8", "12", "1");
    ASSERT_NE(w, nullptr);
    auto* grafici = w->findChild<ui::GraficiStudio*>(QStringLiteral("Grafici"));
    ASSERT_NE(grafici, nullptr);
    const QList<QChartView*> viste = grafici->findChildren<QChartView*>();
    ASSERT_GT(viste.size(), 3);

    const QString messaggio = QStringLiteral("Il carico del fango è troppo basso per il metodo empirico");
    QScatterSeries* segni = nullptr;
    for (QAbstractSeries* serie : viste.front()->chart()->series())
        if (auto* sc = qobject_cast<QScatterSeries*>(serie); sc != nullptr && sc->name() == messaggio) segni = sc;
    ASSERT_NE(segni, nullptr);
    ASSERT_EQ(segni->count(), 1);  // on Bonomo's line at 8 °C only
    emit segni->hovered(segni->at(0), true);
    EXPECT_TRUE(attendi([] { return QToolTip::isVisible(); }, "il suggerimento sul segno"));
    QLocale italiano(QLocale::Italian, QLocale::Italy);
    italiano.setNumberOptions(QLocale::OmitGroupSeparator);
    EXPECT_EQ(QToolTip::text(), QStringLiteral("Bonomo (EPA), Temperatura (°C) 8: ") +
                                    italiano.toString(segni->at(0).y()) + "\n" + messaggio);
    emit segni->hovered(segni->at(0), false);

    // The picture, sampled halfway along each line's first segment (no mark there).
    QTemporaryDir cartella;
    const QString percorso = cartella.filePath(QStringLiteral("grafici.png"));
    ASSERT_TRUE(b.s().salvaImmagine(b.s().finestra(frmStudio)["Grafici"], percorso.toStdString()));
    const QImage immagine(percorso);
    ASSERT_FALSE(immagine.isNull());
    QWidget* contenuto = viste.front()->parentWidget();
    // The file keeps the device pixels, not their ratio.
    const qreal scala = static_cast<qreal>(immagine.width()) / contenuto->width();
    std::map<QString, std::set<QRgb>> colori;
    for (QChartView* v : viste) {
        for (QAbstractSeries* serie : v->chart()->series()) {
            auto* l = qobject_cast<QLineSeries*>(serie);
            if (l == nullptr || qobject_cast<QScatterSeries*>(serie) != nullptr || l->count() < 2) continue;
            const QPointF meta = (l->at(0) + l->at(1)) / 2;
            const QPoint qui = v->mapTo(contenuto, v->mapFromScene(v->chart()->mapToPosition(meta, l)));
            // The pixel nearest the pen's colour around the point.
            int distanza = INT_MAX;
            for (int dx = -2; dx <= 2; ++dx)
                for (int dy = -2; dy <= 2; ++dy) {
                    const QColor c =
                        immagine.pixelColor(qRound((qui.x() + dx) * scala), qRound((qui.y() + dy) * scala));
                    const QColor penna = l->pen().color();
                    const int d = std::abs(c.red() - penna.red()) + std::abs(c.green() - penna.green()) +
                                  std::abs(c.blue() - penna.blue());
                    distanza = std::min(distanza, d);
                }
            EXPECT_LT(distanza, 30) << l->name().toStdString() << " in " << v->chart()->title().toStdString();
            colori[l->name()].insert(l->pen().color().rgb());
        }
    }
    ASSERT_EQ(colori.size(), 2u);
    for (const auto& [metodo, c] : colori) EXPECT_EQ(c.size(), 1u) << metodo.toStdString();
    EXPECT_NE(*colori.begin()->second.begin(), *colori.rbegin()->second.begin());
}

}  // namespace
}  // namespace depuris::test
