#pragma once

// The platform of the program run without a desktop: messages go to the
// standard error, the locale's settings come from the environment.

#include "core/Piattaforma.h"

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
};

// The folder of the running program, without a trailing separator.
std::string cartellaDelProgramma(const char* argv0);

}  // namespace depuris
