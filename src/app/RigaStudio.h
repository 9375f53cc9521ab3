#pragma once

// Parametric studies from a terminal:
//   depuris --studio GRANDEZZA=DA:A:PASSO FILE.drs [--schema nd|bod] [--csv OUT] [--separatore .|,]
// prints the table of the study as CSV, or writes it to OUT.

namespace depuris {

// Whether the arguments ask for a study.
bool chiedeStudio(int argc, char** argv);
// The study's own command line; returns the exit status.
int eseguiRigaStudio(int argc, char** argv);

}  // namespace depuris
