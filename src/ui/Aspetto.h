#pragma once

// The look shared by the program and its desktop tests: Qt's Fusion style,
// the fonts the windows name, the program's icon and Italian texts in Qt's
// own dialogs.

class QApplication;

namespace depuris::ui {

void applicaAspetto(QApplication& app);

}  // namespace depuris::ui
