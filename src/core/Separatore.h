#pragma once

#include <string_view>

#include "core/Variabili.h"

namespace depuris {

// Reads the locale's decimal separator once at start; when none can be
// obtained, tells the user and keeps the marker "error".
void leggiSeparatore(Stato& s);

// The decimal-separator key filter of a window: true when the typed character
// reaches the focused control, false when it is discarded (after a message).
bool filtroTasto(Stato& s, const Finestra& f, const Controllo* focus, char32_t carattere);

}  // namespace depuris
