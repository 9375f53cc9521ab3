#pragma once

// What the check adds to a design, and where it is kept: with the project
// (its block, keys "verifica.…", docs/formato-progetto.md), so that the
// window, the command line and the report check the same file alike; and in
// the user's settings, which only give a new project its values.

#include <optional>
#include <string>
#include <vector>

#include "core/Variabili.h"
#include "studies/VerificaSimulazione.h"

namespace depuris {

// The options of the project on screen: its block's, the program's defaults
// (OpzioniVerifica{}) for what the block does not hold. A value of the block
// that does not read is left at its default and named in `avvisi`.
struct OpzioniProgetto {
    OpzioniVerifica opzioni;
    std::vector<std::string> avvisi;
};
OpzioniProgetto opzioniVerificaProgetto(const Stato& s);
// The options into the project's block; a value equal to the program's
// default is left out, so a project with the defaults keeps an empty block.
void impostaOpzioniVerificaProgetto(Stato& s, const OpzioniVerifica& o);
// The options that differ from the program's defaults, as the window names
// them: "Rapporto COD/BOD5 dell'influente 2,2 (predefinito 1,97)".
std::vector<std::string> differenzeDaiPredefiniti(const OpzioniVerifica& o, const std::string& separatore);

// The user's own defaults for a new project, if the user saved some.
std::optional<OpzioniVerifica> opzioniVerificaUtente(const Stato& s);
void salvaOpzioniVerificaUtente(Stato& s, const OpzioniVerifica& o);
// A new project (the start, "Dati di default") takes the user's defaults,
// when there are any, in place of what its file holds.
void applicaPredefinitiUtente(Stato& s);

// The characterisation of a JSON object with the keys of --verifica's output
// ("caratterizzazione": {"COD_BOD5": …, …}), over `base`: an unknown key or a
// value that is not a number is refused with an Italian line (ErroreVerifica).
Caratterizzazione caratterizzazioneDaJson(const nlohmann::json& j, const Caratterizzazione& base);

}  // namespace depuris
