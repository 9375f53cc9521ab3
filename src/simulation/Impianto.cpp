// The plant file, its checks and the JSON of the results.

#include <algorithm>
#include <cmath>
#include <iomanip>
#include <istream>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <sstream>

#include "simulation/Citazione.h"
#include "simulation/Asm1.h"
#include "simulation/Simulazione.h"

namespace depuris::simulazione {

using nlohmann::json;

namespace {

[[noreturn]] void errore(const std::string& chiave, const std::string& motivo) {
    throw ErroreImpianto(chiave + ": " + motivo);
}

// The parameters by their ASM1 symbols, in the file's order.
struct VoceParametro {
    const char* nome;
    double ParametriASM1::*campo;
};
const VoceParametro kParametri[] = {
    {"YA", &ParametriASM1::YA},   {"YH", &ParametriASM1::YH},     {"fP", &ParametriASM1::fP},
    {"iXB", &ParametriASM1::iXB}, {"iXP", &ParametriASM1::iXP},   {"muH", &ParametriASM1::muH},
    {"KS", &ParametriASM1::KS},   {"KOH", &ParametriASM1::KOH},   {"KNO", &ParametriASM1::KNO},
    {"bH", &ParametriASM1::bH},   {"etag", &ParametriASM1::etag}, {"etah", &ParametriASM1::etah},
    {"kh", &ParametriASM1::kh},   {"KX", &ParametriASM1::KX},     {"muA", &ParametriASM1::muA},
    {"KNH", &ParametriASM1::KNH}, {"bA", &ParametriASM1::bA},     {"KOA", &ParametriASM1::KOA},
    {"ka", &ParametriASM1::ka},
};
struct VoceTheta {
    const char* nome;
    double CoefficientiTemperatura::*campo;
};
const VoceTheta kTheta[] = {
    {"muH", &CoefficientiTemperatura::muH}, {"bH", &CoefficientiTemperatura::bH},
    {"kh", &CoefficientiTemperatura::kh},   {"KX", &CoefficientiTemperatura::KX},
    {"muA", &CoefficientiTemperatura::muA}, {"bA", &CoefficientiTemperatura::bA},
    {"ka", &CoefficientiTemperatura::ka},
};

void soloChiavi(const json& o, const std::string& dove, std::initializer_list<const char*> ammesse) {
    for (auto it = o.begin(); it != o.end(); ++it) {
        bool ok = false;
        for (const char* a : ammesse) ok = ok || it.key() == a;
        if (!ok) errore(dove.empty() ? citazione(it.key()) : dove + "." + citazione(it.key()), "chiave sconosciuta");
    }
}

const json& oggetto(const json& o, const char* chiave, const std::string& dove) {
    if (!o.contains(chiave)) errore(dove, "valore mancante");
    if (!o[chiave].is_object()) errore(dove, "deve essere un oggetto");
    return o[chiave];
}

double numero(const json& o, const char* chiave, const std::string& dove) {
    if (!o.contains(chiave)) errore(dove, "valore mancante");
    const json& v = o[chiave];
    if (!v.is_number() || !std::isfinite(v.get<double>())) errore(dove, "deve essere un numero");
    return v.get<double>();
}

std::string con(const std::string& dove, const std::string& chiave) {
    return dove.empty() ? chiave : dove + "." + chiave;
}

// The checks on values, shared by the file and a plant built in code.
void positivo(double v, const std::string& dove) {
    if (!(v > 0) || !std::isfinite(v)) errore(dove, "deve essere un numero positivo");
}
void nonNegativo(double v, const std::string& dove) {
    if (!(v >= 0) || !std::isfinite(v)) errore(dove, "deve essere un numero non negativo");
}

void verificaTemperatura(double T) {
    if (!(T >= 0 && T <= 40)) errore("temperatura", "deve essere un numero tra 0 e 40");
}

// Within the plant's physical range (Simulazione.h); below it, a value that
// must be positive says so first.
void tra(double v, double minimo, double massimo, const std::string& dove) {
    if (minimo > 0) positivo(v, dove);
    nonNegativo(v, dove);
    if (!(v >= minimo && v <= massimo))
        errore(dove, "deve essere un numero tra " + numeroMessaggio(minimo) + " e " + numeroMessaggio(massimo));
}

// The settler's range: a laboratory column to the largest clarifiers, and
// settling parameters a hundred times beyond the published ones.
constexpr double kMinimaArea = 1e-3, kMassimaArea = 1e6;      // m²
constexpr double kMinimaAltezza = 1e-2, kMassimaAltezza = 100;  // m
constexpr double kMassimaVelocita = 1e5;                        // m/d
constexpr double kMassimoCoefficiente = 1;                      // m³/g

// A setpoint stays below the saturation at the plant's temperature.
void verificaVasca(const Vasca& v, size_t k, double temperatura) {
    const std::string dove = "vasche[" + std::to_string(k + 1) + "]";
    tra(v.volume, kMinimoVolume, kMassimoVolume, dove + ".volume");
    if (v.kla.has_value() == v.od.has_value()) errore(dove, "indicare kla oppure od (uno dei due)");
    if (v.kla) tra(*v.kla, 0, kMassimoKla, dove + ".kla");
    if (v.od) nonNegativo(*v.od, dove + ".od");
    const double saturazione = saturazioneOssigeno(temperatura);
    if (v.od && *v.od >= saturazione) {
        std::ostringstream s;
        s.imbue(std::locale::classic());
        s << "deve essere minore della saturazione (" << std::setprecision(3) << saturazione << " g/m³ a "
          << temperatura << " °C)";
        errore(dove + ".od", s.str());
    }
}

}  // namespace

void verificaImpianto(const Impianto& p) {
    verificaTemperatura(p.temperatura);
    for (const auto& v : kParametri) {
        const double x = p.parametri.*v.campo;
        const std::string dove = std::string("parametri.") + v.nome;
        const std::string n = v.nome;
        if (n == "YA" || n == "YH") {
            if (!(x > 0 && x < 1)) errore(dove, "deve essere un numero tra 0 e 1");
        } else if (n == "fP" || n == "iXB" || n == "iXP" || n == "etag" || n == "etah" || n == "ka") {
            tra(x, 0, kMassimoParametro, dove);
        } else {
            positivo(x, dove);
            tra(x, 0, kMassimoParametro, dove);
        }
    }
    for (const auto& v : kTheta)
        if (!std::isfinite(p.theta.*v.campo) || std::abs(p.theta.*v.campo) > 1)
            errore(std::string("theta.") + v.nome, "deve essere un numero tra -1 e 1");
    positivo(p.influente.Q, "influente.Q");
    tra(p.influente.Q, 0, kMassimaPortata, "influente.Q");
    for (int i = 0; i < kComponenti; ++i)
        tra(p.influente.c[i], 0, kMassimaConcentrazione, std::string("influente.") + kNomiComponenti[i]);
    if (p.vasche.empty()) errore("vasche", "deve contenere almeno una vasca");
    if (p.vasche.size() > static_cast<size_t>(kMassimoVasche))
        errore("vasche", "al massimo " + std::to_string(kMassimoVasche) + " vasche");
    for (size_t k = 0; k < p.vasche.size(); ++k) verificaVasca(p.vasche[k], k, p.temperatura);
    if (p.ricircolo_interno_da != 0) {
        if (p.ricircolo_interno_da < 1 || p.ricircolo_interno_da > static_cast<int>(p.vasche.size()))
            errore("ricircolo_interno.da",
                   "deve essere il numero di una vasca (da 1 a " + std::to_string(p.vasche.size()) + ")");
        tra(p.ricircolo_interno, 0, kMassimaPortata, "ricircolo_interno.portata");
    }
    tra(p.ricircolo_fanghi, 0, kMassimaPortata, "ricircolo_fanghi");
    tra(p.ricircolo_effluente, 0, kMassimaPortata, "ricircolo_effluente");
    if (p.spurgo.has_value() == p.eta_fango.has_value())
        errore("spurgo", "indicare spurgo oppure eta_fango (uno dei due)");
    if (p.spurgo) {
        nonNegativo(*p.spurgo, "spurgo");
        if (!(*p.spurgo < p.influente.Q)) errore("spurgo", "deve essere minore della portata influente");
    }
    if (p.eta_fango) {
        positivo(*p.eta_fango, "eta_fango");
        tra(*p.eta_fango, 0, kMassimaEtaFango, "eta_fango");
    }
    if (const auto* s = std::get_if<SedimentatoreTakacs>(&p.sedimentatore)) {
        tra(s->area, kMinimaArea, kMassimaArea, "sedimentatore.area");
        tra(s->altezza, kMinimaAltezza, kMassimaAltezza, "sedimentatore.altezza");
        if (s->strati < 2 || s->strati > 100) errore("sedimentatore.strati", "deve essere un intero da 2 a 100");
        if (s->strato_alimentazione < 1 || s->strato_alimentazione > s->strati)
            errore("sedimentatore.strato_alimentazione", "deve essere un intero da 1 a strati");
        for (const auto& [v, nome, massimo] : {std::tuple{s->v0max, "v0max", kMassimaVelocita},
                                               std::tuple{s->v0, "v0", kMassimaVelocita},
                                               std::tuple{s->rh, "rh", kMassimoCoefficiente},
                                               std::tuple{s->rp, "rp", kMassimoCoefficiente}}) {
            positivo(v, std::string("sedimentatore.") + nome);
            tra(v, 0, massimo, std::string("sedimentatore.") + nome);
        }
        nonNegativo(s->fns, "sedimentatore.fns");
        if (!(s->fns < 1)) errore("sedimentatore.fns", "deve essere minore di 1");
        tra(s->Xt, 0, kMassimaConcentrazione, "sedimentatore.Xt");
    } else {
        tra(std::get<SedimentatoreIdeale>(p.sedimentatore).SST_effluente, 0, kMassimaConcentrazione,
            "sedimentatore.SST_effluente");
    }
}

namespace {

// The plant file's JSON, built as the library builds it, but refusing what
// the library lets by: a key twice in one object (the last would win
// silently) and a number beyond double precision (the library throws it as
// no syntax error); every refusal says where.
class LettoreImpianto : public nlohmann::json_sax<json> {
public:
    explicit LettoreImpianto(json& radice) : radice_(radice) {}

