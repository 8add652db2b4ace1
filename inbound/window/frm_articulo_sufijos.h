#pragma once

#include "inbound/wizard/constructor_sufijos.h"

#include <QDialog>

class ClCntrl;
class QGroupBox;
class QListWidget;

// The option window of a value-suffix group (FrmCargaSufijos, "Carga de Sufijos"): the group's
// options in LstOpcion; Enter or a double click takes the current line and closes.
class FrmCargaSufijos : public QDialog
{
    Q_OBJECT
public:
    explicit FrmCargaSufijos(QWidget *parent = nullptr);

    // The line chosen (sOpcionSufijo); empty until the operator chooses.
    QString sOpcionSufijo;

    QGroupBox *FrmList;
    QListWidget *LstOpcion;

protected:
    bool event(QEvent *evento) override;
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    void elegir();
    ClCntrl *m_control;
};

// The builder's option windows as the program shows them: one FrmCargaSufijos per group, modal.
class OpcionesSufijoQt : public OpcionesSufijo
{
public:
    explicit OpcionesSufijoQt(QWidget *padre = nullptr) : m_padre(padre) {}
    QString elegir(const QStringList &lineas, const QString &predeterminado) override;

private:
    QWidget *m_padre;
};
