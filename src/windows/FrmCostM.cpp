// Note on the Masotti method.

#include "windows/Finestre.h"
#include "windows/TestiAiuto.h"

namespace depuris {

void costruisci_FrmCostM(Stato& s, Finestra& f) {
    f.impostaDidascalia("Metodo Masotti");
    Controllo& nota = f.aggiungi("Text1", TipoControllo::testo, notaMasotti());
    nota.multiriga = true;
    nota.impostaBloccato(true);
    Controllo& ok = pulsante(f, "Command1", "OK");
    ok.predefinito = true;
    ok.suClic = [&s] { s.nascondi(IdFinestra::FrmCostM); };
}

}  // namespace depuris
