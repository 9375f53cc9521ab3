// Print options: the sections of the report.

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
    {"Check6", &OpzioniStampa::stampaVolumiEPA, "Stampa volumi"},
    {"Check8", &OpzioniStampa::stampaRicircoliEPA, "Stampa ricircoli"},
    {"Check9", &OpzioniStampa::stampaVolumiVismara, "Stampa volumi"},
    {"Check11", &OpzioniStampa::stampaRicircoliVismara, "Stampa ricircoli"},
    {"Check17", &OpzioniStampa::stampaVolumiBonomoBOD, "Stampa volumi"},
    {"Check20", &OpzioniStampa::stampaVolumiMasotti, "Stampa volumi"},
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
    for (const Sezione& sez : kSezioni) {
        Controllo& c = f.aggiungi(sez.casella, TipoControllo::casella, sez.testo);
        auto bandiera = sez.bandiera;
        // A box created anew shows what the flags hold, so boxes and flags always agree.
        c.impostaSelezionato(s.stampa.*bandiera);
        c.suClic = [&s, &c, bandiera] { s.stampa.*bandiera = c.selezionato(); };
    }
    f.aggiungi("Check4", TipoControllo::casella, "Stampa risultati per predenitrificazione e nitrificazione");
    f.aggiungi("Check5", TipoControllo::casella, "Stampa risultati per la rimozione del solo substrato carbonioso");
    for (const char* c : {"Check7", "Check10", "Check16", "Check19"})
        f.aggiungi(c, TipoControllo::casella, "Stampa parametri d'impianto").impostaAbilitato(false);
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

    f["Check4"].suClic = [&f] {
        const bool b = f["Check4"].selezionato();
        f["Check6"].impostaSelezionato(b);
        f["Check9"].impostaSelezionato(b);
    };
    f["Check5"].suClic = [&f] {
        const bool b = f["Check5"].selezionato();
        f["Check17"].impostaSelezionato(b);
        f["Check20"].impostaSelezionato(b);
    };

    Controllo& annulla = pulsante(f, "Command2", "Annulla");
    annulla.annulla = true;
    annulla.suClic = [&f] { f.nascondi(); };
    Controllo& stampa = pulsante(f, "Command1", "&Stampa");
    stampa.predefinito = true;
    stampa.suClic = [&s, &f] {
        conPuntatoreAttesa(f, [&s] {
            if (s.generaRelazione)
                s.generaRelazione(s);
            else
                stampaRelazione(s);
        });
        f.nascondi();
    };
    // The same report into a file of the user's choice, as a Word document
    // or as PDF; the options stay open when the dialog is cancelled.
    const auto salva = [&s, &f](FormatoRelazione formato) {
        const auto percorso = scegliFileRelazione(s, formato);
        if (!percorso) return;
        bool scritta = false;
        conPuntatoreAttesa(f, [&] { scritta = salvaRelazioneIn(s, *percorso, formato); });
        if (scritta) f.nascondi();
    };
    pulsante(f, "Command3", "Salva relazione con &nome…").suClic = [salva] { salva(FormatoRelazione::docx); };
    pulsante(f, "Command5", "Salva relazione come &PDF…").suClic = [salva] { salva(FormatoRelazione::pdf); };
    pulsante(f, "Command4", "&Intestazione della relazione…").suClic = [&s] { s.mostra(IdFinestra::frmIntestazione); };
}

}  // namespace depuris
