// The parametric-study window: opened from both design windows on their
// scheme, the input chosen by its caption, calm messages for values that
// cannot be studied, charts that are the study's table, exports through the
// save dialog, and a design that never notices any of it.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "recalculation/ProgDepuris.h"
#include "windows/frmStudio.h"
#include "support/Supporto.h"

namespace depuris {
namespace {

using enum IdFinestra;
using enum SchemaImpianto;
namespace fs = std::filesystem;

class FinestraStudio : public ::testing::TestWithParam<const char*> {
protected:
    FinestraStudio() : a(GetParam()) { test::caricaProgettoDefault(s()); }
    Stato& s() { return a.s(); }
    Finestra& f() { return s().finestra(frmStudio); }
    DatiStudio& d() { return s().campi<DatiStudio>(); }
    // Text with "." as decimal mark, under the run's separator.
    std::string n(const char* t) { return test::conSeparatore(s(), t); }
    void apri(IdFinestra progetto = frmProgND) {
        if (progetto == frmProgBOD) passaARimozioneBOD(s());
        s().finestra(progetto)["mnuStudio"].clic();
    }
    void scegli(const char* didascalia) { f()["Grandezza"].impostaTesto(didascalia); }
    void intervallo(const char* da, const char* a, const char* passo) {
        f()["Da"].impostaTesto(n(da));
        f()["A"].impostaTesto(n(a));
        f()["Passo"].impostaTesto(n(passo));
    }
    void calcola() { f()["Command1"].clic(); }
    std::vector<std::string> messaggi() {
        std::vector<std::string> out;
        for (const auto& m : a.piattaforma.messaggi) out.push_back(m.titolo + ": " + m.testo);
        return out;
    }

