// The desktop program started where no display can be opened, or without
// its module.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "app/Esecuzione.h"

namespace {

namespace fs = std::filesystem;
using depuris::test::attendiErrore;
using depuris::test::esegui;

TEST(SenzaSchermo, UnaRigaInItalianoCheIndicaLaRigaDiComando) {
    const char* ambienti[] = {
        "env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM",
        // A display that does not answer: Qt gives up, and so do we, in one line.
        "env -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM DISPLAY=:31999",
    };
    for (const char* ambiente : ambienti) {
        for (const char* argomenti : {"", "progetto.drs"}) {
            SCOPED_TRACE(std::string(ambiente) + " " + argomenti);
            const auto e = esegui(argomenti, ambiente);
            attendiErrore(e, 1, "nessuno schermo");
            EXPECT_NE(e.errore.find("depuris --calcola"), std::string::npos) << e.errore;
        }
    }
}

// The executable alone, its desktop module not beside it: one line saying so,
// and the command line still works.
TEST(SenzaSchermo, SenzaIlModuloDesktopUnaRigaEIlTerminaleFunziona) {
    const fs::path cartella = fs::temp_directory_path() / ("depuris-senza-modulo-" + std::to_string(::getpid()));
    fs::create_directories(cartella);
    const fs::path copia = cartella / "depuris";
    fs::copy_file(DEPURIS_PROGRAMMA, copia, fs::copy_options::overwrite_existing);
    const std::string ambiente = "env QT_QPA_PLATFORM=offscreen LC_ALL=C";

    const auto e = esegui("", ambiente, copia.string());
    attendiErrore(e, 1, "impossibile avviare il programma con le finestre");
    EXPECT_NE(e.errore.find("depuris --calcola"), std::string::npos) << e.errore;

    const auto calcolo = esegui("--calcola '" + std::string(DEPURIS_PROGETTO_DEFAULT) + "'", ambiente, copia.string());
    EXPECT_EQ(calcolo.stato, 0) << calcolo.errore;
    EXPECT_NE(calcolo.uscita.find("Impianto: Impianto tipo 10000 AE"), std::string::npos) << calcolo.uscita;
    fs::remove_all(cartella);
}

}  // namespace
