/*
 * Resolves an export path from two text boxes and writes a report text or the grid's text there
 * through the shared oManejo writer. Form_Load fills the boxes on the first show, so the report
 * setters must run before it. Cmd_Generar_Click then builds the text, writes it and stores the
 * folder for the next time. Both buttons share mod().bCancelarExportacion, which is true while an
 * export runs.
 */
#include "frm_exportar_lista.h"

#include "common/ajustes_usuario.h"
#include "components/dialogos.h"
#include "components/escritor_archivo.h"
#include "components/rutas.h"
#include "outbound/core/mod_main.h"

#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

const QString kMisDocumentos = QStringLiteral("Mis documentos");
const QString kAplicacion = QStringLiteral("PB2V");
const QString kSeccion = QStringLiteral("GENLISTA");
const QString kEntrada = QStringLiteral("RUTA");

QString fecha(const QDate &d)
{
    return d.toString(QStringLiteral("yyyy_MM_dd"));
}

} // namespace

QString NombreListado(const QString &cliente, const QDate &desde, const QDate &hasta)
{
    // For client "ABC" and March 2024 this gives "B2V_ABC_2024_03_01-2024_03_31".
    return QStringLiteral("B2V_") + cliente + QLatin1Char('_') + fecha(desde) + QLatin1Char('-') + fecha(hasta);
}

bool EsMisDocumentos(const QString &carpeta)
{
    // The whole text is compared, untrimmed: "MIS DOCUMENTOS" matches, while a trailing blank
    // makes it an ordinary folder name.
    return carpeta.compare(kMisDocumentos, Qt::CaseInsensitive) == 0;
}

QString CarpetaMisDocumentos()
{
    // "Mis Documentos" under the user's profile exists on the workstations the program was first used
    // on; a machine without it (another language, Linux, a fresh profile) has its documents folder
    // elsewhere, and the list goes there.
    QString perfil = qEnvironmentVariable("USERPROFILE");
    if (perfil.isEmpty())
        perfil = QDir::homePath();
    // isDir() is false for a missing path and for a plain file of that name; both lead to the
    // platform's folder.
    const QString clasica = Rutas::unir(QDir::fromNativeSeparators(perfil), QStringLiteral("Mis Documentos"));
    if (QFileInfo(clasica).isDir())
        return clasica;
    return Rutas::documentosUsuario();
}

QString RutaArchivoExportado(const QString &carpeta, const QString &archivo)
{
    if (EsMisDocumentos(carpeta))
        return Rutas::unir(CarpetaMisDocumentos(), archivo);
    return Rutas::unir(carpeta, archivo);
}

Frm_ExportarLista::Frm_ExportarLista(const GrillaDespachos *grilla, const QDate &desde, const QDate &hasta, QWidget *parent)
    : QDialog(parent)
    , m_grilla(grilla)
    , m_desde(desde)
    , m_hasta(hasta)
{
    setObjectName(QStringLiteral("Frm_ExportarLista"));
    setWindowTitle(QStringLiteral("Exportar listado."));
    auto *Lbl_Archivo = new QLabel(QStringLiteral("Archivo"), this);
    Lbl_Archivo->setObjectName(QStringLiteral("Lbl_Archivo"));
    auto *Lbl_Carpeta = new QLabel(QStringLiteral("Carpeta"), this);
    Lbl_Carpeta->setObjectName(QStringLiteral("Lbl_Carpeta"));
    txt_Archivo = new QLineEdit(this);
    txt_Archivo->setObjectName(QStringLiteral("txt_Archivo"));
    txt_Carpeta = new QLineEdit(this);
    txt_Carpeta->setObjectName(QStringLiteral("txt_Carpeta"));
    Cmd_Generar = new QPushButton(QStringLiteral("Generar"), this);
    Cmd_Generar->setObjectName(QStringLiteral("Cmd_Generar"));
    Cmd_Cancelar = new QPushButton(QStringLiteral("Cerrar"), this);
    Cmd_Cancelar->setObjectName(QStringLiteral("Cmd_Cancelar"));
    Lbl_Status = new QLabel(this);
    Lbl_Status->setObjectName(QStringLiteral("Lbl_Status"));
    // QDialog makes its buttons auto-default, so Enter in a text box would press one. With this
    // off, typing a name and pressing Enter starts no export.
    Cmd_Generar->setAutoDefault(false);
    Cmd_Cancelar->setAutoDefault(false);
    connect(Cmd_Generar, &QPushButton::clicked, this, &Frm_ExportarLista::Cmd_Generar_Click);
    connect(Cmd_Cancelar, &QPushButton::clicked, this, &Frm_ExportarLista::Cmd_Cancelar_Click);

    auto *g = new QGridLayout(this);
    g->addWidget(Lbl_Archivo, 0, 0);
    g->addWidget(txt_Archivo, 0, 1, 1, 2);
    g->addWidget(Lbl_Carpeta, 1, 0);
    g->addWidget(txt_Carpeta, 1, 1, 1, 2);
    g->addWidget(Lbl_Status, 2, 0, 1, 3);
    g->addWidget(Cmd_Generar, 3, 1);
    g->addWidget(Cmd_Cancelar, 3, 2);
    resize(520, 150);
}

