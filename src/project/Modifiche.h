#pragma once

// Unsaved changes: whether the design differs from the project last opened
// or saved, and the mark of the design windows' captions.

#include "core/Variabili.h"

namespace depuris {

// The design as it stands becomes the one of its file (after opening,
// saving, the default project, the start).
void segnaRegistrato(Stato& s);
// Whether the design differs from its file: a stored value, a field that
// holds no number, or an input of the carbon-only window in use that the
// main window does not hold yet. A recalculation alone changes nothing.
bool progettoModificato(Stato& s);
// Compares and shows the result in the design windows' captions.
void verificaModifiche(Stato& s);

}  // namespace depuris
