#pragma once

// Registration of the project file type with the desktop: ".drs" files get
// the program's icon, the description "file Depuris" and the program that
// opens them.

#include <filesystem>
#include <string>
#include <vector>

namespace depuris {

// The program's reverse-DNS name: desktop entry, type package, metadata,
// icon. The build states it once.
inline constexpr const char* kIdApplicazione = DEPURIS_ID_APPLICAZIONE;
// The type of project files.
inline constexpr const char* kTipoProgetto = DEPURIS_TIPO_PROGETTO;
inline constexpr const char* kVersione = DEPURIS_VERSIONE;

// The shared-mime-info package that defines the project type.
std::string pacchettoMime();

// The desktop entry of the program. `programma` is the executable as the
// entry names it: an absolute path, or a name looked up in PATH.
std::string voceDesktop(const std::string& programma);

// An argument of a desktop entry's Exec, quoted where needed.
std::string argomentoExec(const std::string& argomento);
// The program an Exec line starts (its first argument, unquoted); empty
// when the line holds none.
std::string programmaDaExec(const std::string& exec);

// Everything a registration reads; registraTipoFile fills it from the
// environment.
struct Registrazione {
    // Its folder "icone" holds the icons as an icon theme lays them out.
    std::filesystem::path cartellaProgramma;
    std::filesystem::path programma;                 // the executable that opens project files
    std::string versione = kVersione;                // of that executable
    std::filesystem::path datiUtente;                // $XDG_DATA_HOME
    std::vector<std::filesystem::path> datiSistema;  // $XDG_DATA_DIRS
    std::string percorsi;                            // $PATH, for entries that name no folder
    bool aggiornaBanche = true;                      // refresh the user's type and entry caches
};

enum class EsitoRegistrazione {
    scritta,       // files written or brought up to date
    invariata,     // the user's registration already held this program, unchanged
    diAltraCopia,  // another copy of the program, as new or newer, stays registered
    delSistema,    // the installed registration names this program; the user's is gone
    impossibile,   // no user folder to write into, or no program
};

// Writes, under the user's data folder, the type package, the desktop entry
// and the icons; only what differs, and refreshes the user's caches only then.
// The registration the desktop uses (the user's, else the first system-wide
// one) stays when it names another copy that still exists and is at least as
// new. When the system-wide one names this very program, the user's own
// registration is removed instead: it would outlive the installation.
// Throws std::filesystem_error or ErroreFile when a write fails.
EsitoRegistrazione registra(const Registrazione& r);

// At every start of the desktop program: `programma` is the running
// executable. Failures are silent; nothing is written outside the user's
// own folders.
void registraTipoFile(const std::string& cartellaProgramma, const std::string& programma) noexcept;

}  // namespace depuris
