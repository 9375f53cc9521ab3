#include "windows/Finestre.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <stdexcept>

#include "recalculation/ProgDepuris.h"
#include "core/Campi.h"
#include "methods/Allarme.h"
#include "windows/ManeggiaFiles.h"

namespace depuris {

std::string chiaveScheda(IdFinestra id) { return "finestre/" + std::string(nomeFinestra(id)) + "/scheda"; }

std::unique_ptr<Finestra> costruisciFinestra(Stato& s, IdFinestra id) {
    // After each thing the user does in any window, the design is compared with its file.
    if (!s.eventi.suFine) s.eventi.suFine = [&s] { verificaModifiche(s); };
    auto f = std::make_unique<Finestra>(id, &s.osservatore, &s.eventi);
    switch (id) {
        case IdFinestra::frmProgND: costruisci_frmProgND(s, *f); break;
        case IdFinestra::frmProgBOD: costruisci_frmProgBOD(s, *f); break;
        case IdFinestra::frmCostB: costruisci_frmCostB(s, *f); break;
        case IdFinestra::frmCostVis: costruisci_frmCostVis(s, *f); break;
        case IdFinestra::FrmCostM: costruisci_FrmCostM(s, *f); break;
        case IdFinestra::frmFangoB: costruisci_frmFangoB(s, *f); break;
        case IdFinestra::frmGestRicB: costruisci_frmGestRicB(s, *f); break;
        case IdFinestra::frmGestRicV: costruisci_frmGestRicV(s, *f); break;
        case IdFinestra::frmGestRicBODB: costruisci_frmGestRicBODB(s, *f); break;
        case IdFinestra::frmAEin: costruisci_frmAEin(s, *f); break;
        case IdFinestra::frmAriaB: costruisci_frmAriaB(s, *f); break;
        case IdFinestra::frmGrafici: costruisci_frmGrafici(s, *f); break;
        case IdFinestra::frmInfo: costruisci_frmInfo(s, *f); break;
        case IdFinestra::OpStampa: costruisci_OpStampa(s, *f); break;
        case IdFinestra::frmStudio: costruisci_frmStudio(s, *f); break;
        case IdFinestra::frmVerifica: costruisci_frmVerifica(s, *f); break;
        case IdFinestra::frmIntestazione: costruisci_frmIntestazione(s, *f); break;
        case IdFinestra::frmSedimentatore: costruisci_frmSedimentatore(s, *f); break;
    }
    risolviCampi(*f);
    // The tab the user last chose in this window.
    if (f->ha("SSTab1")) {
        if (auto scheda = s.piattaforma.impostazione(chiaveScheda(id))) {
            Controllo& schede = (*f)["SSTab1"];
            char* fine = nullptr;
            const long n = std::strtol(scheda->c_str(), &fine, 10);
            if (fine != scheda->c_str() && n >= 0 && n < static_cast<long>(schede.elenco.size()))
                schede.impostaScheda(static_cast<int>(n));
        }
    }
    return f;
}

bool finestraRiusabile(IdFinestra id) {
    using enum IdFinestra;
    // The windows of the design, and the clarifier's, which puts back what
    // it keeps (suRipristino). The others keep values of their own in
    // their handlers (frmAEin, frmGrafici) or change their controls' design
    // as they run (frmStudio): they are always built anew.
    switch (id) {
        case frmProgND:
        case frmProgBOD:
        case frmCostB:
        case frmCostVis:
        case FrmCostM:
        case frmFangoB:
        case frmGestRicB:
        case frmGestRicV:
        case frmGestRicBODB:
        case frmSedimentatore: return true;
        default: return false;
    }
}

std::string_view coppiaCarico(IdFinestra id, std::string_view c) {
    if (id == IdFinestra::frmProgND) {
        if (c == "Text2") return "Text12";
        if (c == "Text4") return "Text14";
        if (c == "Text6") return "Text13";
        if (c == "Text30") return "Text31";
        if (c == "Text7") return "Text16";
        if (c == "Text11") return "Text17";
        if (c == "Text15") return "Text18";
        if (c == "Text21") return "Text20";
        if (c == "SSetext") return "Text33";
    } else if (id == IdFinestra::frmProgBOD) {
        if (c == "Text2") return "Text12";
        if (c == "Text7") return "Text16";
        if (c == "SSeText") return "Text6";
    }
    throw std::logic_error("campo senza carico: " + std::string(c));
}

void collegaCoppie(Stato& s, Finestra& f, std::initializer_list<const char*> concentrazioni) {
    const IdFinestra id = f.id();
    for (const char* c : concentrazioni) {
        Controllo& concentrazione = f[c];
        Controllo& caricoCampo = f[coppiaCarico(id, c)];
        concentrazione.suCambio = [&s, id, &concentrazione, &caricoCampo] {
            if (!s.conversioneInCorso) ppm(s, id, concentrazione, caricoCampo);
        };
        caricoCampo.suCambio = [&s, id, &concentrazione, &caricoCampo] {
            if (!s.conversioneInCorso) carico(s, id, concentrazione, caricoCampo);
        };
    }
}

Controllo& campoNumerico(Finestra& f, std::string nome, std::string et, std::string unita, Colore sfondo) {
    Controllo& c = f.aggiungi(std::move(nome), TipoControllo::testo, "0");
    c.allineatoDestra = true;
    c.etichetta = std::move(et);
    c.unita = std::move(unita);
    c.impostaSfondo(sfondo);
    return c;
}

Controllo& campoRisultato(Finestra& f, std::string nome, Colore sfondo, std::string et, std::string unita) {
    Controllo& c = campoNumerico(f, std::move(nome), std::move(et), std::move(unita), sfondo);
    c.impostaBloccato(true);
    return c;
}

Controllo& etichetta(Finestra& f, std::string nome, std::string testo) {
    return f.aggiungi(std::move(nome), TipoControllo::etichetta, std::move(testo));
}

Controllo& pulsante(Finestra& f, std::string nome, std::string testo) {
    return f.aggiungi(std::move(nome), TipoControllo::pulsante, std::move(testo));
}

Controllo& voceMenu(Finestra& f, std::string nome, std::string testo) {
    return f.aggiungi(std::move(nome), TipoControllo::voceMenu, std::move(testo));
}

void menu(Finestra& f, std::string nome, std::string titolo, std::initializer_list<VoceMenu> voci) {
    f.aggiungi(nome, TipoControllo::menu, std::move(titolo));
    for (const VoceMenu& v : voci) {
        Controllo& voce = v.sottomenu ? f.aggiungi(v.nome, TipoControllo::menu, v.testo) : voceMenu(f, v.nome, v.testo);
        voce.menu = nome;
        if (v.scorciatoia != nullptr) voce.scorciatoia = v.scorciatoia;
    }
}

void menuFile(Stato& s, Finestra& f) {
    menu(f, "mnuFile", "&File",
         {{"mnuApri", "&Apri", "Ctrl+O"},
          {"mnuRecenti", "Progetti &recenti", nullptr, true},
          {"mnuSalva", "&Salva", "Ctrl+S"},
          {"mnuSalvaConNome", "Salva con &nome", "Ctrl+Shift+S"},
          {"mnuDatiDefault", "&Dati di default"},
          {"mnuSep1", "-"},
          {"mnuStampa", "S&tampa", "Ctrl+P"},
          {"mnuSep2", "-"},
          {"mnuEsci", "&Esci", "Ctrl+Q"}});
    for (int i = 0; i < kProgettiRecenti; ++i) {
        Controllo& voce = voceMenu(f, voceRecente(i), "&" + std::to_string(i + 1));
        voce.menu = "mnuRecenti";
        voce.impostaVisibile(false);
        voce.suClic = [&s, i] { apriRecente(s, i); };
    }
    aggiornaMenuRecenti(s, f);
    f["mnuSalva"].impostaAbilitato(false);

    f["mnuApri"].suClic = [&s] { comandoApri(s); };
    // A project dropped on the window opens as "Apri" opens the one chosen.
    f.suFileRilasciato = [&s](std::string percorso) {
        if (confermaAbbandono(s)) apriProgetto(s, percorso);
    };
    f["mnuSalva"].suClic = [&s] { comandoSalva(s); };
    f["mnuSalvaConNome"].suClic = [&s] { comandoSalvaConNome(s); };
    f["mnuDatiDefault"].suClic = [&s] { comandoDatiDefault(s); };
    f["mnuStampa"].suClic = [&s] { s.mostra(IdFinestra::OpStampa); };
    f["mnuEsci"].suClic = [&s] { esci(s); };
}

namespace {
// The status line's warnings, the dark red the design windows have always shown them in.
constexpr Colore kColoreAvviso = Colore::rgb(128, 0, 0);
// The line that names the fields whose text is not a number, and those
// fields in the window's order; kept up to date field by field, so an edit
// costs one conversion. It also says when the last recalculation stopped
// early, or gave results out of their method's range.
struct CampiNonNumerici {
    CampiNonNumerici(Stato& s, Controllo& r) : s(s), riga(r) {}

