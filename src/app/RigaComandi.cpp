#include "app/RigaComandi.h"

#include <unistd.h>

#include <CLI/CLI.hpp>
#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <nlohmann/json.hpp>

#include "app/PiattaformaTerminale.h"
#include "app/RigaComune.h"
#include "app/RigaSimula.h"
#include "app/RigaStudio.h"
#include "app/RigaVerifica.h"
#include "simulation/Citazione.h"
#include "project/Disco.h"
#include "recalculation/ProgDepuris.h"
#include "core/Separatore.h"
#include "studies/SedimentatoreProgetto.h"
#include "windows/frmSedimentatore.h"
#include "windows/ManeggiaFiles.h"
#include "report/Docx.h"
#include "report/Stampe.h"

namespace depuris {

namespace {

struct Sezione {
    IdFinestra finestra;
    const char* titolo;
    std::vector<const char*> campi;
};

// Results in the order the windows show them.
const std::vector<Sezione> kSezioniND = {
    {IdFinestra::frmProgND,
     "Bonomo (EPA)",
     {"Text24", "Text25", "Text26", "Text29", "Text27", "Text28", "Text19", "Text5"}},
    {IdFinestra::frmProgND,
     "Vismara (1998)",
     {"VdVis", "VnVis", "thetaNVis", "ThetaTotVis", "EtaTotNVis", "EtaTotDenVis", "QrTotVis"}},
};
const std::vector<Sezione> kSezioniBOD = {
    {IdFinestra::frmProgBOD,
     "Bonomo",
     {"VossB", "TempoBonBOD", "CfBODB", "CsBODB", "fangBODB", "QfangBODB", "ThetaBODB", "QrBODB", "O2BODB"}},
    {IdFinestra::frmProgBOD, "Masotti", {"VossMas", "tMas", "FvMas", "Text11", "Text10", "Text13", "QrMas"}},
};

void stampaSezione(Stato& s, const Sezione& sez, std::string& out) {
    out.append("  ").append(sez.titolo).append("\n");
    Finestra& f = s.finestra(sez.finestra);
    for (const char* nome : sez.campi) {
        const Controllo& c = f[nome];
        out.append("    ").append(c.etichetta).append(": ").append(c.testo());
        if (!c.unita.empty()) out.append(" ").append(c.unita);
        out += '\n';
    }
}

// The fields show what the last recalculation left: say when it stopped early.
void stampaInterruzione(const std::optional<std::string>& interruzione, std::string& out) {
    if (interruzione) out.append("  Calcolo non completato: ").append(*interruzione).append("\n");
}

// And when a completed design has results its method does not hold for.
void stampaFuoriCampo(Stato& s, IdFinestra schema, std::string& out) {
    const std::string t = testoFuoriCampo(s, schema);
    if (!t.empty()) out.append("  ").append(t).append("\n");
}

void stampaAvvisi(Stato& s, IdFinestra id, const char* titolo, std::string& out) {
    const std::string& t = s.testo(id, "avvisi");
    out.append("  ").append(titolo).append(": ").append(t.empty() ? std::string_view("nessuno") : t).append("\n");
}

// A colour as scripts read it: "r,g,b", or the name of a system colour.
std::string nomeColore(const Colore& c) {
    switch (c.sistema) {
        case Colore::Sistema::sfondoFinestra: return "window";
        case Colore::Sistema::testoFinestra: return "windowtext";
        case Colore::Sistema::testoDidascaliaInattiva: return "inactivecaptiontext";
        case Colore::Sistema::facciaPulsante: return "buttonface";
        case Colore::Sistema::testoDisabilitato: return "graytext";
        case Colore::Sistema::nessuno: break;
    }
    return std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b);
}

// A JSON object written straight into the text, laid out as the library's
// dump with an indent of 2 lays it out. Building the library's document for
// each design and then dumping it cost more than the design itself; the
// library still escapes every string that needs any escaping.
class OggettoJson {
public:
    OggettoJson(std::string& out, int livello) : out_(out), livello_(livello) { out_ += '{'; }

