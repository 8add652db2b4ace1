/*
 * Builds the outbound settings window and the small dialog that adds one code relation, and moves
 * values between their controls, the settings record in memory and the stores. The table kAjustes
 * drives the settings side: the window makes one control per entry, fills it from the record on
 * load, and on F11 copies it back and stores it, in table order. Relations and CUITs take another
 * path: their buttons change the stored data at once and the grid is then read again, so F11 plays
 * no part in them. Both windows catch their keys with a filter on the whole application, and each
 * acts only on keys sent to widgets of its own window.
 */
#include "frm_config.h"

#include "common/ui/medidas.h"
#include "components/dialogos.h"
#include "outbound/core/configuracion.h"
#include "outbound/core/mod_main.h"

#include <QApplication>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

// The 28 settings in the order F11 writes them: key, control and the caption beside it.
struct ControlAjuste
{
    // Joins this table to clavesConfiguracionB2V() through miembro(), and is also the name by
    // which construir() places the control in a group.
    const char *clave;
    // Object name set by construir(). Form_Load() and Guardar() find the control again by it, so
    // it must be unique within the window.
    const char *control;
    // A check box carries this text itself; for a text setting it becomes a separate label to the
    // left of the box.
    const char *texto;
    // Tooltip text; null means that the control gets none.
    const char *ayuda;
};

// The order counts in one place: Guardar() reports both prefixes once it has stored
// B2V_PrefijoVandrelExpo, so B2V_PrefijoVandrel must stand before it or the old import prefix
// would be reported. A new entry also needs a place in one of the groups of construir(), because
// the control is created from this table but laid out by key.
const ControlAjuste kAjustes[] = {
    {"B2V_PrefijoVandrel", "txt_PrefijoVandrel", "Prefijo Vdl Imp.", nullptr},
    {"B2V_PrefijoVandrelExpo", "txt_PrefijoVandrelExpo", "Prefijo Vdl Exp.", nullptr},
    {"B2V_PaisesSIM", "Chk_PaisesSIM", "Usar Codigo Pais SIM", nullptr},
    {"B2V_PaisesDescripcion", "Chk_PaisesDescripcion", "Incluir Descripcion", nullptr},
    {"B2V_ConceptosSIM", "Chk_ConceptosSIM", "Usar Codigo Concepto SIM", nullptr},
    {"B2V_ConceptosDescripcion", "Chk_ConceptosDescripcion", "Incluir Descripcion", nullptr},
    {"B2V_ConceptosTipoObligacion", "Chk_ConceptosTipoObligacion", "Incluir Tipo de Obligacion", nullptr},
    {"B2V_IncluirDetalleJuris", "Chk_IncluirDetalleJuris", "Incluir Detalle Jurisd.", nullptr},
    {"B2V_IgnorarRelacionConcepto", "Chk_IgnorarRelacionConcepto", "Ignorar Relacion Concepto", nullptr},
    {"B2V_IgnorarRelacionMoneda", "Chk_IgnorarRelacionMoneda", "Ignorar Relacion Moneda", nullptr},
    {"B2V_HabilitarExcepcionesRelacionMoneda", "Chk_HabilitarExcepcionesRelacionMoneda", "Habilitar Excepciones", nullptr},
    {"B2V_IgnorarRelacionPais", "Chk_IgnorarRelacionPais", "Ignorar Relacion Pais", nullptr},
    {"B2V_PredeterminarHora", "txt_PredeterminarHora", "Predet. hora", nullptr},
    {"B2V_Incluir900PenCaratula", "Chk_Incluir900PenCaratula", "Incluir 900P en caratula", nullptr},
    {"B2V_ConceptosIncluirFlex", "Chk_ConceptosIncluirFlex", "Incluir Campos Flex", nullptr},
    {"B2V_FixProcessReferenceCode", "Chk_FixProcessReferenceCode", "Fix ProcessReference", nullptr},
    {"B2V_ReqDI_Impo", "Chk_ReqDI_Impo", "Requerimiento \"DI\" en Impo", "Requerimiento de archivo \"DI\" para generar XML"},
    {"B2V_ReqCanalyFechas", "Chk_ReqCanalyFechas", "Requerimiento Canal y Fechas",
     "Requiere establecer y Canal y todas las Fechas para generar el XML"},
    {"B2V_PermitirFechasVacias", "Chk_PermitirFechasVacias", "Permitir enviar fechas vacias", nullptr},
    {"B2V_OmitirCodigoAlternativo", "Chk_OmitirCodigoAlternativo", "Omitir Codigo Alternativo", nullptr},
    {"B2V_OmitirRelacionDJDI", "Chk_OmitirRelacionDJDI", "Omitir Relacion DJ - DI", nullptr},
    {"B2V_ComprimirZIP", "Chk_ComprimirZIP", "Comprimir (ZIP) ", nullptr},
    {"B2V_RegistrarOperacion", "Chk_RegistrarOperacion", "Registrar Operacion", nullptr},
    {"B2V_OcultarEstadoServExt", "Chk_OcultarEstadoServExt", "Ocultar Estado Serv Ext", nullptr},
    {"B2V_RUTAB2V", "Txt_RutaB2V", "Ruta B2V D/I (FTP)", nullptr},
    {"B2V_RUTAB2V_EXPO", "Txt_RutaB2V_EXPO", "Ruta B2V Expo (FTP)", nullptr},
    {"B2V_RUTAXML", "Txt_RutaGenXML", "Ruta XML ", nullptr},
    {"B2V_ClienteRef", "Txt_ClienteRef", "ClienteRef", nullptr},
};

