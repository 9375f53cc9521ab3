#pragma once

// The warning boxes and the process checks that fill them. Checks only
// report: they never change an input or a result.

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "core/Variabili.h"

namespace depuris {

enum class Soglia { sopra, sotto };

// Appends a message to a warning box and colours the box.
void aggiungiAvviso(Controllo& box, const std::string& messaggio, Colore colore);

// A warning message in up to three pieces, joined only when it is shown.
class Messaggio {
public:
    Messaggio(const char* testo) : parti_{testo} {}         // NOLINT: a message is written as text
    Messaggio(const std::string& testo) : parti_{testo} {}  // NOLINT
    Messaggio(std::string_view a, std::string_view b, std::string_view c) : parti_{a, b, c} {}
    std::string testo() const;

private:
    std::array<std::string_view, 3> parti_;
};

// One threshold check (strict comparison): on failure the message goes to the
// box and the field takes the failure colour, otherwise the field takes the
// pass colour and the box is left as it is.
void controllaSoglia(double valore, double soglia, Soglia modo, Controllo& box, Controllo& campo,
                     const Messaggio& messaggio, Colore coloreBox, Colore coloreFallito, Colore colorePassato);

// Whom a message of a design window's warning box concerns: the design as a
// whole (phosphorus, oxygen, the effluent) or one method of the scheme.
enum class AutoreAvviso { progetto, bonomo, vismara };

// A warning box's text as its messages, in their order, each without the
// blank that closes it. A text the checks did not write is one message.
std::vector<std::string> messaggiAvvisi(std::string_view box);
// Whom a message of a design window's box concerns.
AutoreAvviso autoreAvviso(std::string_view messaggio);

// The text placed in the effective-effluent messages when effluent solids are set.
std::string ssSuffix(double SSout);

// The legal discharge-limit presets: BOD, TKN, NO3 (mg/l) and their menu entries.
struct LimiteScarico {
    const char* voce;
    double BOD, TKN, NO3;
};
inline constexpr std::array<LimiteScarico, 3> kLimitiScarico = {{
    {"urbs", 25, 15, 20},
    {"supf", 40, 15, 20},
    {"fogn", 250, 30, 30},
}};

// Checks of the nitrification-denitrification design window.
void avvisiEffluenteND(Stato& s);
void avvisoFangoEmpirico(Stato& s);
// The volatile-solids share of the Vismara tab given as a percentage.
void avvisoFrazioneSSV(Stato& s);
// Checks of the carbon-only design window.
void avvisiBOD(Stato& s);
// Checks of a nitrification-denitrification recirculation window (the five
// rows of the active panel, then the return-sludge check). Absorbs its own errors.
void avvisiRicircolo(Stato& s, Finestra& r, bool pannelloAlto, bool fangoCorto);

}  // namespace depuris
