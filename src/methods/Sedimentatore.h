#pragma once

// The secondary clarifier of an activated-sludge plant, sized for one method
// of a scheme: its surface by the overflow rate at the mean and at the peak
// flow, by the solids loading at the peak and by the state-point analysis
// of the sludge's settling (Vesilind's velocity from the sludge volume
// index), a proposed size for the chosen number of tanks, and the checks of
// the surface chosen. Plain numbers in, plain numbers out: nothing here
// reads a window.

#include <array>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/TestoNumerico.h"

namespace depuris {

// Vesilind's zone settling velocity v = v0·exp(−k·X): v0 in m/h, k in m³/kg
// (l/g), X in kg/m³ (g/l).
struct Vesilind {
    double v0 = 0, k = 0;
    double velocita(double X) const;  // m/h
    double flusso(double X) const;    // X·v(X), kg/(m²·h)
};

// v0 and k from the sludge volume index (ml/g) by Daigger's correlation
// (Daigger, 1995, Water Environment Research 67(1), 95-100, as Metcalf &
// Eddy's design chapter on secondary clarifiers reproduces it):
// ln v = 1.871 − (0.1646 + 0.001586·SVI)·X, v in m/h, X in g/l.
Vesilind vesilindDaSVI(double SVI);

enum class FormaSedimentatore { circolare, rettangolare };

// The checks' limits. The defaults are the upper ends of Metcalf & Eddy's
// typical design values for clarifiers after air activated sludge (not
// extended aeration): overflow rate 16-28 m³/(m²·d) at the mean flow and
// 40-64 at the peak, solids loading 8 kg/(m²·h) at the peak (Wastewater
// Engineering, 5th ed., 2014, table 8-34); in m/h to two decimals, as the
// field shows them.
struct LimitiSedimentatore {
    double caricoIdraulicoMedio = 1.17;  // m/h, 28 m³/(m²·d)
    double caricoIdraulicoPunta = 2.67;  // m/h, 64 m³/(m²·d)
    double caricoSolidiPunta = 8;             // kg/(m²·h)
    friend bool operator==(const LimitiSedimentatore&, const LimitiSedimentatore&) = default;
};

// What the engineer chooses. A diameter (or length) of 0 takes the proposed
// size; the width of a rectangular tank is always given.
struct IngressiSedimentatore {
    double SVI = 120;  // ml/g
    int vasche = 2;
    FormaSedimentatore forma = FormaSedimentatore::circolare;
    double diametro = 0;   // m, 0: proposed
    double larghezza = 6;  // m
    double lunghezza = 0;  // m, 0: proposed
    // Side water depth: the lower end of Metcalf & Eddy's 3.5-6 m (same table).
    double altezza = 3.5;  // m
    LimitiSedimentatore limiti;
    friend bool operator==(const IngressiSedimentatore&, const IngressiSedimentatore&) = default;
};

// What the design of one method sends to the clarifier.
struct CaricoSedimentatore {
    double Qmedia = 0;  // m³/h, Qd/24
    double Qpunta = 0;  // m³/h, KpQ·Qd/24
    double Qr = 0;      // m³/h, the method's return sludge
    double X = 0;       // kg/m³, mixed liquor
    double Xr = 0;      // kg/m³, the design's return sludge
    friend bool operator==(const CaricoSedimentatore&, const CaricoSedimentatore&) = default;
};

// The rules that each ask for a surface, in this order.
enum RegolaSedimentatore : int { rCaricoMedio, rCaricoPunta, rCaricoSolidi, rStatoLimite };
inline constexpr int kRegoleSedimentatore = 4;
// Short, as a result cell holds it: "carico idraulico medio", "carico di solidi", ...
const char* nomeRegola(int regola);

// One finding, a sentence with its numbers (the quantity, then the limit).
struct AvvisoSedimentatore {
    std::string modello;  // each "{}" takes the next number
    std::vector<double> numeri;
};

struct RisultatoSedimentatore {
    Vesilind vesilind;
    std::array<double, kRegoleSedimentatore> superficieRichiesta{};  // m²
    int governa = rCaricoMedio;
    double dimensioneProposta = 0;  // m: diameter, or length of a rectangular tank
    double dimensione = 0;          // m: the one used
    double superficie = 0, volume = 0;  // all tanks: m², m³
    double caricoIdraulicoMedio = 0, caricoIdraulicoPunta = 0;  // m/h
    double caricoSolidiPunta = 0;                               // kg/(m²·h)
    double tempoRitenzione = 0;                                 // h, at the mean flow
    // The state point at the peak flow on the chosen surface.
    double velocitaSottoflusso = 0;   // Qr/A, m/h
    double velocitaLimite = 0;        // v(X): the largest overflow rate the mixed liquor settles at, m/h
    double caricoSolidiMassimo = 0;   // the most solids the surface carries at the peak, kg/(m²·h)
    std::optional<double> ispessimento;  // X where the underflow line touches the flux curve (kg/m³), if anywhere
    double sottoflussoRaggiungibile = 0;  // kg/m³
    bool limitatoDaSVI = false;  // the underflow bounded by the settled sludge, 1000/SVI
    bool oltreSfioro = false, oltreSottoflusso = false, XrIrraggiungibile = false;
    std::vector<AvvisoSedimentatore> avvisi;
};

// Throws ErroreSedimentatore (one Italian line naming the value) for inputs
// that make no clarifier.
struct ErroreSedimentatore : std::runtime_error {
    using std::runtime_error::runtime_error;
};
RisultatoSedimentatore dimensionaSedimentatore(const IngressiSedimentatore& in, const CaricoSedimentatore& q);

// The total solids flux X·(v(X) + u) of a clarifier with underflow velocity u.
double flussoTotale(const Vesilind& v, double u, double X);

// A warning's text with the numbers shown as the windows show them.
std::string testoAvviso(const AvvisoSedimentatore& a, const Regionale& reg);

}  // namespace depuris
