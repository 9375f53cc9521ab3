#pragma once

// The designs of the windows (controls, captions, colours) with their event
// handlers, one unit per window, and the few helpers they share.

#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/Schemi.h"
#include "core/Variabili.h"
#include "windows/TestiAiuto.h"
#include "windows/ManeggiaFiles.h"

namespace depuris {

void costruisci_frmProgND(Stato& s, Finestra& f);
void costruisci_frmProgBOD(Stato& s, Finestra& f);
void costruisci_frmCostB(Stato& s, Finestra& f);
void costruisci_frmCostVis(Stato& s, Finestra& f);
void costruisci_FrmCostM(Stato& s, Finestra& f);
void costruisci_frmFangoB(Stato& s, Finestra& f);
void costruisci_frmGestRicB(Stato& s, Finestra& f);
void costruisci_frmGestRicV(Stato& s, Finestra& f);
void costruisci_frmGestRicBODB(Stato& s, Finestra& f);
void costruisci_frmAEin(Stato& s, Finestra& f);
void costruisci_frmAriaB(Stato& s, Finestra& f);
void costruisci_frmGrafici(Stato& s, Finestra& f);
void costruisci_frmInfo(Stato& s, Finestra& f);
void costruisci_OpStampa(Stato& s, Finestra& f);
void costruisci_frmStudio(Stato& s, Finestra& f);
void costruisci_frmVerifica(Stato& s, Finestra& f);
void costruisci_frmIntestazione(Stato& s, Finestra& f);
void costruisci_frmSedimentatore(Stato& s, Finestra& f);

// A recirculation window of the nitrification-denitrification scheme, with
// its controls and handlers, for the method whose state `m` names.
struct StatoRicircoloND;
void costruisciFinestraRicircolo(Stato& s, Finestra& f, const StatoRicircoloND& m);

// The load field paired with a concentration field of a design window.
std::string_view coppiaCarico(IdFinestra id, std::string_view concentrazione);
// The change handlers of a design window's concentration/load pairs: an edit
// of either field recomputes the other (ppm, carico).
void collegaCoppie(Stato& s, Finestra& f, std::initializer_list<const char*> concentrazioni);

// Opens the graph window from the design window's menu.
void apriGrafici(Stato& s);

// Writes a legal discharge-limit preset (0 urban, 1 surface water, 2 sewer)
// into the effluent targets of a design window, one edit per field.
void applicaLimitiScarico(Stato& s, IdFinestra id, int preset);

// The menu of the legal discharge-limit presets of a design window; each
// item applies its preset.
void menuLimitiScarico(Stato& s, Finestra& f);

// Refreshes the bars and read-outs of the graph window (when it is visible).
void aggiornaGrafici(Stato& s);

// The air flow of the air-flow window, from the oxygen demand in use.
void aggiornaAria(Stato& s);

// An editable numeric input: right-aligned, text "0".
Controllo& campoNumerico(Finestra& f, std::string nome, std::string etichetta = {}, std::string unita = {},
                         Colore sfondo = colori::sfondoFinestra);
// A locked result field.
Controllo& campoRisultato(Finestra& f, std::string nome, Colore sfondo, std::string etichetta = {},
                          std::string unita = {});
Controllo& etichetta(Finestra& f, std::string nome, std::string testo);
Controllo& pulsante(Finestra& f, std::string nome, std::string testo);
Controllo& voceMenu(Finestra& f, std::string nome, std::string testo);

// A menu of the menu bar and its items, in order; an item "-" is a separator.
struct VoceMenu {
    const char* nome;
    const char* testo;
    const char* scorciatoia = nullptr;  // "Ctrl+O", "F1"...
    bool sottomenu = false;             // a menu of its own inside the menu
};
void menu(Finestra& f, std::string nome, std::string titolo, std::initializer_list<VoceMenu> voci);

// The "File" menu of a design window with its commands, which act on the one
// project both windows show; its submenu "mnuRecenti" opens the recent
// projects, and a project dropped on the window opens as "Apri" would.
void menuFile(Stato& s, Finestra& f);

// The status line of a design window: it names the input fields whose text
// is not a number, so the engineer sees why the results shown belong to an
// earlier input. Call once every input handler of the window is in place.
void rigaStatoRisultati(Stato& s, Finestra& f);
// "Schema: …", the line of the side windows that work on one scheme at a time.
const char* didascaliaSchema(SchemaImpianto schema);
// After "Stampa" or "Salva relazione…": the status line of the design
// windows names the file written, and their button "Apri cartella" beside it
// opens its folder.
void relazioneScritta(Stato& s, const std::string& percorso);

// Pointer feedback of a design window: the clickable results turn bold and
// blue under the pointer, and back to normal over the tab control.
void evidenziaCliccabili(Finestra& f, std::vector<std::string> cliccabili);

// The help pages of a constants window: the tab control "SSTab1", a nested
// tab control for each of its tabs that has tabs of its own ("SSTab2",
// "SSTab3", ...) and one locked multi-line text per page, "Aiuto<n>" for the
// page n, on its tab.
void pagineAiuto(Finestra& f, const std::vector<PaginaAiuto>& pagine);

// A constant field of a constants window: the working value it shows, the
// scheme its edit recalculates, the help page it sits on and the help line
// that defines it, at whose end it stands.
struct CampoCostante {
    const char* campo;
    double ValoriLavoro::*valore;
    SchemaRicalcolo ricalcola;
    int pagina;
    const char* definizione;
    const char* unita;
};

// The constant fields with their edit triggers, "Valori iniziali" (the given
// restore mode of the project record), "OK" hiding the window, and the
// first-opening fill from the working values.
void costruisciFinestraCostanti(Stato& s, Finestra& f, std::span<const CampoCostante> costanti,
                                ModoDistribuzione ripristino);

// The keys that mean something to a window beyond typing.
enum class Tasto { invio, spazio, esc };
// The key pressed in the window with the focus on `fuoco` (null: nothing
// focused): true when it did something, and the desktop then drops it. Esc
// closes a side window as its close box does, or presses its cancel button
// when it has one; it never runs a command. Enter or Space on a result field
// or picture that opens a window opens it.
bool premiTasto(Stato& s, Finestra& f, Controllo* fuoco, Tasto t);

// The user's guide: the file beside the program, the section that speaks of
// a window, and the guide opened there (F1).
std::string percorsoGuida(const Stato& s);
std::string sezioneGuida(IdFinestra id);
void apriGuida(Stato& s, IdFinestra id);
// The menu "?" of a design window: the guide and what the program is.
void menuAiuto(Stato& s, Finestra& f);

// The key of the settings under which a window's chosen tab is kept.
std::string chiaveScheda(IdFinestra id);

// Closes every window of the program, in the order the main window's closing
// prescribes, the main window last, and ends the program.
void chiudiTutto(Stato& s);
// The user ends the program (a design window's close box, "Esci", the end of
// the session): unsaved changes are asked about first. False when the user
// chose to stay.
bool esci(Stato& s);
// Notes typed in the notes window and not registered: asks whether to
// register them (Sì / No / Annulla). False when the user cancels.
bool confermaNote(Stato& s);

}  // namespace depuris
