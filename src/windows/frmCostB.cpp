// Constants of the Bonomo method, for both schemes, with their help texts.

#include "windows/Finestre.h"
#include "windows/TestiAiuto.h"
#include "windows/ManeggiaFiles.h"

namespace depuris {

namespace {

// The constants in the order of the help pages.
const CampoCostante kCostanti[] = {
    {"Text18", &ValoriLavoro::sigma, SchemaRicalcolo::nd, 0,
     "sigma = Coefficiente correttivo dovuto all'azoto ricircolato con i surnatanti della linea fanghi (0.75 per la "
     "digestione anaerobica, 0.85 per l'aerobica) =",
     ""},
    {"Text20", &ValoriLavoro::Vd20, SchemaRicalcolo::nd, 1,
     "Vd,20 = Velocità di denitrificazione a 20°C (kgNO3/(kgSS*ora))=", "kgNO3/(kgSS*ora)"},
    {"Text21", &ValoriLavoro::Ktd, SchemaRicalcolo::nd, 1, "Kt,d = Coefficiente di dipendenza dalla temperatura =", ""},
    {"Text22", &ValoriLavoro::Kno3, SchemaRicalcolo::nd, 1,
     "Kno3 = Costante di affinità per il nitrato (mg/l) =", "mg/l"},
    {"Text23", &ValoriLavoro::Ks, SchemaRicalcolo::nd, 1, "Ks = Costante di affinità per il BOD (mg/l) =", "mg/l"},
    {"Text11", &ValoriLavoro::Y, SchemaRicalcolo::nd, 3,
     "Y = Coefficiente di resa cellulare dei non nitrificanti (kgSS/kgBOD abbattuto) =", "kgSS/kgBOD"},
    {"Text12", &ValoriLavoro::Yn, SchemaRicalcolo::nd, 3,
     "Yn = Coefficiente di resa cellulare dei nitrificanti (kgSSnitrificanti/kgTKN nitrificato) =", "kgSS/kgTKN"},
    {"Text13", &ValoriLavoro::Vn20, SchemaRicalcolo::nd, 4,
     "Vn,20 = Velocità di denitrificazione a 20°C (kg TKN/(kg SSnitrificanti*ora)) =", "kgTKN/(kgSS*ora)"},
    {"Text14", &ValoriLavoro::Ktn, SchemaRicalcolo::nd, 4, "Kt,n = Coefficiente di dipendenza dalla temperatura =", ""},
    {"Text15", &ValoriLavoro::Kn, SchemaRicalcolo::nd, 4, "Kn = Costante di affinità per il TKN (mg/l) =", "mg/l"},
    {"Text16", &ValoriLavoro::Kod, SchemaRicalcolo::nd, 4,
     "Kod = Costante di affinità per l'ossigeno (mg/l) =", "mg/l"},
    {"Text6", &ValoriLavoro::BODperSS, SchemaRicalcolo::nd, 6, "kgBOD/kgSS", "kgBOD/kgSS"},
    {"Text7", &ValoriLavoro::TKNperSS, SchemaRicalcolo::nd, 6, "kgTKN/kgSS", "kgTKN/kgSS"},
    {"Text8", &ValoriLavoro::NO3perSS, SchemaRicalcolo::nd, 6, "kgNO3/kgSS", "kgNO3/kgSS"},
    {"Text1", &ValoriLavoro::aPrimo, SchemaRicalcolo::nd, 7,
     "a' = kg di ossigeno richiesto per kg di BOD abbattuto=", "kgO2/kgBOD"},
    {"Text2", &ValoriLavoro::bPrimo20, SchemaRicalcolo::nd, 7, "b'20 =", "kgO2/(kgSS*d)"},
    {"Text3", &ValoriLavoro::cPrimo, SchemaRicalcolo::nd, 7,
     "c' = kg di ossigeno consumati per kg di TKN abbattuto =", "kgO2/kgTKN"},
    {"Text4", &ValoriLavoro::dPrimo, SchemaRicalcolo::nd, 7,
     "d' = kg di ossigeno per kg di NO3 abbattuto =", "kgO2/kgNO3"},
    {"Text19", &ValoriLavoro::Kd, SchemaRicalcolo::nd, 8,
     "Kd = Coefficiente di scomparsa cellulare (1/giorni) =", "1/d"},
    {"Text30", &ValoriLavoro::Kdn, SchemaRicalcolo::nessuno, 11,
     "Kdn = Velocità di scomparsa dei nitrificanti a 20°C (1/giorni) =", "1/d"},
    {"Text17", &ValoriLavoro::alfa, SchemaRicalcolo::nd, 11,
     "alfa = Coefficiente di dipendenza dalla temperatura della velocità di scomparsa =", ""},
    {"Text61", &ValoriLavoro::beta, SchemaRicalcolo::bod, 13,
     "beta = fattore correttivo legato alla variabilità del liquame =", ""},
    {"Text62", &ValoriLavoro::V20, SchemaRicalcolo::bod, 13,
     "V20 = velocità massima di rimozione del BOD a 20°C (1/giorno) =", "1/d"},
    {"Text60", &ValoriLavoro::KsBOD, SchemaRicalcolo::bod, 13, "Ks = costante di affinità per il BOD (mg/l) =", "mg/l"},
    {"YbBOD", &ValoriLavoro::Yb, SchemaRicalcolo::bod, 14,
     "Yb = fattore di resa cellulare (kg di SS/kg di BOD rimosso) =", "kgSS/kgBOD"},
    {"KdBODTesto", &ValoriLavoro::KdBOD, SchemaRicalcolo::bod, 14,
     "Kd = fattore di decadimento cellulare (1/d) =", "1/d"},
};

}  // namespace

void costruisci_frmCostB(Stato& s, Finestra& f) {
    f.impostaDidascalia("Costanti Bonomo");
    pagineAiuto(f, aiutoCostB());
    // The overall formula above the tabs of each of the two volumes.
    const struct {
        const char* nome;
        const std::string& testo;
        int scheda;
    } formule[] = {{"FormulaVd", formulaVolumeDenitrificazione(), 0}, {"FormulaVn", formulaVolumeNitrificazione(), 1}};
    for (const auto& formula : formule) {
        Controllo& l = etichetta(f, formula.nome, formula.testo);
        l.controlloSchede = "SSTab1";
        l.paginaScheda = formula.scheda;
    }
    costruisciFinestraCostanti(s, f, kCostanti, ModoDistribuzione::ripristinaCostB);
}

}  // namespace depuris
