#include "app/RigaVerifica.h"

#include <CLI/CLI.hpp>
#include <iostream>
#include <string_view>

#include "app/PiattaformaTerminale.h"
#include "app/RigaComune.h"
#include "project/Disco.h"
#include "recalculation/ProgDepuris.h"
#include "studies/ImpostazioniVerifica.h"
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
        "(modello ASM1, stato stazionario) e lo confronta con i limiti e i valori del progetto.",
        "depuris"};
    aiutoInItaliano(app);
    std::string file, schemaTesto = "nd", separatore, fileCaratterizzazione;
    int aerobiche = OpzioniVerifica{}.aerobiche;
    bool json = false, settimana = false;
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
    if (*optCaratterizzazione) {
        try {
            const std::string testo = leggiFileRegolare(fileCaratterizzazione, kMassimoByteCaratterizzazione);
            const nlohmann::json j = nlohmann::json::parse(testo);
            // The whole output of --json, or its "caratterizzazione" alone.
            const nlohmann::json& c = j.is_object() && j.contains("caratterizzazione") ? j["caratterizzazione"] : j;
            opzioni.caratterizzazione = caratterizzazioneDaJson(c, opzioni.caratterizzazione);
        } catch (const ErroreFile& e) {
            return sbagliato("impossibile leggere la caratterizzazione \"" + fileCaratterizzazione + "\": " + e.motivo);
        } catch (const nlohmann::json::exception&) {
            return sbagliato("la caratterizzazione \"" + fileCaratterizzazione + "\" non è JSON valido");
        } catch (const ErroreVerifica& e) {
            return sbagliato("la caratterizzazione \"" + fileCaratterizzazione + "\": " + e.what());
        }
    }
    try {
        const RisultatoVerifica r = eseguiVerifica(datiProgettoVerifica(s, schema), opzioni);
        const std::string sep = s.reg.marca() == ',' ? "," : ".";
        std::optional<std::array<SettimanaMetodo, 2>> w;
        if (settimana) w = simulaSettimana(r);
        if (json) {
            nlohmann::json j = verificaJson(r);
            if (w) j["settimana"] = settimanaJson(*w);
            std::cout << j.dump(2) << '\n';
        } else {
            std::cout << verificaTesto(r, sep);
            if (w) std::cout << settimanaTesto(*w, sep);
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
