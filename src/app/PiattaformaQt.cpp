#include "app/PiattaformaQt.h"

#include <QApplication>
#include <QDate>
#include <QDesktopServices>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QLocale>
#include <QMessageBox>
#include <QPushButton>
#include <QStandardPaths>
#include <QUrl>

namespace depuris {

namespace {

QString qs(const std::string& t) { return QString::fromStdString(t); }

// The window a dialog belongs to, so that it comes up in front of it: the
// active one, else any window shown (the splash while the program starts).
QWidget* genitore() {
    if (QWidget* w = QApplication::activeModalWidget()) return w;
    if (QWidget* w = QApplication::activeWindow()) return w;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible() && w->windowType() != Qt::Popup && w->windowType() != Qt::ToolTip) return w;
    return nullptr;
}

std::optional<std::string> mostraDialogo(const DialogoFile& d, QFileDialog::AcceptMode modo) {
    QFileDialog dialogo(genitore());
    dialogo.setAcceptMode(modo);
    dialogo.setFileMode(d.deveEsistere ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
    dialogo.setOption(QFileDialog::DontConfirmOverwrite, !d.confermaSovrascrittura);
    // Added before the dialog asks about replacing a file, so it asks about the right one.
    if (!d.estensionePredefinita.empty()) dialogo.setDefaultSuffix(qs(d.estensionePredefinita));
    const QStringList filtri = filtriQt(d.filtro);
    dialogo.setNameFilters(filtri);
    if (d.indiceFiltro >= 1 && d.indiceFiltro <= filtri.size()) dialogo.selectNameFilter(filtri[d.indiceFiltro - 1]);

    // The folder is the model's choice, the file name a proposal.
    const QFileInfo iniziale(qs(d.nomeIniziale));
    dialogo.setDirectory(iniziale.path());
    if (!iniziale.fileName().contains(QLatin1Char('*'))) dialogo.selectFile(iniziale.fileName());

    if (dialogo.exec() != QDialog::Accepted || dialogo.selectedFiles().isEmpty()) return std::nullopt;
    return dialogo.selectedFiles().constFirst().toStdString();
}

}  // namespace

QStringList filtriQt(const std::string& filtro) {
    const QStringList parti = qs(filtro).split(QLatin1Char('|'));
    QStringList out;
    for (qsizetype i = 0; i + 1 < parti.size(); i += 2) {
        const QString& descrizione = parti[i];
        const QString modello = QString(parti[i + 1]).replace(QLatin1Char(';'), QLatin1Char(' '));
        out << (descrizione.contains(QLatin1Char('(')) ? descrizione : descrizione + " (" + modello + ")");
    }
    return out;
}

void PiattaformaQt::messaggio(const std::string& testo, const std::string& titolo, IconaMessaggio icona) {
    QMessageBox box(icona == IconaMessaggio::errore ? QMessageBox::Critical : QMessageBox::NoIcon, qs(titolo),
                    qs(testo), QMessageBox::Ok, genitore());
    box.exec();
}

std::optional<std::string> PiattaformaQt::dialogoApri(const DialogoFile& d) {
    return mostraDialogo(d, QFileDialog::AcceptOpen);
}

std::optional<std::string> PiattaformaQt::dialogoSalva(const DialogoFile& d) {
    return mostraDialogo(d, QFileDialog::AcceptSave);
}

std::string PiattaformaQt::cartellaPersonale() { return QDir::homePath().toStdString(); }

std::string PiattaformaQt::cartellaDocumenti() {
    const QString documenti = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    return QFileInfo(documenti).isDir() ? documenti.toStdString() : cartellaPersonale();
}

QString dataBreve(const QLocale& locale, const QDate& data) {
    // The locale's short form, but with the whole year: "15/12/2026", not
    // "15/12/26", in a design document that outlives decades.
    QString formato = locale.dateFormat(QLocale::ShortFormat);
    if (!formato.contains(QLatin1String("yyyy"))) formato.replace(QLatin1String("yy"), QLatin1String("yyyy"));
    return locale.toString(data, formato);
}

std::string PiattaformaQt::dataOdierna() { return dataBreve(QLocale(), QDate::currentDate()).toStdString(); }

std::optional<std::string> PiattaformaQt::separatoreDecimale() {
    const QString s = QLocale().decimalPoint();
    if (s.isEmpty()) return std::nullopt;
    return s.toStdString();
}

std::string PiattaformaQt::separatoreMigliaia() { return QLocale().groupSeparator().toStdString(); }

std::string percorsoImpostazioniUtente() {
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation).toStdString() +
           "/Depuris/Depuris.conf";
}

PiattaformaQt::PiattaformaQt(std::string fileImpostazioni) : impostazioni_(std::move(fileImpostazioni)) {}

std::optional<std::string> PiattaformaQt::impostazione(const std::string& chiave) {
    const std::lock_guard blocco(impostazioniInUso_);
    return impostazioni_.valore(chiave);
}

void PiattaformaQt::salvaImpostazione(const std::string& chiave, const std::string& valore) {
    const std::lock_guard blocco(impostazioniInUso_);
    impostazioni_.imposta(chiave, valore);
}

std::optional<std::string> PiattaformaQt::avvisoImpostazioni() {
    const std::lock_guard blocco(impostazioniInUso_);
    return impostazioni_.avviso();
}

bool PiattaformaQt::apriDocumento(const std::string& percorso) {
    return QDesktopServices::openUrl(QUrl::fromLocalFile(qs(percorso)));
}

Risposta PiattaformaQt::domanda(const std::string& testo, const std::string& titolo,
                                const std::vector<Risposta>& pulsanti) {
    QMessageBox box(QMessageBox::Question, qs(titolo), qs(testo), QMessageBox::NoButton, genitore());
    // Qt's standard buttons, with their roles and keys, in Italian whatever
    // translations are installed.
    struct Pulsante {
        Risposta risposta;
        QMessageBox::StandardButton standard;
        const char* testo;
    };
    static constexpr Pulsante kPulsanti[] = {
        {Risposta::salva, QMessageBox::Save, "Salva"},
        {Risposta::nonSalvare, QMessageBox::Discard, "Non salvare"},
        {Risposta::annulla, QMessageBox::Cancel, "Annulla"},
        {Risposta::si, QMessageBox::Yes, "Sì"},
        {Risposta::no, QMessageBox::No, "No"},
        {Risposta::salvaComunque, QMessageBox::Save, "Salva comunque"},
    };
    std::vector<std::pair<QAbstractButton*, Risposta>> scelte;
    for (Risposta r : pulsanti) {
        for (const Pulsante& p : kPulsanti) {
            if (p.risposta != r) continue;
            QAbstractButton* b = box.addButton(p.standard);
            b->setText(QString::fromUtf8(p.testo));
            scelte.emplace_back(b, r);
        }
    }
    if (!scelte.empty()) box.setDefaultButton(static_cast<QPushButton*>(scelte.front().first));
    box.exec();
    for (const auto& [b, r] : scelte)
        if (box.clickedButton() == b) return r;
    return Risposta::annulla;
}

}  // namespace depuris
