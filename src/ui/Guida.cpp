#include "ui/Guida.h"

#include <QApplication>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

namespace depuris::ui {

FinestraGuida::FinestraGuida() {
    setObjectName(QStringLiteral("frmGuida"));
    setWindowTitle(QStringLiteral("Guida di Depuris"));
    setWindowFlag(Qt::WindowMaximizeButtonHint, true);
    auto* riga = new QHBoxLayout;
    auto* etichetta = new QLabel(QStringLiteral("&Cerca:"));
    ricerca_ = new QLineEdit;
    ricerca_->setObjectName(QStringLiteral("Cerca"));
    ricerca_->setPlaceholderText(QStringLiteral("parola da cercare, poi Invio"));
    etichetta->setBuddy(ricerca_);
    riga->addWidget(etichetta);
    riga->addWidget(ricerca_);
    esitoRicerca_ = new QLabel;
    esitoRicerca_->setObjectName(QStringLiteral("EsitoRicerca"));
    riga->addWidget(esitoRicerca_);
    testo_ = new QTextBrowser;
    testo_->setObjectName(QStringLiteral("Guida"));
    testo_->setOpenExternalLinks(true);
    auto* colonna = new QVBoxLayout(this);
    colonna->addLayout(riga);
    colonna->addWidget(testo_);
    resize(760, 520);
    connect(ricerca_, &QLineEdit::returnPressed, this, &FinestraGuida::cerca);
}

bool FinestraGuida::mostra(const QString& guida, const QString& sezione) {
    if (!QFileInfo(guida).isFile()) return false;
    const QUrl url = QUrl::fromLocalFile(guida);
    if (testo_->source().adjusted(QUrl::RemoveFragment) != url) testo_->setSource(url);
    if (!sezione.isEmpty()) testo_->scrollToAnchor(sezione);
    show();
    raise();
    activateWindow();
    return true;
}

void FinestraGuida::cerca() {
    const QString parola = ricerca_->text();
    if (parola.isEmpty()) return;
    // The next one, from the top again after the last; none at all is said.
    bool trovata = testo_->find(parola);
    if (!trovata) {
        testo_->moveCursor(QTextCursor::Start);
        trovata = testo_->find(parola);
    }
    esitoRicerca_->setText(trovata ? QString() : QStringLiteral("«%1» non si trova nella guida.").arg(parola));
}

void mostraInformazioni(QWidget* genitore) {
    QMessageBox box(genitore);
    box.setWindowTitle(QStringLiteral("Informazioni su Depuris"));
    box.setIconPixmap(QApplication::windowIcon().pixmap(64, 64));
    box.setTextFormat(Qt::RichText);
    box.setText(QStringLiteral("<h3>Depuris " DEPURIS_VERSIONE "</h3>"
                               "<p>Software di progettazione per impianti di depurazione a fanghi attivi.</p>"));
    box.setInformativeText(QStringLiteral(
        "<p>Dimensiona le vasche biologiche di uno schema a predenitrificazione e nitrificazione "
        "(metodi Bonomo ed EPA, Vismara 1998) e di uno schema per la sola rimozione del substrato "
        "carbonioso (metodi Bonomo e Masotti), con ricircoli, produzione di fango, ossigeno e aria.</p>"
        "<p>Riferimenti dei metodi: metodo Bonomo (EPA); Vismara (1998); "
        "Masotti, <i>Depurazione delle acque</i>. Le formule sono nelle finestre delle costanti "
        "(menu «Informazioni sui metodi») e nella guida.</p>"
        "<p>I risultati sono un ausilio al progetto: la responsabilità delle scelte resta del progettista.</p>"
        "<p>Licenza: GNU General Public License, versione 3 o (a scelta) qualsiasi versione successiva "
        "(GPL-3.0-or-later). Depuris è software libero: lo si può ridistribuire e modificare secondo i termini "
        "di questa licenza. È distribuito nella speranza che sia utile, ma SENZA ALCUNA GARANZIA; si veda la "
        "licenza per i dettagli (https://www.gnu.org/licenses/gpl-3.0.html).</p>"));
    QPushButton* qt = box.addButton(QStringLiteral("Informazioni su &Qt"), QMessageBox::HelpRole);
    box.addButton(QMessageBox::Ok);
    box.exec();
    if (box.clickedButton() == qt) QMessageBox::aboutQt(genitore, QStringLiteral("Informazioni su Qt"));
}

}  // namespace depuris::ui
