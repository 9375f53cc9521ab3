// The side windows on the desktop, driven by real key and mouse events: each
// shown by its own form and closed with its close box, the key filter where
// it belongs, the recirculation windows' options and refusals, the graph
// dragged and drawn, the calculators, the print options and the notes.

#include <gtest/gtest.h>

#include <QAbstractScrollArea>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDialog>
#include <QFileDialog>
#include <QGuiApplication>
#include <QScreen>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTextBlock>
#include <QTextEdit>
#include <algorithm>
#include <filesystem>
#include <fstream>

#include "Banco.h"
#include "recalculation/ProgDepuris.h"
#include "report/Intestazione.h"
#include "support/Supporto.h"

namespace depuris::test {
namespace {

using enum IdFinestra;

QColor sfondo(QWidget* w) { return w->palette().color(QPalette::Active, QPalette::Base); }
QColor colore(Colore c) { return QColor(c.r, c.g, c.b); }

TEST(FinestreLaterali, SiMostranoLeganoEChiudono) {
    Banco b(",");
    b.avviaConProgettoDefault();
    for (int i = 0; i < kNumeroFinestre; ++i) {
        const auto id = static_cast<IdFinestra>(i);
        if (id == frmProgND || id == frmProgBOD) continue;
        SCOPED_TRACE(nomeFinestra(id));
        Finestra& f = b.s().mostra(id);
        QWidget* w = b.modulo(id);
        ASSERT_NE(w, nullptr);
        EXPECT_TRUE(w->isVisible());
        EXPECT_EQ(w->windowTitle().toStdString(), f.didascalia());
        // Its fields show the model's text.
        for (const auto& c : f.controlli()) {
            auto* campo = w->findChild<QLineEdit*>(QString::fromStdString(c->nome()));
            if (c->tipo() == TipoControllo::testo && campo != nullptr) {
                EXPECT_EQ(campo->text().toStdString(), c->testo()) << c->nome();
            }
        }
        // The design window stays usable: no side window is modal.
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
        w->close();
        EXPECT_FALSE(b.s().visibile(id));
    }
    EXPECT_TRUE(b.modulo(frmProgND)->isVisible());
    EXPECT_EQ(b.fine, 0);
}

// A window comes back where the user left it, but whole on the screen: one
// left near the corner of a larger screen, or before it grew, is moved in.
TEST(FinestreLaterali, UnaFinestraTornaDoveLaSiLascioMaIntera) {
    Banco b(",");
    b.avviaConProgettoDefault();
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    const QPoint lasciata(area.right() - 60, area.bottom() - 40);
    b.piattaforma.salvaImpostazione("finestre/frmAriaB/posizione",
                                    std::to_string(lasciata.x()) + "," + std::to_string(lasciata.y()));
    b.s().mostra(frmAriaB);
    QWidget* w = b.modulo(frmAriaB);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w));
    // Along a side it does not fit (a small screen at a large scale), it keeps its place.
    EXPECT_EQ(w->x(), w->width() <= area.width() ? area.right() + 1 - w->width() : lasciata.x());
    EXPECT_EQ(w->y(), w->height() <= area.height() ? area.bottom() + 1 - w->height() : lasciata.y());
    // Where it fits as it was left, it stays there.
    const QPoint dentro = area.topLeft() + QPoint(10, 10);
    w->close();
    b.piattaforma.salvaImpostazione("finestre/frmAriaB/posizione",
                                    std::to_string(dentro.x()) + "," + std::to_string(dentro.y()));
    b.s().mostra(frmAriaB);
    w = b.modulo(frmAriaB);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w));
    EXPECT_EQ(w->pos(), dentro);
}

