#include "project/ManeggiaFiles.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cfloat>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>

#include "recalculation/ProgDepuris.h"
#include "windows/Finestre.h"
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
constexpr const char* kDidascaliaBOD = "Progettazione per la rimozione del solo substrato carbonioso";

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
    // Windows-1252 where it holds the text, unless those bytes would read
    // back as UTF-8 (such as "Ã©"): then UTF-8 with its mark, as for text the
    // code page cannot hold.
    if (auto cp = aWindows1252(testo); cp && !(utf8Valido(*cp) && *cp != testo)) return *cp;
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

RecordProgetto leggiRecord(std::string_view byte, const RecordProgetto& base, const std::string& percorso,
                           int* quanti) {
    if (byte.size() > kMassimoByteProgetto) throw ErroreFile(percorso, motivoTroppoGrande(kMassimoByteProgetto));
    // No text file holds NUL bytes: an empty or binary file is not a project.
    if (byte.find('\0') != std::string_view::npos)
        throw ErroreFile(percorso, "il file contiene byte nulli: non è un progetto");
    std::string testo;
    if (byte.substr(0, kBom.size()) == kBom) {
        testo = std::string(byte.substr(kBom.size()));
        if (!utf8Valido(testo)) throw ErroreFile(percorso, "il file contiene caratteri UTF-8 non validi");
    } else if (utf8Valido(byte) && std::ranges::any_of(byte, [](char c) { return (c & 0x80) != 0; })) {
        // Written by another editor as UTF-8: a Windows-1252 text with accents
        // is hardly ever valid UTF-8 as well.
        testo = std::string(byte);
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
    if (quanti != nullptr) *quanti = static_cast<int>(letti.size());
    return r;
}

RecordProgetto leggiRecordDaFile(const std::string& percorso, const RecordProgetto& base) {
    return leggiRecord(leggiFileRegolare(percorso, kMassimoByteProgetto), base, percorso);
}

RecordProgetto leggiRecordProgetto(Stato& s, const std::string& percorso, std::optional<std::string>& avviso) {
    const std::string byte = leggiFileRegolare(percorso, kMassimoByteProgetto);
    int letti = 0;
    RecordProgetto r = leggiRecord(byte, RecordProgetto{}, percorso, &letti);
    // The default project's own missing items stay empty.
    const std::string predefinito = percorsoProgettoDefault(s);
    if (letti >= kSlotProgetto || percorso == predefinito) return r;
    // A shorter file (an older layout) is completed from the default project,
    // so that it never shows values of the project read before it.
    const std::string quanti =
        "Il file contiene " + std::to_string(letti) + " elementi su " + std::to_string(kSlotProgetto);
    try {
        r = leggiRecord(byte, leggiRecordDaFile(predefinito, RecordProgetto{}), percorso);
        avviso = quanti + ": gli altri valori sono quelli del progetto predefinito.";
    } catch (const ErroreFile&) {
        avviso = quanti + " e il progetto predefinito non si legge: gli altri valori sono nulli.";
    }
    return r;
}

std::optional<std::string> leggiProgetto(Stato& s, const std::string& percorso) {
    std::optional<std::string> avviso;
    s.datiProgetto = leggiRecordProgetto(s, percorso, avviso);
    distribuisciProgetto(s);
    return avviso;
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
        // The notes window shows the notes of the project now in the windows.
        if (Finestra* info = s.seCaricata(IdFinestra::frmInfo)) info->esegui(info->suCaricamento);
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
        s.finestra(BOD).impostaDidascalia(kDidascaliaBOD);
        return;
    }
    const std::string file = " [" + s.fileCorrente + "]";
    nd.impostaDidascalia(std::string(kDidascaliaND) + file);
    // The carbon-only window works on the same project.
    s.finestra(BOD).impostaDidascalia(std::string(kDidascaliaBOD) + file);
}

