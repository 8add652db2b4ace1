/*
 * Fills the main window's grid with declarations and reads it back as text. CargarGrilla turns the
 * window's filters into one stored procedure call on the INTERNOS connection, then maps each
 * result row to cells, adds it and colours it by status. The cell order of CeldasFilaLista, the
 * headings of ColumnasLista and the column numbers used when reading the grid must stay in step.
 * Progress goes to the status label of the window passed in, while EstadoPrincipal serves callers
 * that hold no window.
 */
#include "lista_despachos.h"

#include "components/dialogos.h"
#include "components/formato.h"
#include "conversiones.h"
#include "log_diario.h"
#include "mod_main.h"

#include <QDateTime>

namespace {

const QString kProcedimientoLista = QStringLiteral(
    "{call sp_Traer_Internos_ProcesoVandrelB2V(?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)}");

QString momento()
{
    return QDateTime::currentDateTime().toString(QStringLiteral("yyyy/MM/dd HH:mm:ss"));
}

// Only a ticked box counts; a greyed one is passed as not ticked.
int marcado(int estado)
{
    return estado == 1 ? 1 : 0;
}

// Suspends the grid's repainting for its life: whatever way the fill ends, the grid paints again.
class RepintadoSuspendido
{
public:
    explicit RepintadoSuspendido(GrillaDespachos &g) : m_grilla(g) { m_grilla.setRepintado(false); }
    ~RepintadoSuspendido() { reanudar(); }
    RepintadoSuspendido(const RepintadoSuspendido &) = delete;
    RepintadoSuspendido &operator=(const RepintadoSuspendido &) = delete;
    void reanudar()
    {
        // Acts once: after an explicit call the destructor finds the flag cleared and does not
        // turn repainting on a second time.
        if (m_activo) {
            m_activo = false;
            m_grilla.setRepintado(true);
        }
    }

private:
    GrillaDespachos &m_grilla;
    bool m_activo = true;
};

// Not owned: the window must clear it with a null pointer before it is destroyed, since
// EstadoPrincipal calls through it whenever it is set.
VentanaEstado *g_ventanaPrincipal = nullptr;

} // namespace

void setVentanaPrincipal(VentanaEstado *ventana)
{
    g_ventanaPrincipal = ventana;
}

VentanaEstado *ventanaPrincipal()
{
    return g_ventanaPrincipal;
}

void EstadoPrincipal(const QString &texto)
{
    if (g_ventanaPrincipal)
        g_ventanaPrincipal->setEstado(texto);
}

const QVector<ColumnaLista> &ColumnasLista()
{
    // Positions matter more than texts: GetProcesoFilaGrilla reads columns 2, 5 and 6, and
    // CargarGrilla takes the status from cell 10. Moving a column means changing those and
    // CeldasFilaLista together.
    static const QVector<ColumnaLista> c{
        {QStringLiteral("NroDeclaracion"), 1900, AlineacionColumna::Predeterminada},
        {QStringLiteral("Fecha Of."), 1200, AlineacionColumna::Predeterminada},
        {QStringLiteral("SubReg"), 800, AlineacionColumna::Centro},
        {QStringLiteral("T."), 300, AlineacionColumna::Predeterminada},
        {QStringLiteral("Archivo V2B"), 2000, AlineacionColumna::Izquierda},
        {QStringLiteral("Int. Tessora"), 1500, AlineacionColumna::Izquierda},
        {QStringLiteral("Int. Vandrel"), 1500, AlineacionColumna::Izquierda},
        {QStringLiteral("Archivo B2V"), 2000, AlineacionColumna::Izquierda},
        {QStringLiteral("Procesado"), 1200, AlineacionColumna::Predeterminada},
        {QStringLiteral("Enviado"), 1200, AlineacionColumna::Predeterminada},
        {QStringLiteral("Estado"), 800, AlineacionColumna::Predeterminada},
    };
    return c;
}

