// Notes on the design, saved with the project.

#include <memory>

#include "windows/Finestre.h"

namespace depuris {

namespace {

constexpr size_t kMassimoNote = 400;

bool continuazione(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

// Characters, not bytes, of a UTF-8 text.
size_t caratteri(std::string_view t) {
    size_t n = 0;
    for (char c : t)
        if (!continuazione(c)) ++n;
    return n;
}

// The first n characters.
std::string_view primi(std::string_view t, size_t n) {
    size_t i = 0;
    for (; i < t.size(); ++i) {
        if (continuazione(t[i])) continue;
        if (n == 0) break;
        --n;
    }
    return t.substr(0, i);
}

std::string contatore(size_t n) { return std::to_string(n) + " caratteri su " + std::to_string(kMassimoNote); }

// The new text with what was inserted into the old one cut so that the
// whole fits; the text already there stays as it is.
std::string tagliaInserito(const std::string& prima, const std::string& dopo) {
    size_t inizio = 0;
    while (inizio < prima.size() && inizio < dopo.size() && prima[inizio] == dopo[inizio]) ++inizio;
    while (inizio > 0 && inizio < dopo.size() && continuazione(dopo[inizio])) --inizio;
    size_t fine = 0;
    while (fine < prima.size() - inizio && fine < dopo.size() - inizio &&
           prima[prima.size() - 1 - fine] == dopo[dopo.size() - 1 - fine])
        ++fine;
    while (fine > 0 && continuazione(dopo[dopo.size() - fine])) --fine;
    const std::string_view testa = std::string_view(dopo).substr(0, inizio);
    const std::string_view coda = std::string_view(dopo).substr(dopo.size() - fine);
    const std::string_view inserito = std::string_view(dopo).substr(inizio, dopo.size() - fine - inizio);
    const size_t occupati = caratteri(testa) + caratteri(coda);
    const size_t posto = occupati < kMassimoNote ? kMassimoNote - occupati : 0;
    std::string_view tenuto = primi(inserito, posto);
    // A line break is not cut in half.
    if (!tenuto.empty() && tenuto.back() == '\r' && tenuto.size() < inserito.size() && inserito[tenuto.size()] == '\n')
        tenuto.remove_suffix(1);
    return std::string(testa) + std::string(tenuto) + std::string(coda);
}

}  // namespace

void costruisci_frmInfo(Stato& s, Finestra& f) {
    f.impostaDidascalia("Note sull'elaborazione");
    Controllo& note = f.aggiungi("Text1", TipoControllo::testo);
    note.multiriga = true;
    note.lunghezzaMassima = static_cast<int>(kMassimoNote);
    Controllo& usati = etichetta(f, "Label1", contatore(0));

    // The text as it stood before the edit, and whether the program is writing it.
    struct Note {
        std::string prima;
        bool daProgetto = false;
    };
    auto stato = std::make_shared<Note>();
    note.suCambio = [&note, &usati, stato] {
        if (!stato->daProgetto && caratteri(note.testo()) > kMassimoNote &&
            caratteri(note.testo()) > caratteri(stato->prima)) {
            // A paste too long for the notes: cut, and said so.
            stato->prima = tagliaInserito(stato->prima, note.testo());
            note.impostaTesto(stato->prima);
            usati.impostaTesto(contatore(caratteri(stato->prima)) + ": il testo incollato è stato troncato.");
            return;
        }
        stato->prima = note.testo();
        usati.impostaTesto(contatore(caratteri(stato->prima)));
    };
    pulsante(f, "Command1", "Registra").suClic = [&s, &f, &note] {
        s.noteAggiuntive = note.testo();
        f.nascondi();
    };
    // Filled when created, and again whenever a project is put into the
    // windows: the notes shown are always those of the project on screen.
    f.suCaricamento = [&s, &note, stato] {
        BandieraAlzata daProgetto(stato->daProgetto);
        note.impostaTesto(s.noteAggiuntive);
    };
    // Typing not yet registered is not lost unasked.
    f.suChiusura = [&s] {
        if (confermaNote(s)) s.chiudi(IdFinestra::frmInfo);
    };
}

bool confermaNote(Stato& s) {
    Finestra* f = s.seCaricata(IdFinestra::frmInfo);
    if (f == nullptr) return true;
    const std::string& scritte = (*f)["Text1"].testo();
    if (scritte == s.noteAggiuntive) return true;
    const Risposta r = s.piattaforma.domanda("Registrare le note?", "Note sull'elaborazione",
                                             {Risposta::si, Risposta::no, Risposta::annulla});
    if (r == Risposta::annulla) return false;
    if (r == Risposta::si) s.noteAggiuntive = scritte;
    return true;
}

}  // namespace depuris
