#include "ui/Aspetto.h"

#include <QApplication>
#include <QFont>
#include <QIcon>
#include <QLibraryInfo>
#include <QStyleFactory>
#include <QTranslator>

namespace depuris::ui {

void applicaAspetto(QApplication& app) {
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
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
}

}  // namespace depuris::ui
