/*
 * Redirects a test's surroundings to temporary folders and puts the environment back afterwards.
 * With the db library, the office is built on first use: the connection and script calls go
 * through `gateway()`, which creates it when none exists.
 */
#include "entorno_prueba.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#ifdef VANDREL_CON_BD
#include "db/bases_de_datos.h"
#endif

// Members initialise in the header's order, so both folders exist before the paths built from
// them, and the old variable is saved before the body overwrites it.
EntornoPrueba::EntornoPrueba()
    : m_programFilesAnterior(qgetenv("ProgramFiles"))
    , m_habiaProgramFiles(qEnvironmentVariableIsSet("ProgramFiles"))
    , m_datosLocales(m_dirLocal.path())
    , m_documentos(m_dirLocal.path() + QStringLiteral("/Documentos"))
    , m_registro(QDir(m_dir.path()).filePath(QStringLiteral("Corvane/registro.ini")))
    , m_ajustes(QDir(m_dirLocal.path()).filePath(QStringLiteral("ajustes_usuario.ini")))
    , m_instalados(dialogos)
{
    qputenv("ProgramFiles", QFile::encodeName(m_dir.path()));
}

EntornoPrueba::~EntornoPrueba()
{
    // The gateway goes first, while "ProgramFiles" still points to the test's folder.
    m_gateway.reset();
    // `qgetenv` gives an empty array for an unset variable too, so the flag decides between
    // restoring and unsetting.
    if (m_habiaProgramFiles)
        qputenv("ProgramFiles", m_programFilesAnterior);
    else
        qunsetenv("ProgramFiles");
}

QString EntornoPrueba::ruta(const QString &relativa) const
{
    return QDir(m_dir.path()).filePath(relativa);
}

QString EntornoPrueba::escribir(const QString &relativa, const QByteArray &contenido) const
{
    const QString r = ruta(relativa);
    QDir().mkpath(QFileInfo(r).absolutePath());
    QFile f(r);
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        f.write(contenido);
    // The path comes back even if the file could not be opened.
    return r;
}

#ifdef VANDREL_CON_BD
DataGateway &EntornoPrueba::crearOficina(MotorOficina motor)
{
    const QString ini = BasesDeDatos::crearOficina(m_dir.path());
    configurarMotor(ini, motor);
    // A second call destroys the earlier gateway, so references to it stop being valid.
    m_gateway = std::make_unique<DataGateway>(ini);
    m_gateway->seleccionarPerfil(QStringLiteral("TESSORA3"));
    m_gateway->LoadParameters();
    return *m_gateway;
}

DataGateway &EntornoPrueba::gateway()
{
    if (!m_gateway)
        crearOficina();
    return *m_gateway;
}

std::shared_ptr<Conexion> EntornoPrueba::conexion(const QString &entidad)
{
    return gateway().getDataConnectionByEntity(entidad);
}

void EntornoPrueba::ejecutar(const QString &entidad, const QString &script)
{
    // Called for its effect: the databases must exist before the script runs on one's file.
    gateway();
    for (const auto &b : BasesDeDatos::bases()) {
        if (b.entidad == entidad) {
            BasesDeDatos::ejecutarScript(QDir(ruta(QStringLiteral("Corvane/Bases"))).filePath(b.archivo), script);
            return;
        }
    }
}
#endif
