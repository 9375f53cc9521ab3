#pragma once

// The platform of the program run without a desktop: messages go to the
// standard error, the locale's settings come from the environment.

#include <optional>
#include <string>

#include "core/Piattaforma.h"
#include "core/Variabili.h"

namespace depuris {

class PiattaformaTerminale : public Piattaforma {
public:
    void messaggio(const std::string& testo, const std::string& titolo, IconaMessaggio icona) override;
    std::optional<std::string> dialogoApri(const DialogoFile&) override { return std::nullopt; }
    std::optional<std::string> dialogoSalva(const DialogoFile&) override { return std::nullopt; }
    std::string dataOdierna() override;
    std::optional<std::string> separatoreDecimale() override;
    std::string separatoreMigliaia() override;
    // Without a desktop nothing is opened: the caller says where the file is.
    bool apriDocumento(const std::string&) override { return false; }
    // $HOME, else the account's.
    std::string cartellaPersonale() override;
};

// The folder of the running program, without a trailing separator.
std::string cartellaDelProgramma(const char* argv0);

// The settings a design from the terminal starts with: the decimal mark
// asked for ("." or ","), or else the locale's; the program folder.
void preparaStatoTerminale(Stato& s, const std::optional<std::string>& separatore, const char* argv0);

// Reads a project into the state: 0, or the exit status of a refusal, with
// one line on the standard error: 1 for a file that cannot be read, 2 for
// one that is no project.
int leggiProgettoTerminale(Stato& s, const std::string& percorso);

}  // namespace depuris
