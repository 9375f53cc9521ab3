#include "methods/Aria.h"

#include "core/Aritmetica.h"

namespace depuris {

double salinitaDaCloruri(double cloruri) { return (Num(cloruri) * 58.44277 / 35.453).v(); }

double portataAriaRichiesta(double ossigeno, double T, double OD, double alfa, double salinita, double quota,
                            double rendimento) {
    const Num beta = Num(1) - Num(0.01) * salinita / 1000;
    const Num Cs = Num(9.3175) - Num(0.0012113) * quota;
    const Num C = 9.17;
    return ((Num(ossigeno) / 24) / (pot(1.024, Num(T) - 20) * alfa * ((beta * Cs - OD) / C) * 0.28 * rendimento)).v();
}

}  // namespace depuris
