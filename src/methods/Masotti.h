#pragma once

// The Masotti method: carbon-only sizing from an assigned sludge load.

#include "core/Variabili.h"

namespace depuris {

void dimensionaMasotti(Stato& s);

}  // namespace depuris
