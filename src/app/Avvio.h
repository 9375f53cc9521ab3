#pragma once

// The start-up of the program, once the splash window has waited: what every
// desktop run does before the main window is shown.

#include <string>

#include "core/Variabili.h"

namespace depuris {

// Reads the decimal separator, creates the main window hidden, keeps the
// program folder, registers the file type for `programma` (the running
// executable; none when empty), reads the default project and puts today's
// date into the main window. A default project that cannot be read is told in
// one message; the program then goes on with the fields as they stand.
void avviaProgramma(Stato& s, std::string cartellaProgramma, const std::string& programma = {});

}  // namespace depuris
