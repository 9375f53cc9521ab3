/*
 * Sweeps one input of a design and tabulates the results. The constructor builds a private state
 * from the design's texts and working values, recalculates it once, reads the base row and then
 * takes a snapshot. For each value the study restores that snapshot, types the value into its
 * field so that the change handlers recalculate, and reads the locked result fields and warning
 * boxes back as a row. Rows share that one mutable copy, so restoring before typing is what keeps
 * them independent. The finished table stands apart from the study, and free functions turn it
 * into paired charts, unbroken line stretches and CSV.
 */
#include "studies/StudioParametrico.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

#include "core/Errori.h"
#include "recalculation/ProgDepuris.h"
#include "project/DatiProgetto.h"
#include "project/Disco.h"

namespace depuris {

namespace {

using enum IdFinestra;
// Short forms for the last column of the tables below, the scheme that an edit of the field
// recalculates.
constexpr auto ND = SchemaRicalcolo::nd;
constexpr auto BOD = SchemaRicalcolo::bod;

// Bonomo constants that the carbon-only scheme reads too, although their edits
// recalculate the other scheme only.
constexpr GrandezzaStudio kAPrimo{
    "aPrimo", "a' (Bonomo): ossigeno per kg di BOD abbattuto", "kgO2/kgBOD", frmCostB, "Text1", ND};
constexpr GrandezzaStudio kBPrimo20{
    "bPrimo20", "b'20 (Bonomo): respirazione endogena a 20°C", "kgO2/(kgSS*d)", frmCostB, "Text2", ND};
constexpr GrandezzaStudio kBODperSS{
    "BODperSS", "BOD dei solidi sospesi dell'effluente", "kgBOD/kgSS", frmCostB, "Text6", ND};
constexpr GrandezzaStudio kAlfa{
    "alfa", "alfa (Bonomo): dipendenza dalla temperatura della velocità di scomparsa", "", frmCostB, "Text17", ND};
// This field belongs to the carbon-only window and its edit recalculates that scheme, yet the
// nitrogen table lists it too. In a nitrogen study `avvia` therefore differs from the scheme, and
// riga() starts the nitrogen recalculation itself.
constexpr GrandezzaStudio kKp{"Kp", "Coefficiente di punta per il BOD", "", frmProgBOD, "PuntaBODB", BOD};

// Short names differ by case alone in places ("Kn" and "kN", "Kod" and "kod"), so a lookup must
// stay case-sensitive. An entry whose `avvia` is not ND, such as Kp or Kdn, relies on riga() to
// run the recalculation after the edit.
constexpr GrandezzaStudio kGrandezzeND[] = {
    {"Qd", "Portata media giornaliera", "m³/d", frmProgND, "Text1", ND},
    {"KpQ", "Coefficiente di punta", "", frmProgND, "Text3", ND},
    {"T", "Temperatura", "°C", frmProgND, "Text8", ND},
    {"BODin", "BOD influente", "mg/l", frmProgND, "Text2", ND},
    {"BODinKg", "Carico di BOD influente", "kg/d", frmProgND, "Text12", ND},
    {"TKNin", "TKN influente", "mg/l", frmProgND, "Text4", ND},
    {"TKNinKg", "Carico di TKN influente", "kg/d", frmProgND, "Text14", ND},
    {"NO3in", "N-NO3 influente", "mg/l", frmProgND, "Text6", ND},
    {"NO3inKg", "Carico di N-NO3 influente", "kg/d", frmProgND, "Text13", ND},
    {"Pin", "Fosforo (come P) influente", "mg/l", frmProgND, "Text30", ND},
    {"PinKg", "Carico di fosforo (come P) influente", "kg/d", frmProgND, "Text31", ND},
    {"BODoutTot", "BOD effluente", "mg/l", frmProgND, "Text7", ND},
    {"BODoutKg", "Carico di BOD effluente", "kg/d", frmProgND, "Text16", ND},
    {"TKNoutTot", "TKN effluente", "mg/l", frmProgND, "Text11", ND},
    {"TKNoutKg", "Carico di TKN effluente", "kg/d", frmProgND, "Text17", ND},
    {"NO3outTot", "NO3 effluente", "mg/l", frmProgND, "Text15", ND},
    {"NO3outKg", "Carico di NO3 effluente", "kg/d", frmProgND, "Text18", ND},
    {"Pout", "Fosforo (come P) effluente", "mg/l", frmProgND, "Text21", ND},
    {"PoutKg", "Carico di fosforo (come P) effluente", "kg/d", frmProgND, "Text20", ND},
    {"SSout", "Solidi sospesi effluente", "mg/l", frmProgND, "SSetext", ND},
    {"SSoutKg", "Carico di solidi sospesi effluente", "kg/d", frmProgND, "Text33", ND},
    {"X", "SST in ossidazione", "kg/m³", frmProgND, "Text9", ND},
    {"OD", "O2 in ossidazione", "mg/l", frmProgND, "Text10", ND},
    {"FSd", "Fattore di sicurezza denitrificazione", "", frmProgND, "FSdVis", ND},
    {"FSn", "Fattore di sicurezza nitrificazione", "", frmProgND, "FSnVis", ND},
    {"pSSV", "Percentuale di SSV in vasca di ossidazione", "%", frmProgND, "SSVVis", ND},
    {"NO3outden", "Nitrati in uscita dalla vasca di denitrificazione", "mg/l", frmProgND, "NO3outdenVis", ND},
    kKp,
    {"sigma", "sigma (Bonomo): correzione per l'azoto dei surnatanti", "", frmCostB, "Text18", ND},
    {"Vd20", "Vd,20 (Bonomo): velocità di denitrificazione a 20°C", "kgNO3/(kgSS*ora)", frmCostB, "Text20", ND},
    {"Ktd", "Kt,d (Bonomo): dipendenza dalla temperatura della denitrificazione", "", frmCostB, "Text21", ND},
    {"Kno3", "Kno3 (Bonomo): costante di affinità per il nitrato", "mg/l", frmCostB, "Text22", ND},
    {"Ks", "Ks (Bonomo): costante di affinità per il BOD", "mg/l", frmCostB, "Text23", ND},
    {"Y", "Y (Bonomo): resa cellulare dei non nitrificanti", "kgSS/kgBOD", frmCostB, "Text11", ND},
    {"Yn", "Yn (Bonomo): resa cellulare dei nitrificanti", "kgSS/kgTKN", frmCostB, "Text12", ND},
    {"Vn20", "Vn,20 (Bonomo): velocità di nitrificazione a 20°C", "kgTKN/(kgSS*ora)", frmCostB, "Text13", ND},
    {"Ktn", "Kt,n (Bonomo): dipendenza dalla temperatura della nitrificazione", "", frmCostB, "Text14", ND},
    {"Kn", "Kn (Bonomo): costante di affinità per il TKN", "mg/l", frmCostB, "Text15", ND},
    {"Kod", "Kod (Bonomo): costante di affinità per l'ossigeno", "mg/l", frmCostB, "Text16", ND},
    kBODperSS,
    {"TKNperSS", "TKN dei solidi sospesi dell'effluente", "kgTKN/kgSS", frmCostB, "Text7", ND},
    {"NO3perSS", "NO3 dei solidi sospesi dell'effluente", "kgNO3/kgSS", frmCostB, "Text8", ND},
    kAPrimo,
    kBPrimo20,
    {"cPrimo", "c' (Bonomo): ossigeno per kg di TKN abbattuto", "kgO2/kgTKN", frmCostB, "Text3", ND},
    {"dPrimo", "d' (Bonomo): ossigeno per kg di NO3 abbattuto", "kgO2/kgNO3", frmCostB, "Text4", ND},
    {"Kd", "Kd (Bonomo): coefficiente di scomparsa cellulare", "1/d", frmCostB, "Text19", ND},
    {"Kdn", "Kdn (Bonomo): velocità di scomparsa dei nitrificanti a 20°C", "1/d", frmCostB, "Text30",
     SchemaRicalcolo::nessuno},
    kAlfa,
    {"K", "K (Vismara): frazione di azoto rimossa per sintesi e denitrificazione simultanea", "", frmCostVis, "KVis",
     ND},
    {"vDmax20", "vDmax20 (Vismara): velocità massima di denitrificazione a 20°C", "gNO3/(gSSV*d)", frmCostVis,
     "VdMAXVis", ND},
    {"fvD", "fvD (Vismara): dipendenza dalla temperatura della denitrificazione", "", frmCostVis, "FIdVis", ND},
    {"kden", "kden (Vismara): costante di affinità per il nitrato", "mg/l", frmCostVis, "KdenVis", ND},
    {"vN20", "vN20 (Vismara): velocità massima di nitrificazione a 20°C", "gTKN/(gSS*d)", frmCostVis, "MinMaxVis", ND},
    {"fvn", "fvn (Vismara): dipendenza dalla temperatura della nitrificazione", "", frmCostVis, "FInVis", ND},
    {"kN", "kN (Vismara): costante di affinità per il TKN", "mg/l", frmCostVis, "KNVis", ND},
    {"kod", "kod (Vismara): costante di affinità per l'ossigeno", "mg/l", frmCostVis, "KodVis", ND},
    {"YF20", "YF20 (Vismara): resa batterica a 20°C", "gSS/gSS", frmCostVis, "YFVis", ND},
    {"fyf", "fyf (Vismara): dipendenza dalla temperatura della resa", "", frmCostVis, "FIyVis", ND},
    {"kd20", "kd20 (Vismara): decadimento del fango a 20°C", "1/d", frmCostVis, "KdVis", ND},
    {"fkd", "fkd (Vismara): dipendenza dalla temperatura del decadimento", "", frmCostVis, "FIkdVis", ND},
    {"EtaB", "EtaB (Vismara): efficienza di rimozione del BOD", "", frmCostVis, "etabodVis", ND},
};

// The shared constants are copied into this array, so their addresses differ from those of the
// nitrogen table. As esegui() tells entries apart by address, a pointer taken from the other table
// is refused even for the same constant.
constexpr GrandezzaStudio kGrandezzeBOD[] = {
    {"Qd", "Portata media giornaliera", "m³/d", frmProgBOD, "Text1", BOD},
    {"KpQ", "Coefficiente di punta", "", frmProgBOD, "Text3", BOD},
    {"T", "Temperatura", "°C", frmProgBOD, "Text8", BOD},
    {"X", "SST in ossidazione", "kg/m³", frmProgBOD, "Text9", BOD},
    {"Xr", "SST nel ricircolo fanghi", "kg/m³", frmProgBOD, "XrBOD", BOD},
    {"BODin", "BOD influente", "mg/l", frmProgBOD, "Text2", BOD},
    {"BODinKg", "Carico di BOD influente", "kg/d", frmProgBOD, "Text12", BOD},
    {"BODoutTot", "BOD5 effluente", "mg/l", frmProgBOD, "Text7", BOD},
    {"BODoutKg", "Carico di BOD5 effluente", "kg/d", frmProgBOD, "Text16", BOD},
    {"SSout", "Solidi sospesi effluente", "mg/l", frmProgBOD, "SSeText", BOD},
    {"SSoutKg", "Carico di solidi sospesi effluente", "kg/d", frmProgBOD, "Text6", BOD},
    kKp,
    {"CfMas", "Carico del fango (Masotti)", "kg BOD/(kg SS·d)", frmProgBOD, "CfMas", BOD},
    {"KsBOD", "Ks (Bonomo): costante di affinità per il BOD", "mg/l", frmCostB, "Text60", BOD},
    {"beta", "beta (Bonomo): correzione per la variabilità del liquame", "", frmCostB, "Text61", BOD},
    {"V20", "V20 (Bonomo): velocità massima di rimozione del BOD a 20°C", "1/d", frmCostB, "Text62", BOD},
    {"Yb", "Yb (Bonomo): resa cellulare", "kgSS/kgBOD", frmCostB, "YbBOD", BOD},
    {"KdBOD", "Kd (Bonomo): decadimento cellulare", "1/d", frmCostB, "KdBODTesto", BOD},
    kBODperSS,
    kAPrimo,
    kBPrimo20,
    kAlfa,
};

// Any scheme other than nd is treated as the carbon-only one, here and in the functions that
// branch on the scheme below.
IdFinestra finestraProgetto(SchemaImpianto schema) { return schema == SchemaImpianto::nd ? frmProgND : frmProgBOD; }
SchemaRicalcolo schemaRicalcolo(SchemaImpianto schema) { return schema == SchemaImpianto::nd ? ND : BOD; }

// The study's own state asks nothing of the desktop.
class PiattaformaStudio final : public Piattaforma {
public:
    void messaggio(const std::string&, const std::string&, IconaMessaggio) override {}
    std::optional<std::string> dialogoApri(const DialogoFile&) override { return std::nullopt; }
    std::optional<std::string> dialogoSalva(const DialogoFile&) override { return std::nullopt; }
    std::string dataOdierna() override { return {}; }
    // No separator needs to come from here: the study's constructor overwrites `reg` with the
    // design's own regional settings.
    std::optional<std::string> separatoreDecimale() override { return std::nullopt; }
    std::string separatoreMigliaia() override { return {}; }
    bool apriDocumento(const std::string&) override { return false; }
};

// The windows whose fields the drivers and methods read.
constexpr IdFinestra kFinestreDelProgetto[] = {frmProgND, frmProgBOD,  frmCostB,    frmCostVis,
                                               frmFangoB, frmGestRicB, frmGestRicV, frmGestRicBODB};

// Decides which controls take part in both the copy of the design and the snapshot. Controls of
// other kinds are left out of both.
bool conTesto(const Controllo& c) { return c.tipo() == TipoControllo::testo || c.tipo() == TipoControllo::combo; }

// Puts a text back as it was, which is not an edit: no change handler runs.
void rimettiTesto(Controllo& c, const std::string& testo) {
    if (c.testo() == testo) return;
    // The handler is moved out for the assignment and moved back afterwards, so a later edit of
    // the same field by riga() starts the cascade again.
    auto gestore = std::exchange(c.suCambio, nullptr);
    c.impostaTesto(testo);
    c.suCambio = std::move(gestore);
}

// Strips blanks and line ends from the end only, so "abc \r\n" becomes "abc" and a box holding
// nothing but line breaks becomes empty. Line breaks between messages stay.
std::string senzaSpaziFinali(std::string t) {
    while (!t.empty() && (t.back() == ' ' || t.back() == '\r' || t.back() == '\n')) t.pop_back();
    return t;
}

// A text that does not convert becomes NaN instead of stopping the study, so even a completed row
// can hold NaN among its values. Readers of RigaStudio::valori must allow for that.
double numeroDi(const Stato& s, const std::string& testo) {
    try {
        return s.regionale(testo);
    } catch (const ErroreConversione&) {
        return std::numeric_limits<double>::quiet_NaN();
    }
}

// The 15-digit decimal form, so that 0.1 * 3 is typed as 0.3.
double arrotonda15(double x) { return valoreCanonico(testoNumero(x, 15, ".")).value_or(x); }

}  // namespace

// The span views static arrays, so pointers to its entries stay valid for the whole run.
// TabellaStudio::grandezza depends on this.
std::span<const GrandezzaStudio> grandezzeStudio(SchemaImpianto schema) {
    if (schema == SchemaImpianto::nd) return kGrandezzeND;
    return kGrandezzeBOD;
}

const GrandezzaStudio* grandezzaPerNome(SchemaImpianto schema, std::string_view nome) {
    for (const GrandezzaStudio& g : grandezzeStudio(schema))
        if (nome == g.nome) return &g;
    return nullptr;
}

// Compares the caption alone, without the unit that chart titles and CSV headers append to it.
const GrandezzaStudio* grandezzaPerDidascalia(SchemaImpianto schema, std::string_view didascalia) {
    for (const GrandezzaStudio& g : grandezzeStudio(schema))
        if (didascalia == g.didascalia) return &g;
    return nullptr;
}

// Filters in two stages: first by box, then, for the design window's box, by the author of each
// message. The row's texts are matched to `fonti` by position, so both must keep the same order.
std::vector<std::string> TabellaStudio::avvisiDi(const RigaStudio& riga, int metodo) const {
    std::vector<std::string> out;
    // Without an author for the method, as in the carbon-only scheme where `autori` is empty, only
    // messages about the design as a whole pass from the design window's box.
    const AutoreAvviso proprio = metodo >= 0 && static_cast<size_t>(metodo) < autori.size()
                                     ? autori[static_cast<size_t>(metodo)]
                                     : AutoreAvviso::progetto;
    // Bounded by both lists because a row that did not complete has no warning texts; it then
    // yields an empty result rather than an access out of range.
    for (size_t k = 0; k < fonti.size() && k < riga.avvisi.size(); ++k) {
        // A box tied to one method is skipped whole for the others. A box with -1 goes on to the
        // test of each message.
        if (fonti[k].metodo >= 0 && fonti[k].metodo != metodo) continue;
        for (std::string& m : messaggiAvvisi(riga.avvisi[k])) {
            // In the design window's box, one method's message is not the other's.
            const AutoreAvviso autore = fonti[k].metodo < 0 ? autoreAvviso(m) : AutoreAvviso::progetto;
            if (autore == AutoreAvviso::progetto || autore == proprio) out.push_back(std::move(m));
        }
    }
    return out;
}

// The platform is declared before the state built on it, so it is constructed first and destroyed
// last. Keep that order.
struct StudioParametrico::Copia {
    PiattaformaStudio piattaforma;
    Stato s{piattaforma};
    // The design after its own recalculation: every row starts from here.
    ValoriLavoro valoriBase;
    // Raw pointers to controls owned by the windows of `s`, each with its text at the snapshot.
    // They hold only while those windows stay loaded.
    std::vector<std::pair<Controllo*, std::string>> testiBase;
    // The fields a row reads, found once.
    std::vector<const Controllo*> campiRisultato, campiAvvisi;

