#include "methods/Sedimentatore.h"

#include <algorithm>
#include <cmath>

namespace depuris {

double Vesilind::velocita(double X) const { return v0 * std::exp(-k * X); }
double Vesilind::flusso(double X) const { return X * velocita(X); }

Vesilind vesilindDaSVI(double SVI) {
    // Daigger (1995): ln v = 1.871 − (0.1646 + 0.001586·SVI)·X, v in m/h, X in g/l.
    return {std::exp(1.871), 0.1646 + 0.001586 * SVI};
}

double flussoTotale(const Vesilind& v, double u, double X) { return X * (v.velocita(X) + u); }

const char* nomeRegola(int regola) {
    switch (regola) {
        case rCaricoMedio: return "carico idraulico medio";
        case rCaricoPunta: return "carico idraulico di punta";
        case rCaricoSolidi: return "carico di solidi";
        case rStatoLimite: return "stato limite";
        default: return "";
    }
}

namespace {

// Where the total flux X·(v(X) + u) has its local minimum on the descending
// limb: v0·e^(−z)·(z − 1) = u with z = k·X > 2. None when u is at least the
// steepest slope of that limb, v0·e^(−2): the total flux then only grows, and
// no underflow line of that slope can cut the flux curve.
std::optional<double> minimoLocale(const Vesilind& v, double u) {
    const double r = u / v.v0;
    if (!(r > 0) || r >= std::exp(-2.0)) return std::nullopt;
    // z − ln(z − 1) = −ln r, convex and increasing for z > 2: Newton from the
    // right of the root (2·(−ln r) lies there) converges monotonically.
    const double L = -std::log(r);
    double z = 2 * L;
    for (int i = 0; i < 60; ++i) {
        const double h = z - std::log(z - 1) - L;
        const double passo = h / (1 - 1 / (z - 1));
        z -= passo;
        if (std::abs(passo) <= 1e-13 * z) break;
    }
    return z / v.k;
}

// Up to the next half metre.
double mezzoMetroSopra(double x) { return std::ceil(x * 2 - 1e-9) / 2; }

void richiedi(bool condizione, const char* messaggio) {
    if (!condizione) throw ErroreSedimentatore(messaggio);
}

}  // namespace

RisultatoSedimentatore dimensionaSedimentatore(const IngressiSedimentatore& in, const CaricoSedimentatore& q) {
    auto positivo = [](double x) { return std::isfinite(x) && x > 0; };
    richiedi(positivo(in.SVI), "Indice di volume del fango (SVI): deve essere un numero positivo");
    richiedi(in.vasche >= 1, "Numero di vasche: almeno 1");
    richiedi(positivo(in.altezza), "Altezza dell'acqua lungo la parete: deve essere un numero positivo");
    if (in.forma == FormaSedimentatore::circolare)
        richiedi(std::isfinite(in.diametro) && in.diametro >= 0, "Diametro: non può essere negativo");
    else {
        richiedi(positivo(in.larghezza), "Larghezza delle vasche: deve essere un numero positivo");
        richiedi(std::isfinite(in.lunghezza) && in.lunghezza >= 0, "Lunghezza delle vasche: non può essere negativa");
    }
    const LimitiSedimentatore& l = in.limiti;
    richiedi(positivo(l.caricoIdraulicoMedio) && positivo(l.caricoIdraulicoPunta) && positivo(l.caricoSolidiPunta),
             "Limiti dei carichi: devono essere numeri positivi");
    richiedi(positivo(q.Qmedia) && positivo(q.Qpunta), "Portata del progetto: deve essere positiva");
    richiedi(positivo(q.Qr), "Ricircolo dei fanghi del metodo: deve essere positivo");
    richiedi(positivo(q.X), "SST in vasca: devono essere positivi");

    RisultatoSedimentatore r;
    const Vesilind v = vesilindDaSVI(in.SVI);
    r.vesilind = v;
    const double X = q.X, Qp = q.Qpunta, Qr = q.Qr;

    // The surface each rule asks for.
    r.superficieRichiesta[rCaricoMedio] = q.Qmedia / l.caricoIdraulicoMedio;
    r.superficieRichiesta[rCaricoPunta] = Qp / l.caricoIdraulicoPunta;
    r.superficieRichiesta[rCaricoSolidi] = (Qp + Qr) * X / l.caricoSolidiPunta;
    // The state point at the peak: below the flux curve (the mixed liquor
    // settles faster than the overflow rate), and its underflow line clear of
    // the curve's descending limb. With c = k·Xu, Xu = X·(Qp + Qr)/Qr the
    // underflow by balance, the line cuts the limb for 2 < z < z2 at the
    // local minimum z = k·X of the total flux, z2 = (c + √(c² − 4c))/2, and
    // never when c < 4: the surface asked is the smallest from which every
    // larger one passes too.
    double statoLimite = Qp / v.velocita(X);
    const double c = v.k * X * (Qp + Qr) / Qr;
    if (c >= 4) {
        const double z2 = (c + std::sqrt(c * c - 4 * c)) / 2;
        if (z2 > v.k * X) statoLimite = std::max(statoLimite, Qr / (v.v0 * std::exp(-z2) * (z2 - 1)));
    }
    r.superficieRichiesta[rStatoLimite] = statoLimite;
    r.governa = static_cast<int>(std::max_element(r.superficieRichiesta.begin(), r.superficieRichiesta.end()) -
                                 r.superficieRichiesta.begin());
    const double richiesta = r.superficieRichiesta[static_cast<size_t>(r.governa)];
    const double perVasca = richiesta / in.vasche;

    const bool circolare = in.forma == FormaSedimentatore::circolare;
    if (circolare) {
        r.dimensioneProposta = mezzoMetroSopra(std::sqrt(4 * perVasca / M_PI));
        r.dimensione = in.diametro > 0 ? in.diametro : r.dimensioneProposta;
        r.superficie = in.vasche * M_PI * r.dimensione * r.dimensione / 4;
    } else {
        r.dimensioneProposta = mezzoMetroSopra(perVasca / in.larghezza);
        r.dimensione = in.lunghezza > 0 ? in.lunghezza : r.dimensioneProposta;
        r.superficie = in.vasche * in.larghezza * r.dimensione;
    }
    const double A = r.superficie;
    r.volume = A * in.altezza;
    r.caricoIdraulicoMedio = q.Qmedia / A;
    r.caricoIdraulicoPunta = Qp / A;
    r.caricoSolidiPunta = (Qp + Qr) * X / A;
    r.tempoRitenzione = r.volume / q.Qmedia;

    // The chosen surface at the peak: the most solids it carries is the least
    // total flux from the mixed liquor's concentration up.
    const double u = Qr / A;
    r.velocitaSottoflusso = u;
    r.velocitaLimite = v.velocita(X);
    r.caricoSolidiMassimo = flussoTotale(v, u, X);
    if (const auto Xb = minimoLocale(v, u); Xb && *Xb > X) {
        r.ispessimento = *Xb;
        r.caricoSolidiMassimo = std::min(r.caricoSolidiMassimo, flussoTotale(v, u, *Xb));
        r.oltreSottoflusso = r.caricoSolidiPunta > flussoTotale(v, u, *Xb) * (1 + 1e-12);
    }
    r.oltreSfioro = r.caricoIdraulicoPunta > r.velocitaLimite * (1 + 1e-12);
    // The underflow this surface thickens to at this return flow, and never
    // beyond the sludge of the SVI test itself: 1 g settles in SVI ml in 30
    // minutes, 1000/SVI kg/m³.
    const double daFlusso = r.caricoSolidiMassimo / u, daSVI = 1000 / in.SVI;
    r.limitatoDaSVI = daSVI < daFlusso;
    r.sottoflussoRaggiungibile = std::min(daFlusso, daSVI);
    r.XrIrraggiungibile = q.Xr > r.sottoflussoRaggiungibile * (1 + 1e-9);

    auto avviso = [&r](std::string modello, std::vector<double> numeri) {
        r.avvisi.push_back({std::move(modello), std::move(numeri)});
    };
    if (r.caricoIdraulicoMedio > l.caricoIdraulicoMedio * (1 + 1e-12))
        avviso("Carico idraulico superficiale alla portata media di {} m/h oltre il limite di {} m/h",
               {r.caricoIdraulicoMedio, l.caricoIdraulicoMedio});
    if (r.caricoIdraulicoPunta > l.caricoIdraulicoPunta * (1 + 1e-12))
        avviso("Carico idraulico superficiale alla portata di punta di {} m/h oltre il limite di {} m/h",
               {r.caricoIdraulicoPunta, l.caricoIdraulicoPunta});
    if (r.caricoSolidiPunta > l.caricoSolidiPunta * (1 + 1e-12))
        avviso("Carico di solidi alla portata di punta di {} kg/(m²·h) oltre il limite di {} kg/(m²·h)",
               {r.caricoSolidiPunta, l.caricoSolidiPunta});
    if (r.oltreSfioro)
        avviso("Stato limite alla punta oltre la linea di sfioro: carico idraulico di {} m/h oltre la velocità di "
               "sedimentazione di {} m/h dei fanghi a {} kg/m³ con SVI {} ml/g",
               {r.caricoIdraulicoPunta, r.velocitaLimite, X, in.SVI});
    if (r.oltreSottoflusso)
        avviso("Stato limite alla punta oltre la linea di sottoflusso: carico di solidi di {} kg/(m²·h) oltre il "
               "flusso limite di {} kg/(m²·h) con SVI {} ml/g",
               {r.caricoSolidiPunta, flussoTotale(v, u, *r.ispessimento), in.SVI});
    if (r.XrIrraggiungibile)
        avviso(std::string("Concentrazione del ricircolo Xr di {} kg/m³ non raggiungibile con SVI {} ml/g: il "
                           "sottoflusso arriva al più a {} kg/m³") +
                   (r.limitatoDaSVI ? " (il fango sedimentato in 30 minuti, 1000/SVI)" : ""),
               {q.Xr, in.SVI, r.sottoflussoRaggiungibile});
    return r;
}

std::string testoAvviso(const AvvisoSedimentatore& a, const Regionale& reg) {
    const std::string_view sep = separatoreEffettivo(reg);
    std::string out;
    size_t n = 0;
    for (size_t i = 0; i < a.modello.size();) {
        if (a.modello.compare(i, 2, "{}") == 0 && n < a.numeri.size()) {
            const double x = a.numeri[n++];
            const double m = std::abs(x);
            out += formatta(x, m >= 100 ? "##0" : m >= 10 ? "##0.0" : "##0.00", sep);
            i += 2;
        } else {
            out += a.modello[i++];
        }
    }
    return out;
}

}  // namespace depuris
