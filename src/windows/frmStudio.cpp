// Parametric-study window: the input, its values and the results to follow
// are ordinary controls; "Calcola" runs the study on a copy of the design.

#include "windows/frmStudio.h"

#include <algorithm>
#include <filesystem>
#include <memory>
#include <stdexcept>

#include "core/Errori.h"
#include "windows/Finestre.h"

namespace depuris {

namespace {

using enum IdFinestra;

constexpr const char* kTitolo = "Depuris";

DatiStudio& dati(Finestra& f) { return static_cast<DatiStudio&>(*f.campi()); }

std::string casella(int i) { return "Risultato" + std::to_string(i + 1); }

void avvisa(Stato& s, const std::string& testo) { s.piattaforma.messaggio(testo, kTitolo, IconaMessaggio::nessuna); }

// The input the combo names, by its caption with unit.
const GrandezzaStudio* grandezzaScelta(const DatiStudio& d, const Finestra& f) {
    for (const GrandezzaStudio& g : grandezzeStudio(d.schema))
        if (didascaliaConUnita(g.didascalia, g.unita) == f["Grandezza"].testo()) return &g;
    return nullptr;
}

// The charts of the chosen results, from the last study.
void mostraGrafici(Finestra& f) {
    DatiStudio& d = dati(f);
    d.grafici.clear();
    if (d.tabella) {
        const TabellaStudio& t = *d.tabella;
        const std::string asseX = didascaliaConUnita(t.grandezza->didascalia, t.grandezza->unita);
        for (size_t i = 0; i < d.risultati.size(); ++i) {
            if (!f[casella(static_cast<int>(i))].selezionato()) continue;
            const GraficoStudio& r = d.risultati[i];
            GraficoMostrato g{r.titolo, asseX, {}};
            for (size_t m = 0; m < r.colonne.size(); ++m) {
                if (r.colonne[m] < 0) continue;
                const auto colonna = static_cast<size_t>(r.colonne[m]);
                g.serie.push_back({t.metodi.at(m), m, colonna, serieStudio(t, colonna)});
            }
            d.grafici.push_back(std::move(g));
        }
    }
    // The data behind the chart area changed, whatever its text.
    Controllo& area = f["Grafici"];
    f.notifica(&area, Proprieta::testo);
}

// A new input or scheme: the last study no longer answers it.
void dimenticaStudio(Finestra& f) {
    dati(f).tabella.reset();
    f["LabelEsito"].impostaTesto("");
    f["Command2"].impostaAbilitato(false);
    f["Command3"].impostaAbilitato(false);
    mostraGrafici(f);
}

// The chosen input as the design holds it, and a range around it to start from.
void mostraGrandezza(Stato& s, Finestra& f) {
    const GrandezzaStudio* g = grandezzaScelta(dati(f), f);
    if (g == nullptr) return;
    const StudioParametrico studio(s, dati(f).schema);
    const std::string attuale = studio.testoAttuale(*g);
    f["LabelAttuale"].impostaTesto("Valore nel progetto: " + (attuale.empty() ? std::string("(vuoto)") : attuale));
    for (const char* campo : {"Da", "A", "Passo"}) f[campo].unita = g->unita;
    double v = 0;
    if (!s.numerico(attuale) || (v = s.regionale(attuale)) == 0) v = 1;
    // From half to one and a half times the value, in ten steps.
    const double da = v / 2, a = v * 3 / 2;
    f["Da"].impostaTesto(s.testoPred(da));
    f["A"].impostaTesto(s.testoPred(a));
    f["Passo"].impostaTesto(s.testoPred((a - da) / 10));
}

void impostaSchema(Stato& s, Finestra& f, SchemaImpianto schema) {
    DatiStudio& d = dati(f);
    d.schema = schema;
    f["LabelSchema"].impostaTesto(didascaliaSchema(schema));
    const StudioParametrico studio(s, schema);
    d.risultati = graficiStudio(studio.metodi(), studio.colonne());
    if (d.risultati.size() > static_cast<size_t>(kRisultatiStudio))
        throw std::logic_error("più risultati che caselle nella finestra dello studio");
    Controllo& combo = f["Grandezza"];
    combo.elenco.clear();
    for (const GrandezzaStudio& g : grandezzeStudio(schema))
        combo.elenco.push_back(didascaliaConUnita(g.didascalia, g.unita));
    for (int i = 0; i < kRisultatiStudio; ++i) {
        Controllo& c = f[casella(i)];
        const bool offerto = static_cast<size_t>(i) < d.risultati.size();
        c.impostaTesto(offerto ? d.risultati[static_cast<size_t>(i)].titolo : std::string());
        c.impostaVisibile(offerto);
        // The volumes of the first results are what a study looks at first.
        c.impostaSelezionato(offerto && i < 3);
    }
    const GrandezzaStudio* temperatura = grandezzaPerNome(schema, "T");
    const std::string scelta = didascaliaConUnita(temperatura->didascalia, temperatura->unita);
    if (combo.testo() != scelta) {
        combo.impostaTesto(scelta);  // its change handler shows the input
        return;
    }
    mostraGrandezza(s, f);
    dimenticaStudio(f);
}

void scegliValori(Finestra& f) {
    const bool elenco = f["OptElenco"].selezionato();
    for (const char* campo : {"Da", "A", "Passo"}) f[campo].impostaAbilitato(!elenco);
    f["Elenco"].impostaAbilitato(elenco);
}

// The values typed; nothing after a message when they cannot be read.
std::optional<std::vector<double>> valoriScelti(Stato& s, Finestra& f) {
    try {
        if (f["OptElenco"].selezionato()) return leggiElencoValori(f["Elenco"].testo(), s.reg);
        double estremi[3] = {};
        const char* campi[3] = {"Da", "A", "Passo"};
        for (int i = 0; i < 3; ++i) {
            const std::string& t = f[campi[i]].testo();
            if (!s.numerico(t)) {
                avvisa(s, std::string("Il campo «") + campi[i] +
                              "» non contiene un numero: correggerlo e premere di "
                              "nuovo «Calcola».");
                return std::nullopt;
            }
            estremi[i] = s.regionale(t);
        }
        return valoriIntervallo(estremi[0], estremi[1], estremi[2]);
    } catch (const ErroreStudio& e) {
        avvisa(s, std::string("Valori dello studio non validi: ") + e.what() + ".");
        return std::nullopt;
    }
}

std::string riepilogo(const TabellaStudio& t) {
    size_t completi = 0, interrotti = 0, rifiutati = 0, conAvvisi = 0;
    for (const RigaStudio& r : t.righe) {
        if (r.esito == EsitoRiga::completo) ++completi;
        if (r.esito == EsitoRiga::interrotto) ++interrotti;
        if (r.esito == EsitoRiga::rifiutato) ++rifiutati;
        if (r.esito == EsitoRiga::completo &&
            std::ranges::any_of(r.avvisi, [](const std::string& a) { return !a.empty(); }))
            ++conAvvisi;
    }
    std::string out = std::to_string(t.righe.size()) + (t.righe.size() == 1 ? " valore" : " valori") + ": " +
                      std::to_string(completi) + (completi == 1 ? " calcolato" : " calcolati");
    if (interrotti > 0) out += ", " + std::to_string(interrotti) + " con il calcolo interrotto (linea spezzata)";
    if (rifiutati > 0) out += ", " + std::to_string(rifiutati) + " non accettati dal campo";
    if (conAvvisi > 0) out += "; " + std::to_string(conAvvisi) + " con avvisi (punti segnati)";
    return out + ".";
}

void calcola(Stato& s, Finestra& f) {
    DatiStudio& d = dati(f);
    const GrandezzaStudio* g = grandezzaScelta(d, f);
    if (g == nullptr) {
        avvisa(s, "Scegliere dall'elenco la grandezza da variare.");
        return;
    }
    auto valori = valoriScelti(s, f);
    if (!valori) return;
    f.impostaPuntatoreAttesa(true);
    struct Fine {
        Finestra& f;
        ~Fine() { f.impostaPuntatoreAttesa(false); }
    } fine{f};
    // A copy of the design as it stands now: later edits count at the next study.
    StudioParametrico studio(s, d.schema);
    d.tabella = studio.esegui(*g, *valori);
    f["LabelEsito"].impostaTesto(riepilogo(*d.tabella));
    f["Command2"].impostaAbilitato(true);
    f["Command3"].impostaAbilitato(true);
    mostraGrafici(f);
}

// A save dialog for an export of the study; the path with its extension.
std::optional<std::string> percorsoEsportazione(Stato& s, const DatiStudio& d, const char* filtro,
                                                const char* estensione) {
    namespace fs = std::filesystem;
    DialogoFile dialogo;
    dialogo.filtro = filtro;
    dialogo.confermaSovrascrittura = true;
    const fs::path cartella =
        s.fileCorrente.empty() ? fs::path(cartellaDialoghi(s)) : fs::path(s.fileCorrente).parent_path();
    dialogo.nomeIniziale = (cartella / (std::string("Studio ") + d.tabella->grandezza->nome + estensione)).string();
    auto scelto = s.piattaforma.dialogoSalva(dialogo);
    if (scelto && !scelto->empty() && fs::path(*scelto).extension().empty()) *scelto += estensione;
    return scelto;
}

void esportaCsv(Stato& s, Finestra& f) {
    const DatiStudio& d = dati(f);
    if (!d.tabella) return;
    const auto percorso = percorsoEsportazione(s, d, "File CSV (*.csv)|*.csv", ".csv");
    if (!percorso) return;
    // The columns of the chosen results, every method's; all when none is chosen.
    std::vector<size_t> colonne;
    for (const GraficoMostrato& g : d.grafici)
        for (const SerieMostrata& m : g.serie) colonne.push_back(m.colonna);
    std::ranges::sort(colonne);
    try {
        salvaCsvStudio(*percorso, *d.tabella, colonne);
    } catch (const ErroreFile& e) {
        avvisa(s, "Impossibile scrivere il file \"" + *percorso + "\": " + e.motivo + ".");
    }
}

void esportaPng(Stato& s, Finestra& f) {
    const DatiStudio& d = dati(f);
    if (!d.tabella) return;
    if (d.grafici.empty()) {
        avvisa(s, "Scegliere almeno un risultato da mostrare nei grafici.");
        return;
    }
    const auto percorso = percorsoEsportazione(s, d, "Immagine PNG (*.png)|*.png", ".png");
    if (!percorso) return;
    if (!s.salvaImmagine || !s.salvaImmagine(f["Grafici"], *percorso))
        avvisa(s, "Impossibile salvare l'immagine dei grafici in \"" + *percorso + "\".");
}

}  // namespace

void costruisci_frmStudio(Stato& s, Finestra& f) {
    f.impostaDidascalia("Studio parametrico");
    f.impostaCampi(std::make_unique<DatiStudio>());
    etichetta(f, "LabelSchema", "");
    Controllo& combo = f.aggiungi("Grandezza", TipoControllo::combo);
    combo.etichetta = "Grandezza da variare";
    etichetta(f, "LabelAttuale", "");
    Controllo& intervallo = f.aggiungi("OptIntervallo", TipoControllo::opzione, "Intervallo");
    Controllo& elenco = f.aggiungi("OptElenco", TipoControllo::opzione, "Elenco di valori");
    intervallo.impostaGruppo("valori");
    elenco.impostaGruppo("valori");
    campoNumerico(f, "Da", "Da");
    campoNumerico(f, "A", "A");
    campoNumerico(f, "Passo", "Passo");
    Controllo& valori = f.aggiungi("Elenco", TipoControllo::testo);
    valori.etichetta = "Valori";
    valori.suggerimento = "Valori separati da punto e virgola o da spazi";
    for (int i = 0; i < kRisultatiStudio; ++i) f.aggiungi(casella(i), TipoControllo::casella);
    Controllo& calcolaPulsante = pulsante(f, "Command1", "Calcola");
    calcolaPulsante.predefinito = true;
    pulsante(f, "Command2", "Esporta CSV...");
    pulsante(f, "Command3", "Esporta PNG...");
    pulsante(f, "Command4", "Chiudi").annulla = true;
    f.aggiungi("Grafici", TipoControllo::disegno);
    etichetta(f, "LabelEsito", "");

    intervallo.impostaSelezionato(true);
    scegliValori(f);
    intervallo.suClic = [&f] { scegliValori(f); };
    elenco.suClic = [&f] { scegliValori(f); };
    combo.suCambio = [&s, &f] {
        mostraGrandezza(s, f);
        dimenticaStudio(f);
    };
    for (int i = 0; i < kRisultatiStudio; ++i) f[casella(i)].suClic = [&f] { mostraGrafici(f); };
    calcolaPulsante.suClic = [&s, &f] { calcola(s, f); };
    f["Command2"].suClic = [&s, &f] { esportaCsv(s, f); };
    f["Command3"].suClic = [&s, &f] { esportaPng(s, f); };
    f["Command4"].suClic = [&s] { s.chiudi(frmStudio); };
    // Opened on its own, it studies the scheme on screen.
    f.suCaricamento = [&s, &f] {
        impostaSchema(s, f, s.visibile(frmProgBOD) ? SchemaImpianto::bod : SchemaImpianto::nd);
    };
}

void apriStudio(Stato& s, SchemaImpianto schema) {
    if (Finestra* f = s.seCaricata(frmStudio); f != nullptr && dati(*f).schema != schema) s.chiudi(frmStudio);
    Finestra& f = s.finestra(frmStudio);
    // Before it is shown, so that the desktop builds its list for this scheme.
    if (dati(f).schema != schema) impostaSchema(s, f, schema);
    s.mostra(frmStudio);
}

}  // namespace depuris
