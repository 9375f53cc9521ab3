#include "app/Avvio.h"

#include "core/Separatore.h"
#include "project/Registro.h"
#include "studies/ImpostazioniVerifica.h"
#include "windows/ManeggiaFiles.h"

namespace depuris {

void avviaProgramma(Stato& s, std::string cartellaProgramma, const std::string& programma) {
    leggiSeparatore(s);
    Finestra& nd = s.finestra(IdFinestra::frmProgND);
    s.cartellaProgramma = std::move(cartellaProgramma);
    registraTipoFile(s.cartellaProgramma, programma);
    const std::string predefinito = percorsoProgettoDefault(s);
    try {
        leggiProgetto(s, predefinito);
    } catch (const ErroreFile& e) {
        s.piattaforma.messaggio("Impossibile leggere il progetto di default \"" + predefinito + "\": " + e.motivo +
                                    ". Il programma parte con i valori iniziali dei campi.",
                                "Depuris", IconaMessaggio::nessuna);
    }
    nd["Text23"].impostaTesto(s.piattaforma.dataOdierna());
    // A new project: the check's values the user keeps for new projects.
    applicaPredefinitiUtente(s);
    // Changes are counted from the design the program starts with.
    segnaRegistrato(s);
}

}  // namespace depuris
