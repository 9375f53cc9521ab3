// The keyboard reaches every window: Enter or Space on a result or picture
// that opens a window, the menu "Finestre", and Esc leaving a side window.

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <map>

#include "windows/Finestre.h"
#include "support/Supporto.h"

namespace depuris {
namespace {

using enum IdFinestra;

// A result field or a picture that a click opens a window from opens it with
// Enter or Space as well; the recirculation windows are also recalculated,
// as after a click.
TEST(Tastiera, InvioESpazioApronoLaFinestraDelCampo) {
    const struct {
        IdFinestra design;
        const char* campo;
        IdFinestra apre;
    } casi[] = {
        {frmProgND, "Text5", frmGestRicB},      {frmProgND, "QrTotVis", frmGestRicV},  {frmProgND, "Text19", frmAriaB},
        {frmProgND, "Text26", frmFangoB},       {frmProgND, "Image1", frmInfo},        {frmProgND, "Image4", frmInfo},
        {frmProgBOD, "QrBODB", frmGestRicBODB}, {frmProgBOD, "QrMas", frmGestRicBODB}, {frmProgBOD, "O2BODB", frmAriaB},
        {frmProgBOD, "Image3", frmInfo},
    };
    for (Tasto tasto : {Tasto::invio, Tasto::spazio}) {
        for (const auto& c : casi) {
            SCOPED_TRACE(std::string(nomeFinestra(c.design)) + " " + c.campo);
            test::Ambiente a;
            Stato& s = a.s();
            test::caricaProgettoDefault(s);
            Finestra& f = s.finestra(c.design);
            EXPECT_TRUE(premiTasto(s, f, &f[c.campo], tasto));
            EXPECT_TRUE(s.visibile(c.apre));
        }
    }
}

// Enter or Space elsewhere is not the window's: an input field, a result
// that opens nothing, no focus at all.
TEST(Tastiera, InvioSuUnCampoQualunqueNonApreNulla) {
    test::Ambiente a;
    Stato& s = a.s();
    test::caricaProgettoDefault(s);
    Finestra& nd = s.finestra(frmProgND);
    for (Controllo* fuoco : {&nd["Text1"], &nd["Text24"], &nd["Text32"], static_cast<Controllo*>(nullptr)}) {
        SCOPED_TRACE(fuoco != nullptr ? fuoco->nome() : "nessuno");
        const long prima = s.ricalcoliND;
        EXPECT_FALSE(premiTasto(s, nd, fuoco, Tasto::invio));
        EXPECT_FALSE(premiTasto(s, nd, fuoco, Tasto::spazio));
        EXPECT_EQ(s.ricalcoliND, prima);
    }
    for (IdFinestra id : {frmGestRicB, frmGestRicV, frmAriaB, frmFangoB, frmInfo}) EXPECT_FALSE(s.visibile(id));
}

// Every item of the menu "Finestre" opens its window as the click it stands
// for does.
TEST(Tastiera, MenuFinestreApreLeFinestreLaterali) {
    const struct {
        IdFinestra design;
        const char* voce;
        IdFinestra apre;
    } casi[] = {
        {frmProgND, "mnuFinRicB", frmGestRicB}, {frmProgND, "mnuFinRicV", frmGestRicV},
        {frmProgND, "mnuFinFango", frmFangoB},  {frmProgND, "mnuFinAria", frmAriaB},
        {frmProgND, "mnuFinNote", frmInfo},     {frmProgBOD, "mnuFinRic", frmGestRicBODB},
        {frmProgBOD, "mnuFinAria", frmAriaB},   {frmProgBOD, "mnuFinNote", frmInfo},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.voce);
        test::Ambiente a;
        Stato& s = a.s();
        test::caricaProgettoDefault(s);
        Finestra& f = s.finestra(c.design);
        EXPECT_EQ(f[c.voce].menu, "mnuFinestre");
        f[c.voce].clic();
        EXPECT_TRUE(s.visibile(c.apre));
    }
}

// Esc leaves every side window as its close box does (or presses its cancel
// button) without running a command: in the population-equivalent window it
// used to press "Calcola", which rewrote the design's flow. A design window
// keeps it.
TEST(Tastiera, EscChiudeOgniFinestraLateraleSenzaComandi) {
    test::Ambiente a;
    Stato& s = a.s();
    test::caricaProgettoDefault(s);
    s.mostra(frmProgND);
    for (IdFinestra id : {frmCostB, frmCostVis, FrmCostM, frmFangoB, frmGestRicB, frmGestRicV, frmGestRicBODB, frmAEin,
                          frmAriaB, frmGrafici, frmInfo, OpStampa, frmStudio}) {
        SCOPED_TRACE(nomeFinestra(id));
        Finestra& f = s.mostra(id);
        const std::string portata = s.testo(frmProgND, "Text1");
        const long nd = s.ricalcoliND, bod = s.ricalcoliBOD;
        EXPECT_TRUE(premiTasto(s, f, nullptr, Tasto::esc));
        EXPECT_FALSE(s.visibile(id));
        EXPECT_EQ(s.testo(frmProgND, "Text1"), portata);
        EXPECT_EQ(s.ricalcoliND, nd);
        EXPECT_EQ(s.ricalcoliBOD, bod);
    }
    for (IdFinestra id : {frmProgND, frmProgBOD}) {
        Finestra& f = s.mostra(id);
        EXPECT_FALSE(premiTasto(s, f, &f["Text1"], Tasto::esc));
        EXPECT_TRUE(s.visibile(id));
    }
    EXPECT_FALSE(s.terminato);
}

// The keyboard starts in the panel of the mode the recirculation window is in.
TEST(Tastiera, FuocoNelPannelloAttivoDeiRicircoli) {
    test::Ambiente a;
    Stato& s = a.s();
    test::progettoProva(s);  // nitrate control, mixed liquor computed
    for (auto [id, campo] : {std::pair{frmGestRicB, "Text5"}, std::pair{frmGestRicV, "QrTotVis"}}) {
        SCOPED_TRACE(nomeFinestra(id));
        s.finestra(frmProgND)[campo].clic();
        Finestra& f = s.finestra(id);
        ASSERT_TRUE(f.fuocoIniziale);
        EXPECT_EQ(f.fuocoIniziale(), "Option2");
        f["Option3"].clic();
        EXPECT_EQ(f.fuocoIniziale(), "Option3");
    }
}

}  // namespace
}  // namespace depuris

