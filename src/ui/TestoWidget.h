#pragma once

// Text between the model and the widgets: the model's strings as Qt's, and
// the multi-line fields, a plain text box or a rich one showing plain text.

#include <QObject>
#include <QString>
#include <string>

namespace depuris::ui {

QString qs(const std::string& t);

// Multi-line text keeps the model's CR LF line ends; the widget shows LF.
QString testoMultiriga(const std::string& t);
std::string dalMultiriga(const QString& t);

// A multi-line field (QPlainTextEdit or QTextEdit) read and set.
QString testoMulti(const QObject* o);
void impostaTestoMulti(QObject* o, const QString& t);
bool soloLetturaMulti(const QObject* o);
void impostaSoloLetturaMulti(QObject* o, bool b);
int posizioneCursoreMulti(const QObject* o);
void spostaCursoreMulti(QObject* o, int posizione);

}  // namespace depuris::ui
