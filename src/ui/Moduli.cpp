#include "ui/Moduli.h"

#include <QDialog>
#include <QMainWindow>
#include <stdexcept>
#include <string>

#include "ui_FrmCostM.h"
#include "ui_OpStampa.h"
#include "ui_frmAEin.h"
#include "ui_frmAriaB.h"
#include "ui_frmCostB.h"
#include "ui_frmCostVis.h"
#include "ui_frmFangoB.h"
#include "ui_frmGestRicB.h"
#include "ui_frmGestRicBODB.h"
#include "ui_frmGestRicV.h"
#include "ui_frmGrafici.h"
#include "ui_frmInfo.h"
#include "ui_frmIntestazione.h"
#include "ui_frmProgBOD.h"
#include "ui_frmProgND.h"
#include "ui_frmSedimentatore.h"
#include "ui_frmStudio.h"
#include "ui_frmVerifica.h"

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
    {IdFinestra::frmCostB, &costruisci<Ui::frmCostB, QDialog>},
    {IdFinestra::frmCostVis, &costruisci<Ui::frmCostVis, QDialog>},
    {IdFinestra::FrmCostM, &costruisci<Ui::FrmCostM, QDialog>},
    {IdFinestra::frmFangoB, &costruisci<Ui::frmFangoB, QDialog>},
    {IdFinestra::frmGestRicB, &costruisci<Ui::frmGestRicB, QDialog>},
    {IdFinestra::frmGestRicV, &costruisci<Ui::frmGestRicV, QDialog>},
    {IdFinestra::frmGestRicBODB, &costruisci<Ui::frmGestRicBODB, QDialog>},
    {IdFinestra::frmAEin, &costruisci<Ui::frmAEin, QDialog>},
    {IdFinestra::frmAriaB, &costruisci<Ui::frmAriaB, QDialog>},
    {IdFinestra::frmGrafici, &costruisci<Ui::frmGrafici, QDialog>},
    {IdFinestra::frmInfo, &costruisci<Ui::frmInfo, QDialog>},
    {IdFinestra::OpStampa, &costruisci<Ui::OpStampa, QDialog>},
    {IdFinestra::frmStudio, &costruisci<Ui::frmStudio, QDialog>},
    {IdFinestra::frmVerifica, &costruisci<Ui::frmVerifica, QDialog>},
    {IdFinestra::frmIntestazione, &costruisci<Ui::frmIntestazione, QDialog>},
    {IdFinestra::frmSedimentatore, &costruisci<Ui::frmSedimentatore, QDialog>},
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
    throw std::logic_error("finestra senza modulo: " + std::string(f.nome()));
}

}  // namespace depuris::ui
