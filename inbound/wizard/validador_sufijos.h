#pragma once

#include <QString>
#include <QStringList>

class Conexion;

// What the cleansing and the article editor ask of a position and its value-suffix string.
class ValidacionSufijos
{
public:
    enum Resultado : int {
        Valido = 0,
        PosicionInexistente = 1,
        SufijosInvalidos = 2,
    };
    virtual ~ValidacionSufijos() = default;
    // 0 valid, 1 the position is not in the nomenclator, 2 the suffixes are invalid; any other value
    // is another failure. A database failure raises ErrorSistema.
    virtual int ValidarSufijos(const QString &posicion, const QString &sufijos) = 0;
};

// The check of an article's tariff position and value-suffix string against the nomenclator (the
// maker's value-suffix validator). The position is looked up in `ncm`; the string is checked against
// the suffix definitions of `sufidos` that the position's four masks select:
//  - every entry is either typed, a two-character code and its value in parentheses, or an option,
//    the group's code and two characters; entries are joined by "-" (a final "-" is optional);
//  - every group of the position appears exactly once, and no other code appears;
//  - a typed code beginning with "Z" holds six digits; any other typed value holds 1 to 20 characters
//    of A-Z, "Ñ", 0-9, "/", "&", ",", "." and the blank, not only blanks (letters in either case);
//  - an option entry is one that the nomenclator lists for its group, or the group's code and "00"
//    ("Ninguna opción");
//  - a position without suffix definitions takes "SIN SUFIJOS", "-" or the empty string.
// Nothing is written. The connection is the nomenclator's (entity NCM).
class ValidadorSufijos : public ValidacionSufijos
{
public:
    explicit ValidadorSufijos(Conexion &cnNCM) : m_ncm(cnNCM) {}

    int ValidarSufijos(const QString &posicion, const QString &sufijos) override;

    // The four masks (`sufidos.sim`) of a position of 15 characters: its first 2, 4, 7 and 14
    // characters (every "," as "."), each padded with the dotted tail of blanks to 14 characters.
    static QStringList mascaras(const QString &posicion);

private:
    Conexion &m_ncm;
};

// The key of a position in the nomenclator: `[001]` its first 10 characters with every "," as ".",
// `[002]` its characters 12 to 14, `[003]` its last character.
struct ClaveNCM
{
    QString c001;
    QString c002;
    QString c003;
    static ClaveNCM de(const QString &posicion);
};
