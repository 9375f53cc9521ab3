#include "core/TestoNumerico.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "core/Errori.h"

namespace depuris {

namespace {

bool cifra(char c) { return c >= '0' && c <= '9'; }
bool spazio(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

// 10^0 ... 10^(N-1).
template <class T, size_t N>
constexpr std::array<T, N> potenzeDi10() {
    std::array<T, N> p{};
    T x = 1;
    for (auto& v : p) {
        v = x;
        x *= 10;
    }
    return p;
}
constexpr auto kPotenze10 = potenzeDi10<uint64_t, 20>();

// Characters written one after another: on the stack while they fit, on the
// heap beyond that. Field texts and numbers fit; only odd texts go further.
class Testo {
public:
    Testo() = default;
    Testo(const Testo&) = delete;
    Testo& operator=(const Testo&) = delete;

    void aggiungi(char c) {
        if (n_ < pila_.size()) {
            pila_[n_++] = c;
            return;
        }
        allunga(c);
    }
    void aggiungi(std::string_view s) {
        for (char c : s) aggiungi(c);
    }
    void ripeti(char c, size_t volte) {
        for (size_t i = 0; i < volte; ++i) aggiungi(c);
    }
    std::string_view vista() const { return lungo_.empty() ? std::string_view(pila_.data(), n_) : lungo_; }

private:
    // Past the stack buffer everything goes to the heap.
    void allunga(char c) {
        if (lungo_.empty()) lungo_.assign(pila_.data(), n_);
        lungo_.push_back(c);
    }

    std::array<char, 48> pila_;  // NOLINT: written before it is read
    size_t n_ = 0;
    std::string lungo_;
};

// The digits of a number as they are read: up to 19 significant ones as a
// whole number, and the power of ten that scales them. When digits and power
// allow, both are exact in double precision and one multiplication or division
// rounds correctly, as the full reading would.
struct Mantissa {
    uint64_t cifre = 0;
    int significative = 0;
    int esponente = 0;  // from the digits after the point
    bool troppe = false;

    void aggiungi(char c, bool decimale) {
        if (decimale) --esponente;
        if (cifre == 0 && c == '0') return;
        if (++significative > 19) troppe = true;
        cifre = cifre * 10 + static_cast<uint64_t>(c - '0');
    }
    // The value times 10^scritto, when it can be had exactly.
    bool valore(bool negativo, int scritto, double& r) const {
        if (troppe || cifre > (uint64_t{1} << 53)) return false;
        const int e = cifre == 0 ? 0 : esponente + scritto;
        if (e < -22 || e > 22) return false;
        static constexpr auto kPotenze = potenzeDi10<double, 23>();
        const double x = static_cast<double>(cifre);
        r = e < 0 ? x / kPotenze[static_cast<size_t>(-e)] : x * kPotenze[static_cast<size_t>(e)];
        if (negativo) r = -r;
        return true;
    }
};

// The written exponent's digits (at most four: any more leave the reading to
// the library); false when there are none.
bool leggiEsponente(std::string_view s, size_t& i, int& esponente, bool& lungo) {
    const bool negativo = i < s.size() && s[i] == '-';
    if (i < s.size() && (s[i] == '-' || s[i] == '+')) ++i;
    const size_t inizio = i;
    int e = 0;
    for (; i < s.size() && cifra(s[i]); ++i) {
        if (i - inizio == 4) lungo = true;
        if (!lungo) e = e * 10 + (s[i] - '0');
    }
    esponente = negativo ? -e : e;
    return i > inizio;
}

bool leggiSemplice(std::string_view s, double& r) {
    size_t i = 0;
    const bool negativo = i < s.size() && s[i] == '-';
    if (i < s.size() && (s[i] == '-' || s[i] == '+')) ++i;
    Mantissa m;
    for (; i < s.size() && cifra(s[i]); ++i) m.aggiungi(s[i], false);
    if (i < s.size() && s[i] == '.')
        for (++i; i < s.size() && cifra(s[i]); ++i) m.aggiungi(s[i], true);
    int esponente = 0;
    bool lungo = false;
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        ++i;
        leggiEsponente(s, i, esponente, lungo);
    }
    return i == s.size() && !lungo && m.valore(negativo, esponente, r);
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

// Parses a canonical ASCII number ("-12.5e+3"); nothing when its magnitude is
// too large for double precision.
std::optional<double> daCanonico(std::string_view s) {
    if (s.empty() || s == "-" || s == "+") return 0.0;
    if (double r = 0; leggiSemplice(s, r)) return r;
    return valoreCanonico(s);
}

// The regional check conversion; nothing when it fails. With kSoloEsito the
// value of a text without an exponent is not worked out (0 stands for it):
// such a text converts whenever it is well formed, since only more than 308
// whole digits could overflow.
template <bool kSoloEsito = false>
std::optional<double> leggiRegionale(std::string_view testo, const Regionale& reg) {
    const char dec = separatoreEffettivo(reg)[0];
    const char grp = (reg.migliaia.size() == 1 && reg.migliaia[0] != dec) ? reg.migliaia[0] : '\0';

    size_t inizio = 0, n = testo.size();
    while (inizio < n && spazio(testo[inizio])) ++inizio;
    while (n > inizio && spazio(testo[n - 1])) --n;
    testo = testo.substr(0, n);
    size_t i = inizio;
    const bool negativo = i < n && testo[i] == '-';
    if (i < n && (testo[i] == '+' || testo[i] == '-')) ++i;
    const size_t mantissa = i;
    Mantissa m;
    bool cifreViste = false;
    bool decimaleVisto = false;
    size_t cifreIntere = 0;
    for (; i < n; ++i) {
        const char c = testo[i];
        if (cifra(c)) {
            if constexpr (kSoloEsito)
                cifreIntere += decimaleVisto ? 0 : 1;
            else
                m.aggiungi(c, decimaleVisto);
            cifreViste = true;
        } else if (c == dec && !decimaleVisto) {
            decimaleVisto = true;
        } else if (grp != '\0' && c == grp && !decimaleVisto) {
            // grouping characters are ignored in the integer part
        } else {
            break;
        }
    }
    if (!cifreViste) return std::nullopt;
    if constexpr (kSoloEsito) {
        if (i == n && cifreIntere <= 308) return 0.0;
        return leggiRegionale<false>(testo.substr(inizio), reg);
    }
    const size_t fineMantissa = i;
    int esponente = 0;
    bool lungo = false;
    if (i < n && (testo[i] == 'e' || testo[i] == 'E')) {
        ++i;
        if (!leggiEsponente(testo, i, esponente, lungo)) return std::nullopt;
    }
    if (i != n) return std::nullopt;
    if (double r = 0; !lungo && m.valore(negativo, esponente, r)) return r;

    // Anything else goes through the library, in canonical form: sign,
    // digits with "." for the mark and no grouping, the exponent as written.
    Testo canonico;
    if (negativo) canonico.aggiungi('-');
    for (char c : testo.substr(mantissa, fineMantissa - mantissa)) {
        if (cifra(c))
            canonico.aggiungi(c);
        else if (c == dec)
            canonico.aggiungi('.');
    }
    if (fineMantissa < n) {
        canonico.aggiungi('e');
        canonico.aggiungi(testo.substr(fineMantissa + 1));
    }
    return daCanonico(canonico.vista());
}

// Digits and exponent of |v| rounded to `cifre` (1-17) significant digits:
// |v| ~ cifre x 10^(esp - numero + 1), the first digit at the 10^esp place.
struct Decimale {
    uint64_t cifre = 0;  // exactly `numero` digits
    int numero = 0;
    int esp = 0;
};

// Through the library's scientific form: every magnitude.
Decimale scomponiConTesto(double a, int cifre) {
    std::array<char, 64> buf{};
    const auto res = std::to_chars(buf.data(), buf.data() + buf.size(), a, std::chars_format::scientific, cifre - 1);
    const std::string_view s(buf.data(), static_cast<size_t>(res.ptr - buf.data()));
    const auto e = s.find('e');
    Decimale d;
    d.numero = cifre;
    for (char c : s.substr(0, e))
        if (cifra(c)) d.cifre = d.cifre * 10 + static_cast<uint64_t>(c - '0');
    std::from_chars(s.data() + e + 1 + (s[e + 1] == '+' ? 1 : 0), s.data() + s.size(), d.esp);
    return d;
}

#ifdef __SIZEOF_INT128__
__extension__ using Intero128 = unsigned __int128;

constexpr auto kPotenze10Lunghe = potenzeDi10<Intero128, 23>();

// The same digits computed exactly from the binary value, rounded to nearest
// with ties to even as the scientific form rounds. Covers the magnitudes a
// design meets (about 1e-8 to 1e15); false elsewhere.
bool scomponiEsatto(double a, int cifre, Decimale& d) {
    const uint64_t bit = std::bit_cast<uint64_t>(a);
    const int campoEsp = static_cast<int>(bit >> 52);
    if (campoEsp == 0 || campoEsp >= 0x7FF) return false;
    const uint64_t mantissa = (bit & ((uint64_t{1} << 52) - 1)) | (uint64_t{1} << 52);
    const int e = campoEsp - 1075;  // a = mantissa x 2^e
    if (e >= 0) return false;
    const int spostamento = -e;
    if (spostamento > 127) return false;
    // 2^(e+52) <= a < 2^(e+53): the decimal exponent is floor((e+52) log10 2) or one more.
    int esp = ((e + 52) * 78913) >> 18;
    const uint64_t minimo = kPotenze10[static_cast<size_t>(cifre - 1)];
    const uint64_t limite = kPotenze10[static_cast<size_t>(cifre)];
    for (int tentativo = 0; tentativo < 3; ++tentativo) {
        const int k = cifre - 1 - esp;  // a x 10^k has `cifre` digits before the point
        if (k < 0 || k > 22) return false;
        const Intero128 prodotto = Intero128{mantissa} * kPotenze10Lunghe[static_cast<size_t>(k)];
        Intero128 q = prodotto >> spostamento;
        const Intero128 resto = prodotto - (q << spostamento);
        const Intero128 meta = Intero128{1} << (spostamento - 1);
        if (resto > meta || (resto == meta && (q & 1) != 0)) ++q;
        if (q < minimo) {
            --esp;
        } else if (q >= limite) {
            ++esp;
        } else {
            d.cifre = static_cast<uint64_t>(q);
            d.numero = cifre;
            d.esp = esp;
            return true;
        }
    }
    return false;
}
#else
bool scomponiEsatto(double, int, Decimale&) { return false; }
#endif

Decimale scomponi(double v, int cifre) {
    const double a = std::fabs(v);
    if (a == 0.0) return {0, cifre, 0};
    Decimale d;
    if (scomponiEsatto(a, cifre, d)) return d;
    d = scomponiConTesto(a, cifre);
    // Rounding to nearest may carry the largest doubles past the largest
    // double: their text would not read back. Round toward zero there, one
    // unit less in the last digit.
    if (d.esp >= 308) {
        // 0.d1d2...dn x 10^(esp+1)
        std::string testo = "0." + std::to_string(d.cifre) + "e" + std::to_string(d.esp + 1);
        if (!valoreCanonico(testo)) {
            --d.cifre;
            if (d.cifre < kPotenze10[static_cast<size_t>(d.numero - 1)]) {
                d.cifre = d.cifre * 10 + 9;
                --d.esp;
            }
        }
    }
    return d;
}

// The `numero` digits of x, leading zeros included, written at p; returns
// where they end.
char* cifreIn(char* p, uint64_t x, int numero) {
    for (int i = numero - 1; i >= 0; --i) {
        p[i] = static_cast<char>('0' + x % 10);
        x /= 10;
    }
    return p + numero;
}

void scriviCifre(Testo& out, uint64_t x, int numero) {
    std::array<char, 20> buf{};
    out.aggiungi(std::string_view(buf.data(), static_cast<size_t>(cifreIn(buf.data(), x, numero) - buf.data())));
}

void scriviIntero(Testo& out, uint64_t x) {
    int numero = 1;
    while (numero < 20 && x >= kPotenze10[static_cast<size_t>(numero)]) ++numero;
    scriviCifre(out, x, numero);
}

// A rounded magnitude, given as its digits in units of 10^-decimali, written
// as the pattern asks: the integer part loses its leading zeros down to the
// pattern's minimum (an all-zero integer part collapses to the minimum width).
std::string componi(bool negativo, std::string_view cifre, int minimoIntero, int decimali,
                    std::string_view separatore) {
    const auto dec = static_cast<size_t>(decimali);
    const size_t zeriMancanti = cifre.size() <= dec ? dec + 1 - cifre.size() : 0;
    const size_t interoCon = cifre.size() + zeriMancanti - dec;  // integer digits, padding included
    size_t primo = 0;                                            // first nonzero integer digit
    auto cifraA = [&](size_t k) { return k < zeriMancanti ? '0' : cifre[k - zeriMancanti]; };
    while (primo < interoCon && cifraA(primo) == '0') ++primo;

    Testo out;
    if (negativo) out.aggiungi('-');
    const size_t interoSenza = interoCon - primo;
    if (interoSenza < static_cast<size_t>(minimoIntero))
        out.ripeti('0', static_cast<size_t>(minimoIntero) - interoSenza);
    for (size_t k = primo; k < interoCon; ++k) out.aggiungi(cifraA(k));
    if (decimali > 0) {
        out.aggiungi(separatore);
        for (size_t k = interoCon; k < interoCon + dec; ++k) out.aggiungi(cifraA(k));
    }
    return std::string(out.vista());
}

// The "0" places of a display pattern before and after its point.
void leggiPattern(std::string_view pattern, int& minimoIntero, int& decimali) {
    // The four patterns the windows use, known at a glance.
    if (pattern == "##0" || pattern == "##0.0" || pattern == "##0.00") {
        minimoIntero = 1;
        decimali = pattern.size() == 3 ? 0 : static_cast<int>(pattern.size()) - 4;
        return;
    }
    const auto punto = pattern.find('.');
    minimoIntero = 0;
    for (char c : pattern.substr(0, punto))
        if (c == '0') ++minimoIntero;
    decimali = 0;
    if (punto != std::string_view::npos)
        for (char c : pattern.substr(punto + 1))
            if (c == '0') ++decimali;
}

std::string nonFinito(double valore) { return std::isnan(valore) ? "NaN" : (valore < 0 ? "-Inf" : "Inf"); }

}  // namespace

std::optional<double> valoreCanonico(std::string_view canonico) {
    const char* inizio = canonico.data();
    const char* fine = inizio + canonico.size();
    if (inizio != fine && *inizio == '+') ++inizio;
    double r = 0.0;
    // The library's reading, which ignores the process locale.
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
    return reg.marca() != '\0' ? std::string_view(reg.decimale) : ".";
}

double conversioneRegionale(std::string_view testo, const Regionale& reg) {
    const auto r = leggiRegionale(testo, reg);
    if (!r) throw ErroreConversione(std::string(testo));
    return *r;
}

bool convertibile(std::string_view testo, const Regionale& reg) { return leggiRegionale<true>(testo, reg).has_value(); }

namespace {

// The leading-number reading; nothing on a number too large.
std::optional<double> leggiIniziale(std::string_view testo) {
    // Blanks anywhere are skipped, as the leading-number reading has always done.
    Testo compatto;
    for (char c : testo)
        if (!spazio(c)) compatto.aggiungi(c);
    const std::string_view s = compatto.vista();

    // The number is a leading part of the compacted text: sign, digits, point
    // and digits, an exponent only when it has digits, no point at the end.
    size_t i = 0;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
    bool cifreViste = false;
    while (i < s.size() && cifra(s[i])) {
        ++i;
        cifreViste = true;
    }
    if (i < s.size() && s[i] == '.') {
        ++i;
        while (i < s.size() && cifra(s[i])) {
            ++i;
            cifreViste = true;
        }
    }
    if (!cifreViste) return 0.0;
    size_t fine = i;
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        size_t j = i + 1;
        if (j < s.size() && (s[j] == '+' || s[j] == '-')) ++j;
        const size_t inizioCifre = j;
        while (j < s.size() && cifra(s[j])) ++j;
        if (j > inizioCifre) fine = j;
    }
    if (s[fine - 1] == '.') --fine;
    return daCanonico(s.substr(0, fine));
}

}  // namespace

double valoreIniziale(std::string_view testo) {
    const auto r = leggiIniziale(testo);
    if (!r) throw ErroreConversione(std::string(testo));
    return *r;
}

bool leggiNumeroSemplice(std::string_view testo, double& valore) { return leggiSemplice(testo, valore); }

namespace {
// A leading "0" is dropped once: "05" -> "5", "0,5" -> ",5", "00" -> "0".
std::string_view senzaZeroIniziale(std::string_view testo) {
    if (testo.size() > 1 && testo[0] == '0') testo.remove_prefix(1);
    return testo;
}
}  // namespace

std::optional<double> convertiNumero(std::string_view testo, const Regionale& reg) {
    testo = senzaZeroIniziale(testo);
    const char marca = reg.marca();
    if (marca == '\0') return std::nullopt;
    const auto r = marca == '.' ? leggiIniziale(testo) : leggiRegionale(testo, reg);
    if (!r) throw ErroreConversione(std::string(testo));
    return r;
}

bool provaConvertiNumero(std::string_view testo, const Regionale& reg, double& valore) {
    testo = senzaZeroIniziale(testo);
    const char marca = reg.marca();
    const auto r = marca == '.' ? leggiIniziale(testo) : marca == ',' ? leggiRegionale(testo, reg) : 0.0;
    if (r) valore = *r;
    return r.has_value();
}

std::string formatta(double valore, std::string_view pattern, std::string_view separatore) {
    int minimoIntero = 0, decimali = 0;
    leggiPattern(pattern, minimoIntero, decimali);

    if (!std::isfinite(valore)) return nonFinito(valore);

    // Round the 15-digit decimal form half away from zero at `decimali`
    // places: the rounded magnitude in units of 10^-decimali.
    const Decimale d = scomponi(valore, 15);
    const int tenute = d.esp + 1 + decimali;  // digits of the 15 kept
    uint64_t unita = 0;
    if (valore != 0.0 && tenute >= 15) {
        // Every digit is kept, and zeros follow.
        Testo cifre;
        scriviCifre(cifre, d.cifre, 15);
        cifre.ripeti('0', static_cast<size_t>(tenute - 15));
        return componi(valore < 0, cifre.vista(), minimoIntero, decimali, separatore);
    }
    if (valore != 0.0 && tenute >= 0) {
        unita = d.cifre / kPotenze10[static_cast<size_t>(15 - tenute)];
        if ((d.cifre / kPotenze10[static_cast<size_t>(14 - tenute)]) % 10 >= 5) ++unita;
    }
    if (decimali > 18 || minimoIntero > 20 || separatore.size() > 8) {
        Testo cifre;
        scriviIntero(cifre, unita);
        return componi(valore < 0, cifre.vista(), minimoIntero, decimali, separatore);
    }

    // The usual patterns, straight into a small buffer.
    const uint64_t scala = kPotenze10[static_cast<size_t>(decimali)];
    const uint64_t intero = unita / scala;
    int cifreIntero = 0;
    for (uint64_t x = intero; x != 0; x /= 10) ++cifreIntero;
    std::array<char, 64> buf;  // NOLINT: written before it is read
    char* p = buf.data();
    if (valore < 0) *p++ = '-';  // a negative value rounding to zero keeps its sign
    for (int k = cifreIntero; k < minimoIntero; ++k) *p++ = '0';
    p = cifreIn(p, intero, cifreIntero);
    if (decimali > 0) {
        p = std::copy(separatore.begin(), separatore.end(), p);
        p = cifreIn(p, unita % scala, decimali);
    }
    return std::string(buf.data(), p);
}

std::string testoNumero(double valore, int cifre, std::string_view separatore) {
    if (!std::isfinite(valore)) return nonFinito(valore);
    if (valore == 0.0) return "0";
    // A whole number of at most `cifre` digits, the usual field value, is
    // exactly its digits: no rounding, no exponent.
    const double a = std::fabs(valore);
    const auto n = static_cast<size_t>(cifre);
    if (n < kPotenze10.size() && a < static_cast<double>(kPotenze10[n]) && a == std::floor(a)) {
        Testo out;
        if (valore < 0) out.aggiungi('-');
        scriviIntero(out, static_cast<uint64_t>(a));
        return std::string(out.vista());
    }
    const Decimale d = scomponi(valore, cifre);
    // The significant digits without trailing zeros.
    uint64_t mant = d.cifre;
    int numero = d.numero;
    while (numero > 1 && mant % 10 == 0) {
        mant /= 10;
        --numero;
    }
    Testo tutte;
    scriviCifre(tutte, mant, numero);
    const std::string_view m = tutte.vista();

    Testo out;
    if (valore < 0) out.aggiungi('-');
    if (d.esp >= cifre || d.esp < -4) {
        out.aggiungi(m[0]);
        if (m.size() > 1) {
            out.aggiungi(separatore);
            out.aggiungi(m.substr(1));
        }
        out.aggiungi('E');
        out.aggiungi(d.esp < 0 ? '-' : '+');
        const int esponente = std::abs(d.esp);
        if (esponente < 10) out.aggiungi('0');
        scriviIntero(out, static_cast<uint64_t>(esponente));
        return std::string(out.vista());
    }
    if (d.esp >= 0) {
        const auto interi = static_cast<size_t>(d.esp + 1);
        if (m.size() <= interi) {
            out.aggiungi(m);
            out.ripeti('0', interi - m.size());
        } else {
            out.aggiungi(m.substr(0, interi));
            out.aggiungi(separatore);
            out.aggiungi(m.substr(interi));
        }
    } else {
        out.aggiungi('0');
        out.aggiungi(separatore);
        out.ripeti('0', static_cast<size_t>(-d.esp - 1));
        out.aggiungi(m);
    }
    return std::string(out.vista());
}

std::string testoPredefinito(double valore, const Regionale& reg) {
    return testoNumero(valore, 15, separatoreEffettivo(reg));
}

std::string testoPredefinito(float valore, const Regionale& reg) {
    return testoNumero(static_cast<double>(valore), 7, separatoreEffettivo(reg));
}

}  // namespace depuris
