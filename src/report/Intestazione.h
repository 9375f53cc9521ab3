#pragma once

// The report's letterhead: the firm that signs the design (name, address,
// telephone, e-mail, logo). Kept in the user's settings, or read from a JSON
// file on the command line; when every item is empty the report carries the
// program's own block and logo.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/Errori.h"
#include "report/Documento.h"

namespace depuris {

class Stato;

struct Intestazione {
    std::string ditta;
    std::string indirizzo;  // one or more lines, '\n' between them
    std::string telefono;
    std::string email;
    std::string logo;  // path of a PNG or JPEG picture
    bool vuota() const {
        return ditta.empty() && indirizzo.empty() && telefono.empty() && email.empty() && logo.empty();
    }
    friend bool operator==(const Intestazione&, const Intestazione&) = default;
};

// The letterhead kept in the user's settings (empty when none was kept).
Intestazione intestazioneUtente(const Stato& s);
void salvaIntestazioneUtente(Stato& s, const Intestazione& i);

// A letterhead file that cannot be used; the message names the key at fault.
struct ErroreIntestazione : Errore {
    using Errore::Errore;
};

// The letterhead of a JSON object with the string keys "ditta", "indirizzo",
// "telefono", "email" and "logo", all optional; a relative logo path is taken
// from `cartella` (the file's folder). Throws ErroreIntestazione.
Intestazione intestazioneDaJson(std::string_view testo, const std::string& cartella);

// A picture the report can carry: its bytes, kind and size in pixels.
struct Logo {
    std::vector<unsigned char> dati;
    std::string estensione;  // "png" or "jpeg"
    int larghezza = 0, altezza = 0;
};
// The picture at `percorso` when it is a whole PNG or JPEG within the
// bounds of report/Immagine.h, decoded to its last pixel; otherwise nothing,
// and `motivo` says why in Italian.
std::optional<Logo> leggiLogo(const std::string& percorso, std::string& motivo);

}  // namespace depuris
