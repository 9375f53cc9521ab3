// Start-up through the splash window, and the end of the program.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QAction>
#include <QDate>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMainWindow>
#include <QMenu>
#include <QTest>
#include <QTimer>

#include "Banco.h"
#include "app/PiattaformaQt.h"
#include "app/ProgrammaDesktop.h"
#include "recalculation/ProgDepuris.h"

namespace depuris::test {
namespace {

using enum IdFinestra;

QWidget* splashVisibile() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == "frmSplash" && w->isVisible()) return w;
    return nullptr;
}

// What is on screen part-way through the splash's wait.
struct DuranteLAttesa {
    DuranteLAttesa(Banco& b, int ms, std::function<void()> prima = {}) {
        QTimer::singleShot(ms, [this, &b, prima] {
            if (prima) prima();
            QWidget* s = splashVisibile();
            splash = s != nullptr;
            if (auto* v = s != nullptr ? s->findChild<QLabel*>("lblVersion") : nullptr) versione = v->text();
            principale = b.modulo(frmProgND) != nullptr && b.modulo(frmProgND)->isVisible();
        });
    }
    bool splash = false, principale = true;
    QString versione;
};

TEST(AvvioDesktop, SplashAttesaPoiLaFinestraPrincipaleColProgettoDiDefault) {
    CartellaProva cartella;
    Banco b;
    DuranteLAttesa durante(b, 300);
    const QDate prima = QDate::currentDate();
    avvioDesktop(b.s(), {900, cartella.cartella.string(), {}, {}});
    const QDate dopo = QDate::currentDate();
    EXPECT_TRUE(durante.splash);
    EXPECT_EQ(durante.versione, "Versione 1.0.0");
    EXPECT_FALSE(durante.principale);

    EXPECT_EQ(splashVisibile(), nullptr);
    QWidget* nd = b.modulo(frmProgND);
    ASSERT_NE(nd, nullptr);
    EXPECT_TRUE(nd->isVisible());
    EXPECT_EQ(nd->windowTitle(), "Progettazione per predenitrificazione e nitrificazione");
    EXPECT_EQ(nd->findChild<QLineEdit*>("Text32")->text(), "Impianto tipo 10000 AE");
    // Today in the user's short form with the whole year (dd/MM/yyyy in
    // Italian, where Qt's own short form ends in yy); the day may turn
    // meanwhile.
    const QString data = nd->findChild<QLineEdit*>("Text23")->text();
    EXPECT_TRUE(data == dataBreve(QLocale(), prima) || data == dataBreve(QLocale(), dopo)) << data.toStdString();
    EXPECT_TRUE(data.contains(QString::number(dopo.year()))) << data.toStdString();
    EXPECT_FALSE(nd->findChild<QAction*>("mnuSalva")->isEnabled());
    EXPECT_EQ(b.s().cartellaProgramma, cartella.cartella.string());
}

TEST(AvvioDesktop, UnTastoChiudeSubitoLoSplash) {
    CartellaProva cartella;
    Banco b;
    DuranteLAttesa durante(b, 300, [] {
        if (QWidget* s = splashVisibile()) QTest::keyClick(s, Qt::Key_Space);
    });
    avvioDesktop(b.s(), {900, cartella.cartella.string(), {}, {}});
    EXPECT_FALSE(durante.splash);
    EXPECT_FALSE(durante.principale);  // the start-up still runs to its end
    ASSERT_NE(b.modulo(frmProgND), nullptr);
    EXPECT_TRUE(b.modulo(frmProgND)->isVisible());
    EXPECT_FALSE(b.modulo(frmProgND)->findChild<QLineEdit*>("Text23")->text().isEmpty());
}

TEST(AvvioDesktop, SenzaProgettoDiDefaultUnMessaggioEIlProgrammaParte) {
    CartellaProva cartella(false);
    Banco b;
    MessaggiVisti visti;
    avvioDesktop(b.s(), {0, cartella.cartella.string(), {}, {}});
    ASSERT_EQ(visti.testi.size(), 1);
    EXPECT_TRUE(visti.testi[0].contains(QString::fromStdString(cartella.percorso("Inizia.drs"))))
        << visti.testi[0].toStdString();
    EXPECT_EQ(visti.titoli, QStringList{"Depuris"});
    QWidget* nd = b.modulo(frmProgND);
    ASSERT_NE(nd, nullptr);
    EXPECT_TRUE(nd->isVisible());
    EXPECT_EQ(nd->findChild<QLineEdit*>("Text1")->text(), "0");
    EXPECT_FALSE(nd->findChild<QLineEdit*>("Text23")->text().isEmpty());
}

