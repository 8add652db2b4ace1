#include "asistente_main.h"

#include "frm_config.h"
#include "frm_main.h"
#include "frm_resultados.h"

#include "inbound/core/estado_vandrel.h"
#include "inbound/core/lista_internos.h"
#include "inbound/core/marcas_interno.h"

#include <QApplication>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QProgressBar>
#include <QPushButton>
#include <QStackedWidget>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace {

QPushButton *boton(const char *nombre, const QString &texto, QWidget *padre)
{
    auto *b = new QPushButton(texto, padre);
    b->setObjectName(QString::fromLatin1(nombre));
    return b;
}

QLabel *etiqueta(const char *nombre, const QString &texto, QWidget *padre)
{
    auto *l = new QLabel(texto, padre);
    l->setObjectName(QString::fromLatin1(nombre));
    return l;
}

} // namespace

AsistenteMain::AsistenteMain(FrmMain &ventana, EstadoVandrel &estado, DialogoRelacion &relaciones)
    : QObject(&ventana)
    , asistente(estado, *this, m_pasos)
    , m_ventana(ventana)
    , m_estado(estado)
    , m_pasos(*this, relaciones, [&ventana] { return ventana.Cmb_SubRegList->currentText(); })
{
    // Header: the title, the step and the messages of the cleansing and the transfer.
    auto *cabecera = new QWidget(&ventana);
    auto *titulo = etiqueta("Label1", QStringLiteral("PROCESO VANDREL V2B"), cabecera);
    QFont grande = titulo->font();
    grande.setBold(true);
    grande.setPointSizeF(grande.pointSizeF() * 1.4);
    titulo->setFont(grande);
    lbPasoNro = etiqueta("lbPasoNro", QStringLiteral("Paso 1"), cabecera);
    lbPasoNro->setFont(grande);
    lbPasoDesc = etiqueta("lbPasoDesc", QStringLiteral("Seleccione el interno a procesar"), cabecera);
    Main_lbMensaje = etiqueta("Main_lbMensaje", QString(), cabecera);
    auto *capasCabecera = new QGridLayout(cabecera);
    capasCabecera->setContentsMargins(0, 0, 0, 0);
    capasCabecera->addWidget(titulo, 0, 0);
    capasCabecera->addWidget(lbPasoNro, 0, 1, Qt::AlignRight);
    capasCabecera->addWidget(Main_lbMensaje, 1, 0);
    capasCabecera->addWidget(lbPasoDesc, 1, 1, Qt::AlignRight);

    // The button row.
    auto *fila = new QWidget(&ventana);
    cmdConfig = boton("cmdConfig", QStringLiteral("Configuración"), fila);
    Command4 = boton("Command4", QStringLiteral("Salir"), fila);
    cmdSiguiente = boton("cmdSiguiente", QStringLiteral("Siguiente >"), fila);
    Main_PrB = new QProgressBar(fila);
    Main_PrB->setObjectName(QStringLiteral("Main_PrB"));
    Main_PrB->setVisible(false);
    auto *capasFila = new QHBoxLayout(fila);
    capasFila->setContentsMargins(0, 0, 0, 0);
    capasFila->addWidget(cmdConfig);
    capasFila->addWidget(Main_PrB, 1);
    capasFila->addStretch();
    capasFila->addWidget(Command4);
    capasFila->addWidget(cmdSiguiente);

    if (auto *capas = qobject_cast<QVBoxLayout *>(ventana.layout())) {
        capas->insertWidget(0, cabecera);
        capas->addWidget(fila);
    }

    // Step 1: the list's two orders.
    cmdMostrarTodo = boton("cmdMostrarTodo", QStringLiteral("Mostrar Todo"), ventana.FRAM1);
    cmdOrdenarporNombre = boton("cmdOrdenarporNombre", QStringLiteral("Ordenar por Nombre"), ventana.FRAM1);
    if (auto *capas1 = qobject_cast<QBoxLayout *>(ventana.FRAM1->layout())) {
        auto *ordenes = new QHBoxLayout;
        ordenes->addWidget(cmdMostrarTodo);
        ordenes->addWidget(cmdOrdenarporNombre);
        ordenes->addStretch();
        capas1->addLayout(ordenes);
    }

    // Step 3: the results buttons and the notice.
    FRAM3_cmdRegOk = boton("FRAM3_cmdRegOk", QStringLiteral("Registros OK"), ventana.FRAM3);
    FRAM3_cmdRegErr = boton("FRAM3_cmdRegErr", QStringLiteral("Datos sin Depurar"), ventana.FRAM3);
    Lbl_Informacion = etiqueta("Lbl_Informacion", QString(), ventana.FRAM3);
    Lbl_Informacion->setWordWrap(true);
    Lbl_Informacion->setStyleSheet(QStringLiteral("color: rgb(192, 0, 0); font-weight: bold;"));
    // The notice blinks by showing and hiding; its room stays, so that the buttons around it never
    // move under the operator's pointer.
    QSizePolicy lugar = Lbl_Informacion->sizePolicy();
    lugar.setRetainSizeWhenHidden(true);
    Lbl_Informacion->setSizePolicy(lugar);
    if (auto *capas3 = qobject_cast<QGridLayout *>(ventana.FRAM3->layout())) {
        const int f = capas3->rowCount();
        capas3->addWidget(FRAM3_cmdRegErr, f, 0);
        capas3->addWidget(FRAM3_cmdRegOk, f, 1);
        capas3->addWidget(Lbl_Informacion, f + 1, 0, 1, 2);
    }

    Tmr_Advertencias = new QTimer(this);
    Tmr_Advertencias->setObjectName(QStringLiteral("Tmr_Advertencias"));
    Tmr_Advertencias->setInterval(500);
    connect(Tmr_Advertencias, &QTimer::timeout, this, &AsistenteMain::parpadear);
    Tmr_Advertencias->start();

    terminar = [this] {
        m_ventana.close();
        QCoreApplication::quit();
    };
    mostrarConfiguracion = [this, &relaciones] {
        FrmConfig config(m_estado, relaciones, &m_ventana);
        config.Form_Load();
        config.exec();
    };
    nuevoInterno = [] {};

    connect(cmdSiguiente, &QPushButton::clicked, this, &AsistenteMain::cmdSiguiente_Click);
    connect(cmdConfig, &QPushButton::clicked, this, &AsistenteMain::cmdConfig_Click);
    connect(Command4, &QPushButton::clicked, this, [this] { terminar(); });
    connect(cmdMostrarTodo, &QPushButton::clicked, this,
            [this] { m_ventana.FRAM1_CargarInternos(Sentencia(kSentenciaInternosTodos)); });
    connect(cmdOrdenarporNombre, &QPushButton::clicked, this,
            [this] { m_ventana.FRAM1_CargarInternos(Sentencia(kSentenciaInternosPorNombre)); });
    connect(FRAM3_cmdRegErr, &QPushButton::clicked, this, [this] { mostrarResultados(ModoResultados::Errores); });
    connect(FRAM3_cmdRegOk, &QPushButton::clicked, this, [this] { mostrarResultados(ModoResultados::Ok); });
    qApp->installEventFilter(this);
}

