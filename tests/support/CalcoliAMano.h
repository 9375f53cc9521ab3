#pragma once

// The Bonomo and Masotti sizings worked by hand, from the formulas the
// program gives its users: the help pages of the Bonomo constants window
// (named below by their tab) and the Masotti note. Nothing here calls the
// program; the method tests compare what it computed with these, and a
// changed formula in either place fails them.

#include <gtest/gtest.h>

namespace depuris::test {

// The inputs as progettoProva types them (Supporto.h), one member each, so
// that a case changes one and works the design again.
struct ProgettoAMano {
    // Design window: daily flow (m³/d), peak coefficient, influent (mg/l),
    // effluent limits as typed (mg/l, solids included), T (°C), X (kg/m³),
    // dissolved oxygen (mg/l).
    double Qd = 2400, KpQ = 1.5;
    double BODin = 250, TKNin = 45, NO3in = 2;
    double BODscarico = 25, TKNscarico = 8, NO3scarico = 12, SSout = 20;
    double T = 15, X = 3.5, OD = 2;
    // Carbon-only window: BOD peak coefficient, Masotti sludge load; the
    // return-sludge solids (kg/m³).
    double Kp = 1.2, CfMas = 0.3, Xr = 7;
    // Bonomo constants.
    double BODperSS = 0.4, TKNperSS = 0.1, NO3perSS = 0;
    double Y = 0.6, Yn = 0.15, Vn20 = 0.2, Ktn = 1.1, Kn = 1, Kod = 0.5;
    double sigma = 0.8, Vd20 = 0.004, Ktd = 1.09, Kno3 = 0.5, Ks = 10;
    double Kd = 0.05, Kdn = 0.05, alfa = 1.04;
    double aPrimo = 0.55, bPrimo20 = 0.12, cPrimo = 4.57, dPrimo = 2.86;
    double KsBOD = 60, beta = 0.8, V20 = 5, Yb = 0.6, KdBOD = 0.06;
    // Sludge production: the empirical method, or the biological solids
    // with the influent's non-volatile solids (mg/l).
    bool solidiBiologici = false;
    double SSNVin = 0;

    double Qmg() const { return Qd / 24; }  // m³/h
    double Qin() const { return KpQ * Qmg(); }
    // "Solidi sospesi": the dissolved part of each limit.
    double BODout() const { return BODscarico - BODperSS * SSout; }
    double TKNout() const { return TKNscarico - TKNperSS * SSout; }
    double NO3out() const { return NO3scarico - NO3perSS * SSout; }
};

// The default project (Inizia.drs) as the windows show it: slot by slot in
// the members of ProgettoAMano.
ProgettoAMano progettoPredefinito();

// The nitrification-denitrification scheme: loads in g/h, rates per hour,
// volumes in m³, the oxygen in kg/d.
struct BonomoNDAMano {
    double Cnit, Cdenit, Vdt, Vd, f, Vnt, Vn;
    double endogena, rimozioneBOD, FabbO2;
    double Cf, Pfango, ThetaB, FS;
};
BonomoNDAMano bonomoND(const ProgettoAMano& p);

// The carbon-only scheme, Bonomo and Masotti.
struct CarbonioAMano {
    double Vt, VossB, TempoBonBOD, CfBODB, fangBODB, QfangBODB, ThetaBODB, O2BODB, Qr2BOD;
    double tMas, VossMas, FvMas, fangMas, QfangMas, ThetaMas;
};
CarbonioAMano carbonio(const ProgettoAMano& p);

// The air flow (m³/h) for an oxygen demand (kg/d): the air-flow window's
// inputs, the tank's temperature (°C) and dissolved oxygen (mg/l).
struct AriaAMano {
    double alfa, cloruri, quota, rendimento;  // -, mg Cl/l, m a.s.l., -
};
double portataAria(double FabbO2, double T, double OD, const AriaAMano& a);

// A value computed by the program against its hand calculation: equal to
// a part in 10^9 (the same formulas in another order).
::testing::AssertionResult comeAMano(const char* calcolato, const char* aMano, double x, double atteso);

}  // namespace depuris::test
