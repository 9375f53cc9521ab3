#include "simulation/Asm1.h"

#include <algorithm>
#include <cmath>

namespace depuris::simulazione {

const std::array<const char*, kComponenti> kNomiComponenti = {"SI", "SS",  "XI",  "XS",  "XBH", "XBA", "XP",
                                                              "SO", "SNO", "SNH", "SND", "XND", "SALK"};

// The benchmark's temperature law: Alex et al. (2018), Benchmark Simulation
// Model no. 2 (BSM2), IWA Task Group on Benchmarking of Control Strategies,
// technical report no. 3, chapter 2 (the activated sludge section), as its
// reference model (asm1_bsm2, IEA Lund University) applies it. Each rate that
// changes passes through its value at 15 °C (the BSM1 description's kinetic
// parameters, the defaults of ParametriASM1) and its value at 10 °C:
// k(T) = k15·exp(θ·(T − 15)), θ = ln(k15/k10)/5.
//
//   rate   15 °C   10 °C
//   muH    4.0     3.0
//   bH     0.3     0.2
//   muA    0.5     0.3
//   bA     0.05    0.03
//   kh     3.0     2.5
//   ka     0.05    0.04
//
// KX, the other half-saturation constants, the yields and the η factors do
// not change: the benchmark corrects only these six.
CoefficientiTemperatura CoefficientiTemperatura::predefiniti() {
    auto theta = [](double k15, double k10) { return std::log(k15 / k10) / 5.0; };
    return {.muH = theta(4.0, 3.0),
            .bH = theta(0.3, 0.2),
            .kh = theta(3.0, 2.5),
            .KX = 0.0,
            .muA = theta(0.5, 0.3),
            .bA = theta(0.05, 0.03),
            .ka = theta(0.05, 0.04)};
}

ParametriASM1 parametriATemperatura(const ParametriASM1& p15, const CoefficientiTemperatura& th, double T) {
    ParametriASM1 p = p15;
    const double dT = T - 15.0;
    p.muH *= std::exp(th.muH * dT);
    p.bH *= std::exp(th.bH * dT);
    p.kh *= std::exp(th.kh * dT);
    p.KX *= std::exp(th.KX * dT);
    p.muA *= std::exp(th.muA * dT);
    p.bA *= std::exp(th.bA * dT);
    p.ka *= std::exp(th.ka * dT);
    return p;
}

// The same report's oxygen transfer with temperature, in a tank with a KLa:
// the saturation by the van 't Hoff form
//   SO,sat(T) = 0.9997743214·8/10.5·56.12·6791.5·exp(−66.7354 + 87.4755/τ + 24.4526·ln τ),
//   τ = (T + 273.15)/100,
// whose leading constant makes it 8 g/m³ at 15 °C (8.91 at 10 °C, 7.26 at
// 20 °C), and KLa(T) = KLa(15 °C)·1.024^(T − 15). Written as the ratio to
// 15 °C, which is the same law with 15 °C giving 8 exactly.
double saturazioneOssigeno(double T) {
    auto esponente = [](double gradi) {
        const double tau = (gradi + 273.15) / 100.0;
        return -66.7354 + 87.4755 / tau + 24.4526 * std::log(tau);
    };
    return 8.0 * std::exp(esponente(T) - esponente(15.0));
}

double fattoreKla(double T) { return std::pow(1.024, T - 15.0); }

CondizioniTemperatura condizioniATemperatura(const ParametriASM1& p15, const CoefficientiTemperatura& theta, double T) {
    return {parametriATemperatura(p15, theta, T), saturazioneOssigeno(T), fattoreKla(T)};
}

Stechiometria stechiometria(const ParametriASM1& p) {
    const double YH = p.YH, YA = p.YA, fP = p.fP, iXB = p.iXB, iXP = p.iXP;
    // clang-format off
    //      SI   SS       XI  XS      XBH  XBA  XP   SO                 SNO                     SNH           SND  XND              SALK
    return {{
        {   0,  -1 / YH,  0,  0,      1,   0,   0,  -(1 - YH) / YH,    0,                      -iXB,          0,   0,              -iXB / 14},
        {   0,  -1 / YH,  0,  0,      1,   0,   0,   0,               -(1 - YH) / (2.86 * YH), -iXB,          0,   0,              (1 - YH) / (14 * 2.86 * YH) - iXB / 14},
        {   0,   0,       0,  0,      0,   1,   0,  -(4.57 - YA) / YA, 1 / YA,                 -iXB - 1 / YA, 0,   0,              -iXB / 14 - 1 / (7 * YA)},
        {   0,   0,       0,  1 - fP, -1,  0,   fP,  0,                0,                       0,            0,   iXB - fP * iXP,  0},
        {   0,   0,       0,  1 - fP, 0,  -1,   fP,  0,                0,                       0,            0,   iXB - fP * iXP,  0},
        {   0,   0,       0,  0,      0,   0,   0,   0,                0,                       1,           -1,   0,              1.0 / 14},
        {   0,   1,       0, -1,      0,   0,   0,   0,                0,                       0,            0,   0,              0},
        {   0,   0,       0,  0,      0,   0,   0,   0,                0,                       0,            1,  -1,              0},
    }};
    // clang-format on
}

namespace {

// Monod term; concentrations slightly below zero inside the solver's steps
// give no negative rate.
inline double monod(double S, double K) {
    S = std::max(S, 0.0);
    return S / (K + S);
}
inline double inibizione(double S, double K) { return K / (K + std::max(S, 0.0)); }

}  // namespace

Velocita velocita(const ParametriASM1& p, const Concentrazioni& c) {
    const double XBHp = std::max(c[XBH], 0.0), XBAp = std::max(c[XBA], 0.0);
    const double SOm = monod(c[SO], p.KOH), SOi = inibizione(c[SO], p.KOH), SNOm = monod(c[SNO], p.KNO);
    // Hydrolysis saturates in XS/XBH; with no biomass there is none.
    double idrolisi = 0, rapportoN = 0;
    if (XBHp > 0) {
        const double XSp = std::max(c[XS], 0.0);
        const double r = XSp / XBHp;
        idrolisi = p.kh * r / (p.KX + r) * (SOm + p.etah * SOi * SNOm) * XBHp;
        if (XSp > 0) rapportoN = std::max(c[XND], 0.0) / XSp;
    }
    return {
        p.muH * monod(c[SS], p.KS) * SOm * XBHp,
        p.muH * monod(c[SS], p.KS) * SOi * SNOm * p.etag * XBHp,
        p.muA * monod(c[SNH], p.KNH) * monod(c[SO], p.KOA) * XBAp,
        p.bH * XBHp,
        p.bA * XBAp,
        p.ka * std::max(c[SND], 0.0) * XBHp,
        idrolisi,
        idrolisi * rapportoN,
    };
}

void conversioni(const Stechiometria& s, const Velocita& rho, Concentrazioni& r) {
    r.fill(0.0);
    for (int j = 0; j < kProcessi; ++j) {
        if (rho[j] == 0) continue;
        for (int i = 0; i < kComponenti; ++i) r[i] += s[j][i] * rho[j];
    }
}

double SST(const Concentrazioni& c) { return 0.75 * (c[XS] + c[XI] + c[XBH] + c[XBA] + c[XP]); }
double COD(const Concentrazioni& c) { return c[SI] + c[SS] + c[XI] + c[XS] + c[XBH] + c[XBA] + c[XP]; }
double BOD5(const Concentrazioni& c, const ParametriASM1& p) {
    return 0.25 * (c[SS] + c[XS] + (1 - p.fP) * (c[XBH] + c[XBA]));
}
double TKN(const Concentrazioni& c, const ParametriASM1& p) {
    return c[SNH] + c[SND] + c[XND] + p.iXB * (c[XBH] + c[XBA]) + p.iXP * (c[XP] + c[XI]);
}
double TN(const Concentrazioni& c, const ParametriASM1& p) { return TKN(c, p) + c[SNO]; }

}  // namespace depuris::simulazione
