#include "core/ProgDepuris.h"

#include <array>
#include <utility>

#include "core/Aritmetica.h"
#include "core/Errori.h"
#include "core/finestre/Campi.h"
#include "core/finestre/Finestre.h"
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
}  // namespace

namespace {
enum class Esito { propaga, assorbi };

// Runs one recalculation and records how it ended. A failure propagates
// unless the caller would absorb it anyway: passing it on unwinds a second
// time, which costs about as much as a carbon-only recalculation.
template <class F>
void registraEsito(std::optional<std::string>& interruzione, Esito esito, F&& calcolo) {
    try {
        calcolo();
        interruzione.reset();
    } catch (const Errore& e) {
        interruzione = e.what();
        if (esito == Esito::propaga) throw;
    }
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
    aggiornaAriaDopoRicalcolo(s, ND);
    if (s.visibile(IdFinestra::frmGrafici)) aggiornaGrafici(s);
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
    aggiornaAriaDopoRicalcolo(s, BOD);
    ++s.ricalcoliCompletatiBOD;
}

void ricalcola(Stato& s, IdFinestra id, Esito esito) {
    if (s.bloccaCalcolo) return;
    if (id == ND)
        registraEsito(s.interruzioneND, esito, [&] { calcolaND(s); });
    else
        registraEsito(s.interruzioneBOD, esito, [&] { calcolaBOD(s); });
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
    // The concentrations whose load follows the flow, in this order.
    const std::pair<Controllo*, Controllo*> coppie[] = {
        {&nd.Text2, &nd.Text12}, {&nd.Text4, &nd.Text14},  {&nd.Text6, &nd.Text13},  {&nd.Text30, &nd.Text31},
        {&nd.Text7, &nd.Text16}, {&nd.Text11, &nd.Text17}, {&nd.Text15, &nd.Text18},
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

void passaARimozioneBOD(Stato& s) {
    auto& nd = s.campi<CampiProgND>();
    nd.f.nascondi();
    s.mostra(BOD);
    auto& bod = s.campi<CampiProgBOD>();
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

void passaAPredenitrificazione(Stato& s) {
    auto& bod = s.campi<CampiProgBOD>();
    bod.f.nascondi();
    s.mostra(ND);
    auto& nd = s.campi<CampiProgND>();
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
