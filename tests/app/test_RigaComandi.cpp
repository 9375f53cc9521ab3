// The command line, run as a program on project files.

#include <gtest/gtest.h>
#include <locale.h>
#include <unistd.h>

#include <ctime>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <utility>
#include <vector>

#include "app/Esecuzione.h"

namespace {

namespace fs = std::filesystem;

using depuris::test::esegui;
using depuris::test::Esito;
using depuris::test::kDefault;

TEST(RigaComandi, JsonDelProgettoDiDefault) {
    const Esito e = esegui("--calcola " + kDefault + " --json --separatore ,");
    ASSERT_EQ(e.stato, 0) << e.errore;
    const auto j = nlohmann::json::parse(e.uscita);
    for (const char* f : {"frmProgND", "frmGestRicB", "frmGestRicV", "frmProgBOD", "frmGestRicBODB"})
        ASSERT_TRUE(j.contains(f)) << f;
    // Every text field, avvisi included; no labels.
    EXPECT_TRUE(j["frmProgND"].contains("avvisi"));
    EXPECT_TRUE(j["frmGestRicB"].contains("Text14"));
    EXPECT_FALSE(j["frmGestRicB"].contains("LabelAlto"));
    EXPECT_EQ(j["frmProgND"]["Text1"], "2000,0");
    EXPECT_EQ(j["frmProgND"]["Text32"], "Impianto tipo 10000 AE");
    EXPECT_EQ(j["frmProgND"]["avvisi"], "");
    EXPECT_EQ(j["frmProgBOD"]["avvisi"], "");
    // The default project is a valid design in both schemes.
    for (const char* v : {"Text24", "Text25", "VdVis", "VnVis"})
        EXPECT_GT(std::stod(j["frmProgND"][v].get<std::string>()), 0) << v;
    std::string fs = j["frmProgND"]["Text28"];
    fs[fs.find(',')] = '.';
    EXPECT_GE(std::stod(fs), 1.5);
    for (const char* v : {"VossB", "VossMas"}) {
        std::string x = j["frmProgBOD"][v];
        if (x.find(',') != std::string::npos) x[x.find(',')] = '.';
        EXPECT_GT(std::stod(x), 0) << v;
    }
    // Menus of both design windows with their marks.
    EXPECT_EQ(j["frmProgND"]["menu"], (nlohmann::json{{"urbs", false}, {"supf", false}, {"fogn", false}}));
    EXPECT_EQ(j["frmProgBOD"]["menu"]["urbs"], true);
}

// Every help in Italian, none of the parser's own English words (nor its
// way of listing what an option needs), the usage naming what must be
// given; --version prints the version.
TEST(RigaComandi, AiutoInItalianoEVersione) {
    const struct {
        const char* argomenti;
        const char* uso;
    } casi[] = {
        {"--help", "Uso: depuris [OPZIONI]\n"},
        {"--studio --help", "Uso: depuris --studio GRANDEZZA=DA:A:PASSO FILE.drs [OPZIONI]\n"},
        {"--simula --help", "Uso: depuris --simula IMPIANTO.json [OPZIONI]\n"},
        {"--verifica -h", "Uso: depuris --verifica FILE.drs [OPZIONI]\n"},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.argomenti);
        const Esito e = esegui(c.argomenti);
        EXPECT_EQ(e.stato, 0);
        EXPECT_EQ(e.errore, "");
        EXPECT_NE(e.uscita.find(c.uso), std::string::npos) << e.uscita;
        EXPECT_NE(e.uscita.find("\nOpzioni:\n"), std::string::npos) << e.uscita;
        for (const char* inglese : {"Usage", "OPTIONS", "Options:", "Positionals", "REQUIRED", "Needs", "Excludes",
                                    "Richiede:", "OBBLIGATORIO", "... ..."})
            EXPECT_EQ(e.uscita.find(inglese), std::string::npos) << inglese << " in:\n" << e.uscita;
    }
    EXPECT_NE(esegui("--studio --help").uscita.find("\nArgomenti:\n  file FILE.drs "), std::string::npos);
    EXPECT_NE(esegui("--help").uscita.find("--json                      Con --calcola, stampa"), std::string::npos);
    for (const char* argomenti : {"--version", "--version --calcola x.drs"}) {
        const Esito v = esegui(argomenti);
        EXPECT_EQ(v.stato, 0) << argomenti;
        EXPECT_EQ(v.uscita, "Depuris " DEPURIS_VERSIONE "\n") << argomenti;
        EXPECT_EQ(v.errore, "") << argomenti;
    }
}

TEST(RigaComandi, RiepilogoLeggibile) {
    const Esito e = esegui("--calcola " + kDefault + " --separatore .");
    ASSERT_EQ(e.stato, 0) << e.errore;
    for (const char* riga : {"Predenitrificazione e nitrificazione", "Bonomo (EPA)", "Vismara (1998)",
                             "Rimozione del solo substrato carbonioso", "Masotti", "Volume denitrificazione: ", "m³",
                             "Volume della vasca di ossidazione: ", "Avvisi"})
        EXPECT_NE(e.uscita.find(riga), std::string::npos) << riga;
    EXPECT_EQ(e.uscita.find("Portata media giornaliera"), std::string::npos) << "inputs are not results";
}

// A part of the written document, read by Python's own zip reader.
std::string parteDocx(const fs::path& docx, const std::string& parte) {
    const std::string comando =
        "/usr/bin/python3 -c \"import sys, zipfile; "
        "sys.stdout.buffer.write(zipfile.ZipFile(sys.argv[1]).read(sys.argv[2]))\" '" +
        docx.string() + "' '" + parte + "' 2>/dev/null";
    std::string r;
    if (FILE* f = ::popen(comando.c_str(), "r")) {
        char buf[4096];
        for (size_t n; (n = std::fread(buf, 1, sizeof buf, f)) > 0;) r.append(buf, n);
        ::pclose(f);
    }
    return r;
}

