#pragma once

// The process simulation of a plant: activated sludge (ASM1) in completely
// mixed tanks in series, a secondary settler, recirculations and wastage.
// A plant is read from its JSON file (or built in code and checked), then its
// steady state and its response to a varying influent are computed.
// Nothing here knows about windows or the design; nothing outside knows about
// the numerical solver.

#include <array>
#include <atomic>
#include <functional>
#include <iosfwd>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace depuris::simulazione {

// The 13 ASM1 components, in the model's order: g/m³ as COD, as N or as O₂;
// alkalinity in mol/m³.
enum Componente : int { SI, SS, XI, XS, XBH, XBA, XP, SO, SNO, SNH, SND, XND, SALK };
inline constexpr int kComponenti = 13;
using Concentrazioni = std::array<double, kComponenti>;
// "SI", "SS", ... as the plant file and the results name them.
extern const std::array<const char*, kComponenti> kNomiComponenti;

// The model's parameters at 15 °C, the benchmark's values as defaults.
struct ParametriASM1 {
    double YA = 0.24, YH = 0.67, fP = 0.08, iXB = 0.08, iXP = 0.06;
    double muH = 4.0, KS = 10.0, KOH = 0.2, KNO = 0.5, bH = 0.3, etag = 0.8, etah = 0.8, kh = 3.0, KX = 0.1;
    double muA = 0.5, KNH = 1.0, bA = 0.05, KOA = 0.4, ka = 0.05;
};

// Temperature correction k(T) = k(15 °C)·exp(θ·(T − 15)), θ in 1/°C; the
// defaults are the benchmark's (Asm1.cpp), KX's 0: it does not change.
struct CoefficientiTemperatura {
    double muH, bH, kh, KX, muA, bA, ka;
    static CoefficientiTemperatura predefiniti();
};

struct Vasca {
    double volume = 0;          // m³
    std::optional<double> kla;  // 1/d at 15 °C; with the saturation, follows the temperature (Asm1.cpp)
    std::optional<double> od;   // g O₂/m³ held by the aeration (exactly one of kla, od)
};

// The layered settler with the double-exponential settling velocity.
struct SedimentatoreTakacs {
    double area = 1500, altezza = 4;  // m², m
    int strati = 10;
    int strato_alimentazione = 6;  // 1-based, counted from the bottom layer up, as the benchmark numbers them
    double v0max = 250, v0 = 474;  // m/d
    double rh = 0.000576, rp = 0.00286, fns = 0.00228;
    double Xt = 3000;  // g SS/m³
};

// Every particulate goes to the underflow except a stated effluent SS.
struct SedimentatoreIdeale {
    double SST_effluente = 12.5;  // g SS/m³
};

struct Influente {
    double Q = 0;  // m³/d
    Concentrazioni c{};
};

struct Impianto {
    double temperatura = 15;  // °C
    ParametriASM1 parametri;
    CoefficientiTemperatura theta = CoefficientiTemperatura::predefiniti();
    Influente influente;
    std::vector<Vasca> vasche;
    int ricircolo_interno_da = 0;     // 1-based tank the internal recirculation leaves; 0: none
    double ricircolo_interno = 0;     // m³/d, to tank 1
    double ricircolo_fanghi = 0;      // m³/d, settler underflow to tank 1
    double ricircolo_effluente = 0;   // m³/d, clarified effluent to tank 1
    std::optional<double> spurgo;     // m³/d from the underflow, or
    std::optional<double> eta_fango;  // d, the sludge age the wastage flow holds
    std::variant<SedimentatoreTakacs, SedimentatoreIdeale> sedimentatore = SedimentatoreTakacs{};
};

// The physical range of a plant (docs/simulazione.md says why): what lies
// outside is refused by name before any solver starts.
inline constexpr int kMassimoVasche = 20;
inline constexpr double kMinimoVolume = 1e-3, kMassimoVolume = 1e6;    // m³: a laboratory litre to the largest tanks
inline constexpr double kMassimaPortata = 1e8;                          // m³/d, the influent and every flow
inline constexpr double kMassimaConcentrazione = 1e6;                  // g/m³: the density of water
inline constexpr double kMassimoKla = 1e4;                             // 1/d
inline constexpr double kMassimoParametro = 1e4;                       // any ASM1 parameter, in its unit
inline constexpr double kMassimaEtaFango = 1e4;                        // d
// The dynamics span at most ten years.
inline constexpr double kMassimiGiorniDinamica = 3650;

// A plant that cannot be simulated: what() is one Italian line naming the key,
// e.g. "vasche[2].volume: deve essere un numero positivo".
struct ErroreImpianto : std::runtime_error {
    using std::runtime_error::runtime_error;
};
// The solver did not reach a result (what(): Italian, says why), also when a
// run would take more work than any plant within the range above needs.
struct ErroreConvergenza : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// The plant file, as text or as parsed JSON. Unknown keys are refused.
Impianto leggiImpianto(std::string_view testo);
Impianto impiantoDaJson(const nlohmann::json& j);
// The same checks for a plant built in code.
void verificaImpianto(const Impianto& impianto);
// The plant as its file states it (every key written, parameters included).
nlohmann::json impiantoJson(const Impianto& impianto);