// The wrong decimal mark is refused in the windows that filter keys, and
// passes in the three that do not; Esc and Enter never close a window
// behind the model's back.
TEST(FinestreLaterali, FiltroDeiTastiDoveCompete) {
    const struct {
        IdFinestra finestra;
        const char* widget;
        bool filtra;
    } casi[] = {
        {frmCostB, "Text18", true},   {frmCostVis, "KVis", true},      {frmAEin, "Text1", true},
        {frmAriaB, "Text1", true},    {frmFangoB, "Combo1", true},     {frmGestRicB, "Text4", true},
        {frmGestRicV, "Text5", true}, {frmGestRicBODB, "Text4", true}, {frmGrafici, "ScalaQ", true},
        {frmInfo, "Text1", false},    {OpStampa, "Check1", false},     {FrmCostM, "Text1", false},
    };
    Banco b(",");
    b.avviaConProgettoDefault();
    for (const auto& c : casi) {
        SCOPED_TRACE(nomeFinestra(c.finestra));
        b.s().mostra(c.finestra);
        QWidget* w = b.widget<QWidget>(c.finestra, c.widget);
        ASSERT_NE(w, nullptr);
        MessaggiVisti visti;
        QTest::keyClick(w, '.');
        if (c.filtra) {
            EXPECT_EQ(visti.testi,
                      QStringList{"Utilizzare la virgola (,) e non il punto (.) come separatore dei decimali"});
        } else {
            EXPECT_TRUE(visti.testi.isEmpty());
        }
        if (auto* campo = qobject_cast<QLineEdit*>(w); campo != nullptr && c.filtra) {
            EXPECT_FALSE(campo->text().contains('.'));
        }
        // The notes ask before leaving typed text behind (see their own test).
        if (c.finestra == frmInfo) {
            EXPECT_EQ(b.s().testo(frmInfo, "Text1"), ".");
            continue;
        }
        // Esc leaves the window as its close box or its cancel button does,
        // and runs no command of the window.
        const long nd = b.s().ricalcoliND, bod = b.s().ricalcoliBOD;
        QTest::keyClick(w, Qt::Key_Escape);
        EXPECT_FALSE(b.s().visibile(c.finestra));
        EXPECT_TRUE(b.modulo(c.finestra) == nullptr || !b.modulo(c.finestra)->isVisible());
        EXPECT_EQ(b.s().ricalcoliND, nd);
        EXPECT_EQ(b.s().ricalcoliBOD, bod);
    }
    EXPECT_TRUE(b.s().visibile(frmProgND));
    // Esc in a design window does nothing.
    QTest::keyClick(b.widget<QWidget>(frmProgND, "Text1"), Qt::Key_Escape);
    EXPECT_TRUE(b.s().visibile(frmProgND));
    EXPECT_EQ(b.fine, 0);
    b.s().mostra(frmGestRicB);
    // Enter in a window without a default button presses nothing, not even
    // an option drawn as a button.
    const auto modo = std::make_pair(b.s().v.BonBODControl, b.s().v.BonEffRecCalc);
    QTest::keyClick(b.widget<QWidget>(frmGestRicB, "Text4"), Qt::Key_Return);
    QTest::keyClick(b.widget<QWidget>(frmGestRicB, "Option2"), Qt::Key_Return);
    EXPECT_TRUE(b.s().visibile(frmGestRicB));
    EXPECT_EQ(std::make_pair(b.s().v.BonBODControl, b.s().v.BonEffRecCalc), modo);
    for (const char* o : {"Option1", "Option2", "Option3", "Option4"})
        EXPECT_FALSE(b.widget<QPushButton>(frmGestRicB, o)->isDefault()) << o;
}

// A click on an option of each recirculation window recolours its panels and
// splits the recirculation again in that mode: the total of the panel
// becomes the design window's total.
TEST(FinestreLaterali, UnOpzioneRicoloraIPannelliERifaIlRiparto) {
    const struct {
        IdFinestra finestra;
        const char* apri;    // the design window's result that opens it
        const char* totale;  // where the design window shows the total
    } finestre[] = {{frmGestRicB, "Text5", "Text5"}, {frmGestRicV, "QrTotVis", "QrTotVis"}};
    Banco b(",");
    b.avviaConProgettoDefault();
    for (const auto& r : finestre) {
        SCOPED_TRACE(nomeFinestra(r.finestra));
        b.s().finestra(frmProgND)[r.apri].clic();
        ASSERT_TRUE(b.s().visibile(r.finestra));
        // The default project splits on the nitrate (lower panel): the upper
        // total has not been computed.
        auto* totaleAlto = b.widget<QLineEdit>(r.finestra, "Text1");
        auto* totaleBasso = b.widget<QLineEdit>(r.finestra, "Text6");
        EXPECT_EQ(totaleAlto->text(), "0");
        EXPECT_EQ(b.s().testo(frmProgND, r.totale), totaleBasso->text().toStdString());
        EXPECT_EQ(sfondo(b.widget<QWidget>(r.finestra, "Text5")), QApplication::palette().color(QPalette::Base));

        QTest::mouseClick(b.widget<QPushButton>(r.finestra, "Option1"), Qt::LeftButton);
        EXPECT_TRUE(b.widget<QPushButton>(r.finestra, "Option1")->isChecked());
        EXPECT_FALSE(b.widget<QPushButton>(r.finestra, "Option2")->isChecked());
        for (const char* campo : {"Text4", "Text3", "Text2", "Text7", "Text11"})
            EXPECT_EQ(sfondo(b.widget<QWidget>(r.finestra, campo)), QApplication::palette().color(QPalette::Base))
                << campo;
        // (The result field's colour is the nitrate check's.)
        EXPECT_EQ(sfondo(totaleAlto), colore(colori::verdeChiaro));
        for (const char* campo : {"Text5", "Text6", "Text8", "Text9", "Text10", "Text12", "Text13"})
            EXPECT_EQ(sfondo(b.widget<QWidget>(r.finestra, campo)), colore(colori::azzurro)) << campo;
        EXPECT_NE(totaleAlto->text(), "0");
        EXPECT_EQ(b.s().testo(frmProgND, r.totale), totaleAlto->text().toStdString());
        QTest::mouseClick(b.widget<QPushButton>(r.finestra, "Command4"), Qt::LeftButton);
        EXPECT_FALSE(b.s().visibile(r.finestra));
    }
}

