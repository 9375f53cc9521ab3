#pragma once

// The state of one running program: the working values of the design case,
// the recalculation flags, the project record and the windows. Tests create
// as many states as they like; nothing here is global.

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/Finestra.h"
#include "core/Piattaforma.h"
#include "core/TestoNumerico.h"

namespace depuris {

// Working values: double precision, except Xr.
struct ValoriLavoro {
    // Design case derived by the drivers.
    double Qmg = 0, Qin = 0, KpQ = 0, Kp = 0;
    double BODin = 0, BODout = 0, TKNin = 0, TKNout = 0, NO3in = 0, NO3out = 0;
    double SSout = 0, T = 0, X = 0, OD = 0;
    float Xr = 0;
    double BODperSS = 0, TKNperSS = 0, NO3perSS = 0;

    // Bonomo constants, as last read from their fields.
    double Y = 0, Yn = 0, Vn20 = 0, Ktn = 0, Kn = 0, Kod = 0;
    double sigma = 0, Vd20 = 0, Ktd = 0, Kno3 = 0, Ks = 0;
    double Kd = 0, Kdn = 0, alfa = 0;
    double aPrimo = 0, bPrimo20 = 0, cPrimo = 0, dPrimo = 0;

    // Bonomo nitrification-denitrification results.
    double Vd = 0, Vn = 0, FabbO2 = 0, Cf = 0, Pfango = 0, ThetaB = 0, FS = 0;
    bool fangoEmpirico = false, fangoSolidiBio = false, fangoUtente = false;
    double SSNVin = 0;

    // Bonomo recirculation.
    double Qr1 = 0, Qr2 = 0, QricEff = 0, Qrtot = 0, BODfisso = 0;
    bool BonEffRecCalc = false, BonBODControl = false, BonQr2Fixed = false, BonQr2Short = false;
    std::string NO3outRes, BODinBioRes;

    // Vismara inputs, constants and results.
    double pSSV = 0, NO3outden = 0, FSn = 0, FSd = 0;
    double K = 0, YF20 = 0, fyf = 0, kd20 = 0, fkd = 0, EtaB = 0;
    double vN20 = 0, fvn = 0, kN = 0, kod = 0, vDmax20 = 0, fvD = 0, kden = 0;
    double MLVSS = 0, EtaTot = 0, R = 0, EtaD = 0, ThetaN = 0, VD = 0, VnVis = 0, ThetaTot = 0;

    // Vismara recirculation.
    double VisQr1 = 0, VisQr2 = 0, VisQricEff = 0, VisQrtot = 0, VisBODfisso = 0;
    bool VisEffRecCalc = false, VisBODControl = false, VisQr2Fixed = false, VisQr2Short = false;
    std::string VisNO3outRes, VisBODinBioRes;

    // Carbon-only constants and Bonomo results.
    double KsBOD = 0, beta = 0, V20 = 0, Yb = 0, KdBOD = 0;
    double VossB = 0, TempoBonBOD = 0, CfBODB = 0, fangBODB = 0, QfangBODB = 0, ThetaBODB = 0, O2BODB = 0;

    // Carbon-only recirculation.
    double Qr2BOD = 0, Qr1BOD = 0, QricEffBOD = 0, QrtotBOD = 0, BODfissoBOD = 0, BODdifattoBOD = 0;
    bool ricBODDatoQr2 = false, ricBODDatoEff = false;

    // Masotti.
    double CfMas = 0, tMas = 0, VossMas = 0, FvMas = 0, QrMas = 0, fangMas = 0, QfangMas = 0, ThetaMas = 0;

    // Air-flow calculator.
    double alfaAria = 0, cloruri = 0, quota = 0, rendAerazione = 0, salinita = 0, portataAria = 0;

    // Population-equivalent contributions.
    double AEportata = 0, AEBOD = 0, AETKN = 0, AENO3 = 0, AEP = 0;

    friend bool operator==(const ValoriLavoro&, const ValoriLavoro&) = default;
};

// Report sections chosen in the print options.
struct OpzioniStampa {
    bool stampaNote = false, stampaInfluente = false, stampaEffluente = false;
    // What the design was made with: inputs, choices, constants, program and file.
    bool stampaDatiProgetto = false;
    bool stampaVolumiEPA = false, stampaRicircoliEPA = false, stampaParametriEPA = false;
    bool stampaVolumiVismara = false, stampaRicircoliVismara = false, stampaParametriVismara = false;
    bool stampaVolumiBonomoBOD = false, stampaParametriBonomoBOD = false;
    bool stampaVolumiMasotti = false, stampaParametriMasotti = false;
    // The secondary clarifier of both schemes.
    bool stampaSedimentatore = false;
    // The check by simulation of both schemes: never part of the report unless asked.
    bool stampaVerifica = false;
    friend bool operator==(const OpzioniStampa&, const OpzioniStampa&) = default;
};

// One slot of the project record.
struct Elemento {
    enum class Tipo { vuoto, testo, doppio, singolo, booleano, intero };
    Tipo tipo = Tipo::vuoto;
    std::string testo;
    double numero = 0;
    bool booleano = false;

