#pragma once

// The file commands of the design windows' File menu ("Apri", "Salva",
// "Salva con nome", "Dati di default", the recent projects) with their
// dialogs, questions and captions.

#include <optional>
#include <string>
#include <vector>

#include "core/Variabili.h"
#include "project/DatiProgetto.h"
#include "project/Disco.h"
#include "project/FormatoProgetto.h"
#include "project/Modifiche.h"

namespace depuris {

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

// The folder the file dialogs start in: the one last used. The first time,
// the program folder when it lies in the user's home folder (a copy of the
// program the user keeps beside the designs, or the platform knows no home),
// else the user's documents folder: an installed program's folder is no
// place for designs.
std::string cartellaDialoghi(Stato& s);
// A name chosen in a save dialog: typed without extension, it gets the
// given one; a folder stays what it is, to be refused by the write.
std::string conEstensione(const std::string& percorso, const std::string& estensione);
// A file chosen in a dialog: its folder is where the dialogs start next time.
void ricordaCartellaDialoghi(Stato& s, const std::string& percorso);

}  // namespace depuris