// An inlet BOD outside what the influent and the effluent allow, typed key by
// key, is refused in the warning box, which turns red with the field.
TEST(FinestreLaterali, UnBODImpostoFuoriIntervalloVieneRifiutatoNelRiquadro) {
    const char* superiore =
        "IL VALORE DI BOD IMPOSTO E'SUPERIORE A QUELLO DISPONIBILE NELL'EFFLUENTE; NON E'POSSIBILE DARE UN RISULTATO";
    const char* inferiore =
        "IL VALORE DI BOD IMPOSTO E' INFERIORE A QUELLO DELL'EFFLUENTE; E' IMPOSSIBILE DARE UN RISULTATO";
    // The default project: BOD 300 mg/l in, 25 out.
    const struct {
        IdFinestra finestra;
        const char* digitato;
        const char* messaggio;
    } casi[] = {
        {frmGestRicB, "999", superiore},
        {frmGestRicV, "301", superiore},
        {frmGestRicB, "2", inferiore},
        {frmGestRicBODB, "2", inferiore},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(std::string(nomeFinestra(c.finestra)) + " " + c.digitato);
        Banco b(",");
        b.avviaConProgettoDefault();
        if (c.finestra == frmGestRicBODB) passaARimozioneBOD(b.s());
        b.s().mostra(c.finestra);
        auto* campo = b.widget<QLineEdit>(c.finestra, "Text11");
        campo->selectAll();
        QTest::keyClicks(campo, c.digitato);
        EXPECT_EQ(campo->text().toStdString(), c.digitato);
        QWidget* avvisi = b.widget<QWidget>(c.finestra, "avvisi");
        const QString testo = qobject_cast<QPlainTextEdit*>(avvisi) != nullptr
                                  ? static_cast<QPlainTextEdit*>(avvisi)->toPlainText()
                                  : static_cast<QLineEdit*>(avvisi)->text();
        EXPECT_EQ(testo.toStdString(), c.messaggio);
        EXPECT_EQ(sfondo(avvisi), colore(colori::rosso));
        EXPECT_EQ(sfondo(campo), colore(colori::rosso));
    }
}

