/*
 * Replaces what the desktop's clipboard holds with the text; needs a running QGuiApplication.
 */
#include "portapapeles.h"

#include <QClipboard>
#include <QGuiApplication>

void PortapapelesQt::ponerTexto(const QString &texto)
{
    QClipboard *portapapeles = QGuiApplication::clipboard();
    portapapeles->clear();
    portapapeles->setText(texto);
}
