#include "methods/Masotti.h"

#include "core/Aritmetica.h"
#include "core/Campi.h"

namespace depuris {

void dimensionaMasotti(Stato& s) {
    auto& v = s.v;
    auto& bod = s.campi<CampiProgBOD>();

    v.CfMas = s.cn(bod.CfMas);
    const Num Qmg = v.Qmg, Qin = v.Qin, X = v.X, BODin = v.BODin, BODout = v.BODout, T20 = Num(v.T) - 20;
    const Num Xr = static_cast<double>(v.Xr);

    const Num tMas = Num(24) * BODin / (Num(1000) * v.CfMas * X);
    v.tMas = tMas.v();
    const Num VossMas = Qmg * tMas;
    v.VossMas = VossMas.v();
    // Equal to CfMas * X, but computed by the formula.
    v.FvMas = (Num(24) * BODin * Qmg / (Num(1000) * VossMas)).v();
    v.QrMas = (-(X / (X - Xr)) * Qin).v();
    const Num fang = Num(v.Yb) * 24 * Qmg * (BODin - BODout) / 1000 - Num(v.KdBOD) * pot(v.alfa, T20) * X * VossMas;
    v.fangMas = fang.v();
    v.QfangMas = (fang / Xr).v();
    v.ThetaMas = (X * VossMas / fang).v();

    bod.tMas.impostaTesto(s.fmt(v.tMas, "##0.0"));
    bod.VossMas.impostaTesto(s.fmt(v.VossMas, "##0.0"));
    bod.FvMas.impostaTesto(s.fmt(v.FvMas, "##0.0"));
    bod.QrMas.impostaTesto(s.fmt(v.QrMas, "##0.0"));
    bod.Text11.impostaTesto(s.fmt(v.fangMas, "##0"));
    bod.Text10.impostaTesto(s.fmt(v.QfangMas, "##0.0"));
    bod.Text13.impostaTesto(s.fmt(v.ThetaMas, "##0.0"));
}

}  // namespace depuris
