/*
 * Runs the operator's main window: it turns the state of the filter controls into a FiltrosLista
 * for CargarGrilla and hands the current row to ProcesoDeclaracion to generate or send. Keys and
 * clicks meet in eventFilter, installed on the whole application, where mod().bProcesando,
 * m_sinBases and m_procesoHabilitado decide what may run. The list procedures reach the table
 * through GrillaQt, whose row numbers are one higher than the table's. Service states are read on
 * a second thread and posted back to the window's own, so detenerConsultaServicios must run before
 * the window is destroyed.
 */
#include "frm_main.h"

#include "frm_debug.h"
#include "frm_config.h"
#include "frm_exportar_lista.h"
#include "frm_asignacion_manual.h"
#include "frm_view.h"
#include "menu_emergente_qt.h"

#include "common/ui/etiqueta_recortada.h"
#include "components/dialogos.h"
#include "outbound/core/estado_servicios.h"
#include "outbound/core/log_diario.h"
#include "outbound/core/menu_emergente.h"

#include "outbound/core/inicio.h"
#include "outbound/core/mod_main.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QDateEdit>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QThread>
#include <QRadioButton>
#include <QResizeEvent>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// The hint bar is as wide as the window's design made it.
QString textoBarraAyuda()
{
    // F11 is announced and has no action.
    return QStringLiteral("[Esc] - Salir   [Enter] - Seleccionar Interno   [F8] - Asig. Manual   [F9] - Configuración   "
                          "[F10] - Exportar Lista   [F11] - Estado   [F12] - Enviar B2V")
        .leftJustified(241, QLatin1Char(' '));
}

// Hands back the same pointer with its own type, so a control can be created, named and assigned
// in one expression. Style sheet selectors such as QLabel#Label1 match on this name.
template<typename T>
T *nombradoMain(T *control, const char *nombre)
{
    control->setObjectName(QString::fromLatin1(nombre));
    return control;
}

QLabel *etiquetaMain(QWidget *padre, const char *nombre, const QString &texto)
{
    return nombradoMain(new QLabel(texto, padre), nombre);
}

// A framed panel with its heading label above its content, as the window's design groups controls.
QFrame *marco(QWidget *padre, const char *nombre, QLabel *titulo, QLayout *contenido)
{
    auto *f = nombradoMain(new QFrame(padre), nombre);
    f->setFrameShape(QFrame::StyledPanel);
    auto *v = new QVBoxLayout(f);
    v->setContentsMargins(4, 4, 4, 4);
    v->setSpacing(3);
    // The title may be null, as for the profile panel; the frame then holds the content alone.
    if (titulo) {
        QFont negrita = titulo->font();
        negrita.setBold(true);
        titulo->setFont(negrita);
        v->addWidget(titulo);
    }
    v->addLayout(contenido);
    // Panels in one row share the height of the tallest; the stretch takes the surplus, so the
    // content of a shorter one stays at the top.
    v->addStretch(1);
    return f;
}

// A check box's value as the list reads it: 0 unticked, 1 ticked, 2 greyed.
int valorCasilla(const QCheckBox *c)
{
    switch (c->checkState()) {
    case Qt::Checked:
        return 1;
    case Qt::PartiallyChecked:
        return 2;
    default:
        return 0;
    }
}

// A twip is 1/1440 of an inch, which makes 15 to a pixel at 96 dots per inch. 1500 twips give 100
// pixels, and so do 1510, as the division drops the remainder.
int pixeles(int twips)
{
    return twips / 15;
}

// The panels above the list side by side, or in two rows when the window is narrower than they are
// together (a 1024-pixel screen): the window never needs more width than the screen has.
class FilaPaneles : public QWidget
{
public:
    FilaPaneles(const QList<QWidget *> &paneles, int panelQueCrece, QWidget *padre)
        : QWidget(padre)
        , m_paneles(paneles)
        , m_panelQueCrece(panelQueCrece)
    {
        setObjectName(QStringLiteral("FilaPaneles"));
        m_rejilla = new QGridLayout(this);
        m_rejilla->setContentsMargins(0, 0, 0, 0);
        m_rejilla->setSpacing(4);
        // m_filas starts at 0, so this first call is not taken for an unchanged arrangement and
        // really places the panels.
        acomodar(1);
    }

    QSize minimumSizeHint() const override
    {
        // The width asked for is that of two rows even while the panels stand in one. With the
        // width of the current arrangement as the minimum, the window could not be narrowed far
        // enough to reach the switch to two rows.
        return {anchoEn(2), m_rejilla->minimumSize().height()};
    }

protected:
    void resizeEvent(QResizeEvent *evento) override
    {
        QWidget::resizeEvent(evento);
        // A width of exactly anchoEn(1) still gets one row. The decision depends on the width and
        // the panels' minimums, not on the present arrangement, so the panels do not flip back and
        // forth at one size.
        acomodar(evento->size().width() >= anchoEn(1) ? 1 : 2);
    }

private:
    // An explicit minimum width can exceed what the content asks for, so the larger of the two
    // counts.
    static int anchoMinimo(const QWidget *w) { return qMax(w->minimumSizeHint().width(), w->minimumWidth()); }

    // The least width of the panels laid out in `filas` rows.
    int anchoEn(int filas) const
    {
        // Panels under each other share a column, which is as wide as its widest. Six panels of
        // 100 pixels with a spacing of 4 need 6 x 100 + 5 x 4 = 620 in one row, and 3 x 100 + 2 x
        // 4 = 308 in two.
        const int columnas = columnasEn(filas);
        int ancho = m_rejilla->spacing() * (columnas - 1);
        for (int c = 0; c < columnas; ++c) {
            int columna = 0;
            for (int i = c; i < m_paneles.size(); i += columnas)
                columna = qMax(columna, anchoMinimo(m_paneles.at(i)));
            ancho += columna;
        }
        return ancho;
    }
    // Rounds up, so no panel is left without a cell: five or six panels in two rows both give
    // three columns.
    int columnasEn(int filas) const { return int((m_paneles.size() + filas - 1) / filas); }

    void acomodar(int filas)
    {
        // A resize that keeps the number of rows stops here; otherwise updateGeometry below would
        // ask for a new layout on each one.
        if (filas == m_filas)
            return;
        m_filas = filas;
        const int columnas = columnasEn(filas);
        for (QWidget *p : std::as_const(m_paneles))
            m_rejilla->removeWidget(p);
        // Stretch belongs to the column and outlives the widgets taken out. Left in place, the
        // column that grew in the former arrangement would go on taking spare width.
        for (int c = 0; c < m_paneles.size(); ++c)
            m_rejilla->setColumnStretch(c, 0);
        // Fills row by row: with three columns, panel 4 lands in row 1, column 1.
        for (int i = 0; i < m_paneles.size(); ++i)
            m_rejilla->addWidget(m_paneles.at(i), i / columnas, i % columnas);
        // The growing panel's column changes with the arrangement: panel 3 is in column 3 of six,
        // but in column 0 of three.
        m_rejilla->setColumnStretch(m_panelQueCrece % columnas, 1);
        updateGeometry();
    }