namespace depuris {
namespace {

// No two windows share a caption: the desktop's task bar and window list
// tell them apart (the three recirculation windows used to read alike).
TEST(Didascalie, OgniFinestraHaLaSua) {
    test::Ambiente a;
    Stato& s = a.s();
    std::map<std::string, std::string> viste;
    for (int i = 0; i < kNumeroFinestre; ++i) {
        const auto id = static_cast<IdFinestra>(i);
        const std::string d = s.finestra(id).didascalia();
        auto [it, nuova] = viste.emplace(d, std::string(nomeFinestra(id)));
        EXPECT_TRUE(nuova) << nomeFinestra(id) << " e " << it->second << ": " << d;
    }
    EXPECT_EQ(s.finestra(frmGestRicB).didascalia(), "Gestione ricircoli – Bonomo");
    EXPECT_EQ(s.finestra(frmGestRicV).didascalia(), "Gestione ricircoli – Vismara");
    EXPECT_EQ(s.finestra(frmGestRicBODB).didascalia(), "Gestione ricircoli – rimozione del carbonio");
}

}  // namespace
}  // namespace depuris

namespace depuris {
namespace {

// F1 and "Guida di Depuris" open the guide beside the program at the section
// of the window, and the guide has a section for every window.
TEST(Guida, OgniFinestraHaLaSuaSezione) {
    std::ifstream file(std::string(DEPURIS_DATI_TEST) + "/../docs/guida/guida.html");
    ASSERT_TRUE(file.good());
    const std::string guida((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    for (int i = 0; i < kNumeroFinestre; ++i) {
        const auto id = static_cast<IdFinestra>(i);
        SCOPED_TRACE(nomeFinestra(id));
        EXPECT_NE(guida.find("<a name=\"" + sezioneGuida(id) + "\">"), std::string::npos);
    }
    test::Ambiente a;
    Stato& s = a.s();
    s.cartellaProgramma = "/opt/depuris";
    std::vector<std::pair<std::string, std::string>> aperte;
    s.mostraGuida = [&aperte](const std::string& g, const std::string& sezione) { aperte.emplace_back(g, sezione); };
    s.finestra(frmProgBOD)["mnuGuida"].clic();
    apriGuida(s, frmGestRicV);
    const std::vector<std::pair<std::string, std::string>> attese = {
        {"/opt/depuris/doc/guida/guida.html", "frmProgBOD"}, {"/opt/depuris/doc/guida/guida.html", "ricircoli"}};
    EXPECT_EQ(aperte, attese);
    EXPECT_EQ(s.finestra(frmProgND)["mnuGuida"].scorciatoia, "F1");
}

}  // namespace
}  // namespace depuris
