// Field text to number and back, under both decimal separators.

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <limits>

#include "core/Errori.h"
#include "core/Separatore.h"
#include "core/TestoNumerico.h"
#include "support/Supporto.h"

namespace depuris {
namespace {

const Regionale kVirgola{",", "."};
const Regionale kPunto{".", ","};
const Regionale kErrore{"error", ""};

struct CasoConversione {
    const char* testo;
    std::optional<double> virgola;  // nothing: the conversion fails
    double punto;
};

TEST(ConvertiNumero, LeggeIlTestoSecondoIlSeparatore) {
    const CasoConversione casi[] = {
        {"0,5", 0.5, 0},
        {",5", 0.5, 0},
        {"05", 5, 5},
        {"00", 0, 0},
        {"0", 0, 0},
        {"-0,5", -0.5, -0},
        {"", std::nullopt, 0},
        {"abc", std::nullopt, 0},
        {"0.5", 5, 0.5},
        {"1,5", 1.5, 1},
        {"12abc", std::nullopt, 12},
        {" 7 ", 7, 7},
        {"1.000,5", 1000.5, 1},
        {"-", std::nullopt, 0},
        {"1,5e2", 150, 1},
        {"2,5,1", std::nullopt, 2},
        {"1 2", std::nullopt, 12},
        {".5", 5, 0.5},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.testo);
        if (c.virgola) {
            EXPECT_DOUBLE_EQ(*convertiNumero(c.testo, kVirgola), *c.virgola);
        } else {
            EXPECT_THROW(convertiNumero(c.testo, kVirgola), ErroreConversione);
        }
        EXPECT_DOUBLE_EQ(*convertiNumero(c.testo, kPunto), c.punto);
    }
}

TEST(ConvertiNumero, SeparatoreIlleggibileDaValoreVuoto) {
    EXPECT_FALSE(convertiNumero("12,5", kErrore).has_value());
    EXPECT_FALSE(convertiNumero("abc", kErrore).has_value());
}

TEST(ConvertiNumero, NumeroTroppoGrandeFallisceAncheColPunto) {
    EXPECT_THROW(convertiNumero("1e999", kPunto), ErroreConversione);
    EXPECT_DOUBLE_EQ(*convertiNumero("1e-999", kPunto), 0.0);
}

TEST(ConvertiNumero, AgliEstremiDellaDoppiaPrecisione) {
    // Subnormal magnitudes keep their value under both separators; smaller
    // ones read as zero; just past the largest double fails.
    const struct {
        const char* punto;
        const char* virgola;
        std::optional<double> valore;
    } casi[] = {
        {"1e-320", "1e-320", 1e-320},
        {"9.99988867182683E-321", "9,99988867182683E-321", 1e-320},
        {"4.94065645841247E-324", "4,94065645841247E-324", std::numeric_limits<double>::denorm_min()},
        {"-2e-310", "-2e-310", -2e-310},
        {"1e-400", "1e-400", 0.0},
        {"0.0000000000000000000001e-310", "0,0000000000000000000001e-310", 0.0},
        {"1.7976931348623157e308", "1,7976931348623157e308", DBL_MAX},
        {"-1.79769313486231E+308", "-1,79769313486231E+308", -1.79769313486231e308},
        {"1.79769313486232E+308", "1,79769313486232E+308", std::nullopt},
        {"100000000000000000000000e300", "100000000000000000000000e300", std::nullopt},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.punto);
        if (c.valore) {
            EXPECT_EQ(*convertiNumero(c.punto, kPunto), *c.valore);
            EXPECT_EQ(*convertiNumero(c.virgola, kVirgola), *c.valore);
        } else {
            EXPECT_THROW(convertiNumero(c.punto, kPunto), ErroreConversione);
            EXPECT_THROW(convertiNumero(c.virgola, kVirgola), ErroreConversione);
        }
    }
}

