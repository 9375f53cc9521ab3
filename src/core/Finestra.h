#pragma once

// The headless window model. A window is a set of named controls; a control has
// its text, colours, bold, visible, locked, checked, enabled and geometry, and
// raises its events synchronously, nested inside the event that caused them,
// as the desktop toolkit does. Every property change is reported to the
// observer of the state, so a desktop binding can mirror it.

#include <cstdint>
#include <functional>
#include <memory>
#include <memory_resource>
#include <string>
#include <string_view>
#include <vector>

#include "core/Colore.h"
#include "core/TestoNumerico.h"

namespace depuris {

class Finestra;

enum class TipoControllo {
    testo,      // text field
    etichetta,  // label
    opzione,    // option button (one of a group)
    casella,    // check box
    combo,      // editable drop-down list
    voceMenu,   // menu item; the text "-" makes it a separator
    pulsante,   // push button
    schede,     // tab control
    immagine,   // picture
    forma,      // filled rectangle (bars, cursors, background areas)
    menu,       // title of a menu of the menu bar
    disegno,    // an area the desktop paints: the window's shapes and the labels it places
};

enum class Proprieta {
    testo,
    sfondo,
    coloreTesto,
    grassetto,
    bloccato,
    visibile,
    abilitato,
    selezionato,
    scheda,
    geometria,
    didascalia,     // window caption
    puntatore,      // window's busy pointer
    mostrata,       // window shown or hidden
    creata,         // window created
    chiusa,         // window closed
    trascinamento,  // a drag of the window started or ended
    superato,       // a result left from an earlier input
    modificata,     // the window's mark of a design not saved
    fuoriCampo,     // the window's results out of their method's range (DatiStato::fuoriCampoND, BOD) changed
};

class Controllo {
public:
    Controllo(Finestra& finestra, std::string nome, TipoControllo tipo);
    Controllo(const Controllo&) = delete;
    Controllo& operator=(const Controllo&) = delete;

    const std::string& nome() const { return nome_; }
    TipoControllo tipo() const { return tipo_; }
    Finestra& finestra() const { return finestra_; }

    // Text. Writing a different text raises the change event; writing the
    // text the control already holds raises nothing.
    const std::string& testo() const { return v_.testo; }
    void impostaTesto(std::string testo);
    // How many times the text was written, the same text included: tells a
    // result the last recalculation rewrote from one it left alone.
    uint32_t scritture() const { return scritture_; }
    // The number the text reads as (convertiNumero, empty as 0; throws as it
    // does). Kept until the text or the regional settings change: every
    // recalculation re-reads dozens of fields that did not change.
    double numero(const Regionale& reg) const;
    // The same without the exception: false where numero() would throw.
    bool provaNumero(const Regionale& reg, double& valore) const;

    const Colore& sfondo() const { return v_.sfondo; }
    void impostaSfondo(Colore c);
    const Colore& coloreTesto() const { return v_.coloreTesto; }
    void impostaColoreTesto(Colore c);
    bool grassetto() const { return v_.grassetto; }
    void impostaGrassetto(bool b);
    bool bloccato() const { return v_.bloccato; }
    void impostaBloccato(bool b);
    bool visibile() const { return v_.visibile; }
    void impostaVisibile(bool b);
    bool abilitato() const { return v_.abilitato; }
    void impostaAbilitato(bool b);
    // A result that a recalculation stopped early did not rewrite: it belongs
    // to an earlier input. A state of its own, beside the colours the design
    // gives the field.
    bool superato() const { return v_.superato; }
    void impostaSuperato(bool b);

    // Checked state: check boxes, option buttons and menu items. Setting an
    // option button on clears the others of its group and raises its click;
    // a check box raises its click whenever its state changes.
    bool selezionato() const { return v_.selezionato; }
    void impostaSelezionato(bool b);
    const std::string& gruppo() const { return v_.gruppo; }
    void impostaGruppo(std::string g) {
        v_.gruppo = std::move(g);
        segnaCambiato();
    }

