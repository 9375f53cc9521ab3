/*
 * Runs each method's plant through days whose flow rises and falls, and condenses the outcome into
 * statistics, a CSV table, JSON and text. A daily flow profile is built from the peak factor and
 * repeated into an influent series; the dynamic simulation starts from the method's steady state
 * and its samples are split into one series per quantity. The statistics are computed once the
 * series are complete, and the peak air flow is taken from them. The writers at the end only
 * format what simulaSettimana stored. A method without a steady state carries its error through to
 * the JSON and the text.
 */
#include "studies/SettimanaSimulazione.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <variant>

#include "core/Errori.h"
#include "methods/Aria.h"

namespace depuris {

namespace sim = simulazione;

namespace {
// The lowest hourly flow allowed, as a fraction of the daily mean.
constexpr double kMinimo = 0.2;
// Bounds the search in profiloGiornaliero: a higher exponent means a narrower peak.
constexpr int kEsponenteMassimo = 60;
}  // namespace

// Returns 24 hourly factors with mean 1 and maximum KpQ, reached at 12:30. Exponents are tried
// from 1 upwards, so the broadest peak that respects the minimum wins. With KpQ = 1 the profile is
// flat. The negated test also turns away a NaN.
std::array<double, 24> profiloGiornaliero(double KpQ) {
    if (!(KpQ >= 1)) throw ErroreVerifica("Coefficiente di punta: la settimana richiede un valore di almeno 1");
    std::array<double, 24> f{};
    for (int k = 1; k <= kEsponenteMassimo; ++k) {
        std::array<double, 24> g{};
        double media = 0;
        for (int h = 0; h < 24; ++h) {
            // A raised cosine to the power k, equal to 1 in the hour centred on 12:30 and falling
            // to 0 half a day away.
            g[h] = std::pow((1 + std::cos(2 * std::numbers::pi * (h + 0.5 - 12.5) / 24)) / 2, k);
            media += g[h] / 24;
        }
        // Solves minimo + (KpQ − minimo) · media = 1, which keeps the day's mean flow at Qd. For
        // KpQ = 2, k = 1 has media 0.5 and gives 0, too low; k = 2 has media 0.375 and gives (1 −
        // 0.75) / 0.625 = 0.4, which is accepted.
        const double minimo = (1 - KpQ * media) / (1 - media);
        if (minimo < kMinimo) continue;
        for (int h = 0; h < 24; ++h) f[h] = minimo + (KpQ - minimo) * g[h];
        return f;
    }
    throw ErroreVerifica(
        "Coefficiente di punta: troppo alto per un giorno la cui portata non scenda sotto un quinto "
        "della media");
}

// Only the flow varies: the concentrations are the same in all samples, so the incoming load
// follows the flow. Times are in days.
std::vector<sim::CampioneInfluente> influenteSettimana(const sim::Concentrazioni& c, double Qd, double KpQ,
                                                       double giorni) {
    const std::array<double, 24> f = profiloGiornaliero(KpQ);
    std::vector<sim::CampioneInfluente> serie;
    auto campione = [&](double t, double Q) {
        sim::CampioneInfluente s;
        s.t = t;
        s.Q = Q;
        s.c = c;
        serie.push_back(s);
    };
    // Midnight between the last hour and the first, then the middle of each hour.
    campione(0, Qd * (f[23] + f[0]) / 2);
    // The loop includes i = ore, so the last sample falls half an hour past the end and the series
    // covers the whole run. Seven days give 168 hours and 169 mid-hour samples, the last at hour
    // 168.5.
    const int ore = static_cast<int>(std::ceil(giorni * 24));
    for (int i = 0; i <= ore; ++i) campione((i + 0.5) / 24, Qd * f[static_cast<size_t>(i % 24)]);
    return serie;
}

// Fills media, massimo, percentile95 and oreOltre from valori and limite, which must already be
// set. `portate` needs one flow for each value, in the same order. For an empty series the mean,
// maximum and hours are 0 and the percentile is left as it was.
void statisticheSerie(SerieSettimana& s, const std::vector<double>& portate, double passoOre) {
    double somma = 0, pesi = 0;
    s.massimo = s.valori.empty() ? 0 : s.valori.front();
    s.oreOltre = 0;
    const size_t n = s.valori.size();
    for (size_t i = 0; i < n; ++i) {
        // Weighting by flow makes the mean that of the water discharged, so hours of high flow
        // count for more than quiet ones.
        somma += portate[i] * s.valori[i];
        pesi += portate[i];
        s.massimo = std::max(s.massimo, s.valori[i]);
        // The first and last samples stand for half a step: n samples span
        // n − 1 steps, the week's length. A rounding error over the target is
        // not over it.
        const double durata = n == 1 ? 0 : (i == 0 || i + 1 == n ? passoOre / 2 : passoOre);
        // The margin scales with the limit: for a target of 10 it is 1e-8, and for targets below 1
        // it stays at 1e-9. Three samples an hour apart, all over the limit, count 0.5 + 1 + 0.5 =
        // 2 hours.
        if (s.limite && s.valori[i] > *s.limite + 1e-9 * std::max(1.0, std::abs(*s.limite))) s.oreOltre += durata;
    }
    s.media = pesi > 0 ? somma / pesi : 0;
    std::vector<double> ordinati = s.valori;
    std::ranges::sort(ordinati);
    if (ordinati.empty()) return;
    // Linear between the order statistics.
    const double posizione = 0.95 * static_cast<double>(ordinati.size() - 1);
    // With 169 values the position is 0.95 · 168 = 159.6, so the result lies six tenths of the way
    // from sorted value 159 to 160, counting from 0. The upper index is capped for a series of one
    // value. The percentile is by samples, not weighted by flow.
    const auto sotto = static_cast<size_t>(std::floor(posizione));
    const size_t sopra = std::min(sotto + 1, ordinati.size() - 1);
    s.percentile95 = ordinati[sotto] + (posizione - static_cast<double>(sotto)) * (ordinati[sopra] - ordinati[sotto]);
}

// The methods run one after the other and independently: one that has no steady state, or whose
// plant or convergence error is caught here, keeps the reason in errore while the loop goes on.
std::array<SettimanaMetodo, 2> simulaSettimana(const RisultatoVerifica& v, const OpzioniSettimana& o) {
    std::array<SettimanaMetodo, 2> out;
    for (size_t i = 0; i < 2; ++i) {
        const VerificaMetodo& m = v.metodi[i];
        SettimanaMetodo& w = out[i];
        w.metodo = m.metodo;
        if (!m.risultato) {
            w.errore = m.errore;
            continue;
        }
        // Checked before each run, so a cancellation during the first method also skips the
        // second, which is then marked annullata and has no series.
        if (o.annulla != nullptr && o.annulla->load()) {
            w.annullata = true;
            continue;
        }
        const sim::Impianto& impianto = m.impianto;
        sim::OpzioniDinamica od;
        od.giorni = o.giorni;
        od.passo_uscita = o.passoOre / 24;
        od.giorni_media = o.giorni;
        od.annulla = o.annulla;
        // Maps the two runs onto one scale from 0 to 1: halfway through the second method gives (1
        // + 0.5) / 2 = 0.75.
        if (o.progresso) od.progresso = [&o, i](double f) { o.progresso((static_cast<double>(i) + f) / 2); };
        sim::RisultatoDinamica d;
        try {
            const auto influente = influenteSettimana(impianto.influente.c, m.dati.Qd, m.dati.KpQ, o.giorni);
            d = sim::simulaDinamica(impianto, m.risultato->stato, influente, od);
        } catch (const sim::ErroreImpianto& e) {
            w.errore = e.what();
            continue;
        } catch (const sim::ErroreConvergenza& e) {
            w.errore = std::string("la simulazione non converge: ") + e.what();
            continue;
        }
        w.annullata = d.annullata;
        const DatiProgettoVerifica& p = m.dati;
        std::optional<double> TN;
        // A total nitrogen target exists only when both of its parts have one; with either missing
        // the series has no limit.
        if (p.TKNoutTot && p.NO3outTot) TN = *p.TKNoutTot + *p.NO3outTot;
        // With the ideal clarifier the effluent solids are marked as imposed and get no limit, so
        // no hours over a target are counted for them.
        const bool ideale = std::holds_alternative<sim::SedimentatoreIdeale>(impianto.sedimentatore);
        // Each quantity beside the design's target of itself, as the steady state compares it.
        const auto* strati = std::get_if<sim::SedimentatoreTakacs>(&impianto.sedimentatore);
        // The blanket below the feed's inlet, as the steady state compares it.
        std::optional<double> limiteLetto;
        if (strati) limiteLetto = quotaAlimentazione(*strati);
        // The sludge blanket exists only with the layered clarifier. Its series is the last one,
        // so leaving it out shortens the vector without shifting the indices of the others; loops
        // over the table must therefore stop at w.serie.size().
        w.serie.resize(strati ? kSerieSettimana : kSerieSettimana - 1);
        const struct {
            const char* grandezza;
            const char* unita;
            std::optional<double> limite;
            bool imposto;
        } quantita[kSerieSettimana] = {
            {"TKN dell'effluente", "mg/l", p.TKNoutTot, false},
            {"N-NH4 dell'effluente", "mg/l", std::nullopt, false},
            {"N-NO3 dell'effluente", "mg/l", p.NO3outTot, false},
            {"Azoto totale dell'effluente", "mg/l", TN, false},
            {"Solidi sospesi dell'effluente", "mg/l", ideale ? std::nullopt : std::optional<double>(p.SSout), ideale},
            {"SST medi in vasca", "kg/m³", std::nullopt, false},
            {"Ossigeno richiesto", "kg O2/d", std::nullopt, false},
            {"Letto di fango nel sedimentatore", "m", std::nullopt, false},
        };
        for (size_t k = 0; k < w.serie.size(); ++k) {
            w.serie[k].grandezza = quantita[k].grandezza;
            w.serie[k].unita = quantita[k].unita;
            w.serie[k].limite = quantita[k].limite;
            w.serie[k].imposto = quantita[k].imposto;
        }
        // The table holds no limit for the blanket, so this has to follow the loop that copies the
        // table.
        if (strati) w.serie[sLetto].limite = limiteLetto;
        std::vector<double> portateEffluente;
        const double t0 = d.serie.empty() ? 0 : d.serie.front().t;
        for (const sim::Campione& c : d.serie) {
            // Hours are counted from the first sample, whatever time the simulation gives it.
            w.ore.push_back((c.t - t0) * 24);
            w.portata.push_back(c.portate.influente);
            // Kept apart from w.portata: the influent flow is what gets shown, the effluent flow
            // is what weighs the means.
            portateEffluente.push_back(c.effluente.Q);
            const sim::Concentrazioni& e = c.effluente.c;
            w.serie[sTKN].valori.push_back(sim::TKN(e, impianto.parametri));
            w.serie[sNH4].valori.push_back(e[sim::SNH]);
            w.serie[sNO3].valori.push_back(e[sim::SNO]);
            w.serie[sTN].valori.push_back(sim::TN(e, impianto.parametri));
            w.serie[sSST].valori.push_back(sim::SST(e));
            w.serie[sMiscela].valori.push_back(solidiMedi(impianto, c));
            w.serie[sOssigeno].valori.push_back(c.ossigeno);
            if (strati)
                w.serie[sLetto].valori.push_back(
                    altezzaLettoFango(*strati, c.strati, c.vasche.empty() ? 0 : sim::SST(c.vasche.back())));
        }
        // The last day's peak hour, 12:30: the sample nearest to it.
        if (strati && !w.ore.empty()) {
            // For seven days this is hour 6 · 24 + 12.5 = 156.5. Taking the last day leaves the
            // plant the most time to move from its steady state to the daily rhythm.
            const double punta = (o.giorni - 1) * 24 + 12.5;
            size_t vicino = 0;
            for (size_t i = 0; i < w.ore.size(); ++i)
                if (std::abs(w.ore[i] - punta) < std::abs(w.ore[vicino] - punta)) vicino = i;
            w.SSTPunta = w.serie[sSST].valori[vicino];
        }
        // Must run before the air flow below, which reads the maximum oxygen demand set here.
        for (SerieSettimana& s : w.serie) statisticheSerie(s, portateEffluente, o.passoOre);
        // Air is worked out only with a positive alpha and transfer efficiency; otherwise
        // ariaPunta stays empty.
        if (p.alfaAria > 0 && p.rendAerazione > 0 && !d.serie.empty()) {
            try {
                w.ariaPunta = portataAriaRichiesta(w.serie[sOssigeno].massimo, p.T, p.ODaria, p.alfaAria, p.salinita,
                                                   p.quota, p.rendAerazione);
            } catch (const ErroreAritmetico&) {
                // Parameters that give no air flow: none is shown.
            }
        }
    }
    return out;
}

namespace {
std::string numero(double x, const std::string& separatore) {
    char t[40];
    std::snprintf(t, sizeof t, "%.4f", x);
    std::string s = t;
    if (const size_t p = s.find('.'); p != std::string::npos) s.replace(p, 1, separatore);
    return s;
}
}  // namespace

// When the decimal mark is a comma the fields are separated by semicolons, otherwise a value such
// as 1,5 would split in two. Methods without series add no columns.
std::string csvSettimana(const std::array<SettimanaMetodo, 2>& settimana, const std::string& separatore) {
    const char campo = separatore == "," ? ';' : ',';
    std::string out = "Ora";
    out += campo;
    out += "Portata influente (m³/d)";
    for (const SettimanaMetodo& m : settimana)
        for (const SerieSettimana& s : m.serie)
            out.append(1, campo).append(nomeMetodo(m.metodo)).append(": ").append(s.grandezza).append(" (").append(s.unita).append(")");
    out += "\r\n";
    // Hours and flow come from the method with more samples, so a failed or shorter run does not
    // cut the rows of the other.
    const SettimanaMetodo* base = settimana[0].ore.size() >= settimana[1].ore.size() ? &settimana[0] : &settimana[1];
    for (size_t i = 0; i < base->ore.size(); ++i) {
        out += numero(base->ore[i], separatore);
        out += campo;
        out += numero(base->portata[i], separatore);
        for (const SettimanaMetodo& m : settimana)
            for (const SerieSettimana& s : m.serie) {
                out += campo;
                // The separator is written even when the value is lacking, which keeps the later
                // columns aligned with their headings.
                if (i < s.valori.size()) out += numero(s.valori[i], separatore);
            }
        out += "\r\n";
    }
    return out;
}

// One object per method, keyed by chiaveMetodo. A failed method holds only "errore", so readers
// should look for that key before the statistics.
nlohmann::json settimanaJson(const std::array<SettimanaMetodo, 2>& settimana) {
    nlohmann::json j = nlohmann::json::object();
    for (const SettimanaMetodo& m : settimana) {
        nlohmann::json o;
        if (!m.errore.empty()) {
            o["errore"] = m.errore;
        } else {
            o["annullata"] = m.annullata;
            nlohmann::json righe = nlohmann::json::array();
            for (const SerieSettimana& s : m.serie) {
                nlohmann::json riga = {{"grandezza", s.grandezza},
                                       {"unita", s.unita},
                                       {"limite", s.limite ? nlohmann::json(*s.limite) : nlohmann::json(nullptr)},
                                       {"media", s.media},
                                       {"massimo", s.massimo},
                                       {"percentile_95", s.percentile95},
                                       {"ore_oltre", s.oreOltre}};
                // The steady state's verdict words: hours over a target, or none.
                riga["esito"] = s.imposto ? "imposto" : !s.limite ? "confronto" : s.oreOltre > 0 ? "superato" : "ok";
                righe.push_back(riga);
            }
            o["statistiche"] = righe;
            // A missing air flow is written as null, whereas the solids at the peak are left out
            // altogether when absent.
            o["aria_punta"] = m.ariaPunta ? nlohmann::json(*m.ariaPunta) : nlohmann::json(nullptr);
            if (m.SSTPunta) o["sst_alla_punta"] = *m.SSTPunta;
        }
        j[chiaveMetodo(m.metodo)] = o;
    }
    return j;
}

// Prints the same statistics as the JSON. A quantity without a limit gets no verdict, and the
// solids and air lines appear only when their values exist.
std::string settimanaTesto(const std::array<SettimanaMetodo, 2>& settimana, const std::string& separatore) {
    std::string out = "\nUna settimana con la portata che varia nel giorno (medie pesate sulla portata)\n";
    for (const SettimanaMetodo& m : settimana) {
        out.append("\n").append(nomeMetodo(m.metodo)).append("\n");
        if (!m.errore.empty()) {
            out.append("  ").append(m.errore).append("\n");
            continue;
        }
        for (const SerieSettimana& s : m.serie) {
            out.append("  ").append(s.grandezza).append(" (").append(s.unita).append("): media ");
            out.append(numeroVerifica(s.media, separatore));
            out.append(", massimo ").append(numeroVerifica(s.massimo, separatore));
            out.append(", 95° percentile ").append(numeroVerifica(s.percentile95, separatore));
            if (s.imposto) out.append(", imposto");
            if (s.limite)
                out.append(", ore oltre il limite di ")
                    .append(numeroVerifica(*s.limite, separatore))
                    .append(": ")
                    .append(numeroVerifica(s.oreOltre, separatore))
                    .append(s.oreOltre > 0 ? " (oltre il limite)" : " (ok)");
            out += '\n';
        }
        if (m.SSTPunta)
            out.append("  Solidi sospesi dell'effluente alla punta dell'ultimo giorno (12:30): ")
                .append(numeroVerifica(*m.SSTPunta, separatore))
                .append(" mg/l\n");
        if (m.ariaPunta)
            out.append("  Portata d'aria alla punta dell'ossigeno richiesto: ")
                .append(numeroVerifica(*m.ariaPunta, separatore))
                .append(" m³/h\n");
    }
    return out;
}

}  // namespace depuris
