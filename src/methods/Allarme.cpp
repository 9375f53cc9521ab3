#include "methods/Allarme.h"

#include <algorithm>

#include "core/Aritmetica.h"
#include "core/Errori.h"
#include "core/Campi.h"

namespace depuris {

namespace {

void svuota(Controllo& box) {
    box.impostaTesto("");
    box.impostaSfondo(colori::argento);
    box.impostaColoreTesto(colori::testoFinestra);
}

// The menu entries of the presets, in the order of kLimitiScarico.
void segnaLimiti(std::array<Controllo*, 3> voci, double BOD, const double* TKN, const double* NO3) {
    const LimiteScarico* trovato = nullptr;
    for (const auto& l : kLimitiScarico) {
        if (BOD == l.BOD && (TKN == nullptr || *TKN == l.TKN) && (NO3 == nullptr || *NO3 == l.NO3)) {
            trovato = &l;
            break;
        }
    }
    for (size_t i = 0; i < kLimitiScarico.size(); ++i) voci[i]->impostaSelezionato(&kLimitiScarico[i] == trovato);
}

// The messages that concern one method, written by its checks below.
constexpr const char* kFangoEmpirico = "Il carico del fango è troppo basso per il metodo empirico ";
constexpr std::string_view kFrazioneSSV = "La percentuale di SSV va indicata come frazione ";

// How every message of the warning boxes begins, and whom it concerns in a
// design window's box (a recirculation window's box is its method's): a
// box's text is split where one of them begins.
struct InizioMessaggio {
    std::string_view inizio;
    AutoreAvviso autore;
};
constexpr InizioMessaggio kInizi[] = {
    {"Il carico di fosforo ", AutoreAvviso::progetto},
    {"Bassa concentrazione di ossigeno ", AutoreAvviso::progetto},
    {"L'effettivo valore di BOD in uscita ", AutoreAvviso::progetto},
    {"L'effettiva concentrazione di ", AutoreAvviso::progetto},
    {kFangoEmpirico, AutoreAvviso::bonomo},
    {kFrazioneSSV, AutoreAvviso::vismara},
    {"Valore di ricircolo inferiore a zero", AutoreAvviso::progetto},
    {"Il valore del ricircolo ", AutoreAvviso::progetto},
    {"Verificare i valori imposti ", AutoreAvviso::progetto},
    {"Questo valore di ricircolo ", AutoreAvviso::progetto},
    {"Ricircolo del fango insufficiente", AutoreAvviso::progetto},
    {"IL VALORE DI BOD IMPOSTO", AutoreAvviso::progetto},
};

constexpr std::string_view kSuffissoSS = "(detratto della quota assegnata ai solidi sospesi) ";
std::string_view suffissoSS(double SSout) { return SSout != 0 ? kSuffissoSS : std::string_view(); }
}  // namespace

void aggiungiAvviso(Controllo& box, const std::string& messaggio, Colore colore) {
    box.impostaTesto(box.testo() + messaggio);
    box.impostaSfondo(colore);
}

std::vector<std::string> messaggiAvvisi(std::string_view box) {
    auto comincia = [&](size_t i) {
        return std::ranges::any_of(kInizi,
                                   [&](const InizioMessaggio& m) { return box.substr(i).starts_with(m.inizio); });
    };
    std::vector<std::string> messaggi;
    size_t inizio = 0;
    for (size_t i = 1; i <= box.size(); ++i) {
        if (i < box.size() && !(box[i - 1] == ' ' && comincia(i))) continue;
        std::string_view m = box.substr(inizio, i - inizio);
        while (!m.empty() && (m.back() == ' ' || m.back() == '\r' || m.back() == '\n')) m.remove_suffix(1);
        if (!m.empty()) messaggi.emplace_back(m);
        inizio = i;
    }
    return messaggi;
}

AutoreAvviso autoreAvviso(std::string_view messaggio) {
    for (const InizioMessaggio& m : kInizi) {
        // A message is told without its closing blank.
        std::string_view inizio = m.inizio;
        while (inizio.ends_with(' ')) inizio.remove_suffix(1);
        if (messaggio.starts_with(inizio)) return m.autore;
    }
    return AutoreAvviso::progetto;
}

std::string Messaggio::testo() const {
    std::string t;
    for (std::string_view p : parti_) t += p;
    return t;
}

void controllaSoglia(double valore, double soglia, Soglia modo, Controllo& box, Controllo& campo,
                     const Messaggio& messaggio, Colore coloreBox, Colore coloreFallito, Colore colorePassato) {
    const bool fallito = modo == Soglia::sopra ? valore > soglia : valore < soglia;
    if (fallito) {
        aggiungiAvviso(box, messaggio.testo(), coloreBox);
        campo.impostaSfondo(coloreFallito);
    } else {
        campo.impostaSfondo(colorePassato);
    }
}

std::string ssSuffix(double SSout) { return std::string(suffissoSS(SSout)); }

void avvisiEffluenteND(Stato& s) {
    auto& f = s.campi<CampiProgND>();
    const auto& v = s.v;
    Controllo& box = f.avvisi;
    svuota(box);

    // Phosphorus: at most one message.
    const double Pin = s.cn(f.Text30);
    const double PoutKg = s.cn(f.Text20);
    const double N = (Num(s.cn(f.Text4)) + s.cn(f.Text6)).v();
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
        f.Text30.impostaSfondo(colore);
        f.Text30.impostaColoreTesto(colori::bluMarino);
    } else {
        svuota(box);
        f.Text30.impostaSfondo(colori::sfondoFinestra);
        f.Text30.impostaColoreTesto(colori::testoFinestra);
    }

