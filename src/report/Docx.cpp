#include "report/Docx.h"

#include <zip.h>

#include <memory>
#include <utility>
#include <vector>

#include "project/Disco.h"
#include "report/Xml.h"

namespace depuris {

namespace {

constexpr const char* kNsW = "http://schemas.openxmlformats.org/wordprocessingml/2006/main";
constexpr const char* kNsR = "http://schemas.openxmlformats.org/officeDocument/2006/relationships";
constexpr const char* kNsWp = "http://schemas.openxmlformats.org/drawingml/2006/wordprocessingDrawing";
constexpr const char* kNsA = "http://schemas.openxmlformats.org/drawingml/2006/main";
constexpr const char* kNsPic = "http://schemas.openxmlformats.org/drawingml/2006/picture";
constexpr const char* kNsRel = "http://schemas.openxmlformats.org/package/2006/relationships";
constexpr const char* kRelStili = "rIdStili";
constexpr const char* kRelImmagine = "rIdLogo";
constexpr const char* kRelPiePagina = "rIdPiePagina";

std::string n(long long v) { return std::to_string(v); }

const char* allineamento(Allineamento a) {
    switch (a) {
        case Allineamento::centro: return "center";
        case Allineamento::destra: return "right";
        case Allineamento::sinistra: break;
    }
    return "left";
}

// An on/off property written out either way, so nothing rests on defaults.
void interruttore(ScrittoreXml& x, const char* nome, bool acceso) { x.vuoto(nome, {{"w:val", acceso ? "1" : "0"}}); }

void proprietaCarattere(ScrittoreXml& x, const Carattere& c) {
    x.apri("w:rPr");
    x.vuoto("w:rFonts", {{"w:ascii", c.nome}, {"w:hAnsi", c.nome}, {"w:cs", c.nome}, {"w:eastAsia", c.nome}});
    interruttore(x, "w:b", c.grassetto);
    interruttore(x, "w:bCs", c.grassetto);
    x.vuoto("w:sz", {{"w:val", n(c.mezziPunti)}});
    x.vuoto("w:szCs", {{"w:val", n(c.mezziPunti)}});
    x.chiudi();
}

// A field: its code between the begin and separate marks, then the text
// shown until the word processor works it out, then the end mark.
void campo(ScrittoreXml& x, const Segmento& s) {
    const auto marca = [&](const char* tipo) {
        x.apri("w:r");
        proprietaCarattere(x, s.carattere);
        x.vuoto("w:fldChar", {{"w:fldCharType", tipo}});
        x.chiudi();
    };
    marca("begin");
    x.apri("w:r");
    proprietaCarattere(x, s.carattere);
    x.apri("w:instrText")
        .attributo("xml:space", "preserve")
        .testo(s.campo == CampoPagina::pagina ? " PAGE " : " NUMPAGES ")
        .chiudi();
    x.chiudi();
    marca("separate");
    x.apri("w:r");
    proprietaCarattere(x, s.carattere);
    x.apri("w:t").testo(s.testo).chiudi();
    x.chiudi();
    marca("end");
}

void segmento(ScrittoreXml& x, const Segmento& s) {
    if (s.campo != CampoPagina::nessuno) {
        campo(x, s);
        return;
    }
    x.apri("w:r");
    proprietaCarattere(x, s.carattere);
    // Line breaks and tabs are elements of their own between pieces of text.
    size_t inizio = 0;
    for (size_t i = 0; i <= s.testo.size(); ++i) {
        if (i < s.testo.size() && s.testo[i] != '\n' && s.testo[i] != '\t') continue;
        if (i > inizio) {
            x.apri("w:t")
                .attributo("xml:space", "preserve")
                .testo(std::string_view(s.testo).substr(inizio, i - inizio));
            x.chiudi();
        }
        if (i < s.testo.size()) x.vuoto(s.testo[i] == '\n' ? "w:br" : "w:tab", {});
        inizio = i + 1;
    }
    x.chiudi();
}

void immagine(ScrittoreXml& x, const Immagine& im) {
    const std::string cx = n(im.larghezza), cy = n(im.altezza);
    x.apri("w:r").apri("w:drawing");
    x.apri("wp:anchor")
        .attributo("distT", im.distanzaSopra)
        .attributo("distB", im.distanzaSotto)
        .attributo("distL", im.distanzaSinistra)
        .attributo("distR", im.distanzaDestra)
        .attributo("simplePos", "0")
        .attributo("relativeHeight", "251658240")
        .attributo("behindDoc", "0")
        .attributo("locked", "0")
        .attributo("layoutInCell", "1")
        .attributo("allowOverlap", "1");
    x.vuoto("wp:simplePos", {{"x", "0"}, {"y", "0"}});
    x.apri("wp:positionH").attributo("relativeFrom", "column");
    x.apri("wp:posOffset").testo(n(im.daColonna)).chiudi();
    x.chiudi();
    x.apri("wp:positionV").attributo("relativeFrom", "margin");
    x.apri("wp:posOffset").testo(n(im.daMargine)).chiudi();
    x.chiudi();
    x.vuoto("wp:extent", {{"cx", cx}, {"cy", cy}});
    // The frame line reaches half its width outside the picture.
    const std::string mezzoBordo = n((im.bordo + 1) / 2);
    x.vuoto("wp:effectExtent", {{"l", mezzoBordo}, {"t", mezzoBordo}, {"r", mezzoBordo}, {"b", mezzoBordo}});
    x.vuoto("wp:wrapSquare", {{"wrapText", "bothSides"}});
    x.vuoto("wp:docPr", {{"id", "1"}, {"name", im.nome}});
    x.apri("wp:cNvGraphicFramePr");
    x.vuoto("a:graphicFrameLocks", {{"noChangeAspect", im.proporzioniBloccate ? "1" : "0"}});
    x.chiudi();
    x.apri("a:graphic");
    x.apri("a:graphicData").attributo("uri", kNsPic);
    x.apri("pic:pic");
    x.apri("pic:nvPicPr");
    x.vuoto("pic:cNvPr", {{"id", "0"}, {"name", im.nomeFile}});
    x.apri("pic:cNvPicPr");
    x.vuoto("a:picLocks", {{"noChangeAspect", im.proporzioniBloccate ? "1" : "0"}, {"noChangeArrowheads", "1"}});
    x.chiudi().chiudi();
    x.apri("pic:blipFill");
    x.vuoto("a:blip", {{"r:embed", kRelImmagine}});
    x.apri("a:stretch").vuoto("a:fillRect", {}).chiudi();
    x.chiudi();
    x.apri("pic:spPr");
    x.apri("a:xfrm").vuoto("a:off", {{"x", "0"}, {"y", "0"}}).vuoto("a:ext", {{"cx", cx}, {"cy", cy}}).chiudi();
    x.apri("a:prstGeom").attributo("prst", "rect").vuoto("a:avLst", {}).chiudi();
    x.vuoto("a:noFill", {});
    x.apri("a:ln").attributo("w", im.bordo).attributo("cmpd", "sng");
    x.apri("a:solidFill").vuoto("a:srgbClr", {{"val", "000000"}}).chiudi();
    x.vuoto("a:prstDash", {{"val", "solid"}});
    x.chiudi();                                                        // a:ln
    x.chiudi().chiudi().chiudi().chiudi().chiudi().chiudi().chiudi();  // spPr pic graphicData graphic anchor drawing r
}

void paragrafo(ScrittoreXml& x, const Paragrafo& p, const Immagine* ancorata = nullptr) {
    x.apri("w:p").apri("w:pPr");
    x.vuoto("w:pStyle", {{"w:val", p.stile}});
    if (p.conSuccessivo) x.vuoto("w:keepNext", {});
    if (p.allineamento) x.vuoto("w:jc", {{"w:val", allineamento(*p.allineamento)}});
    proprietaCarattere(x, p.marca);
    x.chiudi();
    if (ancorata != nullptr) immagine(x, *ancorata);
    for (const Segmento& s : p.segmenti) segmento(x, s);
    x.chiudi();
}

void tabella(ScrittoreXml& x, const Tabella& t) {
    long long totale = 0;
    for (int l : t.larghezze) totale += l;
    x.apri("w:tbl").apri("w:tblPr");
    x.vuoto("w:tblW", {{"w:w", n(totale)}, {"w:type", "dxa"}});
    x.apri("w:tblBorders");
    for (const char* lato : {"w:top", "w:left", "w:bottom", "w:right", "w:insideH", "w:insideV"})
        x.vuoto(lato, {{"w:val", "single"}, {"w:sz", "4"}, {"w:space", "0"}, {"w:color", "000000"}});
    x.chiudi();
    // The widths as given, not fitted to the content.
    x.vuoto("w:tblLayout", {{"w:type", "fixed"}});
    x.apri("w:tblCellMar");
    x.vuoto("w:left", {{"w:w", n(t.margineCella)}, {"w:type", "dxa"}});
    x.vuoto("w:right", {{"w:w", n(t.margineCella)}, {"w:type", "dxa"}});
    x.chiudi();
    x.vuoto("w:tblLook", {{"w:val", "0000"}});
    x.chiudi();
    x.apri("w:tblGrid");
    for (int l : t.larghezze) x.vuoto("w:gridCol", {{"w:w", n(l)}});
    x.chiudi();
    for (const auto& riga : t.righe) {
        x.apri("w:tr").apri("w:trPr");
        x.vuoto("w:cantSplit", {});
        if (&riga == &t.righe.front()) x.vuoto("w:tblHeader", {});
        x.chiudi();
        for (size_t c = 0; c < riga.size(); ++c) {
            x.apri("w:tc").apri("w:tcPr");
            x.vuoto("w:tcW", {{"w:w", n(c < t.larghezze.size() ? t.larghezze[c] : 0)}, {"w:type", "dxa"}});
            x.chiudi();
            paragrafo(x, riga[c]);
            x.chiudi();
        }
        x.chiudi();
    }
    x.chiudi();
}

std::string documento(const Documento& d) {
    ScrittoreXml x;
    x.apri("w:document")
        .attributo("xmlns:w", kNsW)
        .attributo("xmlns:r", kNsR)
        .attributo("xmlns:wp", kNsWp)
        .attributo("xmlns:a", kNsA)
        .attributo("xmlns:pic", kNsPic);
    x.apri("w:body");
    const Immagine* daAncorare = d.immagine ? &*d.immagine : nullptr;
    for (const Blocco& b : d.blocchi) {
        if (const auto* p = std::get_if<Paragrafo>(&b)) {
            paragrafo(x, *p, daAncorare);
            daAncorare = nullptr;
        } else {
            tabella(x, std::get<Tabella>(b));
        }
    }
    // A document ends with a paragraph, also after a table.
    if (d.blocchi.empty() || std::holds_alternative<Tabella>(d.blocchi.back())) x.apri("w:p").chiudi();
    const Pagina& p = d.pagina;
    x.apri("w:sectPr");
    if (d.piePagina) x.vuoto("w:footerReference", {{"w:type", "default"}, {"r:id", kRelPiePagina}});
    x.vuoto("w:type", {{"w:val", "nextPage"}});
    x.vuoto("w:pgSz", {{"w:w", n(p.larghezza)}, {"w:h", n(p.altezza)}, {"w:orient", "portrait"}});
    x.vuoto("w:pgMar", {{"w:top", n(p.margineSopra)},
                        {"w:right", n(p.margineDestro)},
                        {"w:bottom", n(p.margineSotto)},
                        {"w:left", n(p.margineSinistro)},
                        {"w:header", n(p.intestazione)},
                        {"w:footer", n(p.piePagina)},
                        {"w:gutter", n(p.rilegatura)}});
    x.vuoto("w:vAlign", {{"w:val", "top"}});
    return x.risultato();
}

std::string piePagina(const Paragrafo& p) {
    ScrittoreXml x;
    x.apri("w:ftr").attributo("xmlns:w", kNsW);
    paragrafo(x, p);
    return x.risultato();
}

std::string stili(const Documento& d) {
    ScrittoreXml x;
    x.apri("w:styles").attributo("xmlns:w", kNsW);
    x.apri("w:docDefaults").apri("w:rPrDefault").apri("w:rPr");
    x.vuoto("w:lang", {{"w:val", d.lingua}, {"w:eastAsia", d.lingua}, {"w:bidi", d.lingua}});
    x.chiudi().chiudi().chiudi();
    x.apri("w:style").attributo("w:type", "paragraph").attributo("w:default", "1").attributo("w:styleId", "Normale");
    x.vuoto("w:name", {{"w:val", "Normal"}});
    x.vuoto("w:qFormat", {});
    x.chiudi();
    for (const StileParagrafo& s : d.stili) {
        x.apri("w:style").attributo("w:type", "paragraph").attributo("w:customStyle", "1").attributo("w:styleId", s.id);
        x.vuoto("w:name", {{"w:val", s.nome}});
        x.vuoto("w:basedOn", {{"w:val", "Normale"}});
        x.vuoto("w:qFormat", {});
        x.apri("w:pPr");
        interruttore(x, "w:keepNext", s.conSuccessivo);
        interruttore(x, "w:keepLines", s.righeInsieme);
        interruttore(x, "w:pageBreakBefore", s.interruzionePrima);
        interruttore(x, "w:widowControl", s.controlloRighe);
        interruttore(x, "w:suppressLineNumbers", s.senzaNumeriRiga);
        interruttore(x, "w:suppressAutoHyphens", !s.sillabazione);
        x.vuoto("w:spacing", {{"w:before", n(s.spazioPrima)},
                              {"w:after", n(s.spazioDopo)},
                              {"w:line", n(s.interlinea)},
                              {"w:lineRule", "auto"}});
        x.vuoto("w:ind", {{"w:left", n(s.rientroSinistro)},
                          {"w:right", n(s.rientroDestro)},
                          {"w:firstLine", n(s.rientroPrimaRiga)}});
        x.vuoto("w:jc", {{"w:val", allineamento(s.allineamento)}});
        // Levels 1-9 are 0-8 in the file; 9 is body text.
        x.vuoto("w:outlineLvl", {{"w:val", n(s.livelloStruttura ? *s.livelloStruttura - 1 : 9)}});
        x.chiudi();
        x.chiudi();
    }
    return x.risultato();
}

std::string tipiContenuto(const Documento& d) {
    ScrittoreXml x;
    x.apri("Types").attributo("xmlns", "http://schemas.openxmlformats.org/package/2006/content-types");
    x.vuoto("Default",
            {{"Extension", "rels"}, {"ContentType", "application/vnd.openxmlformats-package.relationships+xml"}});
    x.vuoto("Default", {{"Extension", "xml"}, {"ContentType", "application/xml"}});
    if (d.immagine) {
        // The picture's kind follows its name in the package: PNG or JPEG.
        const std::string& nome = d.immagine->nomeFile;
        const std::string estensione = nome.substr(nome.rfind('.') + 1);
        x.vuoto("Default",
                {{"Extension", estensione}, {"ContentType", estensione == "png" ? "image/png" : "image/jpeg"}});
    }
    x.vuoto("Override",
            {{"PartName", "/word/document.xml"},
             {"ContentType", "application/vnd.openxmlformats-officedocument.wordprocessingml.document.main+xml"}});
    x.vuoto("Override", {{"PartName", "/word/styles.xml"},
                         {"ContentType", "application/vnd.openxmlformats-officedocument.wordprocessingml.styles+xml"}});
    if (d.piePagina)
        x.vuoto("Override",
                {{"PartName", "/word/footer1.xml"},
                 {"ContentType", "application/vnd.openxmlformats-officedocument.wordprocessingml.footer+xml"}});
    return x.risultato();
}

std::string relazioniPacchetto() {
    ScrittoreXml x;
    x.apri("Relationships").attributo("xmlns", kNsRel);
    x.vuoto("Relationship",
            {{"Id", "rIdDocumento"},
             {"Type", "http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument"},
             {"Target", "word/document.xml"}});
    return x.risultato();
}

std::string relazioniDocumento(const Documento& d) {
    ScrittoreXml x;
    x.apri("Relationships").attributo("xmlns", kNsRel);
    x.vuoto("Relationship", {{"Id", kRelStili},
                             {"Type", "http://schemas.openxmlformats.org/officeDocument/2006/relationships/styles"},
                             {"Target", "styles.xml"}});
    if (d.immagine)
        x.vuoto("Relationship", {{"Id", kRelImmagine},
                                 {"Type", "http://schemas.openxmlformats.org/officeDocument/2006/relationships/image"},
                                 {"Target", "media/" + d.immagine->nomeFile}});
    if (d.piePagina)
        x.vuoto("Relationship", {{"Id", kRelPiePagina},
                                 {"Type", "http://schemas.openxmlformats.org/officeDocument/2006/relationships/footer"},
                                 {"Target", "footer1.xml"}});
    return x.risultato();
}

[[noreturn]] void fallisci(zip_error_t* e) {
    std::string motivo = "impossibile comporre il documento (";
    motivo += zip_error_strerror(e);
    motivo += ")";
    zip_error_fini(e);
    throw ErroreFile("", motivo);
}

struct LiberaSorgente {
    void operator()(zip_source_t* s) const { zip_source_free(s); }
};
struct ScartaArchivio {
    void operator()(zip_t* z) const { zip_discard(z); }
};

}  // namespace

std::string pacchettoDocx(const Documento& d) {
    std::vector<std::pair<std::string, std::string>> parti = {
        {"[Content_Types].xml", tipiContenuto(d)},
        {"_rels/.rels", relazioniPacchetto()},
        {"word/document.xml", documento(d)},
        {"word/styles.xml", stili(d)},
        {"word/_rels/document.xml.rels", relazioniDocumento(d)},
    };
    if (d.piePagina) parti.emplace_back("word/footer1.xml", piePagina(*d.piePagina));
    if (d.immagine)
        parti.emplace_back("word/media/" + d.immagine->nomeFile,
                           std::string(d.immagine->dati.begin(), d.immagine->dati.end()));

    // The archive is composed in memory; the caller decides how the file is created.
    zip_error_t errore;
    zip_error_init(&errore);
    std::unique_ptr<zip_source_t, LiberaSorgente> memoria(zip_source_buffer_create(nullptr, 0, 0, &errore));
    if (!memoria) fallisci(&errore);
    std::unique_ptr<zip_t, ScartaArchivio> archivio(zip_open_from_source(memoria.get(), ZIP_TRUNCATE, &errore));
    if (!archivio) fallisci(&errore);
    zip_source_keep(memoria.get());  // it outlives the archive, which holds a reference
    for (const auto& [nome, dati] : parti) {
        zip_source_t* parte = zip_source_buffer(archivio.get(), dati.data(), dati.size(), 0);
        const zip_int64_t i = parte ? zip_file_add(archivio.get(), nome.c_str(), parte, ZIP_FL_ENC_UTF_8) : -1;
        if (i < 0) {
            if (parte) zip_source_free(parte);
            zip_error_set(&errore, zip_error_code_zip(zip_get_error(archivio.get())), 0);
            fallisci(&errore);
        }
        // Pictures are compressed already.
        const bool immagine = nome.starts_with("word/media/");
        zip_set_file_compression(archivio.get(), static_cast<zip_uint64_t>(i), immagine ? ZIP_CM_STORE : ZIP_CM_DEFLATE,
                                 0);
    }
    if (zip_close(archivio.get()) < 0) {
        zip_error_set(&errore, zip_error_code_zip(zip_get_error(archivio.get())), 0);
        fallisci(&errore);
    }
    archivio.release();  // closed

    zip_stat_t st;
    zip_stat_init(&st);
    if (zip_source_stat(memoria.get(), &st) < 0 || zip_source_open(memoria.get()) < 0) {
        zip_error_set(&errore, zip_error_code_zip(zip_source_error(memoria.get())), 0);
        fallisci(&errore);
    }
    std::string byte(static_cast<size_t>(st.size), '\0');
    const zip_int64_t letti = zip_source_read(memoria.get(), byte.data(), st.size);
    zip_source_close(memoria.get());
    if (letti < 0 || static_cast<zip_uint64_t>(letti) != st.size) {
        zip_error_set(&errore, ZIP_ER_READ, 0);
        fallisci(&errore);
    }
    zip_error_fini(&errore);
    return byte;
}

}  // namespace depuris
