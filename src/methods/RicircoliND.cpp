#include "methods/RicircoliND.h"

#include "core/Aritmetica.h"
#include "core/Campi.h"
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

// A stored result text passed through "##0.0": numbers are reformatted, any
// other text (a "<" result) is shown unchanged.
std::string riformatta(const Stato& s, const std::string& testo) {
    if (!s.numerico(testo)) return testo;
    return s.fmt(s.regionale(testo), "##0.0");
}

}  // namespace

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
