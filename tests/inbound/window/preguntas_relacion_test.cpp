#include "inbound/window/frm_interno.h"
#include "inbound/window/frm_main.h"
#include "inbound/window/frm_seleccionar_facturas.h"

#include "common/ajustes_usuario.h"
#include "common/escritorio.h"
#include "components/formato.h"
#include "db/oficina_demo.h"
#include "inbound/core/estado_vandrel.h"
#include "tests/inbound/core/entorno_vandrel.h"
#include "tests/inbound/window/dialogos_con_vista.h"
#include "tests/support/motor_oficina.h"
#include "tests/support/nombre_caso.h"

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

// Whether any database of the program is held in an open transaction.
bool algunaTransaccionAbierta(const EstadoVandrel &e)
{
    for (const auto *cn : {&e.cnINTERNOS, &e.cnSYSTABLAS, &e.cnCATALOGOS, &e.cnHISTORIAL, &e.cnNCM, &e.cnREGOPERACIONES})
        if (*cn && (*cn)->enTransaccion())
            return true;
    return false;
}

// Everything the operator is asked or told while a document is read, in order: each relation dialog
// as "<its caption>: <the client code>", each box by its text; and what was shown while a database
// was held.
struct PreguntasVistas
{
    QStringList todas;
    QStringList conTransaccion;

    void anotar(const EstadoVandrel &e, const QString &pregunta)
    {
        todas.append(pregunta);
        if (algunaTransaccionAbierta(e))
            conTransaccion.append(pregunta);
    }
};

class RelacionesAnotadas : public DialogoRelacionGuionado
{
public:
    explicit RelacionesAnotadas(PreguntasVistas &vistas) : m_vistas(vistas) {}
    void mostrar(TipoRelacion tipo, EstadoVandrel &estado) override
    {
        m_vistas.anotar(estado, definicionRelacion(tipo).titulo + QStringLiteral(": ") + estado.sValorDialogo);
        DialogoRelacionGuionado::mostrar(tipo, estado);
    }

private:
    PreguntasVistas &m_vistas;
};

class SinSelectorDeRegistrados : public SelectorArchivoRegistrado
{
public:
    void mostrar(EstadoVandrel &) override {}
};

QByteArray documentoDeMuestra(const QString &nombre)
{
    QFile f(QStringLiteral(VANDREL_MUESTRAS_DIR "/") + nombre);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// A document read in the new-operation window of the demo office, whose codes lack some relations:
// the relation dialogs and the boxes come in the order the articles name the codes, each code asked
// once, and none while a database of the program is held; the articles carry the answers.
struct CasoPreguntas
{
    const char *nombre;
    const char *documento;   // a sample document
    const char *oficina;     // the office's relations and switches before the reading (INTERNOS)
    bool relacionPaisesIso;  // the countries are related through the declaration database's ISO table
    QStringList relaciones;  // the operator's answers at the relation dialogs
    QVector<Respuesta> cajas;   // and at the boxes
    QStringList preguntas;      // everything asked or told, in order
    const char *articulos;      // the articles' codes: ARTORD|PRCDUN|ARTORG|PRCORI|ARTPRC, by ARTORD
};

void PrintTo(const CasoPreguntas &c, std::ostream *os)
{
    *os << c.nombre;
}

class PreguntasDeRelacionEnLaLectura : public ::testing::TestWithParam<CasoPreguntas>
{
protected:
    void SetUp() override
    {
        const QString ini = OficinaDemo::crear(entorno.carpeta());
        configurarMotor(ini, MotorOficina::Sqlite);
        ASSERT_EQ(principal.Form_Load(), ResultadoInicio::Completo) << dialogos.textos().join(u'|').toStdString();
        dialogos.mensajes.clear();
        nuevo.setVentanaPrincipal(&principal);
        dialogos.alMensaje = [this](const QString &texto) { vistas.anotar(estado, texto); };
    }

    QString filas(const QString &sentencia)
    {
        Conexion &cn = *estado.cnINTERNOS;
        cn.setSql(sentencia);
        Recordset rs;
        QStringList r;
        if (cn.crearrs(rs))
            for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext())
                r.append(Formato::texto(rs.campo(0)));
        return r.join(QLatin1Char(' '));
    }

    EntornoPrueba entorno;
    DialogosConVista dialogos;
    DialogosInstalados instalados{dialogos};
    AjustesUsuarioEnArchivo ajustes{OficinaDemo::archivoAjustesUsuario(entorno.carpeta())};
    EscritorioGrabado escritorio;
    EscritorioInstalado escritorioInstalado{escritorio};
    EstadoVandrel estado;
    SinSelectorDeRegistrados selector;
    LectorGrabado lector;
    FrmMain principal{estado, lector, selector, VersionPrograma{1, 0, 0}, QStringLiteral("17/12/2026")};
    PreguntasVistas vistas;
    RelacionesAnotadas relaciones{vistas};
    FrmSeleccionarFacturas facturas;
    FrmInterno nuevo{estado, relaciones, facturas};
};

