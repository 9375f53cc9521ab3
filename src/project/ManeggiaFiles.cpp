#include "project/ManeggiaFiles.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cfloat>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>

#include "core/ProgDepuris.h"
#include "project/Codifica.h"
#include "project/Disco.h"

namespace depuris {

namespace fs = std::filesystem;

namespace {

constexpr auto ND = IdFinestra::frmProgND;
constexpr auto BOD = IdFinestra::frmProgBOD;
constexpr auto COSTB = IdFinestra::frmCostB;
constexpr auto COSTVIS = IdFinestra::frmCostVis;
constexpr std::string_view kBom = "\xEF\xBB\xBF";
constexpr const char* kDidascaliaND = "Progettazione per predenitrificazione e nitrificazione";

// Fields of frmCostB restored from slots 51-54, 56-77, in slot order (55 is spare).
constexpr std::pair<int, const char*> kCampiCostB[] = {
    {51, "Text1"},  {52, "Text2"},  {53, "Text3"},  {54, "Text4"},  {56, "Text6"},      {57, "Text7"},  {58, "Text8"},
    {59, "Text11"}, {60, "Text12"}, {61, "Text13"}, {62, "Text14"}, {63, "Text15"},     {64, "Text16"}, {65, "Text17"},
    {66, "Text18"}, {67, "Text19"}, {68, "Text30"}, {69, "Text20"}, {70, "Text21"},     {71, "Text22"}, {72, "Text23"},
    {73, "Text60"}, {74, "Text61"}, {75, "Text62"}, {76, "YbBOD"},  {77, "KdBODTesto"},
};

constexpr std::pair<int, const char*> kCampiCostVis[] = {
    {80, "etabodVis"}, {81, "FIdVis"},   {82, "FIkdVis"}, {83, "FInVis"}, {84, "FIyVis"},
    {85, "KdenVis"},   {86, "KdVis"},    {87, "KNVis"},   {88, "KodVis"}, {89, "KVis"},
    {90, "MinMaxVis"}, {92, "VdMAXVis"}, {93, "YFVis"},
};

// Working values saved and restored directly.
struct SlotValore {
    int slot;
    double ValoriLavoro::*valore;
};
constexpr SlotValore kValoriDoppi[] = {
    {4, &ValoriLavoro::alfaAria},      {5, &ValoriLavoro::cloruri},       {6, &ValoriLavoro::quota},
    {7, &ValoriLavoro::rendAerazione}, {19, &ValoriLavoro::Pfango},       {28, &ValoriLavoro::SSNVin},
    {46, &ValoriLavoro::AEportata},    {47, &ValoriLavoro::AEBOD},        {48, &ValoriLavoro::AETKN},
    {49, &ValoriLavoro::AENO3},        {50, &ValoriLavoro::AEP},          {123, &ValoriLavoro::Qr2},
    {124, &ValoriLavoro::Qr1},         {125, &ValoriLavoro::QricEff},     {126, &ValoriLavoro::BODfisso},
    {130, &ValoriLavoro::BODfissoBOD}, {131, &ValoriLavoro::Qr2BOD},      {132, &ValoriLavoro::QricEffBOD},
    {133, &ValoriLavoro::Qr1BOD},      {138, &ValoriLavoro::VisQr2},      {139, &ValoriLavoro::VisQr1},
    {140, &ValoriLavoro::VisQricEff},  {141, &ValoriLavoro::VisBODfisso},
};
struct SlotBooleano {
    int slot;
    bool ValoriLavoro::*valore;
};
constexpr SlotBooleano kValoriBooleani[] = {
    {25, &ValoriLavoro::fangoEmpirico},  {26, &ValoriLavoro::fangoSolidiBio}, {27, &ValoriLavoro::fangoUtente},
    {120, &ValoriLavoro::BonBODControl}, {121, &ValoriLavoro::BonQr2Fixed},   {122, &ValoriLavoro::BonEffRecCalc},
    {128, &ValoriLavoro::ricBODDatoQr2}, {129, &ValoriLavoro::ricBODDatoEff}, {135, &ValoriLavoro::VisBODControl},
    {136, &ValoriLavoro::VisQr2Fixed},   {137, &ValoriLavoro::VisEffRecCalc},
};
// Constants saved from the working values the last recalculation read.
constexpr SlotValore kCostantiLavoro[] = {
    {51, &ValoriLavoro::aPrimo},   {52, &ValoriLavoro::bPrimo20}, {53, &ValoriLavoro::cPrimo},
    {54, &ValoriLavoro::dPrimo},   {56, &ValoriLavoro::BODperSS}, {57, &ValoriLavoro::TKNperSS},
    {58, &ValoriLavoro::NO3perSS}, {59, &ValoriLavoro::Y},        {60, &ValoriLavoro::Yn},
    {61, &ValoriLavoro::Vn20},     {62, &ValoriLavoro::Ktn},      {63, &ValoriLavoro::Kn},
    {64, &ValoriLavoro::Kod},      {65, &ValoriLavoro::alfa},     {66, &ValoriLavoro::sigma},
    {67, &ValoriLavoro::Kd},       {68, &ValoriLavoro::Kdn},      {69, &ValoriLavoro::Vd20},
    {70, &ValoriLavoro::Ktd},      {71, &ValoriLavoro::Kno3},     {72, &ValoriLavoro::Ks},
    {80, &ValoriLavoro::EtaB},     {81, &ValoriLavoro::fvD},      {82, &ValoriLavoro::fkd},
    {83, &ValoriLavoro::fvn},      {84, &ValoriLavoro::fyf},      {85, &ValoriLavoro::kden},
    {86, &ValoriLavoro::kd20},     {87, &ValoriLavoro::kN},       {88, &ValoriLavoro::kod},
    {89, &ValoriLavoro::K},        {90, &ValoriLavoro::vN20},     {92, &ValoriLavoro::vDmax20},
    {93, &ValoriLavoro::YF20},
};

double numero(const Elemento& e) { return e.tipo == Elemento::Tipo::booleano ? (e.booleano ? -1 : 0) : e.numero; }

// The field text of a slot put in without a pattern.
std::string grezzo(const Stato& s, const Elemento& e) {
    switch (e.tipo) {
        case Elemento::Tipo::vuoto: return "";
        case Elemento::Tipo::testo: return e.testo;
        case Elemento::Tipo::singolo: return s.testoPred(static_cast<float>(e.numero));
        case Elemento::Tipo::booleano: return e.booleano ? "True" : "False";
        default: return s.testoPred(e.numero);
    }
}

// A value the reader takes back: infinities become the largest finite value
// of the slot's kind, an invalid result 0.
double finito(double x, double massimo) {
    if (std::isnan(x)) return 0;
    return std::clamp(x, -massimo, massimo);
}

// One item of the file format.
std::string scriviElemento(const Elemento& e) {
    switch (e.tipo) {
        case Elemento::Tipo::vuoto: return "";
        case Elemento::Tipo::testo: {
            // A double quote inside the text is written twice; line breaks stay
            // as they are, inside the quotes.
            // Invalid UTF-8 and NUL would make the file unreadable: they are replaced.
            std::string out = "\"";
            for (char c : utf8Riparato(e.testo)) {
                if (c == '"')
                    out += "\"\"";
                else
                    out.push_back(c);
            }
            out += "\"";
            return out;
        }
        case Elemento::Tipo::doppio:
        case Elemento::Tipo::intero: return testoNumero(finito(e.numero, DBL_MAX), 15, ".");
        case Elemento::Tipo::singolo: return testoNumero(finito(e.numero, FLT_MAX), 7, ".");
        case Elemento::Tipo::booleano: return e.booleano ? "#TRUE#" : "#FALSE#";
    }
    return "";
}

bool cifra(char c) { return c >= '0' && c <= '9'; }

// A whole item is a number in one of the written forms: 12, -0.5, .5, 1E-12.
std::optional<double> leggiNumero(std::string_view t) {
    size_t i = 0;
    std::string canonico;
    if (i < t.size() && (t[i] == '+' || t[i] == '-')) {
        if (t[i] == '-') canonico.push_back('-');
        ++i;
    }
    bool cifre = false;
    while (i < t.size() && cifra(t[i])) {
        canonico.push_back(t[i++]);
        cifre = true;
    }
    if (i < t.size() && t[i] == '.') {
        canonico.push_back('.');
        ++i;
        while (i < t.size() && cifra(t[i])) {
            canonico.push_back(t[i++]);
            cifre = true;
        }
    }
    if (!cifre) return std::nullopt;
    if (i < t.size() && (t[i] == 'E' || t[i] == 'e' || t[i] == 'D' || t[i] == 'd')) {
        canonico.push_back('e');
        ++i;
        if (i < t.size() && (t[i] == '+' || t[i] == '-')) canonico.push_back(t[i++]);
        const size_t inizio = i;
        while (i < t.size() && cifra(t[i])) canonico.push_back(t[i++]);
        if (i == inizio) return std::nullopt;
    }
    if (i != t.size()) return std::nullopt;
    if (canonico.front() == '.' || (canonico.size() > 1 && canonico[0] == '-' && canonico[1] == '.'))
        canonico.insert(canonico.front() == '-' ? 1 : 0, "0");
    if (double d = 0; leggiNumeroSemplice(canonico, d)) return d;
    // Subnormal magnitudes keep their value; nothing beyond the largest double.
    return valoreCanonico(canonico);
}

struct ElementoLetto {
    bool virgolette = false;
    // The text of a quoted item, or the trimmed raw item: a view of the file's
    // text, or of `proprio` where a doubled quote had to become one.
    std::string_view testo() const { return conProprio ? std::string_view(proprio) : vista; }
    std::string_view vista;
    std::string proprio;
    bool conProprio = false;
    int riga = 0;
};

// Splits the decoded text into items: blanks around an item are skipped; an
// item ends at a line end or at a comma outside quotes; a quoted item may hold
// commas and line breaks, and "" stands for one double quote. Stops after
// `massimo` + 1 items: one too many is enough to refuse the file.
std::vector<ElementoLetto> elementi(std::string_view t, size_t massimo) {
    std::vector<ElementoLetto> out;
    out.reserve(kSlotProgetto + 1);  // a project has no more; a longer file is refused anyway
    size_t i = 0;
    int riga = 1;
    // Trailing blank lines and blanks are not items.
    size_t fine = t.size();
    while (fine > 0 && (t[fine - 1] == '\r' || t[fine - 1] == '\n' || t[fine - 1] == ' ' || t[fine - 1] == '\t'))
        --fine;
    auto spazio = [](char c) { return c == ' ' || c == '\t'; };
    auto fineRiga = [&](size_t& k) {
        if (k < t.size() && t[k] == '\r') ++k;
        if (k < t.size() && t[k] == '\n') ++k;
        ++riga;
    };
    while (i < fine && out.size() <= massimo) {
        ElementoLetto e;
        e.riga = riga;
        while (i < fine && spazio(t[i])) ++i;
        if (i < fine && t[i] == '"') {
            e.virgolette = true;
            ++i;
            const size_t inizio = i;
            while (i < t.size()) {
                if (t[i] == '"') {
                    if (i + 1 < t.size() && t[i + 1] == '"') {
                        if (!e.conProprio) e.proprio.assign(t.substr(inizio, i - inizio));
                        e.conProprio = true;
                        e.proprio.push_back('"');
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                if (t[i] == '\n') ++riga;
                if (e.conProprio) e.proprio.push_back(t[i]);
                ++i;
            }
            // Without a doubled quote, the text between the quotes (to the end
            // of the file when the closing one is missing).
            if (!e.conProprio) e.vista = t.substr(inizio, (i > inizio && t[i - 1] == '"' ? i - 1 : i) - inizio);
            // Anything after the closing quote up to the delimiter is ignored.
            while (i < t.size() && t[i] != ',' && t[i] != '\r' && t[i] != '\n') ++i;
        } else {
            const size_t inizio = i;
            while (i < t.size() && t[i] != ',' && t[i] != '\r' && t[i] != '\n') ++i;
            size_t a = inizio, b = i;
            while (b > a && spazio(t[b - 1])) --b;
            e.vista = t.substr(a, b - a);
        }
        out.push_back(std::move(e));
        if (i < t.size() && t[i] == ',') {
            ++i;
            // A comma at the very end of a line leaves an empty item before the line end.
            size_t k = i;
            while (k < t.size() && spazio(t[k])) ++k;
            if (k >= fine || t[k] == '\r' || t[k] == '\n') {
                ElementoLetto vuoto;
                vuoto.riga = riga;
                out.push_back(vuoto);
                i = k;
                if (i < t.size()) fineRiga(i);
            }
        } else if (i < t.size()) {
            fineRiga(i);
        }
    }
    return out;
}

std::string descrizioneTipo(TipoSlot t) {
    switch (t) {
        case TipoSlot::testo: return "un testo";
        case TipoSlot::singolo: return "un numero in singola precisione (al massimo 3.402823E+38)";
        case TipoSlot::booleano: return "un valore logico (#TRUE# o #FALSE#)";
        default: return "un numero";
    }
}

// The item as the value of its slot, or nothing when it is of the wrong kind.
std::optional<Elemento> elementoPerSlot(const ElementoLetto& e, int slot) {
    const TipoSlot tipo = tipoSlot(slot);
    const std::string_view t = e.testo();
    const bool vuoto = !e.virgolette && t.empty();
    const bool booleano = !e.virgolette && (t == "#TRUE#" || t == "#FALSE#");
    switch (tipo) {
        case TipoSlot::libero: return Elemento::intero(0);
        case TipoSlot::testo:
            if (booleano) return std::nullopt;
            return Elemento::diTesto(std::string(t));
        case TipoSlot::booleano:
            if (!booleano) return std::nullopt;
            return Elemento::diBooleano(t == "#TRUE#");
        case TipoSlot::doppio:
        case TipoSlot::singolo: {
            if (vuoto) return Elemento::vuoto();
            if (e.virgolette || booleano) return std::nullopt;
            const auto n = leggiNumero(t);
            if (!n) return std::nullopt;
            if (tipo == TipoSlot::singolo) {
                // A value single precision cannot hold would become infinite.
                if (std::fabs(*n) > static_cast<double>(FLT_MAX)) return std::nullopt;
                return Elemento::singolo(static_cast<float>(*n));
            }
            return Elemento::doppio(*n);
        }
    }
    return std::nullopt;
}

std::string nomeFile(const std::string& percorso) { return fs::path(percorso).filename().string(); }

void avvisa(Stato& s, const std::string& testo) { s.piattaforma.messaggio(testo, "Depuris", IconaMessaggio::nessuna); }

}  // namespace

TipoSlot tipoSlot(int n) {
    if (n >= 1 && n <= 3) return TipoSlot::testo;
    if (n == 29) return TipoSlot::singolo;
    if ((n >= 25 && n <= 27) || (n >= 120 && n <= 122) || n == 128 || n == 129 || (n >= 135 && n <= 137))
        return TipoSlot::booleano;
    if ((n >= 8 && n <= 9) || (n >= 16 && n <= 18) || (n >= 37 && n <= 40) || (n >= 43 && n <= 45) || n == 55 ||
        n == 78 || n == 79 || n == 91 || (n >= 94 && n <= 119) || n == 127 || n == 134)
        return TipoSlot::libero;
    return TipoSlot::doppio;
}

RecordProgetto raccogliRecord(Stato& s) {
    RecordProgetto r{};
    const auto& v = s.v;
    Finestra& nd = s.finestra(ND);
    auto conv = [&](const std::string& testo) {
        const auto n = convertiNumero(testo, s.reg);
        return n ? Elemento::doppio(*n) : Elemento::vuoto();
    };
    for (int i = 1; i <= kSlotProgetto; ++i)
        if (tipoSlot(i) == TipoSlot::libero) r[static_cast<size_t>(i)] = Elemento::intero(0);

    r[1] = Elemento::diTesto(nd["Text23"].testo());
    r[2] = Elemento::diTesto(nd["Text32"].testo());
    r[3] = Elemento::diTesto(s.noteAggiuntive);
    r[10] = Elemento::doppio(v.Qmg);
    r[11] = Elemento::doppio(v.KpQ);
    r[12] = Elemento::doppio(v.BODin);
    r[13] = Elemento::doppio(v.TKNin);
    r[14] = Elemento::doppio(v.NO3in);
    r[15] = conv(nd["Text30"].testo());
    r[20] = conv(nd["Text7"].testo());
    r[21] = conv(nd["Text11"].testo());
    r[22] = conv(nd["Text15"].testo());
    r[23] = conv(nd["Text21"].testo());
    r[24] = Elemento::doppio(v.SSout);
    r[29] = Elemento::singolo(v.Xr);
    r[30] = Elemento::doppio(v.T);
    r[31] = Elemento::doppio(v.X);
    r[32] = Elemento::doppio(v.OD);
    r[33] = conv(nd["SSVVis"].testo());
    r[34] = conv(nd["NO3outdenVis"].testo());
    r[35] = conv(nd["FSnVis"].testo());
    r[36] = conv(nd["FSdVis"].testo());
    Finestra& bod = s.finestra(BOD);
    r[41] = conv(bod["CfMas"].testo());
    r[42] = conv(bod["PuntaBODB"].testo());
    Finestra& cb = s.finestra(COSTB);
    r[73] = conv(cb["Text60"].testo());
    r[74] = conv(cb["Text61"].testo());
    r[75] = conv(cb["Text62"].testo());
    r[76] = conv(cb["YbBOD"].testo());
    r[77] = conv(cb["KdBODTesto"].testo());
    for (const auto& sv : kValoriDoppi) r[static_cast<size_t>(sv.slot)] = Elemento::doppio(v.*sv.valore);
    for (const auto& sv : kCostantiLavoro) r[static_cast<size_t>(sv.slot)] = Elemento::doppio(v.*sv.valore);
    for (const auto& sb : kValoriBooleani) r[static_cast<size_t>(sb.slot)] = Elemento::diBooleano(v.*sb.valore);
    return r;
}

void raccogliProgetto(Stato& s) { s.datiProgetto = raccogliRecord(s); }

std::string testoProgetto(const RecordProgetto& r, int quanti) {
    std::string testo;
    for (int i = 1; i <= quanti; ++i) {
        testo += scriviElemento(r[static_cast<size_t>(i)]);
        testo += "\r\n";
    }
    if (auto cp = aWindows1252(testo)) return *cp;
    return std::string(kBom) + testo;
}

void scriviProgetto(const std::string& percorso, const RecordProgetto& r, int quanti) {
    const std::string contenuto = testoProgetto(r, quanti);
    // What could not be read back is not written.
    if (contenuto.size() > kMassimoByteProgetto) throw ErroreFile(percorso, motivoTroppoGrande(kMassimoByteProgetto));
    sostituisciFile(percorso, contenuto);
}

bool creaFileNuovo(const std::string& percorso, std::string_view contenuto) {
    // "x": the file is created by this call or not at all, even if another appears meanwhile.
    std::FILE* f = std::fopen(percorso.c_str(), "wbx");
    if (f == nullptr) {
        if (errno == EEXIST) return false;
        throw ErroreFile(percorso, motivoDaErrno(errno));
    }
    const bool scritto = std::fwrite(contenuto.data(), 1, contenuto.size(), f) == contenuto.size();
    const int e = errno;
    if (std::fclose(f) != 0 || !scritto) {
        const int motivo = scritto ? errno : e;
        std::error_code ignora;
        fs::remove(percorso, ignora);
        throw ErroreFile(percorso, motivoDaErrno(motivo));
    }
    return true;
}

RecordProgetto leggiRecord(std::string_view byte, const RecordProgetto& base, const std::string& percorso) {
    if (byte.size() > kMassimoByteProgetto) throw ErroreFile(percorso, motivoTroppoGrande(kMassimoByteProgetto));
    // No text file holds NUL bytes: an empty or binary file is not a project.
    if (byte.find('\0') != std::string_view::npos)
        throw ErroreFile(percorso, "il file contiene byte nulli: non è un progetto");
    std::string testo;
    if (byte.substr(0, kBom.size()) == kBom) {
        testo = std::string(byte.substr(kBom.size()));
        if (!utf8Valido(testo)) throw ErroreFile(percorso, "il file contiene caratteri UTF-8 non validi");
    } else {
        testo = daWindows1252(byte);
    }
    const auto letti = elementi(testo, kSlotProgetto);
    if (letti.size() > static_cast<size_t>(kSlotProgetto))
        throw ErroreFile(percorso, "il file contiene più di " + std::to_string(kSlotProgetto) + " elementi");
    if (letti.empty()) throw ErroreFile(percorso, "il file non contiene alcun elemento: non è un progetto");
    RecordProgetto r = base;
    for (size_t k = 0; k < letti.size(); ++k) {
        const int slot = static_cast<int>(k) + 1;
        const auto e = elementoPerSlot(letti[k], slot);
        if (!e)
            throw ErroreFile(percorso, "l'elemento " + std::to_string(slot) + " (riga " +
                                           std::to_string(letti[k].riga) + ") non è " +
                                           descrizioneTipo(tipoSlot(slot)));
        r[static_cast<size_t>(slot)] = std::move(*e);
    }
    return r;
}

RecordProgetto leggiRecordDaFile(const std::string& percorso, const RecordProgetto& base) {
    return leggiRecord(leggiFileRegolare(percorso, kMassimoByteProgetto), base, percorso);
}

void leggiProgetto(Stato& s, const std::string& percorso) {
    s.datiProgetto = leggiRecordDaFile(percorso, s.datiProgetto);
    distribuisciProgetto(s);
}

void distribuisciProgetto(Stato& s, ModoDistribuzione modo) {
    auto& v = s.v;
    const auto& d = s.datiProgetto;
    auto n = [&](int slot) { return numero(d[static_cast<size_t>(slot)]); };
    auto raw = [&](int slot) { return grezzo(s, d[static_cast<size_t>(slot)]); };
    auto uno = [&](double x) { return s.fmt(x, "##0.0"); };

    auto costB = [&] {
        Finestra& cb = s.finestra(COSTB);
        for (const auto& [slot, campo] : kCampiCostB) cb[campo].impostaTesto(raw(slot));
    };
    auto costVis = [&] {
        Finestra& cv = s.finestra(COSTVIS);
        for (const auto& [slot, campo] : kCampiCostVis) cv[campo].impostaTesto(raw(slot));
    };
    auto aria = [&] {
        v.alfaAria = n(4);
        v.cloruri = n(5);
        v.quota = n(6);
        v.rendAerazione = n(7);
    };
    auto ae = [&] {
        v.AEportata = n(46);
        v.AEBOD = n(47);
        v.AETKN = n(48);
        v.AENO3 = n(49);
        v.AEP = n(50);
    };

    // A window restores its group only from a record that holds values for
    // it: before any project is read or written there is nothing to restore.
    auto pieno = [&](int slot) { return d[static_cast<size_t>(slot)].tipo != Elemento::Tipo::vuoto; };
    constexpr int kSlotAria[] = {4, 5, 6, 7};
    constexpr int kSlotAE[] = {46, 47, 48, 49, 50};
    constexpr auto slot = &std::pair<int, const char*>::first;

    switch (modo) {
        case ModoDistribuzione::ripristinaAria:
            if (std::ranges::any_of(kSlotAria, pieno)) aria();
            return;
        case ModoDistribuzione::ripristinaAE:
            if (std::ranges::any_of(kSlotAE, pieno)) ae();
            return;
        case ModoDistribuzione::ripristinaCostB:
            if (std::ranges::any_of(kCampiCostB, pieno, slot)) costB();
            return;
        case ModoDistribuzione::ripristinaCostVis:
            if (std::ranges::any_of(kCampiCostVis, pieno, slot)) costVis();
            return;
        case ModoDistribuzione::completo: break;
    }

    {
        // The fields update their own pairs but nothing recalculates.
        BandieraAlzata blocco(s.bloccaCalcolo);
        Finestra& nd = s.finestra(ND);
        nd["Text23"].impostaTesto(raw(1));
        nd["Text32"].impostaTesto(raw(2));
        s.noteAggiuntive = raw(3);
        aria();
        nd["Text1"].impostaTesto(uno(24 * n(10)));
        nd["Text3"].impostaTesto(uno(n(11)));
        nd["Text2"].impostaTesto(uno(n(12)));
        nd["Text4"].impostaTesto(uno(n(13)));
        nd["Text6"].impostaTesto(uno(n(14)));
        nd["Text30"].impostaTesto(uno(n(15)));
        v.Pfango = n(19);
        nd["Text7"].impostaTesto(raw(20));
        nd["Text11"].impostaTesto(raw(21));
        nd["Text15"].impostaTesto(raw(22));
        nd["Text21"].impostaTesto(raw(23));
        nd["SSetext"].impostaTesto(raw(24));
        v.fangoEmpirico = d[25].booleano;
        v.fangoSolidiBio = d[26].booleano;
        v.fangoUtente = d[27].booleano;
        v.SSNVin = n(28);
        v.Xr = static_cast<float>(n(29));
        nd["Text8"].impostaTesto(uno(n(30)));
        nd["Text9"].impostaTesto(uno(n(31)));
        nd["Text10"].impostaTesto(uno(n(32)));
        nd["SSVVis"].impostaTesto(raw(33));
        nd["NO3outdenVis"].impostaTesto(raw(34));
        nd["FSnVis"].impostaTesto(raw(35));
        nd["FSdVis"].impostaTesto(raw(36));
        Finestra& bod = s.finestra(BOD);
        bod["CfMas"].impostaTesto(s.fmt(n(41), "##0.00"));
        bod["PuntaBODB"].impostaTesto(raw(42));
        ae();
        costB();
        costVis();
        for (const auto& sv : kValoriDoppi)
            if (sv.slot >= 120) v.*sv.valore = n(sv.slot);
        for (const auto& sb : kValoriBooleani)
            if (sb.slot >= 120) v.*sb.valore = d[static_cast<size_t>(sb.slot)].booleano;
    }
    ricalcolaNDSilenzioso(s);
}

std::string percorsoProgettoDefault(const Stato& s) { return (fs::path(s.cartellaProgramma) / "Inizia.drs").string(); }

void aggiornaDidascalia(Stato& s) {
    Finestra& nd = s.finestra(ND);
    if (s.fileCorrente.empty()) {
        nd.impostaDidascalia(kDidascaliaND);
        return;
    }
    // The path without its last four characters (normally ".drs").
    std::string p = s.fileCorrente;
    for (int k = 0; k < 4 && !p.empty(); ++k) {
        size_t i = p.size() - 1;
        while (i > 0 && (static_cast<unsigned char>(p[i]) & 0xC0) == 0x80) --i;
        p.erase(i);
    }
    nd.impostaDidascalia(std::string(kDidascaliaND) + " [" + p + "]");
}

void comandoApri(Stato& s) {
    DialogoFile d;
    d.filtro = "File Depuris (*.drs)|*.drs";
    d.indiceFiltro = 2;
    d.nomeIniziale = (fs::path(s.cartellaProgramma) / "*.drs").string();
    d.deveEsistere = true;
    const auto scelto = s.piattaforma.dialogoApri(d);
    if (!scelto) return;
    apriProgetto(s, *scelto);
}

void apriProgetto(Stato& s, const std::string& scelto) {
    if (scelto == percorsoProgettoDefault(s)) {
        avvisa(s, "Impossibile modificare: file di default");
        return;
    }
    RecordProgetto letto;
    try {
        letto = leggiRecordDaFile(scelto, s.datiProgetto);
    } catch (const ErroreFile& e) {
        avvisa(s, "Impossibile aprire il progetto \"" + nomeFile(scelto) + "\": " + e.motivo + ".");
        return;
    }
    s.fileCorrente = scelto;
    s.finestra(ND)["mnuSalva"].impostaAbilitato(true);
    aggiornaDidascalia(s);
    s.datiProgetto = letto;
    distribuisciProgetto(s);
}

namespace {
// Gathers and writes; the record takes the gathered values only once the file is written.
bool salvaIn(Stato& s, const std::string& percorso) {
    try {
        const RecordProgetto r = raccogliRecord(s);
        scriviProgetto(percorso, r);
        s.datiProgetto = r;
        return true;
    } catch (const ErroreConversione& e) {
        avvisa(s, "Impossibile salvare il progetto \"" + nomeFile(percorso) + "\": il valore \"" + e.testo +
                      "\" non è un numero.");
    } catch (const ErroreFile& e) {
        avvisa(s, "Impossibile salvare il progetto \"" + nomeFile(percorso) + "\": " + e.motivo + ".");
    }
    return false;
}
}  // namespace

void comandoSalva(Stato& s) {
    if (s.fileCorrente.empty()) return;
    salvaIn(s, s.fileCorrente);
}

void comandoSalvaConNome(Stato& s) {
    DialogoFile d;
    d.filtro = "File Depuris (*.drs)|*.drs";
    d.confermaSovrascrittura = true;
    std::string nome = s.testo(ND, "Text32");
    // The plant name only proposes a file name: it must not reach another folder.
    for (char& c : nome)
        if (c == '/' || c == '\\' || c == '\0') c = '_';
    if (nome == "." || nome == "..") nome = "_";
    d.nomeIniziale = (fs::path(s.cartellaProgramma) / (nome.empty() ? "SenzaNome" : nome)).string();
    const auto scelto = s.piattaforma.dialogoSalva(d);
    if (!scelto) return;
    if (!salvaIn(s, *scelto)) return;
    s.fileCorrente = *scelto;
    s.finestra(ND)["mnuSalva"].impostaAbilitato(true);
    aggiornaDidascalia(s);
}

void comandoDatiDefault(Stato& s) {
    const std::string percorso = percorsoProgettoDefault(s);
    RecordProgetto letto;
    try {
        letto = leggiRecordDaFile(percorso, s.datiProgetto);
    } catch (const ErroreFile& e) {
        avvisa(s, "Impossibile leggere il progetto di default \"" + percorso + "\": " + e.motivo + ".");
        return;
    }
    s.datiProgetto = letto;
    distribuisciProgetto(s);
    s.finestra(ND)["mnuSalva"].impostaAbilitato(false);
    s.finestra(ND).impostaDidascalia(kDidascaliaND);
    s.scrivi(ND, "Text23", s.piattaforma.dataOdierna());
}

}  // namespace depuris