namespace {
// "Salva" of both design windows.
void abilitaSalva(Stato& s, bool abilitato) {
    for (IdFinestra id : {ND, BOD}) s.finestra(id)["mnuSalva"].impostaAbilitato(abilitato);
}
// The carbon-only window in use shows the project just read.
void mostraNelloSchemaInUso(Stato& s) {
    if (s.visibile(BOD)) silenzioso([&] { copiaInRimozioneBOD(s); });
}
}  // namespace

namespace {
constexpr const char* kChiaveRecenti = "recenti";
constexpr const char* kChiaveCartella = "cartellaDialoghi";

void salvaRecenti(Stato& s, const std::vector<std::string>& elenco) {
    std::string t;
    for (const std::string& p : elenco) t += p + "\n";
    s.piattaforma.salvaImpostazione(kChiaveRecenti, t);
    aggiornaMenuRecenti(s);
}

// A file chosen or written: it heads the recent list and its folder is where
// the dialogs start next time.
void ricorda(Stato& s, const std::string& percorso) {
    aggiungiRecente(s, percorso);
    ricordaCartellaDialoghi(s, percorso);
}
}  // namespace

std::string conEstensione(const std::string& percorso, const std::string& estensione) {
    std::error_code ec;
    const fs::path p(percorso);
    if (p.extension().empty() && !p.filename().empty() && !fs::is_directory(p, ec)) return percorso + "." + estensione;
    return percorso;
}

void ricordaCartellaDialoghi(Stato& s, const std::string& percorso) {
    const std::string cartella = fs::path(percorso).parent_path().string();
    if (!cartella.empty()) s.piattaforma.salvaImpostazione(kChiaveCartella, cartella);
}

std::string voceRecente(int n) { return "mnuRecente" + std::to_string(n + 1); }

std::vector<std::string> progettiRecenti(Stato& s) {
    std::vector<std::string> elenco;
    const std::string t = s.piattaforma.impostazione(kChiaveRecenti).value_or("");
    size_t inizio = 0;
    while (inizio < t.size() && static_cast<int>(elenco.size()) < kProgettiRecenti) {
        size_t fine = t.find('\n', inizio);
        if (fine == std::string::npos) fine = t.size();
        std::string p = t.substr(inizio, fine - inizio);
        if (!p.empty() && std::find(elenco.begin(), elenco.end(), p) == elenco.end()) elenco.push_back(std::move(p));
        inizio = fine + 1;
    }
    return elenco;
}

void aggiungiRecente(Stato& s, const std::string& percorso) {
    std::vector<std::string> elenco = progettiRecenti(s);
    std::erase(elenco, percorso);
    elenco.insert(elenco.begin(), percorso);
    if (static_cast<int>(elenco.size()) > kProgettiRecenti) elenco.resize(kProgettiRecenti);
    salvaRecenti(s, elenco);
}

void aggiornaMenuRecenti(Stato& s) {
    for (IdFinestra id : {ND, BOD})
        if (Finestra* f = s.seCaricata(id)) aggiornaMenuRecenti(s, *f);
}

void aggiornaMenuRecenti(Stato& s, Finestra& f) {
    if (!f.ha("mnuRecenti")) return;
    const std::vector<std::string> elenco = progettiRecenti(s);
    f["mnuRecenti"].impostaAbilitato(!elenco.empty());
    for (int i = 0; i < kProgettiRecenti; ++i) {
        Controllo& voce = f[voceRecente(i)];
        const bool usata = i < static_cast<int>(elenco.size());
        voce.impostaVisibile(usata);
        // "&1 impianto.drs  (cartella)": the name first, the folder to tell twins apart.
        if (usata) {
            const fs::path p(elenco[static_cast<size_t>(i)]);
            voce.impostaTesto("&" + std::to_string(i + 1) + " " + p.filename().string() + "  (" +
                              p.parent_path().string() + ")");
        } else {
            voce.impostaTesto("&" + std::to_string(i + 1));
        }
    }
}

