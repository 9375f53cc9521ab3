#pragma once

// Checked arithmetic for the design formulas. Every operation on a Num is
// tested: a division by zero, a result that overflows or an invalid operation
// (a negative base to a fractional power, 0/0) throws ErroreAritmetico, which
// ends the running step exactly where the fault happens. Floating-point traps
// are never used.

#include <cfloat>
#include <cmath>

#include "core/Errori.h"

namespace depuris {

// Throws ErroreAritmetico. Out of line, so that the formulas carry a call
// instead of building the exception at every operation: the unwinder then
// crosses them much faster when a fault does happen.
[[noreturn]] void erroreAritmetico(const char* motivo);

class Num {
public:
    constexpr Num() = default;
    constexpr Num(double v) : v_(v) {}  // NOLINT: implicit on purpose, formulas mix literals

    constexpr double v() const { return v_; }
    explicit constexpr operator double() const { return v_; }

    friend Num operator+(Num a, Num b) { return controlla(a.v_ + b.v_); }
    friend Num operator-(Num a, Num b) { return controlla(a.v_ - b.v_); }
    friend Num operator*(Num a, Num b) { return controlla(a.v_ * b.v_); }
    friend Num operator/(Num a, Num b) {
        if (b.v_ == 0.0) erroreAritmetico("divisione per zero");
        return controlla(a.v_ / b.v_);
    }
    friend Num operator-(Num a) { return Num(-a.v_); }

    friend bool operator==(Num a, Num b) { return a.v_ == b.v_; }
    friend auto operator<=>(Num a, Num b) { return a.v_ <=> b.v_; }

private:
    static Num controlla(double r) {
        if (std::isnan(r)) erroreAritmetico("operazione non valida");
        if (std::isinf(r)) erroreAritmetico("overflow");
        return Num(r);
    }
    double v_ = 0.0;
};

// base ^ esponente, as a real power.
inline Num pot(Num base, Num esponente) {
    if (base.v() == 0.0 && esponente.v() < 0.0) erroreAritmetico("divisione per zero");
    const double r = std::pow(base.v(), esponente.v());
    if (std::isnan(r)) erroreAritmetico("operazione non valida");
    if (std::isinf(r)) erroreAritmetico("overflow");
    return Num(r);
}

// Narrowing to single precision overflows like any other operation.
inline float aSingolo(Num x) {
    if (std::fabs(x.v()) > static_cast<double>(FLT_MAX)) erroreAritmetico("overflow");
    return static_cast<float>(x.v());
}

}  // namespace depuris
