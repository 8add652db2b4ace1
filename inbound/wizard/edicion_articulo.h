#pragma once

#include <QString>
#include <QStringList>
#include <QVector>

#include <optional>

class Conexion;
struct EstadoVandrel;

// What the article editor (frmModificar) reads and writes: one ART row of the operation selected in
// the wizard, named by its order number and invoice, the nomenclator's data of a position and the
// country list.

// The row key as the results window hands it over: the order number as the list shows it
// ("0007"), "||||" and the invoice (ARTFAC).
struct ClaveArticulo
{
    QString orden;
    QString factura;
    // Splits a key; a key without the separator raises ErrorSistema.
    static ClaveArticulo de(const QString &tag);
    QString texto() const { return orden + QStringLiteral("||||") + factura; }
};

// The row's fields as the editor shows them (texts; quantities already in their display form).
struct FilaArticulo
{
    QString ARTNRO, ARTNRO2, ARTDSC, ARTORG, ARTCAN, ARTUNI, ARTTOT, ARTNAD, ARTTKG, ARTPRC;
    QString PRCNCM, PRCSUF, PRCDUN, PRCESM, PRCCAN, PRCECA, PRCSCA, PRCEUN, PRCSUN, PRCORI, PRCCRC, PRCLAP;
    QString sufMarca, sufModelo, sufAnio;
};

// The row of the selected operation, or nothing when there is none. A failure raises ErrorSistema.
std::optional<FilaArticulo> CargarArticulo(EstadoVandrel &estado, const ClaveArticulo &clave);

// The countries of table pais by description.
struct Paises
{
    QStringList ids;
    QStringList descripciones;
};
Paises leerPaises(Conexion &cnINTERNOS);

// A position's data in the nomenclator.
struct PosicionNomenclador
{
    QString posicion;          // [001] "." [002] [003]
    QString unidadEstadistica; // [012], two digits
    QString derechoEspecifico; // [020] as the nomenclator gives it
    bool lapi = false;         // [059] not empty
};
// Looks up a position (every "," as "."); nothing when the nomenclator does not hold it. A failure
// raises ErrorSistema.
std::optional<PosicionNomenclador> buscarPosicion(Conexion &cnNCM, const QString &posicion);

// A text of the "00" pattern: a number with at least two digits; an empty text stays empty and a
// text that is no number stays as it is.
QString dosCifras(const QString &texto);

// What the editor saves into the row.
struct ValoresArticulo
{
    QString PRCNCM, PRCLAP, PRCSUF, PRCDUN, PRCEUN, PRCECA, PRCESM, PRCORI, ARTPRC, PRCCAN, ARTDSC;
    bool conDerechoEspecifico = false;   // PRCSUN and PRCSCA only then
    QString PRCSUN, PRCSCA;
};
// Saves the row as edited by hand and accepted (PRCEST 'M', PRCCRC 'OK'); quantities are read with
// "," or "." as the decimal point. Gives the rows changed. A quantity that is no number, or a database
// failure, raises ErrorSistema and changes nothing.
long GrabarArticulo(EstadoVandrel &estado, const ClaveArticulo &clave, const ValoresArticulo &valores);
