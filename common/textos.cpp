/*
 * Walks an index inwards from each end over the spaces and copies what lies between; a text of
 * blanks alone gives an empty one.
 */
#include "textos.h"

QString sinBlancos(const QString &texto)
{
    qsizetype desde = 0;
    qsizetype hasta = texto.size();
    while (desde < hasta && texto.at(desde) == QLatin1Char(' '))
        ++desde;
    while (hasta > desde && texto.at(hasta - 1) == QLatin1Char(' '))
        --hasta;
    return texto.mid(desde, hasta - desde);
}