TEST(ConversioneRegionale, RifiutaTestoVuotoONonNumerico) {
    for (const char* t : {"", " ", "-", "abc", "1e", "1x"}) {
        SCOPED_TRACE(t);
        EXPECT_FALSE(convertibile(t, kVirgola));
        EXPECT_FALSE(convertibile(t, kPunto));
    }
    EXPECT_FALSE(convertibile("1,2,3", kVirgola));
    // Grouping characters are ignored, as the locale's own conversion does.
    EXPECT_DOUBLE_EQ(conversioneRegionale("1,2,3", kPunto), 123);
    EXPECT_DOUBLE_EQ(conversioneRegionale(" -1,25E+2 ", kVirgola), -125);
    EXPECT_DOUBLE_EQ(conversioneRegionale("1,000.5", kPunto), 1000.5);
}

// The check does not work the value out where it need not: it must still say
// yes exactly where the conversion succeeds, up to where the value overflows.
TEST(ConversioneRegionale, LaVerificaConcordaConLaConversione) {
    const std::string cifre308 = "1" + std::string(307, '0'), cifre309 = "1" + std::string(308, '0');
    const std::string testi[] = {"0",
                                 "-0,5",
                                 " +12,25 ",
                                 "1.234,5",
                                 "1,234.5",
                                 "12,",
                                 ",5",
                                 ",",
                                 "1,2,3",
                                 "--1",
                                 "1e5",
                                 "1,5E-3",
                                 "1e",
                                 "1e+",
                                 "2e308",
                                 "1e309",
                                 "-1e400",
                                 "1e-400",
                                 cifre308,
                                 cifre309,
                                 "9" + std::string(308, '9'),
                                 std::string(400, '0') + "1",
                                 cifre308 + ",999",
                                 "17976931348623157" + std::string(292, '0'),
                                 "17976931348623159" + std::string(292, '0'),
                                 "1 2",
                                 "\t7\n",
                                 "0x10",
                                 "1d2",
                                 "٣"};
    for (const Regionale& reg : {kVirgola, kPunto}) {
        for (const std::string& t : testi) {
            SCOPED_TRACE(reg.decimale + " " + t.substr(0, 40) + " (" + std::to_string(t.size()) + ")");
            bool converte = true;
            try {
                conversioneRegionale(t, reg);
            } catch (const ErroreConversione&) {
                converte = false;
            }
            EXPECT_EQ(convertibile(t, reg), converte);
        }
        EXPECT_TRUE(convertibile(cifre308, reg));
        EXPECT_FALSE(convertibile("2" + std::string(308, '0'), reg));  // beyond the largest double
    }
}

struct CasoFormato {
    double valore;
    const char* pattern;
    const char* atteso;  // with "." as decimal mark
};

TEST(Formatta, ArrotondaLeMetaLontanoDaZeroSullaFormaDecimale) {
    const CasoFormato casi[] = {
        {2.675, "##0.00", "2.68"},
        {2.25, "##0.0", "2.3"},
        {0.5, "##0", "1"},
        {2.5, "##0", "3"},
        {-2.5, "##0", "-3"},
        {1.005, "##0.00", "1.01"},
        {9.995, "##0.00", "10.00"},
        {5, "##00", "05"},
        {123, "##00", "123"},
        {0, "##0.00", "0.00"},
        {-0.04, "##0.0", "-0.0"},
        {-0.0, "##0", "0"},
        {0.05, "##0.0", "0.1"},
        {0.004, "##0.00", "0.00"},
        {1e20, "##0", "100000000000000000000"},
        {1234.5, "##0", "1235"},
        {41.6666666666667 * 24, "##0.0", "1000.0"},
        {0.125, "##0.00", "0.13"},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.atteso);
        EXPECT_EQ(formatta(c.valore, c.pattern, "."), c.atteso);
        std::string virgola = c.atteso;
        for (char& ch : virgola)
            if (ch == '.') ch = ',';
        EXPECT_EQ(formatta(c.valore, c.pattern, ","), virgola);
    }
}

struct CasoTesto {
    double valore;
    int cifre;
    const char* atteso;
};

