// What a file the program writes may take the place of: hostile targets of
// the one safe replacement, each with the refusal or the outcome it gets.

#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>

#include "project/Disco.h"
#include "support/Supporto.h"

namespace depuris {
namespace {

namespace fs = std::filesystem;

// A user other than the one running the tests (nobody, as Debian numbers it).
constexpr uid_t kAltroUtente = 65534;

class Sostituzione : public ::testing::Test {
protected:
    Sostituzione() {
        cartella = fs::temp_directory_path() /
                   ("depuris-sostituzione-" + std::to_string(::getpid()) + "-" +
                    ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(cartella);
        fs::create_directories(cartella);
    }
    ~Sostituzione() override {
        std::error_code ec;
        fs::remove_all(cartella, ec);
    }
    std::string p(const std::string& nome) const { return (cartella / nome).string(); }
    static std::string leggi(const std::string& f) { return test::contenutoFile(f); }
    static void scrivi(const std::string& percorso, const std::string& byte) {
        std::ofstream(percorso, std::ios::binary) << byte;
    }
    // Why the replacement is refused, "scritto" when it is not.
    static std::string esito(const std::function<void()>& f) {
        try {
            f();
            return "scritto";
        } catch (const ErroreFile& e) {
            return e.motivo;
        }
    }
    // The names in the folder, so that no temporary file is left behind.
    size_t voci(const fs::path& c) const {
        size_t n = 0;
        for (const auto& e : fs::directory_iterator(c)) n += e.path().filename().string().starts_with(".depuris-");
        return n;
    }
    fs::path cartella;
};

int socketIn(const std::string& percorso) {
    const int s = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un a{};
    a.sun_family = AF_UNIX;
    std::strncpy(a.sun_path, percorso.c_str(), sizeof a.sun_path - 1);
    if (::bind(s, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0) {
        ::close(s);
        return -1;
    }
    return s;
}

TEST_F(Sostituzione, SoloUnFileRegolareOUnNomeNuovo) {
    const bool root = ::geteuid() == 0;
    ASSERT_EQ(::mkfifo(p("tubo").c_str(), 0600), 0);
    const int presa = socketIn(p("presa"));
    ASSERT_GE(presa, 0);
    // A device node of our own where the tests may make one (root), else a
    // link to one: either way nothing outside the test's folder is at stake.
    const bool dispositivo = root && ::mknod(p("nullo").c_str(), S_IFCHR | 0666, makedev(1, 3)) == 0;
    if (!dispositivo) fs::create_symlink("/dev/null", p("nullo"));
    fs::create_symlink("/dev/full", p("pieno"));
    fs::create_directory(p("cartella"));
    fs::create_symlink(p("cartella"), p("verso-cartella"));
    fs::create_symlink(p("giro1"), p("giro2"));
    fs::create_symlink(p("giro2"), p("giro1"));
    const char* kNonRegolare = "il percorso non indica un file regolare";
    const struct {
        const char* nome;
        const char* esito;
        fs::file_type resta;  // what the name still is
    } casi[] = {
        {"tubo", kNonRegolare, fs::file_type::fifo},
        {"presa", kNonRegolare, fs::file_type::socket},
        {"nullo", kNonRegolare, dispositivo ? fs::file_type::character : fs::file_type::symlink},
        {"pieno", kNonRegolare, fs::file_type::symlink},
        {"cartella", "il percorso indica una cartella", fs::file_type::directory},
        {"verso-cartella", "il percorso indica una cartella", fs::file_type::symlink},
        {"giro1", "troppi collegamenti simbolici uno dopo l'altro", fs::file_type::symlink},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.nome);
        EXPECT_EQ(esito([&] { sostituisciFile(p(c.nome), "nuovo"); }), c.esito);
        EXPECT_EQ(fs::symlink_status(p(c.nome)).type(), c.resta);
        // Nor does a new name's rule reach through them.
        EXPECT_TRUE(ScritturaFile(p(c.nome), true).esistente());
    }
    EXPECT_EQ(fs::status("/dev/full").type(), fs::file_type::character);
    EXPECT_EQ(voci(cartella), 0u);
    ::close(presa);
}

TEST_F(Sostituzione, ICollegamentiSiSeguonoTranneQuelliAltruiInUnaCartellaCondivisa) {
    // A shared folder as /tmp: anyone writes, only owners remove (sticky).
    const fs::path condivisa = cartella / "condivisa";
    fs::create_directory(condivisa);
    ASSERT_EQ(::chmod(condivisa.c_str(), 01777), 0);
    const std::string bersaglio = p("mio.txt");
    scrivi(bersaglio, "mio");
    const auto collegamento = [&](const fs::path& dove, const std::string& nome, uid_t proprietario) {
        const fs::path l = dove / nome;
        fs::create_symlink(bersaglio, l);
        return ::lchown(l.c_str(), proprietario, static_cast<gid_t>(-1)) == 0 ? l.string() : std::string();
    };
    // Mine, in the shared folder: followed, and the link stays a link.
    const std::string proprio = collegamento(condivisa, "proprio", ::geteuid());
    EXPECT_EQ(esito([&] { sostituisciFile(proprio, "tramite il mio collegamento"); }), "scritto");
    EXPECT_EQ(leggi(bersaglio), "tramite il mio collegamento");
    EXPECT_TRUE(fs::is_symlink(proprio));
    // A chain of links ends at the file.
    fs::create_symlink(proprio, p("catena"));
    EXPECT_EQ(esito([&] { sostituisciFile(p("catena"), "tramite la catena"); }), "scritto");
    EXPECT_EQ(leggi(bersaglio), "tramite la catena");

    // Another user's: only root can give a link away.
    if (::geteuid() != 0) GTEST_SKIP() << "serve root per creare il collegamento di un altro utente";
    const std::string altrui = collegamento(condivisa, "altrui", kAltroUtente);
    ASSERT_FALSE(altrui.empty());
    EXPECT_EQ(esito([&] { sostituisciFile(altrui, "sovrascritto"); }),
              "è un collegamento simbolico di un altro utente in una cartella condivisa: non viene seguito");
    EXPECT_EQ(leggi(bersaglio), "tramite la catena");
    EXPECT_TRUE(fs::is_symlink(altrui));
    // The same link in a folder that is not shared is the folder owner's business: followed.
    const std::string privato = collegamento(cartella, "altrui-qui", kAltroUtente);
    EXPECT_EQ(esito([&] { sostituisciFile(privato, "in una cartella non condivisa"); }), "scritto");
    EXPECT_EQ(leggi(bersaglio), "in una cartella non condivisa");
    // And the folder's owner's link, in the shared folder, too.
    ASSERT_EQ(::chown(condivisa.c_str(), kAltroUtente, static_cast<gid_t>(-1)), 0);
    EXPECT_EQ(esito([&] { sostituisciFile(altrui, "del proprietario della cartella"); }), "scritto");
    EXPECT_EQ(leggi(bersaglio), "del proprietario della cartella");
}

TEST_F(Sostituzione, MaiPiuPermessiDelFileSostituito) {
    const mode_t maschera = ::umask(022);
    ::umask(maschera);
    const struct {
        mode_t prima, dopo;
    } casi[] = {
        {0600, 0600},
        {0640, 0640},
        {0664, 0664},
        // The set-user, set-group and sticky bits are no data's to keep.
        {04755, 0755},
        {02770, 0770},
        {01666, 0666},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.prima);
        const std::string f = p("f" + std::to_string(c.prima));
        scrivi(f, "vecchio");
        ASSERT_EQ(::chmod(f.c_str(), c.prima), 0);
        sostituisciFile(f, "nuovo");
        struct stat st {};
        ASSERT_EQ(::stat(f.c_str(), &st), 0);
        EXPECT_EQ(st.st_mode & 07777, c.dopo);
        EXPECT_EQ(leggi(f), "nuovo");
    }
    // A new one: what the umask leaves of 0666, through either rule.
    sostituisciFile(p("nuovo"), "x");
    ScritturaFile nuovissimo(p("nuovissimo"), true);
    nuovissimo.scrivi("x");
    ASSERT_TRUE(nuovissimo.completa());
    for (const char* n : {"nuovo", "nuovissimo"}) {
        struct stat st {};
        ASSERT_EQ(::stat(p(n).c_str(), &st), 0);
        EXPECT_EQ(st.st_mode & 07777, 0666 & ~maschera) << n;
    }
    // Another user's file that root replaces stays that user's.
    if (::geteuid() == 0) {
        const std::string altrui = p("altrui");
        scrivi(altrui, "suo");
        ASSERT_EQ(::chown(altrui.c_str(), kAltroUtente, kAltroUtente), 0);
        ASSERT_EQ(::chmod(altrui.c_str(), 0640), 0);
        sostituisciFile(altrui, "nuovo");
        struct stat st {};
        ASSERT_EQ(::stat(altrui.c_str(), &st), 0);
        EXPECT_EQ(st.st_uid, kAltroUtente);
        EXPECT_EQ(st.st_gid, kAltroUtente);
        EXPECT_EQ(st.st_mode & 07777, 0640u);
    }
    EXPECT_EQ(voci(cartella), 0u);
}

TEST_F(Sostituzione, UnFileLettoNonSiSovrascriveNemmenoTramiteUnAltroNome) {
    const std::string letto = p("impianto.json");
    scrivi(letto, "{}");
    IdentitaFile id;
    leggiFileRegolare(letto, 100, "un impianto", &id);
    fs::create_symlink(letto, p("altro-nome"));
    fs::create_hard_link(letto, p("stesso-file"));
    const IdentitaFile letti[] = {id};
    for (const char* nome : {"impianto.json", "altro-nome", "stesso-file"}) {
        SCOPED_TRACE(nome);
        EXPECT_EQ(esito([&] { ScritturaFile(p(nome), false, letti); }),
                  "è un file che questo comando legge: non viene sostituito");
    }
    EXPECT_EQ(leggi(letto), "{}");
    EXPECT_EQ(esito([&] { ScritturaFile(p("altro.csv"), false, letti).completa(); }), "scritto");
}

TEST_F(Sostituzione, UnaScritturaInterrottaLasciaIlFilePrecedente) {
    const std::string f = p("serie.csv");
    scrivi(f, "prima");
    {
        ScritturaFile w(f);
        for (int i = 0; i < 10000; ++i) w.scrivi("una riga della serie\n");
        // Abandoned (an exception, a refusal) before completa().
    }
    EXPECT_EQ(leggi(f), "prima");
    EXPECT_EQ(voci(cartella), 0u);
    {
        ScritturaFile w(f);
        for (int i = 0; i < 10000; ++i) w.scrivi("una riga della serie\n");
        EXPECT_TRUE(w.completa());
    }
    EXPECT_EQ(leggi(f).size(), 10000u * 21);
    // A new name that someone takes meanwhile is theirs.
    ScritturaFile nuovo(p("conteso.csv"), true);
    ASSERT_FALSE(nuovo.esistente());
    nuovo.scrivi("mio");
    scrivi(p("conteso.csv"), "suo");
    EXPECT_FALSE(nuovo.completa());
    EXPECT_EQ(leggi(p("conteso.csv")), "suo");
    EXPECT_EQ(voci(cartella), 0u);
}

TEST_F(Sostituzione, IlLimiteDiGrandezzaNominaIlTipoDiFile) {
    scrivi(p("grande"), std::string(2048, 'x'));
    for (const char* cosa : {"un progetto", "un logo", "un'intestazione", "un file dell'influente"})
        EXPECT_EQ(esito([&] { leggiFileRegolare(p("grande"), 1024, cosa); }),
                  std::string("il file è troppo grande per essere ") + cosa + " (più di 1 KiB)");
}

}  // namespace
}  // namespace depuris
