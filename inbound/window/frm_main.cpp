#include "frm_main.h"

#include "inbound/core/estado_vandrel.h"

#include "common/escritorio.h"
#include "components/dialogos.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include <iterator>

namespace {

const char *const kColumnasInternos[] = {"IntNro", "INTALTA", "INTPROCESADO", "INTTYPE", "usuarioLecturaXml",
                                         "usuarioTransferidoXml"};

} // namespace

FrmMain::FrmMain(EstadoVandrel &estado, LectorNuevoDocumento &lector, SelectorArchivoRegistrado &selector,
                 const VersionPrograma &version, const QString &descripcionVersion, QWidget *parent)
    : QWidget(parent)
    , m_estado(estado)
    , m_lector(lector)
    , m_selector(selector)
    , m_version(version)
    , m_descripcionVersion(descripcionVersion)
{
    setObjectName(QStringLiteral("frmMain"));
    resize(900, 600);

    lbVersion = new QLabel(this);
    lbVersion->setObjectName(QStringLiteral("lbVersion"));
    auto *etiquetaCatalogo = new QLabel(QStringLiteral("Catálogo:"), this);
    Lbl_CatalogoValue = new QLabel(this);
    Lbl_CatalogoValue->setObjectName(QStringLiteral("Lbl_CatalogoValue"));
    Cmb_SubRegList = new QComboBox(this);
    Cmb_SubRegList->setObjectName(QStringLiteral("Cmb_SubRegList"));
    cmdUltimaVersion = new QPushButton(QStringLiteral("Obtener última versión"), this);
    cmdUltimaVersion->setObjectName(QStringLiteral("cmdUltimaVersion"));

    FRAM1LstInternos = new QTableWidget(0, int(std::size(kColumnasInternos)), this);
    FRAM1LstInternos->setObjectName(QStringLiteral("FRAM1LstInternos"));
    QStringList titulos;
    for (const char *c : kColumnasInternos)
        titulos.append(QString::fromLatin1(c));
    FRAM1LstInternos->setHorizontalHeaderLabels(titulos);
    FRAM1LstInternos->setEditTriggers(QAbstractItemView::NoEditTriggers);
    FRAM1LstInternos->setSelectionBehavior(QAbstractItemView::SelectRows);
    FRAM1LstInternos->setSelectionMode(QAbstractItemView::SingleSelection);
    FRAM1LstInternos->horizontalHeader()->setStretchLastSection(true);

    auto *arriba = new QHBoxLayout;
    arriba->addWidget(etiquetaCatalogo);
    arriba->addWidget(Lbl_CatalogoValue, 1);
    arriba->addWidget(Cmb_SubRegList);
    arriba->addWidget(cmdUltimaVersion);
    auto *capas = new QVBoxLayout(this);
    capas->addLayout(arriba);
    capas->addWidget(FRAM1LstInternos, 1);
    capas->addWidget(lbVersion);

    connect(cmdUltimaVersion, &QPushButton::clicked, this, &FrmMain::cmdUltimaVersion_Click);
}

ResultadoInicio FrmMain::Form_Load()
{
    return ::Form_Load(m_estado, *this, m_lector, m_version, m_descripcionVersion);
}

void FrmMain::setTitulo(const QString &titulo)
{
    setWindowTitle(titulo);
}

void FrmMain::setVersion(const QString &texto)
{
    lbVersion->setText(texto);
}

void FrmMain::setCatalogo(const QString &texto, bool advertencia)
{
    Lbl_CatalogoValue->setText(texto);
    QPalette paleta = Lbl_CatalogoValue->palette();
    paleta.setColor(QPalette::WindowText, advertencia ? QColor(255, 0, 0) : QColor(0, 0, 0));
    Lbl_CatalogoValue->setPalette(paleta);
}

void FrmMain::FRAM1_CargarInternos(const Sentencia &sentencia)
{
    try {
        FRAM1LstInternos->setRowCount(0);
        const QVector<FilaInterno> filas = LeerInternos(m_estado.internos(), sentencia);
        FRAM1LstInternos->setRowCount(int(filas.size()));
        for (int i = 0; i < filas.size(); ++i) {
            const FilaInterno &f = filas.at(i);
            const QString valores[] = {f.IntNro, f.INTALTA, f.INTPROCESADO, f.INTTYPE, f.usuarioLecturaXml, f.usuarioTransferidoXml};
            for (int c = 0; c < int(std::size(valores)); ++c)
                FRAM1LstInternos->setItem(i, c, new QTableWidgetItem(valores[c]));
        }
    } catch (const ErrorSistema &e) {
        ui().mensaje(QStringLiteral("%1\r\n\r\n%2 - seccion [ProcesoVandrel.frmMain.FRAM1_CargarInternos]")
                         .arg(e.descripcion())
                         .arg(e.numero()),
                     Icono::Critico, Botones::Aceptar, tituloPrograma());
    }
}

void FrmMain::CargarCmbSubregimen()
{
    Cmb_SubRegList->clear();
    Cmb_SubRegList->addItems(LeerSubregimenes(m_estado.systablas()));
}

void FrmMain::dispararNuevoFormularioKD()
{
    try {
        m_selector.mostrar(m_estado);
    } catch (const ErrorSistema &e) {
        ui().mensaje(QStringLiteral("Error %1 (%2) in procedure dispararNuevoFormularioKD of Formulario frmMain")
                         .arg(e.numero())
                         .arg(e.descripcion()),
                     Icono::Ninguno, Botones::Aceptar, tituloPrograma());
    }
}

void FrmMain::cmdUltimaVersion_Click()
{
    ::cmdUltimaVersion_Click(m_estado);
}