QString Frm_ExportarLista::GenerarNombreListado() const
{
    return NombreListado(mod().ConfiguracionB2V.sCFG_ClienteRef, m_desde, m_hasta);
}

void Frm_ExportarLista::showEvent(QShowEvent *evento)
{
    // A window hidden and shown again keeps what the operator typed, because the load is not
    // repeated.
    if (!m_cargada)
        Form_Load();
    QDialog::showEvent(evento);
}

void Frm_ExportarLista::Form_Load()
{
    m_cargada = true;
    // The text alone selects report mode: an empty one takes the list branch below even when a
    // report name was set. Report mode does not read the stored folder.
    if (!m_datos.isEmpty()) {
        txt_Archivo->setText(m_nombreReporte);
        txt_Carpeta->setText(kMisDocumentos);
        return;
    }
    txt_Archivo->setText(GenerarNombreListado() + QStringLiteral(".xls"));
    const QString guardada = LeerAjusteUsuario(kAplicacion, kSeccion, kEntrada);
    // Trimming serves the test alone; a stored folder is shown exactly as it was saved.
    txt_Carpeta->setText(guardada.trimmed().isEmpty() ? kMisDocumentos : guardada);
}

void Frm_ExportarLista::setEstado(const QString &texto)
{
    Lbl_Status->setText(texto);
}

void Frm_ExportarLista::Cmd_Generar_Click()
{
    EstadoB2V &m = mod();
    // True means an export is under way, despite the name; the exits below set it back to false so
    // that the close button closes again.
    m.bCancelarExportacion = true;
    const QString carpeta = txt_Carpeta->text();
    const QString ruta = RutaArchivoExportado(carpeta, txt_Archivo->text());
    try {
        EscritorArchivo &escritor = requerido(m.oManejo, QStringLiteral("oManejo"));
        escritor.setUbicacion_archivo(ruta);
        QString texto = m_datos;
        // A report text wins over the grid. With neither, the writer receives an empty text.
        if (texto.isEmpty() && m_grilla)
            texto = ExportarGrillaTexto(*m_grilla, this);
        setEstado(QStringLiteral("Guardando ..."));
        // Cmd_Cancelar_Click may have lowered the flag while the text was built. Nothing is
        // written then, and control falls to the cancelled status at the end.
        if (m.bCancelarExportacion) {
            const QFileInfo info(carpeta);
            const bool misDocumentos = EsMisDocumentos(carpeta);
            // The typed text is tested, not the resolved path, so the documents folder skips the
            // isDir() test: "Mis documentos" itself names no directory.
            if (misDocumentos || info.isDir()) {
                // The user's documents folder of a fresh account may not be there yet.
                if (misDocumentos)
                    QDir().mkpath(QFileInfo(ruta).absolutePath());
                escritor.crear_archivo();
                escritor.escribir(texto);
                escritor.cerrar_archivo();
                // Saved after the file is closed, so a folder that failed is not proposed next
                // time. The typed text is stored, which keeps "Mis documentos" to be resolved
                // again at the next export.
                GuardarAjusteUsuario(kAplicacion, kSeccion, kEntrada, carpeta);
                // "Mis documentos" names no folder the operator can see: the status says where it went.
                setEstado(misDocumentos ? QStringLiteral("Archivo Generado.\n") + QDir::toNativeSeparators(ruta)
                                        : QStringLiteral("Archivo Generado."));
                Lbl_Status->setToolTip(QDir::toNativeSeparators(ruta));
                Cmd_Cancelar->setText(QStringLiteral("Cerrar"));
                m.bCancelarExportacion = false;
                return;
            }
            if (info.exists()) {
                // Something that is no folder: nothing is written.
                m.bCancelarExportacion = false;
                return;
            }
            // Caught just below, so a missing folder gives the same message as an error raised by
            // the writer.
            throw ErrorSistema(EscritorArchivo::kRutaNoEncontrada, QStringLiteral("No existe la carpeta %1").arg(carpeta));
        }
    } catch (const ErrorSistema &) {
        ui().mensaje(QStringLiteral("Error generando el archivo:\r\nVerifique que la ruta y el nombre de archivo indicado sean "
                                    "validos o no se encuentre abierto."),
                     Icono::Critico, Botones::Aceptar, tituloPrograma());
    }
    // Reached both after a cancel and after a caught error; the successful export has returned
    // earlier.
    setEstado(QStringLiteral("Operacion Cancelada."));
    m.bCancelarExportacion = false;
}

void Frm_ExportarLista::Cmd_Cancelar_Click()
{
    // During an export the first press just lowers the flag and leaves the window open; a press
    // once the flag is down closes it.
    if (mod().bCancelarExportacion) {
        mod().bCancelarExportacion = false;
        return;
    }
    close();
}
