#include "report/Intestazione.h"

#include <filesystem>
#include <nlohmann/json.hpp>

#include "core/Variabili.h"
#include "simulation/Citazione.h"
#include "project/Disco.h"
#include "report/Immagine.h"

namespace depuris {

namespace fs = std::filesystem;

namespace {

struct Voce {
    const char* chiave;
    std::string Intestazione::*campo;
};
constexpr Voce kVoci[] = {
    {"ditta", &Intestazione::ditta}, {"indirizzo", &Intestazione::indirizzo}, {"telefono", &Intestazione::telefono},
    {"email", &Intestazione::email}, {"logo", &Intestazione::logo},
};

std::string chiaveImpostazione(const char* voce) { return std::string("relazione/intestazione/") + voce; }

// A logo is a picture of a letterhead, not a photograph of the plant.
constexpr std::size_t kMassimoByteLogo = std::size_t{8} << 20;

}  // namespace

Intestazione intestazioneUtente(const Stato& s) {
    Intestazione i;
    for (const Voce& v : kVoci) i.*v.campo = s.piattaforma.impostazione(chiaveImpostazione(v.chiave)).value_or("");
    return i;
}

void salvaIntestazioneUtente(Stato& s, const Intestazione& i) {
    for (const Voce& v : kVoci) s.piattaforma.salvaImpostazione(chiaveImpostazione(v.chiave), i.*v.campo);
}

Intestazione intestazioneDaJson(std::string_view testo, const std::string& cartella) {
    const nlohmann::json j = nlohmann::json::parse(testo, nullptr, false);
    if (j.is_discarded()) throw ErroreIntestazione("il file non è un JSON valido");
    if (!j.is_object()) throw ErroreIntestazione("il file deve contenere un oggetto JSON");
    Intestazione i;
    for (const auto& [chiave, valore] : j.items()) {
        const Voce* voce = nullptr;
        for (const Voce& v : kVoci)
            if (chiave == v.chiave) voce = &v;
        if (voce == nullptr)
            throw ErroreIntestazione("chiave sconosciuta \"" + citazione(chiave) +
                                     "\" (ammesse: ditta, indirizzo, telefono, email, logo)");
        if (!valore.is_string()) throw ErroreIntestazione("\"" + citazione(chiave) + "\" deve essere un testo");
        i.*voce->campo = valore.get<std::string>();
    }
    if (!i.logo.empty() && fs::path(i.logo).is_relative()) i.logo = (fs::path(cartella) / i.logo).string();
    return i;
}

std::optional<Logo> leggiLogo(const std::string& percorso, std::string& motivo) {
    Logo l;
    try {
        const std::string byte = leggiFileRegolare(percorso, kMassimoByteLogo, "un logo");
        l.dati.assign(byte.begin(), byte.end());
    } catch (const ErroreFile& e) {
        motivo = e.motivo;
        return std::nullopt;
    }
    const std::optional<ImmagineDecodificata> immagine = decodificaImmagine(l.dati, motivo);
    if (!immagine) return std::nullopt;
    l.estensione = immagine->estensione;
    l.larghezza = immagine->larghezza;
    l.altezza = immagine->altezza;
    return l;
}

}  // namespace depuris
