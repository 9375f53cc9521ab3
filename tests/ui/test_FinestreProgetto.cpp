// The two design windows driven by real key and mouse events.

#include <gtest/gtest.h>

#include <QAction>
#include <QDir>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QHelpEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QStandardPaths>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QToolTip>
#include <QTreeView>
#include <algorithm>
#include <fstream>

#include "Banco.h"
#include "core/Campi.h"
#include "ui/RigaStato.h"
#include "recalculation/ProgDepuris.h"
#include "windows/ManeggiaFiles.h"
#include "support/Supporto.h"

namespace depuris::test {
namespace {

using enum IdFinestra;

// Chooses a menu item as a user does: a click on the menu bar, one on the item.
void scegliMenu(QWidget* finestra, const char* menu, const char* voce) {
    auto* mw = qobject_cast<QMainWindow*>(finestra);
    ASSERT_NE(mw, nullptr);
    auto* m = mw->findChild<QMenu*>(menu);
    auto* a = mw->findChild<QAction*>(voce);
    ASSERT_TRUE(m != nullptr && a != nullptr) << menu << " " << voce;
    QMenuBar* barra = mw->menuBar();
    QTest::mouseClick(barra, Qt::LeftButton, {}, barra->actionGeometry(m->menuAction()).center());
    ASSERT_TRUE(attendi([m] { return m->isVisible(); }, "il menu aperto")) << menu;
    QTest::mouseClick(m, Qt::LeftButton, {}, m->actionGeometry(a).center());
}

void mostraScheda(QTabWidget* schede, int i) {
    QTest::mouseClick(schede->tabBar(), Qt::LeftButton, {}, schede->tabBar()->tabRect(i).center());
    ASSERT_EQ(schede->currentIndex(), i);
}

TEST(FinestreDesktop, DigitareLaPortataRicalcolaUnaVoltaPerTasto) {
    Banco b(",");
    b.avviaConProgettoDefault();
    auto* portata = b.widget<QLineEdit>(frmProgND, "Text1");
    ASSERT_NE(portata, nullptr);
    portata->selectAll();
    const long prima = b.s().ricalcoliND;
    QTest::keyClicks(portata, "1200");
    EXPECT_EQ(b.s().ricalcoliND - prima, 4);
    // The default project's influent: BOD 300, TKN 40 mg/l.
    EXPECT_EQ(b.widget<QLineEdit>(frmProgND, "Text12")->text(), "360,0");
    EXPECT_EQ(b.widget<QLineEdit>(frmProgND, "Text14")->text(), "48,0");

    // The results are the model's for the same keys, field by field.
    Ambiente a(",");
    caricaProgettoDefault(a.s());
    for (const char* t : {"1", "12", "120", "1200"}) a.s().scrivi(frmProgND, "Text1", t);
    for (const auto& c : a.s().finestra(frmProgND).controlli()) {
        if (c->tipo() != TipoControllo::testo || !c->bloccato()) continue;
        auto* w = b.widget<QLineEdit>(frmProgND, c->nome().c_str());
        ASSERT_NE(w, nullptr) << c->nome();
        EXPECT_EQ(w->text().toStdString(), c->testo()) << c->nome();
    }
}

TEST(FinestreDesktop, UnaCifraInMezzoLasciaIlCursoreDopoDiLei) {
    Banco b(",");
    b.avviaConProgettoDefault();
    auto* portata = b.widget<QLineEdit>(frmProgND, "Text1");
    ASSERT_EQ(portata->text(), "2000,0");
    portata->setCursorPosition(1);
    const long prima = b.s().ricalcoliND;
    QTest::keyClick(portata, Qt::Key_5);
    EXPECT_EQ(portata->text(), "25000,0");
    EXPECT_EQ(portata->cursorPosition(), 2);
    EXPECT_EQ(b.s().testo(frmProgND, "Text1"), "25000,0");
    EXPECT_EQ(b.s().ricalcoliND - prima, 1);
}

// The wrong decimal mark is refused with a message titled "Depuris", except
// in the plant-name field.
TEST(FinestreDesktop, IlSeparatoreSbagliatoMostraUnMessaggioEVieneScartato) {
    const struct {
        const char* separatore;
        IdFinestra finestra;
        const char* campo;
        char tasto;
        const char* messaggio;  // null: the key is accepted
    } casi[] = {
        {",", frmProgND, "Text1", '.', "Utilizzare la virgola (,) e non il punto (.) come separatore dei decimali"},
        {".", frmProgND, "Text4", ',', "Utilizzare il punto (.) e non la virgola (,) come separatore dei decimali"},
        {",", frmProgND, "Text32", '.', nullptr},
        {",", frmProgBOD, "CfMas", '.', "Utilizzare la virgola (,) e non il punto (.) come separatore dei decimali"},
        {".", frmProgBOD, "Text5", ',', nullptr},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(std::string(c.campo) + " " + c.tasto);
        Banco b(c.separatore);
        b.avviaConProgettoDefault();
        if (c.finestra == frmProgBOD) passaARimozioneBOD(b.s());
        auto* campo = b.widget<QLineEdit>(c.finestra, c.campo);
        ASSERT_NE(campo, nullptr);
        const QString prima = campo->text();
        MessaggiVisti visti;
        campo->end(false);
        QTest::keyClick(campo, c.tasto);
        if (c.messaggio != nullptr) {
            EXPECT_EQ(visti.testi, QStringList{c.messaggio});
            EXPECT_EQ(visti.titoli, QStringList{"Depuris"});
            EXPECT_EQ(visti.pulsanti, QStringList{"OK"});
            EXPECT_EQ(campo->text(), prima);
        } else {
            EXPECT_TRUE(visti.testi.isEmpty());
            EXPECT_EQ(campo->text(), prima + QChar(c.tasto));
            EXPECT_EQ(b.s().testo(c.finestra, c.campo), (prima + QChar(c.tasto)).toStdString());
        }
    }
}

TEST(FinestreDesktop, IlPuntatoreSuiRisultatiCliccabiliLiEvidenzia) {
    Banco b(",");
    b.avviaConProgettoDefault();
    auto* schede = b.widget<QTabWidget>(frmProgND, "SSTab1");
    mostraScheda(schede, 0);
    auto* ricircolo = b.widget<QLineEdit>(frmProgND, "Text5");
    const QColor nero = ricircolo->palette().color(QPalette::Text);
    // Over the tab bar, or over an empty part of the tab's page.
    const std::vector<std::pair<QWidget*, QPoint>> altrove = {
        {schede->tabBar(), schede->tabBar()->tabRect(1).center()},
        {schede->widget(0), QPoint(60, schede->widget(0)->height() - 20)},
    };
    for (const auto& [dove, punto] : altrove) {
        QTest::mouseMove(ricircolo);
        EXPECT_TRUE(b.s().finestra(frmProgND)["Text5"].grassetto());
        EXPECT_TRUE(ricircolo->font().bold());
        EXPECT_EQ(ricircolo->palette().color(QPalette::Text), QColor(0, 0, 255));
        QTest::mouseMove(dove, punto);
        EXPECT_FALSE(ricircolo->font().bold());
        EXPECT_EQ(ricircolo->palette().color(QPalette::Text), nero);
    }
}

TEST(FinestreDesktop, DueClicSulRicircoloAprononoUnaFinestraERicalcolanoDueVolte) {
    Banco b(",");
    b.avviaConProgettoDefault();
    mostraScheda(b.widget<QTabWidget>(frmProgND, "SSTab1"), 0);
    auto* ricircolo = b.widget<QLineEdit>(frmProgND, "Text5");
    const long prima = b.s().ricalcoliND;
    QTest::mouseClick(ricircolo, Qt::LeftButton);
    QWidget* finestra = b.modulo(frmGestRicB);
    ASSERT_NE(finestra, nullptr);
    EXPECT_TRUE(finestra->isVisible());
    QTest::mouseClick(ricircolo, Qt::LeftButton);
    EXPECT_EQ(b.modulo(frmGestRicB), finestra);
    EXPECT_EQ(b.s().ricalcoliND - prima, 2);
}

TEST(FinestreDesktop, ClicSuImmaginiESfondo) {
    Banco b(",");
    b.avviaConProgettoDefault();
    mostraScheda(b.widget<QTabWidget>(frmProgND, "SSTab1"), 0);
    auto* img = b.widget<QLabel>(frmProgND, "Image3");
    QTest::mouseClick(img, Qt::LeftButton);
    EXPECT_TRUE(b.s().visibile(frmInfo));
    QTest::mouseClick(b.widget<QLineEdit>(frmProgND, "Text19"), Qt::LeftButton);
    ASSERT_TRUE(b.s().visibile(frmAriaB));
    ASSERT_NE(b.modulo(frmAriaB), nullptr);
    // A caption is not the background; the window's edge is.
    auto* sfondo = qobject_cast<QMainWindow*>(b.modulo(frmProgND))->centralWidget();
    QTest::mouseClick(b.widget<QTabWidget>(frmProgND, "SSTab1")->widget(0)->findChild<QLabel*>(), Qt::LeftButton);
    EXPECT_TRUE(b.s().visibile(frmAriaB));
    QTest::mouseClick(sfondo, Qt::LeftButton, {}, QPoint(2, 200));
    EXPECT_FALSE(b.s().caricata(frmAriaB));
    EXPECT_TRUE(attendi([&] { return b.modulo(frmAriaB) == nullptr; }, "la chiusura del calcolatore dell'aria"));
}

TEST(FinestreDesktop, IMenuCambianoSchemaETornano) {
    Banco b(",");
    b.avviaConProgettoDefault();
    QWidget* nd = b.modulo(frmProgND);
    scegliMenu(nd, "mnuSchema", "mnuSchemaND");  // checked, no action
    EXPECT_TRUE(nd->isVisible());
    EXPECT_TRUE(nd->findChild<QAction*>("mnuSchemaND")->isChecked());

    scegliMenu(nd, "mnuSchema", "mnuSchemaBOD");
    QWidget* bod = b.modulo(frmProgBOD);
    ASSERT_NE(bod, nullptr);
    EXPECT_FALSE(nd->isVisible());
    EXPECT_TRUE(bod->isVisible());
    EXPECT_EQ(bod->findChild<QLineEdit*>("Text1")->text(), "2000,0");
    EXPECT_EQ(bod->findChild<QLineEdit*>("Text5")->text(), "Impianto tipo 10000 AE");
    EXPECT_TRUE(bod->findChild<QAction*>("mnuSchemaBOD")->isChecked());
    EXPECT_NE(bod->findChild<QLineEdit*>("VossB")->text(), "0");

    QTest::keyClicks(bod->findChild<QLineEdit*>("Text5"), " bis");
    scegliMenu(bod, "mnuSchema", "mnuSchemaND");
    EXPECT_TRUE(nd->isVisible());
    EXPECT_FALSE(bod->isVisible());
    EXPECT_EQ(nd->findChild<QLineEdit*>("Text32")->text(), "Impianto tipo 10000 AE bis");
}

TEST(FinestreDesktop, ApriESalvaConIDialoghi) {
    Banco b(",");
    CartellaProva cartella;
    b.s().cartellaProgramma = cartella.cartella.string();
    b.avviaConProgettoDefault();
    QWidget* nd = b.modulo(frmProgND);
    const std::string salvato = cartella.percorso("prova.drs");
    QString cartellaProposta, nomeProposto;
    QStringList filtri;
    {
        RispostaModale risposta([&](QWidget* m) {
            auto* d = qobject_cast<QFileDialog*>(m);
            if (d == nullptr) return;
            cartellaProposta = d->directory().absolutePath();
            nomeProposto = QFileInfo(d->selectedFiles().value(0)).fileName();
            filtri = d->nameFilters();
            scegliFile(d, salvato);
        });
        scegliMenu(nd, "mnuFile", "mnuSalvaConNome");
        EXPECT_EQ(risposta.volte, 1);
    }
    // The bench's program folder stands for an installed one unless it lies in the user's home.
    const bool inCasa = QDir(QDir::homePath())
                            .relativeFilePath(QString::fromStdString(cartella.cartella.string()))
                            .startsWith(QLatin1String("..")) == false;
    EXPECT_EQ(cartellaProposta.toStdString(), inCasa ? cartella.cartella.string() : b.piattaforma.cartellaDocumenti());
    // The dialog's selection carries the extension it adds to a typed name.
    EXPECT_EQ(nomeProposto, "Impianto tipo 10000 AE.drs");
    EXPECT_EQ(filtri, QStringList{"File Depuris (*.drs)"});
    EXPECT_TRUE(std::filesystem::exists(salvato));
    EXPECT_EQ(nd->windowTitle().toStdString(),
              "Progettazione per predenitrificazione e nitrificazione [" + cartella.percorso("prova.drs") + "]");
    EXPECT_TRUE(nd->findChild<QAction*>("mnuSalva")->isEnabled());

    auto* nome = b.widget<QLineEdit>(frmProgND, "Text32");
    nome->selectAll();
    QTest::keyClicks(nome, "Altro");
    {
        // The changed name is given up: "Non salvare".
        RispostaModale risposta([&](QWidget* m) {
            if (auto* box = qobject_cast<QMessageBox*>(m)) {
                box->button(QMessageBox::Discard)->click();
            } else if (auto* d = qobject_cast<QFileDialog*>(m)) {
                scegliFile(d, salvato);
            }
        });
        scegliMenu(nd, "mnuFile", "mnuApri");
        EXPECT_EQ(risposta.volte, 2);
    }
    EXPECT_EQ(nome->text(), "Impianto tipo 10000 AE");

    // "Dati di default" from the program folder: "Salva" off again.
    scegliMenu(nd, "mnuFile", "mnuDatiDefault");
    EXPECT_FALSE(nd->findChild<QAction*>("mnuSalva")->isEnabled());
    EXPECT_EQ(nd->windowTitle(), "Progettazione per predenitrificazione e nitrificazione");
}

// A program folder outside the user's home (an installed program's; here
// one that is not even there): the first dialog starts in the user's
// documents folder.
TEST(FinestreDesktop, IDialoghiPartonoDaiDocumentiPerUnProgrammaInstallato) {
    Banco b(",");
    b.avviaConProgettoDefault();
    b.s().cartellaProgramma = "/non/esiste";
    QString cartellaProposta;
    RispostaModale risposta([&](QWidget* m) {
        if (auto* d = qobject_cast<QFileDialog*>(m)) {
            cartellaProposta = d->directory().absolutePath();
            d->reject();
        }
    });
    scegliMenu(b.modulo(frmProgND), "mnuFile", "mnuSalvaConNome");
    EXPECT_EQ(risposta.volte, 1);
    QString documenti = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (!QFileInfo(documenti).isDir()) documenti = QStandardPaths::writableLocation(QStandardPaths::HomeLocation);
    EXPECT_EQ(cartellaProposta, QDir(documenti).absolutePath());
    EXPECT_EQ(b.s().fileCorrente, "");  // cancelled: nothing changes
}

// Qt's file dialog speaks Italian: captions, buttons, the list's headers and
// the kind of a folder, which Qt's own Italian translation leaves out.
TEST(FinestreDesktop, IlDialogoDeiFileEInItaliano) {
    Banco b(",");
    CartellaProva cartella;
    std::filesystem::create_directories(cartella.cartella / "progetti");
    b.s().cartellaProgramma = cartella.cartella.string();
    b.avviaConProgettoDefault();
    b.s().piattaforma.salvaImpostazione("cartellaDialoghi", cartella.cartella.string());
    QStringList testi;
    QString tipoCartella;
    RispostaModale risposta([&](QWidget* m) {
        auto* d = qobject_cast<QFileDialog*>(m);
        if (d == nullptr) return;
        for (auto* l : d->findChildren<QLabel*>()) testi << l->text();
        for (auto* p : d->findChildren<QPushButton*>()) testi << p->text();
        auto* vista = d->findChild<QTreeView*>();
        ASSERT_NE(vista, nullptr);
        auto* modello = qobject_cast<QFileSystemModel*>(vista->model());
        ASSERT_NE(modello, nullptr);
        for (int c = 0; c < modello->columnCount(); ++c) testi << modello->headerData(c, Qt::Horizontal).toString();
        // The model lists the folder on a thread of its own.
        const QString progetti = QString::fromStdString(cartella.percorso("progetti"));
        EXPECT_TRUE(attendi([&] { return !modello->data(modello->index(progetti, 2)).toString().isEmpty(); },
                            "la cartella nell'elenco del dialogo"));
        tipoCartella = modello->data(modello->index(progetti, 2)).toString();
        d->reject();
    });
    scegliMenu(b.modulo(frmProgND), "mnuFile", "mnuApri");
    EXPECT_EQ(risposta.volte, 1);
    for (const char* t : {"Cerca in:", "&Nome del file:", "File di tipo:", "&Apri", "Annulla", "Nome", "Dimensione",
                          "Tipo", "Data di modifica"})
        EXPECT_TRUE(testi.contains(QString::fromUtf8(t))) << t << " in " << testi.join(" | ").toStdString();
    for (const char* inglese :
         {"Look in:", "File &name:", "Files of type:", "&Open", "Cancel", "Name", "Size", "Type", "Date Modified"})
        EXPECT_FALSE(testi.contains(QString::fromUtf8(inglese))) << inglese;
    EXPECT_EQ(tipoCartella, "Cartella");
}

// "? → Informazioni su Depuris" names the program's licence.
TEST(FinestreDesktop, LeInformazioniDiconoLaLicenza) {
    Banco b(",");
    b.avviaConProgettoDefault();
    QString titolo, testo;
    RispostaModale risposta([&](QWidget* m) {
        auto* box = qobject_cast<QMessageBox*>(m);
        if (box == nullptr) return;
        titolo = box->windowTitle();
        testo = box->informativeText();
        box->button(QMessageBox::Ok)->click();
    });
    scegliMenu(b.modulo(frmProgND), "mnuAiuto", "mnuInformazioni");
    EXPECT_EQ(risposta.volte, 1);
    EXPECT_EQ(titolo, "Informazioni su Depuris");
    EXPECT_TRUE(
        testo.contains("GNU General Public License, versione 3 o (a scelta) qualsiasi versione successiva "
                       "(GPL-3.0-or-later)"))
        << testo.toStdString();
    EXPECT_FALSE(testo.contains("da stabilire"));
}

// What a question box shows, and the button pressed.
struct DomandaVista {
    QString testo;
    QStringList pulsanti;
};

TEST(FinestreDesktop, IlSegnoDiModificaELaDomandaPrimaDiUscire) {
    Banco b(",");
    CartellaProva cartella;
    b.s().cartellaProgramma = cartella.cartella.string();
    b.avviaConProgettoDefault();
    segnaRegistrato(b.s());
    QWidget* nd = b.modulo(frmProgND);
    EXPECT_FALSE(nd->isWindowModified());
    EXPECT_EQ(nd->windowTitle(), "Progettazione per predenitrificazione e nitrificazione");

    // A temperature typed: the caption carries Qt's mark, in both design windows.
    auto* temperatura = b.widget<QLineEdit>(frmProgND, "Text8");
    temperatura->selectAll();
    QTest::keyClicks(temperatura, "18");
    EXPECT_TRUE(nd->isWindowModified());
    EXPECT_EQ(nd->windowTitle(), "Progettazione per predenitrificazione e nitrificazione[*]");
    EXPECT_TRUE(b.s().finestra(frmProgBOD).modificata());  // its form exists once shown

    // The close box asks; each answer in turn, the box's own buttons pressed.
    std::vector<DomandaVista> viste;
    auto rispondi = [&](QMessageBox::StandardButton pulsante) {
        return RispostaModale([&viste, pulsante](QWidget* m) {
            auto* box = qobject_cast<QMessageBox*>(m);
            if (box == nullptr) return;
            DomandaVista v{box->text(), {}};
            for (QAbstractButton* p : box->buttons()) v.pulsanti << p->text();
            viste.push_back(v);
            box->button(pulsante)->click();
        });
    };
    {
        RispostaModale r = rispondi(QMessageBox::Cancel);
        nd->close();
    }
    ASSERT_EQ(viste.size(), 1u);
    EXPECT_EQ(viste[0].testo, "Salvare le modifiche al progetto «Impianto tipo 10000 AE»?");
    QStringList attesi{"Salva", "Non salvare", "Annulla"};
    std::sort(attesi.begin(), attesi.end());
    std::sort(viste[0].pulsanti.begin(), viste[0].pulsanti.end());
    EXPECT_EQ(viste[0].pulsanti, attesi);
    EXPECT_EQ(b.fine, 0);
    EXPECT_TRUE(nd->isVisible());
    EXPECT_EQ(temperatura->text(), "18");

    // "Salva" for a project without a file: the name dialog adds ".drs".
    QString suffisso;
    {
        RispostaModale r([&](QWidget* m) {
            if (auto* box = qobject_cast<QMessageBox*>(m)) {
                box->button(QMessageBox::Save)->click();
            } else if (auto* d = qobject_cast<QFileDialog*>(m)) {
                suffisso = d->defaultSuffix();
                scegliFile(d, cartella.percorso("nuovo"));
            }
        });
        scegliMenu(nd, "mnuFile", "mnuEsci");
        EXPECT_TRUE(attendi([&] { return b.fine == 1; }, "la fine del programma"));
    }
    EXPECT_EQ(suffisso, "drs");
    ASSERT_TRUE(std::filesystem::exists(cartella.percorso("nuovo.drs")));
    Ambiente letto;
    leggiProgetto(letto.s(), cartella.percorso("nuovo.drs"));
    EXPECT_DOUBLE_EQ(letto.s().v.T, 18);
}

TEST(FinestreDesktop, NonSalvareChiudeSenzaScrivere) {
    Banco b(",");
    CartellaProva cartella;
    b.s().cartellaProgramma = cartella.cartella.string();
    b.avviaConProgettoDefault();
    segnaRegistrato(b.s());
    passaARimozioneBOD(b.s());
    QWidget* bod = b.modulo(frmProgBOD);
    auto* temperatura = b.widget<QLineEdit>(frmProgBOD, "Text8");
    temperatura->selectAll();
    QTest::keyClicks(temperatura, "18");
    EXPECT_TRUE(bod->isWindowModified());
    RispostaModale r([](QWidget* m) {
        if (auto* box = qobject_cast<QMessageBox*>(m)) box->button(QMessageBox::Discard)->click();
    });
    bod->close();
    EXPECT_EQ(r.volte, 1);
    EXPECT_EQ(b.fine, 1);
    EXPECT_TRUE(b.s().terminato);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(cartella.cartella), {}), 1);  // Inizia.drs only
}

