/*
 * Shows the pending update scripts and runs them on the operator's click. Form_Load opens the
 * gateway and has CargarRemozar fill m_estado, from which the lists and title are drawn; the
 * button is enabled only if that succeeds. The click hands m_estado to Actualizar, which reports
 * back through script and lote, and then ends the program. Because lote processes events in
 * mid-run, m_enCurso guards against a second start and against closing the window.
 */
#include "form1.h"

#include "common/escritorio.h"
#include "common/ui/medidas.h"
#include "components/dialogos.h"

#include <QCloseEvent>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// The database profile of the broker's office.
const QString kPerfil = QStringLiteral("TESSORA3");

} // namespace

Form1::Form1(const QString &carpeta, const QString &lineaComandos, Portapapeles &portapapeles,
             const QString &direccionVersion, const QString &carpetaFallos, QWidget *parent)
    : QWidget(parent)
    , m_portapapeles(portapapeles)
    , m_carpeta(carpeta)
    , m_lineaComandos(lineaComandos)
    , m_direccionVersion(direccionVersion)
    , m_carpetaFallos(carpetaFallos)
{
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QStringLiteral("Form1"));
    resize(480, 320);

    Label1 = new QLabel(QStringLiteral("Existen nuevas actualizaciones para la base de datos actual"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    QFont negrita = Label1->font();
    negrita.setBold(true);
    Label1->setFont(negrita);

    List1 = new QListWidget(this);
    List1->setObjectName(QStringLiteral("List1"));

    File1 = new QListWidget(this);
    File1->setObjectName(QStringLiteral("File1"));
    File1->hide();

    Label2 = new QLabel(this);
    Label2->setObjectName(QStringLiteral("Label2"));
    // Statements are shown here, and one containing "<" could otherwise be taken for rich text.
    Label2->setTextFormat(Qt::PlainText);
    Label2->setWordWrap(true);

    cmd_Actualizar = new QPushButton(QStringLiteral("Actualizar"), this);
    cmd_Actualizar->setObjectName(QStringLiteral("cmd_Actualizar"));
    // Only a load that found the database, the scripts and the target version allows the run.
    cmd_Actualizar->setEnabled(false);
    connect(cmd_Actualizar, &QPushButton::clicked, this, [this] { cmd_Actualizar_Click(); });

    auto *disposicion = new QVBoxLayout(this);
    disposicion->addWidget(Label1);
    disposicion->addWidget(List1, 1);
    disposicion->addWidget(Label2);
    disposicion->addWidget(cmd_Actualizar, 0, Qt::AlignHCenter);
}

Form1::~Form1() = default;

void Form1::Form_Load()
{
    QPalette fondo = palette();
    fondo.setColor(QPalette::Window, QColor(237, 237, 237));
    fondo.setColor(QPalette::Button, QColor(237, 237, 237));
    setPalette(fondo);
    setAutoFillBackground(true);

    bool cargado = false;
    try {
        // A member rather than a local, so the gateway outlives the load and is still there when
        // the click uses m_estado.
        m_gateway = std::make_unique<DataGateway>(DataGateway::rutaConfiguracionPredeterminada());
        m_gateway->seleccionarPerfil(kPerfil);
        m_gateway->LoadParameters();
        CargarRemozar(m_estado, *m_gateway, m_carpeta, m_lineaComandos, m_direccionVersion);
        cargado = true;
    } catch (const ErrorSistema &e) {
        mostrarError(e, QStringLiteral("Form_Load"), QStringLiteral("Form1"), TipoObjeto::Formulario);
    }
    // A load that failed before the version was read leaves the title as it was.
    if (!m_estado.VersionBD.isEmpty()) {
        setWindowTitle(QStringLiteral("Base de Datos: ") + m_estado.nombreBase + QStringLiteral(" - ") + m_estado.VersionBD);
        AnchoParaTitulo(this);
    }
    // Also done after a failed load, showing whatever m_estado received before the error.
    File1->clear();
    File1->addItems(m_estado.archivos);
    List1->clear();
    List1->addItems(m_estado.scripts);
    Label2->setText(m_lineaComandos);
    cmd_Actualizar->setEnabled(cargado);
}

void Form1::cmd_Actualizar_Click()
{
    // Without a connection in m_estado there is nothing to run on.
    if (m_enCurso || !m_estado.cnBaseDatos)
        return;
    cmd_Actualizar->setEnabled(false);
    m_enCurso = true;
    const bool confirmada = Actualizar(m_estado, *this, m_portapapeles, m_carpetaFallos);
    // Cleared before the program is ended, so that closeEvent no longer refuses a close.
    m_enCurso = false;
    // The exit code tells the caller the outcome: 0 when the run was confirmed, 1 otherwise.
    escritorio().terminarPrograma(confirmada ? 0 : 1);
}

void Form1::closeEvent(QCloseEvent *evento)
{
    if (m_enCurso) {
        evento->ignore();
        return;
    }
    QWidget::closeEvent(evento);
}

void Form1::script(int fila, const QString &nombre)
{
    // The row matches because List1 was filled from m_estado.scripts in the same order.
    List1->setCurrentRow(fila);
    Label2->setText(nombre);
}

void Form1::lote(const QString &sentencia)
{
    Label2->setText(sentencia);
    // The run holds the event loop, so without this the label and selected row would not be
    // repainted until it ended.
    ui().procesarEventos();
}
