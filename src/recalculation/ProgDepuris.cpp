#include "recalculation/ProgDepuris.h"

#include <array>
#include <cmath>
#include <functional>
#include <span>
#include <utility>

#include "core/Aritmetica.h"
#include "core/Campi.h"
#include "core/Errori.h"
#include "methods/Allarme.h"
#include "methods/Bonomo.h"
#include "methods/Masotti.h"
#include "methods/Vismara.h"

namespace depuris {

namespace {
constexpr auto ND = IdFinestra::frmProgND;
constexpr auto BOD = IdFinestra::frmProgBOD;

// The daily flow of a design window.
Controllo& portata(Stato& s, IdFinestra id) {
    return id == ND ? s.campi<CampiProgND>().Text1 : s.campi<CampiProgBOD>().Text1;
}

// Runs a recalculation hook of every window loaded that sets it
// (Finestra::suRicalcolo...). A hook may close a window: the list is taken first.
void eseguiGanci(Stato& s, std::function<void(IdFinestra)> Finestra::*gancio, IdFinestra schema) {
    const std::vector<Finestra*> finestre = s.conGanciRicalcolo();
    for (Finestra* f : finestre)
        if (f->*gancio) (f->*gancio)(schema);
}
// Most recalculations have no side window to tell: nothing is called then.
inline void ganci(Stato& s, std::function<void(IdFinestra)> Finestra::*gancio, IdFinestra schema) {
    if (!s.conGanciRicalcolo().empty()) eseguiGanci(s, gancio, schema);
}
}  // namespace

namespace {
enum class Esito { propaga, assorbi };

// The results of each scheme that their method gives only within a range:
// volumes, sludge production and age, safety factor, efficiencies and
// recirculation flows, none of which may be negative. A control stands for
// every working value listed with it (a recirculation result for the whole
// split of its window).
struct ControlloCampo {
    const char* campo;
    std::array<double ValoriLavoro::*, 4> valori;
};
using V = ValoriLavoro;
const ControlloCampo kCampoND[] = {
    {"Text24", {&V::Vd}},
    {"Text25", {&V::Vn}},
    {"Text26", {&V::Pfango}},
    {"Text27", {&V::ThetaB}},
    {"Text28", {&V::FS}},
    {"Text5", {&V::Qrtot, &V::Qr1, &V::Qr2, &V::QricEff}},
    {"VdVis", {&V::VD}},
    {"VnVis", {&V::VnVis}},
    {"thetaNVis", {&V::ThetaN}},
    {"ThetaTotVis", {&V::ThetaTot}},
    {"EtaTotNVis", {&V::EtaTot}},
    {"EtaTotDenVis", {&V::EtaD}},
    {"QrTotVis", {&V::VisQrtot, &V::VisQr1, &V::VisQr2, &V::VisQricEff}},
};
const ControlloCampo kCampoBOD[] = {
    {"VossB", {&V::VossB}},         {"fangBODB", {&V::fangBODB}},
    {"ThetaBODB", {&V::ThetaBODB}}, {"QrBODB", {&V::Qr2BOD, &V::QrtotBOD, &V::Qr1BOD, &V::QricEffBOD}},
    {"VossMas", {&V::VossMas}},     {"Text11", {&V::fangMas}},
    {"Text13", {&V::ThetaMas}},     {"QrMas", {&V::QrMas}},
};

// True when the list is not the one before: rewritten in place, so that the
// usual list, the same as before (mostly empty), costs no allocation.
bool controllaCampo(const Stato& s, IdFinestra id, std::vector<std::string>& fuori) {
    size_t n = 0;
    bool cambiata = false;
    for (const ControlloCampo& c : id == ND ? std::span<const ControlloCampo>(kCampoND) : std::span(kCampoBOD)) {
        for (double ValoriLavoro::*valore : c.valori) {
            if (valore == nullptr) break;
            const double x = s.v.*valore;
            if (x < 0 || !std::isfinite(x)) {
                if (n < fuori.size() && fuori[n] == c.campo) {
                    ++n;
                } else {
                    fuori.resize(n++);
                    fuori.emplace_back(c.campo);
                    cambiata = true;
                }
                break;
            }
        }
    }
    if (n < fuori.size()) {
        fuori.resize(n);
        cambiata = true;
    }
    return cambiata;
}

// Why a recalculation stopped, naming the input to blame where there is one:
// the field holding a text that is not a number, or a daily flow of zero,
// which every method divides by.
std::string motivoInterruzione(Stato& s, IdFinestra id, const Errore& e) {
    std::string motivo = e.what();
    if (const auto* conversione = dynamic_cast<const ErroreConversione*>(&e)) {
        // The design window first, then the windows of the constants and splits it reads.
        using enum IdFinestra;
        for (IdFinestra altra : {id, frmCostB, frmCostVis, frmFangoB, frmGestRicB, frmGestRicV, frmGestRicBODB}) {
            const Finestra* f = s.seCaricata(altra);
            if (f == nullptr) continue;
            for (const auto& c : f->controlli()) {
                if (c->tipo() == TipoControllo::testo && !c->bloccato() && c->testo() == conversione->testo &&
                    !s.numerico(c->testo()))
                    return motivo + " in " + didascaliaCampo(*c);
            }
        }
        return motivo;
    }
    const Controllo& q = portata(s, id);
    double Q = 0;
    if (q.provaNumero(s.reg, Q) && Q == 0) motivo += ": " + didascaliaCampo(q) + " vale zero";
    return motivo;
}

void calcolaND(Stato& s) {
    ++s.ricalcoliND;
    auto& v = s.v;
    auto& nd = s.campi<CampiProgND>();

    v.Qmg = (Num(s.cn(nd.Text1)) / 24).v();
    v.BODin = s.cn(nd.Text2);
    v.TKNin = s.cn(nd.Text4);
    v.NO3in = s.cn(nd.Text6);

    auto& cb = s.campi<CampiCostB>();
    v.BODperSS = s.cn(cb.Text6);
    v.TKNperSS = s.cn(cb.Text7);
    v.NO3perSS = s.cn(cb.Text8);

    v.SSout = s.cn(nd.SSetext);
    v.BODout = (Num(s.cn(nd.Text7)) - Num(v.BODperSS) * v.SSout).v();
    v.TKNout = (Num(s.cn(nd.Text11)) - Num(v.TKNperSS) * v.SSout).v();
    v.NO3out = (Num(s.cn(nd.Text15)) - Num(v.NO3perSS) * v.SSout).v();

    // Keep the removed amounts from being exactly zero.
    if (v.TKNout == v.TKNin) v.TKNin = (Num(v.TKNin) + 1e-12).v();
    if (v.NO3out == v.NO3in) v.NO3in = (Num(v.NO3in) + 1e-12).v();
    if (v.BODout == v.BODin) v.BODin = (Num(v.BODin) + 1e-12).v();

    v.KpQ = s.cn(nd.Text3);
    v.Qin = (Num(v.Qmg) * v.KpQ).v();
    v.T = s.cn(nd.Text8);

    dimensionaBonomoND(s);
    dimensionaVismaraND(s);
    ganci(s, &Finestra::suRicalcoloCompletato, ND);
    ++s.ricalcoliCompletatiND;
}

void calcolaBOD(Stato& s) {
    ++s.ricalcoliBOD;
    auto& v = s.v;
    auto& bod = s.campi<CampiProgBOD>();

    v.Qmg = (Num(s.cn(bod.Text1)) / 24).v();
    v.BODin = s.cn(bod.Text2);
    auto& cb = s.campi<CampiCostB>();
    v.BODperSS = s.cn(cb.Text6);
    v.SSout = s.cn(bod.SSeText);
    v.BODout = (Num(s.cn(bod.Text7)) - Num(v.BODperSS) * v.SSout).v();
    if (v.BODout == v.BODin) v.BODin = (Num(v.BODin) + 1e-12).v();
    v.KpQ = s.cn(bod.Text3);
    v.Qin = (Num(v.Qmg) * v.KpQ).v();
    v.T = s.cn(bod.Text8);
    v.X = s.cn(bod.Text9);
    v.Xr = aSingolo(s.cn(bod.XrBOD));
    v.KsBOD = s.cn(cb.Text60);
    v.beta = s.cn(cb.Text61);
    v.V20 = s.cn(cb.Text62);
    v.aPrimo = s.cn(cb.Text1);
    v.bPrimo20 = s.cn(cb.Text2);

    dimensionaBonomoBOD(s);
    dimensionaMasotti(s);
    avvisiBOD(s);
    ganci(s, &Finestra::suRicalcoloCompletato, BOD);
    ++s.ricalcoliCompletatiBOD;
}

// Runs one recalculation and records how it ended: why it stopped early,
// the results it did not rewrite then (they belong to an earlier input), or
// the results of a completed design out of their method's range. A failure
// propagates unless the caller would absorb it anyway: passing it on unwinds
// a second time, which costs about as much as a carbon-only recalculation.
void ricalcola(Stato& s, IdFinestra id, Esito esito) {
    if (s.bloccaCalcolo) return;
    // Both schemes keep the working values of the inputs they share (flow,
    // peak, temperature, solids, BOD) in the same place, and a save records
    // them. A recalculation of the scheme not on screen (a constant of it
    // typed into its window, a flow the equivalent-inhabitants window writes
    // into both) takes them from its own window, which holds them as last
    // copied, or nothing if it was never shown: they are put back as the
    // scheme on screen has them. The switch of scheme copies them first and
    // needs none of this.
    const IdFinestra altro = id == ND ? BOD : ND;
    struct IngressiComuni {
        ValoriLavoro& v;
        std::optional<ValoriLavoro> prima;
        ~IngressiComuni() {
            if (!prima) return;
            for (double ValoriLavoro::*m : {&ValoriLavoro::Qmg, &ValoriLavoro::Qin, &ValoriLavoro::KpQ,
                                            &ValoriLavoro::T, &ValoriLavoro::X, &ValoriLavoro::SSout,
                                            &ValoriLavoro::BODin, &ValoriLavoro::BODout})
                v.*m = (*prima).*m;
            v.Xr = prima->Xr;
        }
    } comuni{s.v, !s.copiaSchema && s.visibile(altro) && !s.visibile(id) ? std::optional(s.v) : std::nullopt};
    std::optional<std::string>& interruzione = id == ND ? s.interruzioneND : s.interruzioneBOD;
    std::vector<std::string>& fuori = id == ND ? s.fuoriCampoND : s.fuoriCampoBOD;
    const std::vector<Controllo*>& risultati =
        id == ND ? s.campi<CampiProgND>().risultati : s.campi<CampiProgBOD>().risultati;
    std::array<uint32_t, 24> scritture{};
    for (size_t i = 0; i < risultati.size() && i < scritture.size(); ++i) scritture[i] = risultati[i]->scritture();
    auto fine = [&] {
        Finestra& f = s.finestra(id);
        if (f.suFineRicalcolo) f.suFineRicalcolo();
    };
    // The windows that follow every recalculation, also one left incomplete
    // (an open check by simulation), on every way out.
    struct DopoRicalcolo {
        Stato& s;
        IdFinestra id;
        ~DopoRicalcolo() { ganci(s, &Finestra::suRicalcolo, id); }
    } dopo{s, id};

    try {
        if (id == ND)
            calcolaND(s);
        else
            calcolaBOD(s);
        interruzione.reset();
        // The desktop marks the results the list names.
        if (controllaCampo(s, id, fuori)) s.finestra(id).notifica(nullptr, Proprieta::fuoriCampo);
        for (Controllo* c : risultati) c->impostaSuperato(false);
        fine();
    } catch (const Errore& e) {
        interruzione = motivoInterruzione(s, id, e);
        if (!fuori.empty()) {
            fuori.clear();
            s.finestra(id).notifica(nullptr, Proprieta::fuoriCampo);
        }
        for (size_t i = 0; i < risultati.size(); ++i)
            risultati[i]->impostaSuperato(i >= scritture.size() || risultati[i]->scritture() == scritture[i]);
        fine();
        if (esito == Esito::propaga) throw;
    }
}
}  // namespace

void ricalcolaND(Stato& s) { ricalcola(s, ND, Esito::propaga); }
void ricalcolaBOD(Stato& s) { ricalcola(s, BOD, Esito::propaga); }
void ricalcolaNDSilenzioso(Stato& s) { ricalcola(s, ND, Esito::assorbi); }
void ricalcolaBODSilenzioso(Stato& s) { ricalcola(s, BOD, Esito::assorbi); }

void ppm(Stato& s, IdFinestra id, Controllo& concentrazione, Controllo& caricoCampo) {
    if (!s.numerico(concentrazione.testo())) return;
    silenzioso([&] {
        {
            BandieraAlzata conversione(s.conversioneInCorso);
            const double Q = s.cn(portata(s, id));
            const double C = s.cn(concentrazione);
            caricoCampo.impostaTesto(s.fmt((Num(C) * Q / 1000).v(), "##0.0"));
        }
        if (!s.rinviaCalcolo) ricalcola(s, id, Esito::assorbi);
    });
}

void carico(Stato& s, IdFinestra id, Controllo& concentrazione, Controllo& caricoCampo) {
    if (!s.numerico(caricoCampo.testo())) return;
    silenzioso([&] {
        {
            BandieraAlzata conversione(s.conversioneInCorso);
            const double L = s.cn(caricoCampo);
            const double Q = s.cn(portata(s, id));
            // A concentration derived from a load shows no decimals.
            concentrazione.impostaTesto(s.fmt((Num(1000) * L / Q).v(), "##0"));
        }
        if (!s.rinviaCalcolo) ricalcola(s, id, Esito::assorbi);
    });
}

void ppm(Stato& s, IdFinestra id, std::string_view concentrazione, std::string_view caricoCampo) {
    Finestra& f = s.finestra(id);
    ppm(s, id, f[concentrazione], f[caricoCampo]);
}

void carico(Stato& s, IdFinestra id, std::string_view concentrazione, std::string_view caricoCampo) {
    Finestra& f = s.finestra(id);
    carico(s, id, f[concentrazione], f[caricoCampo]);
}

void cambioPortataND(Stato& s) {
    auto& nd = s.campi<CampiProgND>();
    if (!s.numerico(nd.Text1.testo())) return;
    // Always ends with rinviaCalcolo down, whatever a caller had set.
    BandieraAbbassata fine(s.rinviaCalcolo);
    s.rinviaCalcolo = true;
    // Every load follows the flow, the effluent phosphorus and solids too:
    // a load kept from the old flow would no longer match its concentration.
    const std::pair<Controllo*, Controllo*> coppie[] = {
        {&nd.Text2, &nd.Text12},  {&nd.Text4, &nd.Text14},  {&nd.Text6, &nd.Text13},
        {&nd.Text30, &nd.Text31}, {&nd.Text7, &nd.Text16},  {&nd.Text11, &nd.Text17},
        {&nd.Text15, &nd.Text18}, {&nd.Text21, &nd.Text20}, {&nd.SSetext, &nd.Text33},
    };
    for (const auto& [concentrazione, caricoCampo] : coppie) {
        if (!s.conversioneInCorso) ppm(s, ND, *concentrazione, *caricoCampo);
    }
    s.rinviaCalcolo = false;
    ricalcolaNDSilenzioso(s);
}

void cambioParametroND(Stato& s, std::string_view campo) {
    if (!s.numerico(s.testo(ND, campo))) return;
    if (!s.rinviaCalcolo) ricalcolaNDSilenzioso(s);
}

void cambioPortataBOD(Stato& s) {
    auto& bod = s.campi<CampiProgBOD>();
    if (!s.numerico(bod.Text1.testo())) return;
    BandieraAbbassata fine(s.rinviaCalcolo);
    s.rinviaCalcolo = true;
    if (!s.conversioneInCorso) ppm(s, BOD, bod.Text2, bod.Text12);
    if (!s.conversioneInCorso) ppm(s, BOD, bod.Text7, bod.Text16);
    if (!s.conversioneInCorso) ppm(s, BOD, bod.SSeText, bod.Text6);
    s.rinviaCalcolo = false;
    ricalcolaBODSilenzioso(s);
}

void cambioParametroBOD(Stato& s, std::string_view campo) {
    if (!s.numerico(s.testo(BOD, campo))) return;
    if (!s.rinviaCalcolo) ricalcolaBODSilenzioso(s);
}

namespace {
// The inputs both design windows hold, in the order the scheme switch copies
// them either way (the daily flow and the sludge fields aside): the
// nitrification-denitrification field, then the carbon-only one.
std::array<std::pair<Controllo*, Controllo*>, 7> ingressiComuni(CampiProgND& nd, CampiProgBOD& bod) {
    return {{{&nd.Text2, &bod.Text2},
             {&nd.Text7, &bod.Text7},
             {&nd.Text3, &bod.Text3},
             {&nd.Text8, &bod.Text8},
             {&nd.Text23, &bod.Text4},
             {&nd.Text32, &bod.Text5},
             {&nd.SSetext, &bod.SSeText}}};
}
}  // namespace

// The carbon-only window takes the inputs of the other and recalculates.
void copiaInRimozioneBOD(Stato& s) {
    auto& nd = s.campi<CampiProgND>();
    auto& bod = s.campi<CampiProgBOD>();
    BandieraAlzata copia(s.copiaSchema);
    BandieraAbbassata fine(s.rinviaCalcolo);
    s.rinviaCalcolo = true;
    bod.XrBOD.impostaTesto(s.testoPred(s.v.Xr));
    bod.Text1.impostaTesto(nd.Text1.testo());
    // The flow cascade of the carbon-only window lowered the flag and
    // recalculated once: raise it again for the remaining copies.
    s.rinviaCalcolo = true;
    for (auto [campoND, campoBOD] : ingressiComuni(nd, bod)) campoBOD->impostaTesto(campoND->testo());
    bod.Text9.impostaTesto(nd.Text9.testo());
    s.rinviaCalcolo = false;
    ricalcolaBODSilenzioso(s);
}

void passaARimozioneBOD(Stato& s) {
    s.finestra(ND).nascondi();
    s.mostra(BOD);
    copiaInRimozioneBOD(s);
}

void aggiornaSchemi(Stato& s) {
    if (s.visibile(BOD)) {
        ricalcolaNDSilenzioso(s);
        ricalcolaBODSilenzioso(s);
        return;
    }
    ricalcolaNDSilenzioso(s);
    copiaInRimozioneBOD(s);
    // The working values both schemes share go back to the scheme on screen.
    ricalcolaNDSilenzioso(s);
}

std::string testoInterruzione(const Stato& s, IdFinestra schema) {
    const std::optional<std::string>& i = schema == ND ? s.interruzioneND : s.interruzioneBOD;
    return i ? "Calcolo non completato: " + *i : std::string();
}

std::string testoFuoriCampo(Stato& s, IdFinestra schema) {
    const std::vector<std::string>& fuori = schema == ND ? s.fuoriCampoND : s.fuoriCampoBOD;
    if (fuori.empty()) return {};
    Finestra& f = s.finestra(schema);
    const Controllo& schede = f["SSTab1"];
    std::string t = "Risultati fuori dal campo di validità del metodo: ";
    for (size_t i = 0; i < fuori.size(); ++i) {
        if (i > 0) t += i + 1 == fuori.size() ? " e " : ", ";
        const Controllo& c = f[fuori[i]];
        t += didascaliaCampo(c);
        if (c.paginaScheda >= 0 && static_cast<size_t>(c.paginaScheda) < schede.elenco.size())
            t += " (" + schede.elenco[static_cast<size_t>(c.paginaScheda)] + ")";
    }
    return t;
}

void passaAPredenitrificazione(Stato& s) {
    s.campi<CampiProgBOD>().f.nascondi();
    s.mostra(ND);
    copiaInPredenitrificazione(s);
}

void copiaInPredenitrificazione(Stato& s) {
    auto& bod = s.campi<CampiProgBOD>();
    auto& nd = s.campi<CampiProgND>();
    BandieraAlzata copia(s.copiaSchema);
    BandieraAbbassata fine(s.rinviaCalcolo);
    s.rinviaCalcolo = true;
    nd.Text1.impostaTesto(bod.Text1.testo());
    s.rinviaCalcolo = true;
    for (auto [campoND, campoBOD] : ingressiComuni(nd, bod)) campoND->impostaTesto(campoBOD->testo());
    auto& ricB = s.campi<CampiGestRicB>();
    (s.v.BonBODControl ? ricB.Text7 : ricB.Text10).impostaTesto(bod.XrBOD.testo());
    nd.Text9.impostaTesto(bod.Text9.testo());
    s.rinviaCalcolo = false;
    ricalcolaNDSilenzioso(s);
}

}  // namespace depuris
