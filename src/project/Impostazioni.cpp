#include "project/Impostazioni.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <vector>

#include "core/Utf8.h"

namespace depuris {

namespace fs = std::filesystem;

namespace {

// --- The INI layout of Qt's settings, for text values ---
// Keys: "a/b/c" is "b\c" under the group "[a]", a key without a slash is
// under "[General]"; a character other than letters, digits and "-_." is
// "%XX" (its code point, up to FF) or "%UXXXX". Values: quoted when they
// hold ',', ';' or '=' or start or end with a blank; '\', '"' and control
// characters escaped; a text starting with '@' doubles it.

// The code points of a UTF-8 text; a byte that starts no character stands
// for itself (as Latin-1 would read it).
std::vector<unsigned> puntiUtf8(std::string_view t) {
    std::vector<unsigned> r;
    for (std::size_t i = 0; i < t.size();) {
        uint32_t p = 0;
        const std::size_t n = sequenzaUtf8(t, i, p);
        r.push_back(n == 0 ? static_cast<unsigned char>(t[i]) : p);
        i += n == 0 ? 1 : n;
    }
    return r;
}

int cifra(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

std::string chiaveScritta(std::string_view chiave) {
    std::string out;
    for (const unsigned p : puntiUtf8(chiave)) {
        const bool semplice = (p >= 'a' && p <= 'z') || (p >= 'A' && p <= 'Z') || (p >= '0' && p <= '9') ||
                              p == '-' || p == '_' || p == '.';
        char b[16];
        if (p == '/')
            out += '\\';
        else if (semplice)
            out += static_cast<char>(p);
        else if (p <= 0xFF)
            out.append(b, static_cast<std::size_t>(std::snprintf(b, sizeof b, "%%%02X", p)));
        else
            out.append(b, static_cast<std::size_t>(std::snprintf(b, sizeof b, "%%U%04X", p & 0xFFFF)));
    }
    return out;
}

std::string chiaveLetta(std::string_view t) {
    std::string out;
    for (std::size_t i = 0; i < t.size(); ++i) {
        if (t[i] == '\\') {
            out += '/';
        } else if (t[i] == '%' && i + 5 < t.size() && t[i + 1] == 'U' && cifra(t[i + 2]) >= 0 &&
                   cifra(t[i + 3]) >= 0 && cifra(t[i + 4]) >= 0 && cifra(t[i + 5]) >= 0) {
            aggiungiUtf8(out, static_cast<unsigned>(cifra(t[i + 2]) << 12 | cifra(t[i + 3]) << 8 |
                                                    cifra(t[i + 4]) << 4 | cifra(t[i + 5])));
            i += 5;
        } else if (t[i] == '%' && i + 2 < t.size() && cifra(t[i + 1]) >= 0 && cifra(t[i + 2]) >= 0) {
            aggiungiUtf8(out, static_cast<unsigned>(cifra(t[i + 1]) << 4 | cifra(t[i + 2])));
            i += 2;
        } else {
            out += t[i];
        }
    }
    return out;
}

std::string valoreScritto(const std::string& valore) {
    const std::string testo = valore.starts_with('@') ? "@" + valore : valore;
    std::string out;
    bool virgolette = false, cifraDopo = false;
    for (const char ch : testo) {
        const auto c = static_cast<unsigned char>(ch);
        if (c == ';' || c == ',' || c == '=') virgolette = true;
        // After an escape by number, a hex digit is escaped too, so that it is not read as part of it.
        if (cifraDopo && cifra(ch) >= 0) {
            char b[8];
            out.append(b, static_cast<std::size_t>(std::snprintf(b, sizeof b, "\\x%x", c)));
            continue;
        }
        cifraDopo = false;
        switch (c) {
            case '\0': out += "\\0", cifraDopo = true; break;
            case '\a': out += "\\a"; break;
            case '\b': out += "\\b"; break;
            case '\f': out += "\\f"; break;
            case '\n': out += "\\n"; break;
            case '\r': out += "\\r"; break;
            case '\t': out += "\\t"; break;
            case '\v': out += "\\v"; break;
            case '"':
            case '\\':
                out += '\\';
                out += ch;
                break;
            default:
                if (c <= 0x1F) {
                    char b[8];
                    out.append(b, static_cast<std::size_t>(std::snprintf(b, sizeof b, "\\x%x", c)));
                    cifraDopo = true;
                } else {
                    out += ch;
                }
        }
    }
    if (virgolette || (!out.empty() && (out.front() == ' ' || out.back() == ' '))) out = "\"" + out + "\"";
    return out;
}

std::string_view senzaSpazi(std::string_view t) {
    while (!t.empty() && (t.front() == ' ' || t.front() == '\t')) t.remove_prefix(1);
    while (!t.empty() && (t.back() == ' ' || t.back() == '\t' || t.back() == '\r')) t.remove_suffix(1);
    return t;
}

// The text of a value; nothing for what is no text (@Invalid(), @Variant(...)).
std::optional<std::string> valoreLetto(std::string_view t) {
    std::vector<std::string> parti(1);
    std::vector<bool> citata(1, false);
    bool virgolette = false;
    for (std::size_t i = 0; i < t.size(); ++i) {
        const char c = t[i];
        if (c == '"') {
            virgolette = !virgolette;
            citata.back() = true;
            continue;
        }
        if (c == ',' && !virgolette) {
            parti.emplace_back();
            citata.push_back(false);
            continue;
        }
        if (c != '\\' || i + 1 == t.size()) {
            parti.back() += c;
            continue;
        }
        const char e = t[++i];
        switch (e) {
            case 'a': parti.back() += '\a'; break;
            case 'b': parti.back() += '\b'; break;
            case 'f': parti.back() += '\f'; break;
            case 'n': parti.back() += '\n'; break;
            case 'r': parti.back() += '\r'; break;
            case 't': parti.back() += '\t'; break;
            case 'v': parti.back() += '\v'; break;
            case 'x': {
                unsigned p = 0;
                while (i + 1 < t.size() && cifra(t[i + 1]) >= 0) p = (p << 4 | static_cast<unsigned>(cifra(t[++i]))) & 0x10FFFF;
                aggiungiUtf8(parti.back(), p);
                break;
            }
            default:
                if (e >= '0' && e <= '7') {
                    unsigned p = static_cast<unsigned>(e - '0');
                    while (i + 1 < t.size() && t[i + 1] >= '0' && t[i + 1] <= '7')
                        p = (p << 3 | static_cast<unsigned>(t[++i] - '0')) & 0xFFFF;
                    aggiungiUtf8(parti.back(), p);
                } else {
                    parti.back() += e;  // \" \' \\ \? and any other character as itself
                }
        }
    }
    // Blanks around an unquoted part are the layout's, not the value's.
    for (std::size_t k = 0; k < parti.size(); ++k)
        if (!citata[k]) parti[k] = std::string(senzaSpazi(parti[k]));
    std::string testo = parti[0];
    for (std::size_t k = 1; k < parti.size(); ++k) testo += ", " + parti[k];
    if (testo.starts_with("@@")) return testo.substr(1);
    for (const std::string_view forma : {"@ByteArray(", "@String("})
        if (testo.starts_with(forma) && testo.ends_with(")"))
            return testo.substr(forma.size(), testo.size() - forma.size() - 1);
    if (testo.starts_with('@') && testo.ends_with(")")) return std::nullopt;
    return testo;
}

}  // namespace

std::map<std::string, std::string> impostazioniDaTesto(std::string_view testo) {
    std::map<std::string, std::string> voci;
    std::string gruppo;
    std::string riga;
    std::size_t i = 0;
    while (i < testo.size()) {
        std::size_t fine = testo.find('\n', i);
        if (fine == std::string_view::npos) fine = testo.size();
        riga.assign(testo.substr(i, fine - i));
        i = fine + 1;
        // A backslash at the end of a line goes on in the next one.
        while (!riga.empty() && senzaSpazi(riga).ends_with('\\') && i < testo.size()) {
            riga = std::string(senzaSpazi(riga));
            riga.pop_back();
            fine = testo.find('\n', i);
            if (fine == std::string_view::npos) fine = testo.size();
            riga += testo.substr(i, fine - i);
            i = fine + 1;
        }
        const std::string_view r = senzaSpazi(riga);
        if (r.empty() || r.front() == ';' || r.front() == '#') continue;
        if (r.front() == '[') {
            const std::size_t chiusa = r.find(']');
            if (chiusa == std::string_view::npos) continue;
            gruppo = chiaveLetta(r.substr(1, chiusa - 1));
            // [General] holds the keys without a group; a group of that name is written [%General].
            if (gruppo == "General")
                gruppo.clear();
            else if (gruppo == "%General")
                gruppo = "General";
            continue;
        }
        const std::size_t uguale = r.find('=');
        if (uguale == std::string_view::npos) continue;
        const std::string chiave = chiaveLetta(senzaSpazi(r.substr(0, uguale)));
        if (chiave.empty()) continue;
        if (auto v = valoreLetto(senzaSpazi(r.substr(uguale + 1))))
            voci[gruppo.empty() ? chiave : gruppo + "/" + chiave] = std::move(*v);
    }
    return voci;
}

std::string testoImpostazioni(const std::map<std::string, std::string>& voci) {
    // The keys without a group first, under [General], then each group.
    std::map<std::string, std::string> gruppi;
    for (const auto& [chiave, valore] : voci) {
        const std::size_t barra = chiave.find('/');
        const std::string gruppo = barra == std::string::npos ? "" : chiave.substr(0, barra);
        const std::string resto = barra == std::string::npos ? chiave : chiave.substr(barra + 1);
        gruppi[gruppo] += chiaveScritta(resto) + "=" + valoreScritto(valore) + "\n";
    }
    std::string out;
    for (const auto& [gruppo, righe] : gruppi) {
        if (!out.empty()) out += '\n';
        out += "[" + (gruppo.empty() ? std::string("General") : gruppo == "General" ? "%General" : chiaveScritta(gruppo)) +
               "]\n" + righe;
    }
    return out;
}

FileImpostazioni::FileImpostazioni(std::string percorso) : percorso_(std::move(percorso)) {}

FileImpostazioni::Firma FileImpostazioni::firmaDi(const struct stat& st) {
    return {{st.st_dev, st.st_ino},
            static_cast<long long>(st.st_size),
            static_cast<long long>(st.st_mtim.tv_sec) * 1000000000LL + st.st_mtim.tv_nsec};
}

void FileImpostazioni::rileggi() {
    struct stat st {};
    if (::stat(percorso_.c_str(), &st) != 0) {
        const int e = errno;
        // No file yet: a first run, nothing to say.
        if (e == ENOENT) {
            if (!guasto_) voci_.clear();
            firma_.reset();
            letto_ = true;
            return;
        }
        if (!guasto_) voci_.clear();
        guasto_ = motivoDaErrno(e);
        letto_ = true;
        return;
    }
    const Firma f = firmaDi(st);
    if (letto_ && firma_ == f) return;
    firma_ = f;
    letto_ = true;
    try {
        voci_ = impostazioniDaTesto(leggiFileRegolare(percorso_, kMassimoByteImpostazioni, "un file di impostazioni"));
        guasto_.reset();
    } catch (const ErroreFile& e) {
        // What is typed meanwhile stays for this run only.
        if (!guasto_) voci_.clear();
        guasto_ = e.motivo;
    }
}

std::optional<std::string> FileImpostazioni::valore(const std::string& chiave) {
    rileggi();
    const auto it = voci_.find(chiave);
    if (it == voci_.end()) return std::nullopt;
    return it->second;
}

void FileImpostazioni::imposta(const std::string& chiave, const std::string& valore) {
    rileggi();
    const auto it = voci_.find(chiave);
    if (it != voci_.end() && it->second == valore) return;
    voci_[chiave] = valore;
    if (guasto_) return;
    try {
        std::error_code ec;
        fs::create_directories(fs::path(percorso_).parent_path(), ec);
        sostituisciFile(percorso_, testoImpostazioni(voci_));
    } catch (const ErroreFile& e) {
        guasto_ = e.motivo;
        return;
    }
    struct stat st {};
    if (::stat(percorso_.c_str(), &st) == 0) firma_ = firmaDi(st);
}

std::optional<std::string> FileImpostazioni::avviso() {
    if (!letto_) rileggi();
    if (!guasto_ || avvisato_) return std::nullopt;
    avvisato_ = true;
    return "Le impostazioni di Depuris non si possono usare (\"" + percorso_ + "\": " + *guasto_ +
           "): il programma parte con i valori predefiniti e in questa sessione non le salva.";
}

}  // namespace depuris
