#pragma once

// The Vismara method for the pre-denitrification + nitrification scheme and
// its recirculation split.

#include "core/Variabili.h"

namespace depuris {

void dimensionaVismaraND(Stato& s);
void preparaRicircoloVismara(Stato& s);
void ricircoloVismaraEff(Stato& s);
void ricircoloVismaraMisc(Stato& s);
// Runs the split of the current mode.
void ricircoloVismara(Stato& s);
void avvisiRicircoloVismara(Stato& s);

}  // namespace depuris