    QList<QWidget *> m_paneles;
    int m_panelQueCrece;
    QGridLayout *m_rejilla;
    int m_filas = 0;
};

} // namespace

// The grid of declarations behind the list procedures: row 0 is the header, rows from 1 are the
// table's rows from 0.
class Frm_Main::GrillaQt : public GrillaDespachos
{
public:
    explicit GrillaQt(QTableWidget *t) : m_t(t) {}

    // The header counts as a row, so an empty table reports 1.
    int filas() const override { return m_t->rowCount() + 1; }
    int columnas() const override { return m_t->columnCount(); }
    QString texto(int fila, int columna) const override
    {
        // A missing header or cell reads as an empty text, which spares callers a null test.
        if (fila == 0) {
            const QTableWidgetItem *h = m_t->horizontalHeaderItem(columna);
            return h ? h->text() : QString();
        }
        const QTableWidgetItem *i = m_t->item(fila - 1, columna);
        return i ? i->text() : QString();
    }
    void prepararEncabezado(const QString &fuente, const QVector<ColumnaLista> &columnas) override
    {
        QFont f(fuente);
        f.setStyleHint(QFont::TypeWriter);
        m_t->setFont(f);
        // The rows go before the columns change, so no cell of the former list remains under a new
        // heading. The caller has to add the rows again.
        m_t->setRowCount(0);
        m_t->setColumnCount(static_cast<int>(columnas.size()));
        for (int c = 0; c < columnas.size(); ++c) {
            m_t->setHorizontalHeaderItem(c, new QTableWidgetItem(columnas.at(c).encabezado));
            // A column of 1500 twips becomes 100 + 24 = 124 pixels wide.
            m_t->setColumnWidth(c, pixeles(columnas.at(c).anchoTwips) + 24);
        }
        // Kept for agregarFila, which aligns cell by cell; the headings therefore have to be
        // prepared before rows are added.
        m_alineaciones.clear();
        for (const auto &c : columnas)
            m_alineaciones.append(c.alineacion);
    }
    void agregarFila(const QStringList &celdas) override
    {
        const int r = m_t->rowCount();
        m_t->insertRow(r);
        for (int c = 0; c < m_t->columnCount(); ++c) {
            // value() gives an empty text past the end of the list: a short row is filled up with
            // blank cells, and surplus texts of a long one are dropped.
            auto *item = new QTableWidgetItem(celdas.value(c));
            item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
            switch (m_alineaciones.value(c)) {
            case AlineacionColumna::Centro:
                item->setTextAlignment(Qt::AlignCenter);
                break;
            case AlineacionColumna::Izquierda:
            case AlineacionColumna::Predeterminada:
                item->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
                break;
            }
            m_t->setItem(r, c, item);
        }
    }
    void setFilaActual(int fila) override
    {
        // NoUpdate moves the current cell and leaves the selection as it is. currentColumn() is -1
        // when there is no current cell, hence the floor of 0. The header row is ignored.
        if (fila >= 1)
            m_t->setCurrentCell(fila - 1, qMax(0, m_t->currentColumn()), QItemSelectionModel::NoUpdate);
    }
    void colorearCelda(int fila, int columna, const ColorRGB &color) override
    {
        // item() returns null for a cell without an item and for row -1, which is what the header
        // becomes here, so neither is coloured. The text is set to black so that it stays readable
        // on the given background under a dark theme.
        if (QTableWidgetItem *i = m_t->item(fila - 1, columna)) {
            i->setBackground(QColor(color.rojo, color.verde, color.azul));
            i->setForeground(Qt::black);
        }
    }
    // While this is false Qt paints nothing of the table, so a caller that turns it off has to
    // turn it on again.
    void setRepintado(bool activo) override { m_t->setUpdatesEnabled(activo); }
    void seleccionarFila(int fila) override
    {
        // With ten table rows, 1 to 10 are accepted; the header and a row past the end leave focus
        // and selection untouched.
        if (fila < 1 || fila > m_t->rowCount())
            return;
        m_t->setFocus();
        m_t->selectRow(fila - 1);
        m_t->setCurrentCell(fila - 1, 0, QItemSelectionModel::Rows | QItemSelectionModel::ClearAndSelect);
        m_t->scrollToItem(m_t->item(fila - 1, 0), QAbstractItemView::PositionAtTop);
    }

private:
    QTableWidget *m_t;
    QVector<AlineacionColumna> m_alineaciones;
};

Frm_Main::Frm_Main(const VersionPrograma &version, QWidget *parent)
    : QWidget(parent)
    , m_version(version)
{
    setObjectName(QStringLiteral("Frm_Main"));
    setWindowTitle(QStringLiteral("Proceso Vandrel B2V - (Operaciones)"));
    // The controls come first: the grid adapter on the next line keeps the table pointer that
    // construir sets.
    construir();
    m_grilla = std::make_unique<GrillaQt>(MsFgListaInternos);
    // The process keeps working on this window and takes the system clock until setRelojEnvio
    // builds another.
    m_proceso = std::make_unique<ProcesoDeclaracion>(*this, m_relojSistema);
    SetGrillaHeader(*m_grilla);
    // The debug window exists hidden from the start, so the first logged line lands in it.
    m_debug = new Frm_DEBUG(this);
    // The window sees the keys before its controls do.
    qApp->installEventFilter(this);
    setVentanaPrincipal(this);
    // mostrarLectura asks this callable for the time when it presents a reading, so another clock
    // can be assigned after construction.
    relojServicios = [] { return QDateTime::currentDateTime(); };
}

Frm_Main::~Frm_Main()
{
    // First of all, because the reading thread holds a pointer to this window. When closing has
    // already stopped it, the call returns without waiting.
    detenerConsultaServicios();
    qApp->removeEventFilter(this);
    if (ventanaPrincipal() == this)
        setVentanaPrincipal(nullptr);
}

