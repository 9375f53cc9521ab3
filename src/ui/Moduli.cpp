#include "ui/Moduli.h"

#include <QMainWindow>
#include <QWidget>

#include "ui_frmProgBOD.h"
#include "ui_frmProgND.h"

namespace depuris::ui {

namespace {

template <class Forma, class Widget>
std::unique_ptr<QWidget> costruisci() {
    auto w = std::make_unique<Widget>();
    Forma forma;
    forma.setupUi(w.get());
    return w;
}

struct Modulo {
    IdFinestra finestra;
    std::unique_ptr<QWidget> (*crea)();
};

// One line per form.
const Modulo kModuli[] = {
    {IdFinestra::frmProgND, &costruisci<Ui::frmProgND, QMainWindow>},
    {IdFinestra::frmProgBOD, &costruisci<Ui::frmProgBOD, QMainWindow>},
};

}  // namespace

std::unique_ptr<QWidget> moduloProprio(IdFinestra id) {
    for (const Modulo& m : kModuli)
        if (m.finestra == id) return m.crea();
    return nullptr;
}

std::vector<IdFinestra> finestreConModulo() {
    std::vector<IdFinestra> out;
    for (const Modulo& m : kModuli) out.push_back(m.finestra);
    return out;
}

std::unique_ptr<QWidget> creaModulo(const Finestra& f) {
    if (auto w = moduloProprio(f.id())) return w;
    return moduloGenerico(f);
}

}  // namespace depuris::ui
