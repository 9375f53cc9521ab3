#include "report/Pdf.h"

#include <cairo-pdf.h>
#include <pango/pangocairo.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <vector>

#include "report/Utf8.h"

namespace depuris {

namespace {

// The PDF's unit is the point; the model's are twips and EMU.
double punti(long long twip) { return static_cast<double>(twip) / 20.0; }
double puntiEmu(int64_t emu) { return static_cast<double>(emu) / 12700.0; }
double daPango(int u) { return static_cast<double>(u) / PANGO_SCALE; }
int aPango(double pt) { return static_cast<int>(std::lround(pt * PANGO_SCALE)); }

// A single border line, as the Word package draws it (4 eighths of a point).
constexpr double kBordo = 0.5;
// Default tab stops every 1.27 cm (720 twips), as a word processor puts them.
constexpr double kTabulazione = 36.0;
// Room for rounding when a line is set against the foot of the page.
constexpr double kTolleranza = 0.01;

struct LiberaOggetto {
    void operator()(void* o) const { g_object_unref(o); }
};
struct LiberaSuperficie {
    void operator()(cairo_surface_t* s) const { cairo_surface_destroy(s); }
};
struct LiberaCairo {
    void operator()(cairo_t* c) const { cairo_destroy(c); }
};
struct LiberaDescrizione {
    void operator()(PangoFontDescription* d) const { pango_font_description_free(d); }
};
using Layout = std::unique_ptr<PangoLayout, LiberaOggetto>;
using Descrizione = std::unique_ptr<PangoFontDescription, LiberaDescrizione>;
using Superficie = std::unique_ptr<cairo_surface_t, LiberaSuperficie>;

[[noreturn]] void fallisci(cairo_status_t stato) {
    throw std::runtime_error(std::string("impossibile comporre il PDF (") + cairo_status_to_string(stato) + ")");
}

// The text a run prints: the report's characters, a line break within the
// paragraph as U+2028 (which, unlike a paragraph separator, starts no new
// first-line indent), a field as its number.
void aggiungiTesto(std::string& testo, const Segmento& s, int pagina, int pagine) {
    if (s.campo != CampoPagina::nessuno) {
        testo += std::to_string(s.campo == CampoPagina::pagina ? pagina : pagine);
        return;
    }
    perOgniCarattere(s.testo, [&testo](uint32_t cp, std::string_view byte) {
        if (cp == '\n')
            testo += "\xE2\x80\xA8";
        else if (cp != '\r')
            testo.append(byte);
    });
}

// A line of text laid out, relative to the top left of its paragraph.
struct Riga {
    PangoLayoutLine* linea;  // owned by its layout
    double x;                // of the line's origin
    double ascesa;           // from the top of the line to its baseline
    double passo;            // from the top of the line to the top of the next
};

// A paragraph laid out in a given width: its lines and what its style asks
// of the page.
struct Misura {
    std::vector<Riga> righe;
    double limite = 0;  // of its lines' right end, from the left of its box
    double prima = 0, dopo = 0;
    bool conSuccessivo = false, righeInsieme = false, controlloRighe = false, interruzionePrima = false;
    double altezzaRighe() const {
        double h = 0;
        for (const Riga& r : righe) h += r.passo;
        return h;
    }
};

struct Testo {
    PangoLayoutLine* linea;
    double x, y;  // of the baseline's start
};
struct Tratto {
    double x1, y1, x2, y2;
};
struct PaginaComposta {
    std::vector<Testo> testi;
    std::vector<Tratto> tratti;
};

// What the picture takes of the page, with the room the text leaves around
// it, in points from the page's top left.
struct Ingombro {
    double sinistra, cima, fondo;
};

// The document laid out on its pages, then drawn.
class Composizione {
public:
    Composizione(const Documento& d, PangoContext* contesto) : d_(d), contesto_(contesto) {
        const Pagina& p = d.pagina;
        larghezzaPagina_ = punti(p.larghezza);
        altezzaPagina_ = punti(p.altezza);
        sinistra_ = punti(p.margineSinistro + p.rilegatura);
        colonna_ = std::max(1.0, larghezzaPagina_ - sinistra_ - punti(p.margineDestro));
        cima_ = punti(p.margineSopra);
        fondo_ = std::max(cima_ + 1.0, altezzaPagina_ - punti(p.margineSotto));
        for (const StileParagrafo& s : d.stili) stili_.emplace(s.id, &s);
        if (d.immagine) {
            // The picture's frame line reaches half its width outside it.
            const Immagine& im = *d.immagine;
            const double mezzoBordo = puntiEmu(im.bordo) / 2;
            const double x = sinistra_ + puntiEmu(im.daColonna), y = cima_ + puntiEmu(im.daMargine);
            ingombro_ =
                Ingombro{x - puntiEmu(im.distanzaSinistra) - mezzoBordo, y - puntiEmu(im.distanzaSopra) - mezzoBordo,
                         y + puntiEmu(im.altezza) + puntiEmu(im.distanzaSotto) + mezzoBordo};
        }
    }

