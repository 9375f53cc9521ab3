#pragma once

// The area where a window's shapes and placed labels are drawn from the
// model's geometry in twips (15 to a logical pixel; Qt scales to the screen's
// pixels): filled rectangles and lines, bars with their outline, labels with
// their alignment. The pointer goes to the model: a press grabs what can be
// dragged, moves with the button held are drags over what lies below, over
// the window's own background or over nothing the window draws, and letting
// go ends the drag. A form names this class for the window's control of kind
// `disegno`, which says where the area lies.

#include <QWidget>

#include "ui/WidgetDisegnato.h"

namespace depuris::ui {

class DisegnoForme : public QWidget, public WidgetDisegnato {
public:
    explicit DisegnoForme(QWidget* genitore = nullptr);

    void lega(Stato& s, Finestra& f, Controllo& c) override;
    void stacca() override;
    void aggiorna(Controllo* c, Proprieta p) override;
    bool disegna(const Controllo& c) const override;

    // A point of the widget in twips of the window's client area, and back.
    QPointF inTwip(const QPointF& punto) const;
    QRectF inPixel(const Controllo& c) const;

protected:
    void paintEvent(QPaintEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;

private:
    void aggiornaPuntatore(const QPointF& punto);

    Finestra* finestra_ = nullptr;
    Controllo* area_ = nullptr;
};

}  // namespace depuris::ui