    test::Ambiente a;
};

// Each design window opens the window on its own scheme: its inputs by
// caption and unit, its results as check boxes, the design's value of the
// input and a range around it.
TEST_P(FinestraStudio, SiApreDaEntrambiGliSchemiConLeSueGrandezze) {
    struct Caso {
        IdFinestra progetto;
        SchemaImpianto schema;
        size_t risultati;
        const char* primaGrandezza;
        const char* primoRisultato;
    };
    for (const Caso& c : {Caso{frmProgND, nd, 12, "Portata media giornaliera (m³/d)", "Volume denitrificazione (m³)"},
                          Caso{frmProgBOD, bod, 10, "Portata media giornaliera (m³/d)",
                               "Volume della vasca di ossidazione (m³)"}}) {
        SCOPED_TRACE(nomeFinestra(c.progetto));
        apri(c.progetto);
        ASSERT_TRUE(s().visibile(frmStudio));
        EXPECT_EQ(f().didascalia(), "Studio parametrico");
        EXPECT_EQ(d().schema, c.schema);
        const auto& elenco = f()["Grandezza"].elenco;
        EXPECT_EQ(elenco.size(), grandezzeStudio(c.schema).size());
        ASSERT_FALSE(elenco.empty());
        EXPECT_EQ(elenco.front(), c.primaGrandezza);
        EXPECT_EQ(f()["Grandezza"].testo(), "Temperatura (°C)");
        EXPECT_EQ(f()["LabelAttuale"].testo(), "Valore nel progetto: " + s().testo(c.progetto, "Text8"));
        EXPECT_EQ(f()["Risultato1"].testo(), c.primoRisultato);
        for (size_t i = 0; i < static_cast<size_t>(kRisultatiStudio); ++i) {
            const Controllo& casella = f()["Risultato" + std::to_string(i + 1)];
            EXPECT_EQ(casella.visibile(), i < c.risultati) << casella.nome();
            EXPECT_EQ(casella.selezionato(), i < 3) << casella.nome();
        }
        // Nothing computed yet, nothing to export.
        EXPECT_TRUE(d().grafici.empty());
        EXPECT_FALSE(f()["Command2"].abilitato());
        EXPECT_FALSE(f()["Command3"].abilitato());
    }
    EXPECT_TRUE(a.piattaforma.messaggi.empty());
}

// The input is chosen by its caption: the window shows its value in the
// design and proposes half to one and a half times it in ten steps.
TEST_P(FinestraStudio, LaGrandezzaSiSceglieDallaDidascalia) {
    apri();
    struct Caso {
        const char* didascalia;
        const char* testo;  // typed into the design first
        const char *da, *a, *passo;
    };
    for (const Caso& c : {Caso{"SST in ossidazione (kg/m³)", "3.5", "1.75", "5.25", "0.35"},
                          Caso{"Kd (Bonomo): coefficiente di scomparsa cellulare (1/d)", "0.06", "0.03", "0.09", "0.006"},
                          Caso{"Portata media giornaliera (m³/d)", "2000", "1000", "3000", "200"},
                          // A zero leaves no range around it: 0.5 to 1.5.
                          Caso{"N-NO3 influente (mg/l)", "0", "0.5", "1.5", "0.1"}}) {
        SCOPED_TRACE(c.didascalia);
        const GrandezzaStudio* g = nullptr;
        for (const GrandezzaStudio& x : grandezzeStudio(nd))
            if (didascaliaConUnita(x.didascalia, x.unita) == c.didascalia) g = &x;
        ASSERT_NE(g, nullptr);
        s().scrivi(g->finestra, g->campo, n(c.testo));
        scegli(c.didascalia);
        EXPECT_EQ(f()["LabelAttuale"].testo(), "Valore nel progetto: " + n(c.testo));
        EXPECT_EQ(f()["Da"].testo(), n(c.da));
        EXPECT_EQ(f()["A"].testo(), n(c.a));
        EXPECT_EQ(f()["Passo"].testo(), n(c.passo));
        EXPECT_EQ(f()["Da"].unita, g->unita);
    }
}

// Values that cannot be studied get one calm message each and no study.
TEST_P(FinestraStudio, ValoriNonStudiabiliDannoUnMessaggioENessunoStudio) {
    apri();
    struct Caso {
        const char *da, *a, *passo;
        const char* elenco;  // used instead of the range when given
        const char* messaggio;
    };
    const Caso casi[] = {
        {"8", "", "1", nullptr,
         "Depuris: Il campo «A» non contiene un numero: correggerlo e premere di nuovo «Calcola»."},
        {"8", "25", "x", nullptr,
         "Depuris: Il campo «Passo» non contiene un numero: correggerlo e premere di nuovo «Calcola»."},
        {"8", "25", "0", nullptr, "Depuris: Valori dello studio non validi: il passo non può essere zero."},
        {"25", "8", "1", nullptr,
         "Depuris: Valori dello studio non validi: con questo passo non si arriva mai all'ultimo valore: invertire "
         "il segno."},
        {"0", "1", "0.000001", nullptr, "Depuris: Valori dello studio non validi: troppi valori: al massimo 100000."},
        {"", "", "", "8; dieci; 12", "Depuris: Valori dello studio non validi: \"dieci\" non è un numero."},
        {"", "", "", " ; ", "Depuris: Valori dello studio non validi: nessun valore."},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.messaggio);
        a.piattaforma.messaggi.clear();
        if (c.elenco != nullptr) {
            f()["OptElenco"].clic();
            f()["Elenco"].impostaTesto(c.elenco);
        } else {
            f()["OptIntervallo"].clic();
            intervallo(c.da, c.a, c.passo);
        }
        calcola();
        EXPECT_EQ(messaggi(), std::vector<std::string>{c.messaggio});
        EXPECT_FALSE(d().tabella.has_value());
        EXPECT_FALSE(f()["Command2"].abilitato());
    }
    // The fields of the way not chosen are locked out.
    EXPECT_TRUE(f()["Elenco"].abilitato());
    EXPECT_FALSE(f()["Da"].abilitato());
    f()["OptIntervallo"].clic();
    EXPECT_FALSE(f()["Elenco"].abilitato());
    EXPECT_TRUE(f()["Passo"].abilitato());
}

// T from 8 to 25 °C by 0.5: 35 values, each row the same as a study run on
// its own, and every chart's series the table's points of its method: the
// value studied, the result, and a mark where a warning of that method fires.
TEST_P(FinestraStudio, IGraficiSonoLaTabellaDelloStudio) {
    for (IdFinestra progetto : {frmProgND, frmProgBOD}) {
        SCOPED_TRACE(nomeFinestra(progetto));
        apri(progetto);
        intervallo("8", "25", "0.5");
        for (int i = 1; i <= kRisultatiStudio; ++i)
            if (f()["Risultato" + std::to_string(i)].visibile()) f()["Risultato" + std::to_string(i)].impostaSelezionato(true);
        calcola();
        EXPECT_TRUE(a.piattaforma.messaggi.empty());
        ASSERT_TRUE(d().tabella.has_value());
        const TabellaStudio& t = *d().tabella;
        ASSERT_EQ(t.righe.size(), 35u);
        EXPECT_EQ(t.grandezza, grandezzaPerNome(d().schema, "T"));
        EXPECT_EQ(t.righe.front().testo, n("8"));
        EXPECT_EQ(t.righe[5].testo, n("10.5"));
        EXPECT_EQ(t.righe.back().testo, n("25"));
        EXPECT_EQ(f()["LabelEsito"].testo().rfind("35 valori: 35 calcolati", 0), 0u) << f()["LabelEsito"].testo();

        std::vector<double> valori;
        for (int i = 0; i < 35; ++i) valori.push_back(8 + 0.5 * i);
        const TabellaStudio attesa = eseguiStudio(s(), d().schema, *t.grandezza, valori);
        for (size_t r = 0; r < t.righe.size(); ++r) EXPECT_EQ(t.righe[r].testi, attesa.righe[r].testi) << r;

        ASSERT_EQ(d().grafici.size(), d().risultati.size());
        int punti = 0, segnati = 0;
        for (const GraficoMostrato& g : d().grafici) {
            SCOPED_TRACE(g.titolo);
            EXPECT_EQ(g.asseX, "Temperatura (°C)");
            for (const SerieMostrata& m : g.serie) {
                const int metodo = t.colonne.at(m.colonna).metodo;
                EXPECT_EQ(m.metodo, t.metodi.at(static_cast<size_t>(metodo)));
                EXPECT_EQ(g.titolo, didascaliaConUnita(t.colonne[m.colonna].didascalia, t.colonne[m.colonna].unita));
                ASSERT_EQ(m.tratti.size(), 1u);
                ASSERT_EQ(m.tratti[0].size(), t.righe.size());
                for (size_t r = 0; r < t.righe.size(); ++r) {
                    const PuntoStudio& p = m.tratti[0][r];
                    EXPECT_EQ(p.x, 8 + 0.5 * static_cast<double>(r));
                    EXPECT_EQ(p.y, s().regionale(t.righe[r].testi[m.colonna]));
                    // A recirculation box is its method's; in the design
                    // window's box the empirical sludge method is Bonomo's.
                    std::vector<std::string> avvisi;
                    for (size_t k = 0; k < t.fonti.size(); ++k) {
                        if (t.fonti[k].metodo >= 0 && t.fonti[k].metodo != metodo) continue;
                        for (const std::string& a : messaggiAvvisi(t.righe[r].avvisi[k]))
                            if (metodo == 0 || progetto == frmProgBOD || !a.starts_with("Il carico del fango è troppo"))
                                avvisi.push_back(a);
                    }
                    EXPECT_EQ(p.avvisi, avvisi) << r;
                    ++punti;
                    segnati += !p.avvisi.empty();
                }
            }
        }
        EXPECT_GT(punti, 0);
        // Both kinds of point occur, or the marks would go untested.
        if (progetto == frmProgND) {
            EXPECT_GT(segnati, 0);
            EXPECT_LT(segnati, punti);
            // At 8 °C Bonomo's sludge load falls below the 0.1 its empirical
            // sludge production needs: Bonomo's points say so, Vismara's do not.
            const GraficoMostrato& volumi = d().grafici.front();
            ASSERT_EQ(volumi.serie.size(), 2u);
            EXPECT_EQ(volumi.serie[0].tratti[0][0].avvisi,
                      std::vector<std::string>{"Il carico del fango è troppo basso per il metodo empirico"});
            EXPECT_TRUE(volumi.serie[1].tratti[0][0].avvisi.empty());
        }
    }
}

// Which results are followed is the check boxes' business: the charts come
// and go without a new study, in the boxes' order; a result only one method
// gives has one series.
TEST_P(FinestraStudio, LeCaselleSceglionoIGrafici) {
    apri();
    intervallo("10", "20", "5");
    calcola();
    ASSERT_EQ(d().grafici.size(), 3u);
    EXPECT_EQ(d().grafici[0].titolo, "Volume denitrificazione (m³)");
    EXPECT_EQ(d().grafici[0].serie.size(), 2u);
    f()["Risultato1"].clic();
    f()["Risultato5"].clic();
    std::vector<std::string> titoli;
    for (const GraficoMostrato& g : d().grafici) titoli.push_back(g.titolo);
    EXPECT_EQ(titoli, (std::vector<std::string>{"Volume nitrificazione (m³)", "Produzione di fango (kg SS/d)",
                                                "Età del fango (d)"}));
    EXPECT_EQ(d().grafici[2].serie.size(), 1u);
    EXPECT_EQ(d().grafici[2].serie[0].metodo, "Bonomo (EPA)");

    // Another input: the study no longer answers it.
    scegli("Temperatura (°C)");  // the same: nothing forgotten
    EXPECT_TRUE(d().tabella.has_value());
    scegli("SST in ossidazione (kg/m³)");
    EXPECT_FALSE(d().tabella.has_value());
    EXPECT_TRUE(d().grafici.empty());
    EXPECT_EQ(f()["LabelEsito"].testo(), "");
    EXPECT_FALSE(f()["Command3"].abilitato());
}

// A value where the recalculation breaks (X through 0) breaks the lines
// there; a list of values is studied in its own order.
TEST_P(FinestraStudio, UnCalcoloInterrottoSpezzaLeLinee) {
    apri();
    scegli("SST in ossidazione (kg/m³)");
    f()["OptElenco"].clic();
    f()["Elenco"].impostaTesto(n("-1 -0.5; 0;0.5 1 1.5"));
    calcola();
    EXPECT_TRUE(a.piattaforma.messaggi.empty());
    ASSERT_TRUE(d().tabella.has_value());
    const TabellaStudio& t = *d().tabella;
    ASSERT_EQ(t.righe.size(), 6u);
    EXPECT_EQ(t.righe[2].esito, EsitoRiga::interrotto);
    const std::string& esito = f()["LabelEsito"].testo();
    EXPECT_NE(esito.find("con il calcolo interrotto"), std::string::npos) << esito;
    ASSERT_FALSE(d().grafici.empty());
    const SerieMostrata& m = d().grafici[0].serie[0];
    // Before and after the break, only completed rows.
    size_t prima = 0, dopo = 0;
    for (size_t r = 0; r < 2; ++r) prima += t.righe[r].esito == EsitoRiga::completo;
    for (size_t r = 3; r < 6; ++r) dopo += t.righe[r].esito == EsitoRiga::completo;
    std::vector<size_t> lunghezze;
    for (const auto& tratto : m.tratti) lunghezze.push_back(tratto.size());
    std::vector<size_t> attese;
    if (prima > 0) attese.push_back(prima);
    if (dopo > 0) attese.push_back(dopo);
    EXPECT_EQ(lunghezze, attese);
    EXPECT_EQ(dopo, 3u);
    EXPECT_EQ(m.tratti.back().front().x, 0.5);
}

// Nothing the window does reaches the design: every other window, the working
// values, the flags, the record and the recalculation counters stay as they were.
TEST_P(FinestraStudio, IlProgettoNonCambia) {
    for (IdFinestra progetto : {frmProgND, frmProgBOD}) {
        SCOPED_TRACE(nomeFinestra(progetto));
        if (progetto == frmProgBOD) passaARimozioneBOD(s());
        s().finestra(progetto)["Text5"].clic();  // a side window open as the user left it
        s().mostra(frmCostB);
        const test::Fotografia prima = test::fotografa(s(), frmStudio);
        s().finestra(progetto)["mnuStudio"].clic();
        scegli("SST in ossidazione (kg/m³)");
        intervallo("-1", "4", "0.5");
        calcola();
        scegli("Temperatura (°C)");
        intervallo("5", "30", "1");
        calcola();
        f()["Risultato2"].clic();
        a.piattaforma.risposteDialogo = {std::nullopt, std::nullopt};
        f()["Command2"].clic();
        f()["Command3"].clic();
        f()["Command4"].clic();
        EXPECT_FALSE(s().visibile(frmStudio));
        const test::Fotografia dopo = test::fotografa(s(), frmStudio);
        EXPECT_EQ(dopo.voci, prima.voci);
        EXPECT_TRUE(dopo.v == prima.v);
        EXPECT_TRUE(dopo.record == prima.record);
    }
    EXPECT_TRUE(a.piattaforma.messaggi.empty());
}

std::string leggi(const std::string& percorso) {
    std::ifstream in(percorso, std::ios::binary);
    std::ostringstream o;
    o << in.rdbuf();
    return o.str();
}

// "Esporta CSV...": the save dialog, the extension added when the user gave
// none, the columns of the charts shown; a cancel writes nothing and a file
// that cannot be written says so.
TEST_P(FinestraStudio, EsportaIlCsvDeiRisultatiScelti) {
    const fs::path cartella = fs::temp_directory_path() / ("depuris-studio-" + std::to_string(::getpid()));
    fs::create_directories(cartella);
    s().fileCorrente = (cartella / "impianto.drs").string();
    apri();
    intervallo("10", "20", "2");
    calcola();
    f()["Risultato3"].clic();  // off: the first two remain

    a.piattaforma.risposteDialogo = {(cartella / "uscita").string()};
    f()["Command2"].clic();
    ASSERT_EQ(a.piattaforma.dialoghi.size(), 1u);
    const DialogoFile& dialogo = a.piattaforma.dialoghi[0];
    EXPECT_EQ(dialogo.filtro, "File CSV (*.csv)|*.csv");
    EXPECT_TRUE(dialogo.confermaSovrascrittura);
    EXPECT_EQ(dialogo.nomeIniziale, (cartella / "Studio T.csv").string());
    const std::string scritto = leggi((cartella / "uscita.csv").string());
    // Denitrification and nitrification volumes, each of both methods.
    const std::vector<size_t> colonne = {0, 1, 8, 9};
    EXPECT_EQ(scritto, "\xEF\xBB\xBF" + csvStudio(*d().tabella, colonne));
    const std::string intestazione = scritto.substr(3, scritto.find("\r\n") - 3);
    const char sep = std::string(GetParam()) == "," ? ';' : ',';
    EXPECT_EQ(intestazione, std::string("Temperatura (°C)") + sep + "Esito" + sep +
                                "Bonomo (EPA): Volume denitrificazione (m³)" + sep +
                                "Bonomo (EPA): Volume nitrificazione (m³)" + sep +
                                "Vismara (1998): Volume denitrificazione (m³)" + sep +
                                "Vismara (1998): Volume nitrificazione (m³)" + sep + "Avvisi: Progetto" + sep +
                                "Avvisi: Ricircoli Bonomo (EPA)" + sep + "Avvisi: Ricircoli Vismara (1998)");

    // Cancelled: nothing written, nothing said.
    f()["Command2"].clic();
    EXPECT_TRUE(a.piattaforma.messaggi.empty());

    const std::string impossibile = (cartella / "manca" / "uscita.csv").string();
    a.piattaforma.risposteDialogo = {impossibile};
    f()["Command2"].clic();
    ASSERT_EQ(a.piattaforma.messaggi.size(), 1u);
    EXPECT_EQ(a.piattaforma.messaggi[0].testo.rfind("Impossibile scrivere il file \"" + impossibile + "\": ", 0), 0u)
        << a.piattaforma.messaggi[0].testo;
    EXPECT_FALSE(fs::exists(impossibile));
    fs::remove_all(cartella);
}

// "Esporta PNG...": the desktop pictures the chart area into the path chosen.
TEST_P(FinestraStudio, EsportaIlPngDalDesktop) {
    apri();
    s().cartellaProgramma = "/programma";
    calcola();
    std::vector<std::pair<std::string, std::string>> chiesti;
    bool riesce = true;
    s().salvaImmagine = [&](const Controllo& c, const std::string& percorso) {
        chiesti.emplace_back(c.nome(), percorso);
        return riesce;
    };
    a.piattaforma.risposteDialogo = {"/tmp/grafici", std::nullopt, "/tmp/altro.png"};
    f()["Command3"].clic();
    f()["Command3"].clic();  // cancelled
    riesce = false;
    f()["Command3"].clic();
    ASSERT_EQ(a.piattaforma.dialoghi.size(), 3u);
    EXPECT_EQ(a.piattaforma.dialoghi[0].filtro, "Immagine PNG (*.png)|*.png");
    EXPECT_EQ(a.piattaforma.dialoghi[0].nomeIniziale, "/programma/Studio T.png");
    const std::vector<std::pair<std::string, std::string>> attesi = {{"Grafici", "/tmp/grafici.png"},
                                                                      {"Grafici", "/tmp/altro.png"}};
    EXPECT_EQ(chiesti, attesi);
    EXPECT_EQ(messaggi(),
              std::vector<std::string>{"Depuris: Impossibile salvare l'immagine dei grafici in \"/tmp/altro.png\"."});

    // No chart chosen: nothing to picture.
    a.piattaforma.messaggi.clear();
    for (const char* c : {"Risultato1", "Risultato2", "Risultato3"}) f()[c].clic();
    f()["Command3"].clic();
    EXPECT_EQ(messaggi(), std::vector<std::string>{"Depuris: Scegliere almeno un risultato da mostrare nei grafici."});
    EXPECT_EQ(a.piattaforma.dialoghi.size(), 3u);
}

INSTANTIATE_TEST_SUITE_P(Separatori, FinestraStudio, ::testing::Values(".", ","),
                         [](const auto& info) { return std::string(info.param) == "." ? "punto" : "virgola"; });

}  // namespace
}  // namespace depuris
