// A state that starts again (the command line's many projects): whatever the
// project before left in it, and whatever a user did to its windows, the next
// project comes out exactly as from a state just created, down to every
// property of every control of every window.

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

#include "recalculation/ProgDepuris.h"
#include "windows/ManeggiaFiles.h"
#include "support/Supporto.h"

namespace depuris {
namespace {

using enum IdFinestra;

std::vector<std::string> progetti() {
    std::vector<std::string> p = {DEPURIS_PROGETTO_DEFAULT};
    for (const auto& e : std::filesystem::directory_iterator(test::datoTest("app/progetti")))
        if (e.path().extension() == ".drs") p.push_back(e.path().string());
    std::sort(p.begin() + 1, p.end());
    return p;
}

// What test::fotografa leaves out: the windows' busy pointer and drag, each
// control's group, geometry and design (labels, units, help, menus, tabs,
// handlers), the end flag, why recalculations stopped, the print options.
std::vector<std::string> oltreLaFotografia(const Stato& s) {
    std::vector<std::string> r;
    std::ostringstream o;
    auto riga = [&] {
        r.push_back(o.str());
        o.str({});
    };
    for (int i = 0; i < kNumeroFinestre; ++i) {
        const Finestra* w = s.seCaricata(static_cast<IdFinestra>(i));
        if (w == nullptr) continue;
        o << nomeFinestra(static_cast<IdFinestra>(i)) << '|' << w->puntatoreAttesa() << (w->trascinato() != nullptr);
        riga();
        for (const auto& c : w->controlli()) {
            const Controllo::Valori& v = c->valori();
            o << c->nome() << '|' << v.gruppo << '|' << v.sinistra << ',' << v.alto << ',' << v.larghezza << ','
              << v.altezza << '|' << c->etichetta << '|' << c->unita << '|' << c->suggerimento << '|' << c->ancora
              << '|' << c->menu << '|' << c->paginaScheda << c->controlloSchede << '|' << c->elenco.size() << '|'
              << (c->suCambio != nullptr) << (c->suClic != nullptr);
            riga();
        }
    }
    const OpzioniStampa& p = s.stampa;
    o << s.terminato << '|' << s.interruzioneND.value_or("-") << '|' << s.interruzioneBOD.value_or("-") << '|'
      << p.stampaNote << p.stampaInfluente << p.stampaEffluente << p.stampaVolumiEPA << p.stampaRicircoliEPA
      << p.stampaVolumiVismara << p.stampaRicircoliVismara << p.stampaVolumiBonomoBOD << p.stampaVolumiMasotti;
    riga();
    return r;
}

// Everything of a state that a design or a user can reach is the same; a
// difference is named line by line.
void uguali(const Stato& a, const Stato& b) {
    const test::Fotografia fa = test::fotografa(a), fb = test::fotografa(b);
    EXPECT_EQ(fa.voci, fb.voci);
    EXPECT_TRUE(fa.v == fb.v);
    EXPECT_TRUE(fa.record == fb.record);
    EXPECT_EQ(oltreLaFotografia(a), oltreLaFotografia(b));
}

void progetta(Stato& s, const std::string& percorso) {
    leggiProgetto(s, percorso);
    passaARimozioneBOD(s);
}

// What a user may do between two designs: a field that holds no number, a
// recirculation mode chosen, windows shown and hidden, constants retyped.
void disturba(Stato& s, int quale) {
    Finestra& nd = s.finestra(frmProgND);
    switch (quale % 4) {
        case 0:
            // Every field the line of fields without a number watches.
            for (IdFinestra id : {frmProgND, frmProgBOD})
                for (const auto& c : s.finestra(id).controlli())
                    if (c->tipo() == TipoControllo::testo && c->allineatoDestra && !c->bloccato())
                        c->impostaTesto("abc");
            nd["Text1"].impostaTesto("");
            break;
        case 1:
            s.mostra(frmGestRicB)["Option4"].clic();
            s.mostra(frmCostB)["Text1"].impostaTesto(test::conSeparatore(s, "0.61"));
            break;
        case 2:
            s.mostra(frmFangoB);
            s.mostra(frmGestRicBODB);
            s.finestra(frmProgBOD)["Text1"].impostaTesto("x");
            s.chiudi(frmGestRicV);
            break;
        default:
            s.mostra(FrmCostM);
            s.mostra(frmCostVis)["KVis"].impostaTesto(test::conSeparatore(s, "0.25"));
            break;
    }
}

class Ricomincia : public ::testing::TestWithParam<const char*> {};

TEST_P(Ricomincia, OgniProgettoComeInUnoStatoAppenaCreato) {
    const std::vector<std::string> elenco = progetti();
    ASSERT_GE(elenco.size(), 10u);
    // Each project after a different one: in order, then backwards.
    std::vector<std::string> giro = elenco;
    giro.insert(giro.end(), elenco.rbegin(), elenco.rend());

    test::Ambiente riuso(GetParam());
    Stato& r = riuso.s();
    r.riusaFinestre = true;
    int volta = 0;
    const Finestra* principale = nullptr;
    for (const std::string& percorso : giro) {
        SCOPED_TRACE(percorso + " dopo il progetto " + std::to_string(volta));
        test::Ambiente nuovo(GetParam());
        progetta(nuovo.s(), percorso);

        r.ricomincia();
        progetta(r, percorso);
        uguali(r, nuovo.s());
        // The windows are the ones built for the first project, put back.
        if (principale == nullptr) principale = &r.finestra(frmProgND);
        EXPECT_EQ(&r.finestra(frmProgND), principale);
        // What the handlers keep shows at the next edit: the line naming the
        // fields without a number names this one alone.
        for (Stato* x : {&r, &nuovo.s()})
            for (IdFinestra id : {frmProgND, frmProgBOD}) x->finestra(id)["Text1"].impostaTesto("abc");
        uguali(r, nuovo.s());

        disturba(r, volta++);
    }
}

// The line naming the fields without a number keeps a list of its own: a
// window put back starts it empty, as a window built anew does.
TEST_P(Ricomincia, IlRiepilogoDeiCampiSenzaNumeroRiparteVuoto) {
    test::Ambiente riuso(GetParam()), nuovo(GetParam());
    Stato& r = riuso.s();
    r.riusaFinestre = true;
    progetta(r, DEPURIS_PROGETTO_DEFAULT);
    disturba(r, 0);
    r.ricomincia();
    for (Stato* x : {&r, &nuovo.s()}) x->finestra(frmProgND)["Text9"].impostaTesto("abc");
    EXPECT_EQ(r.finestra(frmProgND)["StatoRisultati"].testo(), nuovo.s().finestra(frmProgND)["StatoRisultati"].testo());
    uguali(r, nuovo.s());
}

// Without riusaFinestre the windows go and come back built anew, as before.
TEST_P(Ricomincia, SenzaRiusoLeFinestreSonoNuove) {
    test::Ambiente a(GetParam());
    Stato& s = a.s();
    progetta(s, DEPURIS_PROGETTO_DEFAULT);
    s.mostra(frmCostB);
    int notifiche = 0;
    s.osservatore = [&](Finestra&, Controllo*, Proprieta) { ++notifiche; };
    s.ricomincia();
    EXPECT_EQ(notifiche, 0);  // nothing raised while the windows go
    EXPECT_TRUE(s.osservatore != nullptr);
    for (int i = 0; i < kNumeroFinestre; ++i) EXPECT_FALSE(s.caricata(static_cast<IdFinestra>(i)));
    EXPECT_EQ(s.fileCorrente, "");
    EXPECT_EQ(s.ricalcoliND, 0);

    test::Ambiente nuovo(GetParam());
    s.osservatore = nullptr;
    progetta(s, DEPURIS_PROGETTO_DEFAULT);
    progetta(nuovo.s(), DEPURIS_PROGETTO_DEFAULT);
    uguali(s, nuovo.s());
}

// Windows built under other regional settings are built again.
TEST(RicominciaSeparatore, FinestreCostruiteConAltreImpostazioniSiRicostruiscono) {
    test::Ambiente a(",");
    Stato& s = a.s();
    s.riusaFinestre = true;
    progetta(s, DEPURIS_PROGETTO_DEFAULT);
    s.ricomincia();
    s.reg.decimale = ".";
    s.reg.migliaia = ",";
    progetta(s, DEPURIS_PROGETTO_DEFAULT);
    test::Ambiente nuovo(".");
    progetta(nuovo.s(), DEPURIS_PROGETTO_DEFAULT);
    uguali(s, nuovo.s());
}

INSTANTIATE_TEST_SUITE_P(Separatori, Ricomincia, ::testing::Values(".", ","));

}  // namespace
}  // namespace depuris