    // Covers the windows loaded at the moment of the call. It must run after the first
    // recalculation, so that the result fields are stored with values that agree with the inputs.
    void fotografa() {
        valoriBase = s.v;
        testiBase.clear();
        for (int i = 0; i < kNumeroFinestre; ++i)
            if (Finestra* f = s.seCaricata(static_cast<IdFinestra>(i)))
                for (const auto& c : f->controlli())
                    if (conTesto(*c)) testiBase.emplace_back(c.get(), c->testo());
    }
    // Undoes whatever the previous row left: flags, working values and texts. Since rimettiTesto()
    // keeps the handlers silent, nothing recalculates here and the restored `s.v` stays as it was
    // saved.
    void ripristina() {
        s.bloccaCalcolo = s.rinviaCalcolo = s.conversioneInCorso = s.caricaCostanti = false;
        s.v = valoriBase;
        for (auto& [c, testo] : testiBase) rimettiTesto(*c, testo);
    }
    // Recalculations started and completed so far. ripristina() does not reset them, so a caller
    // reads the pair before its work and judges by the difference.
    std::pair<long, long> contatori(SchemaImpianto schema) const {
        if (schema == SchemaImpianto::nd) return {s.ricalcoliND, s.ricalcoliCompletatiND};
        return {s.ricalcoliBOD, s.ricalcoliCompletatiBOD};
    }
    void ricalcola(SchemaImpianto schema) {
        if (schema == SchemaImpianto::nd)
            ricalcolaNDSilenzioso(s);
        else
            ricalcolaBODSilenzioso(s);
    }
    // Complete when some recalculation ran and every one that ran reached its end.
    EsitoRiga esitoDa(SchemaImpianto schema, std::pair<long, long> prima) const {
        const auto [avviati, completati] = contatori(schema);
        const long n = avviati - prima.first;
        // If the pair goes from (5, 5) to (7, 7), two runs started and both ended: complete. At
        // (7, 6) one stopped early: interrupted. With no run at all (n = 0) the fields would still
        // show the old results, so that counts as interrupted too.
        return n > 0 && completati - prima.second == n ? EsitoRiga::completo : EsitoRiga::interrotto;
    }
};

// The order matters: regional settings, texts, working values, then the list of results, the
// recalculation, the base row and last the snapshot. `progetto` is only read.
StudioParametrico::StudioParametrico(const Stato& progetto, SchemaImpianto schema)
    : schema_(schema), copia_(std::make_unique<Copia>()) {
    Stato& s = copia_->s;
    // Set before any field is filled or read, because the copied texts are in the design's
    // regional form and must convert to the same numbers here.
    s.reg = progetto.reg;
    s.cartellaProgramma = progetto.cartellaProgramma;
    s.noteAggiuntive = progetto.noteAggiuntive;
    s.datiProgetto = progetto.datiProgetto;
    s.stampa = progetto.stampa;
    {
        // Windows come up without recalculating; their texts are copied, not typed.
        BandieraAlzata blocco(s.bloccaCalcolo);
        for (IdFinestra id : kFinestreDelProgetto) {
            const Finestra* origine = progetto.seCaricata(id);
            // A window not loaded in the design has no texts to copy.
            if (origine == nullptr) continue;
            Finestra& f = s.finestra(id);
            for (const auto& c : origine->controlli())
                if (conTesto(*c) && f.ha(c->nome())) rimettiTesto(f[c->nome()], c->testo());
        }
    }
    // Loading a window may set working values; the design's own go in last.
    s.v = progetto.v;

    Finestra& finestra = s.finestra(finestraProgetto(schema));
    // The tab captions serve as the method names, and a result field's page number indexes this
    // same list. That is why `paginaScheda` can be stored directly as the column's method.
    metodi_ = finestra["SSTab1"].elenco;
    // A result is recognised by its form: a locked text box on one of the tab pages. Columns
    // follow the order of the window's controls.
    for (const auto& c : finestra.controlli())
        if (c->tipo() == TipoControllo::testo && c->bloccato() && c->paginaScheda >= 0)
            colonne_.push_back({c->paginaScheda, c->nome(), c->etichetta, c->unita});
    // `fonti_` and `caselle` grow in step: entry k of one names the box at entry k of the other.
    // Adding a warning box means extending both in the same position.
    fonti_.push_back({"Progetto", -1});
    std::vector<IdFinestra> caselle = {finestraProgetto(schema)};
    if (schema == SchemaImpianto::nd) {
        fonti_.push_back({"Ricircoli " + metodi_.at(0), 0});
        fonti_.push_back({"Ricircoli " + metodi_.at(1), 1});
        caselle.insert(caselle.end(), {frmGestRicB, frmGestRicV});
        // One author per method, in the order of `metodi_`, since avvisiDi() indexes this list by
        // method.
        autori_ = {AutoreAvviso::bonomo, AutoreAvviso::vismara};
    }

    // Read before the recalculation, or that run would not show in the difference and the base row
    // would count as interrupted.
    const auto prima = copia_->contatori(schema);
    copia_->ricalcola(schema);
    // Same order as `colonne_`, so that position i of a row's texts and values belongs to column
    // i.
    for (const ColonnaRisultato& c : colonne_) copia_->campiRisultato.push_back(&finestra[c.campo]);
    for (IdFinestra id : caselle) copia_->campiAvvisi.push_back(&s.finestra(id)["avvisi"]);
    // The base row's own text and value stay blank for now: they depend on the input studied, and
    // esegui() fills them in.
    base_ = leggiRiga(copia_->esitoDa(schema, prima));
    copia_->fotografa();
}

// Defined here because the unique_ptr needs the complete Copia to destroy it, and the header only
// declares that type.
StudioParametrico::~StudioParametrico() = default;

// Reads the snapshot rather than the live field, which may hold a value typed by a row. The live
// field serves only when the snapshot lacks it, for instance because its window was not loaded
// then.
std::string StudioParametrico::testoAttuale(const GrandezzaStudio& g) const {
    for (const auto& [c, testo] : copia_->testiBase)
        if (c->finestra().id() == g.finestra && c->nome() == g.campo) return testo;
    return copia_->s.finestra(g.finestra)[g.campo].testo();
}

RigaStudio StudioParametrico::leggiRiga(EsitoRiga esito) {
    RigaStudio r;
    r.esito = esito;
    // After an interruption the fields may mix new and old results, so none are read. The lists
    // stay empty, and callers must check `esito` before indexing them.
    if (esito != EsitoRiga::completo) return r;
    const Stato& s = copia_->s;
    r.testi.reserve(colonne_.size());
    r.valori.reserve(colonne_.size());
    for (const Controllo* c : copia_->campiRisultato) {
        const std::string& t = c->testo();
        r.testi.push_back(t);
        r.valori.push_back(numeroDi(s, t));
    }
    for (const Controllo* c : copia_->campiAvvisi) r.avvisi.push_back(senzaSpaziFinali(c->testo()));
    return r;
}

// Computes one row: restore, type, recalculate if the edit did not do so for this scheme, read.
// The copy is left holding this row's state, which the next call or the end of esegui() clears.
RigaStudio StudioParametrico::riga(const GrandezzaStudio& g, double valore) {
    Copia& c = *copia_;
    c.ripristina();
    const std::string testo = c.s.testoPred(valore);
    // A value whose regional text is not accepted as a number is reported with that text and never
    // reaches the field, so the other rows go on as usual.
    if (!c.s.numerico(testo)) {
        RigaStudio r;
        r.valore = valore;
        r.testo = testo;
        r.esito = EsitoRiga::rifiutato;
        return r;
    }
    // Taken before the first edit so that each recalculation the typing sets off is counted, along
    // with the one run explicitly below.
    const auto prima = c.contatori(schema_);
    Controllo& campo = c.s.finestra(g.finestra)[g.campo];
    // Emptied first, the field takes the value as an edit even when the design
    // holds that very text; the numeric gate of every input stops at "".
    campo.impostaTesto("");
    campo.impostaTesto(testo);
    // A field whose edit leaves this scheme alone reaches it at its next
    // recalculation: run that one now.
    if (g.avvia != schemaRicalcolo(schema_)) c.ricalcola(schema_);
    RigaStudio r = leggiRiga(c.esitoDa(schema_, prima));
    r.valore = valore;
    r.testo = testo;
    return r;
}

TabellaStudio StudioParametrico::esegui(const GrandezzaStudio& g, std::span<const double> valori) {
    // Compares addresses, not names: `g` must be an element of this scheme's own table, and a copy
    // of an entry is refused. This also guarantees that the pointer kept in the table refers to
    // static data.
    if (!std::ranges::any_of(grandezze(), [&g](const GrandezzaStudio& x) { return &x == &g; }))
        throw ErroreStudio(std::string("la grandezza \"") + g.nome + "\" non appartiene a questo schema");
    if (valori.size() > kMassimoValoriStudio)
        throw ErroreStudio("troppi valori: al massimo " + std::to_string(kMassimoValoriStudio));
    TabellaStudio t;
    t.schema = schema_;
    t.grandezza = &g;
    t.separatoreDecimale = std::string(separatoreEffettivo(copia_->s.reg));
    t.metodi = metodi_;
    t.colonne = colonne_;
    t.fonti = fonti_;
    t.autori = autori_;
    t.base = base_;
    // The base row was computed once by the constructor; only its input text and number change
    // with the quantity studied.
    t.base.testo = testoAttuale(g);
    t.base.valore = numeroDi(copia_->s, t.base.testo);
    t.righe.reserve(valori.size());
    for (double v : valori) t.righe.push_back(riga(g, v));
    // Leaves the copy as the design had it, so that another study can follow on the same object.
    copia_->ripristina();
    return t;
}

// The temporary study may go out of scope because the table holds its own copies and a pointer
// into a static array.
TabellaStudio eseguiStudio(const Stato& progetto, SchemaImpianto schema, const GrandezzaStudio& g,
                           std::span<const double> valori) {
    StudioParametrico studio(progetto, schema);
    return studio.esegui(g, valori);
}

// Pairs the methods' columns by title. A column joins the first chart with the same title whose
// place for its method is still free, and otherwise opens a new one.
std::vector<GraficoStudio> graficiStudio(const std::vector<std::string>& metodi,
                                         const std::vector<ColonnaRisultato>& colonne) {
    std::vector<GraficoStudio> grafici;
    for (size_t i = 0; i < colonne.size(); ++i) {
        const ColonnaRisultato& c = colonne[i];
        const std::string titolo = didascaliaConUnita(c.didascalia, c.unita);
        auto g = std::ranges::find_if(grafici, [&](const GraficoStudio& x) {
            // The free-place test keeps repeated titles apart. If methods A and B each have two
            // columns with the same title, A's open charts 0 and 1, then B's first fills chart 0
            // and its second chart 1.
            return x.titolo == titolo && x.colonne.at(static_cast<size_t>(c.metodo)) < 0;
        });
        if (g == grafici.end()) {
            grafici.push_back({titolo, std::vector<int>(metodi.size(), -1)});
            // push_back may move the elements and invalidates the end iterator, so the position is
            // taken afresh.
            g = std::prev(grafici.end());
        }
        g->colonne.at(static_cast<size_t>(c.metodo)) = static_cast<int>(i);
    }
    return grafici;
}

// With rows 1 and 2 completed, 3 interrupted and 4 completed, the result is two stretches, {1, 2}
// and {4}. A point's y can be NaN when the result text was not a number.
std::vector<std::vector<PuntoStudio>> serieStudio(const TabellaStudio& t, size_t colonna) {
    const int metodo = t.colonne.at(colonna).metodo;
    std::vector<std::vector<PuntoStudio>> tratti;
    bool continua = false;
    for (const RigaStudio& r : t.righe) {
        if (r.esito != EsitoRiga::completo) {
            continua = false;
            continue;
        }
        // A stretch opens only when a completed row arrives, so failed rows at the start, at the
        // end or in succession leave no empty ones.
        if (!continua) tratti.emplace_back();
        continua = true;
        tratti.back().push_back({r.valore, r.valori.at(colonna), t.avvisiDi(r, metodo)});
    }
    return tratti;
}

std::vector<double> valoriIntervallo(double da, double a, double passo) {
    if (!std::isfinite(da) || !std::isfinite(a) || !std::isfinite(passo))
        throw ErroreStudio("gli estremi e il passo devono essere numeri finiti");
    if (passo == 0) throw ErroreStudio("il passo non può essere zero");
    // Positive when the step points towards `a`, also for a descending range: from 10 to 4 by -2
    // gives 3. Equal ends give 0 and so a single value.
    const double passi = (a - da) / passo;
    if (passi < 0) throw ErroreStudio("con questo passo non si arriva mai all'ultimo valore: invertire il segno");
    // A last step short of `a` by a rounding error still counts.
    const double interi = std::floor(passi + 1e-9 * std::max(1.0, passi));
    // Strictly less, because the first value adds one: 99999 steps make the permitted 100000
    // values. The negated form also refuses NaN, and an infinite quotient fails it too, before the
    // conversion to size_t.
    if (!(interi < static_cast<double>(kMassimoValoriStudio)))
        throw ErroreStudio("troppi valori: al massimo " + std::to_string(kMassimoValoriStudio));
    const auto quanti = static_cast<size_t>(interi) + 1;
    std::vector<double> valori;
    valori.reserve(quanti);
    // Each value is computed from the start rather than by repeated addition, so rounding errors
    // do not pile up along the range.
    for (size_t i = 0; i < quanti; ++i) valori.push_back(arrotonda15(da + static_cast<double>(i) * passo));
    return valori;
}

// Runs of separators count as one, so "1;; 2" gives two values. Either every item converts or the
// whole list is refused.
std::vector<double> leggiElencoValori(std::string_view testo, const Regionale& reg) {
    std::vector<double> valori;
    size_t i = 0;
    while (i < testo.size()) {
        // The comma is not a separator, as it can be the decimal mark: "1,5;2 3" splits into
        // "1,5", "2" and "3".
        const auto separa = [](char c) { return c == ';' || c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
        while (i < testo.size() && separa(testo[i])) ++i;
        size_t fine = i;
        while (fine < testo.size() && !separa(testo[fine])) ++fine;
        // Only separators were left at the end of the text, so there is no further item.
        if (fine == i) break;
        const std::string_view voce = testo.substr(i, fine - i);
        try {
            valori.push_back(conversioneRegionale(voce, reg));
        } catch (const ErroreConversione&) {
            throw ErroreStudio("\"" + std::string(voce) + "\" non è un numero");
        }
        // Checked as the list grows, so an oversized text stops at the first value too many
        // instead of being read to its end.
        if (valori.size() > kMassimoValoriStudio)
            throw ErroreStudio("troppi valori: al massimo " + std::to_string(kMassimoValoriStudio));
        i = fine;
    }
    // Reached with an empty text or one made of separators alone.
    if (valori.empty()) throw ErroreStudio("nessun valore");
    return valori;
}

namespace {

const char* testoEsito(EsitoRiga e) {
    switch (e) {
        case EsitoRiga::completo: return "completo";
        case EsitoRiga::interrotto: return "interrotto";
        case EsitoRiga::rifiutato: return "rifiutato";
    }
    return "";
}

// One CSV field, quoted when it holds the separator, a quote or a line break.
void campoCsv(std::string& out, std::string_view t, char separatore) {
    // Only the separator in use forces quotes: with ";" a number such as 1,5 is written bare.
    if (t.find_first_of(std::string{separatore, '"', '\r', '\n'}) == std::string_view::npos) {
        out += t;
        return;
    }
    out += '"';
    for (char c : t) {
        // A quote inside a quoted field is doubled, so a "b" becomes "a ""b""".
        if (c == '"') out += '"';
        out += c;
    }
    out += '"';
}

}  // namespace

// Header and rows are built from the same column choice and the same list of warning sources, so
// the lines have equal numbers of fields. The base row is not written.
std::string csvStudio(const TabellaStudio& t, std::span<const size_t> scelte) {
    std::vector<size_t> colonne(scelte.begin(), scelte.end());
    if (colonne.empty())
        for (size_t i = 0; i < t.colonne.size(); ++i) colonne.push_back(i);
    const char sep = t.separatoreDecimale == "," ? ';' : ',';
    std::string out;
    auto riga = [&](const std::vector<std::string>& campi) {
        for (size_t i = 0; i < campi.size(); ++i) {
            if (i > 0) out += sep;
            campoCsv(out, campi[i], sep);
        }
        out += "\r\n";
    };

    std::vector<std::string> intestazione;
    // Without a quantity the input column is dropped here and, by the same test, in the rows
    // below; the two conditions must stay alike.
    if (t.grandezza != nullptr) intestazione.push_back(didascaliaConUnita(t.grandezza->didascalia, t.grandezza->unita));
    intestazione.emplace_back("Esito");
    for (size_t i : colonne) {
        const ColonnaRisultato& c = t.colonne.at(i);
        intestazione.push_back(t.metodi.at(static_cast<size_t>(c.metodo)) + ": " +
                               didascaliaConUnita(c.didascalia, c.unita));
    }
    for (const FonteAvvisi& f : t.fonti) intestazione.push_back("Avvisi: " + f.nome);
    riga(intestazione);

    for (const RigaStudio& r : t.righe) {
        std::vector<std::string> campi;
        if (t.grandezza != nullptr) campi.push_back(r.testo);
        campi.emplace_back(testoEsito(r.esito));
        // The lists of an incomplete row are empty, so its results and warnings are written as
        // empty fields. Indexing them would throw, and leaving them out would shorten the line.
        const bool completa = r.esito == EsitoRiga::completo;
        for (size_t i : colonne) campi.push_back(completa ? r.testi.at(i) : std::string());
        for (size_t k = 0; k < t.fonti.size(); ++k) campi.push_back(completa ? r.avvisi.at(k) : std::string());
        riga(campi);
    }
    return out;
}

void salvaCsvStudio(const std::string& percorso, const TabellaStudio& t, std::span<const size_t> colonne,
                    std::span<const IdentitaFile> intoccabili) {
    ScritturaFile f(percorso, false, intoccabili);
    f.scrivi("\xEF\xBB\xBF");
    f.scrivi(csvStudio(t, colonne));
    // Reached only once both the mark and the table have been written; an exception from either
    // skips it.
    f.completa();
}

}  // namespace depuris