// Dragging over the TKN column of the graph changes the influent TKN of the
// design while the pointer moves, and the volumes with it; the drawn bar
// follows, probed inside and outside the rectangle the model gives, in the
// screen's pixels. Over the window's own background the drag ends.
TEST(FinestreLaterali, TrascinareLaColonnaDelTKNCambiaIlProgettoELaBarraLoSegue) {
    Banco b(",");
    b.avviaConProgettoDefault();
    b.s().finestra(frmProgND)["mnuGrafici"].clic();
    QWidget* grafico = b.widget<QWidget>(frmGrafici, "Grafico");
    ASSERT_NE(grafico, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(grafico->window()));
    Finestra& f = b.s().finestra(frmGrafici);
    const Controllo& colonna = f["SfondoTKNin"];
    const Controllo& barra = f["BarraTKNin"];
    // Twips of the model to the widget's pixels: the drawing starts at the
    // client area's corner, 15 twips to a pixel.
    const int x = static_cast<int>((colonna.sinistra() + colonna.larghezza() / 2) / 15);
    const std::string volumePrima = b.s().testo(frmProgND, "Text24");
    const std::string vismaraPrima = b.s().testo(frmProgND, "VdVis");

    // Grab the column low, then move up: the TKN of the default project, 40,
    // rises by the movement, 1000 per 3792 twips (15 to a pixel).
    QTest::mousePress(grafico, Qt::LeftButton, {}, QPoint(x, 300));
    const long prima = b.s().ricalcoliND;
    for (int y : {250, 182}) QTest::mouseMove(grafico, QPoint(x, y));
    EXPECT_EQ(b.s().ricalcoliND - prima, 2);
    const double tkn = 40 + (300 - 182) * 15 * 1000.0 / 3792;  // 506.77
    EXPECT_EQ(b.s().testo(frmProgND, "Text4"), "506,8");
    EXPECT_NEAR(b.s().v.TKNin, tkn, 0.05);
    EXPECT_NE(b.s().testo(frmProgND, "Text24"), volumePrima);
    EXPECT_NE(b.s().testo(frmProgND, "VdVis"), vismaraPrima);
    // The same text typed into the design window gives the same volumes.
    Ambiente a(",");
    caricaProgettoDefault(a.s());
    a.s().scrivi(frmProgND, "Text4", "506,8");
    for (const char* r : {"Text24", "Text25", "VdVis", "VnVis"})
        EXPECT_EQ(b.s().testo(frmProgND, r), a.s().testo(frmProgND, r)) << r;

    // The bar drawn: 506.8 of 1000 on 3792 twips.
    const double altezza = 506.8 * 3792 / 1000;
    EXPECT_NEAR(barra.altezza(), altezza, 0.1);
    const QImage img = grafico->grab().toImage();
    const qreal dpr = img.devicePixelRatio();
    auto punto = [&](double xTwip, double yTwip) {
        return img.pixelColor(static_cast<int>(xTwip / 15 * dpr), static_cast<int>(yTwip / 15 * dpr));
    };
    const QColor verde(0, 255, 0);
    const double sinistra = barra.sinistra(), destra = barra.sinistra() + barra.larghezza();
    const double alto = 4632 - altezza, centro = (sinistra + destra) / 2;
    EXPECT_EQ(punto(centro, alto + altezza / 2), verde);
    EXPECT_EQ(punto(centro, 4632 - 60), verde);
    EXPECT_EQ(punto(sinistra + 45, alto + 120), verde);
    EXPECT_NE(punto(centro, alto - 90), verde);                  // above the bar
    EXPECT_NE(punto(sinistra - 45, alto + altezza / 2), verde);  // left of it
    EXPECT_NE(punto(destra + 45, alto + altezza / 2), verde);    // right of it

    // The gap between two columns is the window's background: the drag ends.
    QTest::mouseMove(grafico, QPoint(static_cast<int>(destra / 15) + 4, 150));
    EXPECT_EQ(f.trascinato(), nullptr);
    QTest::mouseMove(grafico, QPoint(x, 100));
    EXPECT_EQ(b.s().testo(frmProgND, "Text4"), "506,8");
    QTest::mouseRelease(grafico, Qt::LeftButton, {}, QPoint(x, 100));
}

// The sludge-production method chosen from the list or typed as a number:
// the non-volatile solids field shows only with the biological-solids method.
TEST(FinestreLaterali, IlMetodoDellaProduzioneDiFangoDallElencoODigitato) {
    Banco b(",");
    b.avviaConProgettoDefault();
    b.s().finestra(frmProgND)["Text26"].clic();
    auto* combo = b.widget<QComboBox>(frmFangoB, "Combo1");
    ASSERT_EQ(combo->currentText(), "metodo empirico");
    QWidget* solidi = b.widget<QWidget>(frmFangoB, "Text1");
    EXPECT_TRUE(solidi->isHidden());
    long prima = b.s().ricalcoliND;
    QTest::keyClick(combo, Qt::Key_Down);
    EXPECT_EQ(combo->currentText(), "metodo solidi biologici");
    EXPECT_TRUE(b.s().v.fangoSolidiBio);
    EXPECT_FALSE(solidi->isHidden());
    EXPECT_FALSE(b.widget<QWidget>(frmFangoB, "Label2")->isHidden());
    EXPECT_EQ(b.s().ricalcoliND - prima, 1);

    combo->lineEdit()->selectAll();
    QTest::keyClicks(combo->lineEdit(), "250");
    EXPECT_TRUE(b.s().v.fangoUtente);
    EXPECT_DOUBLE_EQ(b.s().v.Pfango, 250);
    EXPECT_TRUE(solidi->isHidden());
    EXPECT_EQ(b.s().testo(frmProgND, "Text26"), "250");
}

