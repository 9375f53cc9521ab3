// Which steady state the solver settles in when a biomass may wash out: the
// one the plant itself settles in, whatever the start.

#include <gtest/gtest.h>


#include "DatiProva.h"
#include "simulation/Simulazione.h"

using namespace depuris::simulazione;
using depuris::simulazione::test::leggiFile;

namespace {

double massimo(const RisultatoStazionario& r, int componente) {
    double m = 0;
    for (const Concentrazioni& c : r.vasche) m = std::max(m, c[componente]);
    return m;
}

// The same state, reached twice: every tank's every component.
void stessoStato(const RisultatoStazionario& a, const RisultatoStazionario& b) {
    ASSERT_EQ(a.vasche.size(), b.vasche.size());
    for (size_t k = 0; k < a.vasche.size(); ++k)
        for (int i = 0; i < kComponenti; ++i)
            EXPECT_NEAR(a.vasche[k][i], b.vasche[k][i], 1e-5 * std::max(1.0, std::abs(b.vasche[k][i])))
                << "vasca " << k + 1 << " " << kNomiComponenti[i];
}

}  // namespace

// A carbon-only plant at a sludge age under a day at 12 °C: the nitrifiers
// cannot grow that fast (µA − bA is 0.27 1/d there) and wash out, the
// heterotrophs hold. Its steady state is that washout, found from the plant's
// own start and from a start full of nitrifiers; the solver once failed here,
// refusing the washout it kept landing in.
TEST(Stazionario, UnDilavamentoStabileELoStatoDellImpianto) {
    const Impianto imp = leggiImpianto(leggiFile("carbonio-eta-breve.json"));
    const RisultatoStazionario freddo = statoStazionario(imp);
    EXPECT_LT(massimo(freddo, XBA), 1e-3);
    EXPECT_GT(massimo(freddo, XBH), 100);
    StatoImpianto nitrificante = freddo.stato;
    for (size_t k = 0; k < imp.vasche.size(); ++k) nitrificante.y[k * kComponenti + XBA] = 200;
    stessoStato(statoStazionario(imp, &nitrificante), freddo);
}

// The benchmark plant nitrifies: from a start where the nitrifiers washed out
// (a state that is steady too, and that Newton alone would keep), the solver
// still finds the nitrifying state, as it does from the plant's own start.
TEST(Stazionario, UnDilavamentoInstabileNonELoStatoDellImpianto) {
    const Impianto imp = leggiImpianto(leggiFile("bsm1.json"));
    const RisultatoStazionario freddo = statoStazionario(imp);
    ASSERT_GT(massimo(freddo, XBA), 50);
    StatoImpianto dilavato = freddo.stato;
    for (size_t k = 0; k < imp.vasche.size(); ++k) dilavato.y[k * kComponenti + XBA] = 0;
    stessoStato(statoStazionario(imp, &dilavato), freddo);
}