TEST(FinestreDesktop, LaRigaDiStatoDiceCheIRisultatiSonoPrecedenti) {
    Banco b(",");
    b.avviaConProgettoDefault();
    auto* punta = b.widget<QLineEdit>(frmProgND, "Text3");
    auto* stato = b.widget<QLabel>(frmProgND, "StatoRisultati");
    ASSERT_NE(stato, nullptr);
    EXPECT_EQ(stato->text(), "");
    punta->selectAll();
    QTest::keyClick(punta, Qt::Key_Minus);
    EXPECT_EQ(stato->text(), "Risultati riferiti ai dati precedenti: «Coefficiente di punta» non contiene un numero.");
    // A negative peak coefficient designs negative tanks: the line says so.
    QTest::keyClick(punta, Qt::Key_2);
    EXPECT_TRUE(stato->text().startsWith("Risultati fuori dal campo di validità del metodo: "))
        << stato->text().toStdString();
    punta->selectAll();
    QTest::keyClick(punta, Qt::Key_2);
    EXPECT_EQ(stato->text(), "");
}

// A TKN target of 2 mg/l asks of both methods more nitrification than the
// design allows: some results come out negative, the status line names
// them, and the desktop dims each negative result as it dims one left from
// earlier input, with the reason under the pointer; the model's colours stay.
TEST(FinestreDesktop, IRisultatiFuoriCampoSiAttenuanoERigaDiStatoIntera) {
    Banco b(",");
    b.avviaConProgettoDefault();
    auto* tkn = b.widget<QLineEdit>(frmProgND, "Text11");
    auto* stato = dynamic_cast<ui::RigaStato*>(b.widget<QLabel>(frmProgND, "StatoRisultati"));
    ASSERT_NE(stato, nullptr);
    const std::vector<Controllo*>& risultati = b.s().campi<CampiProgND>().risultati;
    std::vector<Colore> sfondi;
    for (const Controllo* c : risultati) sfondi.push_back(c->sfondo());

    for (const char* valore : {"2", "5"}) {
        SCOPED_TRACE(valore);
        tkn->selectAll();
        QTest::keyClicks(tkn, valore);
        int negativi = 0;
        for (const Controllo* c : risultati) {
            auto* w = b.widget<QLineEdit>(frmProgND, c->nome().c_str());
            ASSERT_NE(w, nullptr) << c->nome();
            const bool negativo = w->text().startsWith(QLatin1Char('-'));
            negativi += negativo;
            EXPECT_EQ(w->graphicsEffect() != nullptr, negativo) << c->nome() << " " << w->text().toStdString();
            EXPECT_EQ(w->toolTip().toStdString(),
                      negativo ? "Risultato fuori dal campo di validità del metodo" : c->suggerimento)
                << c->nome();
        }
        for (size_t i = 0; i < risultati.size(); ++i) EXPECT_EQ(risultati[i]->sfondo(), sfondi[i]) << i;
        if (std::string(valore) == "2") {
            EXPECT_GT(negativi, 2);
            EXPECT_TRUE(stato->text().startsWith("Risultati fuori dal campo di validità del metodo: «"));
            // All of it on screen, over more than one line, each within the line's width.
            bool intera = false;
            const QStringList righe = stato->righe(&intera);
            EXPECT_TRUE(intera);
            EXPECT_GT(righe.size(), 1);
            EXPECT_EQ(righe.join(QLatin1Char(' ')), stato->text());
            for (const QString& r : righe) EXPECT_LE(stato->fontMetrics().horizontalAdvance(r), stato->width());
        } else {
            EXPECT_EQ(negativi, 0);
            EXPECT_EQ(stato->text(), "");
        }
    }
}

