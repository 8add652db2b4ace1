/*
 * Checks the language of Qt's standard button texts while a TraduccionesQt object lives, and the
 * folder its catalogue came from. Translations apply to the whole application, so the object's
 * lifetime is the switch: buttons created while it exists read in Spanish, and those created after
 * its destruction in English.
 */
#include "common/ui/traducciones_qt.h"
#include "tests/support/impresion_qt.h"

#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QLibraryInfo>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// The texts of a message box's standard buttons as the operator reads them (without the shortcut mark).
QStringList textosBotones()
{
    // A new box on each call, so the texts reflect the translations installed at that moment. The
    // order of the loop must match kEspanol and kIngles.
    QMessageBox caja;
    QStringList textos;
    for (QMessageBox::StandardButton b : {QMessageBox::Yes, QMessageBox::No, QMessageBox::Ok, QMessageBox::Cancel})
        textos.append(caja.addButton(b)->text().remove(QLatin1Char('&')));
    return textos;
}

const QStringList kEspanol{QStringLiteral("Sí"), QStringLiteral("No"), QStringLiteral("Aceptar"), QStringLiteral("Cancelar")};
const QStringList kIngles{QStringLiteral("Yes"), QStringLiteral("No"), QStringLiteral("OK"), QStringLiteral("Cancel")};

TEST(TraduccionesQt, LosBotonesEstandarHablanEspanolMientrasEstanInstaladas)
{
    {
        TraduccionesQt traducciones;
        EXPECT_EQ(traducciones.carpeta(), QLibraryInfo::path(QLibraryInfo::TranslationsPath));
        EXPECT_EQ(textosBotones(), kEspanol);
        QDialogButtonBox caja(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
        EXPECT_EQ(caja.button(QDialogButtonBox::Cancel)->text().remove(QLatin1Char('&')), QStringLiteral("Cancelar"));
    }
    // The inner block has destroyed traducciones by now, so its destructor must have removed the
    // translations.
    EXPECT_EQ(textosBotones(), kIngles);
}

TEST(TraduccionesQt, ElCatalogoJuntoAlProgramaVaPrimero)
{
    QTemporaryDir junto;
    ASSERT_TRUE(QFile::copy(QDir(QLibraryInfo::path(QLibraryInfo::TranslationsPath)).filePath(QStringLiteral("qtbase_es.qm")),
                            QDir(junto.path()).filePath(QStringLiteral("qtbase_es.qm"))));
    TraduccionesQt traducciones({junto.path(), QLibraryInfo::path(QLibraryInfo::TranslationsPath)});
    // Both folders hold the same catalogue, so the button texts can't tell which was used; only
    // carpeta() shows that the first in the list won.
    EXPECT_EQ(traducciones.carpeta(), junto.path());
    EXPECT_EQ(textosBotones(), kEspanol);
}

TEST(TraduccionesQt, SinCatalogoQuedanLosTextosDeQt)
{
    QTemporaryDir vacia;
    TraduccionesQt traducciones({vacia.path(), QString()});
    // With no catalogue found, an empty carpeta() is the only sign of it, and the buttons keep
    // Qt's built-in English.
    EXPECT_TRUE(traducciones.carpeta().isEmpty());
    EXPECT_EQ(textosBotones(), kIngles);
}

} // namespace
