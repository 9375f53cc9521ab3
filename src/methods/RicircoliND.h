#pragma once

// What the two methods of the nitrification-denitrification scheme share in
// their recirculation windows: where each keeps its state and which split it
// runs, the panels it fills and colours, and the check of an imposed inlet
// BOD. The windows themselves are built in windows/FinestraRicircoloND.cpp.

#include <functional>

#include "core/Variabili.h"

namespace depuris {

struct CampiRicircoloND;

// Where one method keeps its recirculation state.
struct StatoRicircoloND {
    IdFinestra finestra;
    double ValoriLavoro::*Qr1;
    double ValoriLavoro::*Qr2;
    double ValoriLavoro::*QricEff;
    double ValoriLavoro::*BODfisso;
    bool ValoriLavoro::*effluenteCalcolato;
    bool ValoriLavoro::*controlloBOD;
    bool ValoriLavoro::*Qr2Fisso;
    std::string ValoriLavoro::*NO3outRes;
    std::string ValoriLavoro::*BODinBioRes;
    void (*split)(Stato&);  // the split of the current mode
    bool memorizzaQr2;      // the sludge fields store what they show into Qr2
};
extern const StatoRicircoloND kRicircoloBonomo;
extern const StatoRicircoloND kRicircoloVismara;

// Fills both panels from the stored state and selects the option of the mode.
void preparaFinestraRicircolo(Stato& s, const StatoRicircoloND& m);
// Writes the sludge flow and the computed flow of the active panel, then its
// total as the sum of the flows as displayed; returns the total's field.
Controllo& scriviPannello(Stato& s, CampiRicircoloND& r, bool alto, bool effluenteCalcolato, double Qr2,
                          double calcolato);
// Colours of the panels when the upper (BOD control) or lower panel is active.
void coloraPannelli(Finestra& f, bool pannelloAlto);
// The BODfisso check on an edit of Text11: refuses a value outside
// [BODout, BODin] with its message, otherwise runs the split.
void controllaBODfisso(Stato& s, Finestra& f, const std::function<void()>& split);

}  // namespace depuris
