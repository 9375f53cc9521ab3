#include "app/RigaSimula.h"

#include <CLI/CLI.hpp>
#include <cerrno>
#include <charconv>
#include <fstream>
#include <iostream>
#include <nlohmann/json.hpp>

#include "app/RigaComune.h"
#include "windows/ManeggiaFiles.h"
#include "simulation/Simulazione.h"

namespace depuris {

namespace {

using namespace simulazione;

constexpr std::string_view kOpzione = "--simula";
// A plant is a few dozen keys; anything much larger is no plant file.
constexpr std::size_t kMassimoByteImpianto = std::size_t{1} << 20;

// A number as the CSV shows it: shortest exact form, with the chosen mark.
std::string numero(double x, char separatore) {
    char b[32];
    auto [fine, ec] = std::to_chars(b, b + sizeof b, x);
    std::string s(b, fine);
    if (separatore == ',')
        for (char& c : s)
            if (c == '.') c = ',';
    return s;
}

// The effluent of every sample: time, flow, the 13 components and the
// derived quantities.
std::string csvSerie(const RisultatoDinamica& r, const ParametriASM1& p, char separatore) {
    const char campo = separatore == ',' ? ';' : ',';
    std::string out = "giorno";
    out.append(1, campo).append("Q");
    for (const char* n : kNomiComponenti) out.append(1, campo).append(n);
    for (const char* n : {"SST", "COD", "BOD5", "TKN", "TN"}) out.append(1, campo).append(n);
    out += '\n';
    for (const Campione& c : r.serie) {
        const Concentrazioni& e = c.effluente.c;
        out += numero(c.t, separatore);
        out.append(1, campo).append(numero(c.effluente.Q, separatore));
        for (double v : e) out.append(1, campo).append(numero(v, separatore));
        for (double v : {SST(e), COD(e), BOD5(e, p), TKN(e, p), TN(e, p)})
            out.append(1, campo).append(numero(v, separatore));
        out += '\n';
    }
    return out;
}


}  // namespace

bool chiedeSimulazione(int argc, char** argv) { return chiedeOpzione(argc, argv, kOpzione); }

int eseguiRigaSimula(int argc, char** argv) {
    CLI::App app{
        "Depuris: simulazione di processo (ASM1) dell'impianto descritto da un file JSON. Stampa lo stato "
        "stazionario come JSON; con --influente simula anche la risposta dinamica a partire da esso.",
        "depuris"};
    aiutoInItaliano(app);
    std::string impiantoFile, influenteFile, csv, separatore = ".";
    double giorni = 0;
    app.add_option(std::string(kOpzione), impiantoFile, "Il file dell'impianto")
        ->type_name("IMPIANTO.json")
        ->required();
    auto* optInfluente =
        app.add_option("--influente", influenteFile,
                       "Influente variabile: colonne tempo (d), 13 componenti, [SST,] Q (m³/d)[, T (°C)]")
            ->type_name("FILE");
    auto* optGiorni =
        app.add_option("--giorni", giorni, "Giorni di simulazione dinamica (predefinito: quelli del file)")
            ->type_name("N");
    auto* optCsv = app.add_option("--csv", csv, "Scrive la serie temporale dell'effluente in OUT")->type_name("OUT");
    auto* optSep = app.add_option("--separatore", separatore, "Separatore decimale della serie CSV (. oppure ,)")
                       ->type_name("SEP");
    if (mostraAiutoSeChiesto(app, argc, argv)) return 0;
    try {
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp&) {
        std::cout << app.help();
        return 0;
    } catch (const CLI::ParseError&) {
        return sbagliato("opzioni non valide; usare --simula --help");
    }
    if (*optSep && separatore != "." && separatore != ",")
        return sbagliato("--separatore accetta soltanto \".\" oppure \",\"");
    if ((*optGiorni || *optCsv || *optSep) && !*optInfluente)
        return sbagliato("opzioni non valide: --giorni, --csv e --separatore richiedono --influente FILE");
    if (*optGiorni && !(giorni > 0)) return sbagliato("--giorni: deve essere un numero positivo");

    std::string testo;
    try {
        testo = leggiFileRegolare(impiantoFile, kMassimoByteImpianto);
    } catch (const ErroreFile& e) {
        std::cerr << "depuris: impossibile leggere \"" << impiantoFile << "\": " << e.motivo << '\n';
        return 2;
    }
    Impianto impianto;
    std::vector<CampioneInfluente> influente;
    try {
        impianto = leggiImpianto(testo);
        if (*optInfluente) {
            std::ifstream f(influenteFile);
            if (!f) {
                std::cerr << "depuris: impossibile leggere \"" << influenteFile << "\": " << motivoDaErrno(errno)
                          << '\n';
                return 2;
            }
            influente = leggiInfluente(f);
            const double durata = influente.back().t - influente.front().t;
            if (!*optGiorni) giorni = durata;
            if (!(giorni > 0)) throw ErroreImpianto("influente: il file copre un solo istante");
            if (giorni > durata + 1e-9)
                throw ErroreImpianto("--giorni: il file dell'influente copre soltanto " + numero(durata, '.') +
                                     " giorni");
        }
    } catch (const ErroreImpianto& e) {
        std::cerr << "depuris: " << e.what() << '\n';
        return 2;
    }

    try {
        const RisultatoStazionario stazionario = statoStazionario(impianto);
        nlohmann::json j = risultatoJson(impianto, stazionario);
        if (*optInfluente) {
            OpzioniDinamica o;
            o.giorni = giorni;
            o.giorni_media = std::min(7.0, giorni);
            const RisultatoDinamica d = simulaDinamica(impianto, stazionario.stato, influente, o);
            j["dinamica"] = dinamicaJson(impianto, d);
            if (*optCsv) {
                std::ofstream f(csv, std::ios::binary);
                f << csvSerie(d, impianto.parametri, separatore[0]);
                if (!f.flush()) {
                    std::cerr << "depuris: impossibile scrivere \"" << csv << "\"\n";
                    return 1;
                }
            }
        }
        std::cout << j.dump(2) << '\n';
    } catch (const ErroreConvergenza& e) {
        std::cerr << "depuris: simulazione non riuscita: " << e.what() << '\n';
        return 1;
    } catch (const ErroreImpianto& e) {
        std::cerr << "depuris: " << e.what() << '\n';
        return 2;
    }
    return 0;
}

}  // namespace depuris
