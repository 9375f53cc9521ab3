// Recirculation window of the Vismara sizing.

#include "core/finestre/Finestre.h"
#include "core/finestre/RicircoliND.h"

namespace depuris {

void costruisci_frmGestRicV(Stato& s, Finestra& f) { costruisciFinestraRicircolo(s, f, kRicircoloVismara); }

}  // namespace depuris
