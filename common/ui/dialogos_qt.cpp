#include "dialogos_qt.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QInputDialog>
#include <QMessageBox>
#include <QPushButton>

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
    QMessageBox caja(padre());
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
    caja.exec();
    QAbstractButton *pulsado = caja.clickedButton();
    return respuestaDe(pulsado ? caja.standardButton(pulsado) : QMessageBox::NoButton, botones);
}

std::optional<QString> DialogosQt::entrada(const QString &texto, const QString &tituloCaja, const QString &predeterminado)
{
    QInputDialog caja(padre());
    caja.setWindowTitle(titulo(tituloCaja));
    caja.setLabelText(QString(texto).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    caja.setTextValue(predeterminado);
    caja.setInputMode(QInputDialog::TextInput);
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
    // Qt's dialogs give "/" on every platform; the operators read and type paths, and the programs
    // store folders ("C:\XML\", "\\srv\share\"), with the platform's own separators.
    if (guardar)
        return QDir::toNativeSeparators(QFileDialog::getSaveFileName(padre(), titulo(tituloCaja), carpeta, filtroQt(filtro)));
    return QDir::toNativeSeparators(QFileDialog::getOpenFileName(padre(), titulo(tituloCaja), carpeta, filtroQt(filtro)));
}

QString DialogosQt::elegirCarpeta(const QString &tituloCaja, const QString &carpeta)
{
    return QDir::toNativeSeparators(QFileDialog::getExistingDirectory(padre(), titulo(tituloCaja), carpeta));
}

void DialogosQt::procesarEventos()
{
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void DialogosQt::procesarEventosConEntrada()
{
    QCoreApplication::processEvents(QEventLoop::AllEvents);
}
