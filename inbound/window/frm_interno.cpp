#include "frm_interno.h"

#include "common/ajustes_usuario.h"
#include "common/escritorio.h"
#include "components/dialogos.h"
#include "inbound/core/estado_vandrel.h"

#include <QFrame>
#include <QGridLayout>
#include <QVBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QShowEvent>

void ListaEstadoVentana::refrescar()
{
    // Only the lines that changed are touched: a long document adds one line per item.
    for (int i = 0; i < m_lineas.size(); ++i) {
        if (i < m_lista->count()) {
            if (m_lista->item(i)->text() != m_lineas[i])
                m_lista->item(i)->setText(m_lineas[i]);
        } else {
            m_lista->addItem(m_lineas[i]);
        }
    }
    while (m_lista->count() > m_lineas.size())
        delete m_lista->takeItem(m_lista->count() - 1);
    m_lista->scrollToBottom();
    m_lista->repaint();
    ui().procesarEventos();
}

void ListaEstadoVentana::vaciar()
{
    m_lineas.clear();
    m_lista->clear();
}

FrmInterno::FrmInterno(EstadoVandrel &estado, DialogoRelacion &dialogo, SeleccionFacturas &facturas, QWidget *parent)
    : QDialog(parent)
    , txtICR3(new QLineEdit(this))
    , cmdAbrir(new QPushButton(QStringLiteral("Buscar TXT ICR3"), this))
    , Lst_Status(new QListWidget(this))
    , Command3(new QPushButton(QStringLiteral("Cancelar"), this))
    , cmdProcesar(new QPushButton(QStringLiteral("Procesar"), this))
    , cmdExaminar(new QPushButton(QStringLiteral("[F6] Buscar"), this))
    , txtArchivo(new QLineEdit(this))
    , LabelICR3(new QLabel(QStringLiteral("Sólo ICR3"), this))
    , Label1(new QLabel(QStringLiteral("SELECCIONE ARCHIVO"), this))
    , Shape1(new QFrame(this))
    , m_estado(estado)
    , m_dialogo(dialogo)
    , m_facturas(facturas)
    , m_lista(Lst_Status)
    , m_descargas(estado)
{
    setObjectName(QStringLiteral("frmInterno"));
    setWindowTitle(QStringLiteral("Nuevo Interno"));
    setModal(true);
    resize(640, 420);
    txtICR3->setObjectName(QStringLiteral("txtICR3"));
    cmdAbrir->setObjectName(QStringLiteral("cmdAbrir"));
    Lst_Status->setObjectName(QStringLiteral("Lst_Status"));
    Lst_Status->setStyleSheet(QStringLiteral("background-color: rgb(224, 224, 224);"));
    Command3->setObjectName(QStringLiteral("Command3"));
    cmdProcesar->setObjectName(QStringLiteral("cmdProcesar"));
    cmdExaminar->setObjectName(QStringLiteral("cmdExaminar"));
    txtArchivo->setObjectName(QStringLiteral("txtArchivo"));
    LabelICR3->setObjectName(QStringLiteral("LabelICR3"));
    Label1->setObjectName(QStringLiteral("Label1"));
    Shape1->setObjectName(QStringLiteral("Shape1"));
    Shape1->setFrameShape(QFrame::Box);

    // The box holds the two file choices, their captions inside its lines.
    auto *archivos = new QGridLayout(Shape1);
    archivos->addWidget(Label1, 0, 0, 1, 2);
    archivos->addWidget(txtArchivo, 1, 0);
    archivos->addWidget(cmdExaminar, 1, 1);
    archivos->addWidget(LabelICR3, 2, 0, 1, 2);
    archivos->addWidget(txtICR3, 3, 0);
    archivos->addWidget(cmdAbrir, 3, 1);
    auto *capas = new QVBoxLayout(this);
    capas->addWidget(Shape1);
    capas->addWidget(Lst_Status, 1);
    auto *botones = new QHBoxLayout;
    botones->addStretch(1);
    botones->addWidget(cmdProcesar);
    botones->addWidget(Command3);
    capas->addLayout(botones);

    for (QWidget *w : findChildren<QWidget *>())
        w->installEventFilter(this);

    connect(cmdExaminar, &QPushButton::clicked, this, &FrmInterno::cmdExaminar_Click);
    connect(cmdAbrir, &QPushButton::clicked, this, &FrmInterno::cmdAbrir_Click);
    connect(cmdProcesar, &QPushButton::clicked, this, &FrmInterno::cmdProcesar_Click);
    connect(Command3, &QPushButton::clicked, this, &FrmInterno::Command3_Click);
}