void AsistenteMain::cmdSiguiente_Click()
{
    asistente.MAIN_CambiarPaso();
}

void AsistenteMain::cmdConfig_Click()
{
    mostrarConfiguracion();
    if (m_estado.sINTCAT.trimmed().isEmpty())
        m_ventana.setCatalogo(QStringLiteral("DEBERIA SELECCIONAR UN CATALOGO PARA OPERAR."), true);
    else
        m_ventana.setCatalogo(m_estado.sINTCAT, false);
}

void AsistenteMain::mostrarResultados(ModoResultados modo)
{
    m_estado.iModoResultados = qint16(modo);
    if (!resultados) {
        resultados = new FrmResultados(m_estado, modo, &m_ventana);
        resultados->setAttribute(Qt::WA_DeleteOnClose);
        resultados->Form_Load();
    }
    resultados->show();
    resultados->raise();
    resultados->activateWindow();
}

int AsistenteMain::cantidadInternos() const
{
    return m_ventana.FRAM1LstInternos->rowCount();
}

QString AsistenteMain::internoSeleccionado() const
{
    // The list always has a selected row, the first one until the operator picks another.
    const int fila = m_ventana.FRAM1LstInternos->currentRow() >= 0 ? m_ventana.FRAM1LstInternos->currentRow() : 0;
    QTableWidgetItem *celda = m_ventana.FRAM1LstInternos->item(fila, 0);
    return celda ? celda->text() : QString();
}

