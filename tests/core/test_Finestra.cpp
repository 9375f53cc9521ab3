// The headless window model: events, option groups, creation on first use.

#include <gtest/gtest.h>

#include "support/Supporto.h"

namespace depuris {
namespace {

TEST(Controllo, CambioSoloQuandoIlTestoCambiaDavvero) {
    Finestra f(IdFinestra::frmInfo, nullptr);
    Controllo& c = f.aggiungi("Text1", TipoControllo::testo, "0");
    int cambi = 0;
    c.suCambio = [&] { ++cambi; };
    c.impostaTesto("0");
    EXPECT_EQ(cambi, 0);
    c.impostaTesto("1");
    c.impostaTesto("1");
    c.impostaTesto("");
    EXPECT_EQ(cambi, 2);
}

TEST(Controllo, OgniProprietaCambiataVieneNotificata) {
    Osservatore oss;
    std::vector<Proprieta> viste;
    oss = [&](Finestra&, Controllo* c, Proprieta p) {
        if (c) viste.push_back(p);
    };
    Finestra f(IdFinestra::frmInfo, &oss);
    Controllo& c = f.aggiungi("Text1", TipoControllo::testo);
    viste.clear();
    c.impostaTesto("a");
    c.impostaSfondo(colori::rosso);
    c.impostaSfondo(colori::rosso);
    c.impostaGrassetto(true);
    c.impostaVisibile(false);
    c.impostaBloccato(true);
    c.impostaAbilitato(false);
    c.impostaColoreTesto(colori::bluMarino);
    EXPECT_EQ(viste,
              (std::vector<Proprieta>{Proprieta::testo, Proprieta::sfondo, Proprieta::grassetto, Proprieta::visibile,
                                      Proprieta::bloccato, Proprieta::abilitato, Proprieta::coloreTesto}));
}

TEST(Controllo, OpzioniDiUnGruppoSonoEsclusiveELaSceltaGeneraIlClic) {
    Finestra f(IdFinestra::frmGestRicB, nullptr);
    std::vector<std::string> clic;
    for (const char* n : {"Option1", "Option2", "Option3"}) {
        Controllo& o = f.aggiungi(n, TipoControllo::opzione);
        o.impostaGruppo("modo");
        o.suClic = [&clic, n] { clic.push_back(n); };
    }
    f["Option1"].impostaSelezionato(true);
    f["Option3"].clic();
    f["Option3"].impostaSelezionato(true);  // already on: still a click
    f["Option2"].impostaSelezionato(false);
    EXPECT_FALSE(f["Option1"].selezionato());
    EXPECT_TRUE(f["Option3"].selezionato());
    EXPECT_EQ(clic, (std::vector<std::string>{"Option1", "Option3", "Option3"}));
}

TEST(Stato, FinestraCreataAlPrimoUsoEChiusaSiRicrea) {
    test::Ambiente a;
    Stato& s = a.s();
    EXPECT_FALSE(s.caricata(IdFinestra::frmInfo));
    s.noteAggiuntive = "prima";
    EXPECT_EQ(s.testo(IdFinestra::frmInfo, "Text1"), "prima");  // its Load filled it
    EXPECT_TRUE(s.caricata(IdFinestra::frmInfo));
    EXPECT_FALSE(s.visibile(IdFinestra::frmInfo));
    s.scrivi(IdFinestra::frmInfo, "Text1", "non registrato");
    s.noteAggiuntive = "dopo";
    EXPECT_EQ(s.testo(IdFinestra::frmInfo, "Text1"), "non registrato");
    s.chiudi(IdFinestra::frmInfo);
    EXPECT_FALSE(s.caricata(IdFinestra::frmInfo));
    EXPECT_EQ(s.testo(IdFinestra::frmInfo, "Text1"), "dopo");
}

TEST(Stato, DueStatiNonCondividonoNulla) {
    test::Ambiente a, b;
    a.s().scrivi(IdFinestra::frmProgND, "Text1", "1200");
    EXPECT_EQ(b.s().testo(IdFinestra::frmProgND, "Text1"), "0");
    EXPECT_EQ(b.s().ricalcoliND, 0);
}

}  // namespace
}  // namespace depuris
