// Recirculation window of the Vismara sizing.

#include "windows/Finestre.h"
#include "methods/RicircoliND.h"

namespace depuris {

void costruisci_frmGestRicV(Stato& s, Finestra& f) { costruisciFinestraRicircolo(s, f, kRicircoloVismara); }

}  // namespace depuris
