// The Designer forms against the model: names, kinds, menus, tabs, and the
// places of the fields that float over the tabs.

#include <gtest/gtest.h>

#include <QAction>
#include <QDialog>
#include <QFile>
#include <QGroupBox>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTextEdit>
#include <QXmlStreamReader>
#include <algorithm>
#include <set>

#include "ui/Legatore.h"
#include "ui/Moduli.h"
#include "ui/WidgetDisegnato.h"

namespace depuris::ui {
namespace {

bool presentazione(const QString& nome) { return nome.startsWith(kPrefissoPresentazione); }

// The names of the widgets, menus and actions the Designer file declares.
QStringList nomiDelModulo(IdFinestra id) {
    QFile file(QString(DEPURIS_MODULI) + "/" + QString::fromUtf8(nomeFinestra(id).data()) + ".ui");
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << file.fileName().toStdString();
    QStringList nomi;
    QXmlStreamReader xml(&file);
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement() && (xml.name() == QLatin1String("widget") || xml.name() == QLatin1String("action")))
            nomi << xml.attributes().value(QLatin1String("name")).toString();
    }
    // The form itself is the window.
    nomi.removeFirst();
    return nomi;
}

struct Forma {
    PiattaformaRegistrata p;
    Stato s{p};
    Finestra* f = nullptr;
    std::unique_ptr<QWidget> w;
    explicit Forma(IdFinestra id) : f(&s.finestra(id)), w(moduloProprio(id)) {}
};

// The widgets of the form that draw controls of the model themselves.
std::vector<const WidgetDisegnato*> disegni(QWidget* modulo) {
    std::vector<const WidgetDisegnato*> out;
    for (QWidget* w : modulo->findChildren<QWidget*>())
        if (auto* d = dynamic_cast<const WidgetDisegnato*>(w)) out.push_back(d);
    return out;
}

// Every control of the model has a widget of a kind it can be bound to, or
// is drawn by a widget that draws, and every widget that is not presentation
// has a control: a rename on either side is caught here.
TEST(Moduli, OgniControlloHaIlSuoWidgetEOgniWidgetIlSuoControllo) {
    std::set<IdFinestra> conModulo;
    for (IdFinestra id : finestreConModulo()) conModulo.insert(id);
    EXPECT_EQ(conModulo.size(), static_cast<size_t>(kNumeroFinestre));
    for (IdFinestra id : finestreConModulo()) {
        SCOPED_TRACE(nomeFinestra(id));
        Forma forma(id);
        ASSERT_NE(forma.w, nullptr);
        EXPECT_EQ(forma.w->objectName().toStdString(), nomeFinestra(id));
        std::set<std::string> nomi;
        for (const QString& n : nomiDelModulo(id)) {
            if (presentazione(n)) continue;
            const std::string nome = n.toStdString();
            EXPECT_TRUE(nomi.insert(nome).second) << "nome ripetuto nel modulo: " << nome;
            QObject* o = forma.w->findChild<QObject*>(n);
            ASSERT_NE(o, nullptr) << nome;
            if (!forma.f->ha(nome)) {
                ADD_FAILURE() << "widget senza controllo nel modello: " << nome;
                continue;
            }
            EXPECT_TRUE(tipoWidget(o, (*forma.f)[nome].tipo()).has_value())
                << nome << " è un " << o->metaObject()->className();
        }
        const auto disegnatori = disegni(forma.w.get());
        for (const auto& c : forma.f->controlli()) {
            const bool disegnato = std::any_of(disegnatori.begin(), disegnatori.end(),
                                               [&c](const WidgetDisegnato* d) { return d->disegna(*c); });
            if (nomi.count(c->nome()) != 0)
                EXPECT_FALSE(disegnato) << "controllo con un widget e anche disegnato: " << c->nome();
            else
                EXPECT_TRUE(disegnato) << "controllo senza widget nel modulo: " << c->nome();
            // A field standing at the end of a text's line needs a text that
            // lays its lines out: a rich text box.
            if (!c->ancora.empty()) {
                EXPECT_NE(forma.w->findChild<QTextEdit*>(QString::fromStdString(c->ancora)), nullptr) << c->ancora;
            }
        }
    }
}