    // Selected tab of a tab control.
    int scheda() const { return v_.scheda; }
    void impostaScheda(int s);
    // The tab a control lies on (-1: above the tab control), and the tab
    // control it belongs to (empty: the window's first).
    int paginaScheda = -1;
    std::string controlloSchede;

    // Geometry in twips.
    float sinistra() const { return v_.sinistra; }
    float alto() const { return v_.alto; }
    float larghezza() const { return v_.larghezza; }
    float altezza() const { return v_.altezza; }
    void impostaGeometria(float sinistra, float alto, float larghezza, float altezza);
    void impostaAlto(float alto);
    void impostaAltezza(float altezza);

    // Longest text the control accepts from typing (0: no limit).
    int lunghezzaMassima = 0;
    // Right-aligned text, multi-line: presentation hints for the desktop binding.
    bool allineatoDestra = false;
    bool multiriga = false;
    bool predefinito = false;         // the button Enter presses
    bool annulla = false;             // the button Esc presses
    std::string suggerimento;         // tooltip
    std::string etichetta;            // caption of the label that names the field
    std::string unita;                // unit shown beside the value, if any
    std::vector<std::string> elenco;  // entries of a combo
    std::string menu;                 // a menu item: the name of the menu it lies in
    std::string scorciatoia;          // a menu item's key, in portable text ("Ctrl+O", "F1")
    // A field that completes a line of a multi-line text: the name of that
    // text; the line is `etichetta`.
    std::string ancora;
    bool trasparente = false;   // a shape or placed label with no background of its own
    bool contorno = false;      // a shape drawn with an outline
    bool tratteggiato = false;  // a shape drawn as a hatch of its colour over what lies beneath
    bool trascinabile = false;  // a press on it starts dragging it

    // What the program changes of a control as it runs: everything above
    // that has a setter. A reused window gets these back (Finestra::ripristina);
    // the rest of a control is its design, fixed when its window is built.
    struct Valori {
        std::string testo;
        Colore sfondo = Colore::di(Colore::Sistema::sfondoFinestra);
        Colore coloreTesto = Colore::di(Colore::Sistema::testoFinestra);
        bool grassetto = false;
        bool bloccato = false;
        bool visibile = true;
        bool abilitato = true;
        bool superato = false;
        bool selezionato = false;
        int scheda = 0;
        std::string gruppo;
        float sinistra = 0, alto = 0, larghezza = 0, altezza = 0;

        friend bool operator==(const Valori&, const Valori&) = default;
    };
    const Valori& valori() const { return v_; }
    // Puts the values back without raising anything.
    void ripristina(const Valori& v);

    // Events, raised synchronously.
    void clic();
    void movimentoMouse();
    void trascinamento(float y);  // a drag over the control, y from its top

    // Enter or Space on it does what a click does: a result field or a picture
    // that opens a window, so that the keyboard reaches every window.
    bool attivabile() const;

    // The point, in twips of the window's client area, lies on the control.
    bool contiene(float x, float y) const;

    std::function<void()> suCambio;
    std::function<void()> suClic;
    std::function<void()> suMovimentoMouse;
    std::function<void(float)> suTrascinamento;

private:
    void notifica(Proprieta p);
    void segnaCambiato();

    // What numero() last found, and the settings it read under (0: nothing
    // kept). A failure is not kept: reading again fails again.
    struct NumeroLetto {
        uint32_t chiave = 0;
        double valore = 0;
    };

