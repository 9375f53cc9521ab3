#pragma once

// The Qt Designer forms of the windows, by window. A window without a form
// of its own is shown by a plain generic form built from its controls.

#include <QWidget>
#include <memory>
#include <vector>

#include "core/Finestra.h"

namespace depuris::ui {

// The form of the window: its own, or the generic one.
std::unique_ptr<QWidget> creaModulo(const Finestra& f);
// The window's own form, or null.
std::unique_ptr<QWidget> moduloProprio(IdFinestra id);
// The windows that have a form of their own.
std::vector<IdFinestra> finestreConModulo();
// A plain form with one widget per control, named after it.
std::unique_ptr<QWidget> moduloGenerico(const Finestra& f);

// Names of the form's objects that are presentation only (captions, frames,
// pages) and so have no control in the model.
inline constexpr const char* kPrefissoPresentazione = "deco_";

}  // namespace depuris::ui