// The 15-digit form is the value's exact binary expansion rounded to nearest,
// ties to even; the pattern's half-away rounding then acts on those digits.
// Expected texts from the exact expansions (Python's decimal module).
TEST(Formatta, LaFormaAQuindiciCifreDecideAncheAiMarginiDellaPrecisione) {
    const CasoFormato casi[] = {
        {2.2499999999999996, "##0.0", "2.3"},               // 2.24999999999999955... -> 2.25000000000000
        {0.9999999999999994, "##0", "1"},                   // -> 0.999999999999999
        {99999999999999.95, "##0.0", "100000000000000.0"},  // carries into a new digit
        {100000000000000.5, "##0", "100000000000000"},      // a tie at the 15th digit goes to even
        {100000000000001.5, "##0", "100000000000002"},
        {-100000000000001.5, "##0", "-100000000000002"},
        {4.9406564584124654e-324, "##0.00", "0.00"},  // smallest magnitude
        {-1e-9, "##0.0", "-0.0"},
        {1.5e-8, "##0.00", "0.00"},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.atteso);
        EXPECT_EQ(formatta(c.valore, c.pattern, "."), c.atteso);
    }
    EXPECT_EQ(formatta(1e300, "##0", "."), "1" + std::string(300, '0'));
    const CasoTesto testi[] = {
        // The largest double rounds toward zero: "1.79769313486232E+308" would not read back.
        {1e-300, 15, "1E-300"},  {1.7976931348623157e308, 15, "1.79769313486231E+308"},
        {0.1 + 0.7, 15, "0.8"},  {static_cast<double>(0.1f), 7, "0.1"},
        {9999999.5, 7, "1E+07"},  // a tie to even that carries into the exponent form
    };
    for (const auto& c : testi) {
        SCOPED_TRACE(c.atteso);
        EXPECT_EQ(testoNumero(c.valore, c.cifre, "."), c.atteso);
    }
}

TEST(TestoNumero, FormaPiuBreveConEsponentePerGrandezzeEstreme) {
    const CasoTesto casi[] = {
        {1000.0 / 24, 15, "41.6666666666667"},
        {1e-12, 15, "1E-12"},
        {0.0001, 15, "0.0001"},
        {0.00001, 15, "1E-05"},
        {1e15, 15, "1E+15"},
        {123456789012345, 15, "123456789012345"},
        {0.5, 15, "0.5"},
        {-3, 15, "-3"},
        {2.25, 15, "2.25"},
        {0.1 + 0.2, 15, "0.3"},
        {12345678, 7, "1.234568E+07"},
        {1234567, 7, "1234567"},
        {static_cast<double>(8.3f), 7, "8.3"},
        {0, 15, "0"},
        {-1.5e-7, 15, "-1.5E-07"},
        // Subnormals in full; at the top of the range the last digit is
        // rounded toward zero, so that the text still reads back.
        {1e-320, 15, "9.99988867182683E-321"},
        {std::numeric_limits<double>::denorm_min(), 15, "4.94065645841247E-324"},
        {DBL_MAX, 15, "1.79769313486231E+308"},
        {-DBL_MAX, 15, "-1.79769313486231E+308"},
        {1.7976931348623e308, 15, "1.7976931348623E+308"},
        {static_cast<double>(FLT_MAX), 7, "3.402823E+38"},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.atteso);
        EXPECT_EQ(testoNumero(c.valore, c.cifre, "."), c.atteso);
    }
    EXPECT_EQ(testoPredefinito(2.25, kVirgola), "2,25");
    EXPECT_EQ(testoPredefinito(8.25f, kVirgola), "8,25");
}

TEST(TestoNumero, OgniValoreFinitoSiRilegge) {
    // The largest doubles, whose 15-digit rounding would pass the largest
    // double, and their display patterns.
    double x = DBL_MAX;
    for (int i = 0; i < 2000; ++i, x = std::nextafter(x, 0.0)) {
        SCOPED_TRACE(x);
        for (const Regionale& reg : {kPunto, kVirgola}) {
            const std::string testo = testoPredefinito(x, reg);
            EXPECT_NEAR(*convertiNumero(testo, reg), x, x * 1e-14);
            EXPECT_NO_THROW(convertiNumero(formatta(x, "##0.0", separatoreEffettivo(reg)), reg));
        }
    }
}

