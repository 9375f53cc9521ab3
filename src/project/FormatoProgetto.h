#pragma once

// The ".drs" file format: the project record as text, one item per line,
// written and read back.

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
std::string testoProgetto(const RecordProgetto& r, int quanti = kSlotProgetto);
// Writes the record; an existing file is replaced only once the new one is
// complete, and keeps its permissions. Throws ErroreFile, also for a project
// too large to be read back.
void scriviProgetto(const std::string& percorso, const RecordProgetto& r, int quanti = kSlotProgetto);

// Reads a project file's bytes over a copy of `base` (slots the file does not
// reach keep their values). Throws ErroreFile for a file that is no project
// (too large, NUL bytes, no items), more than 141 items or an item of the
// wrong kind; nothing of `base` changes then.
// A file without a byte-order mark is UTF-8 when it is valid UTF-8 and holds
// bytes beyond ASCII, Windows-1252 otherwise. `letti`, if given, receives the
// number of items the file holds.
RecordProgetto leggiRecord(std::string_view byte, const RecordProgetto& base, const std::string& percorso = {},
                           int* letti = nullptr);
// The same from a file, which must be a regular one.
RecordProgetto leggiRecordDaFile(const std::string& percorso, const RecordProgetto& base);

}  // namespace depuris
