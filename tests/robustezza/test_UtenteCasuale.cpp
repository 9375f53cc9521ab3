// A user who does anything anywhere: typing and pasting any text into every
// editable field of every window, clicking everything, dragging the graph's
// bars, switching schemes, opening, saving and restoring the default project,
// under both decimal separators. After every action no exception has
// escaped, no recalculation flag is left raised, and the project the windows
// hold is written, read back and written again to the same text. A saved
// project always opens again; a file that is no project is refused and
// changes nothing.
//
// The run is fixed by a seed: DEPURIS_SEME and DEPURIS_AZIONI choose another
// seed or length (scripts/utente-casuale runs a long one).

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <deque>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <random>
#include <sstream>

#include "recalculation/ProgDepuris.h"
#include "core/Separatore.h"
#include "project/Disco.h"
#include "windows/ManeggiaFiles.h"
#include "support/Supporto.h"

namespace depuris {
namespace {

namespace fs = std::filesystem;

constexpr IdFinestra kFinestre[] = {
    IdFinestra::frmProgND,      IdFinestra::frmProgBOD, IdFinestra::frmCostB,    IdFinestra::frmCostVis,
    IdFinestra::FrmCostM,       IdFinestra::frmFangoB,  IdFinestra::frmGestRicB, IdFinestra::frmGestRicV,
    IdFinestra::frmGestRicBODB, IdFinestra::frmAEin,    IdFinestra::frmAriaB,    IdFinestra::frmGrafici,
    IdFinestra::frmInfo,        IdFinestra::OpStampa,
};

// Texts a user, a paste or another program may put into a field ("." is
// turned into the separator of the run where a number is meant).
const std::string kTestiStrani[] = {
    "",
    " ",
    "-",
    "0",
    "00",
    "05",
    ",5",
    ".5",
    "1,5",
    "1.000,5",
    "1e-320",
    "-2.5e-310",
    "1.7976931348623157e308",
    "-1.7976931348623157e308",
    "1E+308",
    "1e39",
    "1e999",
    "Inf",
    "NaN",
    "abc",
    "12abc",
    "1e",
    "\"",
    "\"\"a,b\"",
    "a\r\nb",
    "città € “x”",
    "Ωmega",
    "\xC3",
    "\xFF\xFE",
    std::string("a\0b", 3),
    std::string(300, '9'),
    std::string(2000, 'x'),
};

class Utente {
public:
    Utente(uint64_t seme, fs::path cartella) : caso_(seme), cartella_(std::move(cartella)) {}

    uint64_t tira(uint64_t n) { return caso_() % n; }
    bool moneta(int percento) { return tira(100) < static_cast<uint64_t>(percento); }

    // A number as the user of this separator would type it: mostly a change
    // of the value the field holds, so that designs stay within reach.
    std::string numero(const Stato& s, const std::string& attuale) {
        double x = static_cast<double>(tira(100000)) / 100;
        if (moneta(80) && s.numerico(attuale)) x = s.regionale(attuale) * (0.5 + static_cast<double>(tira(151)) / 100);
        std::ostringstream o;
        o.precision(static_cast<int>(1 + tira(6)));
        o << x;
        return test::conSeparatore(s, o.str());
    }

    std::string testo(const Stato& s, const std::string& attuale) {
        if (moneta(80)) return numero(s, attuale);
        const std::string& t = kTestiStrani[tira(std::size(kTestiStrani))];
        return moneta(50) ? test::conSeparatore(s, t) : t;
    }

