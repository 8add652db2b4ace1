#include "data_gateway.h"

#include "archivo_ini.h"
#include "cache_lecturas.h"
#include "motor_bd.h"
#include "rutas.h"
#include "transacciones_abiertas.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

// ---------------------------------------------------------------------------------------------
// Recordset

Recordset::Recordset(QStringList campos, QVector<QVariantList> filas)
    : m_campos(std::move(campos))
    , m_filas(std::move(filas))
{
}

void Recordset::MoveNext()
{
    if (m_actual < RecordCount())
        ++m_actual;
}

void Recordset::MovePrevious()
{
    if (m_actual >= 0)
        --m_actual;
}

int Recordset::indice(const QString &nombre) const
{
    // Names of another length are passed over before comparing without case: folding the case maps
    // one UTF-16 unit to one, so they cannot be the same name.
    for (int i = 0; i < m_campos.size(); ++i) {
        if (m_campos.at(i).size() == nombre.size() && m_campos.at(i).compare(nombre, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

void Recordset::fallar(const ErrorSistema &error) const
{
    // A field the statement does not give, or a read past its rows, is a failure of that statement
    // as much as a refused one: whoever watches the connection's failures hears of it.
    if (m_avisos)
        m_avisos->avisar(m_entidad, m_sentencia, error);
    throw error;
}

QVariant Recordset::campo(int posicion) const
{
    if (posicion < 0 || posicion >= m_campos.size())
        fallar(ErrorSistema(ErrorSistema::kCampoInexistente,
                            QStringLiteral("No se encontró el campo %1 en el conjunto de registros.").arg(posicion)));
    if (m_actual < 0 || m_actual >= RecordCount())
        fallar(ErrorSistema(ErrorSistema::kSinRegistroActual,
                            QStringLiteral("BOF o EOF es True, o el registro actual se eliminó.")));
    return m_filas.at(m_actual).value(posicion);
}

QVariant Recordset::campo(const QString &nombre) const
{
    const int i = indice(nombre);
    if (i < 0)
        fallar(ErrorSistema(ErrorSistema::kCampoInexistente,
                            QStringLiteral("No se encontró el campo '%1' en el conjunto de registros.").arg(nombre)));
    return campo(i);
}

void Recordset::Close()
{
    m_campos.clear();
    m_filas.clear();
    m_actual = 0;
}

// ---------------------------------------------------------------------------------------------
// Conexion

Conexion::Conexion(QString entidad, std::unique_ptr<MotorBD> motor, std::shared_ptr<CacheLecturas> cache,
                   std::shared_ptr<AvisosFallas> avisos)
    : m_entidad(std::move(entidad))
    , m_motor(std::move(motor))
    , m_cache(cache ? std::move(cache) : std::make_shared<CacheLecturas>())
    , m_avisos(avisos ? std::move(avisos) : std::make_shared<AvisosFallas>())
{
}

void AvisosFallas::avisar(const QString &entidad, const Sentencia &sentencia, const ErrorSistema &error) const
{
    // A copy: an observer may end its own observation while it is told.
    const QVector<ObservadorFallas *> observadores = m_observadores;
    for (ObservadorFallas *o : observadores)
        o->alFallar(entidad, sentencia, error);
}

void ObservadorFallas::antesDeSentencia(const QString &, const Sentencia &) {}

void AvisosFallas::antesDeSentenciaObservada(const QString &entidad, const Sentencia &sentencia) const
{
    const QVector<ObservadorFallas *> observadores = m_observadores;
    for (ObservadorFallas *o : observadores)
        o->antesDeSentencia(entidad, sentencia);
}

FallasObservadas::FallasObservadas(Conexion &cn, ObservadorFallas &observador)
    : m_avisos(cn.avisosFallas())
    , m_observador(&observador)
{
    m_avisos->m_observadores.append(m_observador);
}

FallasObservadas::~FallasObservadas()
{
    m_avisos->m_observadores.removeOne(m_observador);
}

template<typename Paso>
auto Conexion::avisando(const Sentencia &sentencia, Paso &&paso) -> decltype(paso())
{
    try {
        return paso();
    } catch (const ErrorSistema &e) {
        m_avisos->avisar(m_entidad, sentencia, e);
        throw;
    }
}

Conexion::~Conexion()
{
    // The database undoes what a connection closed in the middle of a transaction left.
    if (m_enTransaccion)
        quitarTransaccion(this);
}

namespace {

// The program's texts are never Null: an unset QString (no client profile, an empty channel) is the
// empty text, stored and compared as such. Only an invalid QVariant binds as Null.
QVariant valorLigado(const QVariant &v)
{
    if (v.typeId() == QMetaType::QString && v.toString().isNull())
        return QVariant(QStringLiteral(""));
    return v;
}

} // namespace

void Conexion::setSql(const QString &texto, const QVariantList &parametros)
{
    m_sentencia.texto = texto;
    m_sentencia.parametros.clear();
    for (const QVariant &v : parametros)
        m_sentencia.parametros.append(valorLigado(v));
}

void Conexion::agregarParametro(const QVariant &valor)
{
    m_sentencia.parametros.append(valorLigado(valor));
}

namespace {

ObservadorSentencias *g_observador = nullptr;

void observar(const QString &entidad, const MotorBD &motor, const Sentencia &s, const void *llamador)
{
    if (g_observador)
        g_observador->alEjecutar(entidad, motor.nombre(), s, llamador);
}

} // namespace

// Where the caller of crearrs or ejecutar will go on: the address that names the caller.
#if defined(_MSC_VER)
#include <intrin.h>
#define DIRECCION_LLAMADOR() _ReturnAddress()
#else
#define DIRECCION_LLAMADOR() __builtin_return_address(0)
#endif

ObservadorSentencias *observarSentencias(ObservadorSentencias *observador)
{
    ObservadorSentencias *anterior = g_observador;
    g_observador = observador;
    return anterior;
}

bool Conexion::crearrs(Recordset &rs)
{
    m_avisos->antesDeSentencia(m_entidad, m_sentencia);
    const bool recordar = m_cache->activa() && m_cache->recordable(m_sentencia.texto);
    if (recordar) {
        if (const ResultadoRutina *leido = m_cache->buscar(m_entidad, m_sentencia)) {
            rs = Recordset(leido->campos, leido->filas);
            origenDe(rs);
            return rs.RecordCount() > 0;
        }
    } else {
        // Whatever else it is may change what the remembered reads gave.
        m_cache->vaciar();
    }
    // Only what reaches the database is observed: a remembered read is not sent again.
    observar(m_entidad, *m_motor, m_sentencia, DIRECCION_LLAMADOR());
    ResultadoRutina r = avisando(m_sentencia, [&] { return m_motor->ejecutar(m_sentencia); });
    if (recordar)
        m_cache->guardar(m_entidad, m_sentencia, r);
    rs = Recordset(std::move(r.campos), std::move(r.filas));
    origenDe(rs);
    return rs.RecordCount() > 0;
}

void Conexion::origenDe(Recordset &rs) const
{
    rs.m_entidad = m_entidad;
    rs.m_sentencia = m_sentencia;
    rs.m_avisos = m_avisos;
}

long Conexion::ejecutar()
{
    m_avisos->antesDeSentencia(m_entidad, m_sentencia);
    observar(m_entidad, *m_motor, m_sentencia, DIRECCION_LLAMADOR());
    m_cache->vaciar();
    return avisando(m_sentencia, [&] { return m_motor->ejecutar(m_sentencia).filasAfectadas; });
}

void Conexion::ejecutarLote(const QString &lote)
{
    // A batch reaches SQL Server as it stands, so it is seen like any other statement.
    const Sentencia sentencia(lote);
    m_avisos->antesDeSentencia(m_entidad, sentencia);
    observar(m_entidad, *m_motor, sentencia, DIRECCION_LLAMADOR());
    m_cache->vaciar();
    avisando(sentencia, [&] { m_motor->ejecutarLote(lote); });
}

bool Conexion::conexion_Activa() const
{
    return m_motor && m_motor->abierta();
}

void Conexion::BeginTrans()
{
    const Sentencia comienzo(QStringLiteral("BEGIN TRANSACTION"));
    m_avisos->antesDeSentencia(m_entidad, comienzo);
    m_cache->vaciar();
    avisando(comienzo, [&] { m_motor->comenzar(); });
    m_enTransaccion = true;
    anotarTransaccion(this, m_entidad);
}

void Conexion::CommitTrans()
{
    m_cache->vaciar();
    avisando(Sentencia(QStringLiteral("COMMIT TRANSACTION")), [&] { m_motor->confirmar(); });
    m_enTransaccion = false;
    quitarTransaccion(this);
}

void Conexion::RollbackTrans()
{
    if (m_enTransaccion)
        quitarTransaccion(this);
    m_enTransaccion = false;
    m_cache->vaciar();
    m_motor->deshacer();
}

QString Conexion::motor() const
{
    return m_motor->nombre();
}

QString baseDeOtraEntidad(const QHash<QString, QString> &nombresDeBases, const QString &entidad)
{
    const auto it = nombresDeBases.constFind(entidad.toUpper());
    if (it == nombresDeBases.cend())
        throw ErrorSistema(ErrorSistema::kConfiguracion,
                           QStringLiteral("La entidad %1 no está definida en la configuración de acceso a datos.").arg(entidad),
                           QStringLiteral("DataGateway"));
    const QString &nombre = *it;
    if (nombre.isEmpty())
        throw ErrorSistema(ErrorSistema::kConfiguracion,
                           QStringLiteral("La configuración de acceso a datos no da el nombre de la base de datos de la "
                                          "entidad %1: falta el ajuste %1\\nombre.")
                               .arg(entidad.toUpper()),
                           QStringLiteral("DataGateway"));
    // Only such a name goes into a statement's text: no bracket, quote, blank or separator can end
    // the quoted name early.
    static const QRegularExpression simple(QStringLiteral("^[A-Za-z0-9_$#-]{1,128}$"));
    if (!simple.match(nombre).hasMatch())
        throw ErrorSistema(ErrorSistema::kConfiguracion,
                           QStringLiteral("El nombre de base de datos \"%1\" de la entidad %2 no es válido: sólo puede "
                                          "tener letras sin acento, dígitos y los signos _ $ # -.")
                               .arg(nombre, entidad.toUpper()),
                           QStringLiteral("DataGateway"));
    return QStringLiteral("[%1]").arg(nombre);
}

QString Conexion::tablaDeOtraBase(const QString &entidad, const QString &tabla) const
{
    try {
        return baseDeOtraEntidad(m_nombresDeBases, entidad) + QStringLiteral(".dbo.") + tabla;
    } catch (const ErrorSistema &e) {
        // The statement that needed the name cannot run: the unit of work fails as if it had failed.
        m_avisos->avisar(m_entidad, Sentencia(), e);
        throw;
    }
}

// ---------------------------------------------------------------------------------------------
// Transaccion

Transaccion::Transaccion(Conexion &cn)
    : m_cn(cn)
{
    m_cn.BeginTrans();
}

Transaccion::~Transaccion()
{
    if (m_abierta) {
        try {
            m_cn.RollbackTrans();
        } catch (...) {
            // A failed roll-back leaves the database's own recovery to undo the work.
        }
    }
}

void Transaccion::commit()
{
    m_cn.CommitTrans();
    m_abierta = false;
}

// ---------------------------------------------------------------------------------------------
// DataGateway

namespace {

// A database file's or a backend's line may end in a comment after an unquoted ";"; a connection
// string's ";" are its own, so an ODBC "base" is taken whole.
QString sinComentario(const ArchivoIni::Entrada &e)
{
    if (e.entreComillas)
        return e.valor;
    const qsizetype comentario = e.valor.indexOf(QLatin1Char(';'));
    return comentario < 0 ? e.valor : e.valor.left(comentario).trimmed();
}

// A message about an entity that could not be opened, without the password its connection string
// carries: the value of every PWD or Password key is masked wherever the message repeats it.
QString sinClaves(QString texto, const QString &cadena)
{
    static const QRegularExpression clave(QStringLiteral(R"(\b(PWD|PASSWORD)\s*=\s*(\{[^}]*\}?|[^;]*))"),
                                          QRegularExpression::CaseInsensitiveOption);
    for (auto it = clave.globalMatch(cadena); it.hasNext();) {
        QString valor = it.next().captured(2).trimmed();
        if (valor.startsWith(QLatin1Char('{')))
            valor = valor.mid(1, valor.endsWith(QLatin1Char('}')) ? valor.size() - 2 : -1);
        if (!valor.isEmpty())
            texto.replace(valor, QStringLiteral("****"));
    }
    return texto.replace(clave, QStringLiteral("\\1=****"));
}

} // namespace

DataGateway::DataGateway()
    : DataGateway(rutaConfiguracionPredeterminada())
{
}

DataGateway::DataGateway(const QString &rutaConfiguracion)
    : m_rutaConfiguracion(rutaConfiguracion)
    , m_cache(std::make_shared<CacheLecturas>())
    , m_avisos(std::make_shared<AvisosFallas>())
{
}

DataGateway::~DataGateway() = default;

QString DataGateway::rutaConfiguracionPredeterminada()
{
    return Rutas::unir(Rutas::programFiles(), QStringLiteral("Corvane"), QStringLiteral("datagatewayconfig.ini"));
}

bool DataGateway::seleccionarPerfil(const QString &perfil)
{
    if (perfil != m_perfil) {
        m_conexiones.clear();
        m_entidades.clear();
        m_cargado = false;
    }
    m_perfil = perfil;
    return true;
}

void DataGateway::LoadParameters()
{
    if (!QFileInfo(m_rutaConfiguracion).isFile())
        throw ErrorSistema(ErrorSistema::kConfiguracion,
                           QStringLiteral("No se encontró el archivo de configuración de acceso a datos: %1").arg(QDir::toNativeSeparators(m_rutaConfiguracion)),
                           QStringLiteral("DataGateway"));
    const ArchivoIni ini = ArchivoIni::leer(m_rutaConfiguracion);
    const QString grupo = ini.seccion(m_perfil);
    if (grupo.isEmpty())
        throw ErrorSistema(ErrorSistema::kConfiguracion,
                           QStringLiteral("El perfil '%1' no está definido en %2 (leído como %3)")
                               .arg(m_perfil, QDir::toNativeSeparators(m_rutaConfiguracion), ini.codificacion()),
                           QStringLiteral("DataGateway"));
    // Per entity, "<ENTIDAD>\motor", "<ENTIDAD>\base" and "<ENTIDAD>\nombre".
    QHash<QString, QHash<QString, ArchivoIni::Entrada>> campos;
    QStringList orden;
    for (const ArchivoIni::Entrada &e : ini.entradas(grupo)) {
        QString clave = e.clave;
        clave.replace(QLatin1Char('\\'), QLatin1Char('/'));
        const qsizetype barra = clave.lastIndexOf(QLatin1Char('/'));
        if (barra <= 0)
            continue;
        const QString entidad = clave.left(barra).trimmed().toUpper();
        if (!campos.contains(entidad))
            orden.append(entidad);
        campos[entidad].insert(clave.mid(barra + 1).trimmed().toLower(), e);
    }
    m_entidades.clear();
    for (const QString &ent : orden) {
        const auto &c = campos.value(ent);
        const QString motor = sinComentario(c.value(QStringLiteral("motor")));
        const ArchivoIni::Entrada base = c.value(QStringLiteral("base"));
        const bool odbc = motor.compare(QLatin1String("odbc"), Qt::CaseInsensitive) == 0;
        // Without a name of its own the database goes by its usual one: that is the name SQL Server
        // knows it by, and the one under which the embedded backend attaches it to its siblings.
        QString nombre = sinComentario(c.value(QStringLiteral("nombre")));
        if (nombre.trimmed().isEmpty())
            nombre = nombreHabitualDeBase(ent);
        m_entidades.insert(ent, Entidad{motor, odbc ? base.valor : sinComentario(base), nombre});
    }
    m_conexiones.clear();
    m_cargado = true;
}

std::shared_ptr<Conexion> DataGateway::getDataConnectionByEntity(const QString &entidad)
{
    const QString clave = entidad.toUpper();
    if (auto it = m_conexiones.constFind(clave); it != m_conexiones.cend())
        return it.value();
    // A configuration that cannot be read, or that lacks the entity, leaves the caller without its
    // database as surely as a database that does not open: the observers hear of all three.
    if (!m_cargado) {
        try {
            LoadParameters();
        } catch (const ErrorSistema &e) {
            m_avisos->avisar(clave, Sentencia(), e);
            throw;
        }
    }
    const auto it = m_entidades.constFind(clave);
    if (it == m_entidades.cend()) {
        const ErrorSistema sinEntidad(ErrorSistema::kConfiguracion,
                                      QStringLiteral("La entidad %1 no está definida en el perfil '%2'.").arg(entidad, m_perfil),
                                      QStringLiteral("DataGateway"));
        m_avisos->avisar(clave, Sentencia(), sinEntidad);
        throw sinEntidad;
    }
    std::unique_ptr<MotorBD> motor;
    try {
        DataGateway::Entidad datos = it.value();
        datos.esperaMaxima = m_esperaMaxima;
        motor = MotorBD::crear(clave, datos, m_entidades, QFileInfo(m_rutaConfiguracion).absolutePath());
    } catch (const ErrorSistema &e) {
        const ErrorSistema sinClave(e.numero(), sinClaves(e.descripcion(), it->base), sinClaves(e.origen(), it->base));
        m_avisos->avisar(clave, Sentencia(), sinClave);
        throw sinClave;
    }
    auto cn = std::make_shared<Conexion>(clave, std::move(motor), m_cache, m_avisos);
    QHash<QString, QString> nombres;
    for (auto e = m_entidades.cbegin(); e != m_entidades.cend(); ++e)
        nombres.insert(e.key(), e->nombre);
    cn->setNombresDeBases(std::move(nombres));
    m_conexiones.insert(clave, cn);
    return cn;
}

QString DataGateway::nombreHabitualDeBase(const QString &entidad)
{
    return entidad.compare(QLatin1String("HISTORIAL"), Qt::CaseInsensitive) == 0 ? QStringLiteral("PROCESOLEGAJO")
                                                                                   : QString();
}

void DataGateway::exigirNombreDeBase(const QString &entidad)
{
    if (!m_cargado)
        LoadParameters();
    const QString clave = entidad.toUpper();
    const auto it = m_entidades.constFind(clave);
    // An entity the profile lacks is reported by the opening of its own connection.
    if (it == m_entidades.cend())
        return;
    if (it->nombre.isEmpty())
        throw ErrorSistema(ErrorSistema::kConfiguracion,
                           QStringLiteral("La configuración de acceso a datos no da el nombre de la base de datos de la "
                                          "entidad %1: falta el ajuste %1\\nombre del perfil %2 en %3.")
                               .arg(clave, m_perfil, QDir::toNativeSeparators(m_rutaConfiguracion)),
                           QStringLiteral("DataGateway"));
    QHash<QString, QString> nombres;
    for (auto e = m_entidades.cbegin(); e != m_entidades.cend(); ++e)
        nombres.insert(e.key(), e->nombre);
    baseDeOtraEntidad(nombres, clave);
}
