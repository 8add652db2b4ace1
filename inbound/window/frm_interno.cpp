#include "frm_interno.h"

#include "common/ajustes_usuario.h"
#include "common/escritorio.h"
#include "components/dialogos.h"
#include "inbound/core/estado_vandrel.h"

#include <QFrame>
#include <QGridLayout>
#include <QVBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QShowEvent>
#include <QStyledItemDelegate>
#include <QtMath>

#include <algorithm>
#include <array>
#include <map>

// One size for every line of the status list: the height of a line and the width of the widest line
// the list holds, with the margins the style gives an item. The list then lays out no line on its own
// (which cost more the longer the list grew), and a line wider than the list can still be scrolled
// to. The widths of the lines held are counted by width, so a line whose place another takes stops
// counting at once: the widest line gone, the lines are as wide as the widest left, without measuring
// the list again. A line's width is the sum of its characters' advances, each measured once: it
// leaves out kerning, which brings Latin letters closer, so the room is not short of a line.
class TamanoLineasEstado : public QStyledItemDelegate
{
public:
    explicit TamanoLineasEstado(QListWidget *lista) : QStyledItemDelegate(lista), m_lista(lista), m_metricas(lista->font()) {}

    QSize sizeHint(const QStyleOptionViewItem &opcion, const QModelIndex &indice) const override
    {
        if (m_comoEstilo || !m_tamano.isValid())
            return QStyledItemDelegate::sizeHint(opcion, indice);
        return m_tamano;
    }

    // Whether the list's font is another since the lines were measured: they are measured again.
    bool fuenteCambiada() const { return m_lista->font() != m_fuente; }

    // A line the list holds from now on.
    void medir(const QString &linea) { ++m_anchos[ancho(linea)]; }
    // A line the list no longer holds (another took its place).
    void olvidar(const QString &linea)
    {
        const auto it = m_anchos.find(ancho(linea));
        if (it != m_anchos.end() && --it->second == 0)
            m_anchos.erase(it);
    }

    // The lines' size from the widest line and the style's item for the line in row `fila`; true when
    // it changed.
    bool ajustar(int fila)
    {
        m_comoEstilo = true;
        const QSize estilo = m_lista->sizeHintForIndex(m_lista->model()->index(fila, 0));
        m_comoEstilo = false;
        const qreal margen = estilo.width() - ancho(m_lista->item(fila)->text());
        const qreal anchoTexto = m_anchos.empty() ? 0 : m_anchos.rbegin()->first;
        const QSize tamano(qCeil(margen + anchoTexto), estilo.height());
        if (tamano == m_tamano)
            return false;
        m_tamano = tamano;
        return true;
    }

    void vaciar()
    {
        m_fuente = m_lista->font();
        m_metricas = QFontMetricsF(m_fuente);
        m_avances.fill(-1);
        m_anchos.clear();
        m_tamano = QSize();
    }

private:
    qreal ancho(const QString &linea)
    {
        qreal total = 0;
        for (const QChar c : linea) {
            // Beyond Latin-1 a character may join its neighbours: the line is measured whole.
            if (c.unicode() >= kFinLatin1)
                return m_metricas.horizontalAdvance(linea);
            qreal &avance = m_avances[c.unicode()];
            if (avance < 0)
                avance = m_metricas.horizontalAdvance(c);
            total += avance;
        }
        return total;
    }

    QListWidget *m_lista;
    QFont m_fuente;
    QFontMetricsF m_metricas;
    static constexpr char16_t kFinLatin1 = 256;
    std::array<qreal, kFinLatin1> m_avances{};
    // How many of the lines held have each width.
    std::map<qreal, qsizetype> m_anchos;
    QSize m_tamano;
    bool m_comoEstilo = false;
};

ListaEstadoVentana::ListaEstadoVentana(QListWidget *lista) : m_lista(lista), m_tamano(new TamanoLineasEstado(lista))
{
    m_lista->setUniformItemSizes(true);
    m_lista->setItemDelegate(m_tamano);
    m_tamano->vaciar();
    m_pendiente.setSingleShot(true);
    QObject::connect(&m_pendiente, &QTimer::timeout, m_lista, [this] { mostrarTodo(); });
}

void ListaEstadoVentana::refrescar()
{
    if (m_desdeRepintado.isValid() && !m_desdeRepintado.hasExpired(kIntervaloRepintadoMs)) {
        if (!m_pendiente.isActive())
            m_pendiente.start(kIntervaloRepintadoMs);
        return;
    }
    mostrarTodo();
    ui().procesarEventos();
    // The interval counts from the end of the handling: a slow repaint does not bring the next one on.
    m_desdeRepintado.start();
}