    void testo(std::string_view chiave, std::string_view valore) {
        if (!semplice(chiave) || !semplice(valore)) {
            this->chiave(chiave);
            stringa(valore);
            return;
        }
        // The usual entry, written at once: `"chiave": "valore"`.
        char* d = voce(chiave, valore.size() + 2);
        *d++ = '"';
        std::memcpy(d, valore.data(), valore.size());
        d[valore.size()] = '"';
    }
    void booleano(std::string_view chiave, bool valore) {
        const std::string_view v = valore ? "true" : "false";
        if (!semplice(chiave)) {
            this->chiave(chiave);
            out_ += v;
            return;
        }
        std::memcpy(voce(chiave, v.size()), v.data(), v.size());
    }
    // A list of plain strings (control names).
    void elenco(std::string_view chiave, const std::vector<std::string>& valori) {
        this->chiave(chiave);
        if (valori.empty()) {
            out_ += "[]";
            return;
        }
        out_ += '[';
        for (size_t i = 0; i < valori.size(); ++i) {
            out_ += i == 0 ? "\n" : ",\n";
            out_.append(static_cast<size_t>(2 * (livello_ + 1)), ' ');
            stringa(valori[i]);
        }
        out_ += '\n';
        out_.append(static_cast<size_t>(2 * livello_), ' ');
        out_ += ']';
    }
    OggettoJson oggetto(std::string_view chiave) {
        this->chiave(chiave);
        return OggettoJson(out_, livello_ + 1);
    }
    void chiudi() {
        if (vuoto_) {
            out_ += '}';
            return;
        }
        out_ += '\n';
        out_.append(static_cast<size_t>(2 * (livello_ - 1)), ' ');
        out_ += '}';
    }

private:
    // Printable ASCII without quote or backslash: written as it is.
    static bool semplice(std::string_view t) {
        for (const char c : t)
            if (c < 0x20 || c >= 0x7F || c == '"' || c == '\\') return false;
        return true;
    }
    // Writes the separator, the indent and `"chiave": ` of a plain key, and
    // leaves room for `valore` bytes after it, returned.
    char* voce(std::string_view chiave, size_t valore) {
        const size_t separatore = vuoto_ ? 1 : 2, rientro = static_cast<size_t>(2 * livello_);
        const size_t inizio = out_.size();
        out_.resize(inizio + separatore + rientro + chiave.size() + 4 + valore);
        char* d = out_.data() + inizio;
        if (!vuoto_) *d++ = ',';
        vuoto_ = false;
        *d++ = '\n';
        std::memset(d, ' ', rientro);
        d += rientro;
        *d++ = '"';
        std::memcpy(d, chiave.data(), chiave.size());
        d += chiave.size();
        *d++ = '"';
        *d++ = ':';
        *d++ = ' ';
        return d;
    }
    void chiave(std::string_view k) {
        out_ += vuoto_ ? "\n" : ",\n";
        vuoto_ = false;
        out_.append(static_cast<size_t>(2 * livello_), ' ');
        stringa(k);
        out_ += ": ";
    }
    void stringa(std::string_view t) {
        if (semplice(t)) {
            out_ += '"';
            out_ += t;
            out_ += '"';
            return;
        }
        out_ += nlohmann::ordered_json(std::string(t))
                    .dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
    }

