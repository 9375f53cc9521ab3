// Design window of the carbon-only scheme.

#include "recalculation/ProgDepuris.h"
#include "windows/Finestre.h"
#include "windows/frmStudio.h"
#include "windows/frmSedimentatore.h"
#include "windows/frmVerifica.h"
#include "windows/ManeggiaFiles.h"

namespace depuris {

namespace {
constexpr auto BOD = IdFinestra::frmProgBOD;
}  // namespace

void costruisci_frmProgBOD(Stato& s, Finestra& f) {
    f.impostaDidascalia("Progettazione per la rimozione del solo substrato carbonioso");
    f.impostaSfondo(colori::argento);

    campoNumerico(f, "Text1", "Portata media giornaliera", "m³/d");
    campoNumerico(f, "Text3", "Coefficiente di punta");
    campoNumerico(f, "Text8", "Temperatura", "°C");
    campoNumerico(f, "Text9", "SST in ossidaz.", "kg/m³");
    campoNumerico(f, "XrBOD", "SST nel ricircolo fanghi", "kg/m³");
    campoNumerico(f, "Text2", "BOD", "mg/l");
    campoNumerico(f, "Text12", "BOD", "kg/d");
    campoNumerico(f, "Text7", "BOD5", "mg/l", colori::azzurro);
    campoNumerico(f, "Text16", "BOD5", "kg/d", colori::azzurro);
    campoNumerico(f, "SSeText", "Solidi Sospesi", "mg/l", colori::azzurro);
    campoNumerico(f, "Text6", "Solidi Sospesi", "kg/d", colori::azzurro);
    f.aggiungi("Text4", TipoControllo::testo).etichetta = "Data";
    Controllo& nome = f.aggiungi("Text5", TipoControllo::testo);
    nome.etichetta = "Nome impianto";
    nome.suggerimento = "Click per inserire note aggiuntive";
    Controllo& avvisi = f.aggiungi("avvisi", TipoControllo::testo, "avvisi");
    avvisi.multiriga = true;
    avvisi.impostaSfondo(colori::facciaPulsante);

    Controllo& schede = f.aggiungi("SSTab1", TipoControllo::schede);
    schede.elenco = {"Bonomo", "Masotti"};
    schede.impostaScheda(1);

    campoNumerico(f, "PuntaBODB", "Coefficiente di punta per il BOD").paginaScheda = 0;
    campoNumerico(f, "CfMas", "Carico del fango", "kg BOD/(kg SS·d)").paginaScheda = 1;

    struct R {
        const char* nome;
        Colore sfondo;
        const char* etichetta;
        const char* unita;
        int pagina;
    };
    const R risultati[] = {
        {"VossB", colori::verdeMedio, "Volume della vasca di ossidazione", "m³", 0},
        {"TempoBonBOD", colori::verdeChiaro, "Tempo di detenzione", "ore", 0},
        {"CfBODB", colori::verdeChiaro, "Carico del fango", "kg BOD/(kg SS·d)", 0},
        {"CsBODB", colori::verdeChiaro, "Carico volumetrico medio", "kg BOD/(m³·d)", 0},
        {"fangBODB", colori::verdeChiaro, "Produzione di fango", "kg SS/d", 0},
        {"QfangBODB", colori::verdeChiaro, "Portata di fango di supero", "m³/d", 0},
        {"ThetaBODB", colori::verdeChiaro, "Età del fango", "d", 0},
        {"QrBODB", colori::verdeChiaro, "Portata di ricircolo dei fanghi richiesta", "m³/h", 0},
        {"O2BODB", colori::verdeChiaro, "Ossigeno richiesto", "kg/d", 0},
        {"VossMas", colori::verdeMedio, "Volume della vasca di ossidazione", "m³", 1},
        {"tMas", colori::verdeChiaro, "Tempo di detenzione", "ore", 1},
        {"FvMas", colori::verdeChiaro, "Carico volumetrico medio", "kg BOD/(m³·d)", 1},
        {"Text11", colori::verdeChiaro, "Produzione di fango", "kg SS/d", 1},
        {"Text10", colori::verdeChiaro, "Portata di fango di supero", "m³/d", 1},
        {"Text13", colori::verdeChiaro, "Età del fango", "d", 1},
        {"QrMas", colori::verdeChiaro, "Portata di ricircolo dei fanghi in condizioni di punta", "m³/h", 1},
    };
    for (const R& r : risultati) campoRisultato(f, r.nome, r.sfondo, r.etichetta, r.unita).paginaScheda = r.pagina;

    // The logo and the small notes picture, one of each per tab.
    for (const char* img : {"Image1", "Image3"}) f.aggiungi(img, TipoControllo::immagine).paginaScheda = 0;
    for (const char* img : {"Image2", "Image4"}) f.aggiungi(img, TipoControllo::immagine).paginaScheda = 1;

    // The file commands of the main window, on the same project.
    menuFile(s, f);
    // "Schema" and "Strumenti" share their initial: the scheme menu takes the
    // key the main window gives it.
    menu(f, "mnuSchema", "Schema d'&impianto",
         {{"mnuSchemaND", "&Predenitrificazione e nitrificazione"},
          {"mnuSchemaBOD", "&Rimozione del solo substrato carbonioso"}});
    menu(f, "mnuInfo", "I&nformazioni sui metodi", {{"mnuInfoBonomo", "&Bonomo"}, {"mnuInfoMasotti", "&Masotti"}});
    menuLimitiScarico(s, f);
    menu(f, "mnuStrumenti", "&Strumenti",
         {{"mnuCalcoloAE", "Calcolo da &AE"},
          {"mnuStudio", "Studio &parametrico"},
          {"mnuVerifica", "&Verifica con simulazione"},
          {"mnuSedimentazione", "Sedimentazione &finale"}});
    menu(f, "mnuFinestre", "Finest&re",
         {{"mnuFinRic", "Gestione &ricircoli"},
          {"mnuFinAria", "Portata d'&aria"},
          {"mnuFinNote", "&Note sull'elaborazione"},
          {"mnuFinSedimentazione", "&Sedimentazione finale"}});
    menuAiuto(s, f);
    f["mnuSchemaBOD"].impostaSelezionato(true);

    // The change cascade.
    f["Text1"].suCambio = [&s] { cambioPortataBOD(s); };
    for (const char* p : {"Text3", "Text8", "Text9", "PuntaBODB", "CfMas"})
        f[p].suCambio = [&s, p] { cambioParametroBOD(s, p); };
    f["XrBOD"].suCambio = [&s, &f] {
        if (!s.numerico(f["XrBOD"].testo())) return;
        silenzioso([&] {
            if (!s.rinviaCalcolo) ricalcolaBOD(s);
            // The recirculation window mirrors the return-sludge solids.
            s.scrivi(IdFinestra::frmGestRicBODB, "Text7", f["XrBOD"].testo());
        });
    };
    collegaCoppie(s, f, {"Text2", "Text7", "SSeText"});

    // Clickable results: note the two different orders.
    f["QrBODB"].suClic = [&s] {
        ricalcolaBODSilenzioso(s);
        s.mostra(IdFinestra::frmGestRicBODB);
    };
    f["QrMas"].suClic = [&s] {
        s.mostra(IdFinestra::frmGestRicBODB);
        ricalcolaBODSilenzioso(s);
    };
    f["O2BODB"].suClic = [&s] { s.mostra(IdFinestra::frmAriaB); };
    for (const char* img : {"Image3", "Image4"}) f[img].suClic = [&s] { s.mostra(IdFinestra::frmInfo); };

    evidenziaCliccabili(f, {"QrBODB", "QrMas", "O2BODB"});

    f["mnuSchemaND"].suClic = [&s] { passaAPredenitrificazione(s); };
    f["mnuInfoBonomo"].suClic = [&s] { s.mostra(IdFinestra::frmCostB); };
    f["mnuInfoMasotti"].suClic = [&s] { s.mostra(IdFinestra::FrmCostM); };
    f["mnuCalcoloAE"].suClic = [&s] { s.mostra(IdFinestra::frmAEin); };
    f["mnuStudio"].suClic = [&s] { apriStudio(s, SchemaImpianto::bod); };
    // Each as its click does.
    for (auto [voce, campo] :
         {std::pair{"mnuFinRic", "QrBODB"}, std::pair{"mnuFinAria", "O2BODB"}, std::pair{"mnuFinNote", "Image3"}})
        f[voce].suClic = [&f, c = campo] { f[c].clic(); };
    f["mnuVerifica"].suClic = [&s] { apriVerifica(s, SchemaImpianto::bod); };
    for (const char* voce : {"mnuSedimentazione", "mnuFinSedimentazione"})
        f[voce].suClic = [&s] { apriSedimentatore(s, SchemaImpianto::bod); };

    // Closing this window closes the main one, which ends the program.
    f.suChiusura = [&s] { esci(s); };
    rigaStatoRisultati(s, f);
}

}  // namespace depuris
