#include "support/Supporto.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include "core/Separatore.h"
#include "windows/ManeggiaFiles.h"

namespace depuris::test {

std::string contenutoFile(const std::string& percorso) {
    std::ifstream in(percorso, std::ios::binary);
    std::ostringstream o;
    o << in.rdbuf();
    return o.str();
}

Ambiente::Ambiente(const std::string& separatore) {
    piattaforma.separatore = separatore;
    piattaforma.migliaia.assign(1, separatore == "," ? '.' : ',');
    stato = std::make_unique<Stato>(piattaforma);
    leggiSeparatore(*stato);
}

std::string datoTest(const std::string& relativo) {
    return (std::filesystem::path(DEPURIS_DATI_TEST) / relativo).string();
}

std::string conSeparatore(const Stato& s, std::string testo) {
    const char sep = separatoreEffettivo(s.reg).front();
    for (char& c : testo)
        if (c == '.') c = sep;
    return testo;
}

void caricaProgettoDefault(Stato& s) { leggiProgetto(s, DEPURIS_PROGETTO_DEFAULT); }

Fotografia fotografa(const Stato& s, std::optional<IdFinestra> tranne) {
    Fotografia f;
    for (int i = 0; i < kNumeroFinestre; ++i) {
        const auto id = static_cast<IdFinestra>(i);
        if (id == tranne) continue;
        const Finestra* w = s.seCaricata(id);
        f.voci.push_back(std::string(nomeFinestra(id)) + (w ? " caricata" : " -"));
        if (w == nullptr) continue;
        f.voci.push_back(w->didascalia() + (w->visibile() ? " visibile" : " nascosta"));
        for (const auto& c : w->controlli()) {
            std::ostringstream o;
            auto colore = [&o](const Colore& k) {
                o << int(k.r) << ',' << int(k.g) << ',' << int(k.b) << ',' << int(k.sistema) << '|';
            };
            o << c->nome() << '=' << c->testo() << '|';
            colore(c->sfondo());
            colore(c->coloreTesto());
            o << c->grassetto() << c->visibile() << c->abilitato() << c->selezionato() << c->scheda() << c->bloccato();
            f.voci.push_back(o.str());
        }
    }
    f.voci.push_back("bandiere " + std::to_string(s.bloccaCalcolo) + std::to_string(s.rinviaCalcolo) +
                     std::to_string(s.conversioneInCorso) + std::to_string(s.caricaCostanti));
    f.voci.push_back("ricalcoli " + std::to_string(s.ricalcoliND) + " " + std::to_string(s.ricalcoliBOD) + " " +
                     std::to_string(s.ricalcoliCompletatiND) + " " + std::to_string(s.ricalcoliCompletatiBOD));
    f.voci.push_back(s.fileCorrente + "|" + s.noteAggiuntive + "|" + s.reg.decimale);
    f.v = s.v;
    f.record = s.datiProgetto;
    return f;
}

}  // namespace depuris::test

#include "recalculation/ProgDepuris.h"

namespace depuris::test {

void scriviBloccato(Stato& s, IdFinestra id, std::initializer_list<std::pair<const char*, const char*>> campi) {
    BandieraAlzata blocco(s.bloccaCalcolo);
    Finestra& f = s.finestra(id);
    for (const auto& [campo, testo] : campi) f[campo].impostaTesto(conSeparatore(s, testo));
}

void progettoProva(Stato& s) {
    using enum IdFinestra;
    scriviBloccato(s, frmCostB, {{"Text1", "0.55"},  {"Text2", "0.12"},     {"Text3", "4.57"},  {"Text4", "2.86"},
                                 {"Text6", "0.4"},   {"Text7", "0.1"},      {"Text8", "0"},     {"Text11", "0.6"},
                                 {"Text12", "0.15"}, {"Text13", "0.2"},     {"Text14", "1.1"},  {"Text15", "1"},
                                 {"Text16", "0.5"},  {"Text17", "1.04"},    {"Text18", "0.8"},  {"Text19", "0.05"},
                                 {"Text30", "0.05"}, {"Text20", "0.004"},   {"Text21", "1.09"}, {"Text22", "0.5"},
                                 {"Text23", "10"},   {"Text60", "60"},      {"Text61", "0.8"},  {"Text62", "5"},
                                 {"YbBOD", "0.6"},   {"KdBODTesto", "0.06"}});
    scriviBloccato(s, frmCostVis,
                   {{"KVis", "0.2"},
                    {"YFVis", "0.6"},
                    {"FIyVis", "1"},
                    {"KdVis", "0.06"},
                    {"FIkdVis", "1.04"},
                    {"etabodVis", "0.95"},
                    {"MinMaxVis", "0.1"},
                    {"FInVis", "1.1"},
                    {"KNVis", "1"},
                    {"KodVis", "0.5"},
                    {"VdMAXVis", "0.1"},
                    {"FIdVis", "1.08"},
                    {"KdenVis", "0.5"}});
    scriviBloccato(s, frmProgBOD, {{"PuntaBODB", "1.2"}, {"CfMas", "0.3"}});
    scriviBloccato(
        s, frmProgND,
        {{"Text23", "01/02/2026"}, {"Text32", "Prova"}, {"Text1", "2400"}, {"Text3", "1.5"},  {"Text8", "15"},
         {"Text2", "250"},         {"Text4", "45"},     {"Text6", "2"},    {"Text30", "8"},   {"Text7", "25"},
         {"Text11", "8"},          {"Text15", "12"},    {"Text21", "2"},   {"SSetext", "20"}, {"Text9", "3.5"},
         {"Text10", "2"},          {"FSdVis", "1.2"},   {"FSnVis", "1.5"}, {"SSVVis", "0.7"}, {"NO3outdenVis", "2"}});
    auto& v = s.v;
    v.Xr = 7;
    v.fangoEmpirico = true;
    v.fangoSolidiBio = v.fangoUtente = false;
    v.BonBODControl = v.BonEffRecCalc = v.BonQr2Fixed = false;
    v.Qr1 = v.Qr2 = v.QricEff = 0;
    v.BODfisso = 100;
    v.VisBODControl = v.VisEffRecCalc = v.VisQr2Fixed = false;
    v.VisQr1 = v.VisQr2 = v.VisQricEff = 0;
    v.VisBODfisso = 100;
    ricalcolaND(s);
}

void casoRisoltoVismara(Stato& s) {
    progettoProva(s);
    scriviBloccato(s, IdFinestra::frmProgND,
                   {{"Text2", "200"},
                    {"Text4", "40"},
                    {"Text6", "0"},
                    {"Text11", "5"},
                    {"Text15", "10"},
                    {"SSetext", "0"},
                    {"Text9", "4"}});
    ricalcolaND(s);
}

}  // namespace depuris::test
