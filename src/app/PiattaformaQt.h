#pragma once

// The platform of the desktop program: Qt's message boxes and file dialogs,
// the user's locale, the desktop's default applications.

#include <QDate>
#include <QLocale>
#include <QStringList>

#include <mutex>
#include <string>

#include "core/Piattaforma.h"
#include "project/Impostazioni.h"

namespace depuris {

// The user's settings file where Qt's settings for "Depuris" have always
// been: $XDG_CONFIG_HOME/Depuris/Depuris.conf.
std::string percorsoImpostazioniUtente();

class PiattaformaQt : public Piattaforma {
public:
    explicit PiattaformaQt(std::string fileImpostazioni = percorsoImpostazioniUtente());

    void messaggio(const std::string& testo, const std::string& titolo, IconaMessaggio icona) override;
    std::optional<std::string> dialogoApri(const DialogoFile& d) override;
    std::optional<std::string> dialogoSalva(const DialogoFile& d) override;
    std::string dataOdierna() override;
    std::optional<std::string> separatoreDecimale() override;
    std::string separatoreMigliaia() override;
    bool apriDocumento(const std::string& percorso) override;
    std::string cartellaPersonale() override;
    std::string cartellaDocumenti() override;
    Risposta domanda(const std::string& testo, const std::string& titolo,
                     const std::vector<Risposta>& pulsanti) override;
    // In the user's settings file, read and written as every file is.
    std::optional<std::string> impostazione(const std::string& chiave) override;
    void salvaImpostazione(const std::string& chiave, const std::string& valore) override;
    // Why the settings could not be used, once (the start-up says it).
    std::optional<std::string> avvisoImpostazioni();

private:
    std::mutex impostazioniInUso_;
    FileImpostazioni impostazioni_;
};

// A date in the locale's short form with a four-digit year.
QString dataBreve(const QLocale& locale, const QDate& data);

// "Descrizione (*.drs)|*.drs|..." as Qt's name filters.
QStringList filtriQt(const std::string& filtro);

}  // namespace depuris
