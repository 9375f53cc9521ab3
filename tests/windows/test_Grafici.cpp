// The graph window: axes, bar geometry in twips, the refresh after every
// nitrification-denitrification recalculation, and dragging the inputs.
// Columns stand 3792 twips high from 840 down to the baseline at 4632.
// The test design (Supporto.h): Qd 2400 m³/d, BOD 250, TKN 45, NO3 2 mg/l,
// Bonomo volumes Vd 621.47 and Vn 410.83 m³ (worked by hand in
// support/CalcoliAMano.cpp).

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "recalculation/ProgDepuris.h"
#include "support/CalcoliAMano.h"
#include "support/Supporto.h"

namespace depuris {
namespace {

using enum IdFinestra;

constexpr float kBase = 4632;

class Grafici : public ::testing::TestWithParam<const char*> {
protected:
    Grafici() : a(GetParam()) { test::progettoProva(s()); }
    Stato& s() { return a.s(); }
    std::string t(const char* testo) { return test::conSeparatore(s(), testo); }
    Finestra& nd() { return s().finestra(frmProgND); }
    Finestra& apri() {
        s().mostra(frmProgND)["mnuGrafici"].clic();
        return s().finestra(frmGrafici);
    }
    // A bar of that height standing on the baseline.
    static void barra(const Controllo& b, double altezza) {
        SCOPED_TRACE(b.nome());
        EXPECT_NEAR(b.altezza(), altezza, 1e-3);
        EXPECT_NEAR(b.alto(), kBase - altezza, 1e-3);
    }
    static void asse(Finestra& f, const char* nome, const std::vector<std::string>& attese) {
        for (size_t i = 0; i < attese.size(); ++i)
            EXPECT_EQ(f[std::string(nome) + "(" + std::to_string(i) + ")"].testo(), attese[i]) << nome << i;
    }
    test::Ambiente a;
};

TEST_P(Grafici, AperturaScaleAssiBarreEValori) {
    const long prima = s().ricalcoliND;
    Finestra& f = apri();
    EXPECT_TRUE(f.visibile());
    // Only the volume scale is written with the recalculation unblocked.
    EXPECT_EQ(s().ricalcoliND - prima, 1);
    EXPECT_FALSE(s().bloccaCalcolo);
    for (const char* scala : {"ScalaQ", "ScalaIn", "ScalaVolumi"}) EXPECT_EQ(f[scala].testo(), "1000");
    const std::vector<std::string> mille = {"1000", "900", "800", "700", "600", "500", "400", "300", "200", "100", "0"};
    for (const char* nome : {"Label2", "Label6", "Label7"}) asse(f, nome, mille);
    EXPECT_EQ(f["Text1"].testo(), "2400");
    EXPECT_EQ(f["Text2"].testo(), "250");
    EXPECT_EQ(f["Text3"].testo(), "45");
    EXPECT_EQ(f["Text4"].testo(), "2");

    barra(f["barraQ"], 3792);  // 2400 against 1000: capped
    barra(f["BarraSin"], 948);
    barra(f["BarraTKNin"], 170.64);
    barra(f["BarraNO3in"], 7.584);
    EXPECT_NEAR(f["CursoreTKNin"].alto(), kBase - 170.64, 1e-3);
    EXPECT_NEAR(f["CursoreQ"].alto(), 840, 1e-3);
    const test::BonomoNDAMano b = test::bonomoND({});
    barra(f["VoldBonomo"], b.Vd * 3.792);
    barra(f["VolNBonomo"], b.Vn * 3.792);
    EXPECT_EQ(f["Text5"].testo(), t("621.5"));
    EXPECT_EQ(f["Text8"].testo(), t("410.8"));
}

TEST_P(Grafici, UnaScalaRietichettaIlSuoAsseERicalcola) {
    Finestra& f = apri();
    long prima = s().ricalcoliND;
    f["ScalaQ"].impostaTesto("2000");
    EXPECT_EQ(s().ricalcoliND - prima, 1);
    asse(f, "Label2", {"2000", "1800", "1600", "1400", "1200", "1000", "800", "600", "400", "200", "0"});
    EXPECT_EQ(f["Label6(0)"].testo(), "1000");
    barra(f["barraQ"], 3792);
    f["ScalaQ"].impostaTesto("4800");
    barra(f["barraQ"], 1896);
    EXPECT_NEAR(f["CursoreQ"].alto(), 2736, 1e-3);

    // Text that does not convert, or no text, is ignored.
    prima = s().ricalcoliND;
    for (const char* testo : {"abc", "", "-"}) f["ScalaQ"].impostaTesto(testo);
    EXPECT_EQ(s().ricalcoliND, prima);
    EXPECT_EQ(f["Label2(0)"].testo(), "4800");
}

TEST_P(Grafici, UnValoreNegativoDisegnaUnaBarraNulla) {
    Finestra& f = apri();
    nd()["Text6"].impostaTesto("-5");
    barra(f["BarraNO3in"], 0);
    EXPECT_NEAR(f["CursoreNO3in"].alto(), kBase, 1e-3);
    // The value box follows the design, as the bar does.
    EXPECT_EQ(f["Text4"].testo(), "-5");
    nd()["Text4"].impostaTesto("90");
    barra(f["BarraTKNin"], 341.28);
    EXPECT_EQ(f["Text3"].testo(), "90");
}

// After an edit of the design, the refresh writes the design fields' texts
// into the four input value boxes, so that box and bar agree; the boxes pass
// the same texts back, which starts no further recalculation.
TEST_P(Grafici, LeCaselleSeguonoIlProgetto) {
    Finestra& f = apri();
    const struct {
        const char* campo;  // the design window's field edited
        const char* testo;
        const char* casella;
        const char* atteso;  // the box after the refresh
        const char* barra;
        double altezza;  // value * 3792 / 1000
    } casi[] = {
        {"Text1", "800", "Text1", "800", "barraQ", 3033.6},
        {"Text2", "300", "Text2", "300", "BarraSin", 1137.6},
        {"Text4", "60", "Text3", "60", "BarraTKNin", 227.52},
        {"Text6", "7.5", "Text4", "7.5", "BarraNO3in", 28.44},
        // A load: the cascade writes the concentration, 1000 * 160 / 800 = 200.
        {"Text12", "160", "Text2", "200", "BarraSin", 758.4},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(std::string(c.campo) + " " + c.testo);
        const long prima = s().ricalcoliND;
        nd()[c.campo].impostaTesto(t(c.testo));
        EXPECT_EQ(s().ricalcoliND - prima, 1);
        EXPECT_EQ(f[c.casella].testo(), t(c.atteso));
        barra(f[c.barra], c.altezza);
        const std::pair<const char*, const char*> coppie[] = {
            {"Text1", "Text1"}, {"Text2", "Text2"}, {"Text3", "Text4"}, {"Text4", "Text6"}};
        for (const auto& [casella, campo] : coppie) EXPECT_EQ(f[casella].testo(), nd()[campo].testo()) << casella;
    }
    EXPECT_FALSE(s().rinviaCalcolo);
    EXPECT_FALSE(s().conversioneInCorso);
}

TEST_P(Grafici, TrascinareUnaColonnaSpostaIlSuoIngressoDiQuantoSiMuoveIlPuntatore) {
    Finestra& f = apri();
    f["ScalaQ"].impostaTesto("4000");
    f["ScalaIn"].impostaTesto("100");
    // The project: Qd 2400, BOD 250 (above its scale of 100), TKN 45, NO3 2.
    const struct {
        const char *sfondo, *casella, *campoND;
        float premuto, y;  // from the column's top
        const char* valore;
        const char* barra;
        double altezza;
    } casi[] = {
        // value = value at the press + (press - y) * scale / 3792
        {"SfondoQ", "Text1", "Text1", 1896, 2844, "1400.0", "barraQ", 1327.2},
        // A clipped bar moves from its true value, wherever it is grabbed.
        {"SfondoSin", "Text2", "Text2", 0, 1896, "200.0", "BarraSin", 3792},
        {"SfondoTKNin", "Text3", "Text4", 2000, 1620.8F, "55.0", "BarraTKNin", 2085.6},
        {"SfondoNO3in", "Text4", "Text6", 100, 175.84F, "0.0", "BarraNO3in", 0},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.sfondo);
        const Controllo& colonna = f[c.sfondo];
        f.premi(colonna.sinistra() + 10, colonna.alto() + c.premuto);
        const long prima = s().ricalcoliND;
        f.trascina(colonna.sinistra() + 10, colonna.alto() + c.y);
        EXPECT_EQ(f[c.casella].testo(), t(c.valore));
        EXPECT_EQ(nd()[c.campoND].testo(), t(c.valore));
        EXPECT_EQ(s().ricalcoliND - prima, 1);
        barra(f[c.barra], c.altezza);
        f.fineTrascinamento();
    }
    EXPECT_DOUBLE_EQ(s().v.Qmg * 24, 1400);
    EXPECT_DOUBLE_EQ(s().v.TKNin, 55);
    // A value box holding no number forwards nothing.
    f["Text3"].impostaTesto("x");
    EXPECT_EQ(nd()["Text4"].testo(), t("55.0"));
}

// A bar beyond its scale: grabbing its top and moving six pixels (90 twips)
// down lowers the flow by 90/3792 of the scale, it does not jump to the
// pointer's height.
TEST_P(Grafici, UnaBarraOltreLaScalaSiSpostaDiPocoNonSalta) {
    Finestra& f = apri();
    nd()["Text1"].impostaTesto("2000");
    const Controllo& colonna = f["SfondoQ"];
    EXPECT_TRUE(f["TagliobarraQ"].visibile());
    f.premi(colonna.sinistra() + 100, colonna.alto() + 5);
    EXPECT_EQ(f.trascinato(), &f["CursoreQ"]);
    f.trascina(colonna.sinistra() + 100, colonna.alto() + 95);
    // 2000 - 90 * 1000 / 3792 = 1976.27
    EXPECT_EQ(nd()["Text1"].testo(), t("1976.3"));
    // Over another column the drag of this one changes nothing there.
    const Controllo& bod = f["SfondoSin"];
    f.trascina(bod.sinistra() + 100, bod.alto() + 2000);
    EXPECT_EQ(nd()["Text2"].testo(), "250");
    EXPECT_EQ(nd()["Text1"].testo(), t("1976.3"));
}

// The mark of a clipped bar: shown over the top of a bar whose value is above
// its full scale, hidden at or below it; the value boxes keep the true values.
TEST_P(Grafici, UnaBarraTagliataAlFondoScalaPortaIlSegno) {
    Finestra& f = apri();
    // The volume bars: Vismara's denitrification volume against a scale below it.
    const double VD = s().v.VD;
    ASSERT_GT(VD, 10);
    f["ScalaVolumi"].impostaTesto("10");
    EXPECT_TRUE(f["TaglioVoldVisma"].visibile());
    EXPECT_EQ(f["Text6"].testo(), s().fmt(VD, "##0.0"));
    f["ScalaVolumi"].impostaTesto("100000");
    EXPECT_FALSE(f["TaglioVoldVisma"].visibile());
    const struct {
        const char* campo;  // of the design window, or the scale
        const char* testo;
        const char* barra;
        bool tagliata;
    } casi[] = {
        {"Text1", "1000", "barraQ", false},  // exactly the scale
        {"Text1", "1000.1", "barraQ", true}, {"Text2", "1500", "BarraSin", true},
        {"Text2", "999", "BarraSin", false}, {"Text6", "1001", "BarraNO3in", true},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(std::string(c.campo) + "=" + c.testo);
        nd()[c.campo].impostaTesto(t(c.testo));
        const Controllo& segno = f[std::string("Taglio") + c.barra];
        EXPECT_EQ(segno.visibile(), c.tagliata);
        EXPECT_TRUE(segno.tratteggiato);
        // Over the top of the full-height bar, inside its column.
        EXPECT_FLOAT_EQ(segno.alto(), 840);
        EXPECT_FLOAT_EQ(segno.sinistra(), f[c.barra].sinistra());
        EXPECT_FLOAT_EQ(segno.larghezza(), f[c.barra].larghezza());
        EXPECT_GT(segno.altezza(), 0);
    }
}

// Pressing a cursor or its column grabs it; the value follows the pointer's
// movement while it moves over the column; over the window's own background
// every drag ends, and further moves change nothing.
TEST_P(Grafici, UnTrascinamentoSegueIlPuntatoreEFinisceSulloSfondo) {
    Finestra& f = apri();
    f["ScalaIn"].impostaTesto("100");
    const Controllo& colonna = f["SfondoTKNin"];
    const float x = colonna.sinistra() + 200;
    auto y = [](double tkn) { return static_cast<float>(840 + 3792 - tkn * 3792 / 100); };

    // TKN 45 stands 1706.4 twips high: its cursor's top is at 4632 - 1706.4.
    f.premi(x, 4632 - 1706.4F + 20);
    EXPECT_EQ(f.trascinato(), &f["CursoreTKNin"]);
    const long prima = s().ricalcoliND;
    // Pressed 20 twips below the value's height: the value follows the same offset.
    for (double tkn : {50.0, 60.0, 25.0}) {
        f.trascina(x, y(tkn) + 20);
        EXPECT_DOUBLE_EQ(s().v.TKNin, tkn);
    }
    EXPECT_EQ(s().ricalcoliND - prima, 3);
    EXPECT_EQ(nd()["Text4"].testo(), t("25.0"));
    barra(f["BarraTKNin"], 948);

    // Over an axis label nothing happens and the drag goes on.
    const Controllo& etichetta = f["Label6(3)"];
    f.trascina(etichetta.sinistra() + 10, etichetta.alto() + 10);
    EXPECT_EQ(f.trascinato(), &f["CursoreTKNin"]);
    // The gap between two columns is the window's background.
    f.trascina(colonna.sinistra() - 30, y(70));
    EXPECT_EQ(f.trascinato(), nullptr);
    f.trascina(x, y(70));
    EXPECT_DOUBLE_EQ(s().v.TKNin, 25);

    // A press on the column itself grabs it as well; the value moves by the
    // pointer's movement (90 -> 80 on the axis: 10 mg/l down); letting go
    // ends the drag.
    f.premi(x, y(90));
    EXPECT_EQ(f.trascinato(), &colonna);
    f.trascina(x, y(80));
    EXPECT_DOUBLE_EQ(s().v.TKNin, 15);
    f.fineTrascinamento();
    f.trascina(x, y(10));
    EXPECT_DOUBLE_EQ(s().v.TKNin, 15);
    EXPECT_FALSE(s().rinviaCalcolo);
}

TEST_P(Grafici, ScalaNullaFermaIlDisegnoAllaPrimaBarraCheLaUsa) {
    Finestra& f = apri();
    f["ScalaQ"].impostaTesto("4800");
    f["ScalaIn"].impostaTesto("0");
    for (int i = 0; i < 10; ++i) EXPECT_EQ(f["Label6(" + std::to_string(i) + ")"].testo(), "0");
    nd()["Text1"].impostaTesto("4800");
    barra(f["barraQ"], 3792);
    // The BOD bar and everything after it keep the last drawing.
    barra(f["BarraSin"], 948);
    EXPECT_EQ(f["Text5"].testo(), t("621.5"));
    EXPECT_GT(s().v.Vd, 1000);
}

TEST_P(Grafici, NascostaNonSiAggiornaERiaprendoLeScaleTornanoAMille) {
    Finestra& f = apri();
    f["ScalaQ"].impostaTesto("4800");
    f["ScalaIn"].impostaTesto("500");
    barra(f["barraQ"], 1896);
    s().nascondi(frmGrafici);
    nd()["Text1"].impostaTesto("1200");
    barra(f["barraQ"], 1896);
    EXPECT_EQ(f["Text5"].testo(), t("621.5"));
    EXPECT_EQ(f["Text1"].testo(), "2400");

    apri();
    for (const char* scala : {"ScalaQ", "ScalaIn", "ScalaVolumi"}) EXPECT_EQ(f[scala].testo(), "1000");
    EXPECT_EQ(f["Label2(0)"].testo(), "1000");
    EXPECT_EQ(f["Label6(0)"].testo(), "1000");
    EXPECT_EQ(f["Text1"].testo(), "1200");
    // The volume scale did not change, yet the bars follow the new axes:
    // 1200 m³/d is capped at 1000, BOD 250 stands at a quarter.
    barra(f["barraQ"], 3792);
    barra(f["BarraSin"], 948);
    EXPECT_NE(f["Text5"].testo(), t("621.5"));
}

TEST(GraficiVolumi, UnaBarraLimitataAlFondoScalaConIlValoreVero) {
    // A design whose Vismara volumes are known: VD 214.10, Vn 956.47 m³.
    test::Ambiente a;
    Stato& s = a.s();
    test::casoRisoltoVismara(s);
    s.mostra(frmProgND)["mnuGrafici"].clic();
    Finestra& f = s.finestra(frmGrafici);
    f["ScalaVolumi"].impostaTesto("500");
    EXPECT_EQ(f["Label7(0)"].testo(), "500");
    EXPECT_EQ(f["Label7(9)"].testo(), "50");
    EXPECT_NEAR(f["VolnVisma"].altezza(), 3792, 1e-3);
    EXPECT_NEAR(f["VolnVisma"].alto(), 840, 1e-3);
    EXPECT_EQ(f["Text9"].testo(), "956.5");
    EXPECT_NEAR(s.v.VnVis, 956.47, 1e-2);
    EXPECT_NEAR(f["VoldVisma"].altezza(), 214.10 * 3792 / 500, 0.1);
    EXPECT_EQ(f["Text6"].testo(), "214.1");
}

INSTANTIATE_TEST_SUITE_P(Separatori, Grafici, ::testing::Values(".", ","),
                         [](const auto& info) { return std::string(info.param) == "." ? "punto" : "virgola"; });

}  // namespace
}  // namespace depuris
