// The Word package: the escaping of every text, the parts with their content
// types and relationships, and markup that a validating parser accepts.

#include <gtest/gtest.h>
#include <unistd.h>
#include <zip.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>

#include "report/Docx.h"
#include "report/Stampe.h"
#include "report/Xml.h"
#include "support/Immagini.h"
#include "support/Supporto.h"

namespace depuris {
namespace {

namespace fs = std::filesystem;

const std::string kDichiarazione = "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\r\n";
const std::string kSostituto = "\xEF\xBF\xBD";  // U+FFFD

TEST(TestoXml, EscapeEControlli) {
    const struct {
        std::string testo, atteso;
    } casi[] = {
        {"a & b", "a &amp; b"},
        {"<w:t>", "&lt;w:t&gt;"},
        {"\"citato\" e 'apostrofo'", "&quot;citato&quot; e 'apostrofo'"},
        {"tab\tcapo\ncr\r", "tab\tcapo\ncr\r"},
        {std::string("nul\0-\x01-\x1F-\x7F", 11), "nul---\x7F"},
        {"è Ελληνικά 水 😀", "è Ελληνικά 水 😀"},
        {"troncato \xC3", "troncato " + kSostituto},
        {"\xC0\xAF", kSostituto + kSostituto},                                    // overlong '/'
        {"\xED\xA0\x80", kSostituto + kSostituto + kSostituto},                   // a surrogate
        {"\xF4\x90\x80\x80", kSostituto + kSostituto + kSostituto + kSostituto},  // past U+10FFFF
        {"x\xEF\xBF\xBEy\xEF\xBF\xBF", "xy"},                                     // U+FFFE and U+FFFF
    };
    for (const auto& c : casi) EXPECT_EQ(testoXml(c.testo), c.atteso) << c.testo;
}

TEST(ScrittoreXml, ElementiAttributiEChiusure) {
    ScrittoreXml x;
    x.apri("a").attributo("v", "1 < 2 & \"3\"").attributo("n", -7);
    x.apri("b").chiudi();
    x.apri("c").testo("x>y").chiudi();
    x.vuoto("d", {{"k", "<"}});
    x.apri("e").apri("f");  // left open: the result closes them
    EXPECT_EQ(x.risultato(),
              kDichiarazione +
                  "<a v=\"1 &lt; 2 &amp; &quot;3&quot;\" n=\"-7\"><b/><c>x&gt;y</c><d k=\"&lt;\"/><e><f/></e></a>");
}

struct Parte {
    std::string nome, dati;
};

// Reopens a package with libzip, checking the archive's consistency.
std::vector<Parte> parti(const std::string& pacchetto) {
    zip_error_t e;
    zip_error_init(&e);
    zip_source_t* src = zip_source_buffer_create(pacchetto.data(), pacchetto.size(), 0, &e);
    zip_t* z = zip_open_from_source(src, ZIP_RDONLY | ZIP_CHECKCONS, &e);
    if (z == nullptr) {
        ADD_FAILURE() << zip_error_strerror(&e);
        zip_source_free(src);
        return {};
    }
    std::vector<Parte> r;
    for (zip_int64_t i = 0; i < zip_get_num_entries(z, 0); ++i) {
        zip_stat_t st;
        zip_stat_index(z, static_cast<zip_uint64_t>(i), 0, &st);
        Parte p{st.name, std::string(static_cast<size_t>(st.size), '\0')};
        zip_file_t* f = zip_fopen_index(z, static_cast<zip_uint64_t>(i), 0);
        EXPECT_EQ(zip_fread(f, p.dati.data(), st.size), static_cast<zip_int64_t>(st.size)) << p.nome;
        zip_fclose(f);
        r.push_back(std::move(p));
    }
    zip_close(z);
    zip_error_fini(&e);
    return r;
}

const Parte& parte(const std::vector<Parte>& pp, const std::string& nome) {
    for (const Parte& p : pp)
        if (p.nome == nome) return p;
    static const Parte nessuna;
    ADD_FAILURE() << "no part " << nome;
    return nessuna;
}

// What xmllint says of a part: empty when it is well-formed.
std::string xmllint(const Parte& p) {
    const fs::path dir = fs::path(::testing::TempDir()) / ("depuris-xml-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    const fs::path file = dir / "parte.xml", err = dir / "err.txt";
    std::ofstream(file, std::ios::binary) << p.dati;
    const int stato = std::system(("xmllint --noout '" + file.string() + "' 2>'" + err.string() + "'").c_str());
    std::ifstream in(err);
    std::string messaggio{std::istreambuf_iterator<char>(in), {}};
    fs::remove_all(dir);
    return stato == 0 ? messaggio : "exit " + std::to_string(stato) + ": " + messaggio;
}

class Pacchetto : public ::testing::Test {
protected:
    Pacchetto() {
        test::scriviBloccato(s(), IdFinestra::frmProgND, {{"Text32", "Impianto \"Nord\" <B> & C\r\nΕλληνικά 水处理"}});
        s().noteAggiuntive = "a<b & c>d\r\nΑβγ\x01";
        s().cartellaProgramma = DEPURIS_CARTELLA_PROGRAMMA;
    }
    Stato& s() { return a.s(); }
    test::Ambiente a;
};

TEST_F(Pacchetto, PartiTipiERelazioni) {
    const auto pp = parti(pacchettoDocx(creaRelazione(s(), tutteLeSezioni())));
    std::vector<std::string> nomi;
    for (const Parte& p : pp) nomi.push_back(p.nome);
    EXPECT_EQ(nomi,
              (std::vector<std::string>{"[Content_Types].xml", "_rels/.rels", "word/document.xml", "word/styles.xml",
                                        "word/_rels/document.xml.rels", "word/footer1.xml", "word/media/logo.png"}));
    for (const Parte& p : pp) {
        if (!p.nome.ends_with(".png")) {
            EXPECT_EQ(xmllint(p), "") << p.nome;
        }
    }

    const std::string& tipi = parte(pp, "[Content_Types].xml").dati;
    for (const char* t :
         {"<Default Extension=\"rels\" ContentType=\"application/vnd.openxmlformats-package.relationships+xml\"/>",
          "<Default Extension=\"png\" ContentType=\"image/png\"/>",
          "<Override PartName=\"/word/document.xml\" "
          "ContentType=\"application/vnd.openxmlformats-officedocument.wordprocessingml.document.main+xml\"/>",
          "<Override PartName=\"/word/styles.xml\" "
          "ContentType=\"application/vnd.openxmlformats-officedocument.wordprocessingml.styles+xml\"/>",
          "<Override PartName=\"/word/footer1.xml\" "
          "ContentType=\"application/vnd.openxmlformats-officedocument.wordprocessingml.footer+xml\"/>"})
        EXPECT_NE(tipi.find(t), std::string::npos) << t;

    // Every relationship leads to a part of the package.
    const std::regex destinazione("Target=\"([^\"]+)\"");
    for (const auto& [rels, base] :
         {std::pair<std::string, std::string>{"_rels/.rels", ""}, {"word/_rels/document.xml.rels", "word/"}}) {
        const std::string& t = parte(pp, rels).dati;
        int quante = 0;
        for (auto m = std::sregex_iterator(t.begin(), t.end(), destinazione); m != std::sregex_iterator();
             ++m, ++quante)
            EXPECT_NE(std::find(nomi.begin(), nomi.end(), base + (*m)[1].str()), nomi.end()) << (*m)[1];
        EXPECT_EQ(quante, rels == "_rels/.rels" ? 1 : 3);
    }
    std::ifstream logo(fs::path(DEPURIS_CARTELLA_PROGRAMMA) / "logo.png", std::ios::binary);
    EXPECT_EQ(parte(pp, "word/media/logo.png").dati, std::string(std::istreambuf_iterator<char>(logo), {}));
}

TEST_F(Pacchetto, IlLogoDellaDittaConIlSuoTipo) {
    const fs::path dir = fs::path(::testing::TempDir()) / ("depuris-logo-jpeg-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    // A baseline JPEG, 32 x 16 pixels.
    const std::string jpeg = test::jpeg(32, 16);
    std::ofstream(dir / "ditta.jpg", std::ios::binary) << jpeg;
    Intestazione i;
    i.ditta = "Studio Rossi";
    i.logo = (dir / "ditta.jpg").string();
    const auto pp = parti(pacchettoDocx(creaRelazione(s(), {}, i)));
    fs::remove_all(dir);
    EXPECT_EQ(parte(pp, "word/media/logo.jpeg").dati, jpeg);
    const std::string& tipi = parte(pp, "[Content_Types].xml").dati;
    EXPECT_NE(tipi.find("<Default Extension=\"jpeg\" ContentType=\"image/jpeg\"/>"), std::string::npos) << tipi;
    EXPECT_EQ(tipi.find("image/png"), std::string::npos) << tipi;
    EXPECT_NE(parte(pp, "word/_rels/document.xml.rels").dati.find("Target=\"media/logo.jpeg\""), std::string::npos);
}

TEST_F(Pacchetto, TestiEscapeInterruzioniEControlli) {
    const std::string doc = parte(parti(pacchettoDocx(creaRelazione(s(), tutteLeSezioni()))), "word/document.xml").dati;
    EXPECT_NE(doc.find("Impianto &quot;Nord&quot; &lt;B&gt; &amp; C</w:t><w:br/><w:t xml:space=\"preserve\">Ελληνικά "
                       "水处理</w:t>"),
              std::string::npos);
    EXPECT_NE(doc.find("a&lt;b &amp; c&gt;d</w:t><w:br/><w:t xml:space=\"preserve\">Αβγ</w:t>"), std::string::npos);
    EXPECT_EQ(doc.find("<B>"), std::string::npos);
    EXPECT_EQ(doc.find('\x01'), std::string::npos);
}

TEST_F(Pacchetto, PaginaELogoNelleUnitaDelFormato) {
    const std::string doc = parte(parti(pacchettoDocx(creaRelazione(s(), {}))), "word/document.xml").dati;
    // Twips for the page (A4, 2 cm margins, 1.25 cm header and footer), EMU for the picture.
    for (const char* t : {
             "<w:pgSz w:w=\"11906\" w:h=\"16838\" w:orient=\"portrait\"/>",
             "<w:pgMar w:top=\"1134\" w:right=\"1134\" w:bottom=\"1134\" w:left=\"1134\" w:header=\"709\" "
             "w:footer=\"709\" w:gutter=\"0\"/>",
             "<wp:anchor distT=\"0\" distB=\"0\" distL=\"115200\" distR=\"115200\"",
             "<wp:positionH relativeFrom=\"column\"><wp:posOffset>4860000</wp:posOffset></wp:positionH>",
             "<wp:positionV relativeFrom=\"margin\"><wp:posOffset>0</wp:posOffset></wp:positionV>",
             "<wp:extent cx=\"1249045\" cy=\"1000760\"/>",
             "<wp:wrapSquare wrapText=\"bothSides\"/>",
             "<a:ln w=\"9525\" cmpd=\"sng\"><a:solidFill><a:srgbClr val=\"000000\"/></a:solidFill>",
         })
        EXPECT_NE(doc.find(t), std::string::npos) << t;
    // Anchored in the first paragraph, at the top of the page.
    EXPECT_LT(doc.find("<wp:anchor"), doc.find("</w:p>"));
}

// The page number and the page count as fields, which a word processor
// works out; the section refers to the footer first, as the schema orders it.
TEST_F(Pacchetto, NumeriDiPaginaNelPieDiPagina) {
    const auto pp = parti(pacchettoDocx(creaRelazione(s(), {})));
    const std::string& piede = parte(pp, "word/footer1.xml").dati;
    const auto campo = [](const char* codice) {
        const std::string r =
            "<w:r><w:rPr><w:rFonts w:ascii=\"Courier New\" w:hAnsi=\"Courier New\" w:cs=\"Courier "
            "New\" w:eastAsia=\"Courier New\"/><w:b w:val=\"0\"/><w:bCs w:val=\"0\"/><w:sz "
            "w:val=\"18\"/><w:szCs w:val=\"18\"/></w:rPr>";
        return r + "<w:fldChar w:fldCharType=\"begin\"/></w:r>" + r + "<w:instrText xml:space=\"preserve\">" + codice +
               "</w:instrText></w:r>" + r + "<w:fldChar w:fldCharType=\"separate\"/></w:r>" + r + "<w:t>1</w:t></w:r>" +
               r + "<w:fldChar w:fldCharType=\"end\"/></w:r>";
    };
    const size_t pagina = piede.find(campo(" PAGE ")), pagine = piede.find(campo(" NUMPAGES "));
    EXPECT_NE(pagina, std::string::npos) << piede;
    EXPECT_NE(pagine, std::string::npos) << piede;
    EXPECT_LT(piede.find(">Pagina </w:t>"), pagina);
    EXPECT_LT(pagina, piede.find("> di </w:t>"));
    EXPECT_LT(piede.find("> di </w:t>"), pagine);
    EXPECT_NE(piede.find("<w:pStyle w:val=\"PiePagina\"/>"), std::string::npos);
    const std::string& doc = parte(pp, "word/document.xml").dati;
    EXPECT_NE(doc.find("<w:sectPr><w:footerReference w:type=\"default\" r:id=\"rIdPiePagina\"/><w:type "),
              std::string::npos);
    EXPECT_NE(parte(pp, "word/_rels/document.xml.rels").dati.find("Id=\"rIdPiePagina\" "), std::string::npos);
}

TEST_F(Pacchetto, SenzaLogoNessunaImmagine) {
    s().cartellaProgramma = "/non/esiste";
    const auto pp = parti(pacchettoDocx(creaRelazione(s(), tutteLeSezioni())));
    EXPECT_EQ(pp.size(), 6u);
    for (const Parte& p : pp) {
        EXPECT_EQ(xmllint(p), "") << p.nome;
        // No picture in the text, no picture type or relationship.
        const char* traccia = p.nome == "word/document.xml" ? "<w:drawing" : "png";
        EXPECT_EQ(p.dati.find(traccia), std::string::npos) << p.nome;
    }
}

}  // namespace
}  // namespace depuris
