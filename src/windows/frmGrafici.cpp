// Graph window: influent inputs and tank volumes as bars against full scales.

#include <memory>
#include <string>

#include "core/Aritmetica.h"
#include "recalculation/ProgDepuris.h"
#include "windows/Finestre.h"

namespace depuris {

namespace {

constexpr auto GRAF = IdFinestra::frmGrafici;
constexpr float kAltoColonna = 840;
constexpr float kAltezzaColonna = 3792;
constexpr float kLarghezzaBarra = 480;
constexpr float kAltezzaTaglio = 240;
// The client area, all of it drawn: 530 x 390 pixels of 15 twips.
constexpr float kLarghezzaFinestra = 7950;
constexpr float kAltezzaFinestra = 5850;

std::string nomeTaglio(std::string_view barra) { return "Taglio" + std::string(barra); }

struct ColonnaIngresso {
    const char* barra;
    const char* cursore;
    const char* sfondo;
    const char* scala;
    const char* casella;  // value box of the graph window
    const char* campoND;  // the design window's field it forwards to
    float sinistra;
};

const ColonnaIngresso kIngressi[] = {
    {"barraQ", "CursoreQ", "SfondoQ", "ScalaQ", "Text1", "Text1", 780},
    {"BarraSin", "CursoreSin", "SfondoSin", "ScalaIn", "Text2", "Text2", 2280},
    {"BarraTKNin", "CursoreTKNin", "SfondoTKNin", "ScalaIn", "Text3", "Text4", 2940},
    {"BarraNO3in", "CursoreNO3in", "SfondoNO3in", "ScalaIn", "Text4", "Text6", 3600},
};

const struct {
    const char* barra;
    const char* casella;
    const char* didascalia;
    float sinistra;
    Colore colore;
} kVolumi[] = {
    {"VoldBonomo", "Text5", "EPA", 5100, Colore::rgb(255, 255, 192)},
    {"VoldVisma", "Text6", "Vismara", 5760, Colore::rgb(255, 224, 192)},
    {"VolNBonomo", "Text8", "EPA", 6540, Colore::rgb(255, 255, 192)},
    {"VolnVisma", "Text9", "Vismara", 7200, Colore::rgb(255, 224, 192)},
};

// The three vertical axes: labels (right-aligned, left of their columns),
// unit caption beside the scale field above them.
const struct {
    const char* etichette;
    const char* unita;
    const char* testoUnita;
    float sinistra;
    float sinistraUnita;
} kAssi[] = {
    {"Label2", "UnitaQ", "m³/d", 60, 840},
    {"Label6", "UnitaIn", "mg/l", 1560, 2340},
    {"Label7", "UnitaVolumi", "m³", 4380, 5160},
};
constexpr float kLarghezzaEtichetta = 600;

// Bar height and top for a value against a full scale; the value is limited
// to [0, scale] for drawing only. A value above the scale shows the mark of a
// clipped bar over the bar's top.
void posizionaBarra(Controllo& barra, Controllo* cursore, double valore, float Y0, float H, double scala) {
    double v = valore;
    if (v > scala) v = scala;
    if (v < 0) v = 0;
    const float altezza = static_cast<float>((Num(v) * H / scala).v());
    const float alto = (Y0 + H) - altezza;
    barra.impostaAltezza(altezza);
    barra.impostaAlto(alto);
    if (cursore != nullptr) cursore->impostaAlto(alto);
    Controllo& taglio = barra.finestra()[nomeTaglio(barra.nome())];
    taglio.impostaAlto(Y0);
    taglio.impostaVisibile(valore > scala);
}

void dimensionaBarraVolume(Controllo& barra, double valore, double scala) {
    posizionaBarra(barra, nullptr, valore, kAltoColonna, kAltezzaColonna, scala);
}

// The hatched top that marks a bar clipped at its full scale, hidden until
// a value goes beyond it.
void segnoTaglio(Finestra& f, const Controllo& barra) {
    Controllo& taglio = f.aggiungi(nomeTaglio(barra.nome()), TipoControllo::forma);
    taglio.impostaSfondo(Colore::rgb(0, 0, 0));
    taglio.tratteggiato = true;
    taglio.impostaGeometria(barra.sinistra(), kAltoColonna, kLarghezzaBarra, kAltezzaTaglio);
    taglio.impostaVisibile(false);
}

// What a drag of an input column started from: the press that began it,
// the column pressed, and that column's value then. A drag moves the value
// by the pointer's movement from the press, so that grabbing a bar never
// makes it jump to the pointer (a clipped bar's top is not its value).
struct Presa {
    uint32_t pressione = 0;
    const char* colonna = nullptr;
    double valore = 0;
    float y = 0;
};

const char* assePerScala(std::string_view scala) {
    if (scala == "ScalaQ") return "Label2";
    if (scala == "ScalaIn") return "Label6";
    return "Label7";
}

void rietichetta(Stato& s, Finestra& f, const char* scala) {
    const double valore = s.cn(f[scala].testo());
    const std::string asse = assePerScala(scala);
    for (int i = 0; i < 10; ++i) {
        const double etichetta = (Num(valore) * (10 - i) / 10).v();
        f[asse + "(" + std::to_string(i) + ")"].impostaTesto(s.fmt(etichetta, "##0"));
    }
}

// The input value boxes show the texts of the design window's fields. A box
// passes its text on to its field, which then holds it already: nothing more
// happens.
void mostraIngressi(Stato& s, Finestra& f) {
    Finestra& nd = s.finestra(IdFinestra::frmProgND);
    for (const auto& c : kIngressi) f[c.casella].impostaTesto(nd[c.campoND].testo());
}

}  // namespace

void costruisci_frmGrafici(Stato& s, Finestra& f) {
    f.impostaDidascalia("Grafici");
    // The bars follow every completed design of the main scheme while shown.
    f.suRicalcoloCompletato = [&s](IdFinestra schema) {
        if (schema == IdFinestra::frmProgND) aggiornaGrafici(s);
    };
    f.impostaSfondo(colori::bianco);
    // The area the desktop draws the shapes and placed labels in.
    f.aggiungi("Grafico", TipoControllo::disegno).impostaGeometria(0, 0, kLarghezzaFinestra, kAltezzaFinestra);

    // A grid line at every tenth of the columns, thicker at top and bottom,
    // under the bars.
    for (int i = 0; i <= 10; ++i) {
        Controllo& riga = f.aggiungi("Griglia(" + std::to_string(i) + ")", TipoControllo::forma);
        const float spessore = (i == 0 || i == 10) ? 30.0F : 15.0F;
        riga.impostaSfondo(colori::argento);
        riga.impostaGeometria(720, kAltoColonna + kAltezzaColonna * static_cast<float>(i) / 10, 7080, spessore);
    }

    const Colore coloriIngressi[] = {Colore::rgb(0, 255, 255), Colore::rgb(192, 0, 0), Colore::rgb(0, 255, 0),
                                     Colore::rgb(0, 0, 255)};
    const char* didascalie[] = {"Portata", "BOD", "TKN", "NO3"};
    int k = 0;
    for (const auto& c : kIngressi) {
        // The column takes drags; a press anywhere on it grabs its cursor.
        Controllo& sfondo = f.aggiungi(c.sfondo, TipoControllo::forma);
        sfondo.impostaGeometria(c.sinistra, kAltoColonna, kLarghezzaBarra, kAltezzaColonna);
        sfondo.trasparente = true;
        sfondo.trascinabile = true;
        Controllo& barra = f.aggiungi(c.barra, TipoControllo::forma);
        barra.impostaSfondo(coloriIngressi[k]);
        barra.contorno = true;
        barra.impostaGeometria(c.sinistra, kAltoColonna + kAltezzaColonna, kLarghezzaBarra, 0);
        segnoTaglio(f, barra);
        Controllo& cursore = f.aggiungi(c.cursore, TipoControllo::forma);
        cursore.impostaSfondo(Colore::rgb(0, 0, 0));
        cursore.trascinabile = true;
        cursore.impostaGeometria(c.sinistra, kAltoColonna + kAltezzaColonna, kLarghezzaBarra, 48);
        Controllo& casella = campoNumerico(f, c.casella, didascalie[k]);
        casella.impostaBloccato(true);
        ++k;
    }
    for (const auto& vol : kVolumi) {
        Controllo& barra = f.aggiungi(vol.barra, TipoControllo::forma);
        barra.impostaSfondo(vol.colore);
        barra.contorno = true;
        barra.impostaGeometria(vol.sinistra, kAltoColonna + kAltezzaColonna, kLarghezzaBarra, 0);
        segnoTaglio(f, barra);
        campoNumerico(f, vol.casella, vol.didascalia).impostaBloccato(true);
    }
    etichetta(f, "LabelDenitrificazione", "Denitrificazione").impostaGeometria(5100, 585, 1440, 240);
    etichetta(f, "LabelNitrificazione", "Nitrificazione").impostaGeometria(6540, 585, 1410, 240);

    // Ten labels from the top down, relabelled with the scale, and a fixed
    // "0" at the baseline, each centred on its grid line.
    for (const auto& asse : kAssi) {
        for (int i = 0; i <= 10; ++i) {
            const std::string nome = std::string(asse.etichette) + "(" + std::to_string(i) + ")";
            Controllo& l = etichetta(f, nome, i == 10 ? "0" : "");
            l.allineatoDestra = true;
            l.impostaGeometria(asse.sinistra, kAltoColonna + kAltezzaColonna * static_cast<float>(i) / 10 - 120,
                               kLarghezzaEtichetta, 240);
        }
        etichetta(f, asse.unita, asse.testoUnita).impostaGeometria(asse.sinistraUnita, 300, 510, 240);
    }
    etichetta(f, "LabelScala", "Valore di fondo scala:");
    for (const char* scala : {"ScalaQ", "ScalaIn", "ScalaVolumi"}) {
        campoNumerico(f, scala, "Valore di fondo scala:").suCambio = [&s, &f, scala] {
            if (f[scala].testo().empty() || !s.numerico(f[scala].testo())) return;
            silenzioso([&] {
                rietichetta(s, f, scala);
                ricalcolaND(s);
            });
        };
    }
    etichetta(f, "Label1", "Spostare in alto o in basso le barre indicatrici dei valori in ingresso per modificarli");

    auto presa = std::make_shared<Presa>();
    for (const auto& c : kIngressi) {
        const char* casella = c.casella;
        const char* campoND = c.campoND;
        f[casella].suCambio = [&s, &f, casella, campoND] {
            if (!s.numerico(f[casella].testo())) return;
            s.scrivi(IdFinestra::frmProgND, campoND, f[casella].testo());
        };
        // Dragging over the column pressed moves its value by the pointer's
        // movement since the press: the full scale per column height.
        const char* scala = c.scala;
        const char* colonna = c.sfondo;
        f[colonna].suTrascinamento = [&s, &f, casella, scala, colonna, presa](float y) {
            const Controllo& sfondo = f[colonna];
            if (f.pressioni() != presa->pressione) {
                // A new press: the column it happened on takes it.
                const float x = f.xPressione();
                if (x < sfondo.sinistra() || x >= sfondo.sinistra() + sfondo.larghezza()) return;
                if (!s.numerico(f[casella].testo())) return;
                *presa = {f.pressioni(), colonna, s.cn(f[casella].testo()), f.yPressione() - sfondo.alto()};
            }
            if (presa->colonna != colonna) return;
            silenzioso([&] {
                const double S = s.cn(f[scala].testo());
                const double valore = (Num(presa->valore) + (Num(presa->y) - y) * S / kAltezzaColonna).v();
                f[casella].impostaTesto(s.fmt(valore, "##0.0"));
            });
        };
    }
    // Any drag over the window's own background ends the drag of every cursor.
    f.suTrascinamentoSfondo = [&f] { f.fineTrascinamento(); };
}

void apriGrafici(Stato& s) {
    Finestra& f = s.mostra(GRAF);
    {
        BandieraAlzata blocco(s.bloccaCalcolo);
        f["ScalaQ"].impostaTesto("1000");
        f["ScalaIn"].impostaTesto("1000");
    }
    // This change recalculates the design, which refreshes the chart.
    f["ScalaVolumi"].impostaTesto("1000");
    mostraIngressi(s, f);
    // A scale already at 1000 raises no change and so no recalculation: the
    // bars are redrawn anyway, so that they agree with the axes just reset.
    silenzioso([&] { aggiornaGrafici(s); });
}

void aggiornaGrafici(Stato& s) {
    Finestra* pf = s.seCaricata(GRAF);
    if (pf == nullptr || !pf->visibile()) return;
    Finestra& f = *pf;
    const auto& v = s.v;
    mostraIngressi(s, f);
    const double valori[] = {(Num(24) * v.Qmg).v(), v.BODin, v.TKNin, v.NO3in};
    int k = 0;
    for (const auto& c : kIngressi) {
        const Controllo& sfondo = f[c.sfondo];
        posizionaBarra(f[c.barra], &f[c.cursore], valori[k++], sfondo.alto(), sfondo.altezza(),
                       s.cn(f[c.scala].testo()));
    }
    const double scala = s.cn(f["ScalaVolumi"].testo());
    f["Text5"].impostaTesto(s.fmt(v.Vd, "##0.0"));
    f["Text6"].impostaTesto(s.fmt(v.VD, "##0.0"));
    dimensionaBarraVolume(f["VoldBonomo"], v.Vd, scala);
    dimensionaBarraVolume(f["VoldVisma"], v.VD, scala);
    f["Text8"].impostaTesto(s.fmt(v.Vn, "##0.0"));
    f["Text9"].impostaTesto(s.fmt(v.VnVis, "##0.0"));
    dimensionaBarraVolume(f["VolNBonomo"], v.Vn, scala);
    dimensionaBarraVolume(f["VolnVisma"], v.VnVis, scala);
}

}  // namespace depuris
