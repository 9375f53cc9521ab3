// The report as a document model: which sections appear, in which order,
// with which fonts, and the numbers of the last recalculation.

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <numeric>
#include <sstream>

#include "project/DatiProgetto.h"
#include "project/Modifiche.h"
#include "recalculation/ProgDepuris.h"
#include "report/Stampe.h"
#include "studies/Proposta.h"
#include "studies/VerificaSimulazione.h"
#include "support/Supporto.h"

namespace depuris {
namespace {

using enum IdFinestra;
namespace fs = std::filesystem;

// The report from the title on, one line per block: a paragraph's text with
// its bold runs between '*', a table row as [cell|cell|...].
std::vector<std::string> righe(const Documento& d) {
    std::vector<std::string> r;
    // Blocks 0 to 5 are the letterhead, so an index into the returned vector is six less than the
    // block index that paragrafo() takes. This holds up to the first table, which adds one entry
    // per row where the document has one block.
    for (size_t i = 6; i < d.blocchi.size(); ++i) {
        if (const auto* p = std::get_if<Paragrafo>(&d.blocchi[i])) {
            std::string t;
            // A label with its value becomes "Portata (m³/d): *2400*", so one string comparison
            // checks the text and which part of it is bold. A paragraph without text gives an
            // empty string, which the expected lists below use for blank lines.
            for (const Segmento& s : p->segmenti) t += s.carattere.grassetto ? "*" + s.testo + "*" : s.testo;
            r.push_back(t);
        } else {
            for (const auto& riga : std::get<Tabella>(d.blocchi[i]).righe) {
                std::string t = "[";
                // The first segment of a cell is the one read, and at() throws on a cell without
                // segments, so a malformed table fails the test instead of comparing as empty. The
                // size test keeps the bar from following the opening bracket.
                for (const Paragrafo& c : riga) t += (t.size() > 1 ? "|" : "") + c.segmenti.at(0).testo;
                r.push_back(t + "]");
            }
        }
    }
    return r;
}

// The index counts all blocks, letterhead and tables included. Both at() and std::get throw when
// the index is out of range or falls on a table, so a shifted layout shows up as a failure at
// once.
const Paragrafo& paragrafo(const Documento& d, size_t i) { return std::get<Paragrafo>(d.blocchi.at(i)); }

// Holds a project whose field texts and results are written straight into the state, so the tests
// check how the report selects and formats numbers, independently of the calculation. GoogleTest
// builds a new object for each test, so what one test changes in the state does not reach the
// next.
class Relazione : public ::testing::Test {
protected:
    // TEST_F needs a default constructor; this one picks the decimal point, and a derived fixture
    // can pass another separator to the constructor below.
    Relazione() : Relazione(".") {}
    explicit Relazione(const std::string& separatore) : a(separatore) {
        // Field texts as typed, and results set by hand with no recalculation:
        // the report prints both as they stand.
        test::scriviBloccato(s(), frmProgND,
                             {{"Text32", "Prova"},
                              {"Text23", "01/02/2026"},
                              {"Text1", "2400"},
                              {"Text2", "250"},
                              {"Text4", "45"},
                              {"Text6", "2"},
                              {"Text30", "8"},
                              {"Text7", "25"},
                              {"Text11", "8"},
                              {"Text15", "12"},
                              {"Text21", "2"},
                              {"SSetext", "20"}});
        // Several values sit on a rounding edge of the one printed decimal: 224.75 must come out
        // as 224.8, 1081.25 as 1081.3 and 499.95 as 500.0. Since 1081.25 is exact in binary, the
        // expected 1081.3 pins ties going up; rounding half to even would give 1081.2.
        auto& v = s().v;
        v.Vd = 512.34;
        v.VD = 224.75;
        v.Vn = 533.96;
        v.VnVis = 1081.25;
        v.VossB = 300;
        v.VossMas = 499.95;
        // The two methods are set to opposite controls on purpose of coverage: this flag makes the
        // EPA row quote the 12.5 of BODfisso, while the Vismara row, with its flag false, must
        // name the nitrates and leave its own 150 unprinted.
        v.BonBODControl = true;
        v.BODfisso = 12.5;
        // The total is the sum of its parts, 125 + 116.94 = 241.94, and likewise 83.33 + 55.56 =
        // 138.89 for the Vismara set below. There the 0.04 of effluent recirculation checks that a
        // small flow prints as 0.0.
        v.Qrtot = 241.94, v.Qr2 = 125, v.Qr1 = 116.94, v.QricEff = 0;
        v.VisBODControl = false;
        v.VisBODfisso = 150;
        v.VisQrtot = 138.89, v.VisQr2 = 83.33, v.VisQr1 = 55.56, v.VisQricEff = 0.04;
    }
    Stato& s() { return a.s(); }
    // Owns the state and the recording platform of one test. It is built with the separator before
    // the constructor body runs, which the writes through s() depend on.
    test::Ambiente a;
};

// The four lines found at indices 0 to 3 of righe(), the last of them blank. The first section
// chosen therefore starts at index 4, the base for the fixed indices used in the tests below.
const std::vector<std::string> kIntestazione = {"Risultati progettazione da Depuris", "Impianto: *Prova*",
                                                "Data elaborazione: *01/02/2026*", ""};
// The header row of the recirculation table as righe() renders it. It comes once per table,
// whether one method's row follows or both.
const std::string kRigaTitoli =
    "[Modello utilizzato|Modalità di calcolo del ricircolo|Portata di ricircolo totale (m³/h)|Portata di ricircolo "
    "fanghi (m³/h)|Portata di ricircolo della miscela aerata (m³/h)|Portata di ricircolo dell'effluente (m³/h)]";

std::vector<std::string> conIntestazione(std::vector<std::string> resto) {
    std::vector<std::string> r = kIntestazione;
    r.insert(r.end(), resto.begin(), resto.end());
    return r;
}

// The warnings in force close the results of every scheme printed; the
// fixture's boxes are empty.
const std::vector<std::string> kAvvisiND = {"Avvisi in vigore", "*Predenitrificazione e nitrificazione*",
                                            "Nessun avviso.", ""};
const std::vector<std::string> kAvvisiBOD = {"Avvisi in vigore", "*Rimozione del solo substrato carbonioso*",
                                             "Nessun avviso.", ""};
// Takes the list by value, so the calls can be nested around a temporary: the header goes in
// front, then the sections, then the warnings at the end.
std::vector<std::string> conAvvisi(std::vector<std::string> r, const std::vector<std::string>& avvisi) {
    r.insert(r.end(), avvisi.begin(), avvisi.end());
    return r;
}

// The sections of the report as it first was, before the design basis,
// the plant parameters and the check by simulation.
OpzioniStampa sezioniOriginali() {
    OpzioniStampa o;
    // The flags are reached through pointers to members, starting from a default object in which
    // none is set. A section added to OpzioniStampa later does not enter this list by itself, so
    // the long expected text below stays valid.
    for (bool OpzioniStampa::*b :
         {&OpzioniStampa::stampaNote, &OpzioniStampa::stampaInfluente, &OpzioniStampa::stampaEffluente,
          &OpzioniStampa::stampaVolumiEPA, &OpzioniStampa::stampaRicircoliEPA, &OpzioniStampa::stampaVolumiVismara,
          &OpzioniStampa::stampaRicircoliVismara, &OpzioniStampa::stampaVolumiBonomoBOD,
          &OpzioniStampa::stampaVolumiMasotti})
        o.*b = true;
    return o;
}

// Compares the whole list of lines for each choice of flags, so a missing line, an extra one or a
// changed order fails. The cases also show that a heading appears with the first method that needs
// it, and that notes are printed only when they are both chosen and not empty.
TEST_F(Relazione, SezioniSceltePerBandiere) {
    const auto bandiere = [](std::initializer_list<bool OpzioniStampa::*> su) {
        OpzioniStampa o;
        for (auto b : su) o.*b = true;
        return o;
    };
    using O = OpzioniStampa;
    const struct {
        const char* caso;
        OpzioniStampa sezioni;
        std::string note;
        // The complete report from the title on, not an extract. A case that prints any result
        // must also list the warnings of that scheme; the influent and the notes bring none.
        std::vector<std::string> attese;
    } casi[] = {
        {"nessuna sezione", {}, "", kIntestazione},
        {"note presenti ma non scelte", bandiere({&O::stampaInfluente}), "Vasca esistente",
         conIntestazione({"Parametri dell'influente", "Portata (m³/d): *2400*", "BOD5 (mg/l): *250*",
                          "Azoto totale Kjeldahl (mg/l): *45*", "Azoto nitrico (mg/l): *2*", "Fosforo (mg/l): *8*",
                          ""})},
        {"note scelte ma vuote", bandiere({&O::stampaNote}), "", kIntestazione},
        {"solo il ricircolo Vismara", bandiere({&O::stampaRicircoliVismara}), "",
         conAvvisi(conIntestazione({"Ricircoli richiesti", kRigaTitoli,
                                    "[Vismara|Abbattimento dei nitrati|138.9|83.3|55.6|0.0]", ""}),
                   kAvvisiND)},
        {"solo il volume Vismara", bandiere({&O::stampaVolumiVismara}), "",
         conAvvisi(conIntestazione({"Volumi richiesti per la predenitrificazione", "Vismara (m³): *224.8*", "",
                                    "Volumi richiesti per la nitrificazione", "Vismara (m³): *1081.3*", ""}),
                   kAvvisiND)},
        {"solo Masotti", bandiere({&O::stampaVolumiMasotti}), "",
         conAvvisi(conIntestazione({"Volumi richiesti per l'ossidazione del BOD", "Masotti (m³): *500.0*", ""}),
                   kAvvisiBOD)},
        {"le sezioni della relazione originale", sezioniOriginali(), "Vasca esistente\r\nda riutilizzare",
         conIntestazione({
             "Vasca esistente\nda riutilizzare",
             "",
             "Parametri dell'influente",
             "Portata (m³/d): *2400*",
             "BOD5 (mg/l): *250*",
             "Azoto totale Kjeldahl (mg/l): *45*",
             "Azoto nitrico (mg/l): *2*",
             "Fosforo (mg/l): *8*",
             "",
             "Parametri all'effluente",
             "BOD5 (mg/l): *25*",
             "Azoto totale Kjeldahl (mg/l): *8*",
             "Azoto nitrico (mg/l): *12*",
             "Fosforo (mg/l): *2*",
             "Solidi sospesi totali (mg/l): *20*",
             "",
             "Volumi richiesti per la predenitrificazione",
             "EPA (m³): *512.3*",
             "Vismara (m³): *224.8*",
             "",
             "Volumi richiesti per la nitrificazione",
             "EPA (m³): *534.0*",
             "Vismara (m³): *1081.3*",
             "",
             "Ricircoli richiesti",
             kRigaTitoli,
             "[EPA|Concentrazione di BOD5 all'ingresso minore di 12.5 mg/l|241.9|125.0|116.9|0.0]",
             "[Vismara|Abbattimento dei nitrati|138.9|83.3|55.6|0.0]",
             "",
             "Volumi richiesti per l'ossidazione del BOD",
             "Bonomo (m³): *300.0*",
             "Masotti (m³): *500.0*",
             "",
             "Avvisi in vigore",
             "*Predenitrificazione e nitrificazione*",
             "Nessun avviso.",
             "",
             "*Rimozione del solo substrato carbonioso*",
             "Nessun avviso.",
             "",
         })},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.caso);
        // All cases share one state, so the notes are written anew each time, even when empty;
        // otherwise the text of an earlier case would carry over. The last case types a CR LF and
        // expects a single line feed in the document.
        s().noteAggiuntive = c.note;
        EXPECT_EQ(righe(creaRelazione(s(), c.sezioni)), c.attese);
    }
}

// The same hand-set results under a decimal comma. The results are stored as numbers, so the
// separator matters when the report turns them into text.
class RelazioneVirgola : public Relazione {
protected:
    RelazioneVirgola() : Relazione(",") {}
};

TEST_F(RelazioneVirgola, NumeriConIlSeparatoreDelLocale) {
    OpzioniStampa o;
    o.stampaVolumiEPA = o.stampaRicircoliEPA = true;
    // Indices with these two sections: 0 to 3 header, 4 heading, 5 the EPA volume, 6 blank, 7 to 9
    // the nitrification volume, 10 heading, 11 the titles of the table, 12 its EPA row. The row
    // also checks that the 12,5 inside the wording follows the separator.
    const auto r = righe(creaRelazione(s(), o));
    EXPECT_EQ(r.at(5), "EPA (m³): *512,3*");
    EXPECT_EQ(r.at(12), "[EPA|Concentrazione di BOD5 all'ingresso minore di 12,5 mg/l|241,9|125,0|116,9|0,0]");
}

TEST_F(Relazione, CaratteriEStili) {
    // Notes must be present for the fixed indices below: 6 title, 7 plant, 8 date, 9 blank, 10
    // notes, 11 blank, 12 the influent heading, 13 its first value. Without them the influent
    // heading would move up to block 10.
    s().noteAggiuntive = "Nota";
    const Documento d = creaRelazione(s(), tutteLeSezioni());
    // Sizes are in half-points, so 32 is 16 pt and 20 is 10 pt. The larger one belongs to the
    // first line of the letterhead, the smaller one to the other five.
    const Carattere jester16{"Jester", 32, false}, jester10{"Jester", 20, false};
    for (size_t i = 0; i < 6; ++i) {
        SCOPED_TRACE(i);
        const Paragrafo& p = paragrafo(d, i);
        EXPECT_EQ(p.stile, "Contatti");
        ASSERT_EQ(p.segmenti.size(), 1u);
        EXPECT_FALSE(p.segmenti[0].testo.empty());
        EXPECT_EQ(p.segmenti[0].carattere, i == 0 ? jester16 : jester10);
    }
    const Paragrafo& titolo = paragrafo(d, 6);
    EXPECT_EQ(titolo.stile, "Titolo");
    EXPECT_EQ(titolo.segmenti.at(0).carattere, (Carattere{"Courier New", 44, false}));
    const Paragrafo& impianto = paragrafo(d, 7);
    EXPECT_EQ(impianto.stile, "Corpo");
    EXPECT_EQ(impianto.segmenti.at(0).carattere, (Carattere{"Courier New", 24, false}));
    EXPECT_EQ(impianto.segmenti.at(1).carattere, (Carattere{"Courier New", 24, true}));
    EXPECT_EQ(paragrafo(d, 10).segmenti.at(0).carattere.mezziPunti, 16);  // the notes, 8 pt
    EXPECT_EQ(paragrafo(d, 10).marca.mezziPunti, 24);                     // back to 12 pt before the mark
    EXPECT_EQ(paragrafo(d, 12).segmenti.at(0).carattere, (Carattere{"Courier New", 28, false}));  // heading
    // Headings, and the bold names of schemes and methods under them, stay
    // with what they introduce; nothing else is held.
    for (size_t i = 0; i < d.blocchi.size(); ++i) {
        if (const auto* p = std::get_if<Paragrafo>(&d.blocchi[i])) {
            // A line that introduces others has one segment, either at 14 pt (28 half-points) or
            // bold. A label with its value has two segments, so its bold value does not make it a
            // heading, and the title at 44 half-points must not be held either.
            const bool titolo = p->segmenti.size() == 1 && (p->segmenti[0].carattere.mezziPunti == 28 ||
                                                            p->segmenti[0].carattere.grassetto);
            EXPECT_EQ(p->conSuccessivo, titolo) << i;
        }
    }
    EXPECT_EQ(paragrafo(d, 13).segmenti.at(1).carattere, (Carattere{"Courier New", 20, true}));  // a value
    for (const Blocco& b : d.blocchi) {
        if (const auto* p = std::get_if<Paragrafo>(&b)) {
            // The letterhead is left out because its paragraphs use another font; from the title
            // on, the paragraph mark must carry the body's font too, even on lines with no text.
            if (p->stile != "Contatti") {
                EXPECT_EQ(p->marca.nome, "Courier New");
            }
            continue;
        }
        const Tabella& t = std::get<Tabella>(b);
        // Six columns of 2.8 cm to share: 2.8 cm * 1440 / 2.54 = 1587.4 twips.
        EXPECT_EQ(std::accumulate(t.larghezze.begin(), t.larghezze.end(), 0), 6 * 1587);
        // The header row plus one row for each of the two methods. The check stops the test here,
        // before the rows are walked.
        ASSERT_EQ(t.righe.size(), 3u);
        for (const auto& riga : t.righe) {
            ASSERT_EQ(riga.size(), 6u);
            for (const Paragrafo& c : riga) {
                EXPECT_EQ(c.segmenti.at(0).carattere, (Carattere{"Courier New", 20, false}));
                EXPECT_EQ(c.allineamento, Allineamento::centro);
            }
        }
    }
    // The paragraph after the table is left-aligned again.
    for (size_t i = 1; i < d.blocchi.size(); ++i) {
        // The loop starts at 1 because it looks back at the previous block. No alignment of its
        // own means the paragraph falls back on that of its style, which for the body is left.
        if (std::holds_alternative<Tabella>(d.blocchi[i - 1])) {
            EXPECT_EQ(paragrafo(d, i).allineamento, std::nullopt);
        }
    }
}

// Words of a table's cells that stick out of their column: Courier New at
// 10 pt, 6 pt = 120 twips a character, and 0.1 cm = 56.7 twips of cell margin
// on either side.
std::vector<std::string> paroleSpezzate(const Tabella& t, size_t righe) {
    std::vector<std::string> fuori;
    // The limit is clamped to the rows the table has, so SIZE_MAX stands for the whole table and 1
    // for the header row alone.
    for (size_t r = 0; r < std::min(righe, t.righe.size()); ++r) {
        for (size_t c = 0; c < t.righe[r].size(); ++c) {
            std::istringstream testo(t.righe[r][c].segmenti.at(0).testo);
            // Extraction splits at white space, where a line can wrap without cutting a word. A
            // text such as "(m³/h)" counts as one word and must fit in one piece.
            for (std::string parola; testo >> parola;) {
                // Counts characters, not bytes, by skipping UTF-8 continuation bytes, whose top
                // two bits are 10. "m³/h" has five bytes but four characters, and it is the
                // characters that take up width in a fixed-pitch font.
                const auto caratteri =
                    std::count_if(parola.begin(), parola.end(), [](unsigned char b) { return (b & 0xC0u) != 0x80u; });
                // In a column of 1587 twips the margins take 113.4 and leave 1473.6: a word of 12
                // characters needs 1440 and fits, one of 13 needs 1560 and is reported. The
                // column's width goes with the word to make a failure readable.
                if (caratteri * 120 + 2 * 1440 * 0.1 / 2.54 > t.larghezze.at(c))
                    fuori.push_back(parola + " (" + std::to_string(t.larghezze[c]) + ")");
            }
        }
    }
    return fuori;
}

TEST_F(Relazione, NelleTabelleNessunaParolaSiSpezza) {
    test::Ambiente avvio;
    test::caricaProgettoDefault(avvio.s());
    // Clarifiers on which the Vismara plant settles (studies/test_VerificaSimulazione.cpp).
    avvio.s().blocco = {{"sedimentatore.diametro", "12"}};
    // The default project is only loaded at this point; both schemes need results before the
    // report can tabulate them and before the check by simulation can run on them.
    aggiornaSchemi(avvio.s());
    // tutteLeSezioni() leaves out the check and the clarifier, so they are switched on by hand to
    // bring their tables under the width test.
    OpzioniStampa conVerifica = tutteLeSezioni();
    conVerifica.stampaVerifica = true;
    conVerifica.stampaSedimentatore = true;
    // The fixture has both recirculation rows, EPA's with the BOD control
    // wording; flows of sixteen digits leave no room for all the data words.
    const struct {
        const char* caso;
        // A reference, not a copy: the second and third cases work on the same fixture state. The
        // case that overwrites the flows has to come last, or the ordinary figures of the other
        // would be gone.
        Stato& stato;
        OpzioniStampa sezioni;
        double portate;      // all four flows of both rows, if not 0
        // Applies to each table of the case, counted from its header. With 1 the data rows may
        // overflow, but the titles must still be whole.
        size_t righeIntere;  // rows whose words must all fit
        size_t tabelle;
    } casi[] = {
        {"progetto di avvio, tutte le sezioni, il sedimentatore e la verifica", avvio.s(), conVerifica, 0, SIZE_MAX, 11},
        {"entrambi i ricircoli, uno col controllo del BOD", s(), tutteLeSezioni(), 0, SIZE_MAX, 1},
        {"portate enormi: intere almeno le intestazioni", s(), tutteLeSezioni(), 1.234567890123e15, 1, 1},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.caso);
        if (c.portate != 0) {
            // Sets the eight flows of both methods at once, so that both data rows are at their
            // widest.
            for (double ValoriLavoro::*r :
                 {&ValoriLavoro::Qrtot, &ValoriLavoro::Qr2, &ValoriLavoro::Qr1, &ValoriLavoro::QricEff,
                  &ValoriLavoro::VisQrtot, &ValoriLavoro::VisQr2, &ValoriLavoro::VisQr1, &ValoriLavoro::VisQricEff})
                c.stato.v.*r = c.portate;
        }
        size_t tabelle = 0;
        for (const Blocco& b : creaRelazione(c.stato, c.sezioni).blocchi) {
            const auto* t = std::get_if<Tabella>(&b);
            if (t == nullptr) continue;
            ++tabelle;
            // The recirculation table shares 6 * 2.8 cm; those of the check, of its proposals
            // and of the clarifier 16.8 cm too, the quantities' column the widest: 8.1 + 2 * 2.0
            // + 4.7 cm (4592 + 2 * 1134 + 2665 twips, each width rounded), 8.0 + 1.8 + 2 * 2.0 +
            // 3.0 cm (4535 + 1020 + 2 * 1134 + 1701) and 9.0 + 2 * 3.9 cm (5102 + 2 * 2211).
            const int totale = t->larghezze.size() == 6   ? 6 * 1587
                               : t->larghezze.size() == 5 ? 9524
                               : t->larghezze.size() == 3 ? 9524
                                                          : 9525;
            // The widths are rounded to whole twips column by column, so the total is the sum of
            // the rounded widths and can differ by one from the rounded total. The number of
            // columns tells which table it is.
            EXPECT_EQ(std::accumulate(t->larghezze.begin(), t->larghezze.end(), 0), totale);
            EXPECT_EQ(paroleSpezzate(*t, c.righeIntere), std::vector<std::string>{});
        }
        // Without this count the width checks would pass on a report that had lost its tables.
        EXPECT_EQ(tabelle, c.tabelle);
    }
    // What the huge flows do break is in the data rows, not in the headers.
    const Documento d = creaRelazione(s(), tutteLeSezioni());
    // The state still holds the flows written by the last case. Each prints as sixteen digits, a
    // separator and a decimal, 18 characters or 2160 twips, well over a column of 1587, so this
    // also proves that paroleSpezzate() does detect an overflow.
    const auto t = std::find_if(d.blocchi.begin(), d.blocchi.end(),
                                [](const Blocco& b) { return std::holds_alternative<Tabella>(b); });
    ASSERT_NE(t, d.blocchi.end());
    EXPECT_NE(paroleSpezzate(std::get<Tabella>(*t), SIZE_MAX), std::vector<std::string>{});
}

