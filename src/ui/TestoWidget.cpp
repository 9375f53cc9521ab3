#include "ui/TestoWidget.h"

#include <QPlainTextEdit>
#include <QTextEdit>
#include <algorithm>

namespace depuris::ui {

QString qs(const std::string& t) { return QString::fromStdString(t); }

// Multi-line text keeps the model's CR LF line ends; the widget shows LF.
QString testoMultiriga(const std::string& t) { return qs(t).replace(QStringLiteral("\r\n"), QStringLiteral("\n")); }
std::string dalMultiriga(const QString& t) {
    return QString(t)
        .replace(QStringLiteral("\r\n"), QStringLiteral("\n"))
        .replace(QStringLiteral("\n"), QStringLiteral("\r\n"))
        .toStdString();
}

// Multi-line text: a plain text box, or a rich one showing plain text (its
// lines can be laid out one by one, for fields standing at their ends).
QString testoMulti(const QObject* o) {
    if (auto* p = qobject_cast<const QPlainTextEdit*>(o)) return p->toPlainText();
    return static_cast<const QTextEdit*>(o)->toPlainText();
}
void impostaTestoMulti(QObject* o, const QString& t) {
    if (auto* p = qobject_cast<QPlainTextEdit*>(o))
        p->setPlainText(t);
    else
        static_cast<QTextEdit*>(o)->setPlainText(t);
}
bool soloLetturaMulti(const QObject* o) {
    if (auto* p = qobject_cast<const QPlainTextEdit*>(o)) return p->isReadOnly();
    return static_cast<const QTextEdit*>(o)->isReadOnly();
}
void impostaSoloLetturaMulti(QObject* o, bool b) {
    if (auto* p = qobject_cast<QPlainTextEdit*>(o))
        p->setReadOnly(b);
    else
        static_cast<QTextEdit*>(o)->setReadOnly(b);
}
int posizioneCursoreMulti(const QObject* o) {
    if (auto* p = qobject_cast<const QPlainTextEdit*>(o)) return p->textCursor().position();
    return static_cast<const QTextEdit*>(o)->textCursor().position();
}
void spostaCursoreMulti(QObject* o, int posizione) {
    auto sposta = [posizione](auto* w) {
        QTextCursor c = w->textCursor();
        c.setPosition(std::clamp(posizione, 0, static_cast<int>(w->document()->characterCount()) - 1));
        w->setTextCursor(c);
    };
    if (auto* p = qobject_cast<QPlainTextEdit*>(o))
        sposta(p);
    else
        sposta(static_cast<QTextEdit*>(o));
}

}  // namespace depuris::ui
