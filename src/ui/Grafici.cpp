#include "ui/Grafici.h"

#include <QChart>
#include <QLabel>
#include <QValueAxis>

#include "core/Variabili.h"

namespace depuris::ui {

QLocale localeNumeri(const Stato& s) {
    QLocale l = s.reg.marca() == ',' ? QLocale(QLocale::Italian, QLocale::Italy) : QLocale::c();
    l.setNumberOptions(QLocale::OmitGroupSeparator);
    return l;
}

GraficoCompatto graficoCompatto() {
    auto* chart = new QChart;
    chart->setMargins(QMargins(2, 2, 2, 2));
    chart->setBackgroundRoundness(0);
    chart->legend()->hide();
    QFont piccolo = chart->font();
    piccolo.setPointSizeF(7);
    QFont titolo = piccolo;
    titolo.setPointSizeF(8);
    titolo.setBold(true);
    chart->setTitleFont(titolo);
    auto* asseX = new QValueAxis;
    auto* asseY = new QValueAxis;
    for (QValueAxis* a : {asseX, asseY}) {
        a->setLabelsFont(piccolo);
        a->setTitleFont(piccolo);
    }
    chart->addAxis(asseX, Qt::AlignBottom);
    chart->addAxis(asseY, Qt::AlignLeft);
    return {chart, asseX, asseY};
}

QLabel* etichettaLegenda(const QString& voci) {
    auto* legenda = new QLabel(voci);
    legenda->setObjectName(QStringLiteral("deco_legenda"));
    legenda->setTextFormat(Qt::RichText);
    return legenda;
}

}  // namespace depuris::ui
