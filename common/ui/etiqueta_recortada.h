#pragma once

#include <QLabel>

// A one-line label whose text never widens its window: a text longer than the label is shown cut
// with "..." and given whole in the label's tooltip. Its text() stays the whole text. While the
// label is hidden a new text is only kept: it is measured and cut when the label is shown or
// resized, so that a status written at every step of a long task costs nothing while nobody sees it.
class EtiquetaRecortada : public QLabel
{
    Q_OBJECT
    Q_PROPERTY(QString textoMostrado READ textoMostrado)
public:
    explicit EtiquetaRecortada(QWidget *padre = nullptr);

    void setText(const QString &texto);
    // What the label shows at its present width.
    QString textoMostrado() const;

protected:
    void paintEvent(QPaintEvent *evento) override;
    void resizeEvent(QResizeEvent *evento) override;
    void showEvent(QShowEvent *evento) override;

private:
    QRect areaTexto() const;
    void actualizarAyuda();
};
