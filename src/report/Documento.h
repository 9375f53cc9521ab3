#pragma once

// A word-processor document, independent of any file format: page set-up,
// paragraph styles, paragraphs of formatted runs, tables and one floating
// picture. The report is built as this model and then written as a package.
//
// Units: font sizes in half-points; page size, margins, indents, spacing and
// column widths in twips (1/1440 inch); picture sizes and offsets in EMU
// (1/914400 inch, 360000 to the centimetre, 12700 to the point).

#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace depuris {

constexpr int twipDaCm(double cm) { return static_cast<int>(cm * 1440.0 / 2.54 + 0.5); }
constexpr int twipDaPunti(double pt) { return static_cast<int>(pt * 20.0 + 0.5); }
constexpr int64_t emuDaCm(double cm) { return static_cast<int64_t>(cm * 360000.0 + 0.5); }
constexpr int64_t emuDaPunti(double pt) { return static_cast<int64_t>(pt * 12700.0 + 0.5); }

struct Carattere {
    std::string nome;
    int mezziPunti = 24;
    bool grassetto = false;
    friend bool operator==(const Carattere&, const Carattere&) = default;
};

// What a run shows when it is a field: the number of the page it is on, or
// the number of pages of the document. Its text stands in for the number
// until a reader works it out.
enum class CampoPagina { nessuno, pagina, pagine };

// A run of text in one font. A '\n' in the text is a line break within the
// paragraph, a '\t' a tab.
struct Segmento {
    std::string testo;
    Carattere carattere;
    CampoPagina campo = CampoPagina::nessuno;
};

enum class Allineamento { sinistra, centro, destra };

struct StileParagrafo {
    std::string id;    // how paragraphs refer to it
    std::string nome;  // as the word processor lists it
    int rientroSinistro = 0, rientroDestro = 0, rientroPrimaRiga = 0;
    int spazioPrima = 0, spazioDopo = 0;
    int interlinea = 240;  // in 240ths of a line: 240 single, 360 one and a half
    Allineamento allineamento = Allineamento::sinistra;
    bool controlloRighe = true;  // widow and orphan control
    bool conSuccessivo = false;  // keep with next
    bool righeInsieme = false;   // keep lines together
    bool interruzionePrima = false;
    bool senzaNumeriRiga = false;
    bool sillabazione = true;
    std::optional<int> livelloStruttura;  // 1-9 for headings; none for body text
};

struct Paragrafo {
    std::string stile;                         // id of a style of the document
    std::optional<Allineamento> allineamento;  // overrides the style's
    std::vector<Segmento> segmenti;
    Carattere marca;             // font of the paragraph mark: the height of an empty paragraph
    bool conSuccessivo = false;  // kept on the page of the next paragraph or table
};

// A grid of cells, one paragraph each, with fixed column widths and a thin
// single border. The first row heads the table on every page it spans, and
// no row is split between pages.
struct Tabella {
    std::vector<int> larghezze;
    std::vector<std::vector<Paragrafo>> righe;
    int margineCella = 0;  // left and right, inside every cell
};

using Blocco = std::variant<Paragrafo, Tabella>;

// A picture floating over the text, anchored in the first paragraph.
struct Immagine {
    std::string nome;                          // name shown by the word processor
    std::string nomeFile;                      // name inside the package
    std::vector<unsigned char> dati;           // PNG or JPEG bytes
    int pixelLarghezza = 0, pixelAltezza = 0;  // of the picture in `dati`
    int64_t larghezza = 0, altezza = 0;
    int64_t daColonna = 0;  // horizontal offset from the left of the text column
    int64_t daMargine = 0;  // vertical offset from the top margin
    int64_t distanzaSopra = 0, distanzaSotto = 0, distanzaSinistra = 0, distanzaDestra = 0;  // text wraps around
    int64_t bordo = 0;  // width of the black frame line
    bool proporzioniBloccate = true;
};

struct Pagina {
    int larghezza = 0, altezza = 0;
    int margineSopra = 0, margineSotto = 0, margineSinistro = 0, margineDestro = 0;
    int rilegatura = 0;
    int intestazione = 0, piePagina = 0;  // distance of header and footer from the edge
};

struct Documento {
    Pagina pagina;
    std::vector<StileParagrafo> stili;
    std::vector<Blocco> blocchi;
    std::optional<Immagine> immagine;
    std::string lingua = "it-IT";
    std::optional<Paragrafo> piePagina;  // at the foot of every page
};

}  // namespace depuris
