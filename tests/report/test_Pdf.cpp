// The PDF writer on small documents made for each rule of the layout, read
// back by a real PDF reader (poppler's pdftotext, every word with its page
// and box) and checked by qpdf.
//
// The geometry comes from the fonts' published metrics: Liberation Mono,
// which prints Courier New, has 2048 units to the em, an ascent of 1705 and
// a descent of 615 (hhea, the same as its Windows metrics) and every
// character 1229 units wide. At 12 pt a single line is therefore
// 12 * 2320 / 2048 = 13.594 pt high and a character 7.201 pt wide.

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>

#include "windows/ManeggiaFiles.h"
#include "report/ModuloPdf.h"
#include "report/Pdf.h"
#include "support/Supporto.h"

namespace depuris {
namespace {

namespace fs = std::filesystem;

constexpr double kRiga = 12.0 * 2320 / 2048;  // 13.594 pt
constexpr double kCm = 72 / 2.54;             // points to the centimetre
// A page 10 cm high with 2 cm margins has 6 cm = 170.08 pt of text: 12 lines
// of 13.594 pt (12.5 would need 169.93 + 6.80).
constexpr int kRighePerPagina = 12;

const Carattere kCourier{"Courier New", 24, false};

struct Parola {
    int pagina;  // from 1
    double xMin, yMin, xMax, yMax;
    std::string testo;
};

class Pdf : public ::testing::Test {
protected:
    Pdf() : cartella(fs::path(::testing::TempDir()) / ("depuris-pdf-" + std::to_string(::getpid()))) {
        fs::create_directories(cartella);
    }
    ~Pdf() override { fs::remove_all(cartella); }

    // An A4-wide page `altezzaCm` high, 2 cm margins, one body style at single spacing.
    static Documento documento(double altezzaCm = 10) {
        Documento d;
        d.pagina = {twipDaCm(21),   twipDaCm(altezzaCm), twipDaCm(2), twipDaCm(2), twipDaCm(2), twipDaCm(2), 0,
                    twipDaCm(1.25), twipDaCm(1.25)};
        StileParagrafo corpo;
        corpo.id = "Corpo";
        StileParagrafo destra = corpo;
        destra.id = "Destra";
        destra.allineamento = Allineamento::destra;
        d.stili = {corpo, destra};
        return d;
    }
    static Paragrafo paragrafo(const std::string& testo, bool conSuccessivo = false, const char* stile = "Corpo") {
        return Paragrafo{stile, std::nullopt, {{testo, kCourier}}, kCourier, conSuccessivo};
    }
    // Paragraphs "riga1" ... "rigaN", one line each.
    static void riempi(Documento& d, int n) {
        for (int i = 1; i <= n; ++i) d.blocchi.emplace_back(paragrafo("riga" + std::to_string(i)));
    }

    // The PDF of the document, checked by qpdf, and its words as pdftotext reads them.
    std::vector<Parola> parole(const Documento& d) {
        const fs::path pdf = cartella / "prova.pdf", xml = cartella / "parole.html";
        std::ofstream(pdf, std::ios::binary) << documentoPdf(d);
        EXPECT_EQ(std::system(("qpdf --check '" + pdf.string() + "' >/dev/null").c_str()), 0);
        EXPECT_EQ(std::system(("pdftotext -bbox -enc UTF-8 '" + pdf.string() + "' '" + xml.string() + "'").c_str()), 0);
        std::ifstream in(xml);
        const std::string testo{std::istreambuf_iterator<char>(in), {}};
        std::vector<Parola> r;
        int pagina = 0;
        const std::regex voce(
            R"re(<page |<word xMin="([0-9.]+)" yMin="([0-9.]+)" xMax="([0-9.]+)" yMax="([0-9.]+)">([^<]*)</word>)re");
        for (auto m = std::sregex_iterator(testo.begin(), testo.end(), voce); m != std::sregex_iterator(); ++m) {
            if ((*m)[1].length() == 0) {
                ++pagina;
                continue;
            }
            std::string t = (*m)[5];
            for (const auto& [entita, c] : {std::pair<std::string, std::string>{"&lt;", "<"},
                                            {"&gt;", ">"},
                                            {"&quot;", "\""},
                                            {"&apos;", "'"},
                                            {"&amp;", "&"}})
                for (size_t i; (i = t.find(entita)) != std::string::npos;) t.replace(i, entita.size(), c);
            r.push_back({pagina, std::stod((*m)[1]), std::stod((*m)[2]), std::stod((*m)[3]), std::stod((*m)[4]), t});
        }
        return r;
    }
    static const Parola& trova(const std::vector<Parola>& pp, const std::string& t) {
        for (const Parola& p : pp)
            if (p.testo == t) return p;
        static const Parola nessuna{0, 0, 0, 0, 0, "(manca)"};
        ADD_FAILURE() << "nessuna parola \"" << t << "\"";
        return nessuna;
    }
    static int pagine(const std::vector<Parola>& pp) { return pp.empty() ? 0 : pp.back().pagina; }

