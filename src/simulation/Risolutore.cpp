// The one place that knows the solver: SUNDIALS' CVODE (BDF, Newton) for the
// dynamics and to approach the steady state, KINSOL (Newton with line search)
// to settle it; both with KLU, the sparse direct solver, on a Jacobian
// differenced a group of independent columns at a time.

#include <cvode/cvode.h>
#include <kinsol/kinsol.h>
#include <nvector/nvector_serial.h>
#include <sundials/sundials_context.h>
#include <sunlinsol/sunlinsol_klu.h>
#include <sunmatrix/sunmatrix_sparse.h>

#include <algorithm>
#include <cmath>
#include <deque>
#include <memory>
#include <string>

#include "simulation/Citazione.h"
#include "simulation/Modello.h"

namespace depuris::simulazione {

namespace {

void senzaMessaggi(int, const char*, const char*, char*, void*) {}

// Every SUNDIALS object of one run, freed in reverse order.
struct Contesto {
    SUNContext ctx = nullptr;
    Contesto() { SUNContext_Create(nullptr, &ctx); }
    ~Contesto() { SUNContext_Free(&ctx); }
};
struct Vettore {
    N_Vector v;
    Vettore(const Contesto& c, int n) : v(N_VNew_Serial(n, c.ctx)) {}
    ~Vettore() { N_VDestroy(v); }
    double* dati() { return N_VGetArrayPointer(v); }
};
// The Jacobian's pattern (from the plant's dependencies) and its columns
// grouped so that no two in a group share a row: one right-hand side per
// group instead of one per state.
class Jacobiano {
public:
    Jacobiano(const Modello& m, bool stazionario) : m_(m), stazionario_(stazionario), n_(m.dimensione()) {
        const auto perRiga = m.dipendenze();
        std::vector<std::vector<int>> perColonna(n_);
        for (int i = 0; i < n_; ++i)
            for (int j : perRiga[i]) perColonna[j].push_back(i);
        colonne_.push_back(0);
        for (int j = 0; j < n_; ++j) {
            for (int i : perColonna[j]) righe_.push_back(i);
            colonne_.push_back(static_cast<sunindextype>(righe_.size()));
        }
        std::vector<std::vector<char>> occupate;  // per group, its rows
        for (int j = 0; j < n_; ++j) {
            size_t g = 0;
            for (; g < occupate.size(); ++g)
                if (std::none_of(perColonna[j].begin(), perColonna[j].end(), [&](int i) { return occupate[g][i]; }))
                    break;
            if (g == occupate.size()) {
                occupate.emplace_back(n_, 0);
                gruppi_.emplace_back();
            }
            for (int i : perColonna[j]) occupate[g][i] = 1;
            gruppi_[g].push_back(j);
        }
        yp_.resize(n_);
        fp_.resize(n_);
    }
    int nonNulli() const { return static_cast<int>(righe_.size()); }
    long gruppi() const { return static_cast<long>(gruppi_.size()); }

    void riempi(double t, const double* y, const double* fy, SUNMatrix J) {
        std::copy(colonne_.begin(), colonne_.end(), SM_INDEXPTRS_S(J));
        std::copy(righe_.begin(), righe_.end(), SM_INDEXVALS_S(J));
        double* dati = SM_DATA_S(J);
        std::copy(y, y + n_, yp_.begin());
        for (const std::vector<int>& g : gruppi_) {
            for (int j : g) yp_[j] = y[j] + passo(y[j]);
            if (stazionario_)
                m_.residui(yp_.data(), fp_.data());
            else
                m_.derivate(t, yp_.data(), fp_.data());
            for (int j : g) {
                const double inv = 1.0 / (yp_[j] - y[j]);
                for (sunindextype k = colonne_[j]; k < colonne_[j + 1]; ++k)
                    dati[k] = (fp_[righe_[k]] - fy[righe_[k]]) * inv;
                yp_[j] = y[j];
            }
        }
    }

private:
    static double passo(double y) { return 1.5e-8 * std::max(std::abs(y), 1.0); }