// Finds the entry that tells where a setting lives in the record and whether it is a text or a
// switch. The result is a reference into the list given by clavesConfiguracionB2V(), so that list
// has to outlive the call.
const ClaveConfiguracionB2V &miembro(const char *clave)
{
    for (const ClaveConfiguracionB2V &c : clavesConfiguracionB2V())
        if (qstrcmp(c.clave, clave) == 0)
            return c;
    // construir() looks up every key of kAjustes, so a key without an entry shows up as soon as
    // the window is created, not at the first save.
    throw ErrorSistema(0, QStringLiteral("Ajuste desconocido %1").arg(QString::fromLatin1(clave)));
}

// What differs between the three add dialogs: the object names of the dialog and its boxes, the
// two captions and the box that starts with the focus.
struct Dialogo
{
    const char *objeto;
    const char *origen;
    const char *destino;
    const char *etiquetaOrigen;
    const char *etiquetaDestino;
    // True puts the cursor in the second box first; only the currency dialog does so.
    bool foco_destino;
};

// The numeric value of the relation type is the index into the table, so the rows must follow the
// order of the enum: concept at 0, currency at 1, country at 2. Reordering either one alone would
// open the dialog with another relation's names and captions.
const Dialogo &dialogo(TipoRelacion tipo)
{
    static const Dialogo d[] = {
        {"Frm_AgregarRelacionConcepto", "txt_ConceptoOrigen", "Txt_ConceptoDestino", "Origen", "Destino", false},
        {"Frm_AgregarRelacionMoneda", "txt_ConceptoOrigen", "Txt_ConceptoDestino", "ID SIM", "ID ISO", true},
        {"Frm_AgregarRelacionPais", "txt_PaisOrigen", "Txt_PaisDestino", "ID SIM", "ID ISO", false},
    };
    return d[static_cast<int>(tipo)];
}

// Makes a read-only grid where a click selects one whole row. The "D" buttons depend on this: they
// take the current row as the single entry to remove.
QTableWidget *nuevaGrilla(QWidget *padre, const char *nombre)
{
    auto *g = new QTableWidget(padre);
    g->setObjectName(QString::fromLatin1(nombre));
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g->setSelectionBehavior(QAbstractItemView::SelectRows);
    g->setSelectionMode(QAbstractItemView::SingleSelection);
    g->verticalHeader()->hide();
    // However tall the panels above it, a grid shows three of its rows.
    g->setMinimumHeight(g->horizontalHeader()->sizeHint().height() + 3 * g->verticalHeader()->defaultSectionSize()
                        + 2 * g->frameWidth() + 4);
    return g;
}

