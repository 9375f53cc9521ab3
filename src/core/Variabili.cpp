#include "core/Variabili.h"

#include "report/Stampe.h"

namespace depuris {

// "Stampa" writes the program's own report unless someone (a test) puts another in its place.
Stato::Stato(Piattaforma& p) : piattaforma(p), generaRelazione(stampaRelazione) {}

// The windows go without raising anything: nobody watches them any more.
Stato::~Stato() { osservatore = nullptr; }

Finestra& Stato::finestra(IdFinestra id) {
    auto& slot = finestre_[static_cast<size_t>(id)];
    if (slot) return *slot;
    // The windows closed before, unless one of their handlers is still running.
    std::erase_if(chiuse_, [](const std::unique_ptr<Finestra>& f) { return !f->gestoreInCorso(); });
    slot = costruisciFinestra(*this, id);
    Finestra& f = *slot;
    f.notifica(nullptr, Proprieta::creata);
    f.esegui(f.suCaricamento);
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
    if (f->suChiusura) {
        f->esegui(f->suChiusura);
        return;
    }
    chiudi(id);
}

double Stato::cn(std::string_view testo) const { return convertiNumero(testo, reg).value_or(0.0); }

std::string Stato::fmt(double valore, std::string_view pattern) const {
    return formatta(valore, pattern, separatoreEffettivo(reg));
}

}  // namespace depuris
