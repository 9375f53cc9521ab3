/*
 * Moves the clarifier's inputs between the project block and a struct, and turns the design on
 * screen into the clarifier's loads, results and display rows. The table of numeric inputs drives
 * both the reading and the writing of the block, so the two use the same keys. For a scheme, the
 * loads are read first from the window fields and the last recalculation's values in Stato, then
 * the clarifiers are sized from them. A failure on the way becomes text in that method's errore
 * and leaves its risultato empty. The row and warning functions look only at risultato, so a
 * failed method shows as blanks there.
 */
#include "studies/SedimentatoreProgetto.h"

#include <cmath>

#include "project/FormatoProgetto.h"

namespace depuris {

namespace {

constexpr std::string_view kPrefisso = "sedimentatore.";

using I = IngressiSedimentatore;

// The finiteness test comes first because an infinity would pass x > 0; a NaN fails both
// conditions.
bool positivo(double x) { return std::isfinite(x) && x > 0; }
bool nonNegativo(double x) { return std::isfinite(x) && x >= 0; }

// In the scrivi lambdas the assignment sits behind the && and the comma operator yields true, so a
// rejected value leaves the input untouched. The diameter and the length accept 0 because 0 asks
// for the proposed size, while the other measures must be positive. The number of tanks must be
// whole: 3.0 is stored as 3, but 2.5, 0 and 101 are refused. The order here is also the order of
// vociSedimentatore and of the warnings.
const VoceSedimentatore kVoci[] = {
    {"SVI", "SVI", "Indice di volume del fango (SVI)", "ml/g", [](const I& i) { return i.SVI; },
     [](I& i, double x) { return positivo(x) && (i.SVI = x, true); }},
    {"vasche", "Vasche", "Numero di vasche", "", [](const I& i) { return static_cast<double>(i.vasche); },
     [](I& i, double x) { return x == std::floor(x) && x >= 1 && x <= 100 && (i.vasche = static_cast<int>(x), true); }},
    {"diametro", "Diametro", "Diametro di ogni vasca (0: proposto)", "m", [](const I& i) { return i.diametro; },
     [](I& i, double x) { return nonNegativo(x) && (i.diametro = x, true); }},
    {"larghezza", "Larghezza", "Larghezza di ogni vasca", "m", [](const I& i) { return i.larghezza; },
     [](I& i, double x) { return positivo(x) && (i.larghezza = x, true); }},
    {"lunghezza", "Lunghezza", "Lunghezza di ogni vasca (0: proposta)", "m", [](const I& i) { return i.lunghezza; },
     [](I& i, double x) { return nonNegativo(x) && (i.lunghezza = x, true); }},
    {"altezza", "Altezza", "Altezza dell'acqua lungo la parete", "m", [](const I& i) { return i.altezza; },
     [](I& i, double x) { return positivo(x) && (i.altezza = x, true); }},
    {"carico_idraulico_medio", "LimiteMedio", "Carico idraulico massimo alla portata media", "m/h",
     [](const I& i) { return i.limiti.caricoIdraulicoMedio; },
     [](I& i, double x) { return positivo(x) && (i.limiti.caricoIdraulicoMedio = x, true); }},
    {"carico_idraulico_punta", "LimitePunta", "Carico idraulico massimo alla portata di punta", "m/h",
     [](const I& i) { return i.limiti.caricoIdraulicoPunta; },
     [](I& i, double x) { return positivo(x) && (i.limiti.caricoIdraulicoPunta = x, true); }},
    {"carico_solidi_punta", "LimiteSolidi", "Carico di solidi massimo alla portata di punta", "kg/(m²·h)",
     [](const I& i) { return i.limiti.caricoSolidiPunta; },
     [](I& i, double x) { return positivo(x) && (i.limiti.caricoSolidiPunta = x, true); }},
};

}  // namespace

std::span<const VoceSedimentatore> vociSedimentatore() { return kVoci; }

// Starts from the defaults and overwrites only what the block holds and the table accepts, so the
// inputs are usable even when some entries are bad. Each bad entry adds one warning that quotes
// its key and text.
IngressiProgetto ingressiSedimentatoreProgetto(const BloccoProgetto& blocco) {
    IngressiProgetto p;
    // Most projects hold nothing of the clarifier: nothing to look for then.
    bool qualcuno = false;
    for (const VoceBlocco& v : blocco) qualcuno = qualcuno || v.chiave.starts_with(kPrefisso);
    if (!qualcuno) return p;
    auto nonValido = [&p](const std::string& chiave, const std::string& t) {
        p.avvisi.push_back("Nel progetto «" + chiave + "=" + t + "» non è un valore valido: vale il predefinito.");
    };
    for (const VoceSedimentatore& v : kVoci) {
        const std::string chiave = std::string(kPrefisso) + v.chiave;
        const std::string* t = valoreBlocco(blocco, chiave);
        if (t == nullptr) continue;
        const std::optional<double> x = leggiNumeroBlocco(*t);
        // Text that is no number and a number out of range end the same way: scrivi is not reached
        // or refuses, and the default stays in place.
        if (!x || !v.scrivi(p.ingressi, *x)) nonValido(chiave, *t);
    }
    const std::string chiaveForma = std::string(kPrefisso) + "forma";
    // The shape is text and so stands outside the numeric table. The word "circolare" is accepted
    // without a warning and changes nothing; any other word but "rettangolare" is reported.
    if (const std::string* t = valoreBlocco(blocco, chiaveForma)) {
        if (*t == "rettangolare")
            p.ingressi.forma = FormaSedimentatore::rettangolare;
        else if (*t != "circolare")
            nonValido(chiaveForma, *t);
    }
    return p;
}

// Writes through the same table that reads. Since values equal to the default are not stored,
// changing a default in IngressiSedimentatore also changes what existing projects without that key
// will read.
void impostaIngressiSedimentatoreProgetto(BloccoProgetto& blocco, const IngressiSedimentatore& in) {
    const IngressiSedimentatore predefiniti;
    for (const VoceSedimentatore& v : kVoci) {
        const double x = v.leggi(in);
        std::optional<std::string> testo;
        // The comparison is exact, so a value that differs from the default only slightly is still
        // written. An empty testo is handed on for a default value, which clears an entry left
        // from an earlier edit.
        if (x != v.leggi(predefiniti)) testo = numeroBlocco(x);
        impostaBlocco(blocco, std::string(kPrefisso) + v.chiave, testo);
    }
    // Only the rectangular shape is ever written; the absence of the key stands for the circular
    // one.
    impostaBlocco(blocco, std::string(kPrefisso) + "forma",
                  in.forma == FormaSedimentatore::rettangolare ? std::optional<std::string>("rettangolare")
                                                               : std::nullopt);
}

namespace {

// Reads one window field as a finite number. The exception carries the readable name, not the
// field's, because its text ends up in errore for the user to see.
double numero(Stato& s, IdFinestra id, const char* campo, const char* nome) {
    const std::optional<double> x = s.cnSe(s.finestra(id)[campo]);
    if (!x || !std::isfinite(*x)) throw ErroreVerifica(std::string(nome) + ": non è un numero");
    return *x;
}

}  // namespace

// Combines fields typed in the windows with values the recalculation left in s.v, so it makes
// sense only after a completed recalculation; carichiSedimentatoreSchema checks that before
// calling. A missing field throws, and no partly filled load is returned.
CaricoSedimentatore caricoSedimentatore(Stato& s, MetodoVerifica m) {
    using enum IdFinestra;
    // The methods come in two pairs, and each pair shares one design window from which flow, peak
    // factor and mixed liquor are read.
    const bool nd = m == MetodoVerifica::bonomoND || m == MetodoVerifica::vismara;
    const IdFinestra schema = nd ? frmProgND : frmProgBOD;
    CaricoSedimentatore q;
    const double Qd = numero(s, schema, "Text1", "Portata media giornaliera");
    // Daily flow becomes hourly, to match loads expressed per hour: 2400 per day gives 100 per
    // hour, and a peak factor of 1.5 then gives Qpunta = 150.
    q.Qmedia = Qd / 24;
    q.Qpunta = q.Qmedia * numero(s, schema, "Text3", "Coefficiente di punta");
    q.X = numero(s, schema, "Text9", "SST in ossidazione");
    const ValoriLavoro& v = s.v;
    // The return sludge each method worked out, and the Xr it worked it out with.
    switch (m) {
        case MetodoVerifica::bonomoND:
            q.Qr = v.Qr2;
            // The window has two fields for this concentration, and the flag in s.v selects the
            // one to read. It must go with the Qr taken just above, or flow and concentration
            // would describe different sludge returns. The vismara case follows the same scheme
            // with its own flag and window.
            q.Xr = numero(s, frmGestRicB, v.BonBODControl ? "Text7" : "Text10", "SST nel ricircolo dei fanghi");
            break;
        case MetodoVerifica::vismara:
            q.Qr = v.VisQr2;
            q.Xr = numero(s, frmGestRicV, v.VisBODControl ? "Text7" : "Text10", "SST nel ricircolo dei fanghi");
            break;
        case MetodoVerifica::bonomoBOD:
            q.Qr = v.Qr2BOD;
            q.Xr = numero(s, frmProgBOD, "XrBOD", "SST nel ricircolo dei fanghi");
            break;
        case MetodoVerifica::masotti:
            q.Qr = v.QrMas;
            q.Xr = numero(s, frmProgBOD, "XrBOD", "SST nel ricircolo dei fanghi");
            break;
    }
    return q;
}

// Fills both entries in the order of metodiVerifica, each with its metodo set even when there is
// no load, so callers can still name the method beside its reason.
std::array<SedimentatoreMetodo, 2> carichiSedimentatoreSchema(Stato& s, SchemaImpianto schema) {
    std::array<SedimentatoreMetodo, 2> out;
    const auto metodi = metodiVerifica(schema);
    const std::optional<std::string>& interruzione =
        schema == SchemaImpianto::nd ? s.interruzioneND : s.interruzioneBOD;
    for (size_t i = 0; i < 2; ++i) {
        SedimentatoreMetodo& m = out[i];
        m.metodo = metodi[i];
        // An interruption is tested before the count of recalculations, so its specific reason
        // wins over the general message that nothing has been calculated yet.
        if (interruzione) {
            m.errore = "Il calcolo del progetto non è stato completato (" + *interruzione + ")";
            continue;
        }
        if ((schema == SchemaImpianto::nd ? s.ricalcoliCompletatiND : s.ricalcoliCompletatiBOD) == 0) {
            m.errore = "Il progetto non è ancora stato calcolato";
            continue;
        }
        // Caught inside the loop, so a field missing for one method does not stop the other from
        // getting its load.
        try {
            m.carico = caricoSedimentatore(s, m.metodo);
        } catch (const ErroreVerifica& e) {
            m.errore = e.what();
        }
    }
    return out;
}

void dimensionaSedimentatori(std::array<SedimentatoreMetodo, 2>& metodi, const IngressiSedimentatore& in) {
    for (SedimentatoreMetodo& m : metodi) {
        // Cleared before anything else, so that sizing again with new inputs cannot leave an old
        // result beside a new error.
        m.risultato.reset();
        if (!m.errore.empty()) continue;
        try {
            m.risultato = dimensionaSedimentatore(in, m.carico);
        } catch (const ErroreSedimentatore& e) {
            m.errore = e.what();
        }
    }
}

// Callers that change only the clarifier's inputs can keep the loads and repeat the second step,
// as the loads do not depend on `in`.
std::array<SedimentatoreMetodo, 2> sedimentatoreSchema(Stato& s, SchemaImpianto schema,
                                                       const IngressiSedimentatore& in) {
    std::array<SedimentatoreMetodo, 2> out = carichiSedimentatoreSchema(s, schema);
    dimensionaSedimentatori(out, in);
    return out;
}

namespace {

std::string cifre(double x, std::string_view pattern, const Regionale& reg) {
    return formatta(x, pattern, separatoreEffettivo(reg));
}

}  // namespace

// Builds the table row by row, with one column per method. Labels depend on the inputs (shape and
// number of tanks), values on the results, so `in` should be the inputs the results were sized
// with.
std::vector<RigaSedimentatore> righeSedimentatore(const std::array<SedimentatoreMetodo, 2>& m,
                                                  const IngressiSedimentatore& in, const Regionale& reg) {
    const bool circolare = in.forma == FormaSedimentatore::circolare;
    const std::string vasche = std::to_string(in.vasche);
    using R = RisultatoSedimentatore;
    // A null valore marks the row that shows the name of the governing rule instead of a number;
    // its pattern is null too.
    struct Riga {
        std::string grandezza;
        const char* unita;
        const char* pattern;
        double (*valore)(const R&, const CaricoSedimentatore&);
    };
    const Riga righe[] = {
        {"Superficie totale", "m²", "##0.0", [](const R& r, const CaricoSedimentatore&) { return r.superficie; }},
        {"Volume totale", "m³", "##0", [](const R& r, const CaricoSedimentatore&) { return r.volume; }},
        {circolare ? "Diametro di ogni vasca" : "Lunghezza di ogni vasca", "m", "##0.0",
         [](const R& r, const CaricoSedimentatore&) { return r.dimensione; }},
        {"Carico idraulico alla portata media", "m/h", "##0.00",
         [](const R& r, const CaricoSedimentatore&) { return r.caricoIdraulicoMedio; }},
        {"Carico idraulico alla portata di punta", "m/h", "##0.00",
         [](const R& r, const CaricoSedimentatore&) { return r.caricoIdraulicoPunta; }},
        {"Carico di solidi alla portata di punta", "kg/(m²·h)", "##0.00",
         [](const R& r, const CaricoSedimentatore&) { return r.caricoSolidiPunta; }},
        {"Tempo di ritenzione alla portata media", "h", "##0.0",
         [](const R& r, const CaricoSedimentatore&) { return r.tempoRitenzione; }},
        {"Superficie per il carico idraulico medio", "m²", "##0.0",
         [](const R& r, const CaricoSedimentatore&) { return r.superficieRichiesta[rCaricoMedio]; }},
        {"Superficie per il carico idraulico di punta", "m²", "##0.0",
         [](const R& r, const CaricoSedimentatore&) { return r.superficieRichiesta[rCaricoPunta]; }},
        {"Superficie per il carico di solidi", "m²", "##0.0",
         [](const R& r, const CaricoSedimentatore&) { return r.superficieRichiesta[rCaricoSolidi]; }},
        {"Superficie per lo stato limite", "m²", "##0.0",
         [](const R& r, const CaricoSedimentatore&) { return r.superficieRichiesta[rStatoLimite]; }},
        {"Regola che governa", "", nullptr, nullptr},
        {(circolare ? "Diametro proposto per " : "Lunghezza proposta per ") + vasche +
             (in.vasche == 1 ? " vasca" : " vasche"),
         "m", "##0.0", [](const R& r, const CaricoSedimentatore&) { return r.dimensioneProposta; }},
        {"Ricircolo dei fanghi del metodo", "m³/h", "##0.0",
         [](const R&, const CaricoSedimentatore& q) { return q.Qr; }},
        {"Velocità di Vesilind v0", "m/h", "##0.00", [](const R& r, const CaricoSedimentatore&) { return r.vesilind.v0; }},
        {"Costante di Vesilind k", "l/g", "##0.000",
         [](const R& r, const CaricoSedimentatore&) { return r.vesilind.k; }},
        {"Carico di solidi massimo alla punta", "kg/(m²·h)", "##0.00",
         [](const R& r, const CaricoSedimentatore&) { return r.caricoSolidiMassimo; }},
        {"Concentrazione raggiungibile nel sottoflusso", "kg/m³", "##0.00",
         [](const R& r, const CaricoSedimentatore&) { return r.sottoflussoRaggiungibile; }},
        {"SST nel ricircolo dei fanghi (Xr) del progetto", "kg/m³", "##0.00",
         [](const R&, const CaricoSedimentatore& q) { return q.Xr; }},
    };
    // Ties the table to the row count the header promises: adding or removing a row without
    // updating kRigheSedimentatore stops the build.
    static_assert(std::size(righe) == kRigheSedimentatore);
    std::vector<RigaSedimentatore> out;
    out.reserve(kRigheSedimentatore);
    for (const Riga& r : righe) {
        RigaSedimentatore riga{r.grandezza, r.unita, {}};
        for (size_t i = 0; i < 2; ++i) {
            if (!m[i].risultato) continue;
            // Must come before the pattern is used, since building a string_view from this row's
            // null pattern would be undefined behaviour.
            if (r.valore == nullptr) {
                riga.valori[i] = nomeRegola(m[i].risultato->governa);
                continue;
            }
            // The accessor gets both result and load because two rows, the return sludge flow and
            // its concentration, show what went into the sizing. For the Vesilind constant the
            // rounding is done by hand: 0.4567 becomes 457 / 1000 = 0.457.
            const double x = r.valore(*m[i].risultato, m[i].carico);
            // "##0.000" is no display pattern of the fields: k to three decimals as a plain number.
            riga.valori[i] = std::string_view(r.pattern) == "##0.000"
                                 ? testoNumero(std::round(x * 1000) / 1000, 4, separatoreEffettivo(reg))
                                 : cifre(x, r.pattern, reg);
        }
        out.push_back(std::move(riga));
    }
    return out;
}

// Without a result there are no warnings; the reason for its absence is in errore, which the
// caller has to show by itself.
std::vector<std::string> avvisiSedimentatore(const SedimentatoreMetodo& m, const Regionale& reg) {
    std::vector<std::string> out;
    if (!m.risultato) return out;
    for (const AvvisoSedimentatore& a : m.risultato->avvisi) out.push_back(testoAvviso(a, reg));
    return out;
}

}  // namespace depuris
