#include "registro_sentencias.h"
#include "reinicio_proceso.h"

#include "components/dialogos.h"
#include "components/transacciones_abiertas.h"

#include <QApplication>
#include <QByteArray>

#include <gtest/gtest.h>

#include <memory>

namespace {

// Every test starts from the process's start and leaves nothing behind for the next one,
// whatever order they run in.
class ReinicioPorPrueba : public ::testing::EmptyTestEventListener
{
    void OnTestStart(const ::testing::TestInfo &) override { reiniciarProceso(); }
    void OnTestEnd(const ::testing::TestInfo &) override { reiniciarProceso(); }
};

// No program may ask the operator anything while one of its connections holds a transaction open:
// the database stays locked to every other workstation for as long as the box is up. Every test,
// whatever seam it installs, fails when that happens.
void sinPreguntasEnTransaccion(const QString &descripcion)
{
    const QStringList abiertas = transaccionesAbiertas();
    if (!abiertas.isEmpty())
        ADD_FAILURE() << descripcion.toStdString() << " con una transacción abierta en "
                      << abiertas.join(QStringLiteral(", ")).toStdString();
}

} // namespace

// Widgets are tested offscreen; the default also covers a test binary started by hand.
int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
#ifdef VANDREL_QT_PLUGINS
    QCoreApplication::addLibraryPath(QStringLiteral(VANDREL_QT_PLUGINS));
#endif
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::UnitTest::GetInstance()->listeners().Append(new ReinicioPorPrueba);
    vigilarDialogos(sinPreguntasEnTransaccion);
    // VANDREL_SENTENCIAS names a folder: the statements that the code under test runs are recorded there.
    std::unique_ptr<RegistroSentencias> registro;
    if (!qEnvironmentVariableIsEmpty("VANDREL_SENTENCIAS")) {
        registro = std::make_unique<RegistroSentencias>(qEnvironmentVariable("VANDREL_SENTENCIAS"));
        observarSentencias(registro.get());
    }
    const int resultado = RUN_ALL_TESTS();
    observarSentencias(nullptr);
    return resultado;
}