// Whatever the settings path holds, the program starts with the defaults,
// says so once, and leaves the path as it found it.
TEST(AvvioDesktop, ImpostazioniIlleggibiliLaPartenzaConIValoriPredefiniti) {
    CartellaProva cartella;
    const std::filesystem::path tubo = cartella.cartella / "Depuris.conf";
    ASSERT_EQ(::mkfifo(tubo.c_str(), 0600), 0);
    Banco b(",", tubo.string());
    MessaggiVisti visti;
    avvioDesktop(b.s(), {0, cartella.cartella.string(), {}, {}});
    ASSERT_NE(b.modulo(frmProgND), nullptr);
    EXPECT_TRUE(b.modulo(frmProgND)->isVisible());
    ASSERT_EQ(visti.testi.size(), 1);
    EXPECT_TRUE(visti.testi[0].contains("il percorso non indica un file regolare")) << visti.testi[0].toStdString();
    EXPECT_TRUE(visti.testi[0].contains("valori predefiniti")) << visti.testi[0].toStdString();
    // A setting made meanwhile lives for the session only; the pipe stays a pipe.
    b.s().piattaforma.salvaImpostazione("prova", "1");
    EXPECT_EQ(b.s().piattaforma.impostazione("prova"), "1");
    EXPECT_EQ(std::filesystem::status(tubo).type(), std::filesystem::file_type::fifo);
}

// A project named at start opens as "Apri" would, refusals included.
TEST(AvvioDesktop, IlProgettoIndicatoSiApreComeConApri) {
    CartellaProva cartella;
    std::filesystem::copy_file(cartella.percorso("Inizia.drs"), cartella.percorso("altro.drs"));
    const struct {
        std::string progetto;
        std::string didascalia;
        const char* messaggio;
    } casi[] = {
        {cartella.percorso("altro.drs"),
         "Progettazione per predenitrificazione e nitrificazione [" + cartella.percorso("altro.drs") + "]", nullptr},
        {cartella.percorso("Inizia.drs"), "Progettazione per predenitrificazione e nitrificazione",
         "Impossibile modificare: file di default"},
        {cartella.percorso("manca.drs"), "Progettazione per predenitrificazione e nitrificazione",
         "Impossibile aprire il progetto \"manca.drs\": il file o la cartella non esiste."},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.progetto);
        Banco b;
        MessaggiVisti visti;
        avvioDesktop(b.s(), {0, cartella.cartella.string(), c.progetto, {}});
        EXPECT_EQ(b.modulo(frmProgND)->windowTitle().toStdString(), c.didascalia);
        EXPECT_EQ(visti.testi, c.messaggio ? QStringList{c.messaggio} : QStringList{});
        EXPECT_EQ(b.modulo(frmProgND)->findChild<QAction*>("mnuSalva")->isEnabled(), c.messaggio == nullptr);
    }
}

// Closing either design window, with its close box or "Esci", closes every
// window and ends the program, nothing asked.
TEST(AvvioDesktop, ChiudereUnaFinestraDiProgettoTerminaIlProgramma) {
    const struct {
        IdFinestra finestra;
        bool menu;
    } casi[] = {{frmProgND, false}, {frmProgND, true}, {frmProgBOD, false}, {frmProgBOD, true}};
    for (const auto& c : casi) {
        SCOPED_TRACE(std::string(nomeFinestra(c.finestra)) + (c.menu ? " Esci" : " chiusura"));
        Banco b;
        b.avviaConProgettoDefault();
        b.s().mostra(frmCostB);
        if (c.finestra == frmProgBOD) passaARimozioneBOD(b.s());
        QWidget* w = b.modulo(c.finestra);
        ASSERT_NE(w, nullptr);
        MessaggiVisti visti;
        if (c.menu)
            w->findChild<QAction*>("mnuEsci")->trigger();
        else
            w->close();
        EXPECT_EQ(b.fine, 1);
        EXPECT_TRUE(b.s().terminato);
        EXPECT_TRUE(visti.testi.isEmpty());
        EXPECT_TRUE(attendi([&] { return b.modulo(frmProgND) == nullptr && b.modulo(frmProgBOD) == nullptr; },
                            "la chiusura delle finestre di progetto"));
        for (QWidget* t : QApplication::topLevelWidgets())
            EXPECT_FALSE(t->isVisible()) << t->objectName().toStdString();
    }
}

}  // namespace
}  // namespace depuris::test
