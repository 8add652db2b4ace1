/*
 * Shows the document-data window and starts the reading that goes with it. A press of the main
 * window's button creates the window, shows it and then runs Form_Load through the one-at-a-time
 * guard. Key events arrive both through the filter on the controls and through the window's own
 * handlers, and both paths feed the same m_teclas record.
 */
#include "frm_datos_xml.h"

#include "common/ui/medidas.h"
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

FrmDatosXml::FrmDatosXml(EstadoVandrel &estado, CorridaLectura &corrida, QWidget *parent)
    : QWidget(parent, Qt::Window)
    , m_estado(estado)
    , m_corrida(corrida)
{
    setObjectName(QStringLiteral("frmDatosXml"));
    setWindowTitle(QStringLiteral("Datos"));
    // Closing deletes the window, which empties the QPointer in VerDatosArchivo, so the next press
    // builds a new one.
    setAttribute(Qt::WA_DeleteOnClose);

    auto *rejilla = new QGridLayout(this);
    // Caption i goes to grid row i - 1, so the nine pairs fill rows 0 to 8 and the button takes
    // row 9.
    for (int i = 1; i <= 9; ++i) {
        auto *etiqueta = new QLabel(i == 1 ? QStringLiteral("Nombre1") : QStringLiteral("Nombre2"), this);
        etiqueta->setObjectName(QStringLiteral("Label%1").arg(i));
        auto *texto = new QLineEdit(QStringLiteral("Text1"), this);
        texto->setObjectName(QStringLiteral("Text%1").arg(i));
        texto->installEventFilter(this);
        rejilla->addWidget(etiqueta, i - 1, 0);
        rejilla->addWidget(texto, i - 1, 1);
        etiquetas.append(etiqueta);
        textos.append(texto);
    }
    cmdSalir = new QPushButton(QStringLiteral("Salir"), this);
    cmdSalir->setObjectName(QStringLiteral("cmdSalir"));
    cmdSalir->installEventFilter(this);
    rejilla->addWidget(cmdSalir, 9, 1, Qt::AlignRight);
    connect(cmdSalir, &QPushButton::clicked, this, &QWidget::close);
    AnchoParaTitulo(this);
}

ResultadoDatosXml FrmDatosXml::Form_Load()
{
    return LeerDatosXml(m_estado, m_corrida);
}

bool FrmDatosXml::eventFilter(QObject *objeto, QEvent *evento)
{
    // Noted before the Esc test, because presses must be recorded for a later release to be
    // matched.
    const bool soltadaTrasPulsarla = m_teclas.anotar(objeto, evento);
    if (evento->type() == QEvent::KeyRelease && static_cast<QKeyEvent *>(evento)->key() == Qt::Key_Escape) {
        if (soltadaTrasPulsarla)
            close();
        // An Esc release is consumed even when it closes nothing, so the control never gets it.
        return true;
    }
    return QWidget::eventFilter(objeto, evento);
}

void FrmDatosXml::keyPressEvent(QKeyEvent *evento)
{
    m_teclas.anotar(this, evento);
    QWidget::keyPressEvent(evento);
}

void FrmDatosXml::keyReleaseEvent(QKeyEvent *evento)
{
    const bool soltadaTrasPulsarla = m_teclas.anotar(this, evento);
    if (evento->key() == Qt::Key_Escape) {
        if (soltadaTrasPulsarla)
            close();
        return;
    }
    QWidget::keyReleaseEvent(evento);
}

void VerDatosArchivo::cmdVerDatos_Click(QWidget *principal)
{
    if (m_ventana) {
        m_ventana->raise();
        m_ventana->activateWindow();
        return;
    }
    auto *ventana = new FrmDatosXml(m_estado, m_corrida, principal);
    // Stored before the reading starts, so a press during it finds this window.
    m_ventana = ventana;
    ventana->show();
    m_lecturas.correr([ventana] { ventana->Form_Load(); });
}

// m_corrida is built from m_lista and m_descargas, and m_verDatos from m_corrida, so the members
// must stay declared in that order.
LecturaDatosArchivo::LecturaDatosArchivo(EstadoVandrel &estado, DialogoRelacion &dialogo, SeleccionFacturas &facturas,
                                         VentanaPrincipalVandrel *ventana)
    : m_descargas(estado)
    , m_corrida(ContextoLectura{estado, dialogo, m_lista, m_descargas, facturas}, ventana)
    , m_verDatos(estado, m_corrida)
{
}
