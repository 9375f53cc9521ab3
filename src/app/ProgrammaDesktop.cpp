#include "app/ProgrammaDesktop.h"

#include <QApplication>
#include <QEventLoop>
#include <QFileInfo>
#include <QLabel>
#include <QSessionManager>
#include <QTimer>
#include <cstdlib>
#include <iostream>

#include "app/PiattaformaQt.h"
#include "app/Avvio.h"
#include "windows/Finestre.h"
#include "windows/ManeggiaFiles.h"
#include "project/Registro.h"
#include "ui/Aspetto.h"
#include "ui/Desktop.h"
#include "ui/Splash.h"

namespace depuris {

namespace {

constexpr const char* kSenzaSchermo =
    "depuris: nessuno schermo utilizzabile per le finestre del programma; "
    "per progettare da terminale usare: depuris --calcola FILE.drs";

// Qt ends the process when no display can be opened. Qt's message handler is
// a plain function, so the handler it replaces is kept here for the few
// moments the application takes to start.
QtMessageHandler gestorePrecedente = nullptr;

void gestoreAvvio(QtMsgType tipo, const QMessageLogContext& contesto, const QString& testo) {
    if (tipo == QtFatalMsg) {
        std::cerr << kSenzaSchermo << std::endl;
        std::_Exit(1);
    }
    // What the platform plugin says while it fails to connect.
    if (contesto.category != nullptr && QByteArray(contesto.category).startsWith("qt.qpa")) return;
    if (gestorePrecedente != nullptr) gestorePrecedente(tipo, contesto, testo);
}

bool schermoDisponibile() {
    // A platform named in the environment is Qt's to judge.
    if (!qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) return true;
    return !qEnvironmentVariableIsEmpty("DISPLAY") || !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
}

}  // namespace

void avvioDesktop(Stato& s, const OpzioniAvvio& o) {
    auto splash = ui::creaSplash();
    if (auto* versione = splash->findChild<QLabel*>(QStringLiteral("lblVersion")))
        versione->setText(QStringLiteral("Versione " DEPURIS_VERSIONE));
    splash->setCursor(Qt::WaitCursor);
    splash->show();
    QCoreApplication::processEvents();
    if (o.attesaMs > 0) {
        QEventLoop attesa;
        QTimer::singleShot(o.attesaMs, &attesa, &QEventLoop::quit);
        attesa.exec();
    }
    avviaProgramma(s, o.cartellaProgramma, o.programma);
    splash.reset();
    s.mostra(IdFinestra::frmProgND);
    // Settings that could not be read: the program has started with the defaults, and says so.
    if (auto* qt = dynamic_cast<PiattaformaQt*>(&s.piattaforma))
        if (auto avviso = qt->avvisoImpostazioni()) s.piattaforma.messaggio(*avviso, "Depuris", IconaMessaggio::nessuna);
    if (!o.progetto.empty())
        apriProgetto(s, QFileInfo(QString::fromStdString(o.progetto)).absoluteFilePath().toStdString());
}

int eseguiDesktop(int argc, char** argv) {
    if (!schermoDisponibile()) {
        std::cerr << kSenzaSchermo << std::endl;
        return 1;
    }
    // Ties the windows to the desktop entry, also where the platform asks for it at once.
    QGuiApplication::setDesktopFileName(QString::fromLatin1(kIdApplicazione));
    gestorePrecedente = qInstallMessageHandler(gestoreAvvio);
    QApplication app(argc, argv);
    qInstallMessageHandler(gestorePrecedente);
    ui::applicaAspetto(app);
    // The model says when the program ends.
    QApplication::setQuitOnLastWindowClosed(false);

    PiattaformaQt piattaforma;
    Stato s(piattaforma);
    ui::Desktop desktop(s);
    desktop.suFine = [] { QCoreApplication::quit(); };
    // The session ends (the user logs out): the same question as "Esci".
    QObject::connect(&app, &QGuiApplication::commitDataRequest, &app, [&s](QSessionManager& sessione) {
        if (s.terminato || !sessione.allowsInteraction()) return;
        const bool esce = esci(s);
        sessione.release();
        if (!esce) sessione.cancel();
    });
    OpzioniAvvio o;
    // Both with links resolved: the program folder is the real executable's.
    o.cartellaProgramma = QCoreApplication::applicationDirPath().toStdString();
    o.programma = QCoreApplication::applicationFilePath().toStdString();
    if (argc > 1) o.progetto = argv[1];
    avvioDesktop(s, o);
    return s.terminato ? 0 : QApplication::exec();
}

}  // namespace depuris
