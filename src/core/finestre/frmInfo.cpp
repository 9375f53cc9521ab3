// Notes on the design, saved with the project.

#include "core/finestre/Finestre.h"

namespace depuris {

void costruisci_frmInfo(Stato& s, Finestra& f) {
    f.impostaDidascalia("Note sull'elaborazione");
    Controllo& note = f.aggiungi("Text1", TipoControllo::testo);
    note.multiriga = true;
    note.lunghezzaMassima = 400;
    pulsante(f, "Command1", "Registra").suClic = [&s, &f] {
        s.noteAggiuntive = f["Text1"].testo();
        f.nascondi();
    };
    // Created anew after its close box: unsaved typing is discarded.
    f.suCaricamento = [&s, &f] { f["Text1"].impostaTesto(s.noteAggiuntive); };
}

}  // namespace depuris