    bool null() override { return valore(nullptr); }
    bool boolean(bool v) override { return valore(v); }
    bool number_integer(number_integer_t v) override { return valore(v); }
    bool number_unsigned(number_unsigned_t v) override { return valore(v); }
    bool number_float(number_float_t v, const string_t&) override { return valore(v); }
    bool string(string_t& v) override { return valore(std::move(v)); }
    bool binary(binary_t& v) override { return valore(json::binary(std::move(v))); }
    bool start_object(std::size_t) override {
        pila_.push_back(inserisci(json::object()));
        return true;
    }
    bool key(string_t& k) override {
        if (pila_.back()->contains(k)) {
            ripetuta_ = k;
            return false;
        }
        chiave_ = std::move(k);
        return true;
    }
    bool end_object() override {
        pila_.pop_back();
        return true;
    }
    bool start_array(std::size_t) override {
        pila_.push_back(inserisci(json::array()));
        return true;
    }
    bool end_array() override {
        pila_.pop_back();
        return true;
    }
    bool parse_error(std::size_t byte, const std::string&, const json::exception& e) override {
        byte_ = byte;
        fuoriIntervallo_ = e.id == 406;
        return false;
    }

    std::size_t byte_ = 0;
    bool fuoriIntervallo_ = false;
    std::optional<std::string> ripetuta_;

private:
    // Where a value goes: the root, the key just read, or the array's end.
    // The containers on the stack stay where they are: only the innermost
    // grows.
    json* inserisci(json v) {
        if (pila_.empty()) {
            radice_ = std::move(v);
            return &radice_;
        }
        json& c = *pila_.back();
        if (c.is_object()) return &(c[chiave_] = std::move(v));
        c.push_back(std::move(v));
        return &c.back();
    }
    bool valore(json v) {
        inserisci(std::move(v));
        return true;
    }