// The side windows are fixed-size dialogs that never block the others.
TEST(Moduli, FinestreDiDimensioneFissaENonModali) {
    for (IdFinestra id : finestreConModulo()) {
        SCOPED_TRACE(nomeFinestra(id));
        Forma forma(id);
        // The parametric study, the check by simulation and the clarifier grow
        // with their charts; the others keep their size.
        if (id == IdFinestra::frmStudio || id == IdFinestra::frmVerifica || id == IdFinestra::frmSedimentatore) {
            EXPECT_GT(forma.w->maximumSize().width(), forma.w->minimumSize().width());
            EXPECT_GT(forma.w->maximumSize().height(), forma.w->minimumSize().height());
        } else {
            EXPECT_EQ(forma.w->minimumSize(), forma.w->maximumSize());
            EXPECT_EQ(forma.w->size(), forma.w->minimumSize());
        }
        // Bound, as the user sees it: a window of fixed size offers no
        // maximise button, none blocks the others, the side ones are dialogs.
        Legatore l(forma.s, *forma.f, std::move(forma.w));
        const QWidget* w = l.modulo();
        if (id != IdFinestra::frmStudio) {
            EXPECT_FALSE(w->windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
        }
        EXPECT_FALSE(w->isModal());
        EXPECT_EQ(w->windowModality(), Qt::NonModal);
        if (id != IdFinestra::frmProgND && id != IdFinestra::frmProgBOD) {
            EXPECT_NE(qobject_cast<const QDialog*>(w), nullptr);
        }
    }
}

// Every window fits a 1366 x 768 screen at 125 %: 1092 x 614 points, less a
// title bar and a panel (72 points) for the window's own area.
TEST(Moduli, OgniFinestraStaInUnoSchermoPiccolo) {
    const QSize schermo(1366 * 4 / 5, 768 * 4 / 5 - 72);
    for (IdFinestra id : finestreConModulo()) {
        SCOPED_TRACE(nomeFinestra(id));
        Forma forma(id);
        Legatore l(forma.s, *forma.f, std::move(forma.w));
        QWidget* w = l.modulo();
        const QSize minimo = w->minimumSize().expandedTo(w->minimumSizeHint());
        EXPECT_LE(minimo.width(), schermo.width());
        EXPECT_LE(minimo.height(), schermo.height());
    }
}

// The twelve help pages of the Bonomo constants window are listed beside
// them, every caption whole.
TEST(Moduli, LeDodiciSchedeDelleCostantiBonomoInteri) {
    Forma forma(IdFinestra::frmCostB);
    Legatore l(forma.s, *forma.f, std::move(forma.w));
    l.modulo()->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(l.modulo()));
    auto* schede = l.modulo()->findChild<QTabWidget*>(QStringLiteral("SSTab1"));
    ASSERT_NE(schede, nullptr);
    ASSERT_EQ(schede->count(), 12);
    QTabBar* barra = schede->tabBar();
    const QFontMetrics fm(barra->font());
    for (int i = 0; i < schede->count(); ++i) {
        SCOPED_TRACE(schede->tabText(i).toStdString());
        const QRect r = barra->tabRect(i);
        EXPECT_GE(r.width(), fm.horizontalAdvance(schede->tabText(i)));
        EXPECT_TRUE(barra->rect().contains(r));
    }
    l.modulo()->hide();
}

