#pragma once

#include "components/error_sistema.h"
#include "components/rutinas_sqlite.h"
#include "db/bases_de_datos.h"

// For the life of the object, the office's list procedure is replaced by one that records the
// arguments it receives and gives a chosen result; afterwards the office's own routine is back.
// Create it after the office (creating an office registers the office's routines).
class ProcedimientoGrabado
{
public:
    ProcedimientoGrabado()
    {
        RutinasSqlite::registrarProcedimiento(kNombre, [this](QSqlDatabase &, const QVariantList &args) {
            argumentos = args;
            ++llamadas;
            if (fallar)
                throw ErrorSistema(ErrorSistema::kErrorBaseDatos, QStringLiteral("Tiempo de espera agotado"));
            return resultado;
        });
    }
    ~ProcedimientoGrabado() { BasesDeDatos::registrarRutinaSql(kNombre); }
    ProcedimientoGrabado(const ProcedimientoGrabado &) = delete;
    ProcedimientoGrabado &operator=(const ProcedimientoGrabado &) = delete;

    static inline const QString kNombre = QStringLiteral("sp_Traer_Internos_ProcesoVandrelB2V");
    QVariantList argumentos;
    int llamadas = 0;
    ResultadoRutina resultado;
    bool fallar = false;
};
