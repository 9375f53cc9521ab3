// The headless window model: events, option groups, creation on first use.

#include <gtest/gtest.h>

#include "core/Errori.h"
#include "core/Campi.h"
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

// The pointer over placed controls: plain shapes let it through, the last
// created lies on top, hidden controls are not there; a drag goes to the
// control that takes drags, and over the background to the window.
TEST(Finestra, PuntatoreETrascinamentoSuiControlliPosizionati) {
    Osservatore oss;
    int notifiche = 0;
    oss = [&](Finestra&, Controllo* c, Proprieta p) {
        if (c == nullptr && p == Proprieta::trascinamento) ++notifiche;
    };
    Finestra f(IdFinestra::frmGrafici, &oss);
    f.aggiungi("area", TipoControllo::disegno).impostaGeometria(0, 0, 3000, 3000);
    f.aggiungi("linea", TipoControllo::forma).impostaGeometria(0, 500, 3000, 15);
    Controllo& colonna = f.aggiungi("colonna", TipoControllo::forma);
    colonna.impostaGeometria(100, 100, 400, 1000);
    colonna.trasparente = true;
    std::vector<float> sopra;
    colonna.suTrascinamento = [&](float y) { sopra.push_back(y); };
    Controllo& cursore = f.aggiungi("cursore", TipoControllo::forma);
    cursore.impostaGeometria(100, 600, 400, 48);
    cursore.trascinabile = true;
    f.aggiungi("etichetta", TipoControllo::etichetta, "10").impostaGeometria(600, 100, 300, 240);
    f.aggiungi("nascosta", TipoControllo::etichetta, "x").impostaGeometria(1000, 100, 300, 240);
    f["nascosta"].impostaVisibile(false);
    int sfondo = 0;
    f.suTrascinamentoSfondo = [&] { ++sfondo; };

    const struct {
        float x, y;
        const char* atteso;  // null: the background
    } punti[] = {
        {200, 300, "colonna"}, {200, 620, "cursore"},   {200, 505, "colonna"},  // the line lets the pointer through
        {1200, 505, nullptr},  {700, 200, "etichetta"}, {1100, 200, nullptr},
        {500, 300, nullptr},  // right edge excluded
    };
    for (const auto& p : punti) {
        Controllo* c = f.controlloIn(p.x, p.y);
        EXPECT_EQ(c != nullptr ? c->nome() : std::string("sfondo"), p.atteso != nullptr ? p.atteso : "sfondo")
            << p.x << "," << p.y;
    }

    // No drag going on: a move is nothing, a press where nothing can be dragged starts none.
    f.trascina(200, 300);
    f.premi(200, 300);
    f.trascinamentoSfondo();
    EXPECT_TRUE(sopra.empty());
    EXPECT_EQ(f.trascinato(), nullptr);
    EXPECT_EQ(sfondo, 0);

    f.premi(200, 610);
    EXPECT_EQ(f.trascinato(), &cursore);
    f.trascina(200, 620);  // over the dragged cursor: the column below takes it
    f.trascina(700, 200);  // over a label: nothing
    f.trascina(200, 150);
    EXPECT_EQ(sopra, (std::vector<float>{520, 50}));
    f.trascina(1200, 200);  // the background
    EXPECT_EQ(sfondo, 1);
    f.fineTrascinamento();
    f.trascina(200, 150);
    EXPECT_EQ(sopra.size(), 2U);
    EXPECT_EQ(notifiche, 2);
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

// Handlers run where they are stored, without a copy: a handler that closes
// its own window, and then has windows created, still runs on the closed
// window, which goes only at a creation after the handler ends. The same for
// every way a handler runs.
TEST(Stato, UnGestoreCheChiudeLaSuaFinestraFinisceSuUnaFinestraViva) {
    using Gestore = std::function<void()>;
    struct Caso {
        const char* nome;
        // Attaches the handler to the window (or its field), then raises it.
        std::function<void(Stato&, Finestra&, Controllo&, const Gestore&)> prova;
    };
    const Caso casi[] = {
        {"cambio",
         [](Stato&, Finestra&, Controllo& c, const Gestore& g) {
             c.suCambio = g;
             c.impostaTesto("x");
         }},
        {"clic",
         [](Stato&, Finestra&, Controllo& c, const Gestore& g) {
             c.suClic = g;
             c.clic();
         }},
        {"movimento",
         [](Stato&, Finestra&, Controllo& c, const Gestore& g) {
             c.suMovimentoMouse = g;
             c.movimentoMouse();
         }},
        {"trascinamento",
         [](Stato&, Finestra&, Controllo& c, const Gestore& g) {
             c.suTrascinamento = [g](float) { g(); };
             c.trascinamento(1);
         }},
        {"trascinamento sullo sfondo",
         [](Stato&, Finestra& f, Controllo& c, const Gestore& g) {
             f.suTrascinamentoSfondo = g;
             f.iniziaTrascinamento(c);
             f.trascinamentoSfondo();
         }},
        {"chiusura",
         [](Stato& s, Finestra& f, Controllo&, const Gestore& g) {
             f.suChiusura = g;
             s.chiusuraRichiesta(IdFinestra::frmInfo);
         }},
    };
    for (const Caso& caso : casi) {
        SCOPED_TRACE(caso.nome);
        test::Ambiente a;
        Stato& s = a.s();
        Finestra& f = s.finestra(IdFinestra::frmInfo);
        Controllo& campo = f["Text1"];
        campo.impostaTesto("prima");
        std::string visto;
        const Gestore chiude = [&s, &campo, &visto, nota = std::string(40, 'n')] {
            s.chiudi(IdFinestra::frmInfo);
            s.finestra(IdFinestra::frmAriaB);  // a creation while the closed window's handler runs
            s.finestra(IdFinestra::frmInfo);   // and its own window anew
            visto = campo.testo() + nota;      // its control and its captures are still there
        };
        caso.prova(s, f, campo, chiude);
        EXPECT_EQ(visto.size(), campo.testo().size() + 40);
        EXPECT_NE(&s.finestra(IdFinestra::frmInfo)["Text1"], &campo);
        s.chiudi(IdFinestra::frmAriaB);
        s.finestra(IdFinestra::frmAriaB);  // now the closed windows go
    }
}

TEST(Stato, DueStatiNonCondividonoNulla) {
    test::Ambiente a, b;
    a.s().scrivi(IdFinestra::frmProgND, "Text1", "1200");
    EXPECT_EQ(b.s().testo(IdFinestra::frmProgND, "Text1"), "0");
    EXPECT_EQ(b.s().ricalcoliND, 0);
}

TEST(Controllo, IlNumeroLettoSegueIlTestoEIlSeparatore) {
    Finestra f(IdFinestra::frmInfo, nullptr);
    Controllo& c = f.aggiungi("Text1", TipoControllo::testo, "2.5");
    const Regionale punto{".", ","}, virgola{",", "."}, illeggibile{"error", ""};
    EXPECT_DOUBLE_EQ(c.numero(punto), 2.5);
    EXPECT_DOUBLE_EQ(c.numero(virgola), 25);  // "." groups digits under ","
    EXPECT_DOUBLE_EQ(c.numero(illeggibile), 0);
    c.impostaTesto("2,5");
    EXPECT_DOUBLE_EQ(c.numero(virgola), 2.5);
    EXPECT_DOUBLE_EQ(c.numero(punto), 2);
    c.impostaTesto("abc");
    EXPECT_DOUBLE_EQ(c.numero(punto), 0);
    EXPECT_THROW(c.numero(virgola), ErroreConversione);
    EXPECT_THROW(c.numero(virgola), ErroreConversione);  // a failure is not remembered as a number
    c.impostaTesto("7");
    EXPECT_DOUBLE_EQ(c.numero(virgola), 7);
}

TEST(Stato, IControlliRisoltiSonoQuelliDellaFinestraAncheDopoLaChiusura) {
    test::Ambiente a;
    Stato& s = a.s();
    for (int i = 0; i < kNumeroFinestre; ++i) s.finestra(static_cast<IdFinestra>(i));  // every design resolves
    EXPECT_EQ(&s.campi<CampiProgND>().Text24, &s.finestra(IdFinestra::frmProgND)["Text24"]);
    EXPECT_EQ(&s.campi<CampiCostVis>().KdenVis, &s.finestra(IdFinestra::frmCostVis)["KdenVis"]);
    EXPECT_EQ(&s.campi<CampiGestRicV>().Option4, &s.finestra(IdFinestra::frmGestRicV)["Option4"]);
    // A window closed and used again is a new window with new controls.
    s.scrivi(IdFinestra::frmGestRicBODB, "Text11", "55");
    s.chiudi(IdFinestra::frmGestRicBODB);
    auto& r = s.campi<CampiGestRicBODB>();
    EXPECT_EQ(&r.Text11, &s.finestra(IdFinestra::frmGestRicBODB)["Text11"]);
    EXPECT_EQ(r.Text11.testo(), "0");
}

}  // namespace
}  // namespace depuris
