#include "studies/Proposta.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <nlohmann/json.hpp>

#include "core/Errori.h"
#include "methods/Aria.h"
#include "simulation/Asm1.h"
#include "studies/SettimanaSimulazione.h"

namespace depuris {

namespace sim = simulazione;

namespace {

// The longest sludge age the search holds X with, d: beyond it the solids
// are nearly all inert matter and the plant no plant anyone would build.
constexpr double kEtaMassima = 2000;

// What one search runs: its plant, warm starts and the count of steady states.
class Ricerca {
public:
    Ricerca(const DatiProgettoVerifica& d, const OpzioniVerifica& o, sim::Impianto base, sim::StatoImpianto partenza)
        : d_(d), o_(o), base_(std::move(base)), partenza_(std::move(partenza)) {
        anossica_ = d.schema == SchemaImpianto::nd;
        aerate_ = static_cast<int>(base_.vasche.size()) - (anossica_ ? 1 : 0);
        theta_ = base_.eta_fango.value_or(10);
        // Below three times the age at which the model's heterotrophs wash out
        // (1/(µH − bH) at the plant's temperature) the steady state is not one
        // a plant holds: the floc does not form. The search goes no lower.
        const sim::ParametriASM1 p = sim::parametriATemperatura(base_.parametri, base_.theta, base_.temperatura);
        etaMinima = p.muH > p.bH ? 3 / (p.muH - p.bH) : 1;
    }

    // The plant with these volumes and internal recirculation.
    sim::Impianto impianto(double anossico, double aerato, double ricircolo) const {
        sim::Impianto p = base_;
        size_t k = 0;
        if (anossica_) p.vasche[k++].volume = anossico;
        for (; k < p.vasche.size(); ++k) p.vasche[k].volume = aerato / aerate_;
        if (anossica_) p.ricircolo_interno = ricircolo;
        return p;
    }

    // The steady state with the mixed liquor at X: the wastage's sludge age
    // is corrected by the solids it gives, by secants on their logarithms
    // (the solids grow about as the age), until they are within 0.1 % of X.
    // Nothing when no wastage holds X.
    std::optional<sim::RisultatoStazionario> conX(sim::Impianto& p) {
        double thetaPrima = 0, solidiPrima = 0;
        // The solids in a larger plant at the same age are about as many per
        // day: the age grows with the volume. A start that close saves steady states.
        const double volume = volumeTotale(p);
        // At one age the solids fall as the volume grows; at one volume they
        // grow as the age to the power the last plant showed.
        if (volumeUltimo_ > 0) theta_ *= std::pow(volume / volumeUltimo_, 1 / pendenza_);
        volumeUltimo_ = volume;
        theta_ = std::max(theta_, etaMinima);
        for (int i = 0; i < 25; ++i) {
            p.eta_fango = theta_;
            sim::RisultatoStazionario r;
            try {
                r = sim::statoStazionario(p, partenza_.y.empty() ? nullptr : &partenza_);
            } catch (const sim::ErroreEtaFango& e) {
                // The settler loses more than this age wastes: a shorter one,
                // between it and the last that held, or half of it, from the
                // state the plant reached.
                ++stazionari;
                partenza_ = e.stato;
                const double piuBreve = thetaPrima > 0 && thetaPrima < theta_ ? std::sqrt(thetaPrima * theta_)
                                                                             : theta_ / 2;
                if (piuBreve <= etaMinima * (1 + 1e-9) && theta_ <= etaMinima * (1 + 1e-9)) return std::nullopt;
                theta_ = std::max(piuBreve, etaMinima);
                continue;
            } catch (const sim::ErroreConvergenza&) {
                // A start too far for the solver: once more from the plant's own.
                try {
                    ++stazionari;
                    r = sim::statoStazionario(p);
                } catch (const sim::ErroreConvergenza&) {
                    return std::nullopt;
                }
            }
            ++stazionari;
            partenza_ = r.stato;
            const double X = solidiMedi(p, r);
            if (!(X > 0)) return std::nullopt;
            const double errore = std::log(d_.X / X);
            if (std::abs(errore) < 1e-3) return r;
            double pendenza = pendenza_;
            if (thetaPrima > 0 && theta_ != thetaPrima) {
                pendenza = std::clamp(std::log(X / solidiPrima) / std::log(theta_ / thetaPrima), 0.2, 1.5);
                pendenza_ = pendenza;
            }
            thetaPrima = theta_;
            solidiPrima = X;
            theta_ = std::clamp(theta_ * std::exp(std::clamp(errore / pendenza, -1.4, 1.4)), etaMinima, kEtaMassima);
            if (theta_ == thetaPrima) return std::nullopt;  // at a bound: X is out of reach
        }
        return std::nullopt;
    }

