#pragma once

// Numbers pass between field text and computation only through these
// functions: the two conversions of field text, the four display patterns and
// the plain number text used where no pattern applies.

#include <optional>
#include <string>
#include <string_view>

namespace depuris {

// The marker kept as separator when the locale gives none.
inline constexpr std::string_view kSeparatoreErrore = "error";

// The regional settings that the conversions depend on.
struct Regionale {
    std::string decimale = ".";  // "." , "," or "error"
    std::string migliaia = ",";  // digit-grouping character, ignored when reading

    // The decimal mark as one character: '.', ',' or 0 for anything else.
    char marca() const {
        return decimale.size() == 1 && (decimale[0] == '.' || decimale[0] == ',') ? decimale[0] : '\0';
    }

    friend bool operator==(const Regionale&, const Regionale&) = default;
};

// The regional check conversion: regional decimal mark, grouping characters
// ignored, blanks around the number allowed, optional sign and exponent.
// Empty or non-numeric text throws ErroreConversione.
double conversioneRegionale(std::string_view testo, const Regionale& reg);
bool convertibile(std::string_view testo, const Regionale& reg);

// The conversion through which every computation reads a field. The empty
// result (separator neither "." nor ",") behaves as 0. Throws
// ErroreConversione where the regional branch fails, and on a number too large
// for double precision in the "." branch.
std::optional<double> convertiNumero(std::string_view testo, const Regionale& reg);

// The value of a canonical number text ("-12.5e+3", "+.5", "1e-320"):
// subnormal magnitudes keep their value, smaller ones read as zero; nothing
// for a malformed text or a magnitude too large for double precision.
std::optional<double> valoreCanonico(std::string_view canonico);

// A number written plainly, as fields and files hold them ("2000.0",
// "-0.85", "1e-12"): at most 19 significant digits and a power of ten within
// 10^22 either way, read exactly. False for any other text, which the full
// readings then handle.
bool leggiNumeroSemplice(std::string_view testo, double& valore);

// convertiNumero without the exception: false where it would fail, the empty
// result as 0.
bool provaConvertiNumero(std::string_view testo, const Regionale& reg, double& valore);

// The leading-number reading of the "." branch: the longest leading part that
// reads as a decimal number, blanks skipped, trailing characters ignored.
double valoreIniziale(std::string_view testo);

// Display patterns "##0", "##0.0", "##0.00" and "##00": halves away from
// zero, decided on the value's 15-significant-digit decimal form.
std::string formatta(double valore, std::string_view pattern, std::string_view separatore);

// Plain number text, shortest form with up to `cifre` significant digits and
// exponent form ("1E-12", "1.234568E+07") for very large or small magnitudes.
// A finite value always gives a text that reads back finite: at the top of
// the range the last digit is rounded toward zero.
std::string testoNumero(double valore, int cifre, std::string_view separatore);

// The regional default conversion of a number into field text.
std::string testoPredefinito(double valore, const Regionale& reg);
std::string testoPredefinito(float valore, const Regionale& reg);

// The separator actually used for output ("." when the setting is unreadable).
std::string_view separatoreEffettivo(const Regionale& reg);

}  // namespace depuris
