#pragma once

// The plants and influents the simulation benchmarks run.

#include <cmath>
#include <fstream>
#include <sstream>
#include <vector>

#include "simulation/Simulazione.h"

namespace depuris::bench {

inline simulazione::Impianto impiantoBenchmark() {
    std::ifstream f(DEPURIS_IMPIANTO_BENCHMARK);
    std::stringstream s;
    s << f.rdbuf();
    return simulazione::leggiImpianto(s.str());
}

// 14 days every 15 minutes: the plant's influent with a daily flow wave
// (±40 %) and the loads following it half as much.
inline std::vector<simulazione::CampioneInfluente> influenteGiornaliero(const simulazione::Impianto& imp) {
    std::vector<simulazione::CampioneInfluente> serie;
    for (int k = 0; k <= 14 * 96; ++k) {
        const double t = k / 96.0, onda = std::sin(2 * M_PI * (t - 0.3));
        simulazione::CampioneInfluente c{t, imp.influente.Q * (1 + 0.4 * onda), imp.influente.c};
        for (double& v : c.c) v *= 1 + 0.2 * onda;
        serie.push_back(c);
    }
    return serie;
}

}  // namespace depuris::bench