TEST_F(Relazione, PaginaEStiliDiParagrafo) {
    // No section is chosen: page, styles and footer belong to the document itself and must be
    // complete whatever it contains.
    const Documento d = creaRelazione(s(), {});
    // A4 portrait: 21 cm = 11905.5 twips, 29.7 cm = 16837.8; 2 cm = 1133.9; 1.25 cm = 708.7.
    const Pagina& p = d.pagina;
    EXPECT_EQ(p.larghezza, 11906);
    EXPECT_EQ(p.altezza, 16838);
    for (int m : {p.margineSopra, p.margineSotto, p.margineSinistro, p.margineDestro}) EXPECT_EQ(m, 1134);
    EXPECT_EQ(p.rilegatura, 0);
    EXPECT_EQ(p.intestazione, 709);
    EXPECT_EQ(p.piePagina, 709);

    // The loop below reads the styles by index, so their number is asserted first. Their order in
    // the list is part of what is checked.
    ASSERT_EQ(d.stili.size(), 4u);
    const struct {
        const char* id;
        // Indents and spacing are in twips, 20 to a point, so 240 and 480 are 12 and 24 pt. Line
        // spacing is in 240ths of a line, which makes 240 single and 360 one and a half.
        int rientroDestro, spazioPrima, spazioDopo, interlinea;
        Allineamento allineamento;
    } attesi[] = {
        {"Contatti", 2041, 0, 0, 240, Allineamento::destra},  // 3.6 cm = 2040.9 twips
        {"Titolo", 0, 240, 480, 240, Allineamento::centro},   // 12 and 24 pt
        {"Corpo", 0, 0, 0, 360, Allineamento::sinistra},      // one and a half lines
        {"PiePagina", 0, 0, 0, 240, Allineamento::centro},
    };
    for (size_t i = 0; i < 4; ++i) {
        const StileParagrafo& st = d.stili[i];
        SCOPED_TRACE(st.id);
        EXPECT_EQ(st.id, attesi[i].id);
        EXPECT_EQ(st.rientroSinistro, 0);
        EXPECT_EQ(st.rientroPrimaRiga, 0);
        EXPECT_EQ(st.rientroDestro, attesi[i].rientroDestro);
        EXPECT_EQ(st.spazioPrima, attesi[i].spazioPrima);
        EXPECT_EQ(st.spazioDopo, attesi[i].spazioDopo);
        EXPECT_EQ(st.interlinea, attesi[i].interlinea);
        EXPECT_EQ(st.allineamento, attesi[i].allineamento);
        EXPECT_TRUE(st.controlloRighe);
        EXPECT_TRUE(st.sillabazione);
        // One expectation for four flags that no style may set. Keeping lines with the next
        // paragraph is decided on the single paragraph, as the font test checks for headings.
        EXPECT_FALSE(st.conSuccessivo || st.righeInsieme || st.interruzionePrima || st.senzaNumeriRiga);
        EXPECT_EQ(st.livelloStruttura, std::nullopt);
    }

    // "Pagina N di M" at the foot of every page, in the body's font at 9 pt.
    ASSERT_TRUE(d.piePagina);
    EXPECT_EQ(d.piePagina->stile, "PiePagina");
    std::vector<std::pair<std::string, CampoPagina>> piede;
    for (const Segmento& g : d.piePagina->segmenti) {
        EXPECT_EQ(g.carattere, (Carattere{"Courier New", 18, false})) << g.testo;
        // For a page field the text is replaced by an empty string and just the kind of field is
        // compared, since the number is worked out where the document is laid out. Plain segments
        // are compared with their blanks, which separate the words from the numbers.
        piede.emplace_back(g.campo == CampoPagina::nessuno ? g.testo : "", g.campo);
    }
    EXPECT_EQ(piede, (std::vector<std::pair<std::string, CampoPagina>>{{"Pagina ", CampoPagina::nessuno},
                                                                       {"", CampoPagina::pagina},
                                                                       {" di ", CampoPagina::nessuno},
                                                                       {"", CampoPagina::pagine}}));
}