    double larghezzaPagina() const { return larghezzaPagina_; }
    double altezzaPagina() const { return altezzaPagina_; }

    void componi() {
        nuovaPagina();
        const auto& blocchi = d_.blocchi;
        misure_.assign(blocchi.size(), std::nullopt);
        righe_.assign(blocchi.size(), {});
        for (size_t i = 0; i < blocchi.size(); ++i) {
            if (std::holds_alternative<Paragrafo>(blocchi[i])) {
                if (!inCima_) tieniConIlSeguente(i);
                posaParagrafo(i);
            } else {
                posaTabella(i);
            }
        }
    }

    void disegna(cairo_t* cr) {
        const int pagine = static_cast<int>(pagine_.size());
        for (int n = 0; n < pagine; ++n) {
            if (n == 0 && d_.immagine) disegnaImmagine(cr, *d_.immagine);
            cairo_set_source_rgb(cr, 0, 0, 0);
            PaginaComposta& pagina = pagine_[static_cast<size_t>(n)];
            if (d_.piePagina) posaPiePagina(*d_.piePagina, pagina, n + 1, pagine);
            for (const Testo& t : pagina.testi) {
                cairo_move_to(cr, t.x, t.y);
                pango_cairo_show_layout_line(cr, t.linea);
            }
            if (!pagina.tratti.empty()) {
                cairo_set_line_width(cr, kBordo);
                cairo_set_line_cap(cr, CAIRO_LINE_CAP_SQUARE);
                for (const Tratto& t : pagina.tratti) {
                    cairo_move_to(cr, t.x1, t.y1);
                    cairo_line_to(cr, t.x2, t.y2);
                }
                cairo_stroke(cr);
            }
            cairo_show_page(cr);
        }
    }

private:
    const StileParagrafo& stile(const std::string& id) const {
        static const StileParagrafo kNormale;
        const auto i = stili_.find(id);
        return i == stili_.end() ? kNormale : *i->second;
    }

    static Descrizione descrizione(const Carattere& c) {
        Descrizione f(pango_font_description_new());
        pango_font_description_set_family(f.get(), famigliaPdf(c.nome).c_str());
        // Half-points; at the context's 72 dpi a point is a unit of the page.
        pango_font_description_set_size(f.get(), c.mezziPunti * PANGO_SCALE / 2);
        pango_font_description_set_weight(f.get(), c.grassetto ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL);
        return f;
    }