    const Modello& m_;
    bool stazionario_;
    int n_;
    std::vector<sunindextype> colonne_, righe_;
    std::vector<std::vector<int>> gruppi_;
    std::vector<double> yp_, fp_;
};

struct SistemaLineare {
    Jacobiano jacobiano;
    SUNMatrix A;
    SUNLinearSolver LS;
    SistemaLineare(const Contesto& c, Vettore& tmpl, const Modello& m, bool stazionario)
        : jacobiano(m, stazionario),
          A(SUNSparseMatrix(m.dimensione(), m.dimensione(), jacobiano.nonNulli(), CSC_MAT, c.ctx)),
          LS(SUNLinSol_KLU(tmpl.v, A, c.ctx)) {}
    ~SistemaLineare() {
        SUNLinSolFree(LS);
        SUNMatDestroy(A);
    }
};

// The work a run may do, in evaluations of the plant's equations (a
// Jacobian counts one per group of columns it differences, and its
// factorisation as many again): what bounds the time of every run, whatever
// the plant (docs/simulazione.md states the bounds and the times).
struct Lavoro {
    long fatto = 0;
    long limite = 0;
    // False once the bound is passed: the solver is then told to stop.
    bool conta(long n) {
        fatto += n;
        return fatto <= limite;
    }
    bool esaurito() const { return fatto > limite; }
};
// Evaluations a steady state may take, and a dynamic run per simulated day
// beyond a first allowance.
constexpr long kLavoroStazionario = 2'000'000;
constexpr long kLavoroDinamicaBase = 1'000'000, kLavoroDinamicaGiorno = 150'000;

// What the solver hands back to the callbacks.
struct DatiUtente {
    const Modello* modello;
    SistemaLineare* sistema;
    Lavoro* lavoro;
};

// A callback's answer: past the bound, stop (negative: not recoverable);
// values that are not finite, a smaller step (positive: recoverable).
int esitoValori(const double* f, int n) {
    for (int i = 0; i < n; ++i)
        if (!std::isfinite(f[i])) return 1;
    return 0;
}

int jacobiano(double t, N_Vector y, N_Vector fy, SUNMatrix J, void* dati) {
    auto* d = static_cast<DatiUtente*>(dati);
    Jacobiano& jac = d->sistema->jacobiano;
    if (!d->lavoro->conta(2 * jac.gruppi())) return -1;
    jac.riempi(t, N_VGetArrayPointer(y), N_VGetArrayPointer(fy), J);
    return esitoValori(SM_DATA_S(J), jac.nonNulli());
}
int jacobianoDerivate(realtype t, N_Vector y, N_Vector fy, SUNMatrix J, void* dati, N_Vector, N_Vector, N_Vector) {
    return jacobiano(t, y, fy, J, dati);
}
int jacobianoResidui(N_Vector u, N_Vector fu, SUNMatrix J, void* dati, N_Vector, N_Vector) {
    return jacobiano(0.0, u, fu, J, dati);
}
int rhs(realtype t, N_Vector y, N_Vector dy, void* dati) {
    auto* d = static_cast<DatiUtente*>(dati);
    if (!d->lavoro->conta(1)) return -1;
    d->modello->derivate(t, N_VGetArrayPointer(y), N_VGetArrayPointer(dy));
    return esitoValori(N_VGetArrayPointer(dy), d->modello->dimensione());
}
int residuo(N_Vector y, N_Vector f, void* dati) {
    auto* d = static_cast<DatiUtente*>(dati);
    if (!d->lavoro->conta(1)) return -1;
    d->modello->residui(N_VGetArrayPointer(y), N_VGetArrayPointer(f));
    return esitoValori(N_VGetArrayPointer(f), d->modello->dimensione());
}

[[noreturn]] void lavoroEsaurito(const Lavoro& l, const std::string& dove) {
    throw ErroreConvergenza(dove + ": il calcolo non converge entro il limite di lavoro (" + std::to_string(l.limite) +
                            " valutazioni del modello)");
}

// The integrator over one plant.
class Integratore {
public:
    Integratore(const Contesto& c, const Modello& m, const std::vector<double>& y0, double t0, double rtol, double atol,
                Lavoro& lavoro)
        : y_(c, m.dimensione()), sistema_(c, y_, m, false), dati_{&m, &sistema_, &lavoro} {
        // No constraint on the sign: near zero it cut the steps to nothing;
        // the rates vanish below zero, so a state can only dip by the
        // solver's error, and results are reported as at least zero.
        std::copy(y0.begin(), y0.end(), y_.dati());
        mem_ = CVodeCreate(CV_BDF, c.ctx);
        CVodeSetErrHandlerFn(mem_, senzaMessaggi, nullptr);
        CVodeInit(mem_, rhs, t0, y_.v);
        CVodeSStolerances(mem_, rtol, atol);
        CVodeSetUserData(mem_, &dati_);
        CVodeSetLinearSolver(mem_, sistema_.LS, sistema_.A);
        CVodeSetJacFn(mem_, jacobianoDerivate);
        CVodeSetMaxNumSteps(mem_, 100000);
    }
    ~Integratore() { CVodeFree(&mem_); }
    // Advances to t; false when the solver gave up.
    bool avanza(double t) {
        realtype raggiunto;
        return CVode(mem_, t, y_.v, &raggiunto, CV_NORMAL) >= 0;
    }
    void fermaA(double t) { CVodeSetStopTime(mem_, t); }
    double* y() { return y_.dati(); }

private:
    Vettore y_;
    SistemaLineare sistema_;
    DatiUtente dati_;
    void* mem_ = nullptr;
};

// Newton on the steady-state equations from y (changed in place); true when
// the scaled residual fell below the tolerance.
bool newton(const Contesto& c, const Modello& m, std::vector<double>& y, double tolleranza, Lavoro& lavoro,
            int iterazioni = 50) {
    const int n = m.dimensione();
    Vettore u(c, n), su(c, n), sf(c, n), vincoli(c, n);
    std::copy(y.begin(), y.end(), u.dati());
    // Each equation is a rate of change: scaled by its state (and at least
    // 1 g/m³), the tolerance is a relative change per day.
    for (int i = 0; i < n; ++i) {
        su.dati()[i] = 1.0 / std::max(std::abs(y[i]), 1.0);
        sf.dati()[i] = su.dati()[i];
    }
    N_VConst(1.0, vincoli.v);
    SistemaLineare sistema(c, u, m, true);
    DatiUtente dati{&m, &sistema, &lavoro};
    void* mem = KINCreate(c.ctx);
    KINSetErrHandlerFn(mem, senzaMessaggi, nullptr);
    KINInit(mem, residuo, u.v);
    KINSetUserData(mem, &dati);
    KINSetLinearSolver(mem, sistema.LS, sistema.A);
    KINSetJacFn(mem, jacobianoResidui);
    KINSetConstraints(mem, vincoli.v);
    KINSetFuncNormTol(mem, tolleranza);
    KINSetScaledStepTol(mem, 1e-14);
    KINSetNumMaxIters(mem, iterazioni);
    KINSetMaxSetupCalls(mem, 1);  // a fresh Jacobian each iteration: few iterations, each sure
    const int esito = KINSol(mem, u.v, KIN_LINESEARCH, su.v, sf.v);
    KINFree(&mem);
    if (esito < 0) return false;
    // A step too small to go on is success only at a small residual.
    std::vector<double> f(n);
    m.residui(u.dati(), f.data());
    double massimo = 0;
    for (int i = 0; i < n; ++i) massimo = std::max(massimo, std::abs(f[i]) * sf.dati()[i]);
    if (!(massimo <= tolleranza * 10)) return false;
    std::copy(u.dati(), u.dati() + n, y.begin());
    return true;
}

// The largest relative rate of change, 1/d.
double variazione(const Modello& m, const double* y) {
    std::vector<double> f(m.dimensione());
    m.residui(y, f.data());
    double massimo = 0;
    for (int i = 0; i < m.dimensione(); ++i)
        massimo = std::max(massimo, std::abs(f[i]) / std::max(std::abs(y[i]), 1.0));
    return massimo;
}

// The least of each biomass a start holds in every tank, g COD/m³.
constexpr double kSemeBiomassa = 1;

// Whether a biomass that state y holds in no tank would grow back from a
// trace of it. Its balance in the tanks, linearised at y, is a matrix whose
// entries off the diagonal (the flows between tanks) are never negative; all
// of such a system's states fade exactly when some positive x has A·x < 0 in
// every row, and x = −A⁻¹·1 is one when any is.
bool ricresce(const Modello& m, int vasche, const std::vector<double>& y, int componente) {
    const int n = vasche;
    const auto indice = [&](int k) { return static_cast<size_t>(k * kComponenti + componente); };
    std::vector<double> f0(y.size()), f(y.size()), A(static_cast<size_t>(n * n)), z = y;
    m.residui(z.data(), f0.data());
    constexpr double h = 1e-3;  // g COD/m³: the balance is linear in the biomass
    for (int j = 0; j < n; ++j) {
        const double prima = z[indice(j)];
        z[indice(j)] = prima + h;
        m.residui(z.data(), f.data());
        z[indice(j)] = prima;
        for (int i = 0; i < n; ++i) A[static_cast<size_t>(i * n + j)] = (f[indice(i)] - f0[indice(i)]) / h;
    }
    // A·x = −1 by elimination with partial pivoting.
    std::vector<double> x(static_cast<size_t>(n), -1.0);
    const auto a = [&](int i, int j) -> double& { return A[static_cast<size_t>(i * n + j)]; };
    for (int c = 0; c < n; ++c) {
        int p = c;
        for (int i = c + 1; i < n; ++i)
            if (std::abs(a(i, c)) > std::abs(a(p, c))) p = i;
        if (!(std::abs(a(p, c)) > 0)) return true;  // no rate of decay at all: nothing makes it fade
        for (int j = 0; j < n; ++j) std::swap(a(c, j), a(p, j));
        std::swap(x[static_cast<size_t>(c)], x[static_cast<size_t>(p)]);
        for (int i = c + 1; i < n; ++i) {
            const double r = a(i, c) / a(c, c);
            for (int j = c; j < n; ++j) a(i, j) -= r * a(c, j);
            x[static_cast<size_t>(i)] -= r * x[static_cast<size_t>(c)];
        }
    }
    for (int i = n - 1; i >= 0; --i) {
        double s = x[static_cast<size_t>(i)];
        for (int j = i + 1; j < n; ++j) s -= a(i, j) * x[static_cast<size_t>(j)];
        x[static_cast<size_t>(i)] = s / a(i, i);
    }
    return !std::all_of(x.begin(), x.end(), [](double v) { return v > 0; });
}

// Less than this of a biomass in every tank, g COD/m³, is none.
constexpr double kTraccia = 1e-6;

// A biomass (heterotrophs or nitrifiers) that `y` holds in no tank and that
// would grow back there: `y` is the washout state, a steady state too, but
// one the plant does not settle in while that biomass can grow.
bool dilavamentoInstabile(const Modello& m, const Impianto& impianto, const std::vector<double>& y) {
    const int vasche = static_cast<int>(impianto.vasche.size());
    for (int componente : {XBH, XBA}) {
        double massimo = 0;
        for (int k = 0; k < vasche; ++k) {
            const size_t i = static_cast<size_t>(k * kComponenti + componente);
            if (i >= y.size()) return false;
            massimo = std::max(massimo, y[i]);
        }
        if (massimo < kTraccia && ricresce(m, vasche, y, componente)) return true;
    }
    return false;
}

// A plant always holds a few organisms of each kind (the influent here
// brings none): from a state where a biomass has washed out, the
// integration could never find the state where it grows again.
void semina(const Impianto& impianto, std::vector<double>& y) {
    for (size_t k = 0; k < impianto.vasche.size(); ++k)
        for (int componente : {XBH, XBA}) {
            double& x = y[k * kComponenti + static_cast<size_t>(componente)];
            x = std::max(x, kSemeBiomassa);
        }
}

bool adatta(const Modello& m, const StatoImpianto* s) {
    return s && s->forma == m.forma() && static_cast<int>(s->y.size()) == m.dimensione() &&
           std::all_of(s->y.begin(), s->y.end(), [](double v) { return std::isfinite(v); });
}

}  // namespace

RisultatoStazionario statoStazionario(const Impianto& impianto, const StatoImpianto* partenza,
                                      const OpzioniStazionario& opzioni) {
    verificaImpianto(impianto);
    const Modello m(impianto);
    Contesto c;
    Lavoro lavoro{0, opzioni.limite_lavoro > 0 ? opzioni.limite_lavoro : kLavoroStazionario};
    std::vector<double> y = adatta(m, partenza) ? partenza->y : m.statoIniziale();
    m.imponiSetpoint(y.data());
    for (double& v : y) v = std::max(v, 0.0);

    // From a nearby state, and often from the typical one, Newton alone gets
    // there; otherwise integrate at constant influent, trying Newton each time
    // the plant has settled ten times more, up to ten thousand days. A Newton
    // that lands in a washout the biomass would come back from is refused:
    // the plant is integrated further instead and follows its own way. A
    // washout it would not come back from is the plant's steady state.
    const std::vector<double> inizio = y;
    bool fatto = newton(c, m, y, opzioni.tolleranza, lavoro, adatta(m, partenza) ? 50 : 15);
    if (fatto && dilavamentoInstabile(m, impianto, y)) {
        y = inizio;
        fatto = false;
    }
    if (!fatto && !lavoro.esaurito()) {
        semina(impianto, y);
        // The approach takes the settler's rounded minimum ten times wider
        // (Modello.h): with many thin layers the sharp one cut the steps to
        // nothing. The state it settles at is the start of Newton on the
        // sharp one, through a width in between should that not do.
        const Modello largo(impianto, kArrotondamentoLargo);
        // Only the end matters: a loose tolerance on the way.
        Integratore integ(c, largo, y, 0.0, 1e-5, 1e-5, lavoro);
        double t = 0, soglia = 5e-2;
        for (double passo = 5; !fatto && t < 1e4; passo *= 2) {
            t += passo;
            if (!integ.avanza(t)) break;
            std::copy_n(integ.y(), m.dimensione(), y.begin());
            if (variazione(largo, y.data()) > soglia) continue;
            // Newton keeps every state at least zero: so does its start.
            std::vector<double> prova = y;
            for (double& v : prova) v = std::max(v, 0.0);
            fatto = newton(c, largo, prova, opzioni.tolleranza, lavoro);
            if (fatto) {
                for (const double w : {std::sqrt(kArrotondamentoLargo * kArrotondamentoEsatto), kArrotondamentoEsatto})
                    fatto = fatto && newton(c, Modello(impianto, w), prova, opzioni.tolleranza, lavoro);
            }
            fatto = fatto && !dilavamentoInstabile(m, impianto, prova);
            if (fatto)
                y = prova;
            else
                soglia /= 10;
        }
    }
    if (lavoro.esaurito()) lavoroEsaurito(lavoro, "lo stato stazionario non è stato raggiunto");
    if (!fatto) throw ErroreConvergenza("lo stato stazionario non è stato raggiunto: il calcolo non converge");

    RisultatoStazionario r;
    static_cast<Istantanea&>(r) = m.istantanea(0.0, y.data());
    for (double& v : y) v = std::max(v, 0.0);
    if (impianto.eta_fango && std::abs(r.eta_fango - *impianto.eta_fango) > 1e-6 * *impianto.eta_fango)
        throw ErroreEtaFango("eta_fango: nessuna portata di spurgo tiene questa età del fango", {y, m.forma()});
    r.stato = {std::move(y), m.forma()};
    return r;
}

namespace {

// The influent the dynamics takes: times increasing, every value within the
// plant's range, and with a fixed wastage a flow always above it (the
// effluent would flow backwards). The sample is named by its place and time.
void verificaInfluente(const Impianto& impianto, const std::vector<CampioneInfluente>& influente) {
    if (influente.empty()) throw ErroreImpianto("influente: nessun dato");
    for (size_t i = 0; i < influente.size(); ++i) {
        const CampioneInfluente& c = influente[i];
        const std::string dove =
            "influente, campione " + std::to_string(i + 1) + " (giorno " + numeroMessaggio(c.t) + ")";
        if (!std::isfinite(c.t)) throw ErroreImpianto(dove + ": il tempo non è un numero");
        if (i > 0 && !(c.t > influente[i - 1].t)) throw ErroreImpianto(dove + ": i tempi devono crescere");
        if (!(c.Q > 0 && c.Q <= kMassimaPortata))
            throw ErroreImpianto(dove + ": la portata deve essere positiva e al massimo " +
                                 numeroMessaggio(kMassimaPortata) + " m³/d");
        for (int k = 0; k < kComponenti; ++k)
            if (!(c.c[k] >= 0 && c.c[k] <= kMassimaConcentrazione))
                throw ErroreImpianto(dove + ": " + kNomiComponenti[k] + " deve essere tra 0 e " +
                                     numeroMessaggio(kMassimaConcentrazione));
        if (c.temperatura && !(*c.temperatura >= 0 && *c.temperatura <= 40))
            throw ErroreImpianto(dove + ": la temperatura deve essere tra 0 e 40 °C");
        if (impianto.spurgo && !(c.Q > *impianto.spurgo))
            throw ErroreImpianto(dove + ": la portata, " + numeroMessaggio(c.Q) + " m³/d, non supera lo spurgo (" +
                                 numeroMessaggio(*impianto.spurgo) + " m³/d)");
    }
}

// What the mean needs of a sample.
struct Uscita {
    double t, Q;
    Concentrazioni c;
};

}  // namespace

RisultatoDinamica simulaDinamica(const Impianto& impianto, const StatoImpianto& partenza,
                                 const std::vector<CampioneInfluente>& influente, const OpzioniDinamica& opzioni) {
    verificaImpianto(impianto);
    verificaInfluente(impianto, influente);
    if (!(opzioni.passo_uscita > 0) || !std::isfinite(opzioni.passo_uscita))
        throw ErroreImpianto("passo di uscita: deve essere un numero positivo");
    if (!(opzioni.giorni >= opzioni.passo_uscita))
        throw ErroreImpianto("giorni: la simulazione dinamica deve coprire almeno un passo di uscita (" +
                             numeroMessaggio(opzioni.passo_uscita * 1440) + " minuti)");
    if (!(opzioni.giorni <= kMassimiGiorniDinamica))
        throw ErroreImpianto("giorni: la simulazione dinamica copre al massimo " +
                             numeroMessaggio(kMassimiGiorniDinamica) + " giorni (10 anni), non " +
                             numeroMessaggio(opzioni.giorni) + "; i tempi dell'influente vanno in giorni");
    Modello m(impianto);
    m.usaInfluente(&influente);
    if (!adatta(m, &partenza)) throw ErroreImpianto("stato di partenza: non è di questo impianto");

    Contesto c;
    Lavoro lavoro{0, opzioni.limite_lavoro > 0
                         ? opzioni.limite_lavoro
                         : kLavoroDinamicaBase + static_cast<long>(std::ceil(opzioni.giorni)) * kLavoroDinamicaGiorno};
    const double t0 = influente.front().t, fine = t0 + opzioni.giorni;
    std::vector<double> y = partenza.y;
    m.imponiSetpoint(y.data());
    Integratore integ(c, m, y, t0, 1e-5, 1e-5, lavoro);
    integ.fermaA(fine);

    RisultatoDinamica r;
    // The samples of the last giorni_media days, and the one before them:
    // all the mean needs, however long the run.
    std::deque<Uscita> finestra;
    auto campione = [&](double t) {
        Campione s;
        static_cast<Istantanea&>(s) = m.istantanea(t, integ.y());
        s.t = t;
        finestra.push_back({t, s.effluente.Q, s.effluente.c});
        while (finestra.size() > 2 && finestra[1].t <= t - opzioni.giorni_media) finestra.pop_front();
        r.giorni = t - t0;
        if (opzioni.suCampione) opzioni.suCampione(s);
        if (opzioni.conservaSerie) r.serie.push_back(std::move(s));
    };
    campione(t0);
    // At most kMassimiGiorniDinamica / passo_uscita samples: an int holds them.
    const double quanti = std::ceil(opzioni.giorni / opzioni.passo_uscita - 1e-9);
    if (!(quanti <= 1e9)) throw ErroreImpianto("passo di uscita: troppi campioni per questa durata");
    const int passi = std::max(1, static_cast<int>(quanti));
    for (int k = 1; k <= passi; ++k) {
        if (opzioni.annulla && opzioni.annulla->load()) {
            r.annullata = true;
            break;
        }
        const double t = std::min(t0 + k * opzioni.passo_uscita, fine);
        if (!integ.avanza(t)) {
            const std::string dove = "la simulazione dinamica si è fermata al giorno " + numeroMessaggio(t);
            if (lavoro.esaurito()) lavoroEsaurito(lavoro, dove);
            throw ErroreConvergenza(dove);
        }
        campione(t);
        if (opzioni.progresso) opzioni.progresso(static_cast<double>(k) / passi);
    }

    // Flow-weighted averages over the last days, by the trapezoid rule; an
    // interval across the window's start counts from there, its values
    // interpolated.
    const double inizio = finestra.back().t - opzioni.giorni_media;
    double volume = 0, durata = 0;
    Concentrazioni massa{};
    for (size_t k = 1; k < finestra.size(); ++k) {
        const Uscita &a = finestra[k - 1], &b = finestra[k];
        if (b.t <= inizio) continue;
        const double da = std::max(a.t, inizio), dt = b.t - da;
        const double w = (da - a.t) / (b.t - a.t);  // 0 unless the window starts inside
        const double Qa = a.Q + w * (b.Q - a.Q);
        durata += dt;
        volume += 0.5 * dt * (Qa + b.Q);
        for (int i = 0; i < kComponenti; ++i) {
            const double ma = a.Q * a.c[i], mb = b.Q * b.c[i];
            massa[i] += 0.5 * dt * (ma + w * (mb - ma) + mb);
        }
    }
    if (volume > 0) {
        r.media_effluente.Q = volume / durata;
        for (int i = 0; i < kComponenti; ++i) r.media_effluente.c[i] = massa[i] / volume;
    }
    std::vector<double> fineStato(integ.y(), integ.y() + m.dimensione());
    for (double& v : fineStato) v = std::max(v, 0.0);
    r.stato = {std::move(fineStato), m.forma()};
    return r;
}

}  // namespace depuris::simulazione