// The menu bar shows the model's menus, in its order, each with its items and
// separators, with the same captions and access keys.
TEST(Moduli, MenuComeNelModello) {
    for (IdFinestra id : finestreConModulo()) {
        SCOPED_TRACE(nomeFinestra(id));
        Forma forma(id);
        auto* mw = qobject_cast<QMainWindow*>(forma.w.get());
        if (mw == nullptr) continue;
        // The entries of a menu (or of the bar, for ""), by name: items and submenus.
        auto vociModello = [&forma](const std::string& menu) {
            std::vector<std::string> voci;
            for (const auto& c : forma.f->controlli())
                if ((c->tipo() == TipoControllo::voceMenu || c->tipo() == TipoControllo::menu) && c->menu == menu)
                    voci.push_back(c->nome());
            return voci;
        };
        auto vociModulo = [](const QList<QAction*>& azioni) {
            std::vector<std::string> voci;
            for (QAction* a : azioni)
                voci.push_back((a->menu() != nullptr ? a->menu()->objectName() : a->objectName()).toStdString());
            return voci;
        };
        EXPECT_EQ(vociModulo(mw->menuBar()->actions()), vociModello(""));
        for (QMenu* m : mw->findChildren<QMenu*>()) {
            const std::string nome = m->objectName().toStdString();
            if (!forma.f->ha(nome)) continue;
            SCOPED_TRACE(nome);
            EXPECT_EQ(m->title().toStdString(), (*forma.f)[nome].testo());
            EXPECT_EQ(vociModulo(m->actions()), vociModello(nome));
            for (QAction* voce : m->actions()) {
                const std::string v = voce->objectName().toStdString();
                if (voce->menu() != nullptr || !forma.f->ha(v)) continue;
                const Controllo& c = (*forma.f)[v];
                EXPECT_EQ(voce->isSeparator(), c.testo() == "-") << v;
                if (!voce->isSeparator()) {
                    EXPECT_EQ(voce->text().toStdString(), c.testo()) << v;
                }
            }
        }
    }
}

// A control the model puts on a tab lies on that page of its tab control
// (nested ones included); the others lie outside every tab control.
TEST(Moduli, OgniControlloSullaSuaScheda) {
    for (IdFinestra id : finestreConModulo()) {
        SCOPED_TRACE(nomeFinestra(id));
        Forma forma(id);
        std::string prima;  // the window's first tab control
        for (const auto& c : forma.f->controlli())
            if (c->tipo() == TipoControllo::schede && prima.empty()) prima = c->nome();
        for (const auto& c : forma.f->controlli()) {
            auto* w = forma.w->findChild<QWidget*>(QString::fromStdString(c->nome()));
            if (w == nullptr) continue;
            if (c->paginaScheda < 0) {
                if (c->tipo() == TipoControllo::schede) continue;
                for (auto* schede : forma.w->findChildren<QTabWidget*>())
                    EXPECT_FALSE(schede->isAncestorOf(w)) << c->nome() << " in " << schede->objectName().toStdString();
                continue;
            }
            const std::string nome = c->controlloSchede.empty() ? prima : c->controlloSchede;
            auto* schede = forma.w->findChild<QTabWidget*>(QString::fromStdString(nome));
            ASSERT_NE(schede, nullptr) << c->nome() << " su " << nome;
            ASSERT_LT(c->paginaScheda, schede->count()) << c->nome();
            EXPECT_TRUE(schede->widget(c->paginaScheda)->isAncestorOf(w)) << c->nome();
        }
    }
}

// The input fields above the tab control must sit inside the frames each tab
// draws for them, on every tab, whatever the style makes of the tab bar.
TEST(Moduli, ICampiComuniCadonoNelleCorniciDiOgniScheda) {
    for (IdFinestra id : finestreConModulo()) {
        SCOPED_TRACE(nomeFinestra(id));
        Forma forma(id);
        auto* schede = forma.w->findChild<QTabWidget*>();
        if (schede == nullptr) continue;
        forma.w->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(forma.w.get()));
        for (int pagina = 0; pagina < schede->count(); ++pagina) {
            schede->setCurrentIndex(pagina);
            QWidget* p = schede->widget(pagina);
            for (const auto& c : forma.f->controlli()) {
                if (c->tipo() != TipoControllo::testo || c->paginaScheda >= 0 || !c->allineatoDestra) continue;
                auto* w = forma.w->findChild<QWidget*>(QString::fromStdString(c->nome()));
                ASSERT_NE(w, nullptr);
                const QRect r(p->mapFrom(forma.w.get(), w->mapTo(forma.w.get(), QPoint(0, 0))), w->size());
                bool dentro = false;
                for (auto* g : p->findChildren<QGroupBox*>())
                    if (g->geometry().contains(r)) dentro = true;
                EXPECT_TRUE(dentro) << c->nome() << " sulla scheda " << pagina;
            }
        }
    }
}

}  // namespace
}  // namespace depuris::ui
