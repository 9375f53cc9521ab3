#include "windows/RicircoliND.h"

#include "core/Aritmetica.h"
#include "recalculation/ProgDepuris.h"
#include "core/Campi.h"
#include "windows/Finestre.h"
#include "methods/Bonomo.h"
#include "methods/Vismara.h"

namespace depuris {

const StatoRicircoloND kRicircoloBonomo = {
    IdFinestra::frmGestRicB,      &ValoriLavoro::Qr1,         &ValoriLavoro::Qr2,
    &ValoriLavoro::QricEff,       &ValoriLavoro::BODfisso,    &ValoriLavoro::BonEffRecCalc,
    &ValoriLavoro::BonBODControl, &ValoriLavoro::BonQr2Fixed, &ValoriLavoro::NO3outRes,
    &ValoriLavoro::BODinBioRes,   &ricircoloBonomo,           true,
};

const StatoRicircoloND kRicircoloVismara = {
    IdFinestra::frmGestRicV,       &ValoriLavoro::VisQr1,      &ValoriLavoro::VisQr2,
    &ValoriLavoro::VisQricEff,     &ValoriLavoro::VisBODfisso, &ValoriLavoro::VisEffRecCalc,
    &ValoriLavoro::VisBODControl,  &ValoriLavoro::VisQr2Fixed, &ValoriLavoro::VisNO3outRes,
    &ValoriLavoro::VisBODinBioRes, &ricircoloVismara,          false,
};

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

// A stored result text passed through "##0.0": numbers are reformatted, any
// other text (a "<" result) is shown unchanged.
std::string riformatta(const Stato& s, const std::string& testo) {
    if (!s.numerico(testo)) return testo;
    return s.fmt(s.regionale(testo), "##0.0");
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

void preparaFinestraRicircolo(Stato& s, const StatoRicircoloND& m) {
    const auto& v = s.v;
    auto& r = campiRicircolo(s, m.finestra);
    r.avvisi.impostaTesto("");
    r.Text11.impostaTesto(s.fmt(v.*m.BODfisso, "##0"));
    r.Text1.impostaTesto("0");
    r.Text6.impostaTesto("0");
    r.Text7.impostaTesto(s.fmt(v.Xr, "##0.0"));
    r.Text10.impostaTesto(s.fmt(v.Xr, "##0.0"));
    r.Text4.impostaTesto(s.fmt(v.*m.Qr1, "##0.0"));
    r.Text5.impostaTesto(s.fmt(v.*m.Qr1, "##0.0"));
    r.Text3.impostaTesto(s.fmt(v.*m.QricEff, "##0.0"));
    r.Text8.impostaTesto(s.fmt(v.*m.QricEff, "##0.0"));
    r.Text2.impostaTesto(s.fmt(v.*m.Qr2, "##0.0"));
    r.Text9.impostaTesto(s.fmt(v.*m.Qr2, "##0.0"));
    r.Text12.impostaTesto(s.fmt(v.NO3out, "##0.0"));
    r.Text13.impostaTesto(riformatta(s, v.*m.BODinBioRes));
    r.Text14.impostaTesto(riformatta(s, v.*m.NO3outRes));
    for (Controllo* o : {&r.Option1, &r.Option2, &r.Option3, &r.Option4}) o->impostaSelezionato(false);
    const bool eff = v.*m.effluenteCalcolato, bod = v.*m.controlloBOD;
    // Setting the option on runs its click: the colours follow, the split finds the flag up.
    (!eff ? (bod ? r.Option1 : r.Option2) : (bod ? r.Option3 : r.Option4)).impostaSelezionato(true);
}

Controllo& scriviPannello(Stato& s, CampiRicircoloND& r, bool alto, bool eff, double Qr2, double calcolato) {
    Controllo& fango = alto ? r.Text2 : r.Text9;
    Controllo& miscela = alto ? r.Text4 : r.Text5;
    Controllo& effluente = alto ? r.Text3 : r.Text8;
    Controllo& totale = alto ? r.Text1 : r.Text6;
    fango.impostaTesto(s.fmt(Qr2, "##0"));
    (eff ? effluente : miscela).impostaTesto(s.fmt(calcolato, "##0"));
    const Num somma = Num(s.cn(miscela)) + s.cn(effluente) + s.cn(fango);
    totale.impostaTesto(s.fmt(somma.v(), "##0"));
    return totale;
}

void coloraPannelli(Finestra& f, bool alto) {
    auto& r = campiRicircolo(f);
    auto colora = [](std::initializer_list<Controllo*> campi, Colore sfondo, Colore testo) {
        for (Controllo* c : campi) {
            c->impostaSfondo(sfondo);
            c->impostaColoreTesto(testo);
        }
    };
    if (alto) {
        colora({&r.Text5, &r.Text6, &r.Text8, &r.Text9, &r.Text10, &r.Text12, &r.Text13}, colori::azzurro,
               colori::testoDidascaliaInattiva);
        colora({&r.Text4, &r.Text3, &r.Text2, &r.Text7, &r.Text11}, colori::sfondoFinestra, colori::testoFinestra);
        colora({&r.Text1, &r.Text14}, colori::verdeChiaro, colori::testoFinestra);
    } else {
        colora({&r.Text5, &r.Text8, &r.Text9, &r.Text10}, colori::sfondoFinestra, colori::testoFinestra);
        colora({&r.Text12}, colori::azzurro, colori::testoFinestra);
        colora({&r.Text6, &r.Text13}, colori::verdeChiaro, colori::testoFinestra);
        colora({&r.Text4, &r.Text3, &r.Text2, &r.Text7, &r.Text11, &r.Text1, &r.Text14}, colori::azzurro,
               colori::testoDidascaliaInattiva);
    }
}

void controllaBODfisso(Stato& s, Finestra& f, const std::function<void()>& split) {
    auto& r = campiRicircolo(f);
    Controllo& campo = r.Text11;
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
        r.avvisi.impostaTesto(rifiuto);
        r.avvisi.impostaSfondo(colori::rosso);
        return;
    }
    campo.impostaSfondo(colori::sfondoFinestra);
    if (s.numerico(campo.testo())) split();
}

}  // namespace depuris
