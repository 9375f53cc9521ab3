// The form of a window that has no Designer form yet: every control in a
// plain column (the tabs of a tab control as pages), named after the control,
// so the one binder serves it like any other form.

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QTabWidget>
#include <QVBoxLayout>
#include <map>

#include "ui/Moduli.h"

namespace depuris::ui {

namespace {

QString qs(const std::string& t) { return QString::fromStdString(t); }

// Returns a named widget that has no parent yet, so the caller must put it in a layout to give it
// an owner. Null means the kind gets no widget here; moduloGenerico deals with tab controls and
// buttons before it calls this.
QWidget* widgetPer(const Controllo& c) {
    QWidget* w = nullptr;
    switch (c.tipo()) {
        case TipoControllo::testo:
            if (c.multiriga) {
                auto* pt = new QPlainTextEdit;
                pt->setMinimumHeight(60);
                w = pt;
            } else {
                w = new QLineEdit;
            }
            break;
        case TipoControllo::etichetta: {
            auto* l = new QLabel;
            l->setWordWrap(true);
            w = l;
            break;
        }
        case TipoControllo::casella: w = new QCheckBox; break;
        case TipoControllo::opzione: w = new QRadioButton; break;
        case TipoControllo::combo: {
            auto* cb = new QComboBox;
            // An editable combo can also show a text that is not among its items.
            cb->setEditable(true);
            w = cb;
            break;
        }
        default: return nullptr;
    }
    w->setObjectName(qs(c.nome()));
    return w;
}

// Label "Portata" with unit "m³/d" gives "Portata (m³/d)"; without a label the control's name
// stands in, as in "Text1 (m³/d)".
QString didascalia(const Controllo& c) {
    std::string d = c.etichetta.empty() ? c.nome() : c.etichetta;
    if (!c.unita.empty()) d += " (" + c.unita + ")";
    return qs(d);
}

}  // namespace

// One pass over the controls fills the main form, the tab pages and the button row. Order matters:
// a tab control has to precede the controls on its pages, since a control whose page is not yet in
// pagine goes to the main form. The returned widget owns everything placed in it.
std::unique_ptr<QWidget> moduloGenerico(const Finestra& f) {
    auto finestra = std::make_unique<QWidget>();
    auto* esterno = new QVBoxLayout(finestra.get());
    auto* scorrimento = new QScrollArea;
    scorrimento->setObjectName(QString(kPrefissoPresentazione) + "scorrimento");
    scorrimento->setWidgetResizable(true);
    scorrimento->setFrameShape(QFrame::NoFrame);
    auto* corpo = new QWidget;
    corpo->setObjectName(QString(kPrefissoPresentazione) + "corpo");
    auto* colonna = new QVBoxLayout(corpo);
    auto* principale = new QFormLayout;
    colonna->addLayout(principale);
    std::map<int, QFormLayout*> pagine;
    auto* pulsanti = new QHBoxLayout;
    pulsanti->addStretch();

    for (const auto& pc : f.controlli()) {
        const Controllo& c = *pc;
        if (c.tipo() == TipoControllo::schede) {
            auto* schede = new QTabWidget;
            schede->setObjectName(qs(c.nome()));
            for (size_t i = 0; i < c.elenco.size(); ++i) {
                auto* pagina = new QWidget;
                pagina->setObjectName(QString(kPrefissoPresentazione) + "pagina" + QString::number(i));
                // The key is the caption's index in elenco, counted from 0, which paginaScheda is
                // matched against below.
                pagine[static_cast<int>(i)] = new QFormLayout(pagina);
                schede->addTab(pagina, qs(c.elenco[i]));
            }
            colonna->addWidget(schede);
            continue;
        }
        if (c.tipo() == TipoControllo::pulsante) {
            auto* b = new QPushButton;
            b->setObjectName(qs(c.nome()));
            pulsanti->addWidget(b);
            continue;
        }
        QWidget* w = widgetPer(c);
        if (w == nullptr) continue;
        QFormLayout* dove = principale;
        // With two tabs, paginaScheda 1 picks the second page, while -1 or 2 leaves the control in
        // the main form.
        if (auto it = pagine.find(c.paginaScheda); c.paginaScheda >= 0 && it != pagine.end()) dove = it->second;
        if (c.tipo() == TipoControllo::testo || c.tipo() == TipoControllo::combo) {
            auto* cap = new QLabel(didascalia(c));
            // The caption of Text1 is named deco_Text1, so a search for the control's name finds
            // the input and not its caption.
            cap->setObjectName(QString(kPrefissoPresentazione) + qs(c.nome()));
            cap->setWordWrap(true);
            dove->addRow(cap, w);
        } else {
            dove->addRow(w);
        }
    }
    colonna->addStretch();
    scorrimento->setWidget(corpo);
    esterno->addWidget(scorrimento);
    // The buttons sit outside the scroll area and so stay visible while the controls scroll.
    esterno->addLayout(pulsanti);
    finestra->resize(520, 480);
    return finestra;
}

}  // namespace depuris::ui
