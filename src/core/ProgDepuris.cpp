#include "core/ProgDepuris.h"

#include "core/Aritmetica.h"
#include "core/Errori.h"
#include "core/finestre/Finestre.h"
#include "methods/Allarme.h"
#include "methods/Bonomo.h"
#include "methods/Masotti.h"
#include "methods/Vismara.h"

namespace depuris {

namespace {
constexpr auto ND = IdFinestra::frmProgND;
constexpr auto BOD = IdFinestra::frmProgBOD;
constexpr auto COSTB = IdFinestra::frmCostB;

void ricalcola(Stato& s, IdFinestra id) {
    if (id == ND)
        ricalcolaND(s);
    else
        ricalcolaBOD(s);
}

// Concentration fields whose load follows a change of the daily flow.
constexpr std::string_view kConcentrazioniPortataND[] = {"Text2", "Text4",  "Text6", "Text30",
                                                         "Text7", "Text11", "Text15"};
}  // namespace

namespace {
// Runs one recalculation and records how it ended; a failure still propagates.
template <class F>
void registraEsito(std::optional<std::string>& interruzione, F&& calcolo) {
    try {
        calcolo();
        interruzione.reset();
    } catch (const Errore& e) {
        interruzione = e.what();
        throw;
    }
}

void calcolaND(Stato& s) {
    ++s.ricalcoliND;
    auto& v = s.v;
    Finestra& nd = s.finestra(ND);

    v.Qmg = (Num(s.cn(nd["Text1"].testo())) / 24).v();
    v.BODin = s.cn(nd["Text2"].testo());
    v.TKNin = s.cn(nd["Text4"].testo());
    v.NO3in = s.cn(nd["Text6"].testo());

    Finestra& cb = s.finestra(COSTB);
    v.BODperSS = s.cn(cb["Text6"].testo());
    v.TKNperSS = s.cn(cb["Text7"].testo());
    v.NO3perSS = s.cn(cb["Text8"].testo());

    v.SSout = s.cn(nd["SSetext"].testo());
    v.BODout = (Num(s.cn(nd["Text7"].testo())) - Num(v.BODperSS) * v.SSout).v();
    v.TKNout = (Num(s.cn(nd["Text11"].testo())) - Num(v.TKNperSS) * v.SSout).v();
    v.NO3out = (Num(s.cn(nd["Text15"].testo())) - Num(v.NO3perSS) * v.SSout).v();

    // Keep the removed amounts from being exactly zero.
    if (v.TKNout == v.TKNin) v.TKNin = (Num(v.TKNin) + 1e-12).v();
    if (v.NO3out == v.NO3in) v.NO3in = (Num(v.NO3in) + 1e-12).v();
    if (v.BODout == v.BODin) v.BODin = (Num(v.BODin) + 1e-12).v();

    v.KpQ = s.cn(nd["Text3"].testo());
    v.Qin = (Num(v.Qmg) * v.KpQ).v();
    v.T = s.cn(nd["Text8"].testo());

    dimensionaBonomoND(s);
    dimensionaVismaraND(s);
    aggiornaAriaDopoRicalcolo(s, ND);
    if (s.visibile(IdFinestra::frmGrafici)) aggiornaGrafici(s);
    ++s.ricalcoliCompletatiND;
}

void calcolaBOD(Stato& s) {
    ++s.ricalcoliBOD;
    auto& v = s.v;
    Finestra& bod = s.finestra(BOD);

    v.Qmg = (Num(s.cn(bod["Text1"].testo())) / 24).v();
    v.BODin = s.cn(bod["Text2"].testo());
    Finestra& cb = s.finestra(COSTB);
    v.BODperSS = s.cn(cb["Text6"].testo());
    v.SSout = s.cn(bod["SSeText"].testo());
    v.BODout = (Num(s.cn(bod["Text7"].testo())) - Num(v.BODperSS) * v.SSout).v();
    if (v.BODout == v.BODin) v.BODin = (Num(v.BODin) + 1e-12).v();
    v.KpQ = s.cn(bod["Text3"].testo());
    v.Qin = (Num(v.Qmg) * v.KpQ).v();
    v.T = s.cn(bod["Text8"].testo());
    v.X = s.cn(bod["Text9"].testo());
    v.Xr = aSingolo(s.cn(bod["XrBOD"].testo()));
    v.KsBOD = s.cn(cb["Text60"].testo());
    v.beta = s.cn(cb["Text61"].testo());
    v.V20 = s.cn(cb["Text62"].testo());
    v.aPrimo = s.cn(cb["Text1"].testo());
    v.bPrimo20 = s.cn(cb["Text2"].testo());

    dimensionaBonomoBOD(s);
    dimensionaMasotti(s);
    avvisiBOD(s);
    aggiornaAriaDopoRicalcolo(s, BOD);
    ++s.ricalcoliCompletatiBOD;
}
}  // namespace

void ricalcolaND(Stato& s) {
    if (s.bloccaCalcolo) return;
    registraEsito(s.interruzioneND, [&] { calcolaND(s); });
}

void ricalcolaBOD(Stato& s) {
    if (s.bloccaCalcolo) return;
    registraEsito(s.interruzioneBOD, [&] { calcolaBOD(s); });
}

void ppm(Stato& s, IdFinestra id, std::string_view concentrazione, std::string_view caricoCampo) {
    Finestra& f = s.finestra(id);
    if (!s.numerico(f[concentrazione].testo())) return;
    silenzioso([&] {
        {
            BandieraAlzata conversione(s.conversioneInCorso);
            const double Q = s.cn(f["Text1"].testo());
            const double C = s.cn(f[concentrazione].testo());
            f[caricoCampo].impostaTesto(s.fmt((Num(C) * Q / 1000).v(), "##0.0"));
        }
        if (!s.rinviaCalcolo) ricalcola(s, id);
    });
}

void carico(Stato& s, IdFinestra id, std::string_view concentrazione, std::string_view caricoCampo) {
    Finestra& f = s.finestra(id);
    if (!s.numerico(f[caricoCampo].testo())) return;
    silenzioso([&] {
        {
            BandieraAlzata conversione(s.conversioneInCorso);
            const double L = s.cn(f[caricoCampo].testo());
            const double Q = s.cn(f["Text1"].testo());
            // A concentration derived from a load shows no decimals.
            f[concentrazione].impostaTesto(s.fmt((Num(1000) * L / Q).v(), "##0"));
        }
        if (!s.rinviaCalcolo) ricalcola(s, id);
    });
}

void cambioPortataND(Stato& s) {
    Finestra& nd = s.finestra(ND);
    if (!s.numerico(nd["Text1"].testo())) return;
    // Always ends with rinviaCalcolo down, whatever a caller had set.
    BandieraAbbassata fine(s.rinviaCalcolo);
    s.rinviaCalcolo = true;
    for (auto campo : kConcentrazioniPortataND) {
        if (!s.conversioneInCorso) ppm(s, ND, campo, coppiaCarico(ND, campo));
    }
    s.rinviaCalcolo = false;
    silenzioso([&] { ricalcolaND(s); });
}

void cambioParametroND(Stato& s, std::string_view campo) {
    if (!s.numerico(s.testo(ND, campo))) return;
    if (!s.rinviaCalcolo) silenzioso([&] { ricalcolaND(s); });
}

void cambioPortataBOD(Stato& s) {
    Finestra& bod = s.finestra(BOD);
    if (!s.numerico(bod["Text1"].testo())) return;
    BandieraAbbassata fine(s.rinviaCalcolo);
    s.rinviaCalcolo = true;
    if (!s.conversioneInCorso) ppm(s, BOD, "Text2", "Text12");
    if (!s.conversioneInCorso) ppm(s, BOD, "Text7", "Text16");
    s.rinviaCalcolo = false;
    silenzioso([&] { ricalcolaBOD(s); });
}

void cambioParametroBOD(Stato& s, std::string_view campo) {
    if (!s.numerico(s.testo(BOD, campo))) return;
    if (!s.rinviaCalcolo) silenzioso([&] { ricalcolaBOD(s); });
}

void passaARimozioneBOD(Stato& s) {
    Finestra& nd = s.finestra(ND);
    nd.nascondi();
    Finestra& bod = s.mostra(BOD);
    BandieraAbbassata fine(s.rinviaCalcolo);
    s.rinviaCalcolo = true;
    bod["XrBOD"].impostaTesto(s.testoPred(s.v.Xr));
    bod["Text1"].impostaTesto(nd["Text1"].testo());
    // The flow cascade of the carbon-only window lowered the flag and
    // recalculated once: raise it again for the remaining copies.
    s.rinviaCalcolo = true;
    bod["Text2"].impostaTesto(nd["Text2"].testo());
    bod["Text7"].impostaTesto(nd["Text7"].testo());
    bod["Text3"].impostaTesto(nd["Text3"].testo());
    bod["Text8"].impostaTesto(nd["Text8"].testo());
    bod["Text4"].impostaTesto(nd["Text23"].testo());
    bod["Text5"].impostaTesto(nd["Text32"].testo());
    bod["SSeText"].impostaTesto(nd["SSetext"].testo());
    bod["Text9"].impostaTesto(nd["Text9"].testo());
    s.rinviaCalcolo = false;
    silenzioso([&] { ricalcolaBOD(s); });
}

void passaAPredenitrificazione(Stato& s) {
    Finestra& bod = s.finestra(BOD);
    bod.nascondi();
    Finestra& nd = s.mostra(ND);
    BandieraAbbassata fine(s.rinviaCalcolo);
    s.rinviaCalcolo = true;
    nd["Text1"].impostaTesto(bod["Text1"].testo());
    s.rinviaCalcolo = true;
    nd["Text2"].impostaTesto(bod["Text2"].testo());
    nd["Text7"].impostaTesto(bod["Text7"].testo());
    nd["Text3"].impostaTesto(bod["Text3"].testo());
    nd["Text8"].impostaTesto(bod["Text8"].testo());
    nd["Text23"].impostaTesto(bod["Text4"].testo());
    nd["Text32"].impostaTesto(bod["Text5"].testo());
    nd["SSetext"].impostaTesto(bod["SSeText"].testo());
    Finestra& ricB = s.finestra(IdFinestra::frmGestRicB);
    ricB[s.v.BonBODControl ? "Text7" : "Text10"].impostaTesto(bod["XrBOD"].testo());
    nd["Text9"].impostaTesto(bod["Text9"].testo());
    s.rinviaCalcolo = false;
    silenzioso([&] { ricalcolaND(s); });
}

}  // namespace depuris