TEST_P(PreguntasDeRelacionEnLaLectura, SeHacenAntesDeTomarLaBaseEnElOrdenDeLosArticulos)
{
    const CasoPreguntas &c = GetParam();
    for (const QString &s : QString::fromUtf8(c.oficina).split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        estado.cnINTERNOS->setSql(s);
        estado.cnINTERNOS->ejecutar();
    }
    estado.iUsarRelacionPaises = c.relacionPaisesIso ? 1 : 0;
    relaciones.respuestas = c.relaciones;
    dialogos.respuestas = c.cajas;
    const QString carpeta = OficinaDemo::carpetaDescarga(entorno.carpeta());
    const QString ruta = QDir(carpeta).filePath(QStringLiteral("lectura.xml"));
    {
        QFile f(ruta);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(documentoDeMuestra(QString::fromLatin1(c.documento)));
    }
    nuevo.txtArchivo->setText(QDir::toNativeSeparators(ruta));
    QTimer::singleShot(0, &facturas, [this] { facturas.cmdProcesar->click(); });
    nuevo.show();
    nuevo.cmdProcesar->click();

    EXPECT_EQ(vistas.todas.join(u'\n').toStdString(), c.preguntas.join(u'\n').toStdString());
    EXPECT_EQ(vistas.conTransaccion, QStringList{});
    EXPECT_EQ(filas(QStringLiteral("SELECT ARTORD || '|' || COALESCE(PRCDUN, '') || '|' || COALESCE(ARTORG, '') || '|' || "
                                   "COALESCE(PRCORI, '') || '|' || COALESCE(ARTPRC, '') FROM ART WHERE INTNRO IN "
                                   "('IMP-0001', 'IMP-0001@01', 'EXP-9', 'DJAI-500', 'VEH-1') ORDER BY ARTORD")),
              QString::fromUtf8(c.articulos));
    // Germany's relation, the office's or the one the operator established, is kept, even where the
    // operator then cancelled the reading.
    EXPECT_EQ(filas(QStringLiteral("SELECT ORI FROM ORG WHERE PAI = 'DE'")), QStringLiteral("438"));
    EXPECT_FALSE(algunaTransaccionAbierta(estado));
    EXPECT_TRUE(escritorio.terminaciones.isEmpty());
}

