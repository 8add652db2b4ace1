#pragma once

#include "outbound/core/lista_despachos.h"

#include <QDate>
#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

// "B2V_" + client profile code + "_" + the first and last day of the range as yyyy_MM_dd, joined by
// "-" (no extension).
QString NombreListado(const QString &cliente, const QDate &desde, const QDate &hasta);
// The folder that "Mis documentos" stands for: "Mis Documentos" under the user's profile when it
// exists, else the user's documents folder of the platform (which may still have to be made).
QString CarpetaMisDocumentos();
// The file the export writes: in CarpetaMisDocumentos() when the folder text is "Mis documentos" (in
// any case), else the folder and the name joined with one separator.
QString RutaArchivoExportado(const QString &carpeta, const QString &archivo);
// Whether the folder text stands for the user's documents folder.
bool EsMisDocumentos(const QString &carpeta);

// "Exportar listado.": writes the main window's list (list mode) or a report text handed in (report
// mode) as a tab-separated file, in a folder the operator may change. Shown modal.
class Frm_ExportarLista : public QDialog, public VentanaEstado
{
    Q_OBJECT
public:
    // List mode reads `grilla` (the main window's list) and names the file after the date range.
    Frm_ExportarLista(const GrillaDespachos *grilla, const QDate &desde, const QDate &hasta, QWidget *parent = nullptr);

    QString GenerarNombreListado() const;
    // Report mode: the text to write and the proposed file name; set before the window is shown.
    void setsDataToExport(const QString &texto) { m_datos = texto; }
    void setsNombreArchivoReporte(const QString &nombre) { m_nombreReporte = nombre; }

    // Fills the boxes (the window's load); showEvent runs it once.
    void Form_Load();
    void Cmd_Generar_Click();
    void Cmd_Cancelar_Click();

    // VentanaEstado
    QString nombre() const override { return objectName(); }
    void setEstado(const QString &texto) override;

protected:
    void showEvent(QShowEvent *evento) override;

private:
    const GrillaDespachos *m_grilla;
    QDate m_desde;
    QDate m_hasta;
    QString m_datos;
    QString m_nombreReporte;
    bool m_cargada = false;

    QLineEdit *txt_Archivo = nullptr;
    QLineEdit *txt_Carpeta = nullptr;
    QPushButton *Cmd_Generar = nullptr;
    QPushButton *Cmd_Cancelar = nullptr;
    QLabel *Lbl_Status = nullptr;
};