// The report of a project, written without a desktop.
class RelazioneDaRigaComandi : public ::testing::Test {
protected:
    RelazioneDaRigaComandi() {
        cartella = fs::temp_directory_path() / ("depuris-cli-relazione-" + std::to_string(::getpid()) + "-" +
                                                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(cartella);
        uscita = cartella / "relazione.docx";
    }
    ~RelazioneDaRigaComandi() override { fs::remove_all(cartella); }
    std::string relazione(const std::string& altro = "") {
        return "--relazione '" + uscita.string() + "' " + kDefault + (altro.empty() ? "" : " " + altro);
    }
    std::string contenuto(const fs::path& p = {}) {
        std::ifstream in(p.empty() ? uscita : p, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }
    fs::path cartella, uscita;
};

// Today in a strftime pattern, as this test reads the clock.
std::string oggi(const char* formato) {
    const std::time_t ora = std::time(nullptr);
    std::tm tm{};
    localtime_r(&ora, &tm);
    char buf[32];
    return {buf, std::strftime(buf, sizeof buf, formato, &tm)};
}

// The default project holds no date: the report is dated today, as the
// desktop dates a project at start, and never shows an empty date. The date
// is the short one of the user's locale: month/day/two-digit year in C (the
// POSIX %x), day/month/year in Italian; the day may turn during the run.
TEST_F(RelazioneDaRigaComandi, SenzaDataNelProgettoLaDataDiOggi) {
    const struct {
        const char* ambiente;
        const char* formato;
    } casi[] = {{"LC_ALL=C", "%m/%d/%y"}, {"LC_ALL=it_IT.UTF-8", "%d/%m/%Y"}};
    for (const auto& c : casi) {
        SCOPED_TRACE(c.ambiente);
        if (std::string(c.ambiente).find("it_IT") != std::string::npos) {
            locale_t it = newlocale(LC_TIME_MASK, "it_IT.UTF-8", static_cast<locale_t>(nullptr));
            ASSERT_NE(it, static_cast<locale_t>(nullptr))
                << "manca la localizzazione it_IT.UTF-8 (scripts/install-deps)";
            freelocale(it);
        }
        fs::remove(uscita);
        const std::string prima = oggi(c.formato);
        const Esito e = esegui(relazione("--sezioni stampaNote"), c.ambiente);
        const std::string dopo = oggi(c.formato);
        ASSERT_EQ(e.stato, 0) << e.errore;
        const std::string xml = parteDocx(uscita, "word/document.xml");
        const size_t etichetta = xml.find("Data elaborazione: ");
        ASSERT_NE(etichetta, std::string::npos) << xml;
        // The value is the next run's text, in bold.
        const size_t inizio = xml.find("<w:t", etichetta + 19);
        ASSERT_NE(inizio, std::string::npos);
        const size_t testo = xml.find('>', inizio) + 1;
        const std::string data = xml.substr(testo, xml.find("</w:t>", testo) - testo);
        EXPECT_TRUE(data == prima || data == dopo) << "«" << data << "» invece di «" << dopo << "»";
    }
}

// Without --sezioni the report holds every section but the clarifier and
// the check by simulation, which are printed only when named; the help says so.
TEST_F(RelazioneDaRigaComandi, SenzaSezioniTutteTranneLaVerificaComeDiceLAiuto) {
    EXPECT_NE(esegui("--help").uscita.find("senza --sezioni, tutte tranne stampaSedimentatore e stampaVerifica, che si "
                                           "stampano solo se indicate"),
              std::string::npos);
    const std::string verifica = "Caratterizzazione dell'influente usata nella verifica";
    ASSERT_EQ(esegui(relazione()).stato, 0);
    const std::string tutte = parteDocx(uscita, "word/document.xml");
    EXPECT_NE(tutte.find("Volumi"), std::string::npos);
    EXPECT_EQ(tutte.find(verifica), std::string::npos);
    ASSERT_EQ(esegui(relazione("--sezioni stampaVerifica --sovrascrivi")).stato, 0);
    EXPECT_NE(parteDocx(uscita, "word/document.xml").find(verifica), std::string::npos);
}

// A Word document, or a PDF for a name ending in ".pdf" in any case; the
// same refusal of an existing file either way.
TEST_F(RelazioneDaRigaComandi, ScriveUnFileNuovoESostituisceSoloSeRichiesto) {
    const struct {
        const char* nome;
        const char* inizio;  // of the file: a zip package, a PDF
    } casi[] = {{"relazione.docx", "PK"}, {"relazione.pdf", "%PDF-"}, {"Relazione.PDF", "%PDF-"}, {"relazione", "PK"}};
    for (const auto& c : casi) {
        SCOPED_TRACE(c.nome);
        uscita = cartella / c.nome;
        Esito e = esegui(relazione());
        ASSERT_EQ(e.stato, 0) << e.errore;
        EXPECT_EQ(e.uscita + e.errore, "");
        EXPECT_TRUE(contenuto().starts_with(c.inizio));

        std::ofstream(uscita, std::ios::binary) << "documento dell'utente";
        e = esegui(relazione("--sezioni stampaNote"));
        EXPECT_EQ(e.stato, 1);
        EXPECT_NE(e.errore.find("--sovrascrivi"), std::string::npos) << e.errore;
        EXPECT_EQ(std::count(e.errore.begin(), e.errore.end(), '\n'), 1) << e.errore;
        EXPECT_EQ(contenuto(), "documento dell'utente");

        e = esegui(relazione("--sezioni stampaInfluente --sovrascrivi"));
        ASSERT_EQ(e.stato, 0) << e.errore;
        EXPECT_TRUE(contenuto().starts_with(c.inizio));
    }
}

// The executable alone, without the module that writes PDF beside it: a
// PDF is refused in one line and nothing written; a Word document still is.
TEST_F(RelazioneDaRigaComandi, SenzaIlModuloPdfUnaRigaEIlDocumentoWord) {
    const fs::path copia = cartella / "depuris";
    fs::copy_file(DEPURIS_PROGRAMMA, copia);
    uscita = cartella / "relazione.pdf";
    const Esito e = esegui(relazione(), "env LC_ALL=C", copia.string());
    depuris::test::attendiErrore(e, 1,
                                 "impossibile scrivere la relazione \"" + uscita.string() +
                                     "\": impossibile caricare il modulo che scrive i PDF (");
    EXPECT_FALSE(fs::exists(uscita));
    uscita = cartella / "relazione.docx";
    const Esito word = esegui(relazione(), "env LC_ALL=C", copia.string());
    EXPECT_EQ(word.stato, 0) << word.errore;
    EXPECT_TRUE(contenuto().starts_with("PK"));
}

TEST_F(RelazioneDaRigaComandi, LIntestazioneDaUnFileJson) {
    fs::create_directories(cartella / "loghi");
    fs::copy_file(fs::path(DEPURIS_CARTELLA_PROGRAMMA) / "logo.png", cartella / "loghi" / "rossi.png");
    const fs::path json = cartella / "intestazione.json";
    std::ofstream(json) << R"({"ditta": "Studio Rossi", "indirizzo": "Via Roma 1\n20100 Milano",)"
                        << R"( "email": "info@rossi.example", "logo": "loghi/rossi.png"})";
    const Esito e = esegui(relazione("--sezioni stampaNote --intestazione '" + json.string() + "'"));
    ASSERT_EQ(e.stato, 0) << e.errore;
    EXPECT_EQ(e.uscita + e.errore, "");
    const std::string xml = parteDocx(uscita, "word/document.xml");
    for (const char* t : {">Studio Rossi<", ">Via Roma 1<", ">20100 Milano<", ">E-mail: info@rossi.example<"})
        EXPECT_NE(xml.find(t), std::string::npos) << t;
    EXPECT_EQ(xml.find("Progetto Depuris"), std::string::npos);
    std::ifstream logo(cartella / "loghi" / "rossi.png", std::ios::binary);
    EXPECT_EQ(parteDocx(uscita, "word/media/logo.png"), std::string(std::istreambuf_iterator<char>(logo), {}));

    // A logo that is not there, or not a whole picture: refused, nothing written.
    fs::remove(uscita);
    const std::string percorsoLogo = (cartella / "loghi" / "rossi.png").string();
    std::string troncato = contenuto(cartella / "loghi" / "rossi.png");
    troncato.resize(troncato.size() / 2);
    for (const std::string& byte : {std::string(), troncato}) {
        if (byte.empty())
            fs::remove(percorsoLogo);
        else
            std::ofstream(percorsoLogo, std::ios::binary) << byte;
        const Esito e = esegui(relazione("--sezioni stampaNote --intestazione '" + json.string() + "'"));
        depuris::test::attendiErrore(e, 2, "depuris: intestazione \"" + json.string() + "\" non valida: il logo \"" +
                                               percorsoLogo + "\" non si può usare: ");
        EXPECT_FALSE(fs::exists(uscita));
    }
}

TEST_F(RelazioneDaRigaComandi, UnFileDIntestazioneSbagliatoNonScriveNulla) {
    const auto file = [&](const char* nome, const char* testo) {
        std::ofstream(cartella / nome) << testo;
        return "'" + (cartella / nome).string() + "'";
    };
    const struct {
        std::string argomenti;
        const char* messaggio;
    } casi[] = {
        {relazione("--intestazione " + file("fax.json", R"({"ditta": "Rossi", "fax": "02 1"})")),
         "chiave sconosciuta \"fax\""},
        {relazione("--intestazione " + file("numero.json", R"({"telefono": 21234567})")),
         "\"telefono\" deve essere un testo"},
        {relazione("--intestazione " + file("rotto.json", R"({"ditta": )")), "non è un JSON valido"},
        {relazione("--intestazione '" + (cartella / "manca.json").string() + "'"),
         "impossibile leggere l'intestazione"},
        {relazione("--intestazione '" + cartella.string() + "'"), "impossibile leggere l'intestazione"},
        {"--calcola " + kDefault + " --intestazione " + file("buona.json", "{}"), "--relazione"},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.argomenti);
        depuris::test::attendiErrore(esegui(c.argomenti), 2, c.messaggio);
        EXPECT_FALSE(fs::exists(uscita));
    }
}

TEST(RigaComandi, IlSeparatoreVieneDalLocaleSeNonIndicato) {
    const Esito e = esegui("--calcola " + kDefault + " --json");
    ASSERT_EQ(e.stato, 0) << e.errore;
    EXPECT_EQ(nlohmann::json::parse(e.uscita)["frmProgND"]["Text1"], "2000.0");
}

// --- The state of every control (--proprieta) ---

struct Proprieta {
    const char* finestra;
    const char* chiave;  // "<control>.<property>"
    const char* valore;  // a colour, or "true" / "false"
};

constexpr const char* ND = "frmProgND";
constexpr const char* RB = "frmGestRicB";
constexpr const char* RV = "frmGestRicV";
constexpr const char* BOD = "frmProgBOD";
constexpr const char* kRosso = "255,0,0";
constexpr const char* kGiallo = "255,255,0";
constexpr const char* kBlu = "0,0,128";  // navy
constexpr const char* kAzzurro = "192,255,255";
constexpr const char* kVerdeChiaro = "192,255,192";

nlohmann::ordered_json calcolaJson(const std::string& file, const std::string& separatore, bool proprieta) {
    const Esito e =
        esegui("--calcola '" + file + "' --json --separatore " + separatore + (proprieta ? " --proprieta" : ""));
    EXPECT_EQ(e.stato, 0) << e.errore;
    return nlohmann::ordered_json::parse(e.uscita);
}

void verificaProprieta(const nlohmann::ordered_json& j, const std::vector<Proprieta>& attese) {
    for (const Proprieta& p : attese) {
        SCOPED_TRACE(std::string(p.finestra) + " " + p.chiave);
        ASSERT_TRUE(j[p.finestra].contains(p.chiave));
        const auto& v = j[p.finestra][p.chiave];
        EXPECT_EQ(v.is_boolean() ? (v.get<bool>() ? "true" : "false") : v.get<std::string>(), p.valore);
    }
}

// The default project passes every check: the normal colours of the checked
// fields, the lower panels of both recirculation windows, the marks.
TEST(RigaComandi, ProprietaDelProgettoDiDefault) {
    const std::vector<Proprieta> attese = {
        {ND, "avvisi.BackColor", "192,192,192"},
        {ND, "avvisi.ForeColor", "windowtext"},
        {ND, "Text30.BackColor", "window"},
        {ND, "Text30.ForeColor", "windowtext"},
        {ND, "Text10.BackColor", "window"},
        {ND, "Text7.BackColor", kAzzurro},
        {ND, "Text11.BackColor", kAzzurro},
        {ND, "Text15.BackColor", kAzzurro},
        {ND, "Text26.BackColor", kVerdeChiaro},
        {ND, "Text24.BackColor", "128,255,128"},
        {ND, "Text24.Bold", "false"},
        {ND, "Text24.Visible", "true"},
        {ND, "urbs.Checked", "false"},
        {ND, "supf.Checked", "false"},
        {ND, "fogn.Checked", "false"},
        {ND, "mnuSalva.Enabled", "false"},
        {ND, "mnuApri.Enabled", "true"},
        {BOD, "avvisi.BackColor", "192,192,192"},
        {BOD, "Text7.BackColor", kAzzurro},
        {BOD, "urbs.Checked", "true"},
        {BOD, "supf.Checked", "false"},
        {"frmGestRicBODB", "avvisi.BackColor", kAzzurro},
        {"frmGestRicBODB", "Text1.BackColor", kVerdeChiaro},
    };
    std::vector<Proprieta> ricircoli;
    for (const char* r : {RB, RV}) {
        const std::vector<Proprieta> pannelli = {
            {r, "Option2.Checked", "true"},
            {r, "Option1.Checked", "false"},
            {r, "Option3.Checked", "false"},
            {r, "Option4.Checked", "false"},
            {r, "avvisi.BackColor", kAzzurro},
            {r, "avvisi.ForeColor", "windowtext"},
            // The active lower panel.
            {r, "Text5.BackColor", "window"},
            {r, "Text8.BackColor", "window"},
            {r, "Text9.BackColor", "window"},
            {r, "Text9.ForeColor", "windowtext"},
            {r, "Text10.BackColor", "window"},
            {r, "Text6.BackColor", kVerdeChiaro},
            {r, "Text13.BackColor", kVerdeChiaro},
            {r, "Text12.BackColor", kAzzurro},
            {r, "Text12.ForeColor", "windowtext"},
            // The upper panel, greyed out.
            {r, "Text1.BackColor", kAzzurro},
            {r, "Text1.ForeColor", "inactivecaptiontext"},
            {r, "Text4.ForeColor", "inactivecaptiontext"},
            {r, "Text14.BackColor", kAzzurro},
        };
        ricircoli.insert(ricircoli.end(), pannelli.begin(), pannelli.end());
    }
    for (const char* sep : {".", ","}) {
        SCOPED_TRACE(sep);
        const auto j = calcolaJson(DEPURIS_PROGETTO_DEFAULT, sep, true);
        verificaProprieta(j, attese);
        verificaProprieta(j, ricircoli);
        // The marks are also in the "menu" object, as without --proprieta.
        EXPECT_EQ(j[BOD]["menu"]["urbs"], true);
        // Labels have no text key but their state; text fields keep their text.
        EXPECT_FALSE(j[RB].contains("LabelAlto"));
        EXPECT_EQ(j[RB]["LabelAlto.ForeColor"], "windowtext");
        EXPECT_FALSE(j[ND].contains("urbs.BackColor"));
        EXPECT_FALSE(j[ND].contains("Text7.Checked"));

        // Without the property keys the output is the plain one.
        auto solo = j;
        auto soloTesti = [](nlohmann::ordered_json& campi) {
            nlohmann::ordered_json testi = nlohmann::ordered_json::object();
            for (auto& [chiave, valore] : campi.items())
                if (chiave.find('.') == std::string::npos) testi[chiave] = valore;
            campi = testi;
        };
        for (auto& [finestra, campi] : solo.items()) {
            // The clarifier's window once per scheme.
            if (finestra == "frmSedimentatore")
                for (auto& [schema, c] : campi.items()) soloTesti(c);
            else
                soloTesti(campi);
        }
        EXPECT_EQ(solo, calcolaJson(DEPURIS_PROGETTO_DEFAULT, sep, false));
    }
}

// The default project with some slots changed, written beside the test run.
std::string progettoModificato(const std::string& nome, const std::vector<std::pair<int, std::string>>& slot) {
    std::ifstream in(DEPURIS_PROGETTO_DEFAULT, std::ios::binary);
    std::string testo((std::istreambuf_iterator<char>(in)), {});
    std::vector<std::string> righe;
    for (size_t i = 0; i < testo.size();) {
        const size_t fine = testo.find("\r\n", i);
        righe.push_back(testo.substr(i, fine - i));
        i = fine + 2;
    }
    for (const auto& [n, valore] : slot) righe.at(static_cast<size_t>(n - 1)) = valore;
    const fs::path file =
        fs::temp_directory_path() / ("depuris-cli-" + std::to_string(::getpid()) + "-" + nome + ".drs");
    std::ofstream out(file, std::ios::binary);
    for (const std::string& r : righe) out << r << "\r\n";
    return file.string();
}

// Designs that fail the checks: every warning of the design window, of both
// recirculation windows and of the carbon-only window at least once, with the
// colours of the failing fields and of the boxes. The default project has
// Qd 2000 m³/d, KpQ 1.5, BOD 300 -> 25, TKN 40 -> 5, NO3 0 -> 10, P 9 -> 2,
// SS 30 mg/l (0.3 BOD, 0.08 TKN, 0 NO3 per SS), T 12 °C, X 4, Xr 8 kg/m³,
// nitrate control with the mixed liquor computed in both recirculation
// windows. The figures in the comments were worked out by hand from these.
TEST(RigaComandi, ProprietaDeiControlliCheNonPassanoIControlli) {
    const struct {
        const char* nome;
        std::vector<std::pair<int, std::string>> slot;
        std::vector<Proprieta> attese;
    } casi[] = {
        // P 15 > 4 kg/d * 100/34 = 11.8; OD 1.5 < 2; effluent 25/15/20 is the urban preset.
        {"fosforo-ossigeno",
         {{15, "15"}, {32, "1.5"}, {20, "25"}, {21, "15"}, {22, "20"}},
         {{ND, "avvisi.BackColor", kRosso},
          {ND, "avvisi.ForeColor", kBlu},
          {ND, "Text30.BackColor", kRosso},
          {ND, "Text30.ForeColor", kBlu},
          {ND, "Text10.BackColor", kRosso},
          {ND, "urbs.Checked", "true"},
          {ND, "supf.Checked", "false"},
          {BOD, "urbs.Checked", "true"}}},
        // P 2 < 40/16; effluent BOD 5 - 30 * 0.3 < 0, and not above the
        // influent: the field ends light cyan, the box red.
        {"fosforo-BOD-negativo",
         {{15, "2"}, {20, "5"}},
         {{ND, "avvisi.BackColor", kRosso},
          {ND, "avvisi.ForeColor", kBlu},
          {ND, "Text30.BackColor", kRosso},
          {ND, "Text7.BackColor", kAzzurro},
          {ND, "urbs.Checked", "false"},
          {BOD, "avvisi.BackColor", kRosso},
          {BOD, "avvisi.ForeColor", "windowtext"},
          {BOD, "Text7.BackColor", kAzzurro},
          {BOD, "urbs.Checked", "false"}}},
        // 40/16 <= P 5 < 40/5: the milder warning.
        {"fosforo-giallo",
         {{15, "5"}},
         {{ND, "avvisi.BackColor", kGiallo},
          {ND, "avvisi.ForeColor", kBlu},
          {ND, "Text30.BackColor", kGiallo},
          {ND, "Text30.ForeColor", kBlu}}},
        // TKN 2 - 2.4 < 0 (the nitrogen check after it passes), NO3 -1 < 0;
        // the sludge load turns negative, below 0.1. Vismara: R * Qmg = 805.6
        // m³/h dilutes the influent BOD to 42.6 mg/l at the biological inlet.
        {"azoto-negativo",
         {{21, "2"}, {22, "-1"}},
         {{ND, "avvisi.BackColor", kRosso},
          {ND, "avvisi.ForeColor", "windowtext"},
          {ND, "Text11.BackColor", kAzzurro},
          {ND, "Text15.BackColor", kRosso},
          {ND, "Text26.BackColor", kRosso},
          {RV, "Option2.Checked", "true"},
          {RV, "Text13.BackColor", kRosso},
          {RV, "avvisi.BackColor", kRosso},
          {RB, "avvisi.BackColor", kAzzurro}}},
        // BOD 320 - 9 > 300; nitrogen 15 + 27.6 > 40.
        {"effluente-oltre-influente",
         {{20, "320"}, {21, "30"}, {22, "15"}},
         {{ND, "avvisi.BackColor", kRosso},
          {ND, "Text7.BackColor", kRosso},
          {ND, "Text11.BackColor", kRosso},
          {ND, "Text15.BackColor", kAzzurro},
          {BOD, "avvisi.BackColor", kRosso},
          {BOD, "Text7.BackColor", kRosso},
          {BOD, "urbs.Checked", "false"}}},
        // At 5 °C the volumes grow and the sludge load falls to 0.076.
        {"carico-basso", {{30, "5"}}, {{ND, "avvisi.BackColor", kRosso}, {ND, "Text26.BackColor", kRosso}}},
        // BOD control with an imposed inlet BOD of 400 > 300: a negative total
        // (-33 and -22 m³/h as shown) with an imposed sludge flow of -50,
        // below what the balance needs. Bonomo's effluent nitrate 36.4 > 10.
        {"BOD-imposto-oltre",
         {{120, "#TRUE#"},
          {121, "#TRUE#"},
          {123, "-50"},
          {126, "400"},
          {135, "#TRUE#"},
          {136, "#TRUE#"},
          {138, "-50"},
          {141, "400"}},
         {{RB, "Option1.Checked", "true"},
          {RB, "Option2.Checked", "false"},
          {RB, "avvisi.BackColor", kRosso},
          {RB, "avvisi.ForeColor", kBlu},
          {RB, "Text1.BackColor", kRosso},
          {RB, "Text4.BackColor", kRosso},
          {RB, "Text14.BackColor", kRosso},
          {RB, "Text2.BackColor", kRosso},
          {RB, "Text2.ForeColor", kBlu},
          {RB, "Text6.BackColor", kAzzurro},
          {RB, "Text6.ForeColor", "inactivecaptiontext"},
          {RV, "Option1.Checked", "true"},
          {RV, "avvisi.BackColor", kRosso},
          {RV, "avvisi.ForeColor", kBlu},
          {RV, "Text1.BackColor", kRosso},
          {RV, "Text4.BackColor", kRosso},
          {RV, "Text14.BackColor", kVerdeChiaro},
          {RV, "Text2.BackColor", kRosso},
          {RV, "Text2.ForeColor", kBlu},
          {ND, "avvisi.BackColor", "192,192,192"}}},
        // BOD control reaching 12.7 (Bonomo) and 29.2 (Vismara) mg/l of
        // effluent nitrate, above the 10 required.
        {"nitrati-non-abbattuti",
         {{120, "#TRUE#"}, {126, "150"}, {135, "#TRUE#"}, {141, "140"}},
         {{RB, "Option1.Checked", "true"},
          {RB, "avvisi.BackColor", kRosso},
          {RB, "avvisi.ForeColor", "windowtext"},
          {RB, "Text14.BackColor", kRosso},
          {RB, "Text1.BackColor", kVerdeChiaro},
          {RV, "Option1.Checked", "true"},
          {RV, "avvisi.BackColor", kRosso},
          {RV, "Text14.BackColor", kRosso}}},
        // An imposed effluent recirculation of 500 above the totals 242 and
        // 139: the message; the later check of the same field (not negative)
        // leaves it window-coloured.
        {"effluente-oltre-complessivo",
         {{125, "500"}, {140, "500"}},
         {{RB, "avvisi.BackColor", kRosso},
          {RB, "Text8.BackColor", "window"},
          {RB, "Text6.BackColor", kVerdeChiaro},
          {RV, "avvisi.BackColor", kRosso},
          {RV, "Text8.BackColor", "window"}}},
        // Imposed effluent recirculations -100 and -50: the mixed liquor (332
        // and 179) exceeds the total; an imposed sludge flow of 10 is below
        // the 25 and 33.3 the balance needs.
        {"miscela-oltre-fango-scarso",
         {{121, "#TRUE#"}, {123, "10"}, {125, "-100"}, {136, "#TRUE#"}, {138, "10"}, {140, "-50"}},
         {{RB, "Option2.Checked", "true"},
          {RB, "avvisi.BackColor", kRosso},
          {RB, "avvisi.ForeColor", kBlu},
          {RB, "Text5.BackColor", kRosso},
          {RB, "Text8.BackColor", kRosso},
          {RB, "Text9.BackColor", kRosso},
          {RB, "Text9.ForeColor", kBlu},
          {RB, "Text6.BackColor", kVerdeChiaro},
          {RV, "avvisi.BackColor", kRosso},
          {RV, "avvisi.ForeColor", kBlu},
          {RV, "Text5.BackColor", kRosso},
          {RV, "Text8.BackColor", kRosso},
          {RV, "Text9.BackColor", kRosso},
          {RV, "Text9.ForeColor", kBlu}}},
        // An influent BOD of 80: the biological inlet gets less than 100 mg/l
        // in both windows, and the sludge load falls to 0.048.
        {"BOD-scarso",
         {{12, "80"}},
         {{ND, "avvisi.BackColor", kRosso},
          {ND, "Text26.BackColor", kRosso},
          {RB, "avvisi.BackColor", kRosso},
          {RB, "Text13.BackColor", kRosso},
          {RV, "avvisi.BackColor", kRosso},
          {RV, "Text13.BackColor", kRosso}}},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.nome);
        const std::string file = progettoModificato(c.nome, c.slot);
        for (const char* sep : {".", ","}) {
            SCOPED_TRACE(sep);
            verificaProprieta(calcolaJson(file, sep, true), c.attese);
        }
        fs::remove(file);
    }
}

