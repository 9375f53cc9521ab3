// The print options and the design notes: boxes and section flags always
// agree, and the notes reach noteAggiuntive only through "Registra".

#include <gtest/gtest.h>

#include <string>

#include "recalculation/ProgDepuris.h"
#include "windows/Finestre.h"
#include "windows/ManeggiaFiles.h"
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
    {"Check6", &OpzioniStampa::stampaVolumiEPA},
    {"Check8", &OpzioniStampa::stampaRicircoliEPA},
    {"Check9", &OpzioniStampa::stampaVolumiVismara},
    {"Check11", &OpzioniStampa::stampaRicircoliVismara},
    {"Check17", &OpzioniStampa::stampaVolumiBonomoBOD},
    {"Check20", &OpzioniStampa::stampaVolumiMasotti},
};

class Stampa : public ::testing::Test {
protected:
    Stato& s() { return a.s(); }
    Finestra& apri() {
        s().mostra(frmProgND)["mnuStampa"].clic();
        return s().finestra(OpStampa);
    }
    // Which flags are up, in the order of kSezioni.
    std::string bandiere() {
        std::string r;
        for (const Sezione& x : kSezioni) r += (s().stampa.*x.bandiera) ? '1' : '0';
        return r;
    }
    void concordano(Finestra& f) {
        for (const Sezione& x : kSezioni) EXPECT_EQ(f[x.casella].selezionato(), s().stampa.*x.bandiera) << x.casella;
    }
    test::Ambiente a;
};

TEST_F(Stampa, OgniCasellaAlzaSoloLaSuaBandiera) {
    Finestra& f = apri();
    EXPECT_EQ(f["SSTab1"].scheda(), 0);
    EXPECT_EQ(bandiere(), "000000000");
    for (size_t i = 0; i < std::size(kSezioni); ++i) {
        SCOPED_TRACE(kSezioni[i].casella);
        f[kSezioni[i].casella].clic();
        std::string atteso(std::size(kSezioni), '0');
        atteso[i] = '1';
        EXPECT_EQ(bandiere(), atteso);
        f[kSezioni[i].casella].clic();
        EXPECT_EQ(bandiere(), "000000000");
    }
}

TEST_F(Stampa, Check4ECheck5SpuntanoLeLoroCoppie) {
    Finestra& f = apri();
    f["Check8"].clic();
    f["Check4"].clic();
    EXPECT_TRUE(f["Check6"].selezionato());
    EXPECT_TRUE(f["Check9"].selezionato());
    EXPECT_EQ(bandiere(), "000111000");
    f["Check6"].clic();
    EXPECT_FALSE(s().stampa.stampaVolumiEPA);
    EXPECT_TRUE(s().stampa.stampaVolumiVismara);
    f["Check4"].clic();
    // Both volume flags go; the recirculation box stays.
    EXPECT_EQ(bandiere(), "000010000");

    f["Check5"].clic();
    EXPECT_EQ(bandiere(), "000010011");
    f["Check5"].clic();
    EXPECT_EQ(bandiere(), "000010000");
    concordano(f);
}

TEST_F(Stampa, ParametriDImpiantoDisabilitati) {
    Finestra& f = apri();
    for (const char* c : {"Check7", "Check10", "Check16", "Check19"}) {
        EXPECT_FALSE(f[c].abilitato()) << c;
        EXPECT_FALSE(f[c].selezionato()) << c;
    }
    for (const Sezione& x : kSezioni) EXPECT_TRUE(f[x.casella].abilitato()) << x.casella;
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
    g["Check9"].clic();
    EXPECT_FALSE(s().stampa.stampaVolumiVismara);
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
    f["Command1"].clic();
    EXPECT_EQ(relazioni, 1);
    EXPECT_TRUE(noteAllaStampa);
    EXPECT_TRUE(clessidra);
    EXPECT_FALSE(f.puntatoreAttesa());
    EXPECT_FALSE(f.visibile());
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
