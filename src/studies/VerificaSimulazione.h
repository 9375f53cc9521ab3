#pragma once

// The check of a design by simulation: the plant of each method of a scheme
// run to its steady state, and the rows that set what it gives beside what
// the design states: the effluent against the targets, the mixed liquor
// against X, the oxygen, the sludge and the sludge age against the method's.

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "studies/ImpiantoProgetto.h"

namespace depuris {

enum class EsitoConfronto {
    entro,     // within the design's target
    oltre,     // over it
    confronto  // no target: the two values side by side
};
// "ok", "superato", "confronto", as the JSON writes it.
const char* chiaveEsito(EsitoConfronto e);

struct RigaConfronto {
    std::string grandezza;  // "BOD5 dell'effluente"
    std::string unita;      // "mg/l"
    std::optional<double> progetto;
    double simulato = 0;
    EsitoConfronto esito = EsitoConfronto::confronto;
};

struct VerificaMetodo {
    MetodoVerifica metodo = MetodoVerifica::bonomoND;
    DatiProgettoVerifica dati;
    simulazione::Impianto impianto;  // the plant of the method's design
    // Set when the simulation reached its steady state; `errore` otherwise.
    std::optional<simulazione::RisultatoStazionario> risultato;
    nlohmann::json risultatoJson;
    std::vector<RigaConfronto> confronto;
    std::string errore;
};

struct RisultatoVerifica {
    SchemaImpianto schema = SchemaImpianto::nd;
    OpzioniVerifica opzioni;
    std::array<VerificaMetodo, 2> metodi;
};

// The comparison rows of one method's steady state.
std::vector<RigaConfronto> confrontoVerifica(const DatiProgettoVerifica& d, const simulazione::Impianto& impianto,
                                             const simulazione::Istantanea& r);

// Both methods of the design values read from a state. A method whose plant
// does not converge carries its error; the other still runs. `partenze`, when
// given, are the warm starts of the two methods, replaced by the new steady
// states. Throws ErroreVerifica when the options cannot make a plant.
RisultatoVerifica eseguiVerifica(const std::array<DatiProgettoVerifica, 2>& dati, const OpzioniVerifica& o,
                                 std::array<simulazione::StatoImpianto, 2>* partenze = nullptr);

// {"schema", "caratterizzazione", "metodi": {"bonomo": {"impianto", "risultato", "confronto"}, ...}},
// each "impianto" the plant file as --simula reads it.
nlohmann::json verificaJson(const RisultatoVerifica& r);
// A readable Italian table per method, numbers with the given decimal mark.
std::string verificaTesto(const RisultatoVerifica& r, const std::string& separatore);
// A number as the check shows it: fewer decimals as it grows.
std::string numeroVerifica(double x, const std::string& separatore);

}  // namespace depuris
