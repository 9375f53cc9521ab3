#pragma once

// The one binder between a window of the model and its Qt form. Widgets,
// actions and menus are found by their objectName, which is the name of the
// model's control. Model to widget: every property change reported by the
// state's observer is copied compare-then-set. Widget to model: only what the
// user does (edits, clicks, menu choices, tab choices, keys, pointer moves) is
// forwarded, and the widget is then synchronised from the model again, so a
// programmatic change never comes back as an edit. A widget of the form's own
// class that draws itself is handed its window (see WidgetDisegnato), and a
// field the model anchors to a line of a text is kept at that line's end.

#include <QObject>
#include <QPalette>
#include <QPointer>
#include <QWidget>
#include <memory>
#include <optional>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "core/Variabili.h"

class QEvent;

namespace depuris::ui {

// The kinds of widget a control can be bound to.
enum class TipoWidget {
    campo,
    testoMultiriga,
    etichetta,
    casella,
    opzione,
    pulsante,
    combo,
    schede,
    azione,
    menu,
    disegno,  // a widget that draws itself (see WidgetDisegnato)
    altro
};

// The kind of a widget, or nothing when no control of that type can be bound to it.
std::optional<TipoWidget> tipoWidget(const QObject* o, TipoControllo tipo);

// A colour of the model on the desktop: system colours from the palette.
QColor coloreQt(const Colore& c);

class WidgetDisegnato;

class Legatore : public QObject {
public:
    // Binds the form (owned from now on) to the window and shows the model's
    // state in it.
    Legatore(Stato& s, Finestra& f, std::unique_ptr<QWidget> modulo);
    ~Legatore() override;
    Legatore(const Legatore&) = delete;
    Legatore& operator=(const Legatore&) = delete;

    Finestra& finestra() const { return *finestra_; }
    QWidget* modulo() const { return modulo_; }
    // The widget, action or menu bound to a control (null when the form has none).
    QObject* oggetto(std::string_view nome) const;

    // A property of the window (control null) or of a control changed.
    void aggiorna(Controllo* c, Proprieta p);
    // The window was closed in the model: from now on nothing is forwarded,
    // and binder and form go at the next turn of the event loop.
    void stacca();

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    struct Legame {
        Controllo* c = nullptr;
        QObject* o = nullptr;
        TipoWidget tipo = TipoWidget::altro;
        QPalette palette;  // the form's own colours, for the model's default colours
        bool grassetto = false;
        bool riempito = false;
    };

    void lega(Controllo& c, QObject* o, TipoWidget tipo);
    void collegaSegnali(Legame& l);
    void sincronizza(Legame& l);
    void applica(Legame& l, Proprieta p);
    void applicaFinestra(Proprieta p);
    void applicaTesto(Legame& l);
    void applicaColore(Legame& l, bool sfondo);
    // Dimmed with the reason as tooltip: a result of an earlier input, or
    // one the model lists out of its method's range.
    void applicaAttenuazione(Legame& l);
    bool fuoriCampo(const Controllo& c) const;
    void mappaParti();
    void ancoraCampi();
    void posizionaAncorati(const Legame* testo);
    Legame* legameDi(QObject* o);
    bool tasto(Legame* l, QObject* o, QEvent* e);
    bool mouse(Legame* l, QObject* o, QEvent* e);
    void clicSfondo(QObject* o, QEvent* e);
    // After forwarding an event: false when the window was closed meanwhile.
    bool vivo() const { return vivo_; }

    Stato& s_;
    Finestra* finestra_;
    QWidget* modulo_;  // owned until stacca()
    QWidget* sfondo_;  // the window's background (central widget of a main window)
    std::vector<std::unique_ptr<Legame>> legami_;
    std::unordered_map<const Controllo*, Legame*> perControllo_;
    std::unordered_map<const QObject*, Legame*> perOggetto_;  // widgets and their unbound parts
    std::vector<WidgetDisegnato*> disegni_;                   // widgets that draw themselves
    // Fields that stand at the end of a line of a multi-line text.
    struct Ancoraggio {
        Legame* campo;
        Legame* testo;
    };
    std::vector<Ancoraggio> ancorati_;
    Legame* predefinito_ = nullptr;  // the button Enter presses
    Legame* annulla_ = nullptr;      // the button Esc presses
    bool vivo_ = true;
    bool impostando_ = false;    // the binder is writing into a widget
    bool posizionando_ = false;  // the binder is placing the fields on a text
    QPointer<QObject> premuto_;  // the control a left button went down on
    bool premutoSfondo_ = false;
    // The last mouse event forwarded: a parent sees the same event again
    // when a child lets it through.
    struct UltimoEvento {
        int tipo = 0;
        quint64 istante = 0;
        QPointF posizione;
    } ultimo_;
};

}  // namespace depuris::ui
