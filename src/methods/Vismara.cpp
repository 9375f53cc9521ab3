#include "methods/Vismara.h"

#include "core/Aritmetica.h"
#include "core/Campi.h"
#include "methods/RicircoliND.h"
#include "methods/Allarme.h"
#include "methods/Bonomo.h"

namespace depuris {

namespace {
constexpr auto RICV = IdFinestra::frmGestRicV;

void ricircolo(Stato& s, bool eff);
}  // namespace

void dimensionaVismaraND(Stato& s) {
    auto& v = s.v;
    auto& nd = s.campi<CampiProgND>();

    v.X = s.cn(nd.Text9);
    v.pSSV = s.cn(nd.SSVVis);
    avvisoFrazioneSSV(s);
    v.MLVSS = (Num(v.pSSV) * v.X).v();
    v.NO3outden = s.cn(nd.NO3outdenVis);
    v.FSn = s.cn(nd.FSnVis);
    v.FSd = s.cn(nd.FSdVis);

    auto& cv = s.campi<CampiCostVis>();
    v.K = s.cn(cv.KVis);
    v.YF20 = s.cn(cv.YFVis);
    v.fyf = s.cn(cv.FIyVis);
    v.kd20 = s.cn(cv.KdVis);
    v.fkd = s.cn(cv.FIkdVis);
    v.EtaB = s.cn(cv.etabodVis);
    v.vN20 = s.cn(cv.MinMaxVis);
    v.fvn = s.cn(cv.FInVis);
    v.kN = s.cn(cv.KNVis);
    v.kod = s.cn(cv.KodVis);
    v.vDmax20 = s.cn(cv.VdMAXVis);
    v.fvD = s.cn(cv.FIdVis);
    v.kden = s.cn(cv.KdenVis);

    const Num Qmg = v.Qmg, X = v.X, T20 = Num(v.T) - 20, TKNin = v.TKNin, TKNout = v.TKNout;
    const Num NO3out = v.NO3out, NO3outden = v.NO3outden, K = v.K, OD = v.OD;

    // 4-6. Efficiencies and the total recirculation ratio.
    const Num EtaTot = (TKNin - NO3out - TKNout - Num(v.SSout) * v.TKNperSS) / TKNin;
    v.EtaTot = EtaTot.v();
    const Num R = ((EtaTot - K) * NO3out / (Num(1) - EtaTot) + NO3outden) / (NO3out - NO3outden);
    v.R = R.v();
    const Num EtaD = (NO3out * R - NO3outden * (R + 1)) / (NO3out * R);
    v.EtaD = EtaD.v();

    // 7. Aerobic sludge age.
    const Num vNmaxT = Num(v.vN20) * pot(v.fvn, T20);
    const Num ThetaN = Num(1) / (vNmaxT * TKNout / (Num(v.kN) + TKNout) * OD / (Num(v.kod) + OD));
    v.ThetaN = ThetaN.v();

    // 8. Denitrification volume (24 Qmg m³/d, 1000 MLVSS g/m³).
    const Num vDmaxT = Num(v.vDmax20) * pot(v.fvD, T20);
    const Num VD =
        EtaD * NO3out * R * 24 * Qmg * v.FSd / (vDmaxT * (Num(1000) * v.MLVSS) * NO3outden / (NO3outden + v.kden));
    v.VD = VD.v();

    // 9. Nitrification volume.
    const Num YFt = Num(v.YF20) * pot(v.fyf, T20);
    const Num kd = Num(v.kd20) * pot(v.fkd, T20);
    const Num tD = VD / (Num(24) * Qmg);
    const Num Vn =
        ThetaN * (YFt * v.BODin * v.EtaB - kd * tD * 1000 * X) * 24 * Qmg * v.FSn / ((Num(1) + kd * ThetaN) * 1000 * X);
    v.VnVis = Vn.v();

    // 10. Overall sludge age.
    v.ThetaTot = (ThetaN * v.FSn * (VD / Vn + 1)).v();

    // 11. The recirculation window and its split.
    {
        BandieraAlzata rinvio(s.rinviaCalcolo);
        preparaRicircoloVismara(s);
    }
    ricircoloVismara(s);

    // 12. Results.
    BandieraAlzata rinvio(s.rinviaCalcolo);
    nd.VdVis.impostaTesto(s.fmt(v.VD, "##0"));
    nd.VnVis.impostaTesto(s.fmt(v.VnVis, "##0"));
    nd.thetaNVis.impostaTesto(s.fmt(v.ThetaN, "##0.0"));
    nd.ThetaTotVis.impostaTesto(s.fmt(v.ThetaTot, "##0.0"));
    nd.EtaTotDenVis.impostaTesto(s.fmt(v.EtaD, "##0.00"));
    nd.EtaTotNVis.impostaTesto(s.fmt(v.EtaTot, "##0.00"));
}

void preparaRicircoloVismara(Stato& s) { preparaFinestraRicircolo(s, kRicircoloVismara); }

void ricircoloVismaraEff(Stato& s) { ricircolo(s, true); }
void ricircoloVismaraMisc(Stato& s) { ricircolo(s, false); }

void ricircoloVismara(Stato& s) {
    if (s.v.VisEffRecCalc)
        ricircoloVismaraEff(s);
    else
        ricircoloVismaraMisc(s);
}

void avvisiRicircoloVismara(Stato& s) { avvisiRicircolo(s, s.finestra(RICV), s.v.VisBODControl, s.v.VisQr2Short); }

namespace {

void ricircolo(Stato& s, bool eff) {
    auto& v = s.v;
    if (s.rinviaCalcolo) {
        // The mixed-liquor variant still re-runs the checks on the fields as they stand.
        if (!eff) avvisiRicircoloVismara(s);
        return;
    }
    const bool NoN = nienteAzotoDaRimuovere(v);
    if (NoN && v.BODin > 400) v.VisBODControl = true;
    const bool alto = v.VisBODControl;
    auto& r = s.campi<CampiGestRicV>();
    const Num Qmg = v.Qmg, X = v.X, BODin = v.BODin, BODout = v.BODout;

    {
        BandieraAlzata rinvio(s.rinviaCalcolo);
        double& imposto = eff ? v.VisQr1 : v.VisQricEff;
        if (alto) {
            v.VisBODfisso = s.cn(r.Text11);
            imposto = s.cn(eff ? r.Text4 : r.Text3);
            v.Xr = aSingolo(s.cn(r.Text7));
            v.VisQrtot = ((BODin - v.VisBODfisso) * Qmg / (Num(v.VisBODfisso) - BODout)).v();
        } else {
            imposto = eff ? s.cn(r.Text5) : s.regionale(r.Text8.testo());
            v.Xr = aSingolo(s.cn(r.Text10));
            v.VisQrtot = (Num(v.R) * Qmg).v();
        }
    }

    BandieraAbbassata fine(s.rinviaCalcolo);
    const Num Xr = static_cast<double>(v.Xr);
    Controllo& campoImposto = eff ? (alto ? r.Text4 : r.Text5) : (alto ? r.Text3 : r.Text8);
    if (NoN && v.BODin <= 400) {
        v.VisQr2 = (X * Qmg / (Xr - X)).v();
        v.VisQricEff = 0;
        v.VisQr1 = 0;
        s.rinviaCalcolo = true;
        campoImposto.impostaTesto("0");
        v.VisQrtot = v.VisQr2;
    } else {
        const Num Qr2n = eff ? (Qmg + v.VisQrtot - v.VisQr1) * X / Xr : (Qmg + v.VisQricEff) * X / (Xr - X);
        if (!v.VisQr2Fixed) {
            v.VisQr2Short = false;
            v.VisQr2 = Qr2n.v();
        } else {
            v.VisQr2 = s.cn(alto ? r.Text2 : r.Text9);
            v.VisQr2Short = Qr2n.v() > v.VisQr2;
        }
        if (v.VisQrtot < v.VisQr2 && !v.VisQr2Fixed) v.VisQr2 = (X * Qmg / (Xr - X)).v();
        if (v.VisQrtot < v.VisQr2) v.VisQrtot = v.VisQr2;
        const double imposto = eff ? v.VisQr1 : v.VisQricEff;
        (eff ? v.VisQricEff : v.VisQr1) = (Num(v.VisQrtot) - v.VisQr2 - imposto).v();
    }

    // 7. Write the active panel; the total is the sum of the flows as displayed.
    s.rinviaCalcolo = true;
    const Controllo& totale = scriviPannello(s, r, alto, eff, v.VisQr2, eff ? v.VisQricEff : v.VisQr1);
    s.campi<CampiProgND>().QrTotVis.impostaTesto(totale.testo());

    // 8. The result of the active panel.
    const Num Qrtot = v.VisQrtot;
    if (v.VisQrtot != 0) {
        if (alto) {
            if (NoN) {
                const std::string numero = s.fmt((Num(v.NO3in) + v.TKNin).v(), "##0.0");
                v.VisNO3outRes = (eff ? "< " : "<") + numero;
            } else {
                const Num rr = Qrtot / Qmg;
                const Num EtaTot = v.EtaTot;
                const Num res = (rr + 1) * v.NO3outden * (Num(1) - EtaTot) / (rr * (Num(1) - EtaTot) - EtaTot + v.K);
                v.VisNO3outRes = s.fmt(res.v(), "##0.0");
            }
            r.Text14.impostaTesto(v.VisNO3outRes);
        } else {
            const Num res = (Qmg * BODin + Qrtot * BODout) / (Qmg + Qrtot);
            v.VisBODinBioRes = s.fmt(res.v(), "##0.0");
            r.Text13.impostaTesto(v.VisBODinBioRes);
        }
    }

    // 9. Checks.
    s.rinviaCalcolo = false;
    avvisiRicircoloVismara(s);
}

}  // namespace

}  // namespace depuris