    std::string& out_;
    int livello_;
    bool vuoto_ = true;
};

// The state of a control beside its text: colours and bold where a control
// shows them (not menu items), the check mark where it can carry one.
void aggiungiProprieta(OggettoJson& campi, const Controllo& c) {
    const std::string& n = c.nome();
    const bool voce = c.tipo() == TipoControllo::voceMenu;
    std::string chiave;
    auto con = [&](const char* proprieta) -> const std::string& {
        chiave.assign(n).append(proprieta);
        return chiave;
    };
    if (!voce) {
        campi.testo(con(".BackColor"), nomeColore(c.sfondo()));
        campi.testo(con(".ForeColor"), nomeColore(c.coloreTesto()));
        campi.booleano(con(".Bold"), c.grassetto());
    }
    campi.booleano(con(".Visible"), c.visibile());
    campi.booleano(con(".Enabled"), c.abilitato());
    if (voce || c.tipo() == TipoControllo::opzione || c.tipo() == TipoControllo::casella)
        campi.booleano(con(".Checked"), c.selezionato());
}

// The secondary clarifier of both methods of a scheme, as its window shows it.
void stampaSedimentatore(Stato& s, SchemaImpianto schema, const IngressiSedimentatore& in, std::string& out) {
    const std::array<SedimentatoreMetodo, 2> metodi = sedimentatoreSchema(s, schema, in);
    const std::vector<RigaSedimentatore> righe = righeSedimentatore(metodi, in, s.reg);
    for (size_t m = 0; m < 2; ++m) {
        out.append("  Sedimentazione finale, ").append(nomeMetodo(metodi[m].metodo)).append("\n");
        if (!metodi[m].risultato) {
            out.append("    ").append(metodi[m].errore).append("\n");
            continue;
        }
        for (const RigaSedimentatore& r : righe) {
            out.append("    ").append(r.grandezza).append(": ").append(r.valori[m]);
            if (!r.unita.empty()) out.append(" ").append(r.unita);
            out += '\n';
        }
        const std::vector<std::string> avvisi = avvisiSedimentatore(metodi[m], s.reg);
        out.append("    Avvisi: ").append(avvisi.empty() ? "nessuno" : "").append("\n");
        for (const std::string& a : avvisi) out.append("      ").append(a).append(".\n");
    }
}

}  // namespace

void stampaRiepilogo(Stato& s, std::string& out) {
    Finestra& nd = s.finestra(IdFinestra::frmProgND);
    out.append("Impianto: ").append(nd["Text32"].testo()).append("\n");
    out.append("Data: ").append(nd["Text23"].testo()).append("\n");
    out.append("\nPredenitrificazione e nitrificazione\n");
    stampaInterruzione(s.interruzioneND, out);
    stampaFuoriCampo(s, IdFinestra::frmProgND, out);
    for (const auto& sez : kSezioniND) stampaSezione(s, sez, out);
    out.append("  Avvisi\n");
    stampaAvvisi(s, IdFinestra::frmProgND, "  Progetto", out);
    stampaAvvisi(s, IdFinestra::frmGestRicB, "  Ricircoli Bonomo (EPA)", out);
    stampaAvvisi(s, IdFinestra::frmGestRicV, "  Ricircoli Vismara (1998)", out);
    const IngressiSedimentatore sedimentatore = ingressiSedimentatoreProgetto(s.blocco).ingressi;
    stampaSedimentatore(s, SchemaImpianto::nd, sedimentatore, out);
    out.append("\nRimozione del solo substrato carbonioso\n");
    stampaInterruzione(s.interruzioneBOD, out);
    stampaFuoriCampo(s, IdFinestra::frmProgBOD, out);
    for (const auto& sez : kSezioniBOD) stampaSezione(s, sez, out);
    out.append("  Avvisi\n");
    stampaAvvisi(s, IdFinestra::frmProgBOD, "  Progetto", out);
    stampaAvvisi(s, IdFinestra::frmGestRicBODB, "  Ricircoli", out);
    stampaSedimentatore(s, SchemaImpianto::bod, sedimentatore, out);
}

