#include "studies/VerificaSimulazione.h"

#include <cmath>
#include <cstdio>

namespace depuris {

namespace sim = simulazione;

const char* chiaveEsito(EsitoConfronto e) {
    switch (e) {
        case EsitoConfronto::entro: return "ok";
        case EsitoConfronto::oltre: return "superato";
        case EsitoConfronto::confronto: return "confronto";
    }
    return "";
}

namespace {

// Within the target; a rounding error over it is not over it.
RigaConfronto controllo(std::string grandezza, std::string unita, std::optional<double> limite, double simulato) {
    RigaConfronto r{std::move(grandezza), std::move(unita), limite, simulato, EsitoConfronto::confronto};
    if (limite)
        r.esito = simulato <= *limite + 1e-9 * std::max(1.0, std::abs(*limite)) ? EsitoConfronto::entro
                                                                                : EsitoConfronto::oltre;
    return r;
}

RigaConfronto accanto(std::string grandezza, std::string unita, std::optional<double> progetto, double simulato) {
    return {std::move(grandezza), std::move(unita), progetto, simulato, EsitoConfronto::confronto};
}

}  // namespace

std::vector<RigaConfronto> confrontoVerifica(const DatiProgettoVerifica& d, const sim::Impianto& impianto,
                                             const sim::Istantanea& r) {
    const sim::ParametriASM1& p = impianto.parametri;
    const sim::Concentrazioni& e = r.effluente.c;
    std::optional<double> TN;
    if (d.TKNoutTot && d.NO3outTot) TN = *d.TKNoutTot + *d.NO3outTot;
    std::vector<RigaConfronto> righe = {
        controllo("BOD5 dell'effluente", "mg/l", d.BODoutTot, sim::BOD5(e, p)),
        controllo("COD dell'effluente", "mg/l", std::nullopt, sim::COD(e)),
        controllo("Solidi sospesi dell'effluente", "mg/l", d.SSout, sim::SST(e)),
        controllo("N-NH4 dell'effluente", "mg/l", std::nullopt, e[sim::SNH]),
        controllo("TKN dell'effluente", "mg/l", d.TKNoutTot, sim::TKN(e, p)),
        controllo("N-NO3 dell'effluente", "mg/l", d.NO3outTot, e[sim::SNO]),
        controllo("Azoto totale dell'effluente", "mg/l", TN, sim::TN(e, p)),
    };
    const bool nd = d.schema == SchemaImpianto::nd;
    for (size_t i = 0; i < r.vasche.size(); ++i) {
        std::string nome = "SST in vasca " + std::to_string(i + 1);
        if (nd) nome += i == 0 ? " (anossica)" : " (aerata)";
        righe.push_back(accanto(std::move(nome), "kg/m³", d.X, sim::SST(r.vasche[i]) / 1000));
    }
    righe.push_back(accanto("Ossigeno consumato", "kg O2/d", d.ossigeno, r.ossigeno));
    righe.push_back(accanto("Fango di supero", "kg SS/d", d.fango, r.fango_prodotto));
    righe.push_back(accanto("Età del fango", "d", d.etaFango, r.eta_fango));
    return righe;
}

RisultatoVerifica eseguiVerifica(const std::array<DatiProgettoVerifica, 2>& dati, const OpzioniVerifica& o,
                                 std::array<sim::StatoImpianto, 2>* partenze) {
    RisultatoVerifica v;
    v.schema = dati[0].schema;
    v.opzioni = o;
    for (size_t i = 0; i < 2; ++i) {
        VerificaMetodo& m = v.metodi[i];
        m.metodo = dati[i].metodo;
        m.dati = dati[i];
        m.impianto = impiantoDaProgetto(dati[i], o);
        try {
            const sim::Impianto& impianto = m.impianto;
            sim::verificaImpianto(impianto);
            const sim::StatoImpianto* partenza = partenze != nullptr ? &(*partenze)[i] : nullptr;
            if (partenza != nullptr && partenza->y.empty()) partenza = nullptr;
            m.risultato = sim::statoStazionario(impianto, partenza);
            m.risultatoJson = sim::risultatoJson(impianto, *m.risultato);
            m.confronto = confrontoVerifica(dati[i], impianto, *m.risultato);
            if (partenze != nullptr) (*partenze)[i] = m.risultato->stato;
        } catch (const sim::ErroreImpianto& e) {
            m.errore = std::string("impianto non simulabile: ") + e.what();
        } catch (const sim::ErroreConvergenza& e) {
            m.errore = std::string("la simulazione non converge: ") + e.what();
        }
    }
    return v;
}

nlohmann::json verificaJson(const RisultatoVerifica& r) {
    nlohmann::json j;
    j["schema"] = r.schema == SchemaImpianto::nd ? "nd" : "bod";
    j["caratterizzazione"] = caratterizzazioneJson(r.opzioni.caratterizzazione);
    j["vasche_aerate"] = r.opzioni.aerobiche;
    if (r.schema == SchemaImpianto::bod) j["od_ossidazione"] = r.opzioni.odCarbonio;
    nlohmann::json metodi = nlohmann::json::object();
    for (const VerificaMetodo& m : r.metodi) {
        nlohmann::json o;
        o["impianto"] = sim::impiantoJson(m.impianto);
        if (m.risultato) {
            o["risultato"] = m.risultatoJson;
            nlohmann::json righe = nlohmann::json::array();
            for (const RigaConfronto& c : m.confronto) {
                nlohmann::json riga;
                riga["grandezza"] = c.grandezza;
                riga["unita"] = c.unita;
                riga["progetto"] = c.progetto ? nlohmann::json(*c.progetto) : nlohmann::json(nullptr);
                riga["simulato"] = c.simulato;
                riga["esito"] = chiaveEsito(c.esito);
                righe.push_back(riga);
            }
            o["confronto"] = righe;
        } else {
            o["errore"] = m.errore;
        }
        metodi[chiaveMetodo(m.metodo)] = o;
    }
    j["metodi"] = metodi;
    return j;
}

namespace {

std::string decimali(double x, int n, const std::string& separatore) {
    char t[64];
    std::snprintf(t, sizeof t, "%.*f", n, x);
    std::string s = t;
    // A tiny negative rounding error is not shown as "-0".
    if (s.front() == '-' && s.find_first_not_of("-0.") == std::string::npos) s.erase(0, 1);
    const size_t punto = s.find('.');
    if (punto != std::string::npos) s.replace(punto, 1, separatore);
    return s;
}

}  // namespace

std::string numeroVerifica(double x, const std::string& separatore) {
    const double a = std::abs(x);
    return decimali(x, a >= 100 ? 0 : a >= 10 ? 1 : a >= 1 ? 2 : 3, separatore);
}

namespace {

// Pads to a width counted in characters, not bytes (the units carry "³").
std::string aSinistra(const std::string& t, size_t larghezza) {
    size_t n = 0;
    for (const unsigned char c : t)
        if ((c & 0xC0) != 0x80) ++n;
    return t + std::string(larghezza > n ? larghezza - n : 0, ' ');
}
std::string aDestra(const std::string& t, size_t larghezza) {
    return std::string(larghezza > t.size() ? larghezza - t.size() : 0, ' ') + t;
}

}  // namespace

std::string verificaTesto(const RisultatoVerifica& r, const std::string& separatore) {
    std::string out;
    out += r.schema == SchemaImpianto::nd ? "Verifica con simulazione: predenitrificazione e nitrificazione\n"
                                          : "Verifica con simulazione: rimozione del solo substrato carbonioso\n";
    for (const VerificaMetodo& m : r.metodi) {
        out.append("\n").append(nomeMetodo(m.metodo)).append("\n");
        if (!m.risultato) {
            out.append("  ").append(m.errore).append("\n");
            continue;
        }
        out.append("  ")
            .append(aSinistra("Grandezza", 38))
            .append(aDestra("Progetto", 10))
            .append(aDestra("Simulato", 10))
            .append("  Esito\n");
        for (const RigaConfronto& c : m.confronto) {
            const std::string nome = c.grandezza + " (" + c.unita + ")";
            out.append("  ")
                .append(aSinistra(nome, 38))
                .append(aDestra(c.progetto ? numeroVerifica(*c.progetto, separatore) : "-", 10))
                .append(aDestra(numeroVerifica(c.simulato, separatore), 10));
            if (c.esito == EsitoConfronto::entro) out.append("  ok");
            if (c.esito == EsitoConfronto::oltre) out.append("  oltre il limite");
            out += '\n';
        }
    }
    out.append("\nCaratterizzazione dell'influente\n");
    for (const VoceCaratterizzazione& v : vociCaratterizzazione()) {
        out.append("  ").append(v.didascalia).append(": ");
        out.append(decimali(r.opzioni.caratterizzazione.*v.valore, 4, separatore));
        if (*v.unita) out.append(" ").append(v.unita);
        out += '\n';
    }
    out.append("  Vasche aerate in serie: ").append(std::to_string(r.opzioni.aerobiche)).append("\n");
    if (r.schema == SchemaImpianto::bod)
        out.append("  Ossigeno disciolto in ossidazione: ")
            .append(numeroVerifica(r.opzioni.odCarbonio, separatore))
            .append(" mg/l\n");
    return out;
}

}  // namespace depuris