void Frm_Main::construir()
{
    // A 1366 by 768 screen, title and task bars left out.
    resize(1360, 690);

    auto *Label2 = etiquetaMain(this, "Label2", QStringLiteral("Proceso Vandrel B2V  -  (Operaciones)"));
    QFont titulo = Label2->font();
    titulo.setPointSizeF(titulo.pointSizeF() * 1.5);
    titulo.setBold(true);
    Label2->setFont(titulo);
    Lbl_Version = etiquetaMain(this, "Lbl_Version", QStringLiteral("V. 0.0.0"));
    Lbl_Version->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

    // Date range.
    DTPDesde = nombradoMain(new QDateEdit(this), "DTPDesde");
    DtpHasta = nombradoMain(new QDateEdit(this), "DtpHasta");
    for (QDateEdit *d : {DTPDesde, DtpHasta}) {
        d->setCalendarPopup(true);
        d->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
        // The filter is on the application as well, so an event for these boxes passes eventFilter
        // twice unless the first pass returns true. The actions there must bear that.
        d->installEventFilter(this);
        connect(d, &QDateEdit::dateChanged, this, &Frm_Main::filtroCambiado);
    }
    auto *fechas = new QGridLayout;
    fechas->addWidget(etiquetaMain(this, "Label3", QStringLiteral("Desde")), 0, 0);
    fechas->addWidget(DTPDesde, 0, 1);
    fechas->addWidget(etiquetaMain(this, "Label4", QStringLiteral("Hasta")), 1, 0);
    fechas->addWidget(DtpHasta, 1, 1);
    fechas->setRowStretch(2, 1);
    auto *Fram_Fechas = marco(this, "Fram_Fechas", etiquetaMain(this, "Label5", QStringLiteral("Fecha Oficializados")), fechas);

    // Filters.
    Chk_MostrarIMPO = nombradoMain(new QCheckBox(QStringLiteral("Importaciones"), this), "Chk_MostrarIMPO");
    Chk_MostrarEXPO = nombradoMain(new QCheckBox(QStringLiteral("Exportaciones"), this), "Chk_MostrarEXPO");
    Chk_MostrarOTROS = nombradoMain(new QCheckBox(QStringLiteral("Otros"), this), "Chk_MostrarOTROS");
    Chk_MostrarOperacionesVDL = nombradoMain(new QCheckBox(QStringLiteral("Oper. con Vandrel"), this), "Chk_MostrarOperacionesVDL");
    Chk_OcultarProcesados = nombradoMain(new QCheckBox(QStringLiteral("Ocultar Procesados"), this), "Chk_OcultarProcesados");
    Chk_OcultarEnviados = nombradoMain(new QCheckBox(QStringLiteral("Ocultar Enviados"), this), "Chk_OcultarEnviados");
    Chk_OcultarEstadoOK = nombradoMain(new QCheckBox(QStringLiteral("Ocultar estado 'OK'"), this), "Chk_OcultarEstadoOK");
    Chk_MostrarOperacionesVDL->setChecked(true);
    Chk_OcultarEstadoOK->setChecked(true);
    auto *filtros = new QGridLayout;
    filtros->addWidget(Chk_MostrarIMPO, 0, 0);
    filtros->addWidget(Chk_MostrarEXPO, 1, 0);
    filtros->addWidget(Chk_MostrarOTROS, 2, 0);
    filtros->addWidget(Chk_MostrarOperacionesVDL, 3, 0);
    filtros->addWidget(Chk_OcultarProcesados, 0, 1);
    filtros->addWidget(Chk_OcultarEnviados, 1, 1);
    filtros->addWidget(Chk_OcultarEstadoOK, 2, 1);
    // clicked follows the operator's action and not setChecked, so the starting values set above
    // do not count as changed filters.
    for (QCheckBox *c : {Chk_MostrarIMPO, Chk_MostrarEXPO, Chk_MostrarOTROS, Chk_MostrarOperacionesVDL,
                         Chk_OcultarProcesados, Chk_OcultarEnviados, Chk_OcultarEstadoOK})
        connect(c, &QCheckBox::clicked, this, &Frm_Main::filtroCambiado);
    auto *Fram_Filtros = marco(this, "Fram_Filtros", etiquetaMain(this, "Label7", QStringLiteral("Filtros")), filtros);

    // Sort key and direction.
    auto *orden = new QVBoxLayout;
    // Radio buttons exclude one another among the children of one parent. The sort key and the
    // direction each get a widget of their own, or choosing a direction would clear the key.
    auto *Fram_Orden = new QWidget(this);
    Fram_Orden->setObjectName(QStringLiteral("Fram_Orden"));
    auto *ordenClave = new QVBoxLayout(Fram_Orden);
    ordenClave->setContentsMargins(0, 0, 0, 0);
    Opt_xFecha = nombradoMain(new QRadioButton(QStringLiteral("Ordenar x Fecha Ofic."), Fram_Orden), "Opt_xFecha");
    Opt_xInterno = nombradoMain(new QRadioButton(QStringLiteral("Ordenar x Interno Tsr"), Fram_Orden), "Opt_xInterno");
    Opt_xInternoVdl = nombradoMain(new QRadioButton(QStringLiteral("Ordenar x Interno Vdl"), Fram_Orden), "Opt_xInternoVdl");
    Opt_xFecha->setChecked(true);
    ordenClave->addWidget(Opt_xFecha);
    ordenClave->addWidget(Opt_xInterno);
    ordenClave->addWidget(Opt_xInternoVdl);
    auto *Fram_TipoOrden = new QWidget(this);
    Fram_TipoOrden->setObjectName(QStringLiteral("Fram_TipoOrden"));
    auto *ordenTipo = new QVBoxLayout(Fram_TipoOrden);
    ordenTipo->setContentsMargins(0, 6, 0, 0);
    Opt_OrdenAsc = nombradoMain(new QRadioButton(QStringLiteral("Orden Ascendente"), Fram_TipoOrden), "Opt_OrdenAsc");
    Opt_OrdenDesc = nombradoMain(new QRadioButton(QStringLiteral("Orden Descendente"), Fram_TipoOrden), "Opt_OrdenDesc");
    Opt_OrdenDesc->setChecked(true);
    ordenTipo->addWidget(Opt_OrdenAsc);
    ordenTipo->addWidget(Opt_OrdenDesc);
    orden->addWidget(Fram_Orden);
    orden->addWidget(Fram_TipoOrden);
    for (QRadioButton *o : {Opt_xFecha, Opt_xInterno, Opt_OrdenAsc, Opt_OrdenDesc})
        connect(o, &QRadioButton::clicked, this, &Frm_Main::filtroCambiado);
    auto *marcoOrden = marco(this, "Fram_Opciones", etiquetaMain(this, "Label6", QStringLiteral("Opciones adicionales")), orden);

    // Direct search.
    auto *FramBusquedaBasica = new QWidget(this);
    FramBusquedaBasica->setObjectName(QStringLiteral("FramBusquedaBasica"));
    auto *busquedaOpciones = new QGridLayout(FramBusquedaBasica);
    busquedaOpciones->setContentsMargins(0, 0, 0, 0);
    // None of the four is checked at the start, so filtros() reports them all as off until the
    // operator picks one.
    Opt_Despacho = nombradoMain(new QRadioButton(QStringLiteral("Despacho"), FramBusquedaBasica), "Opt_Despacho");
    Opt_Interno = nombradoMain(new QRadioButton(QStringLiteral("Interno"), FramBusquedaBasica), "Opt_Interno");
    Opt_Factura = nombradoMain(new QRadioButton(QStringLiteral("Factura"), FramBusquedaBasica), "Opt_Factura");
    Opt_BL = nombradoMain(new QRadioButton(QStringLiteral("BL"), FramBusquedaBasica), "Opt_BL");
    const struct
    {
        QRadioButton *opcion;
        const char *tag;
        QString ayuda;
    } opciones[] = {
        {Opt_Despacho, "1", QStringLiteral("Busca el despacho directo sin usar los  filtros. Requiere ingresar al menos 7 caracteres.")},
        {Opt_Interno, "2", QStringLiteral("Busca el interno correspondiente al CUIT del perfil seleccionado.")},
        {Opt_Factura, "3", QStringLiteral("Proximamente.")},
        {Opt_BL, "4", QStringLiteral("Busca el valor correspondiente a Documentos de Transporte , sin usar filtros . Requiere ingresar al menos 5 caracteres.")},
    };
    int n = 0;
    for (const auto &o : opciones) {
        // Travels with the button as a dynamic property; filtros() passes it on next to the
        // checked state.
        o.opcion->setProperty("tag", QString::fromLatin1(o.tag));
        o.opcion->setToolTip(o.ayuda);
        // Two to a row: the third option, with n = 2, goes to row 1, column 0.
        busquedaOpciones->addWidget(o.opcion, n / 2, n % 2);
        ++n;
    }
    Txt_Valor = nombradoMain(new QLineEdit(this), "Txt_Valor");
    Txt_Valor->setToolTip(QStringLiteral("Seleccione una opcion en Busqueda Basica y coloque un valor, presionando ENTER realiza la "
                                         "busqueda. Esta busqueda no contemplara los filtros habituales."));
    Txt_Valor->installEventFilter(this);
    Txt_Valor->setMinimumWidth(110);
    Cmd_Buscar = nombradoMain(new QPushButton(QStringLiteral("Buscar"), this), "Cmd_Buscar");
    Cmd_Buscar->setToolTip(QStringLiteral("Para poder utilizar los filtros, asegurese que el campo valor (a la izquierda del boton "
                                          "Buscar) de busqueda basica se encuentre vacio."));
    connect(Cmd_Buscar, &QPushButton::clicked, this, &Frm_Main::Cmd_Buscar_Click);
    auto *valor = new QHBoxLayout;
    valor->addWidget(etiquetaMain(this, "Lbl_Valor", QStringLiteral("Valor")));
    valor->addWidget(Txt_Valor, 1);
    valor->addWidget(Cmd_Buscar);
    auto *busqueda = new QVBoxLayout;
    busqueda->addWidget(FramBusquedaBasica);
    busqueda->addLayout(valor);
    busqueda->addStretch(1);
    auto *marcoBusqueda = marco(this, "Fram_Busqueda", etiquetaMain(this, "Lbl_BusquedaBasica", QStringLiteral("Busqueda Basica")), busqueda);

    // Settings in use, service states and the commands.
    auto *perfil = new QGridLayout;
    perfil->addWidget(etiquetaMain(this, "Lbl_Perfil", QStringLiteral("Perfil:")), 0, 0);
    Lbl_PerfilValue = etiquetaMain(this, "Lbl_PerfilValue", QStringLiteral("PREDETERMINADO"));
    perfil->addWidget(Lbl_PerfilValue, 0, 1);
    perfil->addWidget(etiquetaMain(this, "Lbl_PrefijoVDL", QStringLiteral("Prefijo VDL Impo:")), 1, 0);
    // Shown until setConfiguracion writes the prefix in use.
    Lbl_PrefijoVDLValue = etiquetaMain(this, "Lbl_PrefijoVDLValue", QStringLiteral("XYZ_AR_"));
    perfil->addWidget(Lbl_PrefijoVDLValue, 1, 1);
    perfil->addWidget(etiquetaMain(this, "Lbl_PrefijoVDLExpo", QStringLiteral("Prefijo VDL Expo:")), 2, 0);
    Lbl_PrefijoVDLEXPOValue = etiquetaMain(this, "Lbl_PrefijoVDLEXPOValue", QStringLiteral("XYZ_AR_"));
    perfil->addWidget(Lbl_PrefijoVDLEXPOValue, 2, 1);
    for (QLabel *l : {Lbl_PerfilValue, Lbl_PrefijoVDLValue, Lbl_PrefijoVDLEXPOValue}) {
        QFont f = l->font();
        f.setBold(true);
        l->setFont(f);
    }
    // Connected through toggled rather than clicked, so a change made from code reaches the shared
    // state too.
    Chk_OLDFILES = nombradoMain(new QCheckBox(QStringLiteral("Generar Version Previa"), this), "Chk_OLDFILES");
    // The document builders read the box through the shared state.
    connect(Chk_OLDFILES, &QCheckBox::toggled, this, [](bool marcado) { mod().Chk_OLDFILES = marcado; });
    perfil->addWidget(Chk_OLDFILES, 3, 0, 1, 2);
    perfil->setColumnStretch(1, 1);
    auto *marcoPerfil = marco(this, "Fram_Perfil", nullptr, perfil);

    auto *servicios = new QGridLayout;
    Lbl_StatusOFTP = etiquetaMain(this, "Lbl_StatusOFTP", QStringLiteral("Consultando ..."));
    Lbl_StatusMailing = etiquetaMain(this, "Lbl_StatusMailing", QStringLiteral("Consultando ..."));
    Lbl_StatusRET = etiquetaMain(this, "Lbl_StatusRET", QStringLiteral("Consultando ..."));
    servicios->addWidget(etiquetaMain(this, "Lbl_MonitorOFTP", QStringLiteral("Monitor OFTP")), 0, 0);
    servicios->addWidget(Lbl_StatusOFTP, 0, 1);
    servicios->addWidget(etiquetaMain(this, "Lbl_MonitorMailing", QStringLiteral("Monitor Mailing")), 1, 0);
    servicios->addWidget(Lbl_StatusMailing, 1, 1);
    servicios->addWidget(etiquetaMain(this, "Lbl_MonitorRET", QStringLiteral("Monitor RET")), 2, 0);
    servicios->addWidget(Lbl_StatusRET, 2, 1);
    servicios->setColumnStretch(1, 1);
    // Wide enough for the longest state, so the panels do not move as the states change.
    for (QLabel *l : {Lbl_StatusOFTP, Lbl_StatusMailing, Lbl_StatusRET}) {
        // Measured in bold because aplicarServicio turns the states bold through a style sheet;
        // the plain font would give too small a width.
        QFont negrita = l->font();
        negrita.setBold(true);
        l->setMinimumWidth(QFontMetrics(negrita).horizontalAdvance(QStringLiteral("Sin resp. > 99 dias.")) + 2);
    }
    auto *Frame1 = marco(this, "Frame1", etiquetaMain(this, "Label9", QStringLiteral("Estado Servicios")), servicios);

    Cmd_Check = nombradoMain(new QPushButton(QStringLiteral("Revisar Interno"), this), "Cmd_Check");
    connect(Cmd_Check, &QPushButton::clicked, this, &Frm_Main::Cmd_Check_Click);
    cmdUltimaVersion = nombradoMain(new QPushButton(QStringLiteral("Obtener última versión"), this), "cmdUltimaVersion");
    connect(cmdUltimaVersion, &QPushButton::clicked, this, [] { BuscarUltimaVersion(); });

    // The grid.
    MsFgListaInternos = nombradoMain(new QTableWidget(this), "MsFgListaInternos");
    MsFgListaInternos->setSelectionBehavior(QAbstractItemView::SelectRows);
    // Several rows can be selected, yet the row commands go by filaActual(), the one current row.
    MsFgListaInternos->setSelectionMode(QAbstractItemView::ExtendedSelection);
    MsFgListaInternos->setEditTriggers(QAbstractItemView::NoEditTriggers);
    MsFgListaInternos->verticalHeader()->setDefaultSectionSize(22);
    MsFgListaInternos->verticalHeader()->hide();
    MsFgListaInternos->horizontalHeader()->setStretchLastSection(true);
    MsFgListaInternos->horizontalHeader()->setHighlightSections(false);
    MsFgListaInternos->setAlternatingRowColors(false);
    MsFgListaInternos->setShowGrid(true);
    // A table view receives its mouse events on the viewport, not on itself, which is why
    // eventFilter compares with the viewport for the right button.
    MsFgListaInternos->viewport()->installEventFilter(this);

    // A long message (a document's path) is cut and given whole in the tooltip: it never widens the window.
    Lbl_Status = nombradoMain(new EtiquetaRecortada(this), "Lbl_Status");
    Lbl_Status->setText(QStringLiteral("Status"));
    Lbl_Status->setFrameShape(QFrame::StyledPanel);
    Lbl_Status->setFrameShadow(QFrame::Sunken);
    Lbl_Status->setMinimumHeight(24);
    // m_estado holds the latest text even when the label lags behind it; setEstado and
    // mostrarEstado rely on that.
    m_estado = Lbl_Status->text();
    m_estadoPendiente = new QTimer(this);
    m_estadoPendiente->setSingleShot(true);
    connect(m_estadoPendiente, &QTimer::timeout, this, &Frm_Main::mostrarEstado);
    auto *Label1 = etiquetaMain(this, "Label1", textoBarraAyuda());
    Label1->setStyleSheet(QStringLiteral("QLabel#Label1 { background: #1f3b5a; color: white; padding: 4px; }"));
    // The trailing blanks of the hint must not widen the window.
    Label1->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);

    Tmr_EstadoServicios = nombradoMain(new QTimer(this), "Tmr_EstadoServicios");
    // Not started here: iniciarEstadoServicios does that, and the first tick then lengthens the
    // interval.
    Tmr_EstadoServicios->setInterval(10000);
    connect(Tmr_EstadoServicios, &QTimer::timeout, this, &Frm_Main::Tmr_EstadoServicios_Timer);
    // The filter controls restart it; its tick does nothing: the list reloads on Buscar or Enter.
    TmrFiltro = nombradoMain(new QTimer(this), "TmrFiltro");
    TmrFiltro->setInterval(10000);
    TmrFiltro->setSingleShot(true);

    // Layout.
    auto *cabecera = new QHBoxLayout;
    cabecera->addWidget(Label2, 1);
    cabecera->addWidget(Lbl_Version);
    Label2->setStyleSheet(QStringLiteral("color: #1f3b5a;"));
    // The search panel takes the spare width.
    auto *paneles = new FilaPaneles({Fram_Fechas, Fram_Filtros, marcoOrden, marcoBusqueda, marcoPerfil, Frame1}, 3, this);
    auto *v = new QVBoxLayout(this);
    v->setContentsMargins(6, 6, 6, 4);
    v->addLayout(cabecera);
    v->addWidget(paneles);
    v->addWidget(MsFgListaInternos, 1);
    auto *pie = new QHBoxLayout;
    pie->addWidget(Lbl_Status, 1);
    pie->addWidget(Cmd_Check);
    pie->addWidget(cmdUltimaVersion);
    v->addLayout(pie);
    v->addWidget(Label1);

    // Every control that reads the list or a declaration through a connection.
    m_controlesConBases = {Fram_Fechas, Fram_Filtros, marcoOrden, marcoBusqueda, Cmd_Check, Chk_OLDFILES, MsFgListaInternos};
}

