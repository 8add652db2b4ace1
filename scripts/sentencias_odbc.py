#!/usr/bin/python3
"""Counts the programs' statements that crossed the ODBC driver during the test run.

The tests record every statement run through the data-access component, with the backend that ran it
(VANDREL_SENTENCIAS, see tests/support/registro_sentencias.h). Of the distinct statements whose caller
is the programs' code (not the tests, not the schema and demo scripts of db/), this prints how many ran
at least once over ODBC, and lists the others with their caller and a test that ran them.

usage: sentencias_odbc.py [--minimo N | --todas] <recorded folder> [<source root>]
  --minimo N  fail when fewer than N statements crossed the ODBC driver
  --todas     fail when any statement of the programs' code did not cross it (what CI asks)
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from registros_sentencias import leer_registros, resolver_llamadores, sentencias_propias  # noqa: E402


def main(argumentos):
    minimo = None
    todas = False
    if len(argumentos) >= 2 and argumentos[0] == "--minimo":
        minimo = int(argumentos[1])
        argumentos = argumentos[2:]
    elif argumentos[:1] == ["--todas"]:
        todas = True
        argumentos = argumentos[1:]
    if not argumentos:
        print(__doc__)
        return 2
    raiz = os.path.abspath(argumentos[1] if len(argumentos) > 1 else os.path.join(os.path.dirname(__file__), ".."))
    filas = leer_registros(argumentos[0])
    if not filas:
        print("sentencias_odbc: no statements were recorded in %s" % argumentos[0])
        return 1
    propias = sentencias_propias(filas, resolver_llamadores(filas), raiz)
    sin_odbc = sorted((t, s) for t, s in propias.items() if "ODBC" not in s["motores"])
    for texto, s in sin_odbc:
        print("not over ODBC  %s\n  caller: %s\n  test: %s" % (" ".join(texto.split()), s["llamador"], s["prueba"]))
    con_odbc = len(propias) - len(sin_odbc)
    print("Statements over ODBC: %d of the %d distinct statements of the programs' code" % (con_odbc, len(propias)))
    if todas and sin_odbc:
        print("sentencias_odbc: %d statements of the programs' code never crossed the ODBC driver; run a test "
              "that sends each of them on both backends (DEVELOPERS.md, \"Statements\")" % len(sin_odbc))
        return 1
    if minimo is not None and con_odbc < minimo:
        print("sentencias_odbc: fewer than %d crossed the ODBC driver" % minimo)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