QPushButton *boton(QWidget *padre, const char *nombre, const char *texto)
{
    auto *b = new QPushButton(QString::fromLatin1(texto), padre);
    b->setObjectName(QString::fromLatin1(nombre));
    // Push buttons inside a QDialog are auto-default unless told otherwise, so Enter in a text box
    // could press an "I" or "D" button and change stored data.
    b->setAutoDefault(false);
    b->setMaximumWidth(28);
    return b;
}

} // namespace

// ---- Add dialogs -------------------------------------------------------------------------------

Frm_AgregarRelacion::Frm_AgregarRelacion(TipoRelacion tipo, QWidget *parent)
    : QDialog(parent)
    , m_tipo(tipo)
{
    const Dialogo &d = dialogo(tipo);
    setObjectName(QString::fromLatin1(d.objeto));
    setWindowTitle(QString());
    m_origen = new QLineEdit(this);
    m_origen->setObjectName(QString::fromLatin1(d.origen));
    m_destino = new QLineEdit(this);
    m_destino->setObjectName(QString::fromLatin1(d.destino));
    auto *v = new QVBoxLayout(this);
    v->addWidget(new QLabel(QString::fromLatin1(d.etiquetaOrigen), this));
    v->addWidget(m_origen);
    v->addWidget(new QLabel(QString::fromLatin1(d.etiquetaDestino), this));
    v->addWidget(m_destino);
    v->addWidget(new QLabel(QStringLiteral("F11 - Guardar - Esc - Salir"), this));
    (d.foco_destino ? m_destino : m_origen)->setFocus();
    // Installed on the application, so F11 and Esc are seen before the focused text box gets them.
    // The price is that events of other windows pass through too, which is why eventFilter()
    // checks the window.
    qApp->installEventFilter(this);
}

Frm_AgregarRelacion::~Frm_AgregarRelacion()
{
    // Pairs with the constructor and runs before the child widgets are destroyed, so their last
    // events no longer come through this filter.
    qApp->removeEventFilter(this);
}

void Frm_AgregarRelacion::Guardar()
{
    // A false result leaves the dialog open with both texts in place, ready for another F11 or for
    // Esc.
    if (AgregarRelacion(m_tipo, m_origen->text(), m_destino->text()))
        accept();
}

bool Frm_AgregarRelacion::eventFilter(QObject *objeto, QEvent *evento)
{
    if (evento->type() == QEvent::KeyPress) {
        // Key events also reach objects that are not widgets, such as the native window object.
        // The cast gives null for those and the event goes on its normal way, so one key press is
        // not handled twice.
        auto *w = qobject_cast<QWidget *>(objeto);
        auto *tecla = static_cast<QKeyEvent *>(evento);
        if (w && w->window() == this) {
            if (tecla->key() == Qt::Key_F11) {
                Guardar();
                return true;
            }
            if (tecla->key() == Qt::Key_Escape) {
                // Closes on the press, so the release of the same Esc can arrive at the settings
                // window below. Frm_Config::eventFilter() expects this and closes only for an Esc
                // that was also pressed there.
                reject();
                return true;
            }
        }
    }
    return QDialog::eventFilter(objeto, evento);
}

// ---- Settings window ---------------------------------------------------------------------------

Frm_Config::Frm_Config(const VersionPrograma &version, QWidget *parent)
    : QDialog(parent)
{
    // Besides identifying the window, this name is passed to mostrarError() as the place where an
    // error happened.
    setObjectName(QStringLiteral("Frm_Config"));
    setWindowTitle(QStringLiteral("Proceso Vandrel B2V  -  (Configuracion)"));
    // Must come before Form_Load(), which looks the controls up by name and uses the grid pointers
    // set here.
    construir(version);
    qApp->installEventFilter(this);
    Form_Load();
}

Frm_Config::~Frm_Config()
{
    qApp->removeEventFilter(this);
}