void ListaEstadoVentana::mostrarTodo()
{
    m_pendiente.stop();
    qsizetype vistas = m_lista->count();
    bool remedir = m_tamano->fuenteCambiada();
    if (m_lineas.size() < vistas) {
        // Lines taken away (the storing never does; the line that says the document is being read
        // goes once it is read): the list is written again, and measured again, so a wide line taken
        // away leaves no scroll bar behind.
        m_lista->clear();
        vistas = 0;
        remedir = true;
    }
    // Only the last line shown may have changed since: a progress line takes its place, or the line
    // that says the document is being read gives way to the first stored item's.
    QListWidgetItem *ultima = vistas > 0 ? m_lista->item(int(vistas - 1)) : nullptr;
    const bool ultimaCambiada = ultima && ultima->text() != m_lineas.at(vistas - 1);
    if (remedir) {
        m_tamano->vaciar();
        for (const QString &linea : std::as_const(m_lineas))
            m_tamano->medir(linea);
    } else {
        if (ultimaCambiada) {
            m_tamano->olvidar(ultima->text());
            m_tamano->medir(m_lineas.at(vistas - 1));
        }
        for (qsizetype i = vistas; i < m_lineas.size(); ++i)
            m_tamano->medir(m_lineas.at(i));
    }
    if (ultimaCambiada)
        ultima->setText(m_lineas.at(vistas - 1));
    if (m_lineas.size() > vistas)
        m_lista->addItems(m_lineas.mid(vistas));
    if (m_lista->count() > 0 && m_tamano->ajustar(m_lista->count() - 1) && m_lineas.size() == vistas)
        m_lista->doItemsLayout();
    m_lista->scrollToBottom();
    m_lista->repaint();
    m_desdeRepintado.start();
}

void ListaEstadoVentana::vaciar()
{
    m_pendiente.stop();
    m_desdeRepintado.invalidate();
    m_lineas.clear();
    m_lista->clear();
    m_tamano->vaciar();
}

FrmInterno::FrmInterno(EstadoVandrel &estado, DialogoRelacion &dialogo, SeleccionFacturas &facturas, QWidget *parent)
    : QDialog(parent)
    , txtICR3(new QLineEdit(this))
    , cmdAbrir(new QPushButton(QStringLiteral("Buscar TXT ICR3"), this))
    , Lst_Status(new QListWidget(this))
    , Command3(new QPushButton(QStringLiteral("Cancelar"), this))
    , cmdProcesar(new QPushButton(QStringLiteral("Procesar"), this))
    , cmdExaminar(new QPushButton(QStringLiteral("[F6] Buscar"), this))
    , txtArchivo(new QLineEdit(this))
    , LabelICR3(new QLabel(QStringLiteral("Sólo ICR3"), this))
    , Label1(new QLabel(QStringLiteral("SELECCIONE ARCHIVO"), this))
    , Shape1(new QFrame(this))
    , m_estado(estado)
    , m_dialogo(dialogo)
    , m_facturas(facturas)
    , m_lista(Lst_Status)
    , m_descargas(estado)
{
    setObjectName(QStringLiteral("frmInterno"));
    setWindowTitle(QStringLiteral("Nuevo Interno"));
    setModal(true);
    resize(640, 420);
    txtICR3->setObjectName(QStringLiteral("txtICR3"));
    cmdAbrir->setObjectName(QStringLiteral("cmdAbrir"));
    Lst_Status->setObjectName(QStringLiteral("Lst_Status"));
    Lst_Status->setStyleSheet(QStringLiteral("background-color: rgb(224, 224, 224);"));
    Command3->setObjectName(QStringLiteral("Command3"));
    cmdProcesar->setObjectName(QStringLiteral("cmdProcesar"));
    cmdExaminar->setObjectName(QStringLiteral("cmdExaminar"));
    txtArchivo->setObjectName(QStringLiteral("txtArchivo"));
    LabelICR3->setObjectName(QStringLiteral("LabelICR3"));
    Label1->setObjectName(QStringLiteral("Label1"));
    Shape1->setObjectName(QStringLiteral("Shape1"));
    Shape1->setFrameShape(QFrame::Box);

    // The box holds the two file choices, their captions inside its lines.
    auto *archivos = new QGridLayout(Shape1);
    archivos->addWidget(Label1, 0, 0, 1, 2);
    archivos->addWidget(txtArchivo, 1, 0);
    archivos->addWidget(cmdExaminar, 1, 1);
    archivos->addWidget(LabelICR3, 2, 0, 1, 2);
    archivos->addWidget(txtICR3, 3, 0);
    archivos->addWidget(cmdAbrir, 3, 1);
    auto *capas = new QVBoxLayout(this);
    capas->addWidget(Shape1);
    capas->addWidget(Lst_Status, 1);
    auto *botones = new QHBoxLayout;
    botones->addStretch(1);
    botones->addWidget(cmdProcesar);
    botones->addWidget(Command3);
    capas->addLayout(botones);

    for (QWidget *w : findChildren<QWidget *>())
        w->installEventFilter(this);

    connect(cmdExaminar, &QPushButton::clicked, this, &FrmInterno::cmdExaminar_Click);
    connect(cmdAbrir, &QPushButton::clicked, this, &FrmInterno::cmdAbrir_Click);
    connect(cmdProcesar, &QPushButton::clicked, this, &FrmInterno::cmdProcesar_Click);
    connect(Command3, &QPushButton::clicked, this, &FrmInterno::Command3_Click);
}