    const auto rosso = colori::rosso;
    controllaSoglia(s.cn(f.Text10), 2, Soglia::sotto, box, f.Text10,
                    "Bassa concentrazione di ossigeno in vasca di ossidazione ", rosso, rosso, colori::sfondoFinestra);
    const std::string_view suffisso = suffissoSS(v.SSout);
    const double BODeff = (Num(s.cn(f.Text7)) - Num(v.SSout) * v.BODperSS).v();
    controllaSoglia(BODeff, 0, Soglia::sotto, box, f.Text7,
                    {"L'effettivo valore di BOD in uscita ", suffisso, "è inferiore a zero: CALCOLI ERRATI "}, rosso,
                    rosso, colori::azzurro);
    const double TKNeff = (Num(s.cn(f.Text11)) - Num(v.SSout) * v.TKNperSS).v();
    controllaSoglia(TKNeff, 0, Soglia::sotto, box, f.Text11,
                    {"L'effettiva concentrazione di TKN in uscita ", suffisso, "è inferiore a zero: CALCOLI ERRATI "},
                    rosso, rosso, colori::azzurro);
    const double NO3eff = (Num(s.cn(f.Text15)) - Num(v.SSout) * v.NO3perSS).v();
    controllaSoglia(NO3eff, 0, Soglia::sotto, box, f.Text15,
                    {"L'effettiva concentrazione di NO3 in uscita ", suffisso, "è inferiore a zero: CALCOLI ERRATI "},
                    rosso, rosso, colori::azzurro);
    const double BODeff2 = (Num(s.cn(f.Text7)) - Num(v.SSout) * v.BODperSS).v();
    controllaSoglia(
        BODeff2, s.cn(f.Text2), Soglia::sopra, box, f.Text7,
        {"L'effettivo valore di BOD in uscita ", suffisso, "è maggiore di quello in ingresso: CALCOLI ERRATI "}, rosso,
        rosso, colori::azzurro);
    const double Neff =
        ((Num(s.cn(f.Text15)) - Num(v.SSout) * v.NO3perSS) + (Num(s.cn(f.Text11)) - Num(v.SSout) * v.TKNperSS)).v();
    const double Nin = (Num(s.cn(f.Text6)) + s.cn(f.Text4)).v();
    controllaSoglia(Neff, Nin, Soglia::sopra, box, f.Text11,
                    {"L'effettiva concentrazione di azoto in uscita ", suffisso,
                     "è maggiore di quella in ingresso: CALCOLI ERRATI "},
                    rosso, rosso, colori::azzurro);

    const double BODtot = s.cn(f.Text7);
    const double TKNtot = s.cn(f.Text11);
    const double NO3tot = s.cn(f.Text15);
    segnaLimiti({&f.urbs, &f.supf, &f.fogn}, BODtot, &TKNtot, &NO3tot);
}

void avvisoFangoEmpirico(Stato& s) {
    auto& f = s.campi<CampiProgND>();
    if (s.v.Cf < 0.1 && !s.v.fangoSolidiBio && !s.v.fangoUtente) {
        f.Text26.impostaSfondo(colori::rosso);
        aggiungiAvviso(f.avvisi, kFangoEmpirico, colori::rosso);
    } else {
        f.Text26.impostaSfondo(colori::verdeChiaro);
    }
}