// A status line longer than its lines ends in "…" and shows whole under the pointer.
TEST(FinestreDesktop, UnaRigaDiStatoTroppoLungaSiLeggeNelSuggerimento) {
    Banco b(",");
    b.avviaConProgettoDefault();
    auto* stato = dynamic_cast<ui::RigaStato*>(b.widget<QLabel>(frmProgND, "StatoRisultati"));
    ASSERT_NE(stato, nullptr);
    QString lunga;
    for (int i = 0; i < 30; ++i) lunga += QStringLiteral("«Risultato numero %1» ").arg(i);
    lunga = lunga.trimmed();
    b.s().finestra(frmProgND)["StatoRisultati"].impostaTesto(lunga.toStdString());
    bool intera = true;
    const QStringList righe = stato->righe(&intera);
    EXPECT_FALSE(intera);
    ASSERT_FALSE(righe.isEmpty());
    EXPECT_TRUE(righe.back().endsWith(QChar(0x2026))) << righe.back().toStdString();
    QHelpEvent domanda(QEvent::ToolTip, QPoint(10, 5), stato->mapToGlobal(QPoint(10, 5)));
    QApplication::sendEvent(stato, &domanda);
    EXPECT_TRUE(attendi([] { return QToolTip::isVisible(); }, "il suggerimento della riga di stato"));
    EXPECT_EQ(QToolTip::text(), lunga);
    QToolTip::hideText();
}

TEST(FinestreDesktop, GliAvvisiSiLeggonoInteriEScorrono) {
    Banco b(",");
    b.avviaConProgettoDefault();
    std::string lungo;
    for (int i = 0; i < 40; ++i) lungo += "Avviso numero " + std::to_string(i) + " sul progetto dell'impianto. ";
    b.s().scrivi(frmProgND, "avvisi", lungo);
    auto* avvisi = b.widget<QPlainTextEdit>(frmProgND, "avvisi");
    EXPECT_EQ(avvisi->toPlainText().toStdString(), lungo);
    // The box lays its text out when it next gets to it.
    EXPECT_TRUE(attendi([&] { return avvisi->verticalScrollBar()->maximum() > 0; }, "gli avvisi impaginati"));
    EXPECT_EQ(avvisi->horizontalScrollBar()->maximum(), 0);  // it wraps, and scrolls
}

}  // namespace
}  // namespace depuris::test
