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
    entro,            // within the design's target
    oltre,            // over it
    imposto,          // held by the simulation itself: no verdict
    inTolleranza,     // beside a design value, within the tolerance
    fuoriTolleranza,  // beside a design value, further from it
    confronto         // the two values side by side, nothing to say
};
// As the JSON writes it: "ok", "superato", "imposto", "in_tolleranza",
// "fuori_tolleranza", "confronto".
const char* chiaveEsito(EsitoConfronto e);
// As the window, the command line, the report and the guide say it: "ok",
// "oltre il limite", "imposto", "entro il 15 %", "oltre il 15 %", "".
std::string testoEsito(EsitoConfronto e);

// How far a simulated mixed liquor, sludge or oxygen may lie from the
// method's value before it is flagged: a sixth either way is what the
// methods' own empirical coefficients spread over.
inline constexpr double kTolleranzaConfronto = 0.15;

// A sentence with numbers, shown with the decimal mark of whoever shows it:
// each "{}" of `modello` takes the next number (numeroVerifica), each "{2}"
// the next with two decimals, each "{=}" the next as given (to six digits).
struct Frase {
    std::string modello;
    std::vector<double> numeri;
    std::string testo(const std::string& separatore) const;
    bool empty() const { return modello.empty(); }
};

struct RigaConfronto {
    std::string grandezza;  // "BOD5 dell'effluente"
    std::string unita;      // "mg/l"
    std::optional<double> progetto;
    double simulato = 0;
    EsitoConfronto esito = EsitoConfronto::confronto;
    // Why a target is missed or a value lies beyond the tolerance, as the
    // simulation shows it; empty otherwise.
    Frase causa;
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
    // What holds for both methods: the temperature outside the constants'
    // range, a characterisation outside the usual one.
    std::vector<Frase> note;
};

// What the simulation imposes rather than computes, in one line: the sludge
// age (the wastage holds the method's) and, with the ideal settler, the
// effluent's suspended solids.
std::string testoImposti(const RisultatoVerifica& r);

// The volume of all the tanks, m³.
double volumeTotale(const simulazione::Impianto& impianto);
// The tanks' mean suspended solids (kg/m³), weighted by their volumes: the
// design's X is one value for them all.
double solidiMedi(const simulazione::Impianto& p, const simulazione::Istantanea& r);

// The height of the sludge blanket of a layered settler above its floor (m):
// the top of the layers, from the bottom up, that hold more solids than the
// mixed liquor fed (g/m³), linear between the middles of the layers; 0 when
// the bottom layer holds less. `strati` from the top layer down, as the
// simulation lists them.
double altezzaLettoFango(const simulazione::SedimentatoreTakacs& t, const std::vector<double>& strati,
                         double alimento);
// The height of the feed's inlet above the floor: the bottom of the feed layer.
double quotaAlimentazione(const simulazione::SedimentatoreTakacs& t);

// The comparison rows of one method's steady state, each verdict with its cause.
std::vector<RigaConfronto> confrontoVerifica(const DatiProgettoVerifica& d, const simulazione::Impianto& impianto,
                                             const simulazione::Istantanea& r);

// The temperatures within which the model's constants hold: the rates pass
// through their published values at 10 and 15 °C, the ASM1 task group's
// tables span 10 to 20 °C; beyond, the law is extrapolated.
inline constexpr double kTemperaturaMinimaTaratura = 10, kTemperaturaMassimaTaratura = 20;
// The usual COD/BOD5 of raw municipal wastewater: BOD/COD 0.3 to 0.8
// (Metcalf & Eddy, Wastewater Engineering, table "comparison of ratios of
// various parameters used to characterize wastewater"), COD/BOD5 1.25 to 3.33.
inline constexpr double kCODsuBODMinimo = 1.25, kCODsuBODMassimo = 1 / 0.3;

// Both methods of the design values read from a state. A method whose plant
// does not converge carries its error; the other still runs. `partenze`, when
// given, are the warm starts of the two methods, replaced by the new steady
// states. Throws ErroreVerifica when the options cannot make a plant (a
// COD/BOD5 below 1 among them).
RisultatoVerifica eseguiVerifica(const std::array<DatiProgettoVerifica, 2>& dati, const OpzioniVerifica& o,
                                 std::array<simulazione::StatoImpianto, 2>* partenze = nullptr);

// {"schema", "caratterizzazione", "metodi": {"bonomo": {"impianto", "risultato", "confronto"}, ...}},
// each "impianto" the plant file as --simula reads it.
nlohmann::json verificaJson(const RisultatoVerifica& r);
// The causes of one method's verdicts, one line each: "TKN dell'effluente
// oltre il limite. Nitrificazione: …".
std::vector<std::string> causeVerifica(const VerificaMetodo& m, const std::string& separatore);
// A readable Italian table per method, numbers with the given decimal mark.
std::string verificaTesto(const RisultatoVerifica& r, const std::string& separatore);
// A number with n decimals and the given decimal mark; a tiny negative
// rounding error is not shown as "-0".
std::string decimali(double x, int n, const std::string& separatore);
// A number as the check shows it: fewer decimals as it grows.
std::string numeroVerifica(double x, const std::string& separatore);
// A text padded to a width in characters (not bytes), for the tables of the
// command line.
std::string aSinistra(const std::string& t, size_t larghezza);
std::string aDestra(const std::string& t, size_t larghezza);

}  // namespace depuris
