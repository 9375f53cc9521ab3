// The desktop tests run on Qt's offscreen platform, chosen before the
// application exists, so they (and their discovery) need no display.

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "Banco.h"
#include "ui/Aspetto.h"

namespace {
// The offscreen platform says what it cannot do (raise a window, grab the
// keyboard): nothing the tests depend on.
QtMessageHandler gestoreQt = nullptr;
void gestore(QtMsgType tipo, const QMessageLogContext& contesto, const QString& testo) {
    if (testo.startsWith(QLatin1String("This plugin does not support"))) return;
    gestoreQt(tipo, contesto, testo);
}
}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // The settings the tests write stay out of the user's own.
    const QByteArray configurazione =
        QDir::temp().filePath(QStringLiteral("depuris-ui-config-%1").arg(QCoreApplication::applicationPid())).toUtf8();
    qputenv("XDG_CONFIG_HOME", configurazione);
    gestoreQt = qInstallMessageHandler(gestore);
    ::testing::InitGoogleTest(&argc, argv);
    QApplication app(argc, argv);
    // A language asked for and missing leaves the C library in "C" behind
    // Qt's back: the run would not be in the language it names.
    if (const char* chiesta = std::getenv("LC_ALL"); chiesta != nullptr && *chiesta != '\0') {
        const char* ottenuta = std::setlocale(LC_ALL, nullptr);
        if (ottenuta == nullptr || std::strcmp(ottenuta, chiesta) != 0) {
            std::fprintf(stderr, "la localizzazione %s manca (scripts/install-deps la genera)\n", chiesta);
            return 1;
        }
    }
    depuris::ui::applicaAspetto(app);
    QApplication::setQuitOnLastWindowClosed(false);
    // No test waits on a modal window that nobody answers.
    depuris::test::SorveglianzaModali sorveglianza;
    const int esito = RUN_ALL_TESTS();
    QDir(QString::fromUtf8(configurazione)).removeRecursively();
    return esito;
}
