#pragma once

#include "outbound/core/arranque_b2v.h"
#include "outbound/core/edicion_relaciones.h"

#include <QDialog>

#include <functional>

class QLineEdit;
class QPushButton;
class QTableWidget;

// The add dialog of one code relation (Frm_AgregarRelacionConcepto, Frm_AgregarRelacionMoneda,
// Frm_AgregarRelacionPais): two boxes; F11 stores the relation and closes, Esc closes.
class Frm_AgregarRelacion : public QDialog
{
    Q_OBJECT
public:
    explicit Frm_AgregarRelacion(TipoRelacion tipo, QWidget *parent = nullptr);
    ~Frm_AgregarRelacion() override;

    // F11: stores the two boxes' texts as typed; closes when stored.
    void Guardar();

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    TipoRelacion m_tipo;
    QLineEdit *m_origen = nullptr;
    QLineEdit *m_destino = nullptr;
};

// The outbound settings window (F9): the 28 settings, saved with F11; the code relations and the CUIT
// filter, changed at once with their "I" and "D" buttons. Esc closes without saving.
class Frm_Config : public QDialog
{
    Q_OBJECT
public:
    explicit Frm_Config(const VersionPrograma &version, QWidget *parent = nullptr);
    ~Frm_Config() override;

    // The main window's prefix labels follow a save (import prefix, export prefix).
    std::function<void(const QString &prefijo, const QString &prefijoExpo)> alGuardarPrefijos;

    // The window's load: the settings in memory into the controls, then the grids.
    void Form_Load();
    // F11: the controls into the settings record and their stores, in the settings' order.
    void Guardar();

    void CargarGrillaRelacionConcepto();
    void CargarGrillaRelacionMoneda();
    void CargarGrillaRelacionPais();
    bool DeleteRelacionConcepto();
    bool DeleteRelacionMoneda();
    bool DeleteRelacionPais();
    void CargarListaFiltroCuits();
    // The "I" buttons of the relations (the add dialog, modal, then the grid again) and the CUIT
    // list's "I" and "D".
    void agregarRelacion(TipoRelacion tipo);
    void Cmd_InsCuitFiltro_Click();
    void Cmd_DelCuitFiltro_Click();

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    void construir(const VersionPrograma &version);
    QTableWidget *grilla(TipoRelacion tipo) const;
    void cargarGrilla(TipoRelacion tipo);
    bool borrarRelacion(TipoRelacion tipo);

    QTableWidget *MsFgRelacionConcepto = nullptr;
    QTableWidget *MsFgRelacionMoneda = nullptr;
    QTableWidget *MsFgRelacionPais = nullptr;
    QTableWidget *MsFgFiltroCUIT = nullptr;
    bool m_escPulsado = false;
};
