#pragma once

#include "tests/outbound/bitacora_prueba.h"
#include "tests/support/entorno_prueba.h"

#include "outbound/core/log_diario.h"
#include "outbound/core/mod_main.h"
#include "outbound/document/documento_despacho.h"
#include "outbound/import_detail/ganchos_documento_impo.h"
#include "tests/outbound/perfil_prueba.h"

#include <QStringList>

// A fresh office with the outbound state pointing at its databases, and the frame's completeness
// check of an operation's subitems plugged in, as the document frame does before every document.
class EntornoImpo
{
public:
    EntornoImpo()
    {
        reiniciarEstado();
        reiniciarGanchosDocumentoImpo();
        entorno.crearOficina();
        mod().cnINTERNOS = entorno.conexion(QStringLiteral("INTERNOS"));
        mod().cnHISTORIAL = entorno.conexion(QStringLiteral("HISTORIAL"));
        ganchosDocumentoImpo().ValidarSubitemsCompletos = ValidarSubitemsCompletos;
    }
    ~EntornoImpo()
    {
        reiniciarGanchosDocumentoImpo();
        reiniciarEstado();
    }

    void internos(const QString &script) { entorno.ejecutar(QStringLiteral("INTERNOS"), script); }
    void historial(const QString &script) { entorno.ejecutar(QStringLiteral("HISTORIAL"), script); }
    QStringList mensajes() const { return entorno.dialogos.textos(); }

    EntornoPrueba entorno;
    BitacoraPrueba bitacora;
};
