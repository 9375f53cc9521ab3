#include "windows/TestiAiuto.h"

namespace depuris {

namespace {

// The texts are written as raw literals starting on the line after the
// opening delimiter; that first line break is not part of the text.
std::string testo(const char* t) {
    std::string s(t);
    if (!s.empty() && s.front() == '\n') s.erase(0, 1);
    return s;
}

}  // namespace

const std::vector<PaginaAiuto>& aiutoCostB() {
    static const std::vector<PaginaAiuto> pagine = {
        {"Volume denitrificazione", "Cdenit   Carico da denitrificare", testo(R"txt(
Il carico da denitrificare Cdenit è la quantità di azoto nitrico che la vasca di predenitrificazione deve ridurre ad azoto gassoso nell'unità di tempo. È formato dall'azoto nitrificato in vasca di ossidazione (Cnit), che torna in denitrificazione con i ricircoli, più la differenza tra l'azoto nitrico del liquame in ingresso e quello ammesso allo scarico:

Cdenit (kg/ora) =(Cnit + Qin*(NO3in-NO3out))/1000

dove l'azoto nitrificato, espresso in g/ora, è:

Cnit = TKN da rimuovere - TKN adsorbito nei fanghi = Qin*(TKNin-TKNout) - 0.05*sigma*Qmg*(BODin-BODout)

Qin = Portata di punta di liquame entrante (m³/h)
Qmg = Portata media di liquame entrante (m³/h)
TKNin, TKNout = Azoto totale Kjeldahl in ingresso e in uscita (mg/l)
NO3in, NO3out = Azoto nitrico in ingresso e in uscita (mg/l)
BODin, BODout = BOD5 in ingresso e in uscita (mg/l)

I valori in uscita sono quelli disciolti, cioè i limiti allo scarico al netto della quota trasportata dai solidi sospesi dell'effluente (vedi la scheda "Solidi sospesi").
Il termine 0.05*sigma*Qmg*(BODin-BODout) è l'azoto fissato nel fango di supero per la sintesi batterica, pari a circa il 5% del BOD rimosso; il coefficiente sigma lo riduce perché parte di quell'azoto torna in testa all'impianto con i surnatanti della linea fanghi:

sigma = Coefficiente correttivo dovuto all'azoto ricircolato con i surnatanti della linea fanghi (0.75 per la digestione anaerobica, 0.85 per l'aerobica) =)txt")},

        {"Volume denitrificazione", "Vd,t   Velocità di denitrificazione", testo(R"txt(
La velocità di denitrificazione Vd,t è la quantità di azoto nitrico ridotta in un'ora da 1 kg di solidi sospesi presenti in vasca, alla temperatura del liquame e alle concentrazioni di nitrati e di BOD della vasca di denitrificazione:

Vd,t = Vd,20*Kt,d^(T-20)*(NO3out/(Kno3+NO3out))*(BODout/(Ks+BODout))

T = Temperatura del liquame (°C)
NO3out, BODout = Azoto nitrico e BOD5 disciolti in uscita (mg/l)

Il fattore Kt,d^(T-20) riporta alla temperatura T la velocità misurata a 20°C; i due termini tra parentesi (cinetica di Monod) riducono la velocità quando i nitrati o il substrato carbonioso disponibili per i batteri denitrificanti sono scarsi. In vasca, completamente miscelata, si assumono le concentrazioni di nitrati e di BOD dell'effluente.

Vd,20 = Velocità di denitrificazione a 20°C (kgNO3/(kgSS*ora))=
Kt,d = Coefficiente di dipendenza dalla temperatura =
Kno3 = Costante di affinità per il nitrato (mg/l) =
Ks = Costante di affinità per il BOD (mg/l) =

Il volume di denitrificazione (m³) si ottiene dividendo il carico Cdenit (kg/ora) per X*Vd,t, dove X è la concentrazione di solidi sospesi in vasca (kg/m³).)txt")},

        {"Volume nitrificazione", "Cnit   Carico di azoto da nitrificare", testo(R"txt(
Il carico di azoto da nitrificare Cnit è l'azoto ammoniacale e organico (TKN) che la vasca di ossidazione deve convertire in nitrati. È pari al TKN rimosso dal liquame meno la parte che non viene nitrificata perché fissata nel fango di supero con la sintesi della biomassa (circa il 5% del BOD rimosso, ridotto del coefficiente sigma definito nella scheda "Cdenit" del volume di denitrificazione):

Cnit (kg/ora) = TKN da rimuovere - TKN adsorbito nei fanghi = (Qin*(TKNin-TKNout) -
0.05*sigma*Qmg*(BODin-BODout))/1000

Qin = Portata di punta di liquame entrante (m³/h)
Qmg = Portata media di liquame entrante (m³/h)
TKNin, TKNout = Azoto totale Kjeldahl in ingresso e disciolto in uscita (mg/l)
BODin, BODout = BOD5 in ingresso e disciolto in uscita (mg/l)

Il TKN residuo in uscita entra anche nella velocità di nitrificazione (scheda "Vn,t"): un limite più basso aumenta il carico da nitrificare e nello stesso tempo rallenta la nitrificazione, per cui richiede una vasca più grande.)txt")},

        {"Volume nitrificazione", "f   Frazione di batteri nitrificanti", testo(R"txt(
La nitrificazione è svolta soltanto dai batteri nitrificanti, che costituiscono una piccola frazione f della biomassa presente in vasca; il resto è formato dai batteri eterotrofi che rimuovono il BOD. Ammettendo che le due popolazioni crescano in proporzione al substrato che ciascuna rimuove, la frazione di nitrificanti è:

f = 1/(1 + ((Y/Yn)*(BODin-BODout)/(TKNin-TKNout)))

Y = Coefficiente di resa cellulare dei non nitrificanti (kgSS/kgBOD abbattuto) =
Yn = Coefficiente di resa cellulare dei nitrificanti (kgSSnitrificanti/kgTKN nitrificato) =

Poiché il BOD rimosso è di solito molto maggiore del TKN rimosso e Y è maggiore di Yn, f risulta piccola, in genere pochi punti percentuali. Per questo, nella formula del volume di nitrificazione, la velocità di nitrificazione (riferita ai soli nitrificanti) è moltiplicata per f e per la concentrazione X di solidi sospesi in vasca.)txt")},

        {"Volume nitrificazione", "Vn,t Velocità di nitrificazione", testo(R"txt(
La velocità di nitrificazione Vn,t è la quantità di TKN ossidata in un'ora da 1 kg di batteri nitrificanti, alla temperatura del liquame e alle concentrazioni di TKN e di ossigeno disciolto della vasca di ossidazione:

Vn,t = Vn,20*Kt,n^(T-20)*(TKNout/(Kn+TKNout))*(OD/(Kod+OD))

T = Temperatura del liquame (°C)
TKNout = TKN disciolto in uscita (mg/l)
OD = Ossigeno disciolto in vasca di ossidazione (mg/l)

Vn,20 è la velocità massima di nitrificazione a 20°C, riferita ai soli batteri nitrificanti:
Vn,20 = Velocità di denitrificazione a 20°C (kg TKN/(kg SSnitrificanti*ora)) =
Kt,n = Coefficiente di dipendenza dalla temperatura =
Kn = Costante di affinità per il TKN (mg/l) =
Kod = Costante di affinità per l'ossigeno (mg/l) =

I nitrificanti sono molto sensibili alla temperatura e all'ossigeno disciolto: il dimensionamento va fatto alla temperatura minima del liquame, e in vasca di ossidazione va mantenuta una concentrazione di ossigeno sufficiente perché il termine OD/(Kod+OD) non riduca troppo la velocità.
Il volume di nitrificazione (m³) si ottiene dividendo il carico Cnit (kg/ora) per f*X*Vn,t, dove X è la concentrazione di solidi sospesi in vasca (kg/m³).)txt")},

        {"Ricircoli", "", testo(R"txt(
FORMULE PER IL CALCOLO DELLE PORTATE DI RICIRCOLO

In testa alla vasca di predenitrificazione ritornano tre portate: il ricircolo della miscela aerata dalla vasca di ossidazione (Qr1, con la concentrazione di solidi X della vasca), il ricircolo dei fanghi dal sedimentatore secondario (Qr2, con concentrazione Xr) e il ricircolo dell'effluente chiarificato (QricEff, privo di solidi). La loro somma è la portata di ricircolo complessiva Qrtot.

1. Ricircolo complessivo con controllo dei nitrati in uscita
Il ricircolo deve riportare in denitrificazione, alla concentrazione NO3out, l'azoto nitrificato, così che allo scarico resti la concentrazione di nitrati voluta:

Qrtot = (-sigma*0.05*Qmg*(BODin - BOD out)+Qin*(TKNin-TKNout)+Qin*(NO3in-NO3out))/NO3out

2. Ricircolo complessivo con controllo del BOD in ingresso
Il ricircolo diluisce il liquame in modo che il BOD in ingresso alla fase biologica sia pari al valore imposto BODfisso:

Qrtot = Qmg * (BODin -  BODfisso)/ (BODfisso - BODout)

BODfisso = BOD voluto in ingresso alla fase biologica (mg/l); deve essere compreso tra BODout e BODin.

3. Ripartizione del ricircolo complessivo
La portata di ricircolo dei fanghi si ricava dal bilancio dei solidi sospesi della fase biologica: a parte il fango di supero, i solidi che entrano con i ricircoli devono uscirne con la miscela aerata diretta al sedimentatore.

Qr1*X + Qr2*Xr = X*(Qmg + Qr1 + Qr2 + QricEff)

Se sono noti il ricircolo complessivo e quello della miscela aerata Qr1:

Qr2 = X*(Qmg + Qrtot - Qr1)/Xr

Se è noto il ricircolo dell'effluente QricEff:

Qr2 = X*(Qmg + QricEff)/(Xr -X)

La portata rimanente (ricircolo dell'effluente o della miscela aerata) è la differenza tra Qrtot e le altre due.

X = Concentrazione di solidi sospesi nelle vasche biologiche (kg/m³)
Xr = Concentrazione di solidi sospesi nel ricircolo dei fanghi (kg/m³)
Le portate sono in m³/h. Nel calcolo dei ricircoli il programma usa la portata di punta Qin al posto della portata media Qmg.
La scelta del controllo e della portata da imporre si fa nella finestra "Gestione ricircoli", che si apre facendo clic sul valore della portata di ricircolo complessiva nella finestra di progetto.)txt")},

        {"Solidi sospesi", "", testo(R"txt(
I limiti allo scarico di BOD, TKN e nitrati si riferiscono al campione tal quale, non filtrato: una parte di essi è quindi dovuta ai solidi sospesi che sfuggono alla sedimentazione finale e restano nell'effluente. Per i solidi sospesi nell'effluente si assume di norma il valore standard di 30 mg/l.
Il processo biologico deve garantire soltanto la parte disciolta di ciascun parametro, che il programma ottiene sottraendo dal limite imposto la quota trasportata dai solidi sospesi:

valore disciolto (mg/l) = valore allo scarico (mg/l) - contenuto per kg di SS * SSout (mg/l)

SSout = Solidi sospesi nell'effluente (mg/l)

Qui sotto si indicano le quantità di BOD, di TKN e di azoto nitrico contenute in 1 kg di solidi sospesi dell'effluente:
kgBOD/kgSS
kgTKN/kgSS
kgNO3/kgSS

Ad esempio, con 0.3 kgBOD/kgSS e 30 mg/l di solidi sospesi, un limite allo scarico di 25 mg/l di BOD corrisponde a 16 mg/l di BOD disciolto, che è il valore usato nel dimensionamento.)txt")},

        {"Richiesta di ossigeno", "", testo(R"txt(
Il fabbisogno di ossigeno (kg O2/d) è la somma dell'ossigeno consumato per la rimozione del BOD, per la respirazione endogena della biomassa e per la nitrificazione, meno l'ossigeno risparmiato con la denitrificazione, nella quale i batteri usano l'ossigeno dei nitrati al posto di quello disciolto:

Fabbisogno di ossigeno = rimozione del BOD + respirazione endogena + nitrificazione - risparmio per denitrificazione

Rimozione del BOD (Kp = coefficiente di punta per il BOD):
a'*Kp*Qmg*(BODin-BODout)/1000
a' = kg di ossigeno richiesto per kg di BOD abbattuto=

Respirazione endogena della biomassa presente nelle vasche di denitrificazione (Vd, m³) e di nitrificazione (Vn, m³), con X = solidi sospesi in vasca (kg/m³):
b'20*1.084^(T-20)*X*(Vd+Vn)
dove b'20 è l'ossigeno consumato per respirazione endogena a 20°C, in kg di ossigeno per kg di SS al giorno:
b'20 =

Nitrificazione del carico di azoto Cnit:
c'*Cnit = c'*(Qin*(TKNin-TKNout)-0.05*sigma*Qmg*(BODin-BODout))/1000
c' = kg di ossigeno consumati per kg di TKN abbattuto =

Ossigeno risparmiato con la denitrificazione del carico Cden:
d'*Cden = d'*(Cnit+Qin*(NO3in-NO3out))
d' = kg di ossigeno per kg di NO3 abbattuto =

In queste espressioni le portate sono riferite alla giornata (m³/d), per cui ogni termine è in kg di ossigeno al giorno; il coefficiente 1.084 della respirazione endogena è fisso. Il valore stechiometrico di c' è di circa 4.57 kg di ossigeno per kg di azoto nitrificato, quello di d' di circa 2.86 kg di ossigeno per kg di azoto nitrico denitrificato.
Se l'azoto in uscita (TKN più nitrati) non è inferiore a quello in ingresso non vi è azoto da rimuovere, e il fabbisogno comprende soltanto la rimozione del BOD e la respirazione endogena.
La portata d'aria corrispondente è spiegata nella scheda "Richiesta di aria".)txt")},

        {"Produzione di fango nitro/denitro", "", testo(R"txt(
La produzione giornaliera di fango di supero (kg SS/d) si può calcolare con uno dei due metodi seguenti, oppure si può impostarne direttamente il valore. La scelta si fa nella finestra "Calcolo della produzione di fango", che si apre facendo clic sul valore della produzione di fango nella finestra di progetto.

1. METODO EMPIRICO

Produzione di fango = ((BODin-BODout)/1000)*Qin*(1.2-0.28*Cf)*(1-(0.05 /(((BODin - BODout)/BODin)*Cf)))

Cf = Carico del fango (kg BOD/(kg SS*d)), vedi la scheda "Carico del fango"
Nel calcolo la portata è quella media giornaliera (24*Qmg, m³/d).
Il metodo empirico è attendibile solo per carichi del fango superiori a 0.1 kg BOD/(kg SS*d); con carichi inferiori il programma lo segnala tra gli avvisi ed è preferibile il metodo dei solidi biologici.

2. METODO SOLIDI BIOLOGICI

Produzione di fango = (24*Qmg*SSNVin/1000) + ((BODin-BODout)/1000)*(Y-(Kd/(Hb*Cf)))

Il primo termine sono i solidi sospesi non volatili del liquame in ingresso, che si accumulano nel fango; il secondo è la biomassa prodotta con la rimozione del BOD al netto della scomparsa cellulare, riferita a 1 m³ di liquame e quindi moltiplicata per la portata media giornaliera 24*Qmg (m³/d).

SSNVin = Solidi sospesi non volatili nell'influente (mg/l), da indicare nella finestra di calcolo della produzione di fango
Y = Coefficiente di resa cellulare dei non nitrificanti (scheda "f" del volume di nitrificazione)
Hb = Rendimento di abbattimento del BOD = (BODin-BODout)/BODin
Kd = Coefficiente di scomparsa cellulare (1/giorni) =)txt")},

        {"Età del fango", "", testo(R"txt(
L'età del fango è il tempo medio di permanenza della biomassa nell'impianto: il rapporto tra il fango presente nelle vasche biologiche e il fango di supero estratto ogni giorno.

Età del fango = fango presente nel sistema (kg) / produzione giornaliera di fango di supero (kg/d)

fango presente nel sistema = X*(Vd+Vn)

X = Concentrazione di solidi sospesi nelle vasche biologiche (kg/m³)
Vd, Vn = Volumi delle vasche di denitrificazione e di nitrificazione (m³)

L'età del fango è espressa in giorni. I batteri nitrificanti crescono lentamente: la nitrificazione si mantiene solo se l'età del fango è abbastanza lunga da non allontanarli con il fango di supero, come verifica il fattore di sicurezza (scheda "Fattore di sicurezza").)txt")},

        {"Carico del fango", "", testo(R"txt(
Il carico del fango è la massa di BOD che entra ogni giorno nell'impianto per unità di massa di fango presente nelle vasche biologiche, in kg BOD/(kg SS*d):

carico = 24*Qmg*BODin/(1000*X*(Vd+Vn))

Qmg = Portata media di liquame entrante (m³/h)
BODin = BOD5 in ingresso (mg/l)
X = Concentrazione di solidi sospesi nelle vasche biologiche (kg/m³)
Vd, Vn = Volumi delle vasche di denitrificazione e di nitrificazione (m³)

Il carico si riferisce al BOD in ingresso, non a quello rimosso, e all'intero volume biologico, compresa la vasca di denitrificazione. Carichi bassi corrispondono a età del fango elevate e favoriscono la nitrificazione; il metodo empirico per la produzione di fango è attendibile solo per carichi superiori a 0.1 kg BOD/(kg SS*d).)txt")},

        {"Fattore di sicurezza", "", testo(R"txt(
Il fattore di sicurezza della nitrificazione confronta l'età del fango dell'impianto con quella minima necessaria perché i batteri nitrificanti, che crescono lentamente, non vengano allontanati con il fango di supero. È il prodotto dell'età del fango (giorni) per la velocità netta di crescita dei nitrificanti (crescita meno scomparsa, 1/giorni):

Fattore di sicurezza = età del fango*(Yn*24*Vn,t - (Kdn*alfa^(T-20))

Yn*24*Vn,t = Velocità di crescita giornaliera dei nitrificanti (Yn e Vn,t sono definiti nelle schede del volume di nitrificazione)
T = Temperatura del liquame (°C)

Kdn = Velocità di scomparsa dei nitrificanti a 20°C (1/giorni) =
alfa = Coefficiente di dipendenza dalla temperatura della velocità di scomparsa =

Il fattore di sicurezza dovrebbe essere maggiore di 1.5 e non deve mai scendere sotto 1: al di sotto di 1 i nitrificanti vengono allontanati con il fango di supero più rapidamente di quanto crescano, e la nitrificazione non si mantiene.
Il coefficiente alfa serve anche, per gli impianti per il solo BOD, a correggere per la temperatura la velocità di rimozione del BOD e la scomparsa cellulare.)txt")},

        {"Richiesta di aria", "", testo(R"txt(
La portata d'aria che il sistema di aerazione deve fornire si ricava dal fabbisogno di ossigeno, tenendo conto che nel liquame, alle condizioni di esercizio, l'ossigeno si trasferisce meno facilmente che in acqua pulita a 20°C:

Aria richiesta (Nm³/h) = (Fabb. O2/24)/ (alfa*1.024^(T-20)*(((beta*Cs)-OD)/C)*eta*0.28)

Fabb. O2 = Fabbisogno di ossigeno (kg/d), vedi la scheda "Richiesta di ossigeno"
alfa = Coefficiente legato alla natura del liquido da ossigenare (rapporto tra il trasferimento di ossigeno nel liquame e quello in acqua pulita)
beta = Coefficiente correttivo legato alla salinità del liquame = 1-(0.01*g/l di NaCl/1000)
Cs = Concentrazione di saturazione dell'ossigeno alla quota dell'impianto (mg/l) = 9.3175 - 0.0012113*quota (m s.l.m.)
OD = Ossigeno disciolto in vasca di ossidazione (mg/l)
C = Concentrazione di saturazione dell'ossigeno a 20°C e 1 atm = 9.17 mg/l
eta = Rendimento dell'apparato di ossigenazione
0.28 = kg di ossigeno contenuti in 1 Nm³ di aria (20°C e 1 atm)
T = Temperatura del liquame (°C)

La correzione per la salinità vale circa l'1% per ogni g/l di NaCl; la salinità è ricavata dai cloruri del liquame.
I coefficienti alfa ed eta, i cloruri e la quota dell'impianto non si impostano in questa finestra ma nella finestra di calcolo della portata d'aria, che si apre facendo clic sul valore dell'ossigeno richiesto nella finestra di progetto. I coefficienti alfa e beta di questa formula non sono quelli delle schede "Fattore di sicurezza" e "Dati per il BOD".)txt")},

        {"Dati per il BOD", "", testo(R"txt(
Negli impianti per la sola rimozione del substrato carbonioso la vasca di ossidazione è dimensionata sulla cinetica di rimozione del BOD: il volume è quello in cui la biomassa rimuove il carico di BOD alla velocità consentita dalla temperatura e dal BOD residuo.

Volume richiesto per la rimozione del BOD =24*Qmg*(BODin-BODout)*Kp/(1000*x*Vt)

Vt = beta*V20*alfa^(T-20)*BODout/(Ks+BODout)

Qmg = Portata media di liquame entrante (m³/h)
BODin, BODout = BOD5 in ingresso e disciolto in uscita (mg/l)
Kp = Coefficiente di punta per il BOD
x = Concentrazione di solidi sospesi in vasca di ossidazione (kg/m³)
Vt = Velocità di rimozione del BOD alla temperatura T (kg BOD/(kg SS*giorno))
alfa = Coefficiente di dipendenza dalla temperatura (scheda "Fattore di sicurezza")

beta = fattore correttivo legato alla variabilità del liquame =
V20 = velocità massima di rimozione del BOD a 20°C (1/giorno) =
Ks = costante di affinità per il BOD (mg/l) =

Se l'impianto comprende una fase di denitrificazione, il carico di BOD da rimuovere in ossidazione va ridotto di quattro volte l'azoto rimosso per denitrificazione, perché quel BOD viene consumato dai batteri denitrificanti come fonte di carbonio.)txt")},

        {"Produzione di fango da impianto per BOD", "", testo(R"txt(
Negli impianti per la sola rimozione del BOD il fango prodotto è la biomassa sintetizzata con la rimozione del BOD, meno quella che scompare per decadimento cellulare, corretta per la temperatura:

kg SS prodotti al giorno = (Yb*Qmg*24*((BODin-BODout)/1000)) - ( Kd*(alfa^(T-20))*X*Voss)

Il fango di supero si estrae dal ricircolo dei fanghi, alla concentrazione Xr, con la portata:

Portata di spurgo = kg SS prodotti al giorno/Xr

Qmg = Portata media di liquame entrante (m³/h)
BODin, BODout = BOD5 in ingresso e disciolto in uscita (mg/l)
X = Concentrazione di solidi sospesi in vasca di ossidazione (kg/m³)
Voss = Volume della vasca di ossidazione (m³)
Xr = Concentrazione di solidi sospesi nel ricircolo dei fanghi (kg/m³)
alfa = Coefficiente di dipendenza dalla temperatura (scheda "Fattore di sicurezza")
La portata di spurgo risulta in m³/d.

Yb = fattore di resa cellulare (kg di SS/kg di BOD rimosso) =
Kd = fattore di decadimento cellulare (1/d) =)txt")},
    };
    return pagine;
}

const std::string& formulaVolumeDenitrificazione() {
    static const std::string t = "Volume denitrificazione = Cdenit / (X * Vd,t)";
    return t;
}

const std::string& formulaVolumeNitrificazione() {
    static const std::string t = "Volume nitrificazione = Cnit / (f * X * Vn,t)";
    return t;
}

const std::string& introduzioneCostVis() {
    static const std::string t = testo(R"txt(
Il modello permette di tenere conto di un'attività denitrificante che si svolge contemporaneamente alla nitrificazione all'interno della vasca di nitrificazione, dovuta alla non uniforme ossigenazione all'interno del fiocco di fango. Questa denitrificazione simultanea è considerata una frazione costante dell'azoto in ingresso ed è trattata come l'azoto rimosso per sintesi batterica e bioflocculazione.
Tutte le costanti cinetiche dipendono dalla temperatura T del liquame, attraverso un fattore elevato a (T-20).
Si assume che tutto l'azoto in ingresso all'impianto sia in forma ridotta (TKN): i nitrati eventualmente presenti nel liquame in ingresso non sono considerati.)txt");
    return t;
}

const std::vector<PaginaAiuto>& aiutoCostVis() {
    static const std::vector<PaginaAiuto> pagine = {
        {"Determinazione del rapporto di ricircolo", "Bilancio di massa", testo(R"txt(
Il bilancio di massa dell'azoto sull'insieme di predenitrificazione e nitrificazione è:

TKN in ingresso con il liquame + nitrati in ingresso con il ricircolo = nitrati in uscita dalla nitrificazione + azoto rimosso per sintesi batterica e bioflocculazione + nitrati rimossi per denitrificazione simultanea + nitrati rimossi in predenitrificazione

TKNin*Qmg + NO3out*R*Qmg = NO3out*(R+1)*Qmg + K1*TKNin*Qmg + K2*TKNin*Qmg + NO3out*EtaD*R*Qmg (1)

Qmg = Portata media di liquame in ingresso (m³/d)
TKNin = TKN in ingresso (mg/l)
NO3out = Azoto nitrico in uscita dalla vasca di nitrificazione, pari a quello dell'effluente (mg/l)
R = Rapporto di ricircolo complessivo (portata ricircolata / Qmg)
EtaD = Rendimento di rimozione dei nitrati della vasca di predenitrificazione
K1 = Frazione del TKN in ingresso rimossa per denitrificazione simultanea
K2 = Frazione del TKN in ingresso rimossa per sintesi batterica e bioflocculazione

Dividendo la (1) per NO3out e ponendo K = K1 + K2 si ottiene:

(TKNin/NO3out)*Qmg + R*Qmg = (R+1)*Qmg + K*(TKNin/NO3out)*Qmg + EtaD*R*Qmg (2)

K = K1 + K2 =

In prima approssimazione si può ritenere che tutto l'azoto in ingresso che non esce come nitrato sia rimosso, cioè che il rendimento di rimozione dell'azoto dell'intero impianto sia EtaTot = (TKNin - NO3out)/TKNin:

NO3out/TKNin = 1 - EtaTot (3)

Sostituendo la (3) nella (2) si ottiene il rendimento richiesto alla predenitrificazione:

EtaD = ((1-K)/((1-EtaTot)*R))-(1/R) (4))txt")},

        {"Determinazione del rapporto di ricircolo", "Espressione per il calcolo del rapporto di ricircolo",
         testo(R"txt(
Il rendimento di rimozione dell'azoto dell'intero impianto è:

EtaTot = (TKNin - NO3out - TKNout)/TKNin (5)

dove TKNout è il TKN in uscita (mg/l), comprendente sia il TKN disciolto sia quello trasportato dai solidi sospesi dell'effluente.

Il rendimento della sola vasca di predenitrificazione è il rapporto tra i nitrati rimossi in essa e quelli che vi entrano con il ricircolo:

EtaD = (NO3out*R*Qmg - NO3outden*(R + 1)*Qmg)/(NO3out*R*Qmg) (6)

NO3outden = Azoto nitrico in uscita dalla vasca di predenitrificazione, cioè in ingresso alla nitrificazione (mg/l)

Uguagliando la (4) e la (6), con EtaTot dato dalla (5), si ricava il rapporto di ricircolo complessivo:

R = [(EtaTot - K)*NO3out/(1 - EtaTot) + NO3outden]/(NO3out - NO3outden) (7)

NO3outden e i fattori di sicurezza si impostano nella scheda Vismara della finestra di progetto; NO3outden deve essere minore di NO3out. Se EtaTot è minore di K, la rimozione richiesta è già ottenuta con la denitrificazione simultanea e la sintesi batterica, e il rapporto di ricircolo risulta piccolo o negativo.
La portata di ricircolo complessiva R*Qmg è ripartita tra miscela aerata, fanghi ed effluente nella finestra di gestione dei ricircoli, che si apre facendo clic sul suo valore nella finestra di progetto.)txt")},

        {"Volume di predenitrificazione", "", testo(R"txt(
Il bilancio di massa della vasca di predenitrificazione eguaglia i nitrati che vi vengono rimossi a quelli che la biomassa è in grado di denitrificare nel volume VD:

EtaD*NO3out*R*Qmg = vDmaxT*MLVSS*(NO3outden/(NO3outden + kden))*VD (8)

vDmaxT = vDmax20*fvD^(T-20) = Velocità massima di denitrificazione alla temperatura T (g NO3/(g SSV * d))
MLVSS = MLSS * frazione volatile dei solidi sospesi = Solidi sospesi volatili in vasca (g/m³); la frazione volatile si indica come numero (per esempio 0.7 se i solidi volatili sono il 70%)
NO3outden/(NO3outden + kden) = Riduzione della velocità per la bassa concentrazione di nitrati in vasca (cinetica di Monod)
T = Temperatura del liquame (°C)

vDmax20 = velocità massima di denitrificazione a 20°C (g NO3/(g SSV * d) =
fvD = fattore di dipendenza dalla temperatura =
kden = costante di affinità per il nitrato (mg/l) =

Ponendo nella (8) tD = VD/Qmg (tempo di detenzione in predenitrificazione, in giorni) si ricava:

tD = EtaD*NO3out*R/(vDmaxT*MLVSS*NO3outden/(NO3outden + kden)) (9)

e quindi il volume di predenitrificazione:

VD = tD*Qmg*FSd (10)

FSd = Fattore di sicurezza nei confronti di carichi tossici e di punte di carico)txt")},

        {"Volume di nitrificazione", "Impostare l'età del fango", testo(R"txt(
Si imposta l'età del fango della fase aerobica, pari all'inverso della velocità di nitrificazione nelle condizioni della vasca di nitrificazione:

ThetaN = 1/[vNmaxT * (TKNout/(kN + TKNout)) *  (OD/(kod + OD))] (11)

vNmaxT = vN20*fvn^(T-20) = Velocità massima di nitrificazione alla temperatura T (gTKN/(gSS*d))
TKNout = TKN disciolto in uscita (mg/l)
OD = Ossigeno disciolto in vasca di nitrificazione (mg/l)
T = Temperatura del liquame (°C)

vN20 = velocità massima di nitrificazione a 20°C (gTKN/(gSS*D)) =
fvn = fattore di dipendenza dalla temperatura =
kN = costante di affinità per il TKN (mg/l) =
kod = costante di affinità per l'ossigeno (mg/l) =

Per la definizione dell'età del fango (fango presente in vasca diviso per il fango prodotto ogni giorno), il tempo di detenzione in nitrificazione tN che corrisponde all'età ThetaN è:

tN = ThetaN*DSS/(MLSS*Qmg) (12)

DSS = Produzione di fango (g/d)
MLSS = Concentrazione di solidi sospesi in vasca (g/l)
Qmg = Portata media di liquame in ingresso (m³/d)
Nel calcolo MLSS va espresso in g/m³ (1 g/l = 1000 g/m³), coerentemente con le portate in m³/d e la produzione di fango in g/d.
Il margine di sicurezza sull'età del fango è introdotto con il fattore FSn della (16).)txt")},

        {"Volume di nitrificazione", "Ricavare la produzione di fango", testo(R"txt(
Per la produzione di fango si usa la relazione:

DSS/DBOD = YFt - (kd/(EtaB*Cf)) (13)

valida per carichi del fango compresi tra 0.06 e 0.25 kg BOD/(kg SS·d).

DSS = Produzione di fango (g/d)
DBOD = BOD rimosso (g/d) = BODin*EtaB*Qmg
Cf = Carico del fango (kg BOD/(kg SS·d))
YFt = YF20*fyf^(T-20) = Coefficiente di resa batterica alla temperatura T
kd = kd20*fkd^(T-20) = Costante di decadimento del fango alla temperatura T (1/d)

YF20 = Coefficiente di resa batterica a 20°C (gSS/gSS) =
fyf = fattore di dipendenza dalla temperatura =
kd20 = costante di decadimento del fango a 20°C (1/d) =
fkd fattore di dipendenza dalla temperatura =
EtaB = efficienza di rimozione del BOD dell'intero impianto (uguale ad 1 se tutto il BOD viene rimosso) =

I batteri nitrificanti, che costituiscono solo l'1-3% della massa secca, sono trascurati, e l'impianto è considerato come un unico reattore di volume VD + Vn, al quale si riferiscono il carico e la produzione di fango.)txt")},

        {"Volume di nitrificazione", "Equazione di dimensionamento", testo(R"txt(
Il carico del fango dell'intero impianto (predenitrificazione più nitrificazione) è:

Cf = BODin/(MLSS*(tN + tD)) (14)

Introducendo nella (12) la produzione di fango della (13), con Cf dato dalla (14) e DBOD = BODin*EtaB*Qmg, e risolvendo rispetto a tN si ottiene il tempo di detenzione in nitrificazione:

tN = [ThetaN * DBOD*(YFt*BODin*EtaB - kd*tD*MLSS)]/[(BODin*EtaB*Qmg + ThetaN*DBOD*kd)*MLSS] (15)

tD = Tempo di detenzione della vasca di predenitrificazione adottata, VD/Qmg con VD dato dalla (10) (d)

Il volume della vasca di nitrificazione è infine:

Vn = tN*Qmg*FSn (16)

FSn = Fattore di sicurezza fisso

Una vasca di predenitrificazione più grande (tD maggiore) riduce la produzione netta di fango e quindi il volume di nitrificazione. L'età del fango complessiva, riferita al volume totale VD + Vn, è ThetaN*FSn*(VD + Vn)/Vn.)txt")},
    };
    return pagine;
}

const std::string& notaMasotti() {
    static const std::string t =
        "Il metodo è tratto dal testo di Masotti \"Depurazione delle acque\" e dimensiona la vasca "
        "di ossidazione a partire da un carico del fango assegnato dal progettista.\n"
        "L'equazione utilizzata per calcolare il volume della vasca di ossidazione è la seguente:\n"
        "\n"
        "Volume ossidazione (m³) = Qmg*BODin / (Cf*X)\n"
        "\n"
        "Dove:\n"
        "Qmg = Portata media giornaliera di liquame entrante (m³/d)\n"
        "BODin = BOD5 nel liquame in ingresso (mg/l)\n"
        "Cf = Carico del fango scelto (kg BOD/(kgSS*d))\n"
        "X = Concentrazione di Solidi Sospesi Totali in vasca di ossidazione (kg/m³)\n"
        "\n"
        "Il Carico Volumetrico Cv è espresso (con la stessa simbologia su descritta) come:\n"
        "\n"
        "Cv(kg BOD/m³) = Qmg*BODin/Volume ossidazione\n"
        "\n"
        "La portata di ricircolo è calcolata analogamente al metodo descritto in Bonomo";
    return t;
}

}  // namespace depuris
