#include "core/Variabili.h"

#include <exception>
#include <memory>
#include <new>
#include <optional>
#include <utility>

namespace depuris {

Stato::Stato(Piattaforma& p) : piattaforma(p) {}

namespace {
// The reason of whatever was thrown, in Italian.
template <class F>
std::optional<std::string> senzaEccezioni(F&& f) {
    try {
        f();
    } catch (const std::bad_alloc&) {
        return "memoria insufficiente";
    } catch (const std::exception& e) {
        return std::string(e.what());
    } catch (...) {
        return "errore inatteso";
    }
    return std::nullopt;
}
}  // namespace

void Stato::lavora(std::function<void()> lavoro, std::function<void()> fatto,
                   std::function<void(const std::string&)> fallito) {
    auto motivo = std::make_shared<std::optional<std::string>>();
    auto protetto = [lavoro = std::move(lavoro), motivo] { *motivo = senzaEccezioni(lavoro); };
    auto poi = [fatto = std::move(fatto), fallito = std::move(fallito), motivo] {
        if (!*motivo) *motivo = senzaEccezioni(fatto);
        if (*motivo && fallito) senzaEccezioni([&] { fallito(**motivo); });
    };
    if (inParallelo) {
        inParallelo(std::move(protetto), std::move(poi));
        return;
    }
    protetto();
    poi();
}

// The windows go without raising anything: nobody watches them any more.
Stato::~Stato() {
    osservatore = nullptr;
    eventi.suFine = nullptr;
}

Finestra& Stato::finestra(IdFinestra id) {
    const auto i = static_cast<size_t>(id);
    auto& slot = finestre_[i];
    if (slot) return *slot;
    // The windows closed before, unless one of their handlers is still running.
    std::erase_if(chiuse_, [](const std::unique_ptr<Finestra>& f) { return !f->gestoreInCorso(); });
    if (riserva_[i] && regRiserva_[i] == reg) {
        slot = std::move(riserva_[i]);
    } else {
        riserva_[i].reset();
        slot = costruisciFinestra(*this, id);
        if (riusaFinestre && finestraRiusabile(id)) {
            slot->fissaIniziale();
            regRiserva_[i] = reg;
        }
    }
    Finestra& f = *slot;
    if (f.suRicalcolo || f.suRicalcoloCompletato) contaGanci();
    f.notifica(nullptr, Proprieta::creata);
    f.esegui(f.suCaricamento);
    return f;
}

void Stato::ricomincia() {
    // Nobody watches the windows that go.
    Osservatore tenuto = std::exchange(osservatore, nullptr);
    auto riponi = [this](std::unique_ptr<Finestra>& f) {
        if (!f) return;
        const auto i = static_cast<size_t>(f->id());
        if (!riserva_[i] && finestraRiusabile(f->id()) && f->ripristina()) riserva_[i] = std::move(f);
        f.reset();
    };
    for (auto& f : finestre_) riponi(f);
    for (auto& f : chiuse_) riponi(f);
    chiuse_.clear();
    static_cast<DatiStato&>(*this) = DatiStato{};
    ganci_.clear();
    eventi.cambiato = false;
    osservatore = std::move(tenuto);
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
    contaGanci();
}

void Stato::contaGanci() {
    ganci_.clear();
    for (const auto& f : finestre_)
        if (f && (f->suRicalcolo || f->suRicalcoloCompletato)) ganci_.push_back(f.get());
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
