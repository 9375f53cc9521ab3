// Clicks and pointer feedback of the two design windows.

#include <gtest/gtest.h>

#include "recalculation/ProgDepuris.h"
#include "support/Supporto.h"

namespace depuris {
namespace {

using enum IdFinestra;

TEST(FinestraND, RisultatiCliccabiliInGrassettoBluSottoIlPuntatore) {
    test::Ambiente a;
    Finestra& nd = a.s().finestra(frmProgND);
    for (const char* c : {"Text5", "Text19", "Text26", "QrTotVis"}) {
        nd[c].movimentoMouse();
        EXPECT_TRUE(nd[c].grassetto()) << c;
        EXPECT_EQ(nd[c].coloreTesto(), colori::blu) << c;
    }
    nd["Text24"].movimentoMouse();
    EXPECT_FALSE(nd["Text24"].grassetto());
    nd["SSTab1"].movimentoMouse();
    for (const char* c : {"Text5", "Text19", "Text26", "QrTotVis"}) {
        EXPECT_FALSE(nd[c].grassetto()) << c;
        EXPECT_EQ(nd[c].coloreTesto(), colori::testoFinestra) << c;
    }
}

TEST(FinestraND, ClicSulRicircoloAprEUnaFinestraERicalcolaOgniVolta) {
    test::Ambiente a;
    Stato& s = a.s();
    test::progettoProva(s);
    int aperture = 0;
    s.osservatore = [&](Finestra& f, Controllo* c, Proprieta p) {
        if (!c && p == Proprieta::creata && f.id() == frmGestRicV) ++aperture;
    };
    const long prima = s.ricalcoliND;
    s.finestra(frmProgND)["QrTotVis"].clic();
    s.finestra(frmProgND)["QrTotVis"].clic();
    EXPECT_EQ(s.ricalcoliND - prima, 2);
    EXPECT_TRUE(s.visibile(frmGestRicV));
    EXPECT_EQ(aperture, 0);  // the sizing had already created it, hidden
    s.finestra(frmProgND)["Text5"].clic();
    EXPECT_TRUE(s.visibile(frmGestRicB));
    s.osservatore = nullptr;
}

TEST(FinestraND, ClicSulloSfondoChiudeONascondeLeFinestreLaterali) {
    test::Ambiente a;
    Stato& s = a.s();
    test::progettoProva(s);
    for (IdFinestra id : {frmAriaB, frmFangoB, frmGestRicB, frmGestRicV, frmCostB, frmCostVis}) s.mostra(id);
    s.scrivi(frmCostB, "Text30", "abc");
    s.finestra(frmProgND).suClicSfondo();
    EXPECT_FALSE(s.caricata(frmAriaB));
    EXPECT_FALSE(s.caricata(frmFangoB));
    EXPECT_FALSE(s.caricata(frmGestRicB));
    EXPECT_TRUE(s.visibile(frmGestRicV));
    EXPECT_TRUE(s.caricata(frmCostB));
    EXPECT_FALSE(s.visibile(frmCostB));
    EXPECT_FALSE(s.visibile(frmCostVis));
    EXPECT_EQ(s.testo(frmCostB, "Text30"), "abc");  // hidden windows keep their fields
}

TEST(FinestraBOD, RisultatiCliccabiliEFinestreAperte) {
    test::Ambiente a;
    Stato& s = a.s();
    test::progettoProva(s);
    passaARimozioneBOD(s);
    Finestra& bod = s.finestra(frmProgBOD);
    bod["O2BODB"].movimentoMouse();
    EXPECT_TRUE(bod["O2BODB"].grassetto());
    bod["SSTab1"].movimentoMouse();
    EXPECT_FALSE(bod["O2BODB"].grassetto());
    bod["O2BODB"].clic();
    EXPECT_TRUE(s.visibile(frmAriaB));
    bod["Image3"].clic();
    EXPECT_TRUE(s.visibile(frmInfo));
    bod["mnuInfoMasotti"].clic();
    EXPECT_TRUE(s.visibile(FrmCostM));
    EXPECT_EQ(s.finestra(FrmCostM).didascalia(), "Metodo Masotti");
    s.finestra(FrmCostM)["Command1"].clic();
    EXPECT_FALSE(s.visibile(FrmCostM));
}

TEST(FinestraND, EsciChiudeTutto) {
    test::Ambiente a;
    Stato& s = a.s();
    test::progettoProva(s);
    passaARimozioneBOD(s);
    s.finestra(frmProgBOD)["mnuEsci"].clic();
    for (int i = 0; i < kNumeroFinestre; ++i) EXPECT_FALSE(s.caricata(static_cast<IdFinestra>(i))) << i;
}

TEST(FinestreProgetto, LaChiusuraDiUnaFinestraDiProgettoChiudeTuttoETerminaIlProgramma) {
    for (IdFinestra chiusa : {frmProgND, frmProgBOD}) {
        SCOPED_TRACE(nomeFinestra(chiusa));
        test::Ambiente a;
        Stato& s = a.s();
        test::progettoProva(s);
        int fine = 0;
        s.fineProgramma = [&] { ++fine; };
        passaARimozioneBOD(s);  // the main window is hidden
        for (IdFinestra id : {frmGestRicBODB, frmAEin, frmCostB}) s.mostra(id);
        s.chiusuraRichiesta(chiusa);
        for (int i = 0; i < kNumeroFinestre; ++i) EXPECT_FALSE(s.caricata(static_cast<IdFinestra>(i))) << i;
        EXPECT_TRUE(s.terminato);
        EXPECT_EQ(fine, 1);
        EXPECT_TRUE(a.piattaforma.messaggi.empty());  // nothing asked
    }
}

TEST(FinestreProgetto, LaChiusuraDiUnaFinestraLateraleChiudeSoloQuella) {
    test::Ambiente a;
    Stato& s = a.s();
    test::progettoProva(s);
    s.mostra(frmProgND);
    s.mostra(frmAriaB);
    s.chiusuraRichiesta(frmAriaB);
    EXPECT_FALSE(s.caricata(frmAriaB));
    EXPECT_TRUE(s.visibile(frmProgND));
    EXPECT_FALSE(s.terminato);
}

// The status line names the inputs that hold no number: the results shown
// then belong to the input before them.
TEST(FinestreProgetto, LaRigaDiStatoDiceQualiCampiNonSonoNumeri) {
    for (const char* sep : {".", ","}) {
        SCOPED_TRACE(sep);
        test::Ambiente a(sep);
        Stato& s = a.s();
        test::progettoProva(s);
        Finestra& nd = s.finestra(frmProgND);
        const std::string volume = nd["VdVis"].testo();
        const long prima = s.ricalcoliND;
        EXPECT_EQ(nd["StatoRisultati"].testo(), "");

        nd["Text3"].impostaTesto("-");
        EXPECT_EQ(nd["StatoRisultati"].testo(),
                  "Risultati riferiti ai dati precedenti: «Coefficiente di punta» non contiene un numero.");
        nd["Text1"].impostaTesto("");
        nd["SSetext"].impostaTesto("1x");
        EXPECT_EQ(nd["StatoRisultati"].testo(),
                  "Risultati riferiti ai dati precedenti: «Portata media giornaliera (m³/d)», «Coefficiente di punta» "
                  "e «Solidi Sospesi (mg/l)» non contengono un numero.");
        EXPECT_EQ(s.ricalcoliND, prima);
        EXPECT_EQ(nd["VdVis"].testo(), volume);

        nd["Text1"].impostaTesto("2400");
        nd["Text3"].impostaTesto("1");
        EXPECT_EQ(nd["StatoRisultati"].testo(),
                  "Risultati riferiti ai dati precedenti: «Solidi Sospesi (mg/l)» non contiene un numero.");
        nd["SSetext"].impostaTesto("20");
        EXPECT_EQ(nd["StatoRisultati"].testo(), "");
    }
}

TEST(FinestreProgetto, LaRigaDiStatoDellaFinestraDelSoloCarbonio) {
    test::Ambiente a(",");
    Stato& s = a.s();
    test::progettoProva(s);
    passaARimozioneBOD(s);
    Finestra& bod = s.finestra(frmProgBOD);
    // The carbon-only split of the test design has no inlet BOD limit (0):
    // its total, 100 * 250 / (0 - 17) m³/h, is negative.
    const std::string fuoriCampo =
        "Risultati fuori dal campo di validità del metodo: «Portata di ricircolo dei fanghi richiesta (m³/h)» "
        "(Bonomo).";
    EXPECT_EQ(bod["StatoRisultati"].testo(), fuoriCampo);
    bod["CfMas"].impostaTesto("-");
    EXPECT_EQ(bod["StatoRisultati"].testo(),
              "Risultati riferiti ai dati precedenti: «Carico del fango (kg BOD/(kg SS·d))» non contiene un numero. " +
                  fuoriCampo);
    EXPECT_EQ(s.finestra(frmProgND)["StatoRisultati"].testo(), "");
    bod["CfMas"].impostaTesto("0,3");
    EXPECT_EQ(bod["StatoRisultati"].testo(), fuoriCampo);
}

}  // namespace
}  // namespace depuris
