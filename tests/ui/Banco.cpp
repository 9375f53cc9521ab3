#include "Banco.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QEventLoop>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <vector>

#include "core/Separatore.h"
#include "support/Supporto.h"

namespace depuris::test {

namespace fs = std::filesystem;

Banco::Banco(const std::string& separatore, const std::string& fileImpostazioni)
    : piattaforma(fileImpostazioni.empty() ? percorsoImpostazioniUtente() : fileImpostazioni),
      stato(piattaforma),
      desktop(stato) {
    // Each bench starts as a first run: no recent projects, no places.
    if (fileImpostazioni.empty()) std::filesystem::remove(percorsoImpostazioniUtente());
    stato.reg.decimale = separatore;
    stato.reg.migliaia = separatore == "," ? "." : ",";
    desktop.suFine = [this] { ++fine; };
}

Banco::~Banco() = default;

void Banco::avviaConProgettoDefault() {
    caricaProgettoDefault(stato);
    stato.mostra(IdFinestra::frmProgND);
    QWidget* nd = modulo(IdFinestra::frmProgND);
    ASSERT_NE(nd, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(nd));
}

CartellaProva::CartellaProva(bool conDefault) {
    cartella = fs::temp_directory_path() / ("depuris-ui-" + std::to_string(QCoreApplication::applicationPid()) + "-" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(cartella);
    fs::create_directories(cartella);
    if (conDefault) fs::copy_file(DEPURIS_PROGETTO_DEFAULT, cartella / "Inizia.drs");
}

CartellaProva::~CartellaProva() {
    std::error_code ec;
    fs::remove_all(cartella, ec);
}

namespace {
// The answers alive, oldest first: each modal shown goes to them in turn
// until one closes it.
std::vector<RispostaModale*>& risposteVive() {
    static std::vector<RispostaModale*> vive;
    return vive;
}
constexpr const char* kApertura = "depurisProvaApertura";
}  // namespace

RispostaModale::RispostaModale(std::function<void(QWidget*)> azione) : azione_(std::move(azione)) {
    risposteVive().push_back(this);
}

RispostaModale::~RispostaModale() { std::erase(risposteVive(), this); }

SorveglianzaModali::SorveglianzaModali() { qApp->installEventFilter(this); }

SorveglianzaModali::~SorveglianzaModali() { qApp->removeEventFilter(this); }

bool SorveglianzaModali::eventFilter(QObject* o, QEvent* e) {
    if (e->type() != QEvent::Show || !o->isWidgetType()) return false;
    auto* w = static_cast<QWidget*>(o);
    if (!w->isWindow() || !w->isModal()) return false;
    // Each showing counted, so that the watchdog of an earlier one leaves a
    // later showing of the same window alone.
    const int apertura = w->property(kApertura).toInt() + 1;
    w->setProperty(kApertura, apertura);
    // Queued: it runs inside the window's own event loop, once it is running.
    QTimer::singleShot(0, w, [w] {
        QPointer<QWidget> aperta(w);
        const std::vector<RispostaModale*> risposte = risposteVive();
        for (RispostaModale* r : risposte) {
            if (aperta == nullptr || !aperta->isVisible()) return;
            if (std::find(risposteVive().begin(), risposteVive().end(), r) == risposteVive().end()) continue;
            ++r->volte;
            r->azione_(aperta);
        }
    });
    QTimer::singleShot(kAttesaMs, w, [w, apertura] {
        if (!w->isVisible() || w->property(kApertura).toInt() != apertura) return;
        const auto* box = qobject_cast<QMessageBox*>(w);
        ADD_FAILURE() << "La finestra modale «" << w->windowTitle().toStdString() << "» ("
                      << w->metaObject()->className() << ") è rimasta aperta per " << kAttesaMs / 1000
                      << " s senza risposta; chiusa dalla prova."
                      << (box != nullptr ? " Diceva: «" + box->text().toStdString() + "»" : std::string());
        if (auto* d = qobject_cast<QDialog*>(w))
            d->reject();
        else
            w->close();
    });
    return false;
}

MessaggiVisti::MessaggiVisti()
    : risposta([this](QWidget* m) {
          auto* box = qobject_cast<QMessageBox*>(m);
          if (box == nullptr) return;
          titoli << box->windowTitle();
          testi << box->text();
          for (QAbstractButton* b : box->buttons()) pulsanti << b->text();
          if (QAbstractButton* ok = box->button(QMessageBox::Ok)) {
              ok->click();
          } else {
              ADD_FAILURE() << "Il messaggio «" << box->text().toStdString() << "» non ha il pulsante OK.";
              box->reject();
          }
      }) {}

void scegliFile(QFileDialog* d, const std::string& percorso) {
    auto* nome = d->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    if (nome == nullptr) {
        ADD_FAILURE() << "Il dialogo «" << d->windowTitle().toStdString() << "» non ha il campo del nome.";
        d->reject();
        return;
    }
    // The name field wins over a selection in the list only when the list has none.
    for (auto* vista : d->findChildren<QAbstractItemView*>())
        if (vista->selectionModel() != nullptr) vista->selectionModel()->clear();
    nome->setText(QString::fromStdString(percorso));
    static_cast<QDialog*>(d)->accept();
    if (d->isVisible()) {
        ADD_FAILURE() << "Il dialogo «" << d->windowTitle().toStdString() << "» non ha accettato «" << percorso
                      << "».";
        d->reject();
    }
}

::testing::AssertionResult attendi(const std::function<bool()>& condizione, const char* cosa, int secondi) {
    if (!condizione()) {
        // An event loop of its own, woken by what the windows' thread receives
        // and looking again every few milliseconds, until the deadline.
        QEventLoop ciclo;
        QTimer controllo;
        controllo.setInterval(5);
        QObject::connect(&controllo, &QTimer::timeout, &ciclo, [&] {
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            if (condizione()) ciclo.quit();
        });
        QTimer::singleShot(secondi * 1000, &ciclo, &QEventLoop::quit);
        controllo.start();
        ciclo.exec();
        if (!condizione())
            return ::testing::AssertionFailure() << "dopo " << secondi << " s ancora in attesa di: " << cosa;
    }
    return ::testing::AssertionSuccess();
}

}  // namespace depuris::test
