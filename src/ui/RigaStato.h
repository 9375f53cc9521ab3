#pragma once

// The status line under the results of a design window: its text wrapped
// over as many lines as the line has room for; a text longer than that ends
// its last line in "…" and shows whole under the pointer. The text is the
// label's, as the binder sets it.

#include <QLabel>
#include <QStringList>

namespace depuris::ui {

class RigaStato : public QLabel {
public:
    using QLabel::QLabel;

    // The lines as drawn, and whether they hold the whole text.
    QStringList righe(bool* intera = nullptr) const;

protected:
    void paintEvent(QPaintEvent* e) override;
    bool event(QEvent* e) override;
};

}  // namespace depuris::ui
