#pragma once

#include <QFile>
#include <QString>

#ifdef Q_OS_WIN
#include <windows.h>
#else
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>
#endif

// Holds a file as another program does while it writes it: a lock that others respect (an advisory
// lock off Windows, an open that shares nothing on Windows).
class ArchivoTomado
{
public:
    explicit ArchivoTomado(const QString &ruta)
    {
#ifdef Q_OS_WIN
        m_h = CreateFileW(reinterpret_cast<LPCWSTR>(ruta.utf16()), GENERIC_READ, 0, nullptr, OPEN_EXISTING,
                          FILE_ATTRIBUTE_NORMAL, nullptr);
        m_tomado = m_h != INVALID_HANDLE_VALUE;
#else
        m_fd = ::open(QFile::encodeName(ruta).constData(), O_RDONLY);
        m_tomado = m_fd >= 0 && ::flock(m_fd, LOCK_SH) == 0;
#endif
    }
    ~ArchivoTomado() { soltar(); }
    bool tomado() const { return m_tomado; }
    void soltar()
    {
#ifdef Q_OS_WIN
        if (m_h != INVALID_HANDLE_VALUE)
            CloseHandle(m_h);
        m_h = INVALID_HANDLE_VALUE;
#else
        if (m_fd >= 0)
            ::close(m_fd);
        m_fd = -1;
#endif
        m_tomado = false;
    }

private:
#ifdef Q_OS_WIN
    HANDLE m_h = INVALID_HANDLE_VALUE;
#else
    int m_fd = -1;
#endif
    bool m_tomado = false;
};
