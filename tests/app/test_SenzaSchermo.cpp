// The desktop program started where no display can be opened, or without
// its module.

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>

namespace {

namespace fs = std::filesystem;

TEST(SenzaSchermo, UnaRigaInItalianoCheIndicaLaRigaDiComando) {
    const char* ambienti[] = {
        "env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM",
        // A display that does not answer: Qt gives up, and so do we, in one line.
        "env -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM DISPLAY=:31999",
    };
    for (const char* ambiente : ambienti) {
        for (const char* argomenti : {"", " progetto.drs"}) {
            SCOPED_TRACE(std::string(ambiente) + argomenti);
            const fs::path err = fs::temp_directory_path() / ("depuris-schermo-" + std::to_string(::getpid()) + ".txt");
            const std::string comando =
                std::string(ambiente) + " '" + DEPURIS_PROGRAMMA + "'" + argomenti + " 2>'" + err.string() + "'";
            FILE* p = popen(comando.c_str(), "r");
            ASSERT_NE(p, nullptr);
            std::string uscita;
            std::array<char, 256> buf{};
            size_t n = 0;
            while ((n = fread(buf.data(), 1, buf.size(), p)) > 0) uscita.append(buf.data(), n);
            const int stato = pclose(p);
            std::ifstream in(err);
            const std::string errore((std::istreambuf_iterator<char>(in)), {});
            fs::remove(err);
            EXPECT_TRUE(WIFEXITED(stato));
            EXPECT_EQ(WEXITSTATUS(stato), 1);
            EXPECT_EQ(uscita, "");
            EXPECT_EQ(std::count(errore.begin(), errore.end(), '\n'), 1) << errore;
            EXPECT_NE(errore.find("nessuno schermo"), std::string::npos) << errore;
            EXPECT_NE(errore.find("depuris --calcola"), std::string::npos) << errore;
        }
    }
}

// The executable alone, its desktop module not beside it: one line saying so,
// and the command line still works.
TEST(SenzaSchermo, SenzaIlModuloDesktopUnaRigaEIlTerminaleFunziona) {
    const fs::path cartella = fs::temp_directory_path() / ("depuris-senza-modulo-" + std::to_string(::getpid()));
    fs::create_directories(cartella);
    fs::copy_file(DEPURIS_PROGRAMMA, cartella / "depuris", fs::copy_options::overwrite_existing);
    auto esegui = [&](const std::string& argomenti, std::string& errore) {
        const fs::path err = cartella / "errore.txt";
        const std::string comando = "env QT_QPA_PLATFORM=offscreen LC_ALL=C '" + (cartella / "depuris").string() + "'" +
                                    argomenti + " 2>'" + err.string() + "'";
        FILE* p = popen(comando.c_str(), "r");
        std::string uscita;
        std::array<char, 256> buf{};
        size_t n = 0;
        while (p != nullptr && (n = fread(buf.data(), 1, buf.size(), p)) > 0) uscita.append(buf.data(), n);
        const int stato = p != nullptr ? pclose(p) : -1;
        std::ifstream in(err);
        errore.assign(std::istreambuf_iterator<char>(in), {});
        return std::pair(stato, uscita);
    };
    std::string errore;
    const auto [stato, uscita] = esegui("", errore);
    EXPECT_TRUE(WIFEXITED(stato));
    EXPECT_EQ(WEXITSTATUS(stato), 1);
    EXPECT_EQ(uscita, "");
    EXPECT_EQ(std::count(errore.begin(), errore.end(), '\n'), 1) << errore;
    EXPECT_NE(errore.find("impossibile avviare il programma con le finestre"), std::string::npos) << errore;
    EXPECT_NE(errore.find("depuris --calcola"), std::string::npos) << errore;

    const auto [statoCalcolo, riepilogo] = esegui(" --calcola '" + std::string(DEPURIS_PROGETTO_DEFAULT) + "'", errore);
    EXPECT_EQ(WEXITSTATUS(statoCalcolo), 0) << errore;
    EXPECT_NE(riepilogo.find("Impianto: Impianto tipo 10000 AE"), std::string::npos) << riepilogo;
    fs::remove_all(cartella);
}

}  // namespace
