#include "report/Intestazione.h"

#include <filesystem>
#include <nlohmann/json.hpp>

#include "core/Variabili.h"
#include "simulation/Citazione.h"
#include "project/Disco.h"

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

uint32_t grandeEndian(const std::vector<unsigned char>& d, std::size_t i, int byte) {
    uint32_t v = 0;
    for (int k = 0; k < byte; ++k) v = v << 8 | d[i + static_cast<std::size_t>(k)];
    return v;
}

bool dimensioniPng(const std::vector<unsigned char>& d, int& larghezza, int& altezza) {
    static constexpr unsigned char kFirma[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    // The signature, then the header chunk: length, "IHDR", width, height.
    if (d.size() < 24 || !std::equal(std::begin(kFirma), std::end(kFirma), d.begin())) return false;
    if (std::string_view(reinterpret_cast<const char*>(d.data()) + 12, 4) != "IHDR") return false;
    larghezza = static_cast<int>(std::min<uint32_t>(grandeEndian(d, 16, 4), 1u << 30));
    altezza = static_cast<int>(std::min<uint32_t>(grandeEndian(d, 20, 4), 1u << 30));
    return true;
}

bool dimensioniJpeg(const std::vector<unsigned char>& d, int& larghezza, int& altezza) {
    if (d.size() < 4 || d[0] != 0xFF || d[1] != 0xD8) return false;
    std::size_t i = 2;
    while (i + 4 <= d.size()) {
        if (d[i] != 0xFF) return false;
        const unsigned char marca = d[i + 1];
        if (marca == 0xFF) {  // fill byte
            ++i;
            continue;
        }
        if (marca == 0x01 || (marca >= 0xD0 && marca <= 0xD8)) {  // markers without a segment
            i += 2;
            continue;
        }
        if (marca == 0xD9 || marca == 0xDA) return false;  // image data before any frame header
        const std::size_t lunghezza = grandeEndian(d, i + 2, 2);
        if (lunghezza < 2) return false;
        // A frame header (SOF0-SOF15 but DHT, JPG and DAC): precision, height, width.
        const bool telaio = marca >= 0xC0 && marca <= 0xCF && marca != 0xC4 && marca != 0xC8 && marca != 0xCC;
        if (telaio) {
            if (i + 9 > d.size()) return false;
            altezza = static_cast<int>(grandeEndian(d, i + 5, 2));
            larghezza = static_cast<int>(grandeEndian(d, i + 7, 2));
            return true;
        }
        i += 2 + lunghezza;
    }
    return false;
}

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
        const std::string byte = leggiFileRegolare(percorso, kMassimoByteLogo);
        l.dati.assign(byte.begin(), byte.end());
    } catch (const ErroreFile& e) {
        motivo = e.motivo;
        return std::nullopt;
    }
    if (dimensioniPng(l.dati, l.larghezza, l.altezza)) {
        l.estensione = "png";
    } else if (dimensioniJpeg(l.dati, l.larghezza, l.altezza)) {
        l.estensione = "jpeg";
    } else {
        motivo = "non è un'immagine PNG o JPEG";
        return std::nullopt;
    }
    if (l.larghezza <= 0 || l.altezza <= 0) {
        motivo = "l'immagine non ha dimensioni";
        return std::nullopt;
    }
    return l;
}

}  // namespace depuris
