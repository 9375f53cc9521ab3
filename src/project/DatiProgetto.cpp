#include "project/DatiProgetto.h"

#include <algorithm>
#include <filesystem>
#include <string>
#include <utility>

#include "project/FormatoProgetto.h"
#include "recalculation/ProgDepuris.h"

namespace depuris {

namespace fs = std::filesystem;

namespace {

constexpr auto ND = IdFinestra::frmProgND;
constexpr auto BOD = IdFinestra::frmProgBOD;
constexpr auto COSTB = IdFinestra::frmCostB;
constexpr auto COSTVIS = IdFinestra::frmCostVis;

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

}  // namespace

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
    // Kdn's edit starts no recalculation, so no working value holds it until
    // the next one: the record takes it from its field, and a Kdn just typed
    // is saved, and differs from its file, like any other constant.
    if (const auto kdn = s.cnSe(cb["Text30"])) r[68] = Elemento::doppio(*kdn);
    for (const auto& sb : kValoriBooleani) r[static_cast<size_t>(sb.slot)] = Elemento::diBooleano(v.*sb.valore);
    return r;
}

void raccogliProgetto(Stato& s) { s.datiProgetto = raccogliRecord(s); }

RecordProgetto leggiRecordProgetto(Stato& s, const std::string& percorso, std::optional<std::string>& avviso,
                                   BloccoProgetto* blocco) {
    const std::string byte = leggiFileRegolare(percorso, kMassimoByteProgetto);
    int letti = 0;
    RecordProgetto r = leggiRecord(byte, RecordProgetto{}, percorso, &letti, blocco);
    // The default project's own missing items stay empty.
    const std::string predefinito = percorsoProgettoDefault(s);
    if (letti >= kSlotProgetto || percorso == predefinito) return r;
    // A shorter file (an older layout) is completed from the default project,
    // so that it never shows values of the project read before it.
    const std::string quanti = "Il file contiene " + std::to_string(letti) + (letti == 1 ? " elemento" : " elementi") +
                               " su " + std::to_string(kSlotProgetto);
    try {
        r = leggiRecord(byte, leggiRecordDaFile(predefinito, RecordProgetto{}), percorso);
        avviso = quanti + ": gli altri valori sono quelli del progetto predefinito.";
    } catch (const ErroreFile& e) {
        avviso = quanti + " e il progetto predefinito non si legge (" + e.motivo + "): gli altri valori sono nulli.";
    }
    return r;
}

std::optional<std::string> leggiProgetto(Stato& s, const std::string& percorso) {
    std::optional<std::string> avviso;
    BloccoProgetto blocco;
    s.datiProgetto = leggiRecordProgetto(s, percorso, avviso, &blocco);
    s.blocco = std::move(blocco);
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

bool senzaNumero(const Stato& s, const Controllo& c) { return !c.testo().empty() && !s.cnSe(c); }

std::vector<CampoSenzaNumero> campiSenzaNumero(Stato& s, const RecordProgetto& r) {
    std::vector<CampoSenzaNumero> campi;
    auto guarda = [&](const Controllo& c, double valore) {
        if (senzaNumero(s, c)) campi.push_back({&c, valore});
    };
    Finestra& nd = s.finestra(ND);
    for (const auto& c : kCampiDaValoreND) guarda(nd[c.campo], c.fattore * numero(r[static_cast<size_t>(c.slot)]));
    if (const Finestra* cb = s.seCaricata(COSTB))
        for (const auto& [slot, campo] : kCampiCostB)
            if (slot <= 72) guarda((*cb)[campo], numero(r[static_cast<size_t>(slot)]));
    if (const Finestra* cv = s.seCaricata(COSTVIS))
        for (const auto& [slot, campo] : kCampiCostVis) guarda((*cv)[campo], numero(r[static_cast<size_t>(slot)]));
    return campi;
}

}  // namespace depuris