void risultatiJson(Stato& s, bool proprieta, std::string& out, int livello) {
    OggettoJson radice(out, livello);
    for (IdFinestra id : {IdFinestra::frmProgND, IdFinestra::frmGestRicB, IdFinestra::frmGestRicV,
                          IdFinestra::frmProgBOD, IdFinestra::frmGestRicBODB}) {
        Finestra& f = s.finestra(id);
        OggettoJson campi = radice.oggetto(f.nome());
        // Every key once: control names are unique in a window, and the
        // properties' keys carry a dot no name has.
        for (const auto& c : f.controlli()) {
            if (c->tipo() == TipoControllo::testo) campi.testo(c->nome(), c->testo());
            if (proprieta) aggiungiProprieta(campi, *c);
        }
        if (id == IdFinestra::frmProgND || id == IdFinestra::frmProgBOD) {
            OggettoJson menu = campi.oggetto("menu");
            for (const char* voce : {"urbs", "supf", "fogn"}) menu.booleano(voce, f[voce].selezionato());
            menu.chiudi();
        }
        campi.chiudi();
    }
    // The clarifier's window, once for each scheme it shows.
    {
        OggettoJson sedimentatore = radice.oggetto(nomeFinestra(IdFinestra::frmSedimentatore));
        for (SchemaImpianto schema : {SchemaImpianto::nd, SchemaImpianto::bod}) {
            Finestra& f = calcolaSedimentatore(s, schema);
            OggettoJson campi = sedimentatore.oggetto(schema == SchemaImpianto::nd ? "nd" : "bod");
            for (const auto& c : f.controlli()) {
                if (c->tipo() == TipoControllo::testo) campi.testo(c->nome(), c->testo());
                if (proprieta) aggiungiProprieta(campi, *c);
            }
            campi.chiudi();
        }
        sedimentatore.chiudi();
    }
    OggettoJson esito = radice.oggetto("esito");
    esito.testo("nd", s.interruzioneND.value_or("completo"));
    esito.testo("bod", s.interruzioneBOD.value_or("completo"));
    esito.chiudi();
    // The results out of their method's range, by control name.
    OggettoJson fuori = radice.oggetto("fuori_campo");
    fuori.elenco("nd", s.fuoriCampoND);
    fuori.elenco("bod", s.fuoriCampoBOD);
    fuori.chiudi();
    radice.chiudi();
}

