#pragma once

#include "components/data_gateway.h"

#include <QString>

// What a client profile may vary in the outbound documents and marks: one object per installation,
// chosen once from the client code B2V_ClienteRef (crearPerfilCliente, compared exactly, so "kd" is
// no profile) and handed to the builders that ask it. Every method is a place where a profile may
// add to the document or decide something; this class answers each as the default layout does, and
// each profile (one class per profile in outbound/licence_variants) overrides only the places where
// it differs. The builders call the places through the dispatch functions of puntos_perfil.h.
//
// The fragments are inserted by their callers unchanged; a failure inside a fragment reaches the
// builder that asked, as its own error.
class PerfilCliente
{
public:
    virtual ~PerfilCliente() = default;

    // ---- Duty switches -------------------------------------------------------------------------
    // Are the duties of a level written? `tipo` is the operation letter of the list row (compared
    // exactly: "D", "I", "E"); `nivel` is "C" header, "I" item, "S" product. The default writes them
    // for "D", "I" and "E" at every level, and never for any other letter.
    virtual bool IncluirTipoObligacion(const QString &tipo, const QString &nivel) const;
    // Are the benefit and refund rows joined to the duties of a level? Same default.
    virtual bool IncluirTipoObligacionConcepto(const QString &tipo, const QString &nivel) const;

    // ---- Declaration document fragments (default: nothing) -----------------------------------------
    // Item flex fields before "</declarationItem>"; `letra` is the declaration letter, upper-cased.
    virtual QString GetItemFlexFieldPerfil(const QString &letra, const QString &nroItem) const;
    // Declaration flex fields at the end of the document's child element; `tipoDocumento` upper-cased.
    virtual QString GetDeclarationFlexFieldsPerfil(const QString &tipoDocumento) const;
    // Header elements after declarationBrokerReferenceCode.
    virtual QString GetCaratulaHookPerfil(const Recordset &rsCaratula) const;
    // Further declarationEvent groups after the header's own events.
    virtual QString GetEventoHookPerfil(const Recordset &rsCaratula) const;
    // Header expense groups after declarationFOBValue.
    virtual QString GetDeclarationExpensePerfil(const Recordset &rsCaratula) const;
    // Item expense groups after declarationItemFOBValue; the FOB currency as the header translated it.
    virtual QString GetItemExpensePerfil(const Recordset &rsItem, const QString &sMonedaFOB) const;
    // Item elements after declarationItemGrossWeight.
    virtual QString GetItemStatusPerfil(const Recordset &rsItem) const;
    // Elements inside each export product.
    virtual QString GetItemProductLayoutPerfil(const Recordset &rsItem, const Recordset &rsSubitem) const;
    // Import product expense groups after productTotalFOBValue; `bMarca` says the row is the item's
    // (an item without subitems) rather than a subitem's.
    virtual QString GetProductExpensePerfil(const Recordset &rs, const QString &sMoneda, bool bMarca) const;
    // Import product flex fields before the end of each import product.
    virtual QString GetIMPOTag_FlexFieldsPorPerfil(const QString &sNroItem, const QString &sNroSubitem) const;
    // Groups after the invoices (before the declaration flex fields).
    virtual QString GetDeclarationDocumentsPorPerfil() const;
    // Whether the header ends with declarationNotes, and their text.
    virtual bool IncluyeNotasDeclaracion() const;
    virtual QString GetDeclarationNotesPorPerfil() const;
    // Told the official date ("yyyy-MM-ddThh:mm:ss") while the header writes its first event.
    virtual void SetFechaEstadoPorPerfil(const QString &sFechaOficializacion) const;

    // ---- Import articles ----------------------------------------------------------------------------
    // Are product codes required on the import articles (the frame's final check, the single-article
    // product code)? The default requires them.
    virtual bool RequierePRCPorPerfil() const;
    // Whether the profile writes an article's product code itself when the quantities agree, and that
    // code (it counts the article in `lArticulosProcesados` and registers the code).
    virtual bool ProductReferenceCodePropio() const;
    virtual QString GetProductReferenceCodePorPerfil(const Recordset &rsArticulo, long &lArticulosProcesados) const;
    // The declarations an item of an IG06 declaration cancels: how many rows, with the cancelled
    // declaration, item and subitem when there is exactly one. The default knows none.
    virtual bool BuscaCancelacionIG06() const;
    virtual long GetCancelacionItemPorPerfil(const QString &sNroItem, QString &sDespacho, QString &sItem,
                                             QString &sSubitem) const;

    // ---- Import-licence document ----------------------------------------------------------------
    // Added at the end of every licenseItem, after its itemSubItem groups.
    virtual QString GetDJAITag_licenceItemFlexPorPerfil(const Recordset &rsItem, const QString &sInterno) const;

    // ---- Marks and registration -------------------------------------------------------------------
    // After the declaration's own processed mark was written, with the document's name.
    virtual void MarcaProcesadoPorPerfil(const QString &sNombreArchivo) const;
    // After the declaration's own sent mark: `enviado` as asked, `actualizada` when its row was written.
    virtual void MarcaEnviadoPorPerfil(const QString &sDespacho, bool enviado, bool actualizada) const;
    // The register-operation step: the first line of the message that says the profile cannot
    // register, or empty when the profile registers nothing and says nothing.
    virtual QString RegistrarOperacionPorPerfil() const;
};

// The default layout: NORBE, QF's declaration document, the empty code and every unknown code.
class PerfilPredeterminado final : public PerfilCliente
{
};

// The level switches of the profiles answer by the level alone.
namespace NivelesObligacion {
// "C", "I" and "S".
bool todos(const QString &nivel);
// "C" and "I".
bool caratulaEItem(const QString &nivel);
} // namespace NivelesObligacion
