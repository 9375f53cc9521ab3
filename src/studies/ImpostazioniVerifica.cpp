#include "studies/ImpostazioniVerifica.h"

#include <cmath>
#include <cstdio>
#include <nlohmann/json.hpp>
#include <string>

#include "project/FormatoProgetto.h"

namespace depuris {

namespace {

constexpr const char* kChiaveImpostazioni = "verifica/";
constexpr const char* kChiaveBlocco = "verifica.";

// One option as the block and the settings name it.
struct Voce {
    std::string chiave;      // "COD_BOD5", "vasche_aerate", "od_ossidazione"
    std::string didascalia;  // as the window labels it
    std::string unita;
    double (*leggi)(const OpzioniVerifica&);
    // False when the value cannot be the option's.
    bool (*scrivi)(OpzioniVerifica&, double);
};

std::vector<Voce> voci() {
    std::vector<Voce> v;
    for (const VoceCaratterizzazione& c : vociCaratterizzazione()) {
        // A member pointer cannot travel in a plain function: the index does.
        v.push_back({c.chiave, c.didascalia, c.unita, nullptr, nullptr});
    }
    v.push_back({"vasche_aerate", "Vasche aerate in serie", "",
                 [](const OpzioniVerifica& o) { return static_cast<double>(o.aerobiche); },
                 [](OpzioniVerifica& o, double x) {
                     if (x != std::floor(x) || x < kMinimoAerobiche || x > kMassimoAerobiche) return false;
                     o.aerobiche = static_cast<int>(x);
                     return true;
                 }});
    v.push_back({"od_ossidazione", "Ossigeno disciolto nelle vasche del solo carbonio", "mg/l",
                 [](const OpzioniVerifica& o) { return o.odCarbonio; },
                 [](OpzioniVerifica& o, double x) {
                     if (!(x > 0)) return false;
                     o.odCarbonio = x;
                     return true;
                 }});
    v.push_back({"sedimentatore_ideale", "Sedimentatore ideale", "",
                 [](const OpzioniVerifica& o) { return o.sedimentatoreIdeale ? 1.0 : 0.0; },
                 [](OpzioniVerifica& o, double x) {
                     if (x != 0 && x != 1) return false;
                     o.sedimentatoreIdeale = x == 1;
                     return true;
                 }});
    v.push_back({"margine", "Margine della proposta sui limiti", "", [](const OpzioniVerifica& o) { return o.margine; },
                 [](OpzioniVerifica& o, double x) {
                     if (!(x >= 0 && x < 0.9)) return false;
                     o.margine = x;
                     return true;
                 }});
    v.push_back({"proposta_settimana", "Proposta dimensionata sulla settimana", "",
                 [](const OpzioniVerifica& o) { return o.propostaSettimana ? 1.0 : 0.0; },
                 [](OpzioniVerifica& o, double x) {
                     if (x != 0 && x != 1) return false;
                     o.propostaSettimana = x == 1;
                     return true;
                 }});
    return v;
}

double valore(const OpzioniVerifica& o, const Voce& v, size_t i) {
    if (v.leggi != nullptr) return v.leggi(o);
    return o.caratterizzazione.*vociCaratterizzazione()[i].valore;
}

bool imposta(OpzioniVerifica& o, const Voce& v, size_t i, double x) {
    if (v.scrivi != nullptr) return v.scrivi(o, x);
    if (!(x >= 0)) return false;
    o.caratterizzazione.*vociCaratterizzazione()[i].valore = x;
    return true;
}

// The user's settings used the window's older names for two options.
std::string chiaveUtente(const std::string& chiave) {
    if (chiave == "vasche_aerate") return "aerobiche";
    if (chiave == "od_ossidazione") return "od_carbonio";
    return chiave;
}

}  // namespace

OpzioniProgetto opzioniVerificaProgetto(const Stato& s) {
    OpzioniProgetto p;
    const std::vector<Voce> tutte = voci();
    for (size_t i = 0; i < tutte.size(); ++i) {
        const std::string chiave = kChiaveBlocco + tutte[i].chiave;
        const std::string* t = valoreBlocco(s.blocco, chiave);
        if (t == nullptr) continue;
        const std::optional<double> x = leggiNumeroBlocco(*t);
        if (!x || !imposta(p.opzioni, tutte[i], i, *x))
            p.avvisi.push_back("Nel progetto «" + chiave + "=" + *t + "» non è un valore valido: vale il predefinito.");
    }
    return p;
}

void impostaOpzioniVerificaProgetto(Stato& s, const OpzioniVerifica& o) {
    const OpzioniVerifica predefinite;
    const std::vector<Voce> tutte = voci();
    for (size_t i = 0; i < tutte.size(); ++i) {
        const double x = valore(o, tutte[i], i);
        std::optional<std::string> testo;
        if (x != valore(predefinite, tutte[i], i)) testo = numeroBlocco(x);
        impostaBlocco(s.blocco, kChiaveBlocco + tutte[i].chiave, testo);
    }
}

std::vector<std::string> differenzeDaiPredefiniti(const OpzioniVerifica& o, const std::string& separatore) {
    const OpzioniVerifica predefinite;
    std::vector<std::string> d;
    const std::vector<Voce> tutte = voci();
    for (size_t i = 0; i < tutte.size(); ++i) {
        const double x = valore(o, tutte[i], i), y = valore(predefinite, tutte[i], i);
        if (x == y) continue;
        // Four significant digits say which value it is without the noise of the last ones.
        char t[32], u[32];
        std::snprintf(t, sizeof t, "%.4g", x);
        std::snprintf(u, sizeof u, "%.4g", y);
        std::string a = t, b = u;
        for (std::string* z : {&a, &b})
            if (const size_t p = z->find('.'); p != std::string::npos) z->replace(p, 1, separatore);
        d.push_back(tutte[i].didascalia + " " + a + (tutte[i].unita.empty() ? "" : " " + tutte[i].unita) +
                    " (predefinito " + b + ")");
    }
    return d;
}

std::optional<OpzioniVerifica> opzioniVerificaUtente(const Stato& s) {
    OpzioniVerifica o;
    bool qualcuno = false;
    const std::vector<Voce> tutte = voci();
    for (size_t i = 0; i < tutte.size(); ++i) {
        const auto t = s.piattaforma.impostazione(kChiaveImpostazioni + chiaveUtente(tutte[i].chiave));
        if (!t) continue;
        qualcuno = true;
        // A value that does not read leaves the program's default.
        if (const std::optional<double> x = leggiNumeroBlocco(*t)) imposta(o, tutte[i], i, *x);
    }
    if (!qualcuno) return std::nullopt;
    return o;
}

void salvaOpzioniVerificaUtente(Stato& s, const OpzioniVerifica& o) {
    const std::vector<Voce> tutte = voci();
    for (size_t i = 0; i < tutte.size(); ++i) {
        const double x = valore(o, tutte[i], i);
        s.piattaforma.salvaImpostazione(kChiaveImpostazioni + chiaveUtente(tutte[i].chiave),
                                        tutte[i].chiave == "vasche_aerate" ? std::to_string(o.aerobiche)
                                                                           : numeroBlocco(x));
    }
}

void applicaPredefinitiUtente(Stato& s) {
    if (const std::optional<OpzioniVerifica> o = opzioniVerificaUtente(s)) impostaOpzioniVerificaProgetto(s, *o);
}

Caratterizzazione caratterizzazioneDaJson(const nlohmann::json& j, const Caratterizzazione& base) {
    if (!j.is_object()) throw ErroreVerifica("caratterizzazione: deve essere un oggetto JSON");
    Caratterizzazione c = base;
    for (auto it = j.begin(); it != j.end(); ++it) {
        const VoceCaratterizzazione* voce = nullptr;
        for (const VoceCaratterizzazione& v : vociCaratterizzazione())
            if (it.key() == v.chiave) voce = &v;
        if (voce == nullptr) throw ErroreVerifica("caratterizzazione." + it.key() + ": chiave sconosciuta");
        if (!it->is_number() || !std::isfinite(it->get<double>()))
            throw ErroreVerifica("caratterizzazione." + it.key() + ": deve essere un numero");
        c.*voce->valore = it->get<double>();
    }
    return c;
}

}  // namespace depuris
