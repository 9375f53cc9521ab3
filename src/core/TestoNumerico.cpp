#include "core/TestoNumerico.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <string>

#include "core/Errori.h"

namespace depuris {

namespace {

bool cifra(char c) { return c >= '0' && c <= '9'; }
bool spazio(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

// Parses a canonical ASCII number ("-12.5E+3"); a magnitude too large throws.
double daCanonico(const std::string& s, std::string_view originale) {
    if (s.empty() || s == "-" || s == "+") return 0.0;
    const auto r = valoreCanonico(s);
    if (!r) throw ErroreConversione(std::string(originale));
    return *r;
}

// The sign of the decimal order of magnitude of a canonical number: its
// leading digit's place plus the exponent, which may be any length.
bool ordineNegativo(std::string_view s) {
    size_t i = (!s.empty() && (s[0] == '-' || s[0] == '+')) ? 1 : 0;
    long long ordine = 0;
    bool visto = false, frazione = false;
    long long posto = 0;
    for (; i < s.size() && s[i] != 'e' && s[i] != 'E'; ++i) {
        if (s[i] == '.') {
            frazione = true;
        } else if (!frazione) {
            if (visto || s[i] != '0') {
                ordine = visto ? ordine + 1 : 0;
                visto = true;
            }
        } else {
            --posto;
            if (!visto && s[i] != '0') {
                ordine = posto;
                visto = true;
            }
        }
    }
    long long esponente = 0;
    bool meno = false;
    if (i < s.size()) {
        ++i;
        if (i < s.size() && (s[i] == '-' || s[i] == '+')) meno = s[i++] == '-';
        // Saturate: beyond a million the sign is all that matters.
        for (; i < s.size() && cifra(s[i]); ++i) esponente = std::min(esponente * 10 + (s[i] - '0'), 1000000LL);
    }
    return ordine + (meno ? -esponente : esponente) < 0;
}

// Digits and exponent of |v| rounded to `cifre` significant digits:
// |v| = 0.d1d2d3... x 10^(esp+1), i.e. d1 is at the 10^esp place.
struct Decimale {
    std::string cifre;  // exactly the requested count, no sign
    int esp = 0;
};

Decimale scomponi(double v, int cifre) {
    Decimale d;
    if (v == 0.0) {
        d.cifre.assign(static_cast<size_t>(cifre), '0');
        d.esp = 0;
        return d;
    }
    std::array<char, 64> buf{};
    const auto res =
        std::to_chars(buf.data(), buf.data() + buf.size(), std::fabs(v), std::chars_format::scientific, cifre - 1);
    const std::string_view s(buf.data(), static_cast<size_t>(res.ptr - buf.data()));
    const auto e = s.find('e');
    for (char c : s.substr(0, e))
        if (cifra(c)) d.cifre.push_back(c);
    int esp = 0;
    std::from_chars(s.data() + e + 1 + (s[e + 1] == '+' ? 1 : 0), s.data() + s.size(), esp);
    d.esp = esp;
    // Rounding to nearest may carry the largest doubles past the largest
    // double: their text would not read back. Round toward zero there, one
    // unit less in the last digit.
    if (d.esp >= 308 && !valoreCanonico(d.cifre.substr(0, 1) + "." + d.cifre.substr(1) + "e" + std::to_string(d.esp))) {
        size_t k = d.cifre.size();
        while (k > 0 && d.cifre[k - 1] == '0') d.cifre[--k] = '9';
        if (k > 0) --d.cifre[k - 1];
        if (d.cifre[0] == '0') {
            d.cifre = d.cifre.substr(1) + "9";
            --d.esp;
        }
    }
    return d;
}

}  // namespace

std::optional<double> valoreCanonico(std::string_view canonico) {
    const char* inizio = canonico.data();
    const char* fine = inizio + canonico.size();
    if (inizio != fine && *inizio == '+') ++inizio;
    double r = 0.0;
    const auto [p, ec] = std::from_chars(inizio, fine, r);
    if (p != fine) return std::nullopt;
    if (ec == std::errc()) return r;
    if (ec != std::errc::result_out_of_range) return std::nullopt;
    // Out of range is either below the smallest subnormal (read as zero) or
    // beyond the largest double.
    if (ordineNegativo(canonico)) return canonico.front() == '-' ? -0.0 : 0.0;
    return std::nullopt;
}

std::string_view separatoreEffettivo(const Regionale& reg) {
    if (reg.decimale == "." || reg.decimale == ",") return reg.decimale;
    return ".";
}

double conversioneRegionale(std::string_view testo, const Regionale& reg) {
    const char dec = separatoreEffettivo(reg)[0];
    const char grp = (reg.migliaia.size() == 1 && reg.migliaia[0] != dec) ? reg.migliaia[0] : '\0';

    size_t i = 0, n = testo.size();
    while (i < n && spazio(testo[i])) ++i;
    while (n > i && spazio(testo[n - 1])) --n;
    std::string canonico;
    if (i < n && (testo[i] == '+' || testo[i] == '-')) {
        if (testo[i] == '-') canonico.push_back('-');
        ++i;
    }
    bool cifreViste = false;
    bool decimaleVisto = false;
    for (; i < n; ++i) {
        const char c = testo[i];
        if (cifra(c)) {
            canonico.push_back(c);
            cifreViste = true;
        } else if (c == dec && !decimaleVisto) {
            canonico.push_back('.');
            decimaleVisto = true;
        } else if (grp != '\0' && c == grp && !decimaleVisto) {
            // grouping characters are ignored in the integer part
        } else {
            break;
        }
    }
    if (!cifreViste) throw ErroreConversione(std::string(testo));
    if (i < n && (testo[i] == 'e' || testo[i] == 'E')) {
        size_t j = i + 1;
        std::string esponente = "e";
        if (j < n && (testo[j] == '+' || testo[j] == '-')) esponente.push_back(testo[j++]);
        const size_t inizioCifre = j;
        while (j < n && cifra(testo[j])) esponente.push_back(testo[j++]);
        if (j == inizioCifre) throw ErroreConversione(std::string(testo));
        canonico += esponente;
        i = j;
    }
    if (i != n) throw ErroreConversione(std::string(testo));
    return daCanonico(canonico, testo);
}

bool convertibile(std::string_view testo, const Regionale& reg) {
    try {
        conversioneRegionale(testo, reg);
        return true;
    } catch (const ErroreConversione&) {
        return false;
    }
}

double valoreIniziale(std::string_view testo) {
    // Blanks anywhere are skipped, as the leading-number reading has always done.
    std::string s;
    s.reserve(testo.size());
    for (char c : testo)
        if (!spazio(c)) s.push_back(c);

    size_t i = 0;
    std::string canonico;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) canonico.push_back(s[i++]);
    bool cifreViste = false;
    while (i < s.size() && cifra(s[i])) {
        canonico.push_back(s[i++]);
        cifreViste = true;
    }
    if (i < s.size() && s[i] == '.') {
        canonico.push_back('.');
        ++i;
        while (i < s.size() && cifra(s[i])) {
            canonico.push_back(s[i++]);
            cifreViste = true;
        }
    }
    if (!cifreViste) return 0.0;
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        size_t j = i + 1;
        std::string esponente = "e";
        if (j < s.size() && (s[j] == '+' || s[j] == '-')) esponente.push_back(s[j++]);
        const size_t inizioCifre = j;
        while (j < s.size() && cifra(s[j])) esponente.push_back(s[j++]);
        if (j > inizioCifre) canonico += esponente;
    }
    if (canonico.back() == '.') canonico.pop_back();
    return daCanonico(canonico, testo);
}

