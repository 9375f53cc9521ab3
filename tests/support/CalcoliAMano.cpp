#include "support/CalcoliAMano.h"

#include <cmath>
#include <iomanip>

// The figures in the comments are those of the test design as it stands in
// ProgettoAMano: Qmg 100 m³/h, Qin 150 m³/h, dissolved effluent BOD
// 25 - 0.4*20 = 17, TKN 8 - 0.1*20 = 6, NO3 12 - 0*20 = 12 mg/l, T 15 °C.

namespace depuris::test {

// Its slots 10-14, 20-24, 29-32, 41, 42 and 51-77; the flow of slot 10,
// 83.3333333333333 m³/h, is shown as 2000.0 m³/d and read back from there.
ProgettoAMano progettoPredefinito() {
    return {.Qd = 2000,
            .KpQ = 1.5,
            .BODin = 300,
            .TKNin = 40,
            .NO3in = 0,
            .BODscarico = 25,
            .TKNscarico = 5,
            .NO3scarico = 10,
            .SSout = 30,
            .T = 12,
            .X = 4,
            .OD = 2,
            .Kp = 1.3,
            .CfMas = 0.3,
            .Xr = 8,
            .BODperSS = 0.3,
            .TKNperSS = 0.08,
            .NO3perSS = 0,
            .Y = 0.6,
            .Yn = 0.15,
            .Vn20 = 0.2,
            .Ktn = 1.1,
            .Kn = 1,
            .Kod = 0.5,
            .sigma = 0.85,
            .Vd20 = 0.004,
            .Ktd = 1.09,
            .Kno3 = 0.5,
            .Ks = 10,
            .Kd = 0.05,
            .Kdn = 0.05,
            .alfa = 1.04,
            .aPrimo = 0.5,
            .bPrimo20 = 0.1,
            .cPrimo = 4.57,
            .dPrimo = 2.86,
            .KsBOD = 60,
            .beta = 0.8,
            .V20 = 5,
            .Yb = 0.6,
            .KdBOD = 0.06};
}

BonomoNDAMano bonomoND(const ProgettoAMano& p) {
    BonomoNDAMano r{};
    const double Qmg = p.Qmg(), Qin = p.Qin(), BODout = p.BODout(), TKNout = p.TKNout(), NO3out = p.NO3out();
    const double BODrimosso = p.BODin - BODout;  // 233 mg/l
    const double TKNrimosso = p.TKNin - TKNout;  // 39 mg/l
    const double t = p.T - 20;

    // "Cdenit" and "Cnit": Cnit = Qin*(TKNin-TKNout) - 0.05*sigma*Qmg*(BODin-BODout)
    // = 150*39 - 0.05*0.8*100*233 = 4918 g/h; Cdenit = Cnit + Qin*(NO3in-NO3out)
    // = 4918 - 1500 = 3418 g/h.
    r.Cnit = Qin * TKNrimosso - 0.05 * p.sigma * Qmg * BODrimosso;
    r.Cdenit = r.Cnit + Qin * (p.NO3in - NO3out);
    // "Vd,t": Vd,20*Kt,d^(T-20)*(NO3out/(Kno3+NO3out))*(BODout/(Ks+BODout))
    // = 0.004*1.09^-5*(12/12.5)*(17/27) = 0.00157139 kg NO3/(kg SS h); the
    // volume is Cdenit (kg/h) / (X*Vd,t) = 3.418/(3.5*0.00157139) = 621.47 m³.
    r.Vdt = p.Vd20 * std::pow(p.Ktd, t) * (NO3out / (p.Kno3 + NO3out)) * (BODout / (p.Ks + BODout));
    r.Vd = (r.Cdenit / 1000) / (p.X * r.Vdt);
    // "f": 1/(1 + (Y/Yn)*(BODin-BODout)/(TKNin-TKNout)) = 1/(1 + 4*233/39) = 0.0401648.
    r.f = 1 / (1 + (p.Y / p.Yn) * BODrimosso / TKNrimosso);
    // "Vn,t": Vn,20*Kt,n^(T-20)*(TKNout/(Kn+TKNout))*(OD/(Kod+OD))
    // = 0.2*1.1^-5*(6/7)*(2/2.5) = 0.0851549; the volume is Cnit (kg/h) /
    // (f*X*Vn,t) = 4.918/(0.0401648*3.5*0.0851549) = 410.83 m³.
    r.Vnt = p.Vn20 * std::pow(p.Ktn, t) * (TKNout / (p.Kn + TKNout)) * (p.OD / (p.Kod + p.OD));
    r.Vn = (r.Cnit / 1000) / (r.f * p.X * r.Vnt);

    // "Richiesta di ossigeno", with the flows of the day (m³/d):
    // endogenous b'20*1.084^(T-20)*X*(Vd+Vn) = 0.12*1.084^-5*3.5*1032.30 = 289.674;
    // BOD removal a'*Kp*Qd*(BODin-BODout)/1000 = 0.55*1.2*2400*233/1000 = 369.072;
    // nitrification c'*Cnit = 4.57*118.032 and denitrification d'*Cnit =
    // 2.86*118.032 kg/d, Cnit = 24*4918/1000. The nitrate difference of
    // Cden, 24*Qin*(NO3in-NO3out)/1000 = -36 kg/d, is counted at one kg of
    // oxygen per kg, not d' as the page writes: FabbO2 = 289.674 + 369.072 +
    // 1.71*118.032 + 36 = 896.581 kg/d. Without nitrogen to remove (the
    // effluent TKN and NO3 not below the influent's) only the first two.
    r.endogena = p.bPrimo20 * std::pow(1.084, t) * p.X * (r.Vd + r.Vn);
    r.rimozioneBOD = p.aPrimo * p.Kp * p.Qd * BODrimosso / 1000;
    const double CnitGiorno = 24 * r.Cnit / 1000;
    const double nitrati = 24 * Qin * (p.NO3in - NO3out) / 1000;
    if (TKNout + NO3out >= p.TKNin + p.NO3in)
        r.FabbO2 = r.endogena + r.rimozioneBOD;
    else
        r.FabbO2 = r.endogena + r.rimozioneBOD + p.cPrimo * CnitGiorno - (p.dPrimo * CnitGiorno + nitrati);

    // "Carico del fango": 24*Qmg*BODin/(1000*X*(Vd+Vn)) = 600/(3.5*1032.30) = 0.166064.
    r.Cf = 24 * Qmg * p.BODin / (1000 * p.X * (r.Vd + r.Vn));
    // "Produzione di fango nitro/denitro", daily mean flow, Hb = (BODin-BODout)/BODin:
    // empirical ((BODin-BODout)/1000)*Qd*(1.2-0.28*Cf)*(1-0.05/(Hb*Cf))
    // = 0.233*2400*1.153502*0.676944 = 436.655 kg SS/d; biological solids
    // Qd*SSNVin/1000 + ((BODin-BODout)/1000)*Qd*(Y-Kd/(Hb*Cf)).
    const double Hb = BODrimosso / p.BODin;
    if (p.solidiBiologici)
        r.Pfango = p.Qd * p.SSNVin / 1000 + (BODrimosso / 1000) * p.Qd * (p.Y - p.Kd / (Hb * r.Cf));
    else
        r.Pfango = (BODrimosso / 1000) * p.Qd * (1.2 - 0.28 * r.Cf) * (1 - 0.05 / (Hb * r.Cf));
    // "Età del fango": X*(Vd+Vn)/production = 3613.06/436.655 = 8.27441 d.
    r.ThetaB = p.X * (r.Vd + r.Vn) / r.Pfango;
    // "Fattore di sicurezza": age*(Yn*24*Vn,t - Kdn*alfa^(T-20))
    // = 8.27441*(0.306558 - 0.0410964) = 2.19654.
    r.FS = r.ThetaB * (p.Yn * 24 * r.Vnt - p.Kdn * std::pow(p.alfa, t));
    return r;
}

CarbonioAMano carbonio(const ProgettoAMano& p) {
    CarbonioAMano r{};
    const double Qmg = p.Qmg(), BODout = p.BODout(), t = p.T - 20;
    const double caricoRimosso = p.Qd * (p.BODin - BODout) / 1000;  // 559.2 kg BOD/d
    // "Dati per il BOD": Vt = beta*V20*alfa^(T-20)*BODout/(Ks+BODout)
    // = 0.8*5*1.04^-5*17/77 = 0.725858 1/d; the volume Qd*(BODin-BODout)*Kp/(1000*X*Vt)
    // = 559.2*1.2/(3.5*0.725858) = 264.137 m³, held 264.137/100 = 2.64 h.
    r.Vt = p.beta * p.V20 * std::pow(p.alfa, t) * BODout / (p.KsBOD + BODout);
    r.VossB = caricoRimosso * p.Kp / (p.X * r.Vt);
    r.TempoBonBOD = r.VossB / Qmg;
    // The sludge load on the influent BOD: 600/(3.5*264.137) = 0.649 kg BOD/(kg SS d).
    r.CfBODB = p.Qd * p.BODin / 1000 / (p.X * r.VossB);
    // "Produzione di fango da impianto per BOD": Yb*Qd*(BODin-BODout)/1000 -
    // Kd*alfa^(T-20)*X*Voss = 335.52 - 0.06*0.821927*3.5*264.137 = 289.929 kg SS/d,
    // drawn at Xr: 289.929/7 = 41.42 m³/d; the age X*Voss/production = 3.19 d.
    r.fangBODB = p.Yb * caricoRimosso - p.KdBOD * std::pow(p.alfa, t) * p.X * r.VossB;
    r.QfangBODB = r.fangBODB / p.Xr;
    r.ThetaBODB = p.X * r.VossB / r.fangBODB;
    // "Richiesta di ossigeno", endogenous and BOD terms:
    // 0.12*1.084^-5*3.5*264.137 + 0.55*1.2*559.2 = 74.119 + 369.072 = 443.191 kg/d.
    r.O2BODB = p.bPrimo20 * std::pow(1.084, t) * p.X * r.VossB + p.aPrimo * p.Kp * caricoRimosso;
    // "Ricircoli", solids balance at the peak flow: Qin*X/(Xr-X) = 150*3.5/3.5 = 150 m³/h.
    r.Qr2BOD = p.Qin() * p.X / (p.Xr - p.X);
    // The Masotti note: volume = Qd*BODin/(Cf*X) with BODin in kg/m³,
    // 2400*0.25/(0.3*3.5) = 571.43 m³, held 5.71 h; volumetric load
    // Qd*BODin/volume = 1.05 kg BOD/(m³ d); its sludge as Bonomo's above on
    // this volume: 335.52 - 0.06*0.821927*3.5*571.43 = 236.89 kg SS/d,
    // 33.84 m³/d, age 8.44 d.
    r.VossMas = p.Qd * (p.BODin / 1000) / (p.CfMas * p.X);
    r.tMas = r.VossMas / Qmg;
    r.FvMas = p.Qd * (p.BODin / 1000) / r.VossMas;
    r.fangMas = p.Yb * caricoRimosso - p.KdBOD * std::pow(p.alfa, t) * p.X * r.VossMas;
    r.QfangMas = r.fangMas / p.Xr;
    r.ThetaMas = p.X * r.VossMas / r.fangMas;
    return r;
}

double portataAria(double FabbO2, double T, double OD, const AriaAMano& a) {
    // "Richiesta di aria": (FabbO2/24)/(alfa*1.024^(T-20)*((beta*Cs-OD)/C)*eta*0.28),
    // beta = 1 - 0.01 per g/l of NaCl (from the chlorides, NaCl 58.44277 and
    // Cl 35.453 g/mol), Cs = 9.3175 - 0.0012113*altitude, C = 9.17 mg/l.
    const double NaCl = a.cloruri * 58.44277 / 35.453;
    const double beta = 1 - 0.01 * NaCl / 1000;
    const double Cs = 9.3175 - 0.0012113 * a.quota;
    return (FabbO2 / 24) / (a.alfa * std::pow(1.024, T - 20) * ((beta * Cs - OD) / 9.17) * a.rendimento * 0.28);
}

::testing::AssertionResult comeAMano(const char* calcolato, const char* aMano, double x, double atteso) {
    if (std::fabs(x - atteso) <= 1e-9 * std::fabs(atteso)) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << std::setprecision(12) << calcolato << " = " << x << ", a mano " << aMano
                                         << " = " << atteso;
}

}  // namespace depuris::test
