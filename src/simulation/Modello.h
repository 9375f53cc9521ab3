#pragma once

// The plant as a system dy/dt = f(t, y): the tanks' 13 components each, then,
// for the layered settler, each layer's suspended solids and its 7 solubles.
// The solver sees only this.

#include <vector>

#include "simulation/Asm1.h"
#include "simulation/Simulazione.h"

namespace depuris::simulazione {

// The solubles a settler layer carries.
inline constexpr std::array<int, 7> kSolubili = {SI, SS, SO, SNO, SNH, SND, SALK};
inline constexpr int kPerStrato = 1 + static_cast<int>(kSolubili.size());

// How sharply the layered settler's flux takes the smaller of two layers'
// fluxes (Modello.cpp): the width of the rounding, relative to the fluxes.
// The results are stated at the sharp one; the wider one makes the approach
// to them easy for settlers of many thin layers (docs/simulazione.md).
inline constexpr double kArrotondamentoEsatto = 1e-6;
inline constexpr double kArrotondamentoLargo = 1e-4;

class Modello {
public:
    explicit Modello(const Impianto& impianto, double arrotondamento = kArrotondamentoEsatto);

    int dimensione() const { return n_; }
    std::string forma() const;
    // A start for a plant never run: biomass present, every tank alike.
    std::vector<double> statoIniziale() const;
    // Holds the tanks at a dissolved-oxygen setpoint there.
    void imponiSetpoint(double* y) const;

    // The influent of the dynamics (empty: the plant's constant one).
    void usaInfluente(const std::vector<CampioneInfluente>* serie) { serie_ = serie; }

    void derivate(double t, const double* y, double* dy) const;
    // The steady-state equations: the derivatives, except that a tank held at
    // a setpoint has SO − od in its oxygen row.
    void residui(const double* y, double* f) const;

    Istantanea istantanea(double t, const double* y) const;

    // For each state, the states its derivative may depend on (a superset):
    // what lets the solver difference several columns of the Jacobian at once.
    std::vector<std::vector<int>> dipendenze() const;

private:
    struct Correnti;
    Influente influenteA(double t, double& temperatura) const;
    // The plant's conditions, or `altre` filled for another temperature.
    const CondizioniTemperatura& condizioni(double temperatura, CondizioniTemperatura& altre) const;
    Correnti correnti(double t, const double* y) const;
    void transportoVasche(const Correnti& q, const double* y, double* dy, std::vector<Concentrazioni>* ingresso) const;

    const Impianto& imp_;
    CondizioniTemperatura cond_;  // at the plant's temperature
    Stechiometria s_;
    int vasche_, strati_ = 0, n_;
    const SedimentatoreTakacs* tk_ = nullptr;
    const SedimentatoreIdeale* id_ = nullptr;
    const std::vector<CampioneInfluente>* serie_ = nullptr;
    double arrotondamento_;
};

}  // namespace depuris::simulazione
