#pragma once

// What the program asks of the desktop: message boxes, the open and save
// dialogs, today's date and the locale's number settings. The desktop program,
// the command line and the tests each supply their own implementation.

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace depuris {

enum class IconaMessaggio { nessuna, errore };

// The buttons of a question.
enum class Risposta { salva, nonSalvare, annulla, si, no, salvaComunque };

struct DialogoFile {
    std::string filtro;  // "File Depuris (*.drs)|*.drs"
    int indiceFiltro = 1;
    std::string nomeIniziale;             // initial file name, folder included
    bool deveEsistere = false;            // open: the file must exist
    bool confermaSovrascrittura = false;  // save: ask before overwriting
    // save: added to a typed name without extension before the overwrite question
    std::string estensionePredefinita;
};

class Piattaforma {
public:
    virtual ~Piattaforma() = default;

    // A message box with one OK button.
    virtual void messaggio(const std::string& testo, const std::string& titolo, IconaMessaggio icona) = 0;
    // The chosen path, or nothing when the user cancels.
    virtual std::optional<std::string> dialogoApri(const DialogoFile& d) = 0;
    virtual std::optional<std::string> dialogoSalva(const DialogoFile& d) = 0;
    // Today's date as regional short-date text.
    virtual std::string dataOdierna() = 0;
    // The decimal separator of the user's locale, or nothing when none can be obtained.
    virtual std::optional<std::string> separatoreDecimale() = 0;
    // The digit-grouping character of the user's locale.
    virtual std::string separatoreMigliaia() = 0;
    // Opens a document with the desktop's default application for its type;
    // false when nothing could open it.
    virtual bool apriDocumento(const std::string& percorso) = 0;
    // A question with the given buttons; the one chosen. Closing the box
    // counts as "annulla" where it is offered. A platform that cannot ask
    // (the command line) answers as a cancel would.
    virtual Risposta domanda(const std::string& testo, const std::string& titolo,
                             const std::vector<Risposta>& pulsanti) {
        (void)testo;
        (void)titolo;
        for (Risposta r : pulsanti)
            if (r == Risposta::annulla) return r;
        return pulsanti.empty() ? Risposta::annulla : pulsanti.back();
    }

    // The user's home folder, and the folder where the desktop keeps the
    // user's documents (the home folder where it names none); empty when not
    // known.
    virtual std::string cartellaPersonale() { return {}; }
    virtual std::string cartellaDocumenti() { return cartellaPersonale(); }

    // The user's settings, kept between runs: a text under a key ("recenti",
    // "finestre/frmProgND/scheda"), nothing when none was kept. A platform
    // that keeps nothing (the command line) keeps it so.
    virtual std::optional<std::string> impostazione(const std::string& chiave) {
        (void)chiave;
        return std::nullopt;
    }
    virtual void salvaImpostazione(const std::string& chiave, const std::string& valore) {
        (void)chiave;
        (void)valore;
    }
};

// Records what the program asked and answers from a script: for tests.
class PiattaformaRegistrata : public Piattaforma {
public:
    struct Messaggio {
        std::string testo, titolo;
        IconaMessaggio icona;
    };

    std::vector<Messaggio> messaggi;
    std::vector<DialogoFile> dialoghi;
    std::vector<std::optional<std::string>> risposteDialogo;  // consumed in order
    std::string data = "14/12/2026";
    std::optional<std::string> separatore = std::string(".");
    std::string migliaia = ",";
    std::vector<std::string> documentiAperti;
    bool apreDocumenti = true;  // whether a default application is there
    struct Domanda {
        std::string testo, titolo;
        std::vector<Risposta> pulsanti;
    };
    std::vector<Domanda> domande;
    std::vector<Risposta> risposteDomanda;  // consumed in order
    // The answer once the script is used up (none: "annulla").
    std::function<Risposta(const Domanda&)> rispostaLibera;
    std::map<std::string, std::string> impostazioni;
    std::string personale, documenti;  // the user's folders; unknown when empty

    void messaggio(const std::string& testo, const std::string& titolo, IconaMessaggio icona) override {
        messaggi.push_back({testo, titolo, icona});
    }
    std::optional<std::string> dialogoApri(const DialogoFile& d) override { return rispondi(d); }
    std::optional<std::string> dialogoSalva(const DialogoFile& d) override { return rispondi(d); }
    std::string dataOdierna() override { return data; }
    std::optional<std::string> separatoreDecimale() override { return separatore; }
    std::string separatoreMigliaia() override { return migliaia; }
    bool apriDocumento(const std::string& percorso) override {
        if (!apreDocumenti) return false;
        documentiAperti.push_back(percorso);
        return true;
    }

    Risposta domanda(const std::string& testo, const std::string& titolo,
                     const std::vector<Risposta>& pulsanti) override {
        domande.push_back({testo, titolo, pulsanti});
        if (risposteDomanda.empty()) return rispostaLibera ? rispostaLibera(domande.back()) : Risposta::annulla;
        const Risposta r = risposteDomanda.front();
        risposteDomanda.erase(risposteDomanda.begin());
        return r;
    }

    std::string cartellaPersonale() override { return personale; }
    std::string cartellaDocumenti() override { return documenti.empty() ? personale : documenti; }

    std::optional<std::string> impostazione(const std::string& chiave) override {
        auto it = impostazioni.find(chiave);
        if (it == impostazioni.end()) return std::nullopt;
        return it->second;
    }
    void salvaImpostazione(const std::string& chiave, const std::string& valore) override {
        impostazioni[chiave] = valore;
    }

private:
    std::optional<std::string> rispondi(const DialogoFile& d) {
        dialoghi.push_back(d);
        if (risposteDialogo.empty()) return std::nullopt;
        auto r = risposteDialogo.front();
        risposteDialogo.erase(risposteDialogo.begin());
        return r;
    }
};

}  // namespace depuris
