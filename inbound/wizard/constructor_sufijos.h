#pragma once

#include <QString>
#include <QStringList>

struct EstadoVandrel;

// The builder of an article's value-suffix string (SufijosDeValor, ART.PRCSUF): for a tariff position
// it reads the position's suffix groups from the nomenclator (sufidos, by the position's four masks)
// and asks the operator, group by group, for every typed suffix through the input box and for every
// option group through the option window. The string it gives is its entries joined by "-" with a
// final "-", a typed entry being its code and "(" value ")" and an option entry its four characters:
// "AA(ZETA 1)-ZA(002015)-BC01-"; a position without suffix definitions gives "SIN SUFIJOS".

// The option window of one group (FrmCargaSufijos): shown modally with its lines, the first line that
// begins with `predeterminado` selected (the first line when none does); gives the chosen line, or
// the empty text when the operator closed it without choosing.
class OpcionesSufijo
{
public:
    virtual ~OpcionesSufijo() = default;
    virtual QString elegir(const QStringList &lineas, const QString &predeterminado) = 0;
};

// What the article gives the builder as defaults of its typed suffixes.
struct DatosSufijosArticulo
{
    QString marca;       // AA
    QString modelo;      // AB, AI
    QString version;     // AC, AD
    QString anio;        // ZA
    QString vin;         // AM
    QString articulo;    // AB, AI when there is no model and the settings ask for the article's number
    QString articulo2;   // ... its alternative number
};

// Builds the string of `posicion` anew (`modificar` 1, the only value the program passes), offering
// the entries of `sufijoAnterior` as defaults. The input boxes and messages go through the dialog
// seam. Gives the new string, "SIN SUFIJOS", or the empty text when the operator cancelled, closed an
// option window without a choice, or the nomenclator could not be read (that failure is reported).
// A typed code that begins with neither "A" (text) nor "Z" (number) is asked as text.
QString VerificarSufijos(EstadoVandrel &estado, OpcionesSufijo &opciones, const QString &posicion,
                         const QString &sufijoAnterior, qint16 modificar, const DatosSufijosArticulo &datos);

// A typed value cleaned: upper case, its first 20 characters (both kept in `valor`), then every
// character through m_sVALCHAR. Not trimmed.
QString m_sVALSUFIJO(QString &valor);
// The character itself when it is A to Z, "Ñ", a digit, "&", ",", "/" or "."; otherwise a blank.
QString m_sVALCHAR(QChar caracter);