TEST_F(Relazione, IlLogoDallaCartellaDelProgramma) {
    s().cartellaProgramma = DEPURIS_CARTELLA_PROGRAMMA;
    const Documento d = creaRelazione(s(), {});
    // Asserted because the optional is dereferenced next; with no picture the test has to stop
    // here.
    ASSERT_TRUE(d.immagine);
    const Immagine& im = *d.immagine;
    std::ifstream in(fs::path(DEPURIS_CARTELLA_PROGRAMMA) / "logo.png", std::ios::binary);
    // The picture must hold the file's bytes unchanged. Both sides are read as binary, and the
    // empty braces are the end-of-stream iterator.
    EXPECT_EQ(im.dati, std::vector<unsigned char>(std::istreambuf_iterator<char>(in), {}));
    // 98.35 x 78.8 pt at 12700 EMU a point; 13.5 and 0.32 cm at 360000 EMU a centimetre; 0.75 pt line.
    EXPECT_EQ(im.larghezza, 1249045);
    EXPECT_EQ(im.altezza, 1000760);
    EXPECT_EQ(im.daColonna, 4860000);
    EXPECT_EQ(im.daMargine, 0);
    EXPECT_EQ(im.distanzaSopra, 0);
    EXPECT_EQ(im.distanzaSotto, 0);
    EXPECT_EQ(im.distanzaSinistra, 115200);
    EXPECT_EQ(im.distanzaDestra, 115200);
    EXPECT_EQ(im.bordo, 9525);
    EXPECT_TRUE(im.proporzioniBloccate);
}

