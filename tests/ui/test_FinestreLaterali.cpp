// Every other window of the program on the desktop: shown with the form of
// its own or a generic one, bound to the model, closed with its close box.

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QTest>

#include "Banco.h"

namespace depuris::test {
namespace {

using enum IdFinestra;

TEST(FinestreLaterali, SiMostranoLeganoEChiudono) {
    Banco b(",");
    b.avviaConProgettoDefault();
    for (int i = 0; i < kNumeroFinestre; ++i) {
        const auto id = static_cast<IdFinestra>(i);
        if (id == frmProgND || id == frmProgBOD) continue;
        SCOPED_TRACE(nomeFinestra(id));
        Finestra& f = b.s().mostra(id);
        QWidget* w = b.modulo(id);
        ASSERT_NE(w, nullptr);
        EXPECT_TRUE(w->isVisible());
        EXPECT_EQ(w->windowTitle().toStdString(), f.didascalia());
        // Its fields show the model's text.
        for (const auto& c : f.controlli()) {
            auto* campo = w->findChild<QLineEdit*>(QString::fromStdString(c->nome()));
            if (c->tipo() == TipoControllo::testo && campo != nullptr) {
                EXPECT_EQ(campo->text().toStdString(), c->testo()) << c->nome();
            }
        }
        w->close();
        EXPECT_FALSE(b.s().visibile(id));
        EXPECT_TRUE(attendi([&] { return b.modulo(id) == nullptr; }));
    }
    EXPECT_TRUE(b.modulo(frmProgND)->isVisible());
    EXPECT_EQ(b.fine, 0);
}

}  // namespace
}  // namespace depuris::test
