// The report's letterhead: the firm's block and logo in place of the
// program's, kept in the user's settings by its window, read from JSON on the
// command line; and "Salva relazione con nome…" and "come PDF…".

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>

#include "recalculation/ProgDepuris.h"
#include "windows/Finestre.h"
#include "report/Docx.h"
#include "report/Stampe.h"
#include "support/Immagini.h"
#include "support/Supporto.h"

namespace depuris {
namespace {

using enum IdFinestra;
namespace fs = std::filesystem;

// The contact block: each paragraph before the title, with its size in points.
std::vector<std::pair<std::string, int>> contatti(const Documento& d) {
    std::vector<std::pair<std::string, int>> r;
    for (const Blocco& b : d.blocchi) {
        const Paragrafo& p = std::get<Paragrafo>(b);
        if (p.stile != "Contatti") break;
        r.emplace_back(p.segmenti.at(0).testo, p.segmenti.at(0).carattere.mezziPunti / 2);
    }
    return r;
}

using test::jpeg;
using test::jpegCheDice;
using test::png;
using test::pngCheDice;

class Intestazioni : public ::testing::Test {
protected:
    Intestazioni() {
        cartella = fs::path(::testing::TempDir()) / ("depuris-intestazione-" + std::to_string(::getpid()) + "-" +
                                                     ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(cartella);
        fs::create_directories(cartella);
        s().cartellaProgramma = DEPURIS_CARTELLA_PROGRAMMA;
        test::scriviBloccato(s(), frmProgND, {{"Text32", "Prova"}});
        // A report of the letterhead alone is not written.
        s().stampa.stampaNote = true;
    }
    ~Intestazioni() override { fs::remove_all(cartella); }
    Stato& s() { return a.s(); }
    PiattaformaRegistrata& piattaforma() { return a.piattaforma; }
    std::string scrivi(const std::string& nome, const std::string& dati) {
        std::ofstream(cartella / nome, std::ios::binary) << dati;
        return (cartella / nome).string();
    }
    static std::string leggi(const fs::path& p) {
        std::ifstream in(p, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }
    test::Ambiente a;
    fs::path cartella;
};

TEST_F(Intestazioni, IlBloccoDellaDittaAlPostoDiQuelloDelProgramma) {
    Intestazione completa{"Studio Rossi Ingegneria", "Via Roma 1\n\n20100 Milano (MI)\r\n", "02 1234567",
                          "info@rossi.example", ""};
    const struct {
        const char* caso;
        Intestazione intestazione;
        std::vector<std::pair<std::string, int>> attese;
    } casi[] = {
        {"completa",
         completa,
         {{"Studio Rossi Ingegneria", 16},
          {"Via Roma 1", 10},
          {"20100 Milano (MI)", 10},
          {"Tel. 02 1234567", 10},
          {"E-mail: info@rossi.example", 10}}},
        {"senza ditta: nessuna riga più grande", {"", "", "02 1234567", "", ""}, {{"Tel. 02 1234567", 10}}},
        {"vuota: il blocco del programma",
         {},
         {{"Progetto Depuris", 16},
          {"Via dell'Ossidazione 1", 10},
          {"40100 Bologna (BO)", 10},
          {"Tel. +39 051 000 0000", 10},
          {"Fax +39 051 000 0001", 10},
          {"E-mail: info@depuris.example", 10}}},
    };
    // The document without its letterhead, as the text of its paragraphs and
    // cells with their styles and fonts (the package's bytes also carry the
    // second each part was written).
    const auto corpo = [](const Documento& d) {
        std::string r;
        const auto testo = [&r](const Paragrafo& p) {
            r += p.stile + "|";
            for (const Segmento& g : p.segmenti)
                r += g.testo + "/" + g.carattere.nome + "/" + std::to_string(g.carattere.mezziPunti) +
                     (g.carattere.grassetto ? "b" : "") + "|";
            r += "\n";
        };
        for (const Blocco& b : d.blocchi) {
            if (const auto* p = std::get_if<Paragrafo>(&b)) {
                if (p->stile != "Contatti") testo(*p);
                continue;
            }
            for (const auto& riga : std::get<Tabella>(b).righe)
                for (const Paragrafo& c : riga) testo(c);
        }
        return r;
    };
    const std::string corpoProgramma = corpo(creaRelazione(s(), tutteLeSezioni()));
    for (const auto& c : casi) {
        SCOPED_TRACE(c.caso);
        const Documento d = creaRelazione(s(), tutteLeSezioni(), c.intestazione);
        EXPECT_EQ(contatti(d), c.attese);
        // Only the letterhead changes.
        EXPECT_EQ(corpo(d), corpoProgramma);
        // The program's logo goes with the program's block only.
        EXPECT_EQ(d.immagine.has_value(), c.intestazione.vuota());
    }
}

TEST_F(Intestazioni, IlLogoDellaDittaNelRiquadroSenzaDeformarsi) {
    // The box is 98.35 x 78.8 pt (1249045 x 1000760 EMU) from 13.5 cm (4860000 EMU).
    const struct {
        const char* nome;
        std::string dati;
        const char* nomeFile;
        int64_t larghezza, altezza, daColonna;
    } casi[] = {
        // Twice as tall as wide: the height fills the box, 5003.8 EMU a pixel.
        {"alto.png", png(100, 200), "logo.png", 500380, 1000760, 4860000 + 1249045 - 500380},
        // 64 x 48: the width fills it, 1249045 / 64 = 19516.328125 EMU a pixel.
        {"largo.jpg", jpeg(64, 48), "logo.jpeg", 1249045, 936784, 4860000},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.nome);
        Intestazione i;
        i.ditta = "Studio Rossi";
        i.logo = scrivi(c.nome, c.dati);
        const Documento d = creaRelazione(s(), {}, i);
        ASSERT_TRUE(d.immagine);
        EXPECT_EQ(d.immagine->nomeFile, c.nomeFile);
        EXPECT_EQ(std::string(d.immagine->dati.begin(), d.immagine->dati.end()), c.dati);
        EXPECT_EQ(d.immagine->larghezza, c.larghezza);
        EXPECT_EQ(d.immagine->altezza, c.altezza);
        EXPECT_EQ(d.immagine->daColonna, c.daColonna);
        EXPECT_FALSE(avvisoLogo(i));
    }
}

TEST_F(Intestazioni, UnLogoCheNonSiLeggeLasciaLaRelazioneSenzaImmagineESiDice) {
    const std::string pngBuono = png(64, 48), jpegBuono = jpeg(64, 48);
    std::string pngGuasto = pngBuono, jpegGuasto = jpegBuono;
    // A byte of the compressed pixels changed: the chunk's CRC no longer holds.
    pngGuasto[pngGuasto.find("IDAT") + 10] ^= 0x55;
    // The entropy-coded data overwritten: the decoder finds corrupt data.
    const size_t scansione = jpegGuasto.find("\xFF\xDA");
    for (size_t k = scansione + 20; k < jpegGuasto.size() - 2; ++k) jpegGuasto[k] = '\xFF';
    const std::string enorme = scrivi("enorme.png", "");
    fs::resize_file(enorme, (std::uintmax_t{8} << 20) + 1);
    const std::string kPng = "l'immagine PNG è danneggiata o incompleta";
    const std::string kJpeg = "l'immagine JPEG è danneggiata o incompleta";
    const struct {
        std::string percorso;
        std::string motivo;
    } casi[] = {
        {scrivi("testo.png", "non un'immagine"), "non è un'immagine PNG o JPEG"},
        {scrivi("tronco.png", pngBuono.substr(0, pngBuono.size() * 2 / 3)), kPng},
        {scrivi("guasto.png", pngGuasto), kPng},
        {scrivi("intestazione.png", pngBuono.substr(0, 33)), kPng},
        {scrivi("vuoto.png", pngCheDice(0, 10)), kPng},
        // A decompression bomb: 30000 × 30000 pixels claimed by a few hundred bytes.
        {scrivi("bomba.png", pngCheDice(30000, 30000)),
         "l'immagine è troppo grande (30000 × 30000 pixel; al massimo 16 milioni di pixel, e 16384 per lato)"},
        {scrivi("striscia.png", pngCheDice(1, 20000)), "l'immagine è troppo grande (1 × 20000 pixel"},
        {scrivi("assurdo.png", pngCheDice(0x7FFFFFFF, 0x7FFFFFFF)), "l'immagine è troppo grande (2147483647 ×"},
        {scrivi("tronco.jpg", jpegBuono.substr(0, jpegBuono.size() / 2)), kJpeg},
        {scrivi("guasto.jpg", jpegGuasto), kJpeg},
        {scrivi("testa.jpg", jpegBuono.substr(0, 24)), kJpeg},
        {scrivi("bomba.jpg", jpegCheDice(30000, 30000)), "l'immagine è troppo grande (30000 × 30000 pixel"},
        {enorme, "il file è troppo grande per essere un logo (più di 8192 KiB)"},
        {(cartella / "manca.png").string(), "il file o la cartella non esiste"},
        {cartella.string(), "il percorso indica una cartella"},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.percorso);
        Intestazione i;
        i.ditta = "Studio Rossi";
        i.logo = c.percorso;
        const Documento d = creaRelazione(s(), {}, i);
        EXPECT_FALSE(d.immagine);
        EXPECT_EQ(contatti(d).at(0).first, "Studio Rossi");
        const auto avviso = avvisoLogo(i);
        ASSERT_TRUE(avviso);
        EXPECT_TRUE(avviso->starts_with("Il logo \"" + c.percorso + "\" non è stato inserito nella relazione: " +
                                        c.motivo))
            << *avviso;
    }
    // The same pictures whole are carried, as every size within the bounds.
    for (const std::string& buono : {pngBuono, jpegBuono, png(4096, 4096), png(16384, 16)}) {
        Intestazione i;
        i.logo = scrivi("buono", buono);
        EXPECT_FALSE(avvisoLogo(i)) << *avvisoLogo(i);
    }
}

TEST_F(Intestazioni, DaJson) {
    const Intestazione completa{"Studio Rossi", "Via Roma 1\n20100 Milano", "02 1234567", "info@rossi.example",
                                "/loghi/rossi.png"};
    const struct {
        const char* json;
        Intestazione attesa;
    } buoni[] = {
        {R"({"ditta": "Studio Rossi", "indirizzo": "Via Roma 1\n20100 Milano", "telefono": "02 1234567",
             "email": "info@rossi.example", "logo": "/loghi/rossi.png"})",
         completa},
        {R"({})", {}},
        {R"({"logo": "loghi/rossi.png"})", {"", "", "", "", "/progetti/loghi/rossi.png"}},
        {R"({"ditta": "Società \u00abÈ\u00bb"})", {"Società «È»", "", "", "", ""}},
    };
    for (const auto& c : buoni) EXPECT_EQ(intestazioneDaJson(c.json, "/progetti"), c.attesa) << c.json;

