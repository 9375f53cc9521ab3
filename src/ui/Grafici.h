#pragma once

// What the charts of the windows share: one colour per method, the compact
// chart that several share a tab or a legend with, and that legend, a line
// of rich text above them (inside a small chart its names were cut).

#include <QColor>

class QChart;
class QLabel;
class QString;
class QValueAxis;

namespace depuris::ui {

// One colour per method, in the order of the window's tabs, in every chart.
inline const QColor kColori[] = {QColor(0, 90, 170), QColor(200, 100, 0), QColor(0, 140, 60)};

// A chart with small type (7 pt, its title 8 pt bold), thin margins, square
// corners and no legend of its own, its two value axes already added: x at
// the bottom, y on the left.
struct GraficoCompatto {
    QChart* chart;
    QValueAxis* asseX;
    QValueAxis* asseY;
};
GraficoCompatto graficoCompatto();

// The legend of compact charts: `voci` as rich text, named for the
// screenshots' decoration.
QLabel* etichettaLegenda(const QString& voci);

}  // namespace depuris::ui
