// Recirculation window of the Bonomo nitrification-denitrification sizing.

#include "windows/Finestre.h"
#include "methods/RicircoliND.h"

namespace depuris {

void costruisci_frmGestRicB(Stato& s, Finestra& f) { costruisciFinestraRicircolo(s, f, kRicircoloBonomo); }

}  // namespace depuris
