#pragma once

// ASM1 as its Gujer matrix: 8 processes down, 13 components across, one rate
// expression per process. The tank balance is dC/dt = transport + Sᵀ·ρ.

#include <array>

#include "simulation/Simulazione.h"

namespace depuris::simulazione {

enum Processo : int {
    crescitaEterotrofiAerobica,  // ρ1
    crescitaEterotrofiAnossica,  // ρ2
    crescitaAutotrofiAerobica,   // ρ3
    decadimentoEterotrofi,       // ρ4
    decadimentoAutotrofi,        // ρ5
    ammonificazione,             // ρ6
    idrolisiOrganico,            // ρ7
    idrolisiAzotoOrganico,       // ρ8
};
inline constexpr int kProcessi = 8;

using Stechiometria = std::array<Concentrazioni, kProcessi>;
using Velocita = std::array<double, kProcessi>;

// The parameters at the plant's temperature.
ParametriASM1 parametriATemperatura(const ParametriASM1& p15, const CoefficientiTemperatura& theta, double T);

// Oxygen saturation in g O₂/m³ at T °C: 8 at 15 °C.
double saturazioneOssigeno(double T);
// KLa(T)/KLa(15 °C).
double fattoreKla(double T);

// Everything temperature changes in a tank: the rates, and where a KLa
// aerates it, the saturation and the KLa.
struct CondizioniTemperatura {
    ParametriASM1 p;
    double saturazione = 8;  // g O₂/m³
    double fattoreKla = 1;
};
CondizioniTemperatura condizioniATemperatura(const ParametriASM1& p15, const CoefficientiTemperatura& theta, double T);

// The matrix's cells for these parameters.
Stechiometria stechiometria(const ParametriASM1& p);

// The process rates ρ in g/(m³·d) for the concentrations c.
Velocita velocita(const ParametriASM1& p, const Concentrazioni& c);

// Sᵀ·ρ: the conversion rate of every component.
void conversioni(const Stechiometria& s, const Velocita& rho, Concentrazioni& r);

}  // namespace depuris::simulazione
