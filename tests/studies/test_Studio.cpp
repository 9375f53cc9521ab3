// Parametric studies on a copy of the design: every row equals the value typed
// into the design, faults give marked empty rows, the design never changes.

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>
#include <set>
#include <sstream>

#include "recalculation/ProgDepuris.h"
#include "studies/StudioParametrico.h"
#include "support/Supporto.h"

namespace depuris {
namespace {

using enum IdFinestra;
using enum SchemaImpianto;

// The default project, in the scheme under study (the carbon-only window
// gets its inputs by the menu switch, as the user does).
void progettoDefault(Stato& s, SchemaImpianto schema) {
    test::caricaProgettoDefault(s);
    if (schema == bod) passaARimozioneBOD(s);
}

IdFinestra finestraSchema(SchemaImpianto schema) { return schema == nd ? frmProgND : frmProgBOD; }

std::string senzaSpaziFinali(std::string t) {
    while (!t.empty() && t.back() == ' ') t.pop_back();
    return t;
}

// What the user sees after typing `testo` into the field: every result text
// of the scheme, then every warning box the study reads.
struct Vista {
    std::vector<std::string> testi, avvisi;
};
Vista vista(Stato& s, const TabellaStudio& t) {
    Vista v;
    for (const ColonnaRisultato& c : t.colonne) v.testi.push_back(s.testo(finestraSchema(t.schema), c.campo));
    std::vector<IdFinestra> caselle = {finestraSchema(t.schema)};
    if (t.schema == nd) caselle.insert(caselle.end(), {frmGestRicB, frmGestRicV});
    for (IdFinestra id : caselle) v.avvisi.push_back(senzaSpaziFinali(s.testo(id, "avvisi")));
    return v;
}

// A fresh default design with one value typed into one field; a field whose
// edit leaves the scheme alone is followed by that scheme's next recalculation.
Vista digitato(const std::string& sep, const TabellaStudio& t, const std::string& testo, bool poiRicalcola) {
    test::Ambiente a(sep);
    progettoDefault(a.s(), t.schema);
    a.s().scrivi(t.grandezza->finestra, t.grandezza->campo, testo);
    if (poiRicalcola) silenzioso([&] { t.schema == nd ? ricalcolaND(a.s()) : ricalcolaBOD(a.s()); });
    return vista(a.s(), t);
}

void attendiUguale(const RigaStudio& r, const Vista& attesa, const std::string& dove) {
    ASSERT_EQ(r.esito, EsitoRiga::completo) << dove;
    EXPECT_EQ(r.testi, attesa.testi) << dove;
    EXPECT_EQ(r.avvisi, attesa.avvisi) << dove;
    ASSERT_EQ(r.valori.size(), r.testi.size()) << dove;
}

struct CasoDigitazione {
    SchemaImpianto schema;
    const char* nome;
    std::vector<const char*> valori;  // with "." as decimal mark
    bool poiRicalcola;                // the field's edit does not recalculate the scheme
};

class Digitazione : public ::testing::TestWithParam<const char*> {};

// Each row equals the same value typed into a fresh default design: the flow
// cascade, a load field, constants of both windows, a constant that starts
// nothing and fields read by the other scheme.
TEST_P(Digitazione, OgniRigaEQuantoDaLoStessoValoreDigitato) {
    const std::string sep = GetParam();
    const CasoDigitazione casi[] = {
        {nd, "Qd", {"1000", "2500.5"}, false},  {nd, "BODinKg", {"500", "750"}, false},
        {nd, "Ktd", {"1.05", "1.12"}, false},   {nd, "EtaB", {"0.8", "1"}, false},
        {nd, "Kdn", {"0.02", "0.1"}, true},     {nd, "Kp", {"1", "1.8"}, true},
        {nd, "FSd", {"1.2", "1.5"}, false},  // 1.2 is the text the design already holds
        {bod, "T", {"10", "20"}, false},        {bod, "Xr", {"6", "9.5"}, false},
        {bod, "CfMas", {"0.2", "0.45"}, false}, {bod, "SSoutKg", {"20", "100"}, false},
        {bod, "alfa", {"1.02", "1.06"}, true},
    };
    for (const CasoDigitazione& caso : casi) {
        test::Ambiente a(sep);
        progettoDefault(a.s(), caso.schema);
        const GrandezzaStudio* g = grandezzaPerNome(caso.schema, caso.nome);
        ASSERT_NE(g, nullptr) << caso.nome;
        std::vector<double> valori;
        for (const char* v : caso.valori) valori.push_back(std::stod(v));
        const TabellaStudio t = eseguiStudio(a.s(), caso.schema, *g, valori);
        ASSERT_EQ(t.righe.size(), valori.size());
        for (size_t i = 0; i < valori.size(); ++i) {
            const std::string testo = test::conSeparatore(a.s(), caso.valori[i]);
            EXPECT_EQ(t.righe[i].testo, testo);
            attendiUguale(t.righe[i], digitato(sep, t, testo, caso.poiRicalcola), std::string(caso.nome) + "=" + testo);
        }
    }
}

// The study of the temperature from 8 to 25 °C in half degrees.
TEST_P(Digitazione, TemperaturaDa8A25GradiSulProgettoDiDefault) {
    const std::string sep = GetParam();
    test::Ambiente a(sep);
    progettoDefault(a.s(), nd);
    const TabellaStudio t = eseguiStudio(a.s(), nd, *grandezzaPerNome(nd, "T"), valoriIntervallo(8, 25, 0.5));
    ASSERT_EQ(t.righe.size(), 35u);
    for (int k = 0; k < 35; ++k) {
        const std::string testo =
            std::to_string(8 + k / 2) + (k % 2 ? test::conSeparatore(a.s(), ".5") : std::string());
        EXPECT_EQ(t.righe[static_cast<size_t>(k)].testo, testo);
        attendiUguale(t.righe[static_cast<size_t>(k)], digitato(sep, t, testo, false), "T=" + testo);
    }
    // The numbers are the texts read back.
    const RigaStudio& r = t.righe.front();
    for (size_t i = 0; i < r.testi.size(); ++i) {
        std::string punto = r.testi[i];
        std::replace(punto.begin(), punto.end(), ',', '.');
        EXPECT_DOUBLE_EQ(r.valori[i], std::stod(punto)) << r.testi[i];
    }
}

// X through 0 divides by zero: that row is empty and marked, and the study
// goes on with the next values as if the fault had never been.
TEST_P(Digitazione, UnGuastoDaUnaRigaVuotaEIlCalcoloRiprende) {
    const std::string sep = GetParam();
    for (SchemaImpianto schema : {nd, bod}) {
        test::Ambiente a(sep);
        progettoDefault(a.s(), schema);
        const TabellaStudio t =
            eseguiStudio(a.s(), schema, *grandezzaPerNome(schema, "X"), valoriIntervallo(-1, 1, 0.5));
        ASSERT_EQ(t.righe.size(), 5u);
        const RigaStudio& guasto = t.righe[2];
        EXPECT_EQ(guasto.esito, EsitoRiga::interrotto);
        EXPECT_EQ(guasto.testo, "0");
        EXPECT_TRUE(guasto.testi.empty());
        EXPECT_TRUE(guasto.valori.empty());
        EXPECT_TRUE(guasto.avvisi.empty());
        for (size_t i : {0u, 1u, 3u, 4u}) {
            const std::string testo = t.righe[i].testo;
            attendiUguale(t.righe[i], digitato(sep, t, testo, false), "X=" + testo);
        }
    }
}

// A value the field cannot take (not a finite number) is refused: nothing is
// recalculated and the next value is studied as usual.
TEST_P(Digitazione, UnValoreRifiutatoNonRicalcolaNulla) {
    test::Ambiente a(GetParam());
    progettoDefault(a.s(), nd);
    const TabellaStudio t = eseguiStudio(a.s(), nd, *grandezzaPerNome(nd, "T"),
                                         std::vector<double>{std::numeric_limits<double>::infinity(), 15});
    EXPECT_EQ(t.righe[0].esito, EsitoRiga::rifiutato);
    EXPECT_TRUE(t.righe[0].testi.empty());
    attendiUguale(t.righe[1], digitato(GetParam(), t, "15", false), "T=15");
}

INSTANTIATE_TEST_SUITE_P(Separatori, Digitazione, ::testing::Values(".", ","),
                         [](const auto& info) { return std::string(info.param) == "." ? "punto" : "virgola"; });

TEST(Studio, IlProgettoDellUtenteNonCambiaENessunaFinestraSeNeAccorge) {
    test::Ambiente a(",");
    Stato& s = a.s();
    progettoDefault(s, nd);
    // Side windows open as the user left them.
    s.finestra(frmProgND)["Text5"].clic();
    s.finestra(frmProgND)["QrTotVis"].clic();
    s.mostra(frmCostB);
    const test::Fotografia prima = test::fotografa(s);
    int notifiche = 0;
    s.osservatore = [&](Finestra&, Controllo*, Proprieta) { ++notifiche; };

    for (SchemaImpianto schema : {nd, bod})
        for (const char* nome : {"T", "X", "Qd", "alfa"})
            eseguiStudio(s, schema, *grandezzaPerNome(schema, nome), std::vector<double>{0, 3.5, 40, 7000});

    EXPECT_EQ(notifiche, 0);
    s.osservatore = nullptr;
    const test::Fotografia dopo = test::fotografa(s);
    EXPECT_EQ(dopo.voci, prima.voci);
    EXPECT_TRUE(dopo.v == prima.v);
    EXPECT_TRUE(dopo.record == prima.record);
    EXPECT_TRUE(a.piattaforma.messaggi.empty());
}

// The study starts from the design exactly as the windows hold it, also where
// a project file would round it (one decimal for T and X) or not hold it at
// all (the carbon-only inputs).
TEST(Studio, LaCopiaParteDalProgettoCosiComEScritto) {
    auto progettoUtente = [](Stato& s, SchemaImpianto schema) {
        progettoDefault(s, schema);
        if (schema == nd) {
            s.scrivi(frmProgND, "Text8", "12.25");
            s.scrivi(frmProgND, "Text9", "3.25");
            s.scrivi(frmProgND, "Text1", "2000.25");
        } else {
            s.scrivi(frmProgBOD, "XrBOD", "9.5");
            s.scrivi(frmProgBOD, "Text9", "4.25");
            s.scrivi(frmProgBOD, "Text8", "17.25");
        }
    };
    for (SchemaImpianto schema : {nd, bod}) {
        test::Ambiente a;
        progettoUtente(a.s(), schema);
        const GrandezzaStudio& g = *grandezzaPerNome(schema, "KpQ");
        const TabellaStudio t = eseguiStudio(a.s(), schema, g, std::vector<double>{1.8});
        // The design as it stands equals what the user's window shows.
        ASSERT_EQ(t.base.esito, EsitoRiga::completo);
        EXPECT_EQ(t.base.testi, vista(a.s(), t).testi);
        EXPECT_EQ(t.base.testo, a.s().testo(g.finestra, g.campo));
        // And a row equals the value typed into the user's own design.
        test::Ambiente b;
        progettoUtente(b.s(), schema);
        b.s().scrivi(g.finestra, g.campo, "1.8");
        attendiUguale(t.righe[0], vista(b.s(), t), "KpQ=1.8");
    }
}

// With no nitrogen left to remove and a strong influent, the recirculation
// switches for good to the BOD control; the next value starts again from the
// design, which has the nitrate control. A second study on the same copy
// starts from the design too, not from the last value of the first.
TEST(Studio, OgniRigaRiparteDalProgettoNonDallaPrecedente) {
    auto progettoUtente = [](Stato& s) {
        progettoDefault(s, nd);
        s.scrivi(frmProgND, "Text2", "450");
        ASSERT_FALSE(s.v.BonBODControl);
    };
    auto digitatoUtente = [&](const TabellaStudio& t, const char* campo, const std::string& testo) {
        test::Ambiente b;
        progettoUtente(b.s());
        b.s().scrivi(frmProgND, campo, testo);
        return vista(b.s(), t);
    };
    test::Ambiente a;
    progettoUtente(a.s());
    StudioParametrico studio(a.s(), nd);
    const TabellaStudio t = studio.esegui(*grandezzaPerNome(nd, "TKNoutTot"), std::vector<double>{45, 6, 45, 7});
    for (const RigaStudio& r : t.righe) attendiUguale(r, digitatoUtente(t, "Text11", r.testo), "TKNoutTot=" + r.testo);
    EXPECT_NE(t.righe[0].testi, t.base.testi);

    EXPECT_EQ(studio.testoAttuale(*grandezzaPerNome(nd, "TKNoutTot")), "5");
    const TabellaStudio x = studio.esegui(*grandezzaPerNome(nd, "X"), std::vector<double>{3});
    attendiUguale(x.righe[0], digitatoUtente(x, "Text9", "3"), "X=3");
}

TEST(Studio, RisultatiDiEntrambiIMetodiConDidascalieEUnita) {
    struct Atteso {
        SchemaImpianto schema;
        std::vector<std::string> metodi;
        std::vector<std::pair<int, std::string>> colonne;
        std::vector<std::string> fonti;
    };
    const Atteso attesi[] = {
        {nd,
         {"Bonomo (EPA)", "Vismara (1998)"},
         {{0, "Text24"},
          {0, "Text25"},
          {0, "Text26"},
          {0, "Text29"},
          {0, "Text27"},
          {0, "Text28"},
          {0, "Text19"},
          {0, "Text5"},
          {1, "VdVis"},
          {1, "VnVis"},
          {1, "thetaNVis"},
          {1, "ThetaTotVis"},
          {1, "EtaTotNVis"},
          {1, "EtaTotDenVis"},
          {1, "QrTotVis"}},
         {"Progetto", "Ricircoli Bonomo (EPA)", "Ricircoli Vismara (1998)"}},
        {bod,
         {"Bonomo", "Masotti"},
         {{0, "VossB"},
          {0, "TempoBonBOD"},
          {0, "CfBODB"},
          {0, "CsBODB"},
          {0, "fangBODB"},
          {0, "QfangBODB"},
          {0, "ThetaBODB"},
          {0, "QrBODB"},
          {0, "O2BODB"},
          {1, "VossMas"},
          {1, "tMas"},
          {1, "FvMas"},
          {1, "Text11"},
          {1, "Text10"},
          {1, "Text13"},
          {1, "QrMas"}},
         {"Progetto"}},
    };
    for (const Atteso& at : attesi) {
        test::Ambiente a;
        progettoDefault(a.s(), at.schema);
        StudioParametrico studio(a.s(), at.schema);
        EXPECT_EQ(studio.metodi(), at.metodi);
        std::vector<std::pair<int, std::string>> colonne;
        for (const ColonnaRisultato& c : studio.colonne()) {
            colonne.emplace_back(c.metodo, c.campo);
            EXPECT_FALSE(c.didascalia.empty()) << c.campo;
        }
        EXPECT_EQ(colonne, at.colonne);
        std::vector<std::string> fonti;
        for (const FonteAvvisi& f : studio.fonti()) fonti.push_back(f.nome);
        EXPECT_EQ(fonti, at.fonti);
    }
    test::Ambiente a;
    progettoDefault(a.s(), nd);
    StudioParametrico studio(a.s(), nd);
    EXPECT_EQ(didascaliaConUnita(studio.colonne()[0].didascalia, studio.colonne()[0].unita),
              "Volume denitrificazione (m³)");
    EXPECT_EQ(didascaliaConUnita(studio.colonne()[10].didascalia, studio.colonne()[10].unita),
              "Età del fango in nitrificazione (giorni)");
    EXPECT_EQ(studio.testoAttuale(*grandezzaPerNome(nd, "T")), "12.0");
}

// The inputs offered are real editable fields with names and captions a user
// can choose by, and each one's trigger is the one the window model has.
TEST(Studio, LeGrandezzeSonoCampiModificabiliConIlLoroRicalcolo) {
    for (SchemaImpianto schema : {nd, bod}) {
        test::Ambiente a;
        Stato& s = a.s();
        progettoDefault(s, schema);
        std::set<std::string> nomi, didascalie;
        for (const GrandezzaStudio& g : grandezzeStudio(schema)) {
            EXPECT_TRUE(nomi.insert(g.nome).second) << g.nome;
            EXPECT_TRUE(didascalie.insert(g.didascalia).second) << g.didascalia;
            EXPECT_EQ(grandezzaPerDidascalia(schema, g.didascalia), &g);
            Finestra& f = s.finestra(g.finestra);
            ASSERT_TRUE(f.ha(g.campo)) << g.nome;
            const Controllo& c = f[g.campo];
            EXPECT_EQ(c.tipo(), TipoControllo::testo) << g.nome;
            EXPECT_FALSE(c.bloccato()) << g.nome;
            // A different number typed into the field starts the recalculation
            // of the scheme the entry names, and no other.
            const long nd0 = s.ricalcoliND, bod0 = s.ricalcoliBOD;
            s.scrivi(g.finestra, g.campo, s.testoPred(s.cn(c.testo()) * 1.1 + 0.1));
            EXPECT_EQ(s.ricalcoliND > nd0, g.avvia == SchemaRicalcolo::nd) << g.nome;
            EXPECT_EQ(s.ricalcoliBOD > bod0, g.avvia == SchemaRicalcolo::bod) << g.nome;
        }
    }
    EXPECT_EQ(grandezzaPerNome(nd, "CfMas"), nullptr);
    EXPECT_EQ(grandezzaPerNome(bod, "t"), nullptr);
}

TEST(Studio, GliAvvisiSegnanoIMetodiCheRiguardano) {
    test::Ambiente a;
    progettoDefault(a.s(), nd);
    // Dissolved oxygen below 2 mg/l is a warning of the design window.
    const TabellaStudio t = eseguiStudio(a.s(), nd, *grandezzaPerNome(nd, "OD"), std::vector<double>{1.5, 2.5});
    EXPECT_EQ(t.righe[0].avvisi[0], "Bassa concentrazione di ossigeno in vasca di ossidazione");
    EXPECT_TRUE(t.conAvvisi(t.righe[0], 0));
    EXPECT_TRUE(t.conAvvisi(t.righe[0], 1));
    EXPECT_EQ(t.righe[1].avvisi, (std::vector<std::string>{"", "", ""}));
    EXPECT_FALSE(t.conAvvisi(t.righe[1], 0));
    // A recirculation box concerns its own method only.
    TabellaStudio f = t;
    f.righe[1].avvisi[2] = "Verificare i valori imposti";
    EXPECT_FALSE(f.conAvvisi(f.righe[1], 0));
    EXPECT_TRUE(f.conAvvisi(f.righe[1], 1));
    // In the design window's box each message concerns the design (both
    // methods) or the method whose check wrote it: the empirical sludge
    // production is Bonomo's, the volatile share given as a percentage
    // Vismara's.
    f.righe[1].avvisi = {
        "Bassa concentrazione di ossigeno in vasca di ossidazione Il carico del fango è troppo basso per il metodo "
        "empirico La percentuale di SSV va indicata come frazione (es. 0.7)",
        "", "Verificare i valori imposti"};
    EXPECT_EQ(f.avvisiDi(f.righe[1], 0),
              (std::vector<std::string>{"Bassa concentrazione di ossigeno in vasca di ossidazione",
                                        "Il carico del fango è troppo basso per il metodo empirico"}));
    EXPECT_EQ(f.avvisiDi(f.righe[1], 1),
              (std::vector<std::string>{"Bassa concentrazione di ossigeno in vasca di ossidazione",
                                        "La percentuale di SSV va indicata come frazione (es. 0.7)",
                                        "Verificare i valori imposti"}));
    // As the study finds it: at 8 °C Bonomo's sludge load falls just below
    // the 0.1 its empirical sludge production needs (it shows as 0.10), a
    // warning of Bonomo's alone; at 9 °C it is above.
    const TabellaStudio freddo = eseguiStudio(a.s(), nd, *grandezzaPerNome(nd, "T"), std::vector<double>{8, 9});
    EXPECT_EQ(freddo.righe[0].avvisi[0], "Il carico del fango è troppo basso per il metodo empirico");
    EXPECT_TRUE(freddo.conAvvisi(freddo.righe[0], 0));
    EXPECT_FALSE(freddo.conAvvisi(freddo.righe[0], 1));
    EXPECT_FALSE(freddo.conAvvisi(freddo.righe[1], 0));
}

// What a chart window draws: each result once, the methods side by side, and
// the line broken where a value did not complete.
TEST(Studio, GraficiESerieDeiRisultati) {
    test::Ambiente a;
    progettoDefault(a.s(), nd);
    StudioParametrico studio(a.s(), nd);
    const auto grafici = graficiStudio(studio.metodi(), studio.colonne());
    ASSERT_EQ(grafici.size(), 12u);  // 15 results, three of them given by both methods
    EXPECT_EQ(grafici[0].titolo, "Volume denitrificazione (m³)");
    EXPECT_EQ(grafici[0].colonne, (std::vector<int>{0, 8}));
    EXPECT_EQ(grafici[1].colonne, (std::vector<int>{1, 9}));
    EXPECT_EQ(grafici[4].titolo, "Età del fango (d)");
    EXPECT_EQ(grafici[4].colonne, (std::vector<int>{4, -1}));
    EXPECT_EQ(grafici[7].titolo, "Portata di ricircolo complessiva richiesta (m³/h)");
    EXPECT_EQ(grafici[7].colonne, (std::vector<int>{7, 14}));
    EXPECT_EQ(grafici[8].colonne, (std::vector<int>{-1, 10}));

    // Oxygen 1 to 3 mg/l, and none in between: a division by zero.
    const TabellaStudio t = studio.esegui(*grandezzaPerNome(nd, "OD"), std::vector<double>{1, 1.5, 0, 2.5, 3});
    ASSERT_EQ(t.righe[2].esito, EsitoRiga::interrotto);
    for (size_t c : {1u, 9u}) {
        const auto serie = serieStudio(t, c);
        ASSERT_EQ(serie.size(), 2u) << c;
        ASSERT_EQ(serie[0].size(), 2u);
        ASSERT_EQ(serie[1].size(), 2u);
        const size_t righe[] = {0, 1, 3, 4};
        for (size_t k = 0; k < 4; ++k) {
            const PuntoStudio& p = serie[k / 2][k % 2];
            const RigaStudio& r = t.righe[righe[k]];
            EXPECT_EQ(p.x, r.valore);
            EXPECT_EQ(p.y, r.valori[c]);
            // Below 2 mg/l the design window warns, for both methods.
            EXPECT_EQ(p.avvisi, r.valore < 2 ? std::vector<std::string>{"Bassa concentrazione di ossigeno in vasca di "
                                                                        "ossidazione"}
                                             : std::vector<std::string>{})
                << r.valore;
        }
    }
}

TEST(Studio, IntervalliDiValori) {
    struct Caso {
        double da, a, passo;
        std::vector<double> attesi;
    };
    const Caso casi[] = {
        {0, 1, 0.1, {0, 0.1, 0.2, 0.3, 0.4, 0.5, 0.6, 0.7, 0.8, 0.9, 1}},
        {0, 1, 0.3, {0, 0.3, 0.6, 0.9}},
        {25, 22, -1, {25, 24, 23, 22}},
        {5, 5, 1, {5}},
        {5, 5, -2, {5}},
        {-1, 1, 0.5, {-1, -0.5, 0, 0.5, 1}},
    };
    for (const Caso& c : casi) EXPECT_EQ(valoriIntervallo(c.da, c.a, c.passo), c.attesi) << c.da << ":" << c.a;
    EXPECT_EQ(valoriIntervallo(8, 25, 0.1).size(), 171u);
    const double inf = std::numeric_limits<double>::infinity();
    const double sbagliati[][3] = {{0, 1, 0}, {0, 1, -0.1}, {1, 0, 0.1}, {0, 1e9, 1e-3}, {0, inf, 1}, {0, 1, NAN}};
    for (const auto& s : sbagliati) EXPECT_THROW(valoriIntervallo(s[0], s[1], s[2]), ErroreStudio) << s[1];

    const Regionale virgola{",", "."};
    EXPECT_EQ(leggiElencoValori(" 8; 12,5  20;;1e1 ", virgola), (std::vector<double>{8, 12.5, 20, 10}));
    EXPECT_EQ(leggiElencoValori("-0.25", Regionale{".", ","}), (std::vector<double>{-0.25}));
    try {
        leggiElencoValori("8;x;9", virgola);
        ADD_FAILURE();
    } catch (const ErroreStudio& e) {
        EXPECT_STREQ(e.what(), "\"x\" non è un numero");
    }
    EXPECT_THROW(leggiElencoValori(" ; ", virgola), ErroreStudio);
}

// A small table written by hand: the CSV's separators, quoting and empty rows.
TabellaStudio tabellaDiProva(const std::string& sep) {
    static const GrandezzaStudio g{"Ktd", "Kt,d \"Bonomo\"", "", frmCostB, "Text21", SchemaRicalcolo::nd};
    TabellaStudio t;
    t.grandezza = &g;
    t.separatoreDecimale = sep;
    t.metodi = {"Bonomo (EPA)", "Vismara (1998)"};
    t.colonne = {{0, "Text24", "Volume denitrificazione", "m³"}, {1, "EtaTotNVis", "Rendimento", ""}};
    t.fonti = {{"Progetto", -1}, {"Ricircoli Vismara (1998)", 1}};
    const std::string d = sep == "," ? "1,5" : "1.5";
    t.righe = {{1.5, d, EsitoRiga::completo, {"120", sep == "," ? "0,85" : "0.85"}, {}, {"Bassa; \"alta\"", ""}},
               {0, "0", EsitoRiga::interrotto, {}, {}, {}},
               {NAN, "Inf", EsitoRiga::rifiutato, {}, {}, {}}};
    return t;
}

TEST(Studio, CsvConISeparatoriDelLocale) {
    EXPECT_EQ(csvStudio(tabellaDiProva(",")),
              "\"Kt,d \"\"Bonomo\"\"\";Esito;Bonomo (EPA): Volume denitrificazione (m³);Vismara (1998): Rendimento;"
              "Avvisi: Progetto;Avvisi: Ricircoli Vismara (1998)\r\n"
              "1,5;completo;120;0,85;\"Bassa; \"\"alta\"\"\";\r\n"
              "0;interrotto;;;;\r\n"
              "Inf;rifiutato;;;;\r\n");
    EXPECT_EQ(csvStudio(tabellaDiProva(".")),
              "\"Kt,d \"\"Bonomo\"\"\",Esito,Bonomo (EPA): Volume denitrificazione (m³),Vismara (1998): Rendimento,"
              "Avvisi: Progetto,Avvisi: Ricircoli Vismara (1998)\r\n"
              "1.5,completo,120,0.85,\"Bassa; \"\"alta\"\"\",\r\n"
              "0,interrotto,,,,\r\n"
              "Inf,rifiutato,,,,\r\n");
    // The results the user chose, in the order chosen.
    const std::vector<size_t> scelte = {1};
    const std::string csv = csvStudio(tabellaDiProva("."), scelte);
    EXPECT_EQ(csv.substr(0, csv.find("\r\n")),
              "\"Kt,d \"\"Bonomo\"\"\",Esito,Vismara (1998): Rendimento,Avvisi: Progetto,"
              "Avvisi: Ricircoli Vismara (1998)");
    EXPECT_NE(csv.find("\r\n1.5,completo,0.85,"), std::string::npos);

    const auto percorso =
        std::filesystem::temp_directory_path() / ("depuris-studio-" + std::to_string(::getpid()) + ".csv");
    salvaCsvStudio(percorso.string(), tabellaDiProva(","));
    std::ifstream in(percorso, std::ios::binary);
    std::ostringstream letto;
    letto << in.rdbuf();
    std::filesystem::remove(percorso);
    EXPECT_EQ(letto.str(), "\xEF\xBB\xBF" + csvStudio(tabellaDiProva(",")));
}

}  // namespace
}  // namespace depuris
