#pragma once

// The explanatory texts of the constants windows and of the Masotti note, as
// data the desktop windows show. Each constant field sits at the end of the
// help line that defines it; that line is the field's `etichetta`.

#include <string>
#include <vector>

namespace depuris {

struct PaginaAiuto {
    std::string scheda;       // caption of the tab
    std::string sottoscheda;  // caption of the nested tab, empty if none
    std::string testo;        // the help text, lines separated by "\n"
};

// frmCostB: fifteen pages, in tab order (the nested tabs of the first two tabs
// count as pages of their own): 0 Cdenit, 1 Vd,t, 2 Cnit, 3 f, 4 Vn,t,
// 5 Ricircoli, 6 Solidi sospesi, 7 Richiesta di ossigeno, 8 Produzione di fango
// nitro/denitro, 9 Età del fango, 10 Carico del fango, 11 Fattore di sicurezza,
// 12 Richiesta di aria, 13 Dati per il BOD, 14 Produzione di fango da impianto per BOD.
const std::vector<PaginaAiuto>& aiutoCostB();
// The overall formula shown above the nested tabs of the first two tabs.
const std::string& formulaVolumeDenitrificazione();
const std::string& formulaVolumeNitrificazione();

// frmCostVis: the text across the top, then six pages: 0 Bilancio di massa,
// 1 Espressione per il calcolo del rapporto di ricircolo, 2 Volume di
// predenitrificazione, 3 Impostare l'età del fango, 4 Ricavare la produzione di
// fango, 5 Equazione di dimensionamento.
const std::string& introduzioneCostVis();
const std::vector<PaginaAiuto>& aiutoCostVis();

// FrmCostM: the note on the Masotti method.
const std::string& notaMasotti();

}  // namespace depuris
