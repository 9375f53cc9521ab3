#pragma once

// The window "Verifica con simulazione": both methods of the scheme of the
// design window it was opened from, each row with the design's value, the
// simulated one and a coloured status, and the proposal by simulation beside
// them (the smallest plant that meets the targets with a margin); the
// influent characterisation and the tank count on a second tab. While it is open every recalculation of the
// design starts the check again away from the windows' thread: at most one
// check runs, the newest edit wins and an older result is dropped, and a
// mark says while one runs. The result is applied on the windows' thread.

#include <array>
#include <atomic>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "core/Variabili.h"
#include "studies/ImpostazioniVerifica.h"
#include "studies/Proposta.h"
#include "studies/SettimanaSimulazione.h"
#include "studies/VerificaSimulazione.h"

namespace depuris {

// Rows of the comparison grid, per method: the effluent, each tank of the
// largest plant, oxygen, sludge and sludge age, the layered settler's
// underflow and blanket.
inline constexpr int kRigheVerifica = 7 + 1 + kMassimoAerobiche + 3 + 2;

// What the window holds besides its controls.
struct DatiVerifica : Campi {
    static constexpr IdFinestra kFinestra = IdFinestra::frmVerifica;
    // A week still running stops with the window.
    ~DatiVerifica() override {
        if (annullaSettimana) *annullaSettimana = true;
    }
    SchemaImpianto schema = SchemaImpianto::nd;
    OpzioniVerifica opzioni;
    // The last result shown (none while the design cannot be checked).
    std::optional<RisultatoVerifica> risultato;
    // Warm starts of the two methods: the last steady states.
    std::array<simulazione::StatoImpianto, 2> partenze;
    // The proposals by simulation of the check shown, computed with it, and
    // the warm starts of their searches.
    std::array<std::optional<PropostaMetodo>, 2> proposte;
    std::array<simulazione::StatoImpianto, 2> partenzeProposte;
    // Every request numbered; a check that ends with a newer one waiting is dropped.
    long richiesta = 0;
    bool inCorso = false;
    bool scriveOpzioni = false;       // the option fields are being filled: their edits wait
    bool opzioniMostrate = false;     // the option fields hold `opzioni`
    std::string avvisiOpzioni;        // values of the project's block that do not read
    long avviate = 0, applicate = 0;  // checks started and shown (tests, benchmarks)
    // "Simula una settimana": the last week run, for the check shown when it
    // started (a new check forgets it); the run going on, its cancel flag.
    std::optional<std::array<SettimanaMetodo, 2>> settimana;
    // The same week of the proposals' plants (methods without one have an error).
    std::optional<std::array<SettimanaMetodo, 2>> settimanaProposte;
    bool settimanaInCorso = false;
    std::shared_ptr<std::atomic<bool>> annullaSettimana;
    // Gone with the window: a check that ends after it finds it expired.
    std::shared_ptr<int> vivo = std::make_shared<int>(0);
};

// The page of the week: its charts, each of one series of the week
// (SerieDellaSettimana), in this order.
inline constexpr std::array<int, 6> kSerieGrafici = {sTKN, sNH4, sNO3, sTN, sSST, sOssigeno};
inline constexpr int kGraficiSettimana = static_cast<int>(kSerieGrafici.size());

// Opens the window on the scheme of a design window; opened from the other
// design window, it starts anew on that one's scheme.
void apriVerifica(Stato& s, SchemaImpianto schema);

}  // namespace depuris
