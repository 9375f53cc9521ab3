// Constants of the Vismara method, with their help texts.

#include "windows/Finestre.h"
#include "windows/TestiAiuto.h"
#include "windows/ManeggiaFiles.h"

namespace depuris {

namespace {

const CampoCostante kCostanti[] = {
    {"KVis", &ValoriLavoro::K, SchemaRicalcolo::nd, 0, "K = K1 + K2 =", ""},
    {"VdMAXVis", &ValoriLavoro::vDmax20, SchemaRicalcolo::nd, 2,
     "vDmax20 = velocità massima di denitrificazione a 20°C (g NO3/(g SSV * d) =", "gNO3/(gSSV*d)"},
    {"FIdVis", &ValoriLavoro::fvD, SchemaRicalcolo::nd, 2, "fvD = fattore di dipendenza dalla temperatura =", ""},
    {"KdenVis", &ValoriLavoro::kden, SchemaRicalcolo::nd, 2,
     "kden = costante di affinità per il nitrato (mg/l) =", "mg/l"},
    {"MinMaxVis", &ValoriLavoro::vN20, SchemaRicalcolo::nd, 3,
     "vN20 = velocità massima di nitrificazione a 20°C (gTKN/(gSS*D)) =", "gTKN/(gSS*d)"},
    {"FInVis", &ValoriLavoro::fvn, SchemaRicalcolo::nd, 3, "fvn = fattore di dipendenza dalla temperatura =", ""},
    {"KNVis", &ValoriLavoro::kN, SchemaRicalcolo::nd, 3, "kN = costante di affinità per il TKN (mg/l) =", "mg/l"},
    {"KodVis", &ValoriLavoro::kod, SchemaRicalcolo::nd, 3,
     "kod = costante di affinità per l'ossigeno (mg/l) =", "mg/l"},
    {"YFVis", &ValoriLavoro::YF20, SchemaRicalcolo::nd, 4,
     "YF20 = Coefficiente di resa batterica a 20°C (gSS/gSS) =", "gSS/gSS"},
    {"FIyVis", &ValoriLavoro::fyf, SchemaRicalcolo::nd, 4, "fyf = fattore di dipendenza dalla temperatura =", ""},
    {"KdVis", &ValoriLavoro::kd20, SchemaRicalcolo::nd, 4,
     "kd20 = costante di decadimento del fango a 20°C (1/d) =", "1/d"},
    {"FIkdVis", &ValoriLavoro::fkd, SchemaRicalcolo::nd, 4, "fkd fattore di dipendenza dalla temperatura =", ""},
    {"etabodVis", &ValoriLavoro::EtaB, SchemaRicalcolo::nd, 4,
     "EtaB = efficienza di rimozione del BOD dell'intero impianto (uguale ad 1 se tutto il BOD viene rimosso) =", ""},
};

}  // namespace

void costruisci_frmCostVis(Stato& s, Finestra& f) {
    f.impostaDidascalia("Costanti Vismara");
    Controllo& introduzione = f.aggiungi("Introduzione", TipoControllo::testo, introduzioneCostVis());
    introduzione.multiriga = true;
    introduzione.impostaBloccato(true);
    introduzione.impostaSfondo(colori::facciaPulsante);
    pagineAiuto(f, aiutoCostVis());
    costruisciFinestraCostanti(s, f, kCostanti, ModoDistribuzione::ripristinaCostVis);
}

}  // namespace depuris
