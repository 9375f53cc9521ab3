#include "core/Separatore.h"

namespace depuris {

void leggiSeparatore(Stato& s) {
    auto sep = s.piattaforma.separatoreDecimale();
    if (!sep) {
        s.piattaforma.messaggio(
            "Impossibile leggere il separatore decimale: le impostazioni internazionali dell'utente non ne indicano "
            "alcuno; possibili errori nella gestione del separatore decimale",
            "Depuris", IconaMessaggio::nessuna);
        s.reg.decimale = std::string(kSeparatoreErrore);
    } else {
        s.reg.decimale = *sep;
    }
    s.reg.migliaia = s.piattaforma.separatoreMigliaia();
}

bool filtroTasto(Stato& s, const Finestra& f, const Controllo* focus, char32_t carattere) {
    switch (f.id()) {
        case IdFinestra::frmInfo:
        case IdFinestra::OpStampa:
        case IdFinestra::frmIntestazione:
        case IdFinestra::FrmCostM: return true;
        case IdFinestra::frmProgND:
        case IdFinestra::frmProgBOD: {
            // The plant name may hold either mark: the test applies only where
            // the focused text differs from the plant name.
            const char* nomeImpianto = f.id() == IdFinestra::frmProgND ? "Text32" : "Text5";
            if (focus != nullptr && focus->testo() == f[nomeImpianto].testo()) return true;
            break;
        }
        default: break;
    }
    if (s.reg.decimale == "," && carattere == U'.') {
        s.piattaforma.messaggio("Utilizzare la virgola (,) e non il punto (.) come separatore dei decimali", "Depuris",
                                IconaMessaggio::nessuna);
        return false;
    }
    if (s.reg.decimale == "." && carattere == U',') {
        s.piattaforma.messaggio("Utilizzare il punto (.) e non la virgola (,) come separatore dei decimali", "Depuris",
                                IconaMessaggio::nessuna);
        return false;
    }
    return true;
}

}  // namespace depuris
