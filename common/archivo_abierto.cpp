/*
 * Finds out whether a file can be taken for reading with others shut out, by taking it that way
 * for a moment and letting it go. abrirConBloqueo makes the attempt and sorts the platform's error
 * into a small set of outcomes; ArchivoAbierto reduces the outcome to yes or no, and
 * motivoApertura turns it into a sentence. Nothing stays held afterwards, so the answer describes
 * only the moment of the attempt.
 */
#include "archivo_abierto.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#ifdef Q_OS_WIN
#include <windows.h>
#else
#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace {

// Windows' error codes, by the names of its headers; the Windows build checks them against those.
constexpr unsigned long kWinArchivoNoEncontrado = 2;       // ERROR_FILE_NOT_FOUND
constexpr unsigned long kWinRutaNoEncontrada = 3;          // ERROR_PATH_NOT_FOUND
constexpr unsigned long kWinAccesoDenegado = 5;            // ERROR_ACCESS_DENIED
constexpr unsigned long kWinViolacionCompartir = 32;       // ERROR_SHARING_VIOLATION
constexpr unsigned long kWinViolacionBloqueo = 33;         // ERROR_LOCK_VIOLATION
constexpr unsigned long kWinRutaRedIncorrecta = 53;        // ERROR_BAD_NETPATH
constexpr unsigned long kWinRedOcupada = 54;               // ERROR_NETWORK_BUSY
constexpr unsigned long kWinDispositivoNoExiste = 55;      // ERROR_DEV_NOT_EXIST
constexpr unsigned long kWinRespuestaRedIncorrecta = 58;   // ERROR_BAD_NET_RESP
constexpr unsigned long kWinErrorRedInesperado = 59;       // ERROR_UNEXP_NET_ERR
constexpr unsigned long kWinNombreRedBorrado = 64;         // ERROR_NETNAME_DELETED
constexpr unsigned long kWinNombreRedIncorrecto = 67;      // ERROR_BAD_NET_NAME
constexpr unsigned long kWinTiempoAgotado = 121;           // ERROR_SEM_TIMEOUT
constexpr unsigned long kWinSinRedORuta = 1203;            // ERROR_NO_NET_OR_BAD_PATH
constexpr unsigned long kWinSinRed = 1222;                 // ERROR_NO_NETWORK
constexpr unsigned long kWinRedInalcanzable = 1231;        // ERROR_NETWORK_UNREACHABLE
constexpr unsigned long kWinEquipoInalcanzable = 1232;     // ERROR_HOST_UNREACHABLE
constexpr unsigned long kWinNoConectado = 2250;            // ERROR_NOT_CONNECTED

// The length from which Windows refuses a path without the long form (MAX_PATH, its end mark included).
constexpr qsizetype kLargoMaximoWindows = 260;

#ifdef Q_OS_WIN
// A number that differs from the Windows headers stops the build there; other platforms compile
// the numbers unchecked. A constant added above needs its own comparison here.
static_assert(kWinArchivoNoEncontrado == ERROR_FILE_NOT_FOUND && kWinRutaNoEncontrada == ERROR_PATH_NOT_FOUND
              && kWinAccesoDenegado == ERROR_ACCESS_DENIED && kWinViolacionCompartir == ERROR_SHARING_VIOLATION
              && kWinViolacionBloqueo == ERROR_LOCK_VIOLATION && kWinRutaRedIncorrecta == ERROR_BAD_NETPATH
              && kWinRedOcupada == ERROR_NETWORK_BUSY && kWinDispositivoNoExiste == ERROR_DEV_NOT_EXIST
              && kWinRespuestaRedIncorrecta == ERROR_BAD_NET_RESP && kWinErrorRedInesperado == ERROR_UNEXP_NET_ERR
              && kWinNombreRedBorrado == ERROR_NETNAME_DELETED && kWinNombreRedIncorrecto == ERROR_BAD_NET_NAME
              && kWinTiempoAgotado == ERROR_SEM_TIMEOUT && kWinSinRedORuta == ERROR_NO_NET_OR_BAD_PATH
              && kWinSinRed == ERROR_NO_NETWORK && kWinRedInalcanzable == ERROR_NETWORK_UNREACHABLE
              && kWinEquipoInalcanzable == ERROR_HOST_UNREACHABLE && kWinNoConectado == ERROR_NOT_CONNECTED
              && kLargoMaximoWindows == MAX_PATH);