// Works in two passes: first it creates a control for every entry of kAjustes, then it deals them
// out by key to the group boxes, the "Otros" grid and the relation blocks. Adding a control to a
// layout hands it over to the box that owns the layout, so the window is only its first parent.
void Frm_Config::construir(const VersionPrograma &version)
{
    auto *titulo = new QLabel(QStringLiteral("Proceso Vandrel B2V  -  (Configuración)"), this);
    QFont f = titulo->font();
    f.setBold(true);
    f.setPointSizeF(f.pointSizeF() * 1.4);
    titulo->setFont(f);
    auto *Lbl_Version = new QLabel(EtiquetaVersion(version), this);
    Lbl_Version->setObjectName(QStringLiteral("Lbl_Version"));

    // From setting key to control, needed only while building; later lookups go by object name.
    QHash<QString, QWidget *> controles;
    for (const ControlAjuste &a : kAjustes) {
        QWidget *w = nullptr;
        // The member pointer texto is set for text settings and null for switches. Form_Load() and
        // Guardar() repeat this same test before their static_cast, so the kind of widget chosen
        // here and the casts there must change together.
        if (miembro(a.clave).texto) {
            w = new QLineEdit(this);
        } else {
            w = new QCheckBox(QString::fromUtf8(a.texto), this);
        }
        w->setObjectName(QString::fromLatin1(a.control));
        if (a.ayuda)
            w->setToolTip(QString::fromUtf8(a.ayuda));
        controles.insert(QString::fromLatin1(a.clave), w);
    }
    // Gives null for a key that is not in kAjustes, so the keys in the lists below must be spelled
    // exactly as in the table.
    auto control = [&](const char *clave) { return controles.value(QString::fromLatin1(clave)); };
    auto grupo = [&](const QString &tituloGrupo, std::initializer_list<const char *> claves) {
        auto *g = new QGroupBox(tituloGrupo, this);
        auto *v = new QVBoxLayout(g);
        // Close together, so that the window keeps room for three rows of each relations grid.
        v->setSpacing(2);
        for (const char *c : claves)
            v->addWidget(control(c));
        // The stretch takes the spare height, which keeps the controls of a short group at the top
        // beside a taller one.
        v->addStretch(1);
        return g;
    };
    auto *fila = new QHBoxLayout;
    // Close together, so that the window still fits a 1024-pixel screen.
    fila->setSpacing(3);
    fila->addWidget(grupo(QStringLiteral("Paises"), {"B2V_PaisesSIM", "B2V_PaisesDescripcion"}));
    fila->addWidget(grupo(QStringLiteral("Conceptos"), {"B2V_ConceptosSIM", "B2V_ConceptosDescripcion", "B2V_ConceptosTipoObligacion"}));
    fila->addWidget(grupo(QString(), {"B2V_IncluirDetalleJuris", "B2V_Incluir900PenCaratula", "B2V_ConceptosIncluirFlex"}));
    fila->addWidget(grupo(QStringLiteral("Generacion XML"),
                          {"B2V_FixProcessReferenceCode", "B2V_ReqDI_Impo", "B2V_ReqCanalyFechas", "B2V_PermitirFechasVacias",
                           "B2V_OmitirCodigoAlternativo", "B2V_OmitirRelacionDJDI", "B2V_ComprimirZIP"}));
    fila->addWidget(grupo(QStringLiteral("Interface"), {"B2V_OcultarEstadoServExt"}));

    // "Otros": the texts, with the register switch beside the client code, and the CUIT list.
    auto *otros = new QGroupBox(QStringLiteral("Otros"), this);
    auto *go = new QGridLayout(otros);
    go->setVerticalSpacing(2);
    // Next free row. The seven texts fill rows 0 to 6 and leave r at 7, which the placements after
    // the loop count on.
    int r = 0;
    for (const char *c : {"B2V_PrefijoVandrel", "B2V_PrefijoVandrelExpo", "B2V_PredeterminarHora", "B2V_RUTAXML", "B2V_RUTAB2V",
                          "B2V_RUTAB2V_EXPO", "B2V_ClienteRef"}) {
        for (const ControlAjuste &a : kAjustes)
            if (qstrcmp(a.clave, c) == 0)
                go->addWidget(new QLabel(QString::fromUtf8(a.texto), otros), r, 0);
        go->addWidget(control(c), r, 1);
        ++r;
    }
    // Row r - 1 is 6, the row of B2V_ClienteRef, so that key has to stay last in the list above
    // for the switch to sit beside it.
    go->addWidget(control("B2V_RegistrarOperacion"), r - 1, 2);
    MsFgFiltroCUIT = nuevaGrilla(otros, "MsFgFiltroCUIT");
    MsFgFiltroCUIT->horizontalHeader()->hide();
    MsFgFiltroCUIT->setColumnCount(1);
    MsFgFiltroCUIT->horizontalHeader()->setStretchLastSection(true);
    auto *Cmd_InsCuitFiltro = boton(otros, "Cmd_InsCuitFiltro", "I");
    auto *Cmd_DelCuitFiltro = boton(otros, "Cmd_DelCuitFiltro", "D");
    connect(Cmd_InsCuitFiltro, &QPushButton::clicked, this, &Frm_Config::Cmd_InsCuitFiltro_Click);
    connect(Cmd_DelCuitFiltro, &QPushButton::clicked, this, &Frm_Config::Cmd_DelCuitFiltro_Click);
    go->addWidget(new QLabel(QStringLiteral("CUIT Mostrados"), otros), 0, 3);
    // Starts below its caption and spans r - 1 = 6 rows, 1 to 6, so it ends level with the last
    // text and grows if another text is added.
    go->addWidget(MsFgFiltroCUIT, 1, 3, r - 1, 1);
    go->addWidget(Cmd_InsCuitFiltro, 1, 4);
    go->addWidget(Cmd_DelCuitFiltro, 2, 4);

    // "Relaciones": the three grids with their switches and buttons.
    auto *relaciones = new QGroupBox(QStringLiteral("Relaciones"), this);
    auto *gr = new QHBoxLayout(relaciones);
    MsFgRelacionMoneda = nuevaGrilla(relaciones, "MsFgRelacionMoneda");
    MsFgRelacionConcepto = nuevaGrilla(relaciones, "MsFgRelacionConcepto");
    MsFgRelacionPais = nuevaGrilla(relaciones, "MsFgRelacionPais");
    const struct
    {
        TipoRelacion tipo;
        const char *titulo;
        const char *ins;
        const char *del;
        std::initializer_list<const char *> ajustes;
    } bloques[] = {
        {TipoRelacion::Moneda, "Monedas  SIM -> ISO", "Cmd_InsRelacionMoneda", "Cmd_DelRelacionMoneda",
         {"B2V_IgnorarRelacionMoneda", "B2V_HabilitarExcepcionesRelacionMoneda"}},
        {TipoRelacion::Concepto, "Conceptos", "Cmd_InsRelacionConcepto", "Cmd_DelRelacionConcepto", {"B2V_IgnorarRelacionConcepto"}},
        {TipoRelacion::Pais, "Pais  SIM -> ISO", "Cmd_InsRelacionPais", "Cmd_DelRelacionPais", {"B2V_IgnorarRelacionPais"}},
    };
    for (const auto &b : bloques) {
        auto *v = new QGridLayout;
        v->addWidget(new QLabel(QString::fromLatin1(b.titulo), relaciones), 0, 0);
        // Spans rows 1 to 3 so that the two buttons can stand beside it in rows 1 and 2.
        v->addWidget(grilla(b.tipo), 1, 0, 3, 1);
        auto *ins = boton(relaciones, b.ins, "I");
        auto *del = boton(relaciones, b.del, "D");
        v->addWidget(ins, 1, 1);
        v->addWidget(del, 2, 1);
        // First row under the grid. The currency block has two switches and uses rows 4 and 5; the
        // others use row 4 only.
        int fa = 4;
        for (const char *a : b.ajustes)
            v->addWidget(control(a), fa++, 0);
        // The click handlers run long after this function has returned, when b and bloques no
        // longer exist, so they capture this copy instead.
        const TipoRelacion tipo = b.tipo;
        connect(ins, &QPushButton::clicked, this, [this, tipo] { agregarRelacion(tipo); });
        // The grid is read again only after a deletion that succeeded; otherwise the rows and the
        // selection stay as they are.
        connect(del, &QPushButton::clicked, this, [this, tipo] {
            if (borrarRelacion(tipo))
                cargarGrilla(tipo);
        });
        gr->addLayout(v);
    }

    auto *pista = new QLabel(QStringLiteral("[F11] - Guardar  [Esc] - Salir "), this);
    pista->setObjectName(QStringLiteral("Label1"));
    pista->setStyleSheet(QStringLiteral("background: #1f3b5a; color: white; padding: 4px;"));

    auto *cabecera = new QHBoxLayout;
    cabecera->addWidget(titulo, 1);
    cabecera->addWidget(Lbl_Version);
    // The window fits a 1366 by 768 screen above the task bar.
    auto *v = new QVBoxLayout(this);
    v->setContentsMargins(6, 6, 6, 4);
    v->setSpacing(4);
    v->addLayout(cabecera);
    v->addLayout(fila);
    v->addWidget(otros);
    // The only part with a stretch factor, so extra window height goes to the relation grids.
    v->addWidget(relaciones, 1);
    v->addWidget(pista);
    resize(1000, 690);
}

