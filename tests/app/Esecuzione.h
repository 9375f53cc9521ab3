#pragma once

// Runs the program as a user would from a terminal, for the command-line tests.

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

namespace depuris::test {

struct Esito {
    int stato = -1;
    std::string uscita;
    std::string errore;
};

// How long one run of the program may take: a run that waits (on a pipe, a
// device) is ended and fails the test with its arguments, well within the
// test's own limit.
inline constexpr int kLimiteEsecuzione = 40;

// Runs the program (the build's, unless another copy is named) with its
// standard error captured in a file.
inline Esito esegui(const std::string& argomenti, const std::string& ambiente = "LC_ALL=C",
                    const std::string& programma = DEPURIS_PROGRAMMA) {
    namespace fs = std::filesystem;
    // One file per run: ctest runs the tests of a file in parallel.
    static int progressivo = 0;
    const fs::path err = fs::temp_directory_path() /
                         ("depuris-cli-" + std::to_string(::getpid()) + "-" + std::to_string(progressivo++) + ".txt");
    const std::string comando = ambiente + " timeout -k 5 " + std::to_string(kLimiteEsecuzione) + " '" + programma +
                                "' " + argomenti + " 2>'" + err.string() + "'";
    Esito e;
    FILE* p = popen(comando.c_str(), "r");
    if (p == nullptr) return e;
    std::array<char, 4096> buf{};
    size_t n = 0;
    while ((n = fread(buf.data(), 1, buf.size(), p)) > 0) e.uscita.append(buf.data(), n);
    const int st = pclose(p);
    e.stato = WIFEXITED(st) ? WEXITSTATUS(st) : -1;
    // timeout's own status for a run it had to end.
    if (e.stato == 124 || e.stato == 137)
        ADD_FAILURE() << "Il programma non è terminato entro " << kLimiteEsecuzione << " s: " << argomenti;
    {
        std::ifstream in(err);
        e.errore.assign(std::istreambuf_iterator<char>(in), {});
    }
    fs::remove(err);
    return e;
}

// A refused command: the given exit status, nothing on the standard output
// and one line on the standard error that holds the message.
inline void attendiErrore(const Esito& e, int stato, const std::string& messaggio) {
    EXPECT_EQ(e.stato, stato);
    EXPECT_EQ(e.uscita, "");
    EXPECT_NE(e.errore.find(messaggio), std::string::npos) << e.errore;
    EXPECT_EQ(std::count(e.errore.begin(), e.errore.end(), '\n'), 1) << e.errore;
}

// The default project, quoted for the shell.
inline const std::string kDefault = std::string("'") + DEPURIS_PROGETTO_DEFAULT + "'";

}  // namespace depuris::test
