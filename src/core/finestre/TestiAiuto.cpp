#include "core/finestre/TestiAiuto.h"

namespace depuris {

const std::vector<PaginaAiuto>& aiutoCostB() {
    static const std::vector<PaginaAiuto> pagine(15);
    return pagine;
}

const std::string& formulaVolumeDenitrificazione() {
    static const std::string t = "Volume denitrificazione = Cdenit / (X * Vd,t)";
    return t;
}

const std::string& formulaVolumeNitrificazione() {
    static const std::string t = "Volume nitrificazione = Cnit / (f * X * Vn,t)";
    return t;
}

const std::string& introduzioneCostVis() {
    static const std::string t;
    return t;
}

const std::vector<PaginaAiuto>& aiutoCostVis() {
    static const std::vector<PaginaAiuto> pagine(6);
    return pagine;
}

const std::string& notaMasotti() {
    static const std::string t =
        "Il metodo è tratto dal testo di Masotti \"Depurazione delle acque\" e dimensiona la vasca "
        "di ossidazione a partire da un carico del fango assegnato dal progettista.\n"
        "L'equazione utilizzata per calcolare il volume della vasca di ossidazione è la \n"
        "seguente:\n"
        "\n"
        "Volume ossidazione (m³) = Qmg*Sin / (Cf*X)\n"
        "\n"
        "Dove:\n"
        "Qmg = Portata media giornaliera di liquame entrante (m³/d)\n"
        "BODin = BOD5 nel liqume in ingresso (mg/l)\n"
        "Cf = Carico del fango scelto (kg BOD/(kgSS*d)\n"
        "x = Concentrazione di Solidi Sospesi Totali in vasca di ossidazione (kg/m³)\n"
        "\n"
        "Il Carico Volumetrico Cv è espresso (con la stessa simbologia su descritta) come:\n"
        "\n"
        "Cv(kg BOD/m³) = Qmg*BODin/Volume ossidazione\n"
        "\n"
        "La portata di ricircolo è calcolata analogamente al metodo descritto in Bonomo";
    return t;
}

}  // namespace depuris