QTableWidget *Frm_Config::grilla(TipoRelacion tipo) const
{
    switch (tipo) {
    case TipoRelacion::Concepto:
        return MsFgRelacionConcepto;
    case TipoRelacion::Moneda:
        return MsFgRelacionMoneda;
    // Leaves the switch and shares the final return, so the function gives a grid on every path.
    case TipoRelacion::Pais:
        break;
    }
    return MsFgRelacionPais;
}

void Frm_Config::Form_Load()
{
    const TipoConfiguracionB2V &cfg = mod().ConfiguracionB2V;
    for (const ControlAjuste &a : kAjustes) {
        const ClaveConfiguracionB2V &m = miembro(a.clave);
        // findChild() searches the whole tree below the window, so it finds the control even
        // though the layouts moved it into a group box.
        QWidget *w = findChild<QWidget *>(QString::fromLatin1(a.control));
        if (m.texto)
            static_cast<QLineEdit *>(w)->setText(cfg.*m.texto);
        else
            static_cast<QCheckBox *>(w)->setChecked(cfg.*m.booleano);
    }
    // Each of these loads catches its own ErrorSistema and shows it, so one list that cannot be
    // read does not keep the others from loading.
    CargarGrillaRelacionConcepto();
    CargarGrillaRelacionMoneda();
    CargarGrillaRelacionPais();
    CargarListaFiltroCuits();
}