TEST(RigaComandi, UnCalcoloNonCompletatoLoDice) {
    // A flow of 1E+308 m³/h overflows the daily flow: neither scheme is designed.
    const fs::path p = fs::temp_directory_path() / ("depuris-cli-portata-" + std::to_string(::getpid()) + ".drs");
    {
        std::ifstream in(DEPURIS_PROGETTO_DEFAULT, std::ios::binary);
        std::string testo(std::istreambuf_iterator<char>(in), {});
        size_t inizio = 0;
        for (int i = 1; i < 10; ++i) inizio = testo.find("\r\n", inizio) + 2;
        testo.replace(inizio, testo.find("\r\n", inizio) - inizio, "1E+308");
        std::ofstream(p, std::ios::binary) << testo;
    }
    const Esito riepilogo = esegui("--calcola '" + p.string() + "' --separatore .");
    EXPECT_EQ(riepilogo.stato, 0);
    for (const char* riga : {"Predenitrificazione e nitrificazione\n  Calcolo non completato: ",
                             "Rimozione del solo substrato carbonioso\n  Calcolo non completato: "})
        EXPECT_NE(riepilogo.uscita.find(riga), std::string::npos) << riga;

    const Esito json = esegui("--calcola '" + p.string() + "' --json --separatore ,");
    EXPECT_EQ(json.stato, 0);
    const auto j = nlohmann::json::parse(json.uscita);
    EXPECT_EQ(j["frmProgND"]["Text1"], "Inf");  // the fields as the windows show them
    // The reason names the field that holds the text.
    EXPECT_EQ(j["esito"]["nd"], "testo non numerico: \"Inf\" in «Portata media giornaliera (m³/d)»");
    EXPECT_EQ(j["esito"]["bod"], "testo non numerico: \"Inf\" in «Portata media giornaliera (m³/d)»");
    // A design that stopped early has nothing to say about its range.
    EXPECT_EQ(j["fuori_campo"], (nlohmann::json{{"nd", nlohmann::json::array()}, {"bod", nlohmann::json::array()}}));
    fs::remove(p);

    // The default project is designed to the end.
    const Esito completo = esegui("--calcola " + kDefault + " --json");
    EXPECT_EQ(nlohmann::json::parse(completo.uscita)["esito"],
              (nlohmann::json{{"nd", "completo"}, {"bod", "completo"}}));
    EXPECT_EQ(esegui("--calcola " + kDefault).uscita.find("non completato"), std::string::npos);
}

