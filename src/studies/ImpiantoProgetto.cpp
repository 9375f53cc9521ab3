/*
 * Turns the numbers of a finished design into a plant the ASM1 simulation can run.
 * datiProgettoVerifica takes the design's state, refuses one whose calculation stopped or never
 * ran, and reads one set of data for each of the scheme's two sizing methods through a reader that
 * names the first unusable value. impiantoDaProgetto then builds tanks, recirculations and settler
 * from one such set, and influenteDaProgetto splits the design's BOD, TKN and nitrate into model
 * components. What cannot be used ends in ErroreVerifica with an Italian message meant for the
 * user; only a clarifier that could not be sized is carried along as text, until a layered settler
 * is asked for.
 */
#include "studies/ImpiantoProgetto.h"

#include <cmath>

#include "core/Errori.h"
#include "methods/Aria.h"
#include "methods/Sedimentatore.h"
#include "simulation/Asm1.h"
#include "studies/SedimentatoreProgetto.h"

namespace depuris {

namespace sim = simulazione;

namespace {

// The benchmark's constant influent (g/m³; alkalinity mol/m³), the source of
// the default proportions.
constexpr double kSI = 30, kSS = 69.5, kXI = 51.2, kXS = 202.32, kXBH = 28.17;
// No nitrate stands here because the design states its own; influenteDaProgetto copies it straight
// into SNO.
constexpr double kSNH = 31.56, kSND = 6.95, kXND = 10.59, kSALK = 7;
// The 5-day BOD of raw wastewater as a share of its biodegradable COD (the
// benchmark's plant-wide version states the influent BOD5 so; its effluent
// BOD5 takes 0.25, the share left in a treated effluent).
constexpr double kBOD5Grezzo = 0.65;

// One table drives the validation loop, the captions in its error messages and the JSON keys, so a
// new fraction needs its row here. COD_BOD5 has to stay first: the check on the ratio takes its
// caption from kVoci[0].
const VoceCaratterizzazione kVoci[] = {
    {"COD_BOD5", "Rapporto COD/BOD5 dell'influente", "", &Caratterizzazione::CODsuBOD},
    {"fSI", "Frazione della COD solubile inerte (SI)", "", &Caratterizzazione::fSI},
    {"fSS", "Frazione della COD solubile biodegradabile (SS)", "", &Caratterizzazione::fSS},
    {"fXI", "Frazione della COD particolata inerte (XI)", "", &Caratterizzazione::fXI},
    {"fXBH", "Frazione della COD come biomassa eterotrofa (XBH)", "", &Caratterizzazione::fXBH},
    {"fSNH", "Frazione dell'azoto organico e ammoniacale come ammoniaca (SNH)", "", &Caratterizzazione::fSNH},
    {"fSND", "Frazione dell'azoto organico e ammoniacale come azoto organico solubile (SND)", "",
     &Caratterizzazione::fSND},
    {"SALK", "Alcalinità dell'influente", "mol/m³", &Caratterizzazione::SALK},
};

std::string numero(double x) {
    char t[32];
    std::snprintf(t, sizeof t, "%.6g", x);
    return t;
}

}  // namespace

// Ratios of the constant influent above. Its COD is 381.19 and its BOD5 0.65·(69.5 + 202.32 +
// 0.92·28.17) = 193.5, so CODsuBOD comes to about 1.97.
Caratterizzazione Caratterizzazione::predefinita() {
    const sim::ParametriASM1 p;
    const double COD = kSI + kSS + kXI + kXS + kXBH;
    // Only the share 1 - fP of the biomass counts as biodegradable; the rest ends as inert
    // products when it decays.
    const double BOD5 = kBOD5Grezzo * (kSS + kXS + (1 - p.fP) * kXBH);
    // Nitrogen outside biomass and inert matter, 49.1 here. fSNH (0.643) and fSND (0.142) are
    // shares of this and not of the whole TKN, the same basis influenteDaProgetto multiplies them
    // by.
    const double azotoLibero = kSNH + kSND + kXND;
    Caratterizzazione c;
    c.CODsuBOD = COD / BOD5;
    c.fSI = kSI / COD;
    c.fSS = kSS / COD;
    c.fXI = kXI / COD;
    c.fXBH = kXBH / COD;
    c.fSNH = kSNH / azotoLibero;
    c.fSND = kSND / azotoLibero;
    c.SALK = kSALK;
    return c;
}

// The span points at the static table, so it stays valid for the whole run of the program.
std::span<const VoceCaratterizzazione> vociCaratterizzazione() { return kVoci; }

std::string testoCaratterizzazione(double valore, const Regionale& reg) {
    return testoNumero(valore, 4, separatoreEffettivo(reg));
}

// Splits the design's totals so that the five COD components add up to BOD5·CODsuBOD and the
// nitrogen, bound and free, adds up to TKN. BOD5, TKN and NO3 must arrive finite and non-negative,
// as the reader below ensures. The bound nitrogen depends on iXB and iXP, so p has to be the
// parameter set the plant is simulated with, or the TKN would no longer match.
sim::Concentrazioni influenteDaProgetto(double BOD5, double TKN, double NO3, const Caratterizzazione& c,
                                        const sim::ParametriASM1& p) {
    // This has to come before the other checks: a NaN compares false with everything and would
    // pass the tests on the ratio and on the sums.
    for (const VoceCaratterizzazione& v : kVoci) {
        const double x = c.*v.valore;
        if (!std::isfinite(x) || x < 0)
            throw ErroreVerifica(std::string(v.didascalia) + ": deve essere un numero non negativo");
    }
    // The COD holds the BOD5: a ratio below 1 is no wastewater.
    if (c.CODsuBOD < 1)
        throw ErroreVerifica(std::string(kVoci[0].didascalia) + ": deve essere almeno 1 (la COD comprende la BOD5)");
    // XS takes what the other four leave, so the fractions sum to one by construction; with the
    // default ones it is about 0.53.
    const double fXS = 1 - c.fSI - c.fSS - c.fXI - c.fXBH;
    // A rounding error of ratios that sum to one is not a negative fraction.
    if (fXS < -1e-12)
        throw ErroreVerifica("Frazioni della COD: SI, SS, XI e XBH sommano a " + numero(1 - fXS) +
                             ", più di 1, e la COD particolata lentamente biodegradabile (XS) sarebbe negativa");
    const double fXND = 1 - c.fSNH - c.fSND;
    if (fXND < -1e-12)
        throw ErroreVerifica("Frazioni dell'azoto: SNH e SND sommano a " + numero(1 - fXND) +
                             ", più di 1, e l'azoto organico particolato (XND) sarebbe negativo");

    const double COD = BOD5 * c.CODsuBOD;
    // Zero-initialised: XBA, XP and SO are not assigned below and enter the plant as 0.
    sim::Concentrazioni k{};
    k[sim::SI] = c.fSI * COD;
    k[sim::SS] = c.fSS * COD;
    k[sim::XI] = c.fXI * COD;
    // The clamp removes the tiny negative remainder tolerated above, which would otherwise become
    // a negative concentration.
    k[sim::XS] = std::max(fXS, 0.0) * COD;
    k[sim::XBH] = c.fXBH * COD;
    // Biomass and inert particulates carry nitrogen of their own, which the TKN already includes.
    // With BOD5 200 and the default fractions, XBH is 29.1 and XI 52.9, so 0.08·29.1 + 0.06·52.9 =
    // 5.5 is bound; a TKN of 40 leaves 34.5 to share out, 22.2 of it as SNH.
    const double legato = p.iXB * k[sim::XBH] + p.iXP * k[sim::XI];
    const double libero = TKN - legato;
    if (libero < 0)
        throw ErroreVerifica("TKN dell'influente: " + numero(TKN) +
                             " mg/l è meno dell'azoto legato alla biomassa e "
                             "alla materia inerte dell'influente (" +
                             numero(legato) + " mg/l con queste frazioni della COD)");
    k[sim::SNH] = c.fSNH * libero;
    k[sim::SND] = c.fSND * libero;
    k[sim::XND] = std::max(fXND, 0.0) * libero;
    k[sim::SNO] = NO3;
    k[sim::SALK] = c.SALK;
    return k;
}

// The order matters: datiProgettoVerifica pairs these by index with the clarifiers
// sedimentatoreSchema returns for the same scheme.
std::array<MetodoVerifica, 2> metodiVerifica(SchemaImpianto schema) {
    if (schema == SchemaImpianto::nd) return {MetodoVerifica::bonomoND, MetodoVerifica::vismara};
    return {MetodoVerifica::bonomoBOD, MetodoVerifica::masotti};
}

const char* nomeMetodo(MetodoVerifica m) {
    switch (m) {
        case MetodoVerifica::bonomoND: return "Bonomo (EPA)";
        case MetodoVerifica::vismara: return "Vismara (1998)";
        case MetodoVerifica::bonomoBOD: return "Bonomo";
        case MetodoVerifica::masotti: return "Masotti";
    }
    // Reached only by a value outside the enumeration, since each enumerator returns above.
    return "";
}

// Both Bonomo variants share one key, so the key alone does not tell the scheme.
const char* chiaveMetodo(MetodoVerifica m) {
    switch (m) {
        case MetodoVerifica::bonomoND:
        case MetodoVerifica::bonomoBOD: return "bonomo";
        case MetodoVerifica::vismara: return "vismara";
        case MetodoVerifica::masotti: return "masotti";
    }
    return "";
}

namespace {

// Even qualsiasi demands a finite number; the other two add a bound on the sign.
enum class Vincolo { qualsiasi, nonNegativo, positivo };

// Reads the design's values, naming the first one that does not hold a usable number.
class Lettore {
public:
    // Keeps a reference to the state and the bare pointer to the method's name, so neither may go
    // away before the reader does.
    Lettore(Stato& s, const char* metodo) : s_(s), metodo_(metodo) {}

