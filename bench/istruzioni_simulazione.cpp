// Instruction counts of the simulation, run under callgrind:
//   istruzioni_simulazione derivate N     N right-hand sides of the benchmark plant
//   istruzioni_simulazione stazionario    its steady state from nothing
//   istruzioni_simulazione vicino         from a nearby converged state (counts both)
//   istruzioni_simulazione dinamica       14 days of dynamics (counts the steady state too)

#include <cstdlib>
#include <iostream>
#include <string>

#include "Simulazione.h"
#include "simulation/Modello.h"

using namespace depuris::simulazione;

int main(int argc, char** argv) {
    const std::string cosa = argc > 1 ? argv[1] : "stazionario";
    const Impianto imp = depuris::bench::impiantoBenchmark();
    if (cosa == "derivate") {
        const int n = argc > 2 ? std::atoi(argv[2]) : 0;
        const Modello m(imp);
        std::vector<double> y = m.statoIniziale(), dy(m.dimensione());
        double somma = 0;
        for (int i = 0; i < n; ++i) {
            m.derivate(0, y.data(), dy.data());
            somma += dy[0];
            y[0] += 1e-12;
        }
        std::cout << somma << '\n';
        return 0;
    }
    const RisultatoStazionario r = statoStazionario(imp);
    if (cosa == "vicino") {
        Impianto m = imp;
        m.vasche[4].kla = 90;
        std::cout << statoStazionario(m, &r.stato).effluente.c[SNH] << '\n';
    } else if (cosa == "dinamica") {
        OpzioniDinamica o;
        o.giorni = 14;
        std::cout << simulaDinamica(imp, r.stato, depuris::bench::influenteGiornaliero(imp), o).media_effluente.c[SNH]
                  << '\n';
    }
    std::cout << r.effluente.c[SNH] << '\n';
    return 0;
}
