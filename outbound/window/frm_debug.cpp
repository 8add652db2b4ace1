/*
 * Collects log text in m_pendiente and moves it to a read-only text box through a single method,
 * volcar, which runs from a zero-delay timer, when the window is shown and when its text is read.
 * m_reemplazar tells volcar whether the held text replaces the box's content or follows it. The
 * constructor registers the object through setVentanaDebug and the destructor withdraws it.
 */
#include "frm_debug.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QTableWidget>
#include <QTextEdit>
#include <QTimer>
#include <QVBoxLayout>

Frm_DEBUG::Frm_DEBUG(QWidget *parent)
    : QWidget(parent, Qt::Window)
{
    setObjectName(QStringLiteral("Frm_DEBUG"));
    setWindowTitle(QStringLiteral("Debug"));
    resize(760, 520);

    RTBDebug = new QTextEdit(this);
    RTBDebug->setObjectName(QStringLiteral("RTBDebug"));
    RTBDebug->setReadOnly(true);
    RTBDebug->setLineWrapMode(QTextEdit::NoWrap);
    QFont mono(QStringLiteral("Courier New"));
    mono.setStyleHint(QFont::TypeWriter);
    RTBDebug->setFont(mono);

    // A header row only; nothing fills it further.
    MSFGSDC = new QTableWidget(0, 2, this);
    MSFGSDC->setObjectName(QStringLiteral("MSFGSDC"));
    MSFGSDC->setHorizontalHeaderLabels({QStringLiteral("CONFIG"), QStringLiteral("VALUE")});
    MSFGSDC->horizontalHeader()->setStretchLastSection(true);
    MSFGSDC->verticalHeader()->hide();
    MSFGSDC->setMaximumHeight(90);

    Lbl_Menu = new QLabel(QStringLiteral("[Esc] - Salir "), this);
    Lbl_Menu->setObjectName(QStringLiteral("Lbl_Menu"));

    auto *capas = new QVBoxLayout(this);
    capas->addWidget(RTBDebug, 1);
    capas->addWidget(MSFGSDC);
    capas->addWidget(Lbl_Menu);

    setVentanaDebug(this);
}

Frm_DEBUG::~Frm_DEBUG()
{
    // Another window may have registered since; its registration is left alone.
    if (&ventanaDebug() == this)
        setVentanaDebug(nullptr);
}

bool Frm_DEBUG::visible() const
{
    return isVisible();
}

QString Frm_DEBUG::texto() const
{
    volcar();
    return RTBDebug->toPlainText();
}

void Frm_DEBUG::setTexto(const QString &texto)
{
    m_pendiente.clear();
    m_reemplazar = false;
    RTBDebug->setPlainText(texto);
    RTBDebug->moveCursor(QTextCursor::End);
}

void Frm_DEBUG::agregarLinea(const QString &linea, bool limpiar)
{
    // While hidden, "a" then "b" leaves just "b" to show. While shown, both arriving before the
    // timer fires become "ab", so line breaks must come with the text.
    if (!isVisible() || limpiar) {
        m_pendiente = linea;
        m_reemplazar = true;
    } else {
        m_pendiente += linea;
    }
    if (isVisible() && !m_volcadoProgramado) {
        m_volcadoProgramado = true;
        QTimer::singleShot(0, this, [this] { volcar(); });
    }
}

void Frm_DEBUG::volcar() const
{
    // Reset before the early return, or a timer that finds nothing to write would block later
    // scheduling.
    m_volcadoProgramado = false;
    // An empty text with m_reemplazar set still goes on: it empties the box.
    if (m_pendiente.isEmpty() && !m_reemplazar)
        return;
    if (m_reemplazar) {
        RTBDebug->setPlainText(m_pendiente);
    } else {
        RTBDebug->moveCursor(QTextCursor::End);
        RTBDebug->insertPlainText(m_pendiente);
    }
    RTBDebug->moveCursor(QTextCursor::End);
    m_pendiente.clear();
    m_reemplazar = false;
}

void Frm_DEBUG::showEvent(QShowEvent *evento)
{
    volcar();
    QWidget::showEvent(evento);
}

void Frm_DEBUG::keyPressEvent(QKeyEvent *evento)
{
    if (evento->key() == Qt::Key_Escape) {
        hide();
        return;
    }
    QWidget::keyPressEvent(evento);
}
