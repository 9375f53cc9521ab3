// The keyboard on the desktop: the menu keys reach their commands, and every
// menu and menu bar gives each of its entries a key of its own.

#include <gtest/gtest.h>

#include <QAction>
#include <QDropEvent>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QTest>
#include <QTextBrowser>
#include <QUrl>
#include <map>

#include "Banco.h"
#include "windows/ManeggiaFiles.h"
#include "ui/Guida.h"
#include "ui/Moduli.h"

namespace depuris::test {
namespace {

using enum IdFinestra;

// Every key of the design windows' menus, pressed in the window, runs the
// model's command of its item, and the menu shows the key.
TEST(Tastiera, OgniScorciatoiaRaggiungeIlSuoComando) {
    struct Caso {
        IdFinestra finestra;
        QKeyCombination tasto;
        const char* voce;
    };
    const Caso casi[] = {
        {frmProgND, Qt::CTRL | Qt::Key_O, "mnuApri"},
        {frmProgND, Qt::CTRL | Qt::Key_S, "mnuSalva"},
        {frmProgND, Qt::CTRL | Qt::SHIFT | Qt::Key_S, "mnuSalvaConNome"},
        {frmProgND, Qt::CTRL | Qt::Key_P, "mnuStampa"},
        {frmProgND, Qt::CTRL | Qt::Key_Q, "mnuEsci"},
        {frmProgBOD, Qt::CTRL | Qt::Key_O, "mnuApri"},
        {frmProgBOD, Qt::CTRL | Qt::Key_S, "mnuSalva"},
        {frmProgBOD, Qt::CTRL | Qt::SHIFT | Qt::Key_S, "mnuSalvaConNome"},
        {frmProgBOD, Qt::CTRL | Qt::Key_P, "mnuStampa"},
        {frmProgBOD, Qt::CTRL | Qt::Key_Q, "mnuEsci"},
    };
    Banco b(",");
    b.avviaConProgettoDefault();
    b.s().mostra(frmProgBOD);
    for (const Caso& c : casi) {
        SCOPED_TRACE(std::string(nomeFinestra(c.finestra)) + " " + c.voce);
        Finestra& f = b.s().finestra(c.finestra);
        b.s().mostra(c.finestra);
        QWidget* w = b.modulo(c.finestra);
        ASSERT_NE(w, nullptr);
        w->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(w));
        // The command itself is counted, not run: "Apri" would open a dialog.
        Controllo& voce = f[c.voce];
        voce.impostaAbilitato(true);
        int eseguito = 0;
        voce.suClic = [&eseguito] { ++eseguito; };
        auto* azione = w->findChild<QAction*>(QString::fromUtf8(c.voce));
        ASSERT_NE(azione, nullptr);
        EXPECT_EQ(azione->shortcut(), QKeySequence(c.tasto));
        // From a field holding the focus, as the engineer types.
        auto* campo = w->findChild<QWidget*>(QStringLiteral("Text1"));
        ASSERT_NE(campo, nullptr);
        campo->setFocus();
        QTest::keyClick(campo, c.tasto.key(), c.tasto.keyboardModifiers());
        EXPECT_EQ(eseguito, 1);
    }
}

// The access keys of every menu bar and every menu of every form: each entry
// has one, and no two entries of the same bar or menu share it.
TEST(Tastiera, TastiDiAccessoUniciPerMenuEPerBarra) {
    for (IdFinestra id : ui::finestreConModulo()) {
        SCOPED_TRACE(nomeFinestra(id));
        PiattaformaRegistrata p;
        Stato s(p);
        Finestra& f = s.finestra(id);
        ui::Legatore l(s, f, ui::creaModulo(f));
        auto* mw = qobject_cast<QMainWindow*>(l.modulo());
        if (mw == nullptr) continue;
        auto controlla = [](const QList<QAction*>& voci, const QString& dove) {
            std::map<QString, QString> presi;
            for (QAction* a : voci) {
                if (a->isSeparator()) continue;
                const QString testo = a->menu() != nullptr ? a->menu()->title() : a->text();
                const QKeySequence tasto = QKeySequence::mnemonic(testo);
                EXPECT_FALSE(tasto.isEmpty()) << dove.toStdString() << ": " << testo.toStdString();
                if (tasto.isEmpty()) continue;
                const QString lettera = tasto.toString().toLower();
                auto [it, nuovo] = presi.emplace(lettera, testo);
                EXPECT_TRUE(nuovo) << dove.toStdString() << ": " << testo.toStdString() << " e "
                                   << it->second.toStdString() << " con " << lettera.toStdString();
            }
        };
        controlla(mw->menuBar()->actions(), QStringLiteral("barra"));
        for (QMenu* m : mw->findChildren<QMenu*>()) controlla(m->actions(), m->title());
    }
}

}  // namespace
}  // namespace depuris::test

