#pragma once

// A week of the checked plant under a daily flow profile: the dynamics from
// the steady state of the check, the influent's concentrations held and its
// flow varying over the day, and per quantity its flow-weighted mean,
// maximum, 95th percentile and hours over the design's target of that same
// quantity, as the steady state compares them.

#include <array>
#include <atomic>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "studies/VerificaSimulazione.h"

namespace depuris {

// The 24 hourly flows of a day as multiples of the mean: their mean is 1,
// the largest (from noon to one) is KpQ, none falls below a fifth. The shape is
// m + (KpQ − m)·((1 + cos(2π(h − 12.5)/24))/2)^k at the middle h of each hour,
// with the smallest k ≥ 1 that keeps the lowest hour m at or above 0.2.
// Throws ErroreVerifica for a KpQ below 1 or too large for such a day.
std::array<double, 24> profiloGiornaliero(double KpQ);

// The influent of the week: the hourly profile times Qd at the middle of each
// hour, linearly between them, the concentrations of `c` throughout.
std::vector<simulazione::CampioneInfluente> influenteSettimana(const simulazione::Concentrazioni& c, double Qd,
                                                               double KpQ, double giorni = 7);

struct SerieSettimana {
    std::string grandezza;  // "TKN dell'effluente"
    std::string unita = "mg/l";
    // The design's target of this very quantity (the TKN's for the TKN, none
    // for the ammonia, which the design does not bound on its own).
    std::optional<double> limite;
    bool imposto = false;        // held by the simulation (the ideal settler's solids): no verdict
    std::vector<double> valori;  // one per sample
    double media = 0;            // weighted by the effluent flow
    double massimo = 0;
    double percentile95 = 0;
    double oreOltre = 0;  // hours over the target (0 without one)
};

// The series of a week, in the order of SettimanaMetodo::serie.
// The sludge blanket only with the layered settler: the ideal one has none.
enum SerieDellaSettimana : int { sTKN, sNH4, sNO3, sTN, sSST, sMiscela, sOssigeno, sLetto };
inline constexpr int kSerieSettimana = 8;

struct SettimanaMetodo {
    MetodoVerifica metodo = MetodoVerifica::bonomoND;
    std::vector<double> ore;            // from the start, one per sample
    std::vector<double> portata;        // influent flow, m³/d
    std::vector<SerieSettimana> serie;  // TKN, NH4-N, NO3-N, TN, TSS, mixed liquor, oxygen, blanket
    // The effluent's solids at the daily peak of the flow (the middle of the
    // hour from noon to one) on the last day, with the layered settler.
    std::optional<double> SSTPunta;
    // The air flow the blowers must give at the week's largest oxygen demand
    // (m³/h), by the design's air-flow parameters; none without them.
    std::optional<double> ariaPunta;
    bool annullata = false;
    std::string errore;  // the dynamics did not run
};

struct OpzioniSettimana {
    double giorni = 7;
    double passoOre = 0.25;  // between samples
    // Fraction done of the whole run, both methods (0..1), from the running thread.
    std::function<void(double)> progresso;
    const std::atomic<bool>* annulla = nullptr;
};

// The week of both methods of a check whose steady states were reached.
std::array<SettimanaMetodo, 2> simulaSettimana(const RisultatoVerifica& v, const OpzioniSettimana& o = {});

// Statistics of a series sampled at equal steps, weighted by the flows. The
// hours over the target count time: each sample stands for the half steps
// on either side of it that lie inside the week.
void statisticheSerie(SerieSettimana& s, const std::vector<double>& portate, double passoOre);

// Hour, influent flow and each series of each method; "," as the decimal mark
// separates fields with ";". Lines end in CR LF.
std::string csvSettimana(const std::array<SettimanaMetodo, 2>& settimana, const std::string& separatore);
// The averages and percentiles as JSON, per method key.
nlohmann::json settimanaJson(const std::array<SettimanaMetodo, 2>& settimana);
// As readable text, per method.
std::string settimanaTesto(const std::array<SettimanaMetodo, 2>& settimana, const std::string& separatore);

}  // namespace depuris
