#include "core/Variabili.h"

#include "report/Stampe.h"

namespace depuris {

// "Stampa" writes the program's own report unless someone (a test) puts another in its place.
Stato::Stato(Piattaforma& p) : piattaforma(p), generaRelazione(stampaRelazione) {}

Stato::~Stato() {
    // Handlers of one window may reach others while they go: drop the
    // handlers first, then the windows.
    osservatore = nullptr;
    for (auto& f : finestre_)
        if (f)
            for (auto& c : f->controlli()) {
                c->suCambio = nullptr;
                c->suClic = nullptr;
            }
}

Finestra& Stato::finestra(IdFinestra id) {
    auto& slot = finestre_[static_cast<size_t>(id)];
    if (slot) return *slot;
    chiuse_.clear();
    slot = costruisciFinestra(*this, id);
    Finestra& f = *slot;
    f.notifica(nullptr, Proprieta::creata);
    if (auto carica = f.suCaricamento) carica();
    return f;
}

Finestra* Stato::seCaricata(IdFinestra id) const { return finestre_[static_cast<size_t>(id)].get(); }

bool Stato::visibile(IdFinestra id) const {
    const Finestra* f = seCaricata(id);
    return f != nullptr && f->visibile();
}

Finestra& Stato::mostra(IdFinestra id) {
    Finestra& f = finestra(id);
    f.mostra();
    return f;
}

void Stato::nascondi(IdFinestra id) {
    if (Finestra* f = seCaricata(id)) f->nascondi();
}

void Stato::chiudi(IdFinestra id) {
    auto& slot = finestre_[static_cast<size_t>(id)];
    if (!slot) return;
    slot->nascondi();
    slot->notifica(nullptr, Proprieta::chiusa);
    chiuse_.push_back(std::move(slot));
}

void Stato::chiusuraRichiesta(IdFinestra id) {
    Finestra* f = seCaricata(id);
    if (f == nullptr) return;
    if (auto h = f->suChiusura) {
        h();
        return;
    }
    chiudi(id);
}

double Stato::cn(std::string_view testo) const { return convertiNumero(testo, reg).value_or(0.0); }

std::string Stato::fmt(double valore, std::string_view pattern) const {
    return formatta(valore, pattern, separatoreEffettivo(reg));
}

}  // namespace depuris