    // The paragraph laid out in a box `larghezza` wide (the text column or a
    // cell), its lines ending before `limite` too (where the picture is).
    Misura misura(const Paragrafo& p, double larghezza, double limite, int pagina = 0, int pagine = 0) {
        const StileParagrafo& st = stile(p.stile);
        Misura m;
        m.limite = limite;
        m.prima = punti(st.spazioPrima);
        m.dopo = punti(st.spazioDopo);
        m.conSuccessivo = p.conSuccessivo || st.conSuccessivo;
        m.righeInsieme = st.righeInsieme;
        m.controlloRighe = st.controlloRighe;
        m.interruzionePrima = st.interruzionePrima;

        std::string testo;
        PangoAttrList* attributi = pango_attr_list_new();
        for (const Segmento& s : p.segmenti) {
            const size_t inizio = testo.size();
            aggiungiTesto(testo, s, pagina, pagine);
            if (testo.size() == inizio) continue;
            PangoAttribute* a = pango_attr_font_desc_new(descrizione(s.carattere).get());
            a->start_index = static_cast<guint>(inizio);
            a->end_index = static_cast<guint>(testo.size());
            pango_attr_list_insert(attributi, a);
        }
        // A word broken for want of room breaks without a hyphen, as a word
        // processor breaks it.
        pango_attr_list_insert(attributi, pango_attr_insert_hyphens_new(FALSE));
        PangoLayout* l = layout_.emplace_back(pango_layout_new(contesto_)).get();
        // The paragraph mark's font gives an empty paragraph, or an empty
        // last line, its height.
        pango_layout_set_font_description(l, descrizione(p.marca).get());
        pango_layout_set_text(l, testo.data(), static_cast<int>(testo.size()));

        // A negative first-line indent hangs: the first line starts left of the others.
        const double sinistro = punti(st.rientroSinistro), primaRiga = punti(st.rientroPrimaRiga);
        const double x = sinistro + std::min(0.0, primaRiga);
        const double destra = std::min(larghezza - punti(st.rientroDestro), limite);
        pango_layout_set_width(l, aPango(std::max(1.0, destra - x)));
        pango_layout_set_indent(l, aPango(primaRiga));
        pango_layout_set_wrap(l, PANGO_WRAP_WORD_CHAR);
        const Allineamento a = p.allineamento.value_or(st.allineamento);
        pango_layout_set_alignment(l, a == Allineamento::centro   ? PANGO_ALIGN_CENTER
                                      : a == Allineamento::destra ? PANGO_ALIGN_RIGHT
                                                                  : PANGO_ALIGN_LEFT);
        PangoTabArray* tab = pango_tab_array_new_with_positions(1, FALSE, PANGO_TAB_LEFT, aPango(kTabulazione));
        pango_layout_set_tabs(l, tab);
        pango_tab_array_free(tab);

        // Lines break at blanks only, as the column widths of the tables
        // count on and as a word processor breaks them (the Unicode rules
        // would also break "(m³/h)" after its slash); only a word longer
        // than a whole line is then broken where it must.
        PangoAttrList* conParole = pango_attr_list_copy(attributi);
        for (size_t i = 0; i < testo.size();) {
            const auto bianco = [&](size_t k) {
                return testo[k] == ' ' || testo[k] == '\t' || testo.compare(k, 3, "\xE2\x80\xA8") == 0;
            };
            if (bianco(i)) {
                ++i;
                continue;
            }
            const size_t inizio = i;
            while (i < testo.size() && !bianco(i)) ++i;
            PangoAttribute* a = pango_attr_allow_breaks_new(FALSE);
            a->start_index = static_cast<guint>(inizio);
            a->end_index = static_cast<guint>(i);
            pango_attr_list_insert(conParole, a);
        }
        pango_layout_set_attributes(l, conParole);
        pango_attr_list_unref(conParole);
        if (rigaTroppoLunga(l)) pango_layout_set_attributes(l, attributi);
        pango_attr_list_unref(attributi);
        scatoleVuote(l);

        // Line spacing in 240ths of the font's own: the extra goes below the text.
        const double interlinea = st.interlinea / 240.0;
        PangoLayoutIter* it = pango_layout_get_iter(l);
        do {
            PangoRectangle logico, proprio;
            pango_layout_iter_get_line_extents(it, nullptr, &logico);
            PangoLayoutLine* linea = pango_layout_iter_get_line_readonly(it);
            pango_layout_line_get_extents(linea, nullptr, &proprio);
            m.righe.push_back({linea, x + daPango(logico.x - proprio.x),
                               daPango(pango_layout_iter_get_baseline(it) - logico.y),
                               daPango(logico.height) * interlinea});
        } while (pango_layout_iter_next_line(it));
        pango_layout_iter_free(it);
        return m;
    }