INSTANTIATE_TEST_SUITE_P(
    Documentos, PreguntasDeRelacionEnLaLectura,
    ::testing::Values(
        // Each code without relation is asked once, at its first article: the item described "ZPAG"
        // is no article and asks nothing. China's stored relation is blank: it asks nothing and the
        // article keeps it blank.
        CasoPreguntas{"Importacion", "importacion.xml",
                      "DELETE FROM ORG WHERE PAI = 'DE'; DELETE FROM UNIDADREL WHERE UNIDAD = 'KGM';"
                      "UPDATE ORG SET ORI = '  ' WHERE PAI = 'CN'",
                      false,
                      {QStringLiteral("01"), QStringLiteral("438"), QStringLiteral("07")},
                      {},
                      {QStringLiteral("Establecer Unidad: KGM"), QStringLiteral("Establecer Pais: DE"),
                       QStringLiteral("Establecer Unidad: UNI"), QStringLiteral("Se generó el interno: IMP-0001")},
                      "1|01|438|438|438 3|07|||"},
        // The operation's name is taken: its question comes first, as always, then the relations.
        CasoPreguntas{"NombreTomado", "importacion.xml", "INSERT INTO INTN (INTNRO, INTPROCESADO) VALUES ('IMP-0001', 'S')",
                      false, {QStringLiteral("07")}, {},
                      {QStringLiteral("El interno YA EXISTE en la base de datos!\r\n ¿Desea crear otro con nombre: IMP-0001@01 ?"),
                       QStringLiteral("Establecer Unidad: UNI"), QStringLiteral("Se generó el interno: IMP-0001@01")},
                      "1|01|438|438|438 3|07|218|218|"},
        // Through the ISO table, where no country has its customs code: the notice is shown at every
        // lookup of a country, as always, and the articles keep the countries blank.
        CasoPreguntas{"PaisesSinCodigoSim", "importacion.xml", "", true, {QStringLiteral("07")}, {},
                      {QStringLiteral("Aviso: el País: DE no tiene su equivalencia en código SIM. Se debería corregir el XML."),
                       QStringLiteral("Aviso: el País: DE no tiene su equivalencia en código SIM. Se debería corregir el XML."),
                       QStringLiteral("Aviso: el País: DE no tiene su equivalencia en código SIM. Se debería corregir el XML."),
                       QStringLiteral("Establecer Unidad: UNI"),
                       QStringLiteral("Aviso: el País: CN no tiene su equivalencia en código SIM. Se debería corregir el XML."),
                       QStringLiteral("Aviso: el País: CN no tiene su equivalencia en código SIM. Se debería corregir el XML."),
                       QStringLiteral("Se generó el interno: IMP-0001")},
                      "1|01||| 3|07|||"},
        // The operator cancels at the second country: nothing of the process is stored, and the
        // run reports the cancellation as it always did.
        CasoPreguntas{"Cancelada", "importacion.xml", "DELETE FROM ORG WHERE PAI IN ('DE', 'CN')", false,
                      {QStringLiteral("438"), QStringLiteral("07"), QString()}, {Respuesta::Si},
                      {QStringLiteral("Establecer Pais: DE"), QStringLiteral("Establecer Unidad: UNI"),
                       QStringLiteral("Establecer Pais: CN"),
                       QStringLiteral("No selecciono ningun pais, desea cancelar el proceso?"),
                       QStringLiteral("Proceso cancelado por usuario (en Pais)\r\n-2036030393 - seccion cmdProcesar_Click de "
                                      "Formulario frmInterno - nro 20 :: [seccion LeerArchivoXML de Módulo modEntidadesXML "
                                      "30::seccion persistirImportacion de Módulo modEntidadesXML:: seccion "
                                      "getSQLfromInvoicesItems de Módulo modEntidadesXML:: seccion getPaisRel de Módulo "
                                      "modSystem:: Ventana Pais nro: 260 nro: 20 nro: 6]")},
                      ""},
        CasoPreguntas{"Exportacion", "exportacion.xml", "", false, {QStringLiteral("07"), QStringLiteral("200")}, {},
                      {QStringLiteral("Establecer Unidad: UNI"), QStringLiteral("Establecer Pais: AR"),
                       QStringLiteral("Se generó el interno: EXP-9")},
                      "1|07|200|200|"},
        CasoPreguntas{"Licencia", "licencia.xml",
                      "DELETE FROM ORG WHERE PAI IN ('DE', 'CN'); DELETE FROM UNIDADREL WHERE UNIDAD = 'KGM'", false,
                      {QStringLiteral("01"), QStringLiteral("218"), QStringLiteral("438")}, {},
                      {QStringLiteral("Establecer Unidad: KGM"), QStringLiteral("Establecer Pais: CN"),
                       QStringLiteral("Establecer Pais: DE"), QStringLiteral("Se generó el interno: DJAI-500")},
                      "1|01|218|218|438"},
        CasoPreguntas{"VehiculosIcr", "vehiculos_icr.xml", "DELETE FROM ORG WHERE PAI = 'DE'", false,
                      {QStringLiteral("07"), QStringLiteral("438")}, {},
                      {QStringLiteral("Establecer Unidad: UNI"), QStringLiteral("Establecer Pais: DE"),
                       QStringLiteral("Se generó el interno: VEH-1"),
                       QStringLiteral("Operación ICR3: No necesita depurar los artículos ni transferir al Tessora")},
                      "1|07|438|438|438 2|07|438|438|438 3|07|438|438|438 4|07|438|438|438"}),
    PorNombre());

} // namespace
