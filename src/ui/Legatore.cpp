// The binder: binding each control to its widget, action or menu, the
// widgets' own signals, and what follows each change. The road from the model
// to the widgets is in LegatoreApplica.cpp, the user's keys and mouse in
// LegatoreEventi.cpp.

#include "ui/Legatore.h"

#include <QAbstractButton>
#include <QAbstractTextDocumentLayout>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QPlainTextEdit>
#include <QProxyStyle>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QShortcut>
#include <QStyleOptionTab>
#include <QTabBar>
#include <QTabWidget>
#include <QTextBlock>
#include <QTextEdit>
#include <algorithm>

#include "core/Separatore.h"
#include "ui/Aspetto.h"
#include "ui/TestoWidget.h"
#include "ui/WidgetDisegnato.h"
#include "windows/Finestre.h"

namespace depuris::ui {

namespace {

// Characters of a text as the model counts them (a line break is two).
qsizetype caratteri(const std::string& t) {
    return std::count_if(t.begin(), t.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; });
}

// The keys of a menu item: the platform's own where Qt knows the command
// (KDE, GNOME and Windows differ for some), else the model's.
QList<QKeySequence> tastiVoce(const std::string& scorciatoia) {
    static const std::pair<const char*, QKeySequence::StandardKey> kStandard[] = {
        {"Ctrl+O", QKeySequence::Open},  {"Ctrl+S", QKeySequence::Save}, {"Ctrl+Shift+S", QKeySequence::SaveAs},
        {"Ctrl+P", QKeySequence::Print}, {"Ctrl+Q", QKeySequence::Quit}, {"F1", QKeySequence::HelpContents},
        {"Ctrl+F", QKeySequence::Find},  {"Esc", QKeySequence::Cancel},
    };
    const QKeySequence proprio(qs(scorciatoia), QKeySequence::PortableText);
    for (const auto& [testo, standard] : kStandard) {
        if (scorciatoia != testo) continue;
        QList<QKeySequence> tasti = QKeySequence::keyBindings(standard);
        // The model's key first, so that the menu shows it.
        tasti.removeAll(proprio);
        tasti.prepend(proprio);
        return tasti;
    }
    return {proprio};
}

// A tab bar beside its pages (West) with its captions written across, as a
// list: the twelve help pages of a constants window fit there uncut.
class SchedeInElenco : public QProxyStyle {
public:
    QSize sizeFromContents(ContentsType tipo, const QStyleOption* o, const QSize& contenuto,
                           const QWidget* w) const override {
        QSize s = QProxyStyle::sizeFromContents(tipo, o, contenuto, w);
        if (tipo == CT_TabBarTab) s.transpose();
        return s;
    }
    void drawControl(ControlElement elemento, const QStyleOption* o, QPainter* p, const QWidget* w) const override {
        if (elemento == CE_TabBarTabLabel) {
            if (const auto* scheda = qstyleoption_cast<const QStyleOptionTab*>(o)) {
                QStyleOptionTab orizzontale(*scheda);
                orizzontale.shape = QTabBar::RoundedNorth;
                QProxyStyle::drawControl(elemento, &orizzontale, p, w);
                return;
            }
        }
        QProxyStyle::drawControl(elemento, o, p, w);
    }
};

std::string didascaliaAccessibile(const Controllo& c) {
    std::string d = c.etichetta.empty() ? c.nome() : c.etichetta;
    if (!c.unita.empty()) d += " (" + c.unita + ")";
    return d;
}

}  // namespace

QColor coloreQt(const Colore& c) {
    const QPalette sistema = QApplication::palette();
    switch (c.sistema) {
        case Colore::Sistema::nessuno: return QColor(c.r, c.g, c.b);
        case Colore::Sistema::sfondoFinestra: return sistema.color(QPalette::Base);
        case Colore::Sistema::testoFinestra: return sistema.color(QPalette::Text);
        case Colore::Sistema::facciaPulsante: return sistema.color(QPalette::Button);
        case Colore::Sistema::testoDisabilitato:
        case Colore::Sistema::testoDidascaliaInattiva: return sistema.color(QPalette::Disabled, QPalette::Text);
    }
    return {};
}

