// Renders the program's logo, drawn once as SVG, into every picture the
// program uses: square icons of the given sides (transparent around the
// circle) and the report's picture (white, wider than high).
//   disegna_logo LOGO.svg [LATO USCITA.png]... [--relazione USCITA.png]

#include <QCoreApplication>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>
#include <cstdio>

namespace {

bool salva(const QImage& im, const QString& uscita) {
    if (im.save(uscita, "PNG")) return true;
    std::fprintf(stderr, "disegna_logo: impossibile scrivere %s\n", qPrintable(uscita));
    return false;
}

bool quadrato(QSvgRenderer& logo, int lato, const QString& uscita) {
    QImage im(lato, lato, QImage::Format_ARGB32_Premultiplied);
    im.fill(Qt::transparent);
    QPainter p(&im);
    p.setRenderHint(QPainter::Antialiasing);
    logo.render(&p, QRectF(0, 0, lato, lato));
    p.end();
    return salva(im, uscita);
}

// The logo as the report prints it (98.35 x 78.8 pt): 400 x 320 pixels, about
// 290 dpi, the circle centred on white.
bool relazione(QSvgRenderer& logo, const QString& uscita) {
    QImage im(400, 320, QImage::Format_RGB32);
    im.fill(Qt::white);
    im.setDotsPerMeterX(11417);
    im.setDotsPerMeterY(11417);
    QPainter p(&im);
    p.setRenderHint(QPainter::Antialiasing);
    logo.render(&p, QRectF(40, 0, 320, 320));
    p.end();
    return salva(im.convertToFormat(QImage::Format_RGB888), uscita);
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList a = app.arguments();
    if (a.size() < 2 || a.size() % 2 != 0) {
        std::fprintf(stderr, "uso: disegna_logo LOGO.svg [LATO USCITA.png]... [--relazione USCITA.png]\n");
        return 2;
    }
    QSvgRenderer logo(a[1]);
    if (!logo.isValid()) {
        std::fprintf(stderr, "disegna_logo: %s non si legge come SVG\n", qPrintable(a[1]));
        return 1;
    }
    for (qsizetype i = 2; i < a.size(); i += 2) {
        bool numero = false;
        const int lato = a[i].toInt(&numero);
        const bool fatto = a[i] == QLatin1String("--relazione") ? relazione(logo, a[i + 1])
                           : numero && lato > 0                 ? quadrato(logo, lato, a[i + 1])
                                                                : false;
        if (!fatto) return 1;
    }
    return 0;
}
