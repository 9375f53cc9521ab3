#include "report/Stampe.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "core/Finestra.h"
#include "project/Disco.h"
#include "recalculation/ProgDepuris.h"
#include "report/BaseProgetto.h"
#include "report/ColonneTabella.h"
#include "report/Docx.h"
#include "report/ModuloPdf.h"
#include "simulation/Citazione.h"
#include "studies/ImpostazioniVerifica.h"
#include "studies/SedimentatoreProgetto.h"
#include "studies/Proposta.h"

namespace depuris {

namespace fs = std::filesystem;

namespace {

constexpr auto ND = IdFinestra::frmProgND;

// The maker's contact block: name, street, postcode and city, telephone, fax, e-mail.
constexpr const char* kContatti[] = {
    "Progetto Depuris",      "Via dell'Ossidazione 1", "40100 Bologna (BO)",
    "Tel. +39 051 000 0000", "Fax +39 051 000 0001",   "E-mail: info@depuris.example",
};

constexpr const char* kCourierNew = "Courier New";
constexpr const char* kStileContatti = "Contatti";
constexpr const char* kStileTitolo = "Titolo";
constexpr const char* kStileCorpo = "Corpo";
constexpr const char* kStilePiePagina = "PiePagina";

struct Riga {
    const char* etichetta;
    const char* campo;  // of frmProgND
};
constexpr Riga kInfluente[] = {
    {"Portata (m³/d): ", "Text1"},       {"BOD5 (mg/l): ", "Text2"},     {"Azoto totale Kjeldahl (mg/l): ", "Text4"},
    {"Azoto nitrico (mg/l): ", "Text6"}, {"Fosforo (mg/l): ", "Text30"},
};
constexpr Riga kEffluente[] = {
    {"BOD5 (mg/l): ", "Text7"},     {"Azoto totale Kjeldahl (mg/l): ", "Text11"},  {"Azoto nitrico (mg/l): ", "Text15"},
    {"Fosforo (mg/l): ", "Text21"}, {"Solidi sospesi totali (mg/l): ", "SSetext"},
};

struct Volume {
    const char* etichetta;
    bool OpzioniStampa::*bandiera;
    double ValoriLavoro::*valore;
};
constexpr Volume kDenitrificazione[] = {
    {"EPA (m³): ", &OpzioniStampa::stampaVolumiEPA, &ValoriLavoro::Vd},
    {"Vismara (m³): ", &OpzioniStampa::stampaVolumiVismara, &ValoriLavoro::VD},
};
constexpr Volume kNitrificazione[] = {
    {"EPA (m³): ", &OpzioniStampa::stampaVolumiEPA, &ValoriLavoro::Vn},
    {"Vismara (m³): ", &OpzioniStampa::stampaVolumiVismara, &ValoriLavoro::VnVis},
};
constexpr Volume kOssidazioneBOD[] = {
    {"Bonomo (m³): ", &OpzioniStampa::stampaVolumiBonomoBOD, &ValoriLavoro::VossB},
    {"Masotti (m³): ", &OpzioniStampa::stampaVolumiMasotti, &ValoriLavoro::VossMas},
};

// One row of the recirculation table: a method's split.
struct Ricircolo {
    const char* modello;
    bool OpzioniStampa::*bandiera;
    bool ValoriLavoro::*controlloBOD;
    double ValoriLavoro::*BODfisso;
    double ValoriLavoro::*portate[4];  // total, sludge, mixed liquor, effluent
};
constexpr Ricircolo kRicircoli[] = {
    {"EPA",
     &OpzioniStampa::stampaRicircoliEPA,
     &ValoriLavoro::BonBODControl,
     &ValoriLavoro::BODfisso,
     {&ValoriLavoro::Qrtot, &ValoriLavoro::Qr2, &ValoriLavoro::Qr1, &ValoriLavoro::QricEff}},
    {"Vismara",
     &OpzioniStampa::stampaRicircoliVismara,
     &ValoriLavoro::VisBODControl,
     &ValoriLavoro::VisBODfisso,
     {&ValoriLavoro::VisQrtot, &ValoriLavoro::VisQr2, &ValoriLavoro::VisQr1, &ValoriLavoro::VisQricEff}},
};
constexpr const char* kIntestazioniRicircoli[] = {
    "Modello utilizzato",
    "Modalità di calcolo del ricircolo",
    "Portata di ricircolo totale (m³/h)",
    "Portata di ricircolo fanghi (m³/h)",
    "Portata di ricircolo della miscela aerata (m³/h)",
    "Portata di ricircolo dell'effluente (m³/h)",
};

struct NomeSezione {
    const char* nome;
    bool OpzioniStampa::*bandiera;
};
constexpr NomeSezione kNomiSezioni[] = {
    {"stampaNote", &OpzioniStampa::stampaNote},
    {"stampaInfluente", &OpzioniStampa::stampaInfluente},
    {"stampaEffluente", &OpzioniStampa::stampaEffluente},
    {"stampaDatiProgetto", &OpzioniStampa::stampaDatiProgetto},
    {"stampaVolumiEPA", &OpzioniStampa::stampaVolumiEPA},
    {"stampaVolumiVismara", &OpzioniStampa::stampaVolumiVismara},
    {"stampaRicircoliEPA", &OpzioniStampa::stampaRicircoliEPA},
    {"stampaRicircoliVismara", &OpzioniStampa::stampaRicircoliVismara},
    {"stampaParametriEPA", &OpzioniStampa::stampaParametriEPA},
    {"stampaParametriVismara", &OpzioniStampa::stampaParametriVismara},
    {"stampaVolumiBonomoBOD", &OpzioniStampa::stampaVolumiBonomoBOD},
    {"stampaVolumiMasotti", &OpzioniStampa::stampaVolumiMasotti},
    {"stampaParametriBonomoBOD", &OpzioniStampa::stampaParametriBonomoBOD},
    {"stampaParametriMasotti", &OpzioniStampa::stampaParametriMasotti},
    {"stampaSedimentatore", &OpzioniStampa::stampaSedimentatore},
    {"stampaVerifica", &OpzioniStampa::stampaVerifica},
};

// The sections of each method's results, and its scheme.
struct SezioniMetodo {
    MetodoVerifica metodo;
    SchemaImpianto schema;
    bool OpzioniStampa::*volumi;
    bool OpzioniStampa::*ricircoli;  // none in the carbon-only scheme
    bool OpzioniStampa::*parametri;
};
constexpr SezioniMetodo kSezioniMetodi[] = {
    {MetodoVerifica::bonomoND, SchemaImpianto::nd, &OpzioniStampa::stampaVolumiEPA, &OpzioniStampa::stampaRicircoliEPA,
     &OpzioniStampa::stampaParametriEPA},
    {MetodoVerifica::vismara, SchemaImpianto::nd, &OpzioniStampa::stampaVolumiVismara,
     &OpzioniStampa::stampaRicircoliVismara, &OpzioniStampa::stampaParametriVismara},
    {MetodoVerifica::bonomoBOD, SchemaImpianto::bod, &OpzioniStampa::stampaVolumiBonomoBOD, nullptr,
     &OpzioniStampa::stampaParametriBonomoBOD},
    {MetodoVerifica::masotti, SchemaImpianto::bod, &OpzioniStampa::stampaVolumiMasotti, nullptr,
     &OpzioniStampa::stampaParametriMasotti},
};

bool risultatiStampati(const OpzioniStampa& sez, const SezioniMetodo& m) {
    return sez.*m.volumi || (m.ricircoli != nullptr && sez.*m.ricircoli) || sez.*m.parametri;
}

// The methods of a scheme whose results the report prints.
std::vector<MetodoVerifica> metodiStampati(const OpzioniStampa& sez, SchemaImpianto schema) {
    std::vector<MetodoVerifica> r;
    for (const SezioniMetodo& m : kSezioniMetodi)
        if (m.schema == schema && risultatiStampati(sez, m)) r.push_back(m.metodo);
    return r;
}

// The schemes whose results the report prints.
std::vector<SchemaImpianto> schemiConRisultati(const OpzioniStampa& sez) {
    std::vector<SchemaImpianto> r;
    for (SchemaImpianto schema : {SchemaImpianto::nd, SchemaImpianto::bod})
        if (!metodiStampati(sez, schema).empty()) r.push_back(schema);
    return r;
}

// The schemes the design basis speaks of: those whose results the report
// prints; with only the basis chosen, the one on screen.
std::vector<SchemaImpianto> schemiStampati(const Stato& s, const OpzioniStampa& sez) {
    std::vector<SchemaImpianto> r = schemiConRisultati(sez);
    if (r.empty() && sez.stampaDatiProgetto)
        r.push_back(s.visibile(IdFinestra::frmProgBOD) ? SchemaImpianto::bod : SchemaImpianto::nd);
    return r;
}

const char* nomeSchema(SchemaImpianto schema) {
    return schema == SchemaImpianto::nd ? "Predenitrificazione e nitrificazione"
                                        : "Rimozione del solo substrato carbonioso";
}
// Asked for by name only: "all the sections" stays the report it always was.
constexpr bool OpzioniStampa::*kSoloSuRichiesta[] = {&OpzioniStampa::stampaSedimentatore,
                                                     &OpzioniStampa::stampaVerifica};

std::vector<StileParagrafo> stiliRelazione() {
    // Contact block: right-aligned, clear of the logo beside it.
    StileParagrafo contatti;
    contatti.id = kStileContatti;
    contatti.nome = "Contatti";
    contatti.rientroDestro = twipDaCm(3.6);
    contatti.allineamento = Allineamento::destra;

    StileParagrafo titolo = contatti;
    titolo.id = kStileTitolo;
    titolo.nome = "Titolo relazione";
    titolo.rientroDestro = 0;
    titolo.spazioPrima = twipDaPunti(12);
    titolo.spazioDopo = twipDaPunti(24);
    titolo.allineamento = Allineamento::centro;

    StileParagrafo corpo = contatti;
    corpo.id = kStileCorpo;
    corpo.nome = "Corpo relazione";
    corpo.rientroDestro = 0;
    corpo.interlinea = 360;
    corpo.allineamento = Allineamento::sinistra;

    StileParagrafo piede = contatti;
    piede.id = kStilePiePagina;
    piede.nome = "Piè di pagina relazione";
    piede.rientroDestro = 0;
    piede.allineamento = Allineamento::centro;
    return {contatti, titolo, corpo, piede};
}

// "Pagina 2 di 5" at the foot of every page, so that a reviewer can cite a
// page and see that none is missing.
Paragrafo numeriPagina() {
    const Carattere c{kCourierNew, 18};
    return Paragrafo{kStilePiePagina,
                     std::nullopt,
                     {{"Pagina ", c}, {"1", c, CampoPagina::pagina}, {" di ", c}, {"1", c, CampoPagina::pagine}},
                     c};
}

// Text with its line breaks (CR LF, CR or LF) as '\n', the model's line break.
std::string conInterruzioni(std::string_view t) {
    std::string r;
    for (size_t i = 0; i < t.size(); ++i) {
        if (t[i] == '\r') {
            if (i + 1 < t.size() && t[i + 1] == '\n') ++i;
            r += '\n';
        } else {
            r += t[i];
        }
    }
    return r;
}

// Types the report as one would at a cursor: the font and paragraph set-up
// in force apply to what is typed next; a paragraph mark ends the paragraph.
class Battitura {
public:
    explicit Battitura(Documento& d) : d_(d) {}

