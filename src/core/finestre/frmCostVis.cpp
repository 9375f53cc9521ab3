// Constants of the Vismara method, with their help texts.

#include "core/ProgDepuris.h"
#include "core/finestre/Finestre.h"
#include "core/finestre/TestiAiuto.h"
#include "project/ManeggiaFiles.h"

namespace depuris {

namespace {

struct Costante {
    const char* campo;
    double ValoriLavoro::*valore;
    int pagina;
    const char* definizione;
    const char* unita;
};

const Costante kCostanti[] = {
    {"KVis", &ValoriLavoro::K, 0, "K = K1 + K2 =", ""},
    {"VdMAXVis", &ValoriLavoro::vDmax20, 2,
     "vDmax20 = velocità massima di denitrificazione a 20°C (g NO3/(g SSV * d) =", "gNO3/(gSSV*d)"},
    {"FIdVis", &ValoriLavoro::fvD, 2, "fvD = fattore di dipendenza dalla temperatura =", ""},
    {"KdenVis", &ValoriLavoro::kden, 2, "kden = costante di affinità per il nitrato (mg/l) =", "mg/l"},
    {"MinMaxVis", &ValoriLavoro::vN20, 3, "vN20 = velocità massima di nitrificazione a 20°C (gTKN/(gSS*D)) =",
     "gTKN/(gSS*d)"},
    {"FInVis", &ValoriLavoro::fvn, 3, "fvn = fattore di dipendenza dalla temperatura =", ""},
    {"KNVis", &ValoriLavoro::kN, 3, "kN = costante di affinità per il TKN (mg/l) =", "mg/l"},
    {"KodVis", &ValoriLavoro::kod, 3, "kod = costante di affinità per l'ossigeno (mg/l) =", "mg/l"},
    {"YFVis", &ValoriLavoro::YF20, 4, "YF20 = Coefficiente di resa batterica a 20°C (gSS/gSS) =", "gSS/gSS"},
    {"FIyVis", &ValoriLavoro::fyf, 4, "fyf = fattore di dipendenza dalla temperatura =", ""},
    {"KdVis", &ValoriLavoro::kd20, 4, "kd20 = costante di decadimento del fango a 20°C (1/d) =", "1/d"},
    {"FIkdVis", &ValoriLavoro::fkd, 4, "fkd fattore di dipendenza dalla temperatura =", ""},
    {"etabodVis", &ValoriLavoro::EtaB, 4,
     "EtaB = efficienza di rimozione del BOD dell'intero impianto (uguale ad 1 se tutto il BOD viene rimosso) =", ""},
};

}  // namespace

void costruisci_frmCostVis(Stato& s, Finestra& f) {
    f.impostaDidascalia("Costanti Vismara");
    for (const Costante& c : kCostanti) {
        Controllo& campo = campoNumerico(f, c.campo, c.definizione, c.unita);
        campo.paginaScheda = c.pagina;
        const char* nome = c.campo;
        campo.suCambio = [&s, &f, nome] {
            if (!s.numerico(f[nome].testo()) || s.caricaCostanti) return;
            silenzioso([&] { ricalcolaND(s); });
        };
    }
    pulsante(f, "Command2", "Valori iniziali");
    pulsante(f, "Command1", "OK").predefinito = true;
    f["Command2"].suClic = [&s] { distribuisciProgetto(s, ModoDistribuzione::ripristinaCostVis); };
    f["Command1"].suClic = [&f] { f.nascondi(); };

    f.suCaricamento = [&s, &f] {
        if (s.bloccaCalcolo) return;
        BandieraAlzata carica(s.caricaCostanti);
        for (const Costante& c : kCostanti) f[c.campo].impostaTesto(s.testoPred(s.v.*c.valore));
    };
}

}  // namespace depuris
