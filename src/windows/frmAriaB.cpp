// Air-flow calculator: the blowers' air flow from the oxygen demand.

#include "core/Aritmetica.h"
#include "core/Errori.h"
#include "methods/Aria.h"
#include "windows/Finestre.h"
#include "windows/ManeggiaFiles.h"

namespace depuris {

namespace {

constexpr auto ARIA = IdFinestra::frmAriaB;

// The air flow uses the oxygen demand of the nitrification-denitrification
// scheme while its window is shown, otherwise that of the carbon-only scheme.
bool usaSchemaND(const Stato& s) { return s.visibile(IdFinestra::frmProgND); }

// The text of a stored input: its pattern when that text reads back as the
// value, otherwise the shortest plain number text that does. Writing it then
// stores nothing new, and the window shows what it computes with.
std::string testoIngresso(const Stato& s, double valore, std::string_view pattern) {
    const std::string formattato = s.fmt(valore, pattern);
    if (s.cn(formattato) == valore) return formattato;
    for (int cifre = 15; cifre <= 17; ++cifre) {
        std::string t = testoNumero(valore, cifre, separatoreEffettivo(s.reg));
        if (s.cn(t) == valore) return t;
    }
    return formattato;
}

void apertura(Stato& s, Finestra& f) {
    silenzioso([&] {
        BandieraAlzata rinvio(s.rinviaCalcolo);
        f["Text1"].impostaTesto(testoIngresso(s, s.v.alfaAria, "##0.0"));
        f["Text6"].impostaTesto(testoIngresso(s, s.v.cloruri, "##0"));
        f["Text3"].impostaTesto(testoIngresso(s, s.v.quota, "##0"));
        f["Text4"].impostaTesto(testoIngresso(s, s.v.rendAerazione, "##0.00"));
    });
    aggiornaAria(s);
}

}  // namespace

void aggiornaAria(Stato& s) {
    silenzioso([&] {
        auto& v = s.v;
        const double FabbO2 = usaSchemaND(s) ? v.FabbO2 : v.O2BODB;
        v.portataAria = portataAriaRichiesta(FabbO2, v.T, v.OD, v.alfaAria, v.salinita, v.quota, v.rendAerazione);
        s.scrivi(ARIA, "Text5", s.fmt(v.portataAria, "##0.0"));
    });
}

namespace {
// A shown window that uses the oxygen demand of the scheme just designed
// recomputes its air flow.
void aggiornaAriaDopoRicalcolo(Stato& s, IdFinestra schema) {
    if (!s.visibile(ARIA) || (schema == IdFinestra::frmProgND) != usaSchemaND(s)) return;
    aggiornaAria(s);
}
}  // namespace

void costruisci_frmAriaB(Stato& s, Finestra& f) {
    f.impostaDidascalia("Calcolo della portata d'aria ");
    f.suRicalcoloCompletato = [&s](IdFinestra schema) { aggiornaAriaDopoRicalcolo(s, schema); };
    etichetta(f, "Label1", "Parametri di calcolo").impostaGrassetto(true);
    campoNumerico(f, "Text1", "α    (coefficiente legato alla natura del liquido da ossigenare)");
    campoNumerico(f, "Text6", "Cloruri nel liquame", "mg Cl¯/l");
    campoNumerico(f, "Text3", "Quota dell'impianto", "m s.l.m.");
    campoNumerico(f, "Text4", "Rendimento dell'apparato di ossigenazione");
    campoRisultato(f, "Text2", colori::verdeChiaro, "Salinità corrispondente", "mg NaCl/l");
    campoRisultato(f, "Text5", colori::verdeChiaro, "Portata d'aria richiesta", "m³ di aria/ora")
        .impostaGrassetto(true);
    pulsante(f, "Command1", "Formule utilizzate");
    pulsante(f, "Command3", "Valori &iniziali");
    pulsante(f, "Command2", "OK").predefinito = true;

    // Zero and non-numbers leave the previous value in force.
    const struct {
        const char* campo;
        double ValoriLavoro::*valore;
    } ingressi[] = {
        {"Text1", &ValoriLavoro::alfaAria}, {"Text3", &ValoriLavoro::quota}, {"Text4", &ValoriLavoro::rendAerazione}};
    for (const auto& in : ingressi) {
        f[in.campo].suCambio = [&s, &f, in] {
            silenzioso([&] {
                if (!s.numerico(f[in.campo].testo()) || s.regionale(f[in.campo].testo()) == 0) return;
                s.v.*in.valore = s.cn(f[in.campo].testo());
                if (!s.rinviaCalcolo) aggiornaAria(s);
            });
        };
    }
    f["Text6"].suCambio = [&s, &f] {
        silenzioso([&] {
            if (!s.numerico(f["Text6"].testo()) || s.regionale(f["Text6"].testo()) == 0) return;
            s.v.cloruri = s.cn(f["Text6"].testo());
            s.v.salinita = salinitaDaCloruri(s.v.cloruri);
            f["Text2"].impostaTesto(s.fmt(s.v.salinita, "##0.0"));
            aggiornaAria(s);
        });
    };
    f["Command1"].suClic = [&s] { s.mostra(IdFinestra::frmCostB); };
    f["Command3"].suClic = [&s, &f] {
        distribuisciProgetto(s, ModoDistribuzione::ripristinaAria);
        apertura(s, f);
    };
    f["Command2"].suClic = [&s] { s.chiudi(ARIA); };
    f.suCaricamento = [&s, &f] { apertura(s, f); };
}

}  // namespace depuris