// A stream with its flow and the derived quantities, the benchmark's definitions.
struct Corrente {
    double Q = 0;  // m³/d
    Concentrazioni c{};
};
double SST(const Concentrazioni& c);  // 0.75·(XS+XI+XBH+XBA+XP)
double COD(const Concentrazioni& c);
double BOD5(const Concentrazioni& c, const ParametriASM1& p);
double TKN(const Concentrazioni& c, const ParametriASM1& p);
double TN(const Concentrazioni& c, const ParametriASM1& p);

struct Portate {
    double influente = 0, ricircolo_interno = 0, ricircolo_fanghi = 0, ricircolo_effluente = 0, spurgo = 0,
           effluente = 0;
};

// Every state the solver holds, for a warm start of the next run of a plant
// with the same tanks and settler (a different plant ignores it).
struct StatoImpianto {
    std::vector<double> y;
    std::string forma;  // which plants it fits
};

// The steady state was reached, but no wastage holds the sludge age asked
// for (the settler loses more solids with the effluent than that age
// wastes). `stato` is the state reached, a start for a plant near this one.
struct ErroreEtaFango : ErroreConvergenza {
    ErroreEtaFango(const std::string& motivo, StatoImpianto s) : ErroreConvergenza(motivo), stato(std::move(s)) {}
    StatoImpianto stato;
};

// The plant at one moment: what a steady state reports, and each sample of
// the dynamics.
struct Istantanea {
    std::vector<Concentrazioni> vasche;
    Corrente effluente, sottoflusso;
    Portate portate;
    double eta_fango = 0;        // d, SS in the tanks / SS leaving per day (wastage + effluent)
    double ossigeno = 0;         // kg O₂/d transferred
    double fango_prodotto = 0;   // kg SS/d wasted
    std::vector<double> strati;  // layered settler: SS from the top layer down
};

struct RisultatoStazionario : Istantanea {
    StatoImpianto stato;
};

// Tolerances of the steady state: relative change over the integration, then
// the scaled residual of the Newton polish.
struct OpzioniStazionario {
    double tolleranza = 1e-10;
    // Evaluations of the plant's equations allowed; 0: the bound every run
    // has (docs/simulazione.md), which ends it with ErroreConvergenza.
    long limite_lavoro = 0;
};

// The steady state at constant influent; `partenza`, if it fits, is the
// starting point (an earlier result of a nearby plant). Throws ErroreImpianto,
// ErroreConvergenza. No concentration in the result is negative.
RisultatoStazionario statoStazionario(const Impianto& impianto, const StatoImpianto* partenza = nullptr,
                                      const OpzioniStazionario& opzioni = {});

// The output JSON of a steady state (or of any moment).
nlohmann::json risultatoJson(const Impianto& impianto, const Istantanea& r);

// The influent of the dynamics: samples in time, interpolated linearly.
struct CampioneInfluente {
    double t = 0;  // d
    double Q = 0;  // m³/d
    Concentrazioni c{};
    // °C; while the influent states it the whole plant is at that
    // temperature, otherwise at the plant's.
    std::optional<double> temperatura = std::nullopt;
};
// The benchmark's whitespace-separated files, no header: 15 columns (t, the
// 13 components, Q) or 16 and more (t, the 13 components, TSS, Q, then from
// the 17th the temperature, °C, 0 to 40, and ignored ones). Throws
// ErroreImpianto naming the line.
std::vector<CampioneInfluente> leggiInfluente(std::istream& in);

struct Campione : Istantanea {
    double t = 0;
};

struct OpzioniDinamica {
    double giorni = 14;              // simulated from the first sample's time
    double passo_uscita = 1.0 / 96;  // d between samples of the series
    double giorni_media = 7;         // the last days averaged
    // Called after each sample with the fraction done (0..1); from the
    // simulating thread.
    std::function<void(double frazione)> progresso;
    // Read between steps; when it turns true the run stops, marked cancelled.
    const std::atomic<bool>* annulla = nullptr;
    // Called with each sample, in order, from the simulating thread; with
    // conservaSerie false the samples are not kept in the result, so that a
    // long run needs no memory for its series.
    std::function<void(const Campione&)> suCampione;
    bool conservaSerie = true;
    // As OpzioniStazionario::limite_lavoro (0: the bound for this span).
    long limite_lavoro = 0;
};

struct RisultatoDinamica {
    std::vector<Campione> serie;  // from the start, every passo_uscita (when kept)
    double giorni = 0;            // simulated, to the last sample
    bool annullata = false;
    // Effluent averaged over the last giorni_media days, weighted by its flow
    // (Q: the mean flow).
    Corrente media_effluente;
    StatoImpianto stato;  // at the end
};

// The dynamics from `partenza` (normally the steady state), over at least
// one output step and at most kMassimiGiorniDinamica days. Throws
// ErroreImpianto (a span out of range; an influent not usable: times not
// increasing, values out of the plant's range, a flow not above the fixed
// wastage, the sample named), ErroreConvergenza.
RisultatoDinamica simulaDinamica(const Impianto& impianto, const StatoImpianto& partenza,
                                 const std::vector<CampioneInfluente>& influente, const OpzioniDinamica& opzioni);

// The output JSON of the dynamics: the averages ("media_effluente") with the
// derived quantities.
nlohmann::json dinamicaJson(const Impianto& impianto, const RisultatoDinamica& r);

}  // namespace depuris::simulazione
