#pragma once

#include "outbound/core/log_diario.h"

#include <QWidget>

class QLabel;
class QTableWidget;
class QTextEdit;

// The debug window: the lines the program logs, on demand. It plugs itself into the log as its
// debug window for its whole life; Esc hides it and keeps its text.
class Frm_DEBUG : public QWidget, public VentanaDebug
{
    Q_OBJECT
public:
    explicit Frm_DEBUG(QWidget *parent = nullptr);
    ~Frm_DEBUG() override;

    bool visible() const override;
    QString texto() const override;
    void setTexto(const QString &texto) override;

protected:
    void keyPressEvent(QKeyEvent *evento) override;

private:
    QTextEdit *RTBDebug;
    QTableWidget *MSFGSDC;
    QLabel *Lbl_Menu;
};