void avvisoFrazioneSSV(Stato& s) {
    auto& f = s.campi<CampiProgND>();
    // The caption says percent, the method takes a fraction: 70 would size
    // the denitrification tank a hundred times too small.
    if (s.v.pSSV > 1) {
        aggiungiAvviso(f.avvisi, std::string(kFrazioneSSV) + "(es. " + s.fmt(0.7, "##0.0") + ") ", colori::rosso);
        f.SSVVis.impostaSfondo(colori::rosso);
    } else {
        f.SSVVis.impostaSfondo(colori::sfondoFinestra);
    }
}

void avvisiBOD(Stato& s) {
    auto& f = s.campi<CampiProgBOD>();
    const auto& v = s.v;
    Controllo& box = f.avvisi;
    svuota(box);
    const std::string_view suffisso = suffissoSS(v.SSout);
    const auto rosso = colori::rosso;
    const double BODeff = (Num(s.cn(f.Text7)) - Num(v.SSout) * v.BODperSS).v();
    controllaSoglia(BODeff, 0, Soglia::sotto, box, f.Text7,
                    {"L'effettivo valore di BOD in uscita ", suffisso, "è inferiore a zero: CALCOLI ERRATI "}, rosso,
                    rosso, colori::azzurro);
    const double BODeff2 = (Num(s.cn(f.Text7)) - Num(v.SSout) * v.BODperSS).v();
    controllaSoglia(
        BODeff2, s.cn(f.Text2), Soglia::sopra, box, f.Text7,
        {"L'effettivo valore di BOD in uscita ", suffisso, "è maggiore di quello in ingresso: CALCOLI ERRATI "}, rosso,
        rosso, colori::azzurro);
    segnaLimiti({&f.urbs, &f.supf, &f.fogn}, s.cn(f.Text7), nullptr, nullptr);
}

void avvisiRicircolo(Stato& s, Finestra& finestra, bool alto, bool corto) {
    silenzioso([&] {
        auto& r = campiRicircolo(finestra);
        Controllo& box = r.avvisi;
        box.impostaSfondo(colori::azzurro);
        box.impostaTesto("");
        const auto rosso = colori::rosso;
        Controllo& totale = alto ? r.Text1 : r.Text6;
        Controllo& effluente = alto ? r.Text3 : r.Text8;
        Controllo& miscela = alto ? r.Text4 : r.Text5;
        // A field that does not read as a number ends the checks where they
        // stand, as any failure does; said without an exception, since the
        // windows are often filled while their result fields are still empty.
        const auto tot = s.cnSe(totale);
        if (!tot) return;
        controllaSoglia(*tot, 0, Soglia::sotto, box, totale,
                        "Valore di ricircolo inferiore a zero; reimpostare i dati di ingresso ", rosso, rosso,
                        colori::verdeChiaro);
        const auto eff = s.cnSe(effluente);
        if (!eff) return;
        controllaSoglia(*eff, *tot, Soglia::sopra, box, effluente,
                        "Il valore del ricircolo dell'effluente non può superare quello complessivo ", rosso, rosso,
                        colori::sfondoFinestra);
        const auto mis = s.cnSe(miscela);
        if (!mis) return;
        controllaSoglia(*mis, *tot, Soglia::sopra, box, miscela,
                        "Il valore del ricircolo della miscela aerata non può superare quello complessivo ", rosso,
                        rosso, colori::sfondoFinestra);
        controllaSoglia(*eff, 0, Soglia::sotto, box, effluente, "Verificare i valori imposti ", rosso, rosso,
                        colori::sfondoFinestra);
        if (alto) {
            const auto valore = s.cnSe(r.Text14);
            if (!valore) return;
            const double NO3outTot = s.regionale(s.campi<CampiProgND>().Text15.testo());
            const double soglia = (Num(NO3outTot) - Num(s.v.SSout) * s.v.NO3perSS).v();
            controllaSoglia(*valore, soglia, Soglia::sopra, box, r.Text14,
                            "Questo valore di ricircolo non assicura un sufficiente abbattimento dei nitrati ", rosso,
                            rosso, colori::verdeChiaro);
        } else {
            const auto BODingresso = s.cnSe(r.Text13);
            if (!BODingresso) return;
            controllaSoglia(*BODingresso, 100, Soglia::sotto, box, r.Text13,
                            "Questo valore di ricircolo non assicura un sufficiente apporto di BOD ", rosso, rosso,
                            colori::verdeChiaro);
        }
        Controllo& fango = alto ? r.Text2 : r.Text9;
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
