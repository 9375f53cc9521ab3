#pragma once

// The Qt Designer forms of the windows, one per window of the model.

#include <QWidget>
#include <memory>
#include <vector>

#include "core/Finestra.h"

namespace depuris::ui {

// The window's form; a window without a form is a programming error.
std::unique_ptr<QWidget> creaModulo(const Finestra& f);
// The window's form, or null.
std::unique_ptr<QWidget> moduloProprio(IdFinestra id);
// The windows that have a form.
std::vector<IdFinestra> finestreConModulo();

// Names of the form's objects that are presentation only (captions, frames,
// pages) and so have no control in the model.
inline constexpr const char* kPrefissoPresentazione = "deco_";

}  // namespace depuris::ui
