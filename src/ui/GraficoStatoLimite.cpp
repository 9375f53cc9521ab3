#include "ui/GraficoStatoLimite.h"

#include <QChart>
#include <QChartView>
#include <QLabel>
#include <QLineSeries>
#include <QScatterSeries>
#include <QValueAxis>
#include <QVBoxLayout>
#include <algorithm>

#include "ui/Grafici.h"
#include "windows/frmSedimentatore.h"

namespace depuris::ui {

namespace {

QLineSeries* linea(const QString& nome, const QPen& penna) {
    auto* l = new QLineSeries;
    l->setName(nome);
    l->setPen(penna);
    return l;
}

}  // namespace

GraficoStatoLimite::GraficoStatoLimite(QWidget* genitore) : GraficiDaModello(genitore) {
    colonna_ = new QVBoxLayout(this);
    colonna_->setContentsMargins(0, 0, 0, 0);
}

void GraficoStatoLimite::ricostruisci() {
    while (QLayoutItem* voce = colonna_->takeAt(0)) {
        delete voce->widget();
        delete voce;
    }
    const auto* d = finestra_ != nullptr ? dynamic_cast<const DatiSedimentatore*>(finestra_->campi()) : nullptr;
    const RisultatoSedimentatore* primo = nullptr;
    if (d != nullptr)
        for (const SedimentatoreMetodo& m : d->metodi)
            if (m.risultato && primo == nullptr) primo = &*m.risultato;
    if (primo == nullptr) {
        auto* vuoto = new QLabel(QStringLiteral("Nessun risultato da disegnare."));
        vuoto->setAlignment(Qt::AlignCenter);
        colonna_->addWidget(vuoto);
        return;
    }
    // One line of legend above the chart: inside it the names were cut.
    const auto [chart, asseX, asseY] = graficoCompatto();
    chart->setTitle(QStringLiteral("Analisi dello stato limite alla punta (SVI %1 ml/g)").arg(d->ingressi.SVI));
    asseX->setTitleText(QStringLiteral("Solidi sospesi (kg/m³)"));
    asseY->setTitleText(QStringLiteral("Flusso di solidi (kg/(m²·h))"));

    // As far as the furthest underflow, and past the curve's peak at 1/k.
    const Vesilind& v = primo->vesilind;
    double xMax = 3 / v.k, yMax = v.flusso(1 / v.k);
    for (const SedimentatoreMetodo& m : d->metodi) {
        if (!m.risultato) continue;
        const RisultatoSedimentatore& r = *m.risultato;
        xMax = std::max(xMax, 1.1 * r.caricoSolidiPunta / r.velocitaSottoflusso);
        yMax = std::max(yMax, 1.1 * r.caricoSolidiPunta);
    }
    auto attacca = [&](QAbstractSeries* serie) {
        chart->addSeries(serie);
        serie->attachAxis(asseX);
        serie->attachAxis(asseY);
    };
    asseX->setRange(0, xMax);
    asseY->setRange(0, yMax);
    asseX->applyNiceNumbers();
    asseY->applyNiceNumbers();
    // The curve across the whole axis.
    const double xFine = asseX->max();
    QLineSeries* curva = linea(QStringLiteral("Flusso di sedimentazione"), QPen(Qt::black, 2));
    for (int i = 0; i <= 200; ++i) {
        const double X = xFine * i / 200;
        curva->append(X, v.flusso(X));
    }
    attacca(curva);
    for (size_t i = 0; i < 2; ++i) {
        const SedimentatoreMetodo& m = d->metodi[i];
        if (!m.risultato) continue;
        const RisultatoSedimentatore& r = *m.risultato;
        const QString nome = QString::fromStdString(nomeMetodo(m.metodo));
        const double X = m.carico.X, Xu = r.caricoSolidiPunta / r.velocitaSottoflusso;
        QLineSeries* sfioro = linea(QStringLiteral("Sfioro ") + nome, QPen(kColori[i], 1.5, Qt::DashLine));
        const double xSfioro = std::min(xFine, asseY->max() / std::max(r.caricoIdraulicoPunta, 1e-9));
        sfioro->append(0, 0);
        sfioro->append(xSfioro, r.caricoIdraulicoPunta * xSfioro);
        attacca(sfioro);
        QLineSeries* sotto = linea(QStringLiteral("Sottoflusso ") + nome, QPen(kColori[i], 1.5));
        sotto->append(0, r.caricoSolidiPunta);
        sotto->append(Xu, 0);
        attacca(sotto);
        auto* punto = new QScatterSeries;
        punto->setName(QStringLiteral("Stato limite ") + nome);
        punto->setColor(kColori[i]);
        punto->setMarkerSize(9);
        punto->append(X, r.caricoIdraulicoPunta * X);
        attacca(punto);
    }
    QString voci = QStringLiteral("<span style=\"color:black\">&#9644;</span> flusso di sedimentazione");
    for (size_t i = 0; i < 2; ++i)
        if (d->metodi[i].risultato)
            voci += QStringLiteral(" &nbsp; <span style=\"color:%1\">&#9632;</span> %2")
                        .arg(kColori[i].name(), QString::fromStdString(nomeMetodo(d->metodi[i].metodo)).toHtmlEscaped());
    voci += QStringLiteral("<br>tratteggio: linea di sfioro &nbsp; continua: linea di sottoflusso &nbsp; &#9679; stato limite");
    QLabel* legenda = etichettaLegenda(voci);
    legenda->setWordWrap(true);
    QFont f = legenda->font();
    f.setPointSizeF(7.5);
    legenda->setFont(f);
    colonna_->addWidget(legenda);
    auto* vista = new QChartView(chart);
    vista->setRenderHint(QPainter::Antialiasing);
    colonna_->addWidget(vista, 1);
}

}  // namespace depuris::ui
