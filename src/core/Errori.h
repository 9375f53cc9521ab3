#pragma once

#include <stdexcept>
#include <string>

namespace depuris {

// Every failure that a handler absorbs silently derives from Errore, so a
// handler can end "on any error" with a single catch.
struct Errore : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// A field text that the regional conversion rejects.
struct ErroreConversione : Errore {
    explicit ErroreConversione(const std::string& testo)
        : Errore("testo non numerico: \"" + testo + "\""), testo(testo) {}
    std::string testo;
};

// Division by zero, overflow or an invalid operation inside a computation.
struct ErroreAritmetico : Errore {
    using Errore::Errore;
};

// Runs a handler body, absorbing every failure silently.
template <class F>
void silenzioso(F&& corpo) {
    try {
        corpo();
    } catch (const Errore&) {
    }
}

}  // namespace depuris
