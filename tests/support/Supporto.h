#pragma once

// Shared fixtures: a fresh program state with a recording platform, under a
// chosen decimal separator, and helpers to type into fields.

#include <memory>
#include <ostream>
#include <optional>
#include <string>
#include <vector>

#include "core/Variabili.h"

namespace depuris {
// A line of a project's block as a failing test prints it.
inline std::ostream& operator<<(std::ostream& o, const VoceBlocco& v) { return o << v.chiave << "=" << v.valore; }
}  // namespace depuris

namespace depuris::test {

struct Ambiente {
    explicit Ambiente(const std::string& separatore = ".");
    PiattaformaRegistrata piattaforma;
    std::unique_ptr<Stato> stato;
    Stato& s() { return *stato; }
};

// Path of a file kept beside the tests.
std::string datoTest(const std::string& relativo);

// The bytes of a file (empty when it cannot be read).
std::string contenutoFile(const std::string& percorso);

// Text with "." as decimal mark, turned to the state's separator.
std::string conSeparatore(const Stato& s, std::string testo);

// Loads the default project into a state (as the start-up does).
void caricaProgettoDefault(Stato& s);

// Everything a desktop binding could see of a state: every window with its
// controls' texts and properties (but the window left out), the flags, the
// recalculation counters, the working values and the project record.
struct Fotografia {
    std::vector<std::string> voci;
    ValoriLavoro v;
    RecordProgetto record;
    friend bool operator==(const Fotografia&, const Fotografia&) = default;
};
Fotografia fotografa(const Stato& s, std::optional<IdFinestra> tranne = std::nullopt);

}  // namespace depuris::test

namespace depuris::test {

// A realistic nitrification-denitrification design, typed into the windows
// without recalculating, then recalculated once: Qd 2400 m³/d (Qmg 100 m³/h),
// KpQ 1.5, BOD 250 -> 25, TKN 45 -> 8, NO3 2 -> 12, P 8 -> 2, SS 20 mg/l,
// T 15 °C, X 3.5 kg/m³, OD 2 mg/l, Xr 7 kg/m³, empirical sludge production,
// nitrate control with the mixed liquor computed in both recirculation windows.
void progettoProva(Stato& s);

// The Vismara worked case on top of progettoProva: BOD 200, TKN 40 -> 5,
// NO3 10 mg/l, no effluent solids, X 4 kg/m³, recalculated once. Its Vismara
// volumes are VD 214.10 and Vn 956.47 m³.
void casoRisoltoVismara(Stato& s);

// Writes fields of a window as typed text, with recalculation blocked.
void scriviBloccato(Stato& s, IdFinestra id, std::initializer_list<std::pair<const char*, const char*>> campi);

}  // namespace depuris::test
