#!/usr/bin/python3
"""The T-SQL statement check's own cases: what it lets through and what it refuses (CTest runs this)."""
import os
import sys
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
        ]:
            with self.subTest(sql=sql):
                self.assertEqual(self.revisar(sql), [])

    def test_lo_que_sql_server_no_tiene_se_rechaza(self):
        for sql, hallazgo in [
            ("SELECT A FROM T WHERE B = 1 AND 1 = TRUE", "TRUE: SQL Server has no boolean values"),
            ("UPDATE T SET A = FALSE", "FALSE: SQL Server has no boolean values"),
            ("INSERT INTO T (A) VALUES (TRUE)", "TRUE: SQL Server has no boolean values"),
            ("SELECT A FROM T WHERE B COLLATE NOCASE = ?", "COLLATE NOCASE: not a SQL Server collation"),
            ("SELECT A FROM T ORDER BY B COLLATE BINARY", "COLLATE BINARY: not a SQL Server collation"),
            ("SELECT A FROM T WHERE B COLLATE RTRIM = ?", "COLLATE RTRIM: not a SQL Server collation"),
            ("SELECT A FROM T WHERE B COLLATE CI_AS = ?", "COLLATE CI_AS: not a SQL Server collation"),
            ("CREATE TABLE X (A VARCHAR(10) COLLATE NOCASE)", "COLLATE NOCASE: not a SQL Server collation"),
            ("SELECT IFNULL(A, 0) FROM T", "SQL Server has no built-in function IFNULL"),
            ('SELECT "A" FROM T', "double-quoted word"),
            ("SELECT A FROM T LIMIT 1", "unparsable"),
            ("CREATE TABLE X (A INT);\r\nSELECT A FROM X ORDER BY A LIMIT 1\r\n", "unparsable"),
        ]:
            with self.subTest(sql=sql):
                errores = self.revisar(sql)
                self.assertTrue(any(hallazgo in e for e in errores), errores)


if __name__ == "__main__":
    unittest.main()
