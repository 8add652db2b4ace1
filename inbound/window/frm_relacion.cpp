/*
 * Pairs a client code with a customs code and stores the pair. The relation type selects the texts
 * and the list of codes, while the client code arrives in sValorDialogo, which Form_Load reads and
 * empties. Storing is left to the free function f_Grabar, and the dialog closes as accepted when
 * that returns true. DialogoRelacionQt keeps the needed order: construct, load, then run.
 */
#include "frm_relacion.h"

#include "inbound/core/estado_vandrel.h"

#include "common/ui/medidas.h"
#include "components/dialogos.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

FrmRelacion::FrmRelacion(TipoRelacion tipo, EstadoVandrel &estado, QWidget *parent)
    : QDialog(parent), m_tipo(tipo), m_estado(estado)
{
    const DefinicionRelacion &def = definicionRelacion(tipo);
    setObjectName(def.formulario);
    setWindowTitle(def.titulo);
    setModal(true);

    auto *etiquetaValor = new QLabel(def.etiquetaValor, this);
    txtValor = new QLineEdit(this);
    txtValor->setObjectName(QStringLiteral("txtValor"));
    auto *etiquetaLista = new QLabel(def.etiquetaLista, this);
    cboPais = new QComboBox(this);
    cboPais->setObjectName(QStringLiteral("cboPais"));
    cboidPais = new QComboBox(this);
    cboidPais->setObjectName(QStringLiteral("cboidPais"));
    // Never shown: it holds the ids in the same row order as the texts in cboPais.
    cboidPais->setVisible(false);
    auto *ayuda = new QLabel(QStringLiteral("[F11] Seleccionar [ESC] Salir"), this);

    // Both controls are watched so that F11 and Esc are taken before the line edit or the combo
    // box can use them.
    txtValor->installEventFilter(this);
    cboPais->installEventFilter(this);

    auto *capas = new QVBoxLayout(this);
    for (QWidget *w : {static_cast<QWidget *>(etiquetaValor), static_cast<QWidget *>(txtValor),
                       static_cast<QWidget *>(etiquetaLista), static_cast<QWidget *>(cboPais),
                       static_cast<QWidget *>(cboidPais), static_cast<QWidget *>(ayuda)})
        capas->addWidget(w);
    AnchoParaTitulo(this);
}

void FrmRelacion::Form_Load()
{
    txtValor->setText(m_estado.sValorDialogo);
    // Emptied at once, so the client code cannot be mistaken for a result if the dialog is left
    // without storing.
    m_estado.sValorDialogo.clear();
    try {
        const CodigosAduana codigos = cargarCodigosAduana(m_estado.internos(), m_tipo);
        cboPais->clear();
        cboidPais->clear();
        // Ids and texts must keep the same order, because f_Grabar uses the row of one to read the
        // other: choosing row 2 in cboPais stores the id in row 2 of cboidPais.
        cboidPais->addItems(codigos.ids);
        cboPais->addItems(codigos.textos);
        if (cboPais->count() > 0)
            cboPais->setCurrentIndex(0);
    } catch (const ErrorSistema &e) {
        ui().mensaje(QStringLiteral("%1\r\n\r\n%2 - seccion [ProcesoVandrel.%3.Form_Load]")
                         .arg(e.descripcion())
                         .arg(e.numero())
                         .arg(objectName()),
                     Icono::Critico, Botones::Aceptar, tituloPrograma());
    }
}

void FrmRelacion::f_Grabar()
{
    // The leading :: is needed because the member of the same name hides the free function. An
    // empty list gives index -1, for which itemText returns an empty id. When the function returns
    // false, the dialog stays open with its entries.
    if (::f_Grabar(m_estado, m_tipo, txtValor->text(), cboidPais->itemText(cboPais->currentIndex())))
        accept();
}

bool FrmRelacion::eventFilter(QObject *objeto, QEvent *evento)
{
    const bool soltadaTrasPulsarla = m_teclas.anotar(objeto, evento);
    if (evento->type() == QEvent::KeyPress || evento->type() == QEvent::KeyRelease) {
        auto *tecla = static_cast<QKeyEvent *>(evento);
        if (tecla->key() == Qt::Key_F11 || tecla->key() == Qt::Key_Escape) {
            if (evento->type() == QEvent::KeyRelease)
                soltada(tecla->key(), soltadaTrasPulsarla);
            // Presses are swallowed as well, so an Esc press does not travel on to the dialog.
            return true;
        }
    }
    return QDialog::eventFilter(objeto, evento);
}

void FrmRelacion::keyPressEvent(QKeyEvent *evento)
{
    // Keys sent to the dialog itself bypass eventFilter, which watches the two controls, so they
    // are noted here.
    m_teclas.anotar(this, evento);
    // The keys act when released; Esc must not close the dialog on its press.
    if (evento->key() == Qt::Key_Escape || evento->key() == Qt::Key_F11) {
        evento->accept();
        return;
    }
    QDialog::keyPressEvent(evento);
}

void FrmRelacion::keyReleaseEvent(QKeyEvent *evento)
{
    const bool soltadaTrasPulsarla = m_teclas.anotar(this, evento);
    if (evento->key() == Qt::Key_Escape || evento->key() == Qt::Key_F11) {
        soltada(evento->key(), soltadaTrasPulsarla);
        return;
    }
    QDialog::keyReleaseEvent(evento);
}

void FrmRelacion::soltada(int tecla, bool trasPulsarla)
{
    // F11 acts on any release; Esc alone also needs its press to have been seen.
    if (tecla == Qt::Key_F11) {
        f_Grabar();
    } else if (tecla == Qt::Key_Escape && trasPulsarla) {
        // Cleared again, so that nothing written since Form_Load can pass for a stored code.
        m_estado.sValorDialogo.clear();
        reject();
    }
}

void DialogoRelacionQt::mostrar(TipoRelacion tipo, EstadoVandrel &estado)
{
    antesDePreguntar(Pregunta::Dialogo, definicionRelacion(tipo).titulo);
    FrmRelacion dialogo(tipo, estado);
    // Loading comes before exec, so a load failure shows its message before the dialog appears;
    // the dialog then still opens.
    dialogo.Form_Load();
    dialogo.exec();
}
