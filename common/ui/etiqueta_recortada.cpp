#include "etiqueta_recortada.h"

#include <QPainter>
#include <QStyle>

EtiquetaRecortada::EtiquetaRecortada(QWidget *padre) : QLabel(padre)
{
    // The layout gives the label the room there is; its text asks for none.
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
}

void EtiquetaRecortada::setText(const QString &texto)
{
    QLabel::setText(texto);
    if (isVisible())
        actualizarAyuda();
}

QRect EtiquetaRecortada::areaTexto() const
{
    QRect r = contentsRect().adjusted(margin(), margin(), -margin(), -margin());
    // A framed label keeps its text half an "x" from the frame, as QLabel does.
    int sangria = indent();
    if (sangria < 0 && frameWidth() > 0)
        sangria = fontMetrics().horizontalAdvance(QLatin1Char('x')) / 2;
    if (sangria > 0)
        r.setLeft(r.left() + sangria);
    return r;
}

QString EtiquetaRecortada::textoMostrado() const
{
    const QFontMetrics fm = fontMetrics();
    const int ancho = areaTexto().width();
    // The cut measures the characters in fractions of a pixel, the text drawn in whole pixels, so
    // a cut text may come out a pixel wider than the room: it is cut again a little narrower.
    QString mostrado = fm.elidedText(text(), Qt::ElideRight, ancho);
    for (int menos = 1; menos <= 8 && fm.horizontalAdvance(mostrado) > ancho; ++menos)
        mostrado = fm.elidedText(text(), Qt::ElideRight, ancho - menos);
    return mostrado;
}

void EtiquetaRecortada::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    drawFrame(&p);
    style()->drawItemText(&p, areaTexto(), QStyle::visualAlignment(layoutDirection(), alignment()), palette(), isEnabled(),
                          textoMostrado(), foregroundRole());
}

void EtiquetaRecortada::resizeEvent(QResizeEvent *evento)
{
    QLabel::resizeEvent(evento);
    if (isVisible())
        actualizarAyuda();
}

void EtiquetaRecortada::showEvent(QShowEvent *evento)
{
    QLabel::showEvent(evento);
    actualizarAyuda();
}

void EtiquetaRecortada::actualizarAyuda()
{
    setToolTip(textoMostrado() == text() ? QString() : text());
}
