// Print options: the sections of the report.

#include <algorithm>
#include <filesystem>

#include "report/Stampe.h"
#include "windows/Finestre.h"
#include "windows/ManeggiaFiles.h"

namespace depuris {

namespace {
struct Sezione {
    const char* casella;
    bool OpzioniStampa::*bandiera;
    const char* testo;
};

const Sezione kSezioni[] = {
    {"Check1", &OpzioniStampa::stampaNote, "Stampa delle note aggiuntive"},
    {"Check2", &OpzioniStampa::stampaInfluente, "Stampa dei dati dell'influente"},
    {"Check3", &OpzioniStampa::stampaEffluente, "Stampa dei dati dell'effluente"},
    {"Check23", &OpzioniStampa::stampaDatiProgetto, "Stampa dei dati di progetto (ingressi, scelte, costanti)"},
    {"Check6", &OpzioniStampa::stampaVolumiEPA, "Stampa volumi"},
    {"Check8", &OpzioniStampa::stampaRicircoliEPA, "Stampa ricircoli"},
    {"Check7", &OpzioniStampa::stampaParametriEPA, "Stampa parametri d'impianto"},
    {"Check9", &OpzioniStampa::stampaVolumiVismara, "Stampa volumi"},
    {"Check11", &OpzioniStampa::stampaRicircoliVismara, "Stampa ricircoli"},
    {"Check10", &OpzioniStampa::stampaParametriVismara, "Stampa parametri d'impianto"},
    {"Check17", &OpzioniStampa::stampaVolumiBonomoBOD, "Stampa volumi"},
    {"Check16", &OpzioniStampa::stampaParametriBonomoBOD, "Stampa parametri d'impianto"},
    {"Check20", &OpzioniStampa::stampaVolumiMasotti, "Stampa volumi"},
    {"Check19", &OpzioniStampa::stampaParametriMasotti, "Stampa parametri d'impianto"},
    {"Check22", &OpzioniStampa::stampaSedimentatore, "Sedimentazione finale"},
    {"Check21", &OpzioniStampa::stampaVerifica, "Verifica con simulazione"},
};

// The hourglass while the report is written, whatever happens.
template <class Lavoro>
void conPuntatoreAttesa(Finestra& f, Lavoro lavoro) {
    f.impostaPuntatoreAttesa(true);
    struct Ripristina {
        Finestra& f;
        ~Ripristina() { f.impostaPuntatoreAttesa(false); }
    } ripristina{f};
    lavoro();
}
}  // namespace

namespace {

// "Salva relazione con nome…" and "Salva relazione come PDF…": the file the
// user chooses for the report, the format's extension added to a name
// without one.
std::optional<std::string> scegliFileRelazione(Stato& s, FormatoRelazione formato) {
    const DatiFormato f = datiFormato(formato);
    DialogoFile d;
    d.filtro = f.filtro;
    d.confermaSovrascrittura = true;
    d.estensionePredefinita = f.estensione;
    d.nomeIniziale = (std::filesystem::path(cartellaDialoghi(s)) /
                      (nomeFileRelazione(s.testo(IdFinestra::frmProgND, "Text32")) + "." + f.estensione))
                         .string();
    auto scelto = s.piattaforma.dialogoSalva(d);
    if (!scelto) return std::nullopt;
    const std::string percorso = conEstensione(*scelto, f.estensione);
    ricordaCartellaDialoghi(s, percorso);
    return percorso;
}

}  // namespace

void costruisci_OpStampa(Stato& s, Finestra& f) {
    f.impostaDidascalia("Opzioni di stampa");
    // The user's last choice, read once; the first time, what an engineer
    // usually hands in for the scheme on screen.
    if (!s.stampaDaImpostazioni) {
        s.stampa = opzioniStampaUtente(s).value_or(
            sezioniPredefinite(s.visibile(IdFinestra::frmProgBOD) ? SchemaImpianto::bod : SchemaImpianto::nd));
        s.stampaDaImpostazioni = true;
    }
    // Why nothing was written, until a box is ticked again.
    Controllo& nessuna = etichetta(f, "Label1", "");
    nessuna.impostaColoreTesto(colori::rossoScuro);
    for (const Sezione& sez : kSezioni) {
        Controllo& c = f.aggiungi(sez.casella, TipoControllo::casella, sez.testo);
        auto bandiera = sez.bandiera;
        // A box created anew shows what the flags hold, so boxes and flags always agree.
        c.impostaSelezionato(s.stampa.*bandiera);
        // Every change is the user's last choice, kept for the next start.
        c.suClic = [&s, &c, &nessuna, bandiera] {
            s.stampa.*bandiera = c.selezionato();
            salvaOpzioniStampaUtente(s, s.stampa);
            if (!nessunaSezione(s.stampa)) nessuna.impostaTesto("");
        };
    }
    // A scheme's box has no flag of its own: it opens ticked when every box
    // it ticks is, so that the remembered choice does not look half undone.
    const auto schema = [&f](const char* nome, const char* testo, std::initializer_list<const char*> caselle) {
        Controllo& c = f.aggiungi(nome, TipoControllo::casella, testo);
        c.impostaSelezionato(std::ranges::all_of(caselle, [&f](const char* x) { return f[x].selezionato(); }));
    };
    schema("Check4", "Stampa risultati per predenitrificazione e nitrificazione", {"Check6", "Check9", "Check7", "Check10"});
    schema("Check5", "Stampa risultati per la rimozione del solo substrato carbonioso",
           {"Check17", "Check20", "Check16", "Check19"});
    for (const char* c : {"Check6", "Check8", "Check7"}) f[c].paginaScheda = 0;
    for (const char* c : {"Check9", "Check11", "Check10"}) f[c].paginaScheda = 0;
    for (const char* c : {"Check17", "Check16", "Check20", "Check19"}) f[c].paginaScheda = 1;
    Controllo& schede = f.aggiungi("SSTab1", TipoControllo::schede);
    schede.elenco = {"Rimozione dell'azoto", "Rimozione del solo BOD"};
    // The frames that say which method a "Stampa volumi" box belongs to.
    const struct {
        const char* nome;
        const char* testo;
        int pagina;
    } cornici[] = {{"Frame1", "EPA", 0}, {"Frame2", "Vismara", 0}, {"Frame3", "Bonomo", 1}, {"Frame4", "Masotti", 1}};
    for (const auto& c : cornici) etichetta(f, c.nome, c.testo).paginaScheda = c.pagina;

    // A scheme's results: both methods' volumes and plant parameters.
    f["Check4"].suClic = [&f] {
        const bool b = f["Check4"].selezionato();
        for (const char* c : {"Check6", "Check9", "Check7", "Check10"}) f[c].impostaSelezionato(b);
    };
    f["Check5"].suClic = [&f] {
        const bool b = f["Check5"].selezionato();
        for (const char* c : {"Check17", "Check20", "Check16", "Check19"}) f[c].impostaSelezionato(b);
    };
    // A report with no section is not written: the window says so and stays.
    const auto conSezioni = [&s, &nessuna] {
        if (!nessunaSezione(s.stampa)) return true;
        nessuna.impostaTesto(std::string(kNessunaSezione) + " Spuntare almeno una sezione.");
        return false;
    };

    Controllo& annulla = pulsante(f, "Command2", "Annulla");
    annulla.annulla = true;
    annulla.suClic = [&f] { f.nascondi(); };
    Controllo& stampa = pulsante(f, "Command1", "&Stampa");
    stampa.predefinito = true;
    stampa.suClic = [&s, &f, conSezioni] {
        if (!conSezioni()) return;
        conPuntatoreAttesa(f, [&s] {
            if (s.generaRelazione) {
                s.generaRelazione(s);
            } else if (const auto percorso = stampaRelazione(s)) {
                relazioneScritta(s, *percorso);
            }
        });
        f.nascondi();
    };
    // The same report into a file of the user's choice, as a Word document
    // or as PDF; the options stay open when the dialog is cancelled.
    const auto salva = [&s, &f, conSezioni](FormatoRelazione formato) {
        if (!conSezioni()) return;
        const auto percorso = scegliFileRelazione(s, formato);
        if (!percorso) return;
        bool scritta = false;
        conPuntatoreAttesa(f, [&] { scritta = salvaRelazioneIn(s, *percorso, formato); });
        if (!scritta) return;
        relazioneScritta(s, *percorso);
        f.nascondi();
    };
    pulsante(f, "Command3", "Salva relazione con &nome…").suClic = [salva] { salva(FormatoRelazione::docx); };
    pulsante(f, "Command5", "Salva relazione come &PDF…").suClic = [salva] { salva(FormatoRelazione::pdf); };
    pulsante(f, "Command4", "&Intestazione della relazione…").suClic = [&s] { s.mostra(IdFinestra::frmIntestazione); };
}

}  // namespace depuris
