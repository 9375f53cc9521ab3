// The desktop program measured from inside: from a key typed into the daily
// flow to the result fields repainted, and the resident memory once both
// design windows have been shown, then once every window has been. It runs on the display it is given
// (QT_QPA_PLATFORM, DISPLAY), else on the offscreen platform.
//   bench_desktop [keys]

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPixmap>
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <vector>

#include "app/PiattaformaQt.h"
#include "app/Avvio.h"
#include "recalculation/ProgDepuris.h"
#include "windows/Finestre.h"
#include "windows/frmVerifica.h"
#include "ui/Aspetto.h"
#include "ui/Desktop.h"

namespace {

using namespace depuris;

// Marks the paint of the result fields.
class Vernice : public QObject {
public:
    int dipinti = 0;

protected:
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::Paint) ++dipinti;
        return false;
    }
};

long memoriaResidenteKb() {
    QFile f("/proc/self/status");
    if (!f.open(QIODevice::ReadOnly)) return -1;
    for (const QByteArray& riga : f.readAll().split('\n'))
        if (riga.startsWith("VmRSS:")) return riga.mid(6).trimmed().split(' ').value(0).toLong();
    return -1;
}

void tasto(QWidget* w, int k, const QString& testo) {
    QKeyEvent giu(QEvent::KeyPress, k, Qt::NoModifier, testo);
    QKeyEvent su(QEvent::KeyRelease, k, Qt::NoModifier, testo);
    QApplication::sendEvent(w, &giu);
    QApplication::sendEvent(w, &su);
}