    Stato& s;
    Controllo& riga;
    Controllo* cartella = nullptr;  // opens the folder of the report written
    std::vector<const Controllo*> ordine;  // the fields watched
    std::vector<const Controllo*> nonNumerici;

    void cambiato(const Stato& s, const Controllo& c) {
        const bool numero = s.numerico(c.testo());
        auto it = std::find(nonNumerici.begin(), nonNumerici.end(), &c);
        if (numero == (it == nonNumerici.end())) return;
        if (numero) {
            nonNumerici.erase(it);
        } else {
            // Keep the window's order.
            auto pos = nonNumerici.begin();
            for (const Controllo* o : ordine) {
                if (o == &c) break;
                if (pos != nonNumerici.end() && *pos == o) ++pos;
            }
            nonNumerici.insert(pos, &c);
        }
        aggiorna();
    }

    void aggiorna() {
        const IdFinestra schema = riga.finestra().id();
        std::string t = stato(schema);
        // What is said of the results is a warning; the report's file alone is news.
        riga.impostaColoreTesto(t.empty() ? colori::testoFinestra : kColoreAvviso);
        // The last report written, after what is said of the results.
        if (!s.relazioneScritta.empty()) {
            if (!t.empty()) t += ' ';
            t += "Relazione scritta in " + s.relazioneScritta + ".";
        }
        riga.impostaTesto(t);
        cartella->impostaVisibile(!s.relazioneScritta.empty());
    }