    // An input: the number its field holds.
    double ingresso(IdFinestra id, const char* campo, const char* nome, Vincolo v = Vincolo::qualsiasi) {
        const std::optional<double> x = s_.cnSe(s_.finestra(id)[campo]);
        if (!x) fallisci(nome, false, "non è un numero");
        return controlla(*x, nome, false, v);
    }
    // A result: its field must show a number; its working value, at full precision, is taken.
    double risultato(IdFinestra id, const char* campo, double valore, const char* nome,
                     Vincolo v = Vincolo::qualsiasi) {
        // The text is only tested, never converted: an empty or non-numeric field means there is
        // no result to take, whatever the working value holds. The number returned is the
        // unrounded one, so the simulation does not inherit the rounding of the display.
        const std::string& t = s_.finestra(id)[campo].testo();
        if (t.empty()) fallisci(nome, true, "è vuoto");
        if (!s_.numerico(t)) fallisci(nome, true, "non è un numero");
        return controlla(valore, nome, true, v);
    }

    // A working value no field shows as it is (the recirculation windows show
    // each flow in one of two panels, by their mode).
    double valore(double x, const char* nome, Vincolo v) { return controlla(x, nome, true, v); }

private:
    double controlla(double x, const char* nome, bool risultato, Vincolo v) {
        // Finiteness is tested first because NaN would slip through both sign tests.
        if (!std::isfinite(x)) fallisci(nome, risultato, "non è un numero");
        if (v == Vincolo::positivo && x <= 0) fallisci(nome, risultato, "deve essere positivo");
        if (v == Vincolo::nonNegativo && x < 0) fallisci(nome, risultato, "non può essere negativo");
        return x;
    }
    // Results carry the method's name, as in "Età del fango (Vismara (1998)): è vuoto"; inputs do
    // not, since both methods share them.
    [[noreturn]] void fallisci(const char* nome, bool risultato, const char* perche) {
        std::string m = std::string(nome);
        if (risultato) m.append(" (").append(metodo_).append(")");
        throw ErroreVerifica(m + ": " + perche);
    }

