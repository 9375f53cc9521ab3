#include "simulation/Modello.h"

#include <algorithm>
#include <cmath>

namespace depuris::simulazione {

namespace {

constexpr std::array<int, 6> kParticolati = {XI, XS, XBH, XBA, XP, XND};

// The double-exponential settling velocity, m/d.
double velocitaSedimentazione(const SedimentatoreTakacs& s, double X, double Xmin) {
    const double v = s.v0 * (std::exp(-s.rh * (X - Xmin)) - std::exp(-s.rp * (X - Xmin)));
    return std::clamp(v, 0.0, s.v0max);
}

// min(a, b) rounded off over a relative width w (10⁻⁶ for the results).
// Below the feed every layer of a settled plant holds the same solids, exactly
// where the exact minimum switches branch; there Newton's method lost its way.
// The flux differs from the exact minimum by at most w/2 of itself and is
// still one flux per interface, so no mass is made or lost.
inline double minimoArrotondato(double a, double b, double w) {
    const double d = w * (std::abs(a) + std::abs(b)) + 1e-12;
    return 0.5 * (a + b - std::sqrt((a - b) * (a - b) + d * d));
}

}  // namespace

// Every flow at one moment, with the streams leaving the settler.
struct Modello::Correnti {
    Influente in;
    double T = 15;  // °C, of the whole plant
    double Qa = 0, Qr = 0, Qer = 0, Qw = 0;
    double Q1 = 0, Qf = 0, Qu = 0, Qover = 0, Qe = 0;
    Concentrazioni alimento{}, sfioro{}, fondo{};
    double massaVasche = 0;  // g SS
};

Modello::Modello(const Impianto& impianto, double arrotondamento)
    : imp_(impianto),
      cond_(condizioniATemperatura(impianto.parametri, impianto.theta, impianto.temperatura)),
      s_(stechiometria(cond_.p)),
      vasche_(static_cast<int>(impianto.vasche.size())),
      arrotondamento_(arrotondamento) {
    tk_ = std::get_if<SedimentatoreTakacs>(&imp_.sedimentatore);
    id_ = std::get_if<SedimentatoreIdeale>(&imp_.sedimentatore);
    if (tk_) strati_ = tk_->strati;
    n_ = vasche_ * kComponenti + strati_ * kPerStrato;
}

std::string Modello::forma() const {
    return std::to_string(vasche_) + (tk_ ? "-takacs-" + std::to_string(strati_) : std::string("-ideale"));
}

std::vector<double> Modello::statoIniziale() const {
    std::vector<double> y(n_);
    const Concentrazioni& in = imp_.influente.c;
    // A mixed liquor as municipal plants commonly hold it (some 3 kg SS/m³):
    // Newton often starts well from here, and the integration never far.
    const Concentrazioni vasca = {in[SI], 2, 1000, 60, 2200, 130, 400, 1, 6, 4, 1, 4, in[SALK]};
    for (int k = 0; k < vasche_; ++k) std::copy(vasca.begin(), vasca.end(), y.begin() + k * kComponenti);
    if (tk_) {
        const int f = strati_ - tk_->strato_alimentazione;
        for (int i = 0; i < strati_; ++i) {
            double* l = &y[vasche_ * kComponenti + i * kPerStrato];
            l[0] = i < f ? 30.0 : i + 1 < strati_ ? 400.0 : 6000.0;
            for (size_t s = 0; s < kSolubili.size(); ++s) l[1 + s] = vasca[kSolubili[s]];
        }
    }
    imponiSetpoint(y.data());
    return y;
}

void Modello::imponiSetpoint(double* y) const {
    for (int k = 0; k < vasche_; ++k)
        if (imp_.vasche[k].od) y[k * kComponenti + SO] = *imp_.vasche[k].od;
}

Influente Modello::influenteA(double t, double& temperatura) const {
    temperatura = imp_.temperatura;
    if (!serie_ || serie_->empty()) return imp_.influente;
    const auto& s = *serie_;
    auto dello = [&](const CampioneInfluente& c) {
        if (c.temperatura) temperatura = *c.temperatura;
        return Influente{c.Q, c.c};
    };
    if (t <= s.front().t) return dello(s.front());
    if (t >= s.back().t) return dello(s.back());
    auto dopo = std::upper_bound(s.begin(), s.end(), t, [](double x, const CampioneInfluente& c) { return x < c.t; });
    auto prima = dopo - 1;
    const double a = (t - prima->t) / (dopo->t - prima->t);
    Influente r;
    r.Q = prima->Q + a * (dopo->Q - prima->Q);
    for (int i = 0; i < kComponenti; ++i) r.c[i] = prima->c[i] + a * (dopo->c[i] - prima->c[i]);
    if (prima->temperatura && dopo->temperatura)
        temperatura = *prima->temperatura + a * (*dopo->temperatura - *prima->temperatura);
    return r;
}

// Every tank at the influent's temperature of the moment, as the benchmark's
// reference model has it unless told to mix the temperature like a soluble.
const CondizioniTemperatura& Modello::condizioni(double temperatura, CondizioniTemperatura& altre) const {
    if (temperatura == imp_.temperatura) return cond_;
    altre = condizioniATemperatura(imp_.parametri, imp_.theta, temperatura);
    return altre;
}

Modello::Correnti Modello::correnti(double t, const double* y) const {
    Correnti q;
    q.in = influenteA(t, q.T);
    std::copy_n(y + (vasche_ - 1) * kComponenti, kComponenti, q.alimento.begin());
    for (int k = 0; k < vasche_; ++k) {
        Concentrazioni c;
        std::copy_n(y + k * kComponenti, kComponenti, c.begin());
        q.massaVasche += imp_.vasche[k].volume * SST(c);
    }
    q.Qa = imp_.ricircolo_interno_da > 0 ? imp_.ricircolo_interno : 0.0;
    q.Qr = imp_.ricircolo_fanghi;
    q.Qer = imp_.ricircolo_effluente;
    q.Q1 = q.in.Q + q.Qa + q.Qr + q.Qer;
    q.Qf = q.Q1 - q.Qa;
    const double TSSf = SST(q.alimento);
    const double scarico = imp_.eta_fango ? q.massaVasche / *imp_.eta_fango : 0.0;  // g SS/d to remove

    if (tk_) {
        const double* alto = y + vasche_ * kComponenti;
        const double* basso = alto + (strati_ - 1) * kPerStrato;
        for (int k : kParticolati) {
            const double frazione = TSSf > 0 ? q.alimento[k] / TSSf : 0.0;
            q.sfioro[k] = frazione * alto[0];
            q.fondo[k] = frazione * basso[0];
        }
        for (size_t s = 0; s < kSolubili.size(); ++s) {
            q.sfioro[kSolubili[s]] = alto[1 + s];
            q.fondo[kSolubili[s]] = basso[1 + s];
        }
        if (imp_.spurgo) {
            q.Qw = *imp_.spurgo;
        } else {
            // Qw·Xu + (Qin − Qw)·Xe = scarico
            const double Xe = alto[0], Xu = basso[0];
            q.Qw = Xu > Xe ? (scarico - q.in.Q * Xe) / (Xu - Xe) : 0.0;
        }
    } else {
        const double fe = TSSf > id_->SST_effluente ? id_->SST_effluente / TSSf : 1.0;
        if (imp_.spurgo) {
            q.Qw = *imp_.spurgo;
        } else {
            // Qw·Xu + (Qin − Qw)·Xe = scarico with Qu·Xu = Qf·Xf − (Qf − Qu)·Xe: the
            // terms in Qw² cancel.
            const double Xe = fe * TSSf, F = q.Qf * TSSf;
            const double den = F - (q.Qf - q.in.Q) * Xe - scarico;
            q.Qw = den != 0 ? q.Qr * (scarico - q.in.Q * Xe) / den : 0.0;
        }
    }
    if (imp_.eta_fango) q.Qw = std::clamp(q.Qw, 0.0, 0.999 * q.in.Q);
    q.Qu = q.Qr + q.Qw;
    q.Qover = q.Qf - q.Qu;
    q.Qe = q.Qover - q.Qer;
    if (id_) {
        const double fe = TSSf > id_->SST_effluente ? id_->SST_effluente / TSSf : 1.0;
        const double fu = q.Qu > 0 ? (q.Qf - q.Qover * fe) / q.Qu : 0.0;
        q.sfioro = q.alimento;
        q.fondo = q.alimento;
        for (int k : kParticolati) {
            q.sfioro[k] = fe * q.alimento[k];
            q.fondo[k] = fu * q.alimento[k];
        }
    }
    return q;
}

void Modello::transportoVasche(const Correnti& q, const double* y, double* dy,
                               std::vector<Concentrazioni>* ingresso) const {
    // Tank 1 takes the influent and every recirculation; the internal one
    // leaves after tank `da`.
    Concentrazioni entra;
    for (int i = 0; i < kComponenti; ++i) {
        entra[i] = q.in.Q * q.in.c[i] + q.Qr * q.fondo[i] + q.Qer * q.sfioro[i];
        if (q.Qa > 0) entra[i] += q.Qa * y[(imp_.ricircolo_interno_da - 1) * kComponenti + i];
    }
    for (int k = 0; k < vasche_; ++k) {
        const double Qk = k < imp_.ricircolo_interno_da || imp_.ricircolo_interno_da == 0 ? q.Q1 : q.Q1 - q.Qa;
        if (k > 0)
            for (int i = 0; i < kComponenti; ++i) entra[i] = Qk * y[(k - 1) * kComponenti + i];
        if (ingresso) (*ingresso)[k] = entra;
        const Vasca& v = imp_.vasche[k];
        const double* c = y + k * kComponenti;
        for (int i = 0; i < kComponenti; ++i) dy[k * kComponenti + i] = (entra[i] - Qk * c[i]) / v.volume;
    }
}

void Modello::derivate(double t, const double* y, double* dy) const {
    const Correnti q = correnti(t, y);
    CondizioniTemperatura altre;
    const CondizioniTemperatura& cond = condizioni(q.T, altre);
    transportoVasche(q, y, dy, nullptr);
    for (int k = 0; k < vasche_; ++k) {
        Concentrazioni c, r;
        std::copy_n(y + k * kComponenti, kComponenti, c.begin());
        conversioni(s_, velocita(cond.p, c), r);
        double* d = dy + k * kComponenti;
        for (int i = 0; i < kComponenti; ++i) d[i] += r[i];
        const Vasca& v = imp_.vasche[k];
        if (v.kla) d[SO] += *v.kla * cond.fattoreKla * (cond.saturazione - c[SO]);
        if (v.od) d[SO] = 0;  // the aeration supplies whatever holds the setpoint
    }
    if (!tk_) return;

    const SedimentatoreTakacs& s = *tk_;
    const double* X = y + vasche_ * kComponenti;
    double* dX = dy + vasche_ * kComponenti;
    const int L = strati_, f = L - s.strato_alimentazione;  // counted here from the top
    const double h = s.altezza / L, vup = q.Qover / s.area, vdn = q.Qu / s.area;
    const double TSSf = SST(q.alimento), Xmin = s.fns * TSSf;
    auto x = [&](int i) { return X[i * kPerStrato]; };
    // Gravity flux from layer i into layer i + 1.
    double flusso[64];
    std::vector<double> flussoGrande;
    double* J = flusso;
    if (L > 64) {
        flussoGrande.resize(L);
        J = flussoGrande.data();
    }
    for (int i = 0; i + 1 < L; ++i) {
        const double qi = velocitaSedimentazione(s, x(i), Xmin) * x(i);
        const double qs = velocitaSedimentazione(s, x(i + 1), Xmin) * x(i + 1);
        // Above the feed the flux is limited by the layer below only where
        // that one holds more than the threshold.
        J[i] = (i < f && x(i + 1) <= s.Xt) ? qi : minimoArrotondato(qi, qs, arrotondamento_);
    }
    for (int i = 0; i < L; ++i) {
        double d = 0;
        if (i > 0) d += J[i - 1];
        if (i + 1 < L) d -= J[i];
        // Advection, then the same for each soluble.
        auto avvezione = [&](int campo, double alimento) {
            const double xi = X[i * kPerStrato + campo];
            if (i < f) return vup * (X[(i + 1) * kPerStrato + campo] - xi);
            if (i > f) return vdn * (X[(i - 1) * kPerStrato + campo] - xi);
            return q.Qf * alimento / s.area - (vup + vdn) * xi;
        };
        dX[i * kPerStrato] = (d + avvezione(0, TSSf)) / h;
        for (size_t k = 0; k < kSolubili.size(); ++k)
            dX[i * kPerStrato + 1 + k] = avvezione(1 + static_cast<int>(k), q.alimento[kSolubili[k]]) / h;
    }
}

void Modello::residui(const double* y, double* f) const {
    derivate(0.0, y, f);
    for (int k = 0; k < vasche_; ++k)
        if (imp_.vasche[k].od) f[k * kComponenti + SO] = y[k * kComponenti + SO] - *imp_.vasche[k].od;
}

Istantanea Modello::istantanea(double t, const double* y) const {
    const Correnti q = correnti(t, y);
    CondizioniTemperatura altre;
    const CondizioniTemperatura& cond = condizioni(q.T, altre);
    auto positive = [](Concentrazioni c) {
        for (double& v : c) v = std::max(v, 0.0);
        return c;
    };
    Istantanea r;
    std::vector<Concentrazioni> ingresso(vasche_);
    std::vector<double> trasporto(n_);
    transportoVasche(q, y, trasporto.data(), &ingresso);
    for (int k = 0; k < vasche_; ++k) {
        Concentrazioni c, conv;
        std::copy_n(y + k * kComponenti, kComponenti, c.begin());
        r.vasche.push_back(positive(c));
        const Vasca& v = imp_.vasche[k];
        if (v.kla) {
            r.ossigeno += v.volume * *v.kla * cond.fattoreKla * (cond.saturazione - c[SO]);
        } else {
            // What holds the setpoint: the oxygen the tank would lose without it.
            conversioni(s_, velocita(cond.p, c), conv);
            r.ossigeno -= v.volume * (trasporto[k * kComponenti + SO] + conv[SO]);
        }
    }
    r.ossigeno /= 1000.0;
    r.effluente = {q.Qe, positive(q.sfioro)};
    r.sottoflusso = {q.Qu, positive(q.fondo)};
    r.portate = {q.in.Q, q.Qa, q.Qr, q.Qer, q.Qw, q.Qe};
    const double uscita = q.Qw * SST(r.sottoflusso.c) + q.Qe * SST(r.effluente.c);
    r.eta_fango = uscita > 0 ? q.massaVasche / uscita : 0.0;
    r.fango_prodotto = q.Qw * SST(r.sottoflusso.c) / 1000.0;
    for (int i = 0; i < strati_; ++i) r.strati.push_back(std::max(y[vasche_ * kComponenti + i * kPerStrato], 0.0));
    return r;
}

std::vector<std::vector<int>> Modello::dipendenze() const {
    std::vector<std::vector<int>> d(n_);
    auto vasca = [](int k, int i) { return k * kComponenti + i; };
    const int base = vasche_ * kComponenti;
    auto strato = [&](int l, int campo) { return base + l * kPerStrato + campo; };
    const int ultima = vasche_ - 1;
    // What the streams leaving the settler depend on: the last tank (the
    // proportions of the particulates fed, and the ideal settler's split) and
    // the top and bottom layers.
    std::vector<int> uscite;
    for (int i = 0; i < kComponenti; ++i) uscite.push_back(vasca(ultima, i));
    if (tk_)
        for (int l : {0, strati_ - 1})
            for (int c = 0; c < kPerStrato; ++c) uscite.push_back(strato(l, c));
    // A held sludge age makes the wastage flow depend on every tank's solids.
    std::vector<int> spurgo;
    if (imp_.eta_fango) {
        for (int k = 0; k < vasche_; ++k)
            for (int i : {XI, XS, XBH, XBA, XP}) spurgo.push_back(vasca(k, i));
        spurgo.insert(spurgo.end(), uscite.begin(), uscite.end());
    }
    for (int k = 0; k < vasche_; ++k) {
        for (int i = 0; i < kComponenti; ++i) {
            auto& r = d[vasca(k, i)];
            for (int j = 0; j < kComponenti; ++j) r.push_back(vasca(k, j));  // the reactions
            if (k > 0) r.push_back(vasca(k - 1, i));
            if (k == 0) {
                if (imp_.ricircolo_interno_da > 0) r.push_back(vasca(imp_.ricircolo_interno_da - 1, i));
                r.insert(r.end(), uscite.begin(), uscite.end());
                r.insert(r.end(), spurgo.begin(), spurgo.end());
            }
        }
    }
    for (int l = 0; l < strati_; ++l) {
        for (int c = 0; c < kPerStrato; ++c) {
            auto& r = d[strato(l, c)];
            for (int v = std::max(0, l - 1); v <= std::min(strati_ - 1, l + 1); ++v) r.push_back(strato(v, c));
            if (c == 0) {
                // Settling fluxes of the neighbours' neighbours, and the
                // minimum concentration set by the solids fed.
                for (int v = std::max(0, l - 2); v <= std::min(strati_ - 1, l + 2); ++v) r.push_back(strato(v, 0));
                for (int i = 0; i < kComponenti; ++i) r.push_back(vasca(ultima, i));
            } else {
                r.push_back(vasca(ultima, kSolubili[c - 1]));
            }
            r.insert(r.end(), spurgo.begin(), spurgo.end());
        }
    }
    for (auto& r : d) {
        std::sort(r.begin(), r.end());
        r.erase(std::unique(r.begin(), r.end()), r.end());
    }
    return d;
}

}  // namespace depuris::simulazione
