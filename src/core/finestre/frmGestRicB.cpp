// Recirculation window of the Bonomo nitrification-denitrification sizing.

#include "core/ProgDepuris.h"
#include "core/finestre/Finestre.h"
#include "core/finestre/RicircoliND.h"
#include "methods/Bonomo.h"

namespace depuris {

void costruisci_frmGestRicB(Stato& s, Finestra& f) {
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
            s.v.BonBODControl = o.controlloBOD;
            s.v.BonEffRecCalc = o.effluenteCalcolato;
            coloraPannelli(f, o.controlloBOD);
            silenzioso([&] { ricircoloBonomo(s); });
        };
    }
    for (const char* c : {"Text2", "Text3", "Text4", "Text5", "Text7", "Text8", "Text9", "Text10"}) {
        const bool fango = std::string_view(c) == "Text2" || std::string_view(c) == "Text9";
        f[c].suCambio = [&s, &f, c, fango] {
            silenzioso([&] {
                if (f[c].testo().empty()) f[c].impostaTesto("0");
                if (!s.numerico(f[c].testo())) return;
                if (fango) s.v.Qr2 = s.cn(f[c].testo());
                ricircoloBonomo(s);
            });
        };
    }
    f["Text11"].suCambio = [&s, &f] {
        silenzioso([&] { controllaBODfisso(s, f, [&s] { ricircoloBonomo(s); }); });
    };
    for (const char* c : {"Text2", "Text9"}) {
        const char* solidi = std::string_view(c) == "Text2" ? "Text7" : "Text10";
        f[c].suClic = [&s, &f, solidi] {
            s.v.BonQr2Fixed = true;
            f[solidi].impostaSfondo(colori::azzurro);
        };
        f[solidi].suClic = [&s, &f, solidi] {
            s.v.BonQr2Fixed = false;
            f[solidi].impostaSfondo(colori::sfondoFinestra);
        };
    }
    f["Command4"].suClic = [&s] { s.chiudi(IdFinestra::frmGestRicB); };
}

}  // namespace depuris