bool FrmInterno::eventFilter(QObject *objeto, QEvent *evento)
{
    // The window sees the keys before its controls: F6 works wherever the focus is.
    if (evento->type() == QEvent::KeyPress && static_cast<QKeyEvent *>(evento)->key() == Qt::Key_F6) {
        cmdExaminar_Click();
        return true;
    }
    return QDialog::eventFilter(objeto, evento);
}

void FrmInterno::keyPressEvent(QKeyEvent *evento)
{
    if (evento->key() == Qt::Key_F6) {
        cmdExaminar_Click();
        return;
    }
    QDialog::keyPressEvent(evento);
}

void FrmInterno::showEvent(QShowEvent *evento)
{
    if (!evento->spontaneous())
        m_lista.vaciar();
    QDialog::showEvent(evento);
}

QString FrmInterno::elegir(const QString &titulo, const QString &filtro)
{
    const QString config = QStringLiteral("CONFIG");
    m_estado.sCarpetaDialogo = LeerAjusteUsuario(kAplicacionVandrel, config, QStringLiteral("FTPDOWN"));
    const QString archivo = ui().elegirArchivo(titulo, m_estado.sCarpetaDialogo, filtro, false);
    if (archivo.isEmpty())
        return {};
    const qsizetype corte = std::max(archivo.lastIndexOf(QLatin1Char('\\')), archivo.lastIndexOf(QLatin1Char('/')));
    GuardarAjusteUsuario(kAplicacionVandrel, config, QStringLiteral("FTPDOWN"), archivo.left(corte + 1));
    return archivo;
}

void FrmInterno::cmdExaminar_Click()
{
    try {
        const QString archivo = elegir(QStringLiteral("Seleccione un archivo Vandrel 2 Broker"), QStringLiteral("Archivo XML|*.xml"));
        if (!archivo.isEmpty())
            txtArchivo->setText(archivo);
    } catch (const ErrorSistema &e) {
        ui().mensaje(QStringLiteral("%1\r\n\r\n%2 - seccion[cmdExaminar_Click.frmInterno.FacturaZNQ Linea 0 ]::%3")
                         .arg(e.descripcion())
                         .arg(e.numero())
                         .arg(e.origen()),
                     Icono::Ninguno, Botones::Aceptar, tituloPrograma());
    }
}

void FrmInterno::cmdAbrir_Click()
{
    // The ICR3 text file is only remembered: nothing of it is read.
    const QString archivo = elegir(QStringLiteral("Seleccione un archivo TXT de ICR3"), QStringLiteral("Archivo TXT|*.txt"));
    if (!archivo.isEmpty())
        txtICR3->setText(archivo);
}

void FrmInterno::cmdProcesar_Click()
{
    procesar(QString());
}

void FrmInterno::Command3_Click()
{
    reject();
}

void FrmInterno::reject()
{
    txtArchivo->clear();
    txtICR3->clear();
    QDialog::reject();
}

void FrmInterno::sProcesar(QString &ruta)
{
    procesar(ruta);
}

ResultadoCorrida FrmInterno::procesar(const QString &ruta)
{
    CorridaLectura corrida(ContextoLectura{m_estado, m_dialogo, m_lista, m_descargas, m_facturas}, m_ventana);
    const ResultadoCorrida r = corrida.sProcesar(ruta, txtArchivo->text(), txtICR3->text());
    switch (r.estado) {
    case ResultadoCorrida::Estado::FinPrograma:
        escritorio().terminarPrograma(0);
        hide();
        break;
    case ResultadoCorrida::Estado::Hecho:
        // Unloaded: the next showing starts with empty boxes.
        txtArchivo->clear();
        txtICR3->clear();
        if (isVisible())
            accept();
        break;
    case ResultadoCorrida::Estado::Error:
        break;
    }
    return r;
}
