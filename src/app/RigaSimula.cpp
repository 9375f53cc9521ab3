#include "app/RigaSimula.h"

#include <CLI/CLI.hpp>
#include <cerrno>
#include <charconv>
#include <iostream>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>

#include "app/RigaComune.h"
#include "simulation/Citazione.h"
#include "project/Disco.h"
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

// A year of influent every 15 minutes in the benchmark's layout takes some
// 7 MB, the 609 days of its second model (21 columns) some 18 MB: 32 MiB
// leaves room for more digits. A larger file is refused before it is read:
// its samples take up to four times its size in memory (120 bytes for a
// line of 30), some 250 MB at this bound.
constexpr std::size_t kMassimoByteInfluente = std::size_t{32} << 20;

// The effluent's CSV, a row per sample as the dynamics hands them out: time,
// flow, the 13 components and the derived quantities.
class SerieCsv {
public:
    SerieCsv(ScritturaFile& file, const ParametriASM1& p, char separatore)
        : file_(file), p_(p), separatore_(separatore), campo_(separatore == ',' ? ';' : ',') {
        std::string t = "giorno";
        t.append(1, campo_).append("Q");
        for (const char* n : kNomiComponenti) t.append(1, campo_).append(n);
        for (const char* n : {"SST", "COD", "BOD5", "TKN", "TN"}) t.append(1, campo_).append(n);
        t += '\n';
        file_.scrivi(t);
    }
    void riga(const Campione& c) {
        const Concentrazioni& e = c.effluente.c;
        riga_ = numero(c.t, separatore_);
        riga_.append(1, campo_).append(numero(c.effluente.Q, separatore_));
        for (double v : e) riga_.append(1, campo_).append(numero(v, separatore_));
        for (double v : {SST(e), COD(e), BOD5(e, p_), TKN(e, p_), TN(e, p_)})
            riga_.append(1, campo_).append(numero(v, separatore_));
        riga_ += '\n';
        file_.scrivi(riga_);
    }

private:
    ScritturaFile& file_;
    const ParametriASM1& p_;
    char separatore_, campo_;
    std::string riga_;
};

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
    bool sovrascrivi = false;
    auto* optSovrascrivi = app.add_flag("--sovrascrivi", sovrascrivi, "Con --csv, sostituisce OUT se esiste");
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
    if (*optSovrascrivi && !*optCsv) return sbagliato("opzioni non valide: --sovrascrivi richiede --csv OUT");
    if (*optGiorni && !(giorni > 0)) return sbagliato("--giorni: deve essere un numero positivo");

    // The files read, which the CSV never takes the place of.
    std::vector<IdentitaFile> letti(1);
    std::string testo;
    try {
        testo = leggiFileRegolare(impiantoFile, kMassimoByteImpianto, "un file dell'impianto", &letti[0]);
    } catch (const ErroreFile& e) {
        return sbagliato("impossibile leggere l'impianto \"" + citazionePercorso(impiantoFile) + "\": " + e.motivo);
    }
    Impianto impianto;
    std::vector<CampioneInfluente> influente;
    // The span over which the file's last sample was held, from and to (d).
    std::optional<std::pair<double, double>> prolungato;
    try {
        impianto = leggiImpianto(testo);
        if (*optInfluente) {
            std::istringstream f;
            try {
                // Moved into the stream, not copied.
                f = std::istringstream(leggiFileRegolare(influenteFile, kMassimoByteInfluente,
                                                         "un file dell'influente", &letti.emplace_back()));
            } catch (const ErroreFile& e) {
                return sbagliato("impossibile leggere l'influente \"" + citazionePercorso(influenteFile) +
                                 "\": " + e.motivo);
            }
            influente = leggiInfluente(f);
            const double durata = influente.back().t - influente.front().t;
            if (!*optGiorni) giorni = durata;
            if (!(giorni > 0)) throw ErroreImpianto("influente: il file copre un solo istante");
            if (giorni > durata + 1e-9) {
                // A file sampled at an even step often ends one step short of
                // whole days (the benchmark's 14 days at 15 minutes end at
                // 13.98958): the last sample is held over what is missing, if
                // no more than that step (1 % over it for times rounded in the file).
                const double passo = influente.size() >= 2 ? durata - (influente[influente.size() - 2].t -
                                                                       influente.front().t)
                                                           : 0;
                if (!(giorni - durata <= passo * 1.01))
                    throw ErroreImpianto("--giorni: il file dell'influente copre soltanto " + numero(durata, '.') +
                                         " giorni");
                CampioneInfluente ultimo = influente.back();
                prolungato = {ultimo.t, influente.front().t + giorni};
                ultimo.t = prolungato->second;
                influente.push_back(ultimo);
            }
        }
    } catch (const ErroreImpianto& e) {
        return sbagliato(e.what());
    }

    try {
        // The CSV's place is taken, or refused, before the run.
        std::optional<ScritturaFile> fileCsv;
        if (*optCsv) {
            fileCsv.emplace(csv, !sovrascrivi, letti);
            if (fileCsv->esistente()) {
                std::cerr << "depuris: il file \"" << citazionePercorso(csv)
                          << "\" esiste già; usare --sovrascrivi per sostituirlo" << '\n';
                return 1;
            }
        }
        const RisultatoStazionario stazionario = statoStazionario(impianto);
        nlohmann::json j = risultatoJson(impianto, stazionario);
        if (*optInfluente) {
            OpzioniDinamica o;
            o.giorni = giorni;
            o.giorni_media = std::min(7.0, giorni);
            // Nothing of the series is kept: it goes to the file as it comes.
            o.conservaSerie = false;
            std::optional<SerieCsv> serie;
            if (fileCsv) {
                serie.emplace(*fileCsv, impianto.parametri, separatore[0]);
                o.suCampione = [&serie](const Campione& c) { serie->riga(c); };
            }
            const RisultatoDinamica d = simulaDinamica(impianto, stazionario.stato, influente, o);
            j["dinamica"] = dinamicaJson(impianto, d);
            if (prolungato)
                j["dinamica"]["influente_prolungato"] = {
                    {"da", prolungato->first},
                    {"a", prolungato->second},
                    {"nota", "l'ultimo campione dell'influente è tenuto fino alla fine dei giorni richiesti"}};
            if (fileCsv && !fileCsv->completa()) {
                std::cerr << "depuris: il file \"" << citazionePercorso(csv)
                          << "\" è stato creato da altri durante la simulazione; usare --sovrascrivi per sostituirlo"
                          << '\n';
                return 1;
            }
        }
        std::cout << j.dump(2) << '\n';
    } catch (const ErroreFile& e) {
        std::cerr << "depuris: impossibile scrivere \"" << citazionePercorso(csv) << "\": " << e.motivo << '\n';
        return 1;
    } catch (const ErroreConvergenza& e) {
        std::cerr << "depuris: simulazione non riuscita: " << e.what() << '\n';
        return 1;
    } catch (const ErroreImpianto& e) {
        return sbagliato(e.what());
    }
    return 0;
}

}  // namespace depuris
