// Population-equivalent calculator: influent data from a number of
// population equivalents and the per-capita contributions.

#include <array>
#include <memory>

#include "core/Aritmetica.h"
#include "core/Errori.h"
#include "windows/Finestre.h"
#include "windows/ManeggiaFiles.h"

namespace depuris {

namespace {

struct Riga {
    const char* casella;
    const char* campo;
    double ValoriLavoro::*contributo;
    const char* testo;
};

// In table order: flow, BOD5, TKN, N-NO3, P.
const std::array<Riga, 5> kRighe = {{
    {"Check1", "Text6", &ValoriLavoro::AEportata, "Portata (l/(ab*d))"},
    {"Check2", "Text2", &ValoriLavoro::AEBOD, "BOD5 (g/(ab*d))"},
    {"Check3", "Text3", &ValoriLavoro::AETKN, "TKN (g/(ab*d))"},
    {"Check4", "Text4", &ValoriLavoro::AENO3, "N-NO3 (g/(ab*d))"},
    {"Check5", "Text5", &ValoriLavoro::AEP, "P (g/(ab*d))"},
}};

// What the window found when it opened.
struct Istantanea {
    std::array<double, 5> contributi{};
    double Qmg = 0, BODin = 0, TKNin = 0, NO3in = 0, Pin = 0;
};

void mostraContributi(Stato& s, Finestra& f) {
    for (const Riga& r : kRighe) f[r.campo].impostaTesto(s.testoPred(s.v.*r.contributo));
}

// Writes one row's result (or its opening value) into the design fields.
void scriviRiga(Stato& s, int riga, double valore) {
    const std::string t = s.fmt(valore, "##0.0");
    using enum IdFinestra;
    switch (riga) {
        case 0:
            s.scrivi(frmProgND, "Text1", t);
            s.scrivi(frmProgBOD, "Text1", t);
            break;
        case 1:
            s.scrivi(frmProgND, "Text2", t);
            s.scrivi(frmProgBOD, "Text2", t);
            break;
        case 2: s.scrivi(frmProgND, "Text4", t); break;
        case 3: s.scrivi(frmProgND, "Text6", t); break;
        case 4: s.scrivi(frmProgND, "Text30", t); break;
    }
}

double valoreIstantanea(const Istantanea& i, int riga) {
    switch (riga) {
        case 0: return (Num(24) * i.Qmg).v();
        case 1: return i.BODin;
        case 2: return i.TKNin;
        case 3: return i.NO3in;
        default: return i.Pin;
    }
}

// A number the user must give: the regional check first, then the reading
// every computation uses.
double numeroRichiesto(const Stato& s, const std::string& testo) {
    if (!s.numerico(testo)) throw ErroreConversione(testo);
    return s.cn(testo);
}

// "Calcola": true when every row went through.
bool calcola(Stato& s, Finestra& f, const Istantanea& ist) {
    try {
        for (int i = 0; i < 5; ++i) {
            const Riga& r = kRighe[static_cast<size_t>(i)];
            if (!f[r.casella].selezionato()) {
                scriviRiga(s, i, valoreIstantanea(ist, i));
                continue;
            }
            // An empty or non-numeric count or contribution is a missing
            // value under either separator, never a silent zero; the row is
            // then left as it was.
            const double contributo = numeroRichiesto(s, f[r.campo].testo());
            const Num AE = numeroRichiesto(s, f["Text1"].testo());
            s.v.*r.contributo = contributo;
            if (i == 0) {
                scriviRiga(s, i, (AE * s.v.AEportata / 1000).v());
            } else {
                // The flow the design holds now: the flow row, when ticked, has just set it.
                scriviRiga(s, i, (AE * (s.v.*r.contributo) / (Num(24) * s.v.Qmg)).v());
            }
        }
        return true;
    } catch (const Errore&) {
        s.piattaforma.messaggio("Inserire correttamente tutti i parametri necessari per il calcolo", "Valore mancante",
                                IconaMessaggio::errore);
        return false;
    }
}

}  // namespace

void costruisci_frmAEin(Stato& s, Finestra& f) {
    f.impostaDidascalia("Abitanti equivalenti");
    Controllo& ae = f.aggiungi("Text1", TipoControllo::testo);
    ae.etichetta = "Numero di abitanti equivalenti";
    ae.allineatoDestra = true;
    etichetta(f, "Label1", "Apporto giornaliero procapite ");
    etichetta(f, "Label2", "Selezionare i parametri da calcolare").impostaColoreTesto(colori::rossoScuro);
    for (const Riga& r : kRighe) {
        f.aggiungi(r.casella, TipoControllo::casella, r.testo);
        Controllo& c = f.aggiungi(r.campo, TipoControllo::testo);
        c.allineatoDestra = true;
        c.etichetta = r.testo;
    }
    Controllo& calcolaPulsante = pulsante(f, "Command3", "Calcola");
    calcolaPulsante.impostaSfondo(Colore::rgb(255, 255, 192));
    pulsante(f, "Command4", "Valori iniziali");
    pulsante(f, "Command2", "Annulla");
    pulsante(f, "Command1", "OK").predefinito = true;

    auto ist = std::make_shared<Istantanea>();
    f.suCaricamento = [&s, &f, ist] {
        mostraContributi(s, f);
        for (size_t i = 0; i < kRighe.size(); ++i) ist->contributi[i] = s.v.*kRighe[i].contributo;
        ist->Qmg = s.v.Qmg;
        ist->BODin = s.v.BODin;
        ist->TKNin = s.v.TKNin;
        ist->NO3in = s.v.NO3in;
        ist->Pin = 0;
        silenzioso([&] { ist->Pin = s.cn(IdFinestra::frmProgND, "Text30"); });
    };
    f["Command3"].suClic = [&s, &f, ist] { calcola(s, f, *ist); };
    f["Command1"].suClic = [&s, &f, ist] {
        calcola(s, f, *ist);
        s.chiudi(IdFinestra::frmAEin);
    };
    f["Command2"].suClic = [&s, ist] {
        for (size_t i = 0; i < kRighe.size(); ++i) s.v.*kRighe[i].contributo = ist->contributi[i];
        for (int i = 0; i < 5; ++i) scriviRiga(s, i, valoreIstantanea(*ist, i));
        s.chiudi(IdFinestra::frmAEin);
    };
    f["Command4"].suClic = [&s, &f] {
        distribuisciProgetto(s, ModoDistribuzione::ripristinaAE);
        mostraContributi(s, f);
    };
}

}  // namespace depuris
