#pragma once

// The parametric-study window: one input of the scheme of the design window
// it was opened from, a range or a list of values, the results to follow; a
// line chart per result with one series per method, the points that raise a
// warning marked; the table exported as CSV and the charts as a picture. It
// studies a copy of the design and never writes into the design itself.

#include <optional>
#include <string>
#include <vector>

#include "core/Variabili.h"
#include "studies/StudioParametrico.h"

namespace depuris {

// Check boxes of the results the window offers (Risultato1, Risultato2...):
// as many as the scheme with most results has charts; the others are hidden.
inline constexpr int kRisultatiStudio = 12;

// A series of a chart as the window shows it: one method, in stretches of
// consecutive completed rows, each point with its warning mark.
struct SerieMostrata {
    std::string metodo;
    size_t indice = 0;   // of the method in the study: its colour in every chart
    size_t colonna = 0;  // in the study's table
    std::vector<std::vector<PuntoStudio>> tratti;
};
struct GraficoMostrato {
    std::string titolo;  // the result with its unit
    std::string asseX;   // the input with its unit
    std::vector<SerieMostrata> serie;
};

// What the window holds besides its controls.
struct DatiStudio : Campi {
    static constexpr IdFinestra kFinestra = IdFinestra::frmStudio;
    SchemaImpianto schema = SchemaImpianto::nd;
    // The results offered, one per check box in order.
    std::vector<GraficoStudio> risultati;
    // The last study run, until the input or the scheme changes.
    std::optional<TabellaStudio> tabella;
    // The charts of the chosen results: what the chart area shows.
    std::vector<GraficoMostrato> grafici;
};

// Opens the window on the scheme of a design window; opened from the other
// design window, it starts anew on that one's scheme.
void apriStudio(Stato& s, SchemaImpianto schema);

}  // namespace depuris
