#include "ui/GraficiSettimana.h"

#include <QChart>
#include <QChartView>
#include <QGridLayout>
#include <QLabel>
#include <QLineSeries>
#include <QLocale>
#include <QScatterSeries>
#include <QValueAxis>
#include <algorithm>
#include <limits>

#include "ui/Grafici.h"
#include "windows/frmVerifica.h"

namespace depuris::ui {

namespace {

QString qs(const std::string& t) { return QString::fromStdString(t); }

const QColor kLimite(210, 0, 0);

QChartView* grafico(const std::array<SettimanaMetodo, 2>& w, const std::array<SettimanaMetodo, 2>* proposte,
                    size_t quale, const QLocale& locale) {
    // Six charts share the tab: small type and thin margins keep their
    // labels whole. One legend for all six above them: inside each chart its
    // names were cut.
    const auto [chart, asseX, asseY] = graficoCompatto();
    chart->setLocalizeNumbers(true);
    chart->setLocale(locale);
    asseX->setTitleText(QStringLiteral("Ore"));
    asseX->setLabelFormat(QStringLiteral("%.0f"));
    asseX->setTickCount(8);
    double xMax = 0, yMin = std::numeric_limits<double>::infinity(), yMax = -yMin;
    std::optional<double> limite;
    for (size_t m = 0; m < 2; ++m) {
        if (quale >= w[m].serie.size()) continue;
        const SerieSettimana& s = w[m].serie[quale];
        chart->setTitle(qs(s.grandezza) + QStringLiteral(" (") + qs(s.unita) + QStringLiteral(")") +
                        (s.imposto ? QStringLiteral(", imposti") : QString()));
        // The target of this very quantity, as the steady state compares it.
        limite = s.limite;
        auto* linea = new QLineSeries;
        linea->setName(qs(nomeMetodo(w[m].metodo)));
        linea->setPen(QPen(kColori[m], 2));
        QList<QPointF> punti;
        for (size_t i = 0; i < s.valori.size(); ++i) {
            punti.append(QPointF(w[m].ore[i], s.valori[i]));
            xMax = std::max(xMax, w[m].ore[i]);
            yMin = std::min(yMin, s.valori[i]);
            yMax = std::max(yMax, s.valori[i]);
        }
        linea->replace(punti);
        chart->addSeries(linea);
        linea->attachAxis(asseX);
        linea->attachAxis(asseY);
        // The proposal's plant through the same week, dotted in the method's colour.
        if (proposte != nullptr && quale < (*proposte)[m].serie.size()) {
            const SettimanaMetodo& pw = (*proposte)[m];
            const SerieSettimana& ps = pw.serie[quale];
            auto* proposta = new QLineSeries;
            proposta->setName(QStringLiteral("Proposta ") + qs(nomeMetodo(pw.metodo)));
            proposta->setPen(QPen(kColori[m], 1.5, Qt::DotLine));
            QList<QPointF> pp;
            for (size_t i = 0; i < ps.valori.size() && i < pw.ore.size(); ++i) {
                pp.append(QPointF(pw.ore[i], ps.valori[i]));
                xMax = std::max(xMax, pw.ore[i]);
                yMin = std::min(yMin, ps.valori[i]);
                yMax = std::max(yMax, ps.valori[i]);
            }
            proposta->replace(pp);
            chart->addSeries(proposta);
            proposta->attachAxis(asseX);
            proposta->attachAxis(asseY);
        }
        // The oxygen demand's peak, where the blowers must give most.
        if (quale == static_cast<size_t>(sOssigeno) && !s.valori.empty()) {
            const auto picco = std::max_element(s.valori.begin(), s.valori.end()) - s.valori.begin();
            auto* punta = new QScatterSeries;
            punta->setName(QStringLiteral("Punta ") + qs(nomeMetodo(w[m].metodo)));
            punta->setColor(kColori[m]);
            punta->setMarkerSize(8);
            punta->append(w[m].ore[static_cast<size_t>(picco)], s.valori[static_cast<size_t>(picco)]);
            chart->addSeries(punta);
            punta->attachAxis(asseX);
            punta->attachAxis(asseY);
        }
    }
    if (limite) {
        auto* linea = new QLineSeries;
        linea->setName(QStringLiteral("Limite di progetto"));
        linea->setPen(QPen(kLimite, 1.5, Qt::DashLine));
        linea->append(0, *limite);
        linea->append(xMax, *limite);
        chart->addSeries(linea);
        linea->attachAxis(asseX);
        linea->attachAxis(asseY);
        yMin = std::min(yMin, *limite);
        yMax = std::max(yMax, *limite);
    }
    if (yMin <= yMax) {
        // A series that hardly moves is drawn flat, not its rounding noise.
        const double margine = std::max((yMax - yMin) * 0.05, std::max(1.0, std::abs(yMax)) * 0.05);
        asseX->setRange(0, std::max(xMax, 1.0));
        asseY->setRange(std::max(0.0, yMin - margine), yMax + margine);
        asseY->applyNiceNumbers();
    }
    auto* vista = new QChartView(chart);
    vista->setRenderHint(QPainter::Antialiasing);
    return vista;
}

}  // namespace

GraficiSettimana::GraficiSettimana(QWidget* genitore) : GraficiDaModello(genitore) {
    griglia_ = new QGridLayout(this);
    griglia_->setContentsMargins(0, 0, 0, 0);
}

void GraficiSettimana::ricostruisci() {
    while (QLayoutItem* voce = griglia_->takeAt(0)) {
        delete voce->widget();
        delete voce;
    }
    const auto* dati = finestra_ != nullptr ? dynamic_cast<const DatiVerifica*>(finestra_->campi()) : nullptr;
    if (dati == nullptr || !dati->settimana) {
        auto* vuoto = new QLabel(QStringLiteral("Premere «Simula una settimana» per vedere i grafici."));
        vuoto->setAlignment(Qt::AlignCenter);
        griglia_->addWidget(vuoto, 0, 0);
        return;
    }
    const QLocale locale = localeNumeri(*s_);
    auto colore = [](const QColor& c) { return c.name(); };
    QString voci;
    for (size_t m = 0; m < 2; ++m)
        voci += QStringLiteral("<span style=\"color:%1\">&#9632;</span> %2 &nbsp;&nbsp; ")
                    .arg(colore(kColori[m]), qs(nomeMetodo((*dati->settimana)[m].metodo)).toHtmlEscaped());
    if (dati->settimanaProposte)
        voci += QStringLiteral("&#183;&#183;&#183; la proposta dello stesso metodo &nbsp;&nbsp; ");
    voci += QStringLiteral("<span style=\"color:%1\">&#8211; &#8211;</span> limite di progetto della stessa grandezza "
                           "&nbsp;&nbsp; &#9679; punta dell'ossigeno richiesto")
                .arg(colore(kLimite));
    griglia_->addWidget(etichettaLegenda(voci), 0, 0, 1, 3);
    // Three across, two down: each chart keeps its labels whole at 1366 × 768.
    for (int i = 0; i < kGraficiSettimana; ++i)
        griglia_->addWidget(grafico(*dati->settimana, dati->settimanaProposte ? &*dati->settimanaProposte : nullptr,
                                    static_cast<size_t>(kSerieGrafici[static_cast<size_t>(i)]), locale),
                            1 + i / 3, i % 3);
    griglia_->setRowStretch(0, 0);
    for (int r = 1; r <= 2; ++r) griglia_->setRowStretch(r, 1);
}

}  // namespace depuris::ui
