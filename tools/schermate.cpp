// Screenshots of the program's side windows for the documentation: the
// default project is loaded as at start-up, each window is opened as the
// user opens it, and its client area is saved as a PNG.
//   schermate CARTELLA_PROGRAMMA CARTELLA_USCITA
// Run it on a real display (scripts/schermate starts one under Xvfb).

#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QTabWidget>
#include <QTest>
#include <cstdio>
#include <vector>

#include "app/PiattaformaQt.h"
#include "app/Avvio.h"
#include "windows/Finestre.h"
#include "ui/Aspetto.h"
#include "ui/Desktop.h"
#include "ui/Guida.h"

using namespace depuris;

namespace {

struct Scheda {
    const char* schede;  // a tab control shown on another tab
    int indice;
};

struct Schermata {
    const char* file;
    IdFinestra finestra;
    void (*apri)(Stato&);
    std::vector<Scheda> schede = {};
    const char* controllo = nullptr;  // only this widget of the window
};

void clic(Stato& s, IdFinestra id, const char* controllo) { s.finestra(id)[controllo].clic(); }
// The carbon-only scheme, as chosen from the main window's menu.
void clicBOD(Stato& s, const char* controllo) {
    if (!s.visibile(IdFinestra::frmProgBOD)) clic(s, IdFinestra::frmProgND, "mnuSchemaBOD");
    clic(s, IdFinestra::frmProgBOD, controllo);
}

const Schermata kSchermate[] = {
    {"finestra-ricircoli-bonomo.png", IdFinestra::frmGestRicB,
     [](Stato& s) { clic(s, IdFinestra::frmProgND, "Text5"); }},
    {"finestra-ricircoli-vismara.png", IdFinestra::frmGestRicV,
     [](Stato& s) { clic(s, IdFinestra::frmProgND, "QrTotVis"); }},
    {"finestra-fango.png", IdFinestra::frmFangoB, [](Stato& s) { clic(s, IdFinestra::frmProgND, "Text26"); }},
    {"finestra-aria.png", IdFinestra::frmAriaB, [](Stato& s) { clic(s, IdFinestra::frmProgND, "Text19"); }},
    {"finestra-costanti-bonomo.png", IdFinestra::frmCostB,
     [](Stato& s) { clic(s, IdFinestra::frmProgND, "mnuInfoBonomo"); }},
    {"finestra-costanti-bonomo-ossigeno.png",
     IdFinestra::frmCostB,
     [](Stato& s) { clic(s, IdFinestra::frmProgND, "mnuInfoBonomo"); },
     {{"SSTab1", 4}}},
    {"finestra-costanti-vismara.png",
     IdFinestra::frmCostVis,
     [](Stato& s) { clic(s, IdFinestra::frmProgND, "mnuInfoVismara"); },
     {{"SSTab1", 2}, {"SSTab3", 1}}},
    {"finestra-abitanti.png", IdFinestra::frmAEin, [](Stato& s) { clic(s, IdFinestra::frmProgND, "mnuCalcoloAE"); }},
    {"finestra-grafici.png", IdFinestra::frmGrafici, [](Stato& s) { clic(s, IdFinestra::frmProgND, "mnuGrafici"); }},
    {"finestra-note.png", IdFinestra::frmInfo, [](Stato& s) { clic(s, IdFinestra::frmProgND, "Image1"); }},
    {"finestra-stampa.png", IdFinestra::OpStampa, [](Stato& s) { clic(s, IdFinestra::frmProgND, "mnuStampa"); }},
    // A firm's letterhead as typed, before "Registra": the user's settings stay as they are.
    {"finestra-intestazione.png", IdFinestra::frmIntestazione,
     [](Stato& s) {
         clic(s, IdFinestra::frmProgND, "mnuStampa");
         clic(s, IdFinestra::OpStampa, "Command4");
         Finestra& f = s.finestra(IdFinestra::frmIntestazione);
         f["Text1"].impostaTesto("Studio Tecnico Rossi & Bianchi");
         f["Text2"].impostaTesto("Via Roma 12\r\n20121 Milano (MI)");
         f["Text3"].impostaTesto("+39 02 1234 5678");
         f["Text4"].impostaTesto("progetti@rossibianchi.example");
         f["Text5"].impostaTesto("/home/ingegnere/Documenti/logo-studio.png");
     }},
    {"finestra-ricircoli-bod.png", IdFinestra::frmGestRicBODB, [](Stato& s) { clicBOD(s, "QrBODB"); }},
    {"finestra-masotti.png", IdFinestra::FrmCostM, [](Stato& s) { clicBOD(s, "mnuInfoMasotti"); }},
    // Temperature from 8 to 25 °C, as an engineer sizing for winter and summer would.
    {"finestra-studio.png", IdFinestra::frmStudio,
     [](Stato& s) {
         clic(s, IdFinestra::frmProgND, "mnuStudio");
         Finestra& f = s.finestra(IdFinestra::frmStudio);
         f["Da"].impostaTesto("8");
         f["A"].impostaTesto("25");
         f["Passo"].impostaTesto(s.testoPred(0.5));
         f["Command1"].clic();
     }},
    // The check by simulation of the default project, then its week.
    {"finestra-verifica.png", IdFinestra::frmVerifica,
     [](Stato& s) {
         clic(s, IdFinestra::frmProgND, "mnuVerifica");
         QTest::qWait(500);
     }},
    {"finestra-verifica-settimana.png",
     IdFinestra::frmVerifica,
     [](Stato& s) {
         clic(s, IdFinestra::frmProgND, "mnuVerifica");
         QTest::qWait(500);
         clic(s, IdFinestra::frmVerifica, "Command2");
         QTest::qWait(1500);
     },
     {{"SSTab1", 3}}},
    // The secondary clarifier of the default project, and its state-point diagram alone.
    {"finestra-sedimentatore.png", IdFinestra::frmSedimentatore,
     [](Stato& s) { clic(s, IdFinestra::frmProgND, "mnuSedimentazione"); }},
    {"finestra-sedimentatore-diagramma.png", IdFinestra::frmSedimentatore,
     [](Stato& s) { clic(s, IdFinestra::frmProgND, "mnuSedimentazione"); }, {}, "Diagramma"},
    {"finestra-verifica-impianto.png", IdFinestra::frmVerifica,
     [](Stato& s) {
         clic(s, IdFinestra::frmProgND, "mnuVerifica");
         QTest::qWait(500);
     },
     {{"SSTab1", 1}}},
};

// The user's guide as F1 in the main window opens it, at that window's
// section, with a word looked up: the guide of these documents (its pictures
// beside it), not an installed one.
bool schermataGuida(Stato& s, const QDir& documenti) {
    const auto mostraGuida = s.mostraGuida;
    const std::string guida = documenti.filePath(QStringLiteral("guida/guida.html")).toStdString();
    s.mostraGuida = [&](const std::string&, const std::string& sezione) { mostraGuida(guida, sezione); };
    apriGuida(s, IdFinestra::frmProgND);
    s.mostraGuida = mostraGuida;
    ui::FinestraGuida* finestra = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* g = dynamic_cast<ui::FinestraGuida*>(w); g != nullptr && g->isVisible()) finestra = g;
    if (finestra == nullptr || !QTest::qWaitForWindowExposed(finestra)) {
        std::fprintf(stderr, "finestra-guida.png: finestra non mostrata\n");
        return false;
    }
    QTest::keyClicks(finestra->ricerca(), QStringLiteral("ricircolo"));
    QTest::keyClick(finestra->ricerca(), Qt::Key_Return);
    QTest::qWait(200);
    const bool salvata = finestra->grab().save(documenti.filePath(QStringLiteral("finestra-guida.png")));
    finestra->hide();
    return salvata;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "uso: schermate CARTELLA_PROGRAMMA CARTELLA_USCITA\n");
        return 2;
    }
    QApplication app(argc, argv);
    ui::applicaAspetto(app);
    QApplication::setQuitOnLastWindowClosed(false);
    PiattaformaQt piattaforma;
    Stato s(piattaforma);
    ui::Desktop desktop(s);
    avviaProgramma(s, argv[1]);
    s.mostra(IdFinestra::frmProgND);
    const QDir uscita(QString::fromLocal8Bit(argv[2]));
    int errori = 0;
    for (const Schermata& sc : kSchermate) {
        sc.apri(s);
        QWidget* w = desktop.modulo(sc.finestra);
        if (w == nullptr || !QTest::qWaitForWindowExposed(w)) {
            std::fprintf(stderr, "%s: finestra non mostrata\n", sc.file);
            ++errori;
            continue;
        }
        for (const Scheda& k : sc.schede) w->findChild<QTabWidget*>(k.schede)->setCurrentIndex(k.indice);
        QTest::qWait(200);
        QWidget* parte = sc.controllo != nullptr ? w->findChild<QWidget*>(sc.controllo) : w;
        if (parte == nullptr || !parte->grab().save(uscita.filePath(sc.file))) ++errori;
        s.chiusuraRichiesta(sc.finestra);
        QTest::qWait(50);
    }
    if (!schermataGuida(s, uscita)) ++errori;
    return errori == 0 ? 0 : 1;
}