    void stile(const char* id) { stile_ = id; }
    void allinea(std::optional<Allineamento> a) { allineamento_ = a; }
    void carattere(const char* nome) { carattere_.nome = nome; }
    void dimensione(int punti) { carattere_.mezziPunti = 2 * punti; }

    void testo(std::string_view t, bool grassetto = false) {
        Carattere c = carattere_;
        c.grassetto = grassetto;
        segmenti_.push_back({conInterruzioni(t), c});
    }
    void paragrafo() {
        d_.blocchi.emplace_back(Paragrafo{stile_, allineamento_, std::move(segmenti_), carattere_});
        segmenti_.clear();
    }
    // A section's heading at 14 pt, never left alone at the foot of a page;
    // what follows it is at 10 pt.
    void titoloSezione(const char* titolo) {
        dimensione(14);
        testo(titolo);
        paragrafo();
        std::get<Paragrafo>(d_.blocchi.back()).conSuccessivo = true;
        dimensione(10);
    }
    // "Label: " in normal weight, the value in bold, paragraph mark.
    void voce(const std::string& etichetta, const std::string& valore) {
        testo(etichetta);
        testo(valore, true);
        paragrafo();
    }
    // A scheme's or a method's name in bold, kept with what it heads.
    void sottotitolo(const std::string& titolo) {
        testo(titolo, true);
        paragrafo();
        std::get<Paragrafo>(d_.blocchi.back()).conSuccessivo = true;
    }
    // A table at the cursor: its cells take the paragraph set-up and font in
    // force (a monospaced one); columns of the given widths, widened where a
    // word would not fit and narrowed where there is room.
    void tabella(const std::vector<std::vector<std::string>>& celle, int larghezzaColonna, int margineCella) {
        tabella(celle, std::vector<int>(celle.front().size(), larghezzaColonna), margineCella);
    }
    void tabella(const std::vector<std::vector<std::string>>& celle, const std::vector<int>& larghezze,
                 int margineCella) {
        Tabella t;
        t.larghezze = larghezzeSenzaParoleSpezzate(celle, larghezze, margineCella, carattere_.mezziPunti);
        t.margineCella = margineCella;
        for (const auto& riga : celle) {
            auto& r = t.righe.emplace_back();
            for (const auto& cella : riga)
                r.push_back(Paragrafo{stile_, allineamento_, {{cella, carattere_}}, carattere_});
        }
        d_.blocchi.emplace_back(std::move(t));
    }

private:
    Documento& d_;
    std::string stile_;
    std::optional<Allineamento> allineamento_;
    Carattere carattere_;
    std::vector<Segmento> segmenti_;
};

// The logo's place at the top right, beside the contact block.
constexpr int64_t kLarghezzaLogo = emuDaPunti(98.35), kAltezzaLogo = emuDaPunti(78.8);
constexpr int64_t kColonnaLogo = emuDaCm(13.5);

Immagine immagineLogo(Logo l, const char* nomeFile) {
    Immagine im;
    im.nome = "Logo";
    im.nomeFile = nomeFile;
    im.dati = std::move(l.dati);
    im.pixelLarghezza = l.larghezza;
    im.pixelAltezza = l.altezza;
    im.larghezza = kLarghezzaLogo;
    im.altezza = kAltezzaLogo;
    im.daColonna = kColonnaLogo;
    im.daMargine = 0;
    im.distanzaSinistra = im.distanzaDestra = emuDaCm(0.32);
    im.bordo = emuDaPunti(0.75);
    return im;
}

std::optional<Immagine> logo(const Stato& s) {
    std::string motivo;
    std::optional<Logo> l = leggiLogo((fs::path(s.cartellaProgramma) / kFileLogo).string(), motivo);
    if (!l || l->estensione != "png") return std::nullopt;
    return immagineLogo(std::move(*l), kFileLogo);
}

// The firm's own logo, whatever its proportions: as large as the program's
// box allows, against its right edge. Nothing, and why in `motivo`, when it
// cannot be read.
std::optional<Immagine> logoDitta(const std::string& percorso, std::string& motivo) {
    std::optional<Logo> l = leggiLogo(percorso, motivo);
    if (!l) return std::nullopt;
    const double scala =
        std::min(static_cast<double>(kLarghezzaLogo) / l->larghezza, static_cast<double>(kAltezzaLogo) / l->altezza);
    const bool png = l->estensione == "png";
    Immagine im = immagineLogo(std::move(*l), png ? "logo.png" : "logo.jpeg");
    im.larghezza = std::max<int64_t>(1, std::llround(im.pixelLarghezza * scala));
    im.altezza = std::max<int64_t>(1, std::llround(im.pixelAltezza * scala));
    im.daColonna = kColonnaLogo + (kLarghezzaLogo - im.larghezza);
    return im;
}

// What to tell the user of the logo at `percorso` left out of the report for `motivo`.
std::string testoAvvisoLogo(const std::string& percorso, const std::string& motivo) {
    return "Il logo \"" + citazionePercorso(percorso) + "\" non è stato inserito nella relazione: " + motivo + ".";
}

// The lines of the contact block: the firm's name first, larger.
std::vector<std::string> righeContatti(const Intestazione& i) {
    if (i.vuota()) return {std::begin(kContatti), std::end(kContatti)};
    std::vector<std::string> righe;
    if (!i.ditta.empty()) righe.push_back(i.ditta);
    std::string_view indirizzo = i.indirizzo;
    while (!indirizzo.empty()) {
        const size_t a = indirizzo.find('\n');
        std::string riga(indirizzo.substr(0, a));
        if (!riga.empty() && riga.back() == '\r') riga.pop_back();
        if (!riga.empty()) righe.push_back(riga);
        indirizzo = a == std::string_view::npos ? std::string_view{} : indirizzo.substr(a + 1);
    }
    if (!i.telefono.empty()) righe.push_back("Tel. " + i.telefono);
    if (!i.email.empty()) righe.push_back("E-mail: " + i.email);
    return righe;
}

void volumi(Battitura& b, Stato& s, const OpzioniStampa& sez, const char* titolo, const Volume (&righe)[2]) {
    b.titoloSezione(titolo);
    for (const Volume& r : righe)
        if (sez.*r.bandiera) b.voce(r.etichetta, s.fmt(s.v.*r.valore, "##0.0"));
    b.paragrafo();
}

void datiCampi(Battitura& b, Stato& s, const char* titolo, const Riga (&righe)[5]) {
    b.titoloSezione(titolo);
    for (const Riga& r : righe) b.voce(r.etichetta, s.testo(ND, r.campo));
    b.paragrafo();
}

// Before the figures, what makes a printed design not a sound one: a
// recalculation that stopped early, results out of their method's range.
void avvertenzeRisultati(Battitura& b, Stato& s, const OpzioniStampa& sez) {
    const struct {
        IdFinestra schema;
        const char* nome;
        bool stampato;
    } schemi[] = {
        {ND, "Predenitrificazione e nitrificazione: ", !metodiStampati(sez, SchemaImpianto::nd).empty()},
        {IdFinestra::frmProgBOD, "Rimozione del solo substrato carbonioso: ",
         !metodiStampati(sez, SchemaImpianto::bod).empty()},
    };
    bool scritto = false;
    for (const auto& schema : schemi) {
        if (!schema.stampato) continue;
        for (const std::string& frase : {testoInterruzione(s, schema.schema), testoFuoriCampo(s, schema.schema)}) {
            if (frase.empty()) continue;
            if (!scritto) b.dimensione(10);
            b.testo(schema.nome + frase + ".");
            b.paragrafo();
            scritto = true;
        }
    }
    if (!scritto) return;
    b.dimensione(12);
    b.paragrafo();
}

// A line of the design basis or of the results: "label: value", or a
// constant as its window names it, "symbol = value unit – description".
void voceRelazione(Battitura& b, const VoceRelazione& v) {
    if (!v.costante) {
        b.voce(v.etichetta + ": ", v.valore);
        return;
    }
    b.testo(v.etichetta + " = ");
    b.testo(v.valore, true);
    std::string resto;
    if (!v.unita.empty()) resto += " " + v.unita;
    if (!v.descrizione.empty()) resto += " – " + v.descrizione;
    if (!resto.empty()) b.testo(resto);
    b.paragrafo();
}

// Where the design comes from, as the file stands or as it does not.
std::string fileProgetto(const Stato& s) {
    if (s.fileCorrente.empty()) return "nessuno (progetto non salvato)";
    return s.fileCorrente + (s.modificato ? " (con modifiche non salvate)" : "");
}

// Everything a reviewer needs to type the design again and find its
// results: each printed scheme's inputs and each printed method's choices
// and constants, with the program and the file they come from.
void datiProgetto(Battitura& b, Stato& s, const OpzioniStampa& sez) {
    b.titoloSezione("Dati di progetto");
    b.voce("Programma: ", "Depuris " DEPURIS_VERSIONE);
    b.voce("File del progetto: ", fileProgetto(s));
    for (SchemaImpianto schema : schemiStampati(s, sez)) {
        std::vector<MetodoVerifica> metodi = metodiStampati(sez, schema);
        if (metodi.empty()) {
            const auto entrambi = metodiVerifica(schema);
            metodi.assign(entrambi.begin(), entrambi.end());
        }
        b.paragrafo();
        b.sottotitolo(nomeSchema(schema));
        for (const GruppoRelazione& g : baseProgetto(s, schema, metodi)) {
            if (!g.titolo.empty()) {
                b.paragrafo();
                b.sottotitolo(g.titolo);
            }
            for (const VoceRelazione& v : g.voci) voceRelazione(b, v);
        }
    }
    b.paragrafo();
}

// "Stampa parametri d'impianto": every result of each chosen method of a
// scheme, under the name of the tab of the print options it is chosen on.
void parametriImpianto(Battitura& b, Stato& s, const OpzioniStampa& sez, SchemaImpianto schema) {
    std::vector<MetodoVerifica> metodi;
    for (const SezioniMetodo& m : kSezioniMetodi)
        if (m.schema == schema && sez.*m.parametri) metodi.push_back(m.metodo);
    if (metodi.empty()) return;
    b.titoloSezione(schema == SchemaImpianto::nd ? "Parametri d'impianto: rimozione dell'azoto"
                                                 : "Parametri d'impianto: rimozione del solo BOD");
    for (size_t i = 0; i < metodi.size(); ++i) {
        if (i > 0) b.paragrafo();
        b.sottotitolo(nomeMetodo(metodi[i]));
        for (const VoceRelazione& v : risultatiMetodo(s, metodi[i])) voceRelazione(b, v);
    }
    b.paragrafo();
}

// The warnings of each scheme whose results the report prints, as its
// boxes hold them now: a design is printed with what the program says
// against it.
void avvisiSchemi(Battitura& b, Stato& s, const OpzioniStampa& sez) {
    const std::vector<SchemaImpianto> schemi = schemiConRisultati(sez);
    if (schemi.empty()) return;
    b.titoloSezione("Avvisi in vigore");
    for (size_t i = 0; i < schemi.size(); ++i) {
        if (i > 0) b.paragrafo();
        b.sottotitolo(nomeSchema(schemi[i]));
        bool nessuno = true;
        for (const AvvisiRelazione& a : avvisiInVigore(s, schemi[i])) {
            for (const std::string& m : a.messaggi) {
                b.testo(a.fonte + ": " + m);
                b.paragrafo();
                nessuno = false;
            }
        }
        if (nessuno) {
            b.testo("Nessun avviso.");
            b.paragrafo();
        }
    }
    b.paragrafo();
}

}  // namespace

namespace {

// A verdict in a table's cell: "15 %" never split between two lines.
std::string esitoInCella(EsitoConfronto e) {
    std::string t = testoEsito(e);
    if (const size_t p = t.rfind(" %"); p != std::string::npos) t.replace(p, 1, "\u00A0");
    return t;
}

// The secondary clarifier of both schemes: its inputs, then each method's
// results side by side (the governing rule and the state point among them)
// and its warnings.
void sedimentatore(Battitura& b, Stato& s) {
    const IngressiProgetto p = ingressiSedimentatoreProgetto(s.blocco);
    const IngressiSedimentatore& in = p.ingressi;
    b.titoloSezione("Sedimentazione finale: dati");
    for (const VoceSedimentatore& v : vociSedimentatore()) {
        // Only the dimensions of the shape chosen.
        const std::string_view chiave = v.chiave;
        const bool circolare = in.forma == FormaSedimentatore::circolare;
        if (circolare ? chiave == "larghezza" || chiave == "lunghezza" : chiave == "diametro") continue;
        std::string valore = s.testoPred(v.leggi(in));
        if (*v.unita) valore.append(" ").append(v.unita);
        b.voce(std::string(v.didascalia) + ": ", valore);
    }
    b.voce("Forma delle vasche: ", in.forma == FormaSedimentatore::circolare ? "circolare" : "rettangolare");
    for (const std::string& a : p.avvisi) {
        b.testo(a);
        b.paragrafo();
    }
    b.paragrafo();
    const std::pair<SchemaImpianto, const char*> schemi[] = {
        {SchemaImpianto::nd, "Sedimentazione finale: predenitrificazione e nitrificazione"},
        {SchemaImpianto::bod, "Sedimentazione finale: rimozione del solo substrato carbonioso"}};
    for (const auto& [schema, titolo] : schemi) {
        b.titoloSezione(titolo);
        const std::array<SedimentatoreMetodo, 2> metodi = sedimentatoreSchema(s, schema, in);
        std::vector<std::vector<std::string>> celle{{"Grandezza", nomeMetodo(metodi[0].metodo), nomeMetodo(metodi[1].metodo)}};
        for (const RigaSedimentatore& r : righeSedimentatore(metodi, in, s.reg))
            celle.push_back({didascaliaConUnita(r.grandezza, r.unita), r.valori[0].empty() ? "-" : r.valori[0],
                             r.valori[1].empty() ? "-" : r.valori[1]});
        // Three columns over the width of the check's four, the quantities' the widest.
        b.tabella(celle, {twipDaCm(9.0), twipDaCm(3.9), twipDaCm(3.9)}, twipDaCm(0.1));
        b.paragrafo();
        for (const SedimentatoreMetodo& m : metodi) {
            if (!m.errore.empty()) {
                b.testo(std::string(nomeMetodo(m.metodo)) + ": " + m.errore + ".");
                b.paragrafo();
            }
            for (const std::string& a : avvisiSedimentatore(m, s.reg)) {
                b.testo(std::string(nomeMetodo(m.metodo)) + ": " + a + ".");
                b.paragrafo();
            }
        }
    }
    b.testo("Velocità di sedimentazione di Vesilind dallo SVI secondo Daigger (1995); limiti dei carichi da Metcalf & "
            "Eddy, Wastewater Engineering, 5ª ed., tabella 8-34, salvo diversa indicazione del progetto.");
    b.paragrafo();
    // A blank line before the next section, as after every other.
    b.paragrafo();
}

// The check by simulation of both schemes, each method's rows in a table
// and its proposal by simulation beside the method, and the characterisation
// it used, so that it can be run again.
void verifica(Battitura& b, Stato& s) {
    const OpzioniVerifica o = opzioniVerificaProgetto(s).opzioni;
    const std::string sep = s.reg.decimale == "," ? "," : ".";
    const std::pair<SchemaImpianto, const char*> schemi[] = {
        {SchemaImpianto::nd, "Verifica con simulazione: predenitrificazione e nitrificazione"},
        {SchemaImpianto::bod, "Verifica con simulazione: rimozione del solo substrato carbonioso"}};
    for (const auto& [schema, titolo] : schemi) {
        b.titoloSezione(titolo);
        RisultatoVerifica r;
        try {
            r = eseguiVerifica(datiProgettoVerifica(s, schema), o);
        } catch (const ErroreVerifica& e) {
            b.testo(std::string("Verifica non eseguita: ") + e.what());
            b.paragrafo();
            continue;
        }
        const auto proposte = proponi(r);
        for (size_t i = 0; i < r.metodi.size(); ++i) {
            const VerificaMetodo& m = r.metodi[i];
            b.sottotitolo(nomeMetodo(m.metodo));
            if (!m.risultato) {
                b.testo(m.errore);
                b.paragrafo();
                continue;
            }
            std::vector<std::vector<std::string>> celle{{"Grandezza", "Progetto", "Simulato", "Esito"}};
            for (const RigaConfronto& c : m.confronto)
                celle.push_back({c.grandezza + " (" + c.unita + ")",
                                 c.progetto ? numeroVerifica(*c.progetto, sep) : std::string("-"),
                                 numeroVerifica(c.simulato, sep), esitoInCella(c.esito)});
            // The quantities' names take the room the short figures leave.
            b.tabella(celle, {twipDaCm(8.1), twipDaCm(2.0), twipDaCm(2.0), twipDaCm(4.7)}, twipDaCm(0.1));
            b.paragrafo();
            for (const std::string& causa : causeVerifica(m, sep)) {
                b.testo(causa);
                b.paragrafo();
            }
            if (!proposte[i]) continue;
            const PropostaMetodo& p = *proposte[i];
            b.sottotitolo("Proposta per simulazione");
            if (!p.possibile) {
                b.testo(p.motivo.testo(sep) + ".");
                b.paragrafo();
                continue;
            }
            b.testo(p.frase.testo(sep) + ".");
            b.paragrafo();
            std::vector<std::vector<std::string>> righe{{"Grandezza", "Metodo", "Proposta", "Rapporto", "Esito"}};
            for (const RigaProposta& x : righeProposta(m, p))
                righe.push_back({x.grandezza + " (" + x.unita + ")", x.metodo ? numeroVerifica(*x.metodo, sep) : "-",
                                 numeroVerifica(x.proposta, sep), x.rapporto ? testoRapporto(*x.rapporto, sep) : "",
                                 esitoInCella(x.esito)});
            b.tabella(righe, {twipDaCm(8.0), twipDaCm(1.8), twipDaCm(2.0), twipDaCm(2.0), twipDaCm(3.0)},
                      twipDaCm(0.1));
            b.paragrafo();
        }
        b.testo(testoImposti(r));
        b.paragrafo();
        for (const Frase& n : r.note) {
            b.testo(n.testo(sep) + ".");
            b.paragrafo();
        }
    }
    b.titoloSezione("Caratterizzazione dell'influente usata nella verifica");
    for (const VoceCaratterizzazione& v : vociCaratterizzazione()) {
        std::string valore = testoCaratterizzazione(o.caratterizzazione.*v.valore, s.reg);
        if (*v.unita) valore.append(" ").append(v.unita);
        b.voce(std::string(v.didascalia) + ": ", valore);
    }
    b.voce("Vasche aerate in serie: ", std::to_string(o.aerobiche));
    b.voce("Ossigeno disciolto nelle vasche del solo carbonio (mg/l): ", s.testoPred(o.odCarbonio));
    b.voce("Margine della proposta su ciascun limite: ", s.testoPred(o.margine * 100) + " %");
    b.voce("Proposta dimensionata sul giorno peggiore della settimana: ", o.propostaSettimana ? "sì" : "no");
    b.paragrafo();
}

}  // namespace

Documento creaRelazione(Stato& s, const OpzioniStampa& sez, const Intestazione& intestazione,
                        std::optional<std::string>* avviso) {
    Documento d;
    Pagina& p = d.pagina;
    p.larghezza = twipDaCm(21);
    p.altezza = twipDaCm(29.7);
    p.margineSopra = p.margineSotto = p.margineSinistro = p.margineDestro = twipDaCm(2);
    p.rilegatura = 0;
    p.intestazione = p.piePagina = twipDaCm(1.25);
    d.stili = stiliRelazione();
    d.piePagina = numeriPagina();
    std::string motivoLogo;
    d.immagine = intestazione.vuota()        ? logo(s)
                 : intestazione.logo.empty() ? std::nullopt
                                             : logoDitta(intestazione.logo, motivoLogo);
    if (avviso != nullptr)
        *avviso = intestazione.logo.empty() || d.immagine
                      ? std::nullopt
                      : std::optional(testoAvvisoLogo(intestazione.logo, motivoLogo));

    Battitura b(d);
    b.stile(kStileContatti);
    b.carattere("Jester");
    // Only a firm's name heads the block at the larger size.
    b.dimensione(intestazione.vuota() || !intestazione.ditta.empty() ? 16 : 10);
    for (const std::string& riga : righeContatti(intestazione)) {
        b.testo(riga);
        b.paragrafo();
        b.dimensione(10);
    }

    b.stile(kStileTitolo);
    b.carattere(kCourierNew);
    b.dimensione(22);
    b.testo("Risultati progettazione da Depuris");
    b.paragrafo();

    b.stile(kStileCorpo);
    b.dimensione(12);
    b.voce("Impianto: ", s.testo(ND, "Text32"));
    b.voce("Data elaborazione: ", s.testo(ND, "Text23"));
    b.paragrafo();
    avvertenzeRisultati(b, s, sez);

    if (sez.stampaNote && !s.noteAggiuntive.empty()) {
        b.dimensione(8);
        b.testo(s.noteAggiuntive);
        b.dimensione(12);
        b.paragrafo();
        b.paragrafo();
    }
    if (sez.stampaInfluente) datiCampi(b, s, "Parametri dell'influente", kInfluente);
    if (sez.stampaEffluente) datiCampi(b, s, "Parametri all'effluente", kEffluente);
    if (sez.stampaDatiProgetto) datiProgetto(b, s, sez);
    if (sez.stampaVolumiEPA || sez.stampaVolumiVismara) {
        volumi(b, s, sez, "Volumi richiesti per la predenitrificazione", kDenitrificazione);
        volumi(b, s, sez, "Volumi richiesti per la nitrificazione", kNitrificazione);
    }
    if (sez.stampaRicircoliEPA || sez.stampaRicircoliVismara) {
        b.titoloSezione("Ricircoli richiesti");
        b.allinea(Allineamento::centro);
        std::vector<std::vector<std::string>> celle{
            {std::begin(kIntestazioniRicircoli), std::end(kIntestazioniRicircoli)}};
        for (const Ricircolo& r : kRicircoli) {
            if (!(sez.*r.bandiera)) continue;
            auto& riga = celle.emplace_back();
            riga.push_back(r.modello);
            riga.push_back(s.v.*r.controlloBOD ? "Concentrazione di BOD5 all'ingresso minore di " +
                                                     s.testoPred(s.v.*r.BODfisso) + " mg/l"
                                               : "Abbattimento dei nitrati");
            for (auto portata : r.portate) riga.push_back(s.fmt(s.v.*portata, "##0.0"));
        }
        // Every cell in the font in force (Courier New 10 pt), six columns of
        // 2.8 cm to begin with; narrow cell margins leave room for the words.
        b.tabella(celle, twipDaCm(2.8), twipDaCm(0.1));
        b.allinea(std::nullopt);
        b.paragrafo();
    }
    parametriImpianto(b, s, sez, SchemaImpianto::nd);
    if (sez.stampaVolumiBonomoBOD || sez.stampaVolumiMasotti)
        volumi(b, s, sez, "Volumi richiesti per l'ossidazione del BOD", kOssidazioneBOD);
    parametriImpianto(b, s, sez, SchemaImpianto::bod);
    // The secondary clarifier, a result of the plant as a whole, after both
    // schemes' own and before the warnings of their windows.
    if (sez.stampaSedimentatore) sedimentatore(b, s);
    avvisiSchemi(b, s, sez);
    if (sez.stampaVerifica) verifica(b, s);
    return d;
}

std::string nomeFileRelazione(std::string_view impianto) {
    std::string nome;
    for (size_t i = 0; i < impianto.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(impianto[i]);
        // Characters some file system refuses, and controls, become '_'.
        const bool vietato = c < 0x20 || c == 0x7F ||
                             std::string_view("<>:\"/\\|?*").find(static_cast<char>(c)) != std::string_view::npos;
        nome += vietato ? '_' : static_cast<char>(c);
    }
    // No leading or trailing blanks and dots: hidden on some systems, dropped on others.
    const auto bordo = [](char c) { return c == ' ' || c == '.'; };
    while (!nome.empty() && bordo(nome.back())) nome.pop_back();
    size_t inizio = 0;
    while (inizio < nome.size() && bordo(nome[inizio])) ++inizio;
    nome.erase(0, inizio);
    // A long name is cut at a character boundary, room left for " (n).docx".
    constexpr size_t kMassimo = 120;
    if (nome.size() > kMassimo) {
        size_t taglio = kMassimo;
        while (taglio > 0 && (static_cast<unsigned char>(nome[taglio]) & 0xC0u) == 0x80u) --taglio;
        nome.resize(taglio);
        while (!nome.empty() && bordo(nome.back())) nome.pop_back();
    }
    if (nome.empty()) return "Relazione";
    // Device names that one system keeps for itself, whatever the extension.
    std::string radice = nome.substr(0, nome.find('.'));
    for (char& c : radice) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    static const std::string_view kRiservati[] = {"CON",  "PRN",  "AUX",  "NUL",  "COM1", "COM2", "COM3", "COM4",
                                                  "COM5", "COM6", "COM7", "COM8", "COM9", "LPT1", "LPT2", "LPT3",
                                                  "LPT4", "LPT5", "LPT6", "LPT7", "LPT8", "LPT9"};
    for (std::string_view r : kRiservati)
        if (radice == r) return "Relazione " + nome;
    return nome;
}

namespace {

// Whether a word processor holds the file open: it leaves a lock file beside
// it (".~lock.NAME#" for one, "~$NAME" or "~$" and the name without its first
// two characters for another). An open copy is not replaced: the word
// processor would go on showing the old report as if it were the new one.
bool copiaAperta(const fs::path& file) {
    const std::string nome = file.filename().string();
    const fs::path cartella = file.parent_path();
    std::error_code ec;
    for (const std::string& segno :
         {".~lock." + nome + "#", "~$" + nome, "~$" + nome.substr(std::min<size_t>(2, nome.size()))})
        if (fs::exists(cartella / segno, ec)) return true;
    return false;
}

// "Impianto.docx", "Impianto (2).docx", ...: the copies of one design.
std::string nomeCopia(const std::string& base, int n) {
    return n == 1 ? base + ".docx" : base + " (" + std::to_string(n) + ").docx";
}
bool eCopiaDi(const std::string& nome, const std::string& base) {
    if (nome == base + ".docx") return true;
    const std::string testa = base + " (", coda = ").docx";
    if (nome.size() <= testa.size() + coda.size() || !nome.starts_with(testa) || !nome.ends_with(coda)) return false;
    const std::string_view numero =
        std::string_view(nome).substr(testa.size(), nome.size() - testa.size() - coda.size());
    return std::all_of(numero.begin(), numero.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// The report of the state's sections in a format, with both schemes as it
// prints them: the one not on screen may never have been designed since the
// start. What to tell the user of the letterhead's logo goes in `avviso`.
std::string pacchettoRelazione(Stato& s, const Intestazione& intestazione, std::optional<std::string>& avviso,
                               FormatoRelazione formato = FormatoRelazione::docx) {
    aggiornaSchemi(s);
    return fileRelazione(creaRelazione(s, s.stampa, intestazione, &avviso), formato, s.cartellaProgramma);
}

// A failure to compose the report names no file: it is the one being written.
void avvisaNonScritta(Stato& s, const ErroreFile& e, const std::string& percorso = {}) {
    s.piattaforma.messaggio(
        "Impossibile scrivere la relazione \"" + (e.percorso.empty() ? percorso : e.percorso) + "\": " + e.motivo + ".",
        "Depuris", IconaMessaggio::nessuna);
}

void avvisaLogo(Stato& s, const std::optional<std::string>& avviso) {
    if (avviso) s.piattaforma.messaggio(*avviso, "Depuris", IconaMessaggio::nessuna);
}

// A report with no section would hold the letterhead alone: it is not
// written, and the user is told why.
bool rifiutaSenzaSezioni(Stato& s) {
    if (!nessunaSezione(s.stampa)) return false;
    s.piattaforma.messaggio(std::string(kNessunaSezione) + " " + kSceltaSezioni, "Depuris", IconaMessaggio::nessuna);
    return true;
}

}  // namespace

DatiFormato datiFormato(FormatoRelazione f) {
    if (f == FormatoRelazione::pdf) return {"Documento PDF (*.pdf)|*.pdf", "pdf"};
    return {"Documento Word (*.docx)|*.docx", "docx"};
}

std::optional<std::string> avvisoLogo(const Intestazione& i) {
    if (i.logo.empty()) return std::nullopt;
    std::string motivo;
    if (leggiLogo(i.logo, motivo)) return std::nullopt;
    return testoAvvisoLogo(i.logo, motivo);
}

std::optional<std::string> stampaRelazioneIn(Stato& s, const std::string& cartella) {
    if (rifiutaSenzaSezioni(s)) return std::nullopt;
    const std::string base = nomeFileRelazione(s.testo(ND, "Text32"));
    const Intestazione intestazione = intestazioneUtente(s);
    std::string percorso;
    std::optional<std::string> avviso;
    try {
        const std::string pacchetto = pacchettoRelazione(s, intestazione, avviso);
        // One copy per design, replaced at every print; another name only
        // while a word processor holds the copy open.
        int n = 1;
        while (copiaAperta(fs::path(cartella) / nomeCopia(base, n))) {
            if (++n > 1000) throw ErroreFile(cartella, "troppe relazioni aperte con lo stesso nome");
        }
        percorso = (fs::path(cartella) / nomeCopia(base, n)).string();
        sostituisciFile(percorso, pacchetto);
        // Earlier copies of the design no longer open go.
        std::error_code ec;
        for (fs::directory_iterator voce(cartella, ec), fine; !ec && voce != fine; voce.increment(ec)) {
            const fs::path& p = voce->path();
            std::error_code ignora;
            if (p != fs::path(percorso) && eCopiaDi(p.filename().string(), base) && !copiaAperta(p))
                fs::remove(p, ignora);
        }
    } catch (const ErroreFile& e) {
        avvisaNonScritta(s, e);
        return std::nullopt;
    }
    avvisaLogo(s, avviso);
    if (!s.piattaforma.apriDocumento(percorso))
        s.piattaforma.messaggio(
            "Nessun programma ha potuto aprire la relazione.\nIl documento è stato salvato in:\n" + percorso, "Depuris",
            IconaMessaggio::nessuna);
    return percorso;
}

std::string cartellaCopieRelazione(const std::string& temporanea) {
    // The user's own folder: in a temporary folder shared with others, a
    // name given in advance could be someone else's file or link.
    const fs::path cartella = fs::path(temporanea) / ("depuris-relazioni-" + std::to_string(::getuid()));
    if (::mkdir(cartella.c_str(), 0700) != 0 && errno != EEXIST)
        throw ErroreFile(cartella.string(), motivoDaErrno(errno));
    struct stat st {};
    if (::lstat(cartella.c_str(), &st) != 0) throw ErroreFile(cartella.string(), motivoDaErrno(errno));
    if (!S_ISDIR(st.st_mode) || st.st_uid != ::getuid())
        throw ErroreFile(cartella.string(), "la cartella non appartiene all'utente");
    if ((st.st_mode & 077) != 0 && ::chmod(cartella.c_str(), 0700) != 0)
        throw ErroreFile(cartella.string(), motivoDaErrno(errno));
    return cartella.string();
}

std::optional<std::string> stampaRelazione(Stato& s) {
    if (rifiutaSenzaSezioni(s)) return std::nullopt;
    std::error_code ec;
    const fs::path temporanea = fs::temp_directory_path(ec);
    if (ec) {
        s.piattaforma.messaggio("Impossibile scrivere la relazione: la cartella dei file temporanei non è disponibile.",
                                "Depuris", IconaMessaggio::nessuna);
        return std::nullopt;
    }
    std::string cartella;
    try {
        cartella = cartellaCopieRelazione(temporanea.string());
    } catch (const ErroreFile& e) {
        avvisaNonScritta(s, e);
        return std::nullopt;
    }
    return stampaRelazioneIn(s, cartella);
}

FormatoRelazione formatoDaNome(std::string_view percorso) {
    if (percorso.size() < 4) return FormatoRelazione::docx;
    std::string coda(percorso.substr(percorso.size() - 4));
    for (char& c : coda) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return coda == ".pdf" ? FormatoRelazione::pdf : FormatoRelazione::docx;
}

std::string fileRelazione(const Documento& d, FormatoRelazione formato, const std::string& cartellaProgramma) {
    return formato == FormatoRelazione::pdf ? documentoPdfDalModulo(d, cartellaProgramma) : pacchettoDocx(d);
}

bool salvaRelazioneIn(Stato& s, const std::string& percorso, FormatoRelazione formato) {
    if (rifiutaSenzaSezioni(s)) return false;
    const Intestazione intestazione = intestazioneUtente(s);
    std::optional<std::string> avviso;
    try {
        std::error_code ec;
        if (fs::is_directory(percorso, ec)) throw ErroreFile(percorso, "è una cartella");
        sostituisciFile(percorso, pacchettoRelazione(s, intestazione, avviso, formato));
    } catch (const ErroreFile& e) {
        avvisaNonScritta(s, e, percorso);
        return false;
    }
    avvisaLogo(s, avviso);
    return true;
}

namespace {
// The flags of a comma-separated list of their names (blanks around a name
// and empty names let be). A name that is no section's is returned in
// `sconosciuto` and gives nothing; without it, it is passed over.
std::optional<OpzioniStampa> leggiElenco(std::string_view elenco, std::string* sconosciuto) {
    OpzioniStampa o;
    while (!elenco.empty()) {
        const size_t virgola = elenco.find(',');
        std::string_view nome = elenco.substr(0, virgola);
        elenco = virgola == std::string_view::npos ? std::string_view{} : elenco.substr(virgola + 1);
        while (!nome.empty() && nome.front() == ' ') nome.remove_prefix(1);
        while (!nome.empty() && nome.back() == ' ') nome.remove_suffix(1);
        if (nome.empty()) continue;
        const NomeSezione* trovato = nullptr;
        for (const NomeSezione& n : kNomiSezioni)
            if (nome == n.nome) trovato = &n;
        if (trovato != nullptr) {
            o.*trovato->bandiera = true;
        } else if (sconosciuto != nullptr) {
            *sconosciuto = std::string(nome);
            return std::nullopt;
        }
    }
    return o;
}

// The names of the sections whose flag `scelta` takes, comma-separated, in the report's order.
template <typename Scelta>
std::string elencoNomi(Scelta scelta) {
    std::string r;
    for (const NomeSezione& n : kNomiSezioni)
        if (scelta(n.bandiera)) r += (r.empty() ? "" : ",") + std::string(n.nome);
    return r;
}
}  // namespace

std::optional<OpzioniStampa> sezioniDaElenco(std::string_view elenco, std::string& sconosciuto) {
    return leggiElenco(elenco, &sconosciuto);
}

bool soloSuRichiesta(bool OpzioniStampa::*bandiera) {
    return std::find(std::begin(kSoloSuRichiesta), std::end(kSoloSuRichiesta), bandiera) != std::end(kSoloSuRichiesta);
}

OpzioniStampa tutteLeSezioni() {
    OpzioniStampa o;
    for (const NomeSezione& n : kNomiSezioni) o.*n.bandiera = !soloSuRichiesta(n.bandiera);
    return o;
}

std::string nomiSezioni() {
    return elencoNomi([](bool OpzioniStampa::*) { return true; });
}

bool nessunaSezione(const OpzioniStampa& o) { return o == OpzioniStampa{}; }

OpzioniStampa sezioniPredefinite(SchemaImpianto schema) {
    OpzioniStampa o;
    o.stampaNote = o.stampaInfluente = o.stampaEffluente = o.stampaDatiProgetto = true;
    for (const SezioniMetodo& m : kSezioniMetodi) {
        if (m.schema != schema) continue;
        o.*m.volumi = o.*m.parametri = true;
        if (m.ricircoli != nullptr) o.*m.ricircoli = true;
    }
    return o;
}

namespace {
// The user's choice as the names --sezioni takes, so that a later version
// that adds sections still reads it.
constexpr const char* kChiaveSezioni = "stampa/sezioni";
}  // namespace

std::optional<OpzioniStampa> opzioniStampaUtente(const Stato& s) {
    const std::optional<std::string> t = s.piattaforma.impostazione(kChiaveSezioni);
    if (!t) return std::nullopt;
    // A name this version does not know is one it does not print.
    return leggiElenco(*t, nullptr);
}

void salvaOpzioniStampaUtente(Stato& s, const OpzioniStampa& o) {
    s.piattaforma.salvaImpostazione(kChiaveSezioni, elencoNomi([&o](bool OpzioniStampa::*b) { return o.*b; }));
}

std::string nomiSezioniSuRichiesta() { return elencoNomi(soloSuRichiesta); }

}  // namespace depuris