std::optional<double> convertiNumero(std::string_view testo, const Regionale& reg) {
    // A leading "0" is dropped once: "05" -> "5", "0,5" -> ",5", "00" -> "0".
    if (testo.size() > 1 && testo[0] == '0') testo.remove_prefix(1);
    if (reg.decimale == ".") return valoreIniziale(testo);
    if (reg.decimale == ",") return conversioneRegionale(testo, reg);
    return std::nullopt;
}

std::string formatta(double valore, std::string_view pattern, std::string_view separatore) {
    const auto punto = pattern.find('.');
    const std::string_view parteIntera = pattern.substr(0, punto);
    int minimoIntero = 0;
    for (char c : parteIntera)
        if (c == '0') ++minimoIntero;
    int decimali = 0;
    if (punto != std::string_view::npos)
        for (char c : pattern.substr(punto + 1))
            if (c == '0') ++decimali;

    if (!std::isfinite(valore)) return std::isnan(valore) ? "NaN" : (valore < 0 ? "-Inf" : "Inf");

    // Round the 15-digit decimal form half away from zero at `decimali` places.
    const Decimale d = scomponi(valore, 15);
    // The digit string, as an integer count of units of 10^-decimali.
    const int tenute = d.esp + 1 + decimali;  // digits of d.cifre kept
    std::string unita;                        // decimal digits of the rounded magnitude
    if (valore == 0.0 || tenute < 0) {
        unita = "0";
    } else {
        if (tenute >= 15) {
            unita = d.cifre + std::string(static_cast<size_t>(tenute - 15), '0');
        } else {
            unita = d.cifre.substr(0, static_cast<size_t>(tenute));
            const bool suArrotonda = d.cifre[static_cast<size_t>(tenute)] >= '5';
            if (unita.empty()) unita = "0";
            if (suArrotonda) {
                int k = static_cast<int>(unita.size()) - 1;
                while (k >= 0 && unita[static_cast<size_t>(k)] == '9') unita[static_cast<size_t>(k--)] = '0';
                if (k < 0)
                    unita.insert(unita.begin(), '1');
                else
                    ++unita[static_cast<size_t>(k)];
            }
        }
    }
    // Split into integer and decimal digits.
    if (static_cast<int>(unita.size()) <= decimali)
        unita.insert(0, static_cast<size_t>(decimali + 1) - unita.size(), '0');
    std::string intero = unita.substr(0, unita.size() - static_cast<size_t>(decimali));
    const std::string fraz = unita.substr(unita.size() - static_cast<size_t>(decimali));
    // Leading zeros down to the pattern's minimum (an all-zero integer part
    // collapses to the minimum width).
    size_t primo = intero.find_first_not_of('0');
    if (primo == std::string::npos) primo = intero.size();
    intero = intero.substr(primo);
    if (static_cast<int>(intero.size()) < minimoIntero)
        intero.insert(0, static_cast<size_t>(minimoIntero) - intero.size(), '0');

    std::string out;
    if (valore < 0) out.push_back('-');  // a negative value rounding to zero keeps its sign
    out += intero;
    if (decimali > 0) {
        out += separatore;
        out += fraz;
    }
    return out;
}

