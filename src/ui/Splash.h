#pragma once

// The splash window shown while the program starts.

#include <QWidget>
#include <memory>

namespace depuris::ui {

// The splash, centred on the screen, off the task bar; a key pressed while it
// has the keyboard closes it at once.
std::unique_ptr<QWidget> creaSplash();

}  // namespace depuris::ui
