// Process warnings of the design windows.

#include <gtest/gtest.h>

#include "core/Errori.h"
#include "recalculation/ProgDepuris.h"
#include "methods/Allarme.h"
#include "support/Supporto.h"

namespace depuris {
namespace {

using enum IdFinestra;

// The design window with effluent targets that raise no warning.
class AvvisiND : public ::testing::Test {
protected:
    AvvisiND() {
        test::scriviBloccato(s(), frmProgND,
                             {{"Text1", "1000"},
                              {"Text30", "10"},
                              {"Text21", "10"},
                              {"Text4", "40"},
                              {"Text6", "5"},
                              {"Text2", "200"},
                              {"Text10", "2"},
                              {"Text7", "20"},
                              {"Text11", "10"},
                              {"Text15", "10"}});
        s().v.Cf = 0.2;
        s().v.fangoEmpirico = true;
    }
    Stato& s() { return a.s(); }
    Finestra& nd() { return s().finestra(frmProgND); }
    Controllo& box() { return nd()["avvisi"]; }
    void verifica() {
        avvisiEffluenteND(s());
        avvisoFangoEmpirico(s());
    }
    test::Ambiente a;
};

TEST_F(AvvisiND, NessunAvvisoLasciaIlBoxArgentoEIColoriNormali) {
    verifica();
    EXPECT_EQ(box().testo(), "");
    EXPECT_EQ(box().sfondo(), colori::argento);
    EXPECT_EQ(nd()["Text30"].sfondo(), colori::sfondoFinestra);
    EXPECT_EQ(nd()["Text7"].sfondo(), colori::azzurro);
    EXPECT_EQ(nd()["Text26"].sfondo(), colori::verdeChiaro);
}

TEST_F(AvvisiND, CatenaDelFosforo) {
    struct Caso {
        const char* Pin;
        const char* PoutKg;  // load field, kg/d
        const char* messaggio;
        Colore colore;
    };
    // N = 45 mg/l: N/16 = 2.8125, N/5 = 9.
    const Caso casi[] = {
        {"12", "3.4", "Il carico di fosforo richiede interventi chimico-fisici di rimozione ", colori::rosso},
        {"10", "3.4", nullptr, colori::sfondoFinestra},  // 10 = 3.4*100/34, not above
        {"0", "0", "Il carico di fosforo è insufficiente rispetto ad un rapporto minimo P:N di 1:16 ", colori::rosso},
        {"2.8125", "10", "Il carico di fosforo è insufficiente rispetto ad un rapporto ottimale P:N di 1:5 ",
         colori::giallo},
        {"8.9", "10", "Il carico di fosforo è insufficiente rispetto ad un rapporto ottimale P:N di 1:5 ",
         colori::giallo},
        {"9", "10", nullptr, colori::sfondoFinestra},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.Pin);
        test::scriviBloccato(s(), frmProgND, {{"Text30", c.Pin}, {"Text20", c.PoutKg}});
        verifica();
        EXPECT_EQ(box().testo(), c.messaggio ? c.messaggio : "");
        EXPECT_EQ(nd()["Text30"].sfondo(), c.colore);
        if (c.messaggio) {
            EXPECT_EQ(box().sfondo(), c.colore);
            EXPECT_EQ(box().coloreTesto(), colori::bluMarino);
            EXPECT_EQ(nd()["Text30"].coloreTesto(), colori::bluMarino);
        } else {
            EXPECT_EQ(box().sfondo(), colori::argento);
            EXPECT_EQ(box().coloreTesto(), colori::testoFinestra);
            EXPECT_EQ(nd()["Text30"].coloreTesto(), colori::testoFinestra);
        }
    }
}

TEST_F(AvvisiND, OssigenoSottoDue) {
    test::scriviBloccato(s(), frmProgND, {{"Text10", "2"}});
    verifica();
    EXPECT_EQ(box().testo(), "");
    test::scriviBloccato(s(), frmProgND, {{"Text10", "1.9"}});
    verifica();
    EXPECT_EQ(box().testo(), "Bassa concentrazione di ossigeno in vasca di ossidazione ");
    EXPECT_EQ(nd()["Text10"].sfondo(), colori::rosso);
}

TEST_F(AvvisiND, PiuAvvisiInOrdineEBoxRossoAncheDopoUnControlloSuperato) {
    // Yellow phosphorus, low oxygen, BOD below zero (then not above influent),
    // nitrogen above influent, low sludge load with the empirical method.
    test::scriviBloccato(s(), frmProgND,
                         {{"Text30", "5"}, {"Text10", "1"}, {"Text7", "5"}, {"Text11", "40"}, {"Text15", "30"}});
    s().v.SSout = 30;
    s().v.BODperSS = 0.5;
    s().v.TKNperSS = 0;
    s().v.NO3perSS = 0;
    s().v.Cf = 0.09;
    verifica();
    const std::string suffisso = "(detratto della quota assegnata ai solidi sospesi) ";
    EXPECT_EQ(box().testo(),
              "Il carico di fosforo è insufficiente rispetto ad un rapporto ottimale P:N di 1:5 "
              "Bassa concentrazione di ossigeno in vasca di ossidazione "
              "L'effettivo valore di BOD in uscita " +
                  suffisso +
                  "è inferiore a zero: CALCOLI ERRATI "
                  "L'effettiva concentrazione di azoto in uscita " +
                  suffisso +
                  "è maggiore di quella in ingresso: CALCOLI ERRATI "
                  "Il carico del fango è troppo basso per il metodo empirico ");
    EXPECT_EQ(box().sfondo(), colori::rosso);
    EXPECT_EQ(box().coloreTesto(), colori::bluMarino);
    EXPECT_EQ(nd()["Text7"].sfondo(), colori::azzurro);  // row e passed after row b failed
    EXPECT_EQ(nd()["Text11"].sfondo(), colori::rosso);
    EXPECT_EQ(nd()["Text30"].sfondo(), colori::giallo);
    EXPECT_EQ(nd()["Text26"].sfondo(), colori::rosso);

    // The box read back as its five messages; the last is Bonomo's.
    const std::vector<std::string> messaggi = messaggiAvvisi(box().testo());
    ASSERT_EQ(messaggi.size(), 5u);
    EXPECT_EQ(messaggi[0], "Il carico di fosforo è insufficiente rispetto ad un rapporto ottimale P:N di 1:5");
    EXPECT_EQ(messaggi[2], "L'effettivo valore di BOD in uscita " + suffisso + "è inferiore a zero: CALCOLI ERRATI");
    EXPECT_EQ(messaggi[4], "Il carico del fango è troppo basso per il metodo empirico");
    for (size_t i = 0; i < 4; ++i) EXPECT_EQ(autoreAvviso(messaggi[i]), AutoreAvviso::progetto) << messaggi[i];
    EXPECT_EQ(autoreAvviso(messaggi[4]), AutoreAvviso::bonomo);
    std::string unito;
    for (const std::string& m : messaggi) unito += m + " ";
    EXPECT_EQ(unito, box().testo());
}

// Vismara's own message: the volatile share typed as a percentage.
TEST_F(AvvisiND, LaFrazioneDiSSVEUnAvvisoDiVismara) {
    s().v.pSSV = 70;
    verifica();
    avvisoFrazioneSSV(s());
    EXPECT_EQ(messaggiAvvisi(box().testo()),
              std::vector<std::string>{"La percentuale di SSV va indicata come frazione (es. 0.7)"});
    EXPECT_EQ(autoreAvviso(messaggiAvvisi(box().testo()).at(0)), AutoreAvviso::vismara);
}

// A recirculation box's messages one by one; a text no check wrote stays whole.
TEST(MessaggiAvvisi, OgniMessaggioDelBoxPerSe) {
    EXPECT_EQ(
        messaggiAvvisi("Valore di ricircolo inferiore a zero; reimpostare i dati di ingresso Il valore del "
                       "ricircolo dell'effluente non può superare quello complessivo Ricircolo del fango "
                       "insufficiente; potrebbero verificarsi perdite nell'effluente "),
        (std::vector<std::string>{"Valore di ricircolo inferiore a zero; reimpostare i dati di ingresso",
                                  "Il valore del ricircolo dell'effluente non può superare quello complessivo",
                                  "Ricircolo del fango insufficiente; potrebbero verificarsi perdite nell'effluente"}));
    EXPECT_EQ(messaggiAvvisi("avvisi"), std::vector<std::string>{"avvisi"});
    EXPECT_TRUE(messaggiAvvisi("").empty());
    EXPECT_EQ(autoreAvviso("avvisi"), AutoreAvviso::progetto);
}

TEST_F(AvvisiND, SenzaSolidiIMessaggiNonHannoSuffisso) {
    test::scriviBloccato(s(), frmProgND, {{"Text7", "250"}});
    s().v.SSout = 0;
    verifica();
    EXPECT_EQ(box().testo(), "L'effettivo valore di BOD in uscita è maggiore di quello in ingresso: CALCOLI ERRATI ");
    EXPECT_EQ(nd()["Text7"].sfondo(), colori::rosso);
}

TEST_F(AvvisiND, MetodoEmpiricoSoloSenzaAltreScelte) {
    s().v.Cf = 0.09;
    s().v.fangoSolidiBio = true;
    verifica();
    EXPECT_EQ(box().testo(), "");
    EXPECT_EQ(nd()["Text26"].sfondo(), colori::verdeChiaro);
}

TEST_F(AvvisiND, SegniDeiLimitiDiScarico) {
    struct Caso {
        const char *BOD, *TKN, *NO3, *segnato;
    };
    const Caso casi[] = {{"25", "15", "20", "urbs"},  {"40", "15", "20", "supf"},  {"250", "30", "30", "fogn"},
                         {"41", "15", "20", nullptr}, {"40", "15", "21", nullptr}, {"40.0", "15", "20", "supf"}};
    for (const auto& c : casi) {
        SCOPED_TRACE(c.BOD);
        test::scriviBloccato(s(), frmProgND, {{"Text7", c.BOD}, {"Text11", c.TKN}, {"Text15", c.NO3}});
        verifica();
        for (const char* voce : {"urbs", "supf", "fogn"})
            EXPECT_EQ(nd()[voce].selezionato(), c.segnato != nullptr && std::string(c.segnato) == voce) << voce;
    }
}

TEST_F(AvvisiND, UnTestoIllegibileConLaVirgolaSaltaIControlliSuccessivi) {
    test::Ambiente b(",");
    Stato& s2 = b.s();
    test::scriviBloccato(s2, frmProgND,
                         {{"Text30", "10"},
                          {"Text20", "10"},
                          {"Text4", "40"},
                          {"Text6", "5"},
                          {"Text2", "200"},
                          {"Text10", "1"},
                          {"Text7", ""},
                          {"Text11", "10"},
                          {"Text15", "10"}});
    EXPECT_THROW(avvisiEffluenteND(s2), ErroreConversione);
    EXPECT_EQ(s2.testo(frmProgND, "avvisi"), "Bassa concentrazione di ossigeno in vasca di ossidazione ");
}

TEST(AvvisiBOD, ControlliDelBODEffluenteEMarchi) {
    struct Caso {
        double SSout, BODperSS;
        const char* BODoutTot;
        const char* messaggio;
        Colore campo;
        const char* segnato;
    };
    const std::string suffisso = "(detratto della quota assegnata ai solidi sospesi) ";
    const std::string sotto = "L'effettivo valore di BOD in uscita " + suffisso + "è inferiore a zero: CALCOLI ERRATI ";
    const Caso casi[] = {
        {0, 0.5, "25", "", colori::azzurro, "urbs"},
        {30, 0.5, "10", sotto.c_str(), colori::azzurro, nullptr},
        {0, 0.5, "300", "L'effettivo valore di BOD in uscita è maggiore di quello in ingresso: CALCOLI ERRATI ",
         colori::rosso, nullptr},
        {0, 0.5, "40", "", colori::azzurro, "supf"},
        {0, 0.5, "40.5", "", colori::azzurro, nullptr},
        {0, 0.5, "200", "", colori::azzurro, nullptr},  // equal to the influent: strict check
        {0, 0.5, "250", "L'effettivo valore di BOD in uscita è maggiore di quello in ingresso: CALCOLI ERRATI ",
         colori::rosso, "fogn"},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.BODoutTot);
        test::Ambiente a;
        Stato& s = a.s();
        test::scriviBloccato(s, frmProgBOD, {{"Text2", "200"}, {"Text7", c.BODoutTot}});
        s.v.SSout = c.SSout;
        s.v.BODperSS = c.BODperSS;
        avvisiBOD(s);
        Finestra& f = s.finestra(frmProgBOD);
        EXPECT_EQ(f["avvisi"].testo(), c.messaggio);
        EXPECT_EQ(f["avvisi"].sfondo(), std::string(c.messaggio).empty() ? colori::argento : colori::rosso);
        EXPECT_EQ(f["Text7"].sfondo(), c.campo);
        for (const char* voce : {"urbs", "supf", "fogn"})
            EXPECT_EQ(f[voce].selezionato(), c.segnato != nullptr && std::string(c.segnato) == voce) << voce;
    }
}

}  // namespace
}  // namespace depuris