ResultadoArranque Frm_Main::Form_Load()
{
    return IniciarProgramaB2V(*this, m_version);
}

GrillaDespachos &Frm_Main::grilla()
{
    return *m_grilla;
}

FiltrosLista Frm_Main::filtros() const
{
    // Built afresh from the controls at each call, so a search uses what is on the screen at that
    // moment and no copy has to be kept in step.
    FiltrosLista f;
    f.desde = DTPDesde->date();
    f.hasta = DtpHasta->date();
    // "Ordenar x Interno Vdl" has no key of its own: the list comes back as for the official date.
    f.xFecha = Opt_xFecha->isChecked() || Opt_xInternoVdl->isChecked();
    f.xInterno = Opt_xInterno->isChecked();
    f.ordenAsc = Opt_OrdenAsc->isChecked();
    f.ordenDesc = Opt_OrdenDesc->isChecked();
    f.mostrarOtros = valorCasilla(Chk_MostrarOTROS);
    f.mostrarImpo = valorCasilla(Chk_MostrarIMPO);
    f.mostrarExpo = valorCasilla(Chk_MostrarEXPO);
    f.mostrarOperacionesVdl = valorCasilla(Chk_MostrarOperacionesVDL);
    f.ocultarProcesados = valorCasilla(Chk_OcultarProcesados);
    f.ocultarEnviados = valorCasilla(Chk_OcultarEnviados);
    f.ocultarEstadoOK = valorCasilla(Chk_OcultarEstadoOK);
    // The options are added in a fixed order, each as a pair of checked state and tag. The
    // receiver gets all four, not just the chosen one.
    f.busqueda.clear();
    for (const QRadioButton *o : {Opt_Despacho, Opt_Interno, Opt_Factura, Opt_BL})
        f.busqueda.append({o->isChecked(), o->property("tag").toString()});
    f.valor = Txt_Valor->text();
    return f;
}

