/*
 * Simulates two designs of the same plant to steady state and sets the outcome beside the numbers
 * the designs gave. eseguiVerifica builds a plant from a design, has it checked and solved, then
 * hands the snapshot to confrontoVerifica, which makes rows with a verdict and attaches a cause to
 * those that miss. A cause is a Frase, a template with its numbers kept apart, so the JSON and the
 * text report can format the same figures with different decimal separators. A failure in one
 * method is stored as its error text and leaves the other method's run untouched. The rendering
 * functions read only the finished RisultatoVerifica and simulate nothing.
 */
#include "studies/VerificaSimulazione.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <variant>

#include "simulation/Asm1.h"

namespace depuris {

namespace sim = simulazione;

// Fixed keys that verificaJson writes as the verdict of a row; the wording people read comes from
// testoEsito, so the two can change separately. The return after the switch covers a value outside
// the enumerators.
const char* chiaveEsito(EsitoConfronto e) {
    switch (e) {
        case EsitoConfronto::entro: return "ok";
        case EsitoConfronto::oltre: return "superato";
        case EsitoConfronto::imposto: return "imposto";
        case EsitoConfronto::inTolleranza: return "in_tolleranza";
        case EsitoConfronto::fuoriTolleranza: return "fuori_tolleranza";
        case EsitoConfronto::confronto: return "confronto";
    }
    return "";
}

// The percentage is taken from kTolleranzaConfronto, so the words follow the constant. Rounding
// matters: 0.29 * 100 is slightly below 29 in floating point, and a plain cast would print 28. A
// row with no verdict gives an empty string, which verificaTesto takes as nothing to print.
std::string testoEsito(EsitoConfronto e) {
    const std::string percento = std::to_string(static_cast<int>(std::lround(kTolleranzaConfronto * 100))) + " %";
    switch (e) {
        case EsitoConfronto::entro: return "ok";
        case EsitoConfronto::oltre: return "oltre il limite";
        case EsitoConfronto::imposto: return "imposto";
        case EsitoConfronto::inTolleranza: return "scarto entro il " + percento;
        case EsitoConfronto::fuoriTolleranza: return "scarto oltre il " + percento;
        case EsitoConfronto::confronto: return "";
    }
    return "";
}

// Fills the template from left to right, each placeholder taking the next number. With the
// separator "," the template "{} mg/l, {2}" and the numbers 12.34 and 0.5 give "12,3 mg/l, 0,50".
// A placeholder left without a number disappears from the text, and surplus numbers are ignored,
// so template and list must be kept in step by whoever builds them.
std::string Frase::testo(const std::string& separatore) const {
    std::string out;
    size_t n = 0, i = 0;
    while (i < modello.size()) {
        // compare clips its length at the end of the string, so a brace in the last position
        // simply fails to match and is copied as an ordinary character.
        if (modello.compare(i, 2, "{}") == 0) {
            if (n < numeri.size()) out += numeroVerifica(numeri[n++], separatore);
            i += 2;
        } else if (modello.compare(i, 3, "{2}") == 0 || modello.compare(i, 3, "{=}") == 0) {
            if (n < numeri.size() && modello[i + 1] == '2') {
                // Two decimals (ratios).
                out += decimali(numeri[n++], 2, separatore);
            } else if (n < numeri.size()) {
                // The value as it was given (targets).
                char t[40];
                // Six significant digits without trailing zeros: 25.0 prints as 25 and 12.5 stays
                // 12.5.
                std::snprintf(t, sizeof t, "%.6g", numeri[n++]);
                std::string x = t;
                if (const size_t punto = x.find('.'); punto != std::string::npos) x.replace(punto, 1, separatore);
                out += x;
            }
            i += 3;
        } else {
            out += modello[i++];
        }
    }
    return out;
}

namespace {

// Within the target; a rounding error over it is not over it.
RigaConfronto controllo(std::string grandezza, std::string unita, std::optional<double> limite, double simulato) {
    RigaConfronto r{std::move(grandezza), std::move(unita), limite, simulato, EsitoConfronto::confronto, {}};
    // Without a limit the row keeps the neutral verdict. The margin is relative above 1 and
    // absolute below: a limit of 25 admits 2.5e-8 more, a limit of 0.5 admits 1e-9. A simulated
    // NaN fails the comparison and so counts as over.
    if (limite)
        r.esito = simulato <= *limite + 1e-9 * std::max(1.0, std::abs(*limite)) ? EsitoConfronto::entro
                                                                                : EsitoConfronto::oltre;
    return r;
}

// Beside a design value of the method, flagged beyond the tolerance.
RigaConfronto accanto(std::string grandezza, std::string unita, std::optional<double> progetto, double simulato) {
    RigaConfronto r{std::move(grandezza), std::move(unita), progetto, simulato, EsitoConfronto::confronto, {}};
    // A design value of 0 gets no verdict, since a tolerance proportional to it would be zero
    // wide. Both directions count: with a tolerance of 0.1, a design value of 4 would accept 3.6
    // to 4.4.
    if (progetto && *progetto != 0)
        r.esito = std::abs(simulato - *progetto) <= kTolleranzaConfronto * std::abs(*progetto)
                      ? EsitoConfronto::inTolleranza
                      : EsitoConfronto::fuoriTolleranza;
    return r;
}

// For quantities the simulation is made to hold: both numbers are shown, but comparing them would
// only test the input, so no cause is ever sought for such a row.
RigaConfronto imposta(std::string grandezza, std::string unita, std::optional<double> progetto, double simulato) {
    return {std::move(grandezza), std::move(unita), progetto, simulato, EsitoConfronto::imposto, {}};
}

// What the plant's steady state does, process by process, in kg/d: read
// from the model's own rates in every tank (the Gujer matrix's columns of
// oxygen and nitrogen).
struct Processi {
    double azotoNitrificato = 0;     // kg N/d of nitrate made by the nitrifiers
    double azotoDenitrificato = 0;   // kg N/d of nitrate reduced by the heterotrophs
    double ossigenoCarbonio = 0;     // kg O₂/d taken by aerobic heterotrophic growth
    // kg O₂/d taken by the aerobic growth of the nitrifiers
    double ossigenoNitrificazione = 0;
    double codDenitrificazione = 0;  // kg COD/d oxidised with nitrate instead of oxygen
};

// The snapshot gives concentrations, so the process rates are worked out again here from each
// tank's contents, with the kinetics at the plant's temperature. Tanks are paired by index, and
// the loop stops at the shorter of the two lists.
Processi processi(const sim::Impianto& impianto, const sim::Istantanea& r) {
    const sim::ParametriASM1 p = sim::parametriATemperatura(impianto.parametri, impianto.theta, impianto.temperatura);
    Processi x;
    for (size_t i = 0; i < r.vasche.size() && i < impianto.vasche.size(); ++i) {
        const sim::Velocita rho = sim::velocita(p, r.vasche[i]);
        const double V = impianto.vasche[i].volume / 1000;  // g/d to kg/d
        const double nitrificazione = rho[sim::crescitaAutotrofiAerobica];
        const double aerobica = rho[sim::crescitaEterotrofiAerobica];
        const double anossica = rho[sim::crescitaEterotrofiAnossica];
        // The rates are growth of biomass as COD, so dividing by the yield gives the nitrogen
        // turned over: with YA = 0.24, one gram grown makes about 4.17 g of nitrate nitrogen.
        x.azotoNitrificato += V * nitrificazione / p.YA;
        // Oxidising 1 g of ammonia nitrogen to nitrate takes 4.57 g of oxygen, less the part of it
        // that stays in the new cells as COD. With YA = 0.24 that is 4.33 / 0.24, about 18 g of
        // oxygen per gram grown.
        x.ossigenoNitrificazione += V * nitrificazione * (4.57 - p.YA) / p.YA;
        x.ossigenoCarbonio += V * aerobica * (1 - p.YH) / p.YH;
        // Of each gram of COD consumed, YH becomes biomass and 1 - YH is oxidised. One gram of
        // nitrate nitrogen accepts as many electrons as 2.86 g of oxygen, hence the divisor; the
        // COD figure on the next line is therefore 2.86 times this one.
        x.azotoDenitrificato += V * anossica * (1 - p.YH) / (2.86 * p.YH);
        x.codDenitrificazione += V * anossica * (1 - p.YH) / p.YH;
    }
    return x;
}

// The oxygen held in the aerated tanks (the first that holds one).
double ossigenoAerato(const sim::Impianto& impianto) {
    // Tanks described by a kla alone hold no set oxygen value and are passed over. With no such
    // tank the result is 0.
    for (const sim::Vasca& v : impianto.vasche)
        if (v.od) return *v.od;
    return 0;
}

// Counts a tank as aerated if it holds an oxygen value or has a positive kla; a kla of exactly 0
// is an unaerated tank.
double volumeAerato(const sim::Impianto& impianto) {
    double V = 0;
    for (const sim::Vasca& v : impianto.vasche)
        if (v.od || (v.kla && *v.kla > 0)) V += v.volume;
    return V;
}

// Nitrification: the aerobic sludge age against what the model's nitrifiers
// need, from their balance over the plant in one completely mixed tank:
// µA·S/(KNH+S)·SO/(KOA+SO)·Vaer/V = 1/θ + bA at the plant's temperature.
Frase causaNitrificazione(const sim::Impianto& impianto, const sim::Istantanea& r, double TKNlimite, double TKN) {
    // The kinetics must be those at the plant's temperature, because growth and decay are compared
    // with each other below and the thresholds move with both.
    const sim::ParametriASM1 p = sim::parametriATemperatura(impianto.parametri, impianto.theta, impianto.temperatura);
    const double SO = ossigenoAerato(impianto);
    const double f = volumeAerato(impianto) / volumeTotale(impianto);
    const double theta = r.eta_fango;
    const double muEff = p.muA * SO / (p.KOA + SO);
    // Everything in the effluent TKN that is not ammonia. Nitrifiers cannot lower it, so it is
    // taken off the limit first: a limit of 10 with 2 mg/l organic leaves S = 8 for ammonia.
    const double organico = TKN - r.effluente.c[sim::SNH];
    const double S = TKNlimite - organico;
    // Nothing is left for ammonia, so no sludge age could meet the limit. Returning here also
    // keeps a zero or negative S out of the Monod term below.
    if (S <= 0)
        return {"Nitrificazione: l'azoto organico dell'effluente ({} mg/l) supera da solo il limite del TKN", {organico}};
    // The balance solved for the aerobic age θ·f with ammonia in plenty, the age below which
    // nitrifiers wash out. With muEff 0.4, f 0.5 and bA 0.05 it is 0.5 / (0.2 - 0.05), or 3.3 d.
    // If growth does not exceed decay no age is enough, and infinity stands for that instead of a
    // negative quotient.
    const double minima = muEff * f > p.bA ? f / (muEff * f - p.bA) : INFINITY;
    // The same balance at the ammonia the limit allows. If S equals KNH growth is halved, and the
    // example above becomes 0.5 / (0.1 - 0.05), or 10 d.
    const double richiesta = muEff * S / (p.KNH + S) * f > p.bA ? f / (muEff * S / (p.KNH + S) * f - p.bA) : INFINITY;
    // Tested before richiesta: the Monod factor is below 1, so whenever minima is infinite
    // richiesta is too, and washout is the more basic reason.
    if (!std::isfinite(minima))
        return {"Nitrificazione: a {} °C con {} mg/l di ossigeno i nitrificanti dell'ASM1 si dilavano con qualsiasi età "
                "del fango in {} del volume aerato",
                {impianto.temperatura, SO, f}};
    if (!std::isfinite(richiesta)) {
        // They grow, but not down to so little ammonia: at any age the
        // least they leave is KNH·bA / (µA,eff·f − bA).
        const double fondo = p.KNH * p.bA / (muEff * f - p.bA);
        return {"Nitrificazione: con qualsiasi età del fango i nitrificanti dell'ASM1 a {} °C con {} mg/l di ossigeno "
                "lasciano almeno {} mg/l di N-NH4; il limite del TKN, tolto l'azoto organico dell'effluente ({} mg/l, "
                "con {} mg/l di solidi sospesi), ne consente {}",
                {impianto.temperatura, SO, fondo, organico, sim::SST(r.effluente.c), S}};
    }
    // theta is the age over the whole volume. Multiplied by f it becomes an aerobic age, the same
    // basis as richiesta and minima.
    return {"Nitrificazione: età del fango aerobica {} d; per N-NH4 di {} mg/l i nitrificanti dell'ASM1 a {} °C con {} "
            "mg/l di ossigeno ne chiedono {} d (sotto {} d si dilavano)",
            {theta * f, S, impianto.temperatura, SO, richiesta, minima}};
}

// Denitrification: the nitrate to remove against the carbon the influent
// brings and against what the recirculations bring back to the anoxic tank.
Frase causaDenitrificazione(const sim::Impianto& impianto, const sim::Istantanea& r, double NO3limite) {
    const sim::ParametriASM1 p = sim::parametriATemperatura(impianto.parametri, impianto.theta, impianto.temperatura);
    const Processi x = processi(impianto, r);
    const double Qe = r.portate.effluente;
    // What the plant already reduces plus the excess still in the effluent. With 100 kg N/d
    // reduced, 5000 m³/d of effluent and 14 mg/l against a limit of 10, it is 100 + 20 = 120 kg
    // N/d.
    const double daTogliere = x.azotoDenitrificato + Qe * (r.effluente.c[sim::SNO] - NO3limite) / 1000;
    const sim::Concentrazioni& in = impianto.influente.c;
    const double codBio = impianto.influente.Q * (in[sim::SS] + in[sim::XS]) / 1000;
    // Upper bound if all the biodegradable COD were oxidised with nitrate: only the 1 - YH that
    // does not become biomass counts. With YH = 0.67, 600 kg COD/d can reduce about 69 kg N/d.
    const double massimo = codBio * (1 - p.YH) / 2.86;
    const double TKNin = sim::TKN(in, p);
    // Lack of carbon is checked first, since more recirculation or more anoxic volume could not
    // overcome it.
    if (daTogliere > massimo)
        return {"Denitrificazione: servirebbe ridurre {} kg N/d di nitrato; la COD biodegradabile dell'influente ({} kg "
                "COD/d, COD/TKN {}) ne riduce al più {} kg N/d",
                {daTogliere, codBio, TKNin > 0 ? (in[sim::SS] + in[sim::XS]) / TKNin : 0, massimo}};
    // The first tank is read as the anoxic one.
    const double anossica = r.vasche.empty() ? 0 : r.vasche.front()[sim::SNO];
    // Under 1 mg/l the tank has nearly used up the nitrate it receives, so the recirculations are
    // the limit. Above that nitrate is left over, and volume or readily available COD is what
    // falls short.
    if (anossica < 1)
        return {"Denitrificazione: il nitrato che i ricircoli riportano in vasca anossica è già ridotto (vi restano {} mg/l "
                "di N-NO3): ne servirebbero di più, per ridurre {} kg N/d invece di {}",
                {anossica, daTogliere, x.azotoDenitrificato}};
    return {"Denitrificazione: in vasca anossica restano {} mg/l di N-NO3: il volume anossico o la COD facilmente "
            "biodegradabile non bastano a ridurre {} kg N/d (ne riduce {})",
            {anossica, daTogliere, x.azotoDenitrificato}};
}

// BOD5 or COD: the share that leaves with the solids, the share dissolved.
Frase causaCarbonio(const sim::Impianto& impianto, const sim::Istantanea& r, bool bod) {
    const sim::ParametriASM1 p = impianto.parametri;
    sim::Concentrazioni disciolti = r.effluente.c, particolati = r.effluente.c;
    // Two copies of the effluent are zeroed in complementary fashion, solids in one and dissolved
    // components in the other, and the same measure is applied to both. A component missing from
    // both lists would be counted twice.
    for (int k : {sim::XI, sim::XS, sim::XBH, sim::XBA, sim::XP, sim::XND}) disciolti[k] = 0;
    for (int k : {sim::SI, sim::SS, sim::SO, sim::SNO, sim::SNH, sim::SND, sim::SALK}) particolati[k] = 0;
    auto misura = [&](const sim::Concentrazioni& c) { return bod ? sim::BOD5(c, p) : sim::COD(c); };
    return {std::string(bod ? "BOD5" : "COD") +
                ": {} mg/l escono con i solidi sospesi ({} mg/l) e {} mg/l disciolti; età del fango {} d, ossigeno in "
                "vasca {} mg/l",
            {misura(particolati), sim::SST(r.effluente.c), misura(disciolti), r.eta_fango, ossigenoAerato(impianto)}};
}

// The mixed liquor and the sludge follow the simulated production at the
// method's sludge age: what makes it up, and what of it the influent brings.
Frase causaFango(const sim::Impianto& impianto, const sim::Istantanea& r, std::optional<double> progetto) {
    const sim::Concentrazioni& u = r.sottoflusso.c;
    // Wastage leaves at the underflow's concentrations. Divided by 1000 here, the products below
    // come out in kg/d, and 0.75 turns particulate COD into suspended solids: 100 m³/d with 2000
    // g/m³ of XP makes 150 kg SS/d.
    const double Qw = r.portate.spurgo / 1000;
    const double biomassa = 0.75 * Qw * (u[sim::XBH] + u[sim::XBA]);
    const double residui = 0.75 * Qw * u[sim::XP];
    const double inerti = 0.75 * Qw * u[sim::XI];
    const double lento = 0.75 * Qw * u[sim::XS];
    const double inertiInfluente = 0.75 * impianto.influente.Q * impianto.influente.c[sim::XI] / 1000;
    Frase f{"Con l'età del fango del metodo ({} d) lo spurgo porta via {} kg SS/d: biomassa {}, residui del decadimento "
            "{}, materia inerte {} (dall'influente {}), substrato lento {}",
            {r.eta_fango, r.fango_prodotto, biomassa, residui, inerti, inertiInfluente, lento}};
    // The added text carries one placeholder, so exactly one number is appended with it; testo
    // pairs them by position.
    if (progetto) {
        f.modello += "; il metodo ne conta {}";
        f.numeri.push_back(*progetto);
    }
    return f;
}

Frase causaOssigeno(const sim::Impianto& impianto, const sim::Istantanea& r) {
    // The total comes from the snapshot, while its shares are rebuilt from the tank rates.
    const Processi x = processi(impianto, r);
    Frase f{"Ossigeno simulato {} kg/d: {} per il carbonio, {} per la nitrificazione di {} kg N/d",
            {r.ossigeno, x.ossigenoCarbonio, x.ossigenoNitrificazione, x.azotoNitrificato}};
    // Left out when nothing is denitrified, so a plant without anoxic growth gets no clause about
    // zero.
    if (x.codDenitrificazione > 0) {
        f.modello += "; {} kg COD/d si ossidano col nitrato invece che con l'ossigeno";
        f.numeri.push_back(x.codDenitrificazione);
    }
    return f;
}

// Only a row with a limit can reach this verdict, which is what lets confrontoVerifica dereference
// the optional limit once a row has missed.
bool mancato(const RigaConfronto& r) { return r.esito == EsitoConfronto::oltre; }

// The settler as the simulation loads it: its overflow and solids loading,
// the blanket against the feed, the settling its SVI gives.
Frase causaSedimentatore(const sim::SedimentatoreTakacs& t, const sim::Istantanea& r, double SVI) {
    const sim::Portate& q = r.portate;
    // The settler is fed from the last tank, so that tank's solids are the feed concentration.
    const double alimento = r.vasche.empty() ? 0 : sim::SST(r.vasche.back());
    // The whole feed, put together from the flows that leave the settler. Solids loading depends
    // on all of it, while the hydraulic loading uses the effluent alone. With 12000 m³/d at 3500
    // g/m³ over 500 m², the solids loading is 3.5 kg/(m²·h).
    const double Qf = q.effluente + q.ricircolo_effluente + q.ricircolo_fanghi + q.spurgo;
    return {"Sedimentatore di {} m² e {} m: carico idraulico {} m/h, carico di solidi {} kg/(m²·h); letto di fango a "
            "{} m, l'alimentazione a {} m; velocità di sedimentazione v0 {} m/h, k {} l/g con SVI {} ml/g",
            {t.area, t.altezza, q.effluente / t.area / 24, Qf * alimento / t.area / 24 / 1000,
             altezzaLettoFango(t, r.strati, alimento), quotaAlimentazione(t), t.v0 / 24, t.rh * 1000, SVI}};
}

}  // namespace

// Tanks only; the settler's volume is not part of it.
double volumeTotale(const sim::Impianto& impianto) {
    double V = 0;
    for (const sim::Vasca& v : impianto.vasche) V += v.volume;
    return V;
}

// Mean weighted by volume, in kg/m³: 1000 m³ at 3000 g/m³ and 3000 m³ at 4000 give 3.75, not 3.5.
// Without volume the result is 0.
double solidiMedi(const sim::Impianto& p, const sim::Istantanea& r) {
    double massa = 0, volume = 0;
    for (size_t k = 0; k < r.vasche.size() && k < p.vasche.size(); ++k) {
        massa += sim::SST(r.vasche[k]) * p.vasche[k].volume;
        volume += p.vasche[k].volume;
    }
    return volume > 0 ? massa / volume / 1000 : 0;
}

// Height above the floor, in the unit of the settler's height, at which the solids fall to the
// feed concentration. It climbs from the floor and stops at the first layer no thicker than the
// feed, so a thicker layer above that is not counted.
double altezzaLettoFango(const sim::SedimentatoreTakacs& t, const std::vector<double>& strati, double alimento) {
    const size_t n = strati.size();
    if (n == 0) return 0;
    const double h = t.altezza / static_cast<double>(n);
    // From the bottom (the last of the list) up, while thicker than the feed.
    auto dalFondo = [&](size_t j) { return strati[n - 1 - j]; };
    // Not even the bottom layer is thicker than the feed: there is no blanket.
    if (dalFondo(0) <= alimento) return 0;
    size_t j = 0;
    while (j + 1 < n && dalFondo(j + 1) > alimento) ++j;
    // Thicker than the feed up to the top layer, so the blanket fills the settler; there is no
    // layer above to interpolate with.
    if (j + 1 == n) return t.altezza;
    const double sotto = dalFondo(j), sopra = dalFondo(j + 1);
    // Interpolates between layer centres, hence the 0.5. With layers of 0.4 m, j = 2, 5000 below,
    // 2000 above and a feed of 3500, it gives (2 + 0.5 + 0.5) * 0.4 = 1.2 m. The divisor is
    // positive, because sotto is above the feed and sopra is not.
    return (static_cast<double>(j) + 0.5 + (sotto - alimento) / (sotto - sopra)) * h;
}

// Height of the lower face of the feed layer: layer 1 gives 0, and layer 6 of 10 in a 4 m settler
// gives 2 m. It serves as the limit for the blanket's height.
double quotaAlimentazione(const sim::SedimentatoreTakacs& t) {
    return (t.strato_alimentazione - 1) * t.altezza / t.strati;
}

std::vector<RigaConfronto> confrontoVerifica(const DatiProgettoVerifica& d, const sim::Impianto& impianto,
                                             const sim::Istantanea& r) {
    const sim::ParametriASM1& p = impianto.parametri;
    const sim::Concentrazioni& e = r.effluente.c;
    std::optional<double> TN;
    // A total exists only if the design states both parts; otherwise the row carries no verdict.
    if (d.TKNoutTot && d.NO3outTot) TN = *d.TKNoutTot + *d.NO3outTot;
    // The ideal settler releases solids at the design's own value, so that row is shown as imposed
    // rather than judged.
    const bool ideale = std::holds_alternative<sim::SedimentatoreIdeale>(impianto.sedimentatore);
    std::vector<RigaConfronto> righe = {
        controllo("BOD5 dell'effluente", "mg/l", d.BODoutTot, sim::BOD5(e, p)),
        controllo("COD dell'effluente", "mg/l", std::nullopt, sim::COD(e)),
        ideale ? imposta("Solidi sospesi dell'effluente", "mg/l", d.SSout, sim::SST(e))
               : controllo("Solidi sospesi dell'effluente", "mg/l", d.SSout, sim::SST(e)),
        // The design states no ammonia target: the TKN's bounds it, and is compared on its own row.
        controllo("N-NH4 dell'effluente", "mg/l", std::nullopt, e[sim::SNH]),
        controllo("TKN dell'effluente", "mg/l", d.TKNoutTot, sim::TKN(e, p)),
        controllo("N-NO3 dell'effluente", "mg/l", d.NO3outTot, e[sim::SNO]),
        controllo("Azoto totale dell'effluente", "mg/l", TN, sim::TN(e, p)),
    };
    // Rows are picked by position, here and again at index 2 for the solids, so inserting or
    // reordering entries above means changing these numbers. The references are valid only until
    // the first push_back below, which may move the vector's storage; all causes for these rows
    // are set before it.
    RigaConfronto& bod = righe[0];
    RigaConfronto& tkn = righe[4];
    RigaConfronto& no3 = righe[5];
    RigaConfronto& tn = righe[6];
    if (mancato(bod)) bod.causa = causaCarbonio(impianto, r, true);
    if (mancato(tkn)) tkn.causa = causaNitrificazione(impianto, r, *d.TKNoutTot, tkn.simulato);
    if (mancato(no3)) no3.causa = causaDenitrificazione(impianto, r, *d.NO3outTot);
    if (mancato(tn)) {
        // The total is over: the part over its own target says why, else both together.
        if (mancato(tkn))
            tn.causa = tkn.causa;
        else if (mancato(no3))
            tn.causa = no3.causa;
        else
            tn.causa = {"TKN ({} mg/l) e N-NO3 ({} mg/l) sono ciascuno entro il proprio limite, non la loro somma",
                        {tkn.simulato, no3.simulato}};
    }
    const bool nd = d.schema == SchemaImpianto::nd;
    // Built once and copied into the tank rows and the excess sludge row. Being identical, its
    // text is what lets causeVerifica report those rows together.
    const Frase fango = causaFango(impianto, r, d.fango);
    for (size_t i = 0; i < r.vasche.size(); ++i) {
        std::string nome = "SST in vasca " + std::to_string(i + 1);
        // With nitrogen removal the first tank is the anoxic one, as in causaDenitrificazione.
        if (nd) nome += i == 0 ? " (anossica)" : " (aerata)";
        RigaConfronto riga = accanto(std::move(nome), "kg/m³", d.X, sim::SST(r.vasche[i]) / 1000);
        if (riga.esito == EsitoConfronto::fuoriTolleranza) riga.causa = fango;
        righe.push_back(std::move(riga));
    }
    RigaConfronto ossigeno = accanto("Ossigeno consumato", "kg O2/d", d.ossigeno, r.ossigeno);
    if (ossigeno.esito == EsitoConfronto::fuoriTolleranza) ossigeno.causa = causaOssigeno(impianto, r);
    righe.push_back(std::move(ossigeno));
    RigaConfronto supero = accanto("Fango di supero", "kg SS/d", d.fango, r.fango_prodotto);
    if (supero.esito == EsitoConfronto::fuoriTolleranza) supero.causa = fango;
    righe.push_back(std::move(supero));
    // The wastage is set to hold the method's age: no verdict on it.
    righe.push_back(imposta("Età del fango", "d", d.etaFango, r.eta_fango));
    if (const auto* t = std::get_if<sim::SedimentatoreTakacs>(&impianto.sedimentatore)) {
        // The underflow beside the design's Xr; the blanket below the feed,
        // or the solids reach the clarified water.
        RigaConfronto sotto = accanto("SST del ricircolo dei fanghi", "kg/m³",
                                      d.Xr > 0 ? std::optional<double>(d.Xr) : std::nullopt,
                                      sim::SST(r.sottoflusso.c) / 1000);
        // The same feed concentration that causaSedimentatore uses, so the blanket in the row and
        // the one in its cause agree.
        const double alimento = r.vasche.empty() ? 0 : sim::SST(r.vasche.back());
        // The feed level acts as a limit: a blanket at or below it is within, one above it is a
        // miss.
        RigaConfronto letto =
            controllo("Letto di fango nel sedimentatore", "m", quotaAlimentazione(*t), altezzaLettoFango(*t, r.strati, alimento));
        const Frase sedimentatore = causaSedimentatore(*t, r, d.SVI);
        // Bound again after the rows above were appended, and used before the next push_back.
        RigaConfronto& ss = righe[2];
        if (mancato(ss)) ss.causa = sedimentatore;
        if (sotto.esito == EsitoConfronto::fuoriTolleranza) sotto.causa = sedimentatore;
        if (mancato(letto)) letto.causa = sedimentatore;
        righe.push_back(std::move(sotto));
        righe.push_back(std::move(letto));
    }
    return righe;
}

std::string testoImposti(const RisultatoVerifica& r) {
    // One method with the ideal settler is enough to mention the solids.
    bool ideale = false;
    for (const VerificaMetodo& m : r.metodi)
        ideale = ideale || std::holds_alternative<sim::SedimentatoreIdeale>(m.impianto.sedimentatore);
    std::string t =
        "Imposti dalla simulazione, senza verdetto: l'età del fango (lo spurgo la tiene a quella del metodo)";
    if (ideale) t += " e i solidi sospesi dell'effluente (il sedimentatore ideale li lascia uscire al valore di progetto)";
    return t + ".";
}

// partenze, if given, is both input and output: entry i is the starting state for design i and
// receives the state reached, so a later run on similar designs starts closer to its solution. A
// null pointer means no stored starts and nothing to save.
RisultatoVerifica eseguiVerifica(const std::array<DatiProgettoVerifica, 2>& dati, const OpzioniVerifica& o,
                                 std::array<sim::StatoImpianto, 2>* partenze) {
    RisultatoVerifica v;
    // Schema and temperature are read from the first design and stand for both; the two entries
    // are expected to agree on them.
    v.schema = dati[0].schema;
    v.opzioni = o;
    const double T = dati[0].T;
    if (T < kTemperaturaMinimaTaratura || T > kTemperaturaMassimaTaratura)
        v.note.push_back({"Temperatura di {} °C fuori dall'intervallo di taratura delle costanti ({}–{} °C): i parametri "
                          "dell'ASM1 vi sono estrapolati",
                          {T, kTemperaturaMinimaTaratura, kTemperaturaMassimaTaratura}});
    const double rapporto = o.caratterizzazione.CODsuBOD;
    if (rapporto < kCODsuBODMinimo || rapporto > kCODsuBODMassimo)
        v.note.push_back({"Rapporto COD/BOD5 dell'influente {} fuori dai valori consueti dei liquami urbani ({}–{})",
                          {rapporto, kCODsuBODMinimo, kCODsuBODMassimo}});
    // The same index ties together the design, its result and its starting state.
    for (size_t i = 0; i < 2; ++i) {
        VerificaMetodo& m = v.metodi[i];
        m.metodo = dati[i].metodo;
        m.dati = dati[i];
        m.impianto = impiantoDaProgetto(dati[i], o);
        try {
            const sim::Impianto& impianto = m.impianto;
            sim::verificaImpianto(impianto);
            const sim::StatoImpianto* partenza = partenze != nullptr ? &(*partenze)[i] : nullptr;
            // An empty state vector means nothing has been stored yet, and the solver is then
            // called without a start.
            if (partenza != nullptr && partenza->y.empty()) partenza = nullptr;
            m.risultato = sim::statoStazionario(impianto, partenza);
            m.risultatoJson = sim::risultatoJson(impianto, *m.risultato);
            m.confronto = confrontoVerifica(dati[i], impianto, *m.risultato);
            // Saved last, after the comparison, so a run that throws before this point does not
            // replace the stored start here.
            if (partenze != nullptr) (*partenze)[i] = m.risultato->stato;
        } catch (const sim::ErroreImpianto& e) {
            m.errore = std::string("impianto non simulabile: ") + e.what();
        } catch (const sim::ErroreConvergenza& e) {
            // General wording, replaced below when the layered settler cannot hold the age. That
            // case is recognised by the prefix eta_fango: of the exception's message, so changing
            // the prefix would bring back this general text.
            m.errore = std::string("la simulazione non converge: ") + e.what();
            // The state the plant reached without holding the age: the next
            // check of a design near this one starts there.
            if (const auto* eta = dynamic_cast<const sim::ErroreEtaFango*>(&e); eta != nullptr && partenze != nullptr)
                (*partenze)[i] = eta->stato;
            // A wastage that cannot hold the age with the layered settler:
            // the clarified water alone carries away more than the age lets go.
            if (std::string_view(e.what()).starts_with("eta_fango:") &&
                std::holds_alternative<sim::SedimentatoreTakacs>(m.impianto.sedimentatore))
                m.errore = "sedimentatore sovraccarico: i solidi sospesi che il sedimentatore a strati lascia uscire "
                           "con l'effluente superano da soli quelli da allontanare per l'età del fango del metodo, e "
                           "nessuno spurgo la tiene (una superficie maggiore nella «Sedimentazione finale», o il "
                           "sedimentatore ideale)";
        }
    }
    return v;
}

// Numbers stay raw and only the phrases are formatted, always with a point, whatever separator the
// text report uses. Each method has either a result with its comparison or an error, depending on
// whether the optional result is set.
nlohmann::json verificaJson(const RisultatoVerifica& r) {
    nlohmann::json j;
    j["schema"] = r.schema == SchemaImpianto::nd ? "nd" : "bod";
    j["caratterizzazione"] = caratterizzazioneJson(r.opzioni.caratterizzazione);
    j["vasche_aerate"] = r.opzioni.aerobiche;
    // Written only for the carbon-only schema, the same condition under which verificaTesto prints
    // it.
    if (r.schema == SchemaImpianto::bod) j["od_ossidazione"] = r.opzioni.odCarbonio;
    nlohmann::json metodi = nlohmann::json::object();
    for (const VerificaMetodo& m : r.metodi) {
        nlohmann::json o;
        o["impianto"] = sim::impiantoJson(m.impianto);
        if (m.risultato) {
            o["risultato"] = m.risultatoJson;
            nlohmann::json righe = nlohmann::json::array();
            for (const RigaConfronto& c : m.confronto) {
                nlohmann::json riga;
                riga["grandezza"] = c.grandezza;
                riga["unita"] = c.unita;
                // A missing design value is written as null, so the key is present in every row;
                // the cause, by contrast, is left out when empty.
                riga["progetto"] = c.progetto ? nlohmann::json(*c.progetto) : nlohmann::json(nullptr);
                riga["simulato"] = c.simulato;
                riga["esito"] = chiaveEsito(c.esito);
                if (!c.causa.empty()) riga["causa"] = c.causa.testo(".");
                righe.push_back(riga);
            }
            o["confronto"] = righe;
        } else {
            o["errore"] = m.errore;
        }
        // Keyed by method, so the two entries must be different methods or the second would
        // replace the first.
        metodi[chiaveMetodo(m.metodo)] = o;
    }
    j["metodi"] = metodi;
    j["imposti"] = testoImposti(r);
    nlohmann::json note = nlohmann::json::array();
    for (const Frase& n : r.note) note.push_back(n.testo("."));
    j["note"] = note;
    return j;
}

// Returns one sentence per distinct cause, led by the rows it explains, in the order the causes
// first appear. Total nitrogen, which borrows the cause of TKN or nitrate, is joined to that row
// in the same way.
std::vector<std::string> causeVerifica(const VerificaMetodo& m, const std::string& separatore) {
    // Rows that share a cause (the solids of every tank) are named together.
    std::vector<std::pair<std::string, std::string>> cause;  // rows, cause
    for (const RigaConfronto& c : m.confronto) {
        if (c.causa.empty()) continue;
        const std::string t = c.causa.testo(separatore);
        const std::string riga = c.grandezza + " " + testoEsito(c.esito);
        // Causes are matched by their finished text, so two phrases are merged when their rounded
        // numbers read the same. A linear search over a vector keeps the order of the rows, which
        // a map sorted by text would lose.
        auto stessa = std::find_if(cause.begin(), cause.end(), [&](const auto& x) { return x.second == t; });
        if (stessa != cause.end())
            stessa->first += ", " + riga;
        else
            cause.emplace_back(riga, t);
    }
    std::vector<std::string> righe;
    for (const auto& [chi, perche] : cause) righe.push_back(chi + ". " + perche + ".");
    return righe;
}

std::string decimali(double x, int n, const std::string& separatore) {
    char t[64];
    std::snprintf(t, sizeof t, "%.*f", n, x);
    std::string s = t;
    // A tiny negative rounding error is not shown as "-0".
    if (s.front() == '-' && s.find_first_not_of("-0.") == std::string::npos) s.erase(0, 1);
    // With n = 0 there is no point to replace.
    const size_t punto = s.find('.');
    if (punto != std::string::npos) s.replace(punto, 1, separatore);
    return s;
}

// Keeps about three significant figures: 123.4 gives 123, 12.34 gives 12.3, 1.234 gives 1.23 and
// 0.1234 gives 0.123. The decimals are chosen before rounding, so 9.996 prints as 10.00, and
// anything under 0.0005 shows as 0.000.
std::string numeroVerifica(double x, const std::string& separatore) {
    const double a = std::abs(x);
    return decimali(x, a >= 100 ? 0 : a >= 10 ? 1 : a >= 1 ? 2 : 3, separatore);
}

namespace {
// Pads to a width counted in characters, not bytes (the units carry "³").
size_t caratteri(const std::string& t) {
    // In UTF-8 the bytes after the first of a character have the form 10xxxxxx and are skipped: m³
    // is three bytes but two characters. Counting bytes would shift the columns of rows with such
    // units.
    size_t n = 0;
    for (const unsigned char c : t)
        if ((c & 0xC0) != 0x80) ++n;
    return n;
}
}  // namespace

// Text already wider than the column is returned whole, not cut. The comparison comes before the
// subtraction because the sizes are unsigned and would wrap to a huge count of spaces.
std::string aSinistra(const std::string& t, size_t larghezza) {
    const size_t n = caratteri(t);
    return t + std::string(larghezza > n ? larghezza - n : 0, ' ');
}
std::string aDestra(const std::string& t, size_t larghezza) {
    const size_t n = caratteri(t);
    return std::string(larghezza > n ? larghezza - n : 0, ' ') + t;
}

std::string verificaTesto(const RisultatoVerifica& r, const std::string& separatore) {
    std::string out;
    out += r.schema == SchemaImpianto::nd ? "Verifica con simulazione: predenitrificazione e nitrificazione\n"
                                          : "Verifica con simulazione: rimozione del solo substrato carbonioso\n";
    for (const VerificaMetodo& m : r.metodi) {
        out.append("\n").append(nomeMetodo(m.metodo)).append("\n");
        // A method that failed prints its error in place of the table, and the loop goes on to the
        // next one.
        if (!m.risultato) {
            out.append("  ").append(m.errore).append("\n");
            continue;
        }
        // The widths 38, 10 and 10 must match those used for the rows below, or headings and
        // figures drift apart.
        out.append("  ")
            .append(aSinistra("Grandezza", 38))
            .append(aDestra("Progetto", 10))
            .append(aDestra("Simulato", 10))
            .append("  Esito\n");
        for (const RigaConfronto& c : m.confronto) {
            const std::string nome = c.grandezza + " (" + c.unita + ")";
            out.append("  ")
                .append(aSinistra(nome, 38))
                .append(aDestra(c.progetto ? numeroVerifica(*c.progetto, separatore) : "-", 10))
                .append(aDestra(numeroVerifica(c.simulato, separatore), 10));
            // Rows without a verdict have no words here, so their line ends after the simulated
            // value, with no trailing spaces.
            if (const std::string e = testoEsito(c.esito); !e.empty()) out.append("  ").append(e);
            out += '\n';
        }
        for (const std::string& causa : causeVerifica(m, separatore)) out.append("  ").append(causa).append("\n");
    }
    out.append("\n").append(testoImposti(r)).append("\n");
    // Phrases carry no final full stop; it is added here and in causeVerifica, while the JSON
    // leaves them without one.
    for (const Frase& n : r.note) out.append(n.testo(separatore)).append(".\n");
    out.append("\nCaratterizzazione dell'influente\n");
    for (const VoceCaratterizzazione& v : vociCaratterizzazione()) {
        out.append("  ").append(v.didascalia).append(": ");
        // valore is a pointer to member: the list of entries says which field of the
        // characterisation to read, so this loop need not name the fields.
        out.append(decimali(r.opzioni.caratterizzazione.*v.valore, 4, separatore));
        // Looks at the first character of the unit, so an entry with an empty unit gets no space
        // after its number.
        if (*v.unita) out.append(" ").append(v.unita);
        out += '\n';
    }
    out.append("  Vasche aerate in serie: ").append(std::to_string(r.opzioni.aerobiche)).append("\n");
    if (r.schema == SchemaImpianto::bod)
        out.append("  Ossigeno disciolto in ossidazione: ")
            .append(numeroVerifica(r.opzioni.odCarbonio, separatore))
            .append(" mg/l\n");
    return out;
}

}  // namespace depuris
