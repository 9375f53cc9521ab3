#include "project/FormatoProgetto.h"

#include <algorithm>
#include <charconv>
#include <cfloat>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "project/Codifica.h"

namespace depuris {

namespace {

constexpr std::string_view kBom = "\xEF\xBB\xBF";
constexpr std::string_view kIntestazioneBlocco = "[Depuris]";

// A value the reader takes back: infinities become the largest finite value
// of the slot's kind, an invalid result 0.
double finito(double x, double massimo) {
    if (std::isnan(x)) return 0;
    return std::clamp(x, -massimo, massimo);
}

// One item of the file format.
std::string scriviElemento(const Elemento& e) {
    switch (e.tipo) {
        case Elemento::Tipo::vuoto: return "";
        case Elemento::Tipo::testo: {
            // A double quote inside the text is written twice; line breaks stay
            // as they are, inside the quotes.
            // Invalid UTF-8 and NUL would make the file unreadable: they are replaced.
            std::string out = "\"";
            for (char c : utf8Riparato(e.testo)) {
                if (c == '"')
                    out += "\"\"";
                else
                    out.push_back(c);
            }
            out += "\"";
            return out;
        }
        case Elemento::Tipo::doppio:
        case Elemento::Tipo::intero: return testoNumero(finito(e.numero, DBL_MAX), 15, ".");
        case Elemento::Tipo::singolo: return testoNumero(finito(e.numero, FLT_MAX), 7, ".");
        case Elemento::Tipo::booleano: return e.booleano ? "#TRUE#" : "#FALSE#";
    }
    return "";
}

bool cifra(char c) { return c >= '0' && c <= '9'; }

// A whole item is a number in one of the written forms: 12, -0.5, .5, 1E-12.
std::optional<double> leggiNumero(std::string_view t) {
    size_t i = 0;
    std::string canonico;
    if (i < t.size() && (t[i] == '+' || t[i] == '-')) {
        if (t[i] == '-') canonico.push_back('-');
        ++i;
    }
    bool cifre = false;
    while (i < t.size() && cifra(t[i])) {
        canonico.push_back(t[i++]);
        cifre = true;
    }
    if (i < t.size() && t[i] == '.') {
        canonico.push_back('.');
        ++i;
        while (i < t.size() && cifra(t[i])) {
            canonico.push_back(t[i++]);
            cifre = true;
        }
    }
    if (!cifre) return std::nullopt;
    if (i < t.size() && (t[i] == 'E' || t[i] == 'e' || t[i] == 'D' || t[i] == 'd')) {
        canonico.push_back('e');
        ++i;
        if (i < t.size() && (t[i] == '+' || t[i] == '-')) canonico.push_back(t[i++]);
        const size_t inizio = i;
        while (i < t.size() && cifra(t[i])) canonico.push_back(t[i++]);
        if (i == inizio) return std::nullopt;
    }
    if (i != t.size()) return std::nullopt;
    if (canonico.front() == '.' || (canonico.size() > 1 && canonico[0] == '-' && canonico[1] == '.'))
        canonico.insert(canonico.front() == '-' ? 1 : 0, "0");
    if (double d = 0; leggiNumeroSemplice(canonico, d)) return d;
    // Subnormal magnitudes keep their value; nothing beyond the largest double.
    return valoreCanonico(canonico);
}

struct ElementoLetto {
    bool virgolette = false;
    // The text of a quoted item, or the trimmed raw item: a view of the file's
    // text, or of `proprio` where a doubled quote had to become one.
    std::string_view testo() const { return conProprio ? std::string_view(proprio) : vista; }
    std::string_view vista;
    std::string proprio;
    bool conProprio = false;
    int riga = 0;
};

// Splits the decoded text into items: blanks around an item are skipped; an
// item ends at a line end or at a comma outside quotes; a quoted item may hold
// commas and line breaks, and "" stands for one double quote. Stops after
// `massimo` + 1 items: one too many is enough to refuse the file.
std::vector<ElementoLetto> elementi(std::string_view t, size_t massimo) {
    std::vector<ElementoLetto> out;
    out.reserve(kSlotProgetto + 1);  // a project has no more; a longer file is refused anyway
    size_t i = 0;
    int riga = 1;
    // Trailing blank lines and blanks are not items.
    size_t fine = t.size();
    while (fine > 0 && (t[fine - 1] == '\r' || t[fine - 1] == '\n' || t[fine - 1] == ' ' || t[fine - 1] == '\t'))
        --fine;
    auto spazio = [](char c) { return c == ' ' || c == '\t'; };
    auto fineRiga = [&](size_t& k) {
        if (k < t.size() && t[k] == '\r') ++k;
        if (k < t.size() && t[k] == '\n') ++k;
        ++riga;
    };
    while (i < fine && out.size() <= massimo) {
        ElementoLetto e;
        e.riga = riga;
        while (i < fine && spazio(t[i])) ++i;
        if (i < fine && t[i] == '"') {
            e.virgolette = true;
            ++i;
            const size_t inizio = i;
            while (i < t.size()) {
                if (t[i] == '"') {
                    if (i + 1 < t.size() && t[i + 1] == '"') {
                        if (!e.conProprio) e.proprio.assign(t.substr(inizio, i - inizio));
                        e.conProprio = true;
                        e.proprio.push_back('"');
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                if (t[i] == '\n') ++riga;
                if (e.conProprio) e.proprio.push_back(t[i]);
                ++i;
            }
            // Without a doubled quote, the text between the quotes (to the end
            // of the file when the closing one is missing).
            if (!e.conProprio) e.vista = t.substr(inizio, (i > inizio && t[i - 1] == '"' ? i - 1 : i) - inizio);
            // Anything after the closing quote up to the delimiter is ignored.
            while (i < t.size() && t[i] != ',' && t[i] != '\r' && t[i] != '\n') ++i;
        } else {
            const size_t inizio = i;
            while (i < t.size() && t[i] != ',' && t[i] != '\r' && t[i] != '\n') ++i;
            size_t a = inizio, b = i;
            while (b > a && spazio(t[b - 1])) --b;
            e.vista = t.substr(a, b - a);
        }
        out.push_back(std::move(e));
        if (i < t.size() && t[i] == ',') {
            ++i;
            // A comma at the very end of a line leaves an empty item before the line end.
            size_t k = i;
            while (k < t.size() && spazio(t[k])) ++k;
            if (k >= fine || t[k] == '\r' || t[k] == '\n') {
                ElementoLetto vuoto;
                vuoto.riga = riga;
                out.push_back(vuoto);
                i = k;
                if (i < t.size()) fineRiga(i);
            }
        } else if (i < t.size()) {
            fineRiga(i);
        }
    }
    return out;
}

// The block after the items: `t` is the text that follows the line
// "[Depuris]" (its line end included), which stands on line `riga`.
BloccoProgetto leggiBlocco(std::string_view t, int riga, const std::string& percorso) {
    BloccoProgetto b;
    size_t i = 0;
    // The header's own line end.
    if (i < t.size() && t[i] == '\r') ++i;
    if (i < t.size() && t[i] == '\n') ++i;
    while (i < t.size()) {
        ++riga;
        size_t fine = t.find('\n', i);
        if (fine == std::string_view::npos) fine = t.size();
        std::string_view linea = t.substr(i, fine - i);
        i = fine + 1;
        if (!linea.empty() && linea.back() == '\r') linea.remove_suffix(1);
        if (linea.find_first_not_of(" \t") == std::string_view::npos) continue;
        const size_t uguale = linea.find('=');
        const std::string_view chiave = linea.substr(0, uguale == std::string_view::npos ? 0 : uguale);
        auto rifiuta = [&](const std::string& perche) {
            throw ErroreFile(percorso, "la riga " + std::to_string(riga) + " del blocco " +
                                           std::string(kIntestazioneBlocco) + " " + perche);
        };
        if (uguale == std::string_view::npos) rifiuta("non è della forma chiave=valore");
        if (!chiaveBloccoValida(chiave)) rifiuta("non ha una chiave valida (lettere, cifre, '.', '_', '-')");
        if (valoreBlocco(b, chiave) != nullptr) rifiuta("ripete la chiave «" + std::string(chiave) + "»");
        b.push_back({std::string(chiave), std::string(linea.substr(uguale + 1))});
    }
    return b;
}

std::string descrizioneTipo(TipoSlot t) {
    switch (t) {
        case TipoSlot::testo: return "un testo tra virgolette";
        case TipoSlot::singolo: return "un numero in singola precisione (al massimo 3.402823E+38)";
        case TipoSlot::booleano: return "un valore logico (#TRUE# o #FALSE#)";
        default: return "un numero";
    }
}

// The item as the value of its slot, or nothing when it is of the wrong kind.
std::optional<Elemento> elementoPerSlot(const ElementoLetto& e, int slot) {
    const TipoSlot tipo = tipoSlot(slot);
    const std::string_view t = e.testo();
    const bool vuoto = !e.virgolette && t.empty();
    const bool booleano = !e.virgolette && (t == "#TRUE#" || t == "#FALSE#");
    switch (tipo) {
        case TipoSlot::libero: return Elemento::intero(0);
        case TipoSlot::testo:
            // Every program that writes a project puts its texts between
            // quotes: a bare word here is a line of some other file.
            if (booleano || (!e.virgolette && !t.empty())) return std::nullopt;
            return Elemento::diTesto(std::string(t));
        case TipoSlot::booleano:
            if (!booleano) return std::nullopt;
            return Elemento::diBooleano(t == "#TRUE#");
        case TipoSlot::doppio:
        case TipoSlot::singolo: {
            if (vuoto) return Elemento::vuoto();
            if (e.virgolette || booleano) return std::nullopt;
            const auto n = leggiNumero(t);
            if (!n) return std::nullopt;
            if (tipo == TipoSlot::singolo) {
                // A value single precision cannot hold would become infinite.
                if (std::fabs(*n) > static_cast<double>(FLT_MAX)) return std::nullopt;
                return Elemento::singolo(static_cast<float>(*n));
            }
            return Elemento::doppio(*n);
        }
    }
    return std::nullopt;
}

}  // namespace

TipoSlot tipoSlot(int n) {
    if (n >= 1 && n <= 3) return TipoSlot::testo;
    if (n == 29) return TipoSlot::singolo;
    if ((n >= 25 && n <= 27) || (n >= 120 && n <= 122) || n == 128 || n == 129 || (n >= 135 && n <= 137))
        return TipoSlot::booleano;
    if ((n >= 8 && n <= 9) || (n >= 16 && n <= 18) || (n >= 37 && n <= 40) || (n >= 43 && n <= 45) || n == 55 ||
        n == 78 || n == 79 || n == 91 || (n >= 94 && n <= 119) || n == 127 || n == 134)
        return TipoSlot::libero;
    return TipoSlot::doppio;
}

std::string testoProgetto(const RecordProgetto& r, int quanti, const BloccoProgetto& blocco) {
    std::string testo;
    for (int i = 1; i <= quanti; ++i) {
        testo += scriviElemento(r[static_cast<size_t>(i)]);
        testo += "\r\n";
    }
    bool soloAscii = true;
    if (!blocco.empty()) {
        testo += kIntestazioneBlocco;
        testo += "\r\n";
        for (const VoceBlocco& v : blocco) {
            // What could not be read back is not written: a line break would
            // end the value, and a key must be one.
            std::string valore = utf8Riparato(v.valore);
            std::replace_if(valore.begin(), valore.end(), [](char c) { return c == '\r' || c == '\n'; }, ' ');
            if (!chiaveBloccoValida(v.chiave)) continue;
            testo += v.chiave + "=" + valore + "\r\n";
            soloAscii = soloAscii && std::ranges::none_of(valore, [](char c) { return (c & 0x80) != 0; });
        }
    }
    // Windows-1252 where it holds the text, unless those bytes would read
    // back as UTF-8 (such as "Ã©"): then UTF-8 with its mark, as for text the
    // code page cannot hold, and for a block beyond ASCII.
    if (soloAscii)
        if (auto cp = aWindows1252(testo); cp && !(utf8Valido(*cp) && *cp != testo)) return *cp;
    return std::string(kBom) + testo;
}

void scriviProgetto(const std::string& percorso, const RecordProgetto& r, int quanti, const BloccoProgetto& blocco) {
    const std::string contenuto = testoProgetto(r, quanti, blocco);
    // What could not be read back is not written.
    if (contenuto.size() > kMassimoByteProgetto) throw ErroreFile(percorso, motivoTroppoGrande(kMassimoByteProgetto));
    sostituisciFile(percorso, contenuto);
}

RecordProgetto leggiRecord(std::string_view byte, const RecordProgetto& base, const std::string& percorso,
                           int* quanti, BloccoProgetto* blocco) {
    if (byte.size() > kMassimoByteProgetto) throw ErroreFile(percorso, motivoTroppoGrande(kMassimoByteProgetto));
    auto nonProgetto = [&](const std::string& perche) {
        return ErroreNonProgetto(percorso, std::string(kNonProgetto) + "; " + perche);
    };
    // No text file holds NUL bytes: an empty or binary file is not a project.
    if (byte.find('\0') != std::string_view::npos) throw nonProgetto("il file contiene byte nulli");
    std::string testo;
    if (byte.substr(0, kBom.size()) == kBom) {
        testo = std::string(byte.substr(kBom.size()));
        if (!utf8Valido(testo)) throw ErroreFile(percorso, "il file contiene caratteri UTF-8 non validi");
    } else if (utf8Valido(byte) && std::ranges::any_of(byte, [](char c) { return (c & 0x80) != 0; })) {
        // Written by another editor as UTF-8: a Windows-1252 text with accents
        // is hardly ever valid UTF-8 as well.
        testo = std::string(byte);
    } else {
        testo = daWindows1252(byte);
    }
    auto letti = elementi(testo, kSlotProgetto);
    BloccoProgetto letto;
    if (letti.size() > static_cast<size_t>(kSlotProgetto)) {
        // The block begins where item 142 would: the rest of the file is its.
        const ElementoLetto& dopo = letti.back();
        if (dopo.virgolette || dopo.testo() != kIntestazioneBlocco)
            throw nonProgetto("il file contiene più di " + std::to_string(kSlotProgetto) + " elementi");
        const size_t inizio = static_cast<size_t>(dopo.vista.data() - testo.data()) + dopo.vista.size();
        letto = leggiBlocco(std::string_view(testo).substr(inizio), dopo.riga, percorso);
        letti.pop_back();
    }
    if (letti.empty()) throw nonProgetto("il file non contiene alcun elemento");
    RecordProgetto r = base;
    for (size_t k = 0; k < letti.size(); ++k) {
        const int slot = static_cast<int>(k) + 1;
        const auto e = elementoPerSlot(letti[k], slot);
        if (!e)
            throw nonProgetto("l'elemento " + std::to_string(slot) + " (riga " + std::to_string(letti[k].riga) +
                              ") non è " + descrizioneTipo(tipoSlot(slot)));
        r[static_cast<size_t>(slot)] = std::move(*e);
    }
    if (quanti != nullptr) *quanti = static_cast<int>(letti.size());
    if (blocco != nullptr) *blocco = std::move(letto);
    return r;
}

RecordProgetto leggiRecordDaFile(const std::string& percorso, const RecordProgetto& base) {
    return leggiRecord(leggiFileRegolare(percorso, kMassimoByteProgetto), base, percorso);
}

std::string numeroBlocco(double x) {
    char t[40];
    const auto r = std::to_chars(t, t + sizeof t, x);
    return std::string(t, r.ptr);
}

std::optional<double> leggiNumeroBlocco(const std::string& t) {
    double x = 0;
    const auto r = std::from_chars(t.data(), t.data() + t.size(), x);
    if (r.ec != std::errc() || r.ptr != t.data() + t.size() || !std::isfinite(x)) return std::nullopt;
    return x;
}

const std::string* valoreBlocco(const BloccoProgetto& b, std::string_view chiave) {
    for (const VoceBlocco& v : b)
        if (v.chiave == chiave) return &v.valore;
    return nullptr;
}

void impostaBlocco(BloccoProgetto& b, std::string_view chiave, std::optional<std::string> valore) {
    const auto it = std::ranges::find(b, chiave, &VoceBlocco::chiave);
    if (!valore) {
        if (it != b.end()) b.erase(it);
    } else if (it != b.end()) {
        it->valore = std::move(*valore);
    } else {
        b.push_back({std::string(chiave), std::move(*valore)});
    }
}

bool chiaveBloccoValida(std::string_view chiave) {
    return !chiave.empty() && chiave.size() <= 200 && std::ranges::all_of(chiave, [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || cifra(c) || c == '.' || c == '_' || c == '-';
    });
}

}  // namespace depuris
