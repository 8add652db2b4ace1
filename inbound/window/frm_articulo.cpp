#include "frm_articulo.h"

#include "frm_posicion.h"

#include "inbound/core/estado_vandrel.h"
#include "inbound/wizard/constructor_sufijos.h"
#include "inbound/wizard/edicion_articulo.h"
#include "inbound/wizard/validador_sufijos.h"

#include "common/ui/clcntrl.h"
#include "components/dialogos.h"
#include "components/formato.h"

#include <QApplication>
#include <QComboBox>
#include <QGridLayout>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QShowEvent>
#include <QVBoxLayout>

namespace {

const char *const kTag = ClCntrl::kPropiedadTag;

QString tagDe(const QObject *o)
{
    return o->property(kTag).toString();
}

void avisar(const QString &texto)
{
    ui().mensaje(texto, Icono::Exclamacion, Botones::Aceptar, tituloPrograma());
}

class PunteroOcupado
{
public:
    PunteroOcupado() { QGuiApplication::setOverrideCursor(Qt::WaitCursor); }
    ~PunteroOcupado() { liberar(); }
    void liberar()
    {
        if (m_activo)
            QGuiApplication::restoreOverrideCursor();
        m_activo = false;
    }
    PunteroOcupado(const PunteroOcupado &) = delete;
    PunteroOcupado &operator=(const PunteroOcupado &) = delete;

private:
    bool m_activo = true;
};

QString conPuntos(QString texto)
{
    return texto.replace(QLatin1Char(','), QLatin1Char('.'));
}

} // namespace