TEST_F(Relazione, SenzaLogoLaRelazioneProsegue) {
    // The process number in the name keeps test programs running at the same time out of each
    // other's folder.
    const fs::path cartella = fs::path(::testing::TempDir()) / ("depuris-logo-" + std::to_string(::getpid()));
    fs::create_directories(cartella);
    s().cartellaProgramma = cartella.string();
    // The text is taken while the folder has no logo, then compared at the end with that of a
    // report that has one. Equality shows that the picture adds no block and moves none.
    const auto senzaLogo = righe(creaRelazione(s(), tutteLeSezioni()));
    EXPECT_FALSE(creaRelazione(s(), {}).immagine) << "no file";
    // The temporary stream is closed at the end of this statement, so the text is on disk before
    // the next report looks for the logo. The file now exists but is no PNG, which must count as
    // having none.
    std::ofstream(cartella / "logo.png") << "non un'immagine";
    EXPECT_FALSE(creaRelazione(s(), {}).immagine) << "not a PNG";
    s().cartellaProgramma = DEPURIS_CARTELLA_PROGRAMMA;
    EXPECT_EQ(righe(creaRelazione(s(), tutteLeSezioni())), senzaLogo);
    fs::remove_all(cartella);
}

TEST_F(Relazione, TestiStampatiComeSono) {
    // The document model holds plain text: quotes, angle brackets and the ampersand must come
    // through as typed, with no escaping at this stage. Just the CR LF changes, into one line
    // feed.
    const std::string nome = "Impianto \"Nord\" <B> & C\r\nΕλληνικά 水处理";
    test::scriviBloccato(s(), frmProgND, {{"Text32", nome.c_str()}});
    // Covers the other two line endings, a lone CR and a lone LF. Both must become a line feed, so
    // each break gives one new line.
    s().noteAggiuntive = "a<b & c>d\rΑβγ\nfine";
    OpzioniStampa o;
    o.stampaNote = true;
    // Index 1 is the plant's line of the header and index 4 the first line after it, here the
    // notes.
    const auto r = righe(creaRelazione(s(), o));
    EXPECT_EQ(r.at(1), "Impianto: *Impianto \"Nord\" <B> & C\nΕλληνικά 水处理*");
    EXPECT_EQ(r.at(4), "a<b & c>d\nΑβγ\nfine");
}

TEST(RelazioneCalcolata, NumeriDellUltimoRicalcolo) {
    test::Ambiente a;
    Stato& s = a.s();
    // Qmg 100 m³/h, R 5/3, X 4, Xr 7 kg/m³, nitrate control with the mixed
    // liquor computed and no effluent recirculation: Qrtot = 166.67,
    // Qr2 = 100 * 4 / (7 - 4) = 133.33, Qr1 = 166.67 - 133.33 = 33.33.
    test::casoRisoltoVismara(s);
    OpzioniStampa o;
    o.stampaInfluente = o.stampaVolumiVismara = o.stampaRicircoliVismara = true;
    // A field edited without recalculating: its text is printed, the results stay.
    test::scriviBloccato(s, frmProgND, {{"Text1", "4800"}});
    // The influent takes indices 4 to 10, so its flow is at 5; the two volume sections put their
    // values at 12 and 15; the recirculation heading is at 17, the table's titles at 18 and the
    // Vismara row at 19.
    const auto r = righe(creaRelazione(s, o));
    EXPECT_EQ(r.at(5), "Portata (m³/d): *4800*");
    EXPECT_EQ(r.at(12), "Vismara (m³): *214.1*");
    EXPECT_EQ(r.at(15), "Vismara (m³): *956.5*");
    EXPECT_EQ(r.at(19), "[Vismara|Abbattimento dei nitrati|166.7|133.3|33.3|0.0]");
}

// From a fresh start on the nitrification-denitrification window, the carbon-
// only scheme has never been designed; before a report both schemes are
// brought up to date, as the command line designs them, and nothing the
// engineer sees changes.
TEST(RelazioneCalcolata, DaUnAvvioPulitoEntrambiGliSchemi) {
    for (const char* sep : {".", ","}) {
        SCOPED_TRACE(sep);
        const OpzioniStampa tutte = tutteLeSezioni();
        // The reference: a second environment is taken explicitly to the carbon-only scheme, which
        // leaves both schemes designed, and its report is what the other path has to match.
        test::Ambiente riga(sep);
        test::caricaProgettoDefault(riga.s());
        passaARimozioneBOD(riga.s());
        const auto attese = righe(creaRelazione(riga.s(), tutte));

        test::Ambiente desktop(sep);
        Stato& s = desktop.s();
        test::caricaProgettoDefault(s);
        s.mostra(frmProgND);
        // State and screen are recorded before the update, because the update has to run the
        // scheme that is not on screen without leaving traces on the one that is.
        const auto prima = test::fotografa(s);
        std::vector<std::string> visto;
        // Name and text of each control go into one string, so the later comparison also catches a
        // control added, removed or reordered, and a failure names the field.
        for (const auto& c : s.finestra(frmProgND).controlli()) visto.push_back(c->nome() + "=" + c->testo());

        aggiornaSchemi(s);
        // The lines must agree in full, so both routes to a report, with and without changing
        // window, give the same figures and the same warnings.
        EXPECT_EQ(righe(creaRelazione(s, tutte)), attese);
        // The carbon-only volumes are a design, not the zeros of a window never shown.
        EXPECT_GT(s.v.VossB, 0);
        EXPECT_GT(s.v.VossMas, 0);
        std::vector<std::string> dopo;
        for (const auto& c : s.finestra(frmProgND).controlli()) dopo.push_back(c->nome() + "=" + c->testo());
        EXPECT_EQ(dopo, visto);
        // The scheme brought up to date in the background must not open its window, nor close the
        // one in use.
        EXPECT_TRUE(s.visibile(frmProgND));
        EXPECT_FALSE(s.visibile(frmProgBOD));
        // Two working values stand for the nitrification scheme: a result and an input. The state
        // is shared by both schemes, so designing the other one could have overwritten them.
        EXPECT_EQ(s.v.Vd, prima.v.Vd);
        EXPECT_EQ(s.v.Qmg, prima.v.Qmg);
    }
}

// A design out of its method's range says so above the figures.
TEST(RelazioneCalcolata, RisultatiFuoriCampoSopraIValori) {
    test::Ambiente a(",");
    Stato& s = a.s();
    test::caricaProgettoDefault(s);
    s.mostra(frmProgND);
    // A negative flow gives volumes outside the methods' range. It is typed into the nitrification
    // window alone, yet both schemes must report it below, since the update carries it into the
    // carbon-only one.
    s.scrivi(frmProgND, "Text1", "-100");
    aggiornaSchemi(s);
    const auto r = righe(creaRelazione(s, tutteLeSezioni()));
    ASSERT_GE(r.size(), 6u);
    // Searching backwards from position 0 can match at the start only, so a result of 0 means
    // "starts with". The date's line fixes the place: the notices come after the header and before
    // any section.
    EXPECT_EQ(r.at(2).rfind("Data elaborazione: ", 0), 0u);
    EXPECT_EQ(r.at(4).rfind("Predenitrificazione e nitrificazione: Risultati fuori dal campo di validità del metodo: "
                            "«Volume denitrificazione (m³)» (Bonomo (EPA)), ",
                            0),
              0u)
        << r.at(4);
    // One line per scheme, in the same order as the results. The beginning is enough to compare,
    // since the names of further fields follow after the comma.
    EXPECT_EQ(r.at(5).rfind("Rimozione del solo substrato carbonioso: Risultati fuori dal campo di validità del "
                            "metodo: «Volume della vasca di ossidazione (m³)» (Bonomo), ",
                            0),
              0u)
        << r.at(5);
    // An ordinary design has no such line.
    s.scrivi(frmProgND, "Text1", "2000");
    // The notice depends on the last calculation, not on the text in the field, so the corrected
    // flow has to be calculated before it can go away.
    aggiornaSchemi(s);
    for (const std::string& riga : righe(creaRelazione(s, tutteLeSezioni())))
        EXPECT_EQ(riga.find("fuori dal campo"), std::string::npos) << riga;
}

