#include "report/ColonneTabella.h"

#include <algorithm>
#include <cstdint>
#include <numeric>
#include <string_view>

namespace depuris {

namespace {

// Characters (UTF-8 code points) of the longest word of a text.
size_t parolaPiuLunga(std::string_view t) {
    size_t massimo = 0, corrente = 0;
    for (const unsigned char c : t) {
        if (c == ' ' || c == '\n' || c == '\t')
            corrente = 0;
        else if ((c & 0xC0u) != 0x80u)
            massimo = std::max(massimo, ++corrente);
    }
    return massimo;
}

// The given widths with the extra each column needs taken from the columns
// with room, in proportion to their room; the total does not change and no
// column ends below its need (the caller checks that the needs add up to no
// more than the total).
std::vector<int> allargaDove(std::vector<int> larghezze, const std::vector<int>& bisogno) {
    int64_t mancante = 0, spazio = 0;
    for (size_t c = 0; c < larghezze.size(); ++c) {
        if (larghezze[c] < bisogno[c]) {
            mancante += bisogno[c] - larghezze[c];
            larghezze[c] = bisogno[c];
        } else {
            spazio += larghezze[c] - bisogno[c];
        }
    }
    if (mancante == 0) return larghezze;
    // Each column's share rounded on the running sum of the rooms: the
    // shares add up to what is missing and none exceeds its column's room.
    int64_t cumulato = 0, preso = 0;
    for (size_t c = 0; c < larghezze.size(); ++c) {
        const int agio = larghezze[c] - bisogno[c];
        if (agio <= 0) continue;
        cumulato += agio;
        const int64_t fin = (cumulato * mancante + spazio / 2) / spazio;
        larghezze[c] -= static_cast<int>(fin - preso);
        preso = fin;
    }
    return larghezze;
}

}  // namespace

std::vector<int> larghezzeSenzaParoleSpezzate(const std::vector<std::vector<std::string>>& celle,
                                              const std::vector<int>& date, int margineCella, int mezziPunti) {
    const int carattere = 6 * mezziPunti;  // 0.6 em in twips: 0.6 * mezziPunti / 2 * 20
    // Half a character more, for the cell's border lines and the word processor's rounding.
    const int margini = 2 * margineCella + carattere / 2;
    std::vector<int> testata(date.size(), margini), tutte(date.size(), margini);
    for (size_t r = 0; r < celle.size(); ++r) {
        for (size_t c = 0; c < celle[r].size() && c < date.size(); ++c) {
            const int bisogno = static_cast<int>(parolaPiuLunga(celle[r][c])) * carattere + margini;
            if (r == 0) testata[c] = std::max(testata[c], bisogno);
            tutte[c] = std::max(tutte[c], bisogno);
        }
    }
    const auto somma = [](const std::vector<int>& v) { return std::accumulate(v.begin(), v.end(), int64_t{0}); };
    const int64_t totale = somma(date);
    for (const auto* bisogno : {&tutte, &testata})
        if (somma(*bisogno) <= totale) return allargaDove(date, *bisogno);
    std::vector<int> larghezze(date.size());
    const int64_t richiesto = somma(testata);
    int64_t assegnato = 0, cumulato = 0;
    for (size_t c = 0; c < date.size(); ++c) {
        // Rounded on the running sum, so that the widths add up to the total exactly.
        cumulato += testata[c];
        const int64_t fin = (cumulato * totale + richiesto / 2) / richiesto;
        larghezze[c] = static_cast<int>(fin - assegnato);
        assegnato = fin;
    }
    return larghezze;
}

}  // namespace depuris