#else
// The same sorting of the errors of a file on a network mount.
bool esErrorDeRed(int e)
{
    // These errors concern the way to the server rather than the file itself; ESTALE, for one,
    // means that the server no longer recognises the file's handle. A code missing from the list
    // ends as Otro, still with the system's own text.
    switch (e) {
    case ENETDOWN:
    case ENETUNREACH:
    case EHOSTDOWN:
    case EHOSTUNREACH:
    case ETIMEDOUT:
    case ESTALE:
    case ENOTCONN:
    case ECONNREFUSED:
        return true;
    default:
        return false;
    }
}
#endif

} // namespace

AperturaArchivo::Resultado resultadoErrorWindows(unsigned long codigo)
{
    switch (codigo) {
    case kWinArchivoNoEncontrado:
    case kWinRutaNoEncontrada:
        return AperturaArchivo::NoExiste;
    // A denied access shares the outcome of the two violations, which is why the sentence for
    // EnUso in motivoApertura names both causes.
    case kWinViolacionCompartir:
    case kWinViolacionBloqueo:
    case kWinAccesoDenegado:
        return AperturaArchivo::EnUso;
    case kWinRutaRedIncorrecta:
    case kWinRedOcupada:
    case kWinDispositivoNoExiste:
    case kWinRespuestaRedIncorrecta:
    case kWinErrorRedInesperado:
    case kWinNombreRedBorrado:
    case kWinNombreRedIncorrecto:
    case kWinTiempoAgotado:
    case kWinSinRedORuta:
    case kWinSinRed:
    case kWinRedInalcanzable:
    case kWinEquipoInalcanzable:
    case kWinNoConectado:
        return AperturaArchivo::SinRed;
    default:
        return AperturaArchivo::Otro;
    }
}

QString rutaLargaWindows(const QString &rutaAbsolutaNativa)
{
    // The limit counts the end mark, so 259 characters still pass unchanged and 260 need the
    // prefix. The prefix itself begins with two backslashes, so it must be recognised here, before
    // the test for a share.
    if (rutaAbsolutaNativa.size() < kLargoMaximoWindows || rutaAbsolutaNativa.startsWith(QLatin1String("\\\\?\\")))
        return rutaAbsolutaNativa;
    // A share loses its two leading backslashes before the prefix goes on: "\\srv\datos\a.txt"
    // becomes "\\?\UNC\srv\datos\a.txt".
    if (rutaAbsolutaNativa.startsWith(QLatin1String("\\\\")))
        return QStringLiteral("\\\\?\\UNC\\") + rutaAbsolutaNativa.mid(2);
    return QStringLiteral("\\\\?\\") + rutaAbsolutaNativa;
}

