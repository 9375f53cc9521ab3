#pragma once

// The window "Sedimentazione finale": the secondary clarifier of both
// methods of the scheme of the design window it was opened from, side by
// side: the inputs (kept with the project), the results per method, the
// warnings and the state-point diagram. While it is shown it follows every
// recalculation of its scheme; a recalculation that moved nothing it reads
// costs a comparison.

#include <array>

#include "core/Schemi.h"
#include "core/Variabili.h"
#include "studies/SedimentatoreProgetto.h"

namespace depuris {

// What the window holds besides its controls: what the diagram draws.
struct DatiSedimentatore : Campi {
    static constexpr IdFinestra kFinestra = IdFinestra::frmSedimentatore;
    SchemaImpianto schema = SchemaImpianto::nd;
    IngressiSedimentatore ingressi;
    std::array<SedimentatoreMetodo, 2> metodi;
    // What the results shown were worked out from; nothing is redone while
    // it stays the same.
    BloccoProgetto bloccoLetto;
    std::array<CaricoSedimentatore, 2> carichi;
    std::array<std::string, 2> errori;
    bool mostrato = false;
    // The result cells of each row (both methods) and its caption, found once.
    std::array<std::array<Controllo*, 2>, kRigheSedimentatore> celle{};
    std::array<Controllo*, kRigheSedimentatore> grandezze{};
    bool scriveIngressi = false;  // the input fields are being filled: their edits wait
    long aggiornamenti = 0;       // results worked out again (tests, benchmarks)
};

// Opens the window on the scheme of a design window; opened from the other
// design window it turns to that one's scheme.
void apriSedimentatore(Stato& s, SchemaImpianto schema);
// The window, loaded and not shown, with the results of a scheme: what the
// command line prints of it.
Finestra& calcolaSedimentatore(Stato& s, SchemaImpianto schema);

}  // namespace depuris
