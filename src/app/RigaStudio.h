#pragma once

// Parametric studies from a terminal:
//   depuris --studio NOME=DA:A:PASSO FILE.drs [--schema nd|bod] [--csv OUT] [--separatore .|,]
// prints the table of the study as CSV, or writes it to OUT.

#include <string_view>

namespace depuris {

// Whether the arguments ask for a study.
bool chiedeStudio(int argc, char** argv);
// The study's own command line; returns the exit status.
int eseguiRigaStudio(int argc, char** argv);

// "T=8:25:0,5" split into the input's name and its values; both "." and ","
// are read as the decimal mark. Throws ErroreStudio.
struct RichiestaStudio {
    std::string_view nome;
    double da = 0, a = 0, passo = 0;
};
RichiestaStudio leggiRichiestaStudio(std::string_view testo);

}  // namespace depuris