// --- Writing the file and opening it ---

TEST(NomeFileRelazione, NomiSicuri) {
    // The long name is 1 + 60 * 3 = 181 bytes, over the limit of 120. A cut at byte 120 would
    // split a character, so the name must stop after the 39th one, at 1 + 39 * 3 = 118 bytes.
    std::string lungo = "a";
    for (int i = 0; i < 60; ++i) lungo += "水";  // 3 bytes each: byte 120 falls inside the 40th
    std::string atteso = "a";
    for (int i = 0; i < 39; ++i) atteso += "水";
    // Each forbidden or control character becomes one underscore, so a CR LF gives two. Blanks and
    // dots at the ends are dropped, and a name left empty falls back to "Relazione". Names that
    // Windows keeps for devices get a prefix, in any case and with an extension too, while
    // "Console" merely begins like one.
    const struct {
        std::string impianto, atteso;
    } casi[] = {
        {"Impianto tipo 10000 AE", "Impianto tipo 10000 AE"},
        {"Depuratore a/b: c*?", "Depuratore a_b_ c__"},
        {"<Nord> \"Sud\" | C:\\x", "_Nord_ _Sud_ _ C__x"},
        {"Riga1\r\nRiga2\t.", "Riga1__Riga2_"},
        {"  .nascosto. ", "nascosto"},
        {"", "Relazione"},
        {" ... ", "Relazione"},
        {"CON", "Relazione CON"},
        {"nul.txt", "Relazione nul.txt"},
        {"Console", "Console"},
        {"Ελληνικά 水处理", "Ελληνικά 水处理"},
        {lungo, atteso},
    };
    for (const auto& c : casi) EXPECT_EQ(nomeFileRelazione(c.impianto), c.atteso) << c.impianto;
}

TEST(SezioniDaElenco, NomiDelleBandiere) {
    // Receives the name that was not recognised, when the function returns nothing.
    std::string ignota;
    // Blanks around a name and an empty item between two commas are tolerated, so this list must
    // give exactly the two flags named.
    const auto o = sezioniDaElenco(" stampaNote,,stampaVolumiMasotti ", ignota);
    ASSERT_TRUE(o);
    OpzioniStampa attese;
    attese.stampaNote = attese.stampaVolumiMasotti = true;
    for (const auto b : {&OpzioniStampa::stampaNote, &OpzioniStampa::stampaInfluente, &OpzioniStampa::stampaEffluente,
                         &OpzioniStampa::stampaVolumiEPA, &OpzioniStampa::stampaRicircoliEPA,
                         &OpzioniStampa::stampaVolumiVismara, &OpzioniStampa::stampaRicircoliVismara,
                         &OpzioniStampa::stampaVolumiBonomoBOD, &OpzioniStampa::stampaVolumiMasotti}) {
        EXPECT_EQ((*o).*b, attese.*b);
        EXPECT_TRUE(tutteLeSezioni().*b);
        // An empty list is valid and selects nothing, which differs from an unknown name, where no
        // options come back at all.
        EXPECT_FALSE((*sezioniDaElenco("", ignota)).*b);
    }
    // In both lists the first name is good and the second is not: one bad name rejects the whole
    // list, and the comparison is case-sensitive, so "stampanote" is unknown.
    for (const char* sbagliato : {"stampaNote,stampanote", "stampaNote,note"}) {
        EXPECT_FALSE(sezioniDaElenco(sbagliato, ignota)) << sbagliato;
        // "stampaNote," is 11 characters long, so what follows it is the name expected back.
        EXPECT_EQ(ignota, std::string(sbagliato).substr(11));
    }
}

