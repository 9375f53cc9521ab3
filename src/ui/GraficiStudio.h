#pragma once

// The charts of a parametric study (Qt Charts): one line chart per result the
// window shows, one line per method broken where a value did not complete,
// the points that raise a warning marked, stacked in a scrolling column. It
// draws what the window's model holds (DatiStudio) and is told of a new set
// through its control; it computes nothing.

#include <QLocale>
#include <QWidget>

#include "ui/WidgetDisegnato.h"

class QVBoxLayout;

namespace depuris::ui {

class GraficiStudio : public QWidget, public WidgetDisegnato {
public:
    explicit GraficiStudio(QWidget* genitore = nullptr);

    void lega(Stato& s, Finestra& f, Controllo& c) override;
    void stacca() override;
    void aggiorna(Controllo* c, Proprieta p) override;
    bool disegna(const Controllo&) const override { return false; }
    // Every chart, also those scrolled out of sight.
    QPixmap immagine() override;

    // Height of one chart, in logical pixels.
    static constexpr int kAltezzaGrafico = 260;

private:
    void ricostruisci();

    Stato* s_ = nullptr;
    Finestra* finestra_ = nullptr;
    Controllo* area_ = nullptr;
    QWidget* contenuto_;
    QVBoxLayout* colonna_;
};

}  // namespace depuris::ui
