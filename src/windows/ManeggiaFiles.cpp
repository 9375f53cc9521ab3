#include "windows/ManeggiaFiles.h"

#include <sys/stat.h>

#include <algorithm>
#include <filesystem>

#include "recalculation/ProgDepuris.h"
#include "studies/ImpostazioniVerifica.h"
#include "windows/Finestre.h"

namespace depuris {

namespace fs = std::filesystem;

namespace {

constexpr auto ND = IdFinestra::frmProgND;
constexpr auto BOD = IdFinestra::frmProgBOD;
constexpr const char* kDidascaliaND = "Progettazione per predenitrificazione e nitrificazione";
constexpr const char* kDidascaliaBOD = "Progettazione per la rimozione del solo substrato carbonioso";

std::string nomeFile(const std::string& percorso) { return fs::path(percorso).filename().string(); }

void avvisa(Stato& s, const std::string& testo) { s.piattaforma.messaggio(testo, "Depuris", IconaMessaggio::nessuna); }

}  // namespace

void aggiornaDidascalia(Stato& s) {
    Finestra& nd = s.finestra(ND);
    if (s.fileCorrente.empty()) {
        nd.impostaDidascalia(kDidascaliaND);
        s.finestra(BOD).impostaDidascalia(kDidascaliaBOD);
        return;
    }
    const std::string file = " [" + s.fileCorrente + "]";
    nd.impostaDidascalia(std::string(kDidascaliaND) + file);
    // The carbon-only window works on the same project.
    s.finestra(BOD).impostaDidascalia(std::string(kDidascaliaBOD) + file);
}

namespace {
// "Salva" of both design windows.
void abilitaSalva(Stato& s, bool abilitato) {
    for (IdFinestra id : {ND, BOD}) s.finestra(id)["mnuSalva"].impostaAbilitato(abilitato);
}
// The carbon-only window in use shows the project just read.
void mostraNelloSchemaInUso(Stato& s) {
    if (s.visibile(BOD)) silenzioso([&] { copiaInRimozioneBOD(s); });
}
}  // namespace

namespace {
constexpr const char* kChiaveRecenti = "recenti";
constexpr const char* kChiaveCartella = "cartellaDialoghi";

void salvaRecenti(Stato& s, const std::vector<std::string>& elenco) {
    std::string t;
    for (const std::string& p : elenco) t += p + "\n";
    s.piattaforma.salvaImpostazione(kChiaveRecenti, t);
    aggiornaMenuRecenti(s);
}

// A file chosen or written: it heads the recent list and its folder is where
// the dialogs start next time.
void ricorda(Stato& s, const std::string& percorso) {
    aggiungiRecente(s, percorso);
    ricordaCartellaDialoghi(s, percorso);
}
}  // namespace

std::string conEstensione(const std::string& percorso, const std::string& estensione) {
    std::error_code ec;
    const fs::path p(percorso);
    if (p.extension().empty() && !p.filename().empty() && !fs::is_directory(p, ec)) return percorso + "." + estensione;
    return percorso;
}

void ricordaCartellaDialoghi(Stato& s, const std::string& percorso) {
    const std::string cartella = fs::path(percorso).parent_path().string();
    if (!cartella.empty()) s.piattaforma.salvaImpostazione(kChiaveCartella, cartella);
}

std::string voceRecente(int n) { return "mnuRecente" + std::to_string(n + 1); }

std::vector<std::string> progettiRecenti(Stato& s) {
    std::vector<std::string> elenco;
    const std::string t = s.piattaforma.impostazione(kChiaveRecenti).value_or("");
    size_t inizio = 0;
    while (inizio < t.size() && static_cast<int>(elenco.size()) < kProgettiRecenti) {
        size_t fine = t.find('\n', inizio);
        if (fine == std::string::npos) fine = t.size();
        std::string p = t.substr(inizio, fine - inizio);
        if (!p.empty() && std::find(elenco.begin(), elenco.end(), p) == elenco.end()) elenco.push_back(std::move(p));
        inizio = fine + 1;
    }
    return elenco;
}

void aggiungiRecente(Stato& s, const std::string& percorso) {
    std::vector<std::string> elenco = progettiRecenti(s);
    std::erase(elenco, percorso);
    elenco.insert(elenco.begin(), percorso);
    if (static_cast<int>(elenco.size()) > kProgettiRecenti) elenco.resize(kProgettiRecenti);
    salvaRecenti(s, elenco);
}

void aggiornaMenuRecenti(Stato& s) {
    for (IdFinestra id : {ND, BOD})
        if (Finestra* f = s.seCaricata(id)) aggiornaMenuRecenti(s, *f);
}

void aggiornaMenuRecenti(Stato& s, Finestra& f) {
    if (!f.ha("mnuRecenti")) return;
    const std::vector<std::string> elenco = progettiRecenti(s);
    f["mnuRecenti"].impostaAbilitato(!elenco.empty());
    for (int i = 0; i < kProgettiRecenti; ++i) {
        Controllo& voce = f[voceRecente(i)];
        const bool usata = i < static_cast<int>(elenco.size());
        voce.impostaVisibile(usata);
        // "&1 impianto.drs  (cartella)": the name first, the folder to tell twins apart.
        if (usata) {
            const fs::path p(elenco[static_cast<size_t>(i)]);
            voce.impostaTesto("&" + std::to_string(i + 1) + " " + p.filename().string() + "  (" +
                              p.parent_path().string() + ")");
        } else {
            voce.impostaTesto("&" + std::to_string(i + 1));
        }
    }
}

void apriRecente(Stato& s, int n) {
    std::vector<std::string> elenco = progettiRecenti(s);
    if (n < 0 || n >= static_cast<int>(elenco.size())) return;
    const std::string percorso = elenco[static_cast<size_t>(n)];
    std::error_code ec;
    if (!fs::is_regular_file(percorso, ec)) {
        elenco.erase(elenco.begin() + n);
        salvaRecenti(s, elenco);
        avvisa(s, "Il progetto \"" + percorso + "\" non esiste più: è stato tolto dai progetti recenti.");
        return;
    }
    if (!confermaAbbandono(s)) return;
    apriProgetto(s, percorso);
}

namespace {
// Whether `cartella` is `radice` or lies inside it, links resolved.
bool dentro(const std::string& cartella, const std::string& radice) {
    std::error_code ec;
    const fs::path c = fs::weakly_canonical(cartella, ec);
    const fs::path r = fs::weakly_canonical(radice, ec);
    if (ec || r.empty()) return false;
    auto [fine, _] = std::mismatch(r.begin(), r.end(), c.begin(), c.end());
    return fine == r.end() || (std::next(fine) == r.end() && fine->empty());
}
}  // namespace

std::string cartellaDialoghi(Stato& s) {
    std::error_code ec;
    if (auto c = s.piattaforma.impostazione(kChiaveCartella))
        if (!c->empty() && fs::is_directory(*c, ec)) return *c;
    const std::string personale = s.piattaforma.cartellaPersonale();
    if (personale.empty() || dentro(s.cartellaProgramma, personale)) return s.cartellaProgramma;
    const std::string documenti = s.piattaforma.cartellaDocumenti();
    return fs::is_directory(documenti, ec) ? documenti : s.cartellaProgramma;
}

void comandoApri(Stato& s) {
    if (!confermaAbbandono(s)) return;
    DialogoFile d;
    d.filtro = "File Depuris (*.drs)|*.drs";
    d.indiceFiltro = 2;
    d.nomeIniziale = (fs::path(cartellaDialoghi(s)) / "*.drs").string();
    d.deveEsistere = true;
    const auto scelto = s.piattaforma.dialogoApri(d);
    if (!scelto) return;
    apriProgetto(s, *scelto);
}

namespace {

// The file as it is on disk now; nothing when no regular file is there (the
// save then says why it cannot replace it).
std::optional<DatiStato::ImprontaFile> improntaSuDisco(const std::string& percorso) {
    struct stat st {};
    if (::stat(percorso.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return std::nullopt;
    return DatiStato::ImprontaFile{st.st_dev, st.st_ino, static_cast<long long>(st.st_size),
                                   static_cast<long long>(st.st_mtim.tv_sec) * 1000000000LL + st.st_mtim.tv_nsec};
}

// Before the current file is replaced: if it changed on disk since it was
// opened or last saved here (another copy of the program saved it), the user
// says whether to replace it all the same.
bool confermaSeCambiatoSuDisco(Stato& s, const std::string& percorso) {
    if (percorso != s.fileCorrente || !s.fileSuDisco) return true;
    const auto ora = improntaSuDisco(percorso);
    if (!ora || *ora == *s.fileSuDisco) return true;
    return s.piattaforma.domanda("Il file «" + nomeFile(percorso) +
                                     "» è cambiato su disco dopo che è stato aperto o salvato qui (forse lo ha "
                                     "salvato un'altra copia di Depuris). Salvando, quelle modifiche vanno perse. "
                                     "Salvare comunque?",
                                 "Depuris", {Risposta::salvaComunque, Risposta::annulla}) == Risposta::salvaComunque;
}

}  // namespace

void apriProgetto(Stato& s, const std::string& scelto) {
    if (scelto == percorsoProgettoDefault(s)) {
        avvisa(s, "Impossibile modificare: file di default");
        return;
    }
    RecordProgetto letto;
    BloccoProgetto blocco;
    std::optional<std::string> avviso;
    try {
        letto = leggiRecordProgetto(s, scelto, avviso, &blocco);
    } catch (const ErroreFile& e) {
        avvisa(s, "Impossibile aprire il progetto \"" + nomeFile(scelto) + "\": " + e.motivo + ".");
        return;
    }
    s.fileCorrente = scelto;
    s.fileSuDisco = improntaSuDisco(scelto);
    abilitaSalva(s, true);
    aggiornaDidascalia(s);
    s.datiProgetto = letto;
    s.blocco = std::move(blocco);
    distribuisciProgetto(s);
    mostraNelloSchemaInUso(s);
    segnaRegistrato(s);
    ricorda(s, scelto);
    if (avviso) avvisa(s, "\"" + nomeFile(scelto) + "\": " + *avviso);
}

namespace {
// Gathers and writes; the record takes the gathered values only once the file is written.
bool salvaIn(Stato& s, const std::string& percorso) {
    // Saved from the carbon-only window, its inputs are the design.
    if (s.visibile(BOD)) silenzioso([&] { copiaInPredenitrificazione(s); });
    if (!confermaSeCambiatoSuDisco(s, percorso)) return false;
    try {
        const RecordProgetto r = raccogliRecord(s);
        scriviProgetto(percorso, r, kSlotProgetto, s.blocco);
        s.fileSuDisco = improntaSuDisco(percorso);
        s.datiProgetto = r;
        s.registrato = r;
        s.bloccoRegistrato = s.blocco;
        verificaModifiche(s);
        return true;
    } catch (const ErroreConversione& e) {
        avvisa(s, "Impossibile salvare il progetto \"" + nomeFile(percorso) + "\": il valore \"" + e.testo +
                      "\" non è un numero.");
    } catch (const ErroreFile& e) {
        avvisa(s, "Impossibile salvare il progetto \"" + nomeFile(percorso) + "\": " + e.motivo + ".");
    }
    return false;
}
}  // namespace

bool comandoSalva(Stato& s) {
    if (s.fileCorrente.empty()) return false;
    if (!confermaCampiNonNumerici(s)) return false;
    return salvaIn(s, s.fileCorrente);
}

bool comandoSalvaConNome(Stato& s) {
    if (!confermaCampiNonNumerici(s)) return false;
    DialogoFile d;
    d.filtro = "File Depuris (*.drs)|*.drs";
    d.confermaSovrascrittura = true;
    d.estensionePredefinita = "drs";
    std::string nome = s.testo(ND, "Text32");
    // The plant name only proposes a file name: it must not reach another folder.
    for (char& c : nome)
        if (c == '/' || c == '\\' || c == '\0') c = '_';
    if (nome == "." || nome == "..") nome = "_";
    d.nomeIniziale = (fs::path(cartellaDialoghi(s)) / (nome.empty() ? "SenzaNome" : nome)).string();
    auto scelto = s.piattaforma.dialogoSalva(d);
    if (!scelto) return false;
    // The dialog asked about the file of the name with its extension.
    *scelto = conEstensione(*scelto, "drs");
    if (!salvaIn(s, *scelto)) return false;
    s.fileCorrente = *scelto;
    abilitaSalva(s, true);
    aggiornaDidascalia(s);
    ricorda(s, *scelto);
    return true;
}

void comandoDatiDefault(Stato& s) {
    if (!confermaAbbandono(s)) return;
    const std::string percorso = percorsoProgettoDefault(s);
    RecordProgetto letto;
    BloccoProgetto blocco;
    std::optional<std::string> avviso;
    try {
        letto = leggiRecordProgetto(s, percorso, avviso, &blocco);
    } catch (const ErroreFile& e) {
        avvisa(s, "Impossibile leggere il progetto di default \"" + percorso + "\": " + e.motivo + ".");
        return;
    }
    s.datiProgetto = letto;
    s.blocco = std::move(blocco);
    distribuisciProgetto(s);
    abilitaSalva(s, false);
    s.finestra(ND).impostaDidascalia(kDidascaliaND);
    s.finestra(BOD).impostaDidascalia(kDidascaliaBOD);
    s.scrivi(ND, "Text23", s.piattaforma.dataOdierna());
    mostraNelloSchemaInUso(s);
    // A new project: the check's values the user keeps for new projects.
    applicaPredefinitiUtente(s);
    segnaRegistrato(s);
}

namespace {

bool fileInUso(Stato& s) { return !s.fileCorrente.empty() && s.finestra(ND)["mnuSalva"].abilitato(); }

// How the question names the project.
std::string nomeProgetto(Stato& s) {
    if (fileInUso(s)) return nomeFile(s.fileCorrente);
    const std::string& impianto = s.testo(ND, "Text32");
    return impianto.empty() ? "SenzaNome" : impianto;
}

}  // namespace

bool confermaAbbandono(Stato& s) {
    // Notes typed and not registered first: registered, they are a change.
    if (!confermaNote(s)) return false;
    verificaModifiche(s);
    if (!s.modificato) return true;
    const Risposta r = s.piattaforma.domanda("Salvare le modifiche al progetto «" + nomeProgetto(s) + "»?", "Depuris",
                                             {Risposta::salva, Risposta::nonSalvare, Risposta::annulla});
    if (r == Risposta::nonSalvare) return true;
    if (r != Risposta::salva) return false;
    return fileInUso(s) ? comandoSalva(s) : comandoSalvaConNome(s);
}

bool confermaCampiNonNumerici(Stato& s) {
    RecordProgetto r;
    try {
        r = raccogliRecord(s);
    } catch (const ErroreConversione&) {
        return true;  // the save itself refuses, naming the value
    }
    const std::vector<CampoSenzaNumero> campi = campiSenzaNumero(s, r);
    if (campi.empty()) return true;
    std::string testo = campi.size() == 1 ? "Un campo non contiene un numero; nel progetto va l'ultimo valore valido:"
                                          : "Alcuni campi non contengono un numero; nel progetto va l'ultimo valore "
                                            "valido di ciascuno:";
    for (const CampoSenzaNumero& c : campi)
        testo += "\n" + didascaliaCampo(*c.campo) + " contiene «" + c.campo->testo() + "»: sarà salvato " +
                 s.testoPred(c.salvato) + ".";
    return s.piattaforma.domanda(testo, "Depuris", {Risposta::salvaComunque, Risposta::annulla}) ==
           Risposta::salvaComunque;
}

}  // namespace depuris
