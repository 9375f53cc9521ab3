#pragma once

// What the program asks of the desktop: message boxes, the open and save
// dialogs, today's date and the locale's number settings. The desktop program,
// the command line and the tests each supply their own implementation.

#include <optional>
#include <string>
#include <vector>

namespace depuris {

enum class IconaMessaggio { nessuna, errore };

struct DialogoFile {
    std::string filtro;  // "File Depuris (*.drs)|*.drs"
    int indiceFiltro = 1;
    std::string nomeIniziale;             // initial file name, folder included
    bool deveEsistere = false;            // open: the file must exist
    bool confermaSovrascrittura = false;  // save: ask before overwriting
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
