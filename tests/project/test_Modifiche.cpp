// Unsaved changes: what marks the design as changed, and the question asked
// before it is given up, with what each answer does to the file and the design.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include "recalculation/ProgDepuris.h"
#include "windows/Finestre.h"
#include "windows/ManeggiaFiles.h"
#include "support/Supporto.h"

namespace depuris {
namespace {

namespace fs = std::filesystem;
using enum IdFinestra;

std::string contenuto(const std::string& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream o;
    o << in.rdbuf();
    return o.str();
}

// A program folder with the default project, and a state started from it as
// the desktop program starts.
class Modifiche : public ::testing::Test {
public:
    explicit Modifiche(const std::string& separatore = ",") : a(separatore) {
        cartella =
            fs::temp_directory_path() /
            ("depuris-modifiche-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::remove_all(cartella);
        fs::create_directories(cartella / "programma");
        fs::copy_file(DEPURIS_PROGETTO_DEFAULT, cartella / "programma" / "Inizia.drs");
        s().cartellaProgramma = (cartella / "programma").string();
        comandoDatiDefault(s());
    }
    ~Modifiche() override { fs::remove_all(cartella); }
    Stato& s() { return a.s(); }
    Finestra& nd() { return s().finestra(frmProgND); }
    std::string percorso(const std::string& nome) const { return (cartella / nome).string(); }
    // Saves the design as a project and opens it, as the user would.
    std::string apertoDa(const std::string& nome) {
        const std::string p = percorso(nome);
        a.piattaforma.risposteDialogo = {p, p};
        nd()["mnuSalvaConNome"].clic();
        nd()["mnuApri"].clic();
        return p;
    }
    fs::path cartella;
    test::Ambiente a;
};

TEST_F(Modifiche, OgniValoreSalvatoSegnaIlProgettoComeModificato) {
    // Each case starts from the default project as the program starts
    // (T 12, Qd 2000 m³/d, X 4 kg/m³) and does what a user does.
    const struct {
        const char* caso;
        std::function<void(Stato&)> azione;
        bool modificato;
    } casi[] = {
        {"nulla", [](Stato&) {}, false},
        {"temperatura", [](Stato& s) { s.finestra(frmProgND)["Text8"].impostaTesto("15"); }, true},
        {"nome dell'impianto", [](Stato& s) { s.finestra(frmProgND)["Text32"].impostaTesto("Nord"); }, true},
        {"data", [](Stato& s) { s.finestra(frmProgND)["Text23"].impostaTesto("1/1/2000"); }, true},
        {"carico del BOD in kg/d", [](Stato& s) { s.finestra(frmProgND)["Text12"].impostaTesto("700"); }, true},
        {"campo che non contiene un numero", [](Stato& s) { s.finestra(frmProgND)["Text8"].impostaTesto("2x"); }, true},
        {"stessa temperatura scritta altrimenti",
         [](Stato& s) {
             s.finestra(frmProgND)["Text8"].impostaTesto("13");
             s.finestra(frmProgND)["Text8"].impostaTesto("12");
         },
         false},
        {"portata riscritta uguale",
         [](Stato& s) {
             s.finestra(frmProgND)["Text1"].impostaTesto("2500");
             s.finestra(frmProgND)["Text1"].impostaTesto("2000,00");
         },
         false},
        {"solo ricalcolo (clic sul ricircolo)", [](Stato& s) { s.finestra(frmProgND)["Text5"].clic(); }, false},
        {"costante di Bonomo",
         [](Stato& s) {
             s.finestra(frmProgND)["mnuInfoBonomo"].clic();
             s.finestra(frmCostB)["Text11"].impostaTesto("0,7");
         },
         true},
        {"costante di Vismara",
         [](Stato& s) {
             s.finestra(frmProgND)["mnuInfoVismara"].clic();
             s.finestra(frmCostVis)["KVis"].impostaTesto("123");
         },
         true},
        {"scelta del ricircolo",
         [](Stato& s) {
             s.finestra(frmProgND)["Text5"].clic();
             s.finestra(frmGestRicB)[s.v.BonBODControl ? "Option2" : "Option1"].clic();
         },
         true},
        {"produzione di fango",
         [](Stato& s) {
             s.finestra(frmProgND)["Text26"].clic();
             Controllo& c = s.finestra(frmFangoB)["Combo1"];
             c.impostaTesto(c.elenco[1]);
         },
         true},
        {"note registrate",
         [](Stato& s) {
             s.finestra(frmProgND)["Image1"].clic();
             s.finestra(frmInfo)["Text1"].impostaTesto("vasca esistente");
             s.finestra(frmInfo)["Command1"].clic();
         },
         true},
        {"note scritte ma non registrate",
         [](Stato& s) {
             s.finestra(frmProgND)["Image1"].clic();
             s.finestra(frmInfo)["Text1"].impostaTesto("bozza");
         },
         false},
        {"opzione di stampa (non sta nel file)",
         [](Stato& s) {
             s.finestra(frmProgND)["mnuStampa"].clic();
             s.finestra(OpStampa)["Check1"].clic();
         },
         false},
        {"cambio di schema e ritorno",
         [](Stato& s) {
             s.finestra(frmProgND)["mnuSchemaBOD"].clic();
             s.finestra(frmProgBOD)["mnuSchemaND"].clic();
         },
         false},
        {"carico del fango di Masotti",
         [](Stato& s) {
             s.finestra(frmProgND)["mnuSchemaBOD"].clic();
             s.finestra(frmProgBOD)["CfMas"].impostaTesto("0,5");
         },
         true},
        {"temperatura nella finestra del solo carbonio",
         [](Stato& s) {
             s.finestra(frmProgND)["mnuSchemaBOD"].clic();
             s.finestra(frmProgBOD)["Text8"].impostaTesto("18");
         },
         true},
        {"temperatura del solo carbonio riportata",
         [](Stato& s) {
             s.finestra(frmProgND)["mnuSchemaBOD"].clic();
             s.finestra(frmProgBOD)["Text8"].impostaTesto("18");
             s.finestra(frmProgBOD)["Text8"].impostaTesto("12,0");
         },
         false},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.caso);
        test::Ambiente b(",");
        b.s().cartellaProgramma = s().cartellaProgramma;
        b.s().finestra(frmProgND)["mnuDatiDefault"].clic();
        ASSERT_FALSE(b.s().modificato);
        c.azione(b.s());
        EXPECT_EQ(b.s().modificato, c.modificato);
        // The mark in the caption of both design windows.
        EXPECT_EQ(b.s().finestra(frmProgND).modificata(), c.modificato);
        if (b.s().caricata(frmProgBOD)) {
            EXPECT_EQ(b.s().finestra(frmProgBOD).modificata(), c.modificato);
        }
    }
}

TEST_F(Modifiche, AprireSalvareEDatiDiDefaultTolgonoIlSegno) {
    const struct {
        const char* caso;
        std::function<void(Modifiche&)> comando;
    } casi[] = {
        {"Salva con nome",
         [](Modifiche& t) {
             t.a.piattaforma.risposteDialogo = {t.percorso("b.drs")};
             t.nd()["mnuSalvaConNome"].clic();
         }},
        {"Salva", [](Modifiche& t) { t.nd()["mnuSalva"].clic(); }},
        {"Apri",
         [](Modifiche& t) {
             t.a.piattaforma.risposteDomanda = {Risposta::nonSalvare};
             t.a.piattaforma.risposteDialogo = {t.percorso("a.drs")};
             t.nd()["mnuApri"].clic();
         }},
        {"Dati di default",
         [](Modifiche& t) {
             t.a.piattaforma.risposteDomanda = {Risposta::nonSalvare};
             t.nd()["mnuDatiDefault"].clic();
         }},
    };
    apertoDa("a.drs");
    int temperatura = 17;
    for (const auto& c : casi) {
        SCOPED_TRACE(c.caso);
        nd()["Text8"].impostaTesto(std::to_string(temperatura++));
        ASSERT_TRUE(s().modificato);
        c.comando(*this);
        EXPECT_FALSE(s().modificato);
        EXPECT_FALSE(nd().modificata());
        EXPECT_TRUE(a.piattaforma.messaggi.empty()) << a.piattaforma.messaggi.front().testo;
        a.piattaforma.risposteDomanda.clear();
    }
}

// Each way of giving up the design, each answer: what is asked, and what the
// file and the design hold afterwards.
TEST_F(Modifiche, LaDomandaPrimaDiLasciareIlProgetto) {
    enum class Esito { restaTutto, prosegueSenzaSalvare, prosegueDopoAverSalvato };
    const struct {
        const char* comando;
        std::function<void(Stato&)> azione;
        bool chiude;  // the program ends when it goes on
    } comandi[] = {
        {"Esci", [](Stato& s) { s.finestra(frmProgND)["mnuEsci"].clic(); }, true},
        {"chiusura della finestra", [](Stato& s) { s.chiusuraRichiesta(frmProgND); }, true},
        {"chiusura della finestra del solo carbonio",
         [](Stato& s) {
             s.finestra(frmProgND)["mnuSchemaBOD"].clic();
             s.chiusuraRichiesta(frmProgBOD);
         },
         true},
        {"Esci del solo carbonio",
         [](Stato& s) {
             s.finestra(frmProgND)["mnuSchemaBOD"].clic();
             s.finestra(frmProgBOD)["mnuEsci"].clic();
         },
         true},
        {"Apri", [](Stato& s) { s.finestra(frmProgND)["mnuApri"].clic(); }, false},
        {"Dati di default", [](Stato& s) { s.finestra(frmProgND)["mnuDatiDefault"].clic(); }, false},
    };
    const struct {
        Risposta risposta;
        Esito esito;
    } risposte[] = {
        {Risposta::annulla, Esito::restaTutto},
        {Risposta::nonSalvare, Esito::prosegueSenzaSalvare},
        {Risposta::salva, Esito::prosegueDopoAverSalvato},
    };
    for (const auto& c : comandi) {
        for (const auto& r : risposte) {
            SCOPED_TRACE(std::string(c.comando) + " " + std::to_string(static_cast<int>(r.risposta)));
            test::Ambiente b(",");
            Stato& t = b.s();
            t.cartellaProgramma = s().cartellaProgramma;
            const std::string p = percorso("progetto.drs");
            const std::string altro = percorso("altro.drs");
            t.finestra(frmProgND)["mnuDatiDefault"].clic();
            t.finestra(frmProgND)["Text32"].impostaTesto("Altro");
            b.piattaforma.risposteDialogo = {altro, p};
            t.finestra(frmProgND)["mnuSalvaConNome"].clic();
            t.finestra(frmProgND)["Text32"].impostaTesto("Impianto Sud");
            t.finestra(frmProgND)["mnuSalvaConNome"].clic();
            const std::string salvato = contenuto(p);
            t.finestra(frmProgND)["Text8"].impostaTesto("16,5");
            const RecordProgetto record = t.datiProgetto;

            b.piattaforma.risposteDomanda = {r.risposta};
            b.piattaforma.risposteDialogo = {altro};  // "Apri" chooses the other project
            c.azione(t);

            ASSERT_EQ(b.piattaforma.domande.size(), 1u);
            const auto& d = b.piattaforma.domande[0];
            EXPECT_EQ(d.testo, "Salvare le modifiche al progetto «progetto.drs»?");
            EXPECT_EQ(d.titolo, "Depuris");
            EXPECT_EQ(d.pulsanti, (std::vector<Risposta>{Risposta::salva, Risposta::nonSalvare, Risposta::annulla}));
            const bool prosegue = r.esito != Esito::restaTutto;
            EXPECT_EQ(t.terminato, c.chiude && prosegue);
            if (r.esito == Esito::prosegueDopoAverSalvato) {
                // The file holds the new temperature, 16.5, in slot 30.
                test::Ambiente letto;
                leggiProgetto(letto.s(), p);
                EXPECT_DOUBLE_EQ(letto.s().v.T, 16.5);
            } else {
                EXPECT_EQ(contenuto(p), salvato);
            }
            if (!prosegue) {
                EXPECT_EQ(t.datiProgetto, record);
                EXPECT_EQ(t.testo(frmProgND, "Text8"), "16,5");
                EXPECT_EQ(t.fileCorrente, p);
                EXPECT_TRUE(t.modificato);
            } else if (!c.chiude) {
                EXPECT_FALSE(t.modificato);
                EXPECT_NE(t.testo(frmProgND, "Text8"), "16,5");
            }
            EXPECT_TRUE(b.piattaforma.messaggi.empty()) << b.piattaforma.messaggi.front().testo;
        }
    }
}

TEST_F(Modifiche, SenzaModificheNonSiChiedeNulla) {
    nd()["Text8"].impostaTesto("13");
    nd()["Text8"].impostaTesto("12");
    nd()["mnuEsci"].clic();
    EXPECT_TRUE(a.piattaforma.domande.empty());
    EXPECT_TRUE(s().terminato);
}

TEST_F(Modifiche, SalvaPerUnProgettoSenzaNomeChiedeIlNome) {
    nd()["Text8"].impostaTesto("14");
    a.piattaforma.risposteDomanda = {Risposta::salva, Risposta::salva};
    // The name dialog cancelled: the program stays, nothing written.
    a.piattaforma.risposteDialogo = {std::nullopt, percorso("nuovo.drs")};
    nd()["mnuEsci"].clic();
    ASSERT_EQ(a.piattaforma.domande.size(), 1u);
    EXPECT_EQ(a.piattaforma.domande[0].testo, "Salvare le modifiche al progetto «Impianto tipo 10000 AE»?");
    EXPECT_FALSE(s().terminato);
    EXPECT_FALSE(fs::exists(percorso("nuovo.drs")));
    // Again, with a name this time.
    nd()["mnuEsci"].clic();
    EXPECT_TRUE(s().terminato);
    test::Ambiente letto;
    leggiProgetto(letto.s(), percorso("nuovo.drs"));
    EXPECT_DOUBLE_EQ(letto.s().v.T, 14);
}

TEST_F(Modifiche, UnSalvataggioFallitoTrattieneIlProgramma) {
    const std::string p = apertoDa("a.drs");
    nd()["Text8"].impostaTesto("14");
    fs::remove(p);
    fs::create_directory(p);  // the file can no longer be written
    a.piattaforma.risposteDomanda = {Risposta::salva};
    nd()["mnuEsci"].clic();
    EXPECT_FALSE(s().terminato);
    ASSERT_EQ(a.piattaforma.messaggi.size(), 1u);
    EXPECT_EQ(a.piattaforma.messaggi[0].testo,
              "Impossibile salvare il progetto \"a.drs\": il percorso indica una cartella.");
    EXPECT_TRUE(s().modificato);
}

TEST_F(Modifiche, SalvaDalSoloCarbonioPortaNelFileISuoiDati) {
    const std::string p = apertoDa("a.drs");
    nd()["mnuSchemaBOD"].clic();
    s().finestra(frmProgBOD)["Text8"].impostaTesto("19");
    a.piattaforma.risposteDomanda = {Risposta::salva};
    s().chiusuraRichiesta(frmProgBOD);
    EXPECT_TRUE(s().terminato);
    test::Ambiente letto;
    leggiProgetto(letto.s(), p);
    EXPECT_DOUBLE_EQ(letto.s().v.T, 19);
}

TEST_F(Modifiche, NoteScritteENonRegistratePrimaDiLasciareIlProgetto) {
    // Project A with notes "A" is open; notes typed and not registered, then
    // "Apri" of project B (notes "B").
    nd()["Image1"].clic();
    s().finestra(frmInfo)["Text1"].impostaTesto("Note di B");
    s().finestra(frmInfo)["Command1"].clic();
    const std::string b = apertoDa("b.drs");
    s().finestra(frmInfo)["Text1"].impostaTesto("Note di A");
    s().finestra(frmInfo)["Command1"].clic();
    const std::string pa = percorso("a.drs");
    a.piattaforma.risposteDialogo = {pa};
    nd()["mnuSalvaConNome"].clic();
    ASSERT_FALSE(s().modificato);
    const struct {
        std::vector<Risposta> risposte;
        size_t domande;
        bool aperto;      // B ends up on screen
        const char* inA;  // the notes project A's file holds afterwards
    } casi[] = {
        {{Risposta::annulla}, 1, false, "Note di A"},
        {{Risposta::no}, 1, true, "Note di A"},
        {{Risposta::si, Risposta::annulla}, 2, false, "Note di A"},
        {{Risposta::si, Risposta::salva}, 2, true, "Note di A, riviste"},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.risposte.size() * 10 + static_cast<size_t>(c.risposte[0]));
        // Project A opened again, as it is in its file.
        s().finestra(frmInfo)["Text1"].impostaTesto(s().noteAggiuntive);
        a.piattaforma.risposteDomanda = {Risposta::nonSalvare};
        a.piattaforma.risposteDialogo = {pa};
        nd()["mnuApri"].clic();
        ASSERT_EQ(s().noteAggiuntive, "Note di A");
        s().mostra(frmInfo);
        s().finestra(frmInfo)["Text1"].impostaTesto("Note di A, riviste");
        a.piattaforma.domande.clear();
        a.piattaforma.risposteDomanda = c.risposte;
        a.piattaforma.risposteDialogo = {b};
        nd()["mnuApri"].clic();
        ASSERT_EQ(a.piattaforma.domande.size(), c.domande);
        EXPECT_EQ(a.piattaforma.domande[0].testo, "Registrare le note?");
        EXPECT_EQ(s().fileCorrente, c.aperto ? b : pa);
        // The window shows the notes of the project on screen, or the typing kept.
        EXPECT_EQ(s().testo(frmInfo, "Text1"), c.aperto ? "Note di B" : "Note di A, riviste");
        test::Ambiente letto;
        leggiProgetto(letto.s(), pa);
        EXPECT_EQ(letto.s().noteAggiuntive, c.inA);
        // Put A's file back as it was.
        letto.s().noteAggiuntive = "Note di A";
        raccogliProgetto(letto.s());
        scriviProgetto(pa, letto.s().datiProgetto);
    }
}

// --- Fields that hold no number when saving ---

TEST_F(Modifiche, SalvareUnCampoSenzaNumeroChiedePrima) {
    const std::string p = apertoDa("a.drs");
    const std::string prima = contenuto(p);
    nd()["Text8"].impostaTesto("2x");
    nd()["Text1"].impostaTesto("mille");

    // Annulla: nothing written, and "Salva con nome" shows no dialog.
    a.piattaforma.risposteDomanda = {Risposta::annulla, Risposta::annulla};
    nd()["mnuSalva"].clic();
    nd()["mnuSalvaConNome"].clic();
    EXPECT_EQ(contenuto(p), prima);
    EXPECT_EQ(a.piattaforma.dialoghi.size(), 2u);  // those of apertoDa only
    ASSERT_EQ(a.piattaforma.domande.size(), 2u);
    EXPECT_EQ(a.piattaforma.domande[0].testo,
              "Alcuni campi non contengono un numero; nel progetto va l'ultimo valore valido di ciascuno:\n"
              "«Portata media giornaliera (m³/d)» contiene «mille»: sarà salvato 2000.\n"
              "«Temperatura (°C)» contiene «2x»: sarà salvato 12.");
    EXPECT_EQ(a.piattaforma.domande[0].pulsanti, (std::vector<Risposta>{Risposta::salvaComunque, Risposta::annulla}));

    // Salva comunque: the last good values go into the file.
    nd()["Text1"].impostaTesto("3000");
    a.piattaforma.domande.clear();
    a.piattaforma.risposteDomanda = {Risposta::salvaComunque};
    nd()["mnuSalva"].clic();
    ASSERT_EQ(a.piattaforma.domande.size(), 1u);
    EXPECT_EQ(a.piattaforma.domande[0].testo,
              "Un campo non contiene un numero; nel progetto va l'ultimo valore valido:\n"
              "«Temperatura (°C)» contiene «2x»: sarà salvato 12.");
    test::Ambiente letto;
    leggiProgetto(letto.s(), p);
    EXPECT_DOUBLE_EQ(letto.s().v.T, 12);
    EXPECT_DOUBLE_EQ(letto.s().v.Qmg, 125);  // 3000 m³/d
    // The field still holds no number: the design still differs from its file.
    EXPECT_TRUE(s().modificato);
}

// --- File names ---

TEST_F(Modifiche, SalvaConNomeAggiungeLEstensione) {
    const struct {
        const char* scelto;
        const char* salvato;
    } casi[] = {
        {"impianto", "impianto.drs"},
        {"impianto.drs", "impianto.drs"},
        {"impianto.v2", "impianto.v2"},
        {"Città Nord", "Città Nord.drs"},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.scelto);
        a.piattaforma.dialoghi.clear();
        a.piattaforma.risposteDialogo = {percorso(c.scelto)};
        nd()["mnuSalvaConNome"].clic();
        ASSERT_EQ(a.piattaforma.dialoghi.size(), 1u);
        EXPECT_EQ(a.piattaforma.dialoghi[0].estensionePredefinita, "drs");
        EXPECT_TRUE(fs::is_regular_file(percorso(c.salvato)));
        EXPECT_EQ(s().fileCorrente, percorso(c.salvato));
        // The caption names the whole file.
        EXPECT_EQ(nd().didascalia(),
                  "Progettazione per predenitrificazione e nitrificazione [" + percorso(c.salvato) + "]");
        fs::remove(percorso(c.salvato));
    }
    EXPECT_FALSE(fs::exists(percorso("impianto")));
    // A folder chosen is no name to complete: the save is refused.
    fs::create_directory(percorso("cartella"));
    a.piattaforma.risposteDialogo = {percorso("cartella")};
    nd()["mnuSalvaConNome"].clic();
    ASSERT_EQ(a.piattaforma.messaggi.size(), 1u);
    EXPECT_EQ(a.piattaforma.messaggi[0].testo,
              "Impossibile salvare il progetto \"cartella\": il percorso indica una cartella.");
    EXPECT_FALSE(fs::exists(percorso("cartella.drs")));
}

}  // namespace
}  // namespace depuris
