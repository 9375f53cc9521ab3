// The clarifier window: opened from both design windows, it follows every
// edit of its scheme while shown and nothing while closed or hidden, keeps
// its inputs in the project's block (nothing at the defaults), refuses what
// makes no clarifier, and names the warnings in its box.

#include <gtest/gtest.h>

#include <algorithm>

#include "recalculation/ProgDepuris.h"
#include "support/Supporto.h"
#include "windows/Finestre.h"
#include "windows/frmSedimentatore.h"

namespace depuris {
namespace {

using enum IdFinestra;

DatiSedimentatore& dati(Stato& s) { return s.campi<DatiSedimentatore>(); }

bool conGancio(const Stato& s) {
    const auto& g = s.conGanciRicalcolo();
    return std::any_of(g.begin(), g.end(), [](const Finestra* f) { return f->id() == frmSedimentatore; });
}

// Opened from the menus of both design windows on their own methods; the
// surfaces of the default project's clarifiers: Bonomo 2·π·9²/4 = 127.2 m²,
// Vismara 2·π·8.5²/4 = 113.5 m², Bonomo and Masotti of the carbon-only
// scheme (both return 125 m³/h) 127.2 m² (studies/test_ImpiantoProgetto.cpp).
TEST(FinestraSedimentatore, SiApreDaEntrambeLeFinestreDiProgetto) {
    test::Ambiente a(",");
    Stato& s = a.s();
    test::caricaProgettoDefault(s);
    s.finestra(frmProgND)["mnuSedimentazione"].clic();
    ASSERT_TRUE(s.visibile(frmSedimentatore));
    Finestra& f = s.finestra(frmSedimentatore);
    EXPECT_EQ(f["MetodoA"].testo(), "Bonomo (EPA)");
    EXPECT_EQ(f["MetodoB"].testo(), "Vismara (1998)");
    EXPECT_EQ(f["Grandezza1"].testo(), "Superficie totale (m²)");
    EXPECT_EQ(f["A1"].testo(), "127,2");
    EXPECT_EQ(f["B1"].testo(), "113,5");
    EXPECT_EQ(f["A12"].testo(), "carico di solidi");
    EXPECT_EQ(f["avvisi"].testo(), "");
    EXPECT_EQ(f["avvisi"].sfondo(), colori::argento);
    passaARimozioneBOD(s);
    s.finestra(frmProgBOD)["mnuFinSedimentazione"].clic();
    EXPECT_EQ(dati(s).schema, SchemaImpianto::bod);
    EXPECT_EQ(f["MetodoB"].testo(), "Masotti");
    EXPECT_EQ(f["A1"].testo(), "127,2");
    EXPECT_EQ(f["B1"].testo(), "127,2");
    // Esc closes it as its close box does.
    premiTasto(s, f, nullptr, Tasto::esc);
    EXPECT_FALSE(s.caricata(frmSedimentatore));
}

// Every accepted edit of the design moves the results, through the
// recalculation's hook; a recalculation that moves nothing it reads works
// nothing out again; hidden or closed, nothing at all.
TEST(FinestraSedimentatore, SegueIlProgettoSoloSeMostrata) {
    test::Ambiente a(",");
    Stato& s = a.s();
    test::caricaProgettoDefault(s);
    EXPECT_FALSE(conGancio(s));
    apriSedimentatore(s, SchemaImpianto::nd);
    EXPECT_TRUE(conGancio(s));
    Finestra& f = s.finestra(frmSedimentatore);
    const long prima = dati(s).aggiornamenti;
    ricalcolaNDSilenzioso(s);
    EXPECT_EQ(dati(s).aggiornamenti, prima);
    // 3000 m³/d: the mean overflow rule asks 3000/24/1.17 = 106.8 m².
    s.scrivi(frmProgND, "Text1", "3000");
    EXPECT_EQ(dati(s).aggiornamenti, prima + 1);
    EXPECT_EQ(f["A8"].testo(), "106,8");
    s.nascondi(frmSedimentatore);
    s.scrivi(frmProgND, "Text1", "2000");
    EXPECT_EQ(dati(s).aggiornamenti, prima + 1);
    s.chiudi(frmSedimentatore);
    EXPECT_FALSE(conGancio(s));
    // A recalculation stopped early: the window says why instead of numbers.
    apriSedimentatore(s, SchemaImpianto::nd);
    s.scrivi(frmProgND, "Text1", "0");
    Finestra& g = s.finestra(frmSedimentatore);
    EXPECT_TRUE(g["ErroreA"].testo().starts_with("Il calcolo del progetto non è stato completato")) << g["ErroreA"].testo();
    EXPECT_EQ(g["A1"].testo(), "");
}

// The inputs belong to the project: typed, they go into its block; at the
// default, out of it; what cannot be an input is named and changes nothing;
// a project opened with its own block shows its inputs.
TEST(FinestraSedimentatore, GliIngressiStannoNelBloccoDelProgetto) {
    test::Ambiente a(".");
    Stato& s = a.s();
    test::caricaProgettoDefault(s);
    apriSedimentatore(s, SchemaImpianto::nd);
    Finestra& f = s.finestra(frmSedimentatore);
    EXPECT_TRUE(s.blocco.empty());
    s.scrivi(frmSedimentatore, "SVI", "150");
    EXPECT_EQ(s.blocco, (BloccoProgetto{{"sedimentatore.SVI", "150"}}));
    // 1000/150 = 6.67 kg/m³, below the design's Xr of 8: a warning naming both.
    EXPECT_NE(f["avvisi"].testo().find("Bonomo (EPA): Concentrazione del ricircolo Xr di 8.00 kg/m³ non raggiungibile "
                                       "con SVI 150 ml/g: il sottoflusso arriva al più a 6.67 kg/m³"),
              std::string::npos)
        << f["avvisi"].testo();
    EXPECT_EQ(f["avvisi"].sfondo(), colori::rosso);
    EXPECT_EQ(f["A19"].sfondo(), colori::rosso);
    s.scrivi(frmSedimentatore, "SVI", "120");
    EXPECT_TRUE(s.blocco.empty());
    for (const char* testo : {"0", "-3", "x", ""}) {
        s.scrivi(frmSedimentatore, "Vasche", testo);
        EXPECT_EQ(f["LabelMessaggio"].testo(), "Numero di vasche: valore non valido") << testo;
        EXPECT_TRUE(s.blocco.empty()) << testo;
    }
    f["Rettangolare"].impostaSelezionato(true);
    EXPECT_TRUE(f["Larghezza"].abilitato());
    EXPECT_FALSE(f["Diametro"].abilitato());
    EXPECT_EQ(s.blocco, (BloccoProgetto{{"sedimentatore.forma", "rettangolare"}}));
    EXPECT_EQ(f["Grandezza3"].testo(), "Lunghezza di ogni vasca (m)");
    f["Command1"].clic();
    EXPECT_TRUE(s.blocco.empty());
    EXPECT_TRUE(f["Circolare"].selezionato());
    // Another project's block, then its recalculation.
    s.blocco = {{"sedimentatore.vasche", "3"}, {"sedimentatore.SVI", "molto"}};
    ricalcolaNDSilenzioso(s);
    EXPECT_EQ(f["Vasche"].testo(), "3");
    EXPECT_EQ(f["SVI"].testo(), "120");
    EXPECT_EQ(f["LabelMessaggio"].testo(),
              "Nel progetto «sedimentatore.SVI=molto» non è un valore valido: vale il predefinito.");
    EXPECT_EQ(f["Grandezza13"].testo(), "Diametro proposto per 3 vasche (m)");
}

}  // namespace
}  // namespace depuris