FrmArticulo::FrmArticulo(EstadoVandrel &estado, OpcionesSufijo &opciones, ValidacionSufijos *validador, QWidget *parent)
    : QDialog(parent), m_estado(estado), m_opciones(opciones), m_validador(validador)
{
    setObjectName(QStringLiteral("frmModificar"));
    setWindowTitle(QStringLiteral("Modificar"));
    setModal(true);

    const auto caja = [this](QLineEdit *&c, const char *nombre, bool editable) {
        c = new QLineEdit(this);
        c->setObjectName(QString::fromLatin1(nombre));
        c->setReadOnly(!editable);
        return c;
    };
    caja(txtARTNRO, "txtARTNRO", false);
    caja(txtARTNRO2, "txtARTNRO2", false);
    caja(txtARTDSC, "txtARTDSC", true);
    caja(txtARTORG, "txtARTORG", false);
    caja(txtARTCAN, "txtARTCAN", false);
    caja(txtARTUNI, "txtARTUNI", false);
    caja(txtARTTOT, "txtARTTOT", false);
    caja(txtARTNAD, "txtARTNAD", false);
    caja(txtKgNeto, "txtKgNeto", false);
    caja(txtPaisProc, "txtPaisProc", true);
    caja(txtPRCNCM, "txtPRCNCM", true);
    caja(txtPRCDUN, "txtPRCDUN", true);
    caja(txtPRCESM, "txtPRCESM", true);
    caja(txtPRCCAN, "txtPRCCAN", true);
    caja(txtPRCECA, "txtPRCECA", true);
    caja(txtPRCSCA, "txtPRCSCA", true);
    QFont negrita = txtPRCDUN->font();
    negrita.setBold(true);
    txtPRCDUN->setFont(negrita);
    txtPRCDUN->setAlignment(Qt::AlignCenter);
    txtPRCESM->setAlignment(Qt::AlignCenter);
    for (QLineEdit *c : {txtPRCCAN, txtPRCECA, txtPRCSCA})
        c->setAlignment(Qt::AlignRight);
    txtPRCSUF = new QPlainTextEdit(this);
    txtPRCSUF->setObjectName(QStringLiteral("txtPRCSUF"));
    txtPRCSUF->setReadOnly(true);
    txtPRCSUF->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    txtPRCSUF->setFocusPolicy(Qt::NoFocus);
    txtPRCSUF->setMaximumHeight(60);
    cboPRCORI = new QComboBox(this);
    cboPRCORI->setObjectName(QStringLiteral("cboPRCORI"));
    cboidPRCORI = new QComboBox(this);
    cboidPRCORI->setObjectName(QStringLiteral("cboidPRCORI"));
    cboidPRCORI->setVisible(false);
    const auto etiqueta = [this](const char *nombre, const QString &texto) {
        auto *l = new QLabel(texto, this);
        l->setObjectName(QString::fromLatin1(nombre));
        return l;
    };
    lbPRCEUN = etiqueta("lbPRCEUN", QStringLiteral("Unidad Estadistica []"));
    lbPRCSUN = etiqueta("lbPRCSUN", QString());
    lbPRCLAP = etiqueta("lbPRCLAP", QStringLiteral("LAPI"));
    lbPRCLAP->setStyleSheet(QStringLiteral("color: rgb(128, 0, 0); font-weight: bold;"));
    lbPRCLAP->setVisible(false);
    lbEstado = etiqueta("lbEstado", QString());
    lbEstado->setVisible(false);
    lbPRCSUN->setVisible(false);
    txtPRCSCA->setVisible(false);

    auto *origen = new QGridLayout;
    origen->addWidget(new QLabel(QStringLiteral("Datos del archivo origen"), this), 0, 0, 1, 4);
    const struct
    {
        const char *texto;
        QLineEdit *caja;
    } arriba[] = {{"Articulo", txtARTNRO}, {"", txtARTNRO2},     {"Descripción", txtARTDSC}, {"Origen", txtARTORG},
                  {"Cantidad", txtARTCAN}, {"Unitario", txtARTUNI}, {"Total", txtARTTOT},        {"NADI", txtARTNAD},
                  {"Kg Neto Total", txtKgNeto}, {"Pais Proc", txtPaisProc}};
    int i = 0;
    for (const auto &a : arriba) {
        origen->addWidget(new QLabel(QString::fromUtf8(a.texto), this), 1 + i / 2, (i % 2) * 2);
        origen->addWidget(a.caja, 1 + i / 2, (i % 2) * 2 + 1);
        ++i;
    }
    auto *extra = new QGridLayout;
    extra->addWidget(new QLabel(QStringLiteral("Datos Extra"), this), 0, 0, 1, 4);
    extra->addWidget(new QLabel(QStringLiteral("Posición"), this), 1, 0);
    extra->addWidget(txtPRCNCM, 1, 1);
    extra->addWidget(lbPRCLAP, 1, 2);
    extra->addWidget(new QLabel(QStringLiteral("Sufijos"), this), 2, 0);
    extra->addWidget(txtPRCSUF, 2, 1, 1, 3);
    extra->addWidget(new QLabel(QStringLiteral("Unidad Declarada  "), this), 3, 0);
    extra->addWidget(txtPRCDUN, 3, 1);
    extra->addWidget(new QLabel(QStringLiteral("Estado Mercaderia"), this), 3, 2);
    extra->addWidget(txtPRCESM, 3, 3);
    extra->addWidget(new QLabel(QStringLiteral("Cantidad Declarada"), this), 4, 0);
    extra->addWidget(txtPRCCAN, 4, 1);
    extra->addWidget(lbPRCEUN, 4, 2);
    extra->addWidget(txtPRCECA, 4, 3);
    extra->addWidget(lbPRCSUN, 5, 2);
    extra->addWidget(txtPRCSCA, 5, 3);
    extra->addWidget(new QLabel(QStringLiteral("Pais Origen"), this), 5, 0);
    extra->addWidget(cboPRCORI, 5, 1);
    auto *capas = new QVBoxLayout(this);
    capas->addLayout(origen);
    capas->addLayout(extra);
    capas->addWidget(lbEstado);
    capas->addWidget(cboidPRCORI);
    capas->addWidget(new QLabel(QStringLiteral("[F11] Guardar -  [ESC]  Salir"), this));
    setFixedSize(620, 460);
    setTabOrder(txtPRCNCM, txtPRCDUN);
    setTabOrder(txtPRCDUN, txtPRCESM);
    setTabOrder(txtPRCESM, txtPRCCAN);
    setTabOrder(txtPRCCAN, txtPRCECA);
    setTabOrder(txtPRCECA, txtPRCSCA);
    setTabOrder(txtPRCSCA, cboPRCORI);

    // Every text box gets the shared focus colours and keys.
    for (QLineEdit *c : findChildren<QLineEdit *>()) {
        auto *control = new ClCntrl(this);
        control->sLinkText(c);
        m_controles.append(control);
    }
    qApp->installEventFilter(this);
}

