#!/usr/bin/python3
"""Counts the programs' statements that crossed the ODBC driver during the test run.

The tests record every statement run through the data-access component, with the backend that ran it
(VANDREL_SENTENCIAS, see tests/support/registro_sentencias.h). Of the distinct statements whose caller
is the programs' code (not the tests, not the schema and demo scripts of db/), this prints how many ran
at least once over ODBC, and lists the others with their caller and a test that ran them.

usage: sentencias_odbc.py [--minimo N] <recorded folder> [<source root>]
  --minimo N  fail when fewer than N statements crossed the ODBC driver
"""
import collections
import concurrent.futures
import glob
import os
import re
import subprocess
import sys


def desescapar(t):
    return re.sub(r"\\(.)", lambda m: {"t": "\t", "n": "\n", "r": "\r", "\\": "\\"}[m.group(1)], t)


def leer_registros(carpeta):
    """(module, offset, entity, backend, test, text) of every recorded line."""
    filas = []
    for p in sorted(glob.glob(os.path.join(carpeta, "*.tsv"))):
        with open(p, encoding="utf-8") as f:
            for linea in f:
                linea = linea.rstrip("\n")
                if linea:
                    modulo, desplazamiento, entidad, motor, prueba, texto = linea.split("\t", 5)
                    filas.append((modulo, desplazamiento, entidad, motor.upper(), prueba, desescapar(texto)))
    return filas


def trabajos():
    if os.environ.get("JOBS", "").isdigit() and int(os.environ["JOBS"]) > 0:
        return int(os.environ["JOBS"])
    return len(os.sched_getaffinity(0)) if hasattr(os, "sched_getaffinity") else (os.cpu_count() or 1)


def resolver_llamadores(filas):
    """module, offset -> (function, file:line), via addr2line, in one call per module."""
    por_modulo = collections.defaultdict(set)
    for modulo, desplazamiento, *_ in filas:
        por_modulo[modulo].add(desplazamiento)

    def resolver(modulo):
        lista = sorted(por_modulo[modulo])
        return lista, subprocess.run(["addr2line", "-f", "-C", "-e", modulo, *lista], capture_output=True, text=True,
                                     check=False).stdout.splitlines()

    resueltos = {}
    with concurrent.futures.ThreadPoolExecutor(trabajos()) as grupo:
        respuestas = list(zip(por_modulo, grupo.map(resolver, list(por_modulo))))
    for modulo, (lista, salida) in respuestas:
        for i, d in enumerate(lista):
            funcion = salida[2 * i] if 2 * i < len(salida) else "?"
            lugar = salida[2 * i + 1] if 2 * i + 1 < len(salida) else "?"
            resueltos[(modulo, d)] = (funcion, re.sub(r" \(discriminator \d+\)$", "", lugar))
    return resueltos


def sentencias_propias(filas, raiz):
    """text -> {"motores": backends that ran it, "llamador": a caller, "prueba": a test} of the programs' own."""
    llamadores = resolver_llamadores(filas)
    propias = {}
    for modulo, desplazamiento, _entidad, motor, prueba, texto in filas:
        funcion, lugar = llamadores[(modulo, desplazamiento)]
        archivo = os.path.abspath(lugar.rsplit(":", 1)[0]) if ":" in lugar else ""
        if not archivo.startswith(raiz + os.sep):
            continue
        relativo = os.path.relpath(archivo, raiz)
        if relativo.startswith(("tests" + os.sep, "db" + os.sep)):
            continue
        llamador = "%s (%s:%s)" % (funcion, relativo, lugar.rsplit(":", 1)[1])
        s = propias.setdefault(texto, {"motores": set(), "llamador": llamador, "prueba": prueba})
        s["motores"].add(motor)
    return propias


def main(argumentos):
    minimo = None
    if len(argumentos) >= 2 and argumentos[0] == "--minimo":
        minimo = int(argumentos[1])
        argumentos = argumentos[2:]
    if not argumentos:
        print(__doc__)
        return 2
    raiz = os.path.abspath(argumentos[1] if len(argumentos) > 1 else os.path.join(os.path.dirname(__file__), ".."))
    filas = leer_registros(argumentos[0])
    if not filas:
        print("sentencias_odbc: no statements were recorded in %s" % argumentos[0])
        return 1
    propias = sentencias_propias(filas, raiz)
    sin_odbc = sorted((t, s) for t, s in propias.items() if "ODBC" not in s["motores"])
    for texto, s in sin_odbc:
        print("not over ODBC  %s\n  caller: %s\n  test: %s" % (" ".join(texto.split()), s["llamador"], s["prueba"]))
    con_odbc = len(propias) - len(sin_odbc)
    print("Statements over ODBC: %d of the %d distinct statements of the programs' code" % (con_odbc, len(propias)))
    if minimo is not None and con_odbc < minimo:
        print("sentencias_odbc: fewer than %d crossed the ODBC driver" % minimo)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