namespace depuris::test {
namespace {

using enum IdFinestra;

// Side windows opened together do not lie exactly on one another.
TEST(Posizioni, FinestreLateraliNonSovrapposte) {
    Banco b(",");
    b.avviaConProgettoDefault();
    const IdFinestra laterali[] = {frmGestRicB, frmGestRicV, frmAriaB, frmFangoB, frmInfo};
    std::vector<QPoint> posti;
    for (IdFinestra id : laterali) {
        b.s().mostra(id);
        QWidget* w = b.modulo(id);
        ASSERT_NE(w, nullptr);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(w));
        posti.push_back(w->frameGeometry().topLeft());
    }
    for (size_t i = 0; i < posti.size(); ++i)
        for (size_t j = i + 1; j < posti.size(); ++j)
            EXPECT_NE(posti[i], posti[j]) << nomeFinestra(laterali[i]) << " " << nomeFinestra(laterali[j]);
}

}  // namespace
}  // namespace depuris::test

namespace depuris::test {
namespace {

// A project file dropped on the main window opens there; the recent list and
// the File menu show it, and a file of another kind is not taken.
TEST(Trascinamento, UnProgettoRilasciatoSiApre) {
    Banco b(",");
    b.avviaConProgettoDefault();
    CartellaProva cartella;
    const std::string p = cartella.percorso("trascinato.drs");
    b.s().scrivi(IdFinestra::frmProgND, "Text32", "Impianto trascinato");
    raccogliProgetto(b.s());
    scriviProgetto(p, b.s().datiProgetto);
    b.s().scrivi(IdFinestra::frmProgND, "Text32", "Altro");
    QWidget* nd = b.modulo(IdFinestra::frmProgND);
    auto rilascia = [nd](const QString& file) {
        QMimeData dati;
        dati.setUrls({QUrl::fromLocalFile(file)});
        const QPoint punto(nd->width() / 2, nd->height() / 2);
        QDragEnterEvent entra(punto, Qt::CopyAction, &dati, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(nd, &entra);
        const bool preso = entra.isAccepted();
        QDropEvent rilascio(punto, Qt::CopyAction, &dati, Qt::LeftButton, Qt::NoModifier);
        if (preso) QApplication::sendEvent(nd, &rilascio);
        return preso;
    };
    EXPECT_FALSE(rilascia(QString::fromStdString(cartella.percorso("nota.txt"))));
    ASSERT_TRUE(rilascia(QString::fromStdString(p)));
    ASSERT_TRUE(attendi([&b, &p] { return b.s().fileCorrente == p; }, "il progetto lasciato cadere aperto"));
    EXPECT_EQ(b.widget<QLineEdit>(IdFinestra::frmProgND, "Text32")->text(), "Impianto trascinato");
    auto* recente = b.widget<QAction>(IdFinestra::frmProgND, "mnuRecente1");
    ASSERT_NE(recente, nullptr);
    EXPECT_TRUE(recente->isVisible());
    EXPECT_TRUE(recente->text().startsWith("&1 trascinato.drs"));
}

}  // namespace
}  // namespace depuris::test

namespace depuris::test {
namespace {

// F1 in any window opens the guide at that window's section: from the menu
// item of the design windows, from the window itself elsewhere; the guide's
// window shows the file beside the program and finds words.
TEST(Guida, F1ApreLaGuidaAllaSezioneDellaFinestra) {
    Banco b(",");
    b.avviaConProgettoDefault();
    std::vector<std::string> sezioni;
    b.s().mostraGuida = [&sezioni](const std::string&, const std::string& sezione) { sezioni.push_back(sezione); };
    for (IdFinestra id : {IdFinestra::frmProgND, IdFinestra::frmAriaB, IdFinestra::frmGestRicB}) {
        b.s().mostra(id);
        QWidget* w = b.modulo(id);
        w->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(w));
        QTest::keyClick(w, Qt::Key_F1);
    }
    EXPECT_EQ(sezioni, (std::vector<std::string>{"frmProgND", "frmAriaB", "ricircoli"}));

    ui::FinestraGuida guida;
    ASSERT_TRUE(guida.mostra(QString(DEPURIS_DATI_TEST) + "/../docs/guida/guida.html", "avvisi"));
    EXPECT_FALSE(guida.mostra(QStringLiteral("/nessuna/guida.html"), {}));
    guida.ricerca()->setText(QStringLiteral("Fattore di sicurezza"));
    QTest::keyClick(guida.ricerca(), Qt::Key_Return);
    // Found whatever its case, then the next one.
    const QTextCursor primo = guida.testo()->textCursor();
    EXPECT_EQ(primo.selectedText().compare(QStringLiteral("Fattore di sicurezza"), Qt::CaseInsensitive), 0);
    QTest::keyClick(guida.ricerca(), Qt::Key_Return);
    EXPECT_GT(guida.testo()->textCursor().position(), primo.position());
    EXPECT_EQ(guida.esitoRicerca()->text(), "");
    // A word the guide does not hold is said so, and nothing is selected.
    guida.ricerca()->setText(QStringLiteral("zanzibar"));
    QTest::keyClick(guida.ricerca(), Qt::Key_Return);
    EXPECT_EQ(guida.esitoRicerca()->text(), "«zanzibar» non si trova nella guida.");
    EXPECT_EQ(guida.testo()->textCursor().selectedText(), "");
    guida.hide();
}

}  // namespace
}  // namespace depuris::test
