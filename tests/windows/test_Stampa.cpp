// The print options and the design notes: boxes and section flags always
// agree, and the notes reach noteAggiuntive only through "Registra".

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "recalculation/ProgDepuris.h"
#include "windows/Finestre.h"
#include "windows/ManeggiaFiles.h"
#include "report/Stampe.h"
#include "support/Supporto.h"

namespace depuris {
namespace {

using enum IdFinestra;

struct Sezione {
    const char* casella;
    bool OpzioniStampa::*bandiera;
};
const Sezione kSezioni[] = {
    {"Check1", &OpzioniStampa::stampaNote},
    {"Check2", &OpzioniStampa::stampaInfluente},
    {"Check3", &OpzioniStampa::stampaEffluente},
    {"Check23", &OpzioniStampa::stampaDatiProgetto},
    {"Check6", &OpzioniStampa::stampaVolumiEPA},
    {"Check8", &OpzioniStampa::stampaRicircoliEPA},
    {"Check7", &OpzioniStampa::stampaParametriEPA},
    {"Check9", &OpzioniStampa::stampaVolumiVismara},
    {"Check11", &OpzioniStampa::stampaRicircoliVismara},
    {"Check10", &OpzioniStampa::stampaParametriVismara},
    {"Check17", &OpzioniStampa::stampaVolumiBonomoBOD},
    {"Check16", &OpzioniStampa::stampaParametriBonomoBOD},
    {"Check20", &OpzioniStampa::stampaVolumiMasotti},
    {"Check19", &OpzioniStampa::stampaParametriMasotti},
    {"Check22", &OpzioniStampa::stampaSedimentatore},
    {"Check21", &OpzioniStampa::stampaVerifica},
};
constexpr size_t kNumeroSezioni = std::size(kSezioni);
// The flags as bandiere() spells them: notes, influent, effluent, basis;
// EPA, Vismara (volumes, recirculation, parameters each); Bonomo and
// Masotti of the carbon-only scheme (volumes, parameters each); the
// clarifier; the check.
constexpr const char* kNessuna = "0000000000000000";

class Stampa : public ::testing::Test {
protected:
    Stato& s() { return a.s(); }
    Finestra& apri() {
        s().mostra(frmProgND)["mnuStampa"].clic();
        return s().finestra(OpStampa);
    }
    // Which flags are up, in the order of kSezioni.
    std::string bandiere() { return bandiereDi(s().stampa); }
    static std::string bandiereDi(const OpzioniStampa& o) {
        std::string r;
        for (const Sezione& x : kSezioni) r += (o.*x.bandiera) ? '1' : '0';
        return r;
    }
    void concordano(Finestra& f) {
        for (const Sezione& x : kSezioni) EXPECT_EQ(f[x.casella].selezionato(), s().stampa.*x.bandiera) << x.casella;
    }
    // Every box unticked by the user.
    void nessunaSpunta(Finestra& f) {
        for (const char* c : {"Check4", "Check5"})
            if (f[c].selezionato()) f[c].clic();
        for (const Sezione& x : kSezioni)
            if (f[x.casella].selezionato()) f[x.casella].clic();
    }
    test::Ambiente a;
};

TEST_F(Stampa, OgniCasellaAlzaSoloLaSuaBandiera) {
    Finestra& f = apri();
    EXPECT_EQ(f["SSTab1"].scheda(), 0);
    nessunaSpunta(f);
    EXPECT_EQ(bandiere(), kNessuna);
    for (size_t i = 0; i < kNumeroSezioni; ++i) {
        SCOPED_TRACE(kSezioni[i].casella);
        EXPECT_TRUE(f[kSezioni[i].casella].abilitato());
        f[kSezioni[i].casella].clic();
        std::string atteso(kNumeroSezioni, '0');
        atteso[i] = '1';
        EXPECT_EQ(bandiere(), atteso);
        f[kSezioni[i].casella].clic();
        EXPECT_EQ(bandiere(), kNessuna);
    }
}

// Ticking a scheme's box ticks the volumes and the plant parameters of both
// its methods, unticking it unticks them; the recirculation boxes stay.
TEST_F(Stampa, Check4ECheck5SpuntanoLeLoroCoppie) {
    Finestra& f = apri();
    nessunaSpunta(f);
    f["Check8"].clic();
    f["Check4"].clic();
    EXPECT_EQ(bandiere(), "0000111101000000");
    f["Check6"].clic();
    EXPECT_FALSE(s().stampa.stampaVolumiEPA);
    EXPECT_TRUE(s().stampa.stampaVolumiVismara);
    f["Check4"].clic();
    EXPECT_EQ(bandiere(), "0000010000000000");

    f["Check5"].clic();
    EXPECT_EQ(bandiere(), "0000010000111100");
    f["Check5"].clic();
    EXPECT_EQ(bandiere(), "0000010000000000");
    concordano(f);
}

// The first time, the sections an engineer hands in for the scheme on
// screen: notes, influent, effluent, design basis and that scheme's
// results; not the other scheme's, nor the clarifier and the check by
// simulation, printed on request. A scheme's box opens ticked when all it
// ticks is, and stays as the user leaves it until the window is made anew.
TEST_F(Stampa, LaPrimaVoltaLeSezioniDelloSchemaInUso) {
    Finestra& f = apri();
    concordano(f);
    EXPECT_EQ(bandiere(), "1111111111000000");
    EXPECT_TRUE(f["Check4"].selezionato());
    EXPECT_FALSE(f["Check5"].selezionato());
    f["Check7"].clic();
    EXPECT_TRUE(f["Check4"].selezionato());
    s().chiudi(OpStampa);
    EXPECT_FALSE(apri()["Check4"].selezionato());

    test::Ambiente carbonio;
    test::caricaProgettoDefault(carbonio.s());
    passaARimozioneBOD(carbonio.s());
    carbonio.s().mostra(frmProgBOD)["mnuStampa"].clic();
    EXPECT_EQ(bandiereDi(carbonio.s().stampa), "1111000000111100");
}

// The last choice is the user's, kept in the settings: a new start (a new
// state on the same settings) opens the options as they were left, even
// with no section at all; names a later version may add are let be.
TEST_F(Stampa, LUltimaSceltaSiRitrovaAlProssimoAvvio) {
    Finestra& f = apri();
    f["Check1"].clic();
    f["Check21"].clic();
    f["Check5"].clic();
    const std::string scelte = bandiere();
    EXPECT_EQ(scelte, "0111111111111101");

    const auto riavvia = [&] {
        auto nuovo = std::make_unique<Stato>(a.piattaforma);
        nuovo->mostra(frmProgND)["mnuStampa"].clic();
        return nuovo;
    };
    auto dopo = riavvia();
    EXPECT_EQ(bandiereDi(dopo->stampa), scelte);
    Finestra& g = dopo->finestra(OpStampa);
    for (const Sezione& x : kSezioni) EXPECT_EQ(g[x.casella].selezionato(), dopo->stampa.*x.bandiera) << x.casella;

    for (const Sezione& x : kSezioni)
        if (g[x.casella].selezionato()) g[x.casella].clic();
    EXPECT_EQ(bandiereDi(riavvia()->stampa), kNessuna);

    a.piattaforma.impostazioni["stampa/sezioni"] = "stampaNote,stampaFutura,,stampaVerifica";
    EXPECT_EQ(bandiereDi(riavvia()->stampa), "1000000000000001");
}

TEST_F(Stampa, CaselleEBandiereConcordanoDopoNascostaOChiusa) {
    Finestra& f = apri();
    f["Check1"].clic();
    f["Check4"].clic();
    f["Check20"].clic();
    const std::string scelte = bandiere();
    f["Command2"].clic();  // Annulla
    EXPECT_FALSE(f.visibile());
    EXPECT_EQ(bandiere(), scelte);
    concordano(apri());

    // The close box discards the window: the new one shows the flags.
    s().chiudi(OpStampa);
    EXPECT_EQ(bandiere(), scelte);
    Finestra& g = apri();
    concordano(g);
    const bool vismara = s().stampa.stampaVolumiVismara;
    g["Check9"].clic();
    EXPECT_NE(s().stampa.stampaVolumiVismara, vismara);
    concordano(g);
}

TEST_F(Stampa, StampaScriveLaRelazioneENasconde) {
    int relazioni = 0;
    bool noteAllaStampa = false, clessidra = false;
    s().generaRelazione = [&](Stato& st) {
        ++relazioni;
        noteAllaStampa = st.stampa.stampaNote;
        clessidra = st.finestra(OpStampa).puntatoreAttesa();
    };
    Finestra& f = apri();
    f["Check1"].clic();
    const bool note = f["Check1"].selezionato();
    f["Command1"].clic();
    EXPECT_EQ(relazioni, 1);
    EXPECT_EQ(noteAllaStampa, note);
    EXPECT_TRUE(clessidra);
    EXPECT_FALSE(f.puntatoreAttesa());
    EXPECT_FALSE(f.visibile());
}

// With no box ticked the three buttons write nothing, ask for no file, and
// the window stays open saying why, until a box is ticked again.
TEST_F(Stampa, SenzaSezioniNienteRelazioneELaFinestraLoDice) {
    int relazioni = 0;
    s().generaRelazione = [&](Stato&) { ++relazioni; };
    Finestra& f = apri();
    EXPECT_EQ(f["Label1"].testo(), "");
    nessunaSpunta(f);
    for (const char* pulsante : {"Command1", "Command3", "Command5"}) {
        SCOPED_TRACE(pulsante);
        f[pulsante].clic();
        EXPECT_TRUE(f.visibile());
        EXPECT_EQ(f["Label1"].testo(),
                  "Nessuna sezione scelta: la relazione non è stata scritta. Spuntare almeno una sezione.");
    }
    EXPECT_EQ(relazioni, 0);
    EXPECT_TRUE(a.piattaforma.dialoghi.empty());
    EXPECT_TRUE(a.piattaforma.messaggi.empty());
    f["Check2"].clic();
    EXPECT_EQ(f["Label1"].testo(), "");
    f["Command1"].clic();
    EXPECT_EQ(relazioni, 1);
}

// After "Stampa" and after "Salva relazione come PDF…" the status line of
// both design windows names the file written (the carbon-only one too,
// built later), and "Apri cartella" opens its folder.
TEST_F(Stampa, LaRigaDiStatoDiceQualeFileEApreLaCartella) {
    const std::string cartella =
        ::testing::TempDir() + "depuris-stampa-" + std::to_string(::getpid()) + "-riga";
    std::filesystem::remove_all(cartella);
    std::filesystem::create_directories(cartella);
    s().cartellaProgramma = DEPURIS_CARTELLA_PROGRAMMA;
    test::caricaProgettoDefault(s());
    Finestra& nd = s().mostra(frmProgND);
    EXPECT_EQ(nd["StatoRisultati"].testo(), "");
    EXPECT_FALSE(nd["ApriCartellaRelazione"].visibile());

    Finestra& f = apri();
    ::setenv("TMPDIR", cartella.c_str(), 1);
    f["Command1"].clic();
    ::unsetenv("TMPDIR");
    ASSERT_EQ(a.piattaforma.documentiAperti.size(), 1u);
    const std::string stampata = a.piattaforma.documentiAperti[0];
    EXPECT_EQ(nd["StatoRisultati"].testo(), "Relazione scritta in " + stampata + ".");
    EXPECT_TRUE(nd["ApriCartellaRelazione"].visibile());
    nd["ApriCartellaRelazione"].clic();
    EXPECT_EQ(a.piattaforma.cartelleAperte,
              std::vector<std::string>{std::filesystem::path(stampata).parent_path().string()});

    const std::string pdf = cartella + "/Nord.pdf";
    a.piattaforma.risposteDialogo = {pdf};
    apri()["Command5"].clic();
    EXPECT_EQ(nd["StatoRisultati"].testo(), "Relazione scritta in " + pdf + ".");
    // The file written is news, not a warning: the line's own colour.
    const Colore normale = nd["StatoRisultati"].coloreTesto();
    EXPECT_EQ(normale, colori::testoFinestra);
    // What the line says of the results comes first, as a warning.
    nd["Text1"].impostaTesto("abc");
    EXPECT_EQ(nd["StatoRisultati"].testo(),
              "Risultati riferiti ai dati precedenti: «Portata media giornaliera (m³/d)» non contiene un numero. "
              "Relazione scritta in " + pdf + ".");
    EXPECT_NE(nd["StatoRisultati"].coloreTesto(), normale);
    nd["Text1"].impostaTesto("2000");
    EXPECT_EQ(nd["StatoRisultati"].coloreTesto(), normale);
    Finestra& bod = s().mostra(frmProgBOD);
    EXPECT_EQ(bod["StatoRisultati"].testo(), "Relazione scritta in " + pdf + ".");
    bod["ApriCartellaRelazione"].clic();
    EXPECT_EQ(a.piattaforma.cartelleAperte.back(), cartella);

    // No program for folders: one message says where it is.
    a.piattaforma.apreDocumenti = false;
    bod["ApriCartellaRelazione"].clic();
    ASSERT_EQ(a.piattaforma.messaggi.size(), 1u);
    EXPECT_EQ(a.piattaforma.messaggi[0].testo, "Nessun programma ha potuto aprire la cartella:\n" + cartella);
    std::filesystem::remove_all(cartella);
}

// --- Notes ---

class Note : public ::testing::Test {
protected:
    Stato& s() { return a.s(); }
    Finestra& apri() {
        s().mostra(frmProgND)["Image1"].clic();
        return s().finestra(frmInfo);
    }
    test::Ambiente a;
};

TEST_F(Note, RegistraConservaEChiudereScartaLaScrittura) {
    s().noteAggiuntive = "Prima nota";
    Finestra& f = apri();
    EXPECT_EQ(f["Text1"].testo(), "Prima nota");
    EXPECT_EQ(f["Text1"].lunghezzaMassima, 400);
    f["Text1"].impostaTesto("Vasca esistente\r\nda riutilizzare");
    f["Command1"].clic();
    EXPECT_EQ(s().noteAggiuntive, "Vasca esistente\r\nda riutilizzare");
    EXPECT_FALSE(f.visibile());
    EXPECT_EQ(apri()["Text1"].testo(), "Vasca esistente\r\nda riutilizzare");

    // Typing then the close box: nothing reaches the notes.
    f["Text1"].impostaTesto("bozza");
    s().chiudi(frmInfo);
    EXPECT_EQ(s().noteAggiuntive, "Vasca esistente\r\nda riutilizzare");
    EXPECT_EQ(apri()["Text1"].testo(), "Vasca esistente\r\nda riutilizzare");
}

TEST_F(Note, UnProgettoLettoAggiornaLaFinestraGiaCreata) {
    // The notes of the previous project neither stay on screen nor get
    // registered into the one read.
    s().noteAggiuntive = "Nota della sessione";
    Finestra& f = apri();
    f["Command1"].clic();
    RecordProgetto r = s().datiProgetto;
    for (const char* note : {"Note del progetto B", ""}) {
        SCOPED_TRACE(note);
        s().datiProgetto[3] = Elemento::diTesto(note);
        distribuisciProgetto(s());
        EXPECT_EQ(f["Text1"].testo(), note);
        EXPECT_EQ(apri()["Text1"].testo(), note);
        f["Command1"].clic();
        EXPECT_EQ(s().noteAggiuntive, note);
    }
    s().datiProgetto = r;
}

TEST_F(Note, ChiudereConNoteNonRegistrateChiede) {
    const struct {
        Risposta risposta;
        bool chiusa;
        const char* registrate;
    } casi[] = {
        {Risposta::si, true, "bozza"},
        {Risposta::no, true, "Prima"},
        {Risposta::annulla, false, "Prima"},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(static_cast<int>(c.risposta));
        s().noteAggiuntive = "Prima";
        apri()["Text1"].impostaTesto("bozza");
        a.piattaforma.domande.clear();
        a.piattaforma.risposteDomanda = {c.risposta};
        s().chiusuraRichiesta(frmInfo);
        ASSERT_EQ(a.piattaforma.domande.size(), 1u);
        EXPECT_EQ(a.piattaforma.domande[0].testo, "Registrare le note?");
        EXPECT_EQ(a.piattaforma.domande[0].pulsanti,
                  (std::vector<Risposta>{Risposta::si, Risposta::no, Risposta::annulla}));
        EXPECT_EQ(s().caricata(frmInfo), !c.chiusa);
        EXPECT_EQ(s().noteAggiuntive, c.registrate);
        if (!c.chiusa) {
            EXPECT_EQ(s().testo(frmInfo, "Text1"), "bozza");
        }
        s().chiudi(frmInfo);
    }
    // Nothing typed, or typing already registered: closed without a question.
    a.piattaforma.domande.clear();
    apri()["Text1"].impostaTesto("Registrata");
    s().finestra(frmInfo)["Command1"].clic();
    s().chiusuraRichiesta(frmInfo);
    EXPECT_TRUE(a.piattaforma.domande.empty());
    EXPECT_FALSE(s().caricata(frmInfo));
    // Esc closes it the same way: typed text not registered is asked about.
    apri()["Text1"].impostaTesto("Da registrare");
    a.piattaforma.risposteDomanda = {Risposta::annulla};
    EXPECT_TRUE(premiTasto(s(), s().finestra(frmInfo), nullptr, Tasto::esc));
    EXPECT_EQ(a.piattaforma.domande.size(), 1u);
    EXPECT_TRUE(s().caricata(frmInfo));
}

TEST_F(Note, IlContatoreEUnIncollaTroppoLungo) {
    Finestra& f = apri();
    EXPECT_EQ(f["Label1"].testo(), "0 caratteri su 400");
    f["Text1"].impostaTesto("Città");
    EXPECT_EQ(f["Label1"].testo(), "5 caratteri su 400");
    // 390 characters, then a paste of 20 in the middle: ten of them fit,
    // and what was there before stays.
    const std::string testa(200, 'a'), coda(190, 'z');
    f["Text1"].impostaTesto(testa + coda);
    std::string incollato;
    for (int i = 0; i < 20; ++i) incollato += "è";
    f["Text1"].impostaTesto(testa + incollato + coda);
    std::string dieci;
    for (int i = 0; i < 10; ++i) dieci += "è";
    EXPECT_EQ(f["Text1"].testo(), testa + dieci + coda);
    EXPECT_EQ(f["Label1"].testo(), "400 caratteri su 400: il testo incollato è stato troncato.");
    // The next edit counts again.
    f["Text1"].impostaTesto(testa + coda);
    EXPECT_EQ(f["Label1"].testo(), "390 caratteri su 400");
    // A line break (two characters in the file) is not cut in half.
    const std::string trecentonovantanove(399, 'a');
    f["Text1"].impostaTesto(trecentonovantanove);
    f["Text1"].impostaTesto(trecentonovantanove + "\r\nb");
    EXPECT_EQ(f["Text1"].testo(), trecentonovantanove);
}

TEST_F(Note, NoteLungheDaUnProgettoNonSiPerdono) {
    // Typing stops at 400 characters (the desktop box enforces the limit), but
    // longer notes read from a file are shown whole and survive "Registra".
    std::string lunga;
    for (int i = 0; i < 400; ++i) lunga += "è";
    s().noteAggiuntive = lunga + "x";
    Finestra& f = apri();
    EXPECT_EQ(f["Text1"].testo(), lunga + "x");
    f["Command1"].clic();
    EXPECT_EQ(s().noteAggiuntive, lunga + "x");
}

}  // namespace
}  // namespace depuris