// "Calcola" writes the flow and the BOD of the ticked rows into the design;
// Esc leaves the window without computing.
TEST(FinestreLaterali, CalcolaDegliAbitantiEquivalenti) {
    Banco b(",");
    b.avviaConProgettoDefault();
    b.s().finestra(frmProgND)["mnuCalcoloAE"].clic();
    // The default project's contributions: 200 l and 60 g of BOD5 a day each.
    ASSERT_EQ(b.widget<QLineEdit>(frmAEin, "Text6")->text(), "200");
    ASSERT_EQ(b.widget<QLineEdit>(frmAEin, "Text2")->text(), "60");
    QTest::keyClicks(b.widget<QLineEdit>(frmAEin, "Text1"), "5000");
    for (const char* c : {"Check1", "Check2"}) {
        auto* casella = b.widget<QCheckBox>(frmAEin, c);
        QTest::mouseClick(casella, Qt::LeftButton, {}, QPoint(6, casella->height() / 2));
        EXPECT_TRUE(casella->isChecked()) << c;
    }
    QTest::mouseClick(b.widget<QPushButton>(frmAEin, "Command3"), Qt::LeftButton);
    // 5000 * 200 / 1000 m³/d; 5000 * 60 / 1000 mg/l.
    for (IdFinestra id : {frmProgND, frmProgBOD}) {
        EXPECT_EQ(b.s().testo(id, "Text1"), "1000,0");
        EXPECT_EQ(b.s().testo(id, "Text2"), "300,0");
    }
    EXPECT_EQ(b.widget<QLineEdit>(frmProgND, "Text1")->text(), "1000,0");
    EXPECT_TRUE(b.s().visibile(frmAEin));

    auto* ae = b.widget<QLineEdit>(frmAEin, "Text1");
    ae->selectAll();
    QTest::keyClicks(ae, "2500");
    QTest::keyClick(ae, Qt::Key_Escape);
    EXPECT_EQ(b.s().testo(frmProgND, "Text1"), "1000,0");
    EXPECT_EQ(b.s().testo(frmProgND, "Text2"), "300,0");
    EXPECT_FALSE(b.s().visibile(frmAEin));
}

// The first time the window shows the sections of the scheme on screen;
// the boxes of the results tick and untick the volume and plant-parameter
// boxes of their methods; hidden and shown again the window keeps its boxes.
TEST(FinestreLaterali, OpzioniDiStampaCollegate) {
    Banco b(",");
    b.avviaConProgettoDefault();
    b.s().finestra(frmProgND)["mnuStampa"].clic();
    auto casella = [&b](const char* n) { return b.widget<QCheckBox>(OpStampa, n); };
    auto clic = [&](const char* n) { QTest::mouseClick(casella(n), Qt::LeftButton, {}, QPoint(6, 8)); };
    auto spuntate = [&](std::initializer_list<const char*> nomi) {
        std::vector<std::string> out;
        for (const char* n : nomi)
            if (casella(n)->isChecked()) out.emplace_back(n);
        return out;
    };
    using V = std::vector<std::string>;
    const auto tutte = {"Check6", "Check8", "Check7", "Check9", "Check11", "Check10",
                        "Check17", "Check16", "Check20", "Check19"};
    EXPECT_EQ(b.widget<QTabWidget>(OpStampa, "SSTab1")->currentIndex(), 0);
    for (const char* n : tutte) EXPECT_TRUE(casella(n)->isEnabled()) << n;
    EXPECT_EQ(spuntate(tutte), (V{"Check6", "Check8", "Check7", "Check9", "Check11", "Check10"}));
    EXPECT_EQ(spuntate({"Check1", "Check2", "Check3", "Check23", "Check22", "Check21"}),
              (V{"Check1", "Check2", "Check3", "Check23"}));

    // The scheme's box opens ticked, as all it ticks is.
    EXPECT_TRUE(casella("Check4")->isChecked());
    EXPECT_FALSE(casella("Check5")->isChecked());

    clic("Check6");
    EXPECT_EQ(spuntate(tutte), (V{"Check8", "Check7", "Check9", "Check11", "Check10"}));
    EXPECT_FALSE(b.s().stampa.stampaVolumiEPA);
    clic("Check4");
    EXPECT_EQ(spuntate(tutte), (V{"Check8", "Check11"}));
    clic("Check4");
    EXPECT_EQ(spuntate(tutte), (V{"Check6", "Check8", "Check7", "Check9", "Check11", "Check10"}));
    clic("Check4");
    EXPECT_EQ(spuntate(tutte), (V{"Check8", "Check11"}));
    EXPECT_FALSE(b.s().stampa.stampaVolumiVismara || b.s().stampa.stampaParametriVismara);

    QTest::mouseClick(b.widget<QTabWidget>(OpStampa, "SSTab1")->tabBar(), Qt::LeftButton, {},
                      b.widget<QTabWidget>(OpStampa, "SSTab1")->tabBar()->tabRect(1).center());
    clic("Check5");
    EXPECT_EQ(spuntate(tutte), (V{"Check8", "Check11", "Check17", "Check16", "Check20", "Check19"}));
    EXPECT_TRUE(b.s().stampa.stampaVolumiBonomoBOD && b.s().stampa.stampaParametriMasotti);

    QTest::mouseClick(b.widget<QPushButton>(OpStampa, "Command2"), Qt::LeftButton);
    EXPECT_FALSE(b.s().visibile(OpStampa));
    b.s().finestra(frmProgND)["mnuStampa"].clic();
    EXPECT_EQ(spuntate(tutte), (V{"Check8", "Check11", "Check17", "Check16", "Check20", "Check19"}));
    EXPECT_TRUE(casella("Check5")->isChecked());
}

