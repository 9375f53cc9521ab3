#include "app/RigaStudio.h"

#include <CLI/CLI.hpp>
#include <iostream>

#include "app/PiattaformaTerminale.h"
#include "app/RigaComune.h"
#include "simulation/Citazione.h"
#include "recalculation/ProgDepuris.h"
#include "core/Separatore.h"
#include "windows/ManeggiaFiles.h"
#include "studies/StudioParametrico.h"

namespace depuris {

namespace {

constexpr std::string_view kOpzione = "--studio";

// A number of the range, with either mark as the decimal one.
double numeroIntervallo(std::string_view testo) {
    std::string t(testo);
    for (char& c : t)
        if (c == ',') c = '.';
    try {
        return conversioneRegionale(t, Regionale{".", ""});
    } catch (const ErroreConversione&) {
        throw ErroreStudio("\"" + citazione(testo) + "\" non è un numero");
    }
}

std::string nomiAmmessi(SchemaImpianto schema) {
    std::string elenco;
    for (const GrandezzaStudio& g : grandezzeStudio(schema)) {
        if (!elenco.empty()) elenco += ", ";
        elenco += g.nome;
    }
    return elenco;
}

// "T=8:25:0,5": the input's name and its range.
struct RichiestaStudio {
    std::string_view nome;
    double da = 0, a = 0, passo = 0;
};

RichiestaStudio leggiRichiestaStudio(std::string_view testo) {
    const auto uguale = testo.find('=');
    const auto dueP1 = testo.find(':', uguale == std::string_view::npos ? 0 : uguale);
    const auto dueP2 = dueP1 == std::string_view::npos ? dueP1 : testo.find(':', dueP1 + 1);
    if (uguale == std::string_view::npos || uguale == 0 || dueP2 == std::string_view::npos ||
        testo.find(':', dueP2 + 1) != std::string_view::npos)
        throw ErroreStudio("lo studio si scrive GRANDEZZA=DA:A:PASSO, per esempio T=8:25:1");
    RichiestaStudio r;
    r.nome = testo.substr(0, uguale);
    r.da = numeroIntervallo(testo.substr(uguale + 1, dueP1 - uguale - 1));
    r.a = numeroIntervallo(testo.substr(dueP1 + 1, dueP2 - dueP1 - 1));
    r.passo = numeroIntervallo(testo.substr(dueP2 + 1));
    return r;
}

}  // namespace

bool chiedeStudio(int argc, char** argv) { return chiedeOpzione(argc, argv, kOpzione); }

int eseguiRigaStudio(int argc, char** argv) {
    CLI::App app{
        "Depuris: studio parametrico. Fa variare una grandezza del progetto e stampa, per ogni valore, "
        "i risultati dei due metodi dello schema come tabella CSV.",
        "depuris"};
    aiutoInItaliano(app);
    std::string studio, file, schemaTesto = "nd", csv, separatore;
    app.add_option(std::string(kOpzione), studio,
                   "La grandezza da far variare (per esempio T, Qd, X, alfa) e i suoi valori, da DA ad A con passo "
                   "PASSO")
        ->type_name("GRANDEZZA=DA:A:PASSO")
        ->required();
    app.add_option("file", file, "Il progetto .drs")->type_name("FILE.drs")->required();
    app.add_option("--schema", schemaTesto,
                   "Lo schema d'impianto: nd (predenitrificazione e nitrificazione, "
                   "il predefinito) o bod (rimozione del solo substrato carbonioso)")
        ->type_name("nd|bod");
    auto* optCsv = app.add_option("--csv", csv, "Scrive la tabella nel file invece di stamparla")->type_name("FILE");
    auto* optSep =
        app.add_option("--separatore", separatore, "Separatore decimale dei numeri (. oppure ,)")->type_name("SEP");
    if (mostraAiutoSeChiesto(app, argc, argv)) return 0;
    try {
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp&) {
        std::cout << app.help();
        return 0;
    } catch (const CLI::RequiredError&) {
        return sbagliato("opzioni non valide: lo studio vuole --studio GRANDEZZA=DA:A:PASSO e un FILE.drs");
    } catch (const CLI::ParseError&) {
        return sbagliato("opzioni non valide; usare --studio --help");
    }
    if (schemaTesto != "nd" && schemaTesto != "bod") return sbagliato("--schema accetta soltanto nd oppure bod");
    if (*optSep && separatore != "." && separatore != ",")
        return sbagliato("--separatore accetta soltanto \".\" oppure \",\"");
    const SchemaImpianto schema = schemaTesto == "nd" ? SchemaImpianto::nd : SchemaImpianto::bod;

    const GrandezzaStudio* grandezza = nullptr;
    std::vector<double> valori;
    try {
        const RichiestaStudio r = leggiRichiestaStudio(studio);
        grandezza = grandezzaPerNome(schema, r.nome);
        if (grandezza == nullptr)
            return sbagliato("grandezza sconosciuta per lo schema " + schemaTesto + ": \"" + citazione(r.nome) +
                             "\"; si possono studiare: " + nomiAmmessi(schema));
        valori = valoriIntervallo(r.da, r.a, r.passo);
    } catch (const ErroreStudio& e) {
        return sbagliato(std::string("studio non valido: ") + e.what());
    }

    PiattaformaTerminale piattaforma;
    Stato s(piattaforma);
    preparaStatoTerminale(s, *optSep ? std::optional(separatore) : std::nullopt, argc > 0 ? argv[0] : nullptr);
    if (const int rifiuto = leggiProgettoTerminale(s, file)) return rifiuto;
    // The project read is never what the table replaces.
    std::vector<IdentitaFile> letti;
    if (auto id = identitaFile(file)) letti.push_back(*id);
    // The carbon-only window takes the shared inputs by the menu switch.
    if (schema == SchemaImpianto::bod) passaARimozioneBOD(s);

    const TabellaStudio tabella = eseguiStudio(s, schema, *grandezza, valori);
    if (!*optCsv) {
        std::cout << csvStudio(tabella);
        return 0;
    }
    try {
        salvaCsvStudio(csv, tabella, {}, letti);
    } catch (const ErroreFile& e) {
        std::cerr << "depuris: impossibile scrivere \"" << citazionePercorso(e.percorso) << "\": " << e.motivo << '\n';
        return 1;
    }
    return 0;
}

}  // namespace depuris