Sentencia SentenciaListaDespachos(const FiltrosLista &f, bool existenCuitsFiltro)
{
    // The search kind is the tag of the chosen option (0 when none is chosen).
    int tipoBusqueda = 0;
    // Adding the tags works because at most one option is expected to be chosen: with the third
    // one chosen the sum is 0 + 3 = 3. Two chosen at once, such as 1 and 2, would also give 3. A
    // tag that is not a number counts as 0.
    for (const auto &opcion : f.busqueda)
        if (opcion.elegida)
            tipoBusqueda += opcion.tag.trimmed().toInt();

    // The values are bound by position to the fourteen placeholders, so their order is the
    // procedure's parameter order. Date order and descending order each need their own option set
    // and the opposite one clear: the default filters give 0 for the date choice and 1 for the
    // descending one.
    return Sentencia(kProcedimientoLista,
                     {f.desde.toString(QStringLiteral("yyyy-MM-dd")),
                      f.hasta.toString(QStringLiteral("yyyy-MM-dd")),
                      (f.xFecha && !f.xInterno) ? 0 : 1,
                      (f.ordenAsc && !f.ordenDesc) ? 0 : 1,
                      marcado(f.mostrarOtros),
                      marcado(f.mostrarImpo),
                      marcado(f.mostrarExpo),
                      marcado(f.mostrarOperacionesVdl),
                      marcado(f.ocultarProcesados),
                      marcado(f.ocultarEnviados),
                      marcado(f.ocultarEstadoOK),
                      existenCuitsFiltro ? 1 : 0,
                      tipoBusqueda,
                      f.valor.trimmed()});
}

bool ExistenCuitsFiltro()
{
    // Uses the same connection as the list and replaces its SQL, so a caller must set its own
    // statement after this call, not before.
    Conexion &cn = requerido(mod().cnINTERNOS, QStringLiteral("cnINTERNOS"));
    cn.setSql(QStringLiteral("SELECT CUIT FROM B2V_CuitsFiltro"));
    Recordset rs;
    cn.crearrs(rs);
    return rs.RecordCount() > 0;
}

std::optional<ColorRGB> ColorPorEstado(const QString &estado)
{
    const QString e = estado.toUpper();
    if (e == QLatin1String("PRC/OK"))
        return ColorRGB{255, 255, 0};
    if (e == QLatin1String("PRC/ERR"))
        return ColorRGB{255, 0, 0};
    if (e == QLatin1String("ENV/OK"))
        return ColorRGB{128, 255, 128};
    if (e == QLatin1String("ENV/ERR"))
        return ColorRGB{255, 128, 0};
    // An empty status is painted white explicitly, whereas an unknown one returns no colour and
    // leaves the row's cells as the grid made them.
    if (e.isEmpty())
        return ColorRGB{255, 255, 255};
    return std::nullopt;
}

QStringList CeldasFilaLista(const Recordset &rs, const QString &prefijo)
{
    // The procedure's columns are read by position: declaration, type letter, official date,
    // sub-regime, management operation, platform operation, generated file, processed, sent, status.
    QString operacionVandrel = EsNulo(rs.campo(5));
    // With prefix "ABC", the reference "ABC_4512" is shown as "4512".
    operacionVandrel.remove(prefijo + QLatin1Char('_'));
    // Fields 1 to 5 as the workstation writes their values: SQL Server hands the official date over
    // as a date, which the grid (and the list export after it) shows as dd/MM/yyyy.
    return {Formato::texto(rs.campo(0)),
            Formato::texto(rs.campo(2)),
            Formato::texto(rs.campo(3)),
            Formato::texto(rs.campo(1)),
            QString(),
            Formato::texto(rs.campo(4)),
            operacionVandrel,
            EsNulo(rs.campo(6)),
            EsNulo(rs.campo(7)),
            EsNulo(rs.campo(8)),
            EsNulo(rs.campo(9))};
}

void SetGrillaHeader(GrillaDespachos &grilla)
{
    grilla.prepararEncabezado(QStringLiteral("Courier New"), ColumnasLista());
}

