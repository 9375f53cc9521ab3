#include "ui/Aspetto.h"

#include <QApplication>
#include <QFont>
#include <QIcon>
#include <QLibraryInfo>
#include <QPalette>
#include <QStyleFactory>
#include <QTranslator>
#include <algorithm>
#include <cmath>
#include <utility>

namespace depuris::ui {

namespace {
// The words of Qt's file dialogs that its Italian translation leaves in
// English: the kind of a folder or a drive in the dialog's list.
class DialoghiInItaliano : public QTranslator {
public:
    using QTranslator::QTranslator;
    bool isEmpty() const override { return false; }
    QString translate(const char* contesto, const char* testo, const char*, int) const override {
        if (qstrcmp(contesto, "QAbstractFileIconProvider") != 0) return {};
        static const std::pair<const char*, const char*> kParole[] = {
            {"Folder", "Cartella"}, {"Drive", "Unità"}, {"Unknown", "Sconosciuto"}};
        for (const auto& [inglese, italiano] : kParole)
            if (qstrcmp(testo, inglese) == 0) return QString::fromUtf8(italiano);
        return {};
    }
};

double luminanza(const QColor& c) {
    auto lineare = [](double v) { return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
    return 0.2126 * lineare(c.redF()) + 0.7152 * lineare(c.greenF()) + 0.0722 * lineare(c.blueF());
}
}  // namespace

double contrasto(const QColor& a, const QColor& b) {
    const double la = luminanza(a), lb = luminanza(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QColor coloreLeggibile(const QColor& testo, const QColor& sfondo) {
    if (contrasto(testo, sfondo) >= kContrastoMinimo) return testo;
    // Towards black or white, whichever the background leaves more room
    // for; the smallest step that reads is the nearest colour.
    const QColor meta =
        contrasto(Qt::black, sfondo) >= contrasto(Qt::white, sfondo) ? QColor(Qt::black) : QColor(Qt::white);
    auto mescola = [&](double t) {
        auto canale = [t](int a, int b) { return static_cast<int>(std::lround(a + (b - a) * t)); };
        return QColor(canale(testo.red(), meta.red()), canale(testo.green(), meta.green()),
                      canale(testo.blue(), meta.blue()));
    };
    double basso = 0, alto = 1;
    for (int i = 0; i < 30; ++i) {
        const double t = (basso + alto) / 2;
        (contrasto(mescola(t), sfondo) >= kContrastoMinimo ? alto : basso) = t;
    }
    return mescola(alto);
}

void applicaAspetto(QApplication& app) {
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    // Greyed captions lie on the windows' silver: the style's grey there is
    // barely legible. Darken it just enough, on silver and on the palette's
    // own window colour.
    QPalette tavolozza = QApplication::palette();
    const QColor argento(192, 192, 192);
    for (auto ruolo : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText}) {
        QColor grigio = tavolozza.color(QPalette::Disabled, ruolo);
        grigio = coloreLeggibile(coloreLeggibile(grigio, argento), tavolozza.color(QPalette::Window));
        tavolozza.setColor(QPalette::Disabled, ruolo, grigio);
    }
    QApplication::setPalette(tavolozza);
    // "MS Sans Serif" has no metric twin among free fonts; fontconfig would
    // pick a much wider one. Arial's twin keeps the captions in their places.
    QFont::insertSubstitutions(QStringLiteral("MS Sans Serif"),
                               {QStringLiteral("Liberation Sans"), QStringLiteral("Arial")});
    QFont carattere(QStringLiteral("MS Sans Serif"));
    carattere.setPointSizeF(8.25);
    QApplication::setFont(carattere);
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/immagini/logo.png")));
    // The buttons and questions of Qt's message boxes and file dialogs.
    auto* traduzione = new QTranslator(&app);
    if (traduzione->load(QStringLiteral("qtbase_it"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(traduzione);
    QApplication::installTranslator(new DialoghiInItaliano(&app));
}

}  // namespace depuris::ui