// The notes take 400 characters from the keyboard and refuse the next one,
// the cursor staying where it was; a longer text read from a project is
// shown whole, and typing can shorten it but not lengthen it.
TEST(FinestreLaterali, LeNoteRifiutanoIl401esimoCarattere) {
    Banco b(",");
    b.avviaConProgettoDefault();
    b.s().noteAggiuntive = std::string(398, 'a');
    b.s().mostra(frmInfo);
    auto* note = b.widget<QPlainTextEdit>(frmInfo, "Text1");
    note->moveCursor(QTextCursor::End);
    QTest::keyClicks(note, "bc");
    EXPECT_EQ(b.s().testo(frmInfo, "Text1").size(), 400U);
    QTextCursor c = note->textCursor();
    c.setPosition(10);
    note->setTextCursor(c);
    QTest::keyClick(note, 'z');
    EXPECT_EQ(note->toPlainText().size(), 400);
    EXPECT_FALSE(note->toPlainText().contains('z'));
    EXPECT_EQ(note->textCursor().position(), 10);
    EXPECT_EQ(b.s().testo(frmInfo, "Text1"), std::string(398, 'a') + "bc");
    // A line break counts two, as the project file stores it.
    QTest::keyClick(note, Qt::Key_Backspace);
    QTest::keyClick(note, Qt::Key_Return);
    EXPECT_EQ(b.s().testo(frmInfo, "Text1").size(), 399U);

    // A longer text from a project.
    QTest::mouseClick(b.widget<QPushButton>(frmInfo, "Command1"), Qt::LeftButton);
    b.s().chiudi(frmInfo);
    b.s().noteAggiuntive = std::string(450, 'x');
    b.s().mostra(frmInfo);
    note = b.widget<QPlainTextEdit>(frmInfo, "Text1");
    EXPECT_EQ(note->toPlainText().size(), 450);
    note->moveCursor(QTextCursor::End);
    QTest::keyClick(note, 'y');
    EXPECT_EQ(note->toPlainText().size(), 450);
    QTest::keyClick(note, Qt::Key_Backspace);
    EXPECT_EQ(b.s().testo(frmInfo, "Text1").size(), 449U);
}

