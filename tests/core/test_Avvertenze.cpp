// What tells the engineer that the results shown are not a sound design of
// the inputs: a recalculation that stopped early (its reason, and the results
// it left from the earlier input), results out of their method's range, the
// volatile-solids share given as a percentage.

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "recalculation/ProgDepuris.h"
#include "core/Campi.h"
#include "windows/Finestre.h"
#include "support/Supporto.h"

namespace depuris {
namespace {

using enum IdFinestra;

const std::vector<std::string> kBonomoND = {"Text24", "Text25", "Text26", "Text29",
                                            "Text27", "Text28", "Text19", "Text5"};
const std::vector<std::string> kVismara = {"VdVis",      "VnVis",        "thetaNVis", "ThetaTotVis",
                                           "EtaTotNVis", "EtaTotDenVis", "QrTotVis"};
const std::vector<std::string> kBonomoBOD = {"VossB",     "TempoBonBOD", "CfBODB", "CsBODB", "fangBODB",
                                             "QfangBODB", "ThetaBODB",   "QrBODB", "O2BODB"};
const std::vector<std::string> kMasotti = {"VossMas", "tMas", "FvMas", "Text11", "Text10", "Text13", "QrMas"};

std::vector<std::string> unione(std::vector<std::string> a, const std::vector<std::string>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

std::set<std::string> superati(Finestra& f, const std::vector<std::string>& risultati) {
    std::set<std::string> r;
    for (const std::string& n : risultati)
        if (f[n].superato()) r.insert(n);
    return r;
}

class Interruzioni : public ::testing::TestWithParam<const char*> {
protected:
    Interruzioni() : a(GetParam()) { test::progettoProva(s()); }
    Stato& s() { return a.s(); }
    test::Ambiente a;
};

// Each reason a recalculation stops for, in both schemes: the reason as the
// status line and the command line give it, and the results it did not
// rewrite (where the fault happens, from reading the methods: a flow of zero
// gives zero volumes, which the sludge load then divides by; a zero nitrate
// at the denitrification outlet stops Vismara after Bonomo has written; a
// zero Masotti sludge load stops Masotti after the carbon-only Bonomo). A
// complete recalculation then clears them all.
TEST_P(Interruzioni, IlMotivoEIRisultatiRimastiIndietro) {
    const std::string portataZero = "divisione per zero: «Portata media giornaliera (m³/d)» vale zero";
    const struct {
        IdFinestra schema;
        IdFinestra finestra;
        const char* campo;
        const char* testo;
        const char* ripristino;
        std::string motivo;
        std::vector<std::string> superati;
    } casi[] = {
        {frmProgND, frmProgND, "Text1", "0", "2400", portataZero, unione(kBonomoND, kVismara)},
        {frmProgND, frmProgND, "NO3outdenVis", "0", "2", "divisione per zero", kVismara},
        {frmProgND, frmCostB, "Text13", "x", "0.2",
         // The point reading takes "x" as 0, which the nitrification rate then divides by.
         std::string(GetParam()) == ","
             ? "testo non numerico: \"x\" in " + didascaliaCampo(s().finestra(frmCostB)["Text13"])
             : "divisione per zero",
         unione(kBonomoND, kVismara)},
        {frmProgBOD, frmProgBOD, "Text1", "0", "2400", portataZero, unione(kBonomoBOD, kMasotti)},
        {frmProgBOD, frmProgBOD, "CfMas", "0", "0.3", "divisione per zero", kMasotti},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(std::string(c.campo) + "=" + c.testo);
        test::progettoProva(s());
        if (c.schema == frmProgBOD) passaARimozioneBOD(s());
        Finestra& f = s().finestra(c.schema);
        const std::vector<std::string> tutti =
            c.schema == frmProgND ? unione(kBonomoND, kVismara) : unione(kBonomoBOD, kMasotti);
        ASSERT_TRUE(superati(f, tutti).empty());
        const std::string riga = f["StatoRisultati"].testo();

        Controllo& campo = s().finestra(c.finestra)[c.campo];
        campo.impostaTesto(c.testo);
        // The constants window does not recalculate on a text that is not a number.
        if (c.finestra == frmCostB) ricalcolaNDSilenzioso(s());
        const auto& interruzione = c.schema == frmProgND ? s().interruzioneND : s().interruzioneBOD;
        EXPECT_EQ(interruzione, c.motivo);
        EXPECT_EQ(testoInterruzione(s(), c.schema), "Calcolo non completato: " + c.motivo);
        EXPECT_NE(f["StatoRisultati"].testo().find("Calcolo non completato: " + c.motivo + "."), std::string::npos)
            << f["StatoRisultati"].testo();
        EXPECT_EQ(superati(f, tutti), std::set<std::string>(c.superati.begin(), c.superati.end()));
        // Staleness is not a colour: the fields keep the ones the design gives them.
        for (const std::string& n : c.superati) EXPECT_FALSE(f[n].sfondo() == colori::rosso) << n;

        campo.impostaTesto(test::conSeparatore(s(), c.ripristino));
        if (c.finestra == frmCostB) ricalcolaNDSilenzioso(s());
        EXPECT_FALSE(interruzione);
        EXPECT_TRUE(superati(f, tutti).empty());
        EXPECT_EQ(f["StatoRisultati"].testo(), riga);
    }
}

INSTANTIATE_TEST_SUITE_P(Separatori, Interruzioni, ::testing::Values(".", ","),
                         [](const auto& i) { return std::string(i.param) == "." ? "punto" : "virgola"; });

// Designs whose method gives results out of its range, on the default
// project. Signs from the formulas: a negative flow makes every result
// proportional to it negative (volumes, sludge production, recirculation
// flows) and leaves the ratios alone; an effluent nitrate above the influent
// nitrogen makes both Vismara efficiencies negative; the default project has
// none.
TEST(FuoriCampo, ProgettiCheDannoGrandezzeNegative) {
    const struct {
        const char* campo;
        const char* testo;
        std::vector<std::string> nd, bod;
    } casi[] = {
        {nullptr, nullptr, {}, {}},
        {"Text1",
         "-100",
         {"Text24", "Text25", "Text26", "Text5", "VdVis", "VnVis", "QrTotVis"},
         {"VossB", "fangBODB", "QrBODB", "VossMas", "Text11", "QrMas"}},
        // A TKN so high that the Bonomo tanks are large for the BOD: the sludge
        // load falls below the 0.05/Hb the empirical production formula needs,
        // the production turns negative, and with it the sludge age.
        {"Text4", "189", {"Text26", "Text27", "Text28"}, {}},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.campo ? c.campo : "default");
        test::Ambiente a(",");
        Stato& s = a.s();
        test::caricaProgettoDefault(s);
        if (c.campo) s.scrivi(frmProgND, c.campo, c.testo);
        passaARimozioneBOD(s);
        EXPECT_EQ(s.fuoriCampoND, c.nd);
        EXPECT_EQ(s.fuoriCampoBOD, c.bod);
        EXPECT_EQ(testoFuoriCampo(s, frmProgND).empty(), c.nd.empty());
        EXPECT_EQ(s.finestra(frmProgBOD)["StatoRisultati"].testo().empty(), c.bod.empty());
        EXPECT_FALSE(s.interruzioneND);
    }
}

// The desktop learns that the list changed, once per change: a negative
// flow makes results negative (a new list), another negative flow keeps the
// same list (nothing), a flow of zero stops the design (the list is emptied),
// a positive one leaves none out of range (nothing more to say).
TEST(FuoriCampo, LaFinestraDiceQuandoLElencoCambia) {
    test::Ambiente a(",");
    Stato& s = a.s();
    test::caricaProgettoDefault(s);
    int notifiche = 0;
    s.osservatore = [&](Finestra& f, Controllo* c, Proprieta p) {
        if (c == nullptr && p == Proprieta::fuoriCampo && f.id() == frmProgND) ++notifiche;
    };
    const struct {
        const char* portata;
        bool vuoto;
        int notifiche;
    } passi[] = {{"-100", false, 1}, {"-200", false, 0}, {"0", true, 1},
                 {"2000", true, 0},  {"-100", false, 1}, {"2000", true, 1}};
    for (const auto& p : passi) {
        SCOPED_TRACE(p.portata);
        notifiche = 0;
        s.scrivi(frmProgND, "Text1", p.portata);
        EXPECT_EQ(s.fuoriCampoND.empty(), p.vuoto);
        EXPECT_EQ(notifiche, p.notifiche);
    }
    s.osservatore = nullptr;
}

// The status line names the quantities with their method; the colours of the
// fields stay those the checks give them.
TEST(FuoriCampo, LaRigaDiStatoNominaLeGrandezze) {
    test::Ambiente a(",");
    Stato& s = a.s();
    test::caricaProgettoDefault(s);
    Finestra& nd = s.finestra(frmProgND);
    const auto sfondo = nd["Text27"].sfondo();
    // A nitrate target above all the influent nitrogen: Vismara removes a
    // negative share of it.
    s.scrivi(frmProgND, "Text15", "200");
    const std::string riga = nd["StatoRisultati"].testo();
    EXPECT_EQ(riga.rfind("Risultati fuori dal campo di validità del metodo: ", 0), 0u) << riga;
    EXPECT_NE(riga.find("«Rendimento di abbattimento dell'azoto» (Vismara (1998))"), std::string::npos) << riga;
    EXPECT_EQ(riga.back(), '.');
    EXPECT_LT(s.v.EtaTot, 0);
    EXPECT_TRUE(nd["Text27"].sfondo() == sfondo);
    // Back to the default: nothing to say.
    s.scrivi(frmProgND, "Text15", "10");
    EXPECT_EQ(nd["StatoRisultati"].testo(), "");
}

// The volatile-solids share is a fraction: above 1 the window warns, at 1
// it does not.
TEST(FrazioneSSV, OltreUnoAvvisa) {
    for (const char* sep : {".", ","}) {
        SCOPED_TRACE(sep);
        test::Ambiente a(sep);
        Stato& s = a.s();
        test::progettoProva(s);
        Finestra& nd = s.finestra(frmProgND);
        const std::string messaggio = std::string("La percentuale di SSV va indicata come frazione (es. ") +
                                      (std::string(sep) == "." ? "0.7" : "0,7") + ")";
        const struct {
            const char* testo;
            bool avviso;
        } casi[] = {{"0.7", false}, {"1", false}, {"1.01", true}, {"70", true}, {"0.5", false}};
        for (const auto& c : casi) {
            SCOPED_TRACE(c.testo);
            nd["SSVVis"].impostaTesto(test::conSeparatore(s, c.testo));
            EXPECT_EQ(nd["avvisi"].testo().find(messaggio) != std::string::npos, c.avviso) << nd["avvisi"].testo();
            EXPECT_EQ(nd["SSVVis"].sfondo() == colori::rosso, c.avviso);
            if (c.avviso) {
                EXPECT_TRUE(nd["avvisi"].sfondo() == colori::rosso);
            }
        }
    }
}

// A new daily flow rescales every load of both design windows, effluent
// phosphorus and solids included: load = concentration x flow / 1000.
TEST(CarichiEPortata, TuttiICarichiSeguonoLaPortata) {
    for (const char* sep : {".", ","}) {
        SCOPED_TRACE(sep);
        test::Ambiente a(sep);
        Stato& s = a.s();
        test::progettoProva(s);
        // Concentrations of the test design: BOD 250 -> 25, TKN 45 -> 8, NO3 2 -> 12, P 8 -> 2, SS 20.
        s.scrivi(frmProgND, "Text1", "3000");
        const std::pair<const char*, const char*> nd[] = {
            {"Text12", "750.0"}, {"Text14", "135.0"}, {"Text13", "6.0"}, {"Text31", "24.0"}, {"Text16", "75.0"},
            {"Text17", "24.0"},  {"Text18", "36.0"},  {"Text20", "6.0"}, {"Text33", "60.0"},
        };
        for (const auto& [campo, atteso] : nd)
            EXPECT_EQ(s.testo(frmProgND, campo), test::conSeparatore(s, atteso)) << campo;

        passaARimozioneBOD(s);
        s.scrivi(frmProgBOD, "Text1", "1500");
        const std::pair<const char*, const char*> bod[] = {{"Text12", "375.0"}, {"Text16", "37.5"}, {"Text6", "30.0"}};
        for (const auto& [campo, atteso] : bod)
            EXPECT_EQ(s.testo(frmProgBOD, campo), test::conSeparatore(s, atteso)) << campo;
        EXPECT_FALSE(s.rinviaCalcolo);
        EXPECT_FALSE(s.conversioneInCorso);
    }
}

}  // namespace
}  // namespace depuris
