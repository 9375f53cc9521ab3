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

// The grid as the last result fills it; empty (no numbers) without one.
void mostraRisultato(Stato& s, Finestra& f) {
    const DatiVerifica& d = dati(f);
    const std::string& sep = s.reg.decimale == "," ? s.reg.decimale : std::string(".");
    const RisultatoVerifica* r = d.risultato ? &*d.risultato : nullptr;
    const auto metodi = metodiVerifica(d.schema);
    // The captions of the rows come from the first method that has them.
    std::vector<std::string> grandezze(kRigheVerifica);
    for (int m = 0; m < 2; ++m) {
        f[std::string("Metodo") + kColonne[m]].impostaTesto(nomeMetodo(metodi[static_cast<size_t>(m)]));
        const VerificaMetodo* vm = r != nullptr ? &r->metodi[static_cast<size_t>(m)] : nullptr;
        f[std::string("Errore") + kColonne[m]].impostaTesto(vm != nullptr ? vm->errore : std::string());
        for (int i = 0; i < kRigheVerifica; ++i) {
            Controllo& progetto = f[nomeRiga("Progetto", kColonne[m], i)];
            Controllo& simulato = f[nomeRiga("Simulato", kColonne[m], i)];
            Controllo& esito = f[nomeRiga("Esito", kColonne[m], i)];
            const RigaConfronto* c =
                vm != nullptr && static_cast<size_t>(i) < vm->confronto.size() ? &vm->confronto[i] : nullptr;
            if (c != nullptr && grandezze[i].empty()) grandezze[i] = c->grandezza + " (" + c->unita + ")";
            progetto.impostaTesto(c != nullptr && c->progetto ? numeroVerifica(*c->progetto, sep) : std::string());
            simulato.impostaTesto(c != nullptr ? numeroVerifica(c->simulato, sep) : std::string());
            const EsitoConfronto e = c != nullptr ? c->esito : EsitoConfronto::confronto;
            esito.impostaTesto(e == EsitoConfronto::entro ? "ok" : e == EsitoConfronto::oltre ? "oltre il limite" : "");
            esito.impostaSfondo(e == EsitoConfronto::entro   ? colori::verdeChiaro
                                : e == EsitoConfronto::oltre ? colori::rosso
                                                             : colori::sfondoFinestra);
        }
    }
    for (int i = 0; i < kRigheVerifica; ++i) {
        const bool usata = !grandezze[i].empty();
        f["Grandezza" + std::to_string(i + 1)].impostaTesto(grandezze[i]);
        for (int m = 0; m < 2; ++m)
            for (const char* colonna : {"Progetto", "Simulato", "Esito"})
                f[nomeRiga(colonna, kColonne[m], i)].impostaVisibile(usata);
        f["Grandezza" + std::to_string(i + 1)].impostaVisibile(usata);
    }
}

void avvia(Stato& s, Finestra& f);

// A week belongs to the check it started from.
void dimenticaSettimana(Finestra& f) {
    DatiVerifica& d = dati(f);
    if (d.settimanaInCorso && d.annullaSettimana) *d.annullaSettimana = true;
    d.settimana.reset();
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
    auto vivo = std::weak_ptr<int>(d.vivo);
    auto qui = [&s, &f, vivo] { return !vivo.expired() && s.seCaricata(frmVerifica) == &f; };
    // The progress, one step per percent, to the windows' thread. The way
    // there is taken here, on the windows' thread: the worker never reads the
    // state, which the desktop changes while it goes. Without a desktop the
    // week runs here and shows no progress.
    auto ultimo = std::make_shared<std::atomic<int>>(0);
    auto lavoro = [&f, posta = s.inFinestra, verifica = *d.risultato, annulla = d.annullaSettimana, risultato,
                   ultimo, qui] {
        OpzioniSettimana o;
        o.annulla = annulla.get();
        if (posta)
            o.progresso = [&f, posta, ultimo, qui](double frazione) {
                const int p = static_cast<int>(frazione * 100);
                if (p <= ultimo->load()) return;
                *ultimo = p;
                posta([&f, p, qui] {
                    if (qui() && dati(f).settimanaInCorso) mostraAvanzamento(f, p);
                });
            };
        *risultato = simulaSettimana(verifica, o);
    };
    auto fatto = [&s, &f, risultato, qui] {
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
        const std::string sep = s.reg.decimale == "," ? "," : ".";
        f["Statistiche"].impostaTesto(settimanaTesto(*d.settimana, sep));
        f["LabelSettimana"].impostaTesto(
            "Settimana simulata: portata media Qd, punta oraria Qd per il coefficiente di "
            "punta, concentrazioni costanti.");
        f["Command5"].impostaAbilitato(true);
        f.notifica(&f["GraficiSettimana"], Proprieta::testo);
    };
    s.lavora(std::move(lavoro), std::move(fatto));
}

