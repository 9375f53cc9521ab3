#pragma once

// What the charts of the windows share: one colour per method, the numbers
// of their axes in the user's decimal mark, the compact chart that several
// share a tab or a legend with, and that legend, a line of rich text above
// them (inside a small chart its names were cut).

#include <QColor>
#include <QLocale>

class QChart;
class QLabel;
class QString;
class QValueAxis;

namespace depuris {
class Stato;
}

namespace depuris::ui {

// One colour per method, in the order of the window's tabs, in every chart.
inline const QColor kColori[] = {QColor(0, 90, 170), QColor(200, 100, 0), QColor(0, 140, 60)};

// The user's decimal mark on the axes, without digit grouping.
QLocale localeNumeri(const Stato& s);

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
