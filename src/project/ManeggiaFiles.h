#pragma once

// The project record and the ".drs" files: gathering the design into the
// record, writing and reading files, putting the record back into the
// windows, and the file commands of the design window.

#include <optional>
#include <string>
#include <vector>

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
// A file without a byte-order mark is UTF-8 when it is valid UTF-8 and holds
// bytes beyond ASCII, Windows-1252 otherwise. `letti`, if given, receives the
// number of items the file holds.
RecordProgetto leggiRecord(std::string_view byte, const RecordProgetto& base, const std::string& percorso = {},
                           int* letti = nullptr);
// The same from a file, which must be a regular one.
RecordProgetto leggiRecordDaFile(const std::string& percorso, const RecordProgetto& base);

// Reads a file into the record and distributes it. Throws ErroreFile, and
// then changes nothing. A file with fewer items than a project takes the
// others from the default project, never from the project read before; the
// text returned then says so, to be told once.
std::optional<std::string> leggiProgetto(Stato& s, const std::string& percorso);
// The same reading without distributing.
RecordProgetto leggiRecordProgetto(Stato& s, const std::string& percorso, std::optional<std::string>& avviso);
// Puts the record back into windows and working values.
void distribuisciProgetto(Stato& s, ModoDistribuzione modo = ModoDistribuzione::completo);

// The default project, in the program folder.
std::string percorsoProgettoDefault(const Stato& s);

// The file commands of the design window. The two saves say whether the
// project was written.
void comandoApri(Stato& s);
bool comandoSalva(Stato& s);
bool comandoSalvaConNome(Stato& s);
void comandoDatiDefault(Stato& s);
// "Apri" once a path is chosen: the same refusals and messages.
void apriProgetto(Stato& s, const std::string& percorso);

// The caption of the design window with the current file.
void aggiornaDidascalia(Stato& s);

// Unsaved changes. The design as it stands becomes the one of its file
// (after opening, saving, the default project, the start).
void segnaRegistrato(Stato& s);
// Whether the design differs from its file: a stored value, a field that
// holds no number, or an input of the carbon-only window in use that the
// main window does not hold yet. A recalculation alone changes nothing.
bool progettoModificato(Stato& s);
// Compares and shows the result in the design windows' captions.
void verificaModifiche(Stato& s);
// Before the design on screen is given up (closing, opening another, the
// default project): notes typed and not registered are asked about, then,
// with changes, whether to save them. True when the caller may go on:
// nothing changed, "Non salvare", or "Salva" that saved.
bool confermaAbbandono(Stato& s);
// Before a save: fields that hold no number would be saved with their last
// good value; the user is told which and may stop. True to go on.
bool confermaCampiNonNumerici(Stato& s);

// The projects opened or saved last, the newest first, kept in the user's
// settings under "recenti".
inline constexpr int kProgettiRecenti = 8;
std::vector<std::string> progettiRecenti(Stato& s);
// Puts a project at the head of the list.
void aggiungiRecente(Stato& s, const std::string& percorso);
// The items "Progetti recenti" of both design windows show the list.
void aggiornaMenuRecenti(Stato& s);
void aggiornaMenuRecenti(Stato& s, Finestra& f);
// Opens the n-th recent project (from 0) as "Apri" would; a project that is
// no longer there leaves the list, with a word to the user.
void apriRecente(Stato& s, int n);
// The items of the submenu: "mnuRecente1" to "mnuRecente8".
std::string voceRecente(int n);

// The folder the file dialogs start in: the one last used, else the program folder.
std::string cartellaDialoghi(Stato& s);
// A name chosen in a save dialog: typed without extension, it gets the
// given one; a folder stays what it is, to be refused by the write.
std::string conEstensione(const std::string& percorso, const std::string& estensione);
// A file chosen in a dialog: its folder is where the dialogs start next time.
void ricordaCartellaDialoghi(Stato& s, const std::string& percorso);

}  // namespace depuris
