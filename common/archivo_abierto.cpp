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

AperturaArchivo abrirConBloqueo(const QString &ruta)
{
    AperturaArchivo a;
#ifdef Q_OS_WIN
    const std::wstring nombre = ruta.toStdWString();
    HANDLE h = CreateFileW(nombre.c_str(), GENERIC_READ, FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE) {
        const DWORD e = GetLastError();
        if (e == ERROR_FILE_NOT_FOUND || e == ERROR_PATH_NOT_FOUND)
            a.resultado = AperturaArchivo::NoExiste;
        else if (e == ERROR_SHARING_VIOLATION || e == ERROR_LOCK_VIOLATION || e == ERROR_ACCESS_DENIED)
            a.resultado = AperturaArchivo::EnUso;
        else {
            a.resultado = AperturaArchivo::Otro;
            a.descripcion = qt_error_string(static_cast<int>(e));
        }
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
    const int fd = ::open(nombre.constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        const int e = errno;
        if (e == ENOENT)
            a.resultado = AperturaArchivo::NoExiste;
        else if (e == EACCES || e == EPERM)
            a.resultado = AperturaArchivo::EnUso;
        else {
            a.resultado = AperturaArchivo::Otro;
            a.descripcion = qt_error_string(e);
        }
        return a;
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0 || S_ISDIR(st.st_mode)) {
        a.resultado = AperturaArchivo::Otro;
        a.descripcion = qt_error_string(S_ISDIR(st.st_mode) ? EISDIR : errno);
    } else if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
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
    case AperturaArchivo::EnUso:
    case AperturaArchivo::Otro:
        break;
    }
    return true;
}
