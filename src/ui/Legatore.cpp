#include "ui/Legatore.h"

#include <QAbstractButton>
#include <QAbstractTextDocumentLayout>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDropEvent>
#include <QGraphicsOpacityEffect>
#include <QGroupBox>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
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
#include <QTimer>
#include <QUrl>
#include <algorithm>

#include "core/Separatore.h"
#include "windows/Finestre.h"
#include "ui/Aspetto.h"
#include "ui/WidgetDisegnato.h"

namespace depuris::ui {

namespace {

constexpr double kTwipPerPixel = 15.0;

QString qs(const std::string& t) { return QString::fromStdString(t); }

// Multi-line text keeps the model's CR LF line ends; the widget shows LF.
QString testoMultiriga(const std::string& t) { return qs(t).replace(QStringLiteral("\r\n"), QStringLiteral("\n")); }
std::string dalMultiriga(const QString& t) {
    return QString(t)
        .replace(QStringLiteral("\r\n"), QStringLiteral("\n"))
        .replace(QStringLiteral("\n"), QStringLiteral("\r\n"))
        .toStdString();
}

// Multi-line text: a plain text box, or a rich one showing plain text (its
// lines can be laid out one by one, for fields standing at their ends).
QString testoMulti(const QObject* o) {
    if (auto* p = qobject_cast<const QPlainTextEdit*>(o)) return p->toPlainText();
    return static_cast<const QTextEdit*>(o)->toPlainText();
}
void impostaTestoMulti(QObject* o, const QString& t) {
    if (auto* p = qobject_cast<QPlainTextEdit*>(o))
        p->setPlainText(t);
    else
        static_cast<QTextEdit*>(o)->setPlainText(t);
}
bool soloLetturaMulti(const QObject* o) {
    if (auto* p = qobject_cast<const QPlainTextEdit*>(o)) return p->isReadOnly();
    return static_cast<const QTextEdit*>(o)->isReadOnly();
}
void impostaSoloLetturaMulti(QObject* o, bool b) {
    if (auto* p = qobject_cast<QPlainTextEdit*>(o))
        p->setReadOnly(b);
    else
        static_cast<QTextEdit*>(o)->setReadOnly(b);
}
int posizioneCursoreMulti(const QObject* o) {
    if (auto* p = qobject_cast<const QPlainTextEdit*>(o)) return p->textCursor().position();
    return static_cast<const QTextEdit*>(o)->textCursor().position();
}
void spostaCursoreMulti(QObject* o, int posizione) {
    auto sposta = [posizione](auto* w) {
        QTextCursor c = w->textCursor();
        c.setPosition(std::clamp(posizione, 0, static_cast<int>(w->document()->characterCount()) - 1));
        w->setTextCursor(c);
    };
    if (auto* p = qobject_cast<QPlainTextEdit*>(o))
        sposta(p);
    else
        sposta(static_cast<QTextEdit*>(o));
}

// Characters of a text as the model counts them (a line break is two).
qsizetype caratteri(const std::string& t) {
    return std::count_if(t.begin(), t.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; });
}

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

// A click reaches the model from the mouse for these; buttons, lists, tabs
// and menus report their own clicks through their signals.
bool clicDalMouse(TipoWidget t) {
    return t == TipoWidget::campo || t == TipoWidget::testoMultiriga || t == TipoWidget::etichetta ||
           t == TipoWidget::altro;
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

// The one project file a drag carries, or nothing.
QString progettoTrascinato(const QMimeData* dati) {
    if (dati == nullptr || !dati->hasUrls() || dati->urls().size() != 1) return {};
    const QUrl url = dati->urls().constFirst();
    if (!url.isLocalFile()) return {};
    const QString percorso = url.toLocalFile();
    if (!percorso.endsWith(QLatin1String(".drs"), Qt::CaseInsensitive)) return {};
    return percorso;
}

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
        default: break;
    }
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
        case Proprieta::superato:
            // A result left from an earlier input: dimmed over whatever
            // colours the field has, and the tooltip says why.
            if (w != nullptr) {
                if (c.superato() != (w->graphicsEffect() != nullptr)) {
                    if (c.superato()) {
                        auto* attenuato = new QGraphicsOpacityEffect(w);
                        attenuato->setOpacity(0.4);
                        w->setGraphicsEffect(attenuato);
                    } else {
                        w->setGraphicsEffect(nullptr);
                    }
                }
                const QString suggerimento =
                    c.superato() ? QStringLiteral("Risultato riferito ai dati precedenti") : qs(c.suggerimento);
                if (w->toolTip() != suggerimento) w->setToolTip(suggerimento);
            }
            return;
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

void Legatore::stacca() {
    if (!vivo_) return;
    vivo_ = false;
    for (WidgetDisegnato* d : disegni_) d->stacca();
    modulo_->hide();
    deleteLater();
}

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
