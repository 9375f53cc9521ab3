// The report's letterhead, kept in the user's settings.

#include <algorithm>

#include "windows/Finestre.h"
#include "report/Stampe.h"

namespace depuris {

namespace {

struct Campo {
    const char* nome;
    std::string Intestazione::*voce;
    const char* etichetta;
};
constexpr Campo kCampi[] = {
    {"Text1", &Intestazione::ditta, "Ditta o studio"},   {"Text2", &Intestazione::indirizzo, "Indirizzo"},
    {"Text3", &Intestazione::telefono, "Telefono"},      {"Text4", &Intestazione::email, "E-mail"},
    {"Text5", &Intestazione::logo, "Logo (PNG o JPEG)"},
};

// A multi-line field ends its lines with CR LF; the letterhead with LF.
std::string senzaRitorni(std::string t) {
    std::erase(t, '\r');
    return t;
}
std::string conRitorni(const std::string& t) {
    std::string r;
    for (char c : t) {
        if (c == '\n') r += '\r';
        r += c;
    }
    return r;
}

void mostraIntestazione(Finestra& f, const Intestazione& i) {
    for (const Campo& c : kCampi) f[c.nome].impostaTesto(conRitorni(i.*c.voce));
}

Intestazione intestazioneScritta(const Finestra& f) {
    Intestazione i;
    for (const Campo& c : kCampi) {
        std::string t = senzaRitorni(f[c.nome].testo());
        // Blanks around a line are never meant.
        const auto spazio = [](char ch) { return ch == ' ' || ch == '\t'; };
        while (!t.empty() && (spazio(t.back()) || t.back() == '\n')) t.pop_back();
        size_t inizio = 0;
        while (inizio < t.size() && (spazio(t[inizio]) || t[inizio] == '\n')) ++inizio;
        i.*c.voce = t.substr(inizio);
    }
    return i;
}

}  // namespace

void costruisci_frmIntestazione(Stato& s, Finestra& f) {
    f.impostaDidascalia("Intestazione della relazione");
    for (const Campo& c : kCampi) {
        Controllo& campo = f.aggiungi(c.nome, TipoControllo::testo);
        campo.etichetta = c.etichetta;
    }
    f["Text2"].multiriga = true;
    etichetta(f, "Label6", "Con tutti i campi vuoti la relazione porta l'intestazione di Depuris.");

    pulsante(f, "Command3", "S&foglia…").suClic = [&s, &f] {
        DialogoFile d;
        d.filtro = "Immagini PNG o JPEG|*.png;*.jpg;*.jpeg";
        d.deveEsistere = true;
        const std::string attuale = f["Text5"].testo();
        d.nomeIniziale = attuale.empty() ? cartellaDialoghi(s) + "/*.png" : attuale;
        if (auto scelto = s.piattaforma.dialogoApri(d)) {
            f["Text5"].impostaTesto(*scelto);
            ricordaCartellaDialoghi(s, *scelto);
        }
    };
    // Back to the program's own block: every field emptied, kept at "Registra".
    pulsante(f, "Command4", "Intestazione di &Depuris").suClic = [&f] { mostraIntestazione(f, {}); };

    Controllo& annulla = pulsante(f, "Command2", "Annulla");
    annulla.annulla = true;
    annulla.suClic = [&s, &f] {
        mostraIntestazione(f, intestazioneUtente(s));
        f.nascondi();
    };
    Controllo& registra = pulsante(f, "Command1", "&Registra");
    registra.predefinito = true;
    registra.suClic = [&s, &f] {
        const Intestazione i = intestazioneScritta(f);
        // A logo that the report could not carry is said now, not at print time.
        std::string motivo;
        if (!i.logo.empty() && !leggiLogo(i.logo, motivo)) {
            s.piattaforma.messaggio("Il logo \"" + i.logo + "\" non si può usare: " + motivo + ".",
                                    "Intestazione della relazione", IconaMessaggio::errore);
            return;
        }
        salvaIntestazioneUtente(s, i);
        mostraIntestazione(f, i);
        f.nascondi();
    };
    // Fields typed and not registered are dropped, as "Annulla" does.
    f.suChiusura = [&s, &f] {
        mostraIntestazione(f, intestazioneUtente(s));
        f.nascondi();
    };
    f.suCaricamento = [&s, &f] { mostraIntestazione(f, intestazioneUtente(s)); };
}

}  // namespace depuris
