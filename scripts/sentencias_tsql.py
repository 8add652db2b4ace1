#!/usr/bin/python3
"""Checks the statements that the programs' own code sent during the test run against SQL Server.

The tests record every statement run through the data-access component (VANDREL_SENTENCIAS, see
tests/support/registro_sentencias.h). This keeps those whose caller is the programs' code (not the
tests, not the schema and demo scripts of db/), writes each as the ODBC driver hands it to SQL Server
("?" as @P1, @P2...; "{call p(?)}" as "EXEC p @P1"), parses it with sqlfluff's T-SQL dialect and
rejects what SQL Server does not have: function names, TRUE and FALSE as values, a condition as a
column of a SELECT list, collations other than its own, double-quoted names. A finding names the
statement and its caller.

usage: sentencias_tsql.py <recorded folder> [<source root>]
"""
import glob
import multiprocessing
import os
import re
import sys

from sqlfluff.core import FluffConfig, Linter

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from registros_sentencias import leer_registros, resolver_llamadores, sentencias_propias, trabajos  # noqa: E402

# SQL Server's built-in functions that a statement may call without a schema.
FUNCIONES_SQL_SERVER = {
    # aggregates
    "AVG", "COUNT", "COUNT_BIG", "MAX", "MIN", "SUM", "STDEV", "STDEVP", "VAR", "VARP", "STRING_AGG",
    "CHECKSUM_AGG", "GROUPING", "GROUPING_ID",
    # ranking and window
    "ROW_NUMBER", "RANK", "DENSE_RANK", "NTILE", "LAG", "LEAD", "FIRST_VALUE", "LAST_VALUE",
    # conversion and logic
    "CAST", "CONVERT", "TRY_CAST", "TRY_CONVERT", "PARSE", "TRY_PARSE", "ISNULL", "COALESCE", "NULLIF",
    "IIF", "CHOOSE", "ISNUMERIC", "ISDATE",
    # text
    "ASCII", "CHAR", "CHARINDEX", "CONCAT", "CONCAT_WS", "DIFFERENCE", "FORMAT", "LEFT", "LEN", "LOWER",
    "LTRIM", "NCHAR", "PATINDEX", "QUOTENAME", "REPLACE", "REPLICATE", "REVERSE", "RIGHT", "RTRIM",
    "SOUNDEX", "SPACE", "STR", "STRING_ESCAPE", "STUFF", "SUBSTRING", "TRANSLATE", "TRIM", "UNICODE",
    "UPPER", "DATALENGTH",
    # dates
    "CURRENT_TIMESTAMP", "DATEADD", "DATEDIFF", "DATEDIFF_BIG", "DATEFROMPARTS", "DATENAME", "DATEPART",
    "DATETIME2FROMPARTS", "DATETIMEFROMPARTS", "DAY", "EOMONTH", "GETDATE", "GETUTCDATE", "MONTH",
    "SMALLDATETIMEFROMPARTS", "SYSDATETIME", "SYSDATETIMEOFFSET", "SYSUTCDATETIME", "TIMEFROMPARTS", "YEAR",
    # numbers
    "ABS", "CEILING", "FLOOR", "POWER", "ROUND", "SIGN", "SQRT", "SQUARE", "EXP", "LOG", "LOG10", "PI", "RAND",
    # system
    "DB_NAME", "DB_ID", "OBJECT_ID", "OBJECT_NAME", "SCOPE_IDENTITY", "IDENT_CURRENT", "NEWID", "HOST_NAME",
    "SUSER_SNAME", "USER_NAME", "APP_NAME", "ERROR_MESSAGE", "ERROR_NUMBER", "@@IDENTITY", "@@ROWCOUNT",
}


# SQL Server's collations: a Windows collation ("Modern_Spanish_CI_AS", "Latin1_General_100_CS_AS_KS_WS")
# or a SQL collation ("SQL_Latin1_General_CP1_CI_AS"), each a designator followed by its case and accent
# options, or a binary one ("Latin1_General_BIN2"); and the two that name the database's own collation.
# SQLite's own (NOCASE, BINARY, RTRIM) and a bare "CI_AS" have no designator and are refused.
COTEJO_SQL_SERVER = re.compile(
    r"^(?:DATABASE_DEFAULT|CATALOG_DEFAULT"
    r"|(?:SQL_)?[A-Za-z][A-Za-z0-9]*(?:_[A-Za-z0-9]+)*?"
    r"(?:_(?:CI|CS)_(?:AI|AS)(?:_KS)?(?:_WS)?(?:_VSS)?(?:_SC)?(?:_UTF8)?|_BIN2?))$",
    re.I)