// A negative flow designs to the end with negative tanks: every result that
// scales with the flow (volumes, sludge production, recirculation flows) is
// negative, the ratios (sludge load and age, safety factor, efficiencies) are
// not. The summary says so under each scheme, the JSON names the controls.
TEST(RigaComandi, RisultatiFuoriCampoNelRiepilogoENelJson) {
    const fs::path p = fs::temp_directory_path() / ("depuris-cli-negativa-" + std::to_string(::getpid()) + ".drs");
    {
        std::ifstream in(DEPURIS_PROGETTO_DEFAULT, std::ios::binary);
        std::string testo(std::istreambuf_iterator<char>(in), {});
        size_t inizio = 0;
        for (int i = 1; i < 10; ++i) inizio = testo.find("\r\n", inizio) + 2;
        testo.replace(inizio, testo.find("\r\n", inizio) - inizio, "-100");
        std::ofstream(p, std::ios::binary) << testo;
    }
    const Esito json = esegui("--calcola '" + p.string() + "' --json");
    EXPECT_EQ(json.stato, 0);
    const auto j = nlohmann::json::parse(json.uscita);
    EXPECT_EQ(j["esito"], (nlohmann::json{{"nd", "completo"}, {"bod", "completo"}}));
    EXPECT_EQ(j["fuori_campo"]["nd"],
              (nlohmann::json{"Text24", "Text25", "Text26", "Text5", "VdVis", "VnVis", "QrTotVis"}));
    EXPECT_EQ(j["fuori_campo"]["bod"], (nlohmann::json{"VossB", "fangBODB", "QrBODB", "VossMas", "Text11", "QrMas"}));

    const Esito riepilogo = esegui("--calcola '" + p.string() + "' --separatore ,");
    const std::string riga = "  Risultati fuori dal campo di validità del metodo: ";
    const size_t nd = riepilogo.uscita.find("Predenitrificazione e nitrificazione\n" + riga +
                                            "«Volume denitrificazione (m³)» (Bonomo (EPA)), ");
    const size_t bod = riepilogo.uscita.find("Rimozione del solo substrato carbonioso\n" + riga +
                                             "«Volume della vasca di ossidazione (m³)» (Bonomo), ");
    EXPECT_NE(nd, std::string::npos) << riepilogo.uscita;
    EXPECT_NE(bod, std::string::npos) << riepilogo.uscita;
    fs::remove(p);

    // The default project: empty lists, and no line.
    const auto d = nlohmann::json::parse(esegui("--calcola " + kDefault + " --json").uscita);
    EXPECT_EQ(d["fuori_campo"], (nlohmann::json{{"nd", nlohmann::json::array()}, {"bod", nlohmann::json::array()}}));
    EXPECT_EQ(esegui("--calcola " + kDefault).uscita.find("fuori dal campo"), std::string::npos);
}