    Finestra& finestra_;
    std::string nome_;
    TipoControllo tipo_;
    Valori v_;
    mutable NumeroLetto letto_;
    uint32_t scritture_ = 0;
    // Changed since the window was built or put back (Finestra::ripristina).
    bool cambiato_ = false;
    // Its place in the window's controlli().
    size_t posizione_ = 0;
    friend class Finestra;
};

enum class IdFinestra {
    frmProgND,
    frmProgBOD,
    frmCostB,
    frmCostVis,
    FrmCostM,
    frmFangoB,
    frmGestRicB,
    frmGestRicV,
    frmGestRicBODB,
    frmAEin,
    frmAriaB,
    frmGrafici,
    frmInfo,
    OpStampa,
    frmStudio,
    frmVerifica,
    frmIntestazione,
    frmSedimentatore,
};

inline constexpr int kNumeroFinestre = 18;
std::string_view nomeFinestra(IdFinestra id);

using Osservatore = std::function<void(Finestra&, Controllo*, Proprieta)>;

// The events under way in all the windows of one state. When the outermost
// one ends, having changed a text or a check somewhere, `suFine` runs: the
// state then looks at the design once, whatever the event set off.
struct Eventi {
    int inCorso = 0;
    bool cambiato = false;
    std::function<void()> suFine;
};

// The controls a window's computations reach, resolved once when the window
// is built (core/Campi.h).
struct Campi {
    virtual ~Campi() = default;
};

class Finestra {
public:
    Finestra(IdFinestra id, const Osservatore* osservatore, Eventi* eventi = nullptr);
    Finestra(const Finestra&) = delete;
    Finestra& operator=(const Finestra&) = delete;

    IdFinestra id() const { return id_; }
    std::string_view nome() const { return nomeFinestra(id_); }

    const std::string& didascalia() const { return didascalia_; }
    void impostaDidascalia(std::string d);
    const Colore& sfondo() const { return sfondo_; }
    void impostaSfondo(Colore c) { sfondo_ = c; }

    // The caption's mark of a design that differs from its file.
    bool modificata() const { return modificata_; }
    void impostaModificata(bool b);

    // The busy (hourglass) pointer over the window.
    bool puntatoreAttesa() const { return puntatoreAttesa_; }
    void impostaPuntatoreAttesa(bool b);

    bool visibile() const { return visibile_; }
    void mostra();
    void nascondi();

    // The controls live in blocks of memory the window owns, so that building
    // a window allocates once for many controls; each stays where it was made
    // until the window goes. A pointer of controlli() destroys its control
    // without freeing the memory.
    struct DistruggiControllo {
        void operator()(Controllo* c) const { c->~Controllo(); }
    };
    using PuntatoreControllo = std::unique_ptr<Controllo, DistruggiControllo>;

    // Creates a control; its text starts as given.
    Controllo& aggiungi(std::string nome, TipoControllo tipo, std::string testo = {});
    // The control of that name; an unknown name is a programming error.
    Controllo& operator[](std::string_view nome);
    const Controllo& operator[](std::string_view nome) const;
    bool ha(std::string_view nome) const;
    // In the order they were created.
    const std::vector<PuntatoreControllo>& controlli() const { return controlli_; }

    // The resolved controls of the window, when its design has them.
    Campi* campi() const { return campi_.get(); }
    void impostaCampi(std::unique_ptr<Campi> c) { campi_ = std::move(c); }

    // Clears the other option buttons of a group (no events).
    void deselezionaGruppo(const Controllo& scelto);

    // Run once, right after the window is created (its Load).
    std::function<void()> suCaricamento;
    // The window-level mouse-move and click (its background).
    std::function<void()> suClicSfondo;
    std::function<void()> suMovimentoMouseSfondo;
    // What the window's close box does; without it the window is closed.
    std::function<void()> suChiusura;
    // A file dropped on the window, by its path (unset: the window takes no drops).
    std::function<void(std::string)> suFileRilasciato;
    // The control that takes the keyboard when the window is shown (empty:
    // the desktop's choice).
    std::function<std::string()> fuocoIniziale;

    // The pointer over what the window places itself, in twips of its client
    // area. The control that takes the pointer at a point: a placed label or
    // picture, or a shape that can be dragged or take a drag; the last created
    // lies on top. Null: the window's own background there.
    Controllo* controlloIn(float x, float y) const;
    // The drag going on: the control being dragged, or null.
    Controllo* trascinato() const { return trascinato_; }
    void iniziaTrascinamento(Controllo& c);
    void fineTrascinamento();
    // A press of the button: starts dragging the draggable control there.
    void premi(float x, float y);
    // Where the last press happened, and how many presses there were: a drag
    // measures its movement from there.
    float xPressione() const { return xPressione_; }
    float yPressione() const { return yPressione_; }
    uint32_t pressioni() const { return pressioni_; }
    // The pointer moves with a drag going on: the control taking drags there
    // gets a drag over it; over a control that takes none nothing happens;
    // over the window's own background, a drag over the background.
    void trascina(float x, float y);
    // A drag goes over the window's own background.
    void trascinamentoSfondo();
    std::function<void()> suTrascinamentoSfondo;