void AsistenteMain::setPaso1Habilitado(bool habilitado)
{
    m_ventana.FRAM1->setEnabled(habilitado);
}

void AsistenteMain::mostrarPaso3()
{
    m_ventana.paneles->setCurrentWidget(m_ventana.FRAM3);
}

void AsistenteMain::setPaso(const QString &numero, const QString &descripcion)
{
    lbPasoNro->setText(numero);
    lbPasoDesc->setText(descripcion);
}

void AsistenteMain::setSiguienteHabilitado(bool habilitado)
{
    cmdSiguiente->setEnabled(habilitado);
}

void AsistenteMain::setSiguienteTransferir()
{
    cmdSiguiente->setText(QStringLiteral("Transferir"));
    QFont f = cmdSiguiente->font();
    f.setBold(true);
    cmdSiguiente->setFont(f);
}

void AsistenteMain::setInformacion(const QString &texto)
{
    Lbl_Informacion->setText(texto);
}

void AsistenteMain::FRAM3_CargarEstadisticas()
{
    m_ventana.FRAM3_CargarEstadisticas(m_estado.sInternoSeleccionado);
}

void AsistenteMain::CargarGrillaFactura()
{
    m_ventana.CargarGrillaFactura(m_estado.sInternoSeleccionado);
}

void AsistenteMain::mostrarNuevoInterno()
{
    nuevoInterno();
}

void AsistenteMain::mensaje(const QString &texto, bool repintar)
{
    Main_lbMensaje->setText(texto);
    if (repintar)
        Main_lbMensaje->repaint();
}

void AsistenteMain::barraVisible(bool visible)
{
    Main_PrB->setVisible(visible);
}

void AsistenteMain::barraRango(int minimo, int maximo)
{
    Main_PrB->setRange(minimo, maximo);
}

void AsistenteMain::barraValor(int valor)
{
    Main_PrB->setValue(valor);
}

void AsistenteMain::parpadear()
{
    if (DetenerAdvertencias())
        Tmr_Advertencias->stop();
    else
        Lbl_Informacion->setHidden(!Lbl_Informacion->isHidden());
}

bool AsistenteMain::eventFilter(QObject *objeto, QEvent *evento)
{
    // Only clicks and keys concern the wizard. Every other event passes before the window is looked
    // at: the window's children still send events while the window is being destroyed, when its
    // members are already gone.
    const QEvent::Type tipo = evento->type();
    if (tipo != QEvent::MouseButtonRelease && tipo != QEvent::KeyPress)
        return QObject::eventFilter(objeto, evento);
    auto *w = qobject_cast<QWidget *>(objeto);
    if (!w || w->window() != &m_ventana)
        return QObject::eventFilter(objeto, evento);
    // A click on the Insert hint or its picture is Insert in the list.
    if (tipo == QEvent::MouseButtonRelease) {
        if ((w == m_ventana.Label9 || w == m_ventana.Image3)
            && static_cast<QMouseEvent *>(evento)->button() == Qt::LeftButton) {
            asistente.FRAM1_NuevoInterno();
            return true;
        }
        return QObject::eventFilter(objeto, evento);
    }
    const int tecla = static_cast<QKeyEvent *>(evento)->key();
    if (tecla == Qt::Key_Escape) {
        terminar();
        return true;
    }
    if (w == m_ventana.FRAM1LstInternos) {
        if (tecla == Qt::Key_Insert) {
            asistente.FRAM1_NuevoInterno();
            return true;
        }
        if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter) {
            asistente.MAIN_CambiarPaso();
            return true;
        }
    }
    return QObject::eventFilter(objeto, evento);
}
