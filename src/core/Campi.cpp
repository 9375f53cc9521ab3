#include "core/Campi.h"

namespace depuris {

std::vector<Controllo*> controlliRisultato(Finestra& f) {
    std::vector<Controllo*> r;
    for (const auto& c : f.controlli())
        if (c->tipo() == TipoControllo::testo && c->allineatoDestra && c->bloccato()) r.push_back(c.get());
    return r;
}

void risolviCampi(Finestra& f) {
    switch (f.id()) {
        case IdFinestra::frmProgND: f.impostaCampi(std::make_unique<CampiProgND>(f)); break;
        case IdFinestra::frmProgBOD: f.impostaCampi(std::make_unique<CampiProgBOD>(f)); break;
        case IdFinestra::frmCostB: f.impostaCampi(std::make_unique<CampiCostB>(f)); break;
        case IdFinestra::frmCostVis: f.impostaCampi(std::make_unique<CampiCostVis>(f)); break;
        case IdFinestra::frmGestRicB: f.impostaCampi(std::make_unique<CampiGestRicB>(f)); break;
        case IdFinestra::frmGestRicV: f.impostaCampi(std::make_unique<CampiGestRicV>(f)); break;
        case IdFinestra::frmGestRicBODB: f.impostaCampi(std::make_unique<CampiGestRicBODB>(f)); break;
        default: break;
    }
}

}  // namespace depuris
