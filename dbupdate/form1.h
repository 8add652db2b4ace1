#pragma once

#include "remozar.h"

#include <QWidget>

#include <memory>

class QLabel;
class QListWidget;
class QPushButton;
class Portapapeles;

// The updater's one window. Its load prepares the run (database, pending scripts, target version);
// "Actualizar" runs it and the program ends either way.
class Form1 : public QWidget, private ProgresoRemozar
{
public:
    // `carpeta`: the program's folder, where the scripts are; `lineaComandos`: the whole command line.
    Form1(const QString &carpeta, const QString &lineaComandos, Portapapeles &portapapeles,
          const QString &direccionVersion = direccionVersionRemozar(),
          const QString &carpetaFallos = CarpetaFallosRemozar(), QWidget *parent = nullptr);
    ~Form1() override;

    void Form_Load();
    void cmd_Actualizar_Click();

    const EstadoRemozar &estado() const { return m_estado; }

protected:
    // The run rolls back or commits as a whole and then ends the program: it is not left half-way.
    void closeEvent(QCloseEvent *evento) override;

private:
    void script(int fila, const QString &nombre) override;
    void lote(const QString &sentencia) override;

    QLabel *Label1;
    QLabel *Label2;
    QListWidget *List1;
    QListWidget *File1;
    QPushButton *cmd_Actualizar;

    Portapapeles &m_portapapeles;
    QString m_carpeta;
    QString m_lineaComandos;
    QString m_direccionVersion;
    QString m_carpetaFallos;
    std::unique_ptr<DataGateway> m_gateway;
    EstadoRemozar m_estado;
    bool m_enCurso = false;
};
