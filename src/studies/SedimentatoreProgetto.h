#pragma once

// The secondary clarifier of a project: its inputs kept with the project
// (its block, keys "sedimentatore.…", docs/formato-progetto.md), the load
// each method of a scheme sends to it, read from the design as it stands,
// and the clarifier each method is sized with (methods/Sedimentatore).

#include <array>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "core/Variabili.h"
#include "methods/Sedimentatore.h"
#include "studies/ImpiantoProgetto.h"

namespace depuris {

// The inputs of the project on screen: its block's, the program's defaults
// (IngressiSedimentatore{}) for what the block does not hold. A value of the
// block that does not read is left at its default and named in `avvisi`.
struct IngressiProgetto {
    IngressiSedimentatore ingressi;
    std::vector<std::string> avvisi;
};
IngressiProgetto ingressiSedimentatoreProgetto(const BloccoProgetto& blocco);
// Into the block; a value at the program's default is left out, so a
// project with the defaults keeps an empty block.
void impostaIngressiSedimentatoreProgetto(BloccoProgetto& blocco, const IngressiSedimentatore& in);

// One input as the window, the block and the report name it.
struct VoceSedimentatore {
    const char* chiave;      // of the block: "SVI", "vasche", ... ("sedimentatore." before it)
    const char* controllo;   // of the window
    const char* didascalia;  // "Indice di volume del fango (SVI)"
    const char* unita;       // "ml/g"
    double (*leggi)(const IngressiSedimentatore&);
    // False when the value cannot be the input's.
    bool (*scrivi)(IngressiSedimentatore&, double);
};
// The numeric inputs (the shape aside), in the window's order.
std::span<const VoceSedimentatore> vociSedimentatore();

// What one method's design sends to the clarifier. Throws ErroreVerifica
// naming the value that is missing or not a number.
CaricoSedimentatore caricoSedimentatore(Stato& s, MetodoVerifica m);

struct SedimentatoreMetodo {
    MetodoVerifica metodo = MetodoVerifica::bonomoND;
    CaricoSedimentatore carico;
    std::optional<RisultatoSedimentatore> risultato;
    std::string errore;  // why there is none
};
// Both methods of a scheme; a method whose load or clarifier cannot be had
// carries its reason, the other is still sized. The two steps one after the
// other: the loads (a method without one carries its reason), then each
// method with a load sized with `in` (one that cannot be carries why).
std::array<SedimentatoreMetodo, 2> carichiSedimentatoreSchema(Stato& s, SchemaImpianto schema);
void dimensionaSedimentatori(std::array<SedimentatoreMetodo, 2>& metodi, const IngressiSedimentatore& in);
std::array<SedimentatoreMetodo, 2> sedimentatoreSchema(Stato& s, SchemaImpianto schema,
                                                       const IngressiSedimentatore& in);

// One row of the results, as the window, the report and the command line show it.
struct RigaSedimentatore {
    std::string grandezza, unita;
    std::array<std::string, 2> valori;  // per method, empty without a result
};
inline constexpr int kRigheSedimentatore = 19;
// Always kRigheSedimentatore rows, in the window's order.
std::vector<RigaSedimentatore> righeSedimentatore(const std::array<SedimentatoreMetodo, 2>& m,
                                                  const IngressiSedimentatore& in, const Regionale& reg);
// Each method's warnings, one line each.
std::vector<std::string> avvisiSedimentatore(const SedimentatoreMetodo& m, const Regionale& reg);

}  // namespace depuris
