#pragma once

// The charts of a simulated week (Qt Charts): one per effluent quantity, a
// line per method over the hours and the design's target as a dashed line,
// two by two. It draws what the window's model holds (DatiVerifica) and is
// told of a new week through its control; it computes nothing.

#include "ui/WidgetDisegnato.h"

class QGridLayout;

namespace depuris::ui {

class GraficiSettimana : public GraficiDaModello {
public:
    explicit GraficiSettimana(QWidget* genitore = nullptr);

private:
    void ricostruisci() override;

    QGridLayout* griglia_;
};

}  // namespace depuris::ui