// Stores the settings one at a time and stops at the first failure: if the fifth fails, the first
// four are already stored and the remaining ones are not touched. The window stays open in either
// case, since nothing here closes it.
void Frm_Config::Guardar()
{
    TipoConfiguracionB2V &cfg = mod().ConfiguracionB2V;
    for (const ControlAjuste &a : kAjustes) {
        const ClaveConfiguracionB2V &m = miembro(a.clave);
        QWidget *w = findChild<QWidget *>(QString::fromLatin1(a.control));
        QString valor;
        if (m.texto) {
            valor = static_cast<QLineEdit *>(w)->text();
            cfg.*m.texto = valor;
        } else {
            const bool marcado = static_cast<QCheckBox *>(w)->isChecked();
            cfg.*m.booleano = marcado;
            // The store takes text, so a switch is written as "1" or "0" while the record keeps
            // the bool.
            valor = marcado ? QStringLiteral("1") : QStringLiteral("0");
        }
        try {
            SetValorConfig(QString::fromLatin1(a.clave), valor, m.porUsuario);
        } catch (const ErrorSistema &e) {
            // The keys after the one that failed stay as they were stored; the operator is told which.
            mostrarError(e, QStringLiteral("Guardar (%1)").arg(QString::fromLatin1(a.clave)), objectName(),
                         TipoObjeto::Formulario, Icono::Exclamacion);
            return;
        }
        // Runs at this key because both prefixes are in the record by now, the import one from an
        // earlier pass of the loop. A failure before this point skips the call; a failure on a
        // later key does not undo it. The callback is optional, hence the test for an empty
        // function.
        if (qstrcmp(a.clave, "B2V_PrefijoVandrelExpo") == 0 && alGuardarPrefijos)
            alGuardarPrefijos(cfg.sCFG_PrefijoVandrel, cfg.sCFG_PrefijoVandrelExpo);
    }
}