TEST(LeggiSeparatore, SenzaSeparatoreAvvisaEAzzeraLeConversioni) {
    test::Ambiente a(".");
    a.piattaforma.separatore.reset();
    leggiSeparatore(a.s());
    ASSERT_EQ(a.piattaforma.messaggi.size(), 1u);
    EXPECT_EQ(a.piattaforma.messaggi[0].testo,
              "Impossibile leggere il separatore decimale: le impostazioni internazionali dell'utente non ne "
              "indicano alcuno; possibili errori nella gestione del separatore decimale");
    EXPECT_EQ(a.piattaforma.messaggi[0].titolo, "Depuris");
    EXPECT_EQ(a.s().reg.decimale, "error");
    EXPECT_EQ(a.s().cn("12.5"), 0.0);
    Finestra& nd = a.s().finestra(IdFinestra::frmProgND);
    EXPECT_TRUE(filtroTasto(a.s(), nd, &nd["Text1"], U'.'));
    EXPECT_TRUE(filtroTasto(a.s(), nd, &nd["Text1"], U','));
}

TEST(FiltroTasti, ScartaIlSeparatoreSbagliatoTranneNelNomeImpianto) {
    struct Caso {
        const char* separatore;
        IdFinestra finestra;
        const char* focus;
        char32_t carattere;
        bool passa;
        const char* messaggio;
    };
    const char* msgVirgola = "Utilizzare la virgola (,) e non il punto (.) come separatore dei decimali";
    const char* msgPunto = "Utilizzare il punto (.) e non la virgola (,) come separatore dei decimali";
    const Caso casi[] = {
        {",", IdFinestra::frmProgND, "Text1", U'.', false, msgVirgola},
        {",", IdFinestra::frmProgND, "Text1", U',', true, nullptr},
        {".", IdFinestra::frmProgND, "Text1", U',', false, msgPunto},
        {",", IdFinestra::frmProgND, "Text32", U'.', true, nullptr},
        {",", IdFinestra::frmProgBOD, "Text5", U'.', true, nullptr},
        {",", IdFinestra::frmProgBOD, "Text1", U'.', false, msgVirgola},
        {",", IdFinestra::frmCostB, "Text1", U'.', false, msgVirgola},
        {".", IdFinestra::frmGestRicB, "Text2", U',', false, msgPunto},
        {",", IdFinestra::frmInfo, "Text1", U'.', true, nullptr},
        {",", IdFinestra::FrmCostM, "Text1", U'.', true, nullptr},
        {",", IdFinestra::frmProgND, "Text1", U'5', true, nullptr},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(std::string(nomeFinestra(c.finestra)) + "." + c.focus);
        test::Ambiente a(c.separatore);
        Finestra& f = a.s().finestra(c.finestra);
        if (c.finestra == IdFinestra::frmProgND) f["Text32"].impostaTesto("Impianto Nord");
        if (c.finestra == IdFinestra::frmProgBOD) f["Text5"].impostaTesto("Impianto Nord");
        EXPECT_EQ(filtroTasto(a.s(), f, &f[c.focus], c.carattere), c.passa);
        if (c.messaggio) {
            ASSERT_EQ(a.piattaforma.messaggi.size(), 1u);
            EXPECT_EQ(a.piattaforma.messaggi[0].testo, c.messaggio);
        } else {
            EXPECT_TRUE(a.piattaforma.messaggi.empty());
        }
    }
}

TEST(FiltroTasti, TestiUgualiAlNomeImpiantoSonoLiberi) {
    // With the plant name empty, an empty numeric field takes both marks.
    test::Ambiente a(",");
    Finestra& nd = a.s().finestra(IdFinestra::frmProgND);
    nd["Text1"].impostaTesto("");
    EXPECT_TRUE(filtroTasto(a.s(), nd, &nd["Text1"], U'.'));
    nd["Text1"].impostaTesto("1");
    EXPECT_FALSE(filtroTasto(a.s(), nd, &nd["Text1"], U'.'));
}

}  // namespace
}  // namespace depuris
