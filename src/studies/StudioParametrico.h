#pragma once

// Parametric studies: one input of a scheme is swept over a list of values on
// a copy of the design, each value typed into its field through the same
// change cascade as an edit by the user, and every result of both methods of
// the scheme is collected per value, with the warnings it raises. The design
// itself never changes.

#include <memory>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "core/Finestra.h"
#include "core/Schemi.h"
#include "core/Variabili.h"
#include "methods/Allarme.h"
#include "project/Disco.h"

namespace depuris {

// A study that cannot be set up (a bad range, an unknown input); the message
// is for the user, in Italian.
struct ErroreStudio : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// An input a study can sweep: a field of a design window or a method constant.
struct GrandezzaStudio {
    const char* nome;        // short name for the command line: "T", "Qd", "Ktd"
    const char* didascalia;  // what the user chooses from: "Temperatura"
    const char* unita;       // empty for pure numbers
    IdFinestra finestra;
    const char* campo;
    SchemaRicalcolo avvia;  // the scheme an edit of the field recalculates, if any
};

// The inputs of a scheme, in the order the windows show them.
std::span<const GrandezzaStudio> grandezzeStudio(SchemaImpianto schema);
// By short name (exact) or by caption; nullptr when the scheme has none.
const GrandezzaStudio* grandezzaPerNome(SchemaImpianto schema, std::string_view nome);
const GrandezzaStudio* grandezzaPerDidascalia(SchemaImpianto schema, std::string_view didascalia);

// One result of one method: a locked field of the design window.
struct ColonnaRisultato {
    int metodo;              // index into TabellaStudio::metodi
    std::string campo;       // "Text24"
    std::string didascalia;  // "Volume denitrificazione"
    std::string unita;       // "m³"
};

// A warning box that every recalculation of the scheme rebuilds.
struct FonteAvvisi {
    std::string nome;  // "Progetto", "Ricircoli Bonomo (EPA)"
    int metodo;        // the method it concerns; -1: the design window's, each message its own
};

enum class EsitoRiga {
    completo,    // the recalculation reached its end
    interrotto,  // an error ended it early (a division by zero, an overflow...)
    rifiutato,   // the field refused the text: nothing was recalculated
};

struct RigaStudio {
    double valore = 0;
    std::string testo;  // the text typed into the field
    EsitoRiga esito = EsitoRiga::interrotto;
    // Only for a completed row (empty otherwise): one text per column as the
    // window shows it, the same as a number, and one text per warning box.
    std::vector<std::string> testi;
    std::vector<double> valori;
    std::vector<std::string> avvisi;
};

struct TabellaStudio {
    SchemaImpianto schema = SchemaImpianto::nd;
    const GrandezzaStudio* grandezza = nullptr;
    std::string separatoreDecimale;   // the decimal mark of every text
    std::vector<std::string> metodi;  // "Bonomo (EPA)", "Vismara (1998)"
    std::vector<ColonnaRisultato> colonne;
    std::vector<FonteAvvisi> fonti;
    // Per method, who its own messages in the design window's box are from
    // (the Bonomo sizing's, the Vismara sizing's); the others concern the
    // design as a whole, so every method.
    std::vector<AutoreAvviso> autori;
    RigaStudio base;  // the design as it stands, the input at its current text
    std::vector<RigaStudio> righe;

    // The warnings of a completed row that concern the method, one message
    // each, in the order of the boxes; whether there is any.
    std::vector<std::string> avvisiDi(const RigaStudio& riga, int metodo) const;
    bool conAvvisi(const RigaStudio& riga, int metodo) const { return !avvisiDi(riga, metodo).empty(); }
};

// One chart of a study: a result as each method of the scheme gives it, the
// methods' columns paired by caption and unit.
struct GraficoStudio {
    std::string titolo;        // "Volume denitrificazione (m³)"
    std::vector<int> colonne;  // one per method: its column, or -1 when the method has no such result
};
// In the order of the columns.
std::vector<GraficoStudio> graficiStudio(const std::vector<std::string>& metodi,
                                         const std::vector<ColonnaRisultato>& colonne);

struct PuntoStudio {
    double x = 0, y = 0;              // the value studied, the result
    std::vector<std::string> avvisi;  // the row's warnings that concern the column's method
};
// The points of one column, in stretches of consecutive completed rows: a row
// that did not complete breaks the line.
std::vector<std::vector<PuntoStudio>> serieStudio(const TabellaStudio& t, size_t colonna);

// A copy of a design, ready to run studies of one scheme. Build it anew to
// pick up later edits of the design.
class StudioParametrico {
public:
    // Copies the windows' texts and the working values of `progetto` into a
    // state of its own, and recalculates the scheme once there.
    StudioParametrico(const Stato& progetto, SchemaImpianto schema);
    ~StudioParametrico();
    StudioParametrico(const StudioParametrico&) = delete;
    StudioParametrico& operator=(const StudioParametrico&) = delete;

    SchemaImpianto schema() const { return schema_; }
    std::span<const GrandezzaStudio> grandezze() const { return grandezzeStudio(schema_); }
    const std::vector<std::string>& metodi() const { return metodi_; }
    const std::vector<ColonnaRisultato>& colonne() const { return colonne_; }
    const std::vector<FonteAvvisi>& fonti() const { return fonti_; }
    const std::vector<AutoreAvviso>& autori() const { return autori_; }
    // The current text of an input's field in the design.
    std::string testoAttuale(const GrandezzaStudio& g) const;

    // One row per value, each typed into the design as it stands (rows do not
    // build on one another). `g` must be one of grandezze().
    TabellaStudio esegui(const GrandezzaStudio& g, std::span<const double> valori);

private:
    struct Copia;
    RigaStudio riga(const GrandezzaStudio& g, double valore);
    RigaStudio leggiRiga(EsitoRiga esito);

    SchemaImpianto schema_;
    std::unique_ptr<Copia> copia_;
    std::vector<std::string> metodi_;
    std::vector<ColonnaRisultato> colonne_;
    std::vector<FonteAvvisi> fonti_;
    std::vector<AutoreAvviso> autori_;
    RigaStudio base_;
};

// A study in one call.
TabellaStudio eseguiStudio(const Stato& progetto, SchemaImpianto schema, const GrandezzaStudio& g,
                           std::span<const double> valori);

// Most values one study may have.
inline constexpr size_t kMassimoValoriStudio = 100000;

// from, from + step, ... up to `a` included when the steps reach it (within a
// rounding error). Throws ErroreStudio for a zero step, a step away from `a`,
// a value that is not finite or more than kMassimoValoriStudio values.
std::vector<double> valoriIntervallo(double da, double a, double passo);
// A typed list of values, separated by ";" or blanks, in the regional form.
// Throws ErroreStudio naming the first item that is not a number.
std::vector<double> leggiElencoValori(std::string_view testo, const Regionale& reg);

// The table as CSV: with the decimal comma, fields are separated by ";",
// otherwise by ","; one header line (the input with its unit, "Esito", each
// result as "<method>: <caption> (<unit>)", one column per warning box), then
// one line per row; lines end in CR LF. `colonne` picks results by index (all
// when empty).
std::string csvStudio(const TabellaStudio& t, std::span<const size_t> colonne = {});
// Writes the CSV to a file, with a UTF-8 byte-order mark so that spreadsheets
// read the units right; never over one of `intoccabili` (the files read).
// Throws ErroreFile.
void salvaCsvStudio(const std::string& percorso, const TabellaStudio& t, std::span<const size_t> colonne = {},
                    std::span<const IdentitaFile> intoccabili = {});

}  // namespace depuris
