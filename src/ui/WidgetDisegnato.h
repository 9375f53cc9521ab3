#pragma once

// A widget that a form names for a control of the model and that draws
// itself (a promoted widget in Qt Designer): a chart, or the shapes and
// labels a window places in twips. The one binder recognises it, hands it its
// window and tells it of every change of that window; the widget forwards
// what the user does to the model, as the binder does for plain widgets.

#include <QPixmap>
#include <QWidget>

#include "core/Variabili.h"

namespace depuris::ui {

class WidgetDisegnato {
public:
    virtual ~WidgetDisegnato() = default;

    // From now on the widget shows the control `c` of the window `f`.
    virtual void lega(Stato& s, Finestra& f, Controllo& c) = 0;
    // The window was closed: nothing is forwarded any more.
    virtual void stacca() = 0;
    // A property of the window (control null) or of one of its controls changed.
    virtual void aggiorna(Controllo* c, Proprieta p) = 0;
    // Besides its own control, the controls of the window it draws; these
    // have no widget of their own in the form.
    virtual bool disegna(const Controllo& c) const = 0;
    // What a picture of the control holds, when more than the widget shows
    // (a scrolled content); null: the widget as shown.
    virtual QPixmap immagine() { return {}; }
};

// Charts drawn from what the window's model holds, built anew whenever their
// control's text changes (the model's word that a new set is there); they
// draw no other control of the window.
class GraficiDaModello : public QWidget, public WidgetDisegnato {
public:
    using QWidget::QWidget;

    void lega(Stato& s, Finestra& f, Controllo& c) override {
        s_ = &s;
        finestra_ = &f;
        area_ = &c;
        ricostruisci();
    }
    void stacca() override {
        s_ = nullptr;
        finestra_ = nullptr;
        area_ = nullptr;
    }
    void aggiorna(Controllo* c, Proprieta p) override {
        if (area_ != nullptr && c == area_ && p == Proprieta::testo) ricostruisci();
    }
    bool disegna(const Controllo&) const override { return false; }

protected:
    virtual void ricostruisci() = 0;

    Stato* s_ = nullptr;
    Finestra* finestra_ = nullptr;
    Controllo* area_ = nullptr;
};

}  // namespace depuris::ui
