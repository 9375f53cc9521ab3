#pragma once

// The program run from a terminal: a project is read, both schemes are
// designed and the results are printed.

#include <string>

#include "core/Variabili.h"

namespace depuris {

// The results of both schemes as a readable Italian summary, appended to `out`.
void stampaRiepilogo(Stato& s, std::string& out);
// Every text field of the five design and recirculation windows, as JSON;
// with `proprieta`, every control's colours, bold, visible, enabled and check
// mark as well, as "<control>.<property>" keys. Appended to `out`, nested
// `livello` levels deep (1: the whole text; 2: an element of an array).
void risultatiJson(Stato& s, bool proprieta, std::string& out, int livello = 1);

// Entry point of the command line; returns the exit status.
int eseguiRigaComandi(int argc, char** argv);

}  // namespace depuris