TEST(RigaComandi, ErroriInUnaRigaEStatoDiversoDaZero) {
    const fs::path troppi = fs::temp_directory_path() / ("depuris-cli-troppi-" + std::to_string(::getpid()) + ".drs");
    {
        std::ofstream out(troppi, std::ios::binary);
        for (int i = 0; i < 150; ++i) out << "0\r\n";
    }
    // A report that fails is not written at all.
    const fs::path docx = fs::temp_directory_path() / ("depuris-cli-" + std::to_string(::getpid()) + ".docx");
    const std::string relazione = "--relazione '" + docx.string() + "' ";
    const struct {
        std::string argomenti;
        int stato;
        const char* messaggio;
    } casi[] = {
        {"--calcola /non/esiste.drs", 1, "non esiste"},
        {relazione + "/non/esiste.drs", 1, "non esiste"},
        {relazione + kDefault + " --sezioni stampaNote,stampaTutto", 2, "\"stampaTutto\""},
        // A report of the letterhead alone is no report.
        {relazione + kDefault + " --sezioni ''", 2, "nessuna sezione in --sezioni: la relazione non è stata scritta"},
        {relazione + kDefault + " --sezioni ' , '", 2, "nessuna sezione in --sezioni"},
        {relazione + kDefault + " --calcola " + kDefault, 2, "opzioni non valide"},
        {relazione, 2, "opzioni non valide: manca un valore di --relazione"},
        // An option between the two values leaves the first without its project.
        {relazione + "--sezioni stampaNote " + kDefault, 2, "manca un valore di --relazione"},
        {"--relazione /non/esiste/r.docx " + kDefault, 1, "impossibile scrivere la relazione"},
        {"--relazione /non/esiste/r.pdf " + kDefault, 1, "impossibile scrivere la relazione"},
        {"--calcola " + kDefault + " --sezioni stampaNote", 2, "--relazione"},
        {"--calcola " + kDefault + " --sovrascrivi", 2, "--relazione"},
        {"--calcola '" + troppi.string() + "'", 2,
         "non sembra un progetto di Depuris; il file contiene più di 141 elementi"},
        {"--calcola " + kDefault + " --separatore ';'", 2, "--separatore"},
        {"--json", 2, "opzioni non valide"},
        {"--sconosciuta", 2, "opzioni non valide"},
        {"--calcola " + kDefault + " --proprieta", 2, "--proprieta richiede --json"},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.argomenti);
        depuris::test::attendiErrore(esegui(c.argomenti), c.stato, c.messaggio);
        EXPECT_FALSE(fs::exists(docx));
    }
    fs::remove(troppi);
}

}  // namespace

