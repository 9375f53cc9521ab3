// Choice of the sludge-production method of the Bonomo sizing.

#include "recalculation/ProgDepuris.h"
#include "windows/Finestre.h"

namespace depuris {

namespace {
constexpr const char* kEmpirico = "metodo empirico";
constexpr const char* kSolidiBio = "metodo solidi biologici";

void mostraSolidi(Finestra& f, bool visibile) {
    f["Text1"].impostaVisibile(visibile);
    f["Label2"].impostaVisibile(visibile);
}

void cambioMetodo(Stato& s, Finestra& f) {
    auto& v = s.v;
    const std::string& t = f["Combo1"].testo();
    if (t == kEmpirico) {
        v.fangoEmpirico = true;
        v.fangoSolidiBio = v.fangoUtente = false;
        mostraSolidi(f, false);
    } else if (t == kSolidiBio) {
        v.fangoSolidiBio = true;
        v.fangoEmpirico = v.fangoUtente = false;
        mostraSolidi(f, true);
    } else {
        if (!s.numerico(t)) return;
        v.Pfango = s.cn(t);
        v.fangoUtente = true;
        v.fangoEmpirico = v.fangoSolidiBio = false;
        mostraSolidi(f, false);
    }
    ricalcolaND(s);
}
}  // namespace

void costruisci_frmFangoB(Stato& s, Finestra& f) {
    f.impostaDidascalia("Calcolo della produzione di fango");
    f.impostaSfondo(colori::azzurro);
    etichetta(f, "Label1",
              "Scegliere il metodo di calcolo per la produzione di fango del sistema, oppure inserire un valore    "
              "      (in kg/d)");
    Controllo& combo = f.aggiungi("Combo1", TipoControllo::combo);
    combo.elenco = {kEmpirico, kSolidiBio};
    Controllo& et = etichetta(f, "Label2", "Solidi Sospesi NON VOLATILI nell'influente (mg/l)");
    et.impostaGrassetto(true);
    Controllo& ssnv = f.aggiungi("Text1", TipoControllo::testo);
    ssnv.allineatoDestra = true;
    ssnv.etichetta = et.testo();
    mostraSolidi(f, false);
    pulsante(f, "Command1", "I&nformazioni sui metodi");
    pulsante(f, "Command2", "&OK").predefinito = true;

    combo.suCambio = [&s, &f] { silenzioso([&] { cambioMetodo(s, f); }); };
    combo.suClic = combo.suCambio;
    ssnv.suCambio = [&s, &f] {
        if (s.numerico(f["Text1"].testo())) ricalcolaNDSilenzioso(s);
    };
    f["Command1"].suClic = [&s] { s.mostra(IdFinestra::frmCostB); };
    f["Command2"].suClic = [&s] { s.chiudi(IdFinestra::frmFangoB); };

    f.suCaricamento = [&s, &f] {
        const auto& v = s.v;
        f["Text1"].impostaTesto(s.fmt(v.SSNVin, "##0.0"));
        // Putting the method into the list counts as a choice: a user value
        // comes back as a whole number and the design is recalculated.
        std::string metodo = kEmpirico;
        if (v.fangoUtente)
            metodo = s.fmt(v.Pfango, "##00");
        else if (v.fangoSolidiBio)
            metodo = kSolidiBio;
        f["Combo1"].impostaTesto(metodo);
    };
}

}  // namespace depuris
