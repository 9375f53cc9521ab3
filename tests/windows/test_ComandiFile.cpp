// The file commands of the design window: current file, caption, "Salva",
// and the failures that must leave everything as it was.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "recalculation/ProgDepuris.h"
#include "windows/Finestre.h"
#include "windows/ManeggiaFiles.h"
#include "support/Supporto.h"

namespace depuris {
namespace {

namespace fs = std::filesystem;
using enum IdFinestra;

const char* kDidascalia = "Progettazione per predenitrificazione e nitrificazione";

class ComandiFile : public ::testing::Test {
protected:
    ComandiFile() {
        // Named by process too: the repeated run of these tests goes with the single ones.
        cartella = fs::temp_directory_path() / ("depuris-comandi-" + std::to_string(::getpid()) + "-" +
                                                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(cartella);
        fs::create_directories(cartella / "programma");
        s().cartellaProgramma = (cartella / "programma").string();
        fs::copy_file(DEPURIS_PROGETTO_DEFAULT, s().cartellaProgramma + "/Inizia.drs");
        comandoDatiDefault(s());
        a.piattaforma.messaggi.clear();
    }
    ~ComandiFile() override { fs::remove_all(cartella); }
    Stato& s() { return a.s(); }
    Finestra& nd() { return s().finestra(frmProgND); }
    std::string percorso(const std::string& nome) const { return (cartella / nome).string(); }
    void rispondi(std::optional<std::string> r) { a.piattaforma.risposteDialogo.push_back(std::move(r)); }
    // A saved copy of the current design under another plant name.
    std::string progettoSalvato(const std::string& nome, const std::string& impianto) {
        const std::string vecchio = nd()["Text32"].testo();
        nd()["Text32"].impostaTesto(impianto);
        raccogliProgetto(s());
        scriviProgetto(percorso(nome), s().datiProgetto);
        nd()["Text32"].impostaTesto(vecchio);
        return percorso(nome);
    }
    void attendiMessaggio(const std::string& inizio) {
        ASSERT_EQ(a.piattaforma.messaggi.size(), 1u);
        EXPECT_EQ(a.piattaforma.messaggi[0].testo.substr(0, inizio.size()), inizio);
        EXPECT_EQ(a.piattaforma.messaggi[0].titolo, "Depuris");
        a.piattaforma.messaggi.clear();
    }
    fs::path cartella;
    test::Ambiente a;
};

TEST_F(ComandiFile, StatoIniziale) {
    EXPECT_EQ(nd().didascalia(), kDidascalia);
    EXPECT_FALSE(nd()["mnuSalva"].abilitato());
    EXPECT_EQ(s().fileCorrente, "");
    EXPECT_EQ(nd()["Text23"].testo(), "14/12/2026");
    EXPECT_EQ(nd()["Text32"].testo(), "Impianto tipo 10000 AE");
}

TEST_F(ComandiFile, ApriRendeCorrenteIlFileEAbilitaSalva) {
    const std::string p = progettoSalvato("a.drs", "Impianto A");
    rispondi(p);
    comandoApri(s());
    ASSERT_EQ(a.piattaforma.dialoghi.size(), 1u);
    const DialogoFile& d = a.piattaforma.dialoghi[0];
    EXPECT_EQ(d.filtro, "File Depuris (*.drs)|*.drs");
    EXPECT_EQ(d.indiceFiltro, 2);
    EXPECT_EQ(d.nomeIniziale, s().cartellaProgramma + "/*.drs");
    EXPECT_TRUE(d.deveEsistere);
    EXPECT_EQ(s().fileCorrente, p);
    EXPECT_TRUE(nd()["mnuSalva"].abilitato());
    EXPECT_EQ(nd().didascalia(), std::string(kDidascalia) + " [" + p + "]");
    EXPECT_EQ(nd()["Text32"].testo(), "Impianto A");
    EXPECT_TRUE(a.piattaforma.messaggi.empty());

    // "Dati di default" disables "Salva" but keeps the current file.
    nd()["Text23"].impostaTesto("x");
    a.piattaforma.risposteDomanda = {Risposta::nonSalvare};
    comandoDatiDefault(s());
    EXPECT_FALSE(nd()["mnuSalva"].abilitato());
    EXPECT_EQ(nd().didascalia(), kDidascalia);
    EXPECT_EQ(s().fileCorrente, p);
    EXPECT_EQ(nd()["Text23"].testo(), "14/12/2026");
}

TEST_F(ComandiFile, AnnullareNonCambiaNulla) {
    rispondi(std::nullopt);
    comandoApri(s());
    rispondi(std::nullopt);
    comandoSalvaConNome(s());
    EXPECT_EQ(s().fileCorrente, "");
    EXPECT_EQ(nd().didascalia(), kDidascalia);
    EXPECT_TRUE(a.piattaforma.messaggi.empty());
}

TEST_F(ComandiFile, IlProgettoDiDefaultNonSiApre) {
    const std::string p = progettoSalvato("a.drs", "Impianto A");
    rispondi(p);
    comandoApri(s());
    nd()["Text32"].impostaTesto("modificato");
    rispondi(s().cartellaProgramma + "/Inizia.drs");
    a.piattaforma.risposteDomanda = {Risposta::nonSalvare};
    comandoApri(s());
    attendiMessaggio("Impossibile modificare: file di default");
    EXPECT_EQ(s().fileCorrente, p);
    EXPECT_EQ(nd()["Text32"].testo(), "modificato");
}

TEST_F(ComandiFile, UnApriFallitoLasciaFileDidascaliaEProgetto) {
    const std::string p = progettoSalvato("a.drs", "Impianto A");
    rispondi(p);
    comandoApri(s());
    const RecordProgetto record = s().datiProgetto;
    const std::string didascalia = nd().didascalia();

    std::string troppi;
    for (int i = 0; i < 150; ++i) troppi += "0\r\n";
    std::ofstream(percorso("troppi.drs"), std::ios::binary) << troppi;
    std::ofstream(percorso("tipo.drs"), std::ios::binary) << "\"\"\r\n\"\"\r\n\"\"\r\n\"non un numero\"\r\n";
    std::ofstream(percorso("vuoto.drs"), std::ios::binary) << "";
    std::ofstream(percorso("binario.drs"), std::ios::binary) << std::string("\177ELF\2\1\0\0", 8);
    // A line of text saved under a project's name: no project writes its date bare.
    std::ofstream(percorso("testo.drs"), std::ios::binary) << "garbage\n";
    ASSERT_EQ(::mkfifo(percorso("tubo.drs").c_str(), 0600), 0);
    const struct {
        std::string file, motivo;
    } casi[] = {
        {percorso("manca.drs"), "il file o la cartella non esiste"},
        {percorso("troppi.drs"), "non sembra un progetto di Depuris; il file contiene più di 141 elementi."},
        {percorso("tipo.drs"), "non sembra un progetto di Depuris; l'elemento 4 (riga 4) non è un numero."},
        {cartella.string(), "il percorso indica una cartella"},
        {percorso("vuoto.drs"), "non sembra un progetto di Depuris; il file non contiene alcun elemento."},
        {percorso("binario.drs"), "non sembra un progetto di Depuris; il file contiene byte nulli."},
        {percorso("testo.drs"),
         "non sembra un progetto di Depuris; l'elemento 1 (riga 1) non è un testo tra virgolette."},
        {percorso("tubo.drs"), "il percorso non indica un file regolare"},
        {"/dev/zero", "il percorso non indica un file regolare"},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.file);
        rispondi(c.file);
        comandoApri(s());
        attendiMessaggio("Impossibile aprire il progetto \"" + fs::path(c.file).filename().string() +
                         "\": " + c.motivo);
        EXPECT_EQ(s().fileCorrente, p);
        EXPECT_EQ(nd().didascalia(), didascalia);
        EXPECT_EQ(s().datiProgetto, record);
        EXPECT_EQ(nd()["Text32"].testo(), "Impianto A");
    }
}

TEST_F(ComandiFile, SalvaConNomeProponeIlNomeDellImpianto) {
    nd()["Text32"].impostaTesto("Impianto Nord");
    rispondi(std::nullopt);
    comandoSalvaConNome(s());
    nd()["Text32"].impostaTesto("");
    rispondi(std::nullopt);
    comandoSalvaConNome(s());
    nd()["Text32"].impostaTesto("../Nord/Sud");
    rispondi(std::nullopt);
    comandoSalvaConNome(s());
    ASSERT_EQ(a.piattaforma.dialoghi.size(), 3u);
    EXPECT_EQ(a.piattaforma.dialoghi[0].nomeIniziale, s().cartellaProgramma + "/Impianto Nord");
    EXPECT_EQ(a.piattaforma.dialoghi[1].nomeIniziale, s().cartellaProgramma + "/SenzaNome");
    EXPECT_EQ(a.piattaforma.dialoghi[2].nomeIniziale, s().cartellaProgramma + "/.._Nord_Sud");
    EXPECT_TRUE(a.piattaforma.dialoghi[0].confermaSovrascrittura);
    EXPECT_EQ(a.piattaforma.dialoghi[0].filtro, "File Depuris (*.drs)|*.drs");
}

TEST_F(ComandiFile, SalvaConNomeSenzaEstensioneEPoiSalva) {
    rispondi(percorso("impianto"));
    comandoSalvaConNome(s());
    // The name gets the project extension.
    const std::string p = percorso("impianto.drs");
    EXPECT_TRUE(fs::exists(p));
    EXPECT_FALSE(fs::exists(percorso("impianto")));
    EXPECT_EQ(s().fileCorrente, p);
    EXPECT_EQ(nd().didascalia(), std::string(kDidascalia) + " [" + p + "]");
    EXPECT_TRUE(nd()["mnuSalva"].abilitato());

    nd()["Text32"].impostaTesto("Rinominato");
    comandoSalva(s());
    test::Ambiente b;
    leggiProgetto(b.s(), p);
    EXPECT_EQ(b.s().testo(frmProgND, "Text32"), "Rinominato");
    EXPECT_TRUE(a.piattaforma.messaggi.empty());
}

TEST_F(ComandiFile, UnSalvataggioFallitoLoDiceENonCambiaNulla) {
    const std::string p = progettoSalvato("a.drs", "Impianto A");
    rispondi(p);
    comandoApri(s());
    const RecordProgetto record = s().datiProgetto;
    const std::string didascalia = nd().didascalia();

    rispondi(percorso("manca/b.drs"));
    comandoSalvaConNome(s());
    attendiMessaggio("Impossibile salvare il progetto \"b.drs\": il file o la cartella non esiste");
    EXPECT_EQ(s().fileCorrente, p);
    EXPECT_EQ(nd().didascalia(), didascalia);
    EXPECT_EQ(s().datiProgetto, record);  // "Valori iniziali" still restores the opened project

    fs::remove(p);
    fs::create_directory(p);  // the current file is now a folder
    comandoSalva(s());
    attendiMessaggio("Impossibile salvare il progetto \"a.drs\": il percorso indica una cartella");
    EXPECT_EQ(s().datiProgetto, record);
}

// Two copies of the program with the same project: the later save asks
// before it replaces what the other saved since, and only then.
TEST_F(ComandiFile, UnFileCambiatoSuDiscoSiSostituisceSoloSeRichiesto) {
    const std::string p = progettoSalvato("comune.drs", "Impianto");
    rispondi(p);
    comandoApri(s());
    test::Ambiente altra;
    altra.s().cartellaProgramma = s().cartellaProgramma;
    altra.piattaforma.risposteDialogo.push_back(p);
    comandoApri(altra.s());
    auto salvaDa = [](Stato& st, const char* impianto) {
        st.finestra(frmProgND)["Text32"].impostaTesto(impianto);
        return comandoSalva(st);
    };
    const auto impiantoSuDisco = [&] {
        RecordProgetto r = leggiRecordDaFile(p, RecordProgetto{});
        return r[2].testo;
    };
    // Saving its own file again and again: nothing to ask.
    ASSERT_TRUE(salvaDa(altra.s(), "Dell'altra copia"));
    ASSERT_TRUE(salvaDa(altra.s(), "Dell'altra copia, di nuovo"));
    EXPECT_TRUE(altra.piattaforma.domande.empty());
    // This copy's save: asked, and "Annulla" leaves the other's file.
    a.piattaforma.risposteDomanda = {Risposta::annulla};
    EXPECT_FALSE(salvaDa(s(), "Di questa copia"));
    ASSERT_EQ(a.piattaforma.domande.size(), 1u);
    EXPECT_EQ(a.piattaforma.domande[0].testo,
              "Il file «comune.drs» è cambiato su disco dopo che è stato aperto o salvato qui (forse lo ha salvato "
              "un'altra copia di Depuris). Salvando, quelle modifiche vanno perse. Salvare comunque?");
    EXPECT_EQ(a.piattaforma.domande[0].pulsanti, (std::vector<Risposta>{Risposta::salvaComunque, Risposta::annulla}));
    EXPECT_EQ(impiantoSuDisco(), "Dell'altra copia, di nuovo");
    // "Salva comunque" replaces it, and the next save is this copy's own.
    a.piattaforma.risposteDomanda = {Risposta::salvaComunque};
    EXPECT_TRUE(salvaDa(s(), "Di questa copia"));
    EXPECT_EQ(impiantoSuDisco(), "Di questa copia");
    EXPECT_TRUE(salvaDa(s(), "Di questa copia, di nuovo"));
    EXPECT_EQ(a.piattaforma.domande.size(), 2u);
    // A file that is gone is simply written again.
    fs::remove(p);
    EXPECT_TRUE(salvaDa(s(), "Ricreato"));
    EXPECT_EQ(a.piattaforma.domande.size(), 2u);
    EXPECT_EQ(impiantoSuDisco(), "Ricreato");
}

TEST_F(ComandiFile, OgniProgettoSalvatoSiRiapre) {
    // Texts that reach a field through the program, not by typing, and
    // numbers at the ends of double precision.
    const struct {
        IdFinestra finestra;
        const char* campo;
        std::string scritto;
        std::string riaperto;  // with "." as decimal mark
    } casi[] = {
        {frmCostB, "KdBODTesto", "1e-320", "9.99988867182683E-321"},
        {frmCostB, "Text60", "1.7976931348623157e308", "1.79769313486231E+308"},
        {frmProgND, "SSVVis", "-1.7976931348623157e308", "-1.79769313486231E+308"},
        {frmProgND, "Text32", "Impianto \xE0 \xC3", "Impianto \uFFFD \uFFFD"},
        {frmProgND, "Text23", std::string("1\0002", 3), "1\uFFFD2"},
    };
    for (const char* sep : {".", ","}) {
        for (const auto& c : casi) {
            SCOPED_TRACE(std::string(sep) + " " + c.campo);
            test::Ambiente b(sep);
            b.s().cartellaProgramma = s().cartellaProgramma;
            comandoDatiDefault(b.s());
            b.s().scrivi(c.finestra, c.campo, test::conSeparatore(b.s(), c.scritto));
            const std::string p = percorso("giro.drs");
            b.piattaforma.risposteDialogo = {p, p};
            comandoSalvaConNome(b.s());
            comandoApri(b.s());
            EXPECT_TRUE(b.piattaforma.messaggi.empty()) << b.piattaforma.messaggi[0].testo;
            EXPECT_EQ(b.s().testo(c.finestra, c.campo), test::conSeparatore(b.s(), c.riaperto));
        }
    }
}

TEST_F(ComandiFile, UnCampoNonNumericoImpedisceIlSalvataggio) {
    test::Ambiente b(",");
    b.s().cartellaProgramma = s().cartellaProgramma;
    comandoDatiDefault(b.s());
    b.s().scrivi(frmProgND, "Text21", "due");
    b.piattaforma.risposteDialogo.push_back(percorso("c.drs"));
    comandoSalvaConNome(b.s());
    ASSERT_EQ(b.piattaforma.messaggi.size(), 1u);
    EXPECT_EQ(b.piattaforma.messaggi[0].testo,
              "Impossibile salvare il progetto \"c.drs\": il valore \"due\" non è un numero.");
    EXPECT_FALSE(fs::exists(percorso("c.drs")));
    EXPECT_EQ(b.s().fileCorrente, "");
}

TEST_F(ComandiFile, ProgettoDiDefaultMancante) {
    fs::remove(s().cartellaProgramma + "/Inizia.drs");
    nd()["Text32"].impostaTesto("in corso");
    a.piattaforma.risposteDomanda = {Risposta::nonSalvare};
    comandoDatiDefault(s());
    attendiMessaggio("Impossibile leggere il progetto di default");
    EXPECT_EQ(nd()["Text32"].testo(), "in corso");
}

}  // namespace
}  // namespace depuris