    const struct {
        const char* json;
        const char* messaggio;
    } cattivi[] = {
        {R"({"ditta": "Studio Rossi", "fax": "02 1"})", "chiave sconosciuta \"fax\""},
        {R"({"telefono": 21234567})", "\"telefono\" deve essere un testo"},
        {R"({"logo": null})", "\"logo\" deve essere un testo"},
        {R"(["Studio Rossi"])", "il file deve contenere un oggetto JSON"},
        {R"({"ditta": "Studio Rossi")", "il file non è un JSON valido"},
        {"{\"ditta\": \"\xC3\"}", "il file non è un JSON valido"},
    };
    for (const auto& c : cattivi) {
        try {
            intestazioneDaJson(c.json, "/progetti");
            ADD_FAILURE() << c.json;
        } catch (const ErroreIntestazione& e) {
            EXPECT_NE(std::string(e.what()).find(c.messaggio), std::string::npos) << e.what();
        }
    }
}

TEST_F(Intestazioni, LaFinestraLaConservaNelleImpostazioni) {
    s().mostra(frmProgND)["mnuStampa"].clic();
    s().finestra(OpStampa)["Command4"].clic();
    Finestra& f = s().finestra(frmIntestazione);
    ASSERT_TRUE(f.visibile());
    const std::string logo = scrivi("rossi.png", png(120, 80));
    f["Text1"].impostaTesto("  Studio Rossi ");
    f["Text2"].impostaTesto("Via Roma 1\r\n20100 Milano\r\n");
    f["Text3"].impostaTesto("02 1234567");
    f["Text4"].impostaTesto("info@rossi.example");
    piattaforma().risposteDialogo = {logo};
    f["Command3"].clic();
    ASSERT_EQ(piattaforma().dialoghi.size(), 1u);
    EXPECT_TRUE(piattaforma().dialoghi[0].deveEsistere);
    EXPECT_EQ(f["Text5"].testo(), logo);
    f["Command1"].clic();
    EXPECT_FALSE(f.visibile());
    const Intestazione attesa{"Studio Rossi", "Via Roma 1\n20100 Milano", "02 1234567", "info@rossi.example", logo};
    EXPECT_EQ(intestazioneUtente(s()), attesa);
    EXPECT_EQ(piattaforma().impostazioni.at("relazione/intestazione/indirizzo"), "Via Roma 1\n20100 Milano");

    // A new run reads it back into the window and into the report.
    test::Ambiente altra;
    altra.piattaforma.impostazioni = piattaforma().impostazioni;
    altra.s().cartellaProgramma = DEPURIS_CARTELLA_PROGRAMMA;
    Finestra& g = altra.s().mostra(frmIntestazione);
    EXPECT_EQ(g["Text2"].testo(), "Via Roma 1\r\n20100 Milano");
    EXPECT_EQ(contatti(creaRelazione(altra.s(), {}, intestazioneUtente(altra.s()))).at(0),
              (std::pair<std::string, int>{"Studio Rossi", 16}));

    // Typing dropped by "Annulla", by the close box and by Esc alike.
    const auto scarta = [&](Finestra& w) { w["Command2"].clic(); };
    const auto chiude = [&](Finestra&) { s().chiusuraRichiesta(frmIntestazione); };
    const auto esc = [&](Finestra& w) { premiTasto(s(), w, nullptr, Tasto::esc); };
    for (const auto& uscita : {std::function<void(Finestra&)>(scarta), std::function<void(Finestra&)>(chiude),
                               std::function<void(Finestra&)>(esc)}) {
        Finestra& w = s().mostra(frmIntestazione);
        w["Text1"].impostaTesto("Bozza");
        uscita(w);
        EXPECT_FALSE(s().visibile(frmIntestazione));
        EXPECT_EQ(intestazioneUtente(s()), attesa);
        EXPECT_EQ(s().mostra(frmIntestazione)["Text1"].testo(), "Studio Rossi");
    }

    // Back to the program's own block.
    Finestra& w = s().mostra(frmIntestazione);
    w["Command4"].clic();
    for (const char* campo : {"Text1", "Text2", "Text3", "Text4", "Text5"}) EXPECT_EQ(w[campo].testo(), "") << campo;
    w["Command1"].clic();
    EXPECT_TRUE(intestazioneUtente(s()).vuota());
    EXPECT_TRUE(piattaforma().messaggi.empty());
}