AperturaArchivo abrirConBloqueo(const QString &ruta)
{
    // The result starts as Libre with size 0, so each failing path below has to set its own
    // outcome.
    AperturaArchivo a;
#ifdef Q_OS_WIN
    // The long form needs an absolute path without "." or ".." and with "\" only.
    const std::wstring nombre =
        rutaLargaWindows(QDir::toNativeSeparators(QDir::cleanPath(QFileInfo(ruta).absoluteFilePath()))).toStdWString();
    // Without FILE_SHARE_READ the open fails with a sharing violation while another handle has the
    // file open for reading. OPEN_EXISTING keeps the attempt from creating a missing file.
    HANDLE h = CreateFileW(nombre.c_str(), GENERIC_READ, FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE) {
        // Taken at once, because a later system call may replace the thread's last error.
        const DWORD e = GetLastError();
        a.resultado = resultadoErrorWindows(e);
        if (a.resultado == AperturaArchivo::SinRed || a.resultado == AperturaArchivo::Otro)
            a.descripcion = qt_error_string(static_cast<int>(e));
        return a;
    }
    LARGE_INTEGER tamano;
    if (GetFileSizeEx(h, &tamano))
        a.tamano = tamano.QuadPart;
    CloseHandle(h);
#else
    // Elsewhere the programs that hold a file while they work on it take an advisory lock on it;
    // a file that cannot be read, or whose lock is held by someone else, is in use.
    const QByteArray nombre = QFile::encodeName(ruta);
    // Read access is enough for the lock tried below. O_CLOEXEC keeps a program started in the
    // meantime from inheriting the descriptor, and the lock with it.
    const int fd = ::open(nombre.constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        const int e = errno;
        // ENOENT covers a missing file and a missing folder alike; ArchivoAbierto and
        // motivoApertura tell them apart by looking for the folder.
        if (e == ENOENT)
            a.resultado = AperturaArchivo::NoExiste;
        else if (e == EACCES || e == EPERM)
            a.resultado = AperturaArchivo::EnUso;
        else {
            a.resultado = esErrorDeRed(e) ? AperturaArchivo::SinRed : AperturaArchivo::Otro;
            a.descripcion = qt_error_string(e);
        }
        return a;
    }
    // Zeroed so that, when fstat fails, the mode does not read as a directory and the description
    // below comes from errno.
    struct stat st {};
    if (::fstat(fd, &st) != 0 || S_ISDIR(st.st_mode)) {
        // A directory can be opened for reading here, so it is turned away by its mode and
        // described with EISDIR.
        a.resultado = AperturaArchivo::Otro;
        a.descripcion = qt_error_string(S_ISDIR(st.st_mode) ? EISDIR : errno);
    } else if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        // LOCK_NB makes flock return at once instead of waiting for the holder. EWOULDBLOCK then
        // means that someone has a lock, shared or exclusive; another error says nothing about a
        // holder and becomes Otro.
        const int e = errno;
        if (e == EWOULDBLOCK)
            a.resultado = AperturaArchivo::EnUso;
        else {
            a.resultado = AperturaArchivo::Otro;
            a.descripcion = qt_error_string(e);
        }
    } else {
        ::flock(fd, LOCK_UN);
        a.tamano = st.st_size;
    }
    ::close(fd);
#endif
    return a;
}

bool ArchivoAbierto(const QString &ruta)
{
    const AperturaArchivo a = abrirConBloqueo(ruta);
    switch (a.resultado) {
    case AperturaArchivo::Libre:
        return false;
    case AperturaArchivo::NoExiste:
        // Only "file not found" counts as free: a path whose folder is missing cannot be opened
        // for another reason ("path not found").
        return !QFileInfo(ruta).absoluteDir().exists();
    // The outcomes are listed without a default, so a compiler that warns about incomplete
    // switches points here when one is added.
    case AperturaArchivo::EnUso:
    case AperturaArchivo::SinRed:
    case AperturaArchivo::Otro:
        break;
    }
    return true;
}

QString motivoApertura(const AperturaArchivo &a, const QString &ruta)
{
    switch (a.resultado) {
    case AperturaArchivo::Libre:
        return {};
    case AperturaArchivo::NoExiste:
        return QFileInfo(ruta).absoluteDir().exists() ? QStringLiteral("El archivo no existe.")
                                                      : QStringLiteral("No existe la carpeta del archivo.");
    case AperturaArchivo::EnUso:
        return QStringLiteral("El archivo está abierto en otro programa, o no hay permiso para leerlo.");
    case AperturaArchivo::SinRed:
        return QStringLiteral("No se puede llegar a la carpeta compartida del archivo: ") + a.descripcion;
    case AperturaArchivo::Otro:
        break;
    }
    // Only Otro gets this far, and abrirConBloqueo has filled its description with the platform's
    // text.
    return a.descripcion;
}