// Shared loader of the three relation grids: it sets the columns for the type, empties the grid,
// fills it from LeerRelaciones() and leaves no row selected. Concepts have two columns; currencies
// and countries have a third for the description.
void Frm_Config::cargarGrilla(TipoRelacion tipo)
{
    QTableWidget *g = grilla(tipo);
    const bool concepto = tipo == TipoRelacion::Concepto;
    const QStringList encabezados = concepto ? QStringList{QStringLiteral("Relacion Origen"), QStringLiteral("Relacion Destino")}
                                             : QStringList{QStringLiteral("SIM"), QStringLiteral("ISO"), QStringLiteral("Descripcion")};
    const QList<int> anchos = concepto ? QList<int>{2500, 2500} : QList<int>{700, 700, 3000};
    g->setColumnCount(static_cast<int>(encabezados.size()));
    g->setHorizontalHeaderLabels(encabezados);
    // The widths are in units of fifteen to the pixel and the division drops the remainder: 700
    // gives 46 pixels, 2500 gives 166 and 3000 gives 200. The stretch modes set at the end then
    // override the concept columns and the description.
    for (int c = 0; c < anchos.size(); ++c)
        g->setColumnWidth(c, anchos.at(c) / 15);
    // Emptied before the read, so a failed read shows an empty grid with its headers and not the
    // rows of an earlier load.
    g->setRowCount(0);
    try {
        for (const QStringList &fila : LeerRelaciones(tipo)) {
            const int r = g->rowCount();
            g->insertRow(r);
            for (int c = 0; c < fila.size(); ++c)
                g->setItem(r, c, new QTableWidgetItem(fila.at(c)));
        }
    } catch (const ErrorSistema &e) {
        // The error is reported under the name of the public method for this type, although this
        // shared one does the work.
        const QString procedimiento = concepto ? QStringLiteral("CargarGrillaRelacionConcepto")
                                      : tipo == TipoRelacion::Moneda ? QStringLiteral("CargarGrillaRelacionMoneda")
                                                                     : QStringLiteral("CargarGrillaRelacionPais");
        mostrarError(e, procedimiento, objectName(), TipoObjeto::Formulario, Icono::Exclamacion, 1);
    }
    AjustarColumnas(g);
    // The columns share the grid's width, so that no header is cut at its edge: the two concept
    // columns equally, the description takes what the codes leave.
    if (concepto)
        g->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    else
        g->horizontalHeader()->setSectionResizeMode(g->columnCount() - 1, QHeaderView::Stretch);
    // With no current cell, borrarRelacion() finds row -1 and does nothing. A "D" pressed right
    // after a reload therefore removes nothing until a row has been chosen.
    g->setCurrentCell(-1, -1);
}

void Frm_Config::CargarGrillaRelacionConcepto()
{
    cargarGrilla(TipoRelacion::Concepto);
}

void Frm_Config::CargarGrillaRelacionMoneda()
{
    cargarGrilla(TipoRelacion::Moneda);
}

void Frm_Config::CargarGrillaRelacionPais()
{
    cargarGrilla(TipoRelacion::Pais);
}

// Removes the relation on the current row and returns whether it was removed; with no row selected
// it returns false without calling QuitarRelacion(). The grid is not reloaded here.
bool Frm_Config::borrarRelacion(TipoRelacion tipo)
{
    QTableWidget *g = grilla(tipo);
    const int r = g->currentRow();
    if (r < 0 || r >= g->rowCount())
        return false;
    // A cell that was never filled has no item and counts as an empty text.
    auto celda = [&](int c) { return g->item(r, c) ? g->item(r, c)->text() : QString(); };
    // The first two columns identify the relation, origin and destination or SIM and ISO; the
    // description is not passed.
    return QuitarRelacion(tipo, celda(0), celda(1));
}

