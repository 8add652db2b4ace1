#include "common/ui/etiqueta_recortada.h"

#include <QFontMetrics>

#include <gtest/gtest.h>

namespace {

// At every width the text shown fits the label, whatever the rounding of its characters' widths,
// and the whole text is in the tooltip once it is cut.
TEST(EtiquetaRecortada, ElTextoMostradoCabeEnCadaAncho)
{
    const QString texto = QStringLiteral("Archivo generado: /tmp/vandrel-oficina-Xq12Ab/Corvane/Vandrel/XML/sub/carpeta "
                                         "honda/XYZ_AR_40013_IMPO_20261217093000.xml (Declaración 26001IC04012345A)");
    EtiquetaRecortada etiqueta;
    etiqueta.setText(texto);
    etiqueta.show();
    for (int ancho = 40; ancho <= 900; ++ancho) {
        etiqueta.resize(ancho, 20);
        const QString mostrado = etiqueta.textoMostrado();
        ASSERT_LE(etiqueta.fontMetrics().horizontalAdvance(mostrado), etiqueta.contentsRect().width())
            << "ancho " << ancho << ": " << mostrado.toStdString();
        if (mostrado != texto) {
            ASSERT_EQ(etiqueta.toolTip(), texto) << "ancho " << ancho;
        }
    }
    EXPECT_EQ(etiqueta.text(), texto);
}

} // namespace
