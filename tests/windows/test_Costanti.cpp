// The Bonomo and Vismara constants windows: which scheme each constant
// recalculates, the fill on first opening, "Valori iniziali" and "OK".

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "recalculation/ProgDepuris.h"
#include "support/CalcoliAMano.h"
#include "support/Supporto.h"

namespace depuris {
namespace {

using enum IdFinestra;

enum class Schema { nd, bod, nessuno };

struct Trigger {
    IdFinestra finestra;
    const char* campo;
    Schema schema;
};

// What an edit of each constant recalculates.
const Trigger kTrigger[] = {
    {frmCostB, "Text1", Schema::nd},       {frmCostB, "Text2", Schema::nd},       {frmCostB, "Text3", Schema::nd},
    {frmCostB, "Text4", Schema::nd},       {frmCostB, "Text6", Schema::nd},       {frmCostB, "Text7", Schema::nd},
    {frmCostB, "Text8", Schema::nd},       {frmCostB, "Text11", Schema::nd},      {frmCostB, "Text12", Schema::nd},
    {frmCostB, "Text13", Schema::nd},      {frmCostB, "Text14", Schema::nd},      {frmCostB, "Text15", Schema::nd},
    {frmCostB, "Text16", Schema::nd},      {frmCostB, "Text17", Schema::nd},      {frmCostB, "Text18", Schema::nd},
    {frmCostB, "Text19", Schema::nd},      {frmCostB, "Text20", Schema::nd},      {frmCostB, "Text21", Schema::nd},
    {frmCostB, "Text22", Schema::nd},      {frmCostB, "Text23", Schema::nd},      {frmCostB, "Text30", Schema::nessuno},
    {frmCostB, "Text60", Schema::bod},     {frmCostB, "Text61", Schema::bod},     {frmCostB, "Text62", Schema::bod},
    {frmCostB, "YbBOD", Schema::bod},      {frmCostB, "KdBODTesto", Schema::bod}, {frmCostVis, "KVis", Schema::nd},
    {frmCostVis, "VdMAXVis", Schema::nd},  {frmCostVis, "FIdVis", Schema::nd},    {frmCostVis, "KdenVis", Schema::nd},
    {frmCostVis, "MinMaxVis", Schema::nd}, {frmCostVis, "FInVis", Schema::nd},    {frmCostVis, "KNVis", Schema::nd},
    {frmCostVis, "KodVis", Schema::nd},    {frmCostVis, "YFVis", Schema::nd},     {frmCostVis, "FIyVis", Schema::nd},
    {frmCostVis, "KdVis", Schema::nd},     {frmCostVis, "FIkdVis", Schema::nd},   {frmCostVis, "etabodVis", Schema::nd},
};

// The constants of data/Inizia.drs, slot by slot, as plain number text.
struct Atteso {
    IdFinestra finestra;
    const char* campo;
    const char* testo;
};
const Atteso kDefault[] = {
    {frmCostB, "Text1", "0.5"},       {frmCostB, "Text2", "0.1"},       {frmCostB, "Text3", "4.57"},
    {frmCostB, "Text4", "2.86"},      {frmCostB, "Text6", "0.3"},       {frmCostB, "Text7", "0.08"},
    {frmCostB, "Text8", "0"},         {frmCostB, "Text11", "0.6"},      {frmCostB, "Text12", "0.15"},
    {frmCostB, "Text13", "0.2"},      {frmCostB, "Text14", "1.1"},      {frmCostB, "Text15", "1"},
    {frmCostB, "Text16", "0.5"},      {frmCostB, "Text17", "1.04"},     {frmCostB, "Text18", "0.85"},
    {frmCostB, "Text19", "0.05"},     {frmCostB, "Text30", "0.05"},     {frmCostB, "Text20", "0.004"},
    {frmCostB, "Text21", "1.09"},     {frmCostB, "Text22", "0.5"},      {frmCostB, "Text23", "10"},
    {frmCostB, "Text60", "60"},       {frmCostB, "Text61", "0.8"},      {frmCostB, "Text62", "5"},
    {frmCostB, "YbBOD", "0.6"},       {frmCostB, "KdBODTesto", "0.06"}, {frmCostVis, "etabodVis", "0.95"},
    {frmCostVis, "FIdVis", "1.08"},   {frmCostVis, "FIkdVis", "1.04"},  {frmCostVis, "FInVis", "1.1"},
    {frmCostVis, "FIyVis", "1"},      {frmCostVis, "KdenVis", "0.5"},   {frmCostVis, "KdVis", "0.06"},
    {frmCostVis, "KNVis", "1"},       {frmCostVis, "KodVis", "0.5"},    {frmCostVis, "KVis", "0.2"},
    {frmCostVis, "MinMaxVis", "0.3"}, {frmCostVis, "VdMAXVis", "0.1"},  {frmCostVis, "YFVis", "0.7"},
};

class Costanti : public ::testing::TestWithParam<const char*> {
protected:
    Costanti() : a(GetParam()) {}
    Stato& s() { return a.s(); }
    std::string t(const char* testo) { return test::conSeparatore(s(), testo); }
    test::Ambiente a;
};

TEST_P(Costanti, OgniCostanteRicalcolaLoSchemaCheLaUsa) {
    test::progettoProva(s());
    for (const Trigger& c : kTrigger) {
        SCOPED_TRACE(c.campo);
        Controllo& campo = s().finestra(c.finestra)[c.campo];
        const std::string prima = campo.testo();
        const long nd = s().ricalcoliND, bod = s().ricalcoliBOD;
        campo.impostaTesto(t("0.123"));
        EXPECT_EQ(s().ricalcoliND - nd, c.schema == Schema::nd ? 1 : 0);
        EXPECT_EQ(s().ricalcoliBOD - bod, c.schema == Schema::bod ? 1 : 0);
        // Text that does not convert starts nothing, in any field.
        const long nd2 = s().ricalcoliND, bod2 = s().ricalcoliBOD;
        for (const char* cattivo : {"", "-", "abc"}) campo.impostaTesto(cattivo);
        EXPECT_EQ(s().ricalcoliND, nd2);
        EXPECT_EQ(s().ricalcoliBOD, bod2);
        campo.impostaTesto(prima);
    }
}

TEST_P(Costanti, MentreUnaFinestraCaricaLeCostantiNienteRicalcola) {
    test::progettoProva(s());
    const long nd = s().ricalcoliND, bod = s().ricalcoliBOD;
    {
        BandieraAlzata carica(s().caricaCostanti);
        for (const Trigger& c : kTrigger) s().finestra(c.finestra)[c.campo].impostaTesto(t("0.5"));
    }
    EXPECT_EQ(s().ricalcoliND, nd);
    EXPECT_EQ(s().ricalcoliBOD, bod);
}

TEST_P(Costanti, Kt_dRicalcolaSubitoKdnSoloAlRicalcoloSuccessivo) {
    test::progettoProva(s());
    Finestra& cb = s().finestra(frmCostB);
    Finestra& nd = s().finestra(frmProgND);
    // Vd,t goes with Kt,d^(T-20), T = 15: Vd scales by (1.1/1.09)^5, to 650.51 m³.
    cb["Text21"].impostaTesto(t("1.1"));
    EXPECT_PRED_FORMAT2(test::comeAMano, s().v.Vd, test::bonomoND({.Ktd = 1.1}).Vd);
    EXPECT_EQ(nd["Text24"].testo(), "651");
    cb["Text21"].impostaTesto(t("1.09"));

    // Kdn = 0.1: the safety factor loses ThetaB * 0.05 * 1.04^-5, to 1.856, but
    // only at the next recalculation.
    const std::string fs = nd["Text28"].testo();
    cb["Text30"].impostaTesto(t("0.1"));
    EXPECT_EQ(nd["Text28"].testo(), fs);
    EXPECT_DOUBLE_EQ(s().v.Kdn, 0.05);
    nd["Text10"].impostaTesto(t("2.0"));
    EXPECT_PRED_FORMAT2(test::comeAMano, s().v.FS, test::bonomoND({.Kdn = 0.1}).FS);
    EXPECT_EQ(nd["Text28"].testo(), t("1.86"));
}

TEST_P(Costanti, LaPrimaAperturaMostraIValoriInUsoSenzaRicalcolare) {
    auto& v = s().v;
    v.sigma = 0.85;
    v.Kdn = 0.05;
    v.Vd20 = 0.004;
    v.KdBOD = 0.06;
    v.K = 0.2;
    v.EtaB = 0.95;
    s().mostra(frmCostB);
    s().mostra(frmCostVis);
    EXPECT_EQ(s().testo(frmCostB, "Text18"), t("0.85"));
    EXPECT_EQ(s().testo(frmCostB, "Text30"), t("0.05"));
    EXPECT_EQ(s().testo(frmCostB, "Text20"), t("0.004"));
    EXPECT_EQ(s().testo(frmCostB, "KdBODTesto"), t("0.06"));
    EXPECT_EQ(s().testo(frmCostB, "Text21"), "0");
    EXPECT_EQ(s().testo(frmCostVis, "KVis"), t("0.2"));
    EXPECT_EQ(s().testo(frmCostVis, "etabodVis"), t("0.95"));
    EXPECT_EQ(s().ricalcoliND, 0);
    EXPECT_EQ(s().ricalcoliBOD, 0);
    EXPECT_FALSE(s().caricaCostanti);
    // The flag is down again: an edit now recalculates.
    s().scrivi(frmCostVis, "KVis", t("0.3"));
    EXPECT_EQ(s().ricalcoliND, 1);
}

TEST_P(Costanti, CreateDuranteLaDistribuzioneNonSiRiempiono) {
    s().v.sigma = 0.85;
    s().v.K = 0.2;
    {
        BandieraAlzata blocco(s().bloccaCalcolo);
        s().finestra(frmCostB);
        s().finestra(frmCostVis);
    }
    EXPECT_EQ(s().testo(frmCostB, "Text18"), "0");
    EXPECT_EQ(s().testo(frmCostVis, "KVis"), "0");
}

TEST_P(Costanti, ValoriInizialiRidannoIlProgettoApertoRicalcolandoCioCheCambia) {
    test::caricaProgettoDefault(s());
    Finestra& cb = s().mostra(frmCostB);
    Finestra& cv = s().mostra(frmCostVis);
    for (const Atteso& c : kDefault) EXPECT_EQ(s().testo(c.finestra, c.campo), t(c.testo)) << c.campo;
    const std::string volume = s().testo(frmProgND, "Text24");

    // Pressed at once, it changes no text and so recalculates nothing.
    long nd = s().ricalcoliND, bod = s().ricalcoliBOD;
    cb["Command2"].clic();
    cv["Command2"].clic();
    EXPECT_EQ(s().ricalcoliND, nd);
    EXPECT_EQ(s().ricalcoliBOD, bod);

    cb["Text18"].impostaTesto(t("0.75"));
    cb["Text21"].impostaTesto("abc");
    cb["Text30"].impostaTesto(t("0.07"));
    cb["YbBOD"].impostaTesto(t("0.5"));
    cb["KdBODTesto"].impostaTesto("");
    cv["KVis"].impostaTesto(t("0.25"));
    ASSERT_NE(s().testo(frmProgND, "Text24"), volume);

    nd = s().ricalcoliND;
    bod = s().ricalcoliBOD;
    cb["Command2"].clic();
    // Text18 and Text21 recalculate the nitrification-denitrification scheme,
    // YbBOD and KdBODTesto the carbon-only one, Text30 nothing.
    EXPECT_EQ(s().ricalcoliND - nd, 2);
    EXPECT_EQ(s().ricalcoliBOD - bod, 2);
    nd = s().ricalcoliND;
    cv["Command2"].clic();
    EXPECT_EQ(s().ricalcoliND - nd, 1);

    for (const Atteso& c : kDefault) EXPECT_EQ(s().testo(c.finestra, c.campo), t(c.testo)) << c.campo;
    EXPECT_EQ(s().testo(frmProgND, "Text24"), volume);
}

// Before any project is read or written the record holds no values: "Valori
// iniziali" then changes nothing, in any window that restores from it.
TEST_P(Costanti, ValoriInizialiSenzaProgettoNonCambianoNulla) {
    test::progettoProva(s());
    auto& v = s().v;
    v.alfaAria = 0.8;
    v.cloruri = 1000;
    v.quota = 200;
    v.rendAerazione = 0.2;
    v.AEportata = 200;
    v.AEBOD = 60;
    v.AETKN = 12;
    v.AENO3 = 0.5;
    v.AEP = 1.8;
    s().mostra(frmProgND)["Text19"].clic();
    s().mostra(frmAEin);
    const struct {
        IdFinestra finestra;
        const char* pulsante;
    } casi[] = {{frmCostB, "Command2"}, {frmCostVis, "Command2"}, {frmAriaB, "Command3"}, {frmAEin, "Command4"}};
    for (const auto& c : casi) {
        SCOPED_TRACE(nomeFinestra(c.finestra));
        Finestra& f = s().mostra(c.finestra);
        std::vector<std::string> testi;
        for (const auto& k : f.controlli()) testi.push_back(k->testo());
        const ValoriLavoro prima = v;
        const long nd = s().ricalcoliND, bod = s().ricalcoliBOD;
        f[c.pulsante].clic();
        for (size_t i = 0; i < testi.size(); ++i)
            EXPECT_EQ(f.controlli()[i]->testo(), testi[i]) << f.controlli()[i]->nome();
        EXPECT_EQ(v.alfaAria, prima.alfaAria);
        EXPECT_EQ(v.cloruri, prima.cloruri);
        EXPECT_EQ(v.quota, prima.quota);
        EXPECT_EQ(v.rendAerazione, prima.rendAerazione);
        EXPECT_EQ(v.portataAria, prima.portataAria);
        EXPECT_EQ(v.AEportata, prima.AEportata);
        EXPECT_EQ(v.AEBOD, prima.AEBOD);
        EXPECT_EQ(v.AETKN, prima.AETKN);
        EXPECT_EQ(v.AENO3, prima.AENO3);
        EXPECT_EQ(v.AEP, prima.AEP);
        EXPECT_EQ(s().ricalcoliND, nd);
        EXPECT_EQ(s().ricalcoliBOD, bod);
    }
}

TEST_P(Costanti, OKNascondeEIlMenuRiapreGliStessiTesti) {
    test::progettoProva(s());
    Finestra& nd = s().mostra(frmProgND);
    for (IdFinestra id : {frmCostB, frmCostVis}) {
        SCOPED_TRACE(nomeFinestra(id));
        nd[id == frmCostB ? "mnuInfoBonomo" : "mnuInfoVismara"].clic();
        Finestra& f = s().finestra(id);
        ASSERT_TRUE(f.visibile());
        const char* campo = id == frmCostB ? "Text18" : "KVis";
        f[campo].impostaTesto("0,,8x");
        f["Command1"].clic();
        EXPECT_FALSE(f.visibile());
        EXPECT_TRUE(s().caricata(id));
        nd[id == frmCostB ? "mnuInfoBonomo" : "mnuInfoVismara"].clic();
        EXPECT_TRUE(f.visibile());
        EXPECT_EQ(f[campo].testo(), "0,,8x");
    }
    // A click on the design window's background hides both.
    nd.suClicSfondo();
    EXPECT_FALSE(s().visibile(frmCostB));
    EXPECT_FALSE(s().visibile(frmCostVis));
}

// The close box keeps the constants as "OK" does: they live in the fields.
// Unloaded, the window would come back with the carbon-only constants at
// zero before that scheme was ever recalculated.
TEST_P(Costanti, LaCasellaDiChiusuraNascondeSenzaPerdereLeCostanti) {
    test::Ambiente riferimento(GetParam());
    test::caricaProgettoDefault(riferimento.s());
    passaARimozioneBOD(riferimento.s());

    test::caricaProgettoDefault(s());
    for (IdFinestra id : {frmCostB, frmCostVis}) {
        s().mostra(id);
        s().chiusuraRichiesta(id);
        EXPECT_FALSE(s().visibile(id));
        EXPECT_TRUE(s().caricata(id));
    }
    for (const Atteso& a : kDefault) EXPECT_EQ(s().testo(a.finestra, a.campo), t(a.testo)) << a.campo;
    passaARimozioneBOD(s());
    for (const char* r : {"VossB", "QrBODB", "fangBODB", "O2BODB", "tMas", "Text11"})
        EXPECT_EQ(s().testo(frmProgBOD, r), riferimento.s().testo(frmProgBOD, r)) << r;
    EXPECT_NE(s().testo(frmProgBOD, "VossB"), "0");
}

INSTANTIATE_TEST_SUITE_P(Separatori, Costanti, ::testing::Values(".", ","),
                         [](const auto& info) { return std::string(info.param) == "." ? "punto" : "virgola"; });

}  // namespace
}  // namespace depuris
