// The secondary clarifier window: its inputs as ordinary numeric fields kept
// with the project, the results of both methods in two columns, the warnings
// and the state-point diagram, worked out again whenever what they depend
// on moved.

#include "windows/frmSedimentatore.h"

#include "methods/Allarme.h"
#include "windows/Finestre.h"

namespace depuris {

namespace {

using enum IdFinestra;

DatiSedimentatore& dati(Finestra& f) { return static_cast<DatiSedimentatore&>(*f.campi()); }

constexpr const char* kColonne[2] = {"A", "B"};

std::string nomeRiga(const char* prefisso, int riga) { return prefisso + std::to_string(riga + 1); }

// The rows that carry a limit, coloured by it: the three loadings and the
// underflow the design's Xr asks for.
constexpr int kRigaCaricoMedio = 3, kRigaCaricoPunta = 4, kRigaCaricoSolidi = 5, kRigaXr = 18;

void mostraIngressi(Stato& s, Finestra& f) {
    DatiSedimentatore& d = dati(f);
    BandieraAlzata scrive(d.scriveIngressi);
    for (const VoceSedimentatore& v : vociSedimentatore()) f[v.controllo].impostaTesto(s.testoPred(v.leggi(d.ingressi)));
    const bool circolare = d.ingressi.forma == FormaSedimentatore::circolare;
    f["Circolare"].impostaSelezionato(circolare);
    f["Rettangolare"].impostaSelezionato(!circolare);
    f["Diametro"].impostaAbilitato(circolare);
    f["Larghezza"].impostaAbilitato(!circolare);
    f["Lunghezza"].impostaAbilitato(!circolare);
}

void mostraRisultati(Stato& s, Finestra& f) {
    const DatiSedimentatore& d = dati(f);
    const std::vector<RigaSedimentatore> righe = righeSedimentatore(d.metodi, d.ingressi, s.reg);
    for (size_t i = 0; i < kRigheSedimentatore; ++i) {
        const RigaSedimentatore& r = righe[i];
        d.grandezze[i]->impostaTesto(didascaliaConUnita(r.grandezza, r.unita));
        for (size_t m = 0; m < 2; ++m) d.celle[i][m]->impostaTesto(r.valori[m]);
    }
    Controllo& box = f["avvisi"];
    std::string avvisi;
    for (size_t m = 0; m < 2; ++m) {
        const std::string colonna = kColonne[m];
        const SedimentatoreMetodo& metodo = d.metodi[m];
        f["Metodo" + colonna].impostaTesto(nomeMetodo(metodo.metodo));
        f["Errore" + colonna].impostaTesto(metodo.errore);
        const RisultatoSedimentatore* r = metodo.risultato ? &*metodo.risultato : nullptr;
        const LimitiSedimentatore& l = d.ingressi.limiti;
        const std::pair<int, bool> controllati[] = {
            {kRigaCaricoMedio, r != nullptr && r->caricoIdraulicoMedio > l.caricoIdraulicoMedio * (1 + 1e-12)},
            {kRigaCaricoPunta, r != nullptr && (r->caricoIdraulicoPunta > l.caricoIdraulicoPunta * (1 + 1e-12) ||
                                                r->oltreSfioro)},
            {kRigaCaricoSolidi, r != nullptr && (r->caricoSolidiPunta > l.caricoSolidiPunta * (1 + 1e-12) ||
                                                 r->oltreSottoflusso)},
            {kRigaXr, r != nullptr && r->XrIrraggiungibile},
        };
        for (const auto& [riga, fallito] : controllati)
            d.celle[static_cast<size_t>(riga)][m]->impostaSfondo(fallito ? colori::rosso : colori::verdeChiaro);
        for (const std::string& a : avvisiSedimentatore(metodo, s.reg))
            avvisi += (avvisi.empty() ? "" : "\r\n") + std::string(nomeMetodo(metodo.metodo)) + ": " + a + ".";
    }
    // The warning box of the design windows: silver when empty, red with findings.
    box.impostaTesto("");
    box.impostaSfondo(colori::argento);
    if (!avvisi.empty()) aggiungiAvviso(box, avvisi, colori::rosso);
    f.notifica(&f["Diagramma"], Proprieta::testo);
}

// The results for the design as it stands; nothing is redone when neither
// the inputs nor the load of either method moved.
void aggiorna(Stato& s, Finestra& f, bool forza) {
    DatiSedimentatore& d = dati(f);
    if (!d.mostrato || s.blocco != d.bloccoLetto) {
        const IngressiProgetto p = ingressiSedimentatoreProgetto(s.blocco);
        d.bloccoLetto = s.blocco;
        std::string avvisi;
        for (const std::string& a : p.avvisi) avvisi += (avvisi.empty() ? "" : " ") + a;
        f["LabelMessaggio"].impostaTesto(avvisi);
        if (!d.mostrato || !(p.ingressi == d.ingressi)) {
            d.ingressi = p.ingressi;
            mostraIngressi(s, f);
            forza = true;
        }
    }
    std::array<SedimentatoreMetodo, 2> metodi = carichiSedimentatoreSchema(s, d.schema);
    std::array<CaricoSedimentatore, 2> carichi;
    std::array<std::string, 2> errori;
    for (size_t i = 0; i < 2; ++i) {
        carichi[i] = metodi[i].carico;
        errori[i] = metodi[i].errore;
    }
    if (!forza && d.mostrato && carichi == d.carichi && errori == d.errori) return;
    d.carichi = carichi;
    d.errori = errori;
    dimensionaSedimentatori(metodi, d.ingressi);
    d.metodi = metodi;
    d.mostrato = true;
    ++d.aggiornamenti;
    mostraRisultati(s, f);
}

// An edit of an input: into the project's block, and the results again.
void cambiaIngressi(Stato& s, Finestra& f, const IngressiSedimentatore& nuovi) {
    DatiSedimentatore& d = dati(f);
    d.ingressi = nuovi;
    impostaIngressiSedimentatoreProgetto(s.blocco, d.ingressi);
    d.bloccoLetto = s.blocco;
    f["LabelMessaggio"].impostaTesto("");
    aggiorna(s, f, true);
}

void impostaSchema(Stato& s, Finestra& f, SchemaImpianto schema) {
    DatiSedimentatore& d = dati(f);
    d.schema = schema;
    f["LabelSchema"].impostaTesto(didascaliaSchema(schema));
    aggiorna(s, f, true);
}

}  // namespace

void costruisci_frmSedimentatore(Stato& s, Finestra& f) {
    f.impostaDidascalia("Sedimentazione finale");
    f.impostaCampi(std::make_unique<DatiSedimentatore>());
    // Put back as built for the next project of the command line: nothing shown yet.
    f.suRipristino = [&f] {
        DatiSedimentatore& d = dati(f);
        d.schema = SchemaImpianto::nd;
        d.ingressi = {};
        d.metodi = {};
        d.bloccoLetto.clear();
        d.carichi = {};
        d.errori = {};
        d.mostrato = d.scriveIngressi = false;
    };
    // Shown, it follows every recalculation of its scheme, also one left incomplete.
    f.suRicalcolo = [&s, &f](IdFinestra schema) {
        if (!f.visibile()) return;
        if (dati(f).schema != (schema == frmProgND ? SchemaImpianto::nd : SchemaImpianto::bod)) return;
        aggiorna(s, f, false);
    };
    etichetta(f, "LabelSchema", "");
    etichetta(f, "LabelIngressi", "Dati del sedimentatore").impostaGrassetto(true);
    for (const VoceSedimentatore& v : vociSedimentatore()) campoNumerico(f, v.controllo, v.didascalia, v.unita);
    Controllo& circolare = f.aggiungi("Circolare", TipoControllo::opzione, "Circolare");
    Controllo& rettangolare = f.aggiungi("Rettangolare", TipoControllo::opzione, "Rettangolare");
    circolare.impostaGruppo("forma");
    rettangolare.impostaGruppo("forma");
    for (int m = 0; m < 2; ++m) {
        etichetta(f, std::string("Metodo") + kColonne[m], "").impostaGrassetto(true);
        etichetta(f, std::string("Errore") + kColonne[m], "");
    }
    DatiSedimentatore& d = dati(f);
    for (int i = 0; i < kRigheSedimentatore; ++i) {
        d.grandezze[static_cast<size_t>(i)] = &etichetta(f, nomeRiga("Grandezza", i), "");
        for (size_t m = 0; m < 2; ++m)
            d.celle[static_cast<size_t>(i)][m] = &campoRisultato(f, nomeRiga(kColonne[m], i), colori::verdeChiaro);
    }
    // The rule that governs is a phrase, not a number.
    for (const char* colonna : kColonne) f[nomeRiga(colonna, 11)].allineatoDestra = false;
    Controllo& avvisi = f.aggiungi("avvisi", TipoControllo::testo);
    avvisi.multiriga = true;
    avvisi.impostaBloccato(true);
    avvisi.impostaSfondo(colori::argento);
    f.aggiungi("Diagramma", TipoControllo::disegno);
    etichetta(f, "LabelMessaggio", "");
    pulsante(f, "Command1", "Valori predefiniti");
    pulsante(f, "Command2", "Chiudi").annulla = true;

    for (const VoceSedimentatore& v : vociSedimentatore()) {
        Controllo& c = f[v.controllo];
        c.suCambio = [&s, &f, &c, &v] {
            DatiSedimentatore& d = dati(f);
            if (d.scriveIngressi) return;
            IngressiSedimentatore nuovi = d.ingressi;
            const std::optional<double> x = s.cnSe(c);
            if (!x || c.testo().empty() || !v.scrivi(nuovi, *x)) {
                f["LabelMessaggio"].impostaTesto(std::string(v.didascalia) + ": valore non valido");
                return;
            }
            cambiaIngressi(s, f, nuovi);
        };
    }
    auto forma = [&s, &f](FormaSedimentatore scelta) {
        DatiSedimentatore& d = dati(f);
        if (d.scriveIngressi || d.ingressi.forma == scelta) return;
        IngressiSedimentatore nuovi = d.ingressi;
        nuovi.forma = scelta;
        cambiaIngressi(s, f, nuovi);
        mostraIngressi(s, f);
    };
    circolare.suClic = [forma] { forma(FormaSedimentatore::circolare); };
    rettangolare.suClic = [forma] { forma(FormaSedimentatore::rettangolare); };
    f["Command1"].suClic = [&s, &f] {
        cambiaIngressi(s, f, IngressiSedimentatore{});
        mostraIngressi(s, f);
    };
    f["Command2"].suClic = [&s] { s.chiudi(frmSedimentatore); };
    f.suCaricamento = [&s, &f] { impostaSchema(s, f, s.visibile(frmProgBOD) ? SchemaImpianto::bod : SchemaImpianto::nd); };
}

// A window just loaded has worked its results out on loading, and a change of
// scheme works them out again: only one loaded before needs them afresh.
void apriSedimentatore(Stato& s, SchemaImpianto schema) {
    const bool caricata = s.caricata(frmSedimentatore);
    Finestra& f = s.finestra(frmSedimentatore);
    const bool altroSchema = dati(f).schema != schema;
    if (altroSchema) impostaSchema(s, f, schema);
    s.mostra(frmSedimentatore);
    if (caricata && !altroSchema) aggiorna(s, f, true);
}

Finestra& calcolaSedimentatore(Stato& s, SchemaImpianto schema) {
    const bool caricata = s.caricata(frmSedimentatore);
    Finestra& f = s.finestra(frmSedimentatore);
    if (dati(f).schema != schema)
        impostaSchema(s, f, schema);
    else if (caricata)
        aggiorna(s, f, true);
    return f;
}

}  // namespace depuris