FrmArticulo::~FrmArticulo()
{
    qApp->removeEventFilter(this);
}

void FrmArticulo::errorCritico(const QString &texto)
{
    ui().mensaje(texto, Icono::Critico, Botones::Aceptar, tituloPrograma());
}

void FrmArticulo::showEvent(QShowEvent *evento)
{
    QDialog::showEvent(evento);
    if (!evento->spontaneous())
        m_teclas.olvidar();
    if (!m_cargado) {
        m_cargado = true;
        CargarDatos();
    }
}

void FrmArticulo::CargarDatos()
{
    m_cargado = true;
    try {
        const ClaveArticulo clave = ClaveArticulo::de(m_tag);
        m_orden = clave.orden;
        m_factura = clave.factura;
        const std::optional<FilaArticulo> fila = CargarArticulo(m_estado, clave);
        if (!fila)
            return;
        const FilaArticulo &f = *fila;
        txtARTNRO->setText(f.ARTNRO);
        txtARTNRO2->setText(f.ARTNRO2);
        txtARTDSC->setText(f.ARTDSC);
        txtARTORG->setText(f.ARTORG);
        txtARTCAN->setText(f.ARTCAN);
        txtARTUNI->setText(f.ARTUNI);
        txtARTTOT->setText(f.ARTTOT);
        txtARTNAD->setText(f.ARTNAD);
        txtKgNeto->setText(f.ARTTKG);
        txtPaisProc->setText(f.ARTPRC);
        txtPRCNCM->setText(f.PRCNCM);
        txtPRCSUF->setPlainText(f.PRCSUF);
        txtPRCDUN->setText(f.PRCDUN);
        txtPRCESM->setText(f.PRCESM);
        txtPRCCAN->setText(f.PRCCAN);
        txtPRCECA->setText(f.PRCECA);
        m_sufMarca = f.sufMarca;
        m_sufModelo = f.sufModelo;
        m_sufAnio = f.sufAnio;
        if (txtPRCNCM->text().isEmpty())
            txtPRCNCM->setText(f.ARTNAD);
        lbPRCEUN->setText(QStringLiteral("Unidad Estadistica [") + f.PRCEUN + QLatin1Char(']'));
        lbPRCEUN->setProperty(kTag, f.PRCEUN);
        txtPRCNCM->setProperty(kTag, f.PRCEUN);
        if (!f.PRCSUN.isEmpty()) {
            lbPRCSUN->setVisible(true);
            txtPRCSCA->setVisible(true);
            lbPRCSUN->setText(QStringLiteral("Derecho Especifico [") + f.PRCSUN + QLatin1Char(']'));
            lbPRCSUN->setProperty(kTag, f.PRCSUN);
            txtPRCSCA->setProperty(kTag, f.PRCSUN);
            txtPRCSCA->setText(f.PRCSCA);
        } else {
            lbPRCSUN->setVisible(false);
            lbPRCSUN->setText(QString());
            lbPRCSUN->setProperty(kTag, QString());
            txtPRCSCA->setText(QStringLiteral("0"));
        }
        cboPRCORI->clear();
        cboidPRCORI->clear();
        lbEstado->setText(f.PRCCRC);
        if (f.PRCCRC == QLatin1String("OK")) {
            txtPRCNCM->setProperty(kTag, f.PRCEUN);
            const bool lapi = f.PRCLAP == QLatin1String("S");
            lbPRCLAP->setVisible(lapi);
            lbPRCLAP->setProperty(kTag, lapi ? QStringLiteral("S") : QStringLiteral("N"));
        }
        const Paises paises = leerPaises(m_estado.internos());
        cboidPRCORI->addItems(paises.ids);
        cboPRCORI->addItems(paises.descripciones);
        cboPRCORI->setCurrentIndex(int(paises.ids.indexOf(f.PRCORI)));
    } catch (const ErrorSistema &e) {
        errorCritico(QStringLiteral("%1\r\n\r\n%2 - seccion [ProcesoVandrel.frmModificar.CargarDatos]").arg(e.descripcion()).arg(e.numero()));
    }
}

