/*
 * Routes questions for the operator through one global pointer, with a scripted object as the
 * fallback when nothing is installed. ui() reads that pointer at each call, so installing or
 * restoring a seam takes effect at once. The scoped installers save the pointer and put it back,
 * so they have to end in the reverse order of their making. The watcher is held apart from the
 * pointer, and the scripted seam tells it before recording or answering anything.
 */
#include "dialogos.h"

#include <utility>

namespace {

// A function-local static is built at first use, so ui() can be called even while other globals
// are still being initialised.
DialogosGuionados &silenciosos()
{
    static DialogosGuionados d;
    return d;
}

Dialogos *g_dialogos = nullptr;
QString g_titulo;

std::function<void(const QString &)> &vigia()
{
    static std::function<void(const QString &)> v;
    return v;
}

} // namespace

Dialogos &ui()
{
    return g_dialogos ? *g_dialogos : silenciosos();
}

// Keeps only the address: the caller owns the object, which has to live as long as it stays
// installed. Null goes back to the silent seam.
void instalarDialogos(Dialogos *dialogos)
{
    g_dialogos = dialogos;
}

void reiniciarDialogos()
{
    g_dialogos = nullptr;
    // Assigned in place, so references that ui() gave out earlier stay valid; queued answers and
    // records are emptied. The watcher is not touched here.
    silenciosos() = DialogosGuionados{};
    g_titulo.clear();
}

std::function<void(const QString &)> vigilarDialogos(std::function<void(const QString &)> v)
{
    return std::exchange(vigia(), std::move(v));
}

void antesDePreguntar(Pregunta pregunta, const QString &texto)
{
    if (!vigia())
        return;
    switch (pregunta) {
    case Pregunta::Caja:
        vigia()(QStringLiteral("La caja \"%1\"").arg(texto));
        return;
    case Pregunta::Entrada:
        vigia()(QStringLiteral("La entrada \"%1\"").arg(texto));
        return;
    case Pregunta::Archivo:
        vigia()(QStringLiteral("El selector de archivo \"%1\"").arg(texto));
        return;
    case Pregunta::Carpeta:
        vigia()(QStringLiteral("El selector de carpeta \"%1\"").arg(texto));
        return;
    case Pregunta::Dialogo:
        vigia()(QStringLiteral("El diálogo \"%1\"").arg(texto));
        return;
    case Pregunta::Teclas:
        vigia()(QStringLiteral("Dejar a la ventana las teclas y los clics del operador"));
        return;
    }
}

void setTituloPrograma(const QString &titulo)
{
    g_titulo = titulo;
}

QString tituloPrograma()
{
    return g_titulo;
}

QString mensajeError(long numero, const QString &descripcion, const QString &procedimiento, const QString &objeto,
                     TipoObjeto tipo, std::optional<int> linea)
{
    QString clase;
    switch (tipo) {
    case TipoObjeto::Modulo:
        clase = QStringLiteral(" of Módulo ");
        break;
    case TipoObjeto::Clase:
        clase = QStringLiteral(" of Módulo de clase ");
        break;
    case TipoObjeto::Formulario:
        clase = QStringLiteral(" of Formulario ");
        break;
    }
    // The number goes in first; the other four then go in together in one pass, so a "%1" inside a
    // description stays as text instead of taking the next argument.
    QString texto = QStringLiteral("Error %1 (%2)\r\nin procedure %3%4%5").arg(numero).arg(descripcion, procedimiento, clase, objeto);
    if (linea)
        texto += QStringLiteral(" - %1").arg(*linea);
    return texto;
}

QString mensajeError(const ErrorSistema &e, const QString &procedimiento, const QString &objeto, TipoObjeto tipo,
                     std::optional<int> linea)
{
    return mensajeError(e.numero(), e.descripcion(), procedimiento, objeto, tipo, linea);
}

void mostrarError(const ErrorSistema &e, const QString &procedimiento, const QString &objeto, TipoObjeto tipo,
                  Icono icono, std::optional<int> linea)
{
    ui().mensaje(mensajeError(e, procedimiento, objeto, tipo, linea), icono, Botones::Aceptar, tituloPrograma());
}

// ---------------------------------------------------------------------------------------------

