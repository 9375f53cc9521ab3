#include "core/Finestra.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <stdexcept>

namespace depuris {

namespace {
constexpr std::array<std::string_view, kNumeroFinestre> kNomi = {
    "frmProgND",   "frmProgBOD",  "frmCostB",       "frmCostVis",  "FrmCostM",        "frmFangoB",
    "frmGestRicB", "frmGestRicV", "frmGestRicBODB", "frmAEin",     "frmAriaB",        "frmGrafici",
    "frmInfo",     "OpStampa",    "frmStudio",      "frmVerifica", "frmIntestazione",
    "frmSedimentatore",
};
}  // namespace

std::string_view nomeFinestra(IdFinestra id) { return kNomi.at(static_cast<size_t>(id)); }

Controllo::Controllo(Finestra& finestra, std::string nome, TipoControllo tipo)
    : finestra_(finestra), nome_(std::move(nome)), tipo_(tipo) {}

void Controllo::notifica(Proprieta p) {
    segnaCambiato();
    finestra_.notifica(this, p);
}

void Controllo::segnaCambiato() {
    if (cambiato_) return;
    cambiato_ = true;
    finestra_.cambiati_.push_back(this);
}

void Controllo::impostaTesto(std::string testo) {
    ++scritture_;
    if (testo == v_.testo) return;
    v_.testo = std::move(testo);
    letto_.chiave = 0;
    notifica(Proprieta::testo);
    finestra_.esegui(suCambio);
}

bool Controllo::provaNumero(const Regionale& reg, double& valore) const {
    // The settings the reading depends on: the decimal mark, and the grouping
    // character the "," reading skips.
    const char grp = reg.migliaia.size() == 1 ? reg.migliaia[0] : '\0';
    const uint32_t chiave = 0x10000u | static_cast<uint32_t>(static_cast<unsigned char>(reg.marca())) << 8 |
                            static_cast<unsigned char>(grp);
    if (letto_.chiave != chiave) {
        if (!provaConvertiNumero(v_.testo, reg, letto_.valore)) return false;
        letto_.chiave = chiave;
    }
    valore = letto_.valore;
    return true;
}

double Controllo::numero(const Regionale& reg) const {
    double valore = 0;
    if (provaNumero(reg, valore)) return valore;
    return convertiNumero(v_.testo, reg).value_or(0.0);  // fails again, with its own error
}

void Controllo::ripristina(const Valori& v) {
    if (v == v_) return;
    v_ = v;
    letto_ = {};
}

void Controllo::impostaSfondo(Colore c) {
    if (c == v_.sfondo) return;
    v_.sfondo = c;
    notifica(Proprieta::sfondo);
}

void Controllo::impostaColoreTesto(Colore c) {
    if (c == v_.coloreTesto) return;
    v_.coloreTesto = c;
    notifica(Proprieta::coloreTesto);
}

void Controllo::impostaSuperato(bool b) {
    if (b == v_.superato) return;
    v_.superato = b;
    notifica(Proprieta::superato);
}

void Controllo::impostaGrassetto(bool b) {
    if (b == v_.grassetto) return;
    v_.grassetto = b;
    notifica(Proprieta::grassetto);
}

void Controllo::impostaBloccato(bool b) {
    if (b == v_.bloccato) return;
    v_.bloccato = b;
    notifica(Proprieta::bloccato);
}

void Controllo::impostaVisibile(bool b) {
    if (b == v_.visibile) return;
    v_.visibile = b;
    notifica(Proprieta::visibile);
}

void Controllo::impostaAbilitato(bool b) {
    if (b == v_.abilitato) return;
    v_.abilitato = b;
    notifica(Proprieta::abilitato);
}

void Controllo::impostaSelezionato(bool b) {
    switch (tipo_) {
        case TipoControllo::opzione:
            if (!b) {
                if (v_.selezionato) {
                    v_.selezionato = false;
                    notifica(Proprieta::selezionato);
                }
                return;
            }
            finestra_.deselezionaGruppo(*this);
            if (!v_.selezionato) {
                v_.selezionato = true;
                notifica(Proprieta::selezionato);
            }
            // An option set on raises its click, even when it was already on.
            finestra_.esegui(suClic);
            return;
        case TipoControllo::casella:
            if (b == v_.selezionato) return;
            v_.selezionato = b;
            notifica(Proprieta::selezionato);
            finestra_.esegui(suClic);
            return;
        default:
            if (b == v_.selezionato) return;
            v_.selezionato = b;
            notifica(Proprieta::selezionato);
            return;
    }
}

void Controllo::impostaScheda(int s) {
    if (s == v_.scheda) return;
    v_.scheda = s;
    notifica(Proprieta::scheda);
}

void Controllo::impostaGeometria(float sinistra, float alto, float larghezza, float altezza) {
    v_.sinistra = sinistra;
    v_.alto = alto;
    v_.larghezza = larghezza;
    v_.altezza = altezza;
    notifica(Proprieta::geometria);
}

void Controllo::impostaAlto(float alto) {
    if (alto == v_.alto) return;
    v_.alto = alto;
    notifica(Proprieta::geometria);
}

void Controllo::impostaAltezza(float altezza) {
    if (altezza == v_.altezza) return;
    v_.altezza = altezza;
    notifica(Proprieta::geometria);
}

void Controllo::clic() {
    // A click may change what no text shows (a choice, the notes kept).
    if (finestra_.eventi_ != nullptr) finestra_.eventi_->cambiato = true;
    switch (tipo_) {
        case TipoControllo::opzione: impostaSelezionato(true); return;
        case TipoControllo::casella: impostaSelezionato(!v_.selezionato); return;
        default: finestra_.esegui(suClic); return;
    }
}

bool Controllo::attivabile() const {
    if (!suClic) return false;
    return tipo_ == TipoControllo::immagine || (tipo_ == TipoControllo::testo && v_.bloccato);
}

void Controllo::movimentoMouse() { finestra_.esegui(suMovimentoMouse); }

void Controllo::trascinamento(float y) { finestra_.esegui(suTrascinamento, y); }

bool Controllo::contiene(float x, float y) const {
    return v_.visibile && v_.larghezza > 0 && v_.altezza > 0 && x >= v_.sinistra && x < v_.sinistra + v_.larghezza &&
           y >= v_.alto && y < v_.alto + v_.altezza;
}

// The first block holds 32 controls, each next one more than the one before.
Finestra::Finestra(IdFinestra id, const Osservatore* osservatore, Eventi* eventi)
    : id_(id), osservatore_(osservatore), eventi_(eventi), memoria_(32 * sizeof(Controllo)) {
    controlli_.reserve(64);  // most windows hold fewer
}

void Finestra::notifica(Controllo* c, Proprieta p) {
    if (eventi_ != nullptr && (p == Proprieta::testo || p == Proprieta::selezionato)) eventi_->cambiato = true;
    if (osservatore_ && *osservatore_) (*osservatore_)(*this, c, p);
}

Finestra::Evento::~Evento() {
    if (e_ == nullptr || --e_->inCorso > 0) return;
    if (!e_->cambiato || !e_->suFine) return;
    e_->cambiato = false;
    // What it writes counts as part of this event.
    ++e_->inCorso;
    try {
        e_->suFine();
    } catch (...) {
    }
    --e_->inCorso;
    e_->cambiato = false;
}

void Finestra::impostaModificata(bool b) {
    if (b == modificata_) return;
    modificata_ = b;
    notifica(nullptr, Proprieta::modificata);
}

void Finestra::fissaIniziale() {
    auto iniziale = std::make_unique<Iniziale>();
    iniziale->didascalia = didascalia_;
    iniziale->sfondo = sfondo_;
    iniziale->visibile = visibile_;
    iniziale->puntatoreAttesa = puntatoreAttesa_;
    iniziale->controlli.reserve(controlli_.size());
    for (const auto& c : controlli_) {
        iniziale->controlli.push_back(c->valori());
        c->cambiato_ = false;
    }
    cambiati_.clear();
    iniziale_ = std::move(iniziale);
}

bool Finestra::ripristina() {
    if (!iniziale_ || gestoreInCorso() || iniziale_->controlli.size() != controlli_.size()) return false;
    didascalia_ = iniziale_->didascalia;
    modificata_ = false;
    sfondo_ = iniziale_->sfondo;
    visibile_ = iniziale_->visibile;
    puntatoreAttesa_ = iniziale_->puntatoreAttesa;
    trascinato_ = nullptr;
    for (Controllo* c : cambiati_) {
        c->ripristina(iniziale_->controlli[c->posizione_]);
        c->cambiato_ = false;
    }
    cambiati_.clear();
    if (suRipristino) suRipristino();
    return true;
}

void Finestra::impostaDidascalia(std::string d) {
    if (d == didascalia_) return;
    didascalia_ = std::move(d);
    notifica(nullptr, Proprieta::didascalia);
}

void Finestra::impostaPuntatoreAttesa(bool b) {
    if (b == puntatoreAttesa_) return;
    puntatoreAttesa_ = b;
    notifica(nullptr, Proprieta::puntatore);
}

void Finestra::mostra() {
    if (visibile_) return;
    visibile_ = true;
    notifica(nullptr, Proprieta::mostrata);
}

void Finestra::nascondi() {
    if (!visibile_) return;
    visibile_ = false;
    notifica(nullptr, Proprieta::mostrata);
}

Controllo& Finestra::aggiungi(std::string nome, TipoControllo tipo, std::string testo) {
    // At most half full, so that a name is found in a step or two; most
    // windows never grow past the first size.
    if (2 * (controlli_.size() + 1) > indice_.size()) {
        std::vector<Controllo*> vecchio(std::max<size_t>(128, 2 * indice_.size()), nullptr);
        vecchio.swap(indice_);
        for (Controllo* c : vecchio)
            if (c != nullptr) indice_[posto(c->nome())] = c;
    }
    const size_t i = posto(nome);
    if (indice_[i] != nullptr) throw std::logic_error("controllo duplicato: " + nome);
    std::pmr::polymorphic_allocator<Controllo> memoria(&memoria_);
    controlli_.push_back(PuntatoreControllo(memoria.new_object<Controllo>(*this, std::move(nome), tipo)));
    Controllo& rif = *controlli_.back();
    rif.posizione_ = controlli_.size() - 1;
    // The initial text is part of the design: no handler is attached yet.
    if (!testo.empty()) {
        rif.impostaTesto(std::move(testo));
    }
    indice_[i] = &rif;
    return rif;
}

size_t Finestra::posto(std::string_view nome) const {
    // Names are short: mix their first and last eight bytes (or four, below
    // eight; overlapping when shorter than twice that) and their length,
    // rather than a byte at a time; the table takes the product's top bits.
    const char* d = nome.data();
    const size_t n = nome.size();
    uint64_t a = 0, b = 0;
    if (n >= 8) {
        std::memcpy(&a, d, 8);
        std::memcpy(&b, d + n - 8, 8);
    } else if (n >= 4) {
        uint32_t x, y;
        std::memcpy(&x, d, 4);
        std::memcpy(&y, d + n - 4, 4);
        a = x;
        b = y;
    } else {
        for (char c : nome) a = a << 8 | static_cast<unsigned char>(c);
    }
    const uint64_t h = (a ^ std::rotl(b, 31) ^ n) * 0x9E3779B97F4A7C15ULL;
    const size_t maschera = indice_.size() - 1;
    size_t i = static_cast<size_t>(h >> (64 - std::countr_zero(indice_.size())));
    while (indice_[i] != nullptr && indice_[i]->nome() != nome) i = (i + 1) & maschera;
    return i;
}

Controllo& Finestra::operator[](std::string_view nome) {
    Controllo* c = indice_.empty() ? nullptr : indice_[posto(nome)];
    if (c == nullptr)
        throw std::logic_error("controllo inesistente: " + std::string(this->nome()) + "." + std::string(nome));
    return *c;
}

const Controllo& Finestra::operator[](std::string_view nome) const { return const_cast<Finestra&>(*this)[nome]; }

Controllo* Finestra::controlloIn(float x, float y) const {
    for (auto it = controlli_.rbegin(); it != controlli_.rend(); ++it) {
        Controllo& c = **it;
        if (c.tipo() == TipoControllo::disegno || !c.contiene(x, y)) continue;
        // Plain shapes and lines let the pointer through to what lies below.
        if (c.tipo() == TipoControllo::forma && !c.trascinabile && !c.suTrascinamento) continue;
        return &c;
    }
    return nullptr;
}

void Finestra::iniziaTrascinamento(Controllo& c) {
    if (trascinato_ == &c) return;
    trascinato_ = &c;
    notifica(nullptr, Proprieta::trascinamento);
}

void Finestra::fineTrascinamento() {
    if (trascinato_ == nullptr) return;
    trascinato_ = nullptr;
    notifica(nullptr, Proprieta::trascinamento);
}

void Finestra::premi(float x, float y) {
    xPressione_ = x;
    yPressione_ = y;
    ++pressioni_;
    Controllo* c = controlloIn(x, y);
    if (c != nullptr && c->trascinabile) iniziaTrascinamento(*c);
}

void Finestra::trascina(float x, float y) {
    if (trascinato_ == nullptr) return;
    // A control taking drags wins over what lies on it (the dragged cursor itself).
    for (auto it = controlli_.rbegin(); it != controlli_.rend(); ++it) {
        Controllo& c = **it;
        if (c.suTrascinamento && c.contiene(x, y)) {
            c.trascinamento(y - c.alto());
            return;
        }
    }
    if (controlloIn(x, y) == nullptr) trascinamentoSfondo();
}

void Finestra::trascinamentoSfondo() {
    if (trascinato_ == nullptr) return;
    esegui(suTrascinamentoSfondo);
}

bool Finestra::ha(std::string_view nome) const { return !indice_.empty() && indice_[posto(nome)] != nullptr; }

void Finestra::deselezionaGruppo(const Controllo& scelto) {
    for (auto& c : controlli_) {
        if (c.get() != &scelto && c->tipo() == TipoControllo::opzione && c->gruppo() == scelto.gruppo() &&
            c->selezionato()) {
            c->impostaSelezionato(false);
        }
    }
}

std::string didascaliaConUnita(std::string_view didascalia, std::string_view unita) {
    std::string t(didascalia);
    if (!unita.empty()) t += " (" + std::string(unita) + ")";
    return t;
}

std::string didascaliaCampo(const Controllo& c) {
    return "«" + didascaliaConUnita(c.etichetta.empty() ? c.nome() : c.etichetta, c.unita) + "»";
}

}  // namespace depuris
