// The benchmark plant's open-loop steady state against its published table.

#include <gtest/gtest.h>

#include <utility>

#include "DatiProva.h"
#include "simulation/Simulazione.h"

using namespace depuris::simulazione;
using depuris::simulazione::test::leggiFile;

namespace {

// Alex et al. (2008), Benchmark Simulation Model no. 1 (BSM1), IWA Task Group
// on Benchmarking of Control Strategies for WWTPs, section 4 "Open-loop
// assessment": steady state of the five reactors at constant influent
// (reported to five significant figures).
// SI, SS, XI, XS, XBH, XBA, XP, SO, SNO, SNH, SND, XND, SALK
const Concentrazioni kPubblicato[5] = {
    {30, 2.8082, 1149.1252, 82.1349, 2551.7658, 148.3894, 448.8519, 0.0042984, 5.3699, 7.9179, 1.2166, 5.2849, 4.9277},
    {30, 1.4588, 1149.1252, 76.3862, 2553.3851, 148.3091, 449.5227, 6.3132e-05, 3.662, 8.3444, 0.88206, 5.0291, 5.0802},
    {30, 1.1495, 1149.1252, 64.8549, 2557.1314, 148.9413, 450.4183, 1.7184, 6.5409, 5.5479, 0.82889, 4.3924, 4.6748},
    {30, 0.99532, 1149.1252, 55.694, 2559.1826, 149.5271, 451.3147, 2.4289, 9.299, 2.9674, 0.76679, 3.879, 4.2935},
    {30, 0.88949, 1149.1252, 49.3056, 2559.3436, 149.7971, 452.2111, 0.49094, 10.4152, 1.7333, 0.68828, 3.5272, 4.1256},
};
// Mixed-liquor suspended solids of the same table, g SS/m³.
const double kSSTPubblicato[5] = {3285.2004, 3282.5462, 3277.8533, 3273.6327, 3269.8370};

// Within 0.1 %, or 0.001 g/m³ where the value is tiny.
void vicino(double calcolato, double atteso, const std::string& cosa) {
    EXPECT_NEAR(calcolato, atteso, std::max(1e-3 * std::abs(atteso), 1e-3)) << cosa;
}

}  // namespace

TEST(Benchmark, StatoStazionarioComeLaTabellaPubblicata) {
    const Impianto imp = leggiImpianto(leggiFile("bsm1.json"));
    const RisultatoStazionario r = statoStazionario(imp);
    ASSERT_EQ(r.vasche.size(), 5u);
    for (int k = 0; k < 5; ++k) {
        for (int i = 0; i < kComponenti; ++i)
            vicino(r.vasche[k][i], kPubblicato[k][i], "vasca " + std::to_string(k + 1) + " " + kNomiComponenti[i]);
        vicino(SST(r.vasche[k]), kSSTPubblicato[k], "vasca " + std::to_string(k + 1) + " SST");
    }
    // The settler does not react: the effluent's solubles are the last tank's.
    for (int i : {SI, SS, SO, SNO, SNH, SND, SALK})
        vicino(r.effluente.c[i], kPubblicato[4][i], std::string("effluente ") + kNomiComponenti[i]);
    // The effluent's particulates and solids, from the same table's effluent column.
    const std::pair<int, double> kParticolatiEffluente[] = {{XI, 4.3918},   {XS, 0.18812}, {XBH, 9.7828},
                                                            {XBA, 0.57266}, {XP, 1.7282},  {XND, 0.013599}};
    for (auto [i, atteso] : kParticolatiEffluente)
        vicino(r.effluente.c[i], atteso, std::string("effluente ") + kNomiComponenti[i]);
    vicino(SST(r.effluente.c), 12.4969, "effluente SST");
    // Flows: effluent = influent − wastage, underflow = return + wastage.
    EXPECT_DOUBLE_EQ(r.effluente.Q, 18446 - 385);
    EXPECT_DOUBLE_EQ(r.sottoflusso.Q, 18446 + 385);
    ASSERT_EQ(r.strati.size(), 10u);
}
