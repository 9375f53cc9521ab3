// Recirculation window of the Bonomo nitrification-denitrification sizing.

#include "core/finestre/Finestre.h"
#include "core/finestre/RicircoliND.h"

namespace depuris {

void costruisci_frmGestRicB(Stato& s, Finestra& f) { costruisciFinestraRicircolo(s, f, kRicircoloBonomo); }

}  // namespace depuris
