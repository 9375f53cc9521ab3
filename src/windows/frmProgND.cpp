// Design window of the pre-denitrification + nitrification scheme.

#include "recalculation/ProgDepuris.h"
#include "windows/Finestre.h"
#include "windows/frmStudio.h"
#include "windows/frmSedimentatore.h"
#include "windows/frmVerifica.h"
#include "methods/Allarme.h"
#include "windows/ManeggiaFiles.h"

namespace depuris {

namespace {
constexpr auto ND = IdFinestra::frmProgND;

}  // namespace

void costruisci_frmProgND(Stato& s, Finestra& f) {
    f.impostaDidascalia("Progettazione per predenitrificazione e nitrificazione");
    f.impostaSfondo(colori::argento);

    // Common inputs.
    campoNumerico(f, "Text1", "Portata media giornaliera", "m³/d");
    campoNumerico(f, "Text3", "Coefficiente di punta");
    campoNumerico(f, "Text8", "Temperatura", "°C");
    // Influent: concentration and load.
    campoNumerico(f, "Text2", "BOD", "mg/l");
    campoNumerico(f, "Text12", "BOD", "kg/d");
    campoNumerico(f, "Text4", "TKN", "mg/l");
    campoNumerico(f, "Text14", "TKN", "kg/d");
    campoNumerico(f, "Text6", "N-NO3", "mg/l");
    campoNumerico(f, "Text13", "N-NO3", "kg/d");
    campoNumerico(f, "Text30", "Fosforo (come P)", "mg/l");
    campoNumerico(f, "Text31", "Fosforo (come P)", "kg/d");
    // Effluent, pale cyan.
    campoNumerico(f, "Text7", "BOD", "mg/l", colori::azzurro);
    campoNumerico(f, "Text16", "BOD", "kg/d", colori::azzurro);
    campoNumerico(f, "Text11", "TKN", "mg/l", colori::azzurro);
    campoNumerico(f, "Text17", "TKN", "kg/d", colori::azzurro);
    campoNumerico(f, "Text15", "NO3", "mg/l", colori::azzurro);
    campoNumerico(f, "Text18", "NO3", "kg/d", colori::azzurro);
    campoNumerico(f, "Text21", "Fosforo (come P)", "mg/l", colori::azzurro);
    campoNumerico(f, "Text20", "Fosforo (come P)", "kg/d", colori::azzurro);
    campoNumerico(f, "SSetext", "Solidi Sospesi", "mg/l", colori::azzurro);
    campoNumerico(f, "Text33", "Solidi Sospesi", "kg/d", colori::azzurro);
    // Identification.
    Controllo& data = f.aggiungi("Text23", TipoControllo::testo);
    data.etichetta = "Data";
    Controllo& nome = f.aggiungi("Text32", TipoControllo::testo);
    nome.etichetta = "Nome impianto";
    nome.suggerimento = "Click per inserire note aggiuntive";
    Controllo& avvisi = f.aggiungi("avvisi", TipoControllo::testo);
    avvisi.multiriga = true;
    avvisi.impostaSfondo(colori::facciaPulsante);

    Controllo& schede = f.aggiungi("SSTab1", TipoControllo::schede);
    schede.elenco = {"Bonomo (EPA)", "Vismara (1998)"};
    schede.impostaScheda(1);

    // Bonomo tab.
    campoNumerico(f, "Text9", "SST in ossidaz.", "kg/m³").paginaScheda = 0;
    campoNumerico(f, "Text10", "O2 in ossidazione", "mg/l").paginaScheda = 0;
    struct R {
        const char* nome;
        Colore sfondo;
        const char* etichetta;
        const char* unita;
        int pagina;
    };
    const R risultati[] = {
        {"Text24", colori::verdeMedio, "Volume denitrificazione", "m³", 0},
        {"Text25", colori::verdeMedio, "Volume nitrificazione", "m³", 0},
        {"Text26", colori::verdeChiaro, "Produzione di fango", "kg SS/d", 0},
        {"Text29", colori::verdeChiaro, "Carico del fango", "kg BOD/(kg SS·d)", 0},
        {"Text27", colori::verdeChiaro, "Età del fango", "d", 0},
        {"Text28", colori::verdeChiaro, "Fattore di sicurezza", "", 0},
        {"Text19", colori::verdeChiaro, "Ossigeno richiesto", "kg/d", 0},
        {"Text5", colori::verdeChiaro, "Portata di ricircolo complessiva richiesta", "m³/h", 0},
        {"VdVis", colori::verde, "Volume denitrificazione", "m³", 1},
        {"VnVis", colori::verde, "Volume nitrificazione", "m³", 1},
        {"thetaNVis", colori::verdeChiaro, "Età del fango in nitrificazione", "giorni", 1},
        {"ThetaTotVis", colori::verdeChiaro, "Età del fango complessiva", "giorni", 1},
        {"EtaTotNVis", colori::verdeChiaro, "Rendimento di abbattimento dell'azoto", "", 1},
        {"EtaTotDenVis", colori::verdeChiaro, "Rendimento di abbattimento dei nitrati in denitrificazione", "", 1},
        {"QrTotVis", colori::verdeChiaro, "Portata di ricircolo complessiva richiesta", "m³/h", 1},
    };
    for (const R& r : risultati) campoRisultato(f, r.nome, r.sfondo, r.etichetta, r.unita).paginaScheda = r.pagina;

    // Vismara tab.
    campoNumerico(f, "FSdVis", "Fattore di sicurezza denitrificazione").paginaScheda = 1;
    campoNumerico(f, "FSnVis", "Fattore di sicurezza nitrificazione").paginaScheda = 1;
    campoNumerico(f, "SSVVis", "Percentuale di SSV in vasca di ossidazione", "%").paginaScheda = 1;
    campoNumerico(f, "NO3outdenVis", "Nitrati in uscita dalla vasca di denitrificazione", "mg/l").paginaScheda = 1;

    for (const char* img : {"Image1", "Image2", "Image3", "Image4"}) f.aggiungi(img, TipoControllo::immagine);
    f["Image1"].paginaScheda = 0;
    f["Image2"].paginaScheda = 1;
    f["Image3"].paginaScheda = 0;
    f["Image4"].paginaScheda = 1;

    // Menus.
    menuFile(s, f);
    menu(f, "mnuSchema", "Schema d'&impianto",
         {{"mnuSchemaND", "&Predenitrificazione-nitrificazione"},
          {"mnuSchemaBOD", "&Rimozione del solo substrato carbonioso"}});
    menu(f, "mnuInfo", "I&nformazioni sui metodi", {{"mnuInfoBonomo", "&Bonomo"}, {"mnuInfoVismara", "&Vismara"}});
    menuLimitiScarico(s, f);
    menu(f, "mnuStrumenti", "&Strumenti",
         {{"mnuCalcoloAE", "Calcolo da &AE"},
          {"mnuGrafici", "&Grafici"},
          {"mnuStudio", "Studio &parametrico"},
          {"mnuVerifica", "&Verifica con simulazione"},
          {"mnuSedimentazione", "Sedimentazione &finale"}});
    // The side windows that otherwise open with a click on a result or a picture.
    menu(f, "mnuFinestre", "Finest&re",
         {{"mnuFinRicB", "Gestione ricircoli – &Bonomo"},
          {"mnuFinRicV", "Gestione ricircoli – &Vismara"},
          {"mnuFinFango", "Produzione di &fango"},
          {"mnuFinAria", "Portata d'&aria"},
          {"mnuFinNote", "&Note sull'elaborazione"},
          {"mnuFinSedimentazione", "&Sedimentazione finale"}});
    menuAiuto(s, f);
    f["mnuSchemaND"].impostaSelezionato(true);

    // The change cascade.
    f["Text1"].suCambio = [&s] { cambioPortataND(s); };
    for (const char* p : {"Text3", "Text8", "Text9", "Text10", "FSdVis", "FSnVis", "SSVVis", "NO3outdenVis"})
        f[p].suCambio = [&s, p] { cambioParametroND(s, p); };
    collegaCoppie(s, f, {"Text2", "Text4", "Text6", "Text30", "Text7", "Text11", "Text15", "Text21", "SSetext"});

    // Clickable results.
    f["Text5"].suClic = [&s] {
        s.mostra(IdFinestra::frmGestRicB);
        ricalcolaNDSilenzioso(s);
    };
    f["QrTotVis"].suClic = [&s] {
        s.mostra(IdFinestra::frmGestRicV);
        ricalcolaNDSilenzioso(s);
    };
    f["Text19"].suClic = [&s] { s.mostra(IdFinestra::frmAriaB); };
    f["Text26"].suClic = [&s] { s.mostra(IdFinestra::frmFangoB); };
    for (const char* img : {"Image1", "Image3", "Image4"}) f[img].suClic = [&s] { s.mostra(IdFinestra::frmInfo); };
    f.suClicSfondo = [&s] {
        s.chiudi(IdFinestra::frmAriaB);
        s.chiudi(IdFinestra::frmFangoB);
        s.chiudi(IdFinestra::frmGestRicB);
        s.nascondi(IdFinestra::frmCostB);
        s.nascondi(IdFinestra::frmCostVis);
    };

    // Pointer feedback on the clickable results.
    evidenziaCliccabili(f, {"Text5", "Text19", "Text26", "QrTotVis"});

    // Menu commands.
    f["mnuSchemaBOD"].suClic = [&s] { passaARimozioneBOD(s); };
    f["mnuInfoBonomo"].suClic = [&s] { s.mostra(IdFinestra::frmCostB); };
    f["mnuInfoVismara"].suClic = [&s] { s.mostra(IdFinestra::frmCostVis); };
    f["mnuCalcoloAE"].suClic = [&s] { s.mostra(IdFinestra::frmAEin); };
    f["mnuGrafici"].suClic = [&s] { apriGrafici(s); };
    f["mnuStudio"].suClic = [&s] { apriStudio(s, SchemaImpianto::nd); };
    // Each as its click does.
    for (auto [voce, campo] :
         {std::pair{"mnuFinRicB", "Text5"}, std::pair{"mnuFinRicV", "QrTotVis"}, std::pair{"mnuFinFango", "Text26"},
          std::pair{"mnuFinAria", "Text19"}, std::pair{"mnuFinNote", "Image3"}})
        f[voce].suClic = [&f, c = campo] { f[c].clic(); };
    f["mnuVerifica"].suClic = [&s] { apriVerifica(s, SchemaImpianto::nd); };
    for (const char* voce : {"mnuSedimentazione", "mnuFinSedimentazione"})
        f[voce].suClic = [&s] { apriSedimentatore(s, SchemaImpianto::nd); };

    // Closing the main window ends the program, once unsaved changes are dealt with.
    f.suChiusura = [&s] { esci(s); };
    rigaStatoRisultati(s, f);
}

}  // namespace depuris