    // A path for the open and save dialogs.
    std::string percorso() {
        switch (tira(8)) {
            case 0: return (cartella_ / "manca" / "x.drs").string();
            case 1: return cartella_.string();
            case 2: return (cartella_ / "tubo.drs").string();
            case 3: return (cartella_ / "vuoto.drs").string();
            case 4: return (cartella_ / "programma" / "Inizia.drs").string();
            default: return (cartella_ / ("p" + std::to_string(tira(4)) + ".drs")).string();
        }
    }

private:
    std::mt19937_64 caso_;
    fs::path cartella_;
};

uint64_t daAmbiente(const char* nome, uint64_t predefinito) {
    const char* v = std::getenv(nome);
    return v != nullptr ? std::strtoull(v, nullptr, 10) : predefinito;
}

class UtenteCasuale : public ::testing::Test {
protected:
    UtenteCasuale() {
        cartella = fs::temp_directory_path() / ("depuris-utente-" + std::to_string(::getpid()));
        fs::remove_all(cartella);
        fs::create_directories(cartella / "programma");
    }
    ~UtenteCasuale() override { fs::remove_all(cartella); }
    // The default project, and files that are no project: a save may have
    // replaced them.
    void preparaFile() {
        fs::copy_file(DEPURIS_PROGETTO_DEFAULT, cartella / "programma" / "Inizia.drs",
                      fs::copy_options::overwrite_existing);
        fs::remove(cartella / "tubo.drs");
        ::mkfifo((cartella / "tubo.drs").c_str(), 0600);
        std::ofstream(cartella / "vuoto.drs", std::ios::trunc);
    }
    fs::path cartella;
};

// The controls of every window, looked up again at each action: a closed
// window is created anew on its next use.
std::vector<Controllo*> controlli(Stato& s, IdFinestra id) {
    std::vector<Controllo*> out;
    for (const auto& c : s.finestra(id).controlli()) out.push_back(c.get());
    return out;
}

TEST_F(UtenteCasuale, NienteSiRompeENienteSiPerde) {
    const uint64_t seme = daAmbiente("DEPURIS_SEME", 14);
    const uint64_t azioni = daAmbiente("DEPURIS_AZIONI", 3000);
    Utente u(seme, cartella);
    std::deque<std::string> ultime;  // the last actions, to reproduce a failure
    auto fallita = [&](const std::string& cosa, uint64_t n) {
        std::string storia;
        for (const auto& a : ultime) storia += "  " + a + "\n";
        ADD_FAILURE() << cosa << " dopo l'azione " << n << " (seme " << seme << "):\n" << storia;
    };

    std::unique_ptr<test::Ambiente> a;
    // The user chose to save when asked, during the current action.
    bool salvaChiesto = false;
    long salvati = 0, riaperti = 0, rifiutati = 0, completi = 0, avvii = 0;
    for (uint64_t n = 0; n < azioni; ++n) {
        // Every 250 actions, or when the user closed it, the program starts
        // again, under the other separator.
        if (n % 250 == 0 || (!a->s().visibile(IdFinestra::frmProgND) && !a->s().visibile(IdFinestra::frmProgBOD))) {
            a = std::make_unique<test::Ambiente>(++avvii % 2 == 0 ? "." : ",");
            preparaFile();
            a->s().cartellaProgramma = (cartella / "programma").string();
            comandoDatiDefault(a->s());
            a->s().mostra(IdFinestra::frmProgND);
            // Any question is answered with one of its buttons.
            a->piattaforma.rispostaLibera = [&u, &salvaChiesto](const PiattaformaRegistrata::Domanda& d) {
                const Risposta r = d.pulsanti[u.tira(d.pulsanti.size())];
                salvaChiesto = salvaChiesto || r == Risposta::salva;
                return r;
            };
            ultime.clear();
        }
        Stato& s = a->s();
        auto& piattaforma = a->piattaforma;
        piattaforma.messaggi.clear();
        // Mostly where a user can reach: the windows on screen; sometimes any
        // window, as a program driving the windows could.
        std::vector<IdFinestra> visibili;
        for (IdFinestra f : kFinestre)
            if (s.visibile(f)) visibili.push_back(f);
        const IdFinestra id =
            u.moneta(90) ? visibili[u.tira(visibili.size())] : kFinestre[u.tira(std::size(kFinestre))];
        std::string descrizione = std::string(nomeFinestra(id)) + ": ";
        bool controllaSalvato = false;
        std::string salvato;
        const RecordProgetto prima = s.datiProgetto;
        salvaChiesto = false;
        try {
            auto tutti = controlli(s, id);
            Controllo* c = tutti[u.tira(tutti.size())];
            descrizione += c->nome() + " ";
            const bool scrivibile =
                (c->tipo() == TipoControllo::testo || c->tipo() == TipoControllo::combo) && !c->bloccato();
            switch (u.tira(10)) {
                case 0:
                case 1:
                case 2:
                    if (scrivibile) {
                        // Typing, key by key, after selecting everything or at the end.
                        const std::string t = u.testo(s, c->testo());
                        descrizione += "digita \"" + t + "\"";
                        if (u.moneta(70)) c->impostaTesto("");
                        for (char ch : t) {
                            if (filtroTasto(s, c->finestra(), c, static_cast<unsigned char>(ch)))
                                c->impostaTesto(c->testo() + ch);
                        }
                        break;
                    }
                    [[fallthrough]];
                case 3:
                    if (scrivibile) {
                        const std::string t = u.testo(s, c->testo());
                        descrizione += "incolla \"" + t + "\"";
                        c->impostaTesto(t);
                        break;
                    }
                    [[fallthrough]];
                case 4:
                case 5: {
                    // The open and save dialogs answer with a path or a cancel.
                    const std::string risposta = u.percorso();
                    piattaforma.risposteDialogo = {u.moneta(10) ? std::nullopt : std::optional(risposta)};
                    descrizione += "clic (dialogo: " + risposta + ")";
                    if (c->tipo() == TipoControllo::schede)
                        c->impostaScheda(static_cast<int>(u.tira(std::max<size_t>(c->elenco.size(), 1))));
                    else if (c->tipo() == TipoControllo::combo && !c->elenco.empty())
                        c->impostaTesto(c->elenco[u.tira(c->elenco.size())]);
                    else
                        c->clic();
                    break;
                }
                case 6: {
                    const float y = static_cast<float>(u.tira(6000)) - 500;
                    descrizione += "trascina a " + std::to_string(y) + ", muove il mouse";
                    c->trascinamento(y);
                    c->movimentoMouse();
                    if (auto h = c->finestra().suMovimentoMouseSfondo) h();
                    break;
                }
                case 7:
                    descrizione = std::string(nomeFinestra(id)) + ": clic sullo sfondo";
                    if (auto h = s.finestra(id).suClicSfondo) h();
                    break;
                case 8: {
                    // Save under a name, then open it again.
                    salvato = u.percorso();
                    descrizione = "Salva con nome " + salvato + ", poi Apri";
                    piattaforma.risposteDialogo = {salvato, salvato};
                    // Written only when the user goes on past a field that holds no number.
                    const bool scritto = comandoSalvaConNome(s);
                    // The default project saves but is never opened by "Apri".
                    controllaSalvato = scritto && piattaforma.messaggi.empty() && salvato != percorsoProgettoDefault(s);
                    if (controllaSalvato) {
                        ++salvati;
                        comandoApri(s);
                    }
                    break;
                }
                case 9:
                    if (u.moneta(50)) {
                        descrizione = "Salva";
                        comandoSalva(s);
                    } else {
                        descrizione = "Dati di default";
                        comandoDatiDefault(s);
                    }
                    break;
            }
        } catch (const std::exception& e) {
            ultime.push_back(descrizione);
            fallita(std::string("eccezione sfuggita: ") + e.what(), n);
            return;
        }
        ultime.push_back(descrizione);
        if (ultime.size() > 30) ultime.pop_front();

        if (s.bloccaCalcolo || s.rinviaCalcolo || s.conversioneInCorso || s.caricaCostanti) {
            fallita("bandiera rimasta alzata", n);
            return;
        }
        if (controllaSalvato && !piattaforma.messaggi.empty()) {
            fallita("il progetto salvato non si riapre: " + piattaforma.messaggi[0].testo, n);
            return;
        }
        riaperti += controllaSalvato;
        for (const auto& m : piattaforma.messaggi) {
            // Saved first when asked, the record holds what was saved.
            if (m.testo.starts_with("Impossibile aprire") && s.datiProgetto != prima && !salvaChiesto) {
                fallita("un'apertura rifiutata ha cambiato il progetto", n);
                return;
            }
        }
        // The scheme on screen was designed to the end.
        completi += !(s.visibile(IdFinestra::frmProgBOD) ? s.interruzioneBOD : s.interruzioneND).has_value();
        // What the windows hold is written, read back and written the same again.
        RecordProgetto r;
        try {
            r = raccogliRecord(s);
        } catch (const ErroreConversione&) {
            ++rifiutati;  // a field holding no number: nothing is saved
            continue;
        }
        const std::string scritto = testoProgetto(r);
        if (scritto.size() > kMassimoByteProgetto) continue;  // refused by the writer
        try {
            const std::string riscritto = testoProgetto(leggiRecord(scritto, s.datiProgetto));
            if (riscritto != scritto) {
                fallita("il progetto riletto si riscrive diverso", n);
                return;
            }
        } catch (const ErroreFile& e) {
            fallita("il progetto scritto non si rilegge: " + e.motivo, n);
            return;
        }
    }
    // The run did what it is for: saves that reopened, complete designs.
    EXPECT_GT(riaperti, 0);
    EXPECT_EQ(riaperti, salvati);
    EXPECT_GT(completi, 0);
    std::cout << azioni << " azioni (seme " << seme << "): " << salvati << " progetti salvati e riaperti, " << completi
              << " con il calcolo dello schema visibile completo, " << rifiutati << " con un campo non numerico"
              << std::endl;
}

}  // namespace
}  // namespace depuris
