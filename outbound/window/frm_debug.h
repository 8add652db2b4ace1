#pragma once

#include "outbound/core/log_diario.h"

#include <QWidget>

class QLabel;
class QTableWidget;
class QTextEdit;

// The debug window: the lines the program logs, on demand. It plugs itself into the log as its
// debug window for its whole life; Esc hides it and keeps its text. Lines reach the text box when the
// window is shown, or in a batch when the shown window next handles its events; a hidden window
// only remembers its last line, so logging costs next to nothing while nobody looks.
class Frm_DEBUG : public QWidget, public VentanaDebug
{
    Q_OBJECT
public:
    explicit Frm_DEBUG(QWidget *parent = nullptr);
    ~Frm_DEBUG() override;

    bool visible() const override;
    QString texto() const override;
    void setTexto(const QString &texto) override;
    void agregarLinea(const QString &linea, bool limpiar) override;

protected:
    void keyPressEvent(QKeyEvent *evento) override;
    void showEvent(QShowEvent *evento) override;

private:
    // Puts the lines held back into the text box.
    void volcar() const;

    // Lines not yet in the text box; with m_reemplazar they replace its text, otherwise they follow it.
    mutable QString m_pendiente;
    mutable bool m_reemplazar = false;
    mutable bool m_volcadoProgramado = false;

    QTextEdit *RTBDebug;
    QTableWidget *MSFGSDC;
    QLabel *Lbl_Menu;
};