bool FrmInterno::eventFilter(QObject *objeto, QEvent *evento)
{
    // The window sees the keys before its controls: F6 works wherever the focus is.
    if (evento->type() == QEvent::KeyPress && static_cast<QKeyEvent *>(evento)->key() == Qt::Key_F6) {
        cmdExaminar_Click();
        return true;
    }
    return QDialog::eventFilter(objeto, evento);
}

void FrmInterno::keyPressEvent(QKeyEvent *evento)
{
    if (evento->key() == Qt::Key_F6) {
        cmdExaminar_Click();
        return;
    }
    QDialog::keyPressEvent(evento);
}

void FrmInterno::showEvent(QShowEvent *evento)
{
    if (!evento->spontaneous())
        m_lista.vaciar();
    QDialog::showEvent(evento);
}

QString FrmInterno::elegir(const QString &titulo, const QString &filtro)
{
    const QString config = QStringLiteral("CONFIG");
    m_estado.sCarpetaDialogo = LeerAjusteUsuario(kAplicacionVandrel, config, QStringLiteral("FTPDOWN"));
    const QString archivo = ui().elegirArchivo(titulo, m_estado.sCarpetaDialogo, filtro, false);
    if (archivo.isEmpty())
        return {};
    const qsizetype corte = std::max(archivo.lastIndexOf(QLatin1Char('\\')), archivo.lastIndexOf(QLatin1Char('/')));
    GuardarAjusteUsuario(kAplicacionVandrel, config, QStringLiteral("FTPDOWN"), archivo.left(corte + 1));
    return archivo;
}

void FrmInterno::cmdExaminar_Click()
{
    try {
        const QString archivo = elegir(QStringLiteral("Seleccione un archivo Vandrel 2 Broker"), QStringLiteral("Archivo XML|*.xml"));
        if (!archivo.isEmpty())
            txtArchivo->setText(archivo);
    } catch (const ErrorSistema &e) {
        ui().mensaje(QStringLiteral("%1\r\n\r\n%2 - seccion[cmdExaminar_Click.frmInterno.FacturaZNQ Linea 0 ]::%3")
                         .arg(e.descripcion())
                         .arg(e.numero())
                         .arg(e.origen()),
                     Icono::Ninguno, Botones::Aceptar, tituloPrograma());
    }
}

void FrmInterno::cmdAbrir_Click()
{
    // The ICR3 text file is only remembered: nothing of it is read.
    const QString archivo = elegir(QStringLiteral("Seleccione un archivo TXT de ICR3"), QStringLiteral("Archivo TXT|*.txt"));
    if (!archivo.isEmpty())
        txtICR3->setText(archivo);
}

void FrmInterno::cmdProcesar_Click()
{
    procesar(QString());
}

void FrmInterno::Command3_Click()
{
    reject();
}

void FrmInterno::reject()
{
    txtArchivo->clear();
    txtICR3->clear();
    QDialog::reject();
}

void FrmInterno::sProcesar(QString &ruta)
{
    procesar(ruta);
}

ResultadoCorrida FrmInterno::procesar(const QString &ruta)
{
    ResultadoCorrida r;
    const bool leida = m_lecturas.correr([&] {
        CorridaLectura corrida(ContextoLectura{m_estado, m_dialogo, m_lista, m_descargas, m_facturas}, m_ventana);
        r = corrida.sProcesar(ruta, txtArchivo->text(), txtICR3->text());
        m_lista.mostrarTodo();
    });
    if (!leida)
        return {ResultadoCorrida::Estado::Error, {}};
    switch (r.estado) {
    case ResultadoCorrida::Estado::FinPrograma:
        escritorio().terminarPrograma(0);
        hide();
        break;
    case ResultadoCorrida::Estado::Hecho:
        // Unloaded: the next showing starts with empty boxes.
        txtArchivo->clear();
        txtICR3->clear();
        if (isVisible())
            accept();
        break;
    case ResultadoCorrida::Estado::Error:
        break;
    }
    return r;
}