// Adds a real folder to the hand-set project, for the tests that write files. Documents opened and
// messages shown go to the recording platform, where the tests read them back.
class StampaRelazione : public Relazione {
protected:
    StampaRelazione() {
        // Process number and test name together give each test a folder of its own, even when
        // several run at once.
        cartella = fs::path(::testing::TempDir()) / ("depuris-relazioni-" + std::to_string(::getpid()) + "-" +
                                                     ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Leftovers of an interrupted run with the same name would change which copy gets written,
        // so the folder starts empty.
        fs::remove_all(cartella);
        fs::create_directories(cartella);
        s().cartellaProgramma = DEPURIS_CARTELLA_PROGRAMMA;
        // One section must be chosen, or nothing would be written at all.
        s().stampa.stampaInfluente = true;
    }
    ~StampaRelazione() override { fs::remove_all(cartella); }
    // Reads the whole file as bytes; a file that is missing or cannot be read gives an empty
    // string.
    static std::string leggi(const fs::path& p) {
        std::ifstream in(p, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }
    PiattaformaRegistrata& piattaforma() { return a.piattaforma; }
    fs::path cartella;
};

TEST_F(StampaRelazione, UnaCopiaPerImpiantoSostituitaAdOgniStampa) {
    // Another design's copy and files that only look like copies stay.
    for (const char* estraneo : {"Altro.docx", "Prova copia.docx", "Prova (x).docx", "Prova (2).pdf"})
        std::ofstream(cartella / estraneo) << "estraneo";
    // The file takes the plant's name, "Prova", from the field set in the fixture. The folder
    // already holds names close to it, and "Prova (2).pdf" differs from a numbered copy by its
    // extension alone.
    const auto primo = stampaRelazioneIn(s(), cartella.string());
    ASSERT_TRUE(primo);
    EXPECT_EQ(*primo, (cartella / "Prova.docx").string());
    // A .docx is a ZIP archive, and these are its first two bytes.
    EXPECT_EQ(leggi(*primo).substr(0, 2), "PK");
    const std::string contenuto = leggi(*primo);

    // The next print of the same design replaces it, with the new figures.
    test::scriviBloccato(s(), frmProgND, {{"Text23", "02/03/2026"}});
    EXPECT_EQ(stampaRelazioneIn(s(), cartella.string()), primo);
    // Written as a plain condition so that a failure does not print two binary documents.
    EXPECT_TRUE(leggi(*primo) != contenuto);
    // Replacing the file opens it again: two prints, the same path twice.
    EXPECT_EQ(piattaforma().documentiAperti, (std::vector<std::string>{*primo, *primo}));
    EXPECT_TRUE(piattaforma().messaggi.empty());
    for (const char* estraneo : {"Altro.docx", "Prova copia.docx", "Prova (x).docx", "Prova (2).pdf"})
        EXPECT_EQ(leggi(cartella / estraneo), "estraneo") << estraneo;
}

TEST_F(StampaRelazione, UnaCopiaApertaNonSiSostituisceENonSiAccumula) {
    // The lock files word processors leave beside a document they hold open.
    for (const char* segno : {".~lock.Prova.docx#", "~$Prova.docx", "~$ova.docx"}) {
        SCOPED_TRACE(segno);
        // Each kind of lock file starts from an empty folder, so the copies left by the previous
        // round cannot affect the numbering.
        fs::remove_all(cartella);
        fs::create_directories(cartella);
        const auto copia = stampaRelazioneIn(s(), cartella.string());
        ASSERT_TRUE(copia);
        const std::string aperta = leggi(*copia);
        // The file is empty: its presence and its name are what mark the document as open.
        std::ofstream(cartella / segno) << "";
        // The print neither fails nor touches the open document; it goes to the next free name,
        // numbered from 2.
        EXPECT_EQ(stampaRelazioneIn(s(), cartella.string()), (cartella / "Prova (2).docx").string());
        EXPECT_EQ(leggi(*copia), aperta) << "the open copy is left as it is";
        // Closed again: the next print goes back to the design's name, and
        // the extra copy no longer open goes.
        fs::remove(cartella / segno);
        EXPECT_EQ(stampaRelazioneIn(s(), cartella.string()), *copia);
        EXPECT_FALSE(fs::exists(cartella / "Prova (2).docx"));
    }
}

TEST_F(StampaRelazione, SenzaProgrammaPerAprirlaUnMessaggioDiceDovE) {
    // Makes the platform refuse to open documents. Writing has succeeded by then, so the path is
    // still returned and the file stays; the message has to carry that path, as nothing else would
    // tell the user where the report is.
    piattaforma().apreDocumenti = false;
    const auto percorso = stampaRelazioneIn(s(), cartella.string());
    ASSERT_TRUE(percorso);
    EXPECT_TRUE(fs::exists(*percorso));
    ASSERT_EQ(piattaforma().messaggi.size(), 1u);
    EXPECT_EQ(piattaforma().messaggi[0].titolo, "Depuris");
    EXPECT_NE(piattaforma().messaggi[0].testo.find(*percorso), std::string::npos);
}

TEST_F(StampaRelazione, CartellaInesistenteUnMessaggioENienteAperto) {
    // Two levels are missing. The print must not create them: it returns no path, opens nothing
    // and names the folder in its one message.
    const fs::path assente = cartella / "non" / "esiste";
    EXPECT_FALSE(stampaRelazioneIn(s(), assente.string()));
    EXPECT_TRUE(piattaforma().documentiAperti.empty());
    ASSERT_EQ(piattaforma().messaggi.size(), 1u);
    EXPECT_EQ(piattaforma().messaggi[0].titolo, "Depuris");
    EXPECT_NE(piattaforma().messaggi[0].testo.find("Impossibile scrivere la relazione"), std::string::npos);
    EXPECT_NE(piattaforma().messaggi[0].testo.find(assente.string()), std::string::npos);
}

// A report with no section would hold the letterhead alone: "Stampa" and
// "Salva relazione…" write nothing and open nothing, one message says why.
TEST_F(StampaRelazione, SenzaSezioniNienteFileEUnMessaggio) {
    // Clears the section chosen by the fixture.
    s().stampa = {};
    EXPECT_FALSE(stampaRelazioneIn(s(), cartella.string()));
    // The same refusal holds for the other route and another format, and it comes before the file
    // is created, as the empty folder shows. Each call gives its own message, hence two.
    EXPECT_FALSE(salvaRelazioneIn(s(), (cartella / "Prova.pdf").string(), FormatoRelazione::pdf));
    EXPECT_TRUE(fs::is_empty(cartella));
    EXPECT_TRUE(piattaforma().documentiAperti.empty());
    ASSERT_EQ(piattaforma().messaggi.size(), 2u);
    for (const auto& m : piattaforma().messaggi)
        EXPECT_EQ(m.testo, "Nessuna sezione scelta: la relazione non è stata scritta. Spuntare almeno una sezione "
                           "nelle opzioni di stampa.");
    EXPECT_TRUE(nessunaSezione({}));
    // The check by simulation counts as a section even though "all the sections" does not include
    // it, so choosing it alone is enough to print.
    OpzioniStampa soloVerifica;
    soloVerifica.stampaVerifica = true;
    EXPECT_FALSE(nessunaSezione(soloVerifica));
}

TEST_F(StampaRelazione, IlPulsanteStampaScriveNellaCartellaRiservataDeiTemporanei) {
    // Goes through the menu and the window's button as a user would, so the whole chain from click
    // to opened document is exercised.
    s().mostra(frmProgND)["mnuStampa"].clic();
    Finestra& opzioni = s().finestra(OpStampa);
    opzioni["Check11"].clic();
    ::setenv("TMPDIR", cartella.c_str(), 1);
    opzioni["Command1"].clic();
    // The folder's name contains the user's number, so two users sharing a temporary directory do
    // not meet in the same folder.
    const fs::path riservata = cartella / ("depuris-relazioni-" + std::to_string(::getuid()));
    EXPECT_EQ(piattaforma().documentiAperti, std::vector<std::string>{(riservata / "Prova.docx").string()});
    EXPECT_TRUE(fs::exists(riservata / "Prova.docx"));
    // The mask keeps the permission bits and drops the rest; what remains must be 0700, readable
    // and writable by the owner alone.
    EXPECT_EQ(fs::status(riservata).permissions() & fs::perms::all, fs::perms::owner_all);
    EXPECT_FALSE(opzioni.visibile());
    EXPECT_TRUE(piattaforma().messaggi.empty());

    // A folder of the user's that others could read is made private again.
    fs::permissions(riservata, fs::perms::owner_all | fs::perms::group_read | fs::perms::others_read);
    // The window was hidden by the first print, but its button still answers. The folder exists by
    // now with mode 0744, and printing must bring it back to 0700 before going on.
    opzioni["Command1"].clic();
    EXPECT_EQ(fs::status(riservata).permissions() & fs::perms::all, fs::perms::owner_all);
    EXPECT_EQ(piattaforma().documentiAperti.size(), 2u);

    // A link in its place is not followed: one message, nothing written.
    fs::remove_all(riservata);
    // The link leads to a real, writable folder, so following it would succeed and leave a file
    // there. The empty target below is what proves that it was refused.
    fs::create_directories(cartella / "altrove");
    fs::create_directory_symlink(cartella / "altrove", riservata);
    opzioni["Command1"].clic();
    EXPECT_TRUE(fs::is_empty(cartella / "altrove"));
    // Still the two documents of the successful prints: the refused one opened nothing.
    EXPECT_EQ(piattaforma().documentiAperti.size(), 2u);
    ASSERT_EQ(piattaforma().messaggi.size(), 1u);
    EXPECT_NE(piattaforma().messaggi[0].testo.find(riservata.string()), std::string::npos);

    // No temporary folder: one message, nothing written or opened.
    ::setenv("TMPDIR", (cartella / "manca").c_str(), 1);
    opzioni["Command1"].clic();
    ::unsetenv("TMPDIR");
    // The count of documents stays at two while the messages go from one to two, so this failure
    // has its own message, told apart by its text.
    EXPECT_EQ(piattaforma().documentiAperti.size(), 2u);
    ASSERT_EQ(piattaforma().messaggi.size(), 2u);
    EXPECT_EQ(piattaforma().messaggi[1].titolo, "Depuris");
    EXPECT_NE(piattaforma().messaggi[1].testo.find("cartella dei file temporanei"), std::string::npos);
}

// --- The design basis, the plant parameters and the warnings in force ---

// The lines of a report under a heading, up to the next heading of that size.
std::vector<std::string> sotto(const std::vector<std::string>& r, const std::string& titolo) {
    const auto da = std::find(r.begin(), r.end(), titolo);
    if (da == r.end()) return {};
    // The scan ends at the next line that is bold throughout, with an asterisk at both ends. A
    // value line such as "Portata (m³/d): *2400*" starts with its label and is kept, and so is a
    // plain section heading. With no such line left, the rest of the report is returned.
    auto a = da + 1;
    while (a != r.end() && !(a->starts_with("*") && a->ends_with("*") && a->size() > 2)) ++a;
    return {da + 1, a};
}
// The whole line has to match, asterisks and unit included; part of a line is not enough.
bool contiene(const std::vector<std::string>& r, const std::string& riga) {
    return std::find(r.begin(), r.end(), riga) != r.end();
}

// Works on the default project, calculated by the program, instead of results set by hand, because
// the design basis has to reflect the choices the methods really used.
class BaseProgetto : public ::testing::Test {
protected:
    BaseProgetto() {
        test::caricaProgettoDefault(s());
        s().mostra(frmProgND);
        o.stampaDatiProgetto = true;
        // The basis covers the methods whose results are printed, so a volume section of each is
        // switched on to bring both into it.
        o.stampaVolumiEPA = o.stampaVolumiVismara = true;
    }
    // Updates both schemes before building the document, so a test may change a field or a choice
    // and call this at once; without the update the report would show the earlier results.
    std::vector<std::string> relazione() {
        aggiornaSchemi(s());
        return righe(creaRelazione(s(), o));
    }
    Stato& s() { return a.s(); }
    test::Ambiente a;
    OpzioniStampa o;
};

// The choices of the side windows as the method took them, with the values
// they make count, and nothing of a choice not in force; the default
// project's values are those of docs/progetto-default.md.
TEST_F(BaseProgetto, LeScelteDelleFinestreCheIlMetodoHaUsato) {
    const struct {
        const char* caso;
        std::function<void(Stato&)> scegli;
        // The second list matters as much as the first: a coefficient of a method not in force
        // must not be printed, even though its window still holds a value.
        std::vector<std::string> presenti, assenti;
    } casi[] = {
        {"il progetto predefinito", [](Stato&) {},
         {"Produzione di fango: *metodo empirico*", "Stima dei ricircoli: *controllo dei nitrati in uscita*",
          "Portata calcolata: *ricircolo della miscela aerata*", "Portata di ricircolo dell'effluente (m³/h): *0.0*",
          "Portata di ricircolo dei fanghi: *calcolata*", "kg SS/m³ nel ricircolo fanghi: *8.0*",
          "Kt,d = *1.09* – Coefficiente di dipendenza dalla temperatura",
          "Vd,20 = *0.004* kgNO3/(kgSS*ora) – Velocità di denitrificazione a 20°C",
          "b'20 = *0.1* kgO2/(kgSS*d) – ossigeno consumato per respirazione endogena a 20°C",
          "α (coefficiente legato alla natura del liquido da ossigenare): *0.8*",
          "Cloruri nel liquame (mg Cl¯/l): *150*"},
         {"Kd = *0.05* 1/d – Coefficiente di scomparsa cellulare (1/giorni)"}},
        {"i solidi biologici",
         [](Stato& s) { s.scrivi(frmFangoB, "Combo1", "metodo solidi biologici"); },
         {"Produzione di fango: *metodo solidi biologici*",
          "Solidi sospesi non volatili nell'influente (mg/l): *50.0*",
          "Kd = *0.05* 1/d – Coefficiente di scomparsa cellulare (1/giorni)"},
         {"Produzione di fango: *metodo empirico*"}},
        {"la produzione data", [](Stato& s) { s.scrivi(frmFangoB, "Combo1", "400"); },
         {"Produzione di fango: *imposta*", "Produzione di fango imposta (kg SS/d): *400*"},
         {"Kd = *0.05* 1/d – Coefficiente di scomparsa cellulare (1/giorni)"}},
        {"il controllo del BOD, l'effluente calcolato, i fanghi dati",
         [](Stato& s) {
             // The edits follow the user's path: the option is picked first, then the field is
             // clicked and filled in. The case expects the 150 both as the incoming BOD and as the
             // imposed sludge flow.
             Finestra& r = s.finestra(frmGestRicB);
             r["Option3"].clic();
             r["Text2"].clic();
             s.scrivi(frmGestRicB, "Text2", "150");
         },
         {"Stima dei ricircoli: *controllo del BOD in ingresso*", "BOD in ingresso al biologico (mg/l): *150*",
          "Portata calcolata: *ricircolo dell'effluente*", "Portata di ricircolo della miscela aerata (m³/h): *0.0*",
          "Portata di ricircolo dei fanghi imposta (m³/h): *150.0*", "kg SS/m³ nel ricircolo fanghi: *8.0*"},
         {"Portata di ricircolo dei fanghi: *calcolata*", "Portata di ricircolo dell'effluente (m³/h): *0.0*"}},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.caso);
        // A new environment for each case, since a choice made by one would otherwise still be in
        // force in the next. The fixture supplies the print options only.
        test::Ambiente nuovo;
        Stato& st = nuovo.s();
        test::caricaProgettoDefault(st);
        st.mostra(frmProgND);
        c.scegli(st);
        aggiornaSchemi(st);
        // Restricts the search to the Bonomo part, so a line printed for the other method cannot
        // satisfy an expectation.
        const auto bonomo = sotto(righe(creaRelazione(st, o)), "*Bonomo (EPA)*");
        // An empty part would let all the checks for absent lines pass, so it has to be ruled out
        // first.
        ASSERT_FALSE(bonomo.empty());
        for (const std::string& r : c.presenti) EXPECT_TRUE(contiene(bonomo, r)) << r;
        for (const std::string& r : c.assenti) EXPECT_FALSE(contiene(bonomo, r)) << r;
    }
}

// Which schemes and methods the basis speaks of: those whose results are
// printed; with the basis alone, the scheme on screen with both its methods.
TEST_F(BaseProgetto, GliSchemiEIMetodiStampati) {
    const auto titoli = [](const std::vector<std::string>& r) {
        std::vector<std::string> t;
        const auto da = std::find(r.begin(), r.end(), "Dati di progetto");
        // Collects the bold lines between the basis and the first results. A line containing ": "
        // is skipped, which keeps labelled values out. When no volumes are printed the scan runs
        // to the end of the report.
        for (auto i = da; i != r.end() && *i != "Volumi richiesti per la predenitrificazione"; ++i)
            if (i->starts_with("*") && i->ends_with("*") && i->find(": ") == std::string::npos) t.push_back(*i);
        return t;
    };
    using V = std::vector<std::string>;
    EXPECT_EQ(titoli(relazione()), (V{"*Predenitrificazione e nitrificazione*", "*Bonomo (EPA)*", "*Vismara (1998)*"}));
    // Without the EPA volumes no result of Bonomo is printed, so it leaves the basis; one
    // parameter section of Masotti is enough to bring in the carbon-only scheme, with that method
    // alone.
    o.stampaVolumiEPA = false;
    o.stampaParametriMasotti = true;
    EXPECT_EQ(titoli(relazione()), (V{"*Predenitrificazione e nitrificazione*", "*Vismara (1998)*",
                                      "*Rimozione del solo substrato carbonioso*", "*Masotti*"}));
    OpzioniStampa soloBase;
    soloBase.stampaDatiProgetto = true;
    // relazione() reads the options from the fixture, so they are replaced there. With no results
    // to go by, the scheme on screen decides, as the change of scheme just below confirms.
    o = soloBase;
    EXPECT_EQ(titoli(relazione()), (V{"*Predenitrificazione e nitrificazione*", "*Bonomo (EPA)*", "*Vismara (1998)*"}));
    passaARimozioneBOD(s());
    EXPECT_EQ(titoli(relazione()), (V{"*Rimozione del solo substrato carbonioso*", "*Bonomo*", "*Masotti*"}));
    // No results chosen: no warnings either.
    EXPECT_FALSE(contiene(relazione(), "Avvisi in vigore"));
}

// Where the design comes from: the program, and the file or its absence.
TEST_F(BaseProgetto, IlProgrammaEIlFile) {
    // Builds a new report at each call, so every expectation sees the state as it is at that
    // moment.
    const auto base = [this] { return sotto(relazione(), "Dati di progetto"); };
    EXPECT_TRUE(contiene(base(), "Programma: *Depuris " DEPURIS_VERSIONE "*"));
    EXPECT_TRUE(contiene(base(), "File del progetto: *nessuno (progetto non salvato)*"));
    s().fileCorrente = "/progetti/Nord.drs";
    // Takes the present state as the saved one. Without this step the report could not tell a file
    // just saved from one edited since.
    segnaRegistrato(s());
    EXPECT_TRUE(contiene(base(), "File del progetto: */progetti/Nord.drs*"));
    // One edited field is enough for the note about unsaved changes; the path stays in front of
    // it.
    s().scrivi(frmProgND, "Text8", "13");
    EXPECT_TRUE(contiene(base(), "File del progetto: */progetti/Nord.drs (con modifiche non salvate)*"));
}

// Each method's plant parameters: its tab's results as the tab shows them,
// then the retention times at the mean flow and the air flow.
TEST_F(BaseProgetto, IParametriDImpiantoDelleSchede) {
    // Drops the sections set by the fixture, design basis included. The basis has a "*Bonomo
    // (EPA)*" heading of its own, and sotto() would stop at that one first.
    o = {};
    o.stampaParametriEPA = o.stampaParametriMasotti = true;
    const auto r = relazione();
    const auto bonomo = sotto(r, "*Bonomo (EPA)*");
    Finestra& nd = s().finestra(frmProgND);
    std::vector<std::string> scheda;
    // The expected lines are built from the window itself, in the order of the tab, so report and
    // screen cannot drift apart. The caption comes in guillemets, two bytes each in UTF-8, which
    // is why two bytes are cut at either end.
    for (const char* c : {"Text24", "Text25", "Text26", "Text29", "Text27", "Text28", "Text19", "Text5"})
        scheda.push_back(didascaliaCampo(nd[c]).substr(2, didascaliaCampo(nd[c]).size() - 4) + ": *" +
                         nd[c].testo() + "*");
    // Eight lines from the tab and four more, so the indices up to 11 used below exist.
    ASSERT_GE(bonomo.size(), scheda.size() + 4);
    EXPECT_EQ(std::vector<std::string>(bonomo.begin(), bonomo.begin() + 8), scheda);
    // Qd 2000 m³/d, Vd 514 and Vn 534 m³ (docs/progetto-default.md): 514 * 24 / 2000 = 6.2 h,
    // 534 * 24 / 2000 = 6.4 h, 1048 * 24 / 2000 = 12.6 h.
    EXPECT_EQ(bonomo[8], "Tempo di detenzione in denitrificazione (ore): *6.2*");
    EXPECT_EQ(bonomo[9], "Tempo di detenzione in nitrificazione (ore): *6.4*");
    EXPECT_EQ(bonomo[10], "Tempo di detenzione complessivo (ore): *12.6*");
    // Just the label is compared, since the figure is not worked out in this test.
    EXPECT_TRUE(bonomo[11].starts_with("Portata d'aria richiesta (m³ di aria/ora): *")) << bonomo[11];
    EXPECT_TRUE(contiene(r, "Parametri d'impianto: rimozione dell'azoto"));
    EXPECT_TRUE(contiene(r, "Parametri d'impianto: rimozione del solo BOD"));
    EXPECT_FALSE(contiene(r, "*Vismara (1998)*"));
    EXPECT_EQ(sotto(r, "*Masotti*").front(), "Volume della vasca di ossidazione (m³): *500.0*");
}

// The warnings of each scheme printed, box by box, each message on its own.
TEST(RelazioneAvvisi, ImessaggiDiOgniRiquadro) {
    test::Ambiente a;
    leggiProgetto(a.s(), test::datoTest("app/progetti/avvisi.drs"));
    a.s().mostra(frmProgND);
    aggiornaSchemi(a.s());
    OpzioniStampa o;
    // One result section per scheme is enough for the warnings of both to appear.
    o.stampaVolumiEPA = o.stampaVolumiMasotti = true;
    const auto r = righe(creaRelazione(a.s(), o));
    const auto da = std::find(r.begin(), r.end(), "Avvisi in vigore");
    ASSERT_NE(da, r.end());
    // Compared from the heading to the end of the report, so the warnings must also be the last
    // thing in it. The phosphorus and oxygen messages appear under the first scheme and not under
    // the second, which shows that each scheme has its own list.
    EXPECT_EQ(std::vector<std::string>(da, r.end()),
              (std::vector<std::string>{
                  "Avvisi in vigore",
                  "*Predenitrificazione e nitrificazione*",
                  "Progetto: Il carico di fosforo è insufficiente rispetto ad un rapporto minimo P:N di 1:16",
                  "Progetto: Bassa concentrazione di ossigeno in vasca di ossidazione",
                  "Progetto: L'effettivo valore di BOD in uscita (detratto della quota assegnata ai solidi sospesi) "
                  "è inferiore a zero: CALCOLI ERRATI",
                  "",
                  "*Rimozione del solo substrato carbonioso*",
                  "Progetto: L'effettivo valore di BOD in uscita (detratto della quota assegnata ai solidi sospesi) "
                  "è inferiore a zero: CALCOLI ERRATI",
                  "",
              }));
}

}  // namespace
}  // namespace depuris

