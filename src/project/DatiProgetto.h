#pragma once

// The project record and the design: gathering the windows and working
// values into the record, reading a project file into it and putting it back
// into the windows with one recalculation.

#include <optional>
#include <string>
#include <vector>

#include "core/Variabili.h"

namespace depuris {

enum class ModoDistribuzione { completo, ripristinaAria, ripristinaAE, ripristinaCostB, ripristinaCostVis };

// Gathers the design into a record (slots 1-141). Throws ErroreConversione
// when a field that is stored as converted text holds no number.
RecordProgetto raccogliRecord(Stato& s);
// Gathers into the state's record, slot by slot.
void raccogliProgetto(Stato& s);

// Reads a file into the record (its block into the state's) and distributes
// it. Throws ErroreFile, and
// then changes nothing. A file with fewer items than a project takes the
// others from the default project, never from the project read before; the
// text returned then says so, to be told once.
std::optional<std::string> leggiProgetto(Stato& s, const std::string& percorso);
// The same reading without distributing; the file's block into `blocco`, if given.
RecordProgetto leggiRecordProgetto(Stato& s, const std::string& percorso, std::optional<std::string>& avviso,
                                   BloccoProgetto* blocco = nullptr);
// Puts the record back into windows and working values.
void distribuisciProgetto(Stato& s, ModoDistribuzione modo = ModoDistribuzione::completo);

// The default project, in the program folder.
std::string percorsoProgettoDefault(const Stato& s);

// A field whose text the recalculation cannot read: it keeps the last good value.
bool senzaNumero(const Stato& s, const Controllo& c);
// The inputs saved from a working value whose field holds no number, each
// with what the record `r` (gathered from the design) stores for it, in the
// windows' order.
struct CampoSenzaNumero {
    const Controllo* campo;
    double salvato;
};
std::vector<CampoSenzaNumero> campiSenzaNumero(Stato& s, const RecordProgetto& r);

}  // namespace depuris