// Like its two siblings below, it deletes without refreshing the grid, so a caller that gets true
// should load the grid again, as the "D" button does.
bool Frm_Config::DeleteRelacionConcepto()
{
    return borrarRelacion(TipoRelacion::Concepto);
}

bool Frm_Config::DeleteRelacionMoneda()
{
    return borrarRelacion(TipoRelacion::Moneda);
}

bool Frm_Config::DeleteRelacionPais()
{
    return borrarRelacion(TipoRelacion::Pais);
}

void Frm_Config::agregarRelacion(TipoRelacion tipo)
{
    // While this dialog is open both application filters are active, and the window check in each
    // decides which of them handles a key. The variable hides the function dialogo() within this
    // method.
    Frm_AgregarRelacion dialogo(tipo, this);
    dialogo.exec();
    // Runs whether the dialog was accepted or cancelled, so a selected row is lost even after Esc.
    cargarGrilla(tipo);
}

void Frm_Config::CargarListaFiltroCuits()
{
    // As in the relation grids, the rows go before the read, so a failed read leaves the list
    // empty after the error is shown.
    MsFgFiltroCUIT->setRowCount(0);
    MsFgFiltroCUIT->setColumnWidth(0, MsFgFiltroCUIT->viewport()->width());
    try {
        for (const QString &cuit : LeerCuitsFiltro()) {
            const int r = MsFgFiltroCUIT->rowCount();
            MsFgFiltroCUIT->insertRow(r);
            auto *item = new QTableWidgetItem(cuit);
            item->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
            MsFgFiltroCUIT->setItem(r, 0, item);
        }
    } catch (const ErrorSistema &e) {
        mostrarError(e, QStringLiteral("CargarListaFiltroCuits"), objectName(), TipoObjeto::Formulario, Icono::Exclamacion);
    }
}

void Frm_Config::Cmd_InsCuitFiltro_Click()
{
    // The list is read again only when AgregarCuitFiltro() reports true, so the selection survives
    // otherwise.
    if (AgregarCuitFiltro())
        CargarListaFiltroCuits();
}

void Frm_Config::Cmd_DelCuitFiltro_Click()
{
    // With at least one row present, the row picked below always exists.
    if (MsFgFiltroCUIT->rowCount() == 0)
        return;
    // With nothing selected currentRow() is -1 and becomes 0, so the first CUIT is the one taken.
    // This differs from the relation grids, where no selection means no deletion.
    const int r = qMax(0, MsFgFiltroCUIT->currentRow());
    const QTableWidgetItem *item = MsFgFiltroCUIT->item(r, 0);
    if (QuitarCuitFiltro(item ? item->text() : QString()))
        CargarListaFiltroCuits();
}

bool Frm_Config::eventFilter(QObject *objeto, QEvent *evento)
{
    auto *w = qobject_cast<QWidget *>(objeto);
    // Lets through the keys of an add dialog or a message box on top of this window: their
    // window() is another one, even though this window may be their parent.
    if (!w || w->window() != this)
        return QDialog::eventFilter(objeto, evento);
    if (evento->type() != QEvent::KeyPress && evento->type() != QEvent::KeyRelease)
        return QDialog::eventFilter(objeto, evento);
    // Valid only because the test above has left key presses and releases as the only event types.
    auto *tecla = static_cast<QKeyEvent *>(evento);
    if (evento->type() == QEvent::KeyPress) {
        if (tecla->key() == Qt::Key_F11) {
            Guardar();
            return true;
        }
        if (tecla->key() == Qt::Key_Escape) {
            m_escPulsado = true;   // the window closes when the key comes up
            return true;
        }
    } else if (evento->type() == QEvent::KeyRelease && tecla->key() == Qt::Key_Escape && !tecla->isAutoRepeat()) {
        // An Esc that went down in an add dialog closed that dialog; it closes nothing here.
        if (m_escPulsado)
            reject();
        // Cleared after the release has been handled, so that a later release needs its own press
        // in this window. Auto-repeat releases of a held key never get here, so holding Esc does
        // not close the window until the key is really let go.
        m_escPulsado = false;
        return true;
    }
    return QDialog::eventFilter(objeto, evento);
}