    // A character that no font on the machine has is printed as the empty
    // box of the font in use, its place in the text kept, rather than as its
    // code in small hexadecimal digits, which a reader would take for text.
    static void scatoleVuote(PangoLayout* l) {
        for (GSList* r = pango_layout_get_lines_readonly(l); r != nullptr; r = r->next) {
            for (GSList* g = static_cast<PangoLayoutLine*>(r->data)->runs; g != nullptr; g = g->next) {
                auto* parte = static_cast<PangoGlyphItem*>(g->data);
                if (parte->item->analysis.font == nullptr) continue;
                for (int i = 0; i < parte->glyphs->num_glyphs; ++i) {
                    PangoGlyph& glifo = parte->glyphs->glyphs[i].glyph;
                    if ((glifo & PANGO_GLYPH_UNKNOWN_FLAG) != 0 && glifo != PANGO_GLYPH_INVALID_INPUT) glifo = 0;
                }
            }
        }
    }

    // Whether a line reaches past the width (the blank where a line breaks
    // takes no room at its end).
    static bool rigaTroppoLunga(PangoLayout* l) {
        const int larghezza = pango_layout_get_width(l);
        for (GSList* r = pango_layout_get_lines_readonly(l); r != nullptr; r = r->next) {
            PangoRectangle logico;
            pango_layout_line_get_extents(static_cast<PangoLayoutLine*>(r->data), nullptr, &logico);
            if (logico.width > larghezza) return true;
        }
        return false;
    }

    // Where the lines of a paragraph of the text column end at the latest
    // when its first line's top is at `y`: the column's right edge, or the
    // picture's left one beside it.
    double limiteA(double y, double altezzaRiga) const {
        if (!ingombro_ || pagine_.size() != 1) return colonna_;
        const Ingombro& r = *ingombro_;
        if (y + altezzaRiga <= r.cima || y >= r.fondo) return colonna_;
        return std::clamp(r.sinistra - sinistra_, 1.0, colonna_);
    }

    void nuovaPagina() {
        pagine_.emplace_back();
        y_ = cima_;
        inCima_ = true;
    }

    // Spacing above a paragraph: none at the top of a page after the first.
    double spazioPrima(const Misura& m) const { return inCima_ && pagine_.size() > 1 ? 0.0 : m.prima; }

    void posaRighe(const Misura& m, size_t da, size_t a, double xCasella) {
        for (size_t k = da; k < a; ++k) {
            const Riga& r = m.righe[k];
            pagine_.back().testi.push_back({r.linea, xCasella + r.x, y_ + r.ascesa});
            y_ += r.passo;
        }
        if (a > da) inCima_ = false;
    }

    // Block `i`, a paragraph, laid out at the column's full width: once,
    // for the look ahead of the paragraphs kept with it and its placing.
    const Misura& misuraColonna(size_t i) {
        if (!misure_[i]) misure_[i] = misura(std::get<Paragrafo>(d_.blocchi[i]), colonna_, colonna_);
        return *misure_[i];
    }

    void posaParagrafo(size_t i) {
        const Misura& piena = misuraColonna(i);
        if (piena.interruzionePrima && !inCima_) nuovaPagina();
        y_ += spazioPrima(piena);
        // Beside the picture the lines are shorter; a paragraph that would
        // then need more lines (a title longer than the room beside the
        // logo) starts below the picture instead, at the column's width.
        std::optional<Misura> accanto;
        const double limite = limiteA(y_, piena.righe.front().passo);
        if (limite != piena.limite) {
            accanto = misura(std::get<Paragrafo>(d_.blocchi[i]), colonna_, limite);
            if (accanto->righe.size() > piena.righe.size()) {
                y_ = std::max(y_, ingombro_->fondo);
                accanto.reset();
            }
        }
        const Misura& m = accanto ? *accanto : piena;
        const size_t n = m.righe.size();
        size_t posate = 0;
        while (posate < n) {
            size_t entrano = 0;
            for (double y = y_; posate + entrano < n && y + m.righe[posate + entrano].passo <= fondo_ + kTolleranza;)
                y += m.righe[posate + entrano++].passo;
            if (posate + entrano < n) {
                const size_t possibili = entrano;
                if (m.righeInsieme && posate == 0) entrano = 0;
                if (m.controlloRighe) {
                    // No last line alone at the top of the next page, no
                    // first line alone at the foot of this one.
                    if (n - posate - entrano == 1 && entrano > 0) --entrano;
                    if (posate == 0 && entrano == 1) entrano = 0;
                }
                // On a page of its own the paragraph breaks where it must.
                if (entrano == 0 && inCima_) entrano = std::max<size_t>(1, possibili);
            }
            posaRighe(m, posate, posate + entrano, sinistra_);
            posate += entrano;
            if (posate < n) nuovaPagina();
        }
        y_ += m.dopo;
    }