    fs::path cartella;
};

TEST_F(Pdf, RighePagineENumeriDiPagina) {
    Documento d = documento();
    riempi(d, 30);
    const Carattere nove{"Courier New", 18, false};
    d.piePagina = Paragrafo{
        "Corpo",
        Allineamento::centro,
        {{"Pagina ", nove}, {"1", nove, CampoPagina::pagina}, {" di ", nove}, {"1", nove, CampoPagina::pagine}},
        nove};
    const auto pp = parole(d);
    // 12, 12 and 6 lines, each page with its number at the foot.
    ASSERT_EQ(pagine(pp), 3);
    for (int i = 1; i <= 30; ++i) {
        const Parola& p = trova(pp, "riga" + std::to_string(i));
        EXPECT_EQ(p.pagina, (i - 1) / kRighePerPagina + 1) << p.testo;
        // Each line one line below the last, from the top margin, at the left one.
        EXPECT_NEAR(p.yMin, 2 * kCm + ((i - 1) % kRighePerPagina) * kRiga, 0.05) << p.testo;
        EXPECT_NEAR(p.xMin, 2 * kCm, 0.05) << p.testo;
    }
    std::vector<std::string> piedi;
    for (size_t i = 0; i < pp.size(); ++i)
        if (pp[i].testo == "Pagina") {
            piedi.push_back(pp[i].testo + " " + pp[i + 1].testo + " " + pp[i + 2].testo + " " + pp[i + 3].testo);
            // Centred, its bottom 1.25 cm above the foot of the page: 9 pt
            // lines are 10.195 pt high; "Pagina 1 di 3" is 13 characters of 5.401 pt.
            EXPECT_NEAR(pp[i + 3].yMax, 10 * kCm - 1.25 * kCm, 0.05);
            EXPECT_NEAR((pp[i].xMin + pp[i + 3].xMax) / 2, 10.5 * kCm, 0.05);
            EXPECT_NEAR(pp[i + 3].xMax - pp[i].xMin, 13 * 9 * 1229.0 / 2048, 0.05);
        }
    EXPECT_EQ(piedi, (std::vector<std::string>{"Pagina 1 di 3", "Pagina 2 di 3", "Pagina 3 di 3"}));
}

TEST_F(Pdf, TitoloMaiSoloInFondoAllaPagina) {
    // The heading falls on the last line of the page; kept with the next
    // paragraph it goes with it to the next page, otherwise it stays.
    for (const bool conSuccessivo : {true, false}) {
        SCOPED_TRACE(conSuccessivo);
        Documento d = documento();
        riempi(d, kRighePerPagina - 1);
        d.blocchi.emplace_back(paragrafo("Titolo", conSuccessivo));
        d.blocchi.emplace_back(paragrafo("testo"));
        const auto pp = parole(d);
        EXPECT_EQ(trova(pp, "Titolo").pagina, conSuccessivo ? 2 : 1);
        EXPECT_EQ(trova(pp, "testo").pagina, 2);
    }
    // A chain of them goes as a whole, and so does one before a table: its
    // heading row and first row with it.
    Documento d = documento();
    riempi(d, kRighePerPagina - 3);
    d.blocchi.emplace_back(paragrafo("Sezione", true));
    d.blocchi.emplace_back(paragrafo("Sottosezione", true));
    Tabella t;
    t.larghezze = {twipDaCm(8), twipDaCm(8)};
    t.righe = {{paragrafo("Grandezza"), paragrafo("Valore")}, {paragrafo("BOD5"), paragrafo("25")}};
    d.blocchi.emplace_back(t);
    const auto pp = parole(d);
    for (const char* w : {"Sezione", "Sottosezione", "Grandezza", "BOD5"}) EXPECT_EQ(trova(pp, w).pagina, 2) << w;
}

TEST_F(Pdf, NessunaRigaSolaAInizioOFineDiPagina) {
    const struct {
        const char* caso;
        int prima;                // lines of the page before the paragraph
        int righe;                // of the paragraph
        bool controllo;           // widow and orphan control
        std::vector<int> attese;  // page of each of its lines
    } casi[] = {
        {"tutte entrano", kRighePerPagina - 3, 3, true, {1, 1, 1}},
        {"la prima sola in fondo", kRighePerPagina - 1, 3, true, {2, 2, 2}},
        {"l'ultima sola in cima", kRighePerPagina - 3, 4, true, {1, 1, 2, 2}},
        {"senza controllo", kRighePerPagina - 1, 3, false, {1, 2, 2}},
        {"senza controllo, l'ultima sola", kRighePerPagina - 3, 4, false, {1, 1, 1, 2}},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.caso);
        Documento d = documento();
        d.stili[0].controlloRighe = c.controllo;
        riempi(d, c.prima);
        std::string testo;
        for (int i = 1; i <= c.righe; ++i) testo += (i > 1 ? "\n" : "") + std::string("linea") + std::to_string(i);
        d.blocchi.emplace_back(paragrafo(testo));
        const auto pp = parole(d);
        for (int i = 1; i <= c.righe; ++i)
            EXPECT_EQ(trova(pp, "linea" + std::to_string(i)).pagina, c.attese[i - 1]) << i;
    }
}

TEST_F(Pdf, TabelleARigheIntereConLaTestataSuOgniPagina) {
    // Heading row of one line, rows of two, each row 0.5 pt more for the
    // border line above its text: after 8 lines of text (108.75 pt) the
    // heading ends at 122.84 pt and the first row at 150.53; the second row
    // would end at 178.22, past the page's 170.08, and goes to the next
    // page, under the heading again.
    Documento d = documento();
    riempi(d, 8);
    Tabella t;
    t.larghezze = {twipDaCm(5), twipDaCm(5)};
    t.margineCella = twipDaCm(0.1);
    t.righe.push_back({paragrafo("Grandezza"), paragrafo("Valore")});
    for (int r = 1; r <= 6; ++r)
        t.righe.push_back({paragrafo("voce" + std::to_string(r) + "\n(mg/l)"), paragrafo(std::to_string(r) + ".0")});
    d.blocchi.emplace_back(t);
    const auto pp = parole(d);
    ASSERT_EQ(pagine(pp), 2);
    std::vector<int> testate;
    for (const Parola& p : pp)
        if (p.testo == "Grandezza") testate.push_back(p.pagina);
    EXPECT_EQ(testate, (std::vector<int>{1, 2}));
    EXPECT_EQ(trova(pp, "voce1").pagina, 1);
    for (int r = 2; r <= 6; ++r) EXPECT_EQ(trova(pp, "voce" + std::to_string(r)).pagina, 2) << r;
    // Both lines of a row on its page, the cells side by side; the cells'
    // text lines up with the text column, the borders stand out by the
    // cell margin.
    std::vector<int> unita;
    for (const Parola& p : pp)
        if (p.testo == "(mg/l)") unita.push_back(p.pagina);
    EXPECT_EQ(unita, (std::vector<int>{1, 2, 2, 2, 2, 2}));
    EXPECT_NEAR(trova(pp, "voce1").yMin, 2 * kCm + 9 * kRiga + 2 * 0.5, 0.05);
    EXPECT_NEAR(trova(pp, "1.0").yMin, trova(pp, "voce1").yMin, 0.05);
    EXPECT_NEAR(trova(pp, "voce1").xMin, 2 * kCm, 0.05);
    EXPECT_NEAR(trova(pp, "1.0").xMin, 2 * kCm + 5 * kCm, 0.05);
    EXPECT_NEAR(trova(pp, "voce2").yMin, 2 * kCm + kRiga + 2 * 0.5, 0.05);
}

TEST_F(Pdf, ParoleIntereAncheDopoUnaBarra) {
    // A cell 85 pt wide inside: "totale (m³/h)" (13 characters of 7.201 pt,
    // 93.6 pt) needs two lines, and "totale (m³/" (79.2 pt) would fit on the
    // first if the line broke after the slash, as the Unicode rules allow.
    Documento d = documento(29.7);
    Tabella t;
    t.larghezze = {twipDaPunti(85 + 2 * 2.835)};
    t.margineCella = twipDaCm(0.1);
    t.righe = {{paragrafo("totale (m³/h)")}};
    d.blocchi.emplace_back(t);
    // A word longer than a line is broken where it must, inside the column.
    const std::string lunga(100, 'x');
    d.blocchi.emplace_back(paragrafo(lunga));
    const auto pp = parole(d);
    EXPECT_EQ(trova(pp, "(m³/h)").pagina, 1);
    // 17 cm hold 66 characters of 7.201 pt.
    std::vector<size_t> pezzi;
    for (const Parola& p : pp) {
        if (p.testo.find_first_not_of('x') != std::string::npos) continue;
        pezzi.push_back(p.testo.size());
        EXPECT_LE(p.xMax, 19 * kCm + 0.05);
    }
    EXPECT_EQ(pezzi, (std::vector<size_t>{66, 34}));
}

TEST_F(Pdf, IlTestoStaAccantoAlLogo) {
    // A picture 3 cm wide at 14 cm from the left of the column, 0.3 cm of
    // room around it: a right-aligned line beside it ends at 2 + 14 - 0.3 =
    // 15.7 cm, one below it at the right margin, 19 cm.
    Documento d = documento(29.7);
    std::ifstream in(fs::path(DEPURIS_CARTELLA_PROGRAMMA) / "logo.png", std::ios::binary);
    Immagine im;
    im.dati.assign(std::istreambuf_iterator<char>(in), {});
    im.larghezza = emuDaCm(3);
    im.altezza = emuDaCm(2);
    im.daColonna = emuDaCm(14);
    im.distanzaSinistra = im.distanzaDestra = emuDaCm(0.3);
    d.immagine = im;
    d.blocchi.emplace_back(paragrafo("accanto", false, "Destra"));
    for (int i = 0; i < 5; ++i) d.blocchi.emplace_back(paragrafo("", false, "Destra"));
    d.blocchi.emplace_back(paragrafo("sotto", false, "Destra"));
    const auto pp = parole(d);
    EXPECT_NEAR(trova(pp, "accanto").xMax, 15.7 * kCm, 0.05);
    // Six lines down, 81.6 pt = 2.88 cm, clear of the picture's 2 cm.
    EXPECT_NEAR(trova(pp, "sotto").xMax, 19 * kCm, 0.05);

    // A line that fits the column's 17 cm but not the 13.7 cm beside the
    // picture (ten words of five letters: 59 characters, 424.9 pt against
    // 388.3) is not broken there: it starts below the picture, whole.
    d.blocchi = {paragrafo("primo secondo terzo")};
    std::string riga;
    for (int i = 0; i < 10; ++i) riga += (i ? " " : "") + std::string("dieci");
    d.blocchi.emplace_back(paragrafo(riga));
    const auto dopo = parole(d);
    EXPECT_NEAR(trova(dopo, "primo").yMin, 2 * kCm, 0.05);
    for (const Parola& p : dopo) {
        if (p.testo != "dieci") continue;
        EXPECT_NEAR(p.yMin, 2 * kCm + 2 * kCm, 0.05);
    }
}

TEST_F(Pdf, IlTestoComeNelDocumentoWord) {
    // What the Word writer keeps, the PDF prints: controls dropped, an
    // invalid byte as U+FFFD, a line break as a new line.
    Documento d = documento(29.7);
    d.blocchi.emplace_back(paragrafo("a\x01z\xC3 fine\nà è ³ · «citato»"));
    std::vector<std::string> testi;
    for (const Parola& p : parole(d)) testi.push_back(p.testo);
    EXPECT_EQ(testi, (std::vector<std::string>{"az\xEF\xBF\xBD", "fine", "à", "è", "³", "·", "«citato»"}));
}

TEST_F(Pdf, ImmaginiPngEJpeg) {
    // Both kinds of logo reach the PDF, the JPEG as it is; a picture that
    // cannot be read is left out and the document still written.
    const auto leggi = [](const fs::path& p) {
        std::ifstream in(p, std::ios::binary);
        return std::vector<unsigned char>(std::istreambuf_iterator<char>(in), {});
    };
    const struct {
        const char* caso;
        std::vector<unsigned char> dati;
        int pixelLarghezza, pixelAltezza;
        const char* tipo;  // as pdfimages lists it; empty: no picture
    } casi[] = {
        {"PNG", leggi(fs::path(DEPURIS_CARTELLA_PROGRAMMA) / "logo.png"), 0, 0, "image"},
        {"JPEG", leggi(test::datoTest("report/logo-ditta.jpg")), 48, 32, "jpeg"},
        {"illeggibile", {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n', 0, 0}, 0, 0, ""},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.caso);
        Documento d = documento(29.7);
        Immagine im;
        im.dati = c.dati;
        im.pixelLarghezza = c.pixelLarghezza;
        im.pixelAltezza = c.pixelAltezza;
        im.larghezza = emuDaCm(3);
        im.altezza = emuDaCm(2);
        d.immagine = im;
        d.blocchi.emplace_back(paragrafo("testo"));
        const fs::path pdf = cartella / "immagine.pdf", elenco = cartella / "immagini.txt";
        std::ofstream(pdf, std::ios::binary) << documentoPdf(d);
        ASSERT_EQ(std::system(("pdfimages -list '" + pdf.string() + "' >'" + elenco.string() + "'").c_str()), 0);
        std::ifstream in(elenco);
        std::string righe[3];
        for (auto& r : righe) std::getline(in, r);
        // The third line describes the first picture: page, number, type, width, height, colour, ..., encoding.
        EXPECT_EQ(righe[2].find(" image ") != std::string::npos, *c.tipo != 0) << righe[2];
        if (*c.tipo) {
            EXPECT_NE(righe[2].find(c.tipo), std::string::npos) << righe[2];
        }
    }
}

TEST_F(Pdf, IlModuloDellaCartellaDelProgramma) {
    // What the program calls: the module beside it writes the same document.
    Documento d = documento();
    d.blocchi.emplace_back(paragrafo("testo"));
    const std::string pdf = documentoPdfDalModulo(d, DEPURIS_CARTELLA_PROGRAMMA);
    EXPECT_TRUE(pdf.starts_with("%PDF-1.5"));
    EXPECT_EQ(pdf.size(), documentoPdf(d).size());
    // Without it, a reason and no document.
    try {
        documentoPdfDalModulo(d, (cartella / "senza-moduli").string());
        ADD_FAILURE() << "scritto senza modulo";
    } catch (const ErroreFile& e) {
        EXPECT_TRUE(e.motivo.starts_with("impossibile caricare il modulo che scrive i PDF (")) << e.motivo;
        EXPECT_NE(e.motivo.find("senza-moduli/moduli/depuris-pdf.so"), std::string::npos) << e.motivo;
    }
}

}  // namespace
}  // namespace depuris
