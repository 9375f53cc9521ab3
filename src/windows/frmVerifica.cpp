// The check-by-simulation window: a grid of rows per method, the ratios of
// the characterisation as ordinary numeric fields, and the check run again,
// away from the windows' thread, at every recalculation of its scheme.

#include "windows/frmVerifica.h"

#include <cmath>
#include <cstdlib>
#include <filesystem>

#include "project/Disco.h"
#include "windows/Finestre.h"

namespace depuris {

namespace {

using enum IdFinestra;

DatiVerifica& dati(Finestra& f) { return static_cast<DatiVerifica&>(*f.campi()); }

constexpr const char* kColonne[2] = {"A", "B"};

std::string nomeRiga(const char* colonna, const char* metodo, int riga) {
    return std::string(colonna) + metodo + std::to_string(riga + 1);
}

// The colour of a verdict: green within, red over, yellow beyond the
// tolerance; none for what the simulation imposes or only sets beside.
Colore coloreEsito(EsitoConfronto e) {
    switch (e) {
        case EsitoConfronto::entro:
        case EsitoConfronto::inTolleranza: return colori::verdeChiaro;
        case EsitoConfronto::oltre: return colori::rosso;
        case EsitoConfronto::fuoriTolleranza: return colori::giallo;
        case EsitoConfronto::imposto:
        case EsitoConfronto::confronto: return colori::sfondoFinestra;
    }
    return colori::sfondoFinestra;
}

// A plant the window simulates, in a few lines.
std::string testoImpianto(const std::string& titolo, const simulazione::Impianto& p,
                          const std::optional<simulazione::RisultatoStazionario>& risultato, const std::string& sep) {
    namespace sim = simulazione;
    std::string t = titolo + ": stato stazionario alla portata media (" + numeroVerifica(p.influente.Q, sep) +
                    " m³/d), " + numeroVerifica(p.temperatura, sep) + " °C.\r\n";
    for (size_t i = 0; i < p.vasche.size(); ++i) {
        const sim::Vasca& v = p.vasche[i];
        t += "Vasca " + std::to_string(i + 1) + ": " + numeroVerifica(v.volume, sep) + " m³, ";
        if (v.od)
            t += "aerata, ossigeno " + numeroVerifica(*v.od, sep) + " mg/l";
        else if (v.kla && *v.kla > 0)
            t += "aerata, kLa " + numeroVerifica(*v.kla, sep) + " 1/d";
        else
            t += "anossica";
        t += "\r\n";
    }
    if (p.ricircolo_interno_da > 0)
        t += "Ricircolo della miscela dalla vasca " + std::to_string(p.ricircolo_interno_da) + ": " +
             numeroVerifica(p.ricircolo_interno, sep) + " m³/d\r\n";
    if (p.ricircolo_effluente > 0) t += "Ricircolo dell'effluente: " + numeroVerifica(p.ricircolo_effluente, sep) + " m³/d\r\n";
    t += "Ricircolo dei fanghi: " + numeroVerifica(p.ricircolo_fanghi, sep) + " m³/d\r\n";
    if (risultato)
        t += "Spurgo: " + numeroVerifica(risultato->portate.spurgo, sep) + " m³/d per un'età del fango di " +
             numeroVerifica(risultato->eta_fango, sep) + " d\r\n";
    if (const auto* ideale = std::get_if<sim::SedimentatoreIdeale>(&p.sedimentatore))
        t += "Sedimentatore ideale: solidi sospesi dell'effluente " + numeroVerifica(ideale->SST_effluente, sep) +
             " mg/l, tutto il resto nel sottoflusso";
    else if (const auto* strati = std::get_if<sim::SedimentatoreTakacs>(&p.sedimentatore))
        t += "Sedimentatore a " + std::to_string(strati->strati) + " strati: " + numeroVerifica(strati->area, sep) +
             " m², " + numeroVerifica(strati->altezza, sep) + " m";
    return t;
}

// The proposal of one method in a few lines: its sentence, or why there is
// none, then the sizes beside the method's and what set them. The effluent
// at the proposal is in the grid's column.
std::string testoProposta(const VerificaMetodo& m, const PropostaMetodo& p, const std::string& sep) {
    if (!p.possibile) return "Proposta: " + p.motivo.testo(sep) + ".";
    std::string t = p.frase.testo(sep) + ".";
    for (const RigaProposta& r : righeProposta(m, p)) {
        if (r.unita == "mg/l") continue;
        t += "\r\n" + r.grandezza + ": " + numeroVerifica(r.proposta, sep) + " " + r.unita;
        if (r.metodo) {
            t += " (metodo " + numeroVerifica(*r.metodo, sep);
            if (r.rapporto) t += ", " + testoRapporto(*r.rapporto, sep);
            t += ")";
        }
    }
    auto limitante = [&](const std::string& volume, const std::string& chi) {
        t += "\r\n" + volume + " fissato da: " + (chi.empty() ? "nessun limite (il minimo cercato)" : chi);
    };
    if (p.volumeAnossico > 0) limitante("Volume anossico", p.limitanteAnossico);
    limitante(p.volumeAnossico > 0 ? "Volume aerato" : "Volume di ossidazione", p.limitanteAerato);
    return t;
}

// The grid as the last result fills it; empty (no numbers) without one.
void mostraRisultato(Stato& s, Finestra& f) {
    const DatiVerifica& d = dati(f);
    const std::string& sep = s.reg.decimale == "," ? s.reg.decimale : std::string(".");
    const RisultatoVerifica* r = d.risultato ? &*d.risultato : nullptr;
    const auto metodi = metodiVerifica(d.schema);
    // The captions of the rows come from the first method that has them.
    std::vector<std::string> grandezze(kRigheVerifica);
    for (int m = 0; m < 2; ++m) {
        const std::string colonna = kColonne[m];
        f["Metodo" + colonna].impostaTesto(nomeMetodo(metodi[static_cast<size_t>(m)]));
        const VerificaMetodo* vm = r != nullptr ? &r->metodi[static_cast<size_t>(m)] : nullptr;
        // A long reason does not fit above the grid: its head there, the
        // whole of it first among the causes below.
        std::string errore = vm != nullptr ? vm->errore : std::string(), cause;
        if (const size_t due = errore.find(": "); errore.size() > 60 && due != std::string::npos) {
            cause = errore + ".";
            errore = errore.substr(0, due) + " (sotto la tabella il perché)";
        }
        f["Errore" + colonna].impostaTesto(errore);
        if (vm != nullptr)
            for (const std::string& c : causeVerifica(*vm, sep)) cause += (cause.empty() ? "" : "\r\n") + c;
        f["Cause" + colonna].impostaTesto(cause);
        const PropostaMetodo* pm =
            vm != nullptr && d.proposte[static_cast<size_t>(m)] ? &*d.proposte[static_cast<size_t>(m)] : nullptr;
        std::string impianto;
        if (vm != nullptr && vm->risultato)
            impianto = testoImpianto("Impianto simulato", vm->impianto, vm->risultato, sep);
        if (pm != nullptr && pm->possibile)
            impianto += "\r\n\r\n" + testoImpianto("Impianto della proposta", pm->impianto, pm->risultato, sep);
        f["Impianto" + colonna].impostaTesto(impianto);
        f["Riepilogo" + colonna].impostaTesto(vm != nullptr && pm != nullptr ? testoProposta(*vm, *pm, sep)
                                                                             : std::string());
        f["TitoloImpianto" + colonna].impostaTesto(nomeMetodo(metodi[static_cast<size_t>(m)]));
        for (int i = 0; i < kRigheVerifica; ++i) {
            Controllo& progetto = f[nomeRiga("Progetto", kColonne[m], i)];
            Controllo& simulato = f[nomeRiga("Simulato", kColonne[m], i)];
            Controllo& esito = f[nomeRiga("Esito", kColonne[m], i)];
            Controllo& proposta = f[nomeRiga("Proposta", kColonne[m], i)];
            const RigaConfronto* c =
                vm != nullptr && static_cast<size_t>(i) < vm->confronto.size() ? &vm->confronto[i] : nullptr;
            // The proposal's plant has the same rows: its effluent with the
            // verdicts against the targets themselves. A method whose own
            // plant did not settle has the proposal's rows alone.
            const RigaConfronto* cp = pm != nullptr && pm->possibile && static_cast<size_t>(i) < pm->confronto.size() &&
                                              (c == nullptr || pm->confronto[i].grandezza == c->grandezza)
                                          ? &pm->confronto[i]
                                          : nullptr;
            proposta.impostaTesto(cp != nullptr ? numeroVerifica(cp->simulato, sep) : std::string());
            const bool giudicato =
                cp != nullptr && (cp->esito == EsitoConfronto::entro || cp->esito == EsitoConfronto::oltre);
            proposta.impostaSfondo(giudicato ? coloreEsito(cp->esito) : colori::sfondoFinestra);
            const RigaConfronto* riga = c != nullptr ? c : cp;
            if (riga != nullptr && grandezze[i].empty()) grandezze[i] = riga->grandezza + " (" + riga->unita + ")";
            progetto.impostaTesto(riga != nullptr && riga->progetto ? numeroVerifica(*riga->progetto, sep)
                                                                   : std::string());
            simulato.impostaTesto(c != nullptr ? numeroVerifica(c->simulato, sep) : std::string());
            const EsitoConfronto e = c != nullptr ? c->esito : EsitoConfronto::confronto;
            esito.impostaTesto(testoEsito(e));
            esito.impostaSfondo(coloreEsito(e));
        }
    }
    for (int i = 0; i < kRigheVerifica; ++i) {
        const bool usata = !grandezze[i].empty();
        f["Grandezza" + std::to_string(i + 1)].impostaTesto(grandezze[i]);
        for (int m = 0; m < 2; ++m)
            for (const char* colonna : {"Progetto", "Simulato", "Esito", "Proposta"})
                f[nomeRiga(colonna, kColonne[m], i)].impostaVisibile(usata);
        f["Grandezza" + std::to_string(i + 1)].impostaVisibile(usata);
    }
    std::string note = r != nullptr ? testoImposti(*r) : std::string();
    if (r != nullptr)
        for (const Frase& n : r->note) note += " " + n.testo(sep) + ".";
    f["LabelImposti"].impostaTesto(note);
}

void avvia(Stato& s, Finestra& f);

// A week belongs to the check it started from.
void dimenticaSettimana(Finestra& f) {
    DatiVerifica& d = dati(f);
    if (d.settimanaInCorso && d.annullaSettimana) *d.annullaSettimana = true;
    d.settimana.reset();
    d.settimanaProposte.reset();
    f["Statistiche"].impostaTesto("");
    f["Command5"].impostaAbilitato(false);
    f.notifica(&f["GraficiSettimana"], Proprieta::testo);
}

void mostraAvanzamento(Finestra& f, int percento) {
    f["LabelSettimana"].impostaTesto("Simulazione della settimana in corso: " + std::to_string(percento) + " %");
}


void simulaSettimanaFinestra(Stato& s, Finestra& f) {
    DatiVerifica& d = dati(f);
    if (d.settimanaInCorso) return;
    if (!d.risultato || !d.risultato->metodi[0].risultato || !d.risultato->metodi[1].risultato) {
        f["LabelSettimana"].impostaTesto("La settimana parte dallo stato stazionario: serve una verifica riuscita.");
        return;
    }
    d.settimana.reset();
    d.settimanaInCorso = true;
    d.annullaSettimana = std::make_shared<std::atomic<bool>>(false);
    f["Command2"].impostaAbilitato(false);
    f["Command3"].impostaAbilitato(true);
    f["Command5"].impostaAbilitato(false);
    mostraAvanzamento(f, 0);
    auto risultato = std::make_shared<std::array<SettimanaMetodo, 2>>();
    auto proposte = std::make_shared<std::array<SettimanaMetodo, 2>>();
    auto vivo = std::weak_ptr<int>(d.vivo);
    auto qui = [&s, &f, vivo] { return !vivo.expired() && s.seCaricata(frmVerifica) == &f; };
    // The progress, one step per percent, to the windows' thread. The way
    // there is taken here, on the windows' thread: the worker never reads the
    // state, which the desktop changes while it goes. Without a desktop the
    // week runs here and shows no progress.
    auto ultimo = std::make_shared<std::atomic<int>>(0);
    auto lavoro = [&f, posta = s.inFinestra, verifica = *d.risultato, piante = d.proposte, annulla = d.annullaSettimana,
                   risultato, proposte, ultimo, qui] {
        OpzioniSettimana o;
        o.annulla = annulla.get();
        // The methods' plants, then the proposals': each run half the way.
        double inizio = 0;
        if (posta)
            o.progresso = [&f, posta, ultimo, qui, &inizio](double frazione) {
                const int p = static_cast<int>((inizio + frazione) * 50);
                if (p <= ultimo->load()) return;
                *ultimo = p;
                posta([&f, p, qui] {
                    if (qui() && dati(f).settimanaInCorso) mostraAvanzamento(f, p);
                });
            };
        *risultato = simulaSettimana(verifica, o);
        if (annulla->load()) return;
        inizio = 1;
        *proposte = simulaSettimana(verificaDelleProposte(verifica, piante), o);
    };
    auto fatto = [&s, &f, risultato, proposte, qui] {
        if (!qui()) return;
        DatiVerifica& d = dati(f);
        d.settimanaInCorso = false;
        f["Command2"].impostaAbilitato(true);
        f["Command3"].impostaAbilitato(false);
        if (d.annullaSettimana && *d.annullaSettimana) {
            f["LabelSettimana"].impostaTesto("Simulazione della settimana annullata.");
            return;
        }
        d.settimana = *risultato;
        d.settimanaProposte = *proposte;
        const std::string sep = s.reg.decimale == "," ? "," : ".";
        f["Statistiche"].impostaTesto(settimanaTesto(*d.settimana, sep) +
                                      "\nLe proposte:" + settimanaTesto(*d.settimanaProposte, sep));
        f["LabelSettimana"].impostaTesto(
            "Settimana simulata: portata media Qd, punta oraria Qd per il coefficiente di "
            "punta, concentrazioni costanti.");
        f["Command5"].impostaAbilitato(true);
        f.notifica(&f["GraficiSettimana"], Proprieta::testo);
    };
    // A week that cannot run says why, and the design stays as it is.
    auto fallito = [&f, qui](const std::string& motivo) {
        if (!qui()) return;
        dati(f).settimanaInCorso = false;
        f["Command2"].impostaAbilitato(true);
        f["Command3"].impostaAbilitato(false);
        f["LabelSettimana"].impostaTesto("Simulazione della settimana non eseguita: " + motivo);
    };
    s.lavora(std::move(lavoro), std::move(fatto), std::move(fallito));
}

void esportaSettimana(Stato& s, Finestra& f) {
    namespace fs = std::filesystem;
    const DatiVerifica& d = dati(f);
    if (!d.settimana) return;
    DialogoFile dialogo;
    dialogo.filtro = "File CSV (*.csv)|*.csv";
    dialogo.confermaSovrascrittura = true;
    const fs::path cartella =
        s.fileCorrente.empty() ? fs::path(cartellaDialoghi(s)) : fs::path(s.fileCorrente).parent_path();
    dialogo.nomeIniziale = (cartella / "Settimana simulata.csv").string();
    auto percorso = s.piattaforma.dialogoSalva(dialogo);
    if (!percorso || percorso->empty()) return;
    if (fs::path(*percorso).extension().empty()) *percorso += ".csv";
    // With a byte-order mark, so that spreadsheets read the units right; an
    // existing file is replaced only once the new one is whole.
    try {
        sostituisciFile(*percorso, "\xEF\xBB\xBF" + csvSettimana(*d.settimana, s.reg.decimale == "," ? "," : "."));
    } catch (const ErroreFile& e) {
        s.piattaforma.messaggio("Impossibile scrivere il file \"" + *percorso + "\": " + e.motivo + ".", "Depuris",
                                IconaMessaggio::nessuna);
    }
}

// No check to show, and why.
void nessunRisultato(Stato& s, Finestra& f, const std::string& motivo) {
    DatiVerifica& d = dati(f);
    d.risultato.reset();
    d.proposte = {};
    dimenticaSettimana(f);
    f["LabelMessaggio"].impostaTesto(motivo);
    f["LabelCalcolo"].impostaVisibile(false);
    mostraRisultato(s, f);
}

void mostraOpzioni(Stato& s, Finestra& f);

// The options as the project holds them, shown when they changed (another
// project opened), with a word when they differ from the program's defaults.
void aggiornaOpzioni(Stato& s, Finestra& f) {
    DatiVerifica& d = dati(f);
    const OpzioniProgetto p = opzioniVerificaProgetto(s);
    d.avvisiOpzioni.clear();
    for (const std::string& a : p.avvisi) d.avvisiOpzioni += (d.avvisiOpzioni.empty() ? "" : " ") + a;
    if (p.opzioni != d.opzioni || !d.opzioniMostrate) {
        d.opzioni = p.opzioni;
        d.opzioniMostrate = true;
        BandieraAlzata scrive(d.scriveOpzioni);
        mostraOpzioni(s, f);
    }
    const std::string sep = s.reg.decimale == "," ? "," : ".";
    const std::vector<std::string> diverse = differenzeDaiPredefiniti(d.opzioni, sep);
    std::string t = "Valori del progetto, salvati con esso.";
    if (diverse.empty()) {
        t += " Sono quelli predefiniti del programma.";
    } else {
        t += " Diversi da quelli predefiniti del programma:";
        for (const std::string& x : diverse) t += " " + x + ";";
        t.back() = '.';
    }
    f["LabelCaratterizzazione"].impostaTesto(t);
}

// Back on the windows' thread with what a check found.
// What one run of the worker gives: the check, its proposals, the warm starts
// of both for the next run.
struct LavoroVerifica {
    RisultatoVerifica risultato;
    std::array<std::optional<PropostaMetodo>, 2> proposte;
    std::array<simulazione::StatoImpianto, 2> partenze, partenzeProposte;
};

void concludi(Stato& s, Finestra& f, long numero, std::shared_ptr<LavoroVerifica> r) {
    DatiVerifica& d = dati(f);
    d.inCorso = false;
    // The steady states are a good start for the next check whatever it is.
    d.partenze = r->partenze;
    d.partenzeProposte = r->partenzeProposte;
    if (numero != d.richiesta) {
        // A newer edit is waiting: this result already belongs to the past.
        avvia(s, f);
        return;
    }
    d.risultato = std::move(r->risultato);
    d.proposte = std::move(r->proposte);
    ++d.applicate;
    dimenticaSettimana(f);
    f["LabelCalcolo"].impostaVisibile(false);
    mostraRisultato(s, f);
}

// Starts the check of the design as it stands now, unless one is running:
// that one, when it ends, starts the newest.
void avvia(Stato& s, Finestra& f) {
    DatiVerifica& d = dati(f);
    if (d.inCorso) return;
    Controllo& messaggio = f["LabelMessaggio"];
    // The project's own options: another project may have been opened meanwhile.
    aggiornaOpzioni(s, f);
    std::array<DatiProgettoVerifica, 2> progetto;
    try {
        progetto = datiProgettoVerifica(s, d.schema);
    } catch (const ErroreVerifica& e) {
        nessunRisultato(s, f, e.what());
        return;
    }
    messaggio.impostaTesto(d.avvisiOpzioni);
    d.inCorso = true;
    ++d.avviate;
    f["LabelCalcolo"].impostaVisibile(true);
    auto lavoro = std::make_shared<LavoroVerifica>();
    lavoro->partenze = d.partenze;
    lavoro->partenzeProposte = d.partenzeProposte;
    // The work holds only its own copies: the state may change meanwhile.
    // The proposals start from those shown: an edit moves them a little.
    auto calcolo = [progetto, opzioni = d.opzioni, lavoro, precedenti = d.proposte] {
        lavoro->risultato = eseguiVerifica(progetto, opzioni, &lavoro->partenze);
        lavoro->proposte = proponi(lavoro->risultato, &lavoro->partenzeProposte, &precedenti);
    };
    // The window may have gone, or gone and come again, meanwhile.
    auto qui = [&s, &f, vivo = std::weak_ptr<int>(d.vivo)] { return !vivo.expired() && s.seCaricata(frmVerifica) == &f; };
    auto fatto = [&s, &f, qui, numero = d.richiesta, lavoro] {
        if (qui()) concludi(s, f, numero, lavoro);
    };
    // A check that cannot be made (options that make no plant, or anything
    // else the work meets) is a message in the window, and the design stays.
    auto fallito = [&s, &f, qui, numero = d.richiesta](const std::string& motivo) {
        if (!qui()) return;
        DatiVerifica& d = dati(f);
        d.inCorso = false;
        if (numero != d.richiesta) {
            avvia(s, f);
            return;
        }
        nessunRisultato(s, f, "Verifica non eseguita: " + motivo);
    };
    s.lavora(std::move(calcolo), std::move(fatto), std::move(fallito));
}

void richiedi(Stato& s, Finestra& f) {
    ++dati(f).richiesta;
    avvia(s, f);
}

// The option fields as the options hold them.
void mostraOpzioni(Stato& s, Finestra& f) {
    const OpzioniVerifica& o = dati(f).opzioni;
    for (const VoceCaratterizzazione& v : vociCaratterizzazione())
        f[v.chiave].impostaTesto(testoCaratterizzazione(o.caratterizzazione.*v.valore, s.reg));
    f["Aerobiche"].impostaTesto(std::to_string(o.aerobiche));
    f["ODCarbonio"].impostaTesto(s.testoPred(o.odCarbonio));
    f["SedimentatoreIdeale"].impostaSelezionato(o.sedimentatoreIdeale);
    f["Margine"].impostaTesto(s.testoPred(o.margine * 100));
    f["Check1"].impostaSelezionato(o.propostaSettimana);
}

// An edit of an option field: a number goes into the options, kept for the
// user, and the check runs again; anything else is named and waits.
void cambiaOpzione(Stato& s, Finestra& f, Controllo& c, const std::function<bool(double)>& applica) {
    if (dati(f).scriveOpzioni) return;
    const std::optional<double> x = s.cnSe(c);
    if (!x || c.testo().empty() || !applica(*x)) {
        f["LabelMessaggio"].impostaTesto(c.etichetta + ": valore non valido");
        return;
    }
    // The project's own: a change of it, to be saved with it.
    impostaOpzioniVerificaProgetto(s, dati(f).opzioni);
    aggiornaOpzioni(s, f);
    richiedi(s, f);
}

void impostaSchema(Stato& s, Finestra& f, SchemaImpianto schema) {
    DatiVerifica& d = dati(f);
    d.schema = schema;
    d.partenze = {};
    d.partenzeProposte = {};
    d.risultato.reset();
    d.proposte = {};
    f["LabelSchema"].impostaTesto(didascaliaSchema(schema));
    f["ODCarbonio"].impostaAbilitato(schema == SchemaImpianto::bod);
    mostraRisultato(s, f);
}

}  // namespace

void costruisci_frmVerifica(Stato& s, Finestra& f) {
    f.impostaDidascalia("Verifica con simulazione");
    f.impostaCampi(std::make_unique<DatiVerifica>());
    // Shown, it checks again every recalculation of its scheme, also one left incomplete.
    f.suRicalcolo = [&s, &f](IdFinestra schema) {
        if (!f.visibile()) return;
        if (dati(f).schema != (schema == frmProgND ? SchemaImpianto::nd : SchemaImpianto::bod)) return;
        richiedi(s, f);
    };
    etichetta(f, "LabelSchema", "");
    Controllo& schede = f.aggiungi("SSTab1", TipoControllo::schede);
    schede.elenco = {"Confronto", "Impianto simulato", "Caratterizzazione", "Settimana"};
    constexpr int kConfronto = 0, kImpianto = 1, kCaratterizzazione = 2, kSettimana = 3;
    auto sullaScheda = [](Controllo& c, int pagina) -> Controllo& {
        c.paginaScheda = pagina;
        return c;
    };
    auto testoBloccato = [&](const std::string& nome, int pagina) -> Controllo& {
        Controllo& c = sullaScheda(f.aggiungi(nome, TipoControllo::testo), pagina);
        c.multiriga = true;
        c.impostaBloccato(true);
        return c;
    };
    for (int m = 0; m < 2; ++m) {
        const std::string colonna = kColonne[m];
        sullaScheda(etichetta(f, "Metodo" + colonna, ""), kConfronto);
        sullaScheda(etichetta(f, "Errore" + colonna, ""), kConfronto);
        testoBloccato("Cause" + colonna, kConfronto);
        testoBloccato("Riepilogo" + colonna, kConfronto);
        sullaScheda(etichetta(f, "TitoloImpianto" + colonna, ""), kImpianto);
        testoBloccato("Impianto" + colonna, kImpianto);
    }
    sullaScheda(etichetta(f, "LabelImposti", ""), kConfronto);
    for (int i = 0; i < kRigheVerifica; ++i) {
        sullaScheda(etichetta(f, "Grandezza" + std::to_string(i + 1), ""), kConfronto);
        for (int m = 0; m < 2; ++m) {
            for (const char* colonna : {"Progetto", "Simulato", "Esito", "Proposta"}) {
                Controllo& c =
                    sullaScheda(campoRisultato(f, nomeRiga(colonna, kColonne[m], i), colori::sfondoFinestra),
                                kConfronto);
                c.allineatoDestra = std::string_view(colonna) != "Esito";
            }
        }
    }
    sullaScheda(etichetta(f, "LabelCaratterizzazione", ""), kCaratterizzazione);
    for (const VoceCaratterizzazione& v : vociCaratterizzazione())
        sullaScheda(campoNumerico(f, v.chiave, v.didascalia, v.unita), kCaratterizzazione);
    sullaScheda(campoNumerico(f, "Aerobiche", "Vasche aerate in serie (da 1 a 6)"), kCaratterizzazione);
    sullaScheda(campoNumerico(f, "ODCarbonio", "Ossigeno disciolto nelle vasche del solo carbonio", "mg/l"),
                kCaratterizzazione);
    sullaScheda(f.aggiungi("SedimentatoreIdeale", TipoControllo::casella,
                           "Sedimentatore ideale: i solidi sospesi dell'effluente imposti al valore di progetto "
                           "(altrimenti il sedimentatore a strati della «Sedimentazione finale»)"),
                kCaratterizzazione);
    sullaScheda(campoNumerico(f, "Margine", "Margine della proposta su ciascun limite", "%"), kCaratterizzazione);
    sullaScheda(
        f.aggiungi("Check1", TipoControllo::casella, "Dimensiona la proposta sul giorno peggiore della settimana"),
        kCaratterizzazione);
    sullaScheda(pulsante(f, "Command1", "Valori predefiniti"), kCaratterizzazione);
    sullaScheda(pulsante(f, "Command6", "Usa per i nuovi progetti"), kCaratterizzazione);
    sullaScheda(pulsante(f, "Command2", "Simula una settimana"), kSettimana);
    sullaScheda(pulsante(f, "Command3", "Annulla"), kSettimana).impostaAbilitato(false);
    sullaScheda(pulsante(f, "Command5", "Esporta CSV..."), kSettimana).impostaAbilitato(false);
    sullaScheda(etichetta(f, "LabelSettimana", ""), kSettimana);
    testoBloccato("Statistiche", kSettimana);
    sullaScheda(f.aggiungi("GraficiSettimana", TipoControllo::disegno), kSettimana);
    etichetta(f, "LabelCalcolo", "calcolo in corso").impostaVisibile(false);
    etichetta(f, "LabelMessaggio", "");
    pulsante(f, "Command4", "Chiudi").annulla = true;

    for (const VoceCaratterizzazione& v : vociCaratterizzazione()) {
        Controllo& c = f[v.chiave];
        c.suCambio = [&s, &f, &c, valore = v.valore] {
            cambiaOpzione(s, f, c, [&f, valore](double x) {
                dati(f).opzioni.caratterizzazione.*valore = x;
                return true;
            });
        };
    }
    Controllo& aerobiche = f["Aerobiche"];
    aerobiche.suCambio = [&s, &f, &aerobiche] {
        cambiaOpzione(s, f, aerobiche, [&f](double x) {
            if (x != std::floor(x) || x < kMinimoAerobiche || x > kMassimoAerobiche) return false;
            dati(f).opzioni.aerobiche = static_cast<int>(x);
            return true;
        });
    };
    Controllo& od = f["ODCarbonio"];
    od.suCambio = [&s, &f, &od] {
        cambiaOpzione(s, f, od, [&f](double x) {
            if (!(x > 0)) return false;
            dati(f).opzioni.odCarbonio = x;
            return true;
        });
    };
    f["SedimentatoreIdeale"].suClic = [&s, &f] {
        DatiVerifica& d = dati(f);
        if (d.scriveOpzioni) return;
        d.opzioni.sedimentatoreIdeale = f["SedimentatoreIdeale"].selezionato();
        impostaOpzioniVerificaProgetto(s, d.opzioni);
        aggiornaOpzioni(s, f);
        richiedi(s, f);
    };
    Controllo& margine = f["Margine"];
    margine.suCambio = [&s, &f, &margine] {
        cambiaOpzione(s, f, margine, [&f](double x) {
            if (!(x >= 0 && x < 90)) return false;
            dati(f).opzioni.margine = x / 100;
            return true;
        });
    };
    Controllo& settimana = f["Check1"];
    settimana.suClic = [&s, &f, &settimana] {
        DatiVerifica& d = dati(f);
        if (d.scriveOpzioni || d.opzioni.propostaSettimana == settimana.selezionato()) return;
        d.opzioni.propostaSettimana = settimana.selezionato();
        impostaOpzioniVerificaProgetto(s, d.opzioni);
        aggiornaOpzioni(s, f);
        richiedi(s, f);
    };
    f["Command1"].suClic = [&s, &f] {
        // The program's defaults into the project; one check for the whole set.
        impostaOpzioniVerificaProgetto(s, OpzioniVerifica{});
        aggiornaOpzioni(s, f);
        f["LabelMessaggio"].impostaTesto("");
        richiedi(s, f);
    };
    f["Command6"].suClic = [&s, &f] {
        salvaOpzioniVerificaUtente(s, dati(f).opzioni);
        f["LabelMessaggio"].impostaTesto("Questi valori saranno quelli dei nuovi progetti (all'avvio e con «Dati di "
                                         "default»).");
    };
    f["Command2"].suClic = [&s, &f] { simulaSettimanaFinestra(s, f); };
    f["Command3"].suClic = [&f] {
        if (auto& a = dati(f).annullaSettimana) *a = true;
    };
    f["Command5"].suClic = [&s, &f] { esportaSettimana(s, f); };
    f["Command4"].suClic = [&s] { s.chiudi(frmVerifica); };
    f.suCaricamento = [&s, &f] {
        aggiornaOpzioni(s, f);
        impostaSchema(s, f, s.visibile(frmProgBOD) ? SchemaImpianto::bod : SchemaImpianto::nd);
    };
}

void apriVerifica(Stato& s, SchemaImpianto schema) {
    if (Finestra* f = s.seCaricata(frmVerifica); f != nullptr && dati(*f).schema != schema) s.chiudi(frmVerifica);
    Finestra& f = s.finestra(frmVerifica);
    if (dati(f).schema != schema) impostaSchema(s, f, schema);
    s.mostra(frmVerifica);
    richiedi(s, f);
}


}  // namespace depuris
