// A week of the checked plant: the daily flow profile keeps its mean, peak and
// floor, a constant flow keeps the steady state, the statistics follow their
// definitions, and a cancelled week stops.

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <numbers>
#include <numeric>

#include "recalculation/ProgDepuris.h"
#include "studies/SettimanaSimulazione.h"
#include "support/Supporto.h"

namespace depuris {
namespace {

// These checks were worked out with the ideal settler, which lets out the
// design's effluent solids: the layered one has tests of its own.
OpzioniVerifica ideale() {
    OpzioniVerifica o;
    o.sedimentatoreIdeale = true;
    return o;
}

using enum SchemaImpianto;
namespace sim = simulazione;

TEST(SettimanaSimulazione, IlProfiloHaMediaUnoPuntaKpQENonScendeSottoUnQuinto) {
    for (double KpQ : {1.0, 1.3, 1.8, 2.5, 4.0, 6.0}) {
        const auto f = profiloGiornaliero(KpQ);
        EXPECT_NEAR(std::accumulate(f.begin(), f.end(), 0.0) / 24, 1.0, 1e-12) << KpQ;
        EXPECT_NEAR(*std::ranges::max_element(f), KpQ, 1e-12) << KpQ;
        if (KpQ > 1) {
            EXPECT_EQ(std::ranges::max_element(f) - f.begin(), 12) << KpQ;
        }
        EXPECT_GE(*std::ranges::min_element(f), 0.2 - 1e-12) << KpQ;
    }
    // The plain cosine where it keeps the floor: 1 + 0.5·cos(...) at KpQ 1.5, by hand.
    const auto f = profiloGiornaliero(1.5);
    for (int h = 0; h < 24; ++h)
        EXPECT_NEAR(f[h], 1 + 0.5 * std::cos(2 * std::numbers::pi * (h - 12) / 24), 1e-12) << h;
    for (double KpQ : {0.9, 0.0, 40.0}) EXPECT_THROW(profiloGiornaliero(KpQ), ErroreVerifica) << KpQ;
}

TEST(SettimanaSimulazione, LInfluenteHaLaPortataMediaDelProgettoEIlSuoPicco) {
    sim::Concentrazioni c{};
    c[sim::SNH] = 30;
    const auto serie = influenteSettimana(c, 2000, 2.2, 7);
    // Linear between samples: the integral over each whole day by trapezoids.
    double integrale = 0, massimo = 0;
    for (size_t i = 1; i < serie.size(); ++i) {
        const double a = std::max(serie[i - 1].t, 0.0), b = std::min(serie[i].t, 7.0);
        if (b <= a) continue;
        auto Q = [&](double t) {
            const double u = (t - serie[i - 1].t) / (serie[i].t - serie[i - 1].t);
            return serie[i - 1].Q + u * (serie[i].Q - serie[i - 1].Q);
        };
        integrale += (Q(a) + Q(b)) / 2 * (b - a);
        massimo = std::max(massimo, serie[i].Q);
    }
    EXPECT_NEAR(integrale / 7, 2000, 1e-9 * 2000);
    EXPECT_NEAR(massimo, 2.2 * 2000, 1e-9);
    EXPECT_EQ(serie.front().t, 0);
    EXPECT_GE(serie.back().t, 7);
    for (const auto& s : serie) EXPECT_EQ(s.c[sim::SNH], 30);
}

TEST(SettimanaSimulazione, StatisticheSecondoLeDefinizioni) {
    SerieSettimana s;
    s.valori = {1, 2, 3, 4, 2.5};
    s.limite = 2.5;
    statisticheSerie(s, {1, 1, 2, 0, 1}, 0.25);
    EXPECT_DOUBLE_EQ(s.media, (1 + 2 + 6 + 0 + 2.5) / 5);
    EXPECT_EQ(s.massimo, 4);
    // Sorted 1, 2, 2.5, 3, 4: the 95th at 0.95·4 = 3.8, between 3 and 4.
    EXPECT_DOUBLE_EQ(s.percentile95, 3 + 0.8 * 1);
    EXPECT_DOUBLE_EQ(s.oreOltre, 0.5);  // two samples over 2.5
}

RisultatoVerifica verificaDefault(SchemaImpianto schema, double KpQ) {
    test::Ambiente a(".");
    test::caricaProgettoDefault(a.s());
    if (schema == bod) passaARimozioneBOD(a.s());
    auto dati = datiProgettoVerifica(a.s(), schema);
    for (auto& d : dati) d.KpQ = KpQ;
    return eseguiVerifica(dati, ideale());
}

TEST(SettimanaSimulazione, APortataCostanteLaSettimanaRestaAlloStatoStazionario) {
    const RisultatoVerifica v = verificaDefault(nd, 1.0);
    OpzioniSettimana o;
    o.giorni = 2;
    const auto w = simulaSettimana(v, o);
    for (size_t m = 0; m < 2; ++m) {
        ASSERT_TRUE(w[m].errore.empty()) << w[m].errore;
        const sim::Concentrazioni& e = v.metodi[m].risultato->effluente.c;
        EXPECT_EQ(w[m].ore.size(), 2u * 96 + 1);
        const sim::RisultatoStazionario& r = *v.metodi[m].risultato;
        EXPECT_NEAR(w[m].serie[sNH4].media, e[sim::SNH], 1e-4 * std::max(1.0, e[sim::SNH]));
        EXPECT_NEAR(w[m].serie[sNH4].massimo, e[sim::SNH], 1e-4 * std::max(1.0, e[sim::SNH]));
        EXPECT_NEAR(w[m].serie[sNO3].percentile95, e[sim::SNO], 1e-4 * std::max(1.0, e[sim::SNO]));
        EXPECT_NEAR(w[m].serie[sSST].media, v.metodi[m].dati.SSout, 1e-4);
        // The TKN, the tanks' solids and the oxygen are the steady state's too.
        const double TKN = sim::TKN(e, v.metodi[m].impianto.parametri);
        EXPECT_NEAR(w[m].serie[sTKN].media, TKN, 1e-4 * std::max(1.0, TKN));
        double solidi = 0, volume = 0;
        for (size_t k = 0; k < r.vasche.size(); ++k) {
            solidi += sim::SST(r.vasche[k]) * v.metodi[m].impianto.vasche[k].volume;
            volume += v.metodi[m].impianto.vasche[k].volume;
        }
        EXPECT_NEAR(w[m].serie[sMiscela].media, solidi / volume / 1000, 1e-4);
        EXPECT_NEAR(w[m].serie[sOssigeno].massimo, r.ossigeno, 1e-3 * r.ossigeno);
    }
}

TEST(SettimanaSimulazione, LaPuntaDiPortataAlzaLAmmoniacaOltreLaMedia) {
    const RisultatoVerifica v = verificaDefault(nd, 2.0);
    OpzioniSettimana o;
    o.giorni = 3;
    std::vector<double> avanzamento;
    o.progresso = [&](double f) { avanzamento.push_back(f); };
    const auto w = simulaSettimana(v, o);
    ASSERT_TRUE(w[0].errore.empty()) << w[0].errore;
    const SerieSettimana& nh4 = w[0].serie[sNH4];
    // The load's peak passes the steady state's ammonia, which the mean flow gives.
    EXPECT_GT(nh4.massimo, 1.1 * v.metodi[0].risultato->effluente.c[sim::SNH]);
    EXPECT_GT(nh4.massimo, nh4.media);
    EXPECT_GE(nh4.percentile95, nh4.media);
    EXPECT_LE(nh4.percentile95, nh4.massimo);
    ASSERT_FALSE(avanzamento.empty());
    EXPECT_TRUE(std::ranges::is_sorted(avanzamento));
    EXPECT_NEAR(avanzamento.back(), 1.0, 1e-9);
    // The CSV: a header, then one line per sample, fields by ";" with the comma.
    const std::string csv = csvSettimana(w, ",");
    EXPECT_EQ(std::count(csv.begin(), csv.end(), '\n'), static_cast<long>(w[0].ore.size()) + 1);
    EXPECT_EQ(csv.substr(0, csv.find("\r\n")).find(','), std::string::npos);
    EXPECT_NE(csv.find("Bonomo (EPA): N-NH4 dell'effluente (mg/l)"), std::string::npos);
}

TEST(SettimanaSimulazione, UnaSettimanaAnnullataSiFerma) {
    const RisultatoVerifica v = verificaDefault(bod, 1.5);
    std::atomic<bool> annulla = false;
    OpzioniSettimana o;
    o.annulla = &annulla;
    o.progresso = [&](double f) {
        if (f > 0.1) annulla = true;
    };
    const auto w = simulaSettimana(v, o);
    EXPECT_TRUE(w[0].annullata);
    EXPECT_TRUE(w[1].annullata);
    EXPECT_LT(w[0].ore.size(), 7u * 96 / 2);
}

}  // namespace
}  // namespace depuris