    std::string stato(IdFinestra schema) {
        const bool completo = !(schema == IdFinestra::frmProgND ? s.interruzioneND : s.interruzioneBOD);
        const bool inCampo = (schema == IdFinestra::frmProgND ? s.fuoriCampoND : s.fuoriCampoBOD).empty();
        if (nonNumerici.empty() && completo && inCampo) return {};
        std::string t;
        if (!nonNumerici.empty()) {
            t = "Risultati riferiti ai dati precedenti: ";
            for (size_t i = 0; i < nonNumerici.size(); ++i) {
                if (i > 0) t += i + 1 == nonNumerici.size() ? " e " : ", ";
                t += didascaliaCampo(*nonNumerici[i]);
            }
            t += nonNumerici.size() == 1 ? " non contiene un numero." : " non contengono un numero.";
        }
        std::string interruzione = testoInterruzione(s, schema);
        // A field the line names already needs no second word.
        for (const Controllo* c : nonNumerici)
            if (interruzione.ends_with(" in " + didascaliaCampo(*c))) interruzione.clear();
        for (const std::string& frase : {interruzione, testoFuoriCampo(s, schema)}) {
            if (frase.empty()) continue;
            if (!t.empty()) t += ' ';
            t += frase + ".";
        }
        return t;
    }
};
}  // namespace

const char* didascaliaSchema(SchemaImpianto schema) {
    return schema == SchemaImpianto::nd ? "Schema: predenitrificazione e nitrificazione"
                                        : "Schema: rimozione del solo substrato carbonioso";
}

void rigaStatoRisultati(Stato& s, Finestra& f) {
    auto campi = std::make_shared<CampiNonNumerici>(s, etichetta(f, "StatoRisultati", ""));
    Controllo& cartella = pulsante(f, "ApriCartellaRelazione", "Apri cartella");
    cartella.suggerimento = "Apre la cartella della relazione scritta";
    cartella.impostaVisibile(false);
    campi->cartella = &cartella;
    cartella.suClic = [&s] {
        if (s.relazioneScritta.empty()) return;
        const std::string dove = std::filesystem::path(s.relazioneScritta).parent_path().string();
        if (!s.piattaforma.apriCartella(dove))
            s.piattaforma.messaggio("Nessun programma ha potuto aprire la cartella:\n" + dove, "Depuris",
                                    IconaMessaggio::nessuna);
    };
    std::vector<Controllo*> osservati;
    for (const auto& c : f.controlli())
        if (c->tipo() == TipoControllo::testo && c->allineatoDestra && !c->bloccato()) osservati.push_back(c.get());
    campi->ordine.assign(osservati.begin(), osservati.end());
    // Put back as built, every field holds a number again.
    f.suRipristino = [campi] { campi->nonNumerici.clear(); };
    f.suFineRicalcolo = [campi] { campi->aggiorna(); };
    // Each field's own handler first, then the line.
    for (Controllo* c : osservati) {
        c->suCambio = [&s, c, gestore = std::move(c->suCambio), campi] {
            if (gestore) gestore();
            campi->cambiato(s, *c);
        };
    }
}

void relazioneScritta(Stato& s, const std::string& percorso) {
    s.relazioneScritta = percorso;
    // The status line's own refresh, as at the end of a recalculation.
    for (IdFinestra id : {IdFinestra::frmProgND, IdFinestra::frmProgBOD})
        if (Finestra* f = s.seCaricata(id); f != nullptr && f->suFineRicalcolo) f->suFineRicalcolo();
}

void applicaLimitiScarico(Stato& s, IdFinestra id, int preset) {
    const LimiteScarico& l = kLimitiScarico.at(static_cast<size_t>(preset));
    // Each write is an ordinary edit: its pair and the design follow.
    s.scrivi(id, "Text7", s.testoPred(l.BOD));
    if (id == IdFinestra::frmProgND) {
        s.scrivi(id, "Text11", s.testoPred(l.TKN));
        s.scrivi(id, "Text15", s.testoPred(l.NO3));
    }
}

void menuLimitiScarico(Stato& s, Finestra& f) {
    menu(f, "mnuLimiti", "&Parametri di legge allo scarico",
         {{"urbs", "Impianti per acque &urbane"},
          {"supf", "Scarico in acque &superficiali"},
          {"fogn", "Scarico in &fognatura"}});
    int preset = 0;
    for (const char* voce : {"urbs", "supf", "fogn"})
        f[voce].suClic = [&s, id = f.id(), p = preset++] { applicaLimitiScarico(s, id, p); };
}

void evidenziaCliccabili(Finestra& f, std::vector<std::string> cliccabili) {
    for (const std::string& n : cliccabili) {
        f[n].suMovimentoMouse = [&f, n] {
            f[n].impostaGrassetto(true);
            f[n].impostaColoreTesto(colori::blu);
        };
    }
    f["SSTab1"].suMovimentoMouse = [&f, cliccabili] {
        for (const std::string& n : cliccabili) {
            f[n].impostaGrassetto(false);
            f[n].impostaColoreTesto(colori::testoFinestra);
        }
    };
}

void pagineAiuto(Finestra& f, const std::vector<PaginaAiuto>& pagine) {
    Controllo& principale = f.aggiungi("SSTab1", TipoControllo::schede);
    for (const PaginaAiuto& p : pagine)
        if (principale.elenco.empty() || principale.elenco.back() != p.scheda) principale.elenco.push_back(p.scheda);
    // The nested tab controls, one per tab that has tabs of its own.
    std::vector<Controllo*> annidate(principale.elenco.size(), nullptr);
    int numero = 2;
    for (size_t i = 0; i < pagine.size(); ++i) {
        const PaginaAiuto& p = pagine[i];
        const int scheda = static_cast<int>(std::find(principale.elenco.begin(), principale.elenco.end(), p.scheda) -
                                            principale.elenco.begin());
        Controllo& testo = f.aggiungi("Aiuto" + std::to_string(i), TipoControllo::testo, p.testo);
        testo.multiriga = true;
        testo.impostaBloccato(true);
        if (p.sottoscheda.empty()) {
            testo.etichetta = p.scheda;
            testo.controlloSchede = principale.nome();
            testo.paginaScheda = scheda;
            continue;
        }
        Controllo*& annidata = annidate[static_cast<size_t>(scheda)];
        if (annidata == nullptr) {
            annidata = &f.aggiungi("SSTab" + std::to_string(numero++), TipoControllo::schede);
            annidata->controlloSchede = principale.nome();
            annidata->paginaScheda = scheda;
        }
        testo.etichetta = p.sottoscheda;
        testo.controlloSchede = annidata->nome();
        testo.paginaScheda = static_cast<int>(annidata->elenco.size());
        annidata->elenco.push_back(p.sottoscheda);
    }
}

void costruisciFinestraCostanti(Stato& s, Finestra& f, std::span<const CampoCostante> costanti,
                                ModoDistribuzione ripristino) {
    for (const CampoCostante& c : costanti) {
        Controllo& campo = campoNumerico(f, c.campo, c.definizione, c.unita);
        // It stands at the end of its line, on its help page's tab.
        const Controllo& aiuto = f["Aiuto" + std::to_string(c.pagina)];
        campo.ancora = aiuto.nome();
        campo.controlloSchede = aiuto.controlloSchede;
        campo.paginaScheda = aiuto.paginaScheda;
        const SchemaRicalcolo schema = c.ricalcola;
        if (schema == SchemaRicalcolo::nessuno) continue;
        campo.suCambio = [&s, &campo, schema] {
            if (!s.numerico(campo.testo()) || s.caricaCostanti) return;
            if (schema == SchemaRicalcolo::nd)
                ricalcolaNDSilenzioso(s);
            else
                ricalcolaBODSilenzioso(s);
        };
    }
    pulsante(f, "Command2", "Valori iniziali").suClic = [&s, ripristino] { distribuisciProgetto(s, ripristino); };
    Controllo& ok = pulsante(f, "Command1", "OK");
    ok.predefinito = true;
    ok.suClic = [&f] { f.nascondi(); };
    // The fields are where the constants live: the close box hides the window
    // as "OK" does. Unloaded, it would come back filled from the working
    // values, which hold the carbon-only constants only once that scheme has
    // been recalculated, and zeros before.
    f.suChiusura = [&f] { f.nascondi(); };

    // On first opening, the fields show the constants in use, unless a project
    // is being put into the windows (it fills them itself).
    f.suCaricamento = [&s, &f, costanti] {
        if (s.bloccaCalcolo) return;
        BandieraAlzata carica(s.caricaCostanti);
        for (const CampoCostante& c : costanti) f[c.campo].impostaTesto(s.testoPred(s.v.*c.valore));
    };
}

bool esci(Stato& s) {
    if (!confermaAbbandono(s)) return false;
    chiudiTutto(s);
    return true;
}

std::string percorsoGuida(const Stato& s) { return s.cartellaProgramma + "/doc/guida/guida.html"; }

std::string sezioneGuida(IdFinestra id) {
    using enum IdFinestra;
    switch (id) {
        case frmGestRicB:
        case frmGestRicV:
        case frmGestRicBODB: return "ricircoli";
        case frmCostB:
        case frmCostVis:
        case FrmCostM: return "costanti";
        default: return std::string(nomeFinestra(id));
    }
}

void apriGuida(Stato& s, IdFinestra id) {
    if (s.mostraGuida) s.mostraGuida(percorsoGuida(s), sezioneGuida(id));
}

void menuAiuto(Stato& s, Finestra& f) {
    menu(f, "mnuAiuto", "&?",
         {{"mnuGuida", "&Guida di Depuris", "F1"}, {"mnuSep9", "-"}, {"mnuInformazioni", "&Informazioni su Depuris"}});
    f["mnuGuida"].suClic = [&s, id = f.id()] { apriGuida(s, id); };
    f["mnuInformazioni"].suClic = [&s] {
        if (s.mostraInformazioni) s.mostraInformazioni();
    };
}

bool premiTasto(Stato& s, Finestra& f, Controllo* fuoco, Tasto t) {
    if (t == Tasto::esc) {
        // The design windows hold the design: a stray Esc must not close them.
        if (f.id() == IdFinestra::frmProgND || f.id() == IdFinestra::frmProgBOD) return false;
        for (const auto& c : f.controlli()) {
            if (c->annulla) {
                c->clic();
                return true;
            }
        }
        s.chiusuraRichiesta(f.id());
        return true;
    }
    if (fuoco != nullptr && fuoco->attivabile()) {
        fuoco->clic();
        return true;
    }
    return false;
}

void chiudiTutto(Stato& s) {
    using enum IdFinestra;
    // The tabs chosen, for the next run.
    for (int i = 0; i < kNumeroFinestre; ++i) {
        const Finestra* f = s.seCaricata(static_cast<IdFinestra>(i));
        if (f != nullptr && f->ha("SSTab1"))
            s.piattaforma.salvaImpostazione(chiaveScheda(f->id()), std::to_string((*f)["SSTab1"].scheda()));
    }
    for (IdFinestra id :
         {frmAriaB, frmCostB, frmCostVis, frmFangoB, frmGestRicB, frmProgBOD, frmGestRicBODB, frmAEin, frmInfo,
          frmGrafici, frmStudio, frmVerifica, frmSedimentatore, frmGestRicV, frmIntestazione, OpStampa, FrmCostM, frmProgND})
        s.chiudi(id);
    s.terminato = true;
    if (auto fine = s.fineProgramma) fine();
}

}  // namespace depuris