    json& radice_;
    std::vector<json*> pila_;
    std::string chiave_;
};

}  // namespace

Impianto leggiImpianto(std::string_view testo) {
    json j;
    LettoreImpianto lettore(j);
    const bool letto = json::sax_parse(testo, &lettore);
    if (!letto) {
        // The line is what a user looks for: the bytes before the fault, or
        // before the repeated key's end.
        const std::size_t fino = std::min(lettore.byte_, testo.size());
        const std::size_t riga =
            1 + static_cast<std::size_t>(std::count(testo.begin(), testo.begin() + static_cast<long>(fino), '\n'));
        const std::string dove = " alla riga " + std::to_string(riga);
        if (lettore.ripetuta_)
            throw ErroreImpianto("file dell'impianto: la chiave \"" + citazione(*lettore.ripetuta_) + "\" è ripetuta");
        if (lettore.fuoriIntervallo_)
            throw ErroreImpianto("file dell'impianto: numero oltre la doppia precisione" + dove);
        throw ErroreImpianto("file dell'impianto: JSON non valido" + dove);
    }
    return impiantoDaJson(j);
}

Impianto impiantoDaJson(const json& j) {
    if (!j.is_object()) throw ErroreImpianto("file dell'impianto: deve essere un oggetto JSON");
    soloChiavi(j, "",
               {"temperatura", "parametri", "theta", "influente", "vasche", "ricircolo_interno", "ricircolo_fanghi",
                "ricircolo_effluente", "spurgo", "eta_fango", "sedimentatore"});
    Impianto p;
    if (j.contains("temperatura")) p.temperatura = numero(j, "temperatura", "temperatura");
    verificaTemperatura(p.temperatura);  // before the tanks' setpoints, which it bounds
    if (j.contains("parametri")) {
        const json& o = oggetto(j, "parametri", "parametri");
        for (auto it = o.begin(); it != o.end(); ++it) {
            bool trovato = false;
            for (const auto& v : kParametri)
                if (it.key() == v.nome) {
                    p.parametri.*v.campo = numero(o, v.nome, con("parametri", v.nome));
                    trovato = true;
                }
            if (!trovato) errore(con("parametri", citazione(it.key())), "chiave sconosciuta");
        }
    }
    if (j.contains("theta")) {
        const json& o = oggetto(j, "theta", "theta");
        for (auto it = o.begin(); it != o.end(); ++it) {
            bool trovato = false;
            for (const auto& v : kTheta)
                if (it.key() == v.nome) {
                    p.theta.*v.campo = numero(o, v.nome, con("theta", v.nome));
                    trovato = true;
                }
            if (!trovato) errore(con("theta", citazione(it.key())), "chiave sconosciuta");
        }
    }
    {
        const json& o = oggetto(j, "influente", "influente");
        for (auto it = o.begin(); it != o.end(); ++it) {
            bool ok = it.key() == "Q";
            for (const char* n : kNomiComponenti) ok = ok || it.key() == n;
            if (!ok) errore(con("influente", citazione(it.key())), "chiave sconosciuta");
        }
        p.influente.Q = numero(o, "Q", "influente.Q");
        for (int i = 0; i < kComponenti; ++i)
            p.influente.c[i] = numero(o, kNomiComponenti[i], con("influente", kNomiComponenti[i]));
    }
    if (!j.contains("vasche")) errore("vasche", "valore mancante");
    if (!j["vasche"].is_array()) errore("vasche", "deve essere un elenco di vasche");
    int k = 0;
    for (const json& v : j["vasche"]) {
        const std::string dove = "vasche[" + std::to_string(++k) + "]";
        if (!v.is_object()) errore(dove, "deve essere un oggetto");
        soloChiavi(v, dove, {"volume", "kla", "od"});
        Vasca vasca;
        vasca.volume = numero(v, "volume", dove + ".volume");
        if (v.contains("kla")) vasca.kla = numero(v, "kla", dove + ".kla");
        if (v.contains("od")) vasca.od = numero(v, "od", dove + ".od");
        // Checked here, before the keys that refer to the tanks.
        verificaVasca(vasca, p.vasche.size(), p.temperatura);
        p.vasche.push_back(vasca);
    }
    if (p.vasche.empty()) errore("vasche", "deve contenere almeno una vasca");
    if (j.contains("ricircolo_interno")) {
        const json& o = oggetto(j, "ricircolo_interno", "ricircolo_interno");
        soloChiavi(o, "ricircolo_interno", {"da", "portata"});
        const double da = numero(o, "da", "ricircolo_interno.da");
        if (da != std::floor(da) || da < 1 || da > static_cast<double>(p.vasche.size()))
            errore("ricircolo_interno.da",
                   "deve essere il numero di una vasca (da 1 a " + std::to_string(p.vasche.size()) + ")");
        p.ricircolo_interno_da = static_cast<int>(da);
        p.ricircolo_interno = numero(o, "portata", "ricircolo_interno.portata");
    }
    p.ricircolo_fanghi = numero(j, "ricircolo_fanghi", "ricircolo_fanghi");
    if (j.contains("ricircolo_effluente"))
        p.ricircolo_effluente = numero(j, "ricircolo_effluente", "ricircolo_effluente");
    if (j.contains("spurgo")) p.spurgo = numero(j, "spurgo", "spurgo");
    if (j.contains("eta_fango")) p.eta_fango = numero(j, "eta_fango", "eta_fango");
    if (p.spurgo && p.eta_fango) errore("spurgo", "indicare spurgo oppure eta_fango, non entrambi");
    if (!p.spurgo && !p.eta_fango) errore("spurgo", "valore mancante (oppure eta_fango)");

    const json& s = oggetto(j, "sedimentatore", "sedimentatore");
    if (!s.contains("tipo")) errore("sedimentatore.tipo", "valore mancante");
    const std::string tipo = s["tipo"].is_string() ? s["tipo"].get<std::string>() : "";
    if (tipo == "takacs") {
        soloChiavi(
            s, "sedimentatore",
            {"tipo", "area", "altezza", "strati", "strato_alimentazione", "v0max", "v0", "rh", "rp", "fns", "Xt"});
        SedimentatoreTakacs t;
        auto leggi = [&](const char* chiave, double& campo) {
            if (s.contains(chiave)) campo = numero(s, chiave, con("sedimentatore", chiave));
        };
        auto intero = [&](const char* chiave, int& campo) {
            if (!s.contains(chiave)) return;
            const double x = numero(s, chiave, con("sedimentatore", chiave));
            if (x != std::floor(x) || std::abs(x) > 1e6) errore(con("sedimentatore", chiave), "deve essere un intero");
            campo = static_cast<int>(x);
        };
        leggi("area", t.area);
        leggi("altezza", t.altezza);
        intero("strati", t.strati);
        intero("strato_alimentazione", t.strato_alimentazione);
        leggi("v0max", t.v0max);
        leggi("v0", t.v0);
        leggi("rh", t.rh);
        leggi("rp", t.rp);
        leggi("fns", t.fns);
        leggi("Xt", t.Xt);
        p.sedimentatore = t;
    } else if (tipo == "ideale") {
        soloChiavi(s, "sedimentatore", {"tipo", "SST_effluente"});
        SedimentatoreIdeale i;
        i.SST_effluente = numero(s, "SST_effluente", "sedimentatore.SST_effluente");
        p.sedimentatore = i;
    } else {
        errore("sedimentatore.tipo", "deve essere \"takacs\" oppure \"ideale\"");
    }
    verificaImpianto(p);
    return p;
}

json impiantoJson(const Impianto& p) {
    json j = json::object();
    j["temperatura"] = p.temperatura;
    json par = json::object();
    for (const auto& v : kParametri) par[v.nome] = p.parametri.*v.campo;
    j["parametri"] = par;
    json th = json::object();
    for (const auto& v : kTheta) th[v.nome] = p.theta.*v.campo;
    j["theta"] = th;
    json in = json::object();
    in["Q"] = p.influente.Q;
    for (int i = 0; i < kComponenti; ++i) in[kNomiComponenti[i]] = p.influente.c[i];
    j["influente"] = in;
    json vasche = json::array();
    for (const Vasca& v : p.vasche) {
        json o = {{"volume", v.volume}};
        if (v.kla) o["kla"] = *v.kla;
        if (v.od) o["od"] = *v.od;
        vasche.push_back(o);
    }
    j["vasche"] = vasche;
    if (p.ricircolo_interno_da > 0)
        j["ricircolo_interno"] = {{"da", p.ricircolo_interno_da}, {"portata", p.ricircolo_interno}};
    j["ricircolo_fanghi"] = p.ricircolo_fanghi;
    j["ricircolo_effluente"] = p.ricircolo_effluente;
    if (p.spurgo) j["spurgo"] = *p.spurgo;
    if (p.eta_fango) j["eta_fango"] = *p.eta_fango;
    if (const auto* s = std::get_if<SedimentatoreTakacs>(&p.sedimentatore)) {
        j["sedimentatore"] = {{"tipo", "takacs"},
                              {"area", s->area},
                              {"altezza", s->altezza},
                              {"strati", s->strati},
                              {"strato_alimentazione", s->strato_alimentazione},
                              {"v0max", s->v0max},
                              {"v0", s->v0},
                              {"rh", s->rh},
                              {"rp", s->rp},
                              {"fns", s->fns},
                              {"Xt", s->Xt}};
    } else {
        j["sedimentatore"] = {{"tipo", "ideale"},
                              {"SST_effluente", std::get<SedimentatoreIdeale>(p.sedimentatore).SST_effluente}};
    }
    return j;
}

namespace {

json componenti(const Concentrazioni& c) {
    json o = json::object();
    for (int i = 0; i < kComponenti; ++i) o[kNomiComponenti[i]] = c[i];
    return o;
}

json corrente(const Corrente& c, const ParametriASM1& p) {
    json o = componenti(c.c);
    o["Q"] = c.Q;
    o["SST"] = SST(c.c);
    o["COD"] = COD(c.c);
    o["BOD5"] = BOD5(c.c, p);
    o["TKN"] = TKN(c.c, p);
    o["TN"] = TN(c.c, p);
    return o;
}

}  // namespace

json risultatoJson(const Impianto& impianto, const Istantanea& r) {
    json j = json::object();
    json vasche = json::array();
    for (const Concentrazioni& c : r.vasche) {
        json o = componenti(c);
        o["SST"] = SST(c);
        vasche.push_back(o);
    }
    j["vasche"] = vasche;
    j["effluente"] = corrente(r.effluente, impianto.parametri);
    j["sottoflusso"] = corrente(r.sottoflusso, impianto.parametri);
    j["eta_fango"] = r.eta_fango;
    j["ossigeno"] = r.ossigeno;
    j["fango_prodotto"] = r.fango_prodotto;
    j["portate"] = {{"influente", r.portate.influente},
                    {"ricircolo_interno", r.portate.ricircolo_interno},
                    {"ricircolo_fanghi", r.portate.ricircolo_fanghi},
                    {"ricircolo_effluente", r.portate.ricircolo_effluente},
                    {"spurgo", r.portate.spurgo},
                    {"effluente", r.portate.effluente}};
    if (std::holds_alternative<SedimentatoreTakacs>(impianto.sedimentatore)) j["strati"] = r.strati;
    return j;
}

json dinamicaJson(const Impianto& impianto, const RisultatoDinamica& r) {
    json j = json::object();
    j["giorni"] = r.giorni;
    j["media_effluente"] = corrente(r.media_effluente, impianto.parametri);
    j["annullata"] = r.annullata;
    return j;
}

std::vector<CampioneInfluente> leggiInfluente(std::istream& in) {
    std::vector<CampioneInfluente> serie;
    std::string riga;
    size_t numeroRiga = 0, colonne = 0;
    while (std::getline(in, riga)) {
        ++numeroRiga;
        std::istringstream r(riga);
        r.imbue(std::locale::classic());
        std::vector<double> v;
        std::string campo;
        while (r >> campo) {
            char* fine = nullptr;
            const double x = std::strtod(campo.c_str(), &fine);
            if (fine == campo.c_str() || *fine != '\0' || !std::isfinite(x))
                throw ErroreImpianto("influente, riga " + std::to_string(numeroRiga) + ": \"" + citazione(campo) +
                                     "\" non è un numero");
            v.push_back(x);
        }
        if (v.empty()) continue;
        if (v.size() < 15)
            throw ErroreImpianto("influente, riga " + std::to_string(numeroRiga) +
                                 ": servono almeno 15 colonne, ne ha " + std::to_string(v.size()));
        if (colonne == 0) colonne = v.size();
        if (v.size() != colonne)
            throw ErroreImpianto("influente, riga " + std::to_string(numeroRiga) + ": " + std::to_string(v.size()) +
                                 " colonne invece di " + std::to_string(colonne));
        CampioneInfluente c;
        c.t = v[0];
        for (int i = 0; i < kComponenti; ++i) c.c[i] = v[1 + i];
        c.Q = colonne == 15 ? v[14] : v[15];
        if (colonne >= 17) {
            if (!(v[16] >= 0 && v[16] <= 40))
                throw ErroreImpianto("influente, riga " + std::to_string(numeroRiga) +
                                     ": la temperatura (colonna 17) deve essere tra 0 e 40 °C");
            c.temperatura = v[16];
        }
        for (int i = 0; i < kComponenti; ++i)
            if (c.c[i] < 0)
                throw ErroreImpianto("influente, riga " + std::to_string(numeroRiga) + ": " + kNomiComponenti[i] +
                                     " negativo");
        if (!(c.Q > 0))
            throw ErroreImpianto("influente, riga " + std::to_string(numeroRiga) + ": la portata deve essere positiva");
        if (!serie.empty() && !(c.t > serie.back().t))
            throw ErroreImpianto("influente, riga " + std::to_string(numeroRiga) + ": il tempo deve crescere");
        serie.push_back(c);
    }
    if (serie.empty()) throw ErroreImpianto("influente: il file non contiene dati");
    return serie;
}

}  // namespace depuris::simulazione
