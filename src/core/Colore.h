#pragma once

#include <cstdint>

namespace depuris {

// A colour is either an RGB triplet or one of the platform's system colours,
// which the desktop binding resolves from the current palette.
struct Colore {
    enum class Sistema : std::uint8_t {
        nessuno,
        sfondoFinestra,
        testoFinestra,
        testoDidascaliaInattiva,
        facciaPulsante,
        testoDisabilitato,
    };

    Sistema sistema = Sistema::nessuno;
    std::uint8_t r = 0, g = 0, b = 0;

    static constexpr Colore rgb(std::uint8_t r, std::uint8_t g, std::uint8_t b) {
        return Colore{Sistema::nessuno, r, g, b};
    }
    static constexpr Colore di(Sistema s) { return Colore{s, 0, 0, 0}; }

    friend constexpr bool operator==(const Colore&, const Colore&) = default;
};

namespace colori {
inline constexpr Colore argento = Colore::rgb(192, 192, 192);
inline constexpr Colore azzurro = Colore::rgb(192, 255, 255);  // light cyan
inline constexpr Colore verdeChiaro = Colore::rgb(192, 255, 192);
inline constexpr Colore verdeMedio = Colore::rgb(128, 255, 128);
inline constexpr Colore verde = Colore::rgb(0, 255, 0);
inline constexpr Colore rosso = Colore::rgb(255, 0, 0);
inline constexpr Colore giallo = Colore::rgb(255, 255, 0);
inline constexpr Colore blu = Colore::rgb(0, 0, 255);
inline constexpr Colore bluMarino = Colore::rgb(0, 0, 128);  // navy
inline constexpr Colore rossoScuro = Colore::rgb(192, 0, 0);
inline constexpr Colore bianco = Colore::rgb(255, 255, 255);
inline constexpr Colore sfondoFinestra = Colore::di(Colore::Sistema::sfondoFinestra);
inline constexpr Colore testoFinestra = Colore::di(Colore::Sistema::testoFinestra);
inline constexpr Colore testoDidascaliaInattiva = Colore::di(Colore::Sistema::testoDidascaliaInattiva);
inline constexpr Colore facciaPulsante = Colore::di(Colore::Sistema::facciaPulsante);
inline constexpr Colore testoDisabilitato = Colore::di(Colore::Sistema::testoDisabilitato);
}  // namespace colori

}  // namespace depuris