void Frm_Main::Cmd_Buscar_Click()
{
    // Enter in the value box also comes here, not just the button, and the key filter sees keys
    // even for disabled controls. The flag therefore has to be tested here too.
    if (m_sinBases)
        return;
    // Refuses another press of the button until the load has returned.
    Cmd_Buscar->setEnabled(false);
    CargarGrilla(*m_grilla, *this, filtros(), 0);
    Cmd_Buscar->setEnabled(true);
}

void Frm_Main::setRangoFechas(const QDateTime &desde, const QDateTime &hasta)
{
    // Setting a date emits dateChanged, which would record a change of filters the operator did
    // not make. The blockers last until the method returns, so they cover both dates.
    const QSignalBlocker b1(DTPDesde);
    const QSignalBlocker b2(DtpHasta);
    DtpHasta->setDate(hasta.date());
    DTPDesde->setDate(desde.date());
}

void Frm_Main::setTitulo(const QString &titulo)
{
    setWindowTitle(titulo);
}

void Frm_Main::setVersion(const QString &texto)
{
    Lbl_Version->setText(texto);
}

void Frm_Main::setConfiguracion(const QString &prefijo, const QString &prefijoExpo, const QString &perfil)
{
    Lbl_PrefijoVDLValue->setText(prefijo);
    Lbl_PrefijoVDLEXPOValue->setText(prefijoExpo);
    Lbl_PerfilValue->setText(perfil);
}