std::optional<TipoWidget> tipoWidget(const QObject* o, TipoControllo tipo) {
    switch (tipo) {
        case TipoControllo::testo:
            if (qobject_cast<const QLineEdit*>(o)) return TipoWidget::campo;
            if (qobject_cast<const QPlainTextEdit*>(o) || qobject_cast<const QTextEdit*>(o))
                return TipoWidget::testoMultiriga;
            return std::nullopt;
        case TipoControllo::etichetta:
            // A label, or the caption of a frame.
            if (qobject_cast<const QLabel*>(o) || qobject_cast<const QGroupBox*>(o)) return TipoWidget::etichetta;
            return std::nullopt;
        case TipoControllo::immagine:
            if (qobject_cast<const QLabel*>(o)) return TipoWidget::etichetta;
            return std::nullopt;
        case TipoControllo::forma:
            if (qobject_cast<const QLabel*>(o)) return TipoWidget::etichetta;
            if (o->isWidgetType() && !qobject_cast<const QAbstractButton*>(o)) return TipoWidget::altro;
            return std::nullopt;
        case TipoControllo::casella:
            if (qobject_cast<const QCheckBox*>(o)) return TipoWidget::casella;
            return std::nullopt;
        case TipoControllo::opzione:
            if (qobject_cast<const QRadioButton*>(o)) return TipoWidget::opzione;
            if (auto* b = qobject_cast<const QAbstractButton*>(o); b && b->isCheckable()) return TipoWidget::opzione;
            return std::nullopt;
        case TipoControllo::pulsante:
            if (qobject_cast<const QPushButton*>(o)) return TipoWidget::pulsante;
            return std::nullopt;
        case TipoControllo::combo:
            if (qobject_cast<const QComboBox*>(o)) return TipoWidget::combo;
            return std::nullopt;
        case TipoControllo::schede:
            if (qobject_cast<const QTabWidget*>(o)) return TipoWidget::schede;
            return std::nullopt;
        case TipoControllo::voceMenu:
            if (qobject_cast<const QAction*>(o)) return TipoWidget::azione;
            return std::nullopt;
        case TipoControllo::menu:
            if (qobject_cast<const QMenu*>(o)) return TipoWidget::menu;
            return std::nullopt;
        case TipoControllo::disegno:
            if (dynamic_cast<const WidgetDisegnato*>(o) != nullptr) return TipoWidget::disegno;
            return std::nullopt;
    }
    return std::nullopt;
}

Legatore::Legatore(Stato& s, Finestra& f, std::unique_ptr<QWidget> modulo)
    : s_(s), finestra_(&f), modulo_(modulo.release()), sfondo_(modulo_) {
    if (auto* mw = qobject_cast<QMainWindow*>(modulo_); mw != nullptr && mw->centralWidget() != nullptr)
        sfondo_ = mw->centralWidget();

    QHash<QString, QObject*> perNome;
    for (QObject* o : modulo_->findChildren<QObject*>())
        if (!o->objectName().isEmpty()) perNome.insert(o->objectName(), o);
    for (const auto& c : f.controlli()) {
        QObject* o = perNome.value(qs(c->nome()));
        if (o == nullptr) continue;
        // A widget of the wrong kind stays unbound: the forms' test names it.
        if (auto tipo = tipoWidget(o, c->tipo())) lega(*c, o, *tipo);
    }
    mappaParti();
    ancoraCampi();

    if (f.suFileRilasciato) modulo_->setAcceptDrops(true);
    // F1 opens the guide at this window's section, unless a menu item of the
    // window already takes the key.
    const bool f1 =
        std::any_of(f.controlli().begin(), f.controlli().end(), [](const auto& c) { return c->scorciatoia == "F1"; });
    if (!f1) {
        auto* guida = new QShortcut(QKeySequence(QKeySequence::HelpContents), modulo_);
        guida->setContext(Qt::WindowShortcut);
        connect(guida, &QShortcut::activated, this, [this] {
            if (vivo_) apriGuida(s_, finestra_->id());
        });
    }
    // A window of fixed size has nothing to maximise.
    if (modulo_->minimumSize() == modulo_->maximumSize()) modulo_->setWindowFlag(Qt::WindowMaximizeButtonHint, false);
    modulo_->installEventFilter(this);
    if (sfondo_ != modulo_) sfondo_->installEventFilter(this);
    if (f.suMovimentoMouseSfondo) sfondo_->setMouseTracking(true);
    QPalette p = modulo_->palette();
    p.setColor(QPalette::Window, coloreQt(f.sfondo()));
    modulo_->setPalette(p);
    applicaFinestra(Proprieta::didascalia);
    applicaFinestra(Proprieta::puntatore);
    for (auto& l : legami_) sincronizza(*l);
}

Legatore::~Legatore() {
    vivo_ = false;
    delete modulo_;
}