namespace {

std::string leggiFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

const fs::path kProgetti = fs::path(DEPURIS_DATI_TEST) / "app" / "progetti";
// What the program printed for them: regression snapshots, no oracle (attesi/README.md).
const fs::path kAttesi = fs::path(DEPURIS_DATI_TEST) / "app" / "attesi";

// The printed results of a set of projects, byte for byte, as the program
// printed them before its speed work: any change in what a design shows, in
// a warning, in a rounding or in the order of the fields shows up here.
// These are regression snapshots (attesi/README.md): the program wrote them,
// so they show that nothing changed, not that anything is right. Each
// project departs from the default one in a few slots:
//   controllo-bod, effluente-calcolato, fango-imposto: the recirculation modes;
//   solidi-biologici, fango-utente: the sludge-production choices;
//   senza-azoto, senza-azoto-bod-alto: nothing to denitrify, with BOD at or over 400;
//   avvisi, fosforo-eccessivo, limiti-superficiali: warnings and the preset marks;
//   solidi-nulli, portata-nulla, guasto-vismara, masotti-nullo: arithmetic
//   faults that stop a recalculation part-way;
//   carbonio-ricircoli: the carbon-only recirculation with given flows;
//   grande-impianto: large flows, a quoted name, notes, other temperatures.
TEST(RigaComandi, UscitaInvariataSuUnaSerieDiProgetti) {
    std::vector<fs::path> progetti = {DEPURIS_PROGETTO_DEFAULT};
    for (const auto& voce : fs::directory_iterator(kProgetti)) progetti.push_back(voce.path());
    ASSERT_GE(progetti.size(), 17u);
    for (const fs::path& p : progetti) {
        const std::string nome = p == fs::path(DEPURIS_PROGETTO_DEFAULT) ? "default" : p.stem().string();
        const struct {
            const char* opzioni;
            std::string atteso;
        } uscite[] = {{" --separatore ,", nome + ".txt"}, {" --separatore . --json", nome + ".json"}};
        for (const auto& u : uscite) {
            SCOPED_TRACE(nome + u.opzioni);
            const Esito e = esegui("--calcola '" + p.string() + "'" + u.opzioni);
            EXPECT_EQ(e.stato, 0) << e.errore;
            EXPECT_EQ(e.uscita, leggiFile(kAttesi / u.atteso));
        }
    }
    // The default project under the other separator of each form.
    EXPECT_EQ(esegui("--calcola " + kDefault + " --separatore .").uscita, leggiFile(kAttesi / "default-punto.txt"));
    EXPECT_EQ(esegui("--calcola " + kDefault + " --separatore , --json").uscita,
              leggiFile(kAttesi / "default-virgola.json"));
}

}  // namespace

