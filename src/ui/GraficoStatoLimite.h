#pragma once

// The state-point diagram of the secondary clarifier (Qt Charts): the
// solids flux curve of the sludge's settling, and per method the overflow
// line, the underflow line and the state point at the peak flow. It draws
// what the window's model holds (DatiSedimentatore) and is told of new
// results through its control; it computes nothing but the curve's points.

#include "ui/WidgetDisegnato.h"

class QVBoxLayout;

namespace depuris::ui {

class GraficoStatoLimite : public GraficiDaModello {
public:
    explicit GraficoStatoLimite(QWidget* genitore = nullptr);

private:
    void ricostruisci() override;

    QVBoxLayout* colonna_;
};

}  // namespace depuris::ui
