// The project record and the ".drs" file format.

#include <grp.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cfloat>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <sstream>
#include <string>
#include <variant>
#include <vector>

#include "recalculation/ProgDepuris.h"
#include "project/Codifica.h"
#include "project/Disco.h"
#include "windows/ManeggiaFiles.h"
#include "support/Supporto.h"

namespace depuris {
namespace {

namespace fs = std::filesystem;
using enum IdFinestra;

class FileProgetto : public ::testing::Test {
protected:
    FileProgetto() {
        cartella = fs::temp_directory_path() /
                   ("depuris-test-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
                    ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(cartella);
    }
    ~FileProgetto() override { fs::remove_all(cartella); }
    std::string percorso(const std::string& nome) const { return (cartella / nome).string(); }
    static std::string leggi(const std::string& p) {
        std::ifstream in(p, std::ios::binary);
        std::ostringstream o;
        o << in.rdbuf();
        return o.str();
    }
    static void scriviByte(const std::string& p, const std::string& byte) {
        std::ofstream out(p, std::ios::binary);
        out << byte;
    }
    // Lines of a project file, slot n at index n - 1.
    static std::vector<std::string> righe(const std::string& testo) {
        std::vector<std::string> r;
        size_t i = 0;
        while (i < testo.size()) {
            const size_t j = testo.find("\r\n", i);
            r.push_back(testo.substr(i, j - i));
            i = j + 2;
        }
        return r;
    }
    // Why a reading is refused ("letto" when it is not).
    template <class F>
    static std::string motivoRifiuto(F&& leggi) {
        try {
            leggi();
            return "letto";
        } catch (const ErroreFile& e) {
            return e.motivo;
        }
    }
    // A record with an item of its slot's kind in every slot.
    static RecordProgetto recordCompleto() {
        RecordProgetto r{};
        for (int i = 1; i <= kSlotProgetto; ++i) {
            switch (tipoSlot(i)) {
                case TipoSlot::testo: r[static_cast<size_t>(i)] = Elemento::diTesto("t" + std::to_string(i)); break;
                case TipoSlot::doppio: r[static_cast<size_t>(i)] = Elemento::doppio(i / 7.0); break;
                case TipoSlot::singolo: r[static_cast<size_t>(i)] = Elemento::singolo(8.25f); break;
                case TipoSlot::booleano: r[static_cast<size_t>(i)] = Elemento::diBooleano(i % 2 == 0); break;
                case TipoSlot::libero: r[static_cast<size_t>(i)] = Elemento::intero(0); break;
            }
        }
        return r;
    }
    fs::path cartella;
};

TEST_F(FileProgetto, OgniTipoDiSlotTornaComeScritto) {
    RecordProgetto r = recordCompleto();
    r[3] = Elemento::diTesto("Note su due righe\r\ncon \"virgolette\", virgole e àèìòù €");
    r[20] = Elemento::vuoto();
    r[21] = Elemento::doppio(1e-12);
    r[22] = Elemento::doppio(-0.5);
    r[23] = Elemento::doppio(1000.0 / 24);
    const std::string p = percorso("tutti.drs");
    scriviProgetto(p, r);
    const RecordProgetto letto = leggiRecordDaFile(p, RecordProgetto{});
    for (int i = 1; i <= kSlotProgetto; ++i) {
        SCOPED_TRACE(i);
        const auto& atteso = r[static_cast<size_t>(i)];
        const auto& ottenuto = letto[static_cast<size_t>(i)];
        EXPECT_EQ(ottenuto.tipo, atteso.tipo);
        EXPECT_EQ(ottenuto.testo, atteso.testo);
        EXPECT_EQ(ottenuto.booleano, atteso.booleano);
        // Doubles keep 15 significant digits, singles 7.
        if (atteso.tipo == Elemento::Tipo::doppio) {
            EXPECT_DOUBLE_EQ(ottenuto.numero, std::stod(testoNumero(atteso.numero, 15, ".")));
        } else {
            EXPECT_EQ(ottenuto.numero, atteso.numero);
        }
    }
    // Windows-1252 holds every character here: no byte-order mark, single bytes.
    const std::string byte = leggi(p);
    EXPECT_NE(byte.substr(0, 3), "\xEF\xBB\xBF");
    EXPECT_NE(byte.find("\xE0\xE8\xEC\xF2\xF9 \x80"), std::string::npos);
}

TEST_F(FileProgetto, FormeScritte) {
    RecordProgetto r{};
    r[1] = Elemento::diTesto("Impianto, Nord");
    r[2] = Elemento::diTesto("");
    r[10] = Elemento::doppio(1000.0 / 24);
    r[11] = Elemento::doppio(2.25);
    r[12] = Elemento::doppio(1e-12);
    r[13] = Elemento::doppio(0.5);
    r[25] = Elemento::diBooleano(true);
    r[26] = Elemento::diBooleano(false);
    r[29] = Elemento::singolo(12345678.f);
    r[8] = Elemento::intero(0);
    const auto l = righe(testoProgetto(r));
    ASSERT_EQ(l.size(), 141u);
    EXPECT_EQ(l[0], "\"Impianto, Nord\"");
    EXPECT_EQ(l[1], "\"\"");
    EXPECT_EQ(l[2], "");  // an empty slot is an empty line
    EXPECT_EQ(l[7], "0");
    EXPECT_EQ(l[9], "41.6666666666667");
    EXPECT_EQ(l[10], "2.25");
    EXPECT_EQ(l[11], "1E-12");
    EXPECT_EQ(l[12], "0.5");
    EXPECT_EQ(l[24], "#TRUE#");
    EXPECT_EQ(l[25], "#FALSE#");
    EXPECT_EQ(l[28], "1.234568E+07");
}

TEST_F(FileProgetto, LettoreAccettaOgniFormaDegliElementi) {
    // Blanks around items, commas outside quotes, .5, 1E-12, signs, empty lines.
    std::string testo = "  \"Nome, con virgola\"  \r\n\"a\",\"b\"\r\n 4.5 \r\n.5\r\n-1E-12\r\n+3\r\n1.5e+2\r\n";
    const RecordProgetto r = leggiRecord(testo, RecordProgetto{});
    EXPECT_EQ(r[1].testo, "Nome, con virgola");
    EXPECT_EQ(r[2].testo, "a");
    EXPECT_EQ(r[3].testo, "b");
    EXPECT_DOUBLE_EQ(r[4].numero, 4.5);
    EXPECT_DOUBLE_EQ(r[5].numero, 0.5);
    EXPECT_DOUBLE_EQ(r[6].numero, -1e-12);
    EXPECT_DOUBLE_EQ(r[7].numero, 3);
    // Slot 8 is spare: read and ignored.
    EXPECT_EQ(r[8].tipo, Elemento::Tipo::intero);
    EXPECT_DOUBLE_EQ(r[10].numero, 0);
    const RecordProgetto r2 = leggiRecord("\"\"\r\n\r\n\"\"\r\n\r\n", RecordProgetto{});
    EXPECT_EQ(r2[4].tipo, Elemento::Tipo::vuoto);
}

TEST_F(FileProgetto, TestiConVirgoletteEACapoFannoIlGiroCompleto) {
    const std::string note = "Riga 1\r\nRiga 2, con \"citazione\"\nRiga 3 \"\"";
    RecordProgetto r{};
    r[3] = Elemento::diTesto(note);
    r[2] = Elemento::diTesto("Impianto \"Sud\"");
    r[4] = Elemento::doppio(7);
    const RecordProgetto letto = leggiRecord(testoProgetto(r), RecordProgetto{});
    EXPECT_EQ(letto[3].testo, note);
    EXPECT_EQ(letto[2].testo, "Impianto \"Sud\"");
    EXPECT_DOUBLE_EQ(letto[4].numero, 7);
}

TEST_F(FileProgetto, TestoFuoriDaWindows1252SiScriveInUtf8ConBom) {
    RecordProgetto r{};
    r[2] = Elemento::diTesto("Depuratore Ωmega — ő");
    const std::string p = percorso("utf8.drs");
    scriviProgetto(p, r);
    const std::string byte = leggi(p);
    EXPECT_EQ(byte.substr(0, 3), "\xEF\xBB\xBF");
    EXPECT_EQ(leggiRecordDaFile(p, RecordProgetto{})[2].testo, "Depuratore Ωmega — ő");
}

// Text whose Windows-1252 bytes would read back as UTF-8 is written in UTF-8
// with its mark; other accented text stays Windows-1252. Either way it reads
// back as written.
TEST_F(FileProgetto, TestoCheSembrerebbeUtf8SiRileggeUguale) {
    const struct {
        const char* impianto;
        bool bom;
    } casi[] = {{"Città", false}, {"Ã©", true}, {"Città Ã©", false}, {"Â°C", true}};
    for (const auto& c : casi) {
        SCOPED_TRACE(c.impianto);
        RecordProgetto r{};
        r[2] = Elemento::diTesto(c.impianto);
        const std::string testo = testoProgetto(r);
        EXPECT_EQ(testo.substr(0, 3) == "\xEF\xBB\xBF", c.bom);
        EXPECT_EQ(leggiRecord(testo, RecordProgetto{})[2].testo, c.impianto);
    }
}

TEST_F(FileProgetto, FileWindows1252SiLeggonoComeTali) {
    const RecordProgetto r = leggiRecord("\"\"\r\n\"Citt\xE0 \x80 \x93x\x94\"\r\n", RecordProgetto{});
    EXPECT_EQ(r[2].testo, "Città € “x”");
    // Bytes the code page leaves undefined survive a round trip.
    EXPECT_EQ(aWindows1252(daWindows1252("\x81\x8D\x8F\x90\x9D")), std::string("\x81\x8D\x8F\x90\x9D"));
}

TEST_F(FileProgetto, FileUtf8SenzaBomSiLeggonoComeUtf8) {
    // The same plant name in the ways a file may hold it.
    const struct {
        const char* caso;
        std::string byte;
        std::string impianto;
    } casi[] = {
        {"Windows-1252", "\"\"\r\n\"Citt\xE0 \x80\"\r\n", "Città €"},
        {"UTF-8 senza BOM", "\"\"\r\n\"Citt\xC3\xA0 \xE2\x82\xAC\"\r\n", "Città €"},
        {"UTF-8 con BOM", "\xEF\xBB\xBF\"\"\r\n\"Citt\xC3\xA0 \xE2\x82\xAC\"\r\n", "Città €"},
        {"solo ASCII", "\"\"\r\n\"Citta\"\r\n", "Citta"},
        // Not valid UTF-8 as a whole: every byte is Windows-1252.
        {"misto", "\"\"\r\n\"Citt\xE0 \xC3\xA0\"\r\n", "Città Ã\u00A0"},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.caso);
        EXPECT_EQ(leggiRecord(c.byte, RecordProgetto{})[2].testo, c.impianto);
    }
}

TEST_F(FileProgetto, PiuDi141ElementiOTipoSbagliatoNonToccanoIlRecord) {
    RecordProgetto base{};
    base[2] = Elemento::diTesto("prima");
    std::string troppi;
    for (int i = 0; i < 142; ++i) troppi += "0\r\n";
    EXPECT_THROW(leggiRecord(troppi, base), ErroreFile);
    // 141 lines holding one comma too many also make 142 items.
    std::string conVirgola;
    for (int i = 0; i < 141; ++i) conVirgola += (i == 50 ? "1,2\r\n" : "0\r\n");
    EXPECT_THROW(leggiRecord(conVirgola, base), ErroreFile);
    const char* sbagliati[] = {
        "\"\"\r\n\"\"\r\n\"\"\r\n\"testo\"\r\n",  // text in a numeric slot
        "\"\"\r\n\"\"\r\n\"\"\r\nabc\r\n",        // not a number
        "\"\"\r\n#TRUE#\r\n",                     // Boolean in a text slot
    };
    for (const char* t : sbagliati) {
        SCOPED_TRACE(t);
        try {
            leggiRecord(t, base);
            ADD_FAILURE() << "letto";
        } catch (const ErroreFile& e) {
            EXPECT_NE(e.motivo.find("non è"), std::string::npos);
        }
    }
    // A Boolean slot takes only #TRUE# or #FALSE#.
    std::string b;
    for (int i = 1; i <= 25; ++i) b += (i <= 3 ? "\"\"" : (i == 25 ? "1" : "0")) + std::string("\r\n");
    EXPECT_THROW(leggiRecord(b, base), ErroreFile);
    // Trailing blank lines are not items.
    RecordProgetto pieno{};
    for (int i = 1; i <= kSlotProgetto; ++i)
        if (tipoSlot(i) == TipoSlot::booleano) pieno[static_cast<size_t>(i)] = Elemento::diBooleano(true);
    EXPECT_NO_THROW(leggiRecord(testoProgetto(pieno) + "\r\n\r\n", base));
}

TEST_F(FileProgetto, QualunqueValoreScrittoSiRilegge) {
    // Values a record may hold but no ordinary design does: subnormals, the
    // ends of both precisions, infinities, invalid UTF-8 and NUL in texts.
    const double inf = std::numeric_limits<double>::infinity();
    const struct {
        int slot;
        Elemento scritto;
        Elemento letto;
    } casi[] = {
        {77, Elemento::doppio(1e-320), Elemento::doppio(1e-320)},
        {76, Elemento::doppio(std::numeric_limits<double>::denorm_min()),
         Elemento::doppio(std::numeric_limits<double>::denorm_min())},
        {75, Elemento::doppio(DBL_MAX), Elemento::doppio(1.79769313486231e308)},
        {74, Elemento::doppio(-DBL_MAX), Elemento::doppio(-1.79769313486231e308)},
        {73, Elemento::doppio(inf), Elemento::doppio(1.79769313486231e308)},
        {72, Elemento::doppio(-inf), Elemento::doppio(-1.79769313486231e308)},
        {71, Elemento::doppio(std::nan("")), Elemento::doppio(0)},
        {29, Elemento::singolo(FLT_MAX), Elemento::singolo(3.402823e38f)},
        {29, Elemento::singolo(static_cast<float>(inf)), Elemento::singolo(3.402823e38f)},
        {29, Elemento::singolo(std::numeric_limits<float>::denorm_min()),
         Elemento::singolo(std::numeric_limits<float>::denorm_min())},
        {2, Elemento::diTesto("Citt\xE0 \xC3("), Elemento::diTesto("Citt\uFFFD \uFFFD(")},
        {2, Elemento::diTesto(std::string("a\0b", 3)), Elemento::diTesto("a\uFFFDb")},
        {3, Elemento::diTesto("\xED\xA0\x80 \xE2\x82"), Elemento::diTesto("\uFFFD\uFFFD\uFFFD \uFFFD\uFFFD")},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.slot);
        RecordProgetto r = recordCompleto();
        r[static_cast<size_t>(c.slot)] = c.scritto;
        const std::string p = percorso("estremi.drs");
        scriviProgetto(p, r);
        RecordProgetto letto;
        ASSERT_NO_THROW(letto = leggiRecordDaFile(p, RecordProgetto{}));
        EXPECT_EQ(letto[static_cast<size_t>(c.slot)], c.letto);
        EXPECT_EQ(testoProgetto(letto), leggi(p));
    }
}

TEST_F(FileProgetto, CioCheNonEUnProgettoVieneRifiutato) {
    const std::string progetto = testoProgetto(recordCompleto());
    auto conElemento = [&](int slot, const std::string& testo) {
        std::string t = progetto;
        size_t inizio = 0;
        for (int i = 1; i < slot; ++i) inizio = t.find("\r\n", inizio) + 2;
        return t.replace(inizio, t.find("\r\n", inizio) - inizio, testo);
    };
    const struct {
        std::string byte;
        const char* motivo;
    } casi[] = {
        {"", "non sembra un progetto di Depuris; il file non contiene alcun elemento"},
        {"\r\n  \r\n\t\r\n", "non sembra un progetto di Depuris; il file non contiene alcun elemento"},
        {std::string("\"\"\r\n\"\0\0\"\r\n", 10), "non sembra un progetto di Depuris; il file contiene byte nulli"},
        {conElemento(29, "1e39"),
         "non sembra un progetto di Depuris; l'elemento 29 (riga 29) non è un numero in singola precisione"},
        {conElemento(29, "-3.4028236E+38"),
         "non sembra un progetto di Depuris; l'elemento 29 (riga 29) non è un numero in singola precisione"},
        {conElemento(10, "1.79769313486232E+308"),
         "non sembra un progetto di Depuris; l'elemento 10 (riga 10) non è un numero"},
        // Text of other files: every project writes its date, name and notes between quotes.
        {"garbage\n", "non sembra un progetto di Depuris; l'elemento 1 (riga 1) non è un testo tra virgolette"},
        {"Nome,Valore\r\nT,12\r\n",
         "non sembra un progetto di Depuris; l'elemento 1 (riga 1) non è un testo tra virgolette"},
        {"{\"impianto\": \"Nord\"}\n",
         "non sembra un progetto di Depuris; l'elemento 1 (riga 1) non è un testo tra virgolette"},
        {"\"\"\r\nImpianto Nord\r\n",
         "non sembra un progetto di Depuris; l'elemento 2 (riga 2) non è un testo tra virgolette"},
        {"\"01/03/2026\"\r\n\"Nord\"\r\nnote libere\r\n",
         "non sembra un progetto di Depuris; l'elemento 3 (riga 3) non è un testo tra virgolette"},
        {std::string(kMassimoByteProgetto + 1, ','), "il file è troppo grande per essere un progetto"},
        {std::string(kMassimoByteProgetto, ','),
         "non sembra un progetto di Depuris; il file contiene più di 141 elementi"},
    };
    for (const auto& c : casi) {
        const std::string motivo = motivoRifiuto([&] { leggiRecord(c.byte, RecordProgetto{}); });
        EXPECT_EQ(motivo.substr(0, std::string(c.motivo).size()), c.motivo) << motivo;
    }
    // What cannot be a project is told apart from a file too large to read.
    EXPECT_THROW(leggiRecord("", RecordProgetto{}), ErroreNonProgetto);
    try {
        leggiRecord(std::string(kMassimoByteProgetto + 1, ','), RecordProgetto{});
    } catch (const ErroreFile& e) {
        EXPECT_EQ(dynamic_cast<const ErroreNonProgetto*>(&e), nullptr);
    }
    // The largest value single precision holds is a project's value.
    EXPECT_EQ(leggiRecord(conElemento(29, "3.402823E+38"), RecordProgetto{})[29].numero,
              static_cast<double>(3.402823e38f));
}

TEST_F(FileProgetto, SiLeggonoSoloFileRegolari) {
    ASSERT_EQ(::mkfifo(percorso("tubo.drs").c_str(), 0600), 0);
    scriviByte(percorso("grande.drs"), std::string(kMassimoByteProgetto + 1, '0'));
    const struct {
        std::string file, motivo;
    } casi[] = {
        // A pipe with no writer would be waited on forever.
        {percorso("tubo.drs"), "il percorso non indica un file regolare"},
        {"/dev/zero", "il percorso non indica un file regolare"},
        {"/dev/null", "il percorso non indica un file regolare"},
        {cartella.string(), "il percorso indica una cartella"},
        {percorso("grande.drs"), "il file è troppo grande per essere un progetto (più di 1024 KiB)"},
    };
    for (const auto& c : casi) {
        EXPECT_EQ(motivoRifiuto([&] { leggiRecordDaFile(c.file, RecordProgetto{}); }), c.motivo) << c.file;
    }
}

TEST_F(FileProgetto, IlSalvataggioTieneIPermessiEINomiLunghi) {
    RecordProgetto r{};
    r[2] = Elemento::diTesto("Privato");
    const std::string privato = percorso("privato.drs");
    scriviByte(privato, "vecchio");
    fs::permissions(privato, fs::perms::owner_read | fs::perms::owner_write);
    scriviProgetto(privato, r);
    EXPECT_EQ(fs::status(privato).permissions(), fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_EQ(leggiRecordDaFile(privato, RecordProgetto{})[2].testo, "Privato");

    // A new file gets what any program would give it.
    const mode_t maschera = ::umask(022);
    ::umask(maschera);
    const std::string nuovo = percorso("nuovo.drs");
    scriviProgetto(nuovo, r);
    EXPECT_EQ(static_cast<mode_t>(fs::status(nuovo).permissions()), 0666 & ~maschera);

    // A name of 255 bytes, the longest a folder takes.
    const std::string lungo = percorso(std::string(251, 'n') + ".drs");
    scriviProgetto(lungo, r);
    EXPECT_EQ(leggiRecordDaFile(lungo, RecordProgetto{})[2].testo, "Privato");
    std::vector<std::string> nomi;
    for (const auto& e : fs::directory_iterator(cartella)) nomi.push_back(e.path().filename().string());
    EXPECT_EQ(nomi.size(), 3u) << "no temporary file is left behind";
}

class ProgettoCompleto : public FileProgetto {
protected:
    ProgettoCompleto() { test::progettoProva(s()); }
    Stato& s() { return a.s(); }
    test::Ambiente a;
};

TEST_F(ProgettoCompleto, UnProgettoSalvatoERilettoDaLoStessoProgetto) {
    s().noteAggiuntive = "Note\r\nsu due righe";
    s().v.alfaAria = 0.8;
    s().v.AEBOD = 60;
    const std::string p = percorso("giro.drs");
    raccogliProgetto(s());
    scriviProgetto(p, s().datiProgetto);

    // Read into a fresh program and back into the one that saved it: both
    // show the same design.
    test::Ambiente b;
    leggiProgetto(b.s(), p);
    leggiProgetto(s(), p);
    for (const char* campo : {"Text1",  "Text2",  "Text3",  "Text4",  "Text6",  "Text7",  "Text8",    "Text9",
                              "Text10", "Text11", "Text15", "Text21", "Text23", "Text32", "SSetext",  "Text24",
                              "Text25", "Text26", "Text19", "Text5",  "VdVis",  "VnVis",  "QrTotVis", "avvisi"})
        EXPECT_EQ(b.s().testo(frmProgND, campo), s().testo(frmProgND, campo)) << campo;
    EXPECT_EQ(b.s().noteAggiuntive, "Note\r\nsu due righe");
    EXPECT_DOUBLE_EQ(b.s().v.alfaAria, 0.8);
    EXPECT_DOUBLE_EQ(b.s().v.AEBOD, 60);
    EXPECT_EQ(b.s().v.Xr, 7.f);
    EXPECT_EQ(b.s().testo(frmCostB, "Text13"), "0.2");
    EXPECT_EQ(b.s().testo(frmCostVis, "KdenVis"), "0.5");
    EXPECT_EQ(b.s().testo(frmProgBOD, "CfMas"), "0.30");
    EXPECT_EQ(b.s().testo(frmProgBOD, "PuntaBODB"), "1.2");
}

TEST_F(ProgettoCompleto, PortataEdEffluentiTornanoNelleLoroForme) {
    s().scrivi(frmProgND, "Text1", "1000");
    s().scrivi(frmProgND, "Text3", "2.25");
    s().scrivi(frmProgND, "Text7", "25.55");
    const std::string p = percorso("forme.drs");
    raccogliProgetto(s());
    scriviProgetto(p, s().datiProgetto);
    const auto l = righe(leggi(p));
    EXPECT_EQ(l[9], "41.6666666666667");
    EXPECT_EQ(l[10], "2.25");
    EXPECT_EQ(l[19], "25.55");

    for (const char* sep : {".", ","}) {
        SCOPED_TRACE(sep);
        test::Ambiente b(sep);
        leggiProgetto(b.s(), p);
        EXPECT_EQ(b.s().testo(frmProgND, "Text1"), test::conSeparatore(b.s(), "1000.0"));
        EXPECT_EQ(b.s().testo(frmProgND, "Text3"), test::conSeparatore(b.s(), "2.3"));
        EXPECT_DOUBLE_EQ(b.s().v.KpQ, 2.3);
        // Effluent concentrations come back as saved, influent ones with one decimal.
        EXPECT_EQ(b.s().testo(frmProgND, "Text7"), test::conSeparatore(b.s(), "25.55"));
        EXPECT_EQ(b.s().testo(frmProgND, "Text2"), test::conSeparatore(b.s(), "250.0"));
    }
}

TEST_F(ProgettoCompleto, LaDistribuzioneRicalcolaUnaVolta) {
    const std::string p = percorso("una.drs");
    raccogliProgetto(s());
    scriviProgetto(p, s().datiProgetto);
    test::Ambiente b;
    leggiProgetto(b.s(), p);
    EXPECT_EQ(b.s().ricalcoliND, 1);
    EXPECT_EQ(b.s().ricalcoliBOD, 0);
    EXPECT_FALSE(b.s().bloccaCalcolo);
    EXPECT_FALSE(b.s().rinviaCalcolo);
}

TEST_F(ProgettoCompleto, UnFileCortoSiCompletaColProgettoPredefinito) {
    // The state holds project A (Qd 2400 m³/d, T 15 °C, X 3.5 kg/m³); the
    // default project has Qd 2000, T 12, X 4; the short files are cut from
    // project B: plant "Corto", Qd 1200 (slot 10 = 50 m³/h), T 22, X 2.5.
    fs::create_directories(cartella / "programma");
    fs::copy_file(DEPURIS_PROGETTO_DEFAULT, cartella / "programma" / "Inizia.drs");
    s().cartellaProgramma = (cartella / "programma").string();
    raccogliProgetto(s());
    RecordProgetto b = s().datiProgetto;
    b[2] = Elemento::diTesto("Corto");
    b[10] = Elemento::doppio(50);
    b[30] = Elemento::doppio(22);
    b[31] = Elemento::doppio(2.5);
    const auto l = righe(testoProgetto(b));
    const RecordProgetto predefinito = leggiRecordDaFile(DEPURIS_PROGETTO_DEFAULT, RecordProgetto{});
    ASSERT_NE(predefinito[141], s().datiProgetto[141]) << "the slot must tell the two projects apart";

    const struct {
        int elementi;
        const char* impianto;
        const char *portata, *temperatura, *solidi;
    } casi[] = {
        {1, "Impianto tipo 10000 AE", "2000.0", "12.0", "4.0"},
        {20, "Corto", "1200.0", "12.0", "4.0"},
        {140, "Corto", "1200.0", "22.0", "2.5"},
        {141, "Corto", "1200.0", "22.0", "2.5"},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.elementi);
        test::progettoProva(s());
        std::string testo;
        for (int i = 0; i < c.elementi; ++i) testo += l[static_cast<size_t>(i)] + "\r\n";
        const std::string p = percorso("corto.drs");
        scriviByte(p, testo);
        const auto avviso = leggiProgetto(s(), p);
        if (c.elementi < kSlotProgetto) {
            ASSERT_TRUE(avviso);
            EXPECT_EQ(*avviso, "Il file contiene " + std::to_string(c.elementi) +
                                   (c.elementi == 1 ? " elemento" : " elementi") +
                                   " su 141: gli altri valori sono quelli del progetto predefinito.");
            EXPECT_EQ(s().datiProgetto[141], predefinito[141]);
        } else {
            EXPECT_FALSE(avviso);
            EXPECT_EQ(s().datiProgetto[141], b[141]);
        }
        EXPECT_EQ(s().testo(frmProgND, "Text32"), c.impianto);
        EXPECT_EQ(s().testo(frmProgND, "Text1"), c.portata);
        EXPECT_EQ(s().testo(frmProgND, "Text8"), c.temperatura);
        EXPECT_EQ(s().testo(frmProgND, "Text9"), c.solidi);
    }

    // An empty file is still no project, and the design stays.
    test::progettoProva(s());
    const RecordProgetto prima = s().datiProgetto;
    scriviByte(percorso("vuoto.drs"), "\r\n");
    EXPECT_EQ(motivoRifiuto([&] { leggiProgetto(s(), percorso("vuoto.drs")); }),
              "non sembra un progetto di Depuris; il file non contiene alcun elemento");
    EXPECT_EQ(s().datiProgetto, prima);

    // Opened from the desktop, the program says it once.
    std::string venti;
    for (int i = 0; i < 20; ++i) venti += l[static_cast<size_t>(i)] + "\r\n";
    scriviByte(percorso("venti.drs"), venti);
    // Without a default project to complete it from, the program says why.
    fs::rename(cartella / "programma" / "Inizia.drs", cartella / "programma" / "altrove.drs");
    const auto senzaPredefinito = leggiProgetto(s(), percorso("venti.drs"));
    fs::rename(cartella / "programma" / "altrove.drs", cartella / "programma" / "Inizia.drs");
    EXPECT_EQ(senzaPredefinito,
              "Il file contiene 20 elementi su 141 e il progetto predefinito non si legge (il file o "
              "la cartella non esiste): gli altri valori sono nulli.");
    apriProgetto(s(), percorso("venti.drs"));
    ASSERT_EQ(a.piattaforma.messaggi.size(), 1u);
    EXPECT_EQ(a.piattaforma.messaggi[0].testo,
              "\"venti.drs\": Il file contiene 20 elementi su 141: gli altri valori sono quelli del progetto "
              "predefinito.");
}

TEST_F(ProgettoCompleto, Slot135RipristinaSoloIlRicircoloVismara) {
    s().v.BonBODControl = false;
    s().v.VisBODControl = false;
    raccogliProgetto(s());
    std::string testo = testoProgetto(s().datiProgetto);
    auto l = righe(testo);
    l[134] = "#TRUE#";
    std::string nuovo;
    for (const auto& r : l) nuovo += r + "\r\n";
    const std::string p = percorso("v.drs");
    scriviByte(p, nuovo);
    leggiProgetto(s(), p);
    EXPECT_TRUE(s().v.VisBODControl);
    EXPECT_FALSE(s().v.BonBODControl);
}

TEST_F(ProgettoCompleto, LaRaccoltaFallisceSuUnCampoNonNumerico) {
    test::Ambiente b(",");
    test::progettoProva(b.s());
    b.s().scrivi(frmProgND, "Text21", "abc");
    EXPECT_THROW(raccogliRecord(b.s()), ErroreConversione);
}

TEST_F(ProgettoCompleto, UnaScritturaFallitaLasciaIlFilePrecedente) {
    const std::string p = percorso("esistente.drs");
    scriviByte(p, "contenuto precedente");
    raccogliProgetto(s());
    EXPECT_THROW(scriviProgetto((cartella / "manca" / "x.drs").string(), s().datiProgetto), ErroreFile);
    EXPECT_THROW(scriviProgetto(cartella.string(), s().datiProgetto), ErroreFile);
    // Nor is a project written that would be too large to be read back.
    RecordProgetto enorme = s().datiProgetto;
    enorme[3] = Elemento::diTesto(std::string(kMassimoByteProgetto, 'n'));
    EXPECT_THROW(scriviProgetto(p, enorme), ErroreFile);
    EXPECT_EQ(leggi(p), "contenuto precedente");
    scriviProgetto(p, s().datiProgetto);
    EXPECT_EQ(righe(leggi(p)).size(), 141u);
    // No temporary file is left behind.
    int file = 0;
    for (const auto& e : fs::directory_iterator(cartella)) file += e.is_regular_file();
    EXPECT_EQ(file, 1);
}

// What `prova` returns, run by a user without root's privileges: root writes
// where the permissions say no, so their refusals show only without them.
// As root, a child process hands `cartella` to nobody (65534) and drops to
// it. When that cannot be done, the reason instead.
std::variant<std::vector<std::string>, std::string> senzaPrivilegi(
    const fs::path& cartella, const std::function<std::vector<std::string>()>& prova) {
    if (::geteuid() != 0) return prova();
    int tubo[2];
    if (::pipe(tubo) != 0) return std::string("pipe: ") + std::strerror(errno);
    const pid_t figlio = ::fork();
    if (figlio < 0) return std::string("fork: ") + std::strerror(errno);
    if (figlio == 0) {
        ::close(tubo[0]);
        // One line per result; a first line "!" and the reason when the
        // privileges could not be dropped.
        std::string uscita;
        try {
            constexpr uid_t kNessuno = 65534;
            const char* passo = nullptr;
            if (::lchown(cartella.c_str(), kNessuno, kNessuno) != 0) passo = "chown";
            for (const auto& e : fs::recursive_directory_iterator(cartella))
                if (passo == nullptr && ::lchown(e.path().c_str(), kNessuno, kNessuno) != 0) passo = "chown";
            if (passo == nullptr && ::setgroups(0, nullptr) != 0) passo = "setgroups";
            if (passo == nullptr && ::setgid(kNessuno) != 0) passo = "setgid";
            if (passo == nullptr && ::setuid(kNessuno) != 0) passo = "setuid";
            if (passo != nullptr)
                uscita = std::string("!") + passo + ": " + std::strerror(errno) + '\n';
            else
                for (const std::string& r : prova()) uscita += r + '\n';
        } catch (const std::exception& e) {
            uscita = std::string("eccezione nel processo figlio: ") + e.what() + '\n';
        }
        const auto n = ::write(tubo[1], uscita.data(), uscita.size());
        ::_exit(n == static_cast<ssize_t>(uscita.size()) ? 0 : 1);
    }
    ::close(tubo[1]);
    std::string letto;
    char buf[512];
    for (ssize_t n; (n = ::read(tubo[0], buf, sizeof buf)) > 0;) letto.append(buf, static_cast<size_t>(n));
    ::close(tubo[0]);
    int stato = 0;
    if (::waitpid(figlio, &stato, 0) != figlio || !WIFEXITED(stato) || WEXITSTATUS(stato) != 0)
        return std::vector<std::string>{"processo figlio terminato con stato " + std::to_string(stato)};
    std::vector<std::string> righe;
    for (size_t i = 0, j; (j = letto.find('\n', i)) != std::string::npos; i = j + 1)
        righe.push_back(letto.substr(i, j - i));
    if (!righe.empty() && righe[0].starts_with('!')) return righe[0].substr(1);
    return righe;
}

// A folder the user may not write in, and a read-only file, refuse the
// project and keep what they held; beside them, in a folder that may be
// written, the same project is saved.
TEST_F(ProgettoCompleto, SenzaPermessoDiScritturaNonSiScriveNulla) {
    raccogliProgetto(s());
    const RecordProgetto r = s().datiProgetto;
    const std::string esistente = percorso("sola-lettura.drs");
    scriviByte(esistente, "contenuto precedente");
    fs::permissions(esistente, fs::perms::owner_read);
    fs::create_directory(cartella / "sola-lettura");
    fs::permissions(cartella / "sola-lettura", fs::perms::owner_read | fs::perms::owner_exec);
    auto esito = [&r](const std::string& p) {
        try {
            scriviProgetto(p, r);
            return std::string("scritto");
        } catch (const ErroreFile& e) {
            return e.motivo;
        }
    };
    const auto esiti = senzaPrivilegi(cartella, [&] {
        return std::vector<std::string>{esito((cartella / "sola-lettura" / "nuovo.drs").string()), esito(esistente),
                                        esito(percorso("libera.drs"))};
    });
    fs::permissions(cartella / "sola-lettura", fs::perms::owner_all);
    fs::permissions(esistente, fs::perms::owner_read | fs::perms::owner_write);
    if (const auto* perche = std::get_if<std::string>(&esiti))
        GTEST_SKIP() << "i rifiuti per permessi non si provano: i privilegi di root non si lasciano (" << *perche
                     << ")";
    EXPECT_EQ(std::get<0>(esiti), (std::vector<std::string>{"accesso negato", "accesso negato", "scritto"}));
    EXPECT_EQ(leggi(esistente), "contenuto precedente");
    EXPECT_TRUE(fs::is_empty(cartella / "sola-lettura"));
    EXPECT_EQ(righe(leggi(percorso("libera.drs"))).size(), 141u);
}

}  // namespace
}  // namespace depuris
