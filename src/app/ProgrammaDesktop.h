#pragma once

// The desktop program: start-up through the splash window, the design
// windows, and the end once the main window is closed.

#include <string>

#include "core/Variabili.h"

namespace depuris {

struct OpzioniAvvio {
    int attesaMs = 900;             // the splash's wait, events processed
    std::string cartellaProgramma;  // where the default project lives
    std::string progetto;           // a project to open once started, as "Apri" would
    std::string programma;          // the executable registered for project files; none when empty
};

// Splash, wait, start-up steps, the main window shown, then the project named
// at start. The state must already be observed by the desktop.
void avvioDesktop(Stato& s, const OpzioniAvvio& o);

// Entry point of the desktop program; returns the exit status. Without a
// display it says so in one line instead of starting.
int eseguiDesktop(int argc, char** argv);

}  // namespace depuris
