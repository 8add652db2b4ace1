// The least a start-up can cost on this machine: a program that only shows an empty QMainWindow and
// ends once it is shown, as the outbound program does under VANDREL_SALIR_AL_MOSTRAR.
#include <QApplication>
#include <QMainWindow>
#include <QTimer>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QMainWindow ventana;
    ventana.show();
    QTimer::singleShot(0, &app, &QCoreApplication::quit);
    return app.exec();
}
