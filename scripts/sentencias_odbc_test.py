#!/usr/bin/python3
"""The ODBC count's own cases: which recorded statements count as the programs' and which crossed the
driver (CTest runs this)."""
import contextlib
import io
import os
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import sentencias_odbc  # noqa: E402


class CuentaOdbc(unittest.TestCase):
    def setUp(self):
        self.carpeta = tempfile.TemporaryDirectory()
        self.raiz = os.path.join(self.carpeta.name, "raiz")
        self.registros = os.path.join(self.carpeta.name, "sentencias")
        os.makedirs(self.registros)
        # The callers' code addresses, as addr2line would name them.
        self.lugares = {
            "0x10": ("Leer()", os.path.join(self.raiz, "outbound", "core", "a.cpp") + ":12"),
            "0x20": ("Grabar()", os.path.join(self.raiz, "inbound", "wizard", "b.cpp") + ":7"),
            "0x30": ("Prueba()", os.path.join(self.raiz, "tests", "c_test.cpp") + ":3"),
            "0x40": ("Demo()", os.path.join(self.raiz, "db", "demo.cpp") + ":9"),
            "0x50": ("qt()", "/usr/include/qt6/x.h:1"),
        }
        self.anterior = sentencias_odbc.resolver_llamadores
        sentencias_odbc.resolver_llamadores = lambda filas: {(m, d): self.lugares[d] for m, d, *_ in filas}

    def tearDown(self):
        sentencias_odbc.resolver_llamadores = self.anterior
        self.carpeta.cleanup()

    def registrar(self, nombre, filas):
        with open(os.path.join(self.registros, nombre), "w", encoding="utf-8") as f:
            for desplazamiento, motor, texto in filas:
                f.write("\t".join(["prog", desplazamiento, "INTERNOS", motor, "P.t", texto]) + "\n")

    def contar(self, *opciones):
        salida = io.StringIO()
        with contextlib.redirect_stdout(salida):
            resultado = sentencias_odbc.main([*opciones, self.registros, self.raiz])
        return resultado, salida.getvalue()

    def test_cuenta_las_del_programa_que_cruzaron_el_controlador(self):
        self.registrar("uno-1.tsv", [
            ("0x10", "SQLITE", "SELECT A FROM T WHERE B = ?"),
            ("0x10", "ODBC", "SELECT A FROM T WHERE B = ?"),      # the same statement on both backends
            ("0x20", "SQLITE", "UPDATE T SET A = ?\\r\\nWHERE B = 1"),
            ("0x30", "SQLITE", "SELECT 1 FROM PRUEBA"),            # a test's own statement
            ("0x40", "SQLITE", "INSERT INTO DEMO VALUES (1)"),     # the demo office's script
            ("0x50", "SQLITE", "SELECT 2"),                        # outside the source tree
        ])
        self.registrar("dos-2.tsv", [("0x20", "odbc", "DELETE FROM T WHERE A = ?")])
        resultado, salida = self.contar()
        self.assertEqual(resultado, 0)
        self.assertIn("Statements over ODBC: 2 of the 3 distinct statements", salida)
        self.assertIn("not over ODBC  UPDATE T SET A = ? WHERE B = 1\n  caller: Grabar() (inbound/wizard/b.cpp:7)\n  test: P.t",
                      salida)
        self.assertEqual(salida.count("not over ODBC"), 1)

    def test_un_minimo_no_alcanzado_falla(self):
        self.registrar("uno-1.tsv", [("0x10", "ODBC", "SELECT A FROM T"), ("0x20", "SQLITE", "SELECT B FROM T")])
        for minimo, esperado in [("1", 0), ("2", 1)]:
            with self.subTest(minimo=minimo):
                self.assertEqual(self.contar("--minimo", minimo)[0], esperado)

    def test_todas_falla_mientras_una_no_cruzo(self):
        for filas, esperado in [([("0x10", "ODBC", "SELECT A FROM T"), ("0x20", "SQLITE", "SELECT B FROM T")], 1),
                                ([("0x10", "ODBC", "SELECT A FROM T"), ("0x20", "ODBC", "SELECT B FROM T"),
                                  ("0x30", "SQLITE", "SELECT 1 FROM PRUEBA")], 0)]:
            with self.subTest(esperado=esperado):
                self.registrar("uno-1.tsv", filas)
                self.assertEqual(self.contar("--todas")[0], esperado)

    def test_sin_registros_falla(self):
        self.assertEqual(self.contar()[0], 1)


if __name__ == "__main__":
    unittest.main()
