#pragma once

// The controls that the drivers, the methods and the checks reach at every
// recalculation, resolved once when their window is built: a name the window
// lacks fails as the window is created, a misspelled member fails to build.
// Reached as s.campi<CampiProgND>(), which creates the window on first use
// as s.finestra() does.

#include <vector>

#include "core/Variabili.h"

namespace depuris {

// A member named like its control.
#define DEPURIS_CAMPO(nome) Controllo& nome = f[#nome]

// The result fields of a design window: its locked, right-aligned text
// fields, in the window's order.
std::vector<Controllo*> controlliRisultato(Finestra& f);

// Every window with resolved controls starts from its window.
struct CampiDi : Campi {
    explicit CampiDi(Finestra& finestra) : f(finestra) {}
    Finestra& f;
};

struct CampiProgND : CampiDi {
    static constexpr IdFinestra kFinestra = IdFinestra::frmProgND;
    using CampiDi::CampiDi;
    // Inputs, with the load field of each concentration.
    DEPURIS_CAMPO(Text1);
    DEPURIS_CAMPO(Text3);
    DEPURIS_CAMPO(Text8);
    DEPURIS_CAMPO(Text2);
    DEPURIS_CAMPO(Text12);
    DEPURIS_CAMPO(Text4);
    DEPURIS_CAMPO(Text14);
    DEPURIS_CAMPO(Text6);
    DEPURIS_CAMPO(Text13);
    DEPURIS_CAMPO(Text30);
    DEPURIS_CAMPO(Text31);
    DEPURIS_CAMPO(Text7);
    DEPURIS_CAMPO(Text16);
    DEPURIS_CAMPO(Text11);
    DEPURIS_CAMPO(Text17);
    DEPURIS_CAMPO(Text15);
    DEPURIS_CAMPO(Text18);
    DEPURIS_CAMPO(Text21);
    DEPURIS_CAMPO(Text20);
    DEPURIS_CAMPO(SSetext);
    DEPURIS_CAMPO(Text33);
    DEPURIS_CAMPO(Text9);
    DEPURIS_CAMPO(Text10);
    DEPURIS_CAMPO(FSdVis);
    DEPURIS_CAMPO(FSnVis);
    DEPURIS_CAMPO(SSVVis);
    DEPURIS_CAMPO(NO3outdenVis);
    DEPURIS_CAMPO(Text23);
    DEPURIS_CAMPO(Text32);
    // Results of the two tabs and the warnings.
    DEPURIS_CAMPO(Text24);
    DEPURIS_CAMPO(Text25);
    DEPURIS_CAMPO(Text26);
    DEPURIS_CAMPO(Text29);
    DEPURIS_CAMPO(Text27);
    DEPURIS_CAMPO(Text28);
    DEPURIS_CAMPO(Text19);
    DEPURIS_CAMPO(Text5);
    DEPURIS_CAMPO(VdVis);
    DEPURIS_CAMPO(VnVis);
    DEPURIS_CAMPO(thetaNVis);
    DEPURIS_CAMPO(ThetaTotVis);
    DEPURIS_CAMPO(EtaTotNVis);
    DEPURIS_CAMPO(EtaTotDenVis);
    DEPURIS_CAMPO(QrTotVis);
    DEPURIS_CAMPO(avvisi);
    // Discharge-limit menu entries, marked when the targets match a preset.
    DEPURIS_CAMPO(urbs);
    DEPURIS_CAMPO(supf);
    DEPURIS_CAMPO(fogn);
    std::vector<Controllo*> risultati = controlliRisultato(f);
};

struct CampiProgBOD : CampiDi {
    static constexpr IdFinestra kFinestra = IdFinestra::frmProgBOD;
    using CampiDi::CampiDi;
    DEPURIS_CAMPO(Text1);
    DEPURIS_CAMPO(Text3);
    DEPURIS_CAMPO(Text8);
    DEPURIS_CAMPO(Text9);
    DEPURIS_CAMPO(XrBOD);
    DEPURIS_CAMPO(Text2);
    DEPURIS_CAMPO(Text12);
    DEPURIS_CAMPO(Text7);
    DEPURIS_CAMPO(Text16);
    DEPURIS_CAMPO(SSeText);
    DEPURIS_CAMPO(Text6);
    DEPURIS_CAMPO(Text4);
    DEPURIS_CAMPO(Text5);
    DEPURIS_CAMPO(PuntaBODB);
    DEPURIS_CAMPO(CfMas);
    // Bonomo results.
    DEPURIS_CAMPO(VossB);
    DEPURIS_CAMPO(TempoBonBOD);
    DEPURIS_CAMPO(CfBODB);
    DEPURIS_CAMPO(CsBODB);
    DEPURIS_CAMPO(fangBODB);
    DEPURIS_CAMPO(QfangBODB);
    DEPURIS_CAMPO(ThetaBODB);
    DEPURIS_CAMPO(QrBODB);
    DEPURIS_CAMPO(O2BODB);
    // Masotti results.
    DEPURIS_CAMPO(VossMas);
    DEPURIS_CAMPO(tMas);
    DEPURIS_CAMPO(FvMas);
    DEPURIS_CAMPO(Text11);
    DEPURIS_CAMPO(Text10);
    DEPURIS_CAMPO(Text13);
    DEPURIS_CAMPO(QrMas);
    DEPURIS_CAMPO(avvisi);
    DEPURIS_CAMPO(urbs);
    DEPURIS_CAMPO(supf);
    DEPURIS_CAMPO(fogn);
    std::vector<Controllo*> risultati = controlliRisultato(f);
};

struct CampiCostB : CampiDi {
    static constexpr IdFinestra kFinestra = IdFinestra::frmCostB;
    using CampiDi::CampiDi;
    DEPURIS_CAMPO(Text1);
    DEPURIS_CAMPO(Text2);
    DEPURIS_CAMPO(Text3);
    DEPURIS_CAMPO(Text4);
    DEPURIS_CAMPO(Text6);
    DEPURIS_CAMPO(Text7);
    DEPURIS_CAMPO(Text8);
    DEPURIS_CAMPO(Text11);
    DEPURIS_CAMPO(Text12);
    DEPURIS_CAMPO(Text13);
    DEPURIS_CAMPO(Text14);
    DEPURIS_CAMPO(Text15);
    DEPURIS_CAMPO(Text16);
    DEPURIS_CAMPO(Text17);
    DEPURIS_CAMPO(Text18);
    DEPURIS_CAMPO(Text19);
    DEPURIS_CAMPO(Text20);
    DEPURIS_CAMPO(Text21);
    DEPURIS_CAMPO(Text22);
    DEPURIS_CAMPO(Text23);
    DEPURIS_CAMPO(Text30);
    DEPURIS_CAMPO(Text60);
    DEPURIS_CAMPO(Text61);
    DEPURIS_CAMPO(Text62);
    DEPURIS_CAMPO(YbBOD);
    DEPURIS_CAMPO(KdBODTesto);
};

struct CampiCostVis : CampiDi {
    static constexpr IdFinestra kFinestra = IdFinestra::frmCostVis;
    using CampiDi::CampiDi;
    DEPURIS_CAMPO(KVis);
    DEPURIS_CAMPO(YFVis);
    DEPURIS_CAMPO(FIyVis);
    DEPURIS_CAMPO(KdVis);
    DEPURIS_CAMPO(FIkdVis);
    DEPURIS_CAMPO(etabodVis);
    DEPURIS_CAMPO(MinMaxVis);
    DEPURIS_CAMPO(FInVis);
    DEPURIS_CAMPO(KNVis);
    DEPURIS_CAMPO(KodVis);
    DEPURIS_CAMPO(VdMAXVis);
    DEPURIS_CAMPO(FIdVis);
    DEPURIS_CAMPO(KdenVis);
};

// The two recirculation windows of the nitrification-denitrification scheme
// share one design: the upper panel (BOD control) and the lower one.
struct CampiRicircoloND : CampiDi {
    using CampiDi::CampiDi;
    DEPURIS_CAMPO(Text1);
    DEPURIS_CAMPO(Text2);
    DEPURIS_CAMPO(Text3);
    DEPURIS_CAMPO(Text4);
    DEPURIS_CAMPO(Text5);
    DEPURIS_CAMPO(Text6);
    DEPURIS_CAMPO(Text7);
    DEPURIS_CAMPO(Text8);
    DEPURIS_CAMPO(Text9);
    DEPURIS_CAMPO(Text10);
    DEPURIS_CAMPO(Text11);
    DEPURIS_CAMPO(Text12);
    DEPURIS_CAMPO(Text13);
    DEPURIS_CAMPO(Text14);
    DEPURIS_CAMPO(Option1);
    DEPURIS_CAMPO(Option2);
    DEPURIS_CAMPO(Option3);
    DEPURIS_CAMPO(Option4);
    DEPURIS_CAMPO(avvisi);
};
struct CampiGestRicB : CampiRicircoloND {
    static constexpr IdFinestra kFinestra = IdFinestra::frmGestRicB;
    using CampiRicircoloND::CampiRicircoloND;
};
struct CampiGestRicV : CampiRicircoloND {
    static constexpr IdFinestra kFinestra = IdFinestra::frmGestRicV;
    using CampiRicircoloND::CampiRicircoloND;
};

struct CampiGestRicBODB : CampiDi {
    static constexpr IdFinestra kFinestra = IdFinestra::frmGestRicBODB;
    using CampiDi::CampiDi;
    DEPURIS_CAMPO(Text1);
    DEPURIS_CAMPO(Text2);
    DEPURIS_CAMPO(Text3);
    DEPURIS_CAMPO(Text4);
    DEPURIS_CAMPO(Text7);
    DEPURIS_CAMPO(Text11);
    DEPURIS_CAMPO(difattobodb);
    DEPURIS_CAMPO(avvisi);
};

#undef DEPURIS_CAMPO

// The resolved controls of a window just built, for the windows that have them.
void risolviCampi(Finestra& f);

// A recirculation window of the nitrification-denitrification scheme.
inline CampiRicircoloND& campiRicircolo(Finestra& f) { return static_cast<CampiRicircoloND&>(*f.campi()); }
inline CampiRicircoloND& campiRicircolo(Stato& s, IdFinestra id) { return campiRicircolo(s.finestra(id)); }

}  // namespace depuris
