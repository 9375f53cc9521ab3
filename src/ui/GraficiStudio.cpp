#include "ui/GraficiStudio.h"

#include <QChart>
#include <QChartView>
#include <QCursor>
#include <QLabel>
#include <QLegendMarker>
#include <QLineSeries>
#include <QScatterSeries>
#include <QScrollArea>
#include <QToolTip>
#include <QVBoxLayout>
#include <QValueAxis>
#include <algorithm>
#include <limits>

#include "ui/Grafici.h"
#include "windows/frmStudio.h"

namespace depuris::ui {

namespace {

QString qs(const std::string& t) { return QString::fromStdString(t); }

// Warnings are red; each warning of a chart its own marker shape, so that
// the legend tells them apart without colour.
const QColor kAvviso(210, 0, 0);
const QScatterSeries::MarkerShape kForme[] = {
    QScatterSeries::MarkerShapeCircle,   QScatterSeries::MarkerShapeRectangle,
    QScatterSeries::MarkerShapeTriangle, QScatterSeries::MarkerShapeRotatedRectangle,
    QScatterSeries::MarkerShapeStar,     QScatterSeries::MarkerShapePentagon,
};

// A point's warnings as the legend and its tooltip name them.
QString testoAvvisi(const std::vector<std::string>& avvisi) {
    QStringList righe;
    for (const std::string& a : avvisi) righe << qs(a);
    return righe.join(QStringLiteral("; "));
}

QChartView* grafico(const GraficoMostrato& g, const QLocale& locale) {
    auto* chart = new QChart;
    chart->setTitle(qs(g.titolo));
    chart->setLocalizeNumbers(true);
    chart->setLocale(locale);
    chart->legend()->setAlignment(Qt::AlignBottom);
    auto* asseX = new QValueAxis;
    auto* asseY = new QValueAxis;
    asseX->setTitleText(qs(g.asseX));
    chart->addAxis(asseX, Qt::AlignBottom);
    chart->addAxis(asseY, Qt::AlignLeft);
    double xMin = std::numeric_limits<double>::infinity(), xMax = -xMin, yMin = xMin, yMax = -xMin;
    auto aggiungi = [&](QXYSeries* serie) {
        chart->addSeries(serie);
        serie->attachAxis(asseX);
        serie->attachAxis(asseY);
    };
    // The points that raise warnings, one series per warning text (each in
    // the legend), with each point's method and warnings for its tooltip.
    struct Avvisi {
        QString testo;
        QList<QPointF> punti;
        QStringList suggerimenti;
    };
    std::vector<Avvisi> avvisi;
    for (const SerieMostrata& sm : g.serie) {
        const QColor colore = kColori[sm.indice % std::size(kColori)];
        for (size_t t = 0; t < sm.tratti.size(); ++t) {
            auto* linea = new QLineSeries;
            linea->setName(qs(sm.metodo));
            linea->setPen(QPen(colore, 2));
            QList<QPointF> punti;
            punti.reserve(static_cast<qsizetype>(sm.tratti[t].size()));
            for (const PuntoStudio& p : sm.tratti[t]) {
                punti.append(QPointF(p.x, p.y));
                xMin = std::min(xMin, p.x);
                xMax = std::max(xMax, p.x);
                yMin = std::min(yMin, p.y);
                yMax = std::max(yMax, p.y);
                if (p.avvisi.empty()) continue;
                const QString testo = testoAvvisi(p.avvisi);
                auto a = std::ranges::find(avvisi, testo, &Avvisi::testo);
                if (a == avvisi.end()) a = avvisi.insert(avvisi.end(), Avvisi{testo, {}, {}});
                a->punti.append(QPointF(p.x, p.y));
                QStringList righe{qs(sm.metodo) + QStringLiteral(", ") + qs(g.asseX) + QStringLiteral(" ") +
                                  locale.toString(p.x) + QStringLiteral(": ") + locale.toString(p.y)};
                for (const std::string& m : p.avvisi) righe << qs(m);
                a->suggerimenti << righe.join(QLatin1Char('\n'));
            }
            linea->replace(punti);
            aggiungi(linea);
            // One entry in the legend per method, whatever its stretches.
            if (t > 0)
                for (QLegendMarker* marca : chart->legend()->markers(linea)) marca->setVisible(false);
        }
    }
    for (size_t k = 0; k < avvisi.size(); ++k) {
        auto* segni = new QScatterSeries;
        segni->setName(avvisi[k].testo);
        segni->setMarkerShape(kForme[k % std::size(kForme)]);
        segni->setColor(kAvviso);
        segni->setBorderColor(kAvviso);
        segni->setMarkerSize(9);
        segni->replace(avvisi[k].punti);
        aggiungi(segni);
        QObject::connect(
            segni, &QXYSeries::hovered, segni,
            [punti = avvisi[k].punti, suggerimenti = avvisi[k].suggerimenti](const QPointF& p, bool sopra) {
                if (!sopra) {
                    QToolTip::hideText();
                    return;
                }
                const qsizetype i = punti.indexOf(p);
                if (i >= 0) QToolTip::showText(QCursor::pos(), suggerimenti[i]);
            });
    }
    // A warning's text longer than its room in the legend is shown whole
    // under the pointer.
    chart->legend()->setShowToolTips(true);
    if (xMin <= xMax) {
        // A flat line still gets an axis of some height.
        const double marginX = xMax > xMin ? 0 : std::max(1.0, std::abs(xMin)) * 0.05;
        const double marginY = yMax > yMin ? (yMax - yMin) * 0.05 : std::max(1.0, std::abs(yMin)) * 0.05;
        asseX->setRange(xMin - marginX, xMax + marginX);
        asseY->setRange(yMin - marginY, yMax + marginY);
        asseX->applyNiceNumbers();
        asseY->applyNiceNumbers();
    }
    auto* vista = new QChartView(chart);
    vista->setRenderHint(QPainter::Antialiasing);
    vista->setFixedHeight(GraficiStudio::kAltezzaGrafico);
    return vista;
}

}  // namespace

GraficiStudio::GraficiStudio(QWidget* genitore) : GraficiDaModello(genitore) {
    auto* scorrimento = new QScrollArea(this);
    scorrimento->setWidgetResizable(true);
    scorrimento->setFrameShape(QFrame::NoFrame);
    contenuto_ = new QWidget;
    colonna_ = new QVBoxLayout(contenuto_);
    colonna_->setContentsMargins(0, 0, 0, 0);
    scorrimento->setWidget(contenuto_);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(scorrimento);
}

void GraficiStudio::ricostruisci() {
    while (QLayoutItem* voce = colonna_->takeAt(0)) {
        delete voce->widget();
        delete voce;
    }
    const auto* dati = finestra_ != nullptr ? dynamic_cast<const DatiStudio*>(finestra_->campi()) : nullptr;
    if (dati == nullptr || dati->grafici.empty()) {
        auto* vuoto =
            new QLabel(dati != nullptr && dati->tabella ? QStringLiteral("Nessun risultato scelto.")
                                                        : QStringLiteral("Premere «Calcola» per vedere i grafici."));
        vuoto->setAlignment(Qt::AlignCenter);
        colonna_->addWidget(vuoto);
        return;
    }
    const QLocale locale = localeNumeri(*s_);
    for (const GraficoMostrato& g : dati->grafici) colonna_->addWidget(grafico(g, locale));
    colonna_->addStretch();
}

QPixmap GraficiStudio::immagine() {
    // The column of charts is as tall as all of them (each has a fixed
    // height), whatever the scroll area shows of it.
    return contenuto_->grab();
}

}  // namespace depuris::ui
