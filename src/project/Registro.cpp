#include "project/Registro.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <sstream>

#include "project/Disco.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;
#endif

namespace depuris {

namespace fs = std::filesystem;

namespace {

// A value of a desktop entry's string type: backslash and control
// characters escaped.
std::string valoreDesktop(const std::string& testo) {
    std::string v;
    for (char c : testo) {
        switch (c) {
            case '\\': v += "\\\\"; break;
            case '\n': v += "\\n"; break;
            case '\t': v += "\\t"; break;
            case '\r': v += "\\r"; break;
            default: v += c;
        }
    }
    return v;
}

std::string testoDaValore(const std::string& valore) {
    std::string t;
    for (size_t i = 0; i < valore.size(); ++i) {
        if (valore[i] != '\\' || i + 1 == valore.size()) {
            t += valore[i];
            continue;
        }
        switch (valore[++i]) {
            case 's': t += ' '; break;
            case 'n': t += '\n'; break;
            case 't': t += '\t'; break;
            case 'r': t += '\r'; break;
            default: t += valore[i];
        }
    }
    return t;
}

std::string leggiTutto(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    if (!in) return {};
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// The keys of the main group of a desktop entry (no localised keys).
std::string chiaveDesktop(const std::string& testo, const std::string& chiave) {
    std::istringstream in(testo);
    std::string riga;
    bool gruppo = false;
    while (std::getline(in, riga)) {
        if (!riga.empty() && riga.back() == '\r') riga.pop_back();
        if (riga.starts_with('[')) {
            gruppo = riga == "[Desktop Entry]";
            continue;
        }
        const size_t uguale = riga.find('=');
        if (!gruppo || uguale == std::string::npos) continue;
        std::string k = riga.substr(0, uguale);
        while (!k.empty() && k.back() == ' ') k.pop_back();
        if (k != chiave) continue;
        size_t inizio = uguale + 1;
        while (inizio < riga.size() && riga[inizio] == ' ') ++inizio;
        return riga.substr(inizio);
    }
    return {};
}

// Versions compare number by number; one that is not made of numbers
// counts as the oldest.
std::vector<long> numeriVersione(const std::string& v) {
    std::vector<long> n;
    const char* p = v.data();
    const char* fine = v.data() + v.size();
    while (p < fine) {
        long x = 0;
        const auto [dopo, err] = std::from_chars(p, fine, x);
        if (err != std::errc() || (dopo < fine && *dopo != '.')) return {};
        n.push_back(x);
        p = dopo < fine ? dopo + 1 : dopo;
    }
    return n;
}

int confrontaVersioni(const std::string& a, const std::string& b) {
    std::vector<long> x = numeriVersione(a);
    std::vector<long> y = numeriVersione(b);
    const size_t n = std::max(x.size(), y.size());
    x.resize(n, 0);
    y.resize(n, 0);
    return x < y ? -1 : (x == y ? 0 : 1);
}

bool eseguibile(const fs::path& p) {
    std::error_code ec;
    if (!fs::is_regular_file(p, ec)) return false;
#ifdef _WIN32
    return true;
#else
    return ::access(p.c_str(), X_OK) == 0;
#endif
}

// The executable an entry names, as a canonical path; none when it is gone.
std::optional<fs::path> risolviProgramma(const std::string& programma, const std::string& percorsi) {
    if (programma.empty()) return std::nullopt;
    std::optional<fs::path> trovato;
    const fs::path p = programma;
    if (p.is_absolute()) {
        if (eseguibile(p)) trovato = p;
    } else if (!p.has_parent_path()) {
        std::istringstream elenco(percorsi);
        std::string cartella;
        while (!trovato && std::getline(elenco, cartella, ':'))
            if (!cartella.empty() && eseguibile(fs::path(cartella) / p)) trovato = fs::path(cartella) / p;
    }
    if (!trovato) return std::nullopt;
    std::error_code ec;
    fs::path vero = fs::canonical(*trovato, ec);
    return ec ? std::nullopt : std::optional(vero);
}

struct Voce {
    std::string programma;
    std::string versione;
    fs::path dati;  // the data folder that holds it
};

// The program's entry in one data folder, if there is one there.
std::optional<Voce> voceIn(const fs::path& dati) {
    const fs::path f = dati / "applications" / (std::string(kIdApplicazione) + ".desktop");
    std::error_code ec;
    if (!fs::exists(f, ec)) return std::nullopt;
    const std::string testo = leggiTutto(f);
    return Voce{programmaDaExec(testoDaValore(chiaveDesktop(testo, "Exec"))),
                chiaveDesktop(testo, "X-Depuris-Versione"), dati};
}

// Whether the type database of a data folder knows the project type.
bool tipoCompilato(const fs::path& dati) {
    std::error_code ec;
    return fs::exists(dati / "mime" / (std::string(kTipoProgetto) + ".xml"), ec);
}

// What a registration keeps in the user's data folder.
struct FileUtente {
    fs::path tipo;
    fs::path voce;
    std::vector<std::pair<fs::path, fs::path>> icone;  // the user's copy, the program folder's icon
};

FileUtente fileUtente(const Registrazione& r) {
    const std::string id = kIdApplicazione;
    FileUtente f{
        r.datiUtente / "mime" / "packages" / (id + ".xml"), r.datiUtente / "applications" / (id + ".desktop"), {}};
    const fs::path icone = r.cartellaProgramma / "icone";
    std::error_code ec;
    for (auto it = fs::recursive_directory_iterator(icone, ec); !ec && it != fs::recursive_directory_iterator();
         it.increment(ec)) {
        if (it->is_regular_file(ec))
            f.icone.emplace_back(r.datiUtente / "icons" / fs::relative(it->path(), icone), it->path());
    }
    return f;
}

#ifndef _WIN32
// Folders the user owns: the data folder, or the nearest folder above it
// that exists. A program started with another user's home writes nothing.
bool dellUtente(fs::path cartella) {
    std::error_code ec;
    while (!fs::exists(cartella, ec) && cartella.has_relative_path()) cartella = cartella.parent_path();
    struct stat st {};
    return ::stat(cartella.c_str(), &st) == 0 && st.st_uid == ::geteuid();
}

// Runs a desktop tool quietly and waits for it; a missing tool is no fault.
void esegui(const char* programma, const fs::path& argomento) {
    posix_spawn_file_actions_t azioni;
    posix_spawn_file_actions_init(&azioni);
    posix_spawn_file_actions_addopen(&azioni, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&azioni, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&azioni, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    std::string a0 = programma;
    std::string a1 = argomento.string();
    char* argv[] = {a0.data(), a1.data(), nullptr};
    pid_t pid = 0;
    if (posix_spawnp(&pid, programma, &azioni, nullptr, argv, environ) == 0) {
        int stato = 0;
        while (::waitpid(pid, &stato, 0) < 0 && errno == EINTR) {
        }
    }
    posix_spawn_file_actions_destroy(&azioni);
}
#endif

// Writes a file only when its content differs; a link in its place is
// replaced, never written through. True when written.
bool aggiorna(const fs::path& file, const std::string& contenuto) {
    std::error_code ec;
    if (fs::is_regular_file(fs::symlink_status(file, ec)) && leggiTutto(file) == contenuto) return false;
    fs::create_directories(file.parent_path());
    if (fs::is_symlink(fs::symlink_status(file, ec))) fs::remove(file);
    sostituisciFile(file.string(), contenuto);
    return true;
}

void aggiornaBancheUtente(const Registrazione& r, bool tipo, bool voce) {
#ifndef _WIN32
    if (!r.aggiornaBanche) return;
    if (tipo) esegui("update-mime-database", r.datiUtente / "mime");
    if (voce) esegui("update-desktop-database", r.datiUtente / "applications");
#else
    (void)r, (void)tipo, (void)voce;
#endif
}

EsitoRegistrazione scrivi(const Registrazione& r) {
    const FileUtente f = fileUtente(r);
    const bool tipo = aggiorna(f.tipo, pacchettoMime());
    const bool voce = aggiorna(f.voce, voceDesktop(r.programma.string()));
    bool icone = false;
    for (const auto& [copia, icona] : f.icone) icone |= aggiorna(copia, leggiTutto(icona));
    // The compiled database may be missing although the package is not.
    aggiornaBancheUtente(r, tipo || !tipoCompilato(r.datiUtente), voce);
    return tipo || voce || icone ? EsitoRegistrazione::scritta : EsitoRegistrazione::invariata;
}

void rimuovi(const Registrazione& r) {
    const FileUtente f = fileUtente(r);
    std::error_code ec;
    const bool tipo = fs::remove(f.tipo, ec);
    const bool voce = fs::remove(f.voce, ec);
    for (const auto& copia : f.icone) fs::remove(copia.first, ec);
    aggiornaBancheUtente(r, tipo, voce);
}

}  // namespace

std::string pacchettoMime() {
    return std::string(
               "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
               "<mime-info xmlns=\"http://www.freedesktop.org/standards/shared-mime-info\">\n"
               "  <mime-type type=\"") +
           kTipoProgetto +
           "\">\n"
           "    <comment>file Depuris</comment>\n"
           "    <sub-class-of type=\"text/plain\"/>\n"
           "    <generic-icon name=\"" +
           kIdApplicazione +
           "\"/>\n"
           "    <glob pattern=\"*.drs\"/>\n"
           "  </mime-type>\n"
           "</mime-info>\n";
}

std::string voceDesktop(const std::string& programma) {
    return std::string(
               "[Desktop Entry]\n"
               "Type=Application\n"
               "Version=1.4\n"
               "Name=Depuris\n"
               "Comment=Software di progettazione per impianti di depurazione a fanghi attivi\n"
               "Icon=") +
           kIdApplicazione + "\nTryExec=" + valoreDesktop(programma) +
           "\nExec=" + valoreDesktop(argomentoExec(programma)) + " %f\n" +
           "Terminal=false\n"
           "MimeType=" +
           kTipoProgetto +
           ";\n"
           "Categories=Science;Engineering;\n"
           // X11 window class as Qt names it after the executable; the
           // Wayland application id is the entry's name.
           "StartupWMClass=depuris\n"
           "Keywords=depurazione;fanghi attivi;acque reflue;nitrificazione;denitrificazione;\n"
           "X-Depuris-Versione=" +
           kVersione + "\n";
}

std::string argomentoExec(const std::string& argomento) {
    std::string a;
    for (char c : argomento) a += c == '%' ? std::string("%%") : std::string(1, c);
    if (a.find_first_of(" \t\n\"'\\><~|&;$*?#()`") == std::string::npos) return a;
    std::string q = "\"";
    for (char c : a) {
        if (c == '"' || c == '`' || c == '$' || c == '\\') q += '\\';
        q += c;
    }
    return q + '"';
}

std::string programmaDaExec(const std::string& exec) {
    size_t i = exec.find_first_not_of(" \t");
    if (i == std::string::npos) return {};
    std::string a;
    if (exec[i] == '"') {
        for (++i; i < exec.size() && exec[i] != '"'; ++i) {
            if (exec[i] == '\\' && i + 1 < exec.size()) ++i;
            a += exec[i];
        }
    } else {
        for (; i < exec.size() && exec[i] != ' ' && exec[i] != '\t'; ++i) a += exec[i];
    }
    std::string senzaCodici;
    for (size_t k = 0; k < a.size(); ++k) {
        senzaCodici += a[k];
        if (a[k] == '%' && k + 1 < a.size() && a[k + 1] == '%') ++k;
    }
    return senzaCodici;
}

EsitoRegistrazione registra(const Registrazione& r) {
    if (r.datiUtente.empty() || !r.datiUtente.is_absolute() || r.programma.empty())
        return EsitoRegistrazione::impossibile;
#ifndef _WIN32
    if (!dellUtente(r.datiUtente)) return EsitoRegistrazione::impossibile;
#endif
    const std::optional<Voce> utente = voceIn(r.datiUtente);
    std::optional<Voce> sistema;
    for (const fs::path& d : r.datiSistema)
        if ((sistema = voceIn(d))) break;
    std::error_code ec;
    const auto questo = [&](const std::optional<fs::path>& programma) {
        return programma && fs::equivalent(*programma, r.programma, ec);
    };
    // The entry the desktop uses, the user's before the system-wide one, stays
    // when it names another copy that exists and is at least as new; one that
    // is gone, or older, gives way.
    if (const std::optional<Voce>& vigente = utente ? utente : sistema) {
        const auto suo = risolviProgramma(vigente->programma, r.percorsi);
        if (suo && !questo(suo) && confrontaVersioni(vigente->versione, r.versione) >= 0)
            return EsitoRegistrazione::diAltraCopia;
    }
    // An installation registered this very program for every user, and its
    // type database knows the type; a copy in the user's folder would outlive
    // it. (An installation whose database was never built, as a plain copy
    // into a prefix leaves it, gets the user's registration.)
    if (sistema && questo(risolviProgramma(sistema->programma, r.percorsi)) && tipoCompilato(sistema->dati)) {
        if (utente) rimuovi(r);
        return EsitoRegistrazione::delSistema;
    }
    return scrivi(r);
}

#ifdef _WIN32
namespace {

// Under the user's own classes: the machine-wide root needs an administrator.
void chiaveRegistro(const char* chiave, const char* nome, DWORD tipo, const std::string& dati) {
    HKEY h = nullptr;
    const std::string percorso = std::string("Software\\Classes\\") + chiave;
    if (RegCreateKeyExA(HKEY_CURRENT_USER, percorso.c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_ALL_ACCESS,
                        nullptr, &h, nullptr) != ERROR_SUCCESS)
        return;
    const DWORD lunghezza = tipo == REG_SZ ? static_cast<DWORD>(dati.size() + 1) : 0;
    RegSetValueExA(h, nome, 0, tipo, reinterpret_cast<const BYTE*>(dati.c_str()), lunghezza);
    RegCloseKey(h);
}

}  // namespace
#endif

void registraTipoFile(const std::string& cartellaProgramma, const std::string& programma) noexcept {
    if (programma.empty()) return;
    try {
#ifdef _WIN32
        chiaveRegistro(".drs", nullptr, REG_SZ, "drsfile");
        chiaveRegistro(".drs", "Content Type", REG_SZ, "text/plain");
        chiaveRegistro("drsfile", nullptr, REG_SZ, "file Depuris");
        chiaveRegistro("drsfile", "Edit Flags", REG_BINARY, "");
        chiaveRegistro("drsfile\\DefaultIcon", nullptr, REG_SZ, cartellaProgramma + "\\drs.dll,0");
#else
        Registrazione r;
        r.cartellaProgramma = cartellaProgramma;
        r.programma = programma;
        const char* home = std::getenv("HOME");
        const char* dati = std::getenv("XDG_DATA_HOME");
        // A relative XDG_DATA_HOME is not valid and is ignored.
        if (dati != nullptr && fs::path(dati).is_absolute())
            r.datiUtente = dati;
        else if (home != nullptr && fs::path(home).is_absolute())
            r.datiUtente = fs::path(home) / ".local" / "share";
        const char* sistema = std::getenv("XDG_DATA_DIRS");
        std::istringstream elenco(sistema != nullptr && *sistema != '\0' ? sistema : "/usr/local/share:/usr/share");
        for (std::string c; std::getline(elenco, c, ':');)
            if (fs::path(c).is_absolute()) r.datiSistema.emplace_back(c);
        if (const char* percorsi = std::getenv("PATH")) r.percorsi = percorsi;
        registra(r);
#endif
    } catch (...) {
        // The registration's outcome is never looked at.
    }
}

}  // namespace depuris