void esportaSettimana(Stato& s, Finestra& f) {
    namespace fs = std::filesystem;
    const DatiVerifica& d = dati(f);
    if (!d.settimana) return;
    DialogoFile dialogo;
    dialogo.filtro = "File CSV (*.csv)|*.csv";
    dialogo.confermaSovrascrittura = true;
    const fs::path cartella =
        s.fileCorrente.empty() ? fs::path(s.cartellaProgramma) : fs::path(s.fileCorrente).parent_path();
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

// Back on the windows' thread with what a check found.
void concludi(Stato& s, Finestra& f, long numero, std::shared_ptr<RisultatoVerifica> r,
              std::shared_ptr<std::array<simulazione::StatoImpianto, 2>> partenze) {
    DatiVerifica& d = dati(f);
    d.inCorso = false;
    // The steady states are a good start for the next check whatever it is.
    d.partenze = *partenze;
    if (numero != d.richiesta) {
        // A newer edit is waiting: this result already belongs to the past.
        avvia(s, f);
        return;
    }
    d.risultato = std::move(*r);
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
    std::array<DatiProgettoVerifica, 2> progetto;
    try {
        progetto = datiProgettoVerifica(s, d.schema);
        // The options are checked here, where the message can be shown.
        for (const DatiProgettoVerifica& p : progetto) impiantoDaProgetto(p, d.opzioni);
    } catch (const ErroreVerifica& e) {
        d.risultato.reset();
        messaggio.impostaTesto(e.what());
        f["LabelCalcolo"].impostaVisibile(false);
        mostraRisultato(s, f);
        return;
    }
    messaggio.impostaTesto("");
    d.inCorso = true;
    ++d.avviate;
    f["LabelCalcolo"].impostaVisibile(true);
    auto risultato = std::make_shared<RisultatoVerifica>();
    auto partenze = std::make_shared<std::array<simulazione::StatoImpianto, 2>>(d.partenze);
    // The work holds only its own copies: the state may change meanwhile.
    auto lavoro = [progetto, opzioni = d.opzioni, risultato, partenze] {
        *risultato = eseguiVerifica(progetto, opzioni, partenze.get());
    };
    auto fatto = [&s, &f, vivo = std::weak_ptr<int>(d.vivo), numero = d.richiesta, risultato, partenze] {
        // The window may have gone, or gone and come again, meanwhile.
        if (vivo.expired() || s.seCaricata(frmVerifica) != &f) return;
        concludi(s, f, numero, risultato, partenze);
    };
    s.lavora(std::move(lavoro), std::move(fatto));
}

void richiedi(Stato& s, Finestra& f) {
    ++dati(f).richiesta;
    avvia(s, f);
}

// The option fields as the options hold them.
void mostraOpzioni(Stato& s, Finestra& f) {
    const OpzioniVerifica& o = dati(f).opzioni;
    for (const VoceCaratterizzazione& v : vociCaratterizzazione())
        f[v.chiave].impostaTesto(s.testoPred(o.caratterizzazione.*v.valore));
    f["Aerobiche"].impostaTesto(std::to_string(o.aerobiche));
    f["ODCarbonio"].impostaTesto(s.testoPred(o.odCarbonio));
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
    salvaOpzioniVerificaUtente(s, dati(f).opzioni);
    richiedi(s, f);
}

void impostaSchema(Stato& s, Finestra& f, SchemaImpianto schema) {
    DatiVerifica& d = dati(f);
    d.schema = schema;
    d.partenze = {};
    d.risultato.reset();
    f["LabelSchema"].impostaTesto(schema == SchemaImpianto::nd ? "Schema: predenitrificazione e nitrificazione"
                                                               : "Schema: rimozione del solo substrato carbonioso");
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
    schede.elenco = {"Confronto", "Caratterizzazione", "Settimana"};
    auto sullaScheda = [](Controllo& c, int pagina) -> Controllo& {
        c.paginaScheda = pagina;
        return c;
    };
    for (int m = 0; m < 2; ++m) {
        sullaScheda(etichetta(f, std::string("Metodo") + kColonne[m], ""), 0);
        sullaScheda(etichetta(f, std::string("Errore") + kColonne[m], ""), 0);
    }
    for (int i = 0; i < kRigheVerifica; ++i) {
        sullaScheda(etichetta(f, "Grandezza" + std::to_string(i + 1), ""), 0);
        for (int m = 0; m < 2; ++m) {
            for (const char* colonna : {"Progetto", "Simulato", "Esito"}) {
                Controllo& c =
                    sullaScheda(campoRisultato(f, nomeRiga(colonna, kColonne[m], i), colori::sfondoFinestra), 0);
                c.allineatoDestra = std::string_view(colonna) != "Esito";
            }
        }
    }
    for (const VoceCaratterizzazione& v : vociCaratterizzazione())
        sullaScheda(campoNumerico(f, v.chiave, v.didascalia, v.unita), 1);
    sullaScheda(campoNumerico(f, "Aerobiche", "Vasche aerate in serie (da 1 a 6)"), 1);
    sullaScheda(campoNumerico(f, "ODCarbonio", "Ossigeno disciolto nelle vasche del solo carbonio", "mg/l"), 1);
    sullaScheda(pulsante(f, "Command1", "Valori predefiniti"), 1);
    sullaScheda(pulsante(f, "Command2", "Simula una settimana"), 2);
    sullaScheda(pulsante(f, "Command3", "Annulla"), 2).impostaAbilitato(false);
    sullaScheda(pulsante(f, "Command5", "Esporta CSV..."), 2).impostaAbilitato(false);
    sullaScheda(etichetta(f, "LabelSettimana", ""), 2);
    Controllo& statistiche = sullaScheda(f.aggiungi("Statistiche", TipoControllo::testo), 2);
    statistiche.multiriga = true;
    statistiche.impostaBloccato(true);
    sullaScheda(f.aggiungi("GraficiSettimana", TipoControllo::disegno), 2);
    etichetta(f, "LabelCalcolo", "calcolo in corso").impostaVisibile(false);
    etichetta(f, "LabelMessaggio", "");
    pulsante(f, "Command4", "Chiudi").annulla = true;

    DatiVerifica& d = dati(f);
    d.opzioni = opzioniVerificaUtente(s);
    mostraOpzioni(s, f);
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
    f["Command1"].suClic = [&s, &f] {
        dati(f).opzioni = OpzioniVerifica{};
        salvaOpzioniVerificaUtente(s, dati(f).opzioni);
        {
            // One check for the whole set, not one per field.
            BandieraAlzata scrive(dati(f).scriveOpzioni);
            mostraOpzioni(s, f);
        }
        f["LabelMessaggio"].impostaTesto("");
        richiedi(s, f);
    };
    f["Command2"].suClic = [&s, &f] { simulaSettimanaFinestra(s, f); };
    f["Command3"].suClic = [&f] {
        if (auto& a = dati(f).annullaSettimana) *a = true;
    };
    f["Command5"].suClic = [&s, &f] { esportaSettimana(s, f); };
    f["Command4"].suClic = [&s] { s.chiudi(frmVerifica); };
    f.suCaricamento = [&s, &f] {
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
