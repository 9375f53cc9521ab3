// The help texts of the constants windows: each constant field completes the
// line that defines it, and the formulas read exactly as the method states them.

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "core/Variabili.h"
#include "windows/TestiAiuto.h"

namespace depuris {
namespace {

std::vector<std::string> righe(const std::string& testo) {
    std::vector<std::string> r;
    std::istringstream in(testo);
    for (std::string riga; std::getline(in, riga);) r.push_back(riga);
    return r;
}

bool haRiga(const std::string& testo, const std::string& riga) {
    for (const std::string& r : righe(testo))
        if (r == riga) return true;
    return false;
}

const std::vector<PaginaAiuto>& pagineDi(IdFinestra id) {
    return id == IdFinestra::frmCostB ? aiutoCostB() : aiutoCostVis();
}

TEST(TestiAiuto, OgniCostanteCompletaUnaRigaDellaSuaPagina) {
    PiattaformaRegistrata p;
    Stato s(p);
    const struct {
        IdFinestra id;
        size_t pagine;
        int campi;
    } finestre[] = {{IdFinestra::frmCostB, 15, 26}, {IdFinestra::frmCostVis, 6, 13}};
    for (const auto& w : finestre) {
        const std::vector<PaginaAiuto>& pagine = pagineDi(w.id);
        ASSERT_EQ(pagine.size(), w.pagine);
        Finestra& f = s.finestra(w.id);
        // Each page is a text of the window, on the tab it belongs to.
        for (size_t i = 0; i < pagine.size(); ++i) {
            const Controllo& aiuto = f["Aiuto" + std::to_string(i)];
            EXPECT_EQ(aiuto.testo(), pagine[i].testo);
            EXPECT_TRUE(aiuto.bloccato());
            const Controllo& schede = f[aiuto.controlloSchede];
            ASSERT_GE(aiuto.paginaScheda, 0);
            ASSERT_LT(static_cast<size_t>(aiuto.paginaScheda), schede.elenco.size());
            const std::string& scheda = schede.elenco[static_cast<size_t>(aiuto.paginaScheda)];
            EXPECT_EQ(scheda, pagine[i].sottoscheda.empty() ? pagine[i].scheda : pagine[i].sottoscheda) << i;
        }
        int campi = 0;
        for (const auto& c : f.controlli()) {
            if (c->tipo() != TipoControllo::testo || c->ancora.empty()) continue;
            ++campi;
            SCOPED_TRACE(c->nome());
            const Controllo& aiuto = f[c->ancora];
            EXPECT_TRUE(haRiga(aiuto.testo(), c->etichetta)) << c->etichetta;
            EXPECT_EQ(c->controlloSchede, aiuto.controlloSchede);
            EXPECT_EQ(c->paginaScheda, aiuto.paginaScheda);
        }
        EXPECT_EQ(campi, w.campi);
    }
}

TEST(TestiAiuto, SchedeESottoschedeNellOrdineDellaFinestra) {
    const struct {
        IdFinestra id;
        int pagina;
        const char* scheda;
        const char* sottoscheda;
    } casi[] = {
        {IdFinestra::frmCostB, 0, "Volume denitrificazione", "Cdenit   Carico da denitrificare"},
        {IdFinestra::frmCostB, 1, "Volume denitrificazione", "Vd,t   Velocità di denitrificazione"},
        {IdFinestra::frmCostB, 2, "Volume nitrificazione", "Cnit   Carico di azoto da nitrificare"},
        {IdFinestra::frmCostB, 3, "Volume nitrificazione", "f   Frazione di batteri nitrificanti"},
        {IdFinestra::frmCostB, 4, "Volume nitrificazione", "Vn,t Velocità di nitrificazione"},
        {IdFinestra::frmCostB, 5, "Ricircoli", ""},
        {IdFinestra::frmCostB, 6, "Solidi sospesi", ""},
        {IdFinestra::frmCostB, 7, "Richiesta di ossigeno", ""},
        {IdFinestra::frmCostB, 8, "Produzione di fango nitro/denitro", ""},
        {IdFinestra::frmCostB, 9, "Età del fango", ""},
        {IdFinestra::frmCostB, 10, "Carico del fango", ""},
        {IdFinestra::frmCostB, 11, "Fattore di sicurezza", ""},
        {IdFinestra::frmCostB, 12, "Richiesta di aria", ""},
        {IdFinestra::frmCostB, 13, "Dati per il BOD", ""},
        {IdFinestra::frmCostB, 14, "Produzione di fango da impianto per BOD", ""},
        {IdFinestra::frmCostVis, 0, "Determinazione del rapporto di ricircolo", "Bilancio di massa"},
        {IdFinestra::frmCostVis, 1, "Determinazione del rapporto di ricircolo",
         "Espressione per il calcolo del rapporto di ricircolo"},
        {IdFinestra::frmCostVis, 2, "Volume di predenitrificazione", ""},
        {IdFinestra::frmCostVis, 3, "Volume di nitrificazione", "Impostare l'età del fango"},
        {IdFinestra::frmCostVis, 4, "Volume di nitrificazione", "Ricavare la produzione di fango"},
        {IdFinestra::frmCostVis, 5, "Volume di nitrificazione", "Equazione di dimensionamento"},
    };
    for (const auto& c : casi) {
        const PaginaAiuto& p = pagineDi(c.id).at(c.pagina);
        EXPECT_EQ(p.scheda, c.scheda) << c.pagina;
        EXPECT_EQ(p.sottoscheda, c.sottoscheda) << c.pagina;
    }
}

TEST(TestiAiuto, FormuleRiportateAllaLetteraNellaLoroPagina) {
    const struct {
        IdFinestra id;
        int pagina;
        const char* riga;
    } casi[] = {
        {IdFinestra::frmCostB, 0, "Cdenit (kg/ora) =(Cnit + Qin*(NO3in-NO3out))/1000"},
        {IdFinestra::frmCostB, 0,
         "Cnit = TKN da rimuovere - TKN adsorbito nei fanghi = Qin*(TKNin-TKNout) - 0.05*sigma*Qmg*(BODin-BODout)"},
        {IdFinestra::frmCostB, 1, "Vd,t = Vd,20*Kt,d^(T-20)*(NO3out/(Kno3+NO3out))*(BODout/(Ks+BODout))"},
        {IdFinestra::frmCostB, 2,
         "Cnit (kg/ora) = TKN da rimuovere - TKN adsorbito nei fanghi = (Qin*(TKNin-TKNout) -\n"
         "0.05*sigma*Qmg*(BODin-BODout))/1000"},
        {IdFinestra::frmCostB, 3, "f = 1/(1 + ((Y/Yn)*(BODin-BODout)/(TKNin-TKNout)))"},
        {IdFinestra::frmCostB, 4, "Vn,t = Vn,20*Kt,n^(T-20)*(TKNout/(Kn+TKNout))*(OD/(Kod+OD))"},
        {IdFinestra::frmCostB, 5, "FORMULE PER IL CALCOLO DELLE PORTATE DI RICIRCOLO"},
        {IdFinestra::frmCostB, 5,
         "Qrtot = (-sigma*0.05*Qmg*(BODin - BOD out)+Qin*(TKNin-TKNout)+Qin*(NO3in-NO3out))/NO3out"},
        {IdFinestra::frmCostB, 5, "Qrtot = Qmg * (BODin -  BODfisso)/ (BODfisso - BODout)"},
        {IdFinestra::frmCostB, 5, "Qr1*X + Qr2*Xr = X*(Qmg + Qr1 + Qr2 + QricEff)"},
        {IdFinestra::frmCostB, 5, "Qr2 = X*(Qmg + Qrtot - Qr1)/Xr"},
        {IdFinestra::frmCostB, 5, "Qr2 = X*(Qmg + QricEff)/(Xr -X)"},
        {IdFinestra::frmCostB, 6, "valore standard di 30 mg/l"},
        {IdFinestra::frmCostB, 7, "a'*Kp*Qmg*(BODin-BODout)/1000"},
        {IdFinestra::frmCostB, 7, "b'20*1.084^(T-20)*X*(Vd+Vn)"},
        {IdFinestra::frmCostB, 7, "c'*Cnit = c'*(Qin*(TKNin-TKNout)-0.05*sigma*Qmg*(BODin-BODout))/1000"},
        {IdFinestra::frmCostB, 7, "d'*Cden = d'*(Cnit+Qin*(NO3in-NO3out))"},
        {IdFinestra::frmCostB, 8, "1. METODO EMPIRICO"},
        {IdFinestra::frmCostB, 8,
         "Produzione di fango = ((BODin-BODout)/1000)*Qin*(1.2-0.28*Cf)*(1-(0.05 /(((BODin - "
         "BODout)/BODin)*Cf)))"},
        {IdFinestra::frmCostB, 8, "2. METODO SOLIDI BIOLOGICI"},
        {IdFinestra::frmCostB, 8,
         "Produzione di fango = (24*Qmg*SSNVin/1000) + ((BODin-BODout)/1000)*(Y-(Kd/(Hb*Cf)))"},
        {IdFinestra::frmCostB, 8, "Hb = Rendimento di abbattimento del BOD = (BODin-BODout)/BODin"},
        {IdFinestra::frmCostB, 8, "superiori a 0.1 kg BOD/(kg SS*d)"},
        {IdFinestra::frmCostB, 9,
         "Età del fango = fango presente nel sistema (kg) / produzione giornaliera di fango di supero (kg/d)"},
        {IdFinestra::frmCostB, 9, "fango presente nel sistema = X*(Vd+Vn)"},
        {IdFinestra::frmCostB, 10, "carico = 24*Qmg*BODin/(1000*X*(Vd+Vn))"},
        {IdFinestra::frmCostB, 11, "Fattore di sicurezza = età del fango*(Yn*24*Vn,t - (Kdn*alfa^(T-20))"},
        {IdFinestra::frmCostB, 11, "maggiore di 1.5 e non deve mai scendere sotto 1"},
        {IdFinestra::frmCostB, 12,
         "Aria richiesta (Nm³/h) = (Fabb. O2/24)/ (alfa*1.024^(T-20)*(((beta*Cs)-OD)/C)*eta*0.28)"},
        {IdFinestra::frmCostB, 12,
         "beta = Coefficiente correttivo legato alla salinità del liquame = 1-(0.01*g/l di NaCl/1000)"},
        {IdFinestra::frmCostB, 12, "9.3175 - 0.0012113*quota"},
        {IdFinestra::frmCostB, 12, "9.17 mg/l"},
        {IdFinestra::frmCostB, 13, "Volume richiesto per la rimozione del BOD =24*Qmg*(BODin-BODout)*Kp/(1000*x*Vt)"},
        {IdFinestra::frmCostB, 13, "Vt = beta*V20*alfa^(T-20)*BODout/(Ks+BODout)"},
        {IdFinestra::frmCostB, 14, "Portata di spurgo = kg SS prodotti al giorno/Xr"},
        {IdFinestra::frmCostB, 14,
         "kg SS prodotti al giorno = (Yb*Qmg*24*((BODin-BODout)/1000)) - ( Kd*(alfa^(T-20))*X*Voss)"},
        {IdFinestra::frmCostVis, 0,
         "TKNin*Qmg + NO3out*R*Qmg = NO3out*(R+1)*Qmg + K1*TKNin*Qmg + K2*TKNin*Qmg + NO3out*EtaD*R*Qmg (1)"},
        {IdFinestra::frmCostVis, 0, "(TKNin/NO3out)*Qmg + R*Qmg = (R+1)*Qmg + K*(TKNin/NO3out)*Qmg + EtaD*R*Qmg (2)"},
        {IdFinestra::frmCostVis, 0, "NO3out/TKNin = 1 - EtaTot (3)"},
        {IdFinestra::frmCostVis, 0, "EtaD = ((1-K)/((1-EtaTot)*R))-(1/R) (4)"},
        {IdFinestra::frmCostVis, 1, "EtaTot = (TKNin - NO3out - TKNout)/TKNin (5)"},
        {IdFinestra::frmCostVis, 1, "EtaD = (NO3out*R*Qmg - NO3outden*(R + 1)*Qmg)/(NO3out*R*Qmg) (6)"},
        {IdFinestra::frmCostVis, 1, "R = [(EtaTot - K)*NO3out/(1 - EtaTot) + NO3outden]/(NO3out - NO3outden) (7)"},
        {IdFinestra::frmCostVis, 2, "EtaD*NO3out*R*Qmg = vDmaxT*MLVSS*(NO3outden/(NO3outden + kden))*VD (8)"},
        {IdFinestra::frmCostVis, 2, "vDmaxT = vDmax20*fvD^(T-20)"},
        {IdFinestra::frmCostVis, 2, "tD = EtaD*NO3out*R/(vDmaxT*MLVSS*NO3outden/(NO3outden + kden)) (9)"},
        {IdFinestra::frmCostVis, 2, "VD = tD*Qmg*FSd (10)"},
        {IdFinestra::frmCostVis, 3, "ThetaN = 1/[vNmaxT * (TKNout/(kN + TKNout)) *  (OD/(kod + OD))] (11)"},
        {IdFinestra::frmCostVis, 3, "vNmaxT = vN20*fvn^(T-20)"},
        {IdFinestra::frmCostVis, 3, "tN = ThetaN*DSS/(MLSS*Qmg) (12)"},
        {IdFinestra::frmCostVis, 4, "DSS/DBOD = YFt - (kd/(EtaB*Cf)) (13)"},
        {IdFinestra::frmCostVis, 4, "tra 0.06 e 0.25 kg BOD/(kg SS·d)"},
        {IdFinestra::frmCostVis, 5, "Cf = BODin/(MLSS*(tN + tD)) (14)"},
        {IdFinestra::frmCostVis, 5,
         "tN = [ThetaN * DBOD*(YFt*BODin*EtaB - kd*tD*MLSS)]/[(BODin*EtaB*Qmg + ThetaN*DBOD*kd)*MLSS] (15)"},
        {IdFinestra::frmCostVis, 5, "Vn = tN*Qmg*FSn (16)"},
    };
    for (const auto& c : casi) {
        const std::string& testo = pagineDi(c.id).at(c.pagina).testo;
        EXPECT_NE(testo.find(c.riga), std::string::npos) << c.pagina << ": " << c.riga;
    }
}

TEST(TestiAiuto, FormuleNumerateChiudonoLaRigaEAppaionoUnaVoltaSola) {
    std::string tutto;
    for (const PaginaAiuto& p : aiutoCostVis()) tutto += p.testo + "\n";
    for (int n = 1; n <= 16; ++n) {
        const std::string numero = " (" + std::to_string(n) + ")";
        int volte = 0;
        for (const std::string& r : righe(tutto))
            if (r.size() > numero.size() && r.compare(r.size() - numero.size(), numero.size(), numero) == 0) ++volte;
        EXPECT_EQ(volte, 1) << numero;
    }
}

}  // namespace
}  // namespace depuris
