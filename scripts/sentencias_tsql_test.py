#!/usr/bin/python3
"""The T-SQL statement check's own cases: what it lets through and what it refuses (CTest runs this)."""
import os
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import sentencias_tsql  # noqa: E402


class Revision(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        sentencias_tsql.preparar_revision({"FN_CANAL"})

    def revisar(self, sql):
        return sentencias_tsql.revisar(sentencias_tsql.como_la_envia_odbc(sql))

    def test_lo_que_sql_server_recibe_pasa(self):
        for sql in [
            "SELECT A FROM T WHERE B = ? AND C = 1",
            "SELECT A FROM T WHERE B COLLATE Modern_Spanish_CI_AS = ?",
            "SELECT A FROM T WHERE B COLLATE MODERN_SPANISH_CI_AS IN (SELECT C FROM U)",
            "SELECT A FROM T WHERE B COLLATE SQL_Latin1_General_CP1_CI_AS = ?",
            "SELECT A FROM T WHERE B COLLATE Latin1_General_100_CS_AS_KS_WS = ?",
            "SELECT A FROM T WHERE B COLLATE Latin1_General_BIN2 = ?",
            "SELECT A FROM T WHERE B COLLATE DATABASE_DEFAULT = ?",
            "CREATE TABLE X (A VARCHAR(10) COLLATE Modern_Spanish_CI_AS)",
            "SELECT [TRUE], TRUE_X FROM T",
            "SELECT A FROM T WHERE B = 'TRUE'",
            "SELECT dbo.FN_CANAL(?)",
            "{call VersionBD}",
            "UPDATE T SET A = 1;\r\nDELETE FROM U WHERE B = 'x'\r\n",
            # Conditions where a value is made of them, and T-SQL's "alias = value" columns.
            "SELECT CASE WHEN PRCCRC = 'OK' THEN 1 ELSE 0 END AS esOk FROM T",
            "SELECT CASE WHEN (Valor IS NULL) THEN 1 ELSE 0 END sinValor FROM T",
            "SELECT IIF(Valor IS NULL, 0, 1) AS conValor, IIF(A IN (1, 2) AND B LIKE 'x%', 1, 0) FROM T",
            "SELECT (SELECT COUNT(*) FROM U WHERE U.A = T.A AND U.B IS NOT NULL) AS n FROM T",
            "SELECT SUM(CASE WHEN A > 1 THEN 1 ELSE 0 END) AS mayores FROM T",
            "SELECT esOk = PRCCRC, x = (SELECT MAX(B) FROM U WHERE U.C = T.C) FROM T",
            "SELECT TOP 1 (A + 1) * 2 AS doble, -A, A & 1, NULL AS nada FROM T WHERE (A = 1) OR B IS NULL",
            "SELECT A FROM T WHERE EXISTS (SELECT 1 FROM U WHERE U.A = T.A) AND NOT A BETWEEN 1 AND 2",
            # Function names, the broker's own included, and collations as the programs may write them,
            # in lower or mixed case.
            "select coalesce(a, 0), count(*), Max(b), isNull(c, '') from t where d collate modern_spanish_ci_as = ?",
            "SELECT dbo.fn_canal(?), Dbo.Fn_Canal(A) FROM T",
        ]:
            with self.subTest(sql=sql):
                self.assertEqual(self.revisar(sql), [])

    def test_una_cadena_de_la_misma_alternativa_se_revisa_con_dos(self):
        alternativa = "(INTNRO = ? AND ITEMARTID = ? AND INVOICENUMBER = ?)"
        cadena = "SELECT DISTINCT A FROM T WHERE %s ORDER BY B" % " OR ".join([alternativa] * 200)
        revisada = sentencias_tsql.sin_alternativas_repetidas(cadena)
        self.assertEqual(revisada, "SELECT DISTINCT A FROM T WHERE %s OR %s ORDER BY B" % (alternativa, alternativa))
        self.assertEqual(sentencias_tsql.revisar(sentencias_tsql.como_la_envia_odbc(revisada)), [])
        # Different alternatives, two alike, and an alternative with a text or parentheses of its own stay.
        for sql in [
            "SELECT A FROM T WHERE (B = ? AND C = 1) OR (B = ? AND C = 2) OR (B = ? AND C = 1)",
            "SELECT A FROM T WHERE (B = ?) OR (B = ?)",
            "SELECT A FROM T WHERE (B = 'x') OR (B = 'x') OR (B = 'x')",
            "SELECT A FROM T WHERE (B = F(?)) OR (B = F(?)) OR (B = F(?))",
        ]:
            with self.subTest(sql=sql):
                self.assertEqual(sentencias_tsql.sin_alternativas_repetidas(sql), sql)
        # What the chain holds is still checked.
        self.assertIn("COLLATE NOCASE: not a SQL Server collation", sentencias_tsql.revisar(sentencias_tsql.como_la_envia_odbc(
            sentencias_tsql.sin_alternativas_repetidas(
                "SELECT A FROM T WHERE " + " OR ".join(["(B COLLATE NOCASE = ?)"] * 50)))))

    def test_lo_que_sql_server_no_tiene_se_rechaza(self):
        for sql, hallazgo in [
            ("SELECT A FROM T WHERE B = 1 AND 1 = TRUE", "TRUE: SQL Server has no boolean values"),
            ("UPDATE T SET A = FALSE", "FALSE: SQL Server has no boolean values"),
            ("INSERT INTO T (A) VALUES (TRUE)", "TRUE: SQL Server has no boolean values"),
            ("SELECT A FROM T WHERE B COLLATE NOCASE = ?", "COLLATE NOCASE: not a SQL Server collation"),
            ("SELECT A FROM T ORDER BY B COLLATE BINARY", "COLLATE BINARY: not a SQL Server collation"),
            ("SELECT A FROM T WHERE B COLLATE RTRIM = ?", "COLLATE RTRIM: not a SQL Server collation"),
            ("SELECT A FROM T WHERE B COLLATE CI_AS = ?", "COLLATE CI_AS: not a SQL Server collation"),
            ("SELECT A FROM T WHERE B collate nocase = ?", "COLLATE nocase: not a SQL Server collation"),
            ("SELECT A FROM T WHERE B COLLATE SQL_CI_AS = ?", "COLLATE SQL_CI_AS: not a SQL Server collation"),
            ("SELECT A FROM T WHERE B COLLATE Latin1_General_CI = ?",
             "COLLATE Latin1_General_CI: not a SQL Server collation"),
            ("CREATE TABLE X (A VARCHAR(10) COLLATE NOCASE)", "COLLATE NOCASE: not a SQL Server collation"),
            # The same collations and functions in lower case.
            ("SELECT A FROM T WHERE B collate sql_ci_as = ?", "COLLATE sql_ci_as: not a SQL Server collation"),
            ("SELECT A FROM T WHERE B collate ci_as = ?", "COLLATE ci_as: not a SQL Server collation"),
            ("select ifnull(a, 0) from t", "SQL Server has no built-in function ifnull"),
            ("SELECT dbo.fn_otra(?)", "unknown function dbo.fn_otra"),
            ("SELECT IFNULL(A, 0) FROM T", "SQL Server has no built-in function IFNULL"),
            ('SELECT "A" FROM T', "double-quoted word"),
            ("SELECT A FROM T LIMIT 1", "unparsable"),
            # SQLite gives a condition in a SELECT list as 1 or 0; SQL Server refuses it.
            ("SELECT (PRCCRC = 'OK') AS esOk FROM T", "a condition as a column of a SELECT list"),
            ("SELECT Valor IS NULL AS sinValor FROM T", "a condition as a column of a SELECT list"),
            ("SELECT A, Valor IS NOT NULL FROM T", "a condition as a column of a SELECT list"),
            ("SELECT A > ? AS mayor FROM T", "a condition as a column of a SELECT list"),
            ("SELECT ((A + 1) <> B) AS distinto FROM T", "a condition as a column of a SELECT list"),
            ("SELECT A IN (1, 2) AS x FROM T", "a condition as a column of a SELECT list"),
            ("SELECT B LIKE 'x%' AS x FROM T", "a condition as a column of a SELECT list"),
            ("SELECT (A BETWEEN 1 AND 2) AS x FROM T", "a condition as a column of a SELECT list"),
            ("SELECT EXISTS (SELECT 1 FROM U) AS hay", "a condition as a column of a SELECT list"),
            ("SELECT NOT A = 1 AS x FROM T", "a condition as a column of a SELECT list"),
            ("SELECT A FROM T WHERE B IN (SELECT C = 1 AS x FROM U)", "a condition as a column of a SELECT list"),
            ("SELECT n = (A = 1) FROM T", "a condition as a column of a SELECT list"),
            # The same conditions as the programs may write them, in lower or mixed case.
            ("SELECT valor is null AS x FROM T", "a condition as a column of a SELECT list"),
            ("SELECT valor Is Not Null AS x FROM T", "a condition as a column of a SELECT list"),
            ("select a in (1, 2) as x from t", "a condition as a column of a SELECT list"),
            ("SELECT b like 'x%' AS x FROM T", "a condition as a column of a SELECT list"),
            ("SELECT (a Between 1 and 2) AS x FROM T", "a condition as a column of a SELECT list"),
            ("select exists (select 1 from u) as hay", "a condition as a column of a SELECT list"),
            ("SELECT not b AS x FROM T", "a condition as a column of a SELECT list"),
            ("SELECT a Or b AS x FROM T", "a condition as a column of a SELECT list"),
            ("SELECT (a and b) AS x FROM T", "a condition as a column of a SELECT list"),
            ("CREATE TABLE X (A INT);\r\nSELECT A FROM X ORDER BY A LIMIT 1\r\n", "unparsable"),
        ]:
            with self.subTest(sql=sql):
                errores = self.revisar(sql)
                self.assertTrue(any(hallazgo in e for e in errores), errores)


class SentenciasPropias(unittest.TestCase):
    """Which recorded statements are the programs' own: a batch that the updater sent counts only when
    it is a batch of an update script kept in the source tree, not one that a test wrote."""

    def test_los_lotes_de_los_scripts_de_una_prueba_no_cuentan(self):
        with tempfile.TemporaryDirectory() as raiz:
            raiz = os.path.realpath(raiz)

            def escribir(relativo, texto):
                ruta = os.path.join(raiz, relativo)
                os.makedirs(os.path.dirname(ruta), exist_ok=True)
                with open(ruta, "w", encoding="utf-8", newline="") as f:
                    f.write(texto)
                return ruta

            actualizador = escribir("dbupdate/actualizador.cpp",
                                    "void f()\n{\n    cn.ejecutarLote(lote.sentencia);\n    cn.ejecutar();\n}\n")
            escribir("db/demo/remozar/Ver_2.33.sql",
                     "CREATE TABLE NOTAS (V INT)\r\nGO\r\n  go  \r\nINSERT INTO NOTAS (V) VALUES (1)\r\n")
            escribir("tests/dbupdate/Ver_2.34.sql", "SELECT (A = 1) AS x FROM NOTAS\r\nGO\r\n")
            filas = [
                ("m", "0x1", "HISTORIAL", "SQLITE", "P.a", "CREATE TABLE NOTAS (V INT)\r\n"),
                ("m", "0x1", "HISTORIAL", "SQLITE", "P.a", "INSERT INTO NOTAS (V) VALUES (1)\r\n"),
                ("m", "0x1", "HISTORIAL", "SQLITE", "P.b", "SELECT (A = 1) AS x FROM NOTAS\r\n"),
                ("m", "0x1", "HISTORIAL", "SQLITE", "P.c", "DECLARE @n INT\r\nSELECT @n = COUNT(*) FROM Notas\r\n"),
                ("m", "0x2", "HISTORIAL", "SQLITE", "P.a", "UPDATE Parametros SET VersionAPP = ?"),
                ("m", "0x3", "HISTORIAL", "SQLITE", "P.a", "SELECT 1 FROM PRUEBA"),
            ]
            llamadores = {
                ("m", "0x1"): ("f()", actualizador + ":3"),
                ("m", "0x2"): ("f()", actualizador + ":4"),
                ("m", "0x3"): ("g()", os.path.join(raiz, "tests", "x_test.cpp") + ":9"),
            }
            propias = sentencias_tsql.sentencias_propias(filas, llamadores, raiz)
            self.assertEqual(sorted(propias), ["CREATE TABLE NOTAS (V INT)\r\n", "INSERT INTO NOTAS (V) VALUES (1)\r\n",
                                               "UPDATE Parametros SET VersionAPP = ?"])
            self.assertEqual(propias["UPDATE Parametros SET VersionAPP = ?"],
                             {"llamador": "f() (%s:4)" % os.path.join("dbupdate", "actualizador.cpp"), "prueba": "P.a",
                              "motores": {"SQLITE"}})


if __name__ == "__main__":
    unittest.main()
