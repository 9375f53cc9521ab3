#pragma once

// Column widths of a table whose cells are in a monospaced font (each
// character 0.6 em wide, as in Courier New), so that no word breaks inside a
// cell.

#include <string>
#include <vector>

namespace depuris {

// The given widths (twips), changed as little as keeps every word of every
// cell on one line where the total allows, else every word of the header
// row (the first): a column that needs more takes it from the columns with
// room, in proportion to their room, and none ends below its own need. When
// even the header's words cannot fit, the widths are in proportion to what
// each column's header needs, so that every column cuts its words alike.
// The total of the widths never changes. Words are separated by blanks and
// line breaks; a character is a UTF-8 code point. A column needs its longest
// word, both cell margins (`margineCella` each, twips) and half a character
// for the border lines and the word processor's rounding; `mezziPunti` is
// the font size in half-points.
std::vector<int> larghezzeSenzaParoleSpezzate(const std::vector<std::vector<std::string>>& celle,
                                              const std::vector<int>& date, int margineCella, int mezziPunti);

}  // namespace depuris
