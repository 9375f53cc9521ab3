// The user's settings file: Qt's INI layout read and written for the texts
// the program keeps, and whatever the settings path holds met with the
// defaults and a word, never a wait or a lost file.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "project/Impostazioni.h"
#include "support/Supporto.h"

namespace depuris {
namespace {

namespace fs = std::filesystem;

class Impostazioni : public ::testing::Test {
protected:
    Impostazioni() {
        cartella = fs::temp_directory_path() / ("depuris-impostazioni-" + std::to_string(::getpid()) + "-" +
                                                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(cartella);
        fs::create_directories(cartella);
    }
    ~Impostazioni() override {
        std::error_code ec;
        fs::permissions(cartella / "chiuso.conf", fs::perms::owner_all, ec);
        fs::remove_all(cartella, ec);
    }
    std::string p(const std::string& nome) const { return (cartella / nome).string(); }
    static std::string leggi(const std::string& f) { return test::contenutoFile(f); }
    fs::path cartella;
};

// The text Qt 6's QSettings (IniFormat) writes for these values, taken from
// it: groups from the keys' first part, '/' as '\', a leading '@' doubled,
// quotes around ',', ';', '=' and outer blanks, escapes for controls.
const char* const kTestoDiQt =
    "[General]\n"
    "cartellaDialoghi=\" /spazio iniziale\"\n"
    "ctl=a\\x1\\x31\\x62\\x1f\\x63\n"
    "recenti=\"/home/a,b/p.drs\\n/home/x y/q.drs\"\n"
    "vuoto=\n"
    "\n"
    "[%General]\n"
    "chiave=gruppo General\n"
    "\n"
    "[a%20b]\n"
    "c%25d=\"x=y\"\n"
    "\n"
    "[finestre]\n"
    "frmProgND\\posizione=\"10,20\"\n"
    "frmProgND\\scheda=2\n"
    "\n"
    "[relazione]\n"
    "intestazione\\ditta=\"Studio \\\"Rossi\\\" & C; città\\t€ \\\\ back\"\n"
    "\n"
    "[verifica]\n"
    "COD_BOD5=@@at start\n";

const std::map<std::string, std::string> kValori = {
    {"recenti", "/home/a,b/p.drs\n/home/x y/q.drs"},
    {"cartellaDialoghi", " /spazio iniziale"},
    {"finestre/frmProgND/scheda", "2"},
    {"finestre/frmProgND/posizione", "10,20"},
    {"relazione/intestazione/ditta", "Studio \"Rossi\" & C; città\t€ \\ back"},
    {"verifica/COD_BOD5", "@at start"},
    {"General/chiave", "gruppo General"},
    {"a b/c%d", "x=y"},
    {"ctl", std::string("a\x01" "1b\x1f" "c", 6)},
    {"vuoto", ""},
};

TEST_F(Impostazioni, LoStessoTestoDelleImpostazioniDiQt) {
    EXPECT_EQ(testoImpostazioni(kValori), kTestoDiQt);
    EXPECT_EQ(impostazioniDaTesto(kTestoDiQt), kValori);
    // What a hand or another version may add: comments, blanks, CR LF, a
    // value going on in the next line, Qt's other forms of text.
    const auto letto = impostazioniDaTesto(
        "; commento\r\n# altro\r\n[General]\r\n  spazi  =  a b  \r\nlunga=uno\\\n due\r\n"
        "lista=a, b\r\nbyte=@ByteArray(xyz)\r\nstringa=@String(q)\r\nniente=@Invalid()\r\n[ x ]\r\n"
        "senza uguale\r\n");
    EXPECT_EQ(letto, (std::map<std::string, std::string>{{"spazi", "a b"},
                                                         {"lunga", "uno due"},
                                                         {"lista", "a, b"},
                                                         {"byte", "xyz"},
                                                         {"stringa", "q"}}));
}

TEST_F(Impostazioni, OgniPercorsoOstileDaIValoriPredefinitiEUnaParola) {
    ASSERT_EQ(::mkfifo(p("tubo.conf").c_str(), 0600), 0);
    fs::create_symlink("/dev/zero", p("zero.conf"));
    fs::create_directory(p("cartella.conf"));
    const std::string grande(kMassimoByteImpostazioni + 1, 'x');
    std::ofstream(p("grande.conf"), std::ios::binary) << grande;
    std::ofstream(p("chiuso.conf")) << "[General]\nrecenti=segreto\n";
    fs::permissions(p("chiuso.conf"), fs::perms::none);
    struct Caso {
        std::string file, motivo;
    };
    std::vector<Caso> casi = {
        {"tubo.conf", "il percorso non indica un file regolare"},
        {"zero.conf", "il percorso non indica un file regolare"},
        {"cartella.conf", "il percorso indica una cartella"},
        {"grande.conf", "il file è troppo grande per essere un file di impostazioni (più di 1024 KiB)"},
    };
    // Root reads whatever the permissions say.
    if (::geteuid() != 0) casi.push_back({"chiuso.conf", "accesso negato"});
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.file);
        FileImpostazioni f(p(c.file));
        EXPECT_FALSE(f.valore("recenti"));
        const auto avviso = f.avviso();
        ASSERT_TRUE(avviso);
        EXPECT_EQ(*avviso, "Le impostazioni di Depuris non si possono usare (\"" + p(c.file) + "\": " + c.motivo +
                               "): il programma parte con i valori predefiniti e in questa sessione non le salva.");
        EXPECT_FALSE(f.avviso()) << "said once";
        // Kept for the session, never written over what is there.
        f.imposta("recenti", "/p.drs");
        EXPECT_EQ(f.valore("recenti"), "/p.drs");
    }
    EXPECT_EQ(fs::symlink_status(p("tubo.conf")).type(), fs::file_type::fifo);
    EXPECT_TRUE(fs::is_symlink(p("zero.conf")));
    EXPECT_EQ(leggi(p("grande.conf")), grande);
    fs::permissions(p("chiuso.conf"), fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_EQ(leggi(p("chiuso.conf")), "[General]\nrecenti=segreto\n");
    // A first run, without a file or its folder: nothing to say, and the file made.
    FileImpostazioni nuovo(p("Depuris/Depuris.conf"));
    EXPECT_FALSE(nuovo.valore("recenti"));
    EXPECT_FALSE(nuovo.avviso());
    nuovo.imposta("recenti", "/p.drs");
    EXPECT_EQ(leggi(p("Depuris/Depuris.conf")), "[General]\nrecenti=/p.drs\n");
}

// Two copies of the program: each keeps the other's keys, and reads them.
TEST_F(Impostazioni, DueCopieDelProgrammaTengonoLeChiaviDellAltra) {
    FileImpostazioni a(p("Depuris.conf")), b(p("Depuris.conf"));
    a.imposta("finestre/frmProgND/scheda", "1");
    b.imposta("recenti", "/b.drs");
    a.imposta("cartellaDialoghi", "/a");
    EXPECT_EQ(a.valore("recenti"), "/b.drs");
    EXPECT_EQ(b.valore("cartellaDialoghi"), "/a");
    EXPECT_EQ(impostazioniDaTesto(leggi(p("Depuris.conf"))),
              (std::map<std::string, std::string>{
                  {"finestre/frmProgND/scheda", "1"}, {"recenti", "/b.drs"}, {"cartellaDialoghi", "/a"}}));
}

}  // namespace
}  // namespace depuris
