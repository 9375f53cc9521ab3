// Constants of the Bonomo method, for both schemes, with their help texts.

#include "core/ProgDepuris.h"
#include "core/finestre/Finestre.h"
#include "core/finestre/TestiAiuto.h"
#include "project/ManeggiaFiles.h"

namespace depuris {

namespace {

enum class Schema { nd, bod, nessuno };

struct Costante {
    const char* campo;
    double ValoriLavoro::*valore;
    Schema ricalcola;
    int pagina;  // help page the field lies on
    const char* definizione;
    const char* unita;
};

// The constants in the order of the help pages.
const Costante kCostanti[] = {
    {"Text18", &ValoriLavoro::sigma, Schema::nd, 0,
     "sigma = Coefficiente correttivo dovuto all'azoto ricircolato con i surnatanti della linea fanghi (0.75 per la "
     "digestione anaerobica, 0.85 per l'aerobica) =",
     ""},
    {"Text20", &ValoriLavoro::Vd20, Schema::nd, 1, "Vd,20 = Velocità di denitrificazione a 20°C (kgNO3/(kgSS*ora))=",
     "kgNO3/(kgSS*ora)"},
    {"Text21", &ValoriLavoro::Ktd, Schema::nd, 1, "Kt,d = Coefficiente di dipendenza dalla temperatura =", ""},
    {"Text22", &ValoriLavoro::Kno3, Schema::nd, 1, "Kno3 = Costante di affinità per il nitrato (mg/l) =", "mg/l"},
    {"Text23", &ValoriLavoro::Ks, Schema::nd, 1, "Ks = Costante di affinità per il BOD (mg/l) =", "mg/l"},
    {"Text11", &ValoriLavoro::Y, Schema::nd, 3,
     "Y = Coefficiente di resa cellulare dei non nitrificanti (kgSS/kgBOD abbattuto) =", "kgSS/kgBOD"},
    {"Text12", &ValoriLavoro::Yn, Schema::nd, 3,
     "Yn = Coefficiente di resa cellulare dei nitrificanti (kgSSnitrificanti/kgTKN nitrificato) =", "kgSS/kgTKN"},
    {"Text13", &ValoriLavoro::Vn20, Schema::nd, 4,
     "Vn,20 = Velocità di denitrificazione a 20°C (kg TKN/(kg SSnitrificanti*ora)) =", "kgTKN/(kgSS*ora)"},
    {"Text14", &ValoriLavoro::Ktn, Schema::nd, 4, "Kt,n = Coefficiente di dipendenza dalla temperatura =", ""},
    {"Text15", &ValoriLavoro::Kn, Schema::nd, 4, "Kn = Costante di affinità per il TKN (mg/l) =", "mg/l"},
    {"Text16", &ValoriLavoro::Kod, Schema::nd, 4, "Kod = Costante di affinità perl'ossigeno (mg/l) =", "mg/l"},
    {"Text6", &ValoriLavoro::BODperSS, Schema::nd, 6, "kgBOD/kgSS", "kgBOD/kgSS"},
    {"Text7", &ValoriLavoro::TKNperSS, Schema::nd, 6, "kgTKN/kgSS", "kgTKN/kgSS"},
    {"Text8", &ValoriLavoro::NO3perSS, Schema::nd, 6, "kgNO3/kgSS", "kgNO3/kgSS"},
    {"Text1", &ValoriLavoro::aPrimo, Schema::nd, 7, "a' = kg di ossigeno richiesto per kg di BOD abbattuto=",
     "kgO2/kgBOD"},
    {"Text2", &ValoriLavoro::bPrimo20, Schema::nd, 7, "b'20 =", "kgO2/(kgSS*d)"},
    {"Text3", &ValoriLavoro::cPrimo, Schema::nd, 7, "c' = kg di ossigeno consumati per kg di TKN abbattuto =",
     "kgO2/kgTKN"},
    {"Text4", &ValoriLavoro::dPrimo, Schema::nd, 7, "d' = Kg di ossigeno per kg di NO3 abbattuto =", "kgO2/kgNO3"},
    {"Text19", &ValoriLavoro::Kd, Schema::nd, 8, "Kd = Coefficiente di scomparsa cellulare (1/giorni) =", "1/d"},
    {"Text30", &ValoriLavoro::Kdn, Schema::nessuno, 11,
     "Kdn = Velocità di scomparsa dei nitrificanti a 20°C (1/giorni) =", "1/d"},
    {"Text17", &ValoriLavoro::alfa, Schema::nd, 11,
     "alfa = Coefficiente di dipendenza dalla temperatura della velocità di scomparsa =", ""},
    {"Text61", &ValoriLavoro::beta, Schema::bod, 13,
     "beta = fattore correttivo legato alla variabilità del liquame =", ""},
    {"Text62", &ValoriLavoro::V20, Schema::bod, 13, "V20 = velocità massima di rimozione del BOD a 20°C (1/giorno) =",
     "1/d"},
    {"Text60", &ValoriLavoro::KsBOD, Schema::bod, 13, "Ks = costante di affinità per il BOD (mg/l) =", "mg/l"},
    {"YbBOD", &ValoriLavoro::Yb, Schema::bod, 14, "Yb = fattore di resa cellulare (Kg di SS/Kg di BOD rimosso) =",
     "kgSS/kgBOD"},
    {"KdBODTesto", &ValoriLavoro::KdBOD, Schema::bod, 14, "Kd = fattore di decadimento cellullare (1/d) =", "1/d"},
};

}  // namespace

void costruisci_frmCostB(Stato& s, Finestra& f) {
    f.impostaDidascalia("Costanti Bonomo");
    for (const Costante& c : kCostanti) {
        Controllo& campo = campoNumerico(f, c.campo, c.definizione, c.unita);
        campo.paginaScheda = c.pagina;
        const char* nome = c.campo;
        const Schema schema = c.ricalcola;
        if (schema == Schema::nessuno) continue;
        campo.suCambio = [&s, &f, nome, schema] {
            if (!s.numerico(f[nome].testo()) || s.caricaCostanti) return;
            silenzioso([&] {
                if (schema == Schema::nd)
                    ricalcolaND(s);
                else
                    ricalcolaBOD(s);
            });
        };
    }
    pulsante(f, "Command2", "Valori iniziali");
    pulsante(f, "Command1", "OK").predefinito = true;
    f["Command2"].suClic = [&s] { distribuisciProgetto(s, ModoDistribuzione::ripristinaCostB); };
    f["Command1"].suClic = [&f] { f.nascondi(); };

    // On first opening, the fields show the constants in use, unless a project
    // is being put into the windows (it fills them itself).
    f.suCaricamento = [&s, &f] {
        if (s.bloccaCalcolo) return;
        BandieraAlzata carica(s.caricaCostanti);
        for (const Costante& c : kCostanti) f[c.campo].impostaTesto(s.testoPred(s.v.*c.valore));
    };
}

}  // namespace depuris
