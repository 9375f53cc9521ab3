// The binder's road from the model to the widgets: each property of the
// window or of a control copied into its widget, compare-then-set.

#include "ui/Legatore.h"

#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QGraphicsOpacityEffect>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QRadioButton>
#include <QTabWidget>
#include <algorithm>

#include "ui/Aspetto.h"
#include "ui/TestoWidget.h"
#include "ui/WidgetDisegnato.h"

namespace depuris::ui {

namespace {

constexpr double kTwipPerPixel = 15.0;

bool sfondoRiempito(TipoWidget t) {
    return t == TipoWidget::etichetta || t == TipoWidget::altro || t == TipoWidget::casella || t == TipoWidget::opzione;
}

QPalette::ColorRole ruolo(TipoWidget t, bool sfondo) {
    switch (t) {
        case TipoWidget::campo:
        case TipoWidget::testoMultiriga:
        case TipoWidget::combo: return sfondo ? QPalette::Base : QPalette::Text;
        case TipoWidget::pulsante: return sfondo ? QPalette::Button : QPalette::ButtonText;
        default: return sfondo ? QPalette::Window : QPalette::WindowText;
    }
}

}  // namespace

void Legatore::applicaFinestra(Proprieta p) {
    switch (p) {
        case Proprieta::didascalia:
        case Proprieta::modificata: {
            // Qt's mark of a modified document: "*" where "[*]" stands.
            const bool modificata = finestra_->modificata();
            const QString t = qs(finestra_->didascalia()) + (modificata ? QStringLiteral("[*]") : QString());
            if (modulo_->windowTitle() != t) modulo_->setWindowTitle(t);
            if (modulo_->isWindowModified() != modificata) modulo_->setWindowModified(modificata);
            break;
        }
        case Proprieta::puntatore:
            if (finestra_->puntatoreAttesa())
                modulo_->setCursor(Qt::WaitCursor);
            else
                modulo_->unsetCursor();
            break;
        case Proprieta::mostrata:
            if (finestra_->visibile()) {
                modulo_->show();
                modulo_->raise();
                modulo_->activateWindow();
                if (finestra_->fuocoIniziale) {
                    if (auto* w = qobject_cast<QWidget*>(oggetto(finestra_->fuocoIniziale()))) w->setFocus();
                }
            } else {
                modulo_->hide();
            }
            break;
        case Proprieta::fuoriCampo:
            for (auto& l : legami_) applicaAttenuazione(*l);
            break;
        default: break;
    }
}

bool Legatore::fuoriCampo(const Controllo& c) const {
    // The design windows' results, as the last completed design left them.
    const std::vector<std::string>* fuori = finestra_->id() == IdFinestra::frmProgND    ? &s_.fuoriCampoND
                                            : finestra_->id() == IdFinestra::frmProgBOD ? &s_.fuoriCampoBOD
                                                                                        : nullptr;
    return fuori != nullptr && std::ranges::find(*fuori, c.nome()) != fuori->end();
}

void Legatore::applicaAttenuazione(Legame& l) {
    // A result left from an earlier input, or one outside its method's
    // range: dimmed over whatever colours the design gives the field, and
    // the tooltip says why.
    auto* w = qobject_cast<QWidget*>(l.o);
    if (w == nullptr) return;
    const Controllo& c = *l.c;
    const bool fuori = !c.superato() && fuoriCampo(c);
    const bool attenuato = c.superato() || fuori;
    if (attenuato != (w->graphicsEffect() != nullptr)) {
        if (attenuato) {
            auto* effetto = new QGraphicsOpacityEffect(w);
            effetto->setOpacity(0.4);
            w->setGraphicsEffect(effetto);
        } else {
            w->setGraphicsEffect(nullptr);
        }
    }
    const QString suggerimento = c.superato() ? QStringLiteral("Risultato riferito ai dati precedenti")
                                 : fuori      ? QStringLiteral("Risultato fuori dal campo di validità del metodo")
                                              : qs(c.suggerimento);
    if (w->toolTip() != suggerimento) w->setToolTip(suggerimento);
}

void Legatore::applicaTesto(Legame& l) {
    const Controllo& c = *l.c;
    switch (l.tipo) {
        case TipoWidget::campo: {
            auto* le = static_cast<QLineEdit*>(l.o);
            const QString t = qs(c.testo());
            if (le->text() == t) return;
            const bool fuoco = le->hasFocus();
            const int cursore = le->cursorPosition();
            le->setText(t);
            // A field being edited keeps its cursor where the user left it.
            if (fuoco) le->setCursorPosition(std::min(cursore, static_cast<int>(t.size())));
            return;
        }
        case TipoWidget::testoMultiriga: {
            const QString t = testoMultiriga(c.testo());
            if (testoMulti(l.o) == t) return;
            impostando_ = true;
            impostaTestoMulti(l.o, t);
            impostando_ = false;
            posizionaAncorati(&l);
            return;
        }
        case TipoWidget::etichetta: {
            // A picture keeps its picture.
            if (c.tipo() == TipoControllo::immagine) return;
            const QString t = qs(c.testo());
            if (auto* g = qobject_cast<QGroupBox*>(l.o)) {
                if (g->title() != t) g->setTitle(t);
            } else if (auto* lb = static_cast<QLabel*>(l.o); lb->text() != t) {
                lb->setText(t);
            }
            return;
        }
        case TipoWidget::casella:
        case TipoWidget::opzione:
        case TipoWidget::pulsante: {
            auto* b = static_cast<QAbstractButton*>(l.o);
            const QString t = qs(c.testo());
            if (b->text() != t) b->setText(t);
            return;
        }
        case TipoWidget::combo: {
            auto* cb = static_cast<QComboBox*>(l.o);
            const QString t = qs(c.testo());
            if (cb->currentText() == t) return;
            if (cb->isEditable())
                cb->setEditText(t);
            else
                cb->setCurrentText(t);
            return;
        }
        case TipoWidget::azione: {
            auto* a = static_cast<QAction*>(l.o);
            const QString t = qs(c.testo());
            if (!a->isSeparator() && a->text() != t) a->setText(t);
            return;
        }
        case TipoWidget::menu: {
            auto* m = static_cast<QMenu*>(l.o);
            const QString t = qs(c.testo());
            if (m->title() != t) m->setTitle(t);
            return;
        }
        default: return;
    }
}

void Legatore::applicaColore(Legame& l, bool sfondo) {
    auto* w = qobject_cast<QWidget*>(l.o);
    if (w == nullptr || l.tipo == TipoWidget::schede) return;
    const Colore& c = sfondo ? l.c->sfondo() : l.c->coloreTesto();
    const Colore predefinito = sfondo ? colori::sfondoFinestra : colori::testoFinestra;
    const QPalette::ColorRole r = ruolo(l.tipo, sfondo);
    QPalette p = w->palette();
    bool riempi = l.riempito;
    if (c == predefinito) {
        // The model's default colour: the form's own.
        for (auto g : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
            p.setBrush(g, r, l.palette.brush(g, r));
    } else {
        const QColor q = coloreQt(c);
        p.setColor(QPalette::Active, r, q);
        p.setColor(QPalette::Inactive, r, q);
        // Disabled text stays grey; a background is the same enabled or not.
        if (sfondo) p.setColor(QPalette::Disabled, r, q);
        riempi = true;
    }
    if (sfondo && sfondoRiempito(l.tipo) && w->autoFillBackground() != riempi) w->setAutoFillBackground(riempi);
    // The model's colours, shown so that their text reads (navy on the
    // warning red is too dark): the text takes the nearest legible colour.
    const QPalette::ColorRole rTesto = ruolo(l.tipo, false), rSfondo = ruolo(l.tipo, true);
    const Colore& testo = l.c->coloreTesto();
    for (auto g : {QPalette::Active, QPalette::Inactive}) {
        const QColor voluto = testo == colori::testoFinestra ? l.palette.color(g, rTesto) : coloreQt(testo);
        const QColor leggibile = coloreLeggibile(voluto, p.color(g, rSfondo));
        if (p.color(g, rTesto) != leggibile) p.setColor(g, rTesto, leggibile);
    }
    if (p != w->palette()) w->setPalette(p);
}

void Legatore::applica(Legame& l, Proprieta p) {
    const Controllo& c = *l.c;
    auto* w = qobject_cast<QWidget*>(l.o);
    switch (p) {
        case Proprieta::testo: applicaTesto(l); return;
        case Proprieta::sfondo: applicaColore(l, true); return;
        case Proprieta::coloreTesto: applicaColore(l, false); return;
        case Proprieta::grassetto: {
            if (w == nullptr) return;
            const bool grassetto = c.grassetto() || l.grassetto;
            QFont f = w->font();
            if (f.bold() == grassetto) return;
            f.setBold(grassetto);
            w->setFont(f);
            return;
        }
        case Proprieta::bloccato:
            if (l.tipo == TipoWidget::campo) {
                auto* le = static_cast<QLineEdit*>(l.o);
                if (le->isReadOnly() != c.bloccato()) le->setReadOnly(c.bloccato());
            } else if (l.tipo == TipoWidget::testoMultiriga) {
                if (soloLetturaMulti(l.o) != c.bloccato()) impostaSoloLetturaMulti(l.o, c.bloccato());
            }
            return;
        case Proprieta::visibile:
            if (auto* a = qobject_cast<QAction*>(l.o)) {
                if (a->isVisible() != c.visibile()) a->setVisible(c.visibile());
            } else if (auto* m = qobject_cast<QMenu*>(l.o)) {
                if (m->menuAction()->isVisible() != c.visibile()) m->menuAction()->setVisible(c.visibile());
            } else if (w != nullptr && w->isHidden() == c.visibile()) {
                w->setHidden(!c.visibile());
            }
            return;
        case Proprieta::abilitato:
            if (auto* a = qobject_cast<QAction*>(l.o)) {
                if (a->isEnabled() != c.abilitato()) a->setEnabled(c.abilitato());
            } else if (auto* m = qobject_cast<QMenu*>(l.o)) {
                if (m->menuAction()->isEnabled() != c.abilitato()) m->menuAction()->setEnabled(c.abilitato());
            } else if (w != nullptr && w->isEnabled() != c.abilitato()) {
                w->setEnabled(c.abilitato());
            }
            return;
        case Proprieta::selezionato:
            if (l.tipo == TipoWidget::azione) {
                // Only a checked item shows a mark.
                auto* a = static_cast<QAction*>(l.o);
                if (a->isCheckable() != c.selezionato()) a->setCheckable(c.selezionato());
                if (a->isChecked() != c.selezionato()) a->setChecked(c.selezionato());
            } else if (l.tipo == TipoWidget::casella || l.tipo == TipoWidget::opzione) {
                auto* b = static_cast<QAbstractButton*>(l.o);
                if (b->isChecked() != c.selezionato()) b->setChecked(c.selezionato());
            }
            return;
        case Proprieta::scheda:
            if (l.tipo == TipoWidget::schede) {
                auto* tw = static_cast<QTabWidget*>(l.o);
                if (tw->currentIndex() == c.scheda()) return;
                impostando_ = true;
                tw->setCurrentIndex(c.scheda());
                impostando_ = false;
            }
            return;
        case Proprieta::superato: applicaAttenuazione(l); return;
        case Proprieta::geometria:
            if (w != nullptr) {
                const QRect r(qRound(c.sinistra() / kTwipPerPixel), qRound(c.alto() / kTwipPerPixel),
                              qRound(c.larghezza() / kTwipPerPixel), qRound(c.altezza() / kTwipPerPixel));
                if (w->geometry() != r) w->setGeometry(r);
            }
            return;
        default: return;
    }
}

}  // namespace depuris::ui