QObject* Legatore::oggetto(std::string_view nome) const {
    for (const auto& l : legami_)
        if (l->c->nome() == nome) return l->o;
    return nullptr;
}

void Legatore::lega(Controllo& c, QObject* o, TipoWidget tipo) {
    auto l = std::make_unique<Legame>();
    l->c = &c;
    l->o = o;
    l->tipo = tipo;
    if (auto* w = qobject_cast<QWidget*>(o)) {
        l->palette = w->palette();
        l->grassetto = w->font().bold();
        l->riempito = w->autoFillBackground();
        // A menu's keys are its own: no decimal filter while choosing an item.
        if (tipo != TipoWidget::menu) w->installEventFilter(this);
        if (c.suMovimentoMouse) w->setMouseTracking(true);
        // Screen readers and desktop test tools find every control by name;
        // fields are read out with their caption and unit.
        w->setAccessibleDescription(qs(c.nome()));
        if (tipo == TipoWidget::campo || tipo == TipoWidget::testoMultiriga || tipo == TipoWidget::combo)
            w->setAccessibleName(qs(didascaliaAccessibile(c)));
        if (!c.suggerimento.empty()) w->setToolTip(qs(c.suggerimento));
        // A picture that opens a window takes the keyboard, as a field does.
        if (c.tipo() == TipoControllo::immagine && c.attivabile()) w->setFocusPolicy(Qt::StrongFocus);
    }
    switch (tipo) {
        case TipoWidget::campo: {
            auto* le = static_cast<QLineEdit*>(o);
            if (c.allineatoDestra) le->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
            if (c.lunghezzaMassima > 0) le->setMaxLength(c.lunghezzaMassima);
            break;
        }
        case TipoWidget::etichetta:
            // Model texts are plain text, never markup.
            if (auto* lb = qobject_cast<QLabel*>(o)) lb->setTextFormat(Qt::PlainText);
            break;
        case TipoWidget::pulsante:
            // Enter presses the model's default button only.
            static_cast<QPushButton*>(o)->setAutoDefault(false);
            static_cast<QPushButton*>(o)->setDefault(c.predefinito);
            break;
        case TipoWidget::disegno: {
            auto* d = dynamic_cast<WidgetDisegnato*>(o);
            d->lega(s_, *finestra_, c);
            disegni_.push_back(d);
            break;
        }
        case TipoWidget::opzione:
            // The model alone decides which option of a group is on.
            static_cast<QAbstractButton*>(o)->setAutoExclusive(false);
            // An option drawn as a button is never a dialog's default button.
            if (auto* pb = qobject_cast<QPushButton*>(o)) pb->setAutoDefault(false);
            break;
        case TipoWidget::azione:
            if (!c.scorciatoia.empty()) {
                auto* a = static_cast<QAction*>(o);
                a->setShortcuts(tastiVoce(c.scorciatoia));
                // The window's key, whichever of its widgets has the focus.
                a->setShortcutContext(Qt::WindowShortcut);
            }
            break;
        case TipoWidget::combo: {
            auto* cb = static_cast<QComboBox*>(o);
            cb->setInsertPolicy(QComboBox::NoInsert);
            cb->clear();
            for (const std::string& voce : c.elenco) cb->addItem(qs(voce));
            break;
        }
        case TipoWidget::schede: {
            auto* tw = static_cast<QTabWidget*>(o);
            for (int i = 0; i < tw->count() && i < static_cast<int>(c.elenco.size()); ++i)
                tw->setTabText(i, qs(c.elenco[static_cast<size_t>(i)]));
            if (tw->tabPosition() == QTabWidget::West) {
                auto* stile = new SchedeInElenco;
                stile->setParent(tw->tabBar());
                tw->tabBar()->setStyle(stile);
                tw->setElideMode(Qt::ElideNone);
                tw->setUsesScrollButtons(false);
            }
            break;
        }
        default: break;
    }
    if (c.predefinito) predefinito_ = l.get();
    if (c.annulla) annulla_ = l.get();
    perControllo_[&c] = l.get();
    perOggetto_[o] = l.get();
    collegaSegnali(*l);
    legami_.push_back(std::move(l));
}

void Legatore::mappaParti() {
    // The unbound widgets inside a bound one (the pages and captions of a tab
    // control, the viewport of a text box, the edit of a list) are parts of
    // it: their pointer and key events are its events.
    for (QWidget* w : modulo_->findChildren<QWidget*>()) {
        // Pop-ups (menus, the list of a combo) are windows of their own.
        if (perOggetto_.count(w) != 0 || w->window() != modulo_) continue;
        for (QWidget* a = w->parentWidget(); a != nullptr && a != modulo_; a = a->parentWidget()) {
            auto it = perOggetto_.find(a);
            if (it == perOggetto_.end()) continue;
            Legame* l = it->second;
            perOggetto_[w] = l;
            w->installEventFilter(this);
            if (l->c->suMovimentoMouse) w->setMouseTracking(true);
            break;
        }
    }
}

