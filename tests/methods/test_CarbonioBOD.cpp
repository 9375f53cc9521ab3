// The carbon-only scheme: cascade, Bonomo and Masotti sizings, the
// recirculation window and the switches between the schemes.

#include <gtest/gtest.h>

#include "recalculation/ProgDepuris.h"
#include "methods/Bonomo.h"
#include "support/CalcoliAMano.h"
#include "support/Supporto.h"

namespace depuris {
namespace {

using enum IdFinestra;

// The test design switched to the carbon-only scheme: Qmg 100 m³/h, Qin 150,
// BOD 250 -> 17 mg/l dissolved, T 15 °C, X 3.5, Xr 7 kg/m³, Kp 1.2, CfMas 0.3.
class CarbonioBOD : public ::testing::TestWithParam<const char*> {
protected:
    CarbonioBOD() : a(GetParam()) {
        test::progettoProva(s());
        s().v.BODfissoBOD = 200;
        passaARimozioneBOD(s());
    }
    Stato& s() { return a.s(); }
    Finestra& bod() { return s().finestra(frmProgBOD); }
    Finestra& ric() { return s().finestra(frmGestRicBODB); }
    std::string t(const char* testo) { return test::conSeparatore(s(), testo); }
    test::Ambiente a;
};

// Against the hand calculation of support/CalcoliAMano.cpp ("Dati per il
// BOD", "Produzione di fango da impianto per BOD", "Richiesta di ossigeno"
// and the Masotti note); the texts are its values in their patterns.
TEST_P(CarbonioBOD, BonomoEMasottiSulProgettoDiProva) {
    const auto& v = s().v;
    const test::CarbonioAMano c = test::carbonio({});
    const struct {
        const char* nome;
        double calcolato, aMano;
    } valori[] = {
        {"VossB", v.VossB, c.VossB},                    // 264.14 m³
        {"TempoBonBOD", v.TempoBonBOD, c.TempoBonBOD},  // 2.64 h
        {"CfBODB", v.CfBODB, c.CfBODB},                 // 0.649
        {"fangBODB", v.fangBODB, c.fangBODB},           // 289.93 kg SS/d
        {"QfangBODB", v.QfangBODB, c.QfangBODB},        // 41.42 m³/d
        {"ThetaBODB", v.ThetaBODB, c.ThetaBODB},        // 3.19 d
        {"O2BODB", v.O2BODB, c.O2BODB},                 // 443.19 kg/d
        {"Qr2BOD", v.Qr2BOD, c.Qr2BOD},                 // 150 m³/h
        {"tMas", v.tMas, c.tMas},                       // 5.71 h
        {"VossMas", v.VossMas, c.VossMas},              // 571.43 m³
        {"FvMas", v.FvMas, c.FvMas},                    // 1.05
        {"QrMas", v.QrMas, c.Qr2BOD},                   // the same formula
        {"fangMas", v.fangMas, c.fangMas},              // 236.89 kg SS/d
        {"QfangMas", v.QfangMas, c.QfangMas},           // 33.84 m³/d
        {"ThetaMas", v.ThetaMas, c.ThetaMas},           // 8.44 d
    };
    for (const auto& x : valori) EXPECT_PRED_FORMAT2(test::comeAMano, x.calcolato, x.aMano) << x.nome;
    const std::pair<const char*, const char*> attesi[] = {
        {"VossB", "264"},    {"TempoBonBOD", "2.6"}, {"CfBODB", "0.65"},   {"CsBODB", "2.27"},
        {"fangBODB", "290"}, {"QfangBODB", "41.4"},  {"ThetaBODB", "3.2"}, {"O2BODB", "443"},
        {"QrBODB", "150.0"}, {"tMas", "5.7"},        {"VossMas", "571.4"}, {"FvMas", "1.1"},
        {"QrMas", "150.0"},  {"Text11", "237"},      {"Text10", "33.8"},   {"Text13", "8.4"},
    };
    for (const auto& [campo, testo] : attesi) EXPECT_EQ(bod()[campo].testo(), t(testo)) << campo;
    EXPECT_EQ(bod()["avvisi"].testo(), "");
    EXPECT_EQ(bod()["avvisi"].sfondo(), colori::argento);
    // The sludge recirculation dilutes enough: BOD in the biological stage 110.2 mg/l.
    EXPECT_EQ(ric()["difattobodb"].testo(), "110");
    EXPECT_EQ(ric()["Text1"].testo(), t("150.0"));
}

TEST_P(CarbonioBOD, LaPortataRicalcolaICarichiEUnaVolta) {
    const long prima = s().ricalcoliBOD;
    bod()["Text1"].impostaTesto("1200");
    EXPECT_EQ(s().ricalcoliBOD - prima, 1);
    EXPECT_EQ(bod()["Text12"].testo(), t("300.0"));
    EXPECT_EQ(bod()["Text16"].testo(), t("30.0"));
    EXPECT_EQ(bod()["Text6"].testo(), t("24.0"));  // the solids load follows too: 20 mg/l
    EXPECT_FALSE(s().rinviaCalcolo);
    // A load edit gives the concentration without decimals.
    bod()["Text12"].impostaTesto("360");
    EXPECT_EQ(bod()["Text2"].testo(), "300");
    // Inputs of this window that recalculate, and the numeric gate.
    for (const char* campo : {"Text3", "Text8", "Text9", "PuntaBODB", "CfMas"}) {
        const long n = s().ricalcoliBOD;
        bod()[campo].impostaTesto(t("1.75"));
        bod()[campo].impostaTesto("x");
        EXPECT_EQ(s().ricalcoliBOD - n, 1) << campo;
    }
}

TEST_P(CarbonioBOD, EffluenteDiscioltoERialzoDellInfluente) {
    test::scriviBloccato(s(), frmCostB, {{"Text6", "0.3"}});
    bod()["SSeText"].impostaTesto("30");
    EXPECT_DOUBLE_EQ(s().v.BODout, 16);
    bod()["SSeText"].impostaTesto("0");
    EXPECT_DOUBLE_EQ(s().v.BODout, 25);
    bod()["Text7"].impostaTesto("250");
    EXPECT_EQ(s().v.BODin, 250 + 1e-12);
    // The sizing still completes, with next to nothing to remove.
    EXPECT_GT(s().v.VossB, 0);
    EXPECT_LT(s().v.VossB, 1e-6);
    EXPECT_EQ(bod()["VossB"].testo(), "0");
}

TEST_P(CarbonioBOD, XrRiportatoNellaFinestraDeiRicircoliAncheConRinvio) {
    s().rinviaCalcolo = true;
    const long prima = s().ricalcoliBOD;
    bod()["XrBOD"].impostaTesto(t("9.5"));
    EXPECT_EQ(s().ricalcoliBOD, prima);
    EXPECT_EQ(ric()["Text7"].testo(), t("9.5"));
    s().rinviaCalcolo = false;
    bod()["XrBOD"].impostaTesto("8");
    EXPECT_EQ(s().ricalcoliBOD - prima, 1);
    EXPECT_DOUBLE_EQ(s().v.Qr2BOD, 150 * 3.5 / (8 - 3.5));
}

TEST_P(CarbonioBOD, XrConDueDecimaliDiventaUnDecimaleDopoIlPrimoRicalcolo) {
    bod()["XrBOD"].impostaTesto(t("8.25"));
    // The excess-sludge flow of the outer recalculation used 8.25; the window's
    // one-decimal 8.3 came back through XrBOD and is used from then on.
    EXPECT_EQ(ric()["Text7"].testo(), t("8.3"));
    EXPECT_EQ(bod()["XrBOD"].testo(), t("8.3"));
    EXPECT_EQ(s().v.Xr, 8.3f);
    EXPECT_NEAR(s().v.QfangBODB, s().v.fangBODB / 8.25, 1e-9);
    EXPECT_NEAR(s().v.QrMas, 150 * 3.5 / (8.3 - 3.5), 1e-4);
}

TEST_P(CarbonioBOD, PortataDeiFanghiAssegnataDaXr) {
    // Qin 150, X 3.5: a sludge recirculation of 150 m³/h needs Xr = 7.
    test::scriviBloccato(s(), frmProgBOD, {{"XrBOD", "5"}});
    ric()["Text2"].clic();
    EXPECT_TRUE(s().v.ricBODDatoQr2);
    EXPECT_EQ(ric()["Text7"].sfondo(), colori::azzurro);
    const long prima = s().ricalcoliBOD;
    // 105 m³/h: Xr = 150*3.5/105 + 3.5 = 8.5.
    ric()["Text2"].impostaTesto("105");
    EXPECT_EQ(ric()["Text7"].testo(), t("8.5"));
    EXPECT_EQ(bod()["XrBOD"].testo(), t("8.5"));
    EXPECT_GE(s().ricalcoliBOD - prima, 1);  // the new Xr recalculated the scheme
    EXPECT_EQ(s().v.Xr, 8.5f);
    EXPECT_EQ(bod()["QrMas"].testo(), t("105.0"));
    ric()["Text7"].clic();
    EXPECT_FALSE(s().v.ricBODDatoQr2);
    EXPECT_EQ(ric()["Text7"].sfondo(), colori::sfondoFinestra);
}

TEST_P(CarbonioBOD, BODMassimoSottoLEffluenteRifiutato) {
    ric()["Text11"].impostaTesto("10");
    EXPECT_EQ(ric()["avvisi"].testo(),
              "IL VALORE DI BOD IMPOSTO E' INFERIORE A QUELLO DELL'EFFLUENTE; E' IMPOSSIBILE DARE UN RISULTATO");
    EXPECT_EQ(ric()["avvisi"].sfondo(), colori::rosso);
    EXPECT_EQ(ric()["Text11"].sfondo(), colori::rosso);
    EXPECT_DOUBLE_EQ(s().v.BODfissoBOD, 200);
    ric()["Text11"].impostaTesto("100");
    EXPECT_EQ(ric()["avvisi"].testo(), "");
    EXPECT_EQ(ric()["avvisi"].sfondo(), colori::azzurro);
    EXPECT_DOUBLE_EQ(s().v.BODfissoBOD, 100);
    // 110.2 > 100: extra recirculation Qmg (250-100)/(100-17).
    EXPECT_NEAR(s().v.QrtotBOD, 100.0 * 150 / 83, 1e-9);
    EXPECT_EQ(ric()["difattobodb"].testo(), "100");
}

TEST_P(CarbonioBOD, CliccareLeRicircolazioniInOrdiniDiversi) {
    std::vector<long> ricalcoliAllaComparsa;
    s().osservatore = [&](Finestra& f, Controllo* c, Proprieta p) {
        if (!c && p == Proprieta::mostrata && f.id() == frmGestRicBODB && f.visibile())
            ricalcoliAllaComparsa.push_back(s().ricalcoliBOD);
    };
    const long prima = s().ricalcoliBOD;
    bod()["QrBODB"].clic();
    s().nascondi(frmGestRicBODB);
    bod()["QrMas"].clic();
    ASSERT_EQ(ricalcoliAllaComparsa.size(), 2u);
    EXPECT_EQ(ricalcoliAllaComparsa[0], prima + 1);  // recalculated, then shown
    EXPECT_EQ(ricalcoliAllaComparsa[1], prima + 1);  // shown, then recalculated
    EXPECT_EQ(s().ricalcoliBOD, prima + 2);
    s().osservatore = nullptr;
}

TEST_P(CarbonioBOD, UnGuastoFermaIlRicalcoloELasciaGliAvvisi) {
    bod()["Text7"].impostaTesto("300");
    const std::string avvisi = bod()["avvisi"].testo();
    ASSERT_NE(avvisi, "");
    const std::string volume = bod()["VossB"].testo();
    bod()["Text9"].impostaTesto("0");
    EXPECT_EQ(bod()["VossB"].testo(), volume);
    EXPECT_EQ(bod()["avvisi"].testo(), avvisi);
    EXPECT_EQ(s().interruzioneBOD, "divisione per zero");
    EXPECT_FALSE(s().rinviaCalcolo);
    // Xr equal to X: the recirculation fails after the Bonomo fields are written.
    bod()["Text9"].impostaTesto("7");
    EXPECT_EQ(bod()["avvisi"].testo(), avvisi);
    EXPECT_EQ(s().interruzioneBOD, "divisione per zero");
    EXPECT_FALSE(s().rinviaCalcolo);
    // The nitrification-denitrification scheme keeps its own record.
    EXPECT_EQ(s().interruzioneND, std::nullopt);
    bod()["Text9"].impostaTesto(t("3.5"));
    EXPECT_EQ(s().interruzioneBOD, std::nullopt);
}

TEST_P(CarbonioBOD, IlCambioCopiaICampiCondivisi) {
    const std::pair<const char*, const char*> copiati[] = {
        {"Text1", "2400"}, {"Text2", "250"},        {"Text7", "25"},     {"Text3", "1.5"},
        {"Text8", "15"},   {"Text4", "01/02/2026"}, {"Text5", "Prova"},  {"SSeText", "20"},
        {"Text9", "3.5"},  {"XrBOD", "7"},          {"Text12", "600.0"}, {"Text16", "60.0"}};
    for (const auto& [campo, testo] : copiati) EXPECT_EQ(bod()[campo].testo(), t(testo)) << campo;
    EXPECT_TRUE(bod().visibile());
    EXPECT_FALSE(s().finestra(frmProgND).visibile());
}

TEST_P(CarbonioBOD, AndataERitornoRicalcolaEntrambiConGliStessiIngressi) {
    Finestra& nd = s().finestra(frmProgND);
    const char* risultatiND[] = {"Text24", "Text25", "Text26", "Text19", "Text5", "VdVis", "VnVis", "QrTotVis"};
    const char* risultatiBOD[] = {"VossB", "fangBODB", "O2BODB", "QrBODB", "VossMas", "Text13"};
    std::vector<std::string> nd1, bod1;
    for (const char* r : risultatiND) nd1.push_back(nd[r].testo());
    for (const char* r : risultatiBOD) bod1.push_back(bod()[r].testo());
    bod()["PuntaBODB"].impostaTesto(t("1.3"));
    bod()["PuntaBODB"].impostaTesto(t("1.2"));
    bod()["CfMas"].impostaTesto(t("0.25"));
    bod()["CfMas"].impostaTesto(t("0.30"));

    const long primaND = s().ricalcoliND;
    passaAPredenitrificazione(s());
    EXPECT_TRUE(nd.visibile());
    EXPECT_FALSE(bod().visibile());
    EXPECT_EQ(s().ricalcoliND - primaND, 1);  // no flow change: no intermediate run
    for (size_t i = 0; i < std::size(risultatiND); ++i) EXPECT_EQ(nd[risultatiND[i]].testo(), nd1[i]);
    passaARimozioneBOD(s());
    for (size_t i = 0; i < std::size(risultatiBOD); ++i) EXPECT_EQ(bod()[risultatiBOD[i]].testo(), bod1[i]);
    EXPECT_EQ(bod()["PuntaBODB"].testo(), t("1.2"));
    EXPECT_EQ(bod()["CfMas"].testo(), t("0.30"));
    EXPECT_FALSE(s().rinviaCalcolo);
}

TEST_P(CarbonioBOD, IlCambioDiPortataFaUnRicalcoloIntermedio) {
    bod()["Text1"].impostaTesto("3600");
    bod()["XrBOD"].impostaTesto(t("7.5"));
    const long primaND = s().ricalcoliND;
    passaAPredenitrificazione(s());
    EXPECT_EQ(s().ricalcoliND - primaND, 2);
    EXPECT_DOUBLE_EQ(s().v.Qmg, 150);
    // Nitrate control: the solids go to the lower panel, and the design uses them.
    EXPECT_EQ(s().v.Xr, 7.5f);
    EXPECT_EQ(s().testo(frmGestRicB, "Text10"), t("7.5"));
    EXPECT_EQ(s().testo(frmProgND, "Text12"), t("900.0"));
    bod()["Text1"].impostaTesto("2400");
    const long primaBOD = s().ricalcoliBOD;
    s().scrivi(frmProgND, "Text1", "1200");
    passaARimozioneBOD(s());
    EXPECT_EQ(s().ricalcoliBOD - primaBOD, 2);
}

INSTANTIATE_TEST_SUITE_P(Separatori, CarbonioBOD, ::testing::Values(".", ","),
                         [](const auto& info) { return std::string(info.param) == "." ? "punto" : "virgola"; });

// The recirculation split on working values set directly.
class RicircoloBOD : public ::testing::Test {
protected:
    RicircoloBOD() {
        auto& v = s().v;
        v.Qin = 100;
        v.Qmg = 100;
        v.X = 4;
        v.Xr = 8;
        v.BODin = 200;
        v.BODout = 20;
        v.BODfissoBOD = 150;
        BandieraAlzata r(s().rinviaCalcolo);
        Finestra& f = s().finestra(frmGestRicBODB);
        f["Text7"].impostaTesto("8");
        f["Text11"].impostaTesto("150");
        f["Text3"].impostaTesto("10");
        f["Text4"].impostaTesto("10");
    }
    Stato& s() { return a.s(); }
    Finestra& ric() { return s().finestra(frmGestRicBODB); }
    test::Ambiente a;
};

TEST_F(RicircoloBOD, IlFangoDiluisceAbbastanza) {
    ricircoloBOD(s());
    EXPECT_DOUBLE_EQ(s().v.Qr2BOD, 100);
    EXPECT_DOUBLE_EQ(s().v.BODdifattoBOD, 110);
    EXPECT_DOUBLE_EQ(s().v.QrtotBOD, 100);
    EXPECT_EQ(ric()["Text1"].testo(), "100.0");
    EXPECT_EQ(ric()["Text3"].testo(), "0");
    EXPECT_EQ(ric()["Text4"].testo(), "0");
    EXPECT_EQ(s().testo(frmProgBOD, "QrBODB"), "100.0");
}

TEST_F(RicircoloBOD, RicircoloAggiuntivoConLEffluenteOLaMiscelaAssegnati) {
    s().v.ricBODDatoEff = true;
    {
        BandieraAlzata r(s().rinviaCalcolo);
        ric()["Text11"].impostaTesto("100");
    }
    ricircoloBOD(s());
    EXPECT_DOUBLE_EQ(s().v.QrtotBOD, 125);
    EXPECT_DOUBLE_EQ(s().v.BODdifattoBOD, 100);
    EXPECT_DOUBLE_EQ(s().v.Qr1BOD, 15);
    EXPECT_EQ(ric()["Text1"].testo(), "125.0");

    ric()["Text4"].clic();
    EXPECT_FALSE(s().v.ricBODDatoEff);
    {
        BandieraAlzata r(s().rinviaCalcolo);
        ric()["Text4"].impostaTesto("10");
    }
    ricircoloBOD(s());
    EXPECT_DOUBLE_EQ(s().v.QricEffBOD, 15);
    EXPECT_DOUBLE_EQ(s().v.Qr1BOD, 10);
}

TEST_F(RicircoloBOD, BODEffettivoUgualeAlMassimoBasta) {
    {
        BandieraAlzata r(s().rinviaCalcolo);
        ric()["Text11"].impostaTesto("110");
    }
    ricircoloBOD(s());
    EXPECT_DOUBLE_EQ(s().v.QrtotBOD, 100);
    EXPECT_DOUBLE_EQ(s().v.QricEffBOD, 0);
}

TEST(Masotti, CasoDelMetodo) {
    test::Ambiente a;
    Stato& s = a.s();
    test::progettoProva(s);
    s.v.BODfissoBOD = 300;
    passaARimozioneBOD(s);
    test::scriviBloccato(s, frmProgBOD,
                         {{"Text1", "2400"},
                          {"Text3", "1.5"},
                          {"Text2", "200"},
                          {"CfMas", "0.3"},
                          {"Text9", "4"},
                          {"XrBOD", "8"},
                          {"Text8", "20"}});
    ricalcolaBOD(s);
    Finestra& f = s.finestra(frmProgBOD);
    EXPECT_EQ(f["tMas"].testo(), "4.0");
    EXPECT_EQ(f["VossMas"].testo(), "400.0");
    EXPECT_EQ(f["FvMas"].testo(), "1.2");
    EXPECT_EQ(f["QrMas"].testo(), "150.0");
    // At 20 °C the decay term is KdBOD X VossMas: 0.6*2400*0.183 - 0.06*4*400.
    EXPECT_NEAR(s.v.fangMas, 0.6 * 2400 * (200 - 17) / 1000 - 0.06 * 4 * 400, 1e-9);
    // A zero sludge load stops the method at its first step.
    f["CfMas"].impostaTesto("0");
    EXPECT_EQ(f["tMas"].testo(), "4.0");
}

}  // namespace
}  // namespace depuris
