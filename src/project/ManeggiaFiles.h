#pragma once

// The project record and the ".drs" files: gathering the design into the
// record, writing and reading files, putting the record back into the
// windows, and the file commands of the design window.

#include <string>

#include "core/Errori.h"
#include "core/Variabili.h"
#include "project/Disco.h"

namespace depuris {

// A project file that cannot be read or written; `motivo` says why, in Italian.
struct ErroreFile : Errore {
    ErroreFile(std::string percorso, std::string motivo)
        : Errore(percorso + ": " + motivo), percorso(std::move(percorso)), motivo(std::move(motivo)) {}
    std::string percorso;
    std::string motivo;
};

enum class TipoSlot { testo, doppio, singolo, booleano, libero };
TipoSlot tipoSlot(int slot);

enum class ModoDistribuzione { completo, ripristinaAria, ripristinaAE, ripristinaCostB, ripristinaCostVis };

// Gathers the design into a record (slots 1-141). Throws ErroreConversione
// when a field that is stored as converted text holds no number.
RecordProgetto raccogliRecord(Stato& s);
// Gathers into the state's record, slot by slot.
void raccogliProgetto(Stato& s);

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
// Writes bytes into a file that does not exist yet; false, and nothing
// written, when the path is taken. Throws ErroreFile.
bool creaFileNuovo(const std::string& percorso, std::string_view contenuto);

// Reads a project file's bytes over a copy of `base` (slots the file does not
// reach keep their values). Throws ErroreFile for a file that is no project
// (too large, NUL bytes, no items), more than 141 items or an item of the
// wrong kind; nothing of `base` changes then.
RecordProgetto leggiRecord(std::string_view byte, const RecordProgetto& base, const std::string& percorso = {});
// The same from a file, which must be a regular one.
RecordProgetto leggiRecordDaFile(const std::string& percorso, const RecordProgetto& base);

// Reads a file into the record and distributes it. Throws ErroreFile, and
// then changes nothing.
void leggiProgetto(Stato& s, const std::string& percorso);
// Puts the record back into windows and working values.
void distribuisciProgetto(Stato& s, ModoDistribuzione modo = ModoDistribuzione::completo);

// The default project, in the program folder.
std::string percorsoProgettoDefault(const Stato& s);

// The file commands of the design window.
void comandoApri(Stato& s);
void comandoSalva(Stato& s);
void comandoSalvaConNome(Stato& s);
void comandoDatiDefault(Stato& s);
// "Apri" once a path is chosen: the same refusals and messages.
void apriProgetto(Stato& s, const std::string& percorso);

// The caption of the design window with the current file.
void aggiornaDidascalia(Stato& s);

}  // namespace depuris