// --- The check by simulation in the report ---

namespace depuris {
namespace {

TEST(RelazioneVerifica, SoloSeChiestaConLeTabelleDeiMetodiELaCaratterizzazione) {
    test::Ambiente a(",");
    Stato& s = a.s();
    test::caricaProgettoDefault(s);
    s.blocco = {{"sedimentatore.diametro", "12"}};
    // Going to the carbon-only scheme and back calculates both, which the check needs, and leaves
    // the nitrification one on screen.
    passaARimozioneBOD(s);
    passaAPredenitrificazione(s);
    // "All the sections" is the report it always was.
    EXPECT_FALSE(tutteLeSezioni().stampaVerifica);
    std::string ignota;
    // The section can still be asked for by name, although the full set leaves it out.
    EXPECT_TRUE(sezioniDaElenco("stampaVerifica", ignota)->stampaVerifica);
    const auto senza = righe(creaRelazione(s, tutteLeSezioni()));
    for (const std::string& r : senza) EXPECT_EQ(r.find("Verifica con simulazione"), std::string::npos) << r;

    OpzioniStampa o;
    o.stampaVerifica = true;
    const auto r = righe(creaRelazione(s, o));
    // A line that is not found gives the size of the list, so "less than the size" is the test for
    // its presence in the expectations below.
    auto riga = [&](const std::string& t) { return std::find(r.begin(), r.end(), t) - r.begin(); };
    const auto nd = riga("Verifica con simulazione: predenitrificazione e nitrificazione");
    const auto bod = riga("Verifica con simulazione: rimozione del solo substrato carbonioso");
    ASSERT_LT(nd, bod);
    ASSERT_LT(bod, static_cast<long>(r.size()));
    // The rows of each method as the check computes them.
    for (SchemaImpianto schema : {SchemaImpianto::nd, SchemaImpianto::bod}) {
        // The check is run again here on the same project, and its results are formatted into the
        // expected rows; the test therefore follows the simulation and pins the way it is printed.
        const RisultatoVerifica v = eseguiVerifica(datiProgettoVerifica(s, schema), {});
        for (const VerificaMetodo& m : v.metodi) {
            // The search starts at the heading of this scheme, so a method's name printed earlier
            // in the report cannot be taken for it.
            const auto titolo = std::find(r.begin() + (schema == SchemaImpianto::nd ? nd : bod), r.end(),
                                          std::string("*") + nomeMetodo(m.metodo) + "*");
            ASSERT_NE(titolo, r.end()) << nomeMetodo(m.metodo);
            EXPECT_EQ(*(titolo + 1), "[Grandezza|Progetto|Simulato|Esito]");
            // The header row is one line below the method's name and the comparison rows follow,
            // so entry 4 is at 1 + 1 + 4 = 6 lines below it.
            const RigaConfronto& c = m.confronto.at(4);  // TKN
            // A quantity without a design value prints a dash, and one that has no limit to be
            // judged against leaves the outcome empty.
            EXPECT_EQ(*(titolo + 6), "[TKN dell'effluente (mg/l)|" +
                                         (c.progetto ? numeroVerifica(*c.progetto, ",") : std::string("-")) + "|" +
                                         numeroVerifica(c.simulato, ",") + "|" +
                                         (c.esito == EsitoConfronto::oltre   ? "oltre il limite"
                                          : c.esito == EsitoConfronto::entro ? "ok"
                                                                             : "") +
                                         "]");
        }
        // Each method's proposal after its causes: its sentence, then its table.
        const auto proposte = proponi(v);
        for (size_t i = 0; i < 2; ++i) {
            // Both methods must have a feasible proposal, otherwise there would be no sentence and
            // no table to look for.
            ASSERT_TRUE(proposte[i] && proposte[i]->possibile);
            // The sentence is asked for with the comma separator, and the report adds the full
            // stop. The lines just before and after it fix the order: bold title, sentence, table.
            const auto frase = std::find(r.begin(), r.end(), proposte[i]->frase.testo(",") + ".");
            ASSERT_NE(frase, r.end()) << nomeMetodo(v.metodi[i].metodo);
            EXPECT_EQ(*(frase - 1), "*Proposta per simulazione*");
            EXPECT_EQ(*(frase + 1), "[Grandezza|Metodo|Proposta|Rapporto|Esito]");
        }
    }
    // The ratios with four significant digits at most, as the window shows them (381.19 / 193.529).
    EXPECT_LT(riga("Rapporto COD/BOD5 dell'influente: *1,97*"), static_cast<long>(r.size()));
    EXPECT_LT(riga("Frazione della COD solubile inerte (SI): *0,0787*"), static_cast<long>(r.size()));
    EXPECT_LT(riga("Alcalinità dell'influente: *7 mol/m³*"), static_cast<long>(r.size()));
    EXPECT_LT(riga("Vasche aerate in serie: *3*"), static_cast<long>(r.size()));
    EXPECT_LT(riga("Margine della proposta su ciascun limite: *20 %*"), static_cast<long>(r.size()));
}

// The clarifier's section, asked for by name: its inputs, a table per scheme
// with both methods side by side. The default project's Bonomo plant takes
// two tanks of 9 m, 2·π·9²/4 = 127.2 m², the Vismara one two of 8.5 m,
// 113.5 m² (studies/test_ImpiantoProgetto.cpp works the diameters out).
TEST(RelazioneSedimentatore, SoloSeChiestaConIDatiEIMetodiAffiancati) {
    test::Ambiente a(",");
    Stato& s = a.s();
    test::caricaProgettoDefault(s);
    aggiornaSchemi(s);
    EXPECT_FALSE(tutteLeSezioni().stampaSedimentatore);
    std::string ignota;
    EXPECT_TRUE(sezioniDaElenco("stampaSedimentatore", ignota)->stampaSedimentatore);
    for (const std::string& r : righe(creaRelazione(s, tutteLeSezioni())))
        EXPECT_EQ(r.find("Sedimentazione finale"), std::string::npos) << r;
    OpzioniStampa o;
    o.stampaSedimentatore = true;
    const auto r = righe(creaRelazione(s, o));
    // Returns the position, or the size of the list when the line is missing. The second argument
    // starts the search further on, to look inside one scheme's section.
    auto dopo = [&](const std::string& t, long da = 0) { return std::find(r.begin() + da, r.end(), t) - r.begin(); };
    const long n = static_cast<long>(r.size());
    EXPECT_LT(dopo("Indice di volume del fango (SVI): *120 ml/g*"), n);
    EXPECT_LT(dopo("Forma delle vasche: *circolare*"), n);
    EXPECT_EQ(dopo("Larghezza di ogni vasca: *6 m*"), n);  // not of a circular tank
    const long nd = dopo("Sedimentazione finale: predenitrificazione e nitrificazione");
    const long bod = dopo("Sedimentazione finale: rimozione del solo substrato carbonioso");
    ASSERT_LT(nd, bod);
    ASSERT_LT(bod, n);
    // Both methods share one table, so a row has the quantity followed by one value for each; the
    // order of the columns is that of the methods in the scheme.
    EXPECT_EQ(r[static_cast<size_t>(nd + 1)], "[Grandezza|Bonomo (EPA)|Vismara (1998)]");
    EXPECT_EQ(r[static_cast<size_t>(nd + 2)], "[Superficie totale (m²)|127,2|113,5]");
    EXPECT_EQ(r[static_cast<size_t>(bod + 1)], "[Grandezza|Bonomo|Masotti]");
    // Searched from the first section's heading and required before the second's, so the row has
    // to belong to the first scheme; a missing row would give the size and fail as well.
    EXPECT_LT(dopo("[Regola che governa|carico di solidi|carico di solidi]", nd),
              bod);
}

TEST(RelazioneVerifica, UnoSchemaCheNonSiPuoVerificareLoDice) {
    test::Ambiente a(".");
    Stato& s = a.s();
    test::caricaProgettoDefault(s);
    OpzioniStampa o;
    o.stampaVerifica = true;
    // The carbon-only scheme was never recalculated here.
    const auto r = righe(creaRelazione(s, o));
    // A scheme without results does not stop the report: in place of its tables there is one line
    // with the reason.
    EXPECT_NE(std::find(r.begin(), r.end(), "Verifica non eseguita: Il progetto non è ancora stato calcolato"),
              r.end());
}

}  // namespace
}  // namespace depuris
