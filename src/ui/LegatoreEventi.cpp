// The binder's road from the user to the model: keys, mouse and drops on
// the window's widgets, forwarded as the model's events.

#include "ui/Legatore.h"

#include <QAbstractScrollArea>
#include <QDropEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QTimer>
#include <QUrl>

#include "core/Separatore.h"
#include "ui/TestoWidget.h"
#include "ui/WidgetDisegnato.h"
#include "windows/Finestre.h"

namespace depuris::ui {

namespace {

// A click reaches the model from the mouse for these; buttons, lists, tabs
// and menus report their own clicks through their signals.
bool clicDalMouse(TipoWidget t) {
    return t == TipoWidget::campo || t == TipoWidget::testoMultiriga || t == TipoWidget::etichetta ||
           t == TipoWidget::altro;
}

// The one project file a drag carries, or nothing.
QString progettoTrascinato(const QMimeData* dati) {
    if (dati == nullptr || !dati->hasUrls() || dati->urls().size() != 1) return {};
    const QUrl url = dati->urls().constFirst();
    if (!url.isLocalFile()) return {};
    const QString percorso = url.toLocalFile();
    if (!percorso.endsWith(QLatin1String(".drs"), Qt::CaseInsensitive)) return {};
    return percorso;
}

}  // namespace

bool Legatore::eventFilter(QObject* o, QEvent* e) {
    if (!vivo_) return false;
    const QEvent::Type t = e->type();
    if ((t == QEvent::DragEnter || t == QEvent::DragMove || t == QEvent::Drop) && finestra_->suFileRilasciato) {
        auto* d = static_cast<QDropEvent*>(e);
        const QString percorso = progettoTrascinato(d->mimeData());
        if (percorso.isEmpty()) return false;
        d->setDropAction(Qt::CopyAction);
        d->accept();
        // After the drop has ended: opening may ask or tell the user something.
        if (t == QEvent::Drop)
            QTimer::singleShot(0, this, [this, percorso] {
                if (vivo_) finestra_->esegui(finestra_->suFileRilasciato, percorso.toStdString());
            });
        return true;
    }
    if (o == modulo_ && t == QEvent::Close) {
        // What the close box does is the model's business.
        e->ignore();
        s_.chiusuraRichiesta(finestra_->id());
        return true;
    }
    if ((t == QEvent::Resize || t == QEvent::Show) && !ancorati_.empty()) {
        // A text's page changed its width: its lines wrap anew.
        for (const Ancoraggio& a : ancorati_) {
            if (static_cast<QAbstractScrollArea*>(a.testo->o)->viewport() == o) {
                posizionaAncorati(a.testo);
                break;
            }
        }
        return false;
    }
    if (t != QEvent::KeyPress && t != QEvent::MouseMove && t != QEvent::MouseButtonPress &&
        t != QEvent::MouseButtonDblClick && t != QEvent::MouseButtonRelease)
        return false;
    if (o == sfondo_) {
        clicSfondo(o, e);
        return false;
    }
    Legame* l = legameDi(o);
    if (t == QEvent::KeyPress) return tasto(l, o, e);
    if (l == nullptr) return false;
    return mouse(l, o, e);
}

bool Legatore::tasto(Legame* l, QObject* o, QEvent* e) {
    auto* k = static_cast<QKeyEvent*>(e);
    QPointer<Legatore> io(this);
    const int tasto = k->key();
    Controllo* fuoco = l != nullptr ? l->c : nullptr;
    if (tasto == Qt::Key_Escape) {
        // What Esc does is the model's; it is never a key of the widget's own.
        premiTasto(s_, *finestra_, fuoco, Tasto::esc);
        return true;
    }
    const bool invio = tasto == Qt::Key_Return || tasto == Qt::Key_Enter;
    if ((invio || tasto == Qt::Key_Space) && k->modifiers() == Qt::NoModifier) {
        if (premiTasto(s_, *finestra_, fuoco, invio ? Tasto::invio : Tasto::spazio)) return true;
    }
    if (invio) {
        if (l != nullptr && l->tipo == TipoWidget::pulsante && l->o == o) {
            l->c->clic();
            return true;
        }
        if (l != nullptr && l->tipo == TipoWidget::testoMultiriga) return false;
        // Enter presses the default button, if the window has one, and
        // nothing else: a dialog must not pick a button of its own.
        if (predefinito_ != nullptr) predefinito_->c->clic();
        return true;
    }
    const QString testo = k->text();
    for (char32_t ch : testo.toUcs4()) {
        if (ch < 0x20 || ch == 0x7f) continue;
        // The decimal-separator filter may show a message: the window may be
        // gone when it returns.
        if (!filtroTasto(s_, *finestra_, l != nullptr ? l->c : nullptr, ch)) return true;
        if (!io || !vivo_) return true;
    }
    return false;
}

bool Legatore::mouse(Legame* l, QObject*, QEvent* e) {
    auto* m = static_cast<QMouseEvent*>(e);
    // A parent sees an event its child let through: once is enough.
    if (ultimo_.tipo == static_cast<int>(m->type()) && ultimo_.istante == m->timestamp() &&
        ultimo_.posizione == m->globalPosition())
        return false;
    ultimo_ = {static_cast<int>(m->type()), m->timestamp(), m->globalPosition()};
    switch (m->type()) {
        case QEvent::MouseMove:
            if (l->c->suMovimentoMouse) l->c->movimentoMouse();
            return false;
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
            if (m->button() == Qt::LeftButton) premuto_ = l->o;
            return false;
        case QEvent::MouseButtonRelease: {
            if (m->button() != Qt::LeftButton || premuto_ != l->o || !clicDalMouse(l->tipo)) return false;
            premuto_ = nullptr;
            auto* w = static_cast<QWidget*>(l->o);
            if (w->rect().contains(w->mapFromGlobal(m->globalPosition().toPoint()))) l->c->clic();
            return false;
        }
        default: return false;
    }
}

void Legatore::clicSfondo(QObject* o, QEvent* e) {
    if (e->type() == QEvent::KeyPress) return;
    auto* m = static_cast<QMouseEvent*>(e);
    auto* w = static_cast<QWidget*>(o);
    // Only the background itself, not a caption or frame on it.
    const bool suSfondo = w->childAt(m->position().toPoint()) == nullptr;
    switch (m->type()) {
        case QEvent::MouseMove:
            if (suSfondo) finestra_->esegui(finestra_->suMovimentoMouseSfondo);
            return;
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
            // A press that a child let through is not on the background.
            if (m->button() == Qt::LeftButton) premutoSfondo_ = suSfondo;
            return;
        case QEvent::MouseButtonRelease:
            if (m->button() == Qt::LeftButton && suSfondo && premutoSfondo_) {
                premutoSfondo_ = false;
                finestra_->esegui(finestra_->suClicSfondo);
            }
            return;
        default: return;
    }
}

}  // namespace depuris::ui