    // A paragraph kept with the next one goes to a new page when it would
    // not share this one with the start of what follows it (the first line
    // of a paragraph, the heading and first row of a table); a chain of them
    // goes as a whole. Not when the chain alone is taller than a page.
    void tieniConIlSeguente(size_t i) {
        const auto& blocchi = d_.blocchi;
        // Most paragraphs are not kept with the next: their style tells, without laying them out.
        const auto& primo = std::get<Paragrafo>(blocchi[i]);
        if (!primo.conSuccessivo && !stile(primo.stile).conSuccessivo) return;
        double necessario = 0;
        for (size_t j = i; j < blocchi.size(); ++j) {
            if (std::holds_alternative<Paragrafo>(blocchi[j])) {
                const Misura& m = misuraColonna(j);
                if (m.conSuccessivo && j + 1 < blocchi.size()) {
                    necessario += m.prima + m.altezzaRighe() + m.dopo;
                    continue;
                }
                necessario += m.prima + m.righe.front().passo;
            } else {
                const auto& righe = misuraRighe(j, 2);
                for (size_t r = 0; r < righe.size() && r < 2; ++r) necessario += righe[r].altezza;
            }
            break;
        }
        if (y_ + necessario > fondo_ + kTolleranza && necessario <= fondo_ - cima_) nuovaPagina();
    }

    struct RigaTabella {
        std::vector<Misura> celle;
        double altezza = 0;
    };

    // At least the first `quante` rows of block `i`, a table, each cell laid
    // out in its column; the rows measured for the look ahead are kept for
    // its placing.
    const std::vector<RigaTabella>& misuraRighe(size_t i, size_t quante) {
        const Tabella& t = std::get<Tabella>(d_.blocchi[i]);
        std::vector<RigaTabella>& righe = righe_[i];
        const double margine = punti(t.margineCella);
        for (size_t r = righe.size(); r < t.righe.size() && r < quante; ++r) {
            RigaTabella& riga = righe.emplace_back();
            for (size_t c = 0; c < t.righe[r].size() && c < t.larghezze.size(); ++c) {
                const double larghezza = std::max(1.0, punti(t.larghezze[c]) - 2 * margine);
                Misura m = misura(t.righe[r][c], larghezza, larghezza);
                // The border line above the cell's text takes its width of
                // the row, as the word processor lays it out.
                riga.altezza = std::max(riga.altezza, kBordo + m.prima + m.altezzaRighe() + m.dopo);
                riga.celle.push_back(std::move(m));
            }
        }
        return righe;
    }

    // A row at the cursor, with its cells' borders.
    void posaRiga(const Tabella& t, const RigaTabella& riga) {
        const double margine = punti(t.margineCella);
        // The cells' text lines up with the text column; the borders stand out by the cell margin.
        double x = sinistra_ - margine;
        const double cima = y_;
        PaginaComposta& pagina = pagine_.back();
        for (size_t c = 0; c < riga.celle.size(); ++c) {
            const Misura& m = riga.celle[c];
            y_ = cima + kBordo + m.prima;
            posaRighe(m, 0, m.righe.size(), x + margine);
            pagina.tratti.push_back({x, cima, x, cima + riga.altezza});
            x += punti(t.larghezze[c]);
        }
        pagina.tratti.push_back({x, cima, x, cima + riga.altezza});
        const double inizio = sinistra_ - margine;
        pagina.tratti.push_back({inizio, cima, x, cima});
        pagina.tratti.push_back({inizio, cima + riga.altezza, x, cima + riga.altezza});
        y_ = cima + riga.altezza;
        inCima_ = false;
    }

