// How the desktop shows the model's colours and dates: text that reads on
// its background, and dates with the whole year.

#include <gtest/gtest.h>

#include <QApplication>
#include <QPlainTextEdit>
#include <QTest>

#include "Banco.h"
#include "app/PiattaformaQt.h"
#include "ui/Aspetto.h"
#include "ui/Legatore.h"

namespace depuris::test {
namespace {

using enum IdFinestra;

// The contrast ratio by hand: white on black is 21, equal colours 1, and
// the warning navy on red (luminances 0.0156 and 0.2126) is only 4.0.
TEST(Aspetto, RapportoDiContrasto) {
    EXPECT_NEAR(ui::contrasto(Qt::white, Qt::black), 21.0, 1e-9);
    EXPECT_NEAR(ui::contrasto(QColor(192, 192, 192), QColor(192, 192, 192)), 1.0, 1e-9);
    EXPECT_NEAR(ui::contrasto(QColor(0, 0, 128), QColor(255, 0, 0)), 4.00, 0.01);
    EXPECT_NEAR(ui::contrasto(QColor(0, 0, 0), QColor(255, 0, 0)), 5.25, 0.01);
}

// Every pair of text and background colours the model uses for warnings and
// results reads at 4.5:1 once shown, keeping its hue: navy stays a blue,
// grey a grey. Navy on red becomes blue 95, the lightest that reaches 4.5
// (luminance 0.2626 / 4.5 - 0.05 = 0.00836 for the blue channel alone).
TEST(Aspetto, OgniCoppiaDiColoriSiLegge) {
    const QColor testoSistema = QApplication::palette().color(QPalette::Text);
    const QColor grigio = QApplication::palette().color(QPalette::Disabled, QPalette::WindowText);
    const struct {
        const char* nome;
        QColor testo, sfondo;
    } coppie[] = {
        {"blu marino su rosso", ui::coloreQt(colori::bluMarino), ui::coloreQt(colori::rosso)},
        {"blu marino su giallo", ui::coloreQt(colori::bluMarino), ui::coloreQt(colori::giallo)},
        {"testo su rosso", testoSistema, ui::coloreQt(colori::rosso)},
        {"testo su giallo", testoSistema, ui::coloreQt(colori::giallo)},
        {"testo su verde", testoSistema, ui::coloreQt(colori::verde)},
        {"testo su verde medio", testoSistema, ui::coloreQt(colori::verdeMedio)},
        {"testo su verde chiaro", testoSistema, ui::coloreQt(colori::verdeChiaro)},
        {"testo su azzurro", testoSistema, ui::coloreQt(colori::azzurro)},
        {"blu su verde chiaro", ui::coloreQt(colori::blu), ui::coloreQt(colori::verdeChiaro)},
        {"rosso scuro sulla finestra", ui::coloreQt(colori::rossoScuro),
         QApplication::palette().color(QPalette::Window)},
        {"grigio su argento", grigio, ui::coloreQt(colori::argento)},
    };
    for (const auto& c : coppie) {
        SCOPED_TRACE(c.nome);
        const QColor mostrato = ui::coloreLeggibile(c.testo, c.sfondo);
        EXPECT_GE(ui::contrasto(mostrato, c.sfondo), ui::kContrastoMinimo);
        EXPECT_EQ(mostrato.hsvHue(), c.testo.hsvHue());
        // Already legible colours stay as they are.
        if (ui::contrasto(c.testo, c.sfondo) >= ui::kContrastoMinimo) {
            EXPECT_EQ(mostrato, c.testo);
        }
    }
    const QColor navy = ui::coloreLeggibile(QColor(0, 0, 128), QColor(255, 0, 0));
    EXPECT_EQ(navy.red(), 0);
    EXPECT_EQ(navy.green(), 0);
    EXPECT_NEAR(navy.blue(), 95, 1);
    // The style's grey is the greyed captions' colour, and reads on silver.
    EXPECT_GE(ui::contrasto(grigio, QColor(192, 192, 192)), ui::kContrastoMinimo);
}

// The warning box of the main window, navy on red as the checks paint it,
// shows a text colour that reads on that red.
TEST(Aspetto, IlRiquadroDegliAvvisiSiLegge) {
    Banco b(",");
    b.avviaConProgettoDefault();
    Controllo& avvisi = b.s().finestra(frmProgND)["avvisi"];
    avvisi.impostaSfondo(colori::rosso);
    avvisi.impostaColoreTesto(colori::bluMarino);
    auto* box = b.widget<QPlainTextEdit>(frmProgND, "avvisi");
    ASSERT_NE(box, nullptr);
    const QPalette p = box->palette();
    EXPECT_EQ(p.color(QPalette::Active, QPalette::Base), QColor(255, 0, 0));
    EXPECT_GE(ui::contrasto(p.color(QPalette::Active, QPalette::Text), QColor(255, 0, 0)), ui::kContrastoMinimo);
    EXPECT_EQ(p.color(QPalette::Active, QPalette::Text).red(), 0);
    // The model keeps its own colour, which the command line reports.
    EXPECT_EQ(avvisi.coloreTesto(), colori::bluMarino);
}

// Dates show the whole year in the locale's short form.
TEST(Aspetto, DateConLAnnoIntero) {
    const QDate data(2026, 12, 15);
    const struct {
        QLocale::Language lingua;
        QLocale::Territory paese;
        const char* atteso;
    } casi[] = {
        {QLocale::Italian, QLocale::Italy, "15/12/2026"},
        {QLocale::Italian, QLocale::Switzerland, "15.12.2026"},
        {QLocale::English, QLocale::UnitedStates, "12/15/2026"},
    };
    for (const auto& c : casi) {
        const QLocale l(c.lingua, c.paese);
        SCOPED_TRACE(l.name().toStdString());
        EXPECT_EQ(dataBreve(l, data).toStdString(), c.atteso);
    }
}

}  // namespace
}  // namespace depuris::test