void Frm_Main::cargarLista()
{
    if (m_sinBases)
        return;
    CargarGrilla(*m_grilla, *this, filtros(), 0);
}

void Frm_Main::iniciarEstadoServicios()
{
    // The tick raises the interval to 60 seconds, so it is set back here: after a new start the
    // first reading comes in 10 seconds again.
    Tmr_EstadoServicios->setInterval(10000);
    Tmr_EstadoServicios->start();
}

void Frm_Main::setProcesoHabilitado(bool habilitado)
{
    // Consulted by eventFilter before Enter or F12 on the grid generates or sends.
    m_procesoHabilitado = habilitado;
}

void Frm_Main::setSinBasesDeDatos()
{
    // Nothing in this class lowers this flag again; the program has to be started anew. Disabling
    // the controls is not enough by itself, since F8, F9 and F10 work from the window whatever has
    // the focus, and so they test the flag.
    m_sinBases = true;
    m_procesoHabilitado = false;
    for (QWidget *w : std::as_const(m_controlesConBases))
        w->setEnabled(false);
    setEstado(QStringLiteral("No se pudieron abrir las bases de datos: revise la configuración de acceso a datos y vuelva "
                             "a iniciar el programa. [Esc] - Salir"));
}

void Frm_Main::setEstado(const QString &texto)
{
    // Stored before the time test, so that a delayed display shows the newest text and the ones
    // between are skipped.
    m_estado = texto;
    // Measuring, cutting and repainting the label for every item of a document of hundreds cost more
    // than a twentieth of the generation, for texts that follow each other faster than anyone reads.
    if (mod().bProcesando && m_desdeEstado.isValid() && !m_desdeEstado.hasExpired(kIntervaloEstadoMs)) {
        // A timer already running is left alone; restarting it for each text would put the display
        // off as long as texts keep coming. It waits for the remainder: if the interval were 100
        // ms and 30 had passed, 70. The floor of 0 covers an interval that runs out between the
        // test and this line.
        if (!m_estadoPendiente->isActive())
            m_estadoPendiente->start(int(std::max<qint64>(0, kIntervaloEstadoMs - m_desdeEstado.elapsed())));
        return;
    }
    mostrarEstado();
}

void Frm_Main::mostrarEstado()
{
    // Whatever was waiting is shown by this call, so the timer has nothing left to do.
    m_estadoPendiente->stop();
    Lbl_Status->setText(m_estado);
    // setText merely queues a paint event, which a busy main thread would not handle until later;
    // repaint() draws the label now.
    Lbl_Status->repaint();
    // The interval counts from the end of the repaint: a slow one does not bring the next one on.
    m_desdeEstado.start();
}

void Frm_Main::setGrillaHabilitada(bool habilitada)
{
    MsFgListaInternos->setEnabled(habilitada);
    // The grid comes back when a generation ends: the label shows its last status now, not when the
    // window next handles its events.
    if (habilitada && m_estadoPendiente->isActive())
        mostrarEstado();
}

void Frm_Main::recargarLista(long fila)
{
    // The filters are read again, so the new list follows the controls as they stand now, and the
    // row number counts in that new list.
    CargarGrilla(*m_grilla, *this, filtros(), fila);
}

void Frm_Main::mostrarReporte(const QString &texto, const QString &nombreArchivo)
{
    // No grid is passed, which leaves the report text as the source. Both setters must come before
    // exec(), because showing the window loads its boxes from them.
    Frm_ExportarLista reporte(nullptr, DTPDesde->date(), DtpHasta->date(), this);
    reporte.setsDataToExport(texto);
    reporte.setsNombreArchivoReporte(nombreArchivo);
    reporte.exec();
}

void Frm_Main::abrirConfiguracion()
{
    Frm_Config configuracion(m_version, this);
    // Lets the settings window update these labels while it is still open. The callback holds this
    // window's pointer, and it goes with the local object when the method ends.
    configuracion.alGuardarPrefijos = [this](const QString &prefijo, const QString &prefijoExpo) {
        Lbl_PrefijoVDLValue->setText(prefijo);
        Lbl_PrefijoVDLEXPOValue->setText(prefijoExpo);
    };
    configuracion.exec();
}

void Frm_Main::abrirExportarLista()
{
    // The window borrows the grid pointer. exec() does not return before it is closed, so m_grilla
    // outlives the loan.
    Frm_ExportarLista lista(m_grilla.get(), DTPDesde->date(), DtpHasta->date(), this);
    lista.exec();
}

void Frm_Main::setRelojEnvio(RelojEnvio &reloj)
{
    // Destroys the former process object, so this must not be called from inside its Generar or
    // Enviar.
    m_proceso = std::make_unique<ProcesoDeclaracion>(*this, reloj);
}

long Frm_Main::filaActual() const
{
    // currentRow() is -1 without a current cell, which gives 0, the header's number; callers test
    // for values below 1. The first table row gives 1.
    return MsFgListaInternos->currentRow() + 1;
}

void Frm_Main::filtroCambiado()
{
    TmrFiltro->start();
    m_filtrosCambiados = true;
}