std::string testoNumero(double valore, int cifre, std::string_view separatore) {
    if (!std::isfinite(valore)) return std::isnan(valore) ? "NaN" : (valore < 0 ? "-Inf" : "Inf");
    if (valore == 0.0) return "0";
    const Decimale d = scomponi(valore, cifre);
    std::string mant = d.cifre;
    while (mant.size() > 1 && mant.back() == '0') mant.pop_back();

    std::string out = valore < 0 ? "-" : "";
    if (d.esp >= cifre || d.esp < -4) {
        out.push_back(mant[0]);
        if (mant.size() > 1) {
            out += separatore;
            out += mant.substr(1);
        }
        out += 'E';
        out += d.esp < 0 ? '-' : '+';
        std::string e = std::to_string(std::abs(d.esp));
        if (e.size() < 2) e.insert(0, "0");
        out += e;
        return out;
    }
    if (d.esp >= 0) {
        const auto interi = static_cast<size_t>(d.esp + 1);
        if (mant.size() <= interi) {
            out += mant + std::string(interi - mant.size(), '0');
        } else {
            out += mant.substr(0, interi);
            out += separatore;
            out += mant.substr(interi);
        }
    } else {
        out += "0";
        out += separatore;
        out += std::string(static_cast<size_t>(-d.esp - 1), '0');
        out += mant;
    }
    return out;
}

std::string testoPredefinito(double valore, const Regionale& reg) {
    return testoNumero(valore, 15, separatoreEffettivo(reg));
}

std::string testoPredefinito(float valore, const Regionale& reg) {
    return testoNumero(static_cast<double>(valore), 7, separatoreEffettivo(reg));
}

}  // namespace depuris
