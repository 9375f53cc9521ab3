#pragma once

// The air flow the blowers must give for an oxygen demand, as the air-flow
// calculator computes it.

namespace depuris {

// NaCl salinity (mg/l) of the chlorides (mg Cl⁻/l): their ratio of molar masses.
double salinitaDaCloruri(double cloruri);

// The air flow in m³/h for `ossigeno` kg O₂/d at T °C with OD mg/l in the
// tank: the oxygen per hour over what a cubic metre of air (0.28 kg O₂)
// transfers, times the liquid's α, the saturation deficit at the plant's
// altitude and salinity against 9.17 mg/l of clean water at 20 °C, 1.024^(T−20)
// and the efficiency of the aeration. Throws ErroreAritmetico where it
// cannot be computed.
double portataAriaRichiesta(double ossigeno, double T, double OD, double alfa, double salinita, double quota,
                            double rendimento);

}  // namespace depuris