    // Rows are never split; the first row heads the table again on every
    // page it reaches, and it starts no page alone.
    void posaTabella(size_t i) {
        const Tabella& t = std::get<Tabella>(d_.blocchi[i]);
        if (t.righe.empty() || t.larghezze.empty()) return;
        const std::vector<RigaTabella>& righe = misuraRighe(i, t.righe.size());
        const double conPrima = righe[0].altezza + (righe.size() > 1 ? righe[1].altezza : 0);
        if (!inCima_ && y_ + conPrima > fondo_ + kTolleranza) nuovaPagina();
        posaRiga(t, righe[0]);
        bool soloTestata = true;
        for (size_t r = 1; r < righe.size(); ++r) {
            if (!soloTestata && y_ + righe[r].altezza > fondo_ + kTolleranza) {
                nuovaPagina();
                posaRiga(t, righe[0]);
            }
            posaRiga(t, righe[r]);
            soloTestata = false;
        }
    }

    // The footer's bottom at its distance from the foot of the page.
    void posaPiePagina(const Paragrafo& p, PaginaComposta& pagina, int numero, int pagine) {
        const Misura m = misura(p, colonna_, colonna_, numero, pagine);
        double y = altezzaPagina_ - punti(d_.pagina.piePagina) - m.dopo - m.altezzaRighe();
        for (const Riga& r : m.righe) {
            pagina.testi.push_back({r.linea, sinistra_ + r.x, y + r.ascesa});
            y += r.passo;
        }
    }

    void disegnaImmagine(cairo_t* cr, const Immagine& im) {
        Superficie s = superficieImmagine(im);
        if (!s) return;
        const double x = sinistra_ + puntiEmu(im.daColonna), y = cima_ + puntiEmu(im.daMargine);
        const double l = puntiEmu(im.larghezza), h = puntiEmu(im.altezza);
        cairo_save(cr);
        cairo_translate(cr, x, y);
        cairo_scale(cr, l / cairo_image_surface_get_width(s.get()), h / cairo_image_surface_get_height(s.get()));
        cairo_set_source_surface(cr, s.get(), 0, 0);
        cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
        cairo_paint(cr);
        cairo_restore(cr);
        if (im.bordo > 0) {
            cairo_set_source_rgb(cr, 0, 0, 0);
            cairo_set_line_width(cr, puntiEmu(im.bordo));
            cairo_rectangle(cr, x, y, l, h);
            cairo_stroke(cr);
        }
    }