    const DatiProgettoVerifica& d_;
    const OpzioniVerifica& o_;
    sim::Impianto base_;
    sim::StatoImpianto partenza_;
    bool anossica_ = false;
    int aerate_ = 1;
    double theta_ = 10;
    double volumeUltimo_ = 0;
    double pendenza_ = 0.9;  // d log X / d log age, as last seen
    double etaMinima = 1;
    int stazionari = 0;
};

// The effluent quantities a proposal is held to.
struct Effluente {
    double BOD5 = 0, TKN = 0, NO3 = 0, TN = 0;
};

Effluente effluenteStazionario(const sim::Impianto& p, const sim::Istantanea& r) {
    const sim::Concentrazioni& e = r.effluente.c;
    return {sim::BOD5(e, p.parametri), sim::TKN(e, p.parametri), e[sim::SNO], sim::TN(e, p.parametri)};
}

// The week's worst day: the largest flow-weighted daily mean of each quantity.
std::optional<Effluente> effluenteSettimana(const sim::Impianto& p, const sim::RisultatoStazionario& r,
                                            const DatiProgettoVerifica& d) {
    sim::OpzioniDinamica od;
    od.giorni = 7;
    od.passo_uscita = 1.0 / 96;
    od.giorni_media = 7;
    sim::RisultatoDinamica w;
    try {
        w = sim::simulaDinamica(p, r.stato, influenteSettimana(p.influente.c, d.Qd, d.KpQ, 7), od);
    } catch (const sim::ErroreConvergenza&) {
        return std::nullopt;
    }
    Effluente peggiore;
    const double t0 = w.serie.empty() ? 0 : w.serie.front().t;
    for (int giorno = 0; giorno < 7; ++giorno) {
        Effluente somma;
        double pesi = 0;
        for (const sim::Campione& c : w.serie) {
            if (c.t - t0 < giorno || c.t - t0 >= giorno + 1) continue;
            const Effluente e = effluenteStazionario(p, c);
            const double q = c.effluente.Q;
            somma.BOD5 += q * e.BOD5;
            somma.TKN += q * e.TKN;
            somma.NO3 += q * e.NO3;
            somma.TN += q * e.TN;
            pesi += q;
        }
        if (pesi <= 0) continue;
        peggiore.BOD5 = std::max(peggiore.BOD5, somma.BOD5 / pesi);
        peggiore.TKN = std::max(peggiore.TKN, somma.TKN / pesi);
        peggiore.NO3 = std::max(peggiore.NO3, somma.NO3 / pesi);
        peggiore.TN = std::max(peggiore.TN, somma.TN / pesi);
    }
    return peggiore;
}

// The fraction of a target the solver's tolerance could move a result by.
constexpr double kScartoSolutore = 1e-4;

// A target reduced by the margin, by its name.
struct Obiettivo {
    const char* grandezza;  // as the check's rows name it
    double Effluente::*valore;
    double limite;  // already reduced
};

// How far over the worst of its targets a plant is: at most 0 when it meets them all.
double scarto(const Effluente& e, const std::vector<Obiettivo>& obiettivi, std::string* peggiore = nullptr) {
    double s = -INFINITY;
    for (const Obiettivo& o : obiettivi) {
        // A hair inside the target: the proposal's plant run again from
        // another start settles within the solver's tolerance of this one.
        const double x =
            o.limite > 0 ? e.*o.valore / (o.limite * (1 - kScartoSolutore)) - 1 : (e.*o.valore > 0 ? INFINITY : -1);
        if (x > s) {
            s = x;
            if (peggiore != nullptr) *peggiore = o.grandezza;
        }
    }
    return s;
}

// The smallest value between `minimo` and `massimo` at which `scarta`
// (positive when it fails, infinite when no steady state) is at most 0,
// from `partenza`: steps of ×1.6 to bracket, then the Illinois variant of
// regula falsi on the logarithm until the two ends are within
// kTolleranzaVolume. `lega` is false when even `minimo` meets.
struct Trovato {
    bool possibile = false, lega = true;
    double valore = 0;
    // The side that fails does so because no plant holds X there (the
    // sludge age's floor), not because of a target.
    bool alBordo = false;
};
Trovato cercaMinimo(const std::function<double(double)>& scarta, double partenza, double minimo, double massimo,
                    double primoPasso = 1.6) {
    // The steps grow ×1.6 from the first: a start near the answer brackets it in one.
    double passo = std::log(primoPasso);
    double x = std::log(partenza), fx = scarta(partenza);
    double buono, fBuono, cattivo, fCattivo;
    if (fx <= 0) {
        buono = x, fBuono = fx;
        for (;;) {
            const double y = std::max(buono - passo, std::log(minimo));
            if (y >= buono) return {true, false, std::exp(buono)};
            const double fy = scarta(std::exp(y));
            if (fy > 0) {
                cattivo = y, fCattivo = fy;
                break;
            }
            buono = y, fBuono = fy;
            passo = std::max(passo, std::log(1.6));
        }
    } else {
        cattivo = x, fCattivo = fx;
        for (;;) {
            const double y = std::min(cattivo + passo, std::log(massimo));
            if (y <= cattivo) return {false, true, std::exp(cattivo)};
            const double fy = scarta(std::exp(y));
            if (fy <= 0) {
                buono = y, fBuono = fy;
                break;
            }
            cattivo = y, fCattivo = fy;
            passo = std::max(passo, std::log(1.6));
        }
    }
    // Illinois: a side kept twice halves its value, so both ends close in.
    int lato = 0;
    for (int i = 0; i < 40 && buono - cattivo > std::log1p(kTolleranzaVolume); ++i) {
        double y = 0.5 * (buono + cattivo);
        if (std::isfinite(fCattivo) && std::isfinite(fBuono) && fCattivo != fBuono) {
            y = buono - fBuono * (buono - cattivo) / (fBuono - fCattivo);
            // Never at an end: a step in from each keeps the bracket shrinking.
            const double margine = 0.05 * (buono - cattivo);
            y = std::clamp(y, cattivo + margine, buono - margine);
        }
        const double fy = scarta(std::exp(y));
        if (fy <= 0) {
            buono = y, fBuono = fy;
            if (lato == 1) fCattivo /= 2;
            lato = 1;
        } else {
            cattivo = y, fCattivo = fy;
            if (lato == -1) fBuono /= 2;
            lato = -1;
        }
    }
    return {true, true, std::exp(buono), !std::isfinite(fCattivo)};
}

std::string percento(double margine) { return std::to_string(static_cast<int>(std::lround(margine * 100))) + " %"; }

// What stands against the targets reduced by the margin: the check's own
// rows and causes, worked out on the plant at the search's bound.
Frase causaAlLimite(const DatiProgettoVerifica& d, double margine, const sim::Impianto& p, const sim::Istantanea& r,
                    const std::string& grandezza) {
    DatiProgettoVerifica ridotti = d;
    ridotti.BODoutTot *= 1 - margine;
    if (ridotti.TKNoutTot) *ridotti.TKNoutTot *= 1 - margine;
    if (ridotti.NO3outTot) *ridotti.NO3outTot *= 1 - margine;
    for (const RigaConfronto& c : confrontoVerifica(ridotti, p, r))
        if (c.grandezza == grandezza && !c.causa.empty()) return c.causa;
    return {};
}

// `base`, when given, is a proposal close to this one: the last edit's, or the
// steady state's when sizing on the week. The search starts from its sizes
// (as ratios to the method's), in small steps first.
PropostaMetodo proponiMetodo(const VerificaMetodo& m, const OpzioniVerifica& o, sim::StatoImpianto* partenza,
                             const PropostaMetodo* base = nullptr) {
    PropostaMetodo out;
    out.metodo = m.metodo;
    out.sullaSettimana = o.propostaSettimana;
    const DatiProgettoVerifica& d = m.dati;
    const bool nd = d.schema == SchemaImpianto::nd;
    const double riduzione = 1 - o.margine;
    // From the last search's steady state, else the check's, else the plant's own start.
    sim::StatoImpianto inizio;
    if (partenza != nullptr && !partenza->y.empty())
        inizio = *partenza;
    else if (m.risultato)
        inizio = m.risultato->stato;
    Ricerca ricerca(d, o, m.impianto, std::move(inizio));
    const double V0anossico = nd ? d.Vden : 0, V0aerato = d.Vaer;
    if (base != nullptr && !base->possibile) base = nullptr;
    // The close proposal's sludge age, for its plant's volume: the first
    // plant tried starts from there rather than from the method's age.
    if (base != nullptr && base->etaFango > 0) {
        ricerca.theta_ = base->etaFango;
        ricerca.volumeUltimo_ = base->volumeAnossico + base->volumeAerato;
    }
    auto daBase = [&](double rapporto, double V0) {
        return std::clamp(rapporto * V0, V0 / kFattoreVolumeMassimo, V0 * kFattoreVolumeMassimo);
    };
    double ricircolo = base != nullptr ? std::max(base->ricircoloInterno, m.impianto.ricircolo_interno)
                                       : m.impianto.ricircolo_interno;

    // Each plant tried once: the searches come back to the same sizes (the
    // bracket's ends, the binding target asked for).
    struct Provato {
        std::optional<Effluente> effluente;
        sim::Impianto impianto;  // with the wastage's sludge age that held X
        std::optional<sim::RisultatoStazionario> risultato;
    };
    std::map<std::array<double, 3>, Provato> provati;
    int settimane = 0;
    auto effluente = [&](double anossico, double aerato, double qr) -> std::optional<Effluente> {
        const std::array<double, 3> chiave{anossico, aerato, qr};
        if (const auto trovato = provati.find(chiave); trovato != provati.end()) return trovato->second.effluente;
        sim::Impianto p = ricerca.impianto(anossico, aerato, qr);
        const auto r = ricerca.conX(p);
        std::optional<Effluente> e;
        if (r && o.propostaSettimana) {
            ++settimane;
            e = effluenteSettimana(p, *r, d);
        } else if (r) {
            e = effluenteStazionario(p, *r);
        }
        provati.emplace(chiave, Provato{e, p, r});
        return e;
    };
    std::vector<Obiettivo> aerati, anossici;
    if (nd) {
        if (d.TKNoutTot) aerati.push_back({"TKN dell'effluente", &Effluente::TKN, *d.TKNoutTot * riduzione});
        if (d.NO3outTot) anossici.push_back({"N-NO3 dell'effluente", &Effluente::NO3, *d.NO3outTot * riduzione});
        if (d.TKNoutTot && d.NO3outTot)
            anossici.push_back(
                {"Azoto totale dell'effluente", &Effluente::TN, (*d.TKNoutTot + *d.NO3outTot) * riduzione});
    } else {
        aerati.push_back({"BOD5 dell'effluente", &Effluente::BOD5, d.BODoutTot * riduzione});
    }
    const std::string nomeMetodoProposta = nomeMetodo(m.metodo);
    const std::string margine = percento(o.margine);

    // The nitrifiers decay in the anoxic tank as well: a larger one asks for
    // more aerated volume. So the aerated (or oxidation) volume is searched
    // for each anoxic volume tried, from the last one found.
    double aeratoUltimo = base != nullptr ? daBase(base->rapportoAerato, V0aerato) : V0aerato;
    auto aeratoPer = [&](double anossico, double qr) -> Trovato {
        if (aerati.empty()) return {true, false, V0aerato};
        const Trovato t = cercaMinimo(
            [&](double V) {
                const auto e = effluente(anossico, V, qr);
                return e ? scarto(*e, aerati) : INFINITY;
            },
            aeratoUltimo, V0aerato / kFattoreVolumeMassimo, V0aerato * kFattoreVolumeMassimo,
            aeratoUltimo == V0aerato && base == nullptr ? 1.6 : 1.05);
        if (t.possibile) aeratoUltimo = t.valore;
        return t;
    };
    auto impossibile = [&](const std::string& chi, double anossico, double aerato, double qr,
                           const std::vector<Obiettivo>& obiettivi) {
        // The very plant the search judged, when it tried this one: found
        // again its steady state would differ by the solver's tolerance.
        sim::Impianto p;
        std::optional<sim::RisultatoStazionario> r;
        std::optional<Effluente> e;
        if (const auto trovato = provati.find({anossico, aerato, qr}); trovato != provati.end()) {
            p = trovato->second.impianto;
            r = trovato->second.risultato;
            e = trovato->second.effluente;
        } else {
            p = ricerca.impianto(anossico, aerato, qr);
            r = ricerca.conX(p);
            if (r && o.propostaSettimana) e = effluenteSettimana(p, *r, d);
        }
        std::string peggiore = obiettivi.front().grandezza;
        if (r) scarto(e.value_or(effluenteStazionario(p, *r)), obiettivi, &peggiore);
        out.motivo = {chi + " rispetta " + peggiore + " con il " + margine + " di margine", {}};
        if (!r) {
            out.motivo.modello += ". A quella misura nessuno spurgo tiene i solidi in vasca a {} kg/m³";
            out.motivo.numeri = {d.X};
        } else {
            const Frase c = causaAlLimite(d, o.margine, p, *r, peggiore);
            if (!c.empty()) {
                out.motivo.modello += ". " + c.modello;
                out.motivo.numeri = c.numeri;
            }
        }
        out.stazionari = ricerca.stazionari;
        out.settimane = settimane;
    };
    const std::string fino =
        std::to_string(static_cast<int>(kFattoreVolumeMassimo)) + " volte quello di " + nomeMetodoProposta;

    double anossico = base != nullptr && nd ? daBase(base->rapportoAnossico, V0anossico) : V0anossico;
    double aerato = V0aerato;
    Trovato perAerato = aeratoPer(anossico, ricircolo);
    if (!perAerato.possibile) {
        impossibile("Nessun volume aerato fino a " + fino, anossico, perAerato.valore, ricircolo, aerati);
        return out;
    }
    aerato = perAerato.valore;
    // Then the anoxic volume, with the method's internal recirculation, or
    // the least that lets the nitrate be met within the bound.
    if (nd && !anossici.empty()) {
        std::vector<Obiettivo> tutti = anossici;
        tutti.insert(tutti.end(), aerati.begin(), aerati.end());
        auto scartoAnossico = [&](double V, double qr) -> double {
            const Trovato a = aeratoPer(V, qr);
            if (!a.possibile) return INFINITY;
            const auto e = effluente(V, a.valore, qr);
            return e ? scarto(*e, tutti) : INFINITY;
        };
        const double Vmassimo = V0anossico * kFattoreVolumeMassimo;
        const double qrMassimo = std::max(ricircolo, kRicircoloInternoMassimo * d.Qd);
        // The anoxic volume that meets with the method's recirculation, if any.
        Trovato t = cercaMinimo([&](double V) { return scartoAnossico(V, ricircolo); }, anossico,
                                V0anossico / kFattoreVolumeMassimo, Vmassimo, base != nullptr ? 1.05 : 1.6);
        if (!t.possibile) {
            // More internal recirculation: the least that lets it, at the method's anoxic volume.
            const Trovato q = cercaMinimo([&](double qr) { return scartoAnossico(V0anossico, qr); },
                                          std::max(ricircolo, 1.0), std::max(ricircolo, 1.0), qrMassimo);
            if (!q.possibile) {
                impossibile("Nessun volume anossico fino a " + fino + ", con il ricircolo interno fino a " +
                                std::to_string(static_cast<int>(kRicircoloInternoMassimo)) + " volte la portata,",
                            V0anossico, aeratoUltimo, qrMassimo, tutti);
                return out;
            }
            ricircolo = q.valore;
            t = cercaMinimo([&](double V) { return scartoAnossico(V, ricircolo); }, V0anossico,
                            V0anossico / kFattoreVolumeMassimo, Vmassimo);
        }
        anossico = t.valore;
        const Trovato a = aeratoPer(anossico, ricircolo);
        aerato = a.valore;
        if (t.lega && !t.alBordo) {
            const auto e = effluente(anossico, aerato, ricircolo);
            if (e) scarto(*e, anossici, &out.limitanteAnossico);
        }
        perAerato = a;
    }
    if (perAerato.alBordo) {
        // The floor of the sludge age, not a target, stops the volume.
        out.limitanteAerato = "età del fango minima";
    } else if (perAerato.lega) {
        const auto e = effluente(anossico, aerato, ricircolo);
        if (e) scarto(*e, aerati, &out.limitanteAerato);
    }

    // The plant proposed, its steady state and the rows of the check on it.
    // The very plant and steady state the search judged: its steady state
    // found again would differ by the solver's tolerance.
    effluente(anossico, aerato, ricircolo);
    const Provato& scelto = provati.at({anossico, aerato, ricircolo});
    out.impianto = scelto.impianto;
    const std::optional<sim::RisultatoStazionario>& r = scelto.risultato;
    out.stazionari = ricerca.stazionari;
    out.settimane = settimane;
    if (partenza != nullptr) *partenza = ricerca.partenza_;
    if (!r) {
        out.motivo = {"La simulazione della proposta non converge", {}};
        return out;
    }
    out.possibile = true;
    out.risultato = *r;
    out.volumeAnossico = anossico;
    out.volumeAerato = aerato;
    out.rapportoAnossico = V0anossico > 0 ? anossico / V0anossico : 0;
    out.rapportoAerato = aerato / V0aerato;
    out.ricircoloInterno = ricircolo;
    out.etaFango = r->eta_fango;
    out.etaAerobica = r->eta_fango * aerato / (anossico + aerato);
    out.spurgo = r->portate.spurgo;
    out.confronto = confrontoVerifica(d, out.impianto, *r);
    if (d.alfaAria > 0 && d.rendAerazione > 0) {
        try {
            out.ariaMedia =
                portataAriaRichiesta(r->ossigeno, d.T, d.ODaria, d.alfaAria, d.salinita, d.quota, d.rendAerazione);
        } catch (const ErroreAritmetico&) {
        }
    }

    // One sentence: what the targets ask of the plant.
    std::string obiettivi;
    std::vector<double> numeri;
    for (const std::vector<Obiettivo>* gruppo : {&aerati, &anossici})
        for (const Obiettivo& ob : *gruppo) {
            std::string nome = ob.grandezza;
            nome = nome.substr(0, nome.find(" dell'effluente"));
            obiettivi += (obiettivi.empty() ? "" : ", ") + nome + " {=} mg/l";
            numeri.push_back(ob.limite / riduzione);
        }
    out.frase.modello = "Per rispettare " + obiettivi + " a {=} °C con il " + margine + " di margine" +
                        (o.propostaSettimana ? " nel giorno peggiore della settimana" : "") + " servono {} m³ " +
                        (nd ? "aerati" : "di ossidazione") + " ({2} volte il volume di " + nomeMetodoProposta + ")";
    numeri.push_back(d.T);
    numeri.push_back(aerato);
    numeri.push_back(out.rapportoAerato);
    if (nd) {
        // At the search's floor no nitrogen target asks for more: said so,
        // lest the floor be read as a size the targets set.
        out.frase.modello += out.limitanteAnossico.empty()
                                 ? " e {} m³ anossici ({2} volte, il minimo cercato: i limiti sull'azoto non ne "
                                   "chiedono di più)"
                                 : " e {} m³ anossici ({2} volte)";
        numeri.push_back(anossico);
        numeri.push_back(out.rapportoAnossico);
        if (ricircolo > m.impianto.ricircolo_interno * (1 + 1e-9)) {
            out.frase.modello += " con il ricircolo interno a {} m³/d";
            numeri.push_back(ricircolo);
        }
    }
    out.frase.modello += nd ? ": età del fango aerobica {} d" : ": età del fango {} d";
    numeri.push_back(nd ? out.etaAerobica : out.etaFango);
    if (perAerato.alBordo) {
        out.frase.modello +=
            ", la più breve che la ricerca ammette (tre volte quella a cui gli eterotrofi si "
            "dilavano): i limiti non chiedono un volume più grande";
    }
    // A target the tanks do not set (the effluent solids, which the settler
    // lets out) may stay over: said, so that no one reads the proposal as
    // meeting it.
    for (const RigaConfronto& c : out.confronto) {
        if (c.esito != EsitoConfronto::oltre || !c.progetto) continue;
        const bool cercato = std::any_of(aerati.begin(), aerati.end(),
                                         [&](const Obiettivo& ob) { return c.grandezza == ob.grandezza; }) ||
                             std::any_of(anossici.begin(), anossici.end(),
                                         [&](const Obiettivo& ob) { return c.grandezza == ob.grandezza; });
        if (cercato) continue;
        std::string nome = c.grandezza;
        if (!nome.empty() && nome[0] >= 'A' && nome[0] <= 'Z') nome[0] = static_cast<char>(nome[0] - 'A' + 'a');
        out.frase.modello += "; resta oltre il limite di {} " + c.unita + ": " + nome + " {} " + c.unita;
        if (c.grandezza == "Solidi sospesi dell'effluente")
            out.frase.modello += ", che dipendono dal sedimentatore («Sedimentazione finale»), non dalle vasche";
        numeri.push_back(*c.progetto);
        numeri.push_back(c.simulato);
    }
    out.frase.numeri = std::move(numeri);
    return out;
}

}  // namespace

std::array<std::optional<PropostaMetodo>, 2> proponi(const RisultatoVerifica& v,
                                                     std::array<sim::StatoImpianto, 2>* partenze,
                                                     const std::array<std::optional<PropostaMetodo>, 2>* precedenti) {
    std::array<std::optional<PropostaMetodo>, 2> out;
    for (size_t i = 0; i < 2; ++i) {
        // A method whose plant did not settle (a clarifier it overloads at its
        // own sludge age) still gets one: the proposal holds X.
        if (!v.metodi[i].risultato && v.metodi[i].impianto.vasche.empty()) continue;
        try {
            sim::StatoImpianto* partenza = partenze != nullptr ? &(*partenze)[i] : nullptr;
            const PropostaMetodo* vicina =
                precedenti != nullptr && (*precedenti)[i] && (*precedenti)[i]->metodo == v.metodi[i].metodo &&
                        (*precedenti)[i]->sullaSettimana == v.opzioni.propostaSettimana
                    ? &*(*precedenti)[i]
                    : nullptr;
            if (!v.opzioni.propostaSettimana) {
                out[i] = proponiMetodo(v.metodi[i], v.opzioni, partenza, vicina);
                continue;
            }
            // On the week: from the steady state's proposal. What the mean
            // day cannot meet, the worst day cannot either.
            OpzioniVerifica stazionario = v.opzioni;
            stazionario.propostaSettimana = false;
            const PropostaMetodo base = proponiMetodo(v.metodi[i], stazionario, partenza, vicina);
            if (!base.possibile) {
                out[i] = base;
                out[i]->sullaSettimana = true;
                continue;
            }
            out[i] = proponiMetodo(v.metodi[i], v.opzioni, partenza, &base);
            out[i]->stazionari += base.stazionari;
        } catch (const std::exception& e) {
            // A plant the engine refuses (beyond its physical ranges) or any
            // other failure: this method gets no proposal, and says why.
            PropostaMetodo p;
            p.metodo = v.metodi[i].metodo;
            p.motivo = {std::string("Proposta non calcolata: ") + e.what(), {}};
            out[i] = std::move(p);
        }
    }
    return out;
}

std::vector<RigaProposta> righeProposta(const VerificaMetodo& m, const PropostaMetodo& p) {
    std::vector<RigaProposta> righe;
    if (!p.possibile) return righe;
    const DatiProgettoVerifica& d = m.dati;
    const bool nd = d.schema == SchemaImpianto::nd;
    // The method's simulated values, where its plant settled.
    const sim::RisultatoStazionario* r = m.risultato ? &*m.risultato : nullptr;
    auto delMetodo = [r](auto valore) -> std::optional<double> {
        return r != nullptr ? std::optional<double>(valore(*r)) : std::nullopt;
    };
    auto dimensione = [&](std::string nome, std::string unita, double metodo, double proposta) {
        righe.push_back({std::move(nome), std::move(unita), metodo, proposta,
                         metodo > 0 ? std::optional(proposta / metodo) : std::nullopt});
    };
    auto accanto = [&](std::string nome, std::string unita, std::optional<double> metodo, double proposta) {
        righe.push_back({std::move(nome), std::move(unita), metodo, proposta, std::nullopt});
    };
    if (nd) dimensione("Volume anossico", "m³", d.Vden, p.volumeAnossico);
    dimensione(nd ? "Volume aerato" : "Volume di ossidazione", "m³", d.Vaer, p.volumeAerato);
    if (nd) dimensione("Ricircolo interno", "m³/d", m.impianto.ricircolo_interno, p.ricircoloInterno);
    accanto("Età del fango", "d", delMetodo([](const auto& x) { return x.eta_fango; }), p.etaFango);
    if (nd) {
        const double totale = volumeTotale(m.impianto);
        const double anossico = m.impianto.vasche.empty() ? 0 : m.impianto.vasche.front().volume;
        accanto("Età del fango aerobica", "d",
                delMetodo([&](const auto& x) { return totale > 0 ? x.eta_fango * (totale - anossico) / totale : 0; }),
                p.etaAerobica);
    }
    accanto("Spurgo", "m³/d", delMetodo([](const auto& x) { return x.portate.spurgo; }), p.spurgo);
    accanto("Ossigeno consumato", "kg O2/d", delMetodo([](const auto& x) { return x.ossigeno; }),
            p.risultato->ossigeno);
    if (p.ariaMedia) {
        std::optional<double> aria;
        try {
            if (r != nullptr)
                aria = portataAriaRichiesta(r->ossigeno, d.T, d.ODaria, d.alfaAria, d.salinita, d.quota,
                                            d.rendAerazione);
        } catch (const ErroreAritmetico&) {
        }
        accanto("Portata d'aria media", "m³/h", aria, *p.ariaMedia);
    }
    accanto("Fango di supero", "kg SS/d", delMetodo([](const auto& x) { return x.fango_prodotto; }),
            p.risultato->fango_prodotto);
    for (const RigaConfronto& c : p.confronto) {
        if (c.unita != "mg/l") continue;
        const auto metodo = std::find_if(m.confronto.begin(), m.confronto.end(),
                                         [&](const RigaConfronto& x) { return x.grandezza == c.grandezza; });
        RigaProposta riga{
            c.grandezza, c.unita,      metodo != m.confronto.end() ? std::optional(metodo->simulato) : std::nullopt,
            c.simulato,  std::nullopt, c.esito};
        righe.push_back(std::move(riga));
    }
    return righe;
}

RisultatoVerifica verificaDelleProposte(const RisultatoVerifica& v,
                                        const std::array<std::optional<PropostaMetodo>, 2>& proposte) {
    RisultatoVerifica out = v;
    for (size_t i = 0; i < 2; ++i) {
        VerificaMetodo& m = out.metodi[i];
        const std::optional<PropostaMetodo>& p = proposte[i];
        if (!p || !p->possibile) {
            m.risultato.reset();
            m.errore = p ? p->motivo.testo(".") : "nessuna proposta";
            continue;
        }
        m.impianto = p->impianto;
        m.risultato = p->risultato;
        m.confronto = p->confronto;
    }
    return out;
}

nlohmann::json propostaJson(const PropostaMetodo& p) {
    nlohmann::json j;
    j["esito"] = p.possibile ? "ok" : "impossibile";
    if (!p.possibile) {
        j["motivo"] = p.motivo.testo(".");
        j["stazionari"] = p.stazionari;
        j["settimane"] = p.settimane;
        return j;
    }
    j["impianto"] = sim::impiantoJson(p.impianto);
    j["risultato"] = sim::risultatoJson(p.impianto, *p.risultato);
    j["volumi"] = {{"anossico", p.volumeAnossico}, {"aerato", p.volumeAerato}};
    j["rapporti"] = {{"anossico", p.rapportoAnossico}, {"aerato", p.rapportoAerato}};
    j["limitante"] = {{"anossico", p.limitanteAnossico}, {"aerato", p.limitanteAerato}};
    j["ricircolo_interno"] = p.ricircoloInterno;
    j["eta_fango"] = p.etaFango;
    j["eta_fango_aerobica"] = p.etaAerobica;
    j["spurgo"] = p.spurgo;
    j["aria_media"] = p.ariaMedia ? nlohmann::json(*p.ariaMedia) : nlohmann::json(nullptr);
    j["sulla_settimana"] = p.sullaSettimana;
    nlohmann::json righe = nlohmann::json::array();
    for (const RigaConfronto& c : p.confronto)
        righe.push_back({{"grandezza", c.grandezza},
                         {"unita", c.unita},
                         {"simulato", c.simulato},
                         {"esito", chiaveEsito(c.esito)}});
    j["confronto"] = righe;
    j["frase"] = p.frase.testo(".");
    j["stazionari"] = p.stazionari;
    j["settimane"] = p.settimane;
    return j;
}

std::string testoRapporto(double rapporto, const std::string& sep) { return "× " + decimali(rapporto, 2, sep); }

std::string propostaTesto(const VerificaMetodo& m, const PropostaMetodo& p, const std::string& sep) {
    std::string t = "  Proposta";
    if (!p.possibile) return t + ": " + p.motivo.testo(sep) + ".\n";
    t += p.sullaSettimana ? " (dimensionata sul giorno peggiore della settimana)\n" : "\n";
    t.append("    ")
        .append(aSinistra("Grandezza", 36))
        .append(aDestra("Metodo", 10))
        .append(aDestra("Proposta", 10))
        .append(aDestra("Rapporto", 10))
        .append("  Esito\n");
    for (const RigaProposta& r : righeProposta(m, p)) {
        t.append("    ")
            .append(aSinistra(r.grandezza + " (" + r.unita + ")", 36))
            .append(aDestra(r.metodo ? numeroVerifica(*r.metodo, sep) : "-", 10))
            .append(aDestra(numeroVerifica(r.proposta, sep), 10))
            .append(aDestra(r.rapporto ? testoRapporto(*r.rapporto, sep) : "", 10));
        if (const std::string e = testoEsito(r.esito); !e.empty()) t.append("  ").append(e);
        t += '\n';
    }
    // What set each volume: a target, the floor of the sludge age, or nothing down to the search's floor.
    auto limitante = [&](const std::string& volume, const std::string& chi) {
        t += "    " + volume + " fissato da: " + (chi.empty() ? "nessun limite (il minimo cercato)" : chi) + "\n";
    };
    if (p.volumeAnossico > 0) limitante("Volume anossico", p.limitanteAnossico);
    limitante(p.volumeAnossico > 0 ? "Volume aerato" : "Volume di ossidazione", p.limitanteAerato);
    t += "    " + p.frase.testo(sep) + ".\n";
    return t;
}

}  // namespace depuris
