#include "ui/Desktop.h"

#include <QApplication>
#include <QBuffer>
#include <QGuiApplication>
#include <QPixmap>
#include <QScreen>
#include <algorithm>

#include "project/Disco.h"
#include "ui/Guida.h"
#include "ui/Moduli.h"
#include "ui/WidgetDisegnato.h"

namespace depuris::ui {

Desktop::Desktop(Stato& s) : s_(s) {
    s_.osservatore = [this](Finestra& f, Controllo* c, Proprieta p) { osserva(f, c, p); };
    s_.fineProgramma = [this] {
        if (suFine) suFine();
    };
    s_.salvaImmagine = [this](const Controllo& c, const std::string& percorso) { return salvaImmagine(c, percorso); };
    s_.mostraGuida = [this](const std::string& guida, const std::string& sezione) {
        if (guida_ == nullptr) guida_ = new FinestraGuida;
        if (!static_cast<FinestraGuida*>(guida_.data())
                 ->mostra(QString::fromStdString(guida), QString::fromStdString(sezione)))
            s_.piattaforma.messaggio("La guida non si trova in \"" + guida + "\".", "Depuris", IconaMessaggio::nessuna);
    };
    s_.mostraInformazioni = [] { ui::mostraInformazioni(QApplication::activeWindow()); };
    lavori_.setMaxThreadCount(1);
    s_.inFinestra = [this](std::function<void()> azione) {
        QMetaObject::invokeMethod(&ritorno_, std::move(azione), Qt::QueuedConnection);
    };
    s_.inParallelo = [this](std::function<void()> lavoro, std::function<void()> fatto) {
        lavori_.start([this, lavoro = std::move(lavoro), fatto = std::move(fatto)]() mutable {
            // The state hands over work that throws nothing (Stato::lavora);
            // whatever else comes here still never ends the program.
            try {
                lavoro();
            } catch (...) {
            }
            // Queued to the windows' thread; dropped if the desktop has gone.
            QMetaObject::invokeMethod(&ritorno_, std::move(fatto), Qt::QueuedConnection);
        });
    };
}

Desktop::~Desktop() {
    s_.osservatore = nullptr;
    s_.fineProgramma = nullptr;
    s_.salvaImmagine = nullptr;
    s_.mostraGuida = nullptr;
    s_.mostraInformazioni = nullptr;
    delete guida_.data();
    s_.inParallelo = nullptr;
    s_.inFinestra = nullptr;
    // A check under way ends before what it reports to goes.
    lavori_.waitForDone();
    for (auto& l : legatori_) delete l.data();
}

Legatore* Desktop::legatore(IdFinestra id) const { return legatori_[static_cast<size_t>(id)].data(); }

QWidget* Desktop::modulo(IdFinestra id) const {
    Legatore* l = legatore(id);
    return l != nullptr ? l->modulo() : nullptr;
}

bool Desktop::salvaImmagine(const Controllo& c, const std::string& percorso) const {
    Legatore* l = legatore(c.finestra().id());
    if (l == nullptr || &l->finestra() != &c.finestra()) return false;
    QObject* o = l->oggetto(c.nome());
    auto* w = qobject_cast<QWidget*>(o);
    if (w == nullptr) return false;
    QPixmap immagine;
    if (auto* d = dynamic_cast<WidgetDisegnato*>(o)) immagine = d->immagine();
    if (immagine.isNull()) immagine = w->grab();
    // Encoded here and written as every file the program writes is.
    QByteArray png;
    QBuffer memoria(&png);
    if (!memoria.open(QIODevice::WriteOnly) || !immagine.save(&memoria, "PNG")) return false;
    try {
        sostituisciFile(percorso, std::string_view(png.constData(), static_cast<size_t>(png.size())));
    } catch (const ErroreFile&) {
        return false;
    }
    return true;
}

namespace {
std::string chiavePosizione(IdFinestra id) { return "finestre/" + std::string(nomeFinestra(id)) + "/posizione"; }
}  // namespace

void Desktop::ricordaPosizione(IdFinestra id, const QWidget* w) const {
    if (!w->isVisible()) return;
    const QPoint p = w->pos();
    s_.piattaforma.salvaImpostazione(chiavePosizione(id), std::to_string(p.x()) + "," + std::to_string(p.y()));
}

void Desktop::posiziona(IdFinestra id, QWidget* w) const {
    // A window that can be resized opens no larger than the screen's free
    // area, where its smallest size fits there.
    if (QScreen* schermo = QGuiApplication::primaryScreen();
        schermo != nullptr && w->minimumSize() != w->maximumSize()) {
        const QSize area = schermo->availableGeometry().size() - QSize(16, 48);  // the frame and the title bar
        if (w->minimumSize().width() <= area.width() && w->minimumSize().height() <= area.height())
            w->resize(w->size().boundedTo(area));
    }
    // Where the user last left it, if that is still on a screen.
    if (auto posto = s_.piattaforma.impostazione(chiavePosizione(id))) {
        const QStringList xy = QString::fromStdString(*posto).split(QLatin1Char(','));
        bool okx = false, oky = false;
        const QPoint p(xy.value(0).toInt(&okx), xy.value(1).toInt(&oky));
        if (QScreen* li = okx && oky ? QGuiApplication::screenAt(p + QPoint(40, 20)) : nullptr) {
            // Whole on that screen where it fits: the window may have grown,
            // or the screen shrunk, since it was left there.
            const QRect area = li->availableGeometry();
            const QSize dimensione = w->size().expandedTo(w->minimumSizeHint());
            QPoint posto = p;
            if (dimensione.width() <= area.width())
                posto.setX(std::clamp(posto.x(), area.left(), area.right() + 1 - dimensione.width()));
            if (dimensione.height() <= area.height())
                posto.setY(std::clamp(posto.y(), area.top(), area.bottom() + 1 - dimensione.height()));
            w->move(posto);
            return;
        }
    }
    if (id == IdFinestra::frmProgND || id == IdFinestra::frmProgBOD) return;
    // Side windows come up each a step down and right of the screen's
    // centre: two open at once never hide each other exactly.
    QScreen* schermo = QGuiApplication::primaryScreen();
    if (schermo == nullptr) return;
    const QRect area = schermo->availableGeometry();
    const QSize dimensione = w->size().expandedTo(w->minimumSizeHint());
    const int passo = 28 * (static_cast<int>(id) % 8);
    QPoint posto = area.center() - QPoint(dimensione.width() / 2, dimensione.height() / 2) + QPoint(passo, passo) -
                   QPoint(3 * 28, 3 * 28);
    // On the screen; one larger than the screen keeps its step from the corner.
    const int spazioX = area.width() - dimensione.width(), spazioY = area.height() - dimensione.height();
    posto.setX(spazioX >= 0 ? std::clamp(posto.x(), area.left(), area.left() + spazioX) : area.left() + passo);
    posto.setY(spazioY >= 0 ? std::clamp(posto.y(), area.top(), area.top() + spazioY) : area.top() + passo);
    w->move(posto);
}

void Desktop::osserva(Finestra& f, Controllo* c, Proprieta p) {
    auto& slot = legatori_[static_cast<size_t>(f.id())];
    Legatore* l = slot.data();
    // A window closed and created again is a new window.
    if (l != nullptr && &l->finestra() != &f) l = nullptr;
    if (c == nullptr && p == Proprieta::mostrata && f.visibile() && l == nullptr) {
        // Forms are built when first shown: windows that only hold fields for
        // others cost nothing on the desktop.
        l = new Legatore(s_, f, creaModulo(f));
        slot = l;
        posiziona(f.id(), l->modulo());
    }
    if (c == nullptr && p == Proprieta::chiusa) {
        if (l != nullptr) ricordaPosizione(f.id(), l->modulo());
        if (l != nullptr) l->stacca();
        slot = nullptr;
        return;
    }
    if (l != nullptr && c == nullptr && p == Proprieta::mostrata && !f.visibile())
        ricordaPosizione(f.id(), l->modulo());
    if (l != nullptr) l->aggiorna(c, p);
}

}  // namespace depuris::ui
