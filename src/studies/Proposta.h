#pragma once

// What each design needs, found by simulation: for every method, the same
// plant as the check builds it, its mixed liquor held at the design's X (the
// wastage found so that the tanks' mean solids equal X, as a designer fixes a
// plant), and the smallest volumes at which the simulated effluent meets
// every target reduced by a margin. docs/simulazione.md states the search.

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "studies/VerificaSimulazione.h"

namespace depuris {

// The most the internal recirculation may grow to when the nitrate needs it,
// as a multiple of the daily flow: the usual ceiling of mixed-liquor pumps.
inline constexpr double kRicircoloInternoMassimo = 5;
// The volumes are searched between a tenth and ten times the method's.
inline constexpr double kFattoreVolumeMassimo = 10;
// Bisection ends when the smallest volume that meets and the largest that
// does not are within this fraction of each other.
inline constexpr double kTolleranzaVolume = 0.01;

struct PropostaMetodo {
    MetodoVerifica metodo = MetodoVerifica::bonomoND;
    // False when no plant within the bounds meets a target; `motivo` says
    // which and why.
    bool possibile = false;
    Frase motivo;
    simulazione::Impianto impianto;  // the proposal's plant, as --simula takes it
    std::optional<simulazione::RisultatoStazionario> risultato;
    double volumeAnossico = 0, volumeAerato = 0;      // m³ (anoxic 0 in the carbon-only scheme)
    double rapportoAnossico = 0, rapportoAerato = 0;  // to the method's volumes
    // The target that set each volume ("" when none binds down to the bound).
    std::string limitanteAnossico, limitanteAerato;
    double ricircoloInterno = 0;                       // m³/d
    double etaFango = 0, etaAerobica = 0, spurgo = 0;  // d, d, m³/d
    // The effluent, mixed liquor, oxygen and sludge at the proposal, with the
    // verdicts against the targets themselves.
    std::vector<RigaConfronto> confronto;
    std::optional<double> ariaMedia;  // m³/h for the steady state's oxygen, by the design's air-flow parameters
    // The week's worst day, when the proposal was sized on it.
    bool sullaSettimana = false;
    int stazionari = 0;  // steady states the search took
    int settimane = 0;   // weeks it ran, when it sized on the week
    Frase frase;         // one sentence for the engineer
};

// The proposals of both methods of a check (also of a method whose plant did
// not settle at the method's own sludge age: the proposal holds X).
// `partenze`, when given, are the warm starts of the two searches, replaced
// by their last steady states; `precedenti`, the last edit's proposals,
// where the searches start from.
std::array<std::optional<PropostaMetodo>, 2> proponi(
    const RisultatoVerifica& v, std::array<simulazione::StatoImpianto, 2>* partenze = nullptr,
    const std::array<std::optional<PropostaMetodo>, 2>* precedenti = nullptr);

// One line of the proposal beside its method: the method's plant (its design
// volumes, its simulated steady state) and the proposal's, with their ratio
// where a size is compared, and the verdict of an effluent quantity.
struct RigaProposta {
    std::string grandezza, unita;
    std::optional<double> metodo;
    double proposta = 0;
    std::optional<double> rapporto;  // proposal / method
    EsitoConfronto esito = EsitoConfronto::confronto;
};
std::vector<RigaProposta> righeProposta(const VerificaMetodo& m, const PropostaMetodo& p);

// The check's result with each method's plant replaced by its proposal's
// (a method without one keeps no steady state): what the week runs.
RisultatoVerifica verificaDelleProposte(const RisultatoVerifica& v,
                                        const std::array<std::optional<PropostaMetodo>, 2>& proposte);

// {"esito": "ok"|"impossibile", "motivo", "impianto", "risultato", "volumi",
// "rapporti", "limitante", "frase", ...}
nlohmann::json propostaJson(const PropostaMetodo& p);
// As a table beside the method, then its sentence, numbers with the given
// decimal mark.
std::string propostaTesto(const VerificaMetodo& m, const PropostaMetodo& p, const std::string& separatore);
// "× 1,43"
std::string testoRapporto(double rapporto, const std::string& separatore);

}  // namespace depuris
