#include "core/finestre/RicircoliND.h"

#include "core/ProgDepuris.h"
#include "core/finestre/Finestre.h"

namespace depuris {

void aggiungiControlliRicircolo(Finestra& f) {
    f.impostaDidascalia("Gestione ricircoli");
    f.impostaSfondo(colori::azzurro);
    etichetta(f, "LabelAlto", "Stima dei ricircoli basata sul controllo del BOD in ingresso");
    etichetta(f, "LabelBasso", "Stima dei ricircoli basata sul controllo dei nitrati in uscita");
    const char* miscela = "Portata di ricircolo della miscela aerata";
    const char* effluente = "Portata di ricircolo dell'effluente";
    const char* fanghi = "Portata di ricircolo dei fanghi";
    const char* totale = "Portata di ricircolo complessiva";
    const char* solidi = "Kg SS/m³ nel ricircolo fanghi";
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

void coloraPannelli(Finestra& f, bool alto) {
    auto colora = [&f](std::initializer_list<const char*> campi, Colore sfondo, Colore testo) {
        for (const char* c : campi) {
            f[c].impostaSfondo(sfondo);
            f[c].impostaColoreTesto(testo);
        }
    };
    if (alto) {
        colora({"Text5", "Text6", "Text8", "Text9", "Text10", "Text12", "Text13"}, colori::azzurro,
               colori::testoDidascaliaInattiva);
        colora({"Text4", "Text3", "Text2", "Text7", "Text11"}, colori::sfondoFinestra, colori::testoFinestra);
        colora({"Text1", "Text14"}, colori::verdeChiaro, colori::testoFinestra);
    } else {
        colora({"Text5", "Text8", "Text9", "Text10"}, colori::sfondoFinestra, colori::testoFinestra);
        colora({"Text12"}, colori::azzurro, colori::testoFinestra);
        colora({"Text6", "Text13"}, colori::verdeChiaro, colori::testoFinestra);
        colora({"Text4", "Text3", "Text2", "Text7", "Text11", "Text1", "Text14"}, colori::azzurro,
               colori::testoDidascaliaInattiva);
    }
}

void controllaBODfisso(Stato& s, Finestra& f, const std::function<void()>& split) {
    Controllo& campo = f["Text11"];
    if (campo.testo().empty()) campo.impostaTesto("0");
    const double valore = s.cn(campo.testo());
    const char* rifiuto = nullptr;
    if (valore > s.v.BODin)
        rifiuto =
            "IL VALORE DI BOD IMPOSTO E'SUPERIORE A QUELLO DISPONIBILE NELL'EFFLUENTE; NON E'POSSIBILE DARE UN "
            "RISULTATO";
    else if (valore < s.v.BODout)
        rifiuto = "IL VALORE DI BOD IMPOSTO E' INFERIORE A QUELLO DELL'EFFLUENTE; E' IMPOSSIBILE DARE UN RISULTATO";
    if (rifiuto != nullptr) {
        campo.impostaSfondo(colori::rosso);
        f["avvisi"].impostaTesto(rifiuto);
        f["avvisi"].impostaSfondo(colori::rosso);
        return;
    }
    campo.impostaSfondo(colori::sfondoFinestra);
    if (s.numerico(campo.testo())) split();
}

}  // namespace depuris
