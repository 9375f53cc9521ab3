#include "methods/Bonomo.h"

#include "core/Aritmetica.h"
#include "core/Errori.h"
#include "core/Campi.h"
#include "methods/RicircoliND.h"
#include "methods/Allarme.h"

namespace depuris {

namespace {
constexpr auto RICB = IdFinestra::frmGestRicB;

void ricircoloND(Stato& s, bool effluenteCalcolato);
}  // namespace

bool nienteAzotoDaRimuovere(const ValoriLavoro& v) {
    const double uscita = v.TKNout + v.NO3out;
    const double ingresso = v.TKNin + v.NO3in;
    return uscita >= ingresso;
}

void dimensionaBonomoND(Stato& s) {
    auto& v = s.v;
    auto& nd = s.campi<CampiProgND>();
    auto& cb = s.campi<CampiCostB>();

    // 1. Plant parameters, constants and the BOD peak coefficient.
    v.X = s.cn(nd.Text9);
    v.OD = s.cn(nd.Text10);
    v.Y = s.cn(cb.Text11);
    v.Yn = s.cn(cb.Text12);
    v.Vn20 = s.cn(cb.Text13);
    v.Ktn = s.cn(cb.Text14);
    v.Kn = s.cn(cb.Text15);
    v.Kod = s.cn(cb.Text16);
    v.sigma = s.cn(cb.Text18);
    v.Vd20 = s.cn(cb.Text20);
    v.Ktd = s.cn(cb.Text21);
    v.Kno3 = s.cn(cb.Text22);
    v.Ks = s.cn(cb.Text23);
    v.Kd = s.cn(cb.Text19);
    v.Kdn = s.cn(cb.Text30);
    v.alfa = s.cn(cb.Text17);
    v.aPrimo = s.cn(cb.Text1);
    v.bPrimo20 = s.cn(cb.Text2);
    v.cPrimo = s.cn(cb.Text3);
    v.dPrimo = s.cn(cb.Text4);
    v.Kp = s.cn(s.campi<CampiProgBOD>().PuntaBODB);

    const Num Qin = v.Qin, Qmg = v.Qmg, X = v.X, OD = v.OD, T20 = Num(v.T) - 20;
    const Num BODin = v.BODin, BODout = v.BODout, TKNin = v.TKNin, TKNout = v.TKNout;
    const Num NO3in = v.NO3in, NO3out = v.NO3out, sigma = v.sigma;

    // 2. Denitrification volume.
    const Num Vdt = Num(v.Vd20) * pot(v.Ktd, T20) * NO3out / (Num(v.Kno3) + NO3out) * BODout / (Num(v.Ks) + BODout);
    const Num Cdenit = Qin * (TKNin - TKNout) - Num(0.05) * sigma * Qmg * (BODin - BODout) - Qin * NO3out + Qin * NO3in;
    const Num Vd = Cdenit / (Num(1000) * X * Vdt);
    v.Vd = Vd.v();

    // 3. Nitrification volume; the nitrifier fraction enters as its reciprocal.
    const Num Vnt = Num(v.Vn20) * pot(v.Ktn, T20) * TKNout / (Num(v.Kn) + TKNout) * OD / (Num(v.Kod) + OD);
    const Num Cnit = Qin * (TKNin - TKNout) - Num(0.05) * sigma * Qmg * (BODin - BODout);
    const Num Vn = Cnit * ((BODin - BODout) / (TKNin - TKNout) * (Num(v.Y) / v.Yn) + 1) / (Num(1000) * X * Vnt);
    v.Vn = Vn.v();

    // 4. Oxygen demand.
    const Num endogena = Num(v.bPrimo20) * pot(1.084, T20) * X * (Vn + Vd);
    const Num rimozioneBOD = Num(v.aPrimo) * v.Kp * 24 * Qmg * (BODin - BODout) / 1000;
    if (nienteAzotoDaRimuovere(v)) {
        v.FabbO2 = (endogena + rimozioneBOD).v();
    } else {
        const Num CnitD = (Num(24) * Qin * (TKNin - TKNout) - Num(0.05) * sigma * 24 * Qmg * (BODin - BODout)) / 1000;
        v.FabbO2 = (endogena + rimozioneBOD + Num(v.cPrimo) * CnitD -
                    (Num(v.dPrimo) * CnitD + Num(24) * Qin * (NO3in - NO3out) / 1000))
                       .v();
    }

    // 5. Sludge load.
    const Num Cf = Num(24) * Qmg * BODin / (Num(1000) * X * (Vd + Vn));
    v.Cf = Cf.v();

    // 6. Sludge production, by the chosen method.
    if (v.fangoSolidiBio) {
        const Num Hb = (BODin - BODout) / BODin;
        // Reading the field creates the choice window, which rounds SSNVin to one decimal.
        v.SSNVin = s.cn(IdFinestra::frmFangoB, "Text1");
        v.Pfango =
            ((Num(v.Y) - Num(v.Kd) / (Hb * Cf)) * Hb * BODin * 24 * Qmg / 1000 + Num(24) * Qmg * v.SSNVin / 1000).v();
    } else if (!v.fangoUtente) {
        const Num Hb = (BODin - BODout) / BODin;
        v.Pfango = ((Num(1) - Num(0.05) / (Hb * Cf)) * (Num(1.2) - Num(0.28) * Cf) * Hb * BODin * 24 * Qmg / 1000).v();
    }

    // 7. Sludge age and 8. safety factor.
    const Num ThetaB = X * (Vd + Vn) / v.Pfango;
    v.ThetaB = ThetaB.v();
    v.FS = (ThetaB * (pot(v.Ktn, T20) * v.Yn * 24 * v.Vn20 * TKNout / (Num(v.Kn) + TKNout) * OD / (Num(v.Kod) + OD) -
                      Num(v.Kdn) * pot(v.alfa, T20)))
               .v();

    // 9. The recirculation window and its split.
    {
        BandieraAlzata rinvio(s.rinviaCalcolo);
        preparaRicircoloBonomo(s);
    }
    ricircoloBonomo(s);

    // 10. Results.
    {
        BandieraAlzata rinvio(s.rinviaCalcolo);
        nd.Text24.impostaTesto(s.fmt(v.Vd, "##0"));
        nd.Text25.impostaTesto(s.fmt(v.Vn, "##0"));
        nd.Text26.impostaTesto(s.fmt(v.Pfango, "##0"));
        nd.Text29.impostaTesto(s.fmt(v.Cf, "##0.00"));
        nd.Text27.impostaTesto(s.fmt(v.ThetaB, "##0.0"));
        nd.Text28.impostaTesto(s.fmt(v.FS, "##0.00"));
        nd.Text19.impostaTesto(s.fmt(v.FabbO2, "##0.0"));
    }

    // 11. Checks.
    avvisiEffluenteND(s);
    avvisoFangoEmpirico(s);
}

void preparaRicircoloBonomo(Stato& s) { preparaFinestraRicircolo(s, kRicircoloBonomo); }

void ricircoloBonomoEff(Stato& s) { ricircoloND(s, true); }
void ricircoloBonomoMisc(Stato& s) { ricircoloND(s, false); }

void ricircoloBonomo(Stato& s) {
    if (s.v.BonEffRecCalc)
        ricircoloBonomoEff(s);
    else
        ricircoloBonomoMisc(s);
}

void avvisiRicircoloBonomo(Stato& s) { avvisiRicircolo(s, s.finestra(RICB), s.v.BonBODControl, s.v.BonQr2Short); }

namespace {

void ricircoloND(Stato& s, bool eff) {
    auto& v = s.v;
    if (s.rinviaCalcolo) return;
    const bool NoN = nienteAzotoDaRimuovere(v);
    if (NoN && v.BODin > 400) v.BonBODControl = true;  // only the BOD control makes sense
    const bool alto = v.BonBODControl;
    auto& r = s.campi<CampiGestRicB>();
    auto& nd = s.campi<CampiProgND>();

    const Num Qin = v.Qin, Qmg = v.Qmg, X = v.X, BODin = v.BODin, BODout = v.BODout;
    Num Qrtot;
    {
        BandieraAlzata rinvio(s.rinviaCalcolo);
        if (alto) {
            v.BODfisso = s.cn(r.Text11);
            if (eff)
                v.Qr1 = s.cn(r.Text4);
            else
                v.QricEff = s.cn(r.Text3);
            v.Xr = aSingolo(s.cn(r.Text7));
            Qrtot = (BODin - v.BODfisso) * Qin / (Num(v.BODfisso) - BODout);
        } else {
            if (eff)
                v.Qr1 = s.cn(r.Text5);
            else
                v.QricEff = s.cn(r.Text8);
            v.Xr = aSingolo(s.cn(r.Text10));
            // Influent nitrate does not enter this balance.
            Qrtot = (-Num(0.05) * v.sigma * Qmg * (BODin - BODout) + Qin * v.TKNin - Qin * v.TKNout - Qin * v.NO3out) /
                    v.NO3out;
        }
        v.Qrtot = Qrtot.v();
    }

    BandieraAbbassata fine(s.rinviaCalcolo);
    const Num Xr = static_cast<double>(v.Xr);
    if (NoN && v.BODin <= 400) {
        // Nothing to denitrify and no dilution needed: sludge recirculation only.
        v.QricEff = 0;
        v.Qr1 = 0;
        v.Qr2 = (Qin * X / (Xr - X)).v();
        v.Qrtot = v.Qr2;
        s.rinviaCalcolo = true;
        Controllo& imposto = eff ? (alto ? r.Text4 : r.Text5) : (alto ? r.Text3 : r.Text8);
        imposto.impostaTesto("0");
    } else {
        const Num Qr2req = eff ? (Qin + v.Qrtot - v.Qr1) * X / Xr : (Qin + v.QricEff) * X / (Xr - X);
        if (v.BonQr2Fixed) {
            v.Qr2 = s.cn(alto ? r.Text2 : r.Text9);
            v.BonQr2Short = Qr2req.v() > v.Qr2;
        } else {
            v.BonQr2Short = false;
            v.Qr2 = Qr2req.v();
        }
        if (v.Qrtot < v.Qr2 && !v.BonQr2Fixed) v.Qr2 = (Qin * X / (Xr - X)).v();
        if (v.Qrtot < v.Qr2) v.Qrtot = v.Qr2;
        if (eff)
            v.QricEff = (Num(v.Qrtot) - v.Qr2 - v.Qr1).v();
        else
            v.Qr1 = (Num(v.Qrtot) - v.Qr2 - v.QricEff).v();
    }

    // 7. Write the active panel; the total shown is the sum of the flows as displayed.
    s.rinviaCalcolo = true;
    const double Qrtot2 = v.Qrtot;
    const Controllo& totale = scriviPannello(s, r, alto, eff, v.Qr2, eff ? v.QricEff : v.Qr1);
    nd.Text5.impostaTesto(totale.testo());

    // 8. The result of the active panel.
    if (Qrtot2 != 0) {
        if (alto) {
            if (NoN) {
                const std::string numero = s.fmt((Num(v.TKNin) + v.NO3in).v(), "##0.0");
                v.NO3outRes = (eff ? "< " : "<") + numero;
            } else {
                const Num TKNx = eff ? Num(v.TKNout) : Num(s.regionale(nd.Text11.testo()));
                const Num res =
                    (-Num(0.05) * v.sigma * Qmg * (BODin - BODout) + Qin * v.TKNin - Qin * TKNx) / (Qin + Qrtot2);
                v.NO3outRes = s.fmt(res.v(), "##0.0");
            }
            r.Text14.impostaTesto(v.NO3outRes);
        } else {
            const Num BODx = eff ? BODout : Num(s.cn(nd.Text7));
            const Num res = (Qin * BODin + Num(Qrtot2) * BODx) / (Qin + Qrtot2);
            v.BODinBioRes = s.fmt(res.v(), "##0.0");
            r.Text13.impostaTesto(v.BODinBioRes);
        }
    }

    // 9. Checks.
    s.rinviaCalcolo = false;
    avvisiRicircoloBonomo(s);
}

}  // namespace

void dimensionaBonomoBOD(Stato& s) {
    auto& v = s.v;
    auto& bod = s.campi<CampiProgBOD>();
    auto& cb = s.campi<CampiCostB>();

    v.Kp = s.cn(bod.PuntaBODB);
    v.alfa = s.cn(cb.Text17);
    v.Yb = s.cn(cb.YbBOD);
    v.KdBOD = s.cn(cb.KdBODTesto);

    const Num Qmg = v.Qmg, X = v.X, T20 = Num(v.T) - 20, BODin = v.BODin, BODout = v.BODout;
    const Num Vt = Num(v.beta) * v.V20 * pot(v.alfa, T20) * BODout / (Num(v.KsBOD) + BODout);
    const Num VossB = Num(24) * Qmg * (BODin - BODout) * v.Kp / (Num(1000) * X * Vt);
    v.VossB = VossB.v();
    v.TempoBonBOD = (VossB / Qmg).v();
    const Num CfBODB = Num(24) * Qmg * BODin / (Num(1000) * X * VossB);
    v.CfBODB = CfBODB.v();
    const Num fang = Num(v.Yb) * 24 * Qmg * (BODin - BODout) / 1000 - Num(v.KdBOD) * pot(v.alfa, T20) * X * VossB;
    v.fangBODB = fang.v();
    v.QfangBODB = (fang / static_cast<double>(v.Xr)).v();
    v.ThetaBODB = (X * VossB / fang).v();
    v.O2BODB =
        (Num(v.bPrimo20) * pot(1.084, T20) * X * VossB + Num(v.aPrimo) * v.Kp * 24 * Qmg * (BODin - BODout) / 1000).v();

    bod.VossB.impostaTesto(s.fmt(v.VossB, "##0"));
    bod.CfBODB.impostaTesto(s.fmt(v.CfBODB, "##0.00"));
    bod.CsBODB.impostaTesto(s.fmt((CfBODB * X).v(), "##0.00"));
    bod.fangBODB.impostaTesto(s.fmt(v.fangBODB, "##0"));
    bod.QfangBODB.impostaTesto(s.fmt(v.QfangBODB, "##0.0"));
    bod.ThetaBODB.impostaTesto(s.fmt(v.ThetaBODB, "##0.0"));
    bod.O2BODB.impostaTesto(s.fmt(v.O2BODB, "##0"));
    bod.TempoBonBOD.impostaTesto(s.fmt(v.TempoBonBOD, "##0.0"));

    {
        BandieraAlzata rinvio(s.rinviaCalcolo);
        auto& r = s.campi<CampiGestRicBODB>();
        r.Text11.impostaTesto(s.fmt(v.BODfissoBOD, "##0.0"));
        r.Text3.impostaTesto(s.fmt(v.QricEffBOD, "##0.0"));
        r.Text4.impostaTesto(s.fmt(v.Qr1BOD, "##0.0"));
        r.Text7.impostaTesto(s.fmt(v.Xr, "##0.0"));
        r.Text2.impostaTesto(s.fmt(v.Qr2BOD, "##0.0"));
    }
    ricircoloBOD(s);
}

void ricircoloBOD(Stato& s) {
    auto& v = s.v;
    auto& r = s.campi<CampiGestRicBODB>();
    const Num Qin = v.Qin, Qmg = v.Qmg, X = v.X, BODin = v.BODin, BODout = v.BODout;

    // 1. Sludge recirculation, or the return-sludge solids when the flow is given.
    if (v.ricBODDatoQr2) {
        v.Qr2BOD = s.cn(r.Text2);
        v.Xr = aSingolo(Qin * X / v.Qr2BOD + X);
        r.Text7.impostaTesto(s.fmt(v.Xr, "##0.0"));
    } else {
        v.Qr2BOD = (Qin * X / (Num(static_cast<double>(v.Xr)) - X)).v();
    }
    // 2. What the window shows is what the split uses.
    v.Xr = aSingolo(s.cn(r.Text7));
    v.BODfissoBOD = s.cn(r.Text11);

    // 3-5. Dilution, and the extra recirculation when it is not enough.
    const Num Qr2 = v.Qr2BOD;
    v.BODdifattoBOD = ((BODin * Qmg + BODout * Qr2) / (Qmg + Qr2)).v();
    if (v.BODdifattoBOD > v.BODfissoBOD) {
        const Num Qrtot = Qmg * (BODin - v.BODfissoBOD) / (Num(v.BODfissoBOD) - BODout);
        v.QrtotBOD = Qrtot.v();
        v.BODdifattoBOD = ((BODin * Qmg + BODout * Qrtot) / (Qmg + Qrtot)).v();
        if (v.ricBODDatoEff) {
            v.QricEffBOD = s.cn(r.Text3);
            v.Qr1BOD = (Qrtot - v.QricEffBOD - Qr2).v();
        } else {
            v.Qr1BOD = s.cn(r.Text4);
            v.QricEffBOD = (Qrtot - v.Qr1BOD - Qr2).v();
        }
    } else {
        v.QrtotBOD = v.Qr2BOD;
        v.QricEffBOD = 0;
        v.Qr1BOD = 0;
    }

    // 6. Results; the total is the sum of the whole numbers shown.
    BandieraAlzata rinvio(s.rinviaCalcolo);
    r.Text4.impostaTesto(s.fmt(v.Qr1BOD, "##0"));
    r.Text3.impostaTesto(s.fmt(v.QricEffBOD, "##0"));
    r.Text2.impostaTesto(s.fmt(v.Qr2BOD, "##0"));
    const Num somma = Num(s.cn(r.Text2)) + s.cn(r.Text4) + s.cn(r.Text3);
    r.Text1.impostaTesto(s.fmt(somma.v(), "##0.0"));
    r.difattobodb.impostaTesto(s.fmt(v.BODdifattoBOD, "##0"));
    s.campi<CampiProgBOD>().QrBODB.impostaTesto(s.fmt(v.Qr2BOD, "##0.0"));
}

}  // namespace depuris
