// The check-by-simulation window on the desktop: opened from both design
// windows' menus, it follows a flow typed into the design window with the
// check run on a worker thread, and shows the result of the newest edit.

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QChart>
#include <QChartView>
#include <QLabel>
#include <QLineEdit>
#include <QLineSeries>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

#include "Banco.h"
#include "recalculation/ProgDepuris.h"
#include "ui/Aspetto.h"
#include "windows/frmVerifica.h"

namespace depuris::test {
namespace {

using enum IdFinestra;

// The simulated texts the form shows for the first method.
QStringList simulatiMostrati(Banco& b) {
    QStringList t;
    for (int i = 1; i <= kRigheVerifica; ++i) {
        auto* le = b.widget<QLineEdit>(frmVerifica, ("SimulatoA" + std::to_string(i)).c_str());
        // A row shown for the proposal alone (the method's plant did not settle) has no simulated value.
        if (le != nullptr && !le->isHidden() && !le->text().isEmpty()) t << le->text();
    }
    return t;
}

QStringList simulatiAttesi(Stato& s, SchemaImpianto schema) {
    const RisultatoVerifica r = eseguiVerifica(datiProgettoVerifica(s, schema), opzioniVerificaProgetto(s).opzioni);
    QStringList t;
    for (const RigaConfronto& c : r.metodi[0].confronto)
        t << QString::fromStdString(numeroVerifica(c.simulato, s.reg.decimale));
    return t;
}

TEST(Verifica, DaEntrambeLeFinestreSegueIlProgettoConUnLavoroInParallelo) {
    Banco b(",");
    b.avviaConProgettoDefault();
    b.widget<QAction>(frmProgND, "mnuVerifica")->trigger();
    QWidget* w = b.modulo(frmVerifica);
    ASSERT_NE(w, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w));
    const DatiVerifica& d = b.s().campi<DatiVerifica>();
    ASSERT_TRUE(attendi([&] { return d.applicate == 1 && !d.inCorso; }, "la prima verifica", kAttesaLavoro));
    EXPECT_EQ(simulatiMostrati(b), simulatiAttesi(b.s(), SchemaImpianto::nd));
    const QStringList primo = simulatiMostrati(b);

    // A flow typed key by key into the design window: every key returns at
    // once, the last edit's check is what stays on screen.
    auto* portata = b.widget<QLineEdit>(frmProgND, "Text1");
    portata->selectAll();
    QTest::keyClicks(portata, "2600");
    EXPECT_EQ(b.s().testo(frmProgND, "Text1"), "2600");
    ASSERT_TRUE(attendi([&] { return !d.inCorso && d.risultato && d.risultato->metodi[0].dati.Qd == 2600; },
                            "la verifica della portata digitata", kAttesaLavoro));
    EXPECT_FALSE(b.widget<QWidget>(frmVerifica, "LabelCalcolo")->isVisible());
    EXPECT_NE(simulatiMostrati(b), primo);
    EXPECT_EQ(simulatiMostrati(b), simulatiAttesi(b.s(), SchemaImpianto::nd));
    EXPECT_LE(d.applicate, d.avviate);
    // The proposal beside the method, from the same work: the TKN's cell with
    // its verdict's colour, the sentence in the box below the grid.
    ASSERT_TRUE(d.proposte[0] && d.proposte[0]->possibile);
    auto* tkn = b.widget<QLineEdit>(frmVerifica, "PropostaA5");
    EXPECT_EQ(tkn->text().toStdString(), numeroVerifica(d.proposte[0]->confronto.at(4).simulato, ","));
    EXPECT_EQ(tkn->palette().color(QPalette::Base),
              QColor(colori::verdeChiaro.r, colori::verdeChiaro.g, colori::verdeChiaro.b));
    auto* riepilogo = b.widget<QPlainTextEdit>(frmVerifica, "RiepilogoA");
    EXPECT_TRUE(riepilogo->toPlainText().startsWith(QString::fromStdString(d.proposte[0]->frase.testo(","))))
        << riepilogo->toPlainText().toStdString();