    void notifica(Controllo* c, Proprieta p);

    // Reuse by a state that starts again (Stato::ricomincia): building a
    // window costs far more than putting back what a design changed in it.
    // Records the window and its controls as they are, right after building.
    void fissaIniziale();
    // Puts them back without raising anything and runs suRipristino. False,
    // with nothing changed, when nothing was recorded, a handler is under way
    // or controls were added since.
    bool ripristina();
    // Resets what the window's handlers keep of their own.
    std::function<void()> suRipristino;
    // Run when a recalculation of the scheme this window shows has ended,
    // completed or stopped early.
    std::function<void()> suFineRicalcolo;
    // The hooks of a side window that follows the design: run by the drivers
    // for every window loaded, in the order of IdFinestra, with the design
    // window whose scheme was recalculated. `suRicalcoloCompletato` runs
    // inside a recalculation that reached its end, before it counts as done
    // (what it throws ends the recalculation early); `suRicalcolo` after
    // every recalculation, completed or not, last of all, and must not throw.
    std::function<void(IdFinestra schema)> suRicalcoloCompletato;
    std::function<void(IdFinestra schema)> suRicalcolo;

    // Runs a handler of the window or of one of its controls where it is
    // stored, without a copy. A handler may close its own window: the window
    // counts the handlers under way, and a closed window is destroyed only
    // when none is (Stato::finestra). A handler must not replace itself.
    template <class... A>
    void esegui(const std::function<void(A...)>& gestore, A... argomenti) {
        Evento evento(eventi_);
        if (!gestore) return;
        ++gestoriInCorso_;
        struct Fine {
            int& n;
            ~Fine() { --n; }
        } fine{gestoriInCorso_};
        gestore(argomenti...);
    }
    bool gestoreInCorso() const { return gestoriInCorso_ > 0; }

private:
    // Counts one event of the state; the outermost runs Eventi::suFine at its end.
    struct Evento {
        explicit Evento(Eventi* e) : e_(e) {
            if (e_ != nullptr) ++e_->inCorso;
        }
        ~Evento();
        Evento(const Evento&) = delete;
        Evento& operator=(const Evento&) = delete;
        Eventi* e_;
    };

    IdFinestra id_;
    const Osservatore* osservatore_;
    Eventi* eventi_ = nullptr;
    bool modificata_ = false;
    std::string didascalia_;
    Colore sfondo_ = colori::argento;
    bool visibile_ = false;
    bool puntatoreAttesa_ = false;
    // The slot of the index that holds the control of that name, or the
    // empty slot where it would go.
    size_t posto(std::string_view nome) const;

    Controllo* trascinato_ = nullptr;
    float xPressione_ = 0, yPressione_ = 0;
    uint32_t pressioni_ = 0;
    int gestoriInCorso_ = 0;
    // Declared before the controls, so that it outlives them.
    std::pmr::monotonic_buffer_resource memoria_;
    std::vector<PuntatoreControllo> controlli_;
    // Controls by name, an open-addressing table over the names the controls
    // own: building a window allocates nothing per name.
    std::vector<Controllo*> indice_;
    std::unique_ptr<Campi> campi_;

    struct Iniziale {
        std::string didascalia;
        Colore sfondo;
        bool visibile = false;
        bool puntatoreAttesa = false;
        std::vector<Controllo::Valori> controlli;
    };
    std::unique_ptr<Iniziale> iniziale_;
    // The controls changed since: only they need putting back.
    std::vector<Controllo*> cambiati_;
    friend class Controllo;
};

// "Temperatura (°C)"; the caption alone for pure numbers.
std::string didascaliaConUnita(std::string_view didascalia, std::string_view unita);
// A field as messages name it: «caption (unit)».
std::string didascaliaCampo(const Controllo& c);

}  // namespace depuris
