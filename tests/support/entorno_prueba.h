#pragma once

#include "components/data_gateway.h"
#include "components/dialogos.h"
#include "components/rutas.h"
#include "common/ajustes_usuario.h"
#include "common/registro.h"
#include "impresion_qt.h"
#include "motor_oficina.h"

#include <QTemporaryDir>

#include <memory>

// The small world of one test: a temporary folder that the "ProgramFiles" variable points to for the
// test's life (its "Corvane/registro.ini" stands in for the machine's registry, on every platform),
// a second temporary folder that stands in for the user's local data folder and holds the stand-in
// of the per-user store (its "Documentos", not made yet, stands in for the user's documents folder),
// scripted answers for the dialog seam, and (with the db library) a fresh office of the six
// databases reached through profile "TESSORA3".
class EntornoPrueba
{
public:
    EntornoPrueba();
    ~EntornoPrueba();

    QString carpeta() const { return m_dir.path(); }
    QString datosLocales() const { return m_dirLocal.path(); }
    QString ruta(const QString &relativa) const;
    // Writes a text file (UTF-8) below the folder, creating its folders.
    QString escribir(const QString &relativa, const QByteArray &contenido) const;

    DialogosGuionados dialogos;

#ifdef VANDREL_CON_BD
    // Creates the six databases and the configuration file under the folder, reached through `motor`;
    // gives a gateway on it.
    DataGateway &crearOficina(MotorOficina motor = MotorOficina::Sqlite);
    DataGateway &gateway();
    std::shared_ptr<Conexion> conexion(const QString &entidad);
    // Runs statements (separated by ";") on an entity's database: the test's own rows.
    void ejecutar(const QString &entidad, const QString &script);
#endif

private:
    QTemporaryDir m_dir;
    QTemporaryDir m_dirLocal;
    QByteArray m_programFilesAnterior;
    bool m_habiaProgramFiles;
    Rutas::DatosLocalesEn m_datosLocales;
    Rutas::DocumentosUsuarioEn m_documentos;   // not created: a fresh user's documents folder may be missing
    RegistroEnArchivo m_registro;
    AjustesUsuarioEnArchivo m_ajustes;
    DialogosInstalados m_instalados;
    std::unique_ptr<DataGateway> m_gateway;
};