void Legatore::ancoraCampi() {
    for (auto& l : legami_) {
        if (l->c->ancora.empty() || l->tipo != TipoWidget::campo) continue;
        auto it = perControllo_.find(&(*finestra_)[l->c->ancora]);
        // Only a rich text box lays its lines out one by one.
        if (it == perControllo_.end() || qobject_cast<QTextEdit*>(it->second->o) == nullptr) continue;
        Legame* testo = it->second;
        // The field rides on the text's page, and scrolls with it.
        auto* w = static_cast<QWidget*>(l->o);
        QWidget* pagina = static_cast<QAbstractScrollArea*>(testo->o)->viewport();
        const bool visibile = !w->isHidden();
        w->setParent(pagina);
        w->setVisible(visibile);
        const bool primo =
            std::none_of(ancorati_.begin(), ancorati_.end(), [testo](const Ancoraggio& a) { return a.testo == testo; });
        ancorati_.push_back({l.get(), testo});
        if (!primo) continue;
        pagina->installEventFilter(this);
        auto* area = static_cast<QAbstractScrollArea*>(testo->o);
        connect(area->verticalScrollBar(), &QScrollBar::valueChanged, this,
                [this, testo] { posizionaAncorati(testo); });
        // The lines move whenever the text is laid out again (a new width, a new text).
        if (auto* te = qobject_cast<QTextEdit*>(testo->o))
            connect(te->document()->documentLayout(), &QAbstractTextDocumentLayout::documentSizeChanged, this,
                    [this, testo] { posizionaAncorati(testo); });
    }
    for (const Ancoraggio& a : ancorati_) posizionaAncorati(a.testo);
}

void Legatore::posizionaAncorati(const Legame* testo) {
    auto* te = qobject_cast<QTextEdit*>(testo->o);
    if (te == nullptr || posizionando_) return;
    BandieraAlzata posizionando(posizionando_);
    QTextDocument* doc = te->document();
    // First the room: a line that a field completes ends short of the right
    // edge by the field's width and is as tall as the field.
    std::vector<std::pair<QWidget*, QTextBlock>> posti;
    impostando_ = true;
    for (const Ancoraggio& a : ancorati_) {
        if (a.testo != testo) continue;
        const QString riga = qs(a.campo->c->etichetta);
        for (QTextBlock b = doc->begin(); b.isValid(); b = b.next()) {
            if (b.text() != riga) continue;
            auto* campo = static_cast<QWidget*>(a.campo->o);
            QTextBlockFormat formato = b.blockFormat();
            // Each of its lines, wrapped ones included, as tall as the field.
            const qreal altezza = campo->height() + 2;
            if (formato.rightMargin() != campo->width() + 8 || formato.lineHeight() != altezza) {
                formato.setRightMargin(campo->width() + 8);
                formato.setLineHeight(altezza, QTextBlockFormat::MinimumHeight);
                QTextCursor(b).setBlockFormat(formato);
            }
            posti.emplace_back(campo, b);
            break;
        }
    }
    impostando_ = false;
    // Then the fields, right after the last character of their line.
    for (auto& [campo, blocco] : posti) {
        QTextCursor finale(blocco);
        finale.movePosition(QTextCursor::EndOfBlock);
        const QRect r = te->cursorRect(finale);
        const QPoint posto(r.right() + 4, r.center().y() - campo->height() / 2);
        if (campo->pos() != posto) campo->move(posto);
    }
}

Legatore::Legame* Legatore::legameDi(QObject* o) {
    auto it = perOggetto_.find(o);
    return it == perOggetto_.end() ? nullptr : it->second;
}

