#include "dialogos_qt.h"
#include "medidas.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QGridLayout>
#include <QInputDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QSpacerItem>
#include <QTreeView>

namespace {

QMessageBox::Icon iconoQt(Icono icono)
{
    switch (icono) {
    case Icono::Ninguno:
        return QMessageBox::NoIcon;
    case Icono::Critico:
        return QMessageBox::Critical;
    case Icono::Pregunta:
        return QMessageBox::Question;
    case Icono::Exclamacion:
        return QMessageBox::Warning;
    case Icono::Informacion:
        return QMessageBox::Information;
    }
    return QMessageBox::NoIcon;
}

// The buttons in the order the programs' boxes show them; the first one is the default.
QList<QMessageBox::StandardButton> botonesQt(Botones botones)
{
    switch (botones) {
    case Botones::Aceptar:
        return {QMessageBox::Ok};
    case Botones::AceptarCancelar:
        return {QMessageBox::Ok, QMessageBox::Cancel};
    case Botones::SiNo:
    case Botones::SiNoPredeterminadoNo:
        return {QMessageBox::Yes, QMessageBox::No};
    case Botones::SiNoCancelar:
        return {QMessageBox::Yes, QMessageBox::No, QMessageBox::Cancel};
    case Botones::ReintentarCancelar:
        return {QMessageBox::Retry, QMessageBox::Cancel};
    case Botones::AbortarReintentarIgnorar:
        return {QMessageBox::Abort, QMessageBox::Retry, QMessageBox::Ignore};
    }
    return {QMessageBox::Ok};
}

// A box closed without a button answers with its way out: Cancel where there is one, otherwise No,
// Abort or OK.
Respuesta respuestaDe(int boton, Botones botones)
{
    switch (boton) {
    case QMessageBox::Ok:
        return Respuesta::Aceptar;
    case QMessageBox::Cancel:
        return Respuesta::Cancelar;
    case QMessageBox::Yes:
        return Respuesta::Si;
    case QMessageBox::No:
        return Respuesta::No;
    case QMessageBox::Retry:
        return Respuesta::Reintentar;
    case QMessageBox::Abort:
        return Respuesta::Abortar;
    case QMessageBox::Ignore:
        return Respuesta::Ignorar;
    default:
        break;
    }
    switch (botones) {
    case Botones::Aceptar:
        return Respuesta::Aceptar;
    case Botones::SiNo:
    case Botones::SiNoPredeterminadoNo:
        return Respuesta::No;
    case Botones::AbortarReintentarIgnorar:
        return Respuesta::Abortar;
    default:
        return Respuesta::Cancelar;
    }
}

// Qt widens a message box for a long title up to its screen's width, its frame left out: this one
// stays on its screen, frame and all (Windows 10's, shadows included, up to eight pixels a side).
class CajaMensajeQt : public QMessageBox
{
public:
    using QMessageBox::QMessageBox;

protected:
    void showEvent(QShowEvent *evento) override
    {
        QMessageBox::showEvent(evento);
        if (const QScreen *pantalla = screen()) {
            const int maximo = pantalla->availableGeometry().width() - 2 * 8;
            if (width() > maximo)
                setFixedWidth(maximo);
        }
    }
};

// Message and input boxes size themselves from their layout when they show, wide enough for their
// texts only: a spacer across the layout as wide as the title needs keeps the title whole.
void anchoDelTitulo(QDialog &caja)
{
    QLayout *capas = caja.layout();
    if (!capas) {
        AnchoParaTitulo(&caja);
        return;
    }
    const QMargins margenes = capas->contentsMargins();
    auto *espacio = new QSpacerItem(AnchoTitulo(&caja) - margenes.left() - margenes.right(), 0, QSizePolicy::Minimum,
                                    QSizePolicy::Fixed);
    if (auto *grilla = qobject_cast<QGridLayout *>(capas))
        grilla->addItem(espacio, grilla->rowCount(), 0, 1, grilla->columnCount());
    else
        capas->addItem(espacio);
}

} // namespace

QWidget *DialogosQt::padre() const
{
    if (m_ventana)
        return m_ventana;
    return QApplication::activeWindow();
}

QString DialogosQt::titulo(const QString &titulo)
{
    return titulo.isEmpty() ? QGuiApplication::applicationDisplayName() : titulo;
}

