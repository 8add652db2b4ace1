// Any bytes as an inbound document: the loader refuses or gives a tree, and every reader either gives
// its record or raises the system's error; nothing else may happen.
#include "inbound/core/estado_vandrel.h"
#include "inbound/intake/documento_xml.h"
#include "inbound/intake/lector_elementos.h"

#include <cstddef>
#include <cstdint>

namespace {

// The discharge file an invoice names: taken as missing, so the reader's failure path runs too.
class SinArchivos : public FuenteDescargas
{
public:
    bool LEER_ARCHIVO_DITS_ADICIONAL(tProcessInvoice &, const QString &) override { return false; }
};

template<typename F>
void intentar(F &&f)
{
    try {
        f();
    } catch (const ErrorSistema &) {
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *datos, size_t tamano)
{
    DocumentoXml documento;
    try {
        documento = cargarDocumentoXml(QByteArray(reinterpret_cast<const char *>(datos), static_cast<qsizetype>(tamano)),
                                       QStringLiteral("fuzz.xml"));
    } catch (const ErrorLecturaXml &) {
        return 0;
    }
    const NodoXml raiz = documento.documento().buscar(QStringLiteral("Vandrel2Broker"));
    if (!raiz)
        return 0;
    EstadoVandrel estado;
    estado.bNuevaLectura = true;
    SinArchivos descargas;
    for (const NodoXml &registro : raiz.hijos()) {
        intentar([&] { ProcesarImportLicenseRequestFROMListView(registro); });
        for (const NodoXml &factura : registro.hijos_(QStringLiteral("processInvoice")))
            intentar([&] { ProcesarProcessInvoice(estado, descargas, factura); });
        for (const NodoXml &vehiculo : registro.hijos_(QStringLiteral("processVehicle")))
            intentar([&] { ProcesarprocessVehicle(vehiculo); });
    }
    return 0;
}
