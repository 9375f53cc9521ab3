#pragma once

// Where the ratios of the characterisation, the tank count and the oxygen of
// the carbon-only tanks are kept for the user between windows and runs: the
// user's settings, through the platform. The check window edits them; the
// report and the command line run the check with them.

#include "core/Variabili.h"
#include "studies/VerificaSimulazione.h"

namespace depuris {

OpzioniVerifica opzioniVerificaUtente(const Stato& s);
void salvaOpzioniVerificaUtente(Stato& s, const OpzioniVerifica& o);

}  // namespace depuris
