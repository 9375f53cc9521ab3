// Numeric field text: convertiNumero and the regional check conversion under
// both decimal separators. A text either converts or fails with the
// conversion's own error; a value that converts is turned back into field
// text by every pattern and by the plain number form, and that text converts
// again, the plain form to the same text once more. The regional check
// (convertibile) says yes exactly where the regional conversion succeeds.

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "core/Errori.h"
#include "core/TestoNumerico.h"

namespace {

using namespace depuris;

[[noreturn]] void guasto(const char* cosa, const std::string& testo) {
    std::fprintf(stderr, "fuzz_numeri: %s: \"%s\"\n", cosa, testo.c_str());
    std::abort();
}

double rilettura(const std::string& testo, const Regionale& reg) {
    try {
        return conversioneRegionale(testo, reg);
    } catch (const ErroreConversione&) {
        guasto("testo prodotto che non si rilegge", testo);
    }
}

void controllaValore(double x, const Regionale& reg) {
    if (!std::isfinite(x)) guasto("valore non finito", std::to_string(x));
    const std::string_view sep = separatoreEffettivo(reg);
    for (const char* pattern : {"##0", "##0.0", "##0.00", "##00"}) rilettura(formatta(x, pattern, sep), reg);
    for (int cifre : {15, 7}) {
        const std::string testo = testoNumero(x, cifre, sep);
        const double y = rilettura(testo, reg);
        if (testoNumero(y, cifre, sep) != testo) guasto("il testo riletto si riscrive diverso", testo);
    }
}

void prova(std::string_view testo, const Regionale& reg) {
    try {
        if (const auto x = convertiNumero(testo, reg)) controllaValore(*x, reg);
    } catch (const ErroreConversione&) {
    }
    // The check answers as the conversion does, without working the value out.
    bool converte = true;
    try {
        controllaValore(conversioneRegionale(testo, reg), reg);
    } catch (const ErroreConversione&) {
        converte = false;
    }
    if (convertibile(testo, reg) != converte) guasto("la verifica e la conversione non concordano", std::string(testo));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* dati, size_t n) {
    const std::string_view testo(reinterpret_cast<const char*>(dati), n);
    prova(testo, Regionale{".", ","});
    prova(testo, Regionale{",", "."});
    return 0;
}