TEST_F(Intestazioni, UnLogoCheNonSiPuoUsareSiDiceAllaRegistrazione) {
    Finestra& f = s().mostra(frmIntestazione);
    f["Text1"].impostaTesto("Studio Rossi");
    f["Text5"].impostaTesto(scrivi("logo.bmp", "BM non un PNG"));
    f["Command1"].clic();
    EXPECT_TRUE(f.visibile()) << "the user mends it";
    EXPECT_TRUE(intestazioneUtente(s()).vuota());
    ASSERT_EQ(piattaforma().messaggi.size(), 1u);
    EXPECT_EQ(piattaforma().messaggi[0].testo,
              "Il logo \"" + (cartella / "logo.bmp").string() + "\" non si può usare: non è un'immagine PNG o JPEG.");
    // The logo that vanishes after being registered: the report goes on, and says so.
    const std::string logo = scrivi("rossi.png", png(10, 10));
    f["Text5"].impostaTesto(logo);
    f["Command1"].clic();
    fs::remove(logo);
    EXPECT_TRUE(stampaRelazioneIn(s(), cartella.string()));
    ASSERT_EQ(piattaforma().messaggi.size(), 2u);
    EXPECT_TRUE(piattaforma().messaggi[1].testo.starts_with("Il logo \"" + logo + "\" non è stato inserito"));
}

