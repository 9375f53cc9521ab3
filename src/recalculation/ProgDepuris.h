#pragma once

// The two recalculation drivers and the change cascades of the two design
// windows: what an edit of an input does, how concentration and load fields
// keep each other in step, and the switches between the two schemes.

#include <string>
#include <string_view>

#include "core/Errori.h"
#include "core/Variabili.h"

namespace depuris {

// Recalculates the nitrification-denitrification scheme. Errors propagate;
// why it stopped early, if it did, is kept in s.interruzioneND.
void ricalcolaND(Stato& s);
// Recalculates the carbon-only scheme, likewise (s.interruzioneBOD).
void ricalcolaBOD(Stato& s);
// The same, ending silently on any failure once it is recorded: what a
// handler that absorbs every error calls.
void ricalcolaNDSilenzioso(Stato& s);
void ricalcolaBODSilenzioso(Stato& s);

// The concentration/load coupling of a design window: `ppm` reacts to an edit
// of the concentration field, `carico` to an edit of the load field. Both end
// silently on any failure.
void ppm(Stato& s, IdFinestra id, Controllo& concentrazione, Controllo& carico);
void carico(Stato& s, IdFinestra id, Controllo& concentrazione, Controllo& carico);
void ppm(Stato& s, IdFinestra id, std::string_view concentrazione, std::string_view carico);
void carico(Stato& s, IdFinestra id, std::string_view concentrazione, std::string_view carico);

// Change handlers of the design windows, by role.
void cambioPortataND(Stato& s);
void cambioParametroND(Stato& s, std::string_view campo);
void cambioPortataBOD(Stato& s);
void cambioParametroBOD(Stato& s, std::string_view campo);

// Scheme switches (menus of the two design windows).
void passaARimozioneBOD(Stato& s);
void passaAPredenitrificazione(Stato& s);
// The copies of a switch alone, both windows staying as they are shown: the
// file commands of the carbon-only window act on the project the main window
// holds, so a save first brings the carbon-only inputs over and an opened
// project is brought back.
void copiaInRimozioneBOD(Stato& s);
void copiaInPredenitrificazione(Stato& s);

// Brings both schemes up to date for what prints them both: the scheme on
// screen is recalculated from its inputs, the other from the inputs it would
// get on a switch, and nothing on screen changes.
void aggiornaSchemi(Stato& s);

// What tells the engineer that the results of a scheme (frmProgND or
// frmProgBOD) are not a sound design of its inputs; empty when they are.
// "Calcolo non completato: " and why, when the last recalculation stopped early.
std::string testoInterruzione(const Stato& s, IdFinestra schema);
// The results of the last completed design outside their method's range,
// by caption and method.
std::string testoFuoriCampo(Stato& s, IdFinestra schema);

}  // namespace depuris