void CargarGrilla(GrillaDespachos &grilla, VentanaEstado &ventana, const FiltrosLista &filtros, long fila)
{
    try {
        SetGrillaHeader(grilla);
        ventana.setEstado(QStringLiteral("Preparando consulta (aguarde un momento por favor) ... "));
        Conexion &cn = requerido(mod().cnINTERNOS, QStringLiteral("cnINTERNOS"));
        // The filter check runs its own query on this connection, so it has to finish before the
        // list call is set on it.
        const Sentencia llamada = SentenciaListaDespachos(filtros, ExistenCuitsFiltro());
        cn.setSql(llamada);
        LogDebug(QStringLiteral("Busqueda operaciones init [") + momento() + QLatin1Char(']'));
        Recordset rs;
        cn.crearrs(rs);
        LogDebug(QStringLiteral("Busqueda operaciones end [") + momento() + QLatin1Char(']'));
        if (rs.cantidadCampos() == 0) {
            // The procedure gave no result set at all; an empty one is listed as 0 below.
            ventana.setEstado(QStringLiteral("No se encontraron operaciones con el criterio de busqueda actual."));
        } else {
            RepintadoSuspendido suspendido(grilla);
            ventana.setEstado(QStringLiteral("Buscando operaciones (aguarde un momento por favor) ... "));
            const QString prefijo = mod().ConfiguracionB2V.sCFG_PrefijoVandrel;
            for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext()) {
                const QStringList celdas = CeldasFilaLista(rs, prefijo);
                grilla.agregarFila(celdas);
                // The row just added is the last one, filas() - 1, as the count includes the
                // header.
                if (const auto color = ColorPorEstado(celdas.at(10)))
                    ColorearFilaGrilla(grilla, grilla.filas() - 1, *color);
            }
            // Repainting resumes before the final count is shown, so the timing logged below
            // covers it too.
            suspendido.reanudar();
            ventana.setEstado(QStringLiteral("Listando %1 operaciones encontradas.").arg(rs.RecordCount()));
            LogDebug(QStringLiteral("Busqueda operaciones fin carga grilla [") + momento() + QLatin1Char(']'));
        }
        // Done last because colouring moves the current row. Row 0 is the header, and a refreshed
        // list may be shorter: with 5 declarations filas() is 6, so rows 1 to 5 can be selected
        // again and a former row 8 is ignored.
        if (fila > 0 && fila < grilla.filas())
            grilla.seleccionarFila(static_cast<int>(fila));
    } catch (const ErrorSistema &e) {
        // By now the repaint guard has been destroyed, so the grid paints again behind the message
        // and keeps the rows added before the error.
        mostrarError(e, QStringLiteral("CargarGrilla"), QStringLiteral("Mod_Main"), TipoObjeto::Modulo,
                     Icono::Exclamacion);
    }
}

void ColorearFilaGrilla(GrillaDespachos &grilla, long fila, const ColorRGB &color)
{
    // Rows outside the grid are ignored, but row 0 is accepted and would colour the header.
    if (fila < 0 || fila >= grilla.filas())
        return;
    grilla.setFilaActual(static_cast<int>(fila));
    for (int c = 0; c < grilla.columnas(); ++c)
        grilla.colorearCelda(static_cast<int>(fila), c, color);
}

QString GetProcesoFilaGrilla(const GrillaDespachos &grilla, long fila)
{
    const int f = static_cast<int>(fila);
    // The comparison is exact, including case, and the row is not checked here: the caller must
    // pass one that exists.
    const QString subregimen = grilla.texto(f, 2);
    if (subregimen == QLatin1String("DJAI") || subregimen == QLatin1String("IDA4"))
        return grilla.texto(f, 5);
    return grilla.texto(f, 6);
}

QString ExportarGrillaTexto(const GrillaDespachos &grilla, VentanaEstado *ventana)
{
    QString texto;
    for (int f = 0; f < grilla.filas(); ++f) {
        QStringList celdas;
        for (int c = 0; c < grilla.columnas(); ++c)
            celdas.append(grilla.texto(f, c));
        texto += celdas.join(QLatin1Char('\t')) + QLatin1String("\r\n");
        // The export window's cancel button is a click: it must get through while the rows are read.
        ui().procesarEventosConEntrada();
        // Only the export window gets the count, and a null window is allowed. The header is row
        // 0, so it reads "00000" first and "00012" after the twelfth declaration.
        if (ventana && ventana->nombre() == QLatin1String("Frm_ExportarLista"))
            ventana->setEstado(QStringLiteral("Registros leidos:%1").arg(f, 5, 10, QLatin1Char('0')));
        // The flag must be set to true before the call: if it is already false, the text ends
        // after the header row. Testing it after the events lets a click during this row take
        // effect at once, with the row kept whole.
        if (!mod().bCancelarExportacion)
            break;
    }
    return texto;
}