namespace depuris {
namespace {

// The carbon-only window's file commands act on the project of the main
// window: its caption and "Salva" follow the current file, a project opened
// there shows in its fields, and a save from there keeps what was typed there.
TEST_F(ComandiFile, DallaFinestraDelCarbonioLoStessoProgetto) {
    const std::string p = progettoSalvato("b.drs", "Impianto B");
    s().finestra(frmProgND)["mnuSchemaBOD"].clic();
    Finestra& bod = s().finestra(frmProgBOD);
    ASSERT_TRUE(s().visibile(frmProgBOD));
    EXPECT_EQ(bod.didascalia(), "Progettazione per la rimozione del solo substrato carbonioso");
    EXPECT_FALSE(bod["mnuSalva"].abilitato());

    rispondi(p);
    bod["mnuApri"].clic();
    EXPECT_EQ(s().fileCorrente, p);
    EXPECT_EQ(bod.didascalia(), "Progettazione per la rimozione del solo substrato carbonioso [" + p + "]");
    EXPECT_EQ(nd().didascalia(), std::string(kDidascalia) + " [" + p + "]");
    EXPECT_TRUE(bod["mnuSalva"].abilitato());
    EXPECT_TRUE(nd()["mnuSalva"].abilitato());
    EXPECT_EQ(bod["Text5"].testo(), "Impianto B");

    // Typed in the carbon-only window, saved from there: the file holds it.
    bod["Text5"].impostaTesto("Impianto B modificato");
    bod["Text1"].impostaTesto("1234");
    bod["mnuSalva"].clic();
    EXPECT_TRUE(a.piattaforma.messaggi.empty());
    test::Ambiente altro;
    leggiProgetto(altro.s(), p);
    EXPECT_EQ(altro.s().testo(frmProgND, "Text32"), "Impianto B modificato");
    EXPECT_DOUBLE_EQ(altro.s().v.Qmg * 24, 1234);
    EXPECT_TRUE(s().visibile(frmProgBOD));
    EXPECT_FALSE(s().visibile(frmProgND));

    bod["mnuDatiDefault"].clic();
    EXPECT_EQ(bod.didascalia(), "Progettazione per la rimozione del solo substrato carbonioso");
    EXPECT_FALSE(bod["mnuSalva"].abilitato());
    EXPECT_EQ(bod["Text5"].testo(), "Impianto tipo 10000 AE");
}

}  // namespace
}  // namespace depuris

