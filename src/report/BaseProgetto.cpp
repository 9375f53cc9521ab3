#include "report/BaseProgetto.h"

#include <functional>
#include <span>

#include "core/Aritmetica.h"
#include "core/Campi.h"
#include "core/Errori.h"
#include "core/Finestra.h"
#include "methods/Allarme.h"
#include "methods/Aria.h"
#include "methods/RicircoliND.h"

namespace depuris {

namespace {

using enum IdFinestra;

// A field of a window and how the report names it; without a caption of
// its own, the field's, with its unit.
struct Campo {
    IdFinestra finestra;
    const char* campo;
    const char* didascalia = nullptr;
};

// The scheme's own inputs, in the order of its window. The influent and
// effluent fields of a window share their captions ("BOD"): the report says
// which is which.
constexpr Campo kIngressiND[] = {
    {frmProgND, "Text1"},
    {frmProgND, "Text3"},
    {frmProgND, "Text8"},
    {frmProgND, "Text2", "BOD influente"},
    {frmProgND, "Text4", "TKN influente"},
    {frmProgND, "Text6", "N-NO3 influente"},
    {frmProgND, "Text30", "Fosforo (come P) influente"},
    {frmProgND, "Text7", "BOD effluente"},
    {frmProgND, "Text11", "TKN effluente"},
    {frmProgND, "Text15", "NO3 effluente"},
    {frmProgND, "Text21", "Fosforo (come P) effluente"},
    {frmProgND, "SSetext", "Solidi sospesi effluente"},
    {frmProgND, "Text9", "SST in ossidazione"},
    {frmProgND, "Text10"},
};
constexpr Campo kIngressiBOD[] = {
    {frmProgBOD, "Text1"},
    {frmProgBOD, "Text3"},
    {frmProgBOD, "Text8"},
    {frmProgBOD, "Text9", "SST in ossidazione"},
    {frmProgBOD, "XrBOD"},
    {frmProgBOD, "Text2", "BOD influente"},
    {frmProgBOD, "Text7", "BOD5 effluente"},
    {frmProgBOD, "SSeText", "Solidi sospesi effluente"},
};

// What each solid of the effluent carries, read by both methods of a scheme:
// the constants window names these by their unit alone.
const Campo kSolidiND[] = {
    {frmCostB, "Text6", "BOD di 1 kg di solidi sospesi dell'effluente"},
    {frmCostB, "Text7", "TKN di 1 kg di solidi sospesi dell'effluente"},
    {frmCostB, "Text8", "Azoto nitrico di 1 kg di solidi sospesi dell'effluente"},
};
const Campo kSolidiBOD[] = {kSolidiND[0]};

// The constants each method reads, in the order of its window's help pages;
// a description where the window's line gives none.
constexpr Campo kCostantiBonomoND[] = {
    {frmCostB, "Text18"}, {frmCostB, "Text20"}, {frmCostB, "Text21"}, {frmCostB, "Text22"},
    {frmCostB, "Text23"}, {frmCostB, "Text11"}, {frmCostB, "Text12"}, {frmCostB, "Text13"},
    {frmCostB, "Text14"}, {frmCostB, "Text15"}, {frmCostB, "Text16"}, {frmCostB, "Text1"},
    {frmCostB, "Text2", "ossigeno consumato per respirazione endogena a 20°C"},
    {frmCostB, "Text3"}, {frmCostB, "Text4"}, {frmCostB, "Text30"}, {frmCostB, "Text17"},
};
// Read only with the sludge production by biological solids.
constexpr Campo kKdBonomoND{frmCostB, "Text19"};
constexpr Campo kCostantiVismara[] = {
    {frmCostVis, "KVis", "frazione di azoto rimossa per sintesi e denitrificazione simultanea (K1 + K2)"},
    {frmCostVis, "VdMAXVis"},
    {frmCostVis, "FIdVis"},
    {frmCostVis, "KdenVis"},
    {frmCostVis, "MinMaxVis"},
    {frmCostVis, "FInVis"},
    {frmCostVis, "KNVis"},
    {frmCostVis, "KodVis"},
    {frmCostVis, "YFVis"},
    {frmCostVis, "FIyVis"},
    {frmCostVis, "KdVis"},
    {frmCostVis, "FIkdVis"},
    {frmCostVis, "etabodVis"},
};
constexpr Campo kCostantiBonomoBOD[] = {
    {frmCostB, "Text60"}, {frmCostB, "Text61"}, {frmCostB, "Text62"}, {frmCostB, "YbBOD"}, {frmCostB, "KdBODTesto"},
    {frmCostB, "Text1"},  {frmCostB, "Text2", kCostantiBonomoND[12].didascalia}, {frmCostB, "Text17"},
};
// Masotti has no window of constants: its sludge production takes Bonomo's.
constexpr Campo kCostantiMasotti[] = {{frmCostB, "YbBOD"}, {frmCostB, "KdBODTesto"}, {frmCostB, "Text17"}};

// The Vismara tab's own inputs.
constexpr Campo kIngressiVismara[] = {
    {frmProgND, "FSdVis"}, {frmProgND, "FSnVis"}, {frmProgND, "SSVVis"}, {frmProgND, "NO3outdenVis"}};

std::string didascalia(const Controllo& c, const char* propria = nullptr) {
    return didascaliaConUnita(propria != nullptr ? propria : c.etichetta, c.unita);
}

VoceRelazione voce(std::string etichetta, std::string valore) {
    VoceRelazione v;
    v.etichetta = std::move(etichetta);
    v.valore = std::move(valore);
    return v;
}

VoceRelazione ingresso(Stato& s, const Campo& c) {
    const Controllo& f = s.finestra(c.finestra)[c.campo];
    return voce(didascalia(f, c.didascalia), f.testo());
}

std::string senzaBordi(std::string t) {
    while (!t.empty() && (t.back() == ' ' || t.back() == '=')) t.pop_back();
    size_t i = 0;
    while (i < t.size() && t[i] == ' ') ++i;
    return t.substr(i);
}

// A constant as its window's line defines it: "Vd,20 = Velocità di
// denitrificazione a 20°C (kgNO3/(kgSS*ora)) =" gives the symbol, the
// description (without the unit, which follows the value) and the unit.
VoceRelazione costante(Stato& s, const Campo& c) {
    const Controllo& f = s.finestra(c.finestra)[c.campo];
    const std::string riga = senzaBordi(f.etichetta);
    VoceRelazione v;
    v.costante = true;
    v.valore = f.testo();
    v.unita = f.unita;
    size_t uguale = riga.find(" = ");
    const size_t fine = uguale != std::string::npos ? uguale : riga.find(' ');
    v.etichetta = riga.substr(0, fine);
    if (fine != std::string::npos) v.descrizione = senzaBordi(riga.substr(fine + (uguale != std::string::npos ? 3 : 1)));
    const std::string traParentesi = " (" + v.unita + ")";
    if (!v.unita.empty() && v.descrizione.ends_with(traParentesi))
        v.descrizione.resize(v.descrizione.size() - traParentesi.size());
    // A constant named by its unit needs no unit after its value.
    if (v.unita == v.etichetta) v.unita.clear();
    if (c.didascalia != nullptr) v.descrizione = c.didascalia;
    return v;
}

template <size_t N>
void aggiungi(Stato& s, std::vector<VoceRelazione>& voci, const Campo (&campi)[N],
              VoceRelazione (*come)(Stato&, const Campo&)) {
    for (const Campo& c : campi) voci.push_back(come(s, c));
}

// The discharge limits, when the effluent targets match a preset (its menu item is marked).
void limitiScarico(Stato& s, IdFinestra schema, std::vector<VoceRelazione>& voci) {
    Finestra& f = s.finestra(schema);
    for (const LimiteScarico& l : kLimitiScarico) {
        const Controllo& c = f[l.voce];
        if (!c.selezionato()) continue;
        std::string nome;
        for (char ch : c.testo())
            if (ch != '&') nome += ch;
        voci.push_back(voce("Limiti allo scarico", nome));
    }
}

// The choice as the method takes it: the biological solids before a value
// of the user's, the empirical method otherwise.
void produzioneFango(Stato& s, std::vector<VoceRelazione>& voci) {
    const auto& v = s.v;
    if (v.fangoSolidiBio) {
        voci.push_back(voce("Produzione di fango", "metodo solidi biologici"));
        voci.push_back(voce("Solidi sospesi non volatili nell'influente (mg/l)", s.testo(frmFangoB, "Text1")));
    } else if (v.fangoUtente) {
        voci.push_back(voce("Produzione di fango", "imposta"));
        voci.push_back(voce("Produzione di fango imposta (kg SS/d)", s.testoPred(v.Pfango)));
    } else {
        voci.push_back(voce("Produzione di fango", "metodo empirico"));
    }
}

constexpr const char* kFangoCalcolato = "calcolata";

// The mode of a method's recirculation window and what it was given: the
// panel in use, the flow it computes and the one imposed, the sludge flow
// computed or imposed, the return-sludge solids.
void ricircoloND(Stato& s, const StatoRicircoloND& m, std::vector<VoceRelazione>& voci) {
    const auto& v = s.v;
    auto& r = campiRicircolo(s, m.finestra);
    const bool bod = v.*m.controlloBOD, eff = v.*m.effluenteCalcolato;
    voci.push_back(voce("Stima dei ricircoli", bod ? "controllo del BOD in ingresso" : "controllo dei nitrati in uscita"));
    if (bod) voci.push_back(voce(didascalia(r.Text11), r.Text11.testo()));
    voci.push_back(voce("Portata calcolata", eff ? "ricircolo dell'effluente" : "ricircolo della miscela aerata"));
    const Controllo& imposta = eff ? (bod ? r.Text4 : r.Text5) : (bod ? r.Text3 : r.Text8);
    voci.push_back(voce(didascalia(imposta), imposta.testo()));
    const Controllo& fango = bod ? r.Text2 : r.Text9;
    // The split reads the sludge flow its window was filled with, before
    // it wrote back the whole number the field shows.
    if (v.*m.Qr2Fisso)
        voci.push_back(voce(didascalia(fango, "Portata di ricircolo dei fanghi imposta"), s.fmt(v.*m.Qr2, "##0.0")));
    else
        voci.push_back(voce(fango.etichetta, kFangoCalcolato));
    const Controllo& solidi = bod ? r.Text7 : r.Text10;
    voci.push_back(voce(didascalia(solidi), solidi.testo()));
}

void ricircoloBOD(Stato& s, std::vector<VoceRelazione>& voci) {
    const auto& v = s.v;
    auto& r = s.campi<CampiGestRicBODB>();
    if (v.ricBODDatoQr2)
        voci.push_back(voce(didascalia(r.Text2, "Portata di ricircolo dei fanghi imposta"), s.fmt(v.Qr2BOD, "##0.0")));
    else
        voci.push_back(voce(r.Text2.etichetta, kFangoCalcolato));
    voci.push_back(voce(didascalia(r.Text11), r.Text11.testo()));
    voci.push_back(
        voce("Portata calcolata", v.ricBODDatoEff ? "ricircolo della miscela aerata" : "ricircolo dell'effluente"));
    // Given, and zero once the sludge recirculation alone dilutes enough.
    if (v.ricBODDatoEff)
        voci.push_back(voce(didascalia(r.Text3), s.fmt(v.QricEffBOD, "##0.0")));
    else
        voci.push_back(voce(didascalia(r.Text4), s.fmt(v.Qr1BOD, "##0.0")));
}

// What the air-flow calculator turns the oxygen demand into the air flow
// with, as the values in force (the calculator keeps the last valid one).
void aerazione(Stato& s, SchemaImpianto schema, std::vector<VoceRelazione>& voci) {
    const auto& v = s.v;
    voci.push_back(voce("α (coefficiente legato alla natura del liquido da ossigenare)", s.testoPred(v.alfaAria)));
    voci.push_back(voce("Cloruri nel liquame (mg Cl¯/l)", s.testoPred(v.cloruri)));
    voci.push_back(voce("Quota dell'impianto (m s.l.m.)", s.testoPred(v.quota)));
    voci.push_back(voce("Rendimento dell'apparato di ossigenazione", s.testoPred(v.rendAerazione)));
    // The carbon-only window has no oxygen of its own: the calculator takes
    // the other scheme's.
    if (schema == SchemaImpianto::bod) voci.push_back(ingresso(s, {frmProgND, "Text10"}));
}

GruppoRelazione gruppoMetodo(Stato& s, MetodoVerifica m) {
    GruppoRelazione g{nomeMetodo(m), {}};
    auto& voci = g.voci;
    switch (m) {
        case MetodoVerifica::bonomoND:
            voci.push_back(ingresso(s, {frmProgBOD, "PuntaBODB"}));
            produzioneFango(s, voci);
            ricircoloND(s, kRicircoloBonomo, voci);
            aerazione(s, SchemaImpianto::nd, voci);
            aggiungi(s, voci, kCostantiBonomoND, costante);
            if (s.v.fangoSolidiBio) voci.push_back(costante(s, kKdBonomoND));
            break;
        case MetodoVerifica::vismara:
            aggiungi(s, voci, kIngressiVismara, ingresso);
            ricircoloND(s, kRicircoloVismara, voci);
            aggiungi(s, voci, kCostantiVismara, costante);
            break;
        case MetodoVerifica::bonomoBOD:
            voci.push_back(ingresso(s, {frmProgBOD, "PuntaBODB"}));
            ricircoloBOD(s, voci);
            aerazione(s, SchemaImpianto::bod, voci);
            aggiungi(s, voci, kCostantiBonomoBOD, costante);
            break;
        case MetodoVerifica::masotti:
            voci.push_back(ingresso(s, {frmProgBOD, "CfMas"}));
            aggiungi(s, voci, kCostantiMasotti, costante);
            break;
    }
    return g;
}

// A figure the report works out itself, or why it cannot.
std::string calcolato(Stato& s, const std::function<double()>& f) {
    try {
        return s.fmt(f(), "##0.0");
    } catch (const Errore&) {
        return "non calcolabile";
    }
}

}  // namespace

std::vector<GruppoRelazione> baseProgetto(Stato& s, SchemaImpianto schema, const std::vector<MetodoVerifica>& metodi) {
    GruppoRelazione proprio;
    const bool nd = schema == SchemaImpianto::nd;
    if (nd)
        aggiungi(s, proprio.voci, kIngressiND, ingresso);
    else
        aggiungi(s, proprio.voci, kIngressiBOD, ingresso);
    limitiScarico(s, nd ? frmProgND : frmProgBOD, proprio.voci);
    if (nd)
        aggiungi(s, proprio.voci, kSolidiND, costante);
    else
        aggiungi(s, proprio.voci, kSolidiBOD, costante);
    std::vector<GruppoRelazione> gruppi{std::move(proprio)};
    for (MetodoVerifica m : metodi) gruppi.push_back(gruppoMetodo(s, m));
    return gruppi;
}

std::vector<VoceRelazione> risultatiMetodo(Stato& s, MetodoVerifica m) {
    const bool nd = m == MetodoVerifica::bonomoND || m == MetodoVerifica::vismara;
    Finestra& f = s.finestra(nd ? frmProgND : frmProgBOD);
    const int scheda = m == MetodoVerifica::bonomoND || m == MetodoVerifica::bonomoBOD ? 0 : 1;
    std::vector<VoceRelazione> voci;
    for (const Controllo* c : controlliRisultato(f))
        if (c->paginaScheda == scheda) voci.push_back(voce(didascalia(*c), c->testo()));

    const auto& v = s.v;
    if (nd) {
        // The tanks' hydraulic retention at the mean flow, as the carbon-only
        // tabs give theirs: volume over Qd / 24.
        const double Vd = m == MetodoVerifica::bonomoND ? v.Vd : v.VD;
        const double Vn = m == MetodoVerifica::bonomoND ? v.Vn : v.VnVis;
        const auto tempo = [&](double a, double b) {
            return calcolato(s, [&] { return ((Num(a) + b) * 24 / s.cn(frmProgND, "Text1")).v(); });
        };
        voci.push_back(voce("Tempo di detenzione in denitrificazione (ore)", tempo(Vd, 0)));
        voci.push_back(voce("Tempo di detenzione in nitrificazione (ore)", tempo(Vn, 0)));
        voci.push_back(voce("Tempo di detenzione complessivo (ore)", tempo(Vd, Vn)));
    }
    if (m == MetodoVerifica::bonomoND || m == MetodoVerifica::bonomoBOD) {
        // As the air-flow calculator works it out for this oxygen demand, at
        // the scheme's temperature and the oxygen it holds in the tanks.
        const double ossigeno = nd ? v.FabbO2 : v.O2BODB;
        voci.push_back(voce("Portata d'aria richiesta (m³ di aria/ora)", calcolato(s, [&] {
                                return portataAriaRichiesta(ossigeno, s.cn(f.id(), "Text8"), s.cn(frmProgND, "Text10"),
                                                            v.alfaAria, salinitaDaCloruri(v.cloruri), v.quota,
                                                            v.rendAerazione);
                            })));
    }
    return voci;
}

std::vector<AvvisiRelazione> avvisiInVigore(Stato& s, SchemaImpianto schema) {
    const std::pair<const char*, IdFinestra> nd[] = {
        {"Progetto", frmProgND}, {"Ricircoli Bonomo (EPA)", frmGestRicB}, {"Ricircoli Vismara (1998)", frmGestRicV}};
    const std::pair<const char*, IdFinestra> bod[] = {{"Progetto", frmProgBOD}, {"Ricircoli", frmGestRicBODB}};
    std::vector<AvvisiRelazione> r;
    const auto riquadri = schema == SchemaImpianto::nd ? std::span<const std::pair<const char*, IdFinestra>>(nd)
                                                       : std::span<const std::pair<const char*, IdFinestra>>(bod);
    for (const auto& [fonte, id] : riquadri) {
        const Controllo& box = s.finestra(id)["avvisi"];
        // The carbon-only box shows its own name until a recalculation has run its checks.
        r.push_back({fonte, box.testo() == box.nome() ? std::vector<std::string>{} : messaggiAvvisi(box.testo())});
    }
    return r;
}

}  // namespace depuris