void apriRecente(Stato& s, int n) {
    std::vector<std::string> elenco = progettiRecenti(s);
    if (n < 0 || n >= static_cast<int>(elenco.size())) return;
    const std::string percorso = elenco[static_cast<size_t>(n)];
    std::error_code ec;
    if (!fs::is_regular_file(percorso, ec)) {
        elenco.erase(elenco.begin() + n);
        salvaRecenti(s, elenco);
        avvisa(s, "Il progetto \"" + percorso + "\" non esiste più: è stato tolto dai progetti recenti.");
        return;
    }
    if (!confermaAbbandono(s)) return;
    apriProgetto(s, percorso);
}

std::string cartellaDialoghi(Stato& s) {
    if (auto c = s.piattaforma.impostazione(kChiaveCartella)) {
        std::error_code ec;
        if (!c->empty() && fs::is_directory(*c, ec)) return *c;
    }
    return s.cartellaProgramma;
}

void comandoApri(Stato& s) {
    if (!confermaAbbandono(s)) return;
    DialogoFile d;
    d.filtro = "File Depuris (*.drs)|*.drs";
    d.indiceFiltro = 2;
    d.nomeIniziale = (fs::path(cartellaDialoghi(s)) / "*.drs").string();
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
    std::optional<std::string> avviso;
    try {
        letto = leggiRecordProgetto(s, scelto, avviso);
    } catch (const ErroreFile& e) {
        avvisa(s, "Impossibile aprire il progetto \"" + nomeFile(scelto) + "\": " + e.motivo + ".");
        return;
    }
    s.fileCorrente = scelto;
    abilitaSalva(s, true);
    aggiornaDidascalia(s);
    s.datiProgetto = letto;
    distribuisciProgetto(s);
    mostraNelloSchemaInUso(s);
    segnaRegistrato(s);
    ricorda(s, scelto);
    if (avviso) avvisa(s, "\"" + nomeFile(scelto) + "\": " + *avviso);
}

