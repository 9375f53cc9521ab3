#include "ui/RigaStato.h"

#include <QHelpEvent>
#include <QPainter>
#include <QTextLayout>
#include <QToolTip>
#include <algorithm>

namespace depuris::ui {

QStringList RigaStato::righe(bool* intera) const {
    const QString t = text();
    const QRect area = contentsRect();
    const QFontMetrics metrica(font());
    const int massime = std::max(1, area.height() / metrica.lineSpacing());
    QStringList out;
    bool tutta = true;
    QTextLayout impaginazione(t, font());
    impaginazione.beginLayout();
    for (QTextLine riga = impaginazione.createLine(); riga.isValid(); riga = impaginazione.createLine()) {
        riga.setLineWidth(area.width());
        const int fine = riga.textStart() + riga.textLength();
        if (static_cast<int>(out.size()) + 1 == massime && fine < t.size()) {
            // The last line there is room for takes the rest, cut short.
            out << metrica.elidedText(t.mid(riga.textStart()).simplified(), Qt::ElideRight, area.width());
            tutta = false;
            break;
        }
        out << t.mid(riga.textStart(), riga.textLength()).trimmed();
    }
    impaginazione.endLayout();
    if (intera != nullptr) *intera = tutta;
    return out;
}

void RigaStato::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setFont(font());
    p.setPen(palette().color(foregroundRole()));
    const QRect area = contentsRect();
    const QFontMetrics metrica(font());
    int y = area.top() + metrica.ascent();
    for (const QString& riga : righe()) {
        p.drawText(QPoint(area.left(), y), riga);
        y += metrica.lineSpacing();
    }
}

bool RigaStato::event(QEvent* e) {
    if (e->type() != QEvent::ToolTip) return QLabel::event(e);
    bool intera = true;
    righe(&intera);
    if (intera)
        QToolTip::hideText();
    else
        QToolTip::showText(static_cast<QHelpEvent*>(e)->globalPos(), text(), this);
    return true;
}

}  // namespace depuris::ui
