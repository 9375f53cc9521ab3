// The start-up of the program: separator, main window, default project, date.

#include <gtest/gtest.h>

#include <filesystem>

#include "app/Avvio.h"
#include "support/Supporto.h"

namespace depuris {
namespace {

namespace fs = std::filesystem;
using enum IdFinestra;

struct CartellaProgramma {
    explicit CartellaProgramma(bool conDefault) {
        percorso = fs::temp_directory_path() /
                   ("depuris-avvio-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::remove_all(percorso);
        fs::create_directories(percorso);
        if (conDefault) fs::copy_file(DEPURIS_PROGETTO_DEFAULT, percorso / "Inizia.drs");
    }
    ~CartellaProgramma() { fs::remove_all(percorso); }
    fs::path percorso;
};

TEST(Avvio, LeggeIlProgettoDiDefaultEMetteLaData) {
    CartellaProgramma cartella(true);
    PiattaformaRegistrata p;
    p.separatore = ",";
    p.data = "03/02/2027";
    Stato s(p);
    avviaProgramma(s, cartella.percorso.string());
    EXPECT_EQ(s.reg.decimale, ",");
    EXPECT_EQ(s.cartellaProgramma, cartella.percorso.string());
    ASSERT_TRUE(s.caricata(frmProgND));
    EXPECT_FALSE(s.visibile(frmProgND));  // shown by the desktop once the splash is gone
    Finestra& nd = s.finestra(frmProgND);
    EXPECT_EQ(nd["Text32"].testo(), "Impianto tipo 10000 AE");
    // 83.3333333333333 m³/h in the file: 2000 m³/d, shown with one decimal.
    EXPECT_EQ(nd["Text1"].testo(), "2000,0");
    EXPECT_EQ(nd["Text23"].testo(), "03/02/2027");
    EXPECT_NE(nd["VdVis"].testo(), "0");  // designed
    EXPECT_TRUE(p.messaggi.empty());
}

TEST(Avvio, SenzaProgettoDiDefaultUnMessaggioEPoiSiParte) {
    CartellaProgramma cartella(false);
    PiattaformaRegistrata p;
    Stato s(p);
    avviaProgramma(s, cartella.percorso.string());
    ASSERT_EQ(p.messaggi.size(), 1u);
    EXPECT_EQ(p.messaggi[0].titolo, "Depuris");
    EXPECT_NE(p.messaggi[0].testo.find((cartella.percorso / "Inizia.drs").string()), std::string::npos);
    EXPECT_NE(p.messaggi[0].testo.find("non esiste"), std::string::npos);
    Finestra& nd = s.finestra(frmProgND);
    EXPECT_EQ(nd["Text1"].testo(), "0");
    EXPECT_EQ(nd["Text23"].testo(), p.data);
}

}  // namespace
}  // namespace depuris
