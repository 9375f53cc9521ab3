// Recirculation window of the carbon-only scheme.

#include "core/Errori.h"
#include "windows/Finestre.h"
#include "methods/Bonomo.h"

namespace depuris {

void costruisci_frmGestRicBODB(Stato& s, Finestra& f) {
    f.impostaDidascalia("Gestione ricircoli – rimozione del carbonio");
    f.impostaSfondo(colori::azzurro);
    campoNumerico(f, "Text4", "Portata di ricircolo della miscela aerata", "m³/h");
    campoNumerico(f, "Text3", "Portata di ricircolo dell'effluente", "m³/h");
    campoNumerico(f, "Text2", "Portata di ricircolo dei fanghi", "m³/h");
    campoRisultato(f, "Text1", colori::verdeChiaro, "Portata di ricircolo complessiva", "m³/h");
    campoNumerico(f, "Text7", "kg SS/m³ nel ricircolo fanghi");
    campoNumerico(f, "Text11", "Concentrazione massima di BOD ammessa in ingresso al biologico", "mg/l");
    campoRisultato(f, "difattobodb", colori::azzurro, "Concentrazione di BOD effettiva in ingresso al biologico",
                   "mg/l");
    Controllo& avvisi = f.aggiungi("avvisi", TipoControllo::testo);
    avvisi.impostaBloccato(true);
    avvisi.impostaSfondo(colori::azzurro);
    pulsante(f, "Command4", "OK");

    f["Text2"].suClic = [&s, &f] {
        s.v.ricBODDatoQr2 = true;
        f["Text7"].impostaSfondo(colori::azzurro);
    };
    f["Text7"].suClic = [&s, &f] {
        s.v.ricBODDatoQr2 = false;
        f["Text7"].impostaSfondo(colori::sfondoFinestra);
    };
    f["Text3"].suClic = [&s] { s.v.ricBODDatoEff = true; };
    f["Text4"].suClic = [&s] { s.v.ricBODDatoEff = false; };

    for (const char* c : {"Text2", "Text3", "Text4"}) {
        f[c].suCambio = [&s, &f, c] {
            silenzioso([&] {
                if (f[c].testo().empty()) f[c].impostaTesto("0");
                if (!s.numerico(f[c].testo())) return;
                if (!s.rinviaCalcolo) ricircoloBOD(s);
            });
        };
    }
    f["Text7"].suCambio = [&s, &f] {
        silenzioso([&] {
            if (f["Text7"].testo().empty()) f["Text7"].impostaTesto("0");
            if (!s.numerico(f["Text7"].testo())) return;
            // The design window's field recalculates the scheme, which refills this window.
            s.scrivi(IdFinestra::frmProgBOD, "XrBOD", s.testoPred(s.cn(f["Text7"].testo())));
        });
    };
    f["Text11"].suCambio = [&s, &f] {
        silenzioso([&] {
            Controllo& campo = f["Text11"];
            if (campo.testo().empty()) campo.impostaTesto("0");
            if (s.cn(campo.testo()) < s.v.BODout) {
                campo.impostaSfondo(colori::rosso);
                f["avvisi"].impostaTesto(
                    "IL VALORE DI BOD IMPOSTO E' INFERIORE A QUELLO DELL'EFFLUENTE; E' IMPOSSIBILE DARE UN RISULTATO");
                f["avvisi"].impostaSfondo(colori::rosso);
                return;
            }
            f["avvisi"].impostaTesto("");
            f["avvisi"].impostaSfondo(colori::azzurro);
            campo.impostaSfondo(colori::sfondoFinestra);
            if (!s.numerico(campo.testo())) return;
            if (!s.rinviaCalcolo) ricircoloBOD(s);
        });
    };
    f["Command4"].suClic = [&s] { s.chiudi(IdFinestra::frmGestRicBODB); };
}

}  // namespace depuris
