#pragma once

#include "components/dialogos.h"

#include <QPointer>
#include <QWidget>

class QFileDialog;

// The dialog seam on the desktop: message boxes, input boxes and file and folder choosers of Qt,
// modal over the program's main window. A box without a title carries the application's display name.
// Every box is at least as wide as its whole title needs; the file chooser shows its details with
// every column's text whole.
class DialogosQt : public Dialogos
{
public:
    explicit DialogosQt(QWidget *ventana = nullptr) : m_ventana(ventana) {}

    // The window the boxes are modal over (the main window once it exists).
    void setVentana(QWidget *ventana) { m_ventana = ventana; }

    Respuesta mensaje(const QString &texto, Icono icono = Icono::Ninguno, Botones botones = Botones::Aceptar,
                      const QString &titulo = {}) override;
    std::optional<QString> entrada(const QString &texto, const QString &titulo = {},
                                   const QString &predeterminado = {}) override;
    // `filtro` in Qt's form ("Archivos XML (*.xml);;Todos (*.*)") or as description and pattern pairs
    // joined by "|" ("Archivos XML|*.xml|Todos|*.*").
    QString elegirArchivo(const QString &titulo, const QString &carpeta, const QString &filtro,
                          bool guardar = false) override;
    QString elegirCarpeta(const QString &titulo, const QString &carpeta) override;
    // Paint and timers only: keys and clicks wait.
    void procesarEventos() override;
    // Everything pending, keys and clicks included.
    void procesarEventosConEntrada() override;
    // Everything pending, the keys and clicks swallowed.
    void descartarEntradaRetenida() override;

    // The "|" form of a filter in Qt's form; a filter without "|" is given back as it is.
    static QString filtroQt(const QString &filtro);

private:
    QWidget *padre() const;
    // Shows a file or folder chooser: the chosen path, empty when cancelled.
    static QString elegir(QFileDialog &caja);
    static QString titulo(const QString &titulo);

    QPointer<QWidget> m_ventana;
};

// Hands everything pending to the application, the operator's keys, clicks and other input among it
// swallowed.
void descartarEntradaPendiente();