Respuesta DialogosQt::mensaje(const QString &texto, Icono icono, Botones botones, const QString &tituloCaja)
{
    antesDePreguntar(Pregunta::Caja, texto);
    CajaMensajeQt caja(padre());
    caja.setWindowTitle(titulo(tituloCaja));
    // The programs' texts are plain: "<" and "&" are shown, never read as markup.
    caja.setTextFormat(Qt::PlainText);
    caja.setText(QString(texto).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    caja.setIcon(iconoQt(icono));
    QPushButton *predeterminado = nullptr;
    for (QMessageBox::StandardButton b : botonesQt(botones)) {
        QPushButton *boton = caja.addButton(b);
        // The first button is the default, but for the questions whose default is No.
        if (!predeterminado || (botones == Botones::SiNoPredeterminadoNo && b == QMessageBox::No))
            predeterminado = boton;
    }
    caja.setDefaultButton(predeterminado);
    anchoDelTitulo(caja);
    caja.exec();
    QAbstractButton *pulsado = caja.clickedButton();
    return respuestaDe(pulsado ? caja.standardButton(pulsado) : QMessageBox::NoButton, botones);
}

std::optional<QString> DialogosQt::entrada(const QString &texto, const QString &tituloCaja, const QString &predeterminado)
{
    antesDePreguntar(Pregunta::Entrada, texto);
    QInputDialog caja(padre());
    caja.setWindowTitle(titulo(tituloCaja));
    caja.setLabelText(QString(texto).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    caja.setTextValue(predeterminado);
    caja.setInputMode(QInputDialog::TextInput);
    // The input box builds its layout on its first size request.
    (void)caja.minimumSizeHint();
    anchoDelTitulo(caja);
    if (caja.exec() != QDialog::Accepted)
        return std::nullopt;
    return caja.textValue();
}

QString DialogosQt::filtroQt(const QString &filtro)
{
    if (!filtro.contains(QLatin1Char('|')))
        return filtro;
    const QStringList partes = filtro.split(QLatin1Char('|'));
    QStringList r;
    for (qsizetype i = 0; i + 1 < partes.size(); i += 2) {
        QString patrones = partes.at(i + 1).trimmed();
        patrones.replace(QLatin1Char(';'), QLatin1Char(' '));
        r.append(partes.at(i).trimmed() + QStringLiteral(" (") + patrones + QLatin1Char(')'));
    }
    return r.join(QStringLiteral(";;"));
}

QString DialogosQt::elegirArchivo(const QString &tituloCaja, const QString &carpeta, const QString &filtro, bool guardar)
{
    antesDePreguntar(Pregunta::Archivo, tituloCaja);
    // Qt's dialogs give "/" on every platform; the operators read and type paths, and the programs
    // store folders ("C:\XML\", "\\srv\share\"), with the platform's own separators.
    QFileDialog caja(padre(), titulo(tituloCaja), carpeta, filtroQt(filtro));
    caja.setAcceptMode(guardar ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    caja.setFileMode(guardar ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    return elegir(caja);
}

QString DialogosQt::elegirCarpeta(const QString &tituloCaja, const QString &carpeta)
{
    antesDePreguntar(Pregunta::Carpeta, tituloCaja);
    QFileDialog caja(padre(), titulo(tituloCaja), carpeta);
    caja.setFileMode(QFileDialog::Directory);
    caja.setOption(QFileDialog::ShowDirsOnly);
    return elegir(caja);
}

QString DialogosQt::elegir(QFileDialog &caja)
{
    // The operators choose by name, type and date: the details, each column as wide as its heading
    // and the texts of the folder shown (widened once the folder is read, never narrowed).
    caja.setViewMode(QFileDialog::Detail);
    AnchoParaTitulo(&caja);
    if (auto *modelo = caja.findChild<QFileSystemModel *>()) {
        QObject::connect(modelo, &QFileSystemModel::directoryLoaded, &caja, [&caja] {
            for (QTreeView *vista : caja.findChildren<QTreeView *>())
                AjustarColumnasArbol(vista);
        });
    }
    for (QTreeView *vista : caja.findChildren<QTreeView *>())
        AjustarColumnasArbol(vista);
    if (caja.exec() != QDialog::Accepted || caja.selectedFiles().isEmpty())
        return {};
    return QDir::toNativeSeparators(caja.selectedFiles().constFirst());
}

void DialogosQt::procesarEventos()
{
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void DialogosQt::procesarEventosConEntrada()
{
    antesDePreguntar(Pregunta::Teclas);
    QCoreApplication::processEvents(QEventLoop::AllEvents);
}

void DialogosQt::descartarEntradaRetenida()
{
    descartarEntradaPendiente();
}

namespace {

// Swallows every key, click and other input event delivered while it is installed.
class EntradaDescartada : public QObject
{
protected:
    bool eventFilter(QObject *, QEvent *evento) override { return evento->isInputEvent(); }
};

} // namespace

void descartarEntradaPendiente()
{
    EntradaDescartada descarte;
    QCoreApplication::instance()->installEventFilter(&descarte);
    QCoreApplication::processEvents();
    QCoreApplication::instance()->removeEventFilter(&descarte);
}
