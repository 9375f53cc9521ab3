// The plant a design becomes: the influent characterisation against the
// benchmark's own influent and the balances it must close, the plant file
// against the design values it comes from, and the values and ratios that
// cannot make a plant, each named.

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <variant>
#include <functional>

#include "recalculation/ProgDepuris.h"
#include "studies/ImpiantoProgetto.h"
#include "project/DatiProgetto.h"
#include "support/Supporto.h"

namespace depuris {
namespace {

using enum IdFinestra;
using enum SchemaImpianto;
namespace sim = simulazione;

TEST(Caratterizzazione, IlBOD5EIlTKNDelBenchmarkRidannoIlSuoInfluente) {
    // The benchmark's constant influent (g/m³, alkalinity mol/m³).
    const double SI = 30, SS = 69.5, XI = 51.2, XS = 202.32, XBH = 28.17, SNH = 31.56, SND = 6.95, XND = 10.59;
    // Its raw BOD5, 0.65 of the biodegradable COD with fP = 0.08, and its TKN
    // with iXB = 0.08, iXP = 0.06, by hand.
    const double BOD5 = 0.65 * (69.5 + 202.32 + 0.92 * 28.17);             // 193.52866
    const double TKN = 31.56 + 6.95 + 10.59 + 0.08 * 28.17 + 0.06 * 51.2;  // 54.4256
    const sim::Concentrazioni c = influenteDaProgetto(BOD5, TKN, 3.5, Caratterizzazione::predefinita());
    const std::pair<sim::Componente, double> attesi[] = {
        {sim::SI, SI},   {sim::SS, SS},   {sim::XI, XI},   {sim::XS, XS},   {sim::XBH, XBH},
        {sim::XBA, 0},   {sim::XP, 0},    {sim::SO, 0},    {sim::SNO, 3.5}, {sim::SNH, SNH},
        {sim::SND, SND}, {sim::XND, XND}, {sim::SALK, 7.0}};
    for (const auto& [k, atteso] : attesi) EXPECT_NEAR(c[k], atteso, 1e-9) << k;
}

TEST(Caratterizzazione, LaCODEIlTKNDelProgettoSiRitrovanoNeiComponenti) {
    Caratterizzazione r;
    r.CODsuBOD = 2.2;
    r.fSI = 0.05, r.fSS = 0.25, r.fXI = 0.1, r.fXBH = 0.0, r.fSNH = 0.8, r.fSND = 0.05, r.SALK = 5;
    const sim::ParametriASM1 p;
    for (const auto& [BOD5, TKN] : {std::pair{250.0, 45.0}, {120.0, 30.0}, {400.0, 80.0}}) {
        const sim::Concentrazioni c = influenteDaProgetto(BOD5, TKN, 0, r);
        const double COD = c[sim::SI] + c[sim::SS] + c[sim::XI] + c[sim::XS] + c[sim::XBH];
        EXPECT_NEAR(COD, 2.2 * BOD5, 1e-9);
        EXPECT_NEAR(c[sim::XS], 0.6 * 2.2 * BOD5, 1e-9);
        const double azoto = c[sim::SNH] + c[sim::SND] + c[sim::XND] + p.iXB * c[sim::XBH] + p.iXP * c[sim::XI];
        EXPECT_NEAR(azoto, TKN, 1e-9);
        EXPECT_NEAR(c[sim::XND], 0.15 * (TKN - p.iXP * 0.1 * 2.2 * BOD5), 1e-9);
        EXPECT_EQ(c[sim::SALK], 5);
    }
}

TEST(Caratterizzazione, UnRapportoCheDaUnComponenteNegativoERifiutatoNominandolo) {
    struct Caso {
        const char* descrizione;
        std::function<void(Caratterizzazione&)> cambia;
        double TKN;
        const char* nominato;
    };
    const Caso casi[] = {
        {"frazioni della COD oltre 1", [](Caratterizzazione& c) { c.fSS = 0.8; }, 50, "(XS) sarebbe negativa"},
        {"frazioni dell'azoto oltre 1", [](Caratterizzazione& c) { c.fSND = 0.5; }, 50, "(XND) sarebbe negativo"},
        {"frazione negativa", [](Caratterizzazione& c) { c.fXI = -0.01; }, 50, "particolata inerte (XI)"},
        {"COD/BOD5 nullo", [](Caratterizzazione& c) { c.CODsuBOD = 0; }, 50, "Rapporto COD/BOD5"},
        {"alcalinità non numerica", [](Caratterizzazione& c) { c.SALK = NAN; }, 50, "Alcalinità"},
        // 200 mg/l of BOD5 bind 0.08·0.0739·394 + 0.06·0.1343·394 = 5.5 mg/l of nitrogen.
        {"TKN sotto l'azoto legato", [](Caratterizzazione&) {}, 5, "TKN dell'influente"},
    };
    for (const Caso& caso : casi) {
        Caratterizzazione c = Caratterizzazione::predefinita();
        caso.cambia(c);
        try {
            influenteDaProgetto(200, caso.TKN, 0, c);
            ADD_FAILURE() << caso.descrizione << ": accettato";
        } catch (const ErroreVerifica& e) {
            EXPECT_NE(std::string(e.what()).find(caso.nominato), std::string::npos)
                << caso.descrizione << ": " << e.what();
        }
    }
    // Just enough nitrogen is accepted: the COD as the benchmark's influent
    // divides it (its 381.19 mg/l of COD for its BOD5, the first test), the
    // nitrogen left once the bound is taken as its SNH, SND and XND divide
    // their 49.1 mg/l. 200 mg/l of BOD5 are 393.94 of COD, XBH 29.112, XI
    // 52.914, binding 0.08*29.112 + 0.06*52.914 = 5.504 mg/l of nitrogen.
    const double BOD5benchmark = 0.65 * (69.5 + 202.32 + 0.92 * 28.17);
    const double COD = 200 * 381.19 / BOD5benchmark;
    auto parte = [COD](double benchmark) { return benchmark / 381.19 * COD; };
    const double legato = 0.08 * parte(28.17) + 0.06 * parte(51.2);
    for (const double TKN : {6.0, legato + 1e-9}) {
        SCOPED_TRACE(TKN);
        const sim::Concentrazioni k = influenteDaProgetto(200, TKN, 0, Caratterizzazione::predefinita());
        const double libero = TKN - legato;  // 0.496 mg/l at 6, nothing at the limit
        const std::pair<sim::Componente, double> attesi[] = {
            {sim::SI, parte(30)},
            {sim::SS, parte(69.5)},
            {sim::XI, parte(51.2)},
            {sim::XS, parte(202.32)},
            {sim::XBH, parte(28.17)},
            {sim::XBA, 0},
            {sim::XP, 0},
            {sim::SO, 0},
            {sim::SNO, 0},
            {sim::SNH, 31.56 / 49.1 * libero},
            {sim::SND, 6.95 / 49.1 * libero},
            {sim::XND, 10.59 / 49.1 * libero},
            {sim::SALK, 7.0},
        };
        for (const auto& [componente, atteso] : attesi) EXPECT_NEAR(k[componente], atteso, 1e-9) << componente;
    }
}

// A design to check, as the user leaves it.
struct Progetto {
    const char* descrizione;
    std::string separatore;
    SchemaImpianto schema;
    std::function<void(Stato&)> prepara;
};

void predefinito(Stato& s) { test::caricaProgettoDefault(s); }

std::vector<Progetto> progetti() {
    std::vector<Progetto> p;
    for (const std::string sep : {".", ","}) {
        for (SchemaImpianto schema : {nd, bod}) {
            p.push_back({"progetto predefinito", sep, schema, predefinito});
            p.push_back({"progetto di prova", sep, schema, test::progettoProva});
            p.push_back({"predefinito a 8 °C con più portata", sep, schema, [](Stato& s) {
                             test::caricaProgettoDefault(s);
                             s.scrivi(frmProgND, "Text8", "8");
                             s.scrivi(frmProgND, "Text1", "5000");
                         }});
        }
        // The effluent recirculation of the Bonomo window in use.
        p.push_back({"ricircolo dell'effluente", sep, nd, [](Stato& s) {
                         test::progettoProva(s);
                         s.finestra(frmGestRicB)["Option3"].clic();
                     }});
    }
    return p;
}

void prepara(Stato& s, const Progetto& p) {
    p.prepara(s);
    if (p.schema == bod) passaARimozioneBOD(s);
}

double numero(Stato& s, IdFinestra id, const char* campo) { return s.cn(id, campo); }

TEST(ImpiantoProgetto, OgniNumeroDellImpiantoEIlValoreDiProgettoDaCuiViene) {
    for (const Progetto& p : progetti()) {
        for (int n : {1, 3, 6}) {
            test::Ambiente a(p.separatore);
            Stato& s = a.s();
            prepara(s, p);
            const std::string dove = std::string(p.descrizione) + " (" + p.separatore + ", " +
                                     (p.schema == nd ? "nd" : "bod") + ", " + std::to_string(n) + " vasche)";
            ASSERT_FALSE(p.schema == nd ? s.interruzioneND : s.interruzioneBOD) << dove;
            OpzioniVerifica o;
            o.aerobiche = n;
            o.odCarbonio = 1.5;
            o.sedimentatoreIdeale = true;
            const auto dati = datiProgettoVerifica(s, p.schema);
            for (const DatiProgettoVerifica& d : dati) {
                const nlohmann::json j = sim::impiantoJson(impiantoDaProgetto(d, o));
                const std::string qui = dove + ", " + nomeMetodo(d.metodo);
                const IdFinestra f = p.schema == nd ? frmProgND : frmProgBOD;
                const ValoriLavoro& v = s.v;
                // What the design shows, read here on its own.
                double Vden = 0, Vaer = 0, eta = 0, Qr1 = 0, Qr2 = 0, Qeff = 0;
                switch (d.metodo) {
                    case MetodoVerifica::bonomoND:
                        Vden = v.Vd, Vaer = v.Vn, eta = v.ThetaB, Qr1 = v.Qr1, Qr2 = v.Qr2, Qeff = v.QricEff;
                        EXPECT_EQ(s.testo(frmProgND, "Text27"), s.fmt(eta, "##0.0")) << qui;
                        break;
                    case MetodoVerifica::vismara:
                        Vden = v.VD, Vaer = v.VnVis, eta = v.ThetaTot, Qr1 = v.VisQr1, Qr2 = v.VisQr2,
                        Qeff = v.VisQricEff;
                        EXPECT_EQ(s.testo(frmProgND, "ThetaTotVis"), s.fmt(eta, "##0.0")) << qui;
                        break;
                    case MetodoVerifica::bonomoBOD: Vaer = v.VossB, eta = v.ThetaBODB, Qr2 = v.Qr2BOD; break;
                    case MetodoVerifica::masotti: Vaer = v.VossMas, eta = v.ThetaMas, Qr2 = v.Qr2BOD; break;
                }
                EXPECT_EQ(j["temperatura"].get<double>(), numero(s, f, "Text8")) << qui;
                EXPECT_EQ(j["influente"]["Q"].get<double>(), numero(s, f, "Text1")) << qui;
                EXPECT_EQ(j["eta_fango"].get<double>(), eta) << qui;
                EXPECT_FALSE(j.contains("spurgo")) << qui;
                EXPECT_EQ(j["sedimentatore"]["tipo"], "ideale") << qui;
                EXPECT_EQ(j["sedimentatore"]["SST_effluente"].get<double>(),
                          numero(s, f, p.schema == nd ? "SSetext" : "SSeText"))
                    << qui;
                EXPECT_DOUBLE_EQ(j["ricircolo_fanghi"].get<double>(), 24 * Qr2) << qui;
                const nlohmann::json& vasche = j["vasche"];
                const size_t anossiche = p.schema == nd ? 1 : 0;
                ASSERT_EQ(vasche.size(), anossiche + n) << qui;
                double volume = 0;
                for (size_t i = anossiche; i < vasche.size(); ++i) {
                    EXPECT_DOUBLE_EQ(vasche[i]["volume"].get<double>(), Vaer / n) << qui;
                    EXPECT_EQ(vasche[i]["od"].get<double>(), p.schema == nd ? numero(s, frmProgND, "Text10") : 1.5)
                        << qui;
                    EXPECT_FALSE(vasche[i].contains("kla")) << qui;
                    volume += vasche[i]["volume"].get<double>();
                }
                EXPECT_NEAR(volume, Vaer, 1e-9 * Vaer) << qui;
                if (p.schema == nd) {
                    EXPECT_EQ(vasche[0]["volume"].get<double>(), Vden) << qui;
                    EXPECT_EQ(vasche[0]["kla"].get<double>(), 0) << qui;
                    EXPECT_EQ(j["ricircolo_interno"]["da"].get<int>(), n + 1) << qui;
                    EXPECT_DOUBLE_EQ(j["ricircolo_interno"]["portata"].get<double>(), 24 * Qr1) << qui;
                    EXPECT_DOUBLE_EQ(j["ricircolo_effluente"].get<double>(), 24 * Qeff) << qui;
                } else {
                    EXPECT_FALSE(j.contains("ricircolo_interno")) << qui;
                }
                // The influent: the design's BOD5, TKN and nitrate through the characterisation.
                const sim::Concentrazioni c =
                    influenteDaProgetto(numero(s, f, "Text2"), numero(s, frmProgND, "Text4"),
                                        numero(s, frmProgND, "Text6"), Caratterizzazione::predefinita());
                const char* nomi[] = {"SI", "SS",  "XI",  "XS",  "XBH", "XBA", "XP",
                                      "SO", "SNO", "SNH", "SND", "XND", "SALK"};
                for (int k = 0; k < sim::kComponenti; ++k)
                    EXPECT_EQ(j["influente"][nomi[k]].get<double>(), c[k]) << qui << " " << nomi[k];
            }
        }
    }
}

TEST(ImpiantoProgetto, IlRicircoloDellEffluenteEntraQuandoIlProgettoLoUsa) {
    // The varied case above really has an effluent recirculation.
    test::Ambiente a(".");
    test::progettoProva(a.s());
    a.s().finestra(frmGestRicB)["Option3"].clic();
    const auto dati = datiProgettoVerifica(a.s(), nd);
    EXPECT_GT(dati[0].QricEff, 1);
    EXPECT_EQ(dati[0].QricEff, a.s().v.QricEff);
    EXPECT_DOUBLE_EQ(impiantoDaProgetto(dati[0], {}).ricircolo_effluente, 24 * a.s().v.QricEff);
}

TEST(ImpiantoProgetto, UnValoreDiProgettoMancanteONonNumericoENominato) {
    struct Caso {
        const char* descrizione;
        SchemaImpianto schema;
        std::function<void(Stato&)> guasta;
        const char* nominato;
    };
    const Caso casi[] = {
        {"portata vuota", nd, [](Stato& s) { s.scrivi(frmProgND, "Text1", ""); }, "Portata media giornaliera: "},
        {"temperatura non numerica", nd, [](Stato& s) { s.scrivi(frmProgND, "Text8", "abc"); },
         "Temperatura: non è un numero"},
        {"volume vuoto", nd, [](Stato& s) { s.scrivi(frmProgND, "Text25", ""); },
         "Volume di nitrificazione (Bonomo (EPA)): è vuoto"},
        {"età del fango di Vismara non numerica", nd, [](Stato& s) { s.scrivi(frmProgND, "ThetaTotVis", "-"); },
         "Età del fango complessiva (Vismara (1998)): non è un numero"},
        {"ricalcolo interrotto", nd, [](Stato& s) { s.scrivi(frmProgND, "Text9", "0"); }, "non è stato completato"},
        {"ricircolo di Vismara vuoto", nd, [](Stato& s) { s.scrivi(frmProgND, "QrTotVis", ""); },
         "Portata di ricircolo richiesta (Vismara (1998)): è vuoto"},
        {"volume di Masotti vuoto", bod, [](Stato& s) { s.scrivi(frmProgBOD, "VossMas", ""); },
         "Volume della vasca di ossidazione (Masotti): è vuoto"},
        {"solidi sospesi non numerici", bod, [](Stato& s) { s.scrivi(frmProgBOD, "SSeText", "x"); },
         "Solidi sospesi dell'effluente: non è un numero"},
        {"ricalcolo interrotto", bod, [](Stato& s) { s.scrivi(frmProgBOD, "Text9", "0"); }, "non è stato completato"},
    };
    for (const Caso& caso : casi) {
        test::Ambiente a(",");
        test::caricaProgettoDefault(a.s());
        if (caso.schema == bod) passaARimozioneBOD(a.s());
        caso.guasta(a.s());
        try {
            datiProgettoVerifica(a.s(), caso.schema);
            ADD_FAILURE() << caso.descrizione << ": accettato";
        } catch (const ErroreVerifica& e) {
            EXPECT_NE(std::string(e.what()).find(caso.nominato), std::string::npos)
                << caso.descrizione << ": " << e.what();
        }
    }
}

TEST(ImpiantoProgetto, UnNumeroDiVasceFuoriIntervalloERifiutato) {
    test::Ambiente a(".");
    test::caricaProgettoDefault(a.s());
    const auto dati = datiProgettoVerifica(a.s(), nd);
    for (int n : {0, 7, -1}) {
        OpzioniVerifica o;
        o.aerobiche = n;
        EXPECT_THROW(impiantoDaProgetto(dati[0], o), ErroreVerifica) << n;
    }
}


// Daigger's correlation and the benchmark's layered settler, written out again.
double vesilindV(double SVI, double X) { return std::exp(1.871 - (0.1646 + 0.001586 * SVI) * X); }

// The settler of each method's plant is the clarifier the design sized,
// recomputed here from the design's own numbers: for the default project
// (two circular tanks, SVI 120, the program's limits: mean overflow
// 1.17 m/h, peak 2.67, peak solids 8 kg/(m²·h)) the surface the governing
// rule asks for, the diameter up to the half metre, and Vesilind's
// parameters in the benchmark's units; for a project whose block sets three
// tanks of 10 m, 4 m deep, SVI 150, exactly those.
TEST(ImpiantoProgetto, IlSedimentatoreDellImpiantoEQuelloDelProgetto) {
    for (SchemaImpianto schema : {nd, bod}) {
        for (bool dato : {false, true}) {
            test::Ambiente a(",");
            Stato& s = a.s();
            test::caricaProgettoDefault(s);
            if (schema == bod) passaARimozioneBOD(s);
            if (dato)
                s.blocco = {{"sedimentatore.SVI", "150"},
                            {"sedimentatore.vasche", "3"},
                            {"sedimentatore.diametro", "10"},
                            {"sedimentatore.altezza", "4"}};
            const IdFinestra f = schema == nd ? frmProgND : frmProgBOD;
            const double Qd = s.cn(f, "Text1"), KpQ = s.cn(f, "Text3"), X = s.cn(f, "Text9");
            for (const DatiProgettoVerifica& d : datiProgettoVerifica(s, schema)) {
                const ValoriLavoro& v = s.v;
                const double Qr = d.metodo == MetodoVerifica::bonomoND  ? v.Qr2
                                  : d.metodo == MetodoVerifica::vismara ? v.VisQr2
                                  : d.metodo == MetodoVerifica::masotti ? v.QrMas
                                                                        : v.Qr2BOD;
                const double Qp = KpQ * Qd / 24;
                double area = 3 * M_PI * 100 / 4, altezza = 4, SVI = 150;
                if (!dato) {
                    // No thickening limit at this load: k·X·(Qp + Qr)/Qr below 4.
                    ASSERT_LT((0.1646 + 0.001586 * 120) * X * (Qp + Qr) / Qr, 4);
                    const double richiesta =
                        std::max({Qd / 24 / 1.17, KpQ * Qd / 24 / 2.67, (Qp + Qr) * X / 8, Qp / vesilindV(120, X)});
                    const double D = std::ceil(2 * std::sqrt(4 * richiesta / (2 * M_PI))) / 2;
                    area = 2 * M_PI * D * D / 4, altezza = 3.5, SVI = 120;
                }
                const sim::Impianto imp = impiantoDaProgetto(d, OpzioniVerifica{});
                const auto* t = std::get_if<sim::SedimentatoreTakacs>(&imp.sedimentatore);
                ASSERT_NE(t, nullptr);
                const std::string qui = std::string(nomeMetodo(d.metodo)) + (dato ? ", dal blocco" : "");
                EXPECT_NEAR(t->area, area, 1e-9 * area) << qui;
                EXPECT_EQ(t->altezza, altezza) << qui;
                EXPECT_NEAR(t->v0, 24 * std::exp(1.871), 1e-9) << qui;
                EXPECT_NEAR(t->rh, (0.1646 + 0.001586 * SVI) / 1000, 1e-15) << qui;
                // The rest is the benchmark's.
                EXPECT_EQ(t->strati, 10);
                EXPECT_EQ(t->strato_alimentazione, 6);
                EXPECT_EQ(t->v0max, 250);
                EXPECT_EQ(t->rp, 0.00286);
                EXPECT_EQ(t->fns, 0.00228);
                EXPECT_EQ(t->Xt, 3000);
            }
        }
    }
}

// A project saved with OD 7.99 opens with "8.0" in its field, and the
// design works with that: the check takes the same value (the design's own,
// not the file's), and at 15 °C, where 8 mg/l is the saturation, says so in
// the design's words instead of simulating a tank it cannot hold.
TEST(ImpiantoProgetto, LOssigenoEQuelloConCuiIlProgettoHaCalcolato) {
    namespace fs = std::filesystem;
    for (const double T : {12.0, 15.0}) {
        SCOPED_TRACE(T);
        std::ifstream in(DEPURIS_PROGETTO_DEFAULT, std::ios::binary);
        std::string riga, testo;
        for (int n = 1; std::getline(in, riga); ++n)
            testo += (n == 32 ? "7.99\r" : n == 30 ? std::to_string(T) + "\r" : riga) + "\n";
        const fs::path file = fs::temp_directory_path() / ("depuris-od-" + std::to_string(::getpid()) + ".drs");
        std::ofstream(file, std::ios::binary) << testo;
        test::Ambiente a(".");
        leggiProgetto(a.s(), file.string());
        fs::remove(file);
        EXPECT_EQ(a.s().testo(frmProgND, "Text10"), "8.0");
        const auto dati = datiProgettoVerifica(a.s(), nd);
        for (const DatiProgettoVerifica& d : dati) {
            EXPECT_EQ(d.OD, a.s().v.OD);
            EXPECT_EQ(d.OD, 8.0);
            EXPECT_EQ(d.T, a.s().v.T);
        }
        if (T == 12) {
            // The saturation at 12 °C is above 8 mg/l: a plant at the design's oxygen.
            EXPECT_EQ(*impiantoDaProgetto(dati[0], {}).vasche[1].od, 8.0);
            continue;
        }
        try {
            impiantoDaProgetto(dati[0], {});
            ADD_FAILURE() << "accettato";
        } catch (const ErroreVerifica& e) {
            EXPECT_STREQ(e.what(),
                         "O2 in ossidazione: 8 mg/l non è sotto la saturazione dell'ossigeno a 15 °C (8 mg/l): la "
                         "simulazione non tiene una vasca aerata a questo valore");
        }
    }
}

}  // namespace
}  // namespace depuris