TEST(FinestreLaterali, LeNoteNonRegistrateSiChiedonoEUnIncollaLungoSiTaglia) {
    Banco b(",");
    b.avviaConProgettoDefault();
    b.s().noteAggiuntive = "Prima";
    const struct {
        bool esc;  // Esc, or the close box
        QMessageBox::StandardButton pulsante;
        bool aperta;
        const char* registrate;
    } casi[] = {
        {true, QMessageBox::Cancel, true, "Prima"},
        {true, QMessageBox::No, false, "Prima"},
        {false, QMessageBox::Yes, false, "Prima bozza"},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.pulsante);
        b.s().mostra(frmInfo);
        auto* note = b.widget<QPlainTextEdit>(frmInfo, "Text1");
        ASSERT_NE(note, nullptr);
        note->moveCursor(QTextCursor::End);
        if (note->toPlainText() == "Prima") QTest::keyClicks(note, " bozza");
        QString domanda;
        QStringList pulsanti;
        RispostaModale r([&](QWidget* m) {
            auto* box = qobject_cast<QMessageBox*>(m);
            if (box == nullptr) return;
            domanda = box->text();
            for (QAbstractButton* p : box->buttons()) pulsanti << p->text();
            box->button(c.pulsante)->click();
        });
        if (c.esc)
            QTest::keyClick(note, Qt::Key_Escape);
        else
            b.modulo(frmInfo)->close();
        EXPECT_EQ(r.volte, 1);
        EXPECT_EQ(domanda, "Registrare le note?");
        std::sort(pulsanti.begin(), pulsanti.end());
        EXPECT_EQ(pulsanti, (QStringList{"Annulla", "No", "Sì"}));
        EXPECT_EQ(b.s().caricata(frmInfo), c.aperta);
        EXPECT_EQ(b.s().noteAggiuntive, c.registrate);
    }

    // A paste too long: cut to the 400 characters, and the window says so.
    b.s().mostra(frmInfo);
    auto* note = b.widget<QPlainTextEdit>(frmInfo, "Text1");
    auto* usati = b.widget<QLabel>(frmInfo, "Label1");
    ASSERT_NE(usati, nullptr);
    EXPECT_EQ(usati->text(), "11 caratteri su 400");
    note->moveCursor(QTextCursor::End);
    QApplication::clipboard()->setText(QString(500, QLatin1Char('x')));
    QTest::keyClick(note, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(b.s().testo(frmInfo, "Text1"), "Prima bozza" + std::string(389, 'x'));
    EXPECT_EQ(note->toPlainText().size(), 400);
    EXPECT_EQ(usati->text(), "400 caratteri su 400: il testo incollato è stato troncato.");
}

// Each constant stands at the end of the line that defines it, clear of the
// text, on every page of both constants windows.
TEST(FinestreLaterali, OgniCostanteAllaFineDellaSuaRiga) {
    Banco b(",");
    b.avviaConProgettoDefault();
    for (IdFinestra id : {frmCostB, frmCostVis}) {
        SCOPED_TRACE(nomeFinestra(id));
        Finestra& f = b.s().mostra(id);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(b.modulo(id)));
        int visti = 0;
        for (const auto& c : f.controlli()) {
            if (c->ancora.empty()) continue;
            SCOPED_TRACE(c->nome());
            // Show the page: the tab of its text, and the tab that holds that.
            const Controllo& testo = f[c->ancora];
            for (const Controllo* k = &testo; k->paginaScheda >= 0; k = &f[k->controlloSchede]) {
                auto* schede = b.widget<QTabWidget>(id, k->controlloSchede.c_str());
                schede->setCurrentIndex(k->paginaScheda);
            }
            auto* te = b.widget<QTextEdit>(id, c->ancora.c_str());
            auto* campo = b.widget<QLineEdit>(id, c->nome().c_str());
            ASSERT_TRUE(te != nullptr && campo != nullptr);
            // Scroll the line into view, as a reader would.
            QTextBlock riga;
            for (QTextBlock blocco = te->document()->begin(); blocco.isValid(); blocco = blocco.next())
                if (blocco.text().toStdString() == c->etichetta) riga = blocco;
            ASSERT_TRUE(riga.isValid());
            QTextCursor fine(riga);
            fine.movePosition(QTextCursor::EndOfBlock);
            te->setTextCursor(fine);
            te->ensureCursorVisible();
            QApplication::processEvents();
            ASSERT_TRUE(campo->isVisible());
            ASSERT_EQ(campo->parentWidget(), te->viewport());
            const QRect r = campo->geometry();
            const QRect ultima = te->cursorRect(fine);
            EXPECT_GE(r.left(), ultima.right());
            EXPECT_LE(r.left(), ultima.right() + 12);
            EXPECT_LE(r.right(), te->viewport()->width());
            EXPECT_TRUE(r.top() <= ultima.center().y() && ultima.center().y() <= r.bottom());
            // No other line runs under the field.
            for (QTextBlock blocco = te->document()->begin(); blocco.isValid(); blocco = blocco.next()) {
                if (blocco == riga || blocco.text().isEmpty()) continue;
                QTextCursor inizio(blocco), termine(blocco);
                termine.movePosition(QTextCursor::EndOfBlock);
                const QRect testoRiga = te->cursorRect(inizio).united(te->cursorRect(termine));
                EXPECT_FALSE(testoRiga.adjusted(0, 1, 0, -1).intersects(r)) << blocco.text().toStdString();
            }
            ++visti;
        }
        EXPECT_EQ(visti, id == frmCostB ? 26 : 13);
    }
}