    static Elemento vuoto() { return {}; }
    static Elemento diTesto(std::string t) { return {Tipo::testo, std::move(t), 0, false}; }
    static Elemento doppio(double d) { return {Tipo::doppio, {}, d, false}; }
    static Elemento singolo(float f) { return {Tipo::singolo, {}, static_cast<double>(f), false}; }
    static Elemento diBooleano(bool b) { return {Tipo::booleano, {}, 0, b}; }
    static Elemento intero(int i) { return {Tipo::intero, {}, static_cast<double>(i), false}; }

    friend bool operator==(const Elemento&, const Elemento&) = default;
};

inline constexpr int kSlotProgetto = 141;
using RecordProgetto = std::array<Elemento, kSlotProgetto + 1>;  // slot 0 unused

// What a project file holds after its 141 items, in its block "[Depuris]":
// "chiave=valore" lines in the file's order. Keys this version does not know
// are kept as they are and written back.
struct VoceBlocco {
    std::string chiave, valore;
    friend bool operator==(const VoceBlocco&, const VoceBlocco&) = default;
};
using BloccoProgetto = std::vector<VoceBlocco>;

// What a state holds of the design it works on. All of it starts again, as
// in a state just created, with Stato::ricomincia.
struct DatiStato {
    ValoriLavoro v;

    // Recalculation flags.
    bool bloccaCalcolo = false;       // the drivers return at once
    bool rinviaCalcolo = false;       // change handlers do not start the driver
    bool conversioneInCorso = false;  // a load/concentration pair is being written
    bool caricaCostanti = false;      // a constants window is filling its own fields
    bool copiaSchema = false;         // one design window is taking the other's shared inputs

    // Why the last recalculation of each scheme stopped early (a text that
    // does not convert, an arithmetic fault); nothing when it ran to the end.
    std::optional<std::string> interruzioneND, interruzioneBOD;
    // The results of the last completed recalculation of each scheme that lie
    // outside the range of their method (negative or not finite), by the name
    // of the control that shows them, in the window's order.
    std::vector<std::string> fuoriCampoND, fuoriCampoBOD;

    RecordProgetto datiProgetto{};
    // The block of the design on screen (the check's characterisation, ...).
    BloccoProgetto blocco;
    std::string fileCorrente;
    // What fileCorrente was on disk when it was last opened or saved, so that
    // a save can tell when another program (another copy of this one) has
    // changed the file since: device, inode, size, modification time.
    struct ImprontaFile {
        unsigned long long dispositivo = 0, inode = 0;
        long long dimensione = 0, modifica = 0;
        friend bool operator==(const ImprontaFile&, const ImprontaFile&) = default;
    };
    std::optional<ImprontaFile> fileSuDisco;
    std::string noteAggiuntive;
    OpzioniStampa stampa;
    // Whether `stampa` holds the user's choice yet: the print options read
    // it from the settings once, the first time they open.
    bool stampaDaImpostazioni = false;
    // The report last written by "Stampa" or "Salva relazione…", which the
    // design windows' status line names.
    std::string relazioneScritta;

    // Set once every window has been closed at the end of the program.
    bool terminato = false;

    // The design as it stood when last opened or saved (gathered as a save
    // would), and whether it differs from it now. Nothing is compared before
    // a project is opened, saved or started from.
    std::optional<RecordProgetto> registrato;
    BloccoProgetto bloccoRegistrato;
    bool modificato = false;

    // How many recalculations actually ran (for tests and benchmarks), and how
    // many of them reached their end: a recalculation that an error ended
    // early counts in the first pair only.
    long ricalcoliND = 0;
    long ricalcoliBOD = 0;
    long ricalcoliCompletatiND = 0;
    long ricalcoliCompletatiBOD = 0;
};

class Stato : public DatiStato {
public:
    explicit Stato(Piattaforma& piattaforma);
    ~Stato();
    Stato(const Stato&) = delete;
    Stato& operator=(const Stato&) = delete;

    Piattaforma& piattaforma;
    Regionale reg;
    std::string cartellaProgramma;

    // Set by the desktop binding to mirror every change of the windows.
    Osservatore osservatore;
    // The events under way in the windows (Finestra::esegui); the window
    // factory sets what ends each of them.
    Eventi eventi;
    // What "Stampa" runs instead of writing and opening the program's own
    // report (a test puts its own here); empty, the report is written.
    std::function<void(Stato&)> generaRelazione;
    // Saves a control as the desktop shows it into a PNG file; false when it
    // could not. Set by the desktop: without it nothing can be pictured.
    std::function<bool(const Controllo&, const std::string&)> salvaImmagine;
    // Shows the user's guide (a file) at a section, and what the program is;
    // set by the desktop.
    std::function<void(const std::string& guida, const std::string& sezione)> mostraGuida;
    std::function<void()> mostraInformazioni;
    // Runs `lavoro` away from the windows' thread, then `fatto` back on it.
    // Set by the desktop; without it both run at once, one after the other.
    std::function<void(std::function<void()> lavoro, std::function<void()> fatto)> inParallelo;
    // Runs `azione` on the windows' thread (posted from another); without it, at once.
    std::function<void(std::function<void()> azione)> inFinestra;
    // Work in the background, or now: `lavoro` through inParallelo, else
    // `lavoro` and `fatto` at once, one after the other. Nothing `lavoro`
    // throws leaves it: `fallito` gets the Italian reason instead of `fatto`
    // (an error's own text; "memoria insufficiente"; "errore inatteso"), and
    // what `fatto` throws goes to `fallito` too.
    void lavora(std::function<void()> lavoro, std::function<void()> fatto,
                std::function<void(const std::string& motivo)> fallito);