# A designator is a language or code page name, never an option on its own.
OPCIONES_COTEJO = {"CI", "CS", "AI", "AS", "KS", "WS", "VSS", "SC", "UTF8", "BIN", "BIN2"}


def es_cotejo_sql_server(nombre):
    nombre = nombre.strip("[]")
    if not COTEJO_SQL_SERVER.match(nombre):
        return False
    partes = nombre.upper().split("_")
    if partes[0] == "SQL":
        partes = partes[1:]
    return bool(partes) and partes[0] not in OPCIONES_COTEJO


# What makes an expression a condition (true or false) rather than a value. SQL Server has no boolean
# values: a condition stands only where a condition is asked for (WHERE, ON, HAVING, WHEN, IIF's first
# argument), never as a column of a SELECT list, where SQLite takes it for 1 or 0.
PALABRAS_DE_CONDICION = {"IS", "IN", "LIKE", "BETWEEN", "EXISTS", "NOT", "AND", "OR"}


def condicion_en(segmento):
    """The part of a select-list expression that makes it a condition, looked for at the expression's own
    level and inside its parentheses, not inside a CASE, a function's arguments or a subquery (each of
    which may hold conditions of its own and still give a value); None when it gives a value."""
    for s in segmento.segments:
        if s.is_type("comparison_operator"):
            return s.raw
        if s.is_type("keyword", "binary_operator") and s.raw.upper() in PALABRAS_DE_CONDICION:
            return s.raw.upper()
        if s.is_type("expression", "bracketed"):
            hallado = condicion_en(s)
            if hallado:
                return hallado
    return None


def raiz_fuente():
    return os.path.abspath(sys.argv[2] if len(sys.argv) > 2 else os.path.join(os.path.dirname(__file__), ".."))


def rutinas_del_broker(raiz):
    """The broker's own procedures and functions: those the SQLite backend answers for it."""
    nombres = {os.path.splitext(os.path.basename(p))[0].upper() for p in glob.glob(os.path.join(raiz, "db", "rutinas", "*.sql"))}
    for p in glob.glob(os.path.join(raiz, "db", "*.cpp")):
        with open(p, encoding="utf-8") as f:
            nombres.update(n.upper() for n in re.findall(r'registrarFuncion\(QStringLiteral\("(\w+)"\)', f.read()))
    return nombres


def como_la_envia_odbc(texto):
    """The text as the ODBC driver sends it: the call escape as EXEC, "?" marks as @P1, @P2..."""
    m = re.match(r"^\s*\{\s*(\?\s*=\s*)?call\s+([\w.\[\]]+)\s*(?:\((.*)\))?\s*\}\s*;?\s*$", texto, re.S | re.I)
    if m:
        retorno, nombre, argumentos = m.group(1), m.group(2), (m.group(3) or "").strip()
        texto = "EXEC " + ("? = " if retorno else "") + nombre + (" " + argumentos if argumentos else "")
    salida, n, en_texto = [], 0, False
    for c in texto:
        if c == "'":
            en_texto = not en_texto
        if c == "?" and not en_texto:
            n += 1
            salida.append("@P%d" % n)
        else:
            salida.append(c)
    return "".join(salida)


# One alternative repeated for every element of a list (an import item's articles, up to 200 in one
# statement), as the statement has it before its marks are numbered.
ALTERNATIVAS_REPETIDAS = re.compile(r"(\([^()']*\))(?:\s+OR\s+\1){2,}", re.I)


def sin_alternativas_repetidas(texto):
    """The text with a run of the same alternative joined by OR cut to its first two: the same words,
    names and grammar to check, and sqlfluff's parse grows much faster than the chain (about 40 s for 200
    alternatives against half a second for two)."""
    return ALTERNATIVAS_REPETIDAS.sub(lambda m: m.group(1) + " OR " + m.group(1), texto)