namespace {

// Several projects in one run: each is designed as if it were alone (a state
// left by the one before would show in the next one's results), in order,
// and a file that cannot be read is reported and skipped.
TEST(RigaComandi, PiuProgettiInUnaSolaEsecuzione) {
    const std::vector<std::string> nomi = {"fango-utente", "default", "solidi-nulli", "controllo-bod", "default"};
    auto percorso = [](const std::string& nome) {
        return nome == "default" ? std::string(DEPURIS_PROGETTO_DEFAULT) : (kProgetti / (nome + ".drs")).string();
    };
    std::string argomenti = "--calcola";
    std::string attesoTesto;
    for (const auto& n : nomi) {
        argomenti += " '" + percorso(n) + "'";
        attesoTesto += (attesoTesto.empty() ? "" : "\n") + leggiFile(kAttesi / (n + ".txt"));
    }
    const Esito testo = esegui(argomenti + " --separatore ,");
    EXPECT_EQ(testo.stato, 0) << testo.errore;
    EXPECT_EQ(testo.uscita, attesoTesto);

    // With an unreadable file in the middle: its error line, null in its place.
    const Esito json = esegui(argomenti + " /non/esiste.drs '" + percorso("avvisi") + "' --json --separatore .");
    EXPECT_EQ(json.stato, 1);
    EXPECT_NE(json.errore.find("/non/esiste.drs"), std::string::npos) << json.errore;
    EXPECT_EQ(std::count(json.errore.begin(), json.errore.end(), '\n'), 1) << json.errore;
    const auto elenco = nlohmann::json::parse(json.uscita);
    ASSERT_TRUE(elenco.is_array());
    ASSERT_EQ(elenco.size(), nomi.size() + 2);
    for (size_t i = 0; i < nomi.size(); ++i)
        EXPECT_EQ(elenco[i], nlohmann::json::parse(leggiFile(kAttesi / (nomi[i] + ".json")))) << nomi[i];
    EXPECT_TRUE(elenco[nomi.size()].is_null());
    EXPECT_EQ(elenco[nomi.size() + 1], nlohmann::json::parse(leggiFile(kAttesi / "avvisi.json")));
}

// A file shorter than a project, read after another project, takes the
// missing items from the default project: the first 20 lines of the default
// project design exactly as the default project, whatever came before; the
// program says so in one line on the standard error.
TEST(RigaComandi, UnFileCortoSiCompletaColProgettoPredefinito) {
    const auto corto =
        std::filesystem::temp_directory_path() / ("depuris-corto-" + std::to_string(::getpid()) + ".drs");
    {
        std::ifstream in(DEPURIS_PROGETTO_DEFAULT, std::ios::binary);
        std::ofstream out(corto, std::ios::binary);
        std::string riga;
        for (int i = 0; i < 20 && std::getline(in, riga); ++i) out << riga << '\n';
    }
    const Esito e =
        esegui("--calcola '" + (kProgetti / "fango-utente.drs").string() + "' '" + corto.string() + "' --separatore ,");
    std::filesystem::remove(corto);
    EXPECT_EQ(e.stato, 0) << e.errore;
    EXPECT_EQ(e.uscita, leggiFile(kAttesi / "fango-utente.txt") + "\n" + leggiFile(kAttesi / "default.txt"));
    EXPECT_EQ(e.errore, "depuris: " + corto.string() +
                            ": Il file contiene 20 elementi su 141: gli altri valori sono quelli del progetto "
                            "predefinito.\n");
}

// Every file a command cannot read is named with the reason, in one line.
TEST(RigaComandi, OgniFileIlleggibileDiceIlPerche) {
    const std::string manca = "/non/esiste";
    const std::string impianto = std::string(DEPURIS_DATI_TEST) + "/simulation/bsm1.json";
    const struct {
        std::string argomenti;
        std::string messaggio;
    } casi[] = {
        {"--calcola " + manca + ".drs",
         "impossibile leggere il progetto \"/non/esiste.drs\": il file o la cartella non esiste"},
        {"--verifica /tmp", "impossibile leggere il progetto \"/tmp\": il percorso indica una cartella"},
        {"--relazione /tmp/r.docx " + kDefault + " --intestazione " + manca + ".json",
         "impossibile leggere l'intestazione \"/non/esiste.json\": il file o la cartella non esiste"},
        {"--simula " + manca + ".json",
         "impossibile leggere l'impianto \"/non/esiste.json\": il file o la cartella non esiste"},
        {"--simula '" + impianto + "' --influente " + manca + ".txt",
         "impossibile leggere l'influente \"/non/esiste.txt\": il file o la cartella non esiste"},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.argomenti);
        const Esito e = esegui(c.argomenti);
        EXPECT_NE(e.stato, 0);
        EXPECT_EQ(e.errore, "depuris: " + c.messaggio + "\n");
    }
}

