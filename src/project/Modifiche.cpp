#include "project/Modifiche.h"

#include <utility>

#include "core/Errori.h"
#include "project/DatiProgetto.h"

namespace depuris {

namespace {

constexpr auto ND = IdFinestra::frmProgND;
constexpr auto BOD = IdFinestra::frmProgBOD;
constexpr auto COSTB = IdFinestra::frmCostB;
constexpr auto COSTVIS = IdFinestra::frmCostVis;

// The carbon-only inputs the scheme switch carries into the main window.
constexpr std::pair<const char*, const char*> kComuniBOD[] = {
    {"Text1", "Text1"}, {"Text2", "Text2"}, {"Text7", "Text7"},     {"Text3", "Text3"},
    {"Text8", "Text8"}, {"Text9", "Text9"}, {"SSeText", "SSetext"},
};

bool inputSenzaNumero(const Stato& s, const Finestra& f) {
    for (const auto& c : f.controlli())
        if (c->tipo() == TipoControllo::testo && c->allineatoDestra && !c->bloccato() && senzaNumero(s, *c))
            return true;
    return false;
}

// The carbon-only window in use holds inputs the main window (and so the
// file) does not hold yet.
bool comuniDiversi(Stato& s) {
    Finestra& bod = s.finestra(BOD);
    Finestra& nd = s.finestra(ND);
    for (const auto& [b, n] : kComuniBOD) {
        const auto x = s.cnSe(bod[b]), y = s.cnSe(nd[n]);
        if (x && y ? *x != *y : bod[b].testo() != nd[n].testo()) return true;
    }
    if (bod["Text4"].testo() != nd["Text23"].testo() || bod["Text5"].testo() != nd["Text32"].testo()) return true;
    const auto xr = s.cnSe(bod["XrBOD"]);
    return !xr || static_cast<float>(*xr) != s.v.Xr;
}

// Slots that hold what a recalculation computes (the sludge production, the
// recirculation flows the split works out) change with a recalculation
// alone, such as the carbon-only one a scheme switch runs: only the values
// the user gives are compared.
bool datoDallUtente(const ValoriLavoro& v, int slot) {
    switch (slot) {
        case 19: return v.fangoUtente;
        case 123: return v.BonQr2Fixed;
        case 124: return v.BonEffRecCalc;
        case 125: return !v.BonEffRecCalc;
        case 131: return v.ricBODDatoQr2;
        case 132: return v.ricBODDatoEff;
        case 133: return !v.ricBODDatoEff;
        case 138: return v.VisQr2Fixed;
        case 139: return v.VisEffRecCalc;
        case 140: return !v.VisEffRecCalc;
        default: return true;
    }
}

bool stessoProgetto(const ValoriLavoro& v, const RecordProgetto& a, const RecordProgetto& b) {
    for (int i = 1; i <= kSlotProgetto; ++i) {
        const auto k = static_cast<size_t>(i);
        if (a[k] != b[k] && datoDallUtente(v, i)) return false;
    }
    return true;
}

}  // namespace

void segnaRegistrato(Stato& s) {
    try {
        s.registrato = raccogliRecord(s);
        s.bloccoRegistrato = s.blocco;
    } catch (const ErroreConversione&) {
        // A field that holds no number: nothing is the same as it.
        s.registrato = RecordProgetto{};
    }
    verificaModifiche(s);
}

bool progettoModificato(Stato& s) {
    if (!s.registrato) return false;
    if (s.blocco != s.bloccoRegistrato) return true;
    if (inputSenzaNumero(s, s.finestra(ND))) return true;
    for (IdFinestra id : {COSTB, COSTVIS})
        if (const Finestra* f = s.seCaricata(id); f != nullptr && inputSenzaNumero(s, *f)) return true;
    if (s.visibile(BOD) && (inputSenzaNumero(s, s.finestra(BOD)) || comuniDiversi(s))) return true;
    try {
        return !stessoProgetto(s.v, raccogliRecord(s), *s.registrato);
    } catch (const ErroreConversione&) {
        return true;
    }
}

void verificaModifiche(Stato& s) {
    s.modificato = progettoModificato(s);
    for (IdFinestra id : {ND, BOD})
        if (Finestra* f = s.seCaricata(id)) f->impostaModificata(s.modificato);
}

}  // namespace depuris