double percentile(std::vector<double> v, double p) {
    std::sort(v.begin(), v.end());
    return v[static_cast<size_t>(p * static_cast<double>(v.size() - 1))];
}

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ui::applicaAspetto(app);
    const int tasti = argc > 1 ? std::max(10, atoi(argv[1])) : 400;

    PiattaformaQt piattaforma;
    Stato s(piattaforma);
    ui::Desktop desktop(s);
    avviaProgramma(s, std::filesystem::path(DEPURIS_PROGETTO_DEFAULT).parent_path().string());
    s.mostra(IdFinestra::frmProgND);
    QWidget* nd = desktop.modulo(IdFinestra::frmProgND);
    QApplication::processEvents();
    const long rssND = memoriaResidenteKb();

    auto* portata = nd->findChild<QLineEdit*>("Text1");
    Vernice vernice;
    for (const char* r : {"VdVis", "QrTotVis"}) nd->findChild<QWidget*>(r)->installEventFilter(&vernice);
    portata->setFocus();
    portata->setCursorPosition(0);
    QApplication::processEvents();

    // "1" before 2000 and back: every key changes the loads and the volumes.
    std::vector<double> ms, msModello;
    const long ricalcoliPrima = s.ricalcoliND;
    for (int i = 0; i < tasti; ++i) {
        vernice.dipinti = 0;
        QElapsedTimer t;
        t.start();
        if (i % 2 == 0)
            tasto(portata, Qt::Key_1, "1");
        else
            tasto(portata, Qt::Key_Backspace, {});
        msModello.push_back(static_cast<double>(t.nsecsElapsed()) / 1e6);
        while (vernice.dipinti < 2) QApplication::processEvents(QEventLoop::AllEvents, 50);
        ms.push_back(static_cast<double>(t.nsecsElapsed()) / 1e6);
    }
    const long ricalcoli = s.ricalcoliND - ricalcoliPrima;

    // Both design windows shown once, as after switching scheme and back.
    passaARimozioneBOD(s);
    QApplication::processEvents();
    passaAPredenitrificazione(s);
    QApplication::processEvents();
    const long rssEntrambe = memoriaResidenteKb();

    // Every side window opened as the user opens it, all left open.
    for (int i = 0; i < kNumeroFinestre; ++i) {
        const auto id = static_cast<IdFinestra>(i);
        if (id == IdFinestra::frmProgND || id == IdFinestra::frmProgBOD) continue;
        if (id == IdFinestra::frmGrafici)
            apriGrafici(s);
        else
            s.mostra(id);
        QApplication::processEvents();
    }
    const long rssTutte = memoriaResidenteKb();

    // A 1,000-point study of T in the study window (open from the loop above):
    // the whole "Calcola", the charts filled again for the same table (one
    // result box off and on: two fills), and one paint of the chart area.
    Finestra& studio = s.finestra(IdFinestra::frmStudio);
    studio["Da"].impostaTesto(s.testoPred(5.0));
    studio["A"].impostaTesto(s.testoPred(24.98));
    studio["Passo"].impostaTesto(s.testoPred(0.02));
    QElapsedTimer cronometro;
    cronometro.start();
    studio["Command1"].clic();
    const double msCalcola = static_cast<double>(cronometro.nsecsElapsed()) / 1e6;
    cronometro.restart();
    studio["Risultato1"].clic();
    studio["Risultato1"].clic();
    const double msRiempimento = static_cast<double>(cronometro.nsecsElapsed()) / 2e6;
    QWidget* grafici = desktop.modulo(IdFinestra::frmStudio)->findChild<QWidget*>(QStringLiteral("Grafici"));
    cronometro.restart();
    const QPixmap dipinto = grafici->grab();
    const double msDisegno = static_cast<double>(cronometro.nsecsElapsed()) / 1e6;

    // The same keys with the check by simulation open: each accepted edit
    // starts a check on the worker thread while the keys go on.
    apriVerifica(s, SchemaImpianto::nd);
    const DatiVerifica& verifica = s.campi<DatiVerifica>();
    while (verifica.inCorso) QApplication::processEvents(QEventLoop::AllEvents, 50);
    s.mostra(IdFinestra::frmProgND);
    portata->setFocus();
    portata->setCursorPosition(0);
    QApplication::processEvents();
    std::vector<double> msVerifica;
    const long verifichePrima = verifica.applicate, avviatePrima = verifica.avviate;
    int durante = 0;
    for (int i = 0; i < tasti; ++i) {
        vernice.dipinti = 0;
        QElapsedTimer t;
        t.start();
        if (i % 2 == 0)
            tasto(portata, Qt::Key_1, "1");
        else
            tasto(portata, Qt::Key_Backspace, {});
        if (verifica.inCorso) ++durante;
        while (vernice.dipinti < 2) QApplication::processEvents(QEventLoop::AllEvents, 50);
        msVerifica.push_back(static_cast<double>(t.nsecsElapsed()) / 1e6);
    }
    while (verifica.inCorso) QApplication::processEvents(QEventLoop::AllEvents, 50);

    std::printf("piattaforma: %s\n", qPrintable(QGuiApplication::platformName()));
    std::printf("tasti: %d, ricalcoli: %ld\n", tasti, ricalcoli);
    std::printf("dal tasto al modello aggiornato (ms): mediana %.3f, 90%% %.3f\n", percentile(msModello, 0.5),
                percentile(msModello, 0.9));
    std::printf("dal tasto ai risultati ridisegnati (ms): mediana %.3f, 90%% %.3f, massimo %.3f\n", percentile(ms, 0.5),
                percentile(ms, 0.9), percentile(ms, 1.0));
    std::printf(
        "memoria residente (MB): finestra principale %.1f, entrambe le finestre di progetto %.1f, "
        "tutte le finestre %.1f\n",
        static_cast<double>(rssND) / 1024.0, static_cast<double>(rssEntrambe) / 1024.0,
        static_cast<double>(rssTutte) / 1024.0);
    std::printf(
        "studio di 1000 valori (ms): Calcola %.1f, riempimento dei grafici (3 risultati, 5 linee) %.1f, "
        "disegno dell'area dei grafici %.1f (%dx%d)\n",
        msCalcola, msRiempimento, msDisegno, dipinto.width(), dipinto.height());
    std::printf(
        "con la verifica con simulazione aperta, dal tasto ai risultati ridisegnati (ms): mediana %.3f, 90%% %.3f; "
        "verifiche avviate %ld, mostrate %ld, tasti con una verifica in corso %d\n",
        percentile(msVerifica, 0.5), percentile(msVerifica, 0.9), verifica.avviate - avviatePrima,
        verifica.applicate - verifichePrima, durante);
    return 0;
}