// A line of text saved as a project is refused by every command that reads
// one, as a bad use is (status 2); a project cut after its first line is
// still read, completed from the default project, as the check shows.
TEST(RigaComandi, UnFileCheNonEUnProgettoVieneRifiutato) {
    const fs::path cartella = fs::temp_directory_path() / ("depuris-nonprogetto-" + std::to_string(::getpid()));
    fs::create_directories(cartella);
    const std::string g = "'" + (cartella / "g.drs").string() + "'";
    std::ofstream(cartella / "g.drs", std::ios::binary) << "garbage\n";
    const std::string docx = "'" + (cartella / "r.docx").string() + "'";
    const std::string motivo = "impossibile leggere il progetto \"" + (cartella / "g.drs").string() +
                               "\": non sembra un progetto di Depuris; l'elemento 1 (riga 1) non è un testo tra "
                               "virgolette";
    for (const std::string& argomenti :
         {"--calcola " + g, "--verifica " + g, "--studio T=8:10:1 " + g, "--relazione " + docx + " " + g,
          "--calcola " + kDefault + " " + g + " --json"}) {
        SCOPED_TRACE(argomenti);
        const Esito e = esegui(argomenti);
        EXPECT_EQ(e.stato, 2);
        EXPECT_EQ(e.errore, "depuris: " + motivo + "\n");
        // The other project of a list is still designed, the refused one is null.
        if (argomenti.ends_with("--json")) {
            const auto elenco = nlohmann::json::parse(e.uscita);
            ASSERT_EQ(elenco.size(), 2u);
            EXPECT_EQ(elenco[0], nlohmann::json::parse(leggiFile(kAttesi / "default.json")));
            EXPECT_TRUE(elenco[1].is_null());
        } else {
            EXPECT_EQ(e.uscita, "");
        }
    }
    EXPECT_FALSE(fs::exists(cartella / "r.docx"));

    {
        std::ifstream in(DEPURIS_PROGETTO_DEFAULT, std::ios::binary);
        std::string riga;
        std::getline(in, riga);
        std::ofstream(cartella / "uno.drs", std::ios::binary) << riga << '\n';
    }
    const Esito uno = esegui("--verifica '" + (cartella / "uno.drs").string() + "' --json");
    // As the default project's own check ends: its Vismara plant overloads
    // the layered settler sized for it (studies/test_VerificaSimulazione.cpp).
    const Esito predefinito = esegui("--verifica " + kDefault + " --json");
    EXPECT_EQ(uno.stato, predefinito.stato) << uno.errore;
    EXPECT_EQ(uno.errore, "depuris: " + (cartella / "uno.drs").string() +
                              ": Il file contiene 1 elemento su 141: gli altri valori sono quelli del progetto "
                              "predefinito.\n");
    EXPECT_EQ(nlohmann::json::parse(uno.uscita), nlohmann::json::parse(predefinito.uscita));
    fs::remove_all(cartella);
}

}  // namespace

namespace {

// The JSON is written straight into the text: whatever a project's texts
// hold (quotes, backslashes, control characters, other alphabets, bytes that
// are not UTF-8), it reads back as the same texts, laid out exactly as the
// JSON library lays out what it reads, alone or in an array.
TEST(RigaComandi, JsonScrittoComeLoScriveLaLibreria) {
    const fs::path cartella = fs::temp_directory_path() / ("depuris-json-" + std::to_string(::getpid()));
    fs::create_directories(cartella);
    std::string originale = leggiFile(DEPURIS_PROGETTO_DEFAULT);
    const size_t a = originale.find("\r\n") + 2, b = originale.find("\r\n", a);
    std::string argomenti;
    // Each a case of its own: one that needs escaping hides nothing else.
    const std::vector<std::pair<std::string, std::string>> nomi = {
        {"\"Impianto \"\"Nord\"\"\"", "Impianto \"Nord\""},
        {"\"C:\\progetti\"", "C:\\progetti"},
        {"\"Tab\tqui\"", "Tab\tqui"},
        {"\"ctl \x01\x1f\x7f fine\"", "ctl \x01\x1f\x7f fine"},
        {"\"Caf\xe9 \x80\x9f \xff\"", "Caf\xc3\xa9 \xe2\x82\xac\xc5\xb8 \xc3\xbf"},  // Windows-1252
        {"\xef\xbb\xbf\"\xce\xb1 \xe6\xb0\xb4\"", "\xce\xb1 \xe6\xb0\xb4"},          // UTF-8
    };
    for (size_t i = 0; i < nomi.size(); ++i) {
        const fs::path p = cartella / ("p" + std::to_string(i) + ".drs");
        const std::string& riga = nomi[i].first;
        std::string testo = originale;
        testo.replace(a, b - a, riga.substr(riga.find('"')));
        if (riga.starts_with("\xef\xbb\xbf")) testo = "\xef\xbb\xbf" + testo;
        std::ofstream(p, std::ios::binary) << testo;
        argomenti += " '" + p.string() + "'";
    }
    using Json = nlohmann::ordered_json;
    auto comeLaLibreria = [](const std::string& uscita) {
        return Json::parse(uscita).dump(2, ' ', false, Json::error_handler_t::replace) + "\n";
    };
    for (const char* proprieta : {"", " --proprieta"}) {
        SCOPED_TRACE(proprieta);
        const Esito elenco = esegui("--calcola" + argomenti + " /non/esiste.drs --json" + proprieta);
        EXPECT_EQ(elenco.stato, 1);
        EXPECT_EQ(elenco.uscita, comeLaLibreria(elenco.uscita));
        const Json letto = Json::parse(elenco.uscita);
        ASSERT_EQ(letto.size(), nomi.size() + 1);
        for (size_t i = 0; i < nomi.size(); ++i) EXPECT_EQ(letto[i]["frmProgND"]["Text32"], nomi[i].second) << i;
        EXPECT_TRUE(letto[nomi.size()].is_null());
        const Esito solo = esegui("--calcola '" + (cartella / "p3.drs").string() + "' --json" + proprieta);
        EXPECT_EQ(solo.uscita, comeLaLibreria(solo.uscita));
        EXPECT_EQ(Json::parse(solo.uscita), letto[3]);
    }
    fs::remove_all(cartella);
}

}  // namespace
