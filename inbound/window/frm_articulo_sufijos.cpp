/*
 * Offers the options of one value-suffix group in a modal list and hands the chosen line back as
 * text. OpcionesSufijoQt::elegir fills the list and looks up the default before exec starts, then
 * reads sOpcionSufijo once the window has closed. Enter, caught by the event filter on the list,
 * and a double click both end in FrmCargaSufijos::elegir.
 */
#include "frm_articulo_sufijos.h"

#include "common/ui/clcntrl.h"

#include <QGroupBox>
#include <QKeyEvent>
#include <QListWidget>
#include <QVBoxLayout>

FrmCargaSufijos::FrmCargaSufijos(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FrmCargaSufijos"));
    setWindowTitle(QStringLiteral("Carga de Sufijos"));
    setModal(true);
    FrmList = new QGroupBox(QStringLiteral("Selecione una Opción"), this);
    FrmList->setObjectName(QStringLiteral("FrmList"));
    LstOpcion = new QListWidget(FrmList);
    LstOpcion->setObjectName(QStringLiteral("LstOpcion"));
    auto *dentro = new QVBoxLayout(FrmList);
    dentro->addWidget(LstOpcion);
    auto *capas = new QVBoxLayout(this);
    capas->addWidget(FrmList);
    resize(420, 300);

    m_control = new ClCntrl(this);
    m_control->sLinkListBox(LstOpcion);
    LstOpcion->installEventFilter(this);
    connect(LstOpcion, &QListWidget::itemDoubleClicked, this, &FrmCargaSufijos::elegir);
}

void FrmCargaSufijos::elegir()
{
    // Without a current line the window still closes as accepted, but with an empty text.
    QListWidgetItem *actual = LstOpcion->currentItem();
    sOpcionSufijo = actual ? actual->text() : QString();
    accept();
}

bool FrmCargaSufijos::event(QEvent *evento)
{
    // A line already selected is kept; the first one is only a fallback, and an empty list stays
    // without one.
    if (evento->type() == QEvent::WindowActivate && LstOpcion->count() > 0 && LstOpcion->selectedItems().isEmpty())
        LstOpcion->setCurrentRow(0);
    return QDialog::event(evento);
}

bool FrmCargaSufijos::eventFilter(QObject *objeto, QEvent *evento)
{
    if (objeto == LstOpcion && evento->type() == QEvent::KeyPress) {
        const int tecla = static_cast<QKeyEvent *>(evento)->key();
        if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter) {
            elegir();
            return true;
        }
    }
    return QDialog::eventFilter(objeto, evento);
}

QString OpcionesSufijoQt::elegir(const QStringList &lineas, const QString &predeterminado)
{
    FrmCargaSufijos ventana(m_padre);
    ventana.LstOpcion->addItems(lineas);
    ClCntrl buscador;
    buscador.sLinkListBox(ventana.LstOpcion);
    buscador.LstBuscarStr(predeterminado);
    ventana.exec();
    // The result of exec is not needed: closing without a choice leaves the text empty.
    return ventana.sOpcionSufijo;
}
