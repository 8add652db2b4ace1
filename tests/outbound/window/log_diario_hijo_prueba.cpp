#include "common/ajustes_usuario.h"
#include "common/escritorio.h"
#include "common/registro.h"
#include "components/dialogos.h"
#include "components/formato.h"
#include "components/rutas.h"
#include "db/bases_de_datos.h"
#include "outbound/core/mod_main.h"
#include "outbound/core/log_diario.h"
#include "outbound/window/frm_main.h"

#include <QApplication>
#include <QDir>
#include <QTableWidget>
#include <QTest>
#include <QThread>

#include <cstdio>

namespace {

// The moment every line of the day's log is dated with, so that the parent can tell each message
// from its date and time in both the file and the debug window.
QDateTime momentoHijoLog()
{
    return QDateTime(QDate(2026, 12, 17), QTime(10, 15, 30));
}

// Takes the place of the debug window: every line that the log copies into it is said on the
// standard output, its message alone and on one line, as the day's file writes it; at the line
// numbered `detenerEn` (from 1) the program says "detenido" and waits there for the test to kill it.
class VentanaQueSeDetiene : public VentanaDebug
{
public:
    explicit VentanaQueSeDetiene(int detenerEn) : m_detenerEn(detenerEn) {}
    bool visible() const override { return false; }
    QString texto() const override { return m_texto; }
    void setTexto(const QString &texto) override { m_texto = texto; }
    void agregarLinea(const QString &linea, bool) override
    {
        m_texto = linea;
        QString mensaje = linea.mid(m_prefijo.size());
        mensaje.chop(2);   // its line end
        mensaje.replace(QStringLiteral("\r\n"), QStringLiteral(" | "));
        mensaje.replace(QLatin1Char('\r'), QStringLiteral(" | "));
        mensaje.replace(QLatin1Char('\n'), QStringLiteral(" | "));
        std::fputs(("linea " + mensaje.toUtf8() + "\n").constData(), stdout);
        std::fflush(stdout);
        if (++m_lineas != m_detenerEn)
            return;
        std::fputs("detenido\n", stdout);
        std::fflush(stdout);
        for (;;)
            QThread::sleep(60);
    }

private:
    const QString m_prefijo = Formato::fechaGeneral(momentoHijoLog());
    int m_detenerEn;
    int m_lineas = 0;
    QString m_texto;
};

// The main window loaded and shown, the demo import's row chosen and Enter pressed on it.
int generarHijoLog(DialogosGuionados &dialogos, int detenerEn)
{
    Frm_Main ventana(VersionPrograma{1, 2, 3});
    if (ventana.Form_Load() != ResultadoArranque::Completo) {
        std::fprintf(stderr, "start-up failed: %s\n", qPrintable(dialogos.textos().join(QLatin1Char('\n'))));
        return 3;
    }
    ventana.show();
    auto *grilla = ventana.findChild<QTableWidget *>(QStringLiteral("MsFgListaInternos"));
    int fila = -1;
    for (int r = 0; grilla && r < grilla->rowCount(); ++r) {
        if (grilla->item(r, 0)->text() == QLatin1String("26001IC04012345A"))
            fila = r;
    }
    if (fila < 0)
        return 4;
    VentanaQueSeDetiene depuracion(detenerEn);
    setVentanaDebug(&depuracion);
    // Enter on the boxes that offer a value; typed where none is offered: release and fulfilment
    // dates, no payment date, the green channel.
    dialogos.aceptarOfrecidos = true;
    dialogos.entradas = {QStringLiteral("17/12/2026"), QStringLiteral("17/12/2026 09:30"), QString(), QStringLiteral("V")};
    grilla->setFocus();
    grilla->setCurrentCell(fila, 0);
    QTest::keyClick(grilla, Qt::Key_Return);
    setVentanaDebug(nullptr);
    std::fputs("terminado\n", stdout);
    std::fflush(stdout);
    return 0;
}

} // namespace

// log_diario_hijo_prueba <office folder> <debug line to stop at, 0: none>: the outbound program's
// main window on the demo office that the test made in the folder (which "ProgramFiles" names), the
// demo import chosen in the list and Enter pressed, every prompt answered as the operator does, for
// the test that kills it half-way through the generation. Exit code 0 when the generation ended.
int main(int argc, char *argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 3)
        return 2;
    const QString carpeta = args.at(1);
    const QString local = QDir(carpeta).filePath(QStringLiteral("local"));
    QDir().mkpath(local);
    Rutas::DatosLocalesEn datosLocales(local);
    Rutas::DocumentosUsuarioEn documentos(QDir(local).filePath(QStringLiteral("Documentos")));
    RegistroEnArchivo registro(QDir(carpeta).filePath(QStringLiteral("Corvane/registro.ini")));
    AjustesUsuarioEnArchivo ajustes(QDir(local).filePath(QStringLiteral("ajustes_usuario.ini")));
    DialogosGuionados dialogos;
    DialogosInstalados dialogosInstalados(dialogos);
    EscritorioGrabado escritorio;
    EscritorioInstalado escritorioInstalado(escritorio);
    setRelojLog(momentoHijoLog);
    QApplication::setApplicationName(QStringLiteral("ProcesoVandrelB2V"));
    BasesDeDatos::registrarRutinas();

    const int codigo = generarHijoLog(dialogos, args.at(2).toInt());
    // The program's state holds database connections: they close while Qt's SQL drivers are there.
    reiniciarEstado();
    setVentanaDebug(nullptr);
    return codigo;
}
