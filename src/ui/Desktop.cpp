#include "ui/Desktop.h"

#include <QPixmap>

#include "ui/Moduli.h"
#include "ui/WidgetDisegnato.h"

namespace depuris::ui {

Desktop::Desktop(Stato& s) : s_(s) {
    s_.osservatore = [this](Finestra& f, Controllo* c, Proprieta p) { osserva(f, c, p); };
    s_.fineProgramma = [this] {
        if (suFine) suFine();
    };
    s_.salvaImmagine = [this](const Controllo& c, const std::string& percorso) { return salvaImmagine(c, percorso); };
}

Desktop::~Desktop() {
    s_.osservatore = nullptr;
    s_.fineProgramma = nullptr;
    s_.salvaImmagine = nullptr;
    for (auto& l : legatori_) delete l.data();
}

Legatore* Desktop::legatore(IdFinestra id) const { return legatori_[static_cast<size_t>(id)].data(); }

QWidget* Desktop::modulo(IdFinestra id) const {
    Legatore* l = legatore(id);
    return l != nullptr ? l->modulo() : nullptr;
}

bool Desktop::salvaImmagine(const Controllo& c, const std::string& percorso) const {
    Legatore* l = legatore(c.finestra().id());
    if (l == nullptr || &l->finestra() != &c.finestra()) return false;
    QObject* o = l->oggetto(c.nome());
    auto* w = qobject_cast<QWidget*>(o);
    if (w == nullptr) return false;
    QPixmap immagine;
    if (auto* d = dynamic_cast<WidgetDisegnato*>(o)) immagine = d->immagine();
    if (immagine.isNull()) immagine = w->grab();
    return immagine.save(QString::fromStdString(percorso), "PNG");
}

void Desktop::osserva(Finestra& f, Controllo* c, Proprieta p) {
    auto& slot = legatori_[static_cast<size_t>(f.id())];
    Legatore* l = slot.data();
    // A window closed and created again is a new window.
    if (l != nullptr && &l->finestra() != &f) l = nullptr;
    if (c == nullptr && p == Proprieta::mostrata && f.visibile() && l == nullptr) {
        // Forms are built when first shown: windows that only hold fields for
        // others cost nothing on the desktop.
        l = new Legatore(s_, f, creaModulo(f));
        slot = l;
    }
    if (c == nullptr && p == Proprieta::chiusa) {
        if (l != nullptr) l->stacca();
        slot = nullptr;
        return;
    }
    if (l != nullptr) l->aggiorna(c, p);
}

}  // namespace depuris::ui