QString FrmArticulo::ProcesarNCM(QString &NCM)
{
    PunteroOcupado ocupado;
    try {
        if (NCM.size() != 14 && NCM.size() != 15) {
            ocupado.liberar();
            avisar(QStringLiteral("Error en la estructura de la posición"));
            return {};
        }
        NCM = conPuntos(NCM);
        const std::optional<PosicionNomenclador> p = buscarPosicion(m_estado.ncm(), NCM);
        if (!p) {
            ocupado.liberar();
            avisar(QStringLiteral("Posición no encontrada en Nomenclador"));
            return {};
        }
        const QString &u = p->unidadEstadistica;
        lbPRCEUN->setText(QStringLiteral("Unidad Estadistica [") + u + QLatin1Char(']'));
        lbPRCEUN->setProperty(kTag, u);
        txtPRCNCM->setProperty(kTag, u);
        const QString d = p->derechoEspecifico;
        if (!d.isEmpty()) {
            lbPRCSUN->setVisible(true);
            txtPRCSCA->setVisible(true);
            lbPRCSUN->setText(QStringLiteral("Unidad Der Especif [") + dosCifras(d) + QLatin1Char(']'));
            txtPRCSCA->setProperty(kTag, d);
        } else {
            lbPRCSUN->setVisible(false);
            txtPRCSCA->setVisible(false);
            lbPRCSUN->setText(QString());
            lbPRCSUN->setProperty(kTag, QString());
        }
        // The builder asks the operator: the normal pointer while it does.
        ocupado.liberar();
        txtPRCSUF->setPlainText(VerificarSufijos(m_estado, m_opciones, NCM, txtPRCSUF->toPlainText(), 1,
                                                 DatosSufijosArticulo{m_sufMarca, m_sufModelo, QString(), m_sufAnio, QString(),
                                                                      txtARTNRO->text(), txtARTNRO2->text()}));
        lbPRCSUN->setProperty(kTag, dosCifras(d));
        lbPRCLAP->setProperty(kTag, p->lapi ? QStringLiteral("S") : QStringLiteral("N"));
        lbPRCLAP->setVisible(p->lapi);
        return p->posicion;
    } catch (const ErrorSistema &e) {
        ocupado.liberar();
        errorCritico(QStringLiteral("%1 - %2\r\n\r\nSección [ProcesoLotes.frmModificar.ProcesarNCM]").arg(e.numero()).arg(e.descripcion()));
        return {};
    }
}

bool FrmArticulo::VerificarDatos()
{
    try {
        std::unique_ptr<ValidadorSufijos> propio;
        ValidacionSufijos *validador = m_validador;
        if (!validador) {
            propio = std::make_unique<ValidadorSufijos>(m_estado.ncm());
            validador = propio.get();
        }
        const QString unidadEstadistica = tagDe(txtPRCNCM);
        if (unidadEstadistica.isEmpty()) {
            avisar(QStringLiteral("Falta información sobre la posición arancelaria."));
            return false;
        }
        if (txtPRCDUN->text().trimmed().isEmpty()) {
            avisar(QStringLiteral("Falta ingresar unidad declarada"));
            return false;
        }
        if (txtPRCDUN->text() == unidadEstadistica) {
            if (Formato::leerNumero(txtPRCECA->text()) == 0) {
                txtPRCECA->setText(txtPRCCAN->text());
            } else if (Formato::leerNumero(txtPRCCAN->text()) != Formato::leerNumero(txtPRCECA->text())) {
                avisar(QStringLiteral("La Cantidad Declarada debe ser igual a la Cantidad Especifica"));
                return false;
            }
        }
        if (!txtPRCSCA->isHidden()) {
            if (!Formato::esNumerico(txtPRCSCA->text())) {
                avisar(QStringLiteral("Debe ingresar un valor númerico en el campo Der Especifico"));
                return false;
            }
            bool ok = false;
            const double estadistica = Formato::leerNumero(txtPRCECA->text(), &ok);
            if (!ok)
                throw ErrorSistema(13, QStringLiteral("Type mismatch"));
            if (estadistica > 0 && tagDe(lbPRCSUN) == unidadEstadistica && Formato::leerNumero(txtPRCSCA->text()) == 0)
                txtPRCSCA->setText(txtPRCECA->text());
        }
        const int r = validador->ValidarSufijos(conPuntos(txtPRCNCM->text()), txtPRCSUF->toPlainText());
        if (r == ValidadorSufijos::PosicionInexistente) {
            avisar(QStringLiteral("La posición es Inexistente!"));
            return false;
        }
        if (r != ValidadorSufijos::Valido) {
            avisar(QStringLiteral("Sufijos inválidos"));
            return false;
        }
        if (cboPRCORI->currentIndex() < 0)
            return ui().mensaje(QStringLiteral("No ha seleccionado ningun pais, desea continuar?"), Icono::Pregunta, Botones::SiNo,
                                tituloPrograma())
                == Respuesta::Si;
        return true;
    } catch (const ErrorSistema &e) {
        errorCritico(QStringLiteral("%1\r\n\r\n%2 - seccion [ProcesoVandrel.frmModificar_VerificarDatos]").arg(e.descripcion()).arg(e.numero()));
        return false;
    }
}

