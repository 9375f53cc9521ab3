// The secondary clarifier: a published sizing recomputed, a state point
// worked by hand and by brute force, and the table of its warnings.

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "methods/Sedimentatore.h"

namespace depuris {
namespace {

constexpr double kPi = std::numbers::pi;

// Daigger's correlation written out again: ln v = 1.871 − (0.1646 + 0.001586·SVI)·X.
double v(double SVI, double X) { return std::exp(1.871 - (0.1646 + 0.001586 * SVI) * X); }

// Metcalf & Eddy, Wastewater Engineering: Treatment and Resource Recovery,
// 5th ed., 2014, p. 767: the secondary clarifiers of the worked design of a
// complete-mix activated-sludge plant. Q = 22,700 m³/d, overflow rate
// 24 m³/(m²·d) (table 8-34, 16-28), MLSS 3000 g/m³, return sludge 8000 g/m³,
// three clarifiers. By hand: return ratio 3000/(8000 − 3000) = 0.6;
// surface 22,700/24 = 945.8 m², 315.3 m² each, diameter √(4·315.3/π) =
// 20.04 m; solids loading (1 + 0.6)·22,700·3/(945.8·24) = 4.8 kg/(m²·h).
TEST(Sedimentatore, EsempioMetcalfEddyDimensionamento) {
    IngressiSedimentatore in;
    in.vasche = 3;
    in.limiti.caricoIdraulicoMedio = 24.0 / 24;
    // The example sizes on the mean flow alone.
    in.limiti.caricoIdraulicoPunta = 100;
    in.limiti.caricoSolidiPunta = 100;
    CaricoSedimentatore q;
    q.Qmedia = q.Qpunta = 22700.0 / 24;
    q.X = 3;
    q.Xr = 8;
    q.Qr = q.Qmedia * 0.6;
    const RisultatoSedimentatore r = dimensionaSedimentatore(in, q);
    EXPECT_NEAR(r.superficieRichiesta[rCaricoMedio], 945.8, 0.05);
    EXPECT_EQ(r.governa, rCaricoMedio);
    const double D = std::sqrt(4 * (22700.0 / 24 / 3) / kPi);
    EXPECT_NEAR(D, 20.04, 0.005);
    EXPECT_DOUBLE_EQ(r.dimensioneProposta, 20.5);  // up to the next half metre
    EXPECT_NEAR(r.superficie, 3 * kPi * 20.5 * 20.5 / 4, 1e-9);
    // On the diameter the example's own surface gives, its solids loading.
    in.diametro = D;
    const RisultatoSedimentatore esatto = dimensionaSedimentatore(in, q);
    EXPECT_NEAR(esatto.superficie, 945.83, 0.01);
    EXPECT_NEAR(esatto.caricoSolidiPunta, 4.8, 0.005);
    EXPECT_NEAR(esatto.caricoIdraulicoMedio, 1.0, 1e-9);
    // Depth over overflow rate: 3.5 m at 1 m/h.
    EXPECT_NEAR(esatto.tempoRitenzione, 3.5, 1e-9);
    EXPECT_TRUE(esatto.avvisi.empty());
}

// The least of X·(v(X) + u) for X from X0 up, by brute force on a fine grid.
double minimoForzaBruta(double SVI, double u, double X0) {
    double m = INFINITY;
    for (double X = X0; X < 40; X += 2e-3) m = std::min(m, X * (v(SVI, X) + u));
    return m;
}

// A state point worked by hand: SVI 150 (k = 0.4025 l/g, v0 = e^1.871 =
// 6.495 m/h), mixed liquor 3.5 kg/m³, return 50 m³/h on 200 m², u = 0.25 m/h.
// The underflow line touches the flux curve where v0·e^(−z)·(z − 1) = u,
// z = kX: z = 4.514, X = 11.22 kg/m³, limiting flux v0·z²·e^(−z)/k =
// 3.60 kg/(m²·h); at the mixed liquor the total flux is 3.5·(6.495·e^(−1.409)
// + 0.25) = 6.43, so the limiting flux governs. It thickens to 3.60/0.25 =
// 14.4 kg/m³, beyond the SVI test's settled sludge, 1000/150 = 6.67. At a peak of 100 m³/h the
// state point loads (100 + 50)·3.5/200 = 2.63 kg/(m²·h): inside; at 200 m³/h,
// 4.38: beyond the underflow line.
TEST(Sedimentatore, StatoLimiteCalcolatoAMano) {
    IngressiSedimentatore in;
    in.SVI = 150;
    in.vasche = 1;
    in.diametro = std::sqrt(4 * 200 / kPi);
    CaricoSedimentatore q{100, 100, 50, 3.5, 4};
    RisultatoSedimentatore r = dimensionaSedimentatore(in, q);
    EXPECT_NEAR(r.vesilind.v0, 6.495, 5e-4);
    EXPECT_NEAR(r.vesilind.k, 0.4025, 1e-4);
    EXPECT_NEAR(r.velocitaSottoflusso, 0.25, 1e-12);
    ASSERT_TRUE(r.ispessimento);
    EXPECT_NEAR(*r.ispessimento, 11.22, 0.01);
    EXPECT_NEAR(r.caricoSolidiMassimo, 3.60, 0.005);
    EXPECT_NEAR(r.caricoSolidiMassimo, minimoForzaBruta(150, 0.25, 3.5), 1e-6);
    EXPECT_TRUE(r.limitatoDaSVI);
    EXPECT_NEAR(r.sottoflussoRaggiungibile, 1000.0 / 150, 1e-9);
    EXPECT_FALSE(r.oltreSottoflusso);
    EXPECT_FALSE(r.oltreSfioro);
    q.Qpunta = 200;
    r = dimensionaSedimentatore(in, q);
    EXPECT_NEAR(r.caricoSolidiPunta, 4.375, 1e-9);
    EXPECT_TRUE(r.oltreSottoflusso);
    EXPECT_FALSE(r.oltreSfioro);  // 1 m/h against v(3.5) = 1.59 m/h
}

// The surface the state point asks for is the smallest from which every
// larger surface passes both lines: found here by scanning surfaces.
TEST(Sedimentatore, SuperficieDelloStatoLimite) {
    struct Caso {
        double SVI, Qp, Qr, X;
    };
    const Caso casi[] = {{150, 200, 50, 3.5}, {250, 125, 125, 4}, {120, 125, 125, 4}, {200, 300, 150, 4}};
    for (const Caso& c : casi) {
        auto passa = [&](double A) {
            const double u = c.Qr / A, F = (c.Qp + c.Qr) * c.X / A;
            return c.Qp / A <= v(c.SVI, c.X) && F <= minimoForzaBruta(c.SVI, u, c.X) * (1 + 1e-9);
        };
        double A = 20000;
        while (A > 1 && passa(A * 0.998)) A *= 0.998;
        IngressiSedimentatore in;
        in.SVI = c.SVI;
        const RisultatoSedimentatore r = dimensionaSedimentatore(in, {c.Qp / 1.5, c.Qp, c.Qr, c.X, 0});
        EXPECT_NEAR(r.superficieRichiesta[rStatoLimite], A, A * 0.0025) << "SVI " << c.SVI << ", Qp " << c.Qp;
    }
}

// The warnings of a clarifier of 2 × 9.5 m (141.8 m²) under the default
// project's load (Qd 2000 m³/d, return 125 m³/h, X 4, Xr 8 kg/m³), with the
// program's limits. By hand at SVI 120: 0.59 and 0.88 m/h, 7.05 kg/(m²·h),
// v(4) = 1.57 m/h, 1000/120 = 8.3 kg/m³: nothing. SVI 150: 1000/150 = 6.7
// below Xr. SVI 250: v(4) = 0.69 m/h under the peak's 0.88 and 1000/250 = 4.
// A peak coefficient of 3: 250 m³/h, (250 + 125)·4/141.8 = 10.6 kg/(m²·h)
// over 8, 1.76 m/h over v(4) = 1.57. SVI 60 with Xr 15: the surface carries
// 4·(2.30 + 0.88) = 12.7 kg/(m²·h), an underflow of 14.4 kg/m³ at most,
// below 1000/60 = 16.7.
TEST(Sedimentatore, TabellaDegliAvvisi) {
    struct Caso {
        double SVI, KpQ, Xr;
        std::vector<std::string> inizi;  // the warnings expected, by their first words
    };
    const std::string sfioro = "Stato limite alla punta oltre la linea di sfioro";
    const std::string solidi = "Carico di solidi alla portata di punta";
    const std::string xr = "Concentrazione del ricircolo Xr";
    const Caso casi[] = {
        {80, 1.5, 8, {}},
        {120, 1.5, 8, {}},
        {150, 1.5, 8, {xr}},
        {250, 1.5, 8, {sfioro, xr}},
        {120, 3, 8, {solidi, sfioro}},
        {60, 1.5, 15, {xr}},
    };
    for (const Caso& c : casi) {
        IngressiSedimentatore in;
        in.SVI = c.SVI;
        in.diametro = 9.5;
        const double Qm = 2000.0 / 24;
        const RisultatoSedimentatore r = dimensionaSedimentatore(in, {Qm, Qm * c.KpQ, 125, 4, c.Xr});
        std::vector<std::string> trovati;
        for (const AvvisoSedimentatore& a : r.avvisi) trovati.push_back(a.modello);
        ASSERT_EQ(trovati.size(), c.inizi.size()) << "SVI " << c.SVI << " KpQ " << c.KpQ;
        for (size_t i = 0; i < trovati.size(); ++i) EXPECT_TRUE(trovati[i].starts_with(c.inizi[i])) << trovati[i];
        if (c.SVI == 60) {
            EXPECT_FALSE(r.limitatoDaSVI);
            EXPECT_NEAR(r.sottoflussoRaggiungibile, 4 * (v(60, 4) + 125 / r.superficie) / (125 / r.superficie), 1e-9);
        }
    }
    // Each names the quantity and the limit: the solids loading and its 8 kg/(m²·h).
    IngressiSedimentatore in;
    in.diametro = 9.5;
    const double Qm = 2000.0 / 24;
    const RisultatoSedimentatore r = dimensionaSedimentatore(in, {Qm, 3 * Qm, 125, 4, 8});
    Regionale virgola;
    virgola.decimale = ",";
    EXPECT_EQ(testoAvviso(r.avvisi[0], virgola),
              "Carico di solidi alla portata di punta di 10,6 kg/(m²·h) oltre il limite di 8,00 kg/(m²·h)");
}

TEST(Sedimentatore, IngressiCheNonFannoUnSedimentatore) {
    const CaricoSedimentatore q{83, 125, 125, 4, 8};
    const struct {
        void (*cambia)(IngressiSedimentatore&, CaricoSedimentatore&);
        const char* inizio;
    } casi[] = {
        {[](IngressiSedimentatore& i, CaricoSedimentatore&) { i.SVI = 0; }, "Indice di volume del fango"},
        {[](IngressiSedimentatore& i, CaricoSedimentatore&) { i.vasche = 0; }, "Numero di vasche"},
        {[](IngressiSedimentatore& i, CaricoSedimentatore&) { i.altezza = -1; }, "Altezza"},
        {[](IngressiSedimentatore& i, CaricoSedimentatore&) { i.diametro = NAN; }, "Diametro"},
        {[](IngressiSedimentatore& i, CaricoSedimentatore&) {
             i.forma = FormaSedimentatore::rettangolare;
             i.larghezza = 0;
         },
         "Larghezza"},
        {[](IngressiSedimentatore&, CaricoSedimentatore& c) { c.Qr = 0; }, "Ricircolo dei fanghi"},
        {[](IngressiSedimentatore&, CaricoSedimentatore& c) { c.X = 0; }, "SST in vasca"},
    };
    for (const auto& c : casi) {
        IngressiSedimentatore in;
        CaricoSedimentatore carico = q;
        c.cambia(in, carico);
        try {
            dimensionaSedimentatore(in, carico);
            ADD_FAILURE() << c.inizio;
        } catch (const ErroreSedimentatore& e) {
            EXPECT_TRUE(std::string(e.what()).starts_with(c.inizio)) << e.what();
        }
    }
}

// A rectangular tank of the width given: the length proposed for its surface.
TEST(Sedimentatore, VascaRettangolare) {
    IngressiSedimentatore in;
    in.forma = FormaSedimentatore::rettangolare;
    in.larghezza = 5;
    in.vasche = 2;
    const RisultatoSedimentatore r = dimensionaSedimentatore(in, {2000.0 / 24, 125, 125, 4, 8});
    const double richiesta = r.superficieRichiesta[static_cast<size_t>(r.governa)];
    EXPECT_DOUBLE_EQ(r.dimensioneProposta, std::ceil(richiesta / 10 * 2) / 2);
    EXPECT_DOUBLE_EQ(r.superficie, 2 * 5 * r.dimensioneProposta);
    EXPECT_GE(r.superficie, richiesta);
}

}  // namespace
}  // namespace depuris