// "Salva relazione con nome…" and "Salva relazione come PDF…": the same
// dialog and the same outcomes, each in its format.
TEST_F(Intestazioni, SalvaRelazioneConNomeEComePdf) {
    s().mostra(frmProgND)["mnuStampa"].clic();
    Finestra& opzioni = s().finestra(OpStampa);
    piattaforma().impostazioni["cartellaDialoghi"] = cartella.string();
    const struct {
        const char* pulsante;
        const char* estensione;
        const char* filtro;
        const char* inizio;  // of the file written
    } formati[] = {{"Command3", "docx", "Documento Word (*.docx)|*.docx", "PK"},
                   {"Command5", "pdf", "Documento PDF (*.pdf)|*.pdf", "%PDF-"}};
    for (const auto& f : formati) {
        SCOPED_TRACE(f.pulsante);
        const std::string e = std::string(".") + f.estensione;
        fs::create_directories(cartella / ("cartella" + e));
        const struct {
            const char* caso;
            std::optional<std::string> scelta;
            std::optional<std::string> scritto;  // nothing: nothing written, the options stay open
        } casi[] = {
            {"annullato", std::nullopt, std::nullopt},
            {"senza estensione", (cartella / "Relazione Nord").string(), (cartella / ("Relazione Nord" + e)).string()},
            {"con estensione, sostituito", (cartella / ("Relazione Nord" + e)).string(),
             (cartella / ("Relazione Nord" + e)).string()},
            {"una cartella", (cartella / ("cartella" + e)).string(), std::nullopt},
        };
        for (const auto& c : casi) {
            SCOPED_TRACE(c.caso);
            piattaforma().messaggi.clear();
            piattaforma().dialoghi.clear();
            piattaforma().risposteDialogo = {c.scelta};
            s().mostra(OpStampa);
            opzioni[f.pulsante].clic();
            ASSERT_EQ(piattaforma().dialoghi.size(), 1u);
            const DialogoFile& d = piattaforma().dialoghi[0];
            EXPECT_EQ(d.nomeIniziale, (cartella / ("Prova" + e)).string());
            EXPECT_TRUE(d.confermaSovrascrittura);
            EXPECT_EQ(d.estensionePredefinita, f.estensione);
            EXPECT_EQ(d.filtro, f.filtro);
            EXPECT_EQ(opzioni.visibile(), !c.scritto);
            EXPECT_FALSE(opzioni.puntatoreAttesa());
            if (c.scritto) {
                EXPECT_TRUE(leggi(*c.scritto).starts_with(f.inizio));
                EXPECT_TRUE(piattaforma().messaggi.empty());
            } else if (c.scelta) {
                ASSERT_EQ(piattaforma().messaggi.size(), 1u);
                EXPECT_NE(piattaforma().messaggi[0].testo.find("è una cartella"), std::string::npos);
            }
        }
        if (f.pulsante != std::string("Command3")) continue;
        // Saving opens nothing; the report is the one "Stampa" writes, at
        // once: the package's entries carry the time they were written.
        EXPECT_TRUE(piattaforma().documentiAperti.empty());
        const auto stampata = stampaRelazioneIn(s(), (cartella / "cartella.docx").string());
        ASSERT_TRUE(stampata);
        EXPECT_EQ(leggi(*stampata), leggi(cartella / "Relazione Nord.docx"));
        piattaforma().documentiAperti.clear();
    }

    // A PDF that cannot be composed (no module in the program folder): the
    // message names the file it was for, and the options stay open.
    s().cartellaProgramma = (cartella / "senza-moduli").string();
    piattaforma().messaggi.clear();
    piattaforma().risposteDialogo = {(cartella / "Altra.pdf").string()};
    opzioni["Command5"].clic();
    ASSERT_EQ(piattaforma().messaggi.size(), 1u);
    EXPECT_TRUE(piattaforma().messaggi[0].testo.starts_with("Impossibile scrivere la relazione \"" +
                                                            (cartella / "Altra.pdf").string() +
                                                            "\": impossibile caricare il modulo che scrive i PDF ("))
        << piattaforma().messaggi[0].testo;
    EXPECT_FALSE(fs::exists(cartella / "Altra.pdf"));
    EXPECT_TRUE(opzioni.visibile());
    EXPECT_TRUE(piattaforma().documentiAperti.empty()) << "un PDF salvato non si apre";
}

}  // namespace
}  // namespace depuris