def hallazgos(linter, sql, rutinas):
    analizado = linter.parse_string(sql)
    errores = [v.desc() if hasattr(v, "desc") else str(v) for v in analizado.violations]
    arbol = analizado.tree
    if arbol is None:
        return errores or ["not parsed"]
    if not errores:
        errores += ["not T-SQL: %r" % s.raw[:80] for s in arbol.recursive_crawl("unparsable")]
    for s in arbol.recursive_crawl("function_name"):
        partes = [p.strip("[]\"").upper() for p in s.raw.split(".")]
        nombre = partes[-1]
        if len(partes) == 1:
            if nombre not in FUNCIONES_SQL_SERVER:
                errores.append("SQL Server has no built-in function %s" % s.raw)
        elif nombre not in rutinas and nombre not in FUNCIONES_SQL_SERVER:
            errores.append("unknown function %s" % s.raw)
    # SQLite reads TRUE and FALSE as 1 and 0; SQL Server has no such values (a bit column compares with 1 or 0).
    for s in arbol.recursive_crawl("boolean_literal"):
        errores.append("%s: SQL Server has no boolean values, write 1 or 0" % s.raw)
    # A column of a SELECT list that is a condition ("(PRCCRC = 'OK') AS esOk", "Valor IS NULL AS sinValor"):
    # the expressions of the element, not its T-SQL alias ("esOk = PRCCRC", whose "=" names the column).
    for elemento in arbol.recursive_crawl("select_clause_element"):
        for s in elemento.segments:
            if s.is_type("expression"):
                hallado = condicion_en(s)
                if hallado:
                    errores.append("%s: a condition as a column of a SELECT list; SQL Server has no boolean "
                                   "values, write CASE WHEN ... THEN 1 ELSE 0 END" % s.raw.strip())
    # The name after COLLATE, however the statement around it parsed.
    codigo = [s for s in arbol.raw_segments if s.is_code]
    for anterior, s in zip(codigo, codigo[1:]):
        if anterior.raw.upper() == "COLLATE" and not es_cotejo_sql_server(s.raw):
            errores.append("COLLATE %s: not a SQL Server collation" % s.raw)
    # SQLite takes a double-quoted word for a text when no column has that name; SQL Server (quoted
    # identifiers on, as under ODBC) never does. Identifiers are written bare or in brackets.
    for s in arbol.recursive_crawl("quoted_identifier"):
        if s.raw.startswith('"'):
            errores.append("double-quoted word %s: SQL Server reads a column name" % s.raw)
    return errores


_revision = {}


def preparar_revision(rutinas):
    _revision["linter"] = Linter(config=FluffConfig(overrides={"dialect": "tsql"}))
    _revision["rutinas"] = rutinas


def revisar(sql):
    return hallazgos(_revision["linter"], sql, _revision["rutinas"])


def main():
    if len(sys.argv) < 2:
        print(__doc__)
        return 2
    raiz = raiz_fuente()
    filas = leer_registros(sys.argv[1])
    if not filas:
        print("sentencias_tsql: no statements were recorded in %s" % sys.argv[1])
        return 1
    propias = sentencias_propias(filas, resolver_llamadores(filas), raiz)
    rutinas = rutinas_del_broker(raiz)
    fallos = 0
    ordenadas = sorted(propias.items())
    enviadas = [como_la_envia_odbc(sin_alternativas_repetidas(texto)) for texto, _ in ordenadas]
    # Parsing is most of the time: the statements are parsed in several processes, reported in order.
    with multiprocessing.Pool(trabajos(), initializer=preparar_revision, initargs=(rutinas,)) as grupo:
        resultados = grupo.map(revisar, enviadas, chunksize=4)
    for (texto, s), sql, errores in zip(ordenadas, enviadas, resultados):
        if errores:
            fallos += 1
            print("FAILED  %s\n  caller: %s\n  test: %s\n  sent: %s" % (texto, s["llamador"], s["prueba"], sql))
            for e in errores:
                print("  - " + e)
    print("T-SQL statement check: %d statements of the programs' code, %d rejected" % (len(propias), fallos))
    return 1 if fallos else 0


if __name__ == "__main__":
    sys.exit(main())
