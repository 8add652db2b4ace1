#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QUrl>

// How the window of a started program opens: the management product's schema-scripts program opens
// maximised; the proposal program and the inbound program's own restart open as a normal window that
// takes the focus.
enum class VentanaPrograma { Normal, Maximizada };

// What the programs ask of the desktop: open an address with the desktop's own opener (a web page in
// the browser), start another program, end the program. One seam, so that the logic runs in tests
// without side effects; the programs install the Qt implementation (EscritorioQt) at start-up.
class Escritorio
{
public:
    virtual ~Escritorio() = default;

    // Hands the address to the desktop's URL opener; gives whether it took it.
    virtual bool abrirDireccion(const QUrl &direccion) = 0;
    // Starts a program without waiting for it, its window opened as `ventana` says; gives whether it
    // started. The arguments are the words of the program's command line as the system writes it:
    // on Windows they reach the program joined by one blank and nothing else, no quotes added, so
    // that a program that reads its command line whole gets exactly that text ("interno|C:\Mis
    // documentos\x.txt" stays whole, its blank included).
    virtual bool iniciarPrograma(const QString &programa, const QStringList &argumentos, VentanaPrograma ventana) = 0;
    // Asks the application to end with this code: its event loop stops and no window closing
    // handler runs. It returns, so callers return right after calling it.
    virtual void terminarPrograma(int codigo = 0) = 0;
};

// The installed seam; until one is installed, a recording one that does nothing.
Escritorio &escritorio();
void instalarEscritorio(Escritorio *e);
// Back to the start: no seam installed, the recording one emptied.
void reiniciarEscritorio();

// For tests: records every request and performs none.
class EscritorioGrabado : public Escritorio
{
public:
    struct Programa
    {
        QString programa;
        QStringList argumentos;
        VentanaPrograma ventana = VentanaPrograma::Normal;
    };

    QList<QUrl> direcciones;
    QList<Programa> programas;
    QList<int> terminaciones;
    bool exito = true;   // what abrirDireccion and iniciarPrograma answer

    bool abrirDireccion(const QUrl &direccion) override
    {
        direcciones.append(direccion);
        return exito;
    }
    bool iniciarPrograma(const QString &programa, const QStringList &argumentos, VentanaPrograma ventana) override
    {
        programas.append({programa, argumentos, ventana});
        return exito;
    }
    void terminarPrograma(int codigo) override { terminaciones.append(codigo); }
};

// Installs a seam for the life of a scope (tests), restoring the former one after.
class EscritorioInstalado
{
public:
    explicit EscritorioInstalado(Escritorio &e);
    ~EscritorioInstalado();
    EscritorioInstalado(const EscritorioInstalado &) = delete;
    EscritorioInstalado &operator=(const EscritorioInstalado &) = delete;

private:
    Escritorio *m_anterior;
};
