// Registration of the project type with the desktop, into temporary data
// folders: what is written, what is left alone, and what the desktop's own
// tools then make of it.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>

#include "project/Registro.h"

namespace depuris {

void PrintTo(EsitoRegistrazione e, std::ostream* os) {
    static const char* const kNomi[] = {"scritta", "invariata", "diAltraCopia", "delSistema", "impossibile"};
    *os << kNomi[static_cast<int>(e)];
}

namespace {

namespace fs = std::filesystem;

std::string leggi(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

void scrivi(const fs::path& p, const std::string& testo) {
    fs::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary) << testo;
}

// A shell command's standard output and exit status.
std::pair<std::string, int> comando(const std::string& riga) {
    std::string uscita;
    FILE* p = popen(riga.c_str(), "r");
    if (p == nullptr) return {"", -1};
    std::array<char, 4096> buf{};
    size_t n = 0;
    while ((n = fread(buf.data(), 1, buf.size(), p)) > 0) uscita.append(buf.data(), n);
    const int stato = pclose(p);
    return {uscita, WIFEXITED(stato) ? WEXITSTATUS(stato) : -1};
}

std::string virgolette(const fs::path& p) { return "'" + p.string() + "'"; }

const std::string kId = kIdApplicazione;

// A user's data folder, one system-wide data folder, and two copies of the
// program, each in its folder with its icons.
class Registro : public ::testing::Test {
protected:
    Registro() {
        radice = fs::temp_directory_path() / ("depuris-registro-" + std::to_string(::getpid()) + "-" +
                                              ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(radice);
        fs::create_directories(radice / "utente");
        fs::create_directories(radice / "sistema");
        r.programma = copia("programma");
        r.cartellaProgramma = r.programma.parent_path();
        r.datiUtente = radice / "utente";
        r.datiSistema = {radice / "sistema"};
        r.percorsi = r.cartellaProgramma.string();
    }
    ~Registro() override { fs::remove_all(radice); }

    fs::path copia(const std::string& cartella) {
        const fs::path programma = radice / cartella / "depuris";
        scrivi(programma, "#!/bin/sh\n");
        fs::permissions(programma, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec);
        scrivi(radice / cartella / "icone/hicolor/16x16/apps" / (kId + ".png"), "icona 16 di " + cartella);
        scrivi(radice / cartella / "icone/hicolor/scalable/apps" / (kId + ".svg"), "<svg/>");
        return programma;
    }

    // Every file under the user's data folder with its content.
    std::map<std::string, std::string> contenuto() const {
        std::map<std::string, std::string> m;
        for (const auto& e : fs::recursive_directory_iterator(r.datiUtente))
            if (e.is_regular_file()) m[fs::relative(e.path(), r.datiUtente).string()] = leggi(e.path());
        return m;
    }

    fs::path voceUtente() const { return r.datiUtente / "applications" / (kId + ".desktop"); }
    // The program the user's entry starts, if there is one.
    std::string programmaUtente() const {
        std::istringstream in(leggi(voceUtente()));
        for (std::string riga; std::getline(in, riga);) {
            if (!riga.starts_with("Exec=")) continue;
            // A value's own escapes come off before the quoting (no control
            // characters in these paths).
            std::string exec;
            for (size_t i = 5; i < riga.size(); ++i) exec += riga[i] == '\\' ? riga[++i] : riga[i];
            return programmaDaExec(exec);
        }
        return "(nessuna voce)";
    }

    fs::path radice;
    Registrazione r;
};

TEST_F(Registro, DueVolteLasciaUnSoloInsiemeDiFileUguali) {
    r.aggiornaBanche = false;
    EXPECT_EQ(registra(r), EsitoRegistrazione::scritta);
    const auto prima = contenuto();
    const std::map<std::string, std::string> attesi = {
        {"applications/" + kId + ".desktop", voceDesktop(r.programma.string())},
        {"mime/packages/" + kId + ".xml", pacchettoMime()},
        {"icons/hicolor/16x16/apps/" + kId + ".png", "icona 16 di programma"},
        {"icons/hicolor/scalable/apps/" + kId + ".svg", "<svg/>"},
    };
    EXPECT_EQ(prima, attesi);
    EXPECT_EQ(registra(r), EsitoRegistrazione::invariata);
    EXPECT_EQ(contenuto(), prima);
}

TEST_F(Registro, LeBancheDelDesktopSiAggiornanoSoloQuandoCambiaQualcosa) {
    EXPECT_EQ(registra(r), EsitoRegistrazione::scritta);
    const fs::path cache = r.datiUtente / "mime" / "mime.cache";
    ASSERT_TRUE(fs::exists(cache)) << "update-mime-database did not run";
    EXPECT_TRUE(fs::exists(r.datiUtente / "applications" / "mimeinfo.cache"));
    const auto prima = contenuto();
    const auto ora = fs::last_write_time(cache);
    EXPECT_EQ(registra(r), EsitoRegistrazione::invariata);
    EXPECT_EQ(contenuto(), prima);
    EXPECT_EQ(fs::last_write_time(cache), ora) << "the type database was rebuilt for nothing";
    // A database lost since is built again, although the package is there.
    const fs::path compilato = r.datiUtente / "mime" / std::string(kTipoProgetto).append(".xml");
    fs::remove(compilato);
    EXPECT_EQ(registra(r), EsitoRegistrazione::invariata);
    EXPECT_TRUE(fs::exists(compilato));
    // Once installed for every user, the user's type leaves the user's database.
    scrivi(radice / "sistema/applications" / (kId + ".desktop"), voceDesktop(r.programma.string()));
    scrivi(radice / "sistema/mime" / (std::string(kTipoProgetto) + ".xml"), "<mime-type/>");
    EXPECT_EQ(registra(r), EsitoRegistrazione::delSistema);
    EXPECT_FALSE(fs::exists(compilato));
    EXPECT_TRUE(fs::exists(cache));
}

// What the desktop's own tools see: with the data folders pointing at the
// temporary ones, a ".drs" file has the program's type and opens with it.
TEST_F(Registro, IlDesktopRiconosceIlTipoEIlProgrammaCheLoApre) {
    const fs::path progetto = radice / "Impianto Nord.drs";
    scrivi(progetto, "\"Impianto Nord\"\r\n");
    // GNOME's lookup reads the shared type database; xdg-mime's generic one
    // only looks at the bytes.
    const std::string ambiente = "env XDG_CURRENT_DESKTOP=GNOME XDG_DATA_HOME=" + virgolette(r.datiUtente) +
                                 " XDG_DATA_DIRS=" + virgolette(radice / "sistema") + ":/usr/share" +
                                 " XDG_CONFIG_HOME=" + virgolette(radice) + " XDG_CONFIG_DIRS=" + virgolette(radice) +
                                 " ";
    const std::string tipo = ambiente + "xdg-mime query filetype " + virgolette(progetto);
    EXPECT_EQ(comando(tipo).first, "text/plain\n") << "before the registration";

    ASSERT_EQ(registra(r), EsitoRegistrazione::scritta);
    EXPECT_EQ(comando(tipo).first, std::string(kTipoProgetto) + "\n");
    EXPECT_EQ(comando(ambiente + "xdg-mime query default " + kTipoProgetto).first, kId + ".desktop\n");
    EXPECT_EQ(comando("desktop-file-validate " + virgolette(voceUtente())), std::make_pair(std::string(), 0));
}

// Which registration stays when another copy of the program is registered,
// by what the user's and the system-wide entries name.
TEST_F(Registro, UnaRegistrazioneSiSostituisceSoloConUnMotivo) {
    struct Voce {
        const char* programma = nullptr;  // "questo", "altro" (another copy, present), "sparito" or as written;
                                          // nullptr: no entry
        const char* versione = nullptr;   // of the registered copy; nullptr: none written
    };
    struct Caso {
        const char* nome;
        Voce utente;
        Voce sistema;
        const char* nostra;  // version of the running copy
        EsitoRegistrazione esito;
        const char* registrato;    // what the user's entry names afterwards
        bool bancaSistema = true;  // the system's type database knows the type
    };
    using enum EsitoRegistrazione;
    // clang-format off
    const Caso casi[] = {
        {"nessuna registrazione", {}, {}, "1.0.0", scritta, "questo"},
        {"questo programma, versione precedente", {"questo", "0.9"}, {}, "1.0.0", scritta, "questo"},
        {"copia che non c'è più, più nuova", {"sparito", "9.0"}, {}, "1.0.0", scritta, "questo"},
        {"altra copia più nuova", {"altro", "2.0.0"}, {}, "1.0.0", diAltraCopia, "altro"},
        {"altra copia della stessa versione", {"altro", "1.0.0"}, {}, "1.0", diAltraCopia, "altro"},
        {"altra copia più vecchia", {"altro", "0.9.5"}, {}, "1.0.0", scritta, "questo"},
        {"1.10 è più nuova di 1.9", {"altro", "1.10.0"}, {}, "1.9.0", diAltraCopia, "altro"},
        {"altra copia senza versione", {"altro"}, {}, "1.0.0", scritta, "questo"},
        {"versione illeggibile", {"altro", "1.x"}, {}, "1.0.0", scritta, "questo"},
        {"voce senza Exec", {"", "5.0"}, {}, "1.0.0", scritta, "questo"},
        {"Exec relativo a una cartella", {"bin/depuris", "5.0"}, {}, "1.0.0", scritta, "questo"},
        {"installata per questo", {}, {"depuris", "1.0.0"}, "1.0.0", delSistema, "(nessuna voce)"},
        {"installata per un'altra copia più nuova", {}, {"altro", "2.0"}, "1.0.0", diAltraCopia, "(nessuna voce)"},
        {"installata per un'altra copia più vecchia", {}, {"altro", "0.1"}, "1.0.0", scritta, "questo"},
        {"la voce dell'utente prevale", {"altro", "0.1"}, {"altro", "2.0"}, "1.0.0", scritta, "questo"},
        // The user's own registration would outlive the installation.
        {"installata per questo, dell'utente sparita", {"sparito", "1.0.0"}, {"depuris", "1.0.0"}, "1.0.0",
         delSistema, "(nessuna voce)"},
        {"installata per questo, dell'utente più vecchia", {"altro", "0.9"}, {"depuris", "1.0.0"}, "1.0.0",
         delSistema, "(nessuna voce)"},
        {"installata per questo, dell'utente per questo", {"questo", "1.0.0"}, {"depuris", "1.0.0"}, "1.0.0",
         delSistema, "(nessuna voce)"},
        {"installata per questo, dell'utente più nuova", {"altro", "1.1"}, {"depuris", "1.0.0"}, "1.0.0",
         diAltraCopia, "altro"},
        // As a plain copy into a prefix leaves it: the desktop does not know the type.
        {"installata per questo, senza banca dei tipi", {}, {"depuris", "1.0.0"}, "1.0.0", scritta, "questo",
         false},
    };
    // clang-format on
    const fs::path altro = copia("altra");
    const fs::path tipoUtente = r.datiUtente / "mime/packages" / (kId + ".xml");
    const fs::path iconaUtente = r.datiUtente / "icons/hicolor/16x16/apps" / (kId + ".png");
    const auto scriviVoce = [&](const fs::path& dati, const Voce& v) {
        const std::string p = v.programma;
        const std::string nominato = p == "questo"    ? r.programma.string()
                                     : p == "altro"   ? altro.string()
                                     : p == "sparito" ? (radice / "sparita" / "depuris").string()
                                                      : p;
        std::string voce = "[Desktop Entry]\nType=Application\nName=Depuris\n";
        if (!nominato.empty()) voce += "Exec=" + argomentoExec(nominato) + " %f\n";
        if (v.versione != nullptr) voce += std::string("X-Depuris-Versione=") + v.versione + "\n";
        scrivi(dati / "applications" / (kId + ".desktop"), voce);
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        fs::remove_all(r.datiUtente);
        fs::remove_all(radice / "sistema");
        fs::create_directories(r.datiUtente);
        if (c.utente.programma != nullptr) {
            // As an earlier registration left them.
            scriviVoce(r.datiUtente, c.utente);
            scrivi(tipoUtente, "tipo di prima");
            scrivi(iconaUtente, "icona di prima");
        }
        if (c.sistema.programma != nullptr) scriviVoce(radice / "sistema", c.sistema);
        if (c.bancaSistema) scrivi(radice / "sistema/mime" / (std::string(kTipoProgetto) + ".xml"), "<mime-type/>");
        Registrazione x = r;
        x.versione = c.nostra;
        x.aggiornaBanche = false;
        EXPECT_EQ(registra(x), c.esito);
        const std::string registrato = programmaUtente();
        EXPECT_EQ(registrato == r.programma.string() ? "questo"
                  : registrato == altro.string()     ? "altro"
                                                     : registrato,
                  c.registrato);
        switch (c.esito) {
            case scritta: EXPECT_EQ(leggi(tipoUtente), pacchettoMime()); break;
            case diAltraCopia:
                EXPECT_EQ(fs::exists(tipoUtente), c.utente.programma != nullptr) << "nothing written";
                break;
            default: EXPECT_FALSE(fs::exists(tipoUtente)); EXPECT_FALSE(fs::exists(iconaUtente));
        }
    }
}

TEST(ArgomentoExec, VirgoletteSoloDoveServonoEIlProgrammaSiRilegge) {
    const std::pair<const char*, const char*> casi[] = {
        {"/usr/lib/depuris/depuris", "/usr/lib/depuris/depuris"},
        {"/home/anna/Progetti 2024/depuris", "\"/home/anna/Progetti 2024/depuris\""},
        {"/opt/$HOME/depuris", "\"/opt/\\$HOME/depuris\""},
        {"/opt/a\"b/depuris", "\"/opt/a\\\"b/depuris\""},
        {"/opt/`x`/depuris", "\"/opt/\\`x\\`/depuris\""},
        {"/opt/a\\b/depuris", "\"/opt/a\\\\b/depuris\""},
        {"/opt/l'acqua/depuris", "\"/opt/l'acqua/depuris\""},
        {"/opt/100%/depuris", "/opt/100%%/depuris"},
        {"/opt/50% (a)/depuris", "\"/opt/50%% (a)/depuris\""},
    };
    for (const auto& [percorso, atteso] : casi) {
        SCOPED_TRACE(percorso);
        EXPECT_EQ(argomentoExec(percorso), atteso);
        EXPECT_EQ(programmaDaExec(argomentoExec(percorso) + " %f"), percorso);
    }
    EXPECT_EQ(programmaDaExec("  depuris %f"), "depuris");
    EXPECT_EQ(programmaDaExec(""), "");
}

// A copy in a folder whose name needs every kind of quoting registers an
// entry the desktop accepts, and is recognised as present by another copy.
TEST_F(Registro, UnaCartellaDalNomeDifficile) {
    const std::string difficile = "spazi $HOME \"x\" 50% a\\b (1)";
    r.programma = copia(difficile);
    r.cartellaProgramma = r.programma.parent_path();
    r.aggiornaBanche = false;
    ASSERT_EQ(registra(r), EsitoRegistrazione::scritta);
    EXPECT_EQ(comando("desktop-file-validate " + virgolette(voceUtente())), std::make_pair(std::string(), 0));
    EXPECT_EQ(programmaUtente(), r.programma.string());
    EXPECT_EQ(leggi(r.datiUtente / "icons/hicolor/16x16/apps" / (kId + ".png")), "icona 16 di " + difficile);
    Registrazione altra = r;
    altra.programma = copia("altra");
    EXPECT_EQ(registra(altra), EsitoRegistrazione::diAltraCopia);
}

// A link in the entry's place is replaced; what it points to is not written.
TEST_F(Registro, UnCollegamentoAlPostoDellaVoceNonVieneSeguito) {
    const fs::path fuori = radice / "fuori.desktop";
    const std::string suo = "[Desktop Entry]\nExec=" + r.programma.string() + " %f\nX-Depuris-Versione=0.1\n";
    scrivi(fuori, suo);
    fs::create_directories(voceUtente().parent_path());
    fs::create_symlink(fuori, voceUtente());
    r.aggiornaBanche = false;
    EXPECT_EQ(registra(r), EsitoRegistrazione::scritta);
    EXPECT_FALSE(fs::is_symlink(voceUtente()));
    EXPECT_EQ(leggi(voceUtente()), voceDesktop(r.programma.string()));
    EXPECT_EQ(leggi(fuori), suo);
}

TEST_F(Registro, NienteInUnaCartellaDiUnAltroUtente) {
    if (::geteuid() != 0) GTEST_SKIP() << "only root can give a folder to another user";
    ASSERT_EQ(::chown(r.datiUtente.c_str(), 4242, 4242), 0);
    EXPECT_EQ(registra(r), EsitoRegistrazione::impossibile);
    EXPECT_TRUE(fs::is_empty(r.datiUtente));
    // Nor in a folder still to be created under it.
    r.datiUtente /= "share";
    EXPECT_EQ(registra(r), EsitoRegistrazione::impossibile);
    EXPECT_FALSE(fs::exists(r.datiUtente));
}

// Sets environment variables for one test and puts them back.
class Variabili {
public:
    ~Variabili() {
        for (const auto& [nome, valore] : prima_)
            valore ? ::setenv(nome.c_str(), valore->c_str(), 1) : ::unsetenv(nome.c_str());
    }
    void imposta(const std::string& nome, const char* valore) {
        if (!prima_.contains(nome)) {
            const char* v = std::getenv(nome.c_str());
            prima_[nome] = v ? std::optional<std::string>(v) : std::nullopt;
        }
        valore ? ::setenv(nome.c_str(), valore, 1) : ::unsetenv(nome.c_str());
    }

private:
    std::map<std::string, std::optional<std::string>> prima_;
};

// At start: the user's data folder from the environment; a relative one is
// not valid and the default under the home folder is used.
TEST_F(Registro, LaCartellaDellUtenteDallAmbiente) {
    struct Caso {
        const char* datiUtente;  // XDG_DATA_HOME; nullptr: unset
        fs::path attesa;         // relative to the temporary folder
    };
    const Caso casi[] = {
        {nullptr, "casa/.local/share"},
        {"relativa", "casa/.local/share"},
        {"", "casa/.local/share"},
        {"ASSOLUTA", "dati"},
    };
    fs::create_directories(radice / "casa");
    Variabili v;
    v.imposta("HOME", (radice / "casa").c_str());
    v.imposta("XDG_DATA_DIRS", (radice / "sistema").c_str());
    // Keeps the test quick: no cache tools found.
    v.imposta("PATH", "/nessuna");
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.datiUtente == nullptr ? "(unset)" : c.datiUtente);
        fs::remove_all(radice / "casa/.local");
        fs::remove_all(radice / "dati");
        const bool assoluta = c.datiUtente != nullptr && std::string(c.datiUtente) == "ASSOLUTA";
        v.imposta("XDG_DATA_HOME", assoluta ? (radice / "dati").c_str() : c.datiUtente);
        registraTipoFile(r.cartellaProgramma.string(), r.programma.string());
        EXPECT_TRUE(fs::exists(radice / c.attesa / "applications" / (kId + ".desktop")));
        EXPECT_FALSE(fs::exists("relativa"));
    }
    // No home and no data folder: nothing, silently.
    v.imposta("HOME", nullptr);
    v.imposta("XDG_DATA_HOME", nullptr);
    registraTipoFile(r.cartellaProgramma.string(), r.programma.string());
}

}  // namespace
}  // namespace depuris
