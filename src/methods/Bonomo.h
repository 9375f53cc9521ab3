#pragma once

// The Bonomo method: sizing of the pre-denitrification + nitrification scheme
// with its recirculation split, and sizing of the carbon-only scheme with its
// recirculation split.

#include "core/Variabili.h"

namespace depuris {

void dimensionaBonomoND(Stato& s);
// Fills the Bonomo recirculation window from the stored recirculation state.
void preparaRicircoloBonomo(Stato& s);
// The split with the effluent recirculation computed, and with the mixed-liquor
// recirculation computed. Errors propagate to the caller.
void ricircoloBonomoEff(Stato& s);
void ricircoloBonomoMisc(Stato& s);
// Runs the split of the current mode.
void ricircoloBonomo(Stato& s);
void avvisiRicircoloBonomo(Stato& s);

void dimensionaBonomoBOD(Stato& s);
void ricircoloBOD(Stato& s);

// True when the effluent holds at least as much nitrogen as the influent.
bool nienteAzotoDaRimuovere(const ValoriLavoro& v);

}  // namespace depuris
