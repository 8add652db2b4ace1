#pragma once

#include <QDialog>
#include <functional>
#include <QStringList>
#include <QVector>

#include <optional>

class QFrame;
class QLabel;
class QLineEdit;
class QTableWidget;
class ClCntrl;

// "Asignar ITEM/SUBITEM DJAI": the licence number, item and subitem of one article, typed by hand and
// saved with F9; Esc leaves without saving.
class Frm_AsignarITEMSUBITEMDJ : public QDialog
{
    Q_OBJECT
public:
    explicit Frm_AsignarITEMSUBITEMDJ(QWidget *parent = nullptr);

    QString DJ_Item() const { return m_item; }
    void setDJ_Item(const QString &sDJ_Item) { m_item = sDJ_Item; }
    QString DJ_Subitem() const { return m_subitem; }
    void setDJ_Subitem(const QString &sDJ_Subitem) { m_subitem = sDJ_Subitem; }
    QString OperacionDI() const { return m_operacion; }
    void setOperacionDI(const QString &sOperacionDI) { m_operacion = sOperacionDI; }
    long DIArtOrd() const { return m_artord; }
    void setDIArtOrd(long lDIArtOrd) { m_artord = lDIArtOrd; }
    bool bCancel() const { return m_cancelado; }
    void setbCancel(bool bbCancel) { m_cancelado = bbCancel; }
    QString sNroDJAI() const { return m_nro; }
    void setsNroDJAI(const QString &ssNroDJAI) { m_nro = ssNroDJAI; }

    // The load: the boxes take the properties and the caption names the article.
    void Form_Load();
    // F9: checks the item and subitem (one to four digits, or empty to clear) and writes them. A
    // refused value or a failed write is told and the dialog stays open.
    void Guardar();

protected:
    void showEvent(QShowEvent *evento) override;
    void keyReleaseEvent(QKeyEvent *evento) override;
    void keyPressEvent(QKeyEvent *evento) override;
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    QString m_item;
    QString m_subitem;
    QString m_operacion;
    long m_artord = 0;
    bool m_cancelado = false;
    QString m_nro;
    QVector<ClCntrl *> m_cntrl;

    QLineEdit *txt_DJNRO = nullptr;
    QLineEdit *txt_DJITEM = nullptr;
    QLineEdit *txt_DJSUBITEM = nullptr;
};

// "Asignacion Manual": the articles of the DI operation (upper grid) and the subitems of the
// officialised declaration (lower grid), coloured to show which subitems their articles cover. Enter
// on a subitem assigns the selected article to it after a question; Enter on an article opens the
// assignment dialog; F2 and F3 move between the grids; Esc closes.
class Frm_AsignacionManual : public QDialog
{
    Q_OBJECT
public:
    explicit Frm_AsignacionManual(QWidget *parent = nullptr);

    QString OperacionDI_() const { return m_operacionDI; }
    void setOperacionDI_(const QString &valor) { m_operacionDI = valor; }
    QString OperacionIMPOSIM_() const { return m_operacionIMPOSIM; }
    void setOperacionIMPOSIM_(const QString &valor) { m_operacionIMPOSIM = valor; }

    // Reloads both grids and colours the lower one. The article with order number `artord` is
    // selected again (with the focus), else the first; the lower grid keeps its selected row.
    void LoadGrids(std::optional<long> artord = std::nullopt);

    // The rows as shown (below the header).
    QVector<QStringList> filasDI() const;
    QVector<QStringList> filasIMPOSIM() const;

    // Enter in each grid.
    void EnterGrillaDI();
    void EnterGrillaIMPOSIM();

    // The dialog the upper grid's Enter opens, prepared and shown by this hook; tests replace it.
    std::function<void(Frm_AsignarITEMSUBITEMDJ &)> mostrarDialogo;

protected:
    void showEvent(QShowEvent *evento) override;
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    // Runs an event's work; an error is shown with the window's name and the event's.
    template<typename F>
    void manejar(const char *procedimiento, F &&trabajo);
    void marcarGrilla(bool superior);

    QString m_operacionDI;
    QString m_operacionIMPOSIM;
    double m_totalArticulos = 0;
    double m_totalSubitems = 0;
    bool m_cargada = false;

    QLabel *Lbl_DI = nullptr;
    QLabel *Lbl_DI_CantArts = nullptr;
    QLabel *Lbl_Impo = nullptr;
    QLabel *Lbl_IMPOCantSubitems = nullptr;
    QTableWidget *MSFG_DI = nullptr;
    QTableWidget *MSFG_IMPO_SIM = nullptr;
    QFrame *ShpSelectedDI = nullptr;
    QFrame *ShpSelectedSIM = nullptr;
};