void Frm_Main::Tmr_EstadoServicios_Timer()
{
    // The quick first interval has served its purpose after one tick; readings then follow once a
    // minute.
    Tmr_EstadoServicios->setInterval(60000);
    const TipoConfiguracionB2V &cfg = mod().ConfiguracionB2V;
    // The timer goes on running, so a setting changed later takes effect at the next tick.
    if (cfg.bCFG_OcultarEstadoServExt) {
        for (QLabel *l : {Lbl_StatusRET, Lbl_StatusOFTP, Lbl_StatusMailing})
            l->setText(TextoServiciosOcultos());
        return;
    }
    // Without it, OFTP and Mailing get a fixed state here and the worker reads RET alone.
    const bool registro = MuestraServiciosRegistro(cfg.sCFG_ClienteRef);
    if (!registro) {
        aplicarServicio(Lbl_StatusOFTP, ServicioNoDisponible(ServicioExterno::OFTP));
        aplicarServicio(Lbl_StatusMailing, ServicioNoDisponible(ServicioExterno::Mailing));
    }
    // Tested after the fixed states are shown, since those need no database.
    if (m_sinBases || !mod().oDataGateway)
        return;
    // A read still under way (a slow database): its labels say so, and no second read is started.
    if (m_consultandoServicios) {
        for (QLabel *l : {Lbl_StatusOFTP, Lbl_StatusMailing, Lbl_StatusRET})
            if (registro || l == Lbl_StatusRET)
                l->setToolTip(QStringLiteral("Consultando ..."));
        return;
    }
    // Created at the first tick that really reads, and kept for the later ones.
    if (!m_hiloServicios) {
        m_hiloServicios = new QThread(this);
        m_hiloServicios->setObjectName(QStringLiteral("EstadoServicios"));
        // Has no parent, because Qt does not move an object with a parent to another thread. It is
        // freed by the finished connection below instead.
        m_trabajadorServicios = new QObject;
        m_trabajadorServicios->moveToThread(m_hiloServicios);
        connect(m_hiloServicios, &QThread::finished, m_trabajadorServicios, &QObject::deleteLater);
        // A shared holder around an empty pointer: the worker fills it on its own thread, and
        // detenerConsultaServicios empties it on that same thread. Just the holder is created
        // here.
        m_consultaServicios = std::make_shared<std::unique_ptr<ConsultaEstadoServicios>>();
        m_hiloServicios->start();
    }
    // Raised and lowered on the window's thread alone, as the worker posts the lowering back, so a
    // plain member is enough.
    m_consultandoServicios = true;
    // Both values are fetched here and captured as copies, so the worker has no need to touch the
    // shared state that this thread may be changing.
    const QString ruta = mod().oDataGateway->parametersPath();
    const QString perfil = mod().oDataGateway->obtenerNombreDePerfilSeleccionado();
    // The lambda takes copies of the two shared pointers, so it can test the stop flag and reach
    // the connections without going through the window's members.
    auto consulta = m_consultaServicios;
    auto detener = m_detenerServicios;
    QMetaObject::invokeMethod(m_trabajadorServicios, [this, consulta, detener, ruta, perfil, registro] {
        // On the reads' own thread, with connections of their own. Once the window is going, no
        // further read starts and no answer is sent to it.
        if (*detener)
            return;
        // The connections are opened at the first reading and reused by the next ones.
        if (!*consulta)
            *consulta = std::make_unique<ConsultaEstadoServicios>(AbrirConexionPropia(ruta, perfil));
        // Returns false once the window is stopping, which ends the chain before the next read.
        // The reading is captured by value, because it is shown later, after this variable is
        // gone.
        const auto devolver = [this, detener](const LecturaServicio &l) {
            if (*detener)
                return false;
            QMetaObject::invokeMethod(this, [this, l] { mostrarLectura(l); }, Qt::QueuedConnection);
            return true;
        };
        if (registro) {
            // Each answer is posted as soon as it is there, so the OFTP label changes while
            // Mailing is still being read. The || skips the Mailing read when the first answer was
            // no longer wanted.
            if (!devolver((*consulta)->EstadoServ_OFTP()) || !devolver((*consulta)->EstadoServ_Mailing()))
                return;
        }
        if (!devolver((*consulta)->EstadoServ_RET()))
            return;
        // Posted after the readings to the same thread, so it runs after them: a tick cannot start
        // a new round before the last answers have been taken up.
        QMetaObject::invokeMethod(this, [this] { m_consultandoServicios = false; }, Qt::QueuedConnection);
    }, Qt::QueuedConnection);
}

void Frm_Main::mostrarLectura(const LecturaServicio &lectura)
{
    // Whatever is neither OFTP nor Mailing goes to the RET label.
    QLabel *etiqueta = lectura.servicio == ServicioExterno::OFTP      ? Lbl_StatusOFTP
                       : lectura.servicio == ServicioExterno::Mailing ? Lbl_StatusMailing
                                                                      : Lbl_StatusRET;
    if (!lectura.registro.isEmpty())
        LogDebug(lectura.registro);
    // The label is updated before the notice below, so it already shows the new state while the
    // message is up.
    aplicarServicio(etiqueta, PresentarEstado(lectura, relojServicios()));
    if (lectura.aviso)
        ui().mensaje(*lectura.aviso, Icono::Exclamacion, Botones::Aceptar, tituloPrograma());
}

void Frm_Main::aplicarServicio(QLabel *etiqueta, const PresentacionServicio &p)
{
    // The tooltip changes at each reading, the text only when the presentation says so. An earlier
    // state can thus stay visible with a newer explanation.
    etiqueta->setToolTip(p.tooltip);
    if (!p.cambiaTexto)
        return;
    etiqueta->setText(p.texto);
    // Green 128 alone gives "color: rgb(0, 128, 0); font-weight: bold;".
    etiqueta->setStyleSheet(QStringLiteral("color: rgb(%1, %2, %3); font-weight: bold;").arg(p.color.rojo).arg(p.color.verde).arg(p.color.azul));
}

void Frm_Main::detenerConsultaServicios()
{
    *m_detenerServicios = true;
    // No thread means that no reading was started or that it has been stopped already. Closing,
    // Esc and the destructor can therefore each call this.
    if (!m_hiloServicios)
        return;
    // The read under way ends within the reads' own wait (kEsperaMaximaLectura), and the ones after it
    // do not start; the reads' connections close on the thread that opened them.
    auto consulta = m_consultaServicios;
    // Blocks until the worker has finished what it is doing and run this lambda. It must be called
    // from the window's thread: from the worker's own, it would wait for itself. The reset empties
    // the inner pointer, not the local copy of the holder.
    QMetaObject::invokeMethod(m_trabajadorServicios, [consulta] { consulta->reset(); }, Qt::BlockingQueuedConnection);
    m_hiloServicios->quit();
    // A QThread must not be destroyed while it runs, and this one is a child of the window. The
    // wait makes sure it has ended before the pointer is dropped.
    m_hiloServicios->wait();
    m_hiloServicios = nullptr;
    m_trabajadorServicios = nullptr;
}

void Frm_Main::abrirAsignacionManual()
{
    const long fila = filaActual();
    // The row test comes first: row 0 would read the heading of column 3. No current row and a row
    // without "I" there get the same message.
    if (fila < 1 || m_grilla->texto(fila, 3) != QLatin1String("I")) {
        ui().mensaje(QStringLiteral("Solo aplicable a IMPO"), Icono::Exclamacion, Botones::Aceptar, QStringLiteral("Asignacion Manual"));
        return;
    }
    // Columns 6 and 0 of the current row are handed over before exec(), while the row is still the
    // one tested above.
    Frm_AsignacionManual asignacion(this);
    asignacion.setOperacionDI_(m_grilla->texto(fila, 6));
    asignacion.setOperacionIMPOSIM_(m_grilla->texto(fila, 0));
    asignacion.exec();
}

void Frm_Main::Cmd_Check_Click()
{
    if (m_sinBases)
        return;
    const long fila = filaActual();
    // Without a current row the text stays empty; reading row 0 would open a viewer on the
    // column's heading. An empty cell ends the same way, without a message.
    const QString interno = fila >= 1 ? m_grilla->texto(fila, 5) : QString();
    if (interno.isEmpty())
        return;
    // Each press opens a viewer of its own, which goes when the operator closes it.
    auto *visor = new Frm_View(this);
    visor->setAttribute(Qt::WA_DeleteOnClose);
    visor->setInterno(interno);
    try {
        // When this fails the viewer has not been closed by the operator, so WA_DeleteOnClose
        // would not free it; the handler deletes it itself, before the message comes up.
        visor->Mostrar();
    } catch (const ErrorSistema &e) {
        delete visor;
        mostrarError(e, QStringLiteral("Cmd_Check_Click"), objectName(), TipoObjeto::Formulario, Icono::Exclamacion);
    }
}