Respuesta DialogosGuionados::mensaje(const QString &texto, Icono icono, Botones botones, const QString &titulo)
{
    antesDePreguntar(Pregunta::Caja, texto);
    // Recorded after the watcher has spoken: if it throws, the box leaves no record.
    mensajes.append({texto, icono, botones, titulo});
    if (!respuestas.isEmpty())
        return respuestas.takeFirst();
    switch (botones) {
    case Botones::Aceptar:
    case Botones::AceptarCancelar:
        return Respuesta::Aceptar;
    case Botones::SiNo:
    case Botones::SiNoCancelar:
        return Respuesta::Si;
    case Botones::SiNoPredeterminadoNo:
        return Respuesta::No;
    case Botones::ReintentarCancelar:
        return Respuesta::Reintentar;
    case Botones::AbortarReintentarIgnorar:
        return Respuesta::Abortar;
    }
    return Respuesta::Aceptar;
}

std::optional<QString> DialogosGuionados::entrada(const QString &texto, const QString &, const QString &predeterminado)
{
    antesDePreguntar(Pregunta::Entrada, texto);
    preguntasEntrada.append(texto);
    ofrecidos.append(predeterminado);
    if (aceptarOfrecidos && !predeterminado.isEmpty())
        return predeterminado;
    // A queued entry may itself hold no value, which scripts a cancelled box.
    if (!entradas.isEmpty())
        return entradas.takeFirst();
    return std::nullopt;
}

QString DialogosGuionados::elegirArchivo(const QString &titulo, const QString &, const QString &, bool)
{
    antesDePreguntar(Pregunta::Archivo, titulo);
    return archivos.isEmpty() ? QString() : archivos.takeFirst();
}

QString DialogosGuionados::elegirCarpeta(const QString &titulo, const QString &)
{
    antesDePreguntar(Pregunta::Carpeta, titulo);
    return carpetas.isEmpty() ? QString() : carpetas.takeFirst();
}

void DialogosGuionados::procesarEventosConEntrada()
{
    antesDePreguntar(Pregunta::Teclas);
    ++eventosConEntrada;
}

QStringList DialogosGuionados::textos() const
{
    QStringList r;
    for (const auto &m : mensajes)
        r.append(m.texto);
    return r;
}

// The pointer is saved as it stands, null included, so the end of the scope can bring back the
// state of having no seam.
DialogosInstalados::DialogosInstalados(Dialogos &d)
    : m_anterior(g_dialogos)
{
    g_dialogos = &d;
}

DialogosInstalados::~DialogosInstalados()
{
    g_dialogos = m_anterior;
}

// The former seam is bound before this object is installed. In the other order ui() would give
// this same object, and each forwarded call would call itself without end.
DialogosInterpuestos::DialogosInterpuestos()
    : m_anterior(ui())
{
    m_instalados.emplace(static_cast<Dialogos &>(*this));
}

// Members are destroyed in reverse order of declaration, so m_instalados restores the pointer here
// unless devolver() already emptied it.
DialogosInterpuestos::~DialogosInterpuestos() = default;

void DialogosInterpuestos::devolver()
{
    // Calls made on this object still reach m_anterior afterwards; a second call finds nothing to
    // reset and changes nothing.
    m_instalados.reset();
}

Respuesta DialogosInterpuestos::mensaje(const QString &texto, Icono icono, Botones botones, const QString &titulo)
{
    return m_anterior.mensaje(texto, icono, botones, titulo);
}

std::optional<QString> DialogosInterpuestos::entrada(const QString &texto, const QString &titulo,
                                                     const QString &predeterminado)
{
    return m_anterior.entrada(texto, titulo, predeterminado);
}

QString DialogosInterpuestos::elegirArchivo(const QString &titulo, const QString &carpeta, const QString &filtro,
                                            bool guardar)
{
    return m_anterior.elegirArchivo(titulo, carpeta, filtro, guardar);
}

QString DialogosInterpuestos::elegirCarpeta(const QString &titulo, const QString &carpeta)
{
    return m_anterior.elegirCarpeta(titulo, carpeta);
}

void DialogosInterpuestos::procesarEventos()
{
    m_anterior.procesarEventos();
}

void DialogosInterpuestos::procesarEventosConEntrada()
{
    // Forwarded on its own because the inherited version would call procesarEventos, and the seam
    // behind would not learn that keys were let through.
    m_anterior.procesarEventosConEntrada();
}

void DialogosInterpuestos::descartarEntradaRetenida()
{
    m_anterior.descartarEntradaRetenida();
}
