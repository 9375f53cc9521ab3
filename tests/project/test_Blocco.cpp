// The block after a project's 141 items: what the record has no slot for
// travels with the file, a project without it is the file earlier versions
// read, and a block that is not well made is refused naming its line.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "project/FormatoProgetto.h"
#include "studies/ImpostazioniVerifica.h"
#include "support/Supporto.h"
#include "windows/ManeggiaFiles.h"

namespace depuris {
namespace {

namespace fs = std::filesystem;

RecordProgetto recordDefault() { return leggiRecordDaFile(DEPURIS_PROGETTO_DEFAULT, RecordProgetto{}); }

std::string leggiFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream o;
    o << in.rdbuf();
    return o.str();
}

// Lines beyond the items, in order, keys unknown to this version among
// them, a value with "=" and one beyond ASCII: all read back as written.
TEST(BloccoProgetto, SiRileggeComeScrittoAncheNelleChiaviSconosciute) {
    const RecordProgetto r = recordDefault();
    const BloccoProgetto b = {{"verifica.COD_BOD5", "2.1"},
                              {"futuro.sedimentatore-2", "area=120"},
                              {"verifica.vasche_aerate", "2"},
                              {"nota", "città"}};
    const std::string testo = testoProgetto(r, kSlotProgetto, b);
    // UTF-8 with its mark, the items as well, once a value is beyond ASCII.
    EXPECT_EQ(testo.substr(0, 3), "\xEF\xBB\xBF");
    int letti = 0;
    BloccoProgetto riletto;
    EXPECT_EQ(leggiRecord(testo, RecordProgetto{}, "p.drs", &letti, &riletto), r);
    EXPECT_EQ(letti, kSlotProgetto);
    EXPECT_EQ(riletto, b);
    // Written again, byte for byte.
    EXPECT_EQ(testoProgetto(leggiRecord(testo, RecordProgetto{}), kSlotProgetto, riletto), testo);
    const std::string soloAscii = testoProgetto(r, kSlotProgetto, {{"verifica.fSI", "0.1"}});
    EXPECT_NE(soloAscii.substr(0, 3), "\xEF\xBB\xBF");
    EXPECT_TRUE(soloAscii.ends_with("\r\n[Depuris]\r\nverifica.fSI=0.1\r\n")) << soloAscii.substr(soloAscii.size() - 40);
}

// An empty block writes the file of before: 141 lines, nothing after.
TEST(BloccoProgetto, SenzaBloccoIlFileDiPrima) {
    const RecordProgetto r = recordDefault();
    const std::string senza = testoProgetto(r);
    EXPECT_EQ(testoProgetto(r, kSlotProgetto, {}), senza);
    EXPECT_EQ(std::count(senza.begin(), senza.end(), '\n'), kSlotProgetto);
    BloccoProgetto letto = {{"x", "y"}};
    leggiRecord(senza, RecordProgetto{}, "", nullptr, &letto);
    EXPECT_TRUE(letto.empty());
    // The default project's own file is one such: opened and saved with the
    // program's defaults, it comes out as it went in.
    EXPECT_EQ(testoProgetto(recordDefault()), leggiFile(DEPURIS_PROGETTO_DEFAULT));
}

TEST(BloccoProgetto, UnBloccoMalFattoERifiutatoConLaSuaRiga) {
    const std::string items = testoProgetto(recordDefault());
    struct Caso {
        std::string dopo;
        std::string motivo;
    };
    const Caso casi[] = {
        {"[Depuris]\r\nverifica.fSI\r\n", "la riga 143 del blocco [Depuris] non è della forma chiave=valore"},
        {"[Depuris]\r\n\r\n=3\r\n", "la riga 144 del blocco [Depuris] non ha una chiave valida (lettere, cifre, '.', '_', '-')"},
        {"[Depuris]\r\nsp azio=1\r\n", "la riga 143 del blocco [Depuris] non ha una chiave valida (lettere, cifre, '.', '_', '-')"},
        {"[Depuris]\r\na=1\r\na=2\r\n", "la riga 144 del blocco [Depuris] ripete la chiave «a»"},
        // Not the block's header: one item too many, as before.
        {"\"[Depuris]\"\r\na=1\r\n", "non sembra un progetto di Depuris; il file contiene più di 141 elementi"},
        {"[Altro]\r\na=1\r\n", "non sembra un progetto di Depuris; il file contiene più di 141 elementi"},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.dopo);
        try {
            leggiRecord(items + c.dopo, RecordProgetto{}, "p.drs");
            ADD_FAILURE() << "letto";
        } catch (const ErroreFile& e) {
            EXPECT_EQ(e.motivo, c.motivo);
        }
    }
}

// A line "[Depuris]" inside the notes, which may hold line breaks, is a
// note's line: the block starts only where item 142 would.
TEST(BloccoProgetto, UnaRigaDelleNoteNonApreIlBlocco) {
    RecordProgetto r = recordDefault();
    r[3] = Elemento::diTesto("prima riga\r\n[Depuris]\r\nverifica.fSI=0.9");
    BloccoProgetto letto;
    const RecordProgetto riletto = leggiRecord(testoProgetto(r), RecordProgetto{}, "", nullptr, &letto);
    EXPECT_EQ(riletto[3].testo, r[3].testo);
    EXPECT_TRUE(letto.empty());
}

// Through the file commands: the check's values saved with the project,
// opened again, and what an opened project holds is what the window and the
// command line check.
TEST(BloccoProgetto, IValoriDellaVerificaViaggianoColProgetto) {
    test::Ambiente a(".");
    Stato& s = a.s();
    s.cartellaProgramma = fs::path(DEPURIS_PROGETTO_DEFAULT).parent_path().string();
    test::caricaProgettoDefault(s);
    segnaRegistrato(s);
    OpzioniVerifica o;
    o.caratterizzazione.CODsuBOD = 2.3;
    o.aerobiche = 4;
    impostaOpzioniVerificaProgetto(s, o);
    EXPECT_TRUE(progettoModificato(s));
    const fs::path file = fs::temp_directory_path() / ("depuris-blocco-" + std::to_string(::getpid()) + ".drs");
    a.piattaforma.risposteDialogo.push_back(file.string());
    ASSERT_TRUE(comandoSalvaConNome(s));
    EXPECT_FALSE(progettoModificato(s));
    EXPECT_TRUE(leggiFile(file).ends_with("[Depuris]\r\nverifica.COD_BOD5=2.3\r\nverifica.vasche_aerate=4\r\n"));

    test::Ambiente b(".");
    b.s().cartellaProgramma = s.cartellaProgramma;
    apriProgetto(b.s(), file.string());
    EXPECT_EQ(opzioniVerificaProgetto(b.s()).opzioni, o);
    EXPECT_FALSE(progettoModificato(b.s()));
    // Back to the defaults: the block empties, and so does the file's tail.
    impostaOpzioniVerificaProgetto(b.s(), OpzioniVerifica{});
    EXPECT_TRUE(b.s().blocco.empty());
    ASSERT_TRUE(comandoSalva(b.s()));
    const std::string salvato = leggiFile(file);
    EXPECT_EQ(std::count(salvato.begin(), salvato.end(), '\n'), kSlotProgetto);
    fs::remove(file);
}

}  // namespace
}  // namespace depuris
