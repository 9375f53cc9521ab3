#pragma once

// Shared fixtures: a fresh program state with a recording platform, under a
// chosen decimal separator, and helpers to type into fields.

#include <memory>
#include <string>

#include "core/Variabili.h"

namespace depuris::test {

struct Ambiente {
    explicit Ambiente(const std::string& separatore = ".");
    PiattaformaRegistrata piattaforma;
    std::unique_ptr<Stato> stato;
    Stato& s() { return *stato; }
};

// Path of a file kept beside the tests.
std::string datoTest(const std::string& relativo);

// Text with "." as decimal mark, turned to the state's separator.
std::string conSeparatore(const Stato& s, std::string testo);

// Loads the default project into a state (as the start-up does).
void caricaProgettoDefault(Stato& s);

}  // namespace depuris::test
