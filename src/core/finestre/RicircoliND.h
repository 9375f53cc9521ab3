#pragma once

// What the two recirculation windows of the nitrification-denitrification
// scheme share: the layout, the colour schemes of the panels and the check
// of an imposed inlet BOD.

#include <functional>

#include "core/Variabili.h"

namespace depuris {

void aggiungiControlliRicircolo(Finestra& f);
// Colours of the panels when the upper (BOD control) or lower panel is active.
void coloraPannelli(Finestra& f, bool pannelloAlto);
// The BODfisso check on an edit of Text11: refuses a value outside
// [BODout, BODin] with its message, otherwise runs the split.
void controllaBODfisso(Stato& s, Finestra& f, const std::function<void()>& split);

}  // namespace depuris