// The letterhead typed on the desktop, a line break in the address
// included, is what the settings keep; the report then goes under it into a
// file chosen in the save dialog.
TEST(FinestreLaterali, LIntestazioneEIlSalvataggioDellaRelazione) {
    Banco b(",");
    b.avviaConProgettoDefault();
    b.s().mostra(OpStampa);
    QTest::mouseClick(b.widget<QPushButton>(OpStampa, "Command4"), Qt::LeftButton);
    ASSERT_TRUE(b.s().visibile(frmIntestazione));
    QTest::keyClicks(b.widget<QLineEdit>(frmIntestazione, "Text1"), "Studio Rossi");
    auto* indirizzo = b.widget<QPlainTextEdit>(frmIntestazione, "Text2");
    QTest::keyClicks(indirizzo, "Via Roma 1");
    QTest::keyClick(indirizzo, Qt::Key_Return);
    QTest::keyClicks(indirizzo, "20100 Milano");
    QTest::keyClicks(b.widget<QLineEdit>(frmIntestazione, "Text3"), "02 1234567");
    QTest::mouseClick(b.widget<QPushButton>(frmIntestazione, "Command1"), Qt::LeftButton);
    EXPECT_FALSE(b.modulo(frmIntestazione)->isVisible());
    EXPECT_EQ(intestazioneUtente(b.s()), (Intestazione{"Studio Rossi", "Via Roma 1\n20100 Milano", "02 1234567", "", ""}));

    const std::filesystem::path cartella =
        std::filesystem::temp_directory_path() / ("depuris-ui-relazione-" + std::to_string(::getpid()));
    std::filesystem::create_directories(cartella);
    {
        RispostaModale risposta([&](QWidget* m) {
            if (auto* d = qobject_cast<QFileDialog*>(m)) {
                EXPECT_EQ(d->acceptMode(), QFileDialog::AcceptSave);
                scegliFile(d, (cartella / "Relazione Nord").string());
            }
        });
        QTest::mouseClick(b.widget<QPushButton>(OpStampa, "Command3"), Qt::LeftButton);
        EXPECT_EQ(risposta.volte, 1);
    }
    EXPECT_FALSE(b.modulo(OpStampa)->isVisible());
    const auto leggi = [&](const char* nome) {
        std::ifstream in(cartella / nome, std::ios::binary);
        return std::string{std::istreambuf_iterator<char>(in), {}};
    };
    EXPECT_EQ(leggi("Relazione Nord.docx").substr(0, 2), "PK");

    // The same report as PDF, by the button beside it, the module found in the program folder.
    b.s().cartellaProgramma = DEPURIS_CARTELLA_PROGRAMMA;
    b.s().mostra(OpStampa);
    {
        RispostaModale risposta([&](QWidget* m) {
            if (auto* d = qobject_cast<QFileDialog*>(m)) {
                EXPECT_EQ(d->defaultSuffix(), "pdf");
                scegliFile(d, (cartella / "Relazione Nord").string());
            }
        });
        QTest::mouseClick(b.widget<QPushButton>(OpStampa, "Command5"), Qt::LeftButton);
        EXPECT_EQ(risposta.volte, 1);
    }
    EXPECT_FALSE(b.modulo(OpStampa)->isVisible());
    EXPECT_EQ(leggi("Relazione Nord.pdf").substr(0, 5), "%PDF-");
    std::filesystem::remove_all(cartella);
    b.piattaforma.salvaImpostazione("relazione/intestazione/ditta", "");
    b.piattaforma.salvaImpostazione("relazione/intestazione/indirizzo", "");
    b.piattaforma.salvaImpostazione("relazione/intestazione/telefono", "");
}

}  // namespace
}  // namespace depuris::test