namespace {

// A letterhead file is small: a few lines of text and a logo's path.
constexpr std::size_t kMassimoByteIntestazione = std::size_t{1} << 16;

// --relazione OUT.docx|OUT.pdf FILE.drs [--sezioni LIST] [--sovrascrivi] [--intestazione FILE.json]:
// the report of a project written without a desktop, as a Word document or,
// for a name ending in ".pdf", as PDF; OUT is replaced only when asked.
int scriviRelazione(const char* argv0, const std::string& uscita, const std::string& progetto,
                    const std::optional<std::string>& elencoSezioni, bool sovrascrivi,
                    const std::optional<std::string>& fileIntestazione) {
    Intestazione intestazione;
    // The files read, which the report never takes the place of.
    std::vector<IdentitaFile> letti;
    if (fileIntestazione) {
        try {
            const std::string testo = leggiFileRegolare(*fileIntestazione, kMassimoByteIntestazione,
                                                        "un'intestazione", &letti.emplace_back());
            intestazione = intestazioneDaJson(testo, std::filesystem::path(*fileIntestazione).parent_path().string());
            // A logo the report could not carry is refused now, as the window refuses it.
            std::string motivo;
            if (!intestazione.logo.empty() && !leggiLogo(intestazione.logo, motivo))
                throw ErroreIntestazione("il logo \"" + citazionePercorso(intestazione.logo) +
                                         "\" non si può usare: " + motivo);
        } catch (const ErroreFile& e) {
            std::cerr << "depuris: impossibile leggere l'intestazione \"" << citazionePercorso(*fileIntestazione)
                      << "\": " << e.motivo
                      << '\n';
            return 2;
        } catch (const ErroreIntestazione& e) {
            std::cerr << "depuris: intestazione \"" << citazionePercorso(*fileIntestazione) << "\" non valida: " << e.what()
                      << '\n';
            return 2;
        }
    }
    OpzioniStampa sezioni = tutteLeSezioni();
    if (elencoSezioni) {
        std::string ignota;
        const auto scelte = sezioniDaElenco(*elencoSezioni, ignota);
        if (!scelte) {
            std::cerr << "depuris: sezione sconosciuta \"" << citazione(ignota) << "\"; le sezioni sono: " << nomiSezioni()
                      << '\n';
            return 2;
        }
        sezioni = *scelte;
    }
    if (nessunaSezione(sezioni)) {
        std::cerr << "depuris: nessuna sezione in --sezioni: la relazione non è stata scritta; le sezioni sono: "
                  << nomiSezioni() << '\n';
        return 2;
    }
    PiattaformaTerminale piattaforma;
    Stato s(piattaforma);
    preparaStatoTerminale(s, std::nullopt, argv0);
    if (const int rifiuto = leggiProgettoTerminale(s, progetto)) return rifiuto;
    // The report names the file its design comes from.
    std::error_code ec;
    const std::filesystem::path assoluto = std::filesystem::absolute(progetto, ec);
    s.fileCorrente = ec ? progetto : assoluto.lexically_normal().string();
    for (const std::string& p : {progetto, intestazione.logo})
        if (auto id = identitaFile(p)) letti.push_back(*id);
    // A project without a date is reported today, as the desktop dates it at start.
    if (s.testo(IdFinestra::frmProgND, "Text23").empty())
        s.finestra(IdFinestra::frmProgND)["Text23"].impostaTesto(piattaforma.dataOdierna());
    passaARimozioneBOD(s);
    std::optional<std::string> avviso;
    try {
        const std::string pacchetto =
            fileRelazione(creaRelazione(s, sezioni, intestazione, &avviso), formatoDaNome(uscita), s.cartellaProgramma);
        ScritturaFile file(uscita, !sovrascrivi, letti);
        if (!file.esistente()) file.scrivi(pacchetto);
        if (file.esistente() || !file.completa()) {
            std::cerr << "depuris: il file \"" << citazionePercorso(uscita)
                      << "\" esiste già; usare --sovrascrivi per sostituirlo" << '\n';
            return 1;
        }
    } catch (const ErroreFile& e) {
        std::cerr << "depuris: impossibile scrivere la relazione \"" << citazionePercorso(uscita) << "\": " << e.motivo
                  << '\n';
        return 1;
    }
    if (avviso) std::cerr << "depuris: " << *avviso << '\n';
    return 0;
}

}  // namespace

