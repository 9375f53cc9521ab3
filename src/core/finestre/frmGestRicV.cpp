// Recirculation window of the Vismara sizing.

#include "core/ProgDepuris.h"
#include "core/finestre/Finestre.h"
#include "core/finestre/RicircoliND.h"
#include "methods/Vismara.h"

namespace depuris {

void costruisci_frmGestRicV(Stato& s, Finestra& f) {
    aggiungiControlliRicircolo(f);

    const struct {
        const char* nome;
        bool controlloBOD, effluenteCalcolato;
    } opzioni[] = {
        {"Option1", true, false},
        {"Option2", false, false},
        {"Option3", true, true},
        {"Option4", false, true},
    };
    for (const auto& o : opzioni) {
        f[o.nome].suClic = [&s, &f, o] {
            s.v.VisEffRecCalc = o.effluenteCalcolato;
            s.v.VisBODControl = o.controlloBOD;
            coloraPannelli(f, o.controlloBOD);
            silenzioso([&] { ricircoloVismara(s); });
        };
    }
    for (const char* c : {"Text2", "Text3", "Text4", "Text5", "Text7", "Text8", "Text9", "Text10"}) {
        f[c].suCambio = [&s, &f, c] {
            silenzioso([&] {
                if (f[c].testo().empty()) f[c].impostaTesto("0");
                if (s.numerico(f[c].testo())) ricircoloVismara(s);
            });
        };
    }
    f["Text11"].suCambio = [&s, &f] {
        silenzioso([&] { controllaBODfisso(s, f, [&s] { ricircoloVismara(s); }); });
    };
    for (const char* c : {"Text2", "Text9"}) {
        const char* solidi = std::string_view(c) == "Text2" ? "Text7" : "Text10";
        f[c].suClic = [&s, &f, solidi] {
            s.v.VisQr2Fixed = true;
            f[solidi].impostaSfondo(colori::azzurro);
        };
        f[solidi].suClic = [&s, &f, solidi] {
            s.v.VisQr2Fixed = false;
            f[solidi].impostaSfondo(colori::sfondoFinestra);
        };
    }
    f["Command4"].suClic = [&s] { s.chiudi(IdFinestra::frmGestRicV); };
}

}  // namespace depuris