namespace {
// Gathers and writes; the record takes the gathered values only once the file is written.
bool salvaIn(Stato& s, const std::string& percorso) {
    // Saved from the carbon-only window, its inputs are the design.
    if (s.visibile(BOD)) silenzioso([&] { copiaInPredenitrificazione(s); });
    try {
        const RecordProgetto r = raccogliRecord(s);
        scriviProgetto(percorso, r);
        s.datiProgetto = r;
        s.registrato = r;
        verificaModifiche(s);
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

bool comandoSalva(Stato& s) {
    if (s.fileCorrente.empty()) return false;
    if (!confermaCampiNonNumerici(s)) return false;
    return salvaIn(s, s.fileCorrente);
}

bool comandoSalvaConNome(Stato& s) {
    if (!confermaCampiNonNumerici(s)) return false;
    DialogoFile d;
    d.filtro = "File Depuris (*.drs)|*.drs";
    d.confermaSovrascrittura = true;
    d.estensionePredefinita = "drs";
    std::string nome = s.testo(ND, "Text32");
    // The plant name only proposes a file name: it must not reach another folder.
    for (char& c : nome)
        if (c == '/' || c == '\\' || c == '\0') c = '_';
    if (nome == "." || nome == "..") nome = "_";
    d.nomeIniziale = (fs::path(cartellaDialoghi(s)) / (nome.empty() ? "SenzaNome" : nome)).string();
    auto scelto = s.piattaforma.dialogoSalva(d);
    if (!scelto) return false;
    // The dialog asked about the file of the name with its extension.
    *scelto = conEstensione(*scelto, "drs");
    if (!salvaIn(s, *scelto)) return false;
    s.fileCorrente = *scelto;
    abilitaSalva(s, true);
    aggiornaDidascalia(s);
    ricorda(s, *scelto);
    return true;
}

void comandoDatiDefault(Stato& s) {
    if (!confermaAbbandono(s)) return;
    const std::string percorso = percorsoProgettoDefault(s);
    RecordProgetto letto;
    std::optional<std::string> avviso;
    try {
        letto = leggiRecordProgetto(s, percorso, avviso);
    } catch (const ErroreFile& e) {
        avvisa(s, "Impossibile leggere il progetto di default \"" + percorso + "\": " + e.motivo + ".");
        return;
    }
    s.datiProgetto = letto;
    distribuisciProgetto(s);
    abilitaSalva(s, false);
    s.finestra(ND).impostaDidascalia(kDidascaliaND);
    s.finestra(BOD).impostaDidascalia(kDidascaliaBOD);
    s.scrivi(ND, "Text23", s.piattaforma.dataOdierna());
    mostraNelloSchemaInUso(s);
    segnaRegistrato(s);
}

namespace {

// Inputs of the main window saved from the working value the last
// recalculation read, with the factor from slot to field.
struct CampoDaValore {
    const char* campo;
    int slot;
    double fattore;
};
constexpr CampoDaValore kCampiDaValoreND[] = {
    {"Text1", 10, 24},  {"Text3", 11, 1}, {"Text2", 12, 1}, {"Text4", 13, 1},  {"Text6", 14, 1},
    {"SSetext", 24, 1}, {"Text8", 30, 1}, {"Text9", 31, 1}, {"Text10", 32, 1},
};

// The carbon-only inputs the scheme switch carries into the main window.
constexpr std::pair<const char*, const char*> kComuniBOD[] = {
    {"Text1", "Text1"}, {"Text2", "Text2"}, {"Text7", "Text7"},     {"Text3", "Text3"},
    {"Text8", "Text8"}, {"Text9", "Text9"}, {"SSeText", "SSetext"},
};

// A field whose text the recalculation cannot read: it keeps the last good value.
bool senzaNumero(const Stato& s, const Controllo& c) { return !c.testo().empty() && !s.cnSe(c); }

bool inputSenzaNumero(const Stato& s, const Finestra& f) {
    for (const auto& c : f.controlli())
        if (c->tipo() == TipoControllo::testo && c->allineatoDestra && !c->bloccato() && senzaNumero(s, *c))
            return true;
    return false;
}

// The carbon-only window in use holds inputs the main window (and so the
// file) does not hold yet.
bool comuniDiversi(Stato& s) {
    Finestra& bod = s.finestra(BOD);
    Finestra& nd = s.finestra(ND);
    for (const auto& [b, n] : kComuniBOD) {
        const auto x = s.cnSe(bod[b]), y = s.cnSe(nd[n]);
        if (x && y ? *x != *y : bod[b].testo() != nd[n].testo()) return true;
    }
    if (bod["Text4"].testo() != nd["Text23"].testo() || bod["Text5"].testo() != nd["Text32"].testo()) return true;
    const auto xr = s.cnSe(bod["XrBOD"]);
    return !xr || static_cast<float>(*xr) != s.v.Xr;
}

std::string didascalia(const Controllo& c) {
    std::string d = c.etichetta.empty() ? c.nome() : c.etichetta;
    if (!c.unita.empty()) d += " (" + c.unita + ")";
    return "«" + d + "»";
}

// Slots that hold what a recalculation computes (the sludge production, the
// recirculation flows the split works out) change with a recalculation
// alone, such as the carbon-only one a scheme switch runs: only the values
// the user gives are compared.
bool datoDallUtente(const ValoriLavoro& v, int slot) {
    switch (slot) {
        case 19: return v.fangoUtente;
        case 123: return v.BonQr2Fixed;
        case 124: return v.BonEffRecCalc;
        case 125: return !v.BonEffRecCalc;
        case 131: return v.ricBODDatoQr2;
        case 132: return v.ricBODDatoEff;
        case 133: return !v.ricBODDatoEff;
        case 138: return v.VisQr2Fixed;
        case 139: return v.VisEffRecCalc;
        case 140: return !v.VisEffRecCalc;
        default: return true;
    }
}

bool stessoProgetto(const ValoriLavoro& v, const RecordProgetto& a, const RecordProgetto& b) {
    for (int i = 1; i <= kSlotProgetto; ++i) {
        const auto k = static_cast<size_t>(i);
        if (a[k] != b[k] && datoDallUtente(v, i)) return false;
    }
    return true;
}

bool fileInUso(Stato& s) { return !s.fileCorrente.empty() && s.finestra(ND)["mnuSalva"].abilitato(); }

// How the question names the project.
std::string nomeProgetto(Stato& s) {
    if (fileInUso(s)) return nomeFile(s.fileCorrente);
    const std::string& impianto = s.testo(ND, "Text32");
    return impianto.empty() ? "SenzaNome" : impianto;
}

}  // namespace

void segnaRegistrato(Stato& s) {
    try {
        s.registrato = raccogliRecord(s);
    } catch (const ErroreConversione&) {
        // A field that holds no number: nothing is the same as it.
        s.registrato = RecordProgetto{};
    }
    verificaModifiche(s);
}

bool progettoModificato(Stato& s) {
    if (!s.registrato) return false;
    if (inputSenzaNumero(s, s.finestra(ND))) return true;
    for (IdFinestra id : {COSTB, COSTVIS})
        if (const Finestra* f = s.seCaricata(id); f != nullptr && inputSenzaNumero(s, *f)) return true;
    if (s.visibile(BOD) && (inputSenzaNumero(s, s.finestra(BOD)) || comuniDiversi(s))) return true;
    try {
        return !stessoProgetto(s.v, raccogliRecord(s), *s.registrato);
    } catch (const ErroreConversione&) {
        return true;
    }
}

void verificaModifiche(Stato& s) {
    s.modificato = progettoModificato(s);
    for (IdFinestra id : {ND, BOD})
        if (Finestra* f = s.seCaricata(id)) f->impostaModificata(s.modificato);
}

bool confermaAbbandono(Stato& s) {
    // Notes typed and not registered first: registered, they are a change.
    if (!confermaNote(s)) return false;
    verificaModifiche(s);
    if (!s.modificato) return true;
    const Risposta r = s.piattaforma.domanda("Salvare le modifiche al progetto «" + nomeProgetto(s) + "»?", "Depuris",
                                             {Risposta::salva, Risposta::nonSalvare, Risposta::annulla});
    if (r == Risposta::nonSalvare) return true;
    if (r != Risposta::salva) return false;
    return fileInUso(s) ? comandoSalva(s) : comandoSalvaConNome(s);
}

bool confermaCampiNonNumerici(Stato& s) {
    RecordProgetto r;
    try {
        r = raccogliRecord(s);
    } catch (const ErroreConversione&) {
        return true;  // the save itself refuses, naming the value
    }
    std::vector<std::string> righe;
    auto guarda = [&](const Controllo& c, double valore) {
        if (senzaNumero(s, c))
            righe.push_back(didascalia(c) + " contiene «" + c.testo() + "»: sarà salvato " + s.testoPred(valore));
    };
    Finestra& nd = s.finestra(ND);
    for (const auto& c : kCampiDaValoreND) guarda(nd[c.campo], c.fattore * numero(r[static_cast<size_t>(c.slot)]));
    if (const Finestra* cb = s.seCaricata(COSTB))
        for (const auto& [slot, campo] : kCampiCostB)
            if (slot <= 72) guarda((*cb)[campo], numero(r[static_cast<size_t>(slot)]));
    if (const Finestra* cv = s.seCaricata(COSTVIS))
        for (const auto& [slot, campo] : kCampiCostVis) guarda((*cv)[campo], numero(r[static_cast<size_t>(slot)]));
    if (righe.empty()) return true;
    std::string testo = righe.size() == 1 ? "Un campo non contiene un numero; nel progetto va l'ultimo valore valido:"
                                          : "Alcuni campi non contengono un numero; nel progetto va l'ultimo valore "
                                            "valido di ciascuno:";
    for (const std::string& riga : righe) testo += "\n" + riga + ".";
    return s.piattaforma.domanda(testo, "Depuris", {Risposta::salvaComunque, Risposta::annulla}) ==
           Risposta::salvaComunque;
}

}  // namespace depuris