namespace {

int eseguiComando(int argc, char** argv) {
    if (chiedeStudio(argc, argv)) return eseguiRigaStudio(argc, argv);
    if (chiedeSimulazione(argc, argv)) return eseguiRigaSimula(argc, argv);
    if (chiedeVerifica(argc, argv)) return eseguiRigaVerifica(argc, argv);
    CLI::App app{"Depuris: progettazione di impianti di depurazione a fanghi attivi.", "depuris"};
    app.footer(
        "Studio parametrico: depuris --studio GRANDEZZA=DA:A:PASSO FILE.drs (dettagli con --studio --help)\n"
        "Simulazione di processo: depuris --simula IMPIANTO.json (dettagli con --simula --help)\n"
        "Verifica con simulazione: depuris --verifica FILE.drs (dettagli con --verifica --help)");
    aiutoInItaliano(app);
    app.set_version_flag("--version", "Depuris " DEPURIS_VERSIONE, "Mostra la versione del programma ed esce");
    std::vector<std::string> file;
    bool json = false;
    std::string separatore;
    auto* optCalcola =
        app.add_option("--calcola", file,
                       "Progetta l'impianto descritto da ciascun file .drs e ne stampa i risultati, nell'ordine")
            ->type_name("FILE.drs");
    auto* optJson = app.add_flag("--json", json, "Con --calcola, stampa i risultati come JSON");
    bool proprieta = false;
    app.add_flag("--proprieta", proprieta, "Con --json, aggiunge colori, grassetto e stato di ogni controllo");
    auto* optSep = app.add_option("--separatore", separatore,
                                  "Con --calcola, il separatore decimale dei numeri stampati (. oppure ,)")
                       ->type_name("SEP");
    optJson->needs(optCalcola);
    optSep->needs(optCalcola);
    std::vector<std::string> relazione;
    std::string sezioni;
    bool sovrascrivi = false;
    auto* optRelazione =
        app.add_option("--relazione", relazione,
                       "Scrive in OUT la relazione del progetto FILE.drs: documento Word, o PDF se OUT finisce in .pdf")
            ->expected(2)
            ->option_text("OUT.docx|OUT.pdf FILE.drs");
    std::string suRichiesta = nomiSezioniSuRichiesta();
    if (const size_t virgola = suRichiesta.rfind(','); virgola != std::string::npos) suRichiesta.replace(virgola, 1, " e ");
    auto* optSezioni =
        app.add_option("--sezioni", sezioni,
                       "Con --relazione, le sezioni della relazione separate da virgole: " + nomiSezioni() +
                           "; senza --sezioni, tutte tranne " + suRichiesta + ", che si stampano solo se indicate")
            ->type_name("ELENCO");
    auto* optSovrascrivi = app.add_flag("--sovrascrivi", sovrascrivi, "Con --relazione, sostituisce OUT se esiste");
    std::string intestazione;
    auto* optIntestazione =
        app.add_option("--intestazione", intestazione,
                       "Con --relazione, l'intestazione letta da FILE.json (chiavi ditta, indirizzo, telefono, "
                       "email, logo) al posto di quella del programma")
            ->type_name("FILE.json");

    try {
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp&) {
        std::cout << app.help();
        return 0;
    } catch (const CLI::CallForVersion& e) {
        std::cout << e.what() << '\n';
        return 0;
    } catch (const CLI::RequiresError&) {
        std::cerr << "depuris: opzioni non valide: --json e --separatore richiedono --calcola FILE" << '\n';
        return 2;
    } catch (const CLI::ExtrasError&) {
        std::cerr << "depuris: opzioni non valide: argomento non previsto; usare --help" << '\n';
        return 2;
    } catch (const CLI::ArgumentMismatch& e) {
        // The library's message starts with the option; name it, in Italian.
        const std::string m = e.what();
        const std::string opzione = m.starts_with("--") ? m.substr(0, m.find_first_of(": ")) : std::string();
        std::cerr << "depuris: opzioni non valide: manca "
                  << (opzione.empty() ? std::string("il valore di un'opzione") : "un valore di " + opzione)
                  << "; usare --help" << '\n';
        return 2;
    } catch (const CLI::ParseError&) {
        std::cerr << "depuris: opzioni non valide; usare --help" << '\n';
        return 2;
    }
    if (proprieta && !json) {
        std::cerr << "depuris: opzioni non valide: --proprieta richiede --json" << '\n';
        return 2;
    }
    if (*optSep && separatore != "." && separatore != ",") {
        std::cerr << "depuris: --separatore accetta soltanto \".\" oppure \",\"" << '\n';
        return 2;
    }

    if (*optRelazione && *optCalcola) {
        std::cerr << "depuris: opzioni non valide: --relazione e --calcola non si usano insieme" << '\n';
        return 2;
    }
    if (*optRelazione)
        return scriviRelazione(argc > 0 ? argv[0] : nullptr, relazione[0], relazione[1],
                               *optSezioni ? std::optional(sezioni) : std::nullopt, sovrascrivi,
                               *optIntestazione ? std::optional(intestazione) : std::nullopt);
    if (*optSezioni || *optSovrascrivi || *optIntestazione) {
        std::cerr << "depuris: opzioni non valide: --sezioni, --sovrascrivi e --intestazione richiedono --relazione "
                     "OUT.docx FILE.drs"
                  << '\n';
        return 2;
    }

    PiattaformaTerminale piattaforma;
    // One state for every project, started again before each: a state just
    // created would build its windows anew, the largest part of a design's
    // cost. The settings every design starts from are read once.
    Stato s(piattaforma);
    s.riusaFinestre = true;
    preparaStatoTerminale(s, *optSep ? std::optional(separatore) : std::nullopt, argc > 0 ? argv[0] : nullptr);

    // Without a desktop, the program shows the design of its default project.
    if (!*optCalcola) file = {percorsoProgettoDefault(s)};
    // Several projects: each one designed from a fresh state, as if it were
    // the only one; the JSON objects form an array (null for a file that
    // cannot be read), the summaries follow one another.
    const bool elenco = file.size() > 1;
    int esito = 0;
    bool primo = true;
    // What a project prints, kept from one to the next for its room.
    std::string perProgetto;
    if (json && elenco) std::cout << "[\n";
    for (const std::string& percorso : file) {
        s.ricomincia();
        const int rifiuto = leggiProgettoTerminale(s, percorso);
        const bool letto = rifiuto == 0;
        // The carbon-only scheme starts from the same inputs, as the menu switch copies them.
        if (letto) passaARimozioneBOD(s);
        esito = std::max(esito, rifiuto);
        if (json && elenco) {
            // An element of the array, one write per project.
            perProgetto.assign(primo ? "  " : ",\n  ");
            if (letto)
                risultatiJson(s, proprieta, perProgetto, 2);
            else
                perProgetto += "null";
            std::cout << perProgetto;
            primo = false;
        } else if (letto && json) {
            perProgetto.clear();
            risultatiJson(s, proprieta, perProgetto);
            perProgetto += '\n';
            std::cout << perProgetto;
            primo = false;
        } else if (letto) {
            // One write per project rather than one per line.
            perProgetto.assign(primo ? "" : "\n");
            stampaRiepilogo(s, perProgetto);
            std::cout << perProgetto;
            primo = false;
        }
    }
    if (json && elenco) std::cout << "\n]\n";
    return esito;
}

}  // namespace

