#pragma once

// The plant a design becomes when it is run through the process simulation:
// the influent turned into the model's components by an editable
// characterisation, the design values of one method read from the state (and
// named in Italian when one is missing), and the plant file the simulation
// takes. Nothing here runs the simulation: the values read are plain data, so
// that a check can run away from the state that gave them.

#include <array>
#include <nlohmann/json.hpp>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>

#include "core/Schemi.h"
#include "core/Variabili.h"
#include "simulation/Simulazione.h"

namespace depuris {

// A check that cannot be set up: one Italian line naming the value or the
// ratio at fault.
struct ErroreVerifica : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// How BOD5, TKN and nitrate of the design become the 13 components of the
// influent. The COD is BOD5 times CODsuBOD, split by fractions; XS takes what
// the other fractions leave. The nitrogen bound in XBH and XI follows from
// their COD and the model's iXB and iXP; what TKN leaves beyond it is split
// among SNH, SND and XND, XND taking the rest. Alkalinity as it stands.
struct Caratterizzazione {
    double CODsuBOD = 0;
    double fSI = 0, fSS = 0, fXI = 0, fXBH = 0;  // of the COD
    double fSNH = 0, fSND = 0;                   // of the TKN not bound in biomass or inert matter
    double SALK = 0;                             // mol/m³

    // The proportions of the benchmark's constant influent (docs/simulazione.md).
    static Caratterizzazione predefinita();
    friend bool operator==(const Caratterizzazione&, const Caratterizzazione&) = default;
};

// One editable ratio: its key (settings, JSON), its caption, its unit.
struct VoceCaratterizzazione {
    const char* chiave;
    const char* didascalia;
    const char* unita;
    double Caratterizzazione::*valore;
};
std::span<const VoceCaratterizzazione> vociCaratterizzazione();
// A ratio as the window and the report show it: four significant digits at
// most, as such ratios are known; the options keep the whole value.
std::string testoCaratterizzazione(double valore, const Regionale& reg);

// The influent components for the design's BOD5, TKN and nitrate (mg/l).
// Throws ErroreVerifica naming the ratio (or the TKN) that would make a
// component negative.
simulazione::Concentrazioni influenteDaProgetto(double BOD5, double TKN, double NO3, const Caratterizzazione& c,
                                                const simulazione::ParametriASM1& p = {});

// The four methods the check runs, two per scheme.
enum class MetodoVerifica { bonomoND, vismara, bonomoBOD, masotti };
std::array<MetodoVerifica, 2> metodiVerifica(SchemaImpianto schema);
const char* nomeMetodo(MetodoVerifica m);    // "Bonomo (EPA)", "Vismara (1998)", "Bonomo", "Masotti"
const char* chiaveMetodo(MetodoVerifica m);  // "bonomo", "vismara", "bonomo", "masotti"

// What one method's plant is built from and checked against, in the design's
// units: flows of the recirculation windows in m³/h, X in kg/m³.
struct DatiProgettoVerifica {
    SchemaImpianto schema = SchemaImpianto::nd;
    MetodoVerifica metodo = MetodoVerifica::bonomoND;
    double Qd = 0, T = 0, SSout = 0, X = 0;
    double KpQ = 1;  // the flow's peak coefficient: the week's daily profile
    double OD = 0;  // pre-denitrification only: the carbon-only scheme takes the check's setting
    double BODin = 0, TKNin = 0, NO3in = 0;
    double Vden = 0;  // 0 in the carbon-only scheme
    double Vaer = 0;  // nitrification or oxidation volume
    double Qr1 = 0, Qr2 = 0, QricEff = 0;
    double etaFango = 0;
    // Effluent targets (totals, as entered); the carbon-only scheme has no nitrogen ones.
    double BODoutTot = 0;
    std::optional<double> TKNoutTot, NO3outTot;
    // What the method states, where it states it.
    std::optional<double> ossigeno, fango;  // kg O₂/d, kg SS/d
    // The aeration as the air-flow calculator states it (its α and
    // efficiency; none when not given), for the air of the week's peak.
    double alfaAria = 0, rendAerazione = 0, salinita = 0, quota = 0;
    double ODaria = 0;  // mg/l the blowers hold, as the calculator takes it
    // The secondary clarifier the design sized for this method
    // (studies/SedimentatoreProgetto): its surface and side water depth, the
    // SVI its settling comes from, the return sludge's solids; `sedimentatore`
    // says why there is none.
    double areaSedimentatore = 0, altezzaSedimentatore = 0, SVI = 0, Xr = 0;
    std::string sedimentatore;
};

// The design values of both methods of a scheme as the state holds them after
// its last recalculation. Throws ErroreVerifica naming the first value that
// is missing, not a number or not positive where it must be, or saying that
// the last recalculation stopped early.
std::array<DatiProgettoVerifica, 2> datiProgettoVerifica(Stato& s, SchemaImpianto schema);

// What the check adds to the design.
struct OpzioniVerifica {
    Caratterizzazione caratterizzazione = Caratterizzazione::predefinita();
    int aerobiche = 3;        // aerated tanks in series, 1..6
    double odCarbonio = 2.0;  // g O₂/m³ in the carbon-only scheme's tanks
    // The ideal settler, letting out the design's effluent solids, instead of
    // the layered one the design's clarifier makes.
    bool sedimentatoreIdeale = false;
    // The proposal by simulation: each target reduced by this fraction, and
    // whether it sizes on the week's worst day instead of the steady state.
    double margine = 0.2;
    bool propostaSettimana = false;
    friend bool operator==(const OpzioniVerifica&, const OpzioniVerifica&) = default;
};
inline constexpr int kMinimoAerobiche = 1, kMassimoAerobiche = 6;

// The plant of one method, the wastage given by the sludge age; the
// simulation's own checks of a plant (simulazione::verificaImpianto) are
// still to run. Throws ErroreVerifica (a characterisation that does not fit,
// a tank count out of range).
simulazione::Impianto impiantoDaProgetto(const DatiProgettoVerifica& d, const OpzioniVerifica& o);

// The layered settler of a clarifier: the benchmark's, with the surface and
// depth given and the settling of Vesilind's parameters from the SVI. For
// concentrations well above the smallest that settles (fns·Xf), the
// double-exponential velocity of Takács et al. (1991, Water Research 25(10),
// 1263-1271) is v0·e^(−rh·X), their hindered-settling term: v0 = Vesilind's
// v0 (m/h × 24), rh = Vesilind's k (l/g = m³/kg, / 1000 for m³/g); the
// flocculent term (rp), fns, v0max, Xt and the ten layers stay the benchmark's.
simulazione::SedimentatoreTakacs sedimentatoreStrati(double area, double altezza, double SVI);

// The characterisation as JSON, one key per ratio.
nlohmann::json caratterizzazioneJson(const Caratterizzazione& c);

}  // namespace depuris
