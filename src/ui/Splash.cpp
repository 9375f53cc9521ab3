/*
 * Builds the frameless splash from its form, centres it on the primary screen's available area and
 * hides it on a key press.
 */
#include "ui/Splash.h"

#include <QEvent>
#include <QGuiApplication>
#include <QScreen>

#include "ui_frmSplash.h"

namespace depuris::ui {

namespace {
class ChiusuraAlTasto : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* o, QEvent* e) override {
        if (e->type() == QEvent::KeyPress) static_cast<QWidget*>(o)->hide();
        // False lets the key event continue to the widget.
        return false;
    }
};
}  // namespace

std::unique_ptr<QWidget> creaSplash() {
    auto splash = std::make_unique<QWidget>(nullptr, Qt::SplashScreen | Qt::FramelessWindowHint);
    Ui::frmSplash forma;
    forma.setupUi(splash.get());
    // The filter is a child of the splash, so it is destroyed with it.
    splash->installEventFilter(new ChiusuraAlTasto(splash.get()));
    if (QScreen* schermo = QGuiApplication::primaryScreen()) {
        QRect r = splash->geometry();
        r.moveCenter(schermo->availableGeometry().center());
        splash->move(r.topLeft());
    }
    return splash;
}

}  // namespace depuris::ui