    Stato& s_;
    const char* metodo_;
};

// Fills the data for the pre-denitrification scheme; d.metodo must already be set, as it selects
// the result fields and the name in the messages. The order of the reads decides which error the
// user sees first.
void datiND(Stato& s, DatiProgettoVerifica& d) {
    const ValoriLavoro& v = s.v;
    const bool bonomo = d.metodo == MetodoVerifica::bonomoND;
    Lettore l(s, nomeMetodo(d.metodo));
    const IdFinestra ND = IdFinestra::frmProgND;
    d.Qd = l.ingresso(ND, "Text1", "Portata media giornaliera", Vincolo::positivo);
    d.KpQ = l.ingresso(ND, "Text3", "Coefficiente di punta", Vincolo::positivo);
    d.BODin = l.ingresso(ND, "Text2", "BOD dell'influente", Vincolo::nonNegativo);
    d.TKNin = l.ingresso(ND, "Text4", "TKN dell'influente", Vincolo::nonNegativo);
    d.NO3in = l.ingresso(ND, "Text6", "N-NO3 dell'influente", Vincolo::nonNegativo);
    d.BODoutTot = l.ingresso(ND, "Text7", "BOD dell'effluente");
    d.TKNoutTot = l.ingresso(ND, "Text11", "TKN dell'effluente");
    d.NO3outTot = l.ingresso(ND, "Text15", "NO3 dell'effluente");
    d.SSout = l.ingresso(ND, "SSetext", "Solidi sospesi dell'effluente", Vincolo::nonNegativo);
    d.T = l.ingresso(ND, "Text8", "Temperatura");
    d.X = l.ingresso(ND, "Text9", "SST in ossidazione", Vincolo::positivo);
    d.OD = l.ingresso(ND, "Text10", "O2 in ossidazione", Vincolo::positivo);
    if (bonomo) {
        d.Vden = l.risultato(ND, "Text24", v.Vd, "Volume di denitrificazione", Vincolo::positivo);
        d.Vaer = l.risultato(ND, "Text25", v.Vn, "Volume di nitrificazione", Vincolo::positivo);
        d.etaFango = l.risultato(ND, "Text27", v.ThetaB, "Età del fango", Vincolo::positivo);
        d.fango = l.risultato(ND, "Text26", v.Pfango, "Produzione di fango");
        d.ossigeno = l.risultato(ND, "Text19", v.FabbO2, "Ossigeno richiesto");
        // Called for its checks alone, with the return value dropped: the total must be shown as a
        // number, but the plant is built from the separate flows read next.
        l.risultato(ND, "Text5", v.Qrtot, "Portata di ricircolo richiesta");
        d.Qr1 = l.valore(v.Qr1, "Ricircolo della miscela aerata", Vincolo::nonNegativo);
        d.Qr2 = l.valore(v.Qr2, "Ricircolo dei fanghi", Vincolo::positivo);
        d.QricEff = l.valore(v.QricEff, "Ricircolo dell'effluente", Vincolo::nonNegativo);
    } else {
        // This method's branch sets neither the sludge production nor the oxygen demand, so
        // d.fango and d.ossigeno keep their initial values.
        d.Vden = l.risultato(ND, "VdVis", v.VD, "Volume di denitrificazione", Vincolo::positivo);
        d.Vaer = l.risultato(ND, "VnVis", v.VnVis, "Volume di nitrificazione", Vincolo::positivo);
        d.etaFango = l.risultato(ND, "ThetaTotVis", v.ThetaTot, "Età del fango complessiva", Vincolo::positivo);
        // Again only a check that the total is there.
        l.risultato(ND, "QrTotVis", v.VisQrtot, "Portata di ricircolo richiesta");
        d.Qr1 = l.valore(v.VisQr1, "Ricircolo della miscela aerata", Vincolo::nonNegativo);
        d.Qr2 = l.valore(v.VisQr2, "Ricircolo dei fanghi", Vincolo::positivo);
        d.QricEff = l.valore(v.VisQricEff, "Ricircolo dell'effluente", Vincolo::nonNegativo);
    }
}

// The counterpart for carbon removal alone, also relying on d.metodo. It leaves the anoxic volume,
// the mixed liquor and effluent recirculations, the oxygen set point and the effluent nitrogen
// unassigned; impiantoDaProgetto skips those flows and that volume for this scheme and takes the
// oxygen from its options.
void datiBOD(Stato& s, DatiProgettoVerifica& d) {
    const ValoriLavoro& v = s.v;
    const bool bonomo = d.metodo == MetodoVerifica::bonomoBOD;
    Lettore l(s, nomeMetodo(d.metodo));
    const IdFinestra BOD = IdFinestra::frmProgBOD;
    d.Qd = l.ingresso(BOD, "Text1", "Portata media giornaliera", Vincolo::positivo);
    d.KpQ = l.ingresso(BOD, "Text3", "Coefficiente di punta", Vincolo::positivo);
    d.BODin = l.ingresso(BOD, "Text2", "BOD dell'influente", Vincolo::nonNegativo);
    // The carbon-only window states no nitrogen: the influent's is the one of
    // the pre-denitrification window, which holds the project's.
    const IdFinestra ND = IdFinestra::frmProgND;
    d.TKNin = l.ingresso(ND, "Text4", "TKN dell'influente", Vincolo::nonNegativo);
    d.NO3in = l.ingresso(ND, "Text6", "N-NO3 dell'influente", Vincolo::nonNegativo);
    d.BODoutTot = l.ingresso(BOD, "Text7", "BOD5 dell'effluente");
    d.SSout = l.ingresso(BOD, "SSeText", "Solidi sospesi dell'effluente", Vincolo::nonNegativo);
    d.T = l.ingresso(BOD, "Text8", "Temperatura");
    d.X = l.ingresso(BOD, "Text9", "SST in ossidazione", Vincolo::positivo);
    if (bonomo) {
        d.Vaer = l.risultato(BOD, "VossB", v.VossB, "Volume della vasca di ossidazione", Vincolo::positivo);
        d.etaFango = l.risultato(BOD, "ThetaBODB", v.ThetaBODB, "Età del fango", Vincolo::positivo);
        d.fango = l.risultato(BOD, "fangBODB", v.fangBODB, "Produzione di fango");
        d.ossigeno = l.risultato(BOD, "O2BODB", v.O2BODB, "Ossigeno richiesto");
    } else {
        // No oxygen demand is read for this method, so d.ossigeno stays as initialised.
        d.Vaer = l.risultato(BOD, "VossMas", v.VossMas, "Volume della vasca di ossidazione", Vincolo::positivo);
        d.etaFango = l.risultato(BOD, "Text13", v.ThetaMas, "Età del fango", Vincolo::positivo);
        d.fango = l.risultato(BOD, "Text11", v.fangMas, "Produzione di fango");
    }
    // Both methods return the sludge of the scheme's one recirculation window.
    d.Qr2 = l.risultato(BOD, "QrBODB", v.Qr2BOD, "Portata di ricircolo dei fanghi richiesta", Vincolo::positivo);
}

}  // namespace

// Returns both methods' data or throws: one unreadable value in either method stops the whole
// call. A clarifier that failed is the exception and is only recorded.
std::array<DatiProgettoVerifica, 2> datiProgettoVerifica(Stato& s, SchemaImpianto schema) {
    const bool nd = schema == SchemaImpianto::nd;
    const std::optional<std::string>& interruzione = nd ? s.interruzioneND : s.interruzioneBOD;
    // Tested before any field is read, because an interrupted calculation can leave windows and
    // working values that do not belong together. It also precedes the count below, so the user
    // gets the reason of the stop rather than a plain "not calculated".
    if (interruzione)
        throw ErroreVerifica("Il calcolo del progetto non è stato completato (" + *interruzione +
                             "): correggere i dati del progetto");
    if ((nd ? s.ricalcoliCompletatiND : s.ricalcoliCompletatiBOD) == 0)
        throw ErroreVerifica("Il progetto non è ancora stato calcolato");
    std::array<DatiProgettoVerifica, 2> dati;
    const auto metodi = metodiVerifica(schema);
    // Each method's clarifier, sized with the project's inputs.
    const IngressiSedimentatore in = ingressiSedimentatoreProgetto(s.blocco).ingressi;
    const std::array<SedimentatoreMetodo, 2> sedimentatori = sedimentatoreSchema(s, schema, in);
    for (size_t i = 0; i < 2; ++i) {
        // Scheme and method go in first, since the readers called next depend on the method.
        dati[i].schema = schema;
        dati[i].metodo = metodi[i];
        if (nd)
            datiND(s, dati[i]);
        else
            datiBOD(s, dati[i]);
        const ValoriLavoro& v = s.v;
        dati[i].alfaAria = v.alfaAria;
        dati[i].rendAerazione = v.rendAerazione;
        // The calculator keeps any chloride it was given; one too large for a
        // salinity leaves the check without air, and says so.
        try {
            // The arithmetic error is turned into an ErroreVerifica that quotes the chloride value
            // and the window to correct.
            dati[i].salinita = salinitaDaCloruri(v.cloruri);
        } catch (const ErroreAritmetico&) {
            throw ErroreVerifica("I cloruri del calcolo della portata d'aria (" + testoPredefinito(v.cloruri, s.reg) +
                                 " mg/l) sono fuori misura: correggerli nella finestra della portata d'aria");
        }
        dati[i].quota = v.quota;
        dati[i].ODaria = v.OD;
        const SedimentatoreMetodo& sed = sedimentatori[i];
        if (sed.risultato) {
            dati[i].areaSedimentatore = sed.risultato->superficie;
            dati[i].altezzaSedimentatore = in.altezza;
            dati[i].SVI = in.SVI;
            dati[i].Xr = sed.carico.Xr;
        } else {
            // Kept rather than thrown, because a simulation with the ideal settler needs no
            // clarifier size; impiantoDaProgetto throws it if the layered one is chosen.
            dati[i].sedimentatore = sed.errore;
        }
    }
    return dati;
}

// Builds the plant in the simulation's units. ASM1 parameters and temperature coefficients keep
// their defaults, and the physical ranges are left to verificaImpianto, which is not called here.
sim::Impianto impiantoDaProgetto(const DatiProgettoVerifica& d, const OpzioniVerifica& o) {
    if (o.aerobiche < kMinimoAerobiche || o.aerobiche > kMassimoAerobiche)
        throw ErroreVerifica("Numero di vasche aerate: da " + std::to_string(kMinimoAerobiche) + " a " +
                             std::to_string(kMassimoAerobiche));
    const bool nd = d.schema == SchemaImpianto::nd;
    // The nitrogen scheme has its oxygen in the design; the carbon-only window states none, so the
    // option supplies it and is checked just below.
    const double od = nd ? d.OD : o.odCarbonio;
    if (!nd && !(std::isfinite(o.odCarbonio) && o.odCarbonio > 0))
        throw ErroreVerifica("Ossigeno disciolto in ossidazione: deve essere positivo");
    // The design's own oxygen, as it computed with it (a project's value is
    // shown, and designed with, to one decimal): a tank is not held at the
    // saturation or above, said in the design's words rather than the plant's.
    if (std::isfinite(d.T) && d.T >= 0 && d.T <= 40 && od >= sim::saturazioneOssigeno(d.T))
        throw ErroreVerifica(std::string(nd ? "O2 in ossidazione" : "Ossigeno disciolto in ossidazione") + ": " +
                             numero(od) + " mg/l non è sotto la saturazione dell'ossigeno a " + numero(d.T) + " °C (" +
                             numero(sim::saturazioneOssigeno(d.T)) +
                             " mg/l): la simulazione non tiene una vasca aerata a questo valore");

    sim::Impianto p;
    p.temperatura = d.T;
    p.influente.Q = d.Qd;
    p.influente.c = influenteDaProgetto(d.BODin, d.TKNin, d.NO3in, o.caratterizzazione);
    // The anoxic tank unaerated, then the aerated ones, the volume split evenly.
    if (nd) p.vasche.push_back({d.Vden, 0.0, std::nullopt});
    // Each aerated tank holds the oxygen set point and has no kla, as a tank may state exactly one
    // of the two. With Vaer 3000 m³ and three tanks, each gets 1000 m³.
    for (int i = 0; i < o.aerobiche; ++i) p.vasche.push_back({d.Vaer / o.aerobiche, std::nullopt, od});
    // The windows' flows are hourly.
    if (nd) {
        // Has to follow the filling of the tanks: their count is also the 1-based number of the
        // last one, where the mixed liquor leaves. One anoxic and three aerated tanks give 4.
        p.ricircolo_interno_da = static_cast<int>(p.vasche.size());
        // From m³/h to m³/d: 250 becomes 6000.
        p.ricircolo_interno = 24 * d.Qr1;
        p.ricircolo_effluente = 24 * d.QricEff;
    }
    p.ricircolo_fanghi = 24 * d.Qr2;
    // The sludge age is imposed and spurgo stays empty, so the solver finds the wastage flow that
    // holds it.
    p.eta_fango = d.etaFango;
    if (o.sedimentatoreIdeale) {
        // The design's effluent solids become the effluent SS this settler is told to leave.
        p.sedimentatore = sim::SedimentatoreIdeale{d.SSout};
    } else {
        if (!d.sedimentatore.empty())
            throw ErroreVerifica("Sedimentatore finale (" + std::string(nomeMetodo(d.metodo)) + "): " + d.sedimentatore);
        p.sedimentatore = sedimentatoreStrati(d.areaSedimentatore, d.altezzaSedimentatore, d.SVI);
    }
    return p;
}

// Only area, height and the hindered settling terms come from the design; the number of layers,
// the feed layer, v0max, rp, fns and Xt keep the struct's defaults.
sim::SedimentatoreTakacs sedimentatoreStrati(double area, double altezza, double SVI) {
    sim::SedimentatoreTakacs t;
    t.area = area;
    t.altezza = altezza;
    const Vesilind v = vesilindDaSVI(SVI);
    // The settler works in m/d and the correlation in m/h: 7 m/h becomes 168 m/d.
    t.v0 = v.v0 * 24;
    // The settler multiplies rh by solids in g/m³, hence the division by 1000: a k of 0.4 m³/kg
    // becomes 0.0004 m³/g.
    t.rh = v.k / 1000;
    return t;
}

// Writes the raw values under the table's keys, without rounding or validation, so a set
// influenteDaProgetto would refuse can still be written.
nlohmann::json caratterizzazioneJson(const Caratterizzazione& c) {
    nlohmann::json j = nlohmann::json::object();
    for (const VoceCaratterizzazione& v : kVoci) j[v.chiave] = c.*v.valore;
    return j;
}

}  // namespace depuris
