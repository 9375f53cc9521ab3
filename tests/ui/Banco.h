#pragma once

// The desktop program on a test bench: the real Qt platform (message boxes
// and file dialogs are answered by the test), a state, the desktop bound to
// it, and helpers to reach widgets and send real key and mouse events.

#include <QApplication>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <filesystem>
#include <functional>
#include <string>

#include "app/PiattaformaQt.h"
#include "core/Variabili.h"
#include "ui/Desktop.h"

namespace depuris::test {

class Banco {
public:
    // A state under the given decimal separator, observed by the desktop.
    explicit Banco(const std::string& separatore = ",");
    ~Banco();

    // The default project loaded and the main window shown, as after start-up.
    void avviaConProgettoDefault();

    Stato& s() { return stato; }
    QWidget* modulo(IdFinestra id) const { return desktop.modulo(id); }
    // The widget of a control; fails the test when the window's form lacks it.
    template <class W>
    W* widget(IdFinestra id, const char* nome) const {
        QWidget* m = modulo(id);
        return m != nullptr ? m->findChild<W*>(QString::fromUtf8(nome)) : nullptr;
    }

    PiattaformaQt piattaforma;
    Stato stato;
    ui::Desktop desktop;
    int fine = 0;  // how many times the program was ended
};

// A folder standing for the program folder, with the default project in it.
struct CartellaProva {
    explicit CartellaProva(bool conDefault = true);
    ~CartellaProva();
    std::string percorso(const std::string& nome) const { return (cartella / nome).string(); }
    std::filesystem::path cartella;
};

// Answers the next modal dialog from inside its own event loop.
class RispostaModale {
public:
    explicit RispostaModale(std::function<void(QWidget*)> azione);
    ~RispostaModale();
    RispostaModale(const RispostaModale&) = delete;
    RispostaModale& operator=(const RispostaModale&) = delete;
    int volte = 0;

private:
    struct Dati;
    Dati* d_;
};

// Message boxes seen and closed with their OK button.
struct MessaggiVisti {
    MessaggiVisti();
    QStringList titoli, testi, pulsanti;
    RispostaModale risposta;
};

// Waits until the condition holds, processing events (at most a few seconds).
bool attendi(const std::function<bool()>& condizione);

}  // namespace depuris::test