void Legatore::collegaSegnali(Legame& l) {
    Legame* pl = &l;
    switch (l.tipo) {
        case TipoWidget::campo:
            connect(static_cast<QLineEdit*>(l.o), &QLineEdit::textEdited, this, [this, pl](const QString& t) {
                if (!vivo_) return;
                QPointer<Legatore> io(this);
                pl->c->impostaTesto(t.toStdString());
                // The model may refuse or rewrite what was typed.
                if (io && vivo_) applicaTesto(*pl);
            });
            break;
        case TipoWidget::testoMultiriga: {
            auto cambiato = [this, pl] {
                if (!vivo_ || impostando_) return;
                const std::string nuovo = dalMultiriga(testoMulti(pl->o));
                const int massimo = pl->c->lunghezzaMassima;
                // The text box refuses typing beyond its length; a longer
                // text the model holds (read from a file) stays whole. A
                // longer paste goes to the model, which cuts it and says so.
                const qsizetype prima = caratteri(pl->c->testo()), dopo = caratteri(nuovo);
                const qsizetype inPiu = testoMulti(pl->o).size() - testoMultiriga(pl->c->testo()).size();
                if (massimo > 0 && dopo > massimo && dopo > prima && inPiu <= 1) {
                    const int cursore = posizioneCursoreMulti(pl->o);
                    applicaTesto(*pl);
                    spostaCursoreMulti(pl->o, static_cast<int>(cursore - inPiu));
                    return;
                }
                QPointer<Legatore> io(this);
                pl->c->impostaTesto(nuovo);
                if (io && vivo_) applicaTesto(*pl);
            };
            if (auto* pt = qobject_cast<QPlainTextEdit*>(l.o))
                connect(pt, &QPlainTextEdit::textChanged, this, cambiato);
            else
                connect(static_cast<QTextEdit*>(l.o), &QTextEdit::textChanged, this, cambiato);
            break;
        }
        case TipoWidget::casella:
        case TipoWidget::opzione:
        case TipoWidget::pulsante:
            connect(static_cast<QAbstractButton*>(l.o), &QAbstractButton::clicked, this, [this, pl] {
                if (!vivo_) return;
                QPointer<Legatore> io(this);
                pl->c->clic();
                if (io && vivo_) applica(*pl, Proprieta::selezionato);
            });
            break;
        case TipoWidget::combo: {
            auto* cb = static_cast<QComboBox*>(l.o);
            connect(cb, &QComboBox::activated, this, [this, pl](int i) {
                if (!vivo_) return;
                QPointer<Legatore> io(this);
                const std::string voce = static_cast<QComboBox*>(pl->o)->itemText(i).toStdString();
                // Choosing the entry already shown is still a click.
                if (voce != pl->c->testo())
                    pl->c->impostaTesto(voce);
                else
                    pl->c->clic();
                if (io && vivo_) applicaTesto(*pl);
            });
            if (cb->lineEdit() != nullptr)
                connect(cb->lineEdit(), &QLineEdit::textEdited, this, [this, pl](const QString& t) {
                    if (!vivo_) return;
                    QPointer<Legatore> io(this);
                    pl->c->impostaTesto(t.toStdString());
                    if (io && vivo_) applicaTesto(*pl);
                });
            break;
        }
        case TipoWidget::schede:
            connect(static_cast<QTabWidget*>(l.o), &QTabWidget::currentChanged, this, [this, pl](int i) {
                if (!vivo_ || impostando_) return;
                pl->c->impostaScheda(i);
            });
            break;
        case TipoWidget::azione:
            connect(static_cast<QAction*>(l.o), &QAction::triggered, this, [this, pl] {
                if (!vivo_) return;
                QPointer<Legatore> io(this);
                pl->c->clic();
                // Check marks come from the model, whatever the action did.
                if (io && vivo_) applica(*pl, Proprieta::selezionato);
            });
            break;
        default: break;
    }
}

void Legatore::sincronizza(Legame& l) {
    for (Proprieta p :
         {Proprieta::testo, Proprieta::sfondo, Proprieta::coloreTesto, Proprieta::grassetto, Proprieta::bloccato,
          Proprieta::visibile, Proprieta::abilitato, Proprieta::selezionato, Proprieta::scheda, Proprieta::superato})
        applica(l, p);
    // Positions are the form's, unless the model places the control itself.
    if (l.c->larghezza() > 0 || l.c->altezza() > 0) applica(l, Proprieta::geometria);
}

void Legatore::aggiorna(Controllo* c, Proprieta p) {
    if (!vivo_) return;
    if (c == nullptr) {
        applicaFinestra(p);
    } else if (auto it = perControllo_.find(c); it != perControllo_.end()) {
        applica(*it->second, p);
    }
    for (WidgetDisegnato* d : disegni_) d->aggiorna(c, p);
}

void Legatore::stacca() {
    if (!vivo_) return;
    vivo_ = false;
    for (WidgetDisegnato* d : disegni_) d->stacca();
    modulo_->hide();
    deleteLater();
}

}  // namespace depuris::ui
