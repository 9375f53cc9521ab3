// Column widths of a table in a monospaced font that keep words whole.

#include <gtest/gtest.h>

#include "report/ColonneTabella.h"

namespace depuris {
namespace {

TEST(ColonneTabella, LeParoleInteriATotaleInvariato) {
    // At 10 pt (20 half-points) a character is 6 pt = 120 twips; with no cell
    // margin a column needs its longest word plus half a character (60).
    const struct {
        const char* caso;
        std::vector<std::vector<std::string>> celle;
        std::vector<int> date;
        int margine, mezziPunti;
        std::vector<int> attese;
    } casi[] = {
        {"tutto entra già", {{"abc", "de"}, {"fghij", "k"}}, {1000, 1000}, 0, 20, {1000, 1000}},
        // 10 characters need 1260: the 260 missing come from the two others,
        // which have the same room (1000 - 300), half each.
        {"una colonna si allarga, le altre cedono",
         {{"abcdefghij", "ab", "cd"}},
         {1000, 1000, 1000},
         0,
         20,
         {1260, 870, 870}},
        // Rooms 1000 - 180 = 820 and 1000 - 420 = 580 give the 620 missing in
        // proportion: 820 * 620 / 1400 = 363.1 and 580 * 620 / 1400 = 256.9.
        {"cede chi ha più spazio", {{"abcdefghijklm", "a", "abc"}}, {1000, 1000, 1000}, 0, 20, {1620, 637, 743}},
        {"anche le parole dei dati, se entrano", {{"a", "b"}, {"abcdefghij", "x"}}, {1000, 1000}, 0, 20, {1260, 740}},
        // The data words would need 1260 + 2100 > 2000: the header's are kept whole.
        {"solo le intestazioni se i dati non entrano",
         {{"abcdefghij", "b"}, {"x", "abcdefghijklmnopq"}},
         {1000, 1000},
         0,
         20,
         {1260, 740}},
        // 2460 + 1260 = 3720 needed for 2000: 2460 * 2000 / 3720 = 1322.6.
        {"in proporzione se neppure le intestazioni entrano",
         {{"abcdefghijklmnopqrst", "abcdefghij"}},
         {1000, 1000},
         0,
         20,
         {1323, 677}},
        // "(m³/h)" is 6 characters (7 bytes): 720 + 60 = 780.
        {"caratteri, non byte", {{"(m³/h)", "a"}}, {500, 1500}, 0, 20, {780, 1220}},
        // Words end at blanks and line breaks, not at apostrophes.
        {"parole separate da spazi e a capo", {{"dell'effluente", "ab\ncd\tef gh"}}, {1200, 1000}, 0, 20, {1740, 460}},
        // 12 pt: 144 twips a character, 72 of safety, two margins of 57:
        // 14 * 144 + 72 + 114 = 2202.
        {"corpo 12 e margini delle celle", {{"Concentrazione", "di"}}, {1587, 1587}, 57, 24, {2202, 972}},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.caso);
        EXPECT_EQ(larghezzeSenzaParoleSpezzate(c.celle, c.date, c.margine, c.mezziPunti), c.attese);
    }
}

}  // namespace
}  // namespace depuris
