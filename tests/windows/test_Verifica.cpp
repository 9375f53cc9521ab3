// The check-by-simulation window: it follows every recalculation of its
// scheme while open, runs one check at a time with the newest edit winning,
// names what cannot be checked instead of showing numbers, and keeps the
// user's ratios.

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <deque>
#include <map>
#include <filesystem>
#include <fstream>

#include "recalculation/ProgDepuris.h"
#include "windows/ManeggiaFiles.h"
#include "windows/frmVerifica.h"
#include "support/Supporto.h"

namespace depuris {
namespace {

using enum IdFinestra;
using enum SchemaImpianto;

// Checks that wait until the test lets them run, as a worker thread would
// keep them: the work first, then the hand-back.
struct CodaLavori {
    std::deque<std::pair<std::function<void()>, std::function<void()>>> lavori;
    void collega(Stato& s) {
        s.inParallelo = [this](std::function<void()> lavoro, std::function<void()> fatto) {
            lavori.emplace_back(std::move(lavoro), std::move(fatto));
        };
    }
    void esegui() {
        auto [lavoro, fatto] = std::move(lavori.front());
        lavori.pop_front();
        lavoro();
        fatto();
    }
};

DatiVerifica& dati(Stato& s) { return s.campi<DatiVerifica>(); }

// The default project with clarifiers of two tanks of 12 m: on the 8.5 m the
// design proposes, the Vismara plant's 22 days of sludge age overload the
// layered settler (studies/test_VerificaSimulazione.cpp).
void sedimentatoreAmpio(Stato& s) { s.blocco = {{"sedimentatore.diametro", "12"}}; }

// What the grid shows of a method: the simulated texts of its rows in use.
std::vector<std::string> simulati(Stato& s, const char* metodo) {
    std::vector<std::string> t;
    for (int i = 0; i < kRigheVerifica; ++i) {
        const Controllo& c = s.finestra(frmVerifica)[std::string("Simulato") + metodo + std::to_string(i + 1)];
        if (c.visibile()) t.push_back(c.testo());
    }
    return t;
}

// The same check run here on the design as it stands.
std::vector<std::string> attesi(Stato& s, SchemaImpianto schema, int metodo, const OpzioniVerifica& o = {}) {
    const RisultatoVerifica r = eseguiVerifica(datiProgettoVerifica(s, schema), o);
    std::vector<std::string> t;
    for (const RigaConfronto& c : r.metodi[static_cast<size_t>(metodo)].confronto)
        t.push_back(numeroVerifica(c.simulato, s.reg.decimale));
    return t;
}

TEST(FinestraVerifica, SiApreDaEntrambeLeFinestreDiProgettoConIDueMetodiDelloSchema) {
    struct Caso {
        IdFinestra progetto;
        SchemaImpianto schema;
        const char* metodi[2];
        size_t righe;
    };
    for (const Caso& c : {Caso{frmProgND, nd, {"Bonomo (EPA)", "Vismara (1998)"}, 7 + 4 + 3 + 2},
                          Caso{frmProgBOD, bod, {"Bonomo", "Masotti"}, 7 + 3 + 3 + 2}}) {
        test::Ambiente a(",");
        Stato& s = a.s();
        test::caricaProgettoDefault(s);
        sedimentatoreAmpio(s);
        if (c.schema == bod) passaARimozioneBOD(s);
        s.finestra(c.progetto)["mnuVerifica"].clic();
        ASSERT_TRUE(s.visibile(frmVerifica));
        Finestra& f = s.finestra(frmVerifica);
        EXPECT_EQ(f["MetodoA"].testo(), c.metodi[0]);
        EXPECT_EQ(f["MetodoB"].testo(), c.metodi[1]);
        EXPECT_EQ(f["LabelMessaggio"].testo(), "");
        EXPECT_FALSE(f["LabelCalcolo"].visibile());
        EXPECT_EQ(simulati(s, "A"), attesi(s, c.schema, 0));
        EXPECT_EQ(simulati(s, "B"), attesi(s, c.schema, 1));
        EXPECT_EQ(simulati(s, "A").size(), c.righe);
        EXPECT_EQ(f["Grandezza1"].testo(), "BOD5 dell'effluente (mg/l)");
        // The status coloured as it reads: green within, red over the
        // target, yellow beyond the tolerance, nothing where it is imposed.
        const std::map<std::string, Colore> colore = {{"ok", colori::verdeChiaro},
                                                      {"scarto entro il 15 %", colori::verdeChiaro},
                                                      {"oltre il limite", colori::rosso},
                                                      {"scarto oltre il 15 %", colori::giallo},
                                                      {"imposto", colori::sfondoFinestra},
                                                      {"", colori::sfondoFinestra}};
        for (const char* m : {"A", "B"})
            for (int i = 1; i <= static_cast<int>(c.righe); ++i) {
                const Controllo& esito = f[std::string("Esito") + m + std::to_string(i)];
                ASSERT_TRUE(colore.contains(esito.testo())) << esito.testo();
                EXPECT_EQ(esito.sfondo(), colore.at(esito.testo())) << m << i;
            }
    }
}

TEST(FinestraVerifica, UnaModificaRicontrollaIlProgettoEVinceLUltima) {
    test::Ambiente a(".");
    Stato& s = a.s();
    CodaLavori coda;
    coda.collega(s);
    test::caricaProgettoDefault(s);
    s.finestra(frmProgND)["mnuVerifica"].clic();
    ASSERT_EQ(coda.lavori.size(), 1u);
    EXPECT_TRUE(s.finestra(frmVerifica)["LabelCalcolo"].visibile());
    coda.esegui();
    EXPECT_FALSE(s.finestra(frmVerifica)["LabelCalcolo"].visibile());
    const auto primo = simulati(s, "A");
    EXPECT_EQ(dati(s).applicate, 1);

    // Three flows typed while the first check runs: one check at a time.
    for (const char* Qd : {"2100", "2200", "2300"}) s.scrivi(frmProgND, "Text1", Qd);
    ASSERT_EQ(coda.lavori.size(), 1u);
    EXPECT_TRUE(s.finestra(frmVerifica)["LabelCalcolo"].visibile());
    coda.esegui();
    // That check began at the first of them: it is dropped, the newest starts.
    EXPECT_EQ(dati(s).applicate, 1);
    EXPECT_EQ(simulati(s, "A"), primo);
    ASSERT_EQ(coda.lavori.size(), 1u);
    coda.esegui();
    EXPECT_TRUE(coda.lavori.empty());
    EXPECT_EQ(dati(s).applicate, 2);
    EXPECT_EQ(dati(s).avviate, 3);
    EXPECT_NE(simulati(s, "A"), primo);
    EXPECT_EQ(simulati(s, "A"), attesi(s, nd, 0));
    EXPECT_FALSE(s.finestra(frmVerifica)["LabelCalcolo"].visibile());

    // The other scheme's recalculations do not concern it.
    passaARimozioneBOD(s);
    EXPECT_TRUE(coda.lavori.empty());
    passaAPredenitrificazione(s);
    while (!coda.lavori.empty()) coda.esegui();
    // A check still running when the window closes ends without touching it;
    // closed, the window checks nothing.
    s.scrivi(frmProgND, "Text1", "2400");
    ASSERT_EQ(coda.lavori.size(), 1u);
    s.finestra(frmVerifica)["Command4"].clic();
    EXPECT_FALSE(s.caricata(frmVerifica));
    coda.esegui();
    s.scrivi(frmProgND, "Text1", "2500");
    EXPECT_TRUE(coda.lavori.empty());
    EXPECT_FALSE(s.caricata(frmVerifica));
}

TEST(FinestraVerifica, UnProgettoCheNonSiPuoVerificareENominatoSenzaNumeri) {
    test::Ambiente a(",");
    Stato& s = a.s();
    test::caricaProgettoDefault(s);
    apriVerifica(s, nd);
    Finestra& f = s.finestra(frmVerifica);
    ASSERT_FALSE(simulati(s, "A").empty());
    // A fault in the design's recalculation.
    s.scrivi(frmProgND, "Text9", "0");
    EXPECT_NE(f["LabelMessaggio"].testo().find("non è stato completato"), std::string::npos)
        << f["LabelMessaggio"].testo();
    EXPECT_TRUE(simulati(s, "A").empty());
    EXPECT_EQ(f["ProgettoA1"].testo(), "");
    // Put right, the numbers come back.
    s.scrivi(frmProgND, "Text9", "4");
    EXPECT_EQ(f["LabelMessaggio"].testo(), "");
    EXPECT_EQ(simulati(s, "A"), attesi(s, nd, 0));

    // A ratio that leaves the COD a negative fraction.
    f["SSTab1"].impostaScheda(2);
    s.scrivi(frmVerifica, "fSS", "0,9");
    EXPECT_NE(f["LabelMessaggio"].testo().find("(XS) sarebbe negativa"), std::string::npos)
        << f["LabelMessaggio"].testo();
    EXPECT_TRUE(simulati(s, "B").empty());
    // Text that is not a number names its field and keeps the last options.
    s.scrivi(frmVerifica, "Aerobiche", "7");
    EXPECT_EQ(f["LabelMessaggio"].testo(), "Vasche aerate in serie (da 1 a 6): valore non valido");
    // "Valori predefiniti": every ratio back, one check for all of them.
    const long avviate = dati(s).avviate;
    f["Command1"].clic();
    EXPECT_EQ(dati(s).avviate, avviate + 1);
    EXPECT_EQ(f["LabelMessaggio"].testo(), "");
    EXPECT_EQ(f["fSS"].testo(), "0,1823");
    EXPECT_EQ(simulati(s, "A"), attesi(s, nd, 0));
}

// Every job the window hands to the background that fails says why in the
// window, and the design and the window stay: the week of a peak coefficient
// below 1 (the design accepts it, a day's flow profile cannot have it), a
// check whose characterisation makes no plant, and the same week once more
// after the design is mended.
TEST(FinestraVerifica, UnLavoroCheFallisceLoDiceNellaFinestra) {
    test::Ambiente a(",");
    Stato& s = a.s();
    CodaLavori coda;
    coda.collega(s);
    test::caricaProgettoDefault(s);
    sedimentatoreAmpio(s);
    s.scrivi(frmProgND, "Text3", "0,8");
    ASSERT_FALSE(s.interruzioneND);
    apriVerifica(s, nd);
    coda.esegui();
    Finestra& f = s.finestra(frmVerifica);
    ASSERT_TRUE(dati(s).risultato);
    f["Command2"].clic();
    coda.esegui();
    EXPECT_EQ(f["LabelSettimana"].testo(),
              "Simulazione della settimana non eseguita: Coefficiente di punta: la settimana richiede un valore di "
              "almeno 1");
    EXPECT_FALSE(dati(s).settimanaInCorso);
    EXPECT_TRUE(f["Command2"].abilitato());
    EXPECT_FALSE(f["Command3"].abilitato());
    EXPECT_TRUE(s.visibile(frmVerifica));
    EXPECT_EQ(s.testo(frmProgND, "Text3"), "0,8");

    // A characterisation that leaves the COD a negative fraction: the check's own job fails.
    s.scrivi(frmVerifica, "fSS", "0,9");
    coda.esegui();
    EXPECT_EQ(f["LabelMessaggio"].testo().rfind("Verifica non eseguita: Frazioni della COD:", 0), 0u)
        << f["LabelMessaggio"].testo();
    EXPECT_FALSE(dati(s).inCorso);
    EXPECT_FALSE(dati(s).risultato);
    f["Command1"].clic();
    coda.esegui();
    ASSERT_TRUE(dati(s).risultato);

    s.scrivi(frmProgND, "Text3", "1,5");
    coda.esegui();
    f["Command2"].clic();
    coda.esegui();
    EXPECT_TRUE(dati(s).settimana);
}

// The default ratios are quotients of the benchmark's influent (COD 381.19
// mg/l of SI 30, SS 69.5, XI 51.2, XS 202.32, XBH 28.17; BOD5 0.65 of the
// biodegradable part, XBH less its inert share 0.08: 193.529 mg/l; SNH 31.56
// and SND 6.95 of 49.1 mg/l of free nitrogen): shown with four significant
// digits at most, kept whole.
TEST(FinestraVerifica, IRapportiSiMostranoConQuattroCifre) {
    const struct {
        const char* chiave;
        const char* testo;
        double valore;
    } casi[] = {
        {"COD_BOD5", "1.97", 381.19 / (0.65 * (69.5 + 202.32 + 0.92 * 28.17))},
        {"fSI", "0.0787", 30 / 381.19},
        {"fSS", "0.1823", 69.5 / 381.19},
        {"fXI", "0.1343", 51.2 / 381.19},
        {"fXBH", "0.0739", 28.17 / 381.19},
        {"fSNH", "0.6428", 31.56 / 49.1},
        {"fSND", "0.1415", 6.95 / 49.1},
        {"SALK", "7", 7},
    };
    for (const char* sep : {".", ","}) {
        SCOPED_TRACE(sep);
        test::Ambiente a(sep);
        Stato& s = a.s();
        test::caricaProgettoDefault(s);
        apriVerifica(s, nd);
        const Caratterizzazione& c = dati(s).opzioni.caratterizzazione;
        for (const auto& k : casi) {
            SCOPED_TRACE(k.chiave);
            EXPECT_EQ(s.testo(frmVerifica, k.chiave), test::conSeparatore(s, k.testo));
            const auto voce = std::ranges::find_if(vociCaratterizzazione(), [&](const VoceCaratterizzazione& v) {
                return std::string_view(v.chiave) == k.chiave;
            });
            ASSERT_NE(voce, vociCaratterizzazione().end());
            EXPECT_NEAR(c.*voce->valore, k.valore, 1e-12 * k.valore);
        }
    }
}

// The ratios and the tanks are the project's: an edit changes the design
// (to be saved with it), the window shows them again for that project, and
// only "Usa per i nuovi progetti" makes them the user's for new projects.
TEST(FinestraVerifica, IRapportiELeVascheRestanoAlProgetto) {
    test::Ambiente a(".");
    Stato& s = a.s();
    test::caricaProgettoDefault(s);
    sedimentatoreAmpio(s);
    segnaRegistrato(s);
    apriVerifica(s, nd);
    Finestra& f = s.finestra(frmVerifica);
    EXPECT_EQ(f["LabelCaratterizzazione"].testo(),
              "Valori del progetto, salvati con esso. Sono quelli predefiniti del programma.");
    s.scrivi(frmVerifica, "Aerobiche", "2");
    s.scrivi(frmVerifica, "COD_BOD5", "2.1");
    OpzioniVerifica o;
    o.aerobiche = 2;
    o.caratterizzazione.CODsuBOD = 2.1;
    EXPECT_EQ(simulati(s, "A"), attesi(s, nd, 0, o));
    EXPECT_EQ(simulati(s, "A").size(), 7u + 3 + 3 + 2);
    EXPECT_EQ(opzioniVerificaProgetto(s).opzioni, o);
    // In the block in the order first given, exactly, after the clarifier's.
    EXPECT_EQ(s.blocco, (BloccoProgetto{{"sedimentatore.diametro", "12"},
                                        {"verifica.vasche_aerate", "2"},
                                        {"verifica.COD_BOD5", "2.1"}}));
    EXPECT_TRUE(progettoModificato(s));
    EXPECT_NE(f["LabelCaratterizzazione"].testo().find("Rapporto COD/BOD5 dell'influente 2.1 (predefinito 1.97)"),
              std::string::npos)
        << f["LabelCaratterizzazione"].testo();
    s.chiudi(frmVerifica);
    apriVerifica(s, bod);
    EXPECT_EQ(s.testo(frmVerifica, "Aerobiche"), "2");
    EXPECT_EQ(s.testo(frmVerifica, "COD_BOD5"), "2.1");
    // Nothing of it is the user's until asked.
    EXPECT_FALSE(a.piattaforma.impostazioni.contains("verifica/COD_BOD5"));
    s.finestra(frmVerifica)["Command6"].clic();
    EXPECT_EQ(a.piattaforma.impostazioni.at("verifica/COD_BOD5"), "2.1");
    EXPECT_EQ(a.piattaforma.impostazioni.at("verifica/aerobiche"), "2");
    // "Dati di default" starts a new project with them; an opened project keeps its own.
    s.cartellaProgramma = std::filesystem::path(DEPURIS_PROGETTO_DEFAULT).parent_path().string();
    a.piattaforma.risposteDomanda.push_back(Risposta::nonSalvare);
    comandoDatiDefault(s);
    EXPECT_EQ(opzioniVerificaProgetto(s).opzioni, o);
    EXPECT_FALSE(progettoModificato(s));
}

TEST(FinestraVerifica, LaSettimanaSiPuoAnnullarePoiCorreEsiEsporta) {
    test::Ambiente a(",");
    Stato& s = a.s();
    CodaLavori coda;
    coda.collega(s);
    test::caricaProgettoDefault(s);
    sedimentatoreAmpio(s);
    apriVerifica(s, nd);
    coda.esegui();
    Finestra& f = s.finestra(frmVerifica);
    EXPECT_FALSE(f["Command3"].abilitato());
    // Started, then cancelled before its thread runs it.
    f["Command2"].clic();
    EXPECT_TRUE(dati(s).settimanaInCorso);
    EXPECT_FALSE(f["Command2"].abilitato());
    EXPECT_TRUE(f["Command3"].abilitato());
    f["Command3"].clic();
    coda.esegui();
    EXPECT_EQ(f["LabelSettimana"].testo(), "Simulazione della settimana annullata.");
    EXPECT_FALSE(dati(s).settimana);
    EXPECT_TRUE(f["Command2"].abilitato());
    // Run to its end: the statistics and the export.
    f["Command2"].clic();
    coda.esegui();
    ASSERT_TRUE(dati(s).settimana);
    EXPECT_NE(f["Statistiche"].testo().find("95° percentile"), std::string::npos);
    // The proposals' plants run the same week, their verdicts after the methods'.
    ASSERT_TRUE(dati(s).settimanaProposte);
    for (const SettimanaMetodo& w : *dati(s).settimanaProposte) {
        EXPECT_EQ(w.errore, "");
        EXPECT_EQ(w.serie.size(), static_cast<size_t>(kSerieSettimana));
    }
    EXPECT_NE(f["Statistiche"].testo().find("Le proposte:"), std::string::npos);
    EXPECT_TRUE(f["Command5"].abilitato());
    const std::string csv =
        (std::filesystem::temp_directory_path() / ("depuris-settimana-" + std::to_string(::getpid()) + ".csv"))
            .string();
    a.piattaforma.risposteDialogo.push_back(csv);
    f["Command5"].clic();
    std::ifstream letto(csv, std::ios::binary);
    const std::string testo((std::istreambuf_iterator<char>(letto)), {});
    std::filesystem::remove(csv);
    EXPECT_EQ(testo, "\xEF\xBB\xBF" + csvSettimana(*dati(s).settimana, ","));
    // A new check of the design forgets the week.
    s.scrivi(frmProgND, "Text1", "2100");
    coda.esegui();
    EXPECT_FALSE(dati(s).settimana);
    EXPECT_EQ(f["Statistiche"].testo(), "");
    EXPECT_FALSE(f["Command5"].abilitato());
}

// Vismara's plant of the default project overloads the clarifier sized for
// it: no steady state, the reason's head above the grid and the whole of it
// first among the causes; the rows still show the design's values and the
// proposal's, which holds X.
TEST(FinestraVerifica, UnMetodoSenzaStatoStazionarioMostraLaSuaProposta) {
    test::Ambiente a(",");
    Stato& s = a.s();
    test::caricaProgettoDefault(s);
    apriVerifica(s, nd);
    Finestra& f = s.finestra(frmVerifica);
    const DatiVerifica& d = dati(s);
    ASSERT_TRUE(d.risultato);
    ASSERT_FALSE(d.risultato->metodi[1].risultato);
    EXPECT_EQ(f["ErroreB"].testo(), "sedimentatore sovraccarico (sotto la tabella il perché)");
    EXPECT_EQ(f["CauseB"].testo().rfind(d.risultato->metodi[1].errore + ".", 0), 0u) << f["CauseB"].testo();
    ASSERT_TRUE(d.proposte[1] && d.proposte[1]->possibile);
    EXPECT_EQ(f["ProgettoB1"].testo(), "25,0");  // the design's BOD5 target
    EXPECT_EQ(f["SimulatoB1"].testo(), "");
    EXPECT_EQ(f["PropostaB1"].testo(), numeroVerifica(d.proposte[1]->confronto.at(0).simulato, ","));
    EXPECT_TRUE(f["PropostaB1"].visibile());
}

// Beside each method the proposal by simulation, from the same check: the
// effluent at the proposal in the grid with its verdict, the sentence and the
// sizes below, the proposal's plant on its tab; its margin and its sizing on
// the week are the project's options, and a margin out of range is refused.
TEST(FinestraVerifica, LaPropostaStaAccantoAlMetodoConIlSuoMargine) {
    test::Ambiente a(",");
    Stato& s = a.s();
    test::caricaProgettoDefault(s);
    // The proposal was worked out on the ideal settler.
    s.blocco = {{"verifica.sedimentatore_ideale", "1"}};
    segnaRegistrato(s);
    apriVerifica(s, nd);
    Finestra& f = s.finestra(frmVerifica);
    const RisultatoVerifica r = eseguiVerifica(datiProgettoVerifica(s, nd), opzioniVerificaProgetto(s).opzioni);
    const auto attese = proponi(r);
    for (size_t m = 0; m < 2; ++m) {
        const std::string colonna = m == 0 ? "A" : "B";
        SCOPED_TRACE(colonna);
        ASSERT_TRUE(attese[m] && attese[m]->possibile);
        ASSERT_TRUE(dati(s).proposte[m]);
        // The same search from other warm starts: the same sizes within the solver's tolerance.
        EXPECT_NEAR(dati(s).proposte[m]->volumeAerato, attese[m]->volumeAerato, 1e-4 * attese[m]->volumeAerato);
        for (size_t i = 0; i < attese[m]->confronto.size(); ++i) {
            const RigaConfronto& c = attese[m]->confronto[i];
            const Controllo& cella = f["Proposta" + colonna + std::to_string(i + 1)];
            EXPECT_EQ(cella.testo(), numeroVerifica(c.simulato, ",")) << c.grandezza;
            const bool giudicato = c.esito == EsitoConfronto::entro || c.esito == EsitoConfronto::oltre;
            EXPECT_EQ(cella.sfondo(), giudicato ? colori::verdeChiaro : colori::sfondoFinestra) << c.grandezza;
        }
        const std::string riepilogo = f["Riepilogo" + colonna].testo();
        EXPECT_EQ(riepilogo.rfind(attese[m]->frase.testo(",") + ".", 0), 0u) << riepilogo;
        EXPECT_NE(riepilogo.find("Volume aerato: " + numeroVerifica(attese[m]->volumeAerato, ",") + " m³ (metodo "),
                  std::string::npos)
            << riepilogo;
        EXPECT_NE(riepilogo.find("Volume aerato fissato da: TKN dell'effluente"), std::string::npos) << riepilogo;
        EXPECT_NE(f["Impianto" + colonna].testo().find("Impianto della proposta: stato stazionario"),
                  std::string::npos);
    }
    EXPECT_EQ(s.testo(frmVerifica, "Margine"), "20");
    const double aerato = dati(s).proposte[0]->volumeAerato;

    // Sized on the week's worst day: a little more than on the mean day.
    f["Check1"].impostaSelezionato(true);
    EXPECT_TRUE(opzioniVerificaProgetto(s).opzioni.propostaSettimana);
    ASSERT_TRUE(dati(s).proposte[0] && dati(s).proposte[0]->possibile);
    EXPECT_TRUE(dati(s).proposte[0]->sullaSettimana);
    EXPECT_GE(dati(s).proposte[0]->volumeAerato, aerato);
    EXPECT_NE(f["RiepilogoA"].testo().find("nel giorno peggiore della settimana"), std::string::npos);
    f["Check1"].impostaSelezionato(false);
    EXPECT_FALSE(dati(s).proposte[0]->sullaSettimana);

    s.scrivi(frmVerifica, "Margine", "30");
    // A default is not written: the block holds what differs.
    EXPECT_EQ(s.blocco, (BloccoProgetto{{"verifica.sedimentatore_ideale", "1"}, {"verifica.margine", "0.3"}}));
    EXPECT_TRUE(progettoModificato(s));
    ASSERT_TRUE(dati(s).proposte[0] && dati(s).proposte[0]->possibile);
    EXPECT_GT(dati(s).proposte[0]->volumeAerato, aerato);
    EXPECT_NE(f["RiepilogoA"].testo().find("con il 30 % di margine"), std::string::npos);
    const double conTrenta = dati(s).proposte[0]->volumeAerato;
    for (const char* fuori : {"90", "-5", "abc"}) {
        s.scrivi(frmVerifica, "Margine", fuori);
        EXPECT_EQ(f["LabelMessaggio"].testo(), "Margine della proposta su ciascun limite: valore non valido") << fuori;
        EXPECT_EQ(opzioniVerificaProgetto(s).opzioni.margine, 0.3) << fuori;
        EXPECT_EQ(dati(s).proposte[0]->volumeAerato, conTrenta) << fuori;
    }
    // Reopened, the window shows the project's options.
    s.chiudi(frmVerifica);
    apriVerifica(s, nd);
    EXPECT_EQ(s.testo(frmVerifica, "Margine"), "30");
    EXPECT_FALSE(s.finestra(frmVerifica)["Check1"].selezionato());
}

}  // namespace
}  // namespace depuris