void FrmArticulo::GrabarDatos()
{
    if (!VerificarDatos())
        return;
    try {
        ValoresArticulo v;
        v.PRCNCM = txtPRCNCM->text();
        v.PRCLAP = tagDe(lbPRCLAP);
        v.PRCSUF = txtPRCSUF->toPlainText();
        v.PRCDUN = txtPRCDUN->text();
        v.PRCEUN = tagDe(txtPRCNCM);
        v.PRCECA = txtPRCECA->text();
        v.conDerechoEspecifico = !txtPRCSCA->isHidden();
        v.PRCSUN = tagDe(txtPRCSCA);
        v.PRCSCA = txtPRCSCA->text();
        v.PRCESM = txtPRCESM->text();
        v.PRCORI = cboPRCORI->currentIndex() >= 0 ? cboidPRCORI->itemText(cboPRCORI->currentIndex()) : QString();
        v.ARTPRC = txtPaisProc->text();
        v.PRCCAN = txtPRCCAN->text();
        v.ARTDSC = txtARTDSC->text();
        if (GrabarArticulo(m_estado, ClaveArticulo{m_orden, m_factura}, v) > 0) {
            m_tag.clear();
            m_estado.sValorDialogo = QStringLiteral("OK");
            m_cargado = false;
            accept();
        }
    } catch (const ErrorSistema &e) {
        errorCritico(QStringLiteral("%1\r\n\r\n%2 - seccion [ProcesoVandrel.frmModificar_GrabarDatos]").arg(e.descripcion()).arg(e.numero()));
    }
}

void FrmArticulo::BuscarPosicion()
{
    FrmPosicion busqueda(m_estado, txtPRCNCM, this);
    busqueda.TxtNCMF->setText(conPuntos(txtPRCNCM->text()));
    busqueda.exec();
}

bool FrmArticulo::eventFilter(QObject *objeto, QEvent *evento)
{
    const bool soltadaTrasPulsarla = m_teclas.anotar(objeto, evento);
    auto *w = qobject_cast<QWidget *>(objeto);
    if (!w || w->window() != this || (evento->type() != QEvent::KeyPress && evento->type() != QEvent::KeyRelease))
        return QDialog::eventFilter(objeto, evento);
    auto *tecla = static_cast<QKeyEvent *>(evento);
    const bool soltada = evento->type() == QEvent::KeyRelease;
    const bool enter = tecla->key() == Qt::Key_Return || tecla->key() == Qt::Key_Enter;
    switch (tecla->key()) {
    case Qt::Key_F11:
        if (soltada && !tecla->isAutoRepeat())
            GrabarDatos();
        return true;
    case Qt::Key_Escape:
        if (soltadaTrasPulsarla) {
            m_cargado = false;
            reject();
        }
        return true;
    case Qt::Key_F6:
        if (!soltada && w == txtPRCNCM) {
            BuscarPosicion();
            return true;
        }
        break;
    default:
        if (enter && !soltada && w == txtPRCNCM) {
            QString posicion = txtPRCNCM->text();
            ProcesarNCM(posicion);
            return true;
        }
        break;
    }
    return QDialog::eventFilter(objeto, evento);
}
