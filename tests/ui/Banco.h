#pragma once

// The desktop program on a test bench: the real Qt platform (message boxes
// and file dialogs are answered by the test), a state, the desktop bound to
// it, and helpers to reach widgets and send real key and mouse events.

#include <gtest/gtest.h>

#include <QApplication>
#include <QFileDialog>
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
    // A state under the given decimal separator, observed by the desktop;
    // its settings in the test program's own file, emptied, unless another
    // file is named.
    explicit Banco(const std::string& separatore = ",", const std::string& fileImpostazioni = {});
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

// Answers every modal window that opens while it lives, each exactly once,
// from inside the window's own event loop: the answer is queued when the
// window is shown, so it never depends on how fast the window comes up.
// A modal that no answer closes is failed and closed by the bench's
// watchdog (`SorveglianzaModali`) after a few seconds, naming its title.
class RispostaModale {
public:
    explicit RispostaModale(std::function<void(QWidget*)> azione);
    ~RispostaModale();
    RispostaModale(const RispostaModale&) = delete;
    RispostaModale& operator=(const RispostaModale&) = delete;
    int volte = 0;  // modal windows answered

private:
    friend class SorveglianzaModali;
    std::function<void(QWidget*)> azione_;
};

// Installed once by the test program: hands each modal window that is shown
// to the live answers, and fails the test running when one stays open.
class SorveglianzaModali : public QObject {
public:
    static constexpr int kAttesaMs = 5000;
    SorveglianzaModali();
    ~SorveglianzaModali() override;

protected:
    bool eventFilter(QObject* o, QEvent* e) override;
};

// Message boxes seen and closed with their OK button.
struct MessaggiVisti {
    MessaggiVisti();
    QStringList titoli, testi, pulsanti;
    RispostaModale risposta;
};

// Answers a file dialog with a path, whatever has the keyboard focus (the
// dialog's own selectFile types nothing into a name field that has it), and
// fails the test when the dialog does not accept it.
void scegliFile(QFileDialog* d, const std::string& percorso);

// Waits until the condition holds, processing events; a failure naming what
// it waited for after `secondi`. Work on the worker thread gets a longer limit
// (`kAttesaLavoro`), as a sanitized build on two cores runs it slowly.
::testing::AssertionResult attendi(const std::function<bool()>& condizione, const char* cosa = "la condizione",
                                   int secondi = 5);
inline constexpr int kAttesaLavoro = 40;

}  // namespace depuris::test
