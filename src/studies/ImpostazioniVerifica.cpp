#include "studies/ImpostazioniVerifica.h"

#include <charconv>
#include <cmath>
#include <string>

namespace depuris {

namespace {

constexpr const char* kChiaveImpostazioni = "verifica/";

// The shortest text that reads back as the same number, whatever the locale.
std::string testoEsatto(double x) {
    char t[40];
    const auto r = std::to_chars(t, t + sizeof t, x);
    return std::string(t, r.ptr);
}

}  // namespace

OpzioniVerifica opzioniVerificaUtente(const Stato& s) {
    OpzioniVerifica o;
    // Kept in the user's settings; a value that does not read leaves the default.
    auto leggi = [&s](const std::string& chiave, double& valore) {
        const auto t = s.piattaforma.impostazione(kChiaveImpostazioni + chiave);
        if (!t) return;
        double x = 0;
        const auto r = std::from_chars(t->data(), t->data() + t->size(), x);
        if (r.ec == std::errc() && r.ptr == t->data() + t->size() && std::isfinite(x)) valore = x;
    };
    for (const VoceCaratterizzazione& v : vociCaratterizzazione()) leggi(v.chiave, o.caratterizzazione.*v.valore);
    double aerobiche = o.aerobiche;
    leggi("aerobiche", aerobiche);
    if (aerobiche == std::floor(aerobiche) && aerobiche >= kMinimoAerobiche && aerobiche <= kMassimoAerobiche)
        o.aerobiche = static_cast<int>(aerobiche);
    leggi("od_carbonio", o.odCarbonio);
    return o;
}

void salvaOpzioniVerificaUtente(Stato& s, const OpzioniVerifica& o) {
    auto salva = [&s](const std::string& chiave, const std::string& valore) {
        s.piattaforma.salvaImpostazione(kChiaveImpostazioni + chiave, valore);
    };
    for (const VoceCaratterizzazione& v : vociCaratterizzazione())
        salva(v.chiave, testoEsatto(o.caratterizzazione.*v.valore));
    salva("aerobiche", std::to_string(o.aerobiche));
    salva("od_carbonio", testoEsatto(o.odCarbonio));
}

}  // namespace depuris