    // The window, created on first use (also when only one of its fields is
    // read or written); creating it runs its Load.
    Finestra& finestra(IdFinestra id);
    Finestra* seCaricata(IdFinestra id) const;
    bool caricata(IdFinestra id) const { return seCaricata(id) != nullptr; }
    bool visibile(IdFinestra id) const;
    // The resolved controls of a window (core/Campi.h), creating it if need be.
    template <class C>
    C& campi() {
        return static_cast<C&>(*finestra(C::kFinestra).campi());
    }
    // Shows the window, creating it if need be.
    Finestra& mostra(IdFinestra id);
    void nascondi(IdFinestra id);
    // Closes (unloads) the window; its next use creates it anew.
    void chiudi(IdFinestra id);
    // The windows loaded that set a recalculation hook (Finestra::suRicalcolo,
    // suRicalcoloCompletato), in the order of IdFinestra: the drivers run
    // them without looking at every window.
    const std::vector<Finestra*>& conGanciRicalcolo() const { return ganci_; }
    // The user closes the window with its close box: its own close handler
    // runs, or the window is closed.
    void chiusuraRichiesta(IdFinestra id);

    // Makes the state what a state just created is, keeping its settings (the
    // platform, the regional settings, the program folder) and what a program
    // attached to it (observer, report, pictures, end). Its windows go without
    // raising anything. Never from a handler.
    //
    // With riusaFinestre set before they are built, the design windows are
    // kept instead: their next use puts back what they held when built and
    // runs their Load, as a creation does, for a fraction of the cost of
    // building them (the command line designs thousands of projects in turn).
    void ricomincia();
    bool riusaFinestre = false;

    // Ends the program (set by whoever runs one).
    std::function<void()> fineProgramma;

    // The field text of a control.
    const std::string& testo(IdFinestra id, std::string_view campo) { return finestra(id)[campo].testo(); }
    void scrivi(IdFinestra id, std::string_view campo, std::string t) {
        finestra(id)[campo].impostaTesto(std::move(t));
    }

    // Conversions under this state's regional settings.
    double cn(std::string_view testo) const;  // convertiNumero, empty as 0
    double cn(const Controllo& c) const { return c.numero(reg); }
    // The same without the exception: nothing where cn would fail.
    std::optional<double> cnSe(const Controllo& c) const {
        double x = 0;
        if (c.provaNumero(reg, x)) return x;
        return std::nullopt;
    }
    double cn(IdFinestra id, std::string_view campo) { return cn(testo(id, campo)); }
    double regionale(std::string_view testo) const { return conversioneRegionale(testo, reg); }
    bool numerico(std::string_view testo) const { return convertibile(testo, reg); }
    std::string fmt(double valore, std::string_view pattern) const;
    std::string testoPred(double valore) const { return testoPredefinito(valore, reg); }
    std::string testoPred(float valore) const { return testoPredefinito(valore, reg); }

private:
    std::array<std::unique_ptr<Finestra>, kNumeroFinestre> finestre_;
    // Closed windows, kept until a later creation finds none of their handlers running.
    std::vector<std::unique_ptr<Finestra>> chiuse_;
    // Windows kept by ricomincia, back as they were built, and the regional
    // settings they were built under.
    std::array<std::unique_ptr<Finestra>, kNumeroFinestre> riserva_;
    std::array<Regionale, kNumeroFinestre> regRiserva_;
    std::vector<Finestra*> ganci_;
    void contaGanci();
};

// Builds a window with its controls and handlers (the form designs).
std::unique_ptr<Finestra> costruisciFinestra(Stato& s, IdFinestra id);
// The window keeps nothing beyond its controls and what it resets itself
// (Finestra::suRipristino), so that a state that starts again may reuse it.
bool finestraRiusabile(IdFinestra id);

// Raises a flag for a batch of writes and lowers it on every exit.
class BandieraAlzata {
public:
    explicit BandieraAlzata(bool& b) : b_(b) { b_ = true; }
    ~BandieraAlzata() { b_ = false; }
    BandieraAlzata(const BandieraAlzata&) = delete;
    BandieraAlzata& operator=(const BandieraAlzata&) = delete;

private:
    bool& b_;
};

// Lowers a flag on every exit, whatever it held on entry.
class BandieraAbbassata {
public:
    explicit BandieraAbbassata(bool& b) : b_(b) {}
    ~BandieraAbbassata() { b_ = false; }
    BandieraAbbassata(const BandieraAbbassata&) = delete;
    BandieraAbbassata& operator=(const BandieraAbbassata&) = delete;

private:
    bool& b_;
};

}  // namespace depuris