namespace depuris {
namespace {

// The recent projects: the newest first, no twins, at most eight, shown in
// the "Progetti recenti" items of both design windows.
TEST_F(ComandiFile, ProgettiRecentiInOrdineSenzaDoppioni) {
    std::vector<std::string> progetti;
    for (int i = 0; i < 9; ++i) progetti.push_back(progettoSalvato("p" + std::to_string(i) + ".drs", "Impianto"));
    for (const std::string& p : progetti) {
        rispondi(p);
        comandoApri(s());
    }
    // p0 fell off the end; opening p3 again moves it to the head.
    rispondi(progetti[3]);
    comandoApri(s());
    const std::vector<std::string> attesi = {progetti[3], progetti[8], progetti[7], progetti[6],
                                             progetti[5], progetti[4], progetti[2], progetti[1]};
    EXPECT_EQ(progettiRecenti(s()), attesi);
    for (IdFinestra id : {frmProgND, frmProgBOD}) {
        SCOPED_TRACE(nomeFinestra(id));
        Finestra& f = s().finestra(id);
        EXPECT_TRUE(f["mnuRecenti"].abilitato());
        EXPECT_EQ(f["mnuRecente1"].testo(), "&1 p3.drs  (" + cartella.string() + ")");
        EXPECT_TRUE(f["mnuRecente8"].visibile());
        EXPECT_EQ(f["mnuRecente8"].testo(), "&8 p1.drs  (" + cartella.string() + ")");
    }
    // Saved under a new name, the project heads the list.
    rispondi(percorso("nuovo.drs"));
    comandoSalvaConNome(s());
    EXPECT_EQ(progettiRecenti(s()).front(), percorso("nuovo.drs"));
    // A list kept by an earlier run shows in windows built afterwards.
    test::Ambiente altro;
    altro.piattaforma.impostazioni = a.piattaforma.impostazioni;
    EXPECT_EQ(altro.s().finestra(frmProgND)["mnuRecente1"].testo(), "&1 nuovo.drs  (" + cartella.string() + ")");
    EXPECT_FALSE(altro.s().finestra(frmProgND)["mnuRecente2"].testo().empty());
}

// A recent project that is gone leaves the list with a word; the design and
// the current file stay. One that is there opens as "Apri" opens it.
TEST_F(ComandiFile, ProgettoRecenteSparito) {
    const std::string a1 = progettoSalvato("a.drs", "Impianto A");
    const std::string b1 = progettoSalvato("b.drs", "Impianto B");
    rispondi(a1);
    comandoApri(s());
    rispondi(b1);
    comandoApri(s());
    fs::remove(a1);
    nd()["mnuRecente2"].clic();
    attendiMessaggio("Il progetto \"" + a1 + "\" non esiste più");
    EXPECT_EQ(progettiRecenti(s()), std::vector<std::string>{b1});
    EXPECT_FALSE(nd()["mnuRecente2"].visibile());
    EXPECT_EQ(s().fileCorrente, b1);
    EXPECT_EQ(nd()["Text32"].testo(), "Impianto B");

    comandoDatiDefault(s());
    nd()["mnuRecente1"].clic();
    EXPECT_EQ(s().fileCorrente, b1);
    EXPECT_EQ(nd()["Text32"].testo(), "Impianto B");
    EXPECT_TRUE(nd()["mnuSalva"].abilitato());
}

// The dialogs start in the program folder the first time, then in the folder
// of the last project opened or saved.
TEST_F(ComandiFile, IDialoghiPartonoDallUltimaCartella) {
    rispondi(std::nullopt);
    comandoApri(s());
    EXPECT_EQ(a.piattaforma.dialoghi.back().nomeIniziale, s().cartellaProgramma + "/*.drs");
    fs::create_directories(cartella / "altrove");
    const std::string p = progettoSalvato("altrove/c.drs", "Impianto C");
    rispondi(p);
    comandoApri(s());
    rispondi(std::nullopt);
    comandoSalvaConNome(s());
    EXPECT_EQ(a.piattaforma.dialoghi.back().nomeIniziale, (cartella / "altrove" / "Impianto C").string());
    rispondi(std::nullopt);
    comandoApri(s());
    EXPECT_EQ(a.piattaforma.dialoghi.back().nomeIniziale, (cartella / "altrove" / "*.drs").string());
}

// The first dialog starts in the program folder only where it lies in the
// user's home folder (a copy the user keeps beside the designs) or where no
// home is known; an installed program's folder gives the user's documents
// folder instead. Afterwards the folder last used, as always.
TEST_F(ComandiFile, IlPrimoDialogoParteDaiDocumentiSeIlProgrammaEInstallato) {
    fs::create_directories(cartella / "Documenti");
    const std::string programma = s().cartellaProgramma, documenti = (cartella / "Documenti").string();
    const struct {
        const char* caso;
        std::string personale, documenti, attesa;
    } casi[] = {
        {"casa sconosciuta", "", "", programma},
        {"programma nella casa dell'utente", cartella.string(), documenti, programma},
        {"programma installato", "/home/utente", documenti, documenti},
        {"programma installato, senza cartella dei documenti", "/home/utente", percorso("manca"), programma},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.caso);
        a.piattaforma.impostazioni.clear();
        a.piattaforma.personale = c.personale;
        a.piattaforma.documenti = c.documenti;
        rispondi(std::nullopt);
        comandoApri(s());
        EXPECT_EQ(a.piattaforma.dialoghi.back().nomeIniziale, c.attesa + "/*.drs");
        rispondi(std::nullopt);
        comandoSalvaConNome(s());
        EXPECT_EQ(a.piattaforma.dialoghi.back().nomeIniziale, c.attesa + "/Impianto tipo 10000 AE");
    }
    // Saved into the documents folder's subfolder, the next dialog starts there.
    fs::create_directories(cartella / "Documenti" / "progetti");
    rispondi((cartella / "Documenti" / "progetti" / "nord.drs").string());
    ASSERT_TRUE(comandoSalvaConNome(s()));
    rispondi(std::nullopt);
    comandoApri(s());
    EXPECT_EQ(a.piattaforma.dialoghi.back().nomeIniziale, (cartella / "Documenti" / "progetti" / "*.drs").string());
}

// A project dropped on either design window opens as "Apri" opens the one
// chosen, refusals included.
TEST_F(ComandiFile, UnProgettoTrascinatoSiApre) {
    const std::string p = progettoSalvato("d.drs", "Impianto D");
    for (IdFinestra id : {frmProgND, frmProgBOD}) {
        SCOPED_TRACE(nomeFinestra(id));
        comandoDatiDefault(s());
        Finestra& f = s().finestra(id);
        ASSERT_TRUE(f.suFileRilasciato);
        f.suFileRilasciato(p);
        EXPECT_EQ(s().fileCorrente, p);
        EXPECT_EQ(nd()["Text32"].testo(), "Impianto D");
        EXPECT_EQ(progettiRecenti(s()).front(), p);
        f.suFileRilasciato(percorsoProgettoDefault(s()));
        attendiMessaggio("Impossibile modificare: file di default");
        EXPECT_EQ(s().fileCorrente, p);
    }
}

// The tab chosen in a window is kept at the end of the run and chosen again
// in the next; without a kept one, the window's own.
TEST(Impostazioni, LaSchedaSceltaSiRitrova) {
    test::Ambiente primo;
    EXPECT_EQ(primo.s().finestra(frmProgND)["SSTab1"].scheda(), 1);
    primo.s().finestra(frmProgND)["SSTab1"].impostaScheda(0);
    primo.s().finestra(frmCostB)["SSTab1"].impostaScheda(10);
    chiudiTutto(primo.s());
    EXPECT_EQ(primo.piattaforma.impostazioni.at("finestre/frmProgND/scheda"), "0");

    test::Ambiente secondo;
    secondo.piattaforma.impostazioni = primo.piattaforma.impostazioni;
    secondo.piattaforma.impostazioni["finestre/frmProgBOD/scheda"] = "7";  // no such tab
    EXPECT_EQ(secondo.s().finestra(frmProgND)["SSTab1"].scheda(), 0);
    EXPECT_EQ(secondo.s().finestra(frmCostB)["SSTab1"].scheda(), 10);
    EXPECT_EQ(secondo.s().finestra(frmProgBOD)["SSTab1"].scheda(), 1);
}

}  // namespace
}  // namespace depuris
