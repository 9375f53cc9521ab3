#pragma once

// The ".drs" file format: the project record as text, one item per line,
// written and read back.

#include <optional>
#include <string>
#include <string_view>

#include "core/Variabili.h"
#include "project/Disco.h"

namespace depuris {

// What a slot of the record holds.
enum class TipoSlot { testo, doppio, singolo, booleano, libero };
TipoSlot tipoSlot(int slot);

// The text of a project file: one item per line, CR LF line ends, "." as
// decimal mark; Windows-1252, or UTF-8 with a byte-order mark when a text
// holds characters that Windows-1252 cannot. Whatever the record holds, the
// text reads back: numbers stay finite and within their kind, invalid UTF-8
// and NUL in texts become U+FFFD.
//
// A non-empty block follows the items: a line "[Depuris]", then one
// "chiave=valore" line per entry (docs/formato-progetto.md). An empty block
// writes nothing, so a project that holds only what the 141 items hold is
// the file earlier versions read. A block with text beyond ASCII makes the
// whole file UTF-8, with its mark.
std::string testoProgetto(const RecordProgetto& r, int quanti = kSlotProgetto, const BloccoProgetto& blocco = {});
// Writes the record and its block; an existing file is replaced only once the
// new one is complete, and keeps its permissions. Throws ErroreFile, also for
// a project too large to be read back.
void scriviProgetto(const std::string& percorso, const RecordProgetto& r, int quanti = kSlotProgetto,
                    const BloccoProgetto& blocco = {});

// A file that holds something other than a project: its reason begins with
// kNonProgetto and says what gave it away.
struct ErroreNonProgetto : ErroreFile {
    using ErroreFile::ErroreFile;
};
inline constexpr const char* kNonProgetto = "non sembra un progetto di Depuris";

// Reads a project file's bytes over a copy of `base` (slots the file does not
// reach keep their values). Throws ErroreFile for a file too large to be a
// project, and ErroreNonProgetto for one that cannot be one: NUL bytes, no
// items, more than 141 items before the block, or an item that cannot be
// what its slot holds (a text not between quotes, a number that is not one,
// a Boolean that is neither #TRUE# nor #FALSE#); nothing of `base` changes
// then.
// A file without a byte-order mark is UTF-8 when it is valid UTF-8 and holds
// bytes beyond ASCII, Windows-1252 otherwise. `letti`, if given, receives the
// number of items the file holds, `blocco` the block after the 141 items
// (empty without one). A block line that is not "chiave=valore" with a valid
// key, or a key given twice, is refused naming its line.
RecordProgetto leggiRecord(std::string_view byte, const RecordProgetto& base, const std::string& percorso = {},
                           int* letti = nullptr, BloccoProgetto* blocco = nullptr);
// The same from a file, which must be a regular one.
RecordProgetto leggiRecordDaFile(const std::string& percorso, const RecordProgetto& base);

// The value of a key of the block, if it is there.
const std::string* valoreBlocco(const BloccoProgetto& b, std::string_view chiave);
// Sets a key's value (a new key goes at the end), or removes the key.
void impostaBlocco(BloccoProgetto& b, std::string_view chiave, std::optional<std::string> valore);
// A key as the block takes it: letters, digits, '.', '_', '-', not empty.
bool chiaveBloccoValida(std::string_view chiave);
// A number as the block writes it: the shortest text, '.' as the decimal
// mark, that reads back as the same number, whatever the locale; and back,
// nothing for a text that is not exactly a finite number.
std::string numeroBlocco(double x);
std::optional<double> leggiNumeroBlocco(const std::string& t);

}  // namespace depuris
