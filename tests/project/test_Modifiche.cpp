// Unsaved changes: what marks the design as changed, and the question asked
// before it is given up, with what each answer does to the file and the design.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <sstream>

#include "project/DatiProgetto.h"
#include "project/FormatoProgetto.h"
#include "recalculation/ProgDepuris.h"
#include "windows/Finestre.h"
#include "windows/ManeggiaFiles.h"
#include "support/Supporto.h"

namespace depuris {
namespace {

namespace fs = std::filesystem;
using enum IdFinestra;

// A slot as its file line says it.
std::string comeNelFile(const Elemento& e) {
    RecordProgetto r{};
    r[1] = e;
    const std::string t = testoProgetto(r, 1);
    return t.substr(0, t.find('\r'));
}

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
        // Named by process too: another run of the suite may share the machine.
        cartella = fs::temp_directory_path() / ("depuris-modifiche-" + std::to_string(::getpid()) + "-" +
                                                ::testing::UnitTest::GetInstance()->current_test_info()->name());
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

// --- Every value the user gives, through its window ---

// How the user reaches each window: from the design window in front, with
// the menu item or the click on the result that shows it.
void apri(Stato& s, IdFinestra id) {
    Finestra& nd = s.finestra(frmProgND);
    switch (id) {
        case frmProgND: return;
        case frmProgBOD:
            if (!s.visibile(frmProgBOD)) nd["mnuSchemaBOD"].clic();
            return;
        case frmGestRicBODB:
            apri(s, frmProgBOD);
            s.finestra(frmProgBOD)["QrBODB"].clic();
            return;
        case frmCostB: nd["mnuInfoBonomo"].clic(); return;
        case frmCostVis: nd["mnuInfoVismara"].clic(); return;
        case frmAEin: nd["mnuCalcoloAE"].clic(); return;
        case frmAriaB: nd["Text19"].clic(); return;
        case frmFangoB: nd["Text26"].clic(); return;
        case frmGestRicB: nd["Text5"].clic(); return;
        case frmGestRicV: nd["QrTotVis"].clic(); return;
        case frmInfo: nd["Image1"].clic(); return;
        default: FAIL() << "nessuna via per la finestra " << nomeFinestra(id);
    }
}

Finestra& davanti(Stato& s) { return s.finestra(s.visibile(frmProgBOD) ? frmProgBOD : frmProgND); }

using Azione = std::function<void(Stato&)>;

Azione scrivi(IdFinestra id, std::string campo, std::string testo) {
    return [=](Stato& s) {
        apri(s, id);
        s.finestra(id)[campo].impostaTesto(testo);
    };
}
Azione clic(IdFinestra id, std::string campo) {
    return [=](Stato& s) {
        apri(s, id);
        s.finestra(id)[campo].clic();
    };
}
Azione poi(Azione a, Azione b) {
    return [=](Stato& s) {
        a(s);
        b(s);
    };
}
// One row of the population-equivalent calculator ticked and calculated.
// The default project is exactly 10000 AE (200 l, 60 g BOD5, 8 g TKN, 0 g
// N-NO3, 1.8 g P per head and day over 2000 m³/d): a contribution changed
// with a count that keeps the row's result leaves the design as it was.
Azione abitanti(std::string casella, std::string campo, std::string quanti, std::string contributo) {
    return [=](Stato& s) {
        apri(s, frmAEin);
        Finestra& f = s.finestra(frmAEin);
        if (!f[casella].selezionato()) f[casella].clic();
        f["Text1"].impostaTesto(quanti);
        f[campo].impostaTesto(contributo);
        f["Command3"].clic();
    };
}

struct ValoreUtente {
    std::string cosa;
    int slot;        // 0: an input of the carbon-only window the record takes only at the scheme switch
    Azione prepara;  // brings the design where the value is the user's; then it is saved
    Azione modifica;
    std::optional<std::pair<IdFinestra, std::string>> campo;  // the design window's field typed into
};

std::vector<ValoreUtente> valoriUtente() {
    std::vector<ValoreUtente> casi;
    auto aggiungi = [&](std::string cosa, int slot, Azione modifica, Azione prepara = {}) {
        casi.push_back({std::move(cosa), slot, std::move(prepara), std::move(modifica), std::nullopt});
    };
    auto campo = [&](IdFinestra id, int slot, const char* nome, const char* testo, Azione prepara = {}) {
        aggiungi(std::string(nomeFinestra(id)) + " " + nome, slot, scrivi(id, nome, testo), std::move(prepara));
        casi.back().campo = {id, nome};
    };
    // The main window: every input, concentrations and loads alike.
    const struct {
        int slot;
        const char* campo;
        const char* testo;
    } nd[] = {
        {1, "Text23", "1/1/2000"}, {2, "Text32", "Nord"},  {10, "Text1", "2500"},     {11, "Text3", "1,8"},
        {12, "Text2", "250"},      {12, "Text12", "700"},  {13, "Text4", "45"},       {13, "Text14", "100"},
        {14, "Text6", "3"},        {14, "Text13", "6"},    {15, "Text30", "7"},       {15, "Text31", "20"},
        {20, "Text7", "20"},       {20, "Text16", "60"},   {21, "Text11", "8"},       {21, "Text17", "12"},
        {22, "Text15", "12"},      {22, "Text18", "30"},   {23, "Text21", "1"},       {23, "Text20", "6"},
        {24, "SSetext", "25"},     {24, "Text33", "70"},   {30, "Text8", "15"},       {31, "Text9", "3,5"},
        {32, "Text10", "2,5"},     {33, "SSVVis", "0,75"}, {34, "NO3outdenVis", "3"}, {35, "FSnVis", "1,6"},
        {36, "FSdVis", "1,3"},
    };
    for (const auto& c : nd) campo(frmProgND, c.slot, c.campo, c.testo);
    aggiungi("note", 3, poi(scrivi(frmInfo, "Text1", "vasca esistente"), clic(frmInfo, "Command1")));
    // Air flow.
    aggiungi("alfa dell'aria", 4, scrivi(frmAriaB, "Text1", "0,7"));
    aggiungi("cloruri", 5, scrivi(frmAriaB, "Text6", "200"));
    aggiungi("quota", 6, scrivi(frmAriaB, "Text3", "300"));
    aggiungi("rendimento di ossigenazione", 7, scrivi(frmAriaB, "Text4", "0,25"));
    // Sludge production: the method, a value given, the non-volatile solids.
    const Azione solidiBio = scrivi(frmFangoB, "Combo1", "metodo solidi biologici");
    aggiungi("produzione di fango data", 19, scrivi(frmFangoB, "Combo1", "600"), scrivi(frmFangoB, "Combo1", "500"));
    aggiungi("metodo empirico", 25, scrivi(frmFangoB, "Combo1", "metodo empirico"), solidiBio);
    aggiungi("metodo dei solidi biologici", 26, solidiBio);
    aggiungi("produzione di fango come valore", 27, scrivi(frmFangoB, "Combo1", "500"));
    aggiungi("solidi non volatili", 28, scrivi(frmFangoB, "Text1", "60"), solidiBio);
    // Per-capita contributions, each with a count that keeps its row's result.
    aggiungi("portata per abitante", 46, abitanti("Check1", "Text6", "8000", "250"));
    aggiungi("BOD per abitante", 47, abitanti("Check2", "Text2", "8000", "75"));
    aggiungi("TKN per abitante", 48, abitanti("Check3", "Text3", "8000", "10"));
    aggiungi("N-NO3 per abitante", 49, abitanti("Check4", "Text4", "5000", "2"),
             abitanti("Check4", "Text4", "10000", "1"));  // 5 mg/l either way
    aggiungi("P per abitante", 50, abitanti("Check5", "Text5", "8000", "2,25"));
    // The constants of both methods.
    const struct {
        IdFinestra finestra;
        int slot;
        const char* campo;
        const char* testo;
    } costanti[] = {
        {frmCostB, 51, "Text1", "0,6"},        {frmCostB, 52, "Text2", "0,12"},
        {frmCostB, 53, "Text3", "4,3"},        {frmCostB, 54, "Text4", "2,5"},
        {frmCostB, 56, "Text6", "0,35"},       {frmCostB, 57, "Text7", "0,1"},
        {frmCostB, 58, "Text8", "0,02"},       {frmCostB, 59, "Text11", "0,7"},
        {frmCostB, 60, "Text12", "0,2"},       {frmCostB, 61, "Text13", "0,25"},
        {frmCostB, 62, "Text14", "1,12"},      {frmCostB, 63, "Text15", "1,2"},
        {frmCostB, 64, "Text16", "0,6"},       {frmCostB, 65, "Text17", "1,05"},
        {frmCostB, 66, "Text18", "0,75"},      {frmCostB, 67, "Text19", "0,06"},
        {frmCostB, 68, "Text30", "0,06"},      {frmCostB, 69, "Text20", "0,005"},
        {frmCostB, 70, "Text21", "1,1"},       {frmCostB, 71, "Text22", "0,6"},
        {frmCostB, 72, "Text23", "12"},        {frmCostB, 73, "Text60", "70"},
        {frmCostB, 74, "Text61", "0,9"},       {frmCostB, 75, "Text62", "6"},
        {frmCostB, 76, "YbBOD", "0,65"},       {frmCostB, 77, "KdBODTesto", "0,07"},
        {frmCostVis, 80, "etabodVis", "0,9"},  {frmCostVis, 81, "FIdVis", "1,09"},
        {frmCostVis, 82, "FIkdVis", "1,05"},   {frmCostVis, 83, "FInVis", "1,12"},
        {frmCostVis, 84, "FIyVis", "1,02"},    {frmCostVis, 85, "KdenVis", "0,6"},
        {frmCostVis, 86, "KdVis", "0,07"},     {frmCostVis, 87, "KNVis", "1,2"},
        {frmCostVis, 88, "KodVis", "0,6"},     {frmCostVis, 89, "KVis", "0,25"},
        {frmCostVis, 90, "MinMaxVis", "0,35"}, {frmCostVis, 92, "VdMAXVis", "0,12"},
        {frmCostVis, 93, "YFVis", "0,75"},
    };
    for (const auto& c : costanti)
        aggiungi(std::string(nomeFinestra(c.finestra)) + " " + c.campo, c.slot, scrivi(c.finestra, c.campo, c.testo));
    // The recirculation windows of Bonomo and Vismara, which share their
    // controls and store the same values in slots 120-126 and 135-141. The
    // default project estimates on nitrate control (lower panel, Option2)
    // with the mixed liquor computed and the effluent recirculation given.
    for (const auto& [ric, base] : {std::pair{frmGestRicB, 120}, std::pair{frmGestRicV, 135}}) {
        const std::string n = std::string(nomeFinestra(ric)) + " ";
        aggiungi(n + "controllo del BOD", base, clic(ric, "Option1"));
        aggiungi(n + "ricircolo dei fanghi dato", base + 1, clic(ric, "Text9"));
        aggiungi(n + "ricircolo dell'effluente calcolato", base + 2, clic(ric, "Option4"));
        aggiungi(n + "ricircolo dei fanghi", base + 3, scrivi(ric, "Text9", "40"), clic(ric, "Text9"));
        aggiungi(n + "ricircolo della miscela", base + 4, scrivi(ric, "Text5", "30"), clic(ric, "Option4"));
        aggiungi(n + "ricircolo dell'effluente", base + 5, scrivi(ric, "Text8", "20"));
        aggiungi(n + "BOD imposto in ingresso", base + 6, scrivi(ric, "Text11", "120"), clic(ric, "Option1"));
        aggiungi(n + "solidi nel ricircolo", 29, scrivi(ric, "Text10", "9"));
    }
    // The carbon-only window and its recirculation: the flows are the
    // user's above an imposed BOD of 100 mg/l, which the dilution by the
    // sludge recirculation alone does not reach.
    const Azione soloCarbonio = [](Stato& s) { apri(s, frmProgBOD); };
    campo(frmProgBOD, 41, "CfMas", "0,5", soloCarbonio);
    campo(frmProgBOD, 42, "PuntaBODB", "1,5", soloCarbonio);
    const Azione ricircoloCarbonio = [](Stato& s) { apri(s, frmGestRicBODB); };
    const Azione diluizioneScarsa = scrivi(frmGestRicBODB, "Text11", "100");
    aggiungi("solo carbonio: ricircolo dei fanghi dato", 128, clic(frmGestRicBODB, "Text2"), ricircoloCarbonio);
    aggiungi("solo carbonio: ricircolo dell'effluente dato", 129, clic(frmGestRicBODB, "Text3"), ricircoloCarbonio);
    aggiungi("solo carbonio: BOD ammesso", 130, scrivi(frmGestRicBODB, "Text11", "180"), ricircoloCarbonio);
    aggiungi("solo carbonio: ricircolo dei fanghi", 131, scrivi(frmGestRicBODB, "Text2", "60"),
             clic(frmGestRicBODB, "Text2"));
    aggiungi("solo carbonio: ricircolo dell'effluente", 132, scrivi(frmGestRicBODB, "Text3", "10"),
             poi(diluizioneScarsa, clic(frmGestRicBODB, "Text3")));
    aggiungi("solo carbonio: ricircolo della miscela", 133, scrivi(frmGestRicBODB, "Text4", "10"), diluizioneScarsa);
    // The inputs the carbon-only window shares with the main one: they reach
    // the main window, and so the record, only when the user switches back.
    const struct {
        const char* campo;
        const char* testo;
    } comuni[] = {
        {"Text1", "2500"}, {"Text3", "1,8"},      {"Text8", "18"},   {"Text9", "3,5"}, {"XrBOD", "9"},
        {"Text2", "250"},  {"Text12", "700"},     {"Text7", "20"},   {"Text16", "60"}, {"SSeText", "25"},
        {"Text6", "70"},   {"Text4", "1/1/2000"}, {"Text5", "Nord"},
    };
    for (const auto& c : comuni) campo(frmProgBOD, 0, c.campo, c.testo, soloCarbonio);
    return casi;
}

// The fields a user types into: numeric inputs and the two texts (date and
// name) of a design window.
std::set<std::string> ingressi(const Finestra& f) {
    std::set<std::string> nomi;
    for (const auto& c : f.controlli())
        if (c->tipo() == TipoControllo::testo && !c->bloccato() && !c->multiriga) nomi.insert(c->nome());
    return nomi;
}

TEST_F(Modifiche, OgniValoreDellUtenteChiedeDiSalvarePrimaDiUscire) {
    const std::vector<ValoreUtente> casi = valoriUtente();
    // The table holds every slot that is not spare, and every field of both
    // design windows.
    std::set<int> slot;
    std::map<IdFinestra, std::set<std::string>> campi;
    for (const auto& c : casi) {
        if (c.slot != 0) slot.insert(c.slot);
        if (c.campo) campi[c.campo->first].insert(c.campo->second);
    }
    for (int i = 1; i <= kSlotProgetto; ++i)
        if (tipoSlot(i) != TipoSlot::libero && !slot.contains(i)) ADD_FAILURE() << "nessun caso per lo slot " << i;
    for (int i : slot) EXPECT_NE(tipoSlot(i), TipoSlot::libero) << "slot " << i;
    nd()["mnuSchemaBOD"].clic();
    for (IdFinestra id : {frmProgND, frmProgBOD}) EXPECT_EQ(campi[id], ingressi(s().finestra(id))) << nomeFinestra(id);

    for (const auto& c : casi) {
        SCOPED_TRACE(c.slot != 0 ? c.cosa + " (slot " + std::to_string(c.slot) + ")" : c.cosa);
        test::Ambiente b(",");
        Stato& t = b.s();
        t.cartellaProgramma = s().cartellaProgramma;
        t.finestra(frmProgND)["mnuDatiDefault"].clic();
        if (c.prepara) c.prepara(t);
        b.piattaforma.risposteDialogo = {percorso("prova.drs")};
        davanti(t)["mnuSalvaConNome"].clic();
        ASSERT_FALSE(t.modificato);
        ASSERT_TRUE(t.registrato);
        const RecordProgetto prima = *t.registrato;

        c.modifica(t);
        if (c.slot != 0) {
            // The edit reached its slot.
            const auto k = static_cast<size_t>(c.slot);
            EXPECT_NE(comeNelFile(raccogliRecord(t)[k]), comeNelFile(prima[k])) << "slot " << c.slot;
        }
        davanti(t)["mnuEsci"].clic();
        if (b.piattaforma.domande.size() != 1) {
            ADD_FAILURE() << "Esci ha fatto " << b.piattaforma.domande.size()
                          << " domande invece di chiedere se salvare le modifiche";
            continue;
        }
        EXPECT_EQ(b.piattaforma.domande[0].testo, "Salvare le modifiche al progetto «prova.drs»?");
        EXPECT_FALSE(t.terminato);
        EXPECT_TRUE(b.piattaforma.messaggi.empty()) << b.piattaforma.messaggi.front().testo;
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

// A constant of the scheme not on screen, typed into its constants window,
// recalculated that scheme from its own window's fields, which hold the
// shared inputs (flow, peak, temperature, solids) only as last copied, or
// nothing if the scheme was never shown: a save then recorded a flow of 0.
// The working values a save records stay those of the scheme on screen: only
// the constant's slot changes.
TEST_F(Modifiche, UnaCostanteDellAltroSchemaNonCambiaIDatiDelloSchemaAVideo) {
    const struct {
        const char* caso;
        bool soloCarbonio;  // the carbon-only window on screen
        IdFinestra finestra;
        const char* campo;
        const char* testo;
        int slot;
    } casi[] = {
        {"Ks del solo carbonio, mai mostrato", false, frmCostB, "Text60", "12", 73},
        {"Yb del solo carbonio, mai mostrato", false, frmCostB, "YbBOD", "0,7", 76},
        {"Kd del solo carbonio, dopo averlo mostrato", false, frmCostB, "KdBODTesto", "0,07", 77},
        {"K di Vismara, col solo carbonio a video", true, frmCostVis, "KVis", "0,2", 89},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.caso);
        comandoDatiDefault(s());
        s().mostra(frmProgND);  // as the desktop starts
        if (std::string_view(c.caso).find("dopo averlo") != std::string_view::npos) {
            passaARimozioneBOD(s());
            s().scrivi(frmProgBOD, "Text8", "15");  // the carbon-only copy of T now differs
            passaAPredenitrificazione(s());
            s().scrivi(frmProgND, "Text8", "13");
        }
        if (c.soloCarbonio) {
            passaARimozioneBOD(s());
            s().scrivi(frmProgBOD, "Text8", "18");
        }
        const RecordProgetto prima = raccogliRecord(s());
        s().finestra(c.finestra);
        s().scrivi(c.finestra, c.campo, c.testo);
        const RecordProgetto dopo = raccogliRecord(s());
        for (int i = 1; i <= kSlotProgetto; ++i) {
            if (i == c.slot) continue;
            EXPECT_EQ(comeNelFile(dopo[i]), comeNelFile(prima[i])) << "slot " << i;
        }
    }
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