QString Frm_Main::ElegirMenu(QWidget *hwnd, const QString &MiMenu, int Numero)
{
    const MenuDescriptor descriptor = LeerMenu(MiMenu);
    QMenu menu(hwnd);
    LlenarMenuEmergente(menu, descriptor);
    // Waits for the choice and returns null when the menu is dismissed. That is passed on as 0,
    // while a chosen entry passes the number stored in its action.
    const QAction *elegida = menu.exec(QCursor::pos());
    return ResultadoMenu(descriptor, elegida ? elegida->data().toInt() : 0, Numero);
}

void Frm_Main::closeEvent(QCloseEvent *evento)
{
    // Ignoring the event keeps the window open, and the service readings go on as before.
    if (!SalirDelPrograma()) {
        evento->ignore();
        return;
    }
    // The program ends: a read of the services still under way is let go now.
    detenerConsultaServicios();
}

bool Frm_Main::eventFilter(QObject *objeto, QEvent *evento)
{
    // While a document is generated the window's events run now and then (the log lets them): no
    // click may start a search, a viewer or the release check on the state the generation works on.
    if (mod().bProcesando) {
        switch (evento->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::Wheel:
            if (auto *w = qobject_cast<QWidget *>(objeto); w && w->window() == this)
                return true;
            break;
        default:
            break;
        }
    }
    // The right button on the list: the sample menu, whose choice becomes the window's caption.
    if (MsFgListaInternos && objeto == MsFgListaInternos->viewport() && evento->type() == QEvent::MouseButtonRelease
        && static_cast<QMouseEvent *>(evento)->button() == Qt::RightButton) {
        // Whatever text comes back is used, a dismissed menu's result included. Returning true
        // keeps the release from the table.
        setWindowTitle(ElegirMenu(this, kMenuGrillaLista, 0));
        return true;
    }
    if (evento->type() == QEvent::KeyPress || evento->type() == QEvent::KeyRelease) {
        auto *tecla = static_cast<QKeyEvent *>(evento);
        QWidget *w = qobject_cast<QWidget *>(objeto);
        // While a document is generated the window takes no key but the one that closes it.
        if (w && w->window() == this && mod().bProcesando && tecla->key() != Qt::Key_Escape)
            return true;
    }
    if (evento->type() == QEvent::KeyPress) {
        // The window keys act on release, so the window remembers which key went down in it: a key
        // pressed in another window (Esc or Enter closing a message box, Esc hiding the debug window)
        // comes up here once that window is gone, and must not act a second time.
        auto *tecla = static_cast<QKeyEvent *>(evento);
        QWidget *w = qobject_cast<QWidget *>(objeto);
        // Say Enter goes down in a message box: it is removed here, so the release that reaches
        // this window finds no entry and does nothing. Repeats of a held key add no information
        // and are skipped.
        if (w && !tecla->isAutoRepeat()) {
            if (w->window() == this)
                m_teclasPresionadas.insert(tecla->key());
            else
                m_teclasPresionadas.remove(tecla->key());
        }
        // Enter generates and F12 sends the declaration of the grid's current row, on key down, and
        // only after a complete start-up.
        if (w == MsFgListaInternos && (tecla->key() == Qt::Key_Return || tecla->key() == Qt::Key_Enter ||
                                       tecla->key() == Qt::Key_F12)) {
            // Holding the key down acts once, since the repeats are ignored.
            if (m_procesoHabilitado && !tecla->isAutoRepeat()) {
                if (tecla->key() == Qt::Key_F12)
                    m_proceso->Enviar(filaActual());
                else
                    m_proceso->Generar(filaActual());
            }
            // Taken from the table even when nothing ran, so that its own handling of Enter does
            // not follow.
            return true;
        }
    }
    if (evento->type() == QEvent::KeyRelease) {
        auto *tecla = static_cast<QKeyEvent *>(evento);
        QWidget *w = qobject_cast<QWidget *>(objeto);
        // Keys of this window only, whichever of its controls has the focus.
        if (w && w->window() == this && !tecla->isAutoRepeat()) {
            // remove() tests and clears in one step, so one press gives at most one action. A
            // second pass of the same release, from a filter on the control itself, also ends
            // here.
            if (!m_teclasPresionadas.remove(tecla->key()))
                return QWidget::eventFilter(objeto, evento);
            // Drops the other modifier bits, such as the keypad's, which would upset the exact
            // comparisons below.
            const Qt::KeyboardModifiers mods = tecla->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
            if (tecla->key() == Qt::Key_Escape) {
                // The same road as closing the window: it asks while a document is generated.
                if (SalirDelPrograma())
                    detenerConsultaServicios();
                return true;
            }
            // Ctrl+Alt+D opens the window at its own size, Alt+D maximised; Ctrl+D does nothing.
            // As the test is made on release, the modifiers must still be down when D comes up.
            if (tecla->key() == Qt::Key_D && (mods == (Qt::ControlModifier | Qt::AltModifier) || mods == Qt::AltModifier)) {
                m_debug->show();
                if (mods == Qt::AltModifier)
                    m_debug->showMaximized();
                // The debug window may be open already, behind this one; show() alone would leave
                // it there.
                m_debug->raise();
                return true;
            }
            // The settings and the list export work on the databases and the file writer that a failed
            // start-up left unopened.
            if (tecla->key() == Qt::Key_F8 && !m_sinBases) {
                abrirAsignacionManual();
                return true;
            }
            // Modifiers are not looked at for F8, F9 and F10, so Shift+F9 opens the settings as
            // well.
            if (tecla->key() == Qt::Key_F9 && !m_sinBases) {
                abrirConfiguracion();
                return true;
            }
            if (tecla->key() == Qt::Key_F10 && !m_sinBases) {
                abrirExportarLista();
                return true;
            }
            // Applies to the value box alone, on release, whereas the grid takes Enter on key
            // down.
            if (objeto == Txt_Valor && (tecla->key() == Qt::Key_Return || tecla->key() == Qt::Key_Enter)) {
                Cmd_Buscar_Click();
                return true;
            }
        }
    } else if (evento->type() == QEvent::KeyPress && (objeto == DTPDesde || objeto == DtpHasta)) {
        // Enter moves to the grid on key down, so its release arrives there. Enter has no release
        // action on the grid, and nothing is generated until it is pressed again.
        auto *tecla = static_cast<QKeyEvent *>(evento);
        if (tecla->key() == Qt::Key_Return || tecla->key() == Qt::Key_Enter) {
            MsFgListaInternos->setFocus();
            return true;
        }
        // These keys count as a change of filters even when the date stays the same; the event
        // still goes on to the box.
        if (tecla->key() == Qt::Key_Left || tecla->key() == Qt::Key_Right)
            filtroCambiado();
    }
    // The base class returns false, which lets the event go on to the object it was meant for.
    return QWidget::eventFilter(objeto, evento);
}