    // A PNG decoded; a JPEG as a blank of its size that carries its bytes,
    // which the PDF then holds as they are. Nothing when they cannot be read.
    static Superficie superficieImmagine(const Immagine& im) {
        static constexpr unsigned char kFirmaPng[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
        const auto& dati = im.dati;
        Superficie s;
        if (dati.size() >= sizeof kFirmaPng && std::equal(std::begin(kFirmaPng), std::end(kFirmaPng), dati.begin())) {
            struct Lettura {
                const std::vector<unsigned char>& dati;
                size_t posizione = 0;
            } lettura{dati};
            s.reset(cairo_image_surface_create_from_png_stream(
                [](void* chiusura, unsigned char* dove, unsigned int quanti) {
                    auto& l = *static_cast<Lettura*>(chiusura);
                    if (l.dati.size() - l.posizione < quanti) return CAIRO_STATUS_READ_ERROR;
                    std::memcpy(dove, l.dati.data() + l.posizione, quanti);
                    l.posizione += quanti;
                    return CAIRO_STATUS_SUCCESS;
                },
                &lettura));
        } else if (im.pixelLarghezza > 0 && im.pixelAltezza > 0) {
            s.reset(cairo_image_surface_create(CAIRO_FORMAT_RGB24, im.pixelLarghezza, im.pixelAltezza));
            auto* copia = static_cast<unsigned char*>(std::malloc(dati.size()));
            if (copia == nullptr) return nullptr;
            std::memcpy(copia, dati.data(), dati.size());
            if (cairo_surface_set_mime_data(s.get(), CAIRO_MIME_TYPE_JPEG, copia, dati.size(), std::free, copia) !=
                CAIRO_STATUS_SUCCESS) {
                std::free(copia);
                return nullptr;
            }
        }
        if (!s || cairo_surface_status(s.get()) != CAIRO_STATUS_SUCCESS) return nullptr;
        return s;
    }

    const Documento& d_;
    PangoContext* contesto_;
    std::map<std::string, const StileParagrafo*> stili_;
    std::vector<Layout> layout_;  // every line placed belongs to one of these
    std::vector<std::optional<Misura>> misure_;    // of each paragraph, at the column's width
    std::vector<std::vector<RigaTabella>> righe_;  // of each table, the rows measured so far
    std::vector<PaginaComposta> pagine_;
    double larghezzaPagina_ = 0, altezzaPagina_ = 0;
    double sinistra_ = 0, colonna_ = 0, cima_ = 0, fondo_ = 0;  // the text column
    std::optional<Ingombro> ingombro_;                          // of the picture, on the first page
    double y_ = 0;                                              // where the next line goes
    bool inCima_ = true;                                        // nothing placed yet on the page
};

cairo_status_t scrivi(void* chiusura, const unsigned char* dati, unsigned int quanti) {
    try {
        static_cast<std::string*>(chiusura)->append(reinterpret_cast<const char*>(dati), quanti);
    } catch (...) {
        return CAIRO_STATUS_WRITE_ERROR;
    }
    return CAIRO_STATUS_SUCCESS;
}

}  // namespace

std::string famigliaPdf(const std::string& nome) {
    if (nome == "Courier New" || nome == "Courier") return "Liberation Mono";
    if (nome == "Times New Roman" || nome == "Times") return "Liberation Serif";
    return "Liberation Sans";
}

std::string documentoPdf(const Documento& d) {
    // Unhinted metrics at 72 units to the inch, glyph positions not rounded:
    // the layout in points is the layout a word processor makes.
    std::unique_ptr<PangoContext, LiberaOggetto> contesto(
        pango_font_map_create_context(pango_cairo_font_map_get_default()));
    pango_cairo_context_set_resolution(contesto.get(), 72);
    cairo_font_options_t* opzioni = cairo_font_options_create();
    cairo_font_options_set_hint_metrics(opzioni, CAIRO_HINT_METRICS_OFF);
    cairo_font_options_set_hint_style(opzioni, CAIRO_HINT_STYLE_NONE);
    pango_cairo_context_set_font_options(contesto.get(), opzioni);
    cairo_font_options_destroy(opzioni);
    pango_context_set_round_glyph_positions(contesto.get(), FALSE);
    pango_context_set_language(contesto.get(), pango_language_from_string(d.lingua.c_str()));

    Composizione c(d, contesto.get());
    c.componi();

    std::string pdf;
    Superficie superficie(cairo_pdf_surface_create_for_stream(scrivi, &pdf, c.larghezzaPagina(), c.altezzaPagina()));
    if (cairo_surface_status(superficie.get()) != CAIRO_STATUS_SUCCESS)
        fallisci(cairo_surface_status(superficie.get()));
    cairo_pdf_surface_set_metadata(superficie.get(), CAIRO_PDF_METADATA_CREATOR, "Depuris " DEPURIS_VERSIONE);
    {
        std::unique_ptr<cairo_t, LiberaCairo> cr(cairo_create(superficie.get()));
        c.disegna(cr.get());
        if (cairo_status(cr.get()) != CAIRO_STATUS_SUCCESS) fallisci(cairo_status(cr.get()));
    }
    cairo_surface_finish(superficie.get());
    if (cairo_surface_status(superficie.get()) != CAIRO_STATUS_SUCCESS)
        fallisci(cairo_surface_status(superficie.get()));
    return pdf;
}

}  // namespace depuris
