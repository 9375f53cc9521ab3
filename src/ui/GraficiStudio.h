#pragma once

// The charts of a parametric study (Qt Charts): one line chart per result the
// window shows, one line per method (its colour the same in every chart)
// broken where a value did not complete, the points that raise a warning
// marked on their method's line, one set of marks and legend entry per
// warning text, each point's warnings under the pointer; stacked in a
// scrolling column. It draws what the window's model holds (DatiStudio) and
// is told of a new set through its control; it computes nothing.

#include <QLocale>

#include "ui/WidgetDisegnato.h"

class QVBoxLayout;

namespace depuris::ui {

class GraficiStudio : public GraficiDaModello {
public:
    explicit GraficiStudio(QWidget* genitore = nullptr);

    // Every chart, also those scrolled out of sight.
    QPixmap immagine() override;

    // Height of one chart, in logical pixels.
    static constexpr int kAltezzaGrafico = 260;

private:
    void ricostruisci() override;

    QWidget* contenuto_;
    QVBoxLayout* colonna_;
};

}  // namespace depuris::ui
