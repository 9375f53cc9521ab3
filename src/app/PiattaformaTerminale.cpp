#include "app/PiattaformaTerminale.h"

#include <langinfo.h>
#include <locale.h>
#include <pwd.h>
#include <unistd.h>

#include <clocale>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <iostream>

#include "core/Separatore.h"
#include "simulation/Citazione.h"
#include "windows/ManeggiaFiles.h"

namespace depuris {

namespace {
// The user's locale for one category. When the environment names a locale
// this system does not have, programs run in the "C" locale, and so do we.
locale_t localeUtente(int maschera) {
    locale_t loc = newlocale(maschera, "", static_cast<locale_t>(nullptr));
    if (loc == static_cast<locale_t>(nullptr)) loc = newlocale(maschera, "C", static_cast<locale_t>(nullptr));
    return loc;
}
}  // namespace

void PiattaformaTerminale::messaggio(const std::string& testo, const std::string& titolo, IconaMessaggio) {
    std::cerr << titolo << ": " << testo << '\n';
}

std::string PiattaformaTerminale::dataOdierna() {
    const std::time_t ora = std::time(nullptr);
    std::tm tm{};
    localtime_r(&ora, &tm);
    char buf[64];
    locale_t loc = localeUtente(LC_TIME_MASK);
    size_t n = 0;
    if (loc != static_cast<locale_t>(nullptr)) {
        n = strftime_l(buf, sizeof buf, "%x", &tm, loc);
        freelocale(loc);
    } else {
        n = std::strftime(buf, sizeof buf, "%d/%m/%Y", &tm);
    }
    return std::string(buf, n);
}

std::optional<std::string> PiattaformaTerminale::separatoreDecimale() {
    locale_t loc = localeUtente(LC_NUMERIC_MASK);
    if (loc == static_cast<locale_t>(nullptr)) return std::nullopt;
    std::string sep = nl_langinfo_l(RADIXCHAR, loc);
    freelocale(loc);
    if (sep.empty()) return std::nullopt;
    return sep;
}

std::string PiattaformaTerminale::separatoreMigliaia() {
    locale_t loc = localeUtente(LC_NUMERIC_MASK);
    if (loc == static_cast<locale_t>(nullptr)) return "";
    std::string sep = nl_langinfo_l(THOUSEP, loc);
    freelocale(loc);
    return sep;
}

std::string PiattaformaTerminale::cartellaPersonale() {
    if (const char* casa = std::getenv("HOME"); casa != nullptr && *casa != '\0') return casa;
    if (const passwd* utente = ::getpwuid(::getuid()); utente != nullptr && utente->pw_dir != nullptr)
        return utente->pw_dir;
    return {};
}

std::string cartellaDelProgramma(const char* argv0) {
    namespace fs = std::filesystem;
    std::error_code ec;
    fs::path eseguibile = fs::read_symlink("/proc/self/exe", ec);
    if (ec) eseguibile = fs::absolute(argv0 != nullptr ? argv0 : ".", ec);
    std::string cartella = eseguibile.parent_path().string();
    while (cartella.size() > 1 && (cartella.back() == '/' || cartella.back() == '\\')) cartella.pop_back();
    return cartella;
}

void preparaStatoTerminale(Stato& s, const std::optional<std::string>& separatore, const char* argv0) {
    if (separatore) {
        s.reg.decimale = *separatore;
        s.reg.migliaia = std::string(*separatore == "," ? "." : ",");
    } else {
        leggiSeparatore(s);
    }
    s.cartellaProgramma = cartellaDelProgramma(argv0);
}

int leggiProgettoTerminale(Stato& s, const std::string& percorso) {
    try {
        // What the program would show in a message goes to one line of stderr.
        if (const auto avviso = leggiProgetto(s, percorso))
            std::cerr << "depuris: " << citazionePercorso(percorso) << ": " << *avviso << '\n';
        return 0;
    } catch (const ErroreFile& e) {
        std::cerr << "depuris: impossibile leggere il progetto \"" << citazionePercorso(e.percorso) << "\": " << e.motivo
                  << '\n';
        // A file that is there but holds something else is a bad use, as a bad option is.
        return dynamic_cast<const ErroreNonProgetto*>(&e) != nullptr ? 2 : 1;
    }
}

}  // namespace depuris