namespace {

// The standard output of the command line, which keeps why a write to it
// failed (a full disk, a device that takes nothing): a command whose output
// did not all get out has failed, and says so in one line.
class UscitaStandard : public std::streambuf {
public:
    UscitaStandard() : precedente_(std::cout.rdbuf(this)) { setp(memoria_, memoria_ + sizeof memoria_); }
    ~UscitaStandard() override { std::cout.rdbuf(precedente_); }
    UscitaStandard(const UscitaStandard&) = delete;
    UscitaStandard& operator=(const UscitaStandard&) = delete;

    // The exit status once everything is written out.
    int esito(int esito) {
        if (sync() == 0 && errore_ == 0 && std::cout.good()) return esito;
        std::cerr << "depuris: impossibile scrivere sull'uscita standard"
                  << (errore_ != 0 ? ": " + motivoDaErrno(errore_) : std::string()) << '\n';
        return esito != 0 ? esito : 1;
    }

protected:
    int overflow(int c) override {
        if (sync() != 0) return traits_type::eof();
        if (c != traits_type::eof()) {
            *pptr() = static_cast<char>(c);
            pbump(1);
        }
        return traits_type::not_eof(c);
    }
    std::streamsize xsputn(const char* s, std::streamsize n) override {
        if (n < epptr() - pptr()) {
            std::memcpy(pptr(), s, static_cast<size_t>(n));
            pbump(static_cast<int>(n));
            return n;
        }
        return sync() == 0 && scrivi(s, static_cast<size_t>(n)) ? n : 0;
    }
    int sync() override {
        const bool scritto = scrivi(pbase(), static_cast<size_t>(pptr() - pbase()));
        setp(memoria_, memoria_ + sizeof memoria_);
        return scritto ? 0 : -1;
    }

private:
    bool scrivi(const char* p, size_t n) {
        if (errore_ != 0) return false;
        errore_ = scriviTutto(STDOUT_FILENO, std::string_view(p, n));
        return errore_ == 0;
    }

    std::streambuf* precedente_;
    char memoria_[1 << 16];
    int errore_ = 0;
};

}  // namespace

int eseguiRigaComandi(int argc, char** argv) {
    UscitaStandard uscita;
    return uscita.esito(eseguiComando(argc, argv));
}

}  // namespace depuris