    // From the carbon-only window, the carbon-only methods.
    passaARimozioneBOD(b.s());
    b.widget<QAction>(frmProgBOD, "mnuVerifica")->trigger();
    ASSERT_TRUE(attendi([&] {
        const DatiVerifica& e = b.s().campi<DatiVerifica>();
        return e.schema == SchemaImpianto::bod && e.risultato && !e.inCorso;
    }, "la verifica dello schema a solo carbonio", kAttesaLavoro));
    EXPECT_EQ(b.widget<QWidget>(frmVerifica, "MetodoB")->property("text").toString(), "Masotti");
    EXPECT_EQ(simulatiMostrati(b), simulatiAttesi(b.s(), SchemaImpianto::bod));
}

// Every verdict reads at 4.5:1 on its colour, the method's and the
// proposal's: black on the saturated red of "oltre il limite" is 5.25:1
// (its luminance 0.2126: 0.2626 / 0.05), and with a dark theme's white text,
// 4.0:1 as it stands, the text is darkened until it reads.
TEST(Verifica, OgniEsitoSiLeggeSulSuoColore) {
    for (const bool scuro : {false, true}) {
        SCOPED_TRACE(scuro ? "tema scuro" : "tema chiaro");
        const QPalette prima = QApplication::palette();
        if (scuro) {
            QPalette p = prima;
            p.setColor(QPalette::Text, Qt::white);
            QApplication::setPalette(p);
        }
        {
            Banco b(",");
            b.avviaConProgettoDefault();
            b.widget<QAction>(frmProgND, "mnuVerifica")->trigger();
            const DatiVerifica& d = b.s().campi<DatiVerifica>();
            ASSERT_TRUE(attendi([&] { return d.applicate == 1 && !d.inCorso; }, "la verifica", kAttesaLavoro));
            int rossi = 0;
            for (const char* colonna : {"Esito", "Proposta"})
                for (const char* m : {"A", "B"})
                    for (int i = 1; i <= kRigheVerifica; ++i) {
                        auto* cella = b.widget<QLineEdit>(frmVerifica, (colonna + std::string(m) + std::to_string(i)).c_str());
                        if (cella == nullptr || cella->isHidden()) continue;
                        const QPalette p = cella->palette();
                        if (p.color(QPalette::Base) == QColor(255, 0, 0)) ++rossi;
                        for (auto g : {QPalette::Active, QPalette::Inactive})
                            EXPECT_GE(ui::contrasto(p.color(g, QPalette::Text), p.color(g, QPalette::Base)),
                                      ui::kContrastoMinimo)
                                << colonna << m << i << " " << cella->text().toStdString();
                    }
            // Bonomo's TKN is over its target on the default project.
            EXPECT_GE(rossi, 1);
        }
        QApplication::setPalette(prima);
    }
}

TEST(Verifica, LaSettimanaCorreInParalleloEDisegnaIGraficiConIlLimite) {
    Banco b(".");
    b.avviaConProgettoDefault();
    // Clarifiers on which the Vismara plant settles (studies/test_VerificaSimulazione.cpp).
    b.s().blocco = {{"sedimentatore.diametro", "12"}};
    b.widget<QAction>(frmProgND, "mnuVerifica")->trigger();
    const DatiVerifica& d = b.s().campi<DatiVerifica>();
    ASSERT_TRUE(attendi([&] { return d.risultato && !d.inCorso; }, "la verifica", kAttesaLavoro));
    b.widget<QTabWidget>(frmVerifica, "SSTab1")->setCurrentIndex(3);
    QTest::mouseClick(b.widget<QPushButton>(frmVerifica, "Command2"), Qt::LeftButton);
    ASSERT_TRUE(attendi([&] { return d.settimana.has_value(); }, "la settimana simulata", kAttesaLavoro));
    EXPECT_TRUE(b.widget<QPushButton>(frmVerifica, "Command5")->isEnabled());
    EXPECT_FALSE(b.widget<QPushButton>(frmVerifica, "Command3")->isEnabled());
    auto* grafici = b.widget<QWidget>(frmVerifica, "GraficiSettimana");
    const auto viste = grafici->findChildren<QChartView*>();
    ASSERT_EQ(viste.size(), kGraficiSettimana);
    for (int i = 0; i < kGraficiSettimana; ++i) {
        QChart* c = viste[i]->chart();
        const SerieSettimana& serie = d.settimana->at(0).serie[static_cast<size_t>(kSerieGrafici[static_cast<size_t>(i)])];
        SCOPED_TRACE(c->title().toStdString());
        EXPECT_TRUE(c->title().startsWith(QString::fromStdString(serie.grandezza)));
        // Both methods; the target of this very quantity when the design states one.
        auto* bonomo = qobject_cast<QLineSeries*>(c->series().front());
        ASSERT_NE(bonomo, nullptr);
        EXPECT_EQ(static_cast<size_t>(bonomo->count()), d.settimana->at(0).ore.size());
        auto* limite = qobject_cast<QLineSeries*>(c->series().back());
        ASSERT_EQ(limite != nullptr && limite->pen().style() == Qt::DashLine, serie.limite.has_value());
        if (serie.limite) {
            EXPECT_EQ(limite->at(0).y(), *serie.limite);
        }
    }
    // The TKN's chart carries the TKN target, not the ammonia's.
    EXPECT_EQ(d.settimana->at(0).serie[sTKN].limite, d.risultato->metodi[0].dati.TKNoutTot);
    EXPECT_FALSE(d.settimana->at(0).serie[sNH4].limite);
}

// A peak coefficient of 0,8 is a design the main window accepts, and a week
// no daily profile can have: its worker fails, and the window says so while
// the program and the design stay.
TEST(Verifica, UnaSettimanaImpossibileLoDiceEIlProgrammaResta) {
    Banco b(",");
    b.avviaConProgettoDefault();
    // Clarifiers on which the Vismara plant settles (studies/test_VerificaSimulazione.cpp).
    b.s().blocco = {{"sedimentatore.diametro", "12"}};
    auto* punta = b.widget<QLineEdit>(frmProgND, "Text3");
    punta->selectAll();
    QTest::keyClicks(punta, "0,8");
    b.widget<QAction>(frmProgND, "mnuVerifica")->trigger();
    const DatiVerifica& d = b.s().campi<DatiVerifica>();
    ASSERT_TRUE(attendi([&] { return d.risultato && !d.inCorso; }, "la verifica", kAttesaLavoro));
    b.widget<QTabWidget>(frmVerifica, "SSTab1")->setCurrentIndex(3);
    QTest::mouseClick(b.widget<QPushButton>(frmVerifica, "Command2"), Qt::LeftButton);
    auto* etichetta = b.widget<QLabel>(frmVerifica, "LabelSettimana");
    ASSERT_TRUE(attendi([&] { return etichetta->text().startsWith("Simulazione della settimana non eseguita"); },
                        "il messaggio della settimana non eseguita", kAttesaLavoro))
        << etichetta->text().toStdString();
    EXPECT_EQ(b.fine, 0);
    EXPECT_TRUE(b.modulo(frmProgND)->isVisible());
    EXPECT_EQ(punta->text(), "0,8");
    EXPECT_TRUE(b.widget<QPushButton>(frmVerifica, "Command2")->isEnabled());
}

}  // namespace
}  // namespace depuris::test
