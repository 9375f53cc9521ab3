#include "methods/Allarme.h"

#include "core/Aritmetica.h"
#include "core/ProgDepuris.h"

namespace depuris {

namespace {
constexpr auto ND = IdFinestra::frmProgND;
constexpr auto BOD = IdFinestra::frmProgBOD;

void svuota(Controllo& box) {
    box.impostaTesto("");
    box.impostaSfondo(colori::argento);
    box.impostaColoreTesto(colori::testoFinestra);
}

void segnaLimiti(Finestra& f, double BOD, const double* TKN, const double* NO3) {
    const LimiteScarico* trovato = nullptr;
    for (const auto& l : kLimitiScarico) {
        if (BOD == l.BOD && (TKN == nullptr || *TKN == l.TKN) && (NO3 == nullptr || *NO3 == l.NO3)) {
            trovato = &l;
            break;
        }
    }
    for (const auto& l : kLimitiScarico) f[l.voce].impostaSelezionato(&l == trovato);
}
}  // namespace

void aggiungiAvviso(Controllo& box, const std::string& messaggio, Colore colore) {
    box.impostaTesto(box.testo() + messaggio);
    box.impostaSfondo(colore);
}

void controllaSoglia(double valore, double soglia, Soglia modo, Controllo& box, Controllo& campo,
                     const std::string& messaggio, Colore coloreBox, Colore coloreFallito, Colore colorePassato) {
    const bool fallito = modo == Soglia::sopra ? valore > soglia : valore < soglia;
    if (fallito) {
        aggiungiAvviso(box, messaggio, coloreBox);
        campo.impostaSfondo(coloreFallito);
    } else {
        campo.impostaSfondo(colorePassato);
    }
}

std::string ssSuffix(double SSout) { return SSout != 0 ? "(detratto della quota assegnata ai solidi sospesi) " : ""; }

void avvisiEffluenteND(Stato& s) {
    Finestra& f = s.finestra(ND);
    const auto& v = s.v;
    Controllo& box = f["avvisi"];
    svuota(box);

    // Phosphorus: at most one message.
    const double Pin = s.cn(f["Text30"].testo());
    const double PoutKg = s.cn(f["Text20"].testo());
    const double N = (Num(s.cn(f["Text4"].testo())) + s.cn(f["Text6"].testo())).v();
    const char* msg = nullptr;
    Colore colore = colori::rosso;
    if (Pin > (Num(PoutKg) * 100 / 34).v()) {
        msg = "Il carico di fosforo richiede interventi chimico-fisici di rimozione ";
    } else if (Pin < (Num(N) / 16).v()) {
        msg = "Il carico di fosforo è insufficiente rispetto ad un rapporto minimo P:N di 1:16 ";
    } else if (Pin < (Num(N) / 5).v()) {
        msg = "Il carico di fosforo è insufficiente rispetto ad un rapporto ottimale P:N di 1:5 ";
        colore = colori::giallo;
    }
    if (msg != nullptr) {
        aggiungiAvviso(box, msg, colore);
        box.impostaColoreTesto(colori::bluMarino);
        f["Text30"].impostaSfondo(colore);
        f["Text30"].impostaColoreTesto(colori::bluMarino);
    } else {
        svuota(box);
        f["Text30"].impostaSfondo(colori::sfondoFinestra);
        f["Text30"].impostaColoreTesto(colori::testoFinestra);
    }

    const auto rosso = colori::rosso;
    controllaSoglia(s.cn(f["Text10"].testo()), 2, Soglia::sotto, box, f["Text10"],
                    "Bassa concentrazione di ossigeno in vasca di ossidazione ", rosso, rosso, colori::sfondoFinestra);
    const std::string suffisso = ssSuffix(v.SSout);
    const double BODeff = (Num(s.cn(f["Text7"].testo())) - Num(v.SSout) * v.BODperSS).v();
    controllaSoglia(BODeff, 0, Soglia::sotto, box, f["Text7"],
                    "L'effettivo valore di BOD in uscita " + suffisso + "è inferiore a zero: CALCOLI ERRATI ", rosso,
                    rosso, colori::azzurro);
    const double TKNeff = (Num(s.cn(f["Text11"].testo())) - Num(v.SSout) * v.TKNperSS).v();
    controllaSoglia(TKNeff, 0, Soglia::sotto, box, f["Text11"],
                    "L'effettiva concentrazione di TKN in uscita " + suffisso + "è inferiore a zero: CALCOLI ERRATI ",
                    rosso, rosso, colori::azzurro);
    const double NO3eff = (Num(s.cn(f["Text15"].testo())) - Num(v.SSout) * v.NO3perSS).v();
    controllaSoglia(NO3eff, 0, Soglia::sotto, box, f["Text15"],
                    "L'effettiva concentrazione di NO3 in uscita " + suffisso + "è inferiore a zero: CALCOLI ERRATI ",
                    rosso, rosso, colori::azzurro);
    const double BODeff2 = (Num(s.cn(f["Text7"].testo())) - Num(v.SSout) * v.BODperSS).v();
    controllaSoglia(
        BODeff2, s.cn(f["Text2"].testo()), Soglia::sopra, box, f["Text7"],
        "L'effettivo valore di BOD in uscita " + suffisso + "è maggiore di quello in ingresso: CALCOLI ERRATI ", rosso,
        rosso, colori::azzurro);
    const double Neff = ((Num(s.cn(f["Text15"].testo())) - Num(v.SSout) * v.NO3perSS) +
                         (Num(s.cn(f["Text11"].testo())) - Num(v.SSout) * v.TKNperSS))
                            .v();
    const double Nin = (Num(s.cn(f["Text6"].testo())) + s.cn(f["Text4"].testo())).v();
    controllaSoglia(Neff, Nin, Soglia::sopra, box, f["Text11"],
                    "L'effettiva concentrazione di azoto in uscita " + suffisso +
                        "è maggiore di quella in ingresso: CALCOLI ERRATI ",
                    rosso, rosso, colori::azzurro);

    const double BODtot = s.cn(f["Text7"].testo());
    const double TKNtot = s.cn(f["Text11"].testo());
    const double NO3tot = s.cn(f["Text15"].testo());
    segnaLimiti(f, BODtot, &TKNtot, &NO3tot);
}

void avvisoFangoEmpirico(Stato& s) {
    Finestra& f = s.finestra(ND);
    if (s.v.Cf < 0.1 && !s.v.fangoSolidiBio && !s.v.fangoUtente) {
        f["Text26"].impostaSfondo(colori::rosso);
        aggiungiAvviso(f["avvisi"], "Il carico del fango è troppo basso per il metodo empirico ", colori::rosso);
    } else {
        f["Text26"].impostaSfondo(colori::verdeChiaro);
    }
}

void avvisiBOD(Stato& s) {
    Finestra& f = s.finestra(BOD);
    const auto& v = s.v;
    Controllo& box = f["avvisi"];
    svuota(box);
    const std::string suffisso = ssSuffix(v.SSout);
    const auto rosso = colori::rosso;
    const double BODeff = (Num(s.cn(f["Text7"].testo())) - Num(v.SSout) * v.BODperSS).v();
    controllaSoglia(BODeff, 0, Soglia::sotto, box, f["Text7"],
                    "L'effettivo valore di BOD in uscita " + suffisso + "è inferiore a zero: CALCOLI ERRATI ", rosso,
                    rosso, colori::azzurro);
    const double BODeff2 = (Num(s.cn(f["Text7"].testo())) - Num(v.SSout) * v.BODperSS).v();
    controllaSoglia(
        BODeff2, s.cn(f["Text2"].testo()), Soglia::sopra, box, f["Text7"],
        "L'effettivo valore di BOD in uscita " + suffisso + "è maggiore di quello in ingresso: CALCOLI ERRATI ", rosso,
        rosso, colori::azzurro);
    segnaLimiti(f, s.cn(f["Text7"].testo()), nullptr, nullptr);
}

void avvisiRicircolo(Stato& s, Finestra& r, bool alto, bool corto) {
    silenzioso([&] {
        Controllo& box = r["avvisi"];
        box.impostaSfondo(colori::azzurro);
        box.impostaTesto("");
        const auto rosso = colori::rosso;
        const char* totale = alto ? "Text1" : "Text6";
        const char* effluente = alto ? "Text3" : "Text8";
        const char* miscela = alto ? "Text4" : "Text5";
        controllaSoglia(s.cn(r[totale].testo()), 0, Soglia::sotto, box, r[totale],
                        "Valore di ricircolo inferiore a zero; reimpostare i dati di ingresso ", rosso, rosso,
                        colori::verdeChiaro);
        controllaSoglia(s.cn(r[effluente].testo()), s.cn(r[totale].testo()), Soglia::sopra, box, r[effluente],
                        "Il valore del ricircolo dell'effluente non può superare quello complessivo ", rosso, rosso,
                        colori::sfondoFinestra);
        controllaSoglia(s.cn(r[miscela].testo()), s.cn(r[totale].testo()), Soglia::sopra, box, r[miscela],
                        "Il valore del ricircolo della miscela aerata non può superare quello complessivo ", rosso,
                        rosso, colori::sfondoFinestra);
        controllaSoglia(s.cn(r[effluente].testo()), 0, Soglia::sotto, box, r[effluente], "Verificare i valori imposti ",
                        rosso, rosso, colori::sfondoFinestra);
        if (alto) {
            const double valore = s.cn(r["Text14"].testo());
            const double NO3outTot = s.regionale(s.testo(ND, "Text15"));
            const double soglia = (Num(NO3outTot) - Num(s.v.SSout) * s.v.NO3perSS).v();
            controllaSoglia(valore, soglia, Soglia::sopra, box, r["Text14"],
                            "Questo valore di ricircolo non assicura un sufficiente abbattimento dei nitrati ", rosso,
                            rosso, colori::verdeChiaro);
        } else {
            controllaSoglia(s.cn(r["Text13"].testo()), 100, Soglia::sotto, box, r["Text13"],
                            "Questo valore di ricircolo non assicura un sufficiente apporto di BOD ", rosso, rosso,
                            colori::verdeChiaro);
        }
        Controllo& fango = r[alto ? "Text2" : "Text9"];
        if (corto) {
            aggiungiAvviso(box, "Ricircolo del fango insufficiente; potrebbero verificarsi perdite nell'effluente ",
                           rosso);
            box.impostaColoreTesto(colori::bluMarino);
            fango.impostaSfondo(rosso);
            fango.impostaColoreTesto(colori::bluMarino);
        } else {
            fango.impostaSfondo(colori::sfondoFinestra);
            fango.impostaColoreTesto(colori::testoFinestra);
        }
    });
}

}  // namespace depuris
