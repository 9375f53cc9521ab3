#include "app/RigaVerifica.h"

#include <CLI/CLI.hpp>
#include <iostream>
#include <string_view>

#include "app/PiattaformaTerminale.h"
#include "app/RigaComune.h"
#include "project/Disco.h"
#include "recalculation/ProgDepuris.h"
#include "simulation/Citazione.h"
#include "studies/ImpostazioniVerifica.h"
#include "studies/Proposta.h"
#include "studies/SettimanaSimulazione.h"
#include "studies/VerificaSimulazione.h"

namespace depuris {

namespace {

constexpr std::string_view kOpzione = "--verifica";
// A characterisation is eight numbers: a file larger than this is not one.
constexpr std::size_t kMassimoByteCaratterizzazione = 64 * 1024;

}  // namespace

bool chiedeVerifica(int argc, char** argv) { return chiedeOpzione(argc, argv, kOpzione); }

int eseguiRigaVerifica(int argc, char** argv) {
    CLI::App app{
        "Depuris: verifica con simulazione. Simula l'impianto progettato da ciascun metodo dello schema "
        "(modello ASM1, stato stazionario), lo confronta con i limiti e i valori del progetto e propone per "
        "ciascun metodo l'impianto più piccolo che li rispetta con un margine.",
        "depuris"};
    aiutoInItaliano(app);
    std::string file, schemaTesto = "nd", separatore, fileCaratterizzazione;
    int aerobiche = OpzioniVerifica{}.aerobiche;
    bool json = false, settimana = false, propostaSettimana = false;
    std::string margineTesto;
    app.add_option(std::string(kOpzione), file, "Il progetto .drs da verificare")->type_name("FILE.drs")->required();
    app.add_option("--schema", schemaTesto,
                   "Lo schema d'impianto: nd (predenitrificazione e nitrificazione, il predefinito) o bod "
                   "(rimozione del solo substrato carbonioso)")
        ->type_name("nd|bod");
    auto* optAerobiche =
        app.add_option("--aerobiche", aerobiche, "Vasche aerate in serie, da 1 a 6 (predefinite: quelle del progetto, o 3)")
            ->type_name("N");
    auto* optCaratterizzazione =
        app.add_option("--caratterizzazione", fileCaratterizzazione,
                       "Un file JSON con i rapporti della caratterizzazione dell'influente (le chiavi di "
                       "\"caratterizzazione\" nell'uscita --json), al posto di quelli del progetto")
            ->type_name("FILE.json");
    app.add_flag("--json", json, "Stampa impianto, risultato e confronto di ogni metodo come JSON");
    app.add_flag("--settimana", settimana,
                 "Aggiunge una settimana con la portata che varia nel giorno (media Qd, punta Qd per il "
                 "coefficiente di punta): medie, massimi, 95° percentile e ore oltre i limiti");
    auto* optMargine =
        app.add_option("--margine", margineTesto,
                       "Margine della proposta sui limiti, come frazione di ciascun limite (0.2, il predefinito "
                       "se il progetto non ne ha un altro, è il 20 %), da 0 a meno di 0.9")
            ->type_name("F");
    auto* optPropostaSettimana =
        app.add_flag("--proposta-settimana", propostaSettimana,
                     "Dimensiona la proposta sul giorno peggiore della settimana invece che sullo stato stazionario");
    auto* optSep = app.add_option("--separatore", separatore, "Separatore decimale dei numeri stampati (. oppure ,)")
                       ->type_name("SEP");
    if (mostraAiutoSeChiesto(app, argc, argv)) return 0;
    try {
        app.parse(argc, argv);
    } catch (const CLI::RequiredError&) {
        return sbagliato("opzioni non valide: la verifica vuole --verifica FILE.drs");
    } catch (const CLI::ConversionError&) {
        return sbagliato("--aerobiche accetta un numero intero da 1 a 6");
    } catch (const CLI::ParseError&) {
        return sbagliato("opzioni non valide; usare --verifica --help");
    }
    if (schemaTesto != "nd" && schemaTesto != "bod") return sbagliato("--schema accetta soltanto nd oppure bod");
    if (*optSep && separatore != "." && separatore != ",")
        return sbagliato("--separatore accetta soltanto \".\" oppure \",\"");
    if (aerobiche < kMinimoAerobiche || aerobiche > kMassimoAerobiche)
        return sbagliato("--aerobiche accetta un numero intero da 1 a 6");
    const SchemaImpianto schema = schemaTesto == "nd" ? SchemaImpianto::nd : SchemaImpianto::bod;

    PiattaformaTerminale piattaforma;
    Stato s(piattaforma);
    preparaStatoTerminale(s, *optSep ? std::optional(separatore) : std::nullopt, argc > 0 ? argv[0] : nullptr);
    if (const int rifiuto = leggiProgettoTerminale(s, file)) return rifiuto;
    // The carbon-only window takes the shared inputs by the menu switch.
    if (schema == SchemaImpianto::bod) passaARimozioneBOD(s);

    // The project's own options, unless the command line gives others.
    const OpzioniProgetto delProgetto = opzioniVerificaProgetto(s);
    for (const std::string& a : delProgetto.avvisi) std::cerr << "depuris: " << file << ": " << a << '\n';
    OpzioniVerifica opzioni = delProgetto.opzioni;
    if (*optAerobiche) opzioni.aerobiche = aerobiche;
    if (*optMargine) {
        // Either decimal mark: a fraction is not a field of the project.
        std::string t = margineTesto;
        if (const size_t virgola = t.find(','); virgola != std::string::npos) t[virgola] = '.';
        double margine = -1;
        size_t letti = 0;
        try {
            margine = std::stod(t, &letti);
        } catch (const std::exception&) {
            letti = 0;
        }
        if (t.empty() || letti != t.size() || !(margine >= 0 && margine < 0.9))
            return sbagliato("--margine accetta una frazione da 0 a meno di 0.9 (0.2 è il 20 %)");
        opzioni.margine = margine;
    }
    if (*optPropostaSettimana) opzioni.propostaSettimana = true;
    if (*optCaratterizzazione) {
        try {
            const std::string testo = leggiFileRegolare(fileCaratterizzazione, kMassimoByteCaratterizzazione,
                                                          "una caratterizzazione");
            const nlohmann::json j = nlohmann::json::parse(testo);
            // The whole output of --json, or its "caratterizzazione" alone.
            const nlohmann::json& c = j.is_object() && j.contains("caratterizzazione") ? j["caratterizzazione"] : j;
            opzioni.caratterizzazione = caratterizzazioneDaJson(c, opzioni.caratterizzazione);
        } catch (const ErroreFile& e) {
            return sbagliato("impossibile leggere la caratterizzazione \"" + citazionePercorso(fileCaratterizzazione) +
                             "\": " + e.motivo);
        } catch (const nlohmann::json::exception&) {
            return sbagliato("la caratterizzazione \"" + citazionePercorso(fileCaratterizzazione) + "\" non è JSON valido");
        } catch (const ErroreVerifica& e) {
            return sbagliato("la caratterizzazione \"" + citazionePercorso(fileCaratterizzazione) + "\": " + e.what());
        }
    }
    try {
        const RisultatoVerifica r = eseguiVerifica(datiProgettoVerifica(s, schema), opzioni);
        const std::string sep = s.reg.marca() == ',' ? "," : ".";
        const auto proposte = proponi(r);
        std::optional<std::array<SettimanaMetodo, 2>> w, wProposte;
        if (settimana) {
            w = simulaSettimana(r);
            wProposte = simulaSettimana(verificaDelleProposte(r, proposte));
        }
        if (json) {
            nlohmann::json j = verificaJson(r);
            j["margine"] = opzioni.margine;
            j["proposta_settimana"] = opzioni.propostaSettimana;
            for (size_t i = 0; i < 2; ++i)
                if (proposte[i]) j["metodi"][chiaveMetodo(r.metodi[i].metodo)]["proposta"] = propostaJson(*proposte[i]);
            if (w) j["settimana"] = settimanaJson(*w);
            if (wProposte) j["settimana_proposte"] = settimanaJson(*wProposte);
            std::cout << j.dump(2) << '\n';
        } else {
            std::cout << verificaTesto(r, sep);
            std::cout << "\nProposta per simulazione: gli impianti più piccoli che rispettano i limiti ridotti del "
                      << Frase{"{=}", {opzioni.margine * 100}}.testo(sep) << " %\n";
            for (size_t i = 0; i < 2; ++i) {
                if (!proposte[i]) continue;
                std::cout << "\n"
                          << nomeMetodo(r.metodi[i].metodo) << "\n"
                          << propostaTesto(r.metodi[i], *proposte[i], sep);
            }
            if (w) std::cout << settimanaTesto(*w, sep);
            if (wProposte) std::cout << "\nLe proposte:" << settimanaTesto(*wProposte, sep);
        }
        for (const VerificaMetodo& m : r.metodi)
            if (!m.risultato) return 1;
    } catch (const ErroreVerifica& e) {
        std::cerr << "depuris: verifica impossibile: " << e.what() << '\n';
        return 1;
    }
    return 0;
}

}  // namespace depuris
