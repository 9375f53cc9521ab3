#include "methods/RicircoliND.h"

#include <string_view>

#include "core/Campi.h"
#include "core/Errori.h"
#include "windows/Finestre.h"

namespace depuris {

namespace {

void aggiungiControlliRicircolo(Finestra& f) {
    f.impostaDidascalia("Gestione ricircoli");
    f.impostaSfondo(colori::azzurro);
    etichetta(f, "LabelAlto", "Stima dei ricircoli basata sul controllo del BOD in ingresso");
    etichetta(f, "LabelBasso", "Stima dei ricircoli basata sul controllo dei nitrati in uscita");
    const char* miscela = "Portata di ricircolo della miscela aerata";
    const char* effluente = "Portata di ricircolo dell'effluente";
    const char* fanghi = "Portata di ricircolo dei fanghi";
    const char* totale = "Portata di ricircolo complessiva";
    const char* solidi = "kg SS/m³ nel ricircolo fanghi";
    campoNumerico(f, "Text4", miscela, "m³/h");
    campoNumerico(f, "Text3", effluente, "m³/h");
    campoNumerico(f, "Text2", fanghi, "m³/h");
    campoRisultato(f, "Text1", colori::verdeChiaro, totale, "m³/h");
    campoRisultato(f, "Text14", colori::verdeChiaro, "NO3 in uscita", "mg/l");
    campoNumerico(f, "Text7", solidi);
    campoNumerico(f, "Text11", "BOD in ingresso al biologico", "mg/l");
    campoNumerico(f, "Text5", miscela, "m³/h");
    campoNumerico(f, "Text8", effluente, "m³/h");
    campoNumerico(f, "Text9", fanghi, "m³/h");
    campoRisultato(f, "Text6", colori::verdeChiaro, totale, "m³/h");
    campoRisultato(f, "Text13", colori::verdeChiaro, "BOD in ingresso", "mg/l");
    campoNumerico(f, "Text10", solidi);
    campoRisultato(f, "Text12", colori::azzurro, "NO3 disciolto in effluente", "mg/l");
    const struct {
        const char* nome;
        const char* testo;
    } opzioni[] = {
        {"Option1", "Calcola il ricircolo della miscela aerata"},
        {"Option3", "Calcola il ricircolo dell'effluente"},
        {"Option2", "Calcola il ricircolo della miscela aerata"},
        {"Option4", "Calcola il ricircolo dell'effluente"},
    };
    for (const auto& o : opzioni) f.aggiungi(o.nome, TipoControllo::opzione, o.testo).impostaGruppo("modo");
    Controllo& avvisi = f.aggiungi("avvisi", TipoControllo::testo);
    avvisi.multiriga = true;
    avvisi.impostaBloccato(true);
    avvisi.impostaSfondo(colori::azzurro);
    pulsante(f, "Command4", "OK");
}

}  // namespace

void costruisciFinestraRicircolo(Stato& s, Finestra& f, const StatoRicircoloND& m) {
    aggiungiControlliRicircolo(f);
    // Two of them may be open at once: the caption names the method.
    f.impostaDidascalia(m.finestra == IdFinestra::frmGestRicB ? "Gestione ricircoli – Bonomo"
                                                              : "Gestione ricircoli – Vismara");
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
        f[o.nome].suClic = [&s, &f, &m, o] {
            s.v.*m.controlloBOD = o.controlloBOD;
            s.v.*m.effluenteCalcolato = o.effluenteCalcolato;
            coloraPannelli(f, o.controlloBOD);
            silenzioso([&] { m.split(s); });
        };
    }
    for (const char* c : {"Text2", "Text3", "Text4", "Text5", "Text7", "Text8", "Text9", "Text10"}) {
        const bool fango = m.memorizzaQr2 && (std::string_view(c) == "Text2" || std::string_view(c) == "Text9");
        Controllo& campo = f[c];
        campo.suCambio = [&s, &m, &campo, fango] {
            silenzioso([&] {
                if (campo.testo().empty()) campo.impostaTesto("0");
                if (!s.numerico(campo.testo())) return;
                if (fango) s.v.*m.Qr2 = s.cn(campo);
                m.split(s);
            });
        };
    }
    f["Text11"].suCambio = [&s, &f, &m] { silenzioso([&] { controllaBODfisso(s, f, [&s, &m] { m.split(s); }); }); };
    for (const char* c : {"Text2", "Text9"}) {
        const char* solidi = std::string_view(c) == "Text2" ? "Text7" : "Text10";
        f[c].suClic = [&s, &f, &m, solidi] {
            s.v.*m.Qr2Fisso = true;
            f[solidi].impostaSfondo(colori::azzurro);
        };
        f[solidi].suClic = [&s, &f, &m, solidi] {
            s.v.*m.Qr2Fisso = false;
            f[solidi].impostaSfondo(colori::sfondoFinestra);
        };
    }
    f["Command4"].suClic = [&s, &m] { s.chiudi(m.finestra); };
    // The keyboard starts in the panel of the mode in use.
    f.fuocoIniziale = [&f] {
        for (const char* o : {"Option1", "Option2", "Option3", "Option4"})
            if (f[o].selezionato()) return std::string(o);
        return std::string();
    };
}

}  // namespace depuris
