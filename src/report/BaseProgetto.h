#pragma once

// What a reviewer needs to reproduce a design and to check it, as the
// report prints it: the basis of each method (the inputs, choices and
// constants it was designed with, as the windows hold them after the last
// recalculation), each method's results as its tab shows them with what
// follows from them (retention times, the air flow), and the warnings in
// force. Labelled lines, typed by the report (Stampe).

#include <string>
#include <vector>

#include "core/Schemi.h"
#include "core/Variabili.h"
#include "studies/ImpiantoProgetto.h"

namespace depuris {

// One line: "Temperatura (°C): 12.0", or a method constant as its window
// names it, "Vd,20 = 0.004 kgNO3/(kgSS*ora) – Velocità di denitrificazione
// a 20°C".
struct VoceRelazione {
    std::string etichetta;  // the caption with its unit; a constant's symbol
    std::string valore;     // as the field holds it
    bool costante = false;
    std::string unita, descrizione;  // a constant's
};

// A method's lines under its name, or the scheme's own lines (no name).
struct GruppoRelazione {
    std::string titolo;
    std::vector<VoceRelazione> voci;
};

// The basis of a scheme: its own inputs (flow, qualities, temperature,
// solids, the discharge limits when a preset matches) and then, for each of
// the methods given, what that method alone reads (its plant inputs, the
// sludge production, the recirculation mode, the aeration, its constants).
std::vector<GruppoRelazione> baseProgetto(Stato& s, SchemaImpianto schema, const std::vector<MetodoVerifica>& metodi);

// Every result of a method's tab, caption, unit and text as shown, then the
// retention times of its tanks at the mean flow where the tab has none and
// the air flow for its oxygen demand where it states one.
std::vector<VoceRelazione> risultatiMetodo(Stato& s, MetodoVerifica m);

// The warnings of a scheme's boxes as they stand, each box with its messages.
struct AvvisiRelazione {
    std::string fonte;  // "Progetto", "Ricircoli Bonomo (EPA)", ...
    std::vector<std::string> messaggi;
};
std::vector<AvvisiRelazione> avvisiInVigore(Stato& s, SchemaImpianto schema);

}  // namespace depuris
