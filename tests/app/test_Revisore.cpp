// The reviewer's test. A design is printed as a Word document and as PDF; a
// reviewer reads both files (python-docx, poppler's pdftotext) and, from
// their text alone, types the design basis into a fresh default project as
// a user would, saves it and runs `depuris --calcola` on the file. Every
// result the report prints is found there again, or follows from what the
// report prints by the formulas the guide and the help pages give (the
// retention times, the air flow).

#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <tuple>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "app/Esecuzione.h"
#include "recalculation/ProgDepuris.h"
#include "report/Stampe.h"
#include "support/Supporto.h"
#include "windows/ManeggiaFiles.h"

namespace depuris {
namespace {

namespace fs = std::filesystem;
using enum IdFinestra;
using test::esegui;
using test::Esito;

constexpr const char* kND = "Predenitrificazione e nitrificazione";
constexpr const char* kBOD = "Rimozione del solo substrato carbonioso";
constexpr const char* kBase = "Dati di progetto";
constexpr const char* kParametriND = "Parametri d'impianto: rimozione dell'azoto";
constexpr const char* kParametriBOD = "Parametri d'impianto: rimozione del solo BOD";
constexpr const char* kAvvisi = "Avvisi in vigore";
constexpr const char* kRicircoli = "Ricircoli richiesti";

// The report's sections and the scheme each of results speaks of.
const std::vector<std::pair<std::string, std::string>> kSezioni = {
    {"Parametri dell'influente", ""},
    {"Parametri all'effluente", ""},
    {kBase, ""},
    {"Volumi richiesti per la predenitrificazione", kND},
    {"Volumi richiesti per la nitrificazione", kND},
    {kRicircoli, kND},
    {kParametriND, kND},
    {"Volumi richiesti per l'ossidazione del BOD", kBOD},
    {kParametriBOD, kBOD},
    {kAvvisi, ""},
};
const std::set<std::string> kMetodi = {"Bonomo (EPA)", "Vismara (1998)", "Bonomo", "Masotti"};

// A line of the report with the headings it stands under: "label: value",
// or a constant "symbol = value unit – description" as symbol and value.
struct Riga {
    std::string sezione, schema, metodo, etichetta, valore;
    friend bool operator<(const Riga& a, const Riga& b) {
        return std::tie(a.sezione, a.schema, a.metodo, a.etichetta, a.valore) <
               std::tie(b.sezione, b.schema, b.metodo, b.etichetta, b.valore);
    }
    friend bool operator==(const Riga&, const Riga&) = default;
};
std::ostream& operator<<(std::ostream& o, const Riga& r) {
    return o << r.sezione << " / " << r.schema << " / " << r.metodo << " / " << r.etichetta << " = " << r.valore;
}

struct Relazione {
    std::vector<Riga> righe;
    std::vector<std::vector<std::string>> ricircoli;  // the table's rows, its headings first
    std::vector<Riga> di(const std::string& sezione) const {
        std::vector<Riga> r;
        for (const Riga& x : righe)
            if (x.sezione == sezione) r.push_back(x);
        return r;
    }
};

Riga rigaDi(const std::string& testo) {
    Riga r;
    const size_t spazio = testo.find(' ');
    if (spazio != std::string::npos && testo.compare(spazio, 3, " = ") == 0) {
        r.etichetta = testo.substr(0, spazio);
        const std::string resto = testo.substr(spazio + 3);
        r.valore = resto.substr(0, resto.find(' '));
        return r;
    }
    const size_t due = testo.find(": ");
    r.etichetta = testo.substr(0, due);
    if (due != std::string::npos) r.valore = testo.substr(due + 2);
    return r;
}

// The Word document as python-docx reads it (tests/app/testo_docx.py).
Relazione leggiDocx(const fs::path& docx) {
    const Esito e = esegui("'" + test::datoTest("app/testo_docx.py") + "' '" + docx.string() + "'",
                           "LC_ALL=C.UTF-8", "/usr/bin/python3");
    EXPECT_EQ(e.stato, 0) << "python-docx (python3-docx, scripts/install-deps) non legge la relazione: " << e.errore;
    Relazione r;
    std::string sezione, schema, metodo;
    std::istringstream righe(e.uscita);
    for (std::string riga; std::getline(righe, riga);) {
        const std::string testo = riga.substr(2);
        if (riga.starts_with("R\t")) {
            if (sezione != kRicircoli) continue;
            std::vector<std::string> celle;
            std::istringstream c(testo);
            for (std::string cella; std::getline(c, cella, '\t');) celle.push_back(cella);
            r.ricircoli.push_back(celle);
            continue;
        }
        if (testo.empty()) continue;
        const auto s = std::find_if(kSezioni.begin(), kSezioni.end(), [&](const auto& x) { return x.first == testo; });
        if (s != kSezioni.end()) {
            sezione = s->first, schema = s->second, metodo.clear();
        } else if (testo == kND || testo == kBOD) {
            schema = testo, metodo.clear();
        } else if (kMetodi.contains(testo)) {
            metodo = testo;
        } else if (!sezione.empty()) {  // the letterhead, the title, the plant and the date stand before
            Riga x = rigaDi(testo);
            x.sezione = sezione, x.schema = schema, x.metodo = metodo;
            r.righe.push_back(x);
        }
    }
    return r;
}

// The PDF's text as poppler reads it, one blank between words, without the
// page numbers at the feet.
std::string testoPdf(const fs::path& pdf) {
    const Esito e = esegui("-enc UTF-8 -raw '" + pdf.string() + "' -", "LC_ALL=C.UTF-8", "/usr/bin/pdftotext");
    EXPECT_EQ(e.stato, 0) << "pdftotext (poppler-utils, scripts/install-deps) non legge la relazione: " << e.errore;
    std::string testo;
    std::istringstream righe(e.uscita);
    for (std::string riga; std::getline(righe, riga);) {
        if (!riga.empty() && riga[0] == '\f') riga.erase(0, 1);
        if (riga.starts_with("Pagina ") && riga.find(" di ") != std::string::npos) continue;
        std::istringstream parole(riga);
        for (std::string p; parole >> p;) testo += " " + p;
    }
    return testo + " ";
}

// ---- Where the reviewer types each line of the design basis ----

// A line typed into the field that bears its caption (a constant, its symbol).
struct Campo {
    const char* schema;
    const char* metodo;  // "" for the scheme's own lines
    const char* etichetta;
    IdFinestra finestra;
    const char* campo;
};
const Campo kCampi[] = {
    {kND, "", "Portata media giornaliera (m³/d)", frmProgND, "Text1"},
    {kND, "", "Coefficiente di punta", frmProgND, "Text3"},
    {kND, "", "Temperatura (°C)", frmProgND, "Text8"},
    {kND, "", "BOD influente (mg/l)", frmProgND, "Text2"},
    {kND, "", "TKN influente (mg/l)", frmProgND, "Text4"},
    {kND, "", "N-NO3 influente (mg/l)", frmProgND, "Text6"},
    {kND, "", "Fosforo (come P) influente (mg/l)", frmProgND, "Text30"},
    {kND, "", "BOD effluente (mg/l)", frmProgND, "Text7"},
    {kND, "", "TKN effluente (mg/l)", frmProgND, "Text11"},
    {kND, "", "NO3 effluente (mg/l)", frmProgND, "Text15"},
    {kND, "", "Fosforo (come P) effluente (mg/l)", frmProgND, "Text21"},
    {kND, "", "Solidi sospesi effluente (mg/l)", frmProgND, "SSetext"},
    {kND, "", "SST in ossidazione (kg/m³)", frmProgND, "Text9"},
    {kND, "", "O2 in ossidazione (mg/l)", frmProgND, "Text10"},
    {kND, "", "kgBOD/kgSS", frmCostB, "Text6"},
    {kND, "", "kgTKN/kgSS", frmCostB, "Text7"},
    {kND, "", "kgNO3/kgSS", frmCostB, "Text8"},
    {kND, "Bonomo (EPA)", "Coefficiente di punta per il BOD", frmProgBOD, "PuntaBODB"},
    {kND, "Bonomo (EPA)", "Solidi sospesi non volatili nell'influente (mg/l)", frmFangoB, "Text1"},
    {kND, "Bonomo (EPA)", "α (coefficiente legato alla natura del liquido da ossigenare)", frmAriaB, "Text1"},
    {kND, "Bonomo (EPA)", "Cloruri nel liquame (mg Cl¯/l)", frmAriaB, "Text6"},
    {kND, "Bonomo (EPA)", "Quota dell'impianto (m s.l.m.)", frmAriaB, "Text3"},
    {kND, "Bonomo (EPA)", "Rendimento dell'apparato di ossigenazione", frmAriaB, "Text4"},
    {kND, "Bonomo (EPA)", "sigma", frmCostB, "Text18"},
    {kND, "Bonomo (EPA)", "Vd,20", frmCostB, "Text20"},
    {kND, "Bonomo (EPA)", "Kt,d", frmCostB, "Text21"},
    {kND, "Bonomo (EPA)", "Kno3", frmCostB, "Text22"},
    {kND, "Bonomo (EPA)", "Ks", frmCostB, "Text23"},
    {kND, "Bonomo (EPA)", "Y", frmCostB, "Text11"},
    {kND, "Bonomo (EPA)", "Yn", frmCostB, "Text12"},
    {kND, "Bonomo (EPA)", "Vn,20", frmCostB, "Text13"},
    {kND, "Bonomo (EPA)", "Kt,n", frmCostB, "Text14"},
    {kND, "Bonomo (EPA)", "Kn", frmCostB, "Text15"},
    {kND, "Bonomo (EPA)", "Kod", frmCostB, "Text16"},
    {kND, "Bonomo (EPA)", "a'", frmCostB, "Text1"},
    {kND, "Bonomo (EPA)", "b'20", frmCostB, "Text2"},
    {kND, "Bonomo (EPA)", "c'", frmCostB, "Text3"},
    {kND, "Bonomo (EPA)", "d'", frmCostB, "Text4"},
    {kND, "Bonomo (EPA)", "Kd", frmCostB, "Text19"},
    {kND, "Bonomo (EPA)", "Kdn", frmCostB, "Text30"},
    {kND, "Bonomo (EPA)", "alfa", frmCostB, "Text17"},
    {kND, "Vismara (1998)", "Fattore di sicurezza denitrificazione", frmProgND, "FSdVis"},
    {kND, "Vismara (1998)", "Fattore di sicurezza nitrificazione", frmProgND, "FSnVis"},
    {kND, "Vismara (1998)", "Percentuale di SSV in vasca di ossidazione (%)", frmProgND, "SSVVis"},
    {kND, "Vismara (1998)", "Nitrati in uscita dalla vasca di denitrificazione (mg/l)", frmProgND, "NO3outdenVis"},
    {kND, "Vismara (1998)", "K", frmCostVis, "KVis"},
    {kND, "Vismara (1998)", "vDmax20", frmCostVis, "VdMAXVis"},
    {kND, "Vismara (1998)", "fvD", frmCostVis, "FIdVis"},
    {kND, "Vismara (1998)", "kden", frmCostVis, "KdenVis"},
    {kND, "Vismara (1998)", "vN20", frmCostVis, "MinMaxVis"},
    {kND, "Vismara (1998)", "fvn", frmCostVis, "FInVis"},
    {kND, "Vismara (1998)", "kN", frmCostVis, "KNVis"},
    {kND, "Vismara (1998)", "kod", frmCostVis, "KodVis"},
    {kND, "Vismara (1998)", "YF20", frmCostVis, "YFVis"},
    {kND, "Vismara (1998)", "fyf", frmCostVis, "FIyVis"},
    {kND, "Vismara (1998)", "kd20", frmCostVis, "KdVis"},
    {kND, "Vismara (1998)", "fkd", frmCostVis, "FIkdVis"},
    {kND, "Vismara (1998)", "EtaB", frmCostVis, "etabodVis"},
    {kBOD, "", "Portata media giornaliera (m³/d)", frmProgBOD, "Text1"},
    {kBOD, "", "Coefficiente di punta", frmProgBOD, "Text3"},
    {kBOD, "", "Temperatura (°C)", frmProgBOD, "Text8"},
    {kBOD, "", "SST in ossidazione (kg/m³)", frmProgBOD, "Text9"},
    {kBOD, "", "SST nel ricircolo fanghi (kg/m³)", frmProgBOD, "XrBOD"},
    {kBOD, "", "BOD influente (mg/l)", frmProgBOD, "Text2"},
    {kBOD, "", "BOD5 effluente (mg/l)", frmProgBOD, "Text7"},
    {kBOD, "", "Solidi sospesi effluente (mg/l)", frmProgBOD, "SSeText"},
    {kBOD, "", "kgBOD/kgSS", frmCostB, "Text6"},
    {kBOD, "Bonomo", "Coefficiente di punta per il BOD", frmProgBOD, "PuntaBODB"},
    {kBOD, "Bonomo", "Concentrazione massima di BOD ammessa in ingresso al biologico (mg/l)", frmGestRicBODB,
     "Text11"},
    {kBOD, "Bonomo", "Portata di ricircolo dei fanghi imposta (m³/h)", frmGestRicBODB, "Text2"},
    {kBOD, "Bonomo", "Portata di ricircolo dell'effluente (m³/h)", frmGestRicBODB, "Text3"},
    {kBOD, "Bonomo", "Portata di ricircolo della miscela aerata (m³/h)", frmGestRicBODB, "Text4"},
    {kBOD, "Bonomo", "α (coefficiente legato alla natura del liquido da ossigenare)", frmAriaB, "Text1"},
    {kBOD, "Bonomo", "Cloruri nel liquame (mg Cl¯/l)", frmAriaB, "Text6"},
    {kBOD, "Bonomo", "Quota dell'impianto (m s.l.m.)", frmAriaB, "Text3"},
    {kBOD, "Bonomo", "Rendimento dell'apparato di ossigenazione", frmAriaB, "Text4"},
    {kBOD, "Bonomo", "O2 in ossidazione (mg/l)", frmProgND, "Text10"},
    {kBOD, "Bonomo", "Ks", frmCostB, "Text60"},
    {kBOD, "Bonomo", "beta", frmCostB, "Text61"},
    {kBOD, "Bonomo", "V20", frmCostB, "Text62"},
    {kBOD, "Bonomo", "Yb", frmCostB, "YbBOD"},
    {kBOD, "Bonomo", "Kd", frmCostB, "KdBODTesto"},
    {kBOD, "Bonomo", "a'", frmCostB, "Text1"},
    {kBOD, "Bonomo", "b'20", frmCostB, "Text2"},
    {kBOD, "Bonomo", "alfa", frmCostB, "Text17"},
    {kBOD, "Masotti", "Carico del fango (kg BOD/(kg SS·d))", frmProgBOD, "CfMas"},
    {kBOD, "Masotti", "Yb", frmCostB, "YbBOD"},
    {kBOD, "Masotti", "Kd", frmCostB, "KdBODTesto"},
    {kBOD, "Masotti", "alfa", frmCostB, "Text17"},
};

// The lines that are a choice in a window rather than a number, with the
// words they can say; each a method's, both methods of the scheme alike.
const std::map<std::string, std::vector<std::string>> kScelte = {
    {"Limiti allo scarico", {"Impianti per acque urbane", "Scarico in acque superficiali", "Scarico in fognatura"}},
    {"Produzione di fango", {"metodo solidi biologici", "metodo empirico", "imposta"}},
    {"Stima dei ricircoli", {"controllo del BOD in ingresso", "controllo dei nitrati in uscita"}},
    {"Portata calcolata", {"ricircolo della miscela aerata", "ricircolo dell'effluente"}},
    {"Portata di ricircolo dei fanghi", {"calcolata"}},
};
// The lines of a recirculation window of the nitrification-denitrification
// scheme, whose field depends on the panel in use (BOD control, nitrate control).
struct CampoPannello {
    const char* etichetta;
    const char* alto;
    const char* basso;
};
const CampoPannello kPannelli[] = {
    {"BOD in ingresso al biologico (mg/l)", "Text11", "Text11"},
    {"Portata di ricircolo dell'effluente (m³/h)", "Text3", "Text8"},
    {"Portata di ricircolo della miscela aerata (m³/h)", "Text4", "Text5"},
    {"Portata di ricircolo dei fanghi imposta (m³/h)", "Text2", "Text9"},
    {"kg SS/m³ nel ricircolo fanghi", "Text7", "Text10"},
};
const char* kProduzioneImposta = "Produzione di fango imposta (kg SS/d)";

const Campo* campoDi(const Riga& r) {
    for (const Campo& c : kCampi)
        if (r.schema == c.schema && r.metodo == c.metodo && r.etichetta == c.etichetta) return &c;
    return nullptr;
}
bool dellaFinestraRicircoli(const Riga& r) {
    return r.schema == kND && std::any_of(std::begin(kPannelli), std::end(kPannelli),
                                          [&](const CampoPannello& p) { return r.etichetta == p.etichetta; });
}

// The design basis taken from the PDF's text: under each heading, the value
// after each caption the reviewer knows (a choice, its words).
std::vector<Riga> basePdf(const std::string& testo) {
    std::vector<Riga> r;
    const size_t inizio = testo.find(std::string(" ") + kBase + " ");
    if (inizio == std::string::npos) return r;
    size_t fine = testo.size();
    for (const auto& [titolo, schema] : kSezioni) {
        const size_t p = testo.find(" " + titolo + " ", inizio + 1);
        if (titolo != kBase && p != std::string::npos && p < fine) fine = p;
    }
    // The headings in the order the report prints them.
    const std::vector<std::pair<std::string, std::string>> intestazioni = {
        {kND, ""}, {kND, "Bonomo (EPA)"}, {kND, "Vismara (1998)"}, {kBOD, ""}, {kBOD, "Bonomo"}, {kBOD, "Masotti"}};
    std::vector<std::tuple<size_t, std::string, std::string>> tratti;
    size_t da = inizio;
    for (const auto& [schema, metodo] : intestazioni) {
        const size_t p = testo.find(" " + (metodo.empty() ? schema : metodo) + " ", da);
        if (p == std::string::npos || p >= fine) continue;
        tratti.emplace_back(p, schema, metodo);
        da = p + 1;
    }
    std::set<std::string> etichette;
    for (const Campo& c : kCampi) etichette.insert(c.etichetta);
    for (const auto& [e, _] : kScelte) etichette.insert(e);
    for (const CampoPannello& p : kPannelli) etichette.insert(p.etichetta);
    etichette.insert(kProduzioneImposta);
    for (size_t i = 0; i < tratti.size(); ++i) {
        const auto& [da, schema, metodo] = tratti[i];
        const std::string tratto = testo.substr(da, (i + 1 < tratti.size() ? std::get<0>(tratti[i + 1]) : fine) - da);
        for (const std::string& e : etichette) {
            for (const char* separatore : {": ", " = "}) {
                const size_t p = tratto.find(" " + e + separatore);
                if (p == std::string::npos) continue;
                const std::string dopo = tratto.substr(p + 1 + e.size() + std::string(separatore).size());
                std::string valore = dopo.substr(0, dopo.find(' '));
                if (const auto s = kScelte.find(e); s != kScelte.end())
                    for (const std::string& parole : s->second)
                        if (dopo.starts_with(parole + " ")) valore = parole;
                r.push_back({kBase, schema, metodo, e, valore});
            }
        }
    }
    return r;
}

// ---- The rebuilt project ----

// The design typed again into the default project, scheme by scheme, as a
// user would: fields, then the choices of the side windows, then the values
// those choices make count.
void ridigita(Stato& s, const std::vector<Riga>& base, bool carbonioInUso) {
    if (carbonioInUso) passaARimozioneBOD(s);
    std::map<std::pair<std::string, std::string>, std::map<std::string, std::string>> scelte;
    // A sludge flow is typed once its field holds it (a click), after the rest.
    const std::string fango = "Portata di ricircolo dei fanghi imposta (m³/h)";
    for (const Riga& r : base) {
        if (const Campo* c = campoDi(r); c != nullptr && !dellaFinestraRicircoli(r) && r.etichetta != fango)
            s.scrivi(c->finestra, c->campo, r.valore);
        else
            scelte[{r.schema, r.metodo}][r.etichetta] = r.valore;
    }
    for (auto& [gruppo, v] : scelte) {
        const auto& [schema, metodo] = gruppo;
        if (metodo == "Bonomo (EPA)") {
            if (v["Produzione di fango"] == "metodo solidi biologici") {
                s.scrivi(frmFangoB, "Combo1", "metodo solidi biologici");
                s.scrivi(frmFangoB, "Text1", v["Solidi sospesi non volatili nell'influente (mg/l)"]);
            } else {
                s.scrivi(frmFangoB, "Combo1",
                         v["Produzione di fango"] == "imposta" ? v[kProduzioneImposta] : "metodo empirico");
            }
        }
        if (metodo == "Bonomo (EPA)" || metodo == "Vismara (1998)") {
            Finestra& f = s.finestra(metodo == "Bonomo (EPA)" ? frmGestRicB : frmGestRicV);
            const bool alto = v["Stima dei ricircoli"] == "controllo del BOD in ingresso";
            const bool effluente = v["Portata calcolata"] == "ricircolo dell'effluente";
            f[effluente ? (alto ? "Option3" : "Option4") : (alto ? "Option1" : "Option2")].clic();
            // A click on the sludge flow holds it; one on the solids computes it from them.
            const bool fangoImposto = v.contains("Portata di ricircolo dei fanghi imposta (m³/h)");
            f[fangoImposto ? (alto ? "Text2" : "Text9") : (alto ? "Text7" : "Text10")].clic();
            for (const CampoPannello& p : kPannelli)
                if (v.contains(p.etichetta)) s.scrivi(f.id(), alto ? p.alto : p.basso, v[p.etichetta]);
        }
        if (schema == kBOD && metodo == "Bonomo") {
            Finestra& f = s.finestra(frmGestRicBODB);
            f[v.contains(fango) ? "Text2" : "Text7"].clic();
            if (v.contains(fango)) s.scrivi(frmGestRicBODB, "Text2", v[fango]);
            // The flow not computed is the one given.
            f[v["Portata calcolata"] == "ricircolo della miscela aerata" ? "Text3" : "Text4"].clic();
        }
    }
    // The values of the carbon-only recirculation window once its modes are set.
    for (const Riga& r : base)
        if (const Campo* c = campoDi(r); c != nullptr && c->finestra == frmGestRicBODB && std::string(c->campo) != "Text2")
            s.scrivi(c->finestra, c->campo, r.valore);
}

// What `depuris --calcola` prints of a project: each method's results by
// caption and unit, as the report writes them ("Età del fango (d)"), and
// the text of each warning box.
struct Calcolo {
    std::map<std::tuple<std::string, std::string, std::string>, std::string> risultati;
    std::map<std::pair<std::string, std::string>, std::string> avvisi;
    nlohmann::json json;
};
Calcolo calcola(const fs::path& progetto, const std::string& sep) {
    Calcolo c;
    const Esito e = esegui("--calcola '" + progetto.string() + "' --separatore " + sep);
    EXPECT_EQ(e.stato, 0) << e.errore;
    std::string schema, metodo;
    std::istringstream righe(e.uscita);
    for (std::string riga; std::getline(righe, riga);) {
        if (riga == kND || riga == kBOD) {
            schema = riga;
        } else if (riga.starts_with("    ") && metodo != "Avvisi") {
            const size_t due = riga.find(": ");
            const std::string resto = riga.substr(due + 2);
            const size_t spazio = resto.find(' ');
            std::string chiave = riga.substr(4, due - 4);
            if (spazio != std::string::npos) chiave += " (" + resto.substr(spazio + 1) + ")";
            c.risultati[{schema, metodo, chiave}] = resto.substr(0, spazio);
        } else if (riga.starts_with("    ")) {
            const size_t due = riga.find(": ");
            c.avvisi[{schema, riga.substr(4, due - 4)}] = riga.substr(due + 2);
        } else if (riga.starts_with("  ")) {
            metodo = riga.substr(2);
        }
    }
    const Esito j = esegui("--calcola '" + progetto.string() + "' --json --separatore " + sep);
    EXPECT_EQ(j.stato, 0) << j.errore;
    c.json = nlohmann::json::parse(j.uscita);
    return c;
}

double numero(std::string t) {
    std::replace(t.begin(), t.end(), ',', '.');
    return std::stod(t);
}

// The air flow of the help page "Richiesta di aria" (Bonomo's constants): the
// oxygen per hour over what a cubic metre of air holds (0.28 kg O2), the
// liquid's α, the saturation deficit against 9.17 mg/l of clean water at
// 20 °C with Cs = 9.3175 - 0.0012113 * quota and the salinity's
// beta = 1 - 0.01 * NaCl / 1000 (NaCl from the chlorides by the molar masses,
// 58.44277 / 35.453), 1.024^(T-20) and the aeration's efficiency.
double portataAria(double ossigeno, double T, double OD, double alfa, double cloruri, double quota, double resa) {
    const double beta = 1 - 0.01 * (cloruri * 58.44277 / 35.453) / 1000;
    const double Cs = 9.3175 - 0.0012113 * quota;
    return ossigeno / 24 / (std::pow(1.024, T - 20) * alfa * ((beta * Cs - OD) / 9.17) * 0.28 * resa);
}

std::string valoreDi(const std::vector<Riga>& righe, const std::string& schema, const std::string& metodo,
                     const std::string& etichetta) {
    for (const Riga& r : righe)
        if (r.schema == schema && r.metodo == metodo && r.etichetta == etichetta) return r.valore;
    ADD_FAILURE() << "nella relazione manca «" << etichetta << "» (" << schema << ", " << metodo << ")";
    return "0";
}

// The part of the PDF's text under a section's title, from a heading of it
// to the next of `intestazioni` or the end of the section.
std::string trattoPdf(const std::string& testo, const std::string& titolo, const std::string& intestazione,
                      const std::vector<std::string>& intestazioni) {
    const size_t sezione = testo.find(" " + titolo + " ");
    if (sezione == std::string::npos) return {};
    size_t fine = testo.size();
    for (const auto& [t, _] : kSezioni)
        if (const size_t p = testo.find(" " + t + " ", sezione + 1); t != titolo && p != std::string::npos && p < fine)
            fine = p;
    const size_t da = testo.find(" " + intestazione + " ", sezione);
    if (da == std::string::npos || da > fine) return {};
    for (const std::string& altra : intestazioni)
        if (const size_t p = testo.find(" " + altra + " ", da + 1); altra != intestazione && p < fine) fine = p;
    return testo.substr(da, fine - da) + " ";
}

struct Caso {
    const char* nome;
    const char* separatore;
    // What the engineer does in the windows before printing; nothing is saved.
    std::function<void(Stato&)> progetta;
    bool carbonio;  // designed in the carbon-only window, whose sections alone are printed
};

// Every input of a scheme the reviewer types, as the engineer changes it:
// 5 % more (a zero stays), so that a line the report left out would leave
// the default in the rebuilt project. The fields of the side windows that
// only count in a mode are the cases' own. The project file puts the design
// windows' fields back with one decimal (Masotti's load with two): a value
// with more would not come back from the file the reviewer saves as typed.
void ogniDatoCambiato(Stato& s, const char* schema) {
    std::set<std::pair<IdFinestra, std::string>> fatti;
    for (const Campo& c : kCampi) {
        if (c.schema != std::string(schema) || c.finestra == frmGestRicBODB || c.finestra == frmFangoB) continue;
        if (!fatti.insert({c.finestra, c.campo}).second) continue;
        static const std::set<std::pair<IdFinestra, std::string>> unDecimale = {
            {frmProgND, "Text1"},  {frmProgND, "Text3"},  {frmProgND, "Text2"},  {frmProgND, "Text4"},
            {frmProgND, "Text6"},  {frmProgND, "Text30"}, {frmProgND, "Text8"},  {frmProgND, "Text9"},
            {frmProgND, "Text10"}, {frmProgBOD, "Text1"}, {frmProgBOD, "Text3"}, {frmProgBOD, "Text2"},
            {frmProgBOD, "Text8"}, {frmProgBOD, "Text9"}};
        const char* formato = unDecimale.contains({c.finestra, c.campo}) ? "%.1f"
                              : std::string(c.campo) == "CfMas"          ? "%.2f"
                                                                         : "%.4g";
        char t[32];
        std::snprintf(t, sizeof t, formato, s.cn(c.finestra, c.campo) * 1.05);
        s.scrivi(c.finestra, c.campo, test::conSeparatore(s, t));
    }
}

TEST(Revisore, DallaRelazioneSiRifaIlProgettoESiRitrovaOgniRisultato) {
    const auto digita = [](Stato& s, IdFinestra f, const char* campo, const char* testo) {
        s.scrivi(f, campo, test::conSeparatore(s, testo));
    };
    const Caso casi[] = {
        {"il progetto predefinito", ".", [](Stato&) {}, false},
        {"il progetto predefinito con la virgola", ",", [](Stato&) {}, false},
        {"a 13 °C, mai salvato, con le scelte e le costanti cambiate", ",",
         [&](Stato& s) {
             digita(s, frmProgND, "Text8", "13");
             digita(s, frmProgND, "Text1", "2500");
             digita(s, frmProgND, "Text4", "45");
             digita(s, frmProgND, "Text9", "3.5");
             digita(s, frmProgND, "FSnVis", "1.6");
             digita(s, frmFangoB, "Text1", "60");
             s.scrivi(frmFangoB, "Combo1", "metodo solidi biologici");
             Finestra& b = s.finestra(frmGestRicB);
             b["Option1"].clic();
             digita(s, frmGestRicB, "Text11", "140");
             b["Text2"].clic();
             digita(s, frmGestRicB, "Text2", "150");
             s.finestra(frmGestRicV)["Option4"].clic();
             digita(s, frmGestRicV, "Text5", "50");
             digita(s, frmAriaB, "Text3", "300");
             digita(s, frmCostB, "Text21", "1.07");
             digita(s, frmCostVis, "FInVis", "1.12");
             digita(s, frmCostB, "Text61", "0.85");
         },
         false},
        {"ogni dato della predenitrificazione cambiato", ".", [](Stato& s) { ogniDatoCambiato(s, kND); }, false},
        {"nella finestra del solo carbonio, ogni dato cambiato", ",",
         [&](Stato& s) {
             passaARimozioneBOD(s);
             ogniDatoCambiato(s, kBOD);
             digita(s, frmProgBOD, "Text8", "15");
             s.finestra(frmGestRicBODB)["Text2"].clic();
             digita(s, frmGestRicBODB, "Text2", "90");
             digita(s, frmGestRicBODB, "Text11", "180");
             digita(s, frmCostB, "Text62", "4.5");
             digita(s, frmAriaB, "Text4", "0.25");
         },
         true},
    };
    OpzioniStampa carbonio;
    carbonio.stampaDatiProgetto = carbonio.stampaVolumiBonomoBOD = carbonio.stampaVolumiMasotti =
        carbonio.stampaParametriBonomoBOD = carbonio.stampaParametriMasotti = true;
    const fs::path cartella = fs::temp_directory_path() / ("depuris-revisore-" + std::to_string(::getpid()));
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        fs::remove_all(cartella);
        fs::create_directories(cartella);
        const fs::path docx = cartella / "relazione.docx", pdf = cartella / "relazione.pdf";

        // The engineer's design, printed as "Salva relazione…" prints it.
        test::Ambiente ingegnere(c.separatore);
        Stato& s = ingegnere.s();
        s.cartellaProgramma = DEPURIS_CARTELLA_PROGRAMMA;
        test::caricaProgettoDefault(s);
        s.mostra(frmProgND);
        c.progetta(s);
        s.stampa = c.carbonio ? carbonio : tutteLeSezioni();
        ASSERT_TRUE(salvaRelazioneIn(s, docx.string(), FormatoRelazione::docx));
        ASSERT_TRUE(salvaRelazioneIn(s, pdf.string(), FormatoRelazione::pdf));
        ASSERT_TRUE(ingegnere.piattaforma.messaggi.empty()) << ingegnere.piattaforma.messaggi[0].testo;

        // What the reviewer reads: the program and the file, then the basis,
        // every line of which is one a reviewer knows where to type, the PDF
        // saying under each heading what the Word document says.
        const Relazione word = leggiDocx(docx);
        const std::string testo = testoPdf(pdf);
        std::vector<Riga> base;
        for (const Riga& r : word.di(kBase)) {
            if (r.schema.empty()) continue;
            base.push_back(r);
            EXPECT_TRUE(campoDi(r) != nullptr || kScelte.contains(r.etichetta) || dellaFinestraRicircoli(r) ||
                        r.etichetta == kProduzioneImposta)
                << "una riga che il revisore non sa dove scrivere: " << r;
        }
        ASSERT_GT(base.size(), 20u);
        EXPECT_EQ(valoreDi(word.di(kBase), "", "", "Programma"), "Depuris " DEPURIS_VERSIONE);
        EXPECT_EQ(valoreDi(word.di(kBase), "", "", "File del progetto"), "nessuno (progetto non salvato)");
        EXPECT_NE(testo.find(" Programma: Depuris " DEPURIS_VERSIONE " File del progetto: nessuno (progetto non "
                             "salvato) "),
                  std::string::npos);
        std::vector<Riga> dalPdf = basePdf(testo), dallaWord = base;
        std::sort(dalPdf.begin(), dalPdf.end());
        std::sort(dallaWord.begin(), dallaWord.end());
        EXPECT_EQ(dalPdf, dallaWord);

        // The design typed again into a fresh default project, saved.
        test::Ambiente revisore(c.separatore);
        Stato& r = revisore.s();
        test::caricaProgettoDefault(r);
        r.mostra(frmProgND);
        ridigita(r, base, c.carbonio);
        const fs::path progetto = cartella / "rifatto.drs";
        revisore.piattaforma.risposteDialogo = {progetto.string()};
        ASSERT_TRUE(comandoSalvaConNome(r));
        const Calcolo calcolo = calcola(progetto, c.separatore);

        // Each method's plant parameters: every result of its tab, the same
        // text, in the Word document and in the PDF under the method's name;
        // nothing of the tab left out.
        const std::set<std::string> derivati = {
            "Tempo di detenzione in denitrificazione (ore)", "Tempo di detenzione in nitrificazione (ore)",
            "Tempo di detenzione complessivo (ore)", "Portata d'aria richiesta (m³ di aria/ora)"};
        std::map<std::pair<std::string, std::string>, int> stampati;
        for (const char* sezione : {kParametriND, kParametriBOD}) {
            for (const Riga& x : word.di(sezione)) {
                const std::vector<std::string> metodi =
                    sezione == std::string(kParametriND) ? std::vector<std::string>{"Bonomo (EPA)", "Vismara (1998)"}
                                                         : std::vector<std::string>{"Bonomo", "Masotti"};
                EXPECT_NE(trattoPdf(testo, sezione, x.metodo, metodi).find(" " + x.etichetta + ": " + x.valore + " "),
                          std::string::npos)
                    << x;
                if (derivati.contains(x.etichetta)) continue;
                const auto trovato = calcolo.risultati.find({x.schema, x.metodo, x.etichetta});
                ASSERT_NE(trovato, calcolo.risultati.end()) << x;
                EXPECT_EQ(trovato->second, x.valore) << x;
                ++stampati[{x.schema, x.metodo}];
            }
        }
        for (const auto& [metodo, n] : stampati) {
            int nelCalcolo = 0;
            for (const auto& [chiave, _] : calcolo.risultati)
                if (std::get<0>(chiave) == metodo.first && std::get<1>(chiave) == metodo.second) ++nelCalcolo;
            EXPECT_EQ(n, nelCalcolo) << metodo.second;
        }
        EXPECT_EQ(stampati.size(), c.carbonio ? 2u : 4u);

        // What follows from the printed figures: a tank's retention at the
        // mean flow, volume * 24 / Qd (the guide; the tab's volume is a whole
        // number, within 0.5 m³); the air flow for the oxygen demand (the
        // tab's oxygen within 0.05 or 0.5 kg/d).
        for (const Riga& x : word.di(kParametriND)) {
            if (!x.etichetta.starts_with("Tempo di detenzione")) continue;
            const double Qd = numero(valoreDi(base, kND, "", "Portata media giornaliera (m³/d)"));
            const auto volume = [&](const char* v) { return numero(calcolo.risultati.at({kND, x.metodo, v})); };
            const double Vd = volume("Volume denitrificazione (m³)"), Vn = volume("Volume nitrificazione (m³)");
            const bool totale = x.etichetta.find("complessivo") != std::string::npos;
            const double V = totale ? Vd + Vn : x.etichetta.find("denitrificazione") != std::string::npos ? Vd : Vn;
            EXPECT_NEAR(numero(x.valore), V * 24 / Qd, 0.05 + (totale ? 1.0 : 0.5) * 24 / Qd) << x;
        }
        for (const auto& [sezione, schema, metodo, arrotondamento] :
             {std::tuple{kParametriND, kND, "Bonomo (EPA)", 0.05}, std::tuple{kParametriBOD, kBOD, "Bonomo", 0.5}}) {
            for (const Riga& x : word.di(sezione)) {
                if (x.metodo != metodo || x.etichetta != "Portata d'aria richiesta (m³ di aria/ora)") continue;
                const auto dato = [&](const char* e) { return numero(valoreDi(base, schema, metodo, e)); };
                const double O2 = numero(calcolo.risultati.at({schema, metodo, "Ossigeno richiesto (kg/d)"}));
                const double OD = schema == std::string(kND) ? numero(valoreDi(base, kND, "", "O2 in ossidazione (mg/l)"))
                                                             : dato("O2 in ossidazione (mg/l)");
                const double aria = portataAria(
                    O2, numero(valoreDi(base, schema, "", "Temperatura (°C)")), OD,
                    dato("α (coefficiente legato alla natura del liquido da ossigenare)"),
                    dato("Cloruri nel liquame (mg Cl¯/l)"), dato("Quota dell'impianto (m s.l.m.)"),
                    dato("Rendimento dell'apparato di ossigenazione"));
                EXPECT_NEAR(numero(x.valore), aria, 0.05 + aria * arrotondamento / O2) << x;
            }
        }

        // The volumes, to a tenth of what the tabs show in whole cubic metres.
        const std::map<std::pair<std::string, std::string>, std::tuple<std::string, std::string, std::string>>
            volumi = {
                {{"Volumi richiesti per la predenitrificazione", "EPA (m³)"},
                 {kND, "Bonomo (EPA)", "Volume denitrificazione (m³)"}},
                {{"Volumi richiesti per la predenitrificazione", "Vismara (m³)"},
                 {kND, "Vismara (1998)", "Volume denitrificazione (m³)"}},
                {{"Volumi richiesti per la nitrificazione", "EPA (m³)"},
                 {kND, "Bonomo (EPA)", "Volume nitrificazione (m³)"}},
                {{"Volumi richiesti per la nitrificazione", "Vismara (m³)"},
                 {kND, "Vismara (1998)", "Volume nitrificazione (m³)"}},
                {{"Volumi richiesti per l'ossidazione del BOD", "Bonomo (m³)"},
                 {kBOD, "Bonomo", "Volume della vasca di ossidazione (m³)"}},
                {{"Volumi richiesti per l'ossidazione del BOD", "Masotti (m³)"},
                 {kBOD, "Masotti", "Volume della vasca di ossidazione (m³)"}},
            };
        int volumiStampati = 0;
        for (const Riga& x : word.righe) {
            const auto v = volumi.find({x.sezione, x.etichetta});
            if (v == volumi.end()) continue;
            EXPECT_NEAR(numero(x.valore), numero(calcolo.risultati.at(v->second)), 0.55) << x;
            ++volumiStampati;
        }
        EXPECT_EQ(volumiStampati, c.carbonio ? 2 : 6);

        // The recirculation table: the mode of the basis, and the flows of
        // the method's window (whole numbers there, their total the sum of
        // the three as shown).
        EXPECT_EQ(word.ricircoli.size(), c.carbonio ? 0u : 3u);
        for (size_t i = 1; i < word.ricircoli.size(); ++i) {
            const auto& riga = word.ricircoli[i];
            ASSERT_EQ(riga.size(), 6u);
            const bool epa = riga[0] == "EPA";
            const std::string metodo = epa ? "Bonomo (EPA)" : "Vismara (1998)";
            const bool alto = valoreDi(base, kND, metodo, "Stima dei ricircoli") == "controllo del BOD in ingresso";
            if (alto) {
                const std::string testa = "Concentrazione di BOD5 all'ingresso minore di ";
                ASSERT_TRUE(riga[1].starts_with(testa) && riga[1].ends_with(" mg/l")) << riga[1];
                EXPECT_EQ(numero(riga[1].substr(testa.size())),
                          numero(valoreDi(base, kND, metodo, "BOD in ingresso al biologico (mg/l)")));
            } else {
                EXPECT_EQ(riga[1], "Abbattimento dei nitrati");
            }
            const nlohmann::json& f = calcolo.json[epa ? "frmGestRicB" : "frmGestRicV"];
            const char* campi[] = {alto ? "Text1" : "Text6", alto ? "Text2" : "Text9", alto ? "Text4" : "Text5",
                                   alto ? "Text3" : "Text8"};
            for (size_t k = 0; k < 4; ++k)
                EXPECT_NEAR(numero(riga[k + 2]), numero(f[campi[k]].get<std::string>()), k == 0 ? 1.55 : 0.55)
                    << riga[0] << " " << campi[k];
        }

        // The discharge preset, printed exactly when its menu item is marked.
        const std::map<std::string, std::string> preset = {{"Impianti per acque urbane", "urbs"},
                                                           {"Scarico in acque superficiali", "supf"},
                                                           {"Scarico in fognatura", "fogn"}};
        for (const char* schema : {kND, kBOD}) {
            if (!std::any_of(base.begin(), base.end(), [&](const Riga& x) { return x.schema == schema; })) continue;
            const nlohmann::json& menu = calcolo.json[schema == std::string(kND) ? "frmProgND" : "frmProgBOD"]["menu"];
            for (const auto& [nome, voce] : preset) {
                const bool stampato = std::any_of(base.begin(), base.end(), [&](const Riga& x) {
                    return x.schema == schema && x.etichetta == "Limiti allo scarico" && x.valore == nome;
                });
                EXPECT_EQ(stampato, menu[voce].get<bool>()) << schema << " " << nome;
            }
        }

        // The warnings in force: each message in its box, every box that
        // holds one named, "Nessun avviso." for a scheme whose boxes are empty.
        std::set<std::pair<std::string, std::string>> fonti;
        for (const Riga& x : word.di(kAvvisi)) {
            if (x.etichetta == "Nessun avviso.") {
                for (const auto& [chiave, t] : calcolo.avvisi)
                    if (chiave.first == x.schema) {
                        EXPECT_EQ(t, "nessuno") << chiave.second;
                    }
                continue;
            }
            fonti.insert({x.schema, x.etichetta});
            const auto box = calcolo.avvisi.find({x.schema, x.etichetta});
            ASSERT_NE(box, calcolo.avvisi.end()) << x;
            EXPECT_NE(box->second.find(x.valore), std::string::npos) << x;
        }
        for (const auto& [chiave, t] : calcolo.avvisi) {
            const bool stampato = std::any_of(base.begin(), base.end(), [&](const Riga& x) { return x.schema == chiave.first; });
            if (stampato && t != "nessuno") {
                EXPECT_TRUE(fonti.contains(chiave)) << chiave.first << ": " << t;
            }
        }
    }
    fs::remove_all(cartella);
}

}  // namespace
}  // namespace depuris
