// The temperature law against the benchmark's own numbers: the rates through
// their values at 15 and 10 °C, the oxygen saturation and the KLa as its
// plant-wide description states them, and a tank with nothing to use its
// oxygen, which settles where that transfer law puts it.

#include <gtest/gtest.h>

#include <cmath>

#include "simulation/Asm1.h"
#include "simulation/Simulazione.h"

using namespace depuris::simulazione;

namespace {

// Alex et al. (2018), Benchmark Simulation Model no. 2 (BSM2), chapter 2, as
// published, with its own constant that makes it 8 g/m³ at 15 °C.
double saturazionePubblicata(double T) {
    const double tau = (T + 273.15) / 100.0;
    return 0.9997743214 * 8.0 / 10.5 * 56.12 * 6791.5 * std::exp(-66.7354 + 87.4755 / tau + 24.4526 * std::log(tau));
}

}  // namespace

// Each of the six rates is its BSM1 value at 15 °C and the benchmark's value
// at 10 °C there; at 20 °C the exponential through the two continues, five
// degrees on: k20 = k15·(k15/k10). Nothing else changes.
TEST(Temperatura, SeiVelocitaPassanoPerIValoriA15EA10GradiLAltroNonCambia) {
    const struct {
        const char* nome;
        double ParametriASM1::*campo;
        double a15, a10;
    } velocita[] = {
        {"muH", &ParametriASM1::muH, 4.0, 3.0}, {"bH", &ParametriASM1::bH, 0.3, 0.2},
        {"muA", &ParametriASM1::muA, 0.5, 0.3}, {"bA", &ParametriASM1::bA, 0.05, 0.03},
        {"kh", &ParametriASM1::kh, 3.0, 2.5},   {"ka", &ParametriASM1::ka, 0.05, 0.04},
    };
    const ParametriASM1 benchmark;
    const CoefficientiTemperatura theta = CoefficientiTemperatura::predefiniti();
    const ParametriASM1 a10 = parametriATemperatura(benchmark, theta, 10);
    const ParametriASM1 a15 = parametriATemperatura(benchmark, theta, 15);
    const ParametriASM1 a20 = parametriATemperatura(benchmark, theta, 20);
    for (const auto& v : velocita) {
        SCOPED_TRACE(v.nome);
        EXPECT_EQ(a15.*v.campo, v.a15);
        EXPECT_NEAR(a10.*v.campo, v.a10, 1e-12 * v.a10);
        EXPECT_NEAR(a20.*v.campo, v.a15 * v.a15 / v.a10, 1e-12 * v.a15);
    }
    for (double ParametriASM1::*campo :
         {&ParametriASM1::KX, &ParametriASM1::KS, &ParametriASM1::KOH, &ParametriASM1::KNO, &ParametriASM1::KNH,
          &ParametriASM1::KOA, &ParametriASM1::YH, &ParametriASM1::YA, &ParametriASM1::etag, &ParametriASM1::etah}) {
        EXPECT_EQ(a10.*campo, benchmark.*campo);
        EXPECT_EQ(a20.*campo, benchmark.*campo);
    }
}

// The saturation as published (8.91 g/m³ at 10 °C, 7.26 at 20 °C), 8 exactly
// at 15 °C; KLa times 1.024^(T − 15), 1 exactly at 15 °C.
TEST(Temperatura, SaturazioneEKLaComeLaFormulaPubblicata) {
    for (double T : {0.0, 5.0, 10.0, 12.0, 15.0, 20.0, 25.0, 40.0}) {
        EXPECT_NEAR(saturazioneOssigeno(T), saturazionePubblicata(T), 1e-9 * saturazionePubblicata(T)) << T;
        EXPECT_NEAR(fattoreKla(T), std::pow(1.024, T - 15), 1e-12) << T;
    }
    EXPECT_NEAR(saturazioneOssigeno(10), 8.91, 0.005);
    EXPECT_NEAR(saturazioneOssigeno(20), 7.26, 0.005);
    EXPECT_EQ(saturazioneOssigeno(15), 8.0);
    EXPECT_EQ(fattoreKla(15), 1.0);
}

// One tank with no biomass, aerated by a KLa (at 15 °C) and fed water without
// oxygen: dSO/dt = −(Q/V)·SO + KLa(T)·(SOsat(T) − SO), so from SO = 0
//   SO(t) = SO∞·(1 − exp(−(Q/V + KLa(T))·t)),  SO∞ = KLa(T)·SOsat(T)/(Q/V + KLa(T)),
// and the oxygen transferred is V·KLa(T)·(SOsat(T) − SO). T is the influent's
// where the influent states it, the plant's otherwise.
TEST(Temperatura, UnaVascaSenzaBiomassaSiOssigenaAllaTemperaturaDellInfluente) {
    const struct {
        double impianto;
        std::optional<double> influente;
        double attesa;
    } casi[] = {{15, std::nullopt, 15}, {15, 20.0, 20}, {15, 10.0, 10}, {12, std::nullopt, 12}, {20, 15.0, 15}};
    const double V = 1000, Q = 1000, kla15 = 50;
    for (const auto& c : casi) {
        SCOPED_TRACE(testing::Message() << "impianto " << c.impianto << " °C, influente "
                                        << (c.influente ? std::to_string(*c.influente) : "senza temperatura"));
        Impianto imp;
        imp.temperatura = c.impianto;
        imp.influente.Q = Q;
        imp.vasche = {Vasca{V, kla15, std::nullopt}};
        imp.ricircolo_fanghi = 0;
        imp.spurgo = 0;
        imp.sedimentatore = SedimentatoreIdeale{};
        const StatoImpianto partenza{std::vector<double>(kComponenti, 0.0), "1-ideale"};
        const std::vector<CampioneInfluente> influente = {{0, Q, {}, c.influente}, {1, Q, {}, c.influente}};
        OpzioniDinamica o;
        o.giorni = 0.1;
        o.passo_uscita = 0.01;
        const RisultatoDinamica d = simulaDinamica(imp, partenza, influente, o);
        const double kla = kla15 * std::pow(1.024, c.attesa - 15), sat = saturazionePubblicata(c.attesa);
        const double k = Q / V + kla, infinito = kla * sat / k;
        ASSERT_EQ(d.serie.size(), 11u);
        for (const Campione& s : d.serie) {
            const double atteso = infinito * (1 - std::exp(-k * s.t));
            // Within the integrator's accuracy (relative tolerance 10⁻⁵ a step).
            EXPECT_NEAR(s.vasche[0][SO], atteso, 1e-4 * infinito) << s.t;
            EXPECT_NEAR(s.ossigeno, V * kla * (sat - s.vasche[0][SO]) / 1000, 1e-9 * V * kla * sat / 1000) << s.t;
        }
    }
}
