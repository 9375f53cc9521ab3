#pragma once

// The design report: its content, order and fonts built from the state as a
// document model, and the print-options' "Stampa", which writes it as a Word
// document into a new file and opens it with the desktop's default
// application; the same report saved as a Word document or as PDF.

#include <optional>
#include <string>
#include <string_view>

#include "core/Schemi.h"
#include "core/Variabili.h"
#include "report/Documento.h"
#include "report/Intestazione.h"

namespace depuris {

// The program's logo, in the program folder.
inline constexpr const char* kFileLogo = "logo.png";

// The report of the chosen sections under a letterhead (empty: the
// program's own block and logo). Field texts are printed as they stand and
// numbers are those of the last recalculation; nothing is recomputed. A
// missing or unreadable logo leaves the picture out; `avviso`, when given,
// receives what to tell the user when it is the letterhead's (avvisoLogo).
Documento creaRelazione(Stato& s, const OpzioniStampa& sezioni, const Intestazione& intestazione = {},
                        std::optional<std::string>* avviso = nullptr);

// What to tell the user when the letterhead names a logo the report cannot carry.
std::optional<std::string> avvisoLogo(const Intestazione& i);

// Writes the report of the state's section flags, under the user's
// letterhead, into `cartella` as the design's copy, named after the plant
// ("Impianto.docx"), and opens it; both schemes are brought up to date first
// (aggiornaSchemi). Each print replaces the design's earlier copy, unless a
// word processor holds it open: then the next free "Impianto (2).docx", ...
// Copies no longer open are removed. When it cannot be written or opened,
// one message box says so (and where the file is); returns the path of the
// file written, if any.
std::optional<std::string> stampaRelazioneIn(Stato& s, const std::string& cartella);
// The folder of the copies inside the temporary folder `temporanea`: the
// user's own, created private. Throws ErroreFile when it cannot be had.
std::string cartellaCopieRelazione(const std::string& temporanea);
// The same in the user's temporary folder: what "Stampa" does.
std::optional<std::string> stampaRelazione(Stato& s);
// The report as a Word document or as PDF.
enum class FormatoRelazione { docx, pdf };
// The format a file's name asks for: PDF for a name ending in ".pdf",
// whatever its case; a Word document for any other.
FormatoRelazione formatoDaNome(std::string_view percorso);
// The file's bytes of a report in a format; the PDF is written by the module
// of the program folder (report/ModuloPdf). Throws ErroreFile (with no path).
std::string fileRelazione(const Documento& d, FormatoRelazione formato, const std::string& cartellaProgramma);
// A save dialog's filter and extension of a format.
struct DatiFormato {
    const char* filtro;
    const char* estensione;
};
DatiFormato datiFormato(FormatoRelazione formato);

// "Salva relazione con nome…" and "Salva relazione come PDF…" once the file
// is chosen: the same report as "Stampa" writes, into that file in that
// format; true when it was written.
bool salvaRelazioneIn(Stato& s, const std::string& percorso, FormatoRelazione formato = FormatoRelazione::docx);

// A file name (without extension) made from a plant name that every common
// file system accepts.
std::string nomeFileRelazione(std::string_view impianto);

// Section flags by name, as the command line takes them: a comma-separated
// list of flag names ("stampaNote,stampaInfluente"). An unknown name is
// returned in `sconosciuto` and gives nothing.
std::optional<OpzioniStampa> sezioniDaElenco(std::string_view elenco, std::string& sconosciuto);
OpzioniStampa tutteLeSezioni();
// The flag names, comma-separated, for messages; those of the sections that
// tutteLeSezioni leaves out, printed only when named.
std::string nomiSezioni();
std::string nomiSezioniSuRichiesta();

// No section chosen. Such a report would hold the letterhead alone: "Stampa"
// and "Salva relazione…" write nothing and say so (kNessunaSezione, then
// kSceltaSezioni in a message box; the print options say it themselves).
bool nessunaSezione(const OpzioniStampa& o);
inline constexpr const char* kNessunaSezione = "Nessuna sezione scelta: la relazione non è stata scritta.";
inline constexpr const char* kSceltaSezioni = "Spuntare almeno una sezione nelle opzioni di stampa.";

// What a new user finds ticked: the notes, the influent and effluent, the
// design basis, and the volumes, recirculation and plant parameters of both
// methods of the scheme in use, the report an engineer hands in for the
// design on screen. Not the other scheme's results (another plant), nor the
// check by simulation, a study of its own printed on request.
OpzioniStampa sezioniPredefinite(SchemaImpianto schema);
// The user's last choice of sections, kept in the settings; nothing when
// the user has made none yet.
std::optional<OpzioniStampa> opzioniStampaUtente(const Stato& s);
void salvaOpzioniStampaUtente(Stato& s, const OpzioniStampa& o);

}  // namespace depuris
