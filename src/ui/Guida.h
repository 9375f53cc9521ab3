#pragma once

// The user's guide in a window of its own (a searchable text browser), and
// the box that says what the program is.

#include <QDialog>
#include <string>

class QLabel;
class QLineEdit;
class QTextBrowser;

namespace depuris::ui {

class FinestraGuida : public QDialog {
public:
    FinestraGuida();
    // Shows the guide file at the section's anchor; false when the file is missing.
    bool mostra(const QString& guida, const QString& sezione);
    QTextBrowser* testo() const { return testo_; }
    QLineEdit* ricerca() const { return ricerca_; }
    // What the last search found not: empty when it found the word.
    QLabel* esitoRicerca() const { return esitoRicerca_; }

private:
    void cerca();
    QLineEdit* ricerca_;
    QLabel* esitoRicerca_;
    QTextBrowser* testo_;
};

// Version, licence, purpose and the methods' references, with Qt's own box.
void mostraInformazioni(QWidget* genitore);

}  // namespace depuris::ui
